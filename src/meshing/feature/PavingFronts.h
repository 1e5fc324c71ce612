#pragma once
// Paving fronts: the front flag word of the working coverage's arcs, the
// points of one offset row around a loop, the choice of the next front arc at
// a node and the respacing of an arc to the element size field.

#include <vector>

#include "geom/primitives/Pt3.h"  // polylines are passed by value

namespace uvo {
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo
struct fvertexrec;
struct PavingRun;
struct PavingState;

// Front flag bits of an arc of the working coverage.
enum PavingFrontFlag : int {
  frontPolygonArc = 0x2,
  frontInner = 0x4,
  frontOuter = 0x8,
  frontNew = 0x10,
  frontVisited = 0x20,
  frontKeep = 0x40,
  frontDelete = 0x80,
  frontDead = 0x100,
};

// The flag word of an arc (0 for none); it lives on the arc record, so a
// copied coverage or a cut piece carries it along.
int myiArcFlags(const uvo::farcrec* arc);
void myiSetArcFlags(uvo::farcrec* arc, int flags);
// Clears the flag word of every arc of the working coverage; with a run
// (the pipeline, when a polygon is done) the run also forgets its user arcs.
void myiClearArcFlags();
void myiClearArcFlags(PavingRun& run);

// The arcs a paving run found in the working coverage (the user's own, and
// the pieces made from them): the front steps never delete, join, flag or
// cut them, so that fronts and user arcs cannot be confused whatever their
// flag words say. Each keeps the flag word it had before the run. They are
// kept in the run, by coverage and arc id.
void myiRememberUserArcs(PavingRun& run, const std::vector<uvo::farcrec*>& arcs);
bool myiIsUserArc(const PavingRun& run, const uvo::farcrec* arc);
// The flag word the user arc had when remembered (0 for any other arc).
int myiUserArcFlags(const PavingRun& run, const uvo::farcrec* arc);
void myiForgetUserArc(PavingRun& run, const uvo::farcrec* arc);
void myiForgetUserArcs(PavingRun& run);

// Class -3 .. 3 of an interior angle K in (0, 2pi]; |K| <= 1e-5 counts as 2pi.
int myiAngleClass(double angle);

// The points of one offset row around a closed loop (steps of myiOffsetLoop
// before the new arc is made): segment points and vertex points in walk
// order, each with the elevation (F.z + O.z) / 2. A last point equal to the
// first within the global tolerance is dropped first.
std::vector<uvo::Pt3d> myiOffsetLoopPoints(const std::vector<uvo::Pt3d>& loop);

// True when a three-point loop whose row gave exactly three points leaves a
// dead front: fewer than two of the first three new points lie in the loop's
// triangle (global tolerance).
bool myiOffsetFrontIsDead(const std::vector<uvo::Pt3d>& loop, const std::vector<uvo::Pt3d>& added);

// At the node at `end` (0 first, 1 last) of `arc`, the other arc there with
// flag 0x10 chosen by `rule` (0 straightest, 1 smallest, 2 largest
// counter-clockwise angle from the current arc); `nextEnd` is its end away
// from the node. Null and -1 when there is none.
void myiNextArcAtNode(uvo::farcrec* arc, int end, uvo::farcrec*& next, int& nextEnd, int rule);
void myiNextArcAtNode(const PavingRun& run, uvo::farcrec* arc, int end, uvo::farcrec*& next,
                      int& nextEnd, int rule);

// The new points (x, y, size as z) respacing a sizing polyline (x, y, size
// as z) so that the spacing follows the sizes. False when a closed arc
// (`closed`) cannot get two points.
bool myiRespacePolyline(const std::vector<uvo::Pt3d>& polyline, bool closed,
                        std::vector<uvo::Pt3d>& out);

// The sizing polyline of an arc for a polygon: the arc's points (start
// node, vertices, end node) with the polygon's own size field as z. The
// polygon being paved gives the paving state's size field; another polygon
// paved with a size dataset samples its own size options; any other polygon
// gives the paving state's size field (myiArcSizingPolyline).
std::vector<uvo::Pt3d> myiSampleArcSizes(PavingState& st, const uvo::farcrec* arc,
                                         uvo::fpolyrec* polygon);

// The polygon's size limits from its size options; false when it sets none.
bool myiPolygonSizeLimits(uvo::fpolyrec* polygon, double& mn, double& mx);

// Meshing type of a polygon (0 when it has no meshing parameters).
int myiPolygonMeshingType(uvo::fpolyrec* polygon);

// Respaces the arc for the polygon (and its neighbour, or null) to the size
// field; true when respaced. `interp` is passed through to the sampler.
bool myiRedistributeArc(uvo::farcrec* arc, uvo::fpolyrec* polygon, uvo::fpolyrec* neighbour,
                        void* interp);

// The same on a given paving state: the entry function above works on the
// state of the open run and passes it here; a run passes its own state.
bool myiRedistributeArc(PavingState& st, uvo::farcrec* arc, uvo::fpolyrec* polygon,
                        uvo::fpolyrec* neighbour, void* interp);

// Adds a front point to `arc`: the first call (`counter` 0) makes a node at
// the point and closes the arc on it; later calls append a vertex after
// `lastVertex`, which becomes the new vertex. The counter rises by one on
// success; false when the coverage could not take the point.
bool myiAddFrontPoint(const uvo::Pt3d& point, uvo::farcrec* arc, fvertexrec*& lastVertex,
                      int& counter);

// Offsets one loop (x, y, z; side 8 outer, 4 inner) by a row of points into
// a new front of the working coverage, cuts it where it crosses itself or
// other arcs (never the user's), and classifies its pieces; true when a new
// front survived.
bool myiOffsetLoop(const std::vector<uvo::Pt3d>& loop, int side);

// Clean-up steps after offsetting; both return whether new inner fronts
// (myiCleanInnerFronts) are left, or (myiClassifyFrontLoops) whether any
// front loop was kept.
bool myiCleanInnerFronts();
bool myiClassifyFrontLoops();

// Joins the fronts at their touched nodes and respaces every outer and
// inner front for the polygon being paved.
void myiRedistributeFronts(void* interp);

// The same steps on a given run: the entry functions above look up the open
// run and pass it here; a run passes itself.
bool myiOffsetLoop(PavingRun& run, const std::vector<uvo::Pt3d>& loop, int side);
bool myiCleanInnerFronts(PavingRun& run);
bool myiClassifyFrontLoops(PavingRun& run);
void myiRedistributeFronts(PavingRun& run, void* interp);

// The length below which the front steps take two points or crossings as
// one: a billionth of the extent of the polygon being paved (of the working
// coverage's arcs outside a paving), so that it follows the drawing's scale.
double myiPavingTolerance(const PavingRun& run);

// Mends the arcs that were not fronts (the polygon's own arcs, interior
// features) where the run's cleaning cut them at a front: at each such cut
// node left between exactly two arcs the two are joined again and the cut
// point is dropped. For the end of a paving run, when no front is left.
void myiRejoinSplitArcs(PavingRun& run);
