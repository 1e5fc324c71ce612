#pragma once
// Two coverage-wide operations on the paving fronts: respacing, before
// meshing, the arcs of polygons paved with a size dataset (meshing type 3),
// and paving out a coverage's polygon boundaries by one row.
// User-interface thread only; both change the coverage in place.

#include <functional>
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

// The coverage services both operations call. Each empty member answers its
// neutral default.
struct ArcRedistributionHooks {
  // Polygons and arcs of the working coverage in coverage order (default: none).
  std::function<std::vector<uvo::fpolyrec*>()> coveragePolygons;
  std::function<std::vector<uvo::farcrec*>()> coverageArcs;
  // Polygon marked for meshing (default: true).
  std::function<bool(uvo::fpolyrec*)> markedForMeshing;
  // 1 when the arc lies inside the polygon (default: all its points inside).
  std::function<int(uvo::farcrec*, uvo::fpolyrec*)> arcInPolygon;
  // Runs the size-source check of a type 3 polygon (default: nothing).
  std::function<void(uvo::fpolyrec*)> checkSizeSource;
  // Prompt text; null clears it (default: nothing).
  std::function<void(const char*)> prompt;
  std::function<bool()> showProgress;  // default: false
  std::function<void(const std::string&)> progressOpen;
  std::function<void(const std::string&, double)> progressSet;
  std::function<void()> progressClose;
  // True when a vertex is marked for deletion (default: none is).
  std::function<bool(uvo::farcrec*, int vertexIndex)> vertexDeleted;
  // Pave out: copies the coverage under a name (default: none, the
  // coverage itself is worked on).
  std::function<uvo::coveragerec*(uvo::coveragerec*, const std::string&)> copyCoverage;
  std::function<void(uvo::coveragerec*)> setActiveCoverage;
  // Joins the arcs at every node except vertex-kind nodes and nodes flagged 1
  // (default: nothing).
  std::function<void(uvo::coveragerec*)> relinkNodes;
  // Redistributes an arc's vertices keeping its number of segments
  // (default: even respacing by the feature geometry).
  std::function<void(uvo::farcrec*, int segments)> redistributeVertices;
  std::function<void(int)> refreshToolAvailability;
};
ArcRedistributionHooks& myiArcRedistributionHooks();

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
