#pragma once
// Two coverage-wide operations on the paving fronts: respacing, before
// meshing, the arcs of polygons paved with a size dataset (meshing type 3),
// and paving out a coverage's polygon boundaries by one row.
// User-interface thread only; both change the coverage in place.

#include <string>
#include <vector>

namespace uvo {
class coveragerec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

// Values of the front flag word while arcs are respaced.
constexpr int redistWaiting = -2;
constexpr int redistDone = -1;

// Respaces the arcs of every type 3 polygon of the working coverage; true
// when every arc was respaced and the check passes.
bool myiRedistributePolygonArcs(void* interp);

// The polygon on the arc's other side whose sizes are averaged in, or null.
uvo::fpolyrec* myiAveragingNeighbour(uvo::fpolyrec* polygon, uvo::farcrec* arc);

// False when some polygon of the working coverage became degenerate.
bool myiCheckRedistributedPolygons();

// A coverage whose arcs are the polygon boundaries moved out by one row;
// the given coverage or (with `makeCopy`) its copy.
uvo::coveragerec* myiPaveOut(uvo::coveragerec* coverage, bool deleteOriginals, bool makeCopy,
                             bool respaceNewArcs, const std::string& name);
