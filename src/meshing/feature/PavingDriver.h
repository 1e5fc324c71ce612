#pragma once
// The interior paving driver: rows of offset fronts fill one feature
// polygon of the working coverage with paving points, which become nodes of
// the meshing work mesh. Also the front bookkeeping the front steps rely on:
// density polygons, closing new front pieces into loops, joining arcs at
// touched nodes, the leftmost front arc, front flag resets, arc point
// chains, the sliver around an interior feature and sizing polylines.
// User-interface thread only; one polygon at a time.

#include <string>
#include <vector>

#include "geom/primitives/Pt3.h"  // polylines are passed by value

namespace uvo {
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo
struct PavingRun;
struct PavingState;

// Bit of the front flag word: an inner loop that turned out to run like an
// outer one.
constexpr int frontInnerAsOuter = 0x200;

// Bit of a point's flag word (fpointrec::workFlags): existed before paving.
constexpr int pavingOldPoint = 256;
// Bit of a point's flag word: already given to the work mesh.
constexpr int pavingGivenPoint = 512;
// Bit of a point's flag word: a touched node of the front steps.
constexpr int pavingTouchedPoint = 1024;

// One region still to be paved: its outer loop and inner loops, each without
// the closing repeat.
struct DensityPoly {
  std::vector<uvo::Pt3d> outer;
  std::vector<std::vector<uvo::Pt3d>> inner;
};

// The density polygons of the open paving run.
std::vector<DensityPoly>& myiDensityPolys();

// The touched mark of a node (bit pavingTouchedPoint of its flag word).
bool myiNodeTouched(const uvo::fpointrec* node);
void myiSetNodeTouched(const uvo::fpointrec* node, bool touched);
// Clears the touched mark of every point of the working coverage.
void myiClearTouchedNodes();

// Paves the polygon's interior; false when the user pressed Escape, true
// otherwise (also when there was nothing to pave). `interp` is handed to the
// respacing of the fronts. Every arc the run makes is gone when it returns
// (also after Escape); the arcs that were in the working coverage before are
// never cut, joined or deleted, and get their flags back (the polygon's hole
// arcs 4, its other arcs 8).
bool myiPaveInterior(uvo::fpolyrec* polygon, void* interp);

// With a polygon, one density polygon from the paving loops; without, the
// density polygons of the current fronts. True when at least one exists.
bool myiBuildDensityPolys(uvo::fpolyrec* polygon);

// Frees all density polygons; with `ok` false also reports running out of
// memory. Returns `ok`.
bool myiFreeDensityPolys(bool ok);

// Drops outer loops inside inner loops and inner loops in no outer loop.
void myiClassifyFrontNesting();

// Closes the new front pieces into loops and deletes wrong-way loops; side 8
// outer rules, 4 inner rules. Returns the number of new front arcs left.
int myiFrontBookkeeping(int side);

// Joins the two arcs at each touched node of the list (all nodes of the
// working coverage when `nodes` is null); with `touchedOnly` clear at every
// node of the list.
void myiJoinArcsAtTouchedNodes(const std::vector<uvo::fpointrec*>* nodes, bool touchedOnly);

// The arc (without 2 and 0x20, sharing a bit with `mask`) holding the
// leftmost point, and in `forward` whether the walk leaves by running it
// from its first node to its last. Null when there is none.
uvo::farcrec* myiLeftmostFrontArc(int mask, bool& forward);

// `freeze`: every live arc gets flags 2, is deselected and its end nodes
// lose their touched byte; otherwise every live arc without 2 gets 0x10.
void myiResetFrontFlags(bool freeze);

// Appends the arc's points to a growing chain, joining at the common end
// (the shared point once).
void myiGetArcPts(const uvo::farcrec* arc, std::vector<uvo::Pt3d>& pts);
// The same joining with the arc's points given.
void myiJoinChainPts(const std::vector<uvo::Pt3d>& arcPts, std::vector<uvo::Pt3d>& pts);

// The sliver loop around an interior feature at the given half-width (the
// paving uses 0.4 times the node tolerance): three points for a two-point
// feature, 2 x count - 2 otherwise; empty for fewer than two points.
std::vector<uvo::Pt3d> myiSliverAroundPolyline(const std::vector<uvo::Pt3d>& feature,
                                               double halfWidth);

// The arc's start node, vertices and end node with the size at each point
// (clamped to the paving state's size range) as z.
std::vector<uvo::Pt3d> myiArcSizingPolyline(const uvo::farcrec* arc);

// Merges a second sizing polyline of the same arc into the first. False
// (first unchanged) when either has fewer than two points.
bool myiAveragePavingWeightArrays(std::vector<uvo::Pt3d>& first,
                                  const std::vector<uvo::Pt3d>& second, double nodeTolerance);

// The same steps on a given run (or its paving state): the entry functions
// above work on the open run and pass it here; a run passes itself.
bool myiPaveInterior(PavingRun& run, uvo::fpolyrec* polygon, void* interp);
bool myiBuildDensityPolys(PavingRun& run, uvo::fpolyrec* polygon);
bool myiFreeDensityPolys(PavingRun& run, bool ok);
void myiClassifyFrontNesting(PavingRun& run);
int myiFrontBookkeeping(PavingRun& run, int side);
void myiJoinArcsAtTouchedNodes(const PavingRun& run, const std::vector<uvo::fpointrec*>* nodes,
                               bool touchedOnly);
void myiResetFrontFlags(const PavingRun& run, bool freeze);
std::vector<uvo::Pt3d> myiArcSizingPolyline(PavingState& state, const uvo::farcrec* arc);
