#pragma once
// The working coverage (the active feature coverage) as the paving steps
// read and edit it: its arcs, points and polygons in coverage order, the
// arc-in-polygon test, and the few editing steps built from the feature
// operations.

#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"  // vertices are passed by value

namespace uvo {
class coveragerec;
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

// Arcs of the working coverage in coverage order (none without one).
std::vector<uvo::farcrec*> myiCoverageArcs();
// Nodes, then isolated points; arc vertices are reached through their arcs.
std::vector<uvo::fpointrec*> myiCoveragePoints();
std::vector<uvo::fpolyrec*> myiCoveragePolygons();

// Where the arc lies against the polygon: 2 when the polygon is on either
// side of the arc; otherwise from its points (start node, vertices, end
// node) tested against the polygon's loops: 3 when exactly one point lies on
// the boundary and none inside; else, when some point lies outside, -1 if
// some point lies inside and 0 if none does; else 1 if some point lies
// inside (others may touch the boundary) and 2 if all lie on the boundary.
// An arc without points answers 0.
int myiArcInPolygon(const uvo::farcrec* arc, const uvo::fpolyrec* polygon);

// Gives the arc's interior vertices the points in order: existing vertices
// move, further points are appended, surplus vertices go.
bool myiSetArcVertices(uvo::farcrec* arc, const std::vector<uvo::Pt3d>& pts);

// A copy of the coverage named `name` (when not empty); it lives as long as
// the program, as the coverages of the project would. Null when the copy
// failed.
uvo::coveragerec* myiCopyCoverage(const uvo::coveragerec* coverage, const std::string& name);

// Joins the arcs at every node of the coverage except vertex-kind nodes and
// nodes whose flag word has bit 1.
void myiRelinkUnflaggedNodes(uvo::coveragerec* coverage);
