#include "meshing/feature/FeaturePatch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/RectPatchBuilder.h"

#define FP_LOG(severity, text) \
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::severity, (text))

namespace {

using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::meshing::MeshNodeParameters;

// The patch work area: one for the process, as the patch functions are not
// re-entrant.
struct WorkArea {
  std::vector<fpointrec*> lists[4];  // boundary points of each side, in order
  int counter[4] = {0, 0, 0, 0};
  int saved[4] = {0, 0, 0, 0};
  fpointrec* a = nullptr;
  fpointrec* b = nullptr;
  fpointrec* c = nullptr;
  fpointrec* d = nullptr;
  std::vector<fpointrec*> arrays[4];  // side points by index, n + 1 each
  int n = 0;
  // Provisional nodes of a triangular patch; deques keep their addresses.
  std::deque<noderec> row0;
  std::deque<noderec> apex;
  std::deque<noderec> firstChain;
  std::deque<noderec> lastChain;
  // Interior nodes the current triangular patch added to the work mesh.
  std::vector<noderec*> madeNodes;
  // Reuse radius of the patch's interior nodes (fpPatchNodeTolerance).
  double tolerance = 0.0;
};

// Never destroyed, so elements of the work mesh may point at its
// provisional nodes until the very end of the process.
WorkArea& work() {
  static WorkArea* area = new WorkArea;
  return *area;
}

void freeSides() {
  WorkArea& w = work();
  for (auto& list : w.lists) list.clear();
  for (auto& array : w.arrays) array.clear();
}

int nodeOption(const fpolyrec* polygon, fpointrec* point) {
  if (!point || !point->node) return -1;
  const MeshNodeParameters* np = meshGetParameterGetter().NodeParameters(polygon->coverage, point);
  return np ? np->nodeOption : -1;
}

std::string idText(const fpolyrec* polygon) { return std::to_string(polygon->id); }

void logNotClosed(const fpolyrec* polygon) {
  FP_LOG(error,
         "Boundary Curves don't close. Cannot create patch from polygon number " + idText(polygon));
}

// Checks the side count; a wrong count is logged and the polygon's meshing
// type is kept, so the user's choice survives the failure.
bool checkSideCount(fpolyrec* polygon, int wanted) {
  if (meshPatchSideCount(polygon) == wanted) return true;
  FP_LOG(error, "Polygon #" + idText(polygon) + " is corrupt. Unable to patch.");
  return false;
}

std::vector<farcrec*> outerArcs(const fpolyrec* polygon) {
  std::vector<farcrec*> arcs;
  for (farcsiderec* cell = polygon->outer; cell; cell = cell->next) {
    if (cell->arc) arcs.push_back(cell->arc);
    if (cell->next == polygon->outer) break;
  }
  return arcs;
}

// Steps 2 and 3: start corner and gathering of the sides into the work area.
bool gatherSides(fpolyrec* polygon, int sideCount) {
  WorkArea& w = work();
  freeSides();
  std::fill(std::begin(w.counter), std::end(w.counter), 0);
  std::fill(std::begin(w.saved), std::end(w.saved), 0);
  const bool rect = sideCount == 4;
  const std::vector<farcrec*> arcs = outerArcs(polygon);

  farcrec* startArc = nullptr;
  fpointrec* start = nullptr;
  auto findStart = [&](int option) {
    for (farcrec* arc : arcs) {
      for (fpointrec* end : {arc->firstNode, arc->lastNode}) {
        if (nodeOption(polygon, end) == option) {
          startArc = arc;
          start = end;
          return true;
        }
      }
    }
    return false;
  };
  bool degenerateStart = false;
  if (rect && findStart(uvo::meshing::nodeDegenerateEdge)) {
    degenerateStart = true;
  } else if (!findStart(uvo::meshing::nodeSplit)) {
    logNotClosed(polygon);
    return false;
  }
  auto isCorner = [&](fpointrec* p) {
    const int option = nodeOption(polygon, p);
    if (option < 0) return false;
    return rect ? option != uvo::meshing::nodeMerge : option == uvo::meshing::nodeSplit;
  };

  int side = 0;
  farcrec* arc = startArc;
  fpointrec* s = start;
  bool firstPass = true;
  // Well-formed data visits each arc once; the guard stops a walk that
  // never returns to the start arc.
  const std::size_t maxSteps = arcs.size() + 2;
  for (std::size_t step = 0; step <= maxSteps; ++step) {
    if (side >= sideCount) break;
    ++w.counter[side];
    if (w.lists[side].empty()) w.lists[side].push_back(s);
    if (rect && degenerateStart && firstPass) {
      firstPass = false;
      w.saved[side] = w.counter[side];
      ++side;
      --step;
      continue;
    }
    firstPass = false;
    const bool forward = s == arc->firstNode;
    if (forward) {
      for (fvertexrec* v = arc->vertices; v; v = v->next) {
        if (!v->vertex) continue;
        w.lists[side].push_back(v->vertex);
        ++w.counter[side];
      }
    } else {
      fvertexrec* last = arc->vertices;
      while (last && last->next) last = last->next;
      for (fvertexrec* v = last; v; v = v->prev) {
        if (!v->vertex) continue;
        w.lists[side].push_back(v->vertex);
        ++w.counter[side];
      }
    }
    fpointrec* e = forward ? arc->lastNode : arc->firstNode;
    w.lists[side].push_back(e);
    if (isCorner(e)) {
      w.saved[side] = w.counter[side];
      ++side;
    }
    farcrec* next = uvo::feNextArcAtNode(arc, e, polygon);
    s = e;
    if (next == startArc) {
      if (side == sideCount && e == start) return true;
      break;
    }
    if (!next) break;
    arc = next;
  }
  logNotClosed(polygon);
  freeSides();
  return false;
}

void swapSides(int i, int k) {
  WorkArea& w = work();
  std::swap(w.lists[i], w.lists[k]);
  std::swap(w.counter[i], w.counter[k]);
  std::swap(w.saved[i], w.saved[k]);
}

fpointrec* first(int i) { return work().lists[i].front(); }
fpointrec* last(int i) { return work().lists[i].back(); }
void reverseSide(int i) { std::reverse(work().lists[i].begin(), work().lists[i].end()); }

// Step 4: sides 0 A to B, 1 B to C, 2 C to A (triangle) or D to C, 3 A to D
// (rectangle). Points compare by identity.
bool orderSides(const fpolyrec* polygon, int sideCount) {
  WorkArea& w = work();
  for (int i = 0; i < sideCount; ++i) {
    if (w.lists[i].empty()) {
      logNotClosed(polygon);
      return false;
    }
  }
  w.a = first(0);
  w.b = last(0);
  auto pick = [&](int from, fpointrec* at) {
    for (int k = from; k < sideCount; ++k) {
      if (first(k) == at || last(k) == at) {
        if (k != from) swapSides(from, k);
        return true;
      }
    }
    return false;
  };
  if (!pick(1, w.b)) {
    logNotClosed(polygon);
    return false;
  }
  bool reverse1 = last(1) == w.b;
  w.c = reverse1 ? first(1) : last(1);
  if (reverse1) reverseSide(1);
  if (sideCount == 3) {
    if (first(2) == w.a && last(2) == w.c) {
      reverseSide(2);
    } else if (!(first(2) == w.c && last(2) == w.a)) {
      logNotClosed(polygon);
      return false;
    }
    return true;
  }
  if (!pick(2, w.c)) {
    logNotClosed(polygon);
    return false;
  }
  if (first(2) == w.c) reverseSide(2);
  w.d = first(2);
  if (first(3) == w.d && last(3) == w.a) {
    reverseSide(3);
  } else if (!(first(3) == w.a && last(3) == w.d)) {
    logNotClosed(polygon);
    return false;
  }
  return true;
}

double turn(const fpointrec* k, const fpointrec* p1, const fpointrec* p2) {
  return (p1->x - k->x) * (p2->y - k->y) - (p1->y - k->y) * (p2->x - k->x);
}

// Step 5: every corner convex, and the chain made counter-clockwise.
bool checkConvexity(const fpolyrec* polygon, int sideCount) {
  WorkArea& w = work();
  // The closed chain A, B, C(, D) with the side points between the corners,
  // each point once.
  std::vector<fpointrec*> ring;
  auto add = [&](fpointrec* p) {
    if (ring.empty() || ring.back() != p) ring.push_back(p);
  };
  auto addSide = [&](int i, bool backwards) {
    std::vector<fpointrec*> pts = w.lists[i];
    if (backwards) std::reverse(pts.begin(), pts.end());
    for (std::size_t k = 0; k + 1 < pts.size(); ++k) add(pts[k]);
  };
  addSide(0, false);
  addSide(1, false);
  addSide(2, sideCount == 4);
  if (sideCount == 4) addSide(3, true);
  if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();

  std::vector<fpointrec*> corners = {w.a, w.b, w.c};
  if (sideCount == 4) corners.push_back(w.d);
  int positive = 0;
  int negative = 0;
  const std::size_t n = ring.size();
  for (fpointrec* k : corners) {
    const auto it = std::find(ring.begin(), ring.end(), k);
    if (n < 3 || it == ring.end()) {
      ++negative;
      ++positive;  // unusable chain: refused below
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(it - ring.begin());
    const double t = turn(k, ring[(i + 1) % n], ring[(i + n - 1) % n]);
    if (t > 0.0) ++positive;
    if (t < 0.0) ++negative;
  }
  const int all = static_cast<int>(corners.size());
  if (positive == all && negative == 0) return true;
  if (negative == all && positive == 0) {
    if (sideCount == 3) {
      swapSides(1, 2);
      std::swap(w.a, w.b);
      for (int i = 0; i < 3; ++i) reverseSide(i);
    } else {
      swapSides(1, 3);
      std::swap(w.a, w.b);
      reverseSide(0);
      reverseSide(2);
      w.c = last(1);
      w.d = last(3);
    }
    return true;
  }
  FP_LOG(error, "All patch corners must be convex. Cannot create patch from polygon number " +
                    idText(polygon));
  freeSides();
  return false;
}

bool prepareSides(fpolyrec* polygon, int sideCount) {
  if (!gatherSides(polygon, sideCount)) return false;
  if (!orderSides(polygon, sideCount)) {
    freeSides();
    return false;
  }
  return checkConvexity(polygon, sideCount);
}

noderec* provisional(std::deque<noderec>& block, const fpointrec* p) {
  noderec& node = block.emplace_back();
  node.id = p->node ? p->node->id : 0;
  node.x = p->x;
  node.y = p->y;
  node.z = p->z;
  node.value = static_cast<double>(static_cast<float>(p->z));
  return &node;
}

// One side array of n + 1 points, in list order.
void fpSideToArray(int side) {
  WorkArea& w = work();
  w.arrays[side].assign(w.lists[side].begin(), w.lists[side].end());
}

// The nodes of row j (1 <= j <= n - 1) of the triangular patch.
bool fpInterpolateTriangleRow(int j, std::vector<noderec*>& row) {
  WorkArea& w = work();
  meshrec& mesh = meshGetWorkMesh();
  const int n = w.n;
  const auto& s0 = w.arrays[0];
  const auto& s1 = w.arrays[1];
  const auto& s2 = w.arrays[2];
  row.assign(static_cast<std::size_t>(n - j + 1), nullptr);
  row[0] = provisional(w.firstChain, s2[n - j]);
  row[n - j] = provisional(w.lastChain, s1[j]);
  const double v = double(j) / n;
  for (int i = 1; i <= n - j - 1; ++i) {
    const double u = double(i) / n;
    const double wt = 1.0 - u - v;
    auto blend = [&](auto coord) {
      return 0.5 * (u / (1 - v) * coord(s1[j]) + wt / (1 - u) * coord(s0[i]) +
                    v / (1 - wt) * coord(s2[n - i - j]) + u / (1 - wt) * coord(s0[i + j]) +
                    v / (1 - u) * coord(s1[n - i]) + wt / (1 - v) * coord(s2[n - j]) -
                    wt * coord(w.a) - u * coord(w.b) - v * coord(w.c));
    };
    const double x = blend([](const fpointrec* p) { return p->x; });
    const double y = blend([](const fpointrec* p) { return p->y; });
    const double z = blend([](const fpointrec* p) { return p->z; });
    const int before = mesh.nodes.count;
    noderec* node = fpFindOrCreateNode(&mesh.nodes, x, y, z, w.tolerance);
    if (!node) return false;
    if (mesh.nodes.count != before) w.madeNodes.push_back(node);
    row[i] = node;
  }
  return true;
}

elementrec* makeTriangle(noderec* p, noderec* q, noderec* r) {
  meshrec& mesh = meshGetWorkMesh();
  elementrec* e = nullptr;
  if (!mesh.elements.NewElement(e, false) || !e) return nullptr;
  e->type = 1;
  e->node_count = 3;
  e->nodes[0] = p;
  e->nodes[1] = q;
  e->nodes[2] = r;
  uvo::elComputeCentroid(e, &mesh.nodes, false);
  uvo::meshLinkElementAdjacency(e);
  return e;
}

bool checkTriangles(std::initializer_list<elementrec*> elements) {
  for (elementrec* e : elements) {
    if (elOverlapsNeighbor(e)) {
      FP_LOG(warning, "Overlapping resulting elements");
      return false;
    }
  }
  for (elementrec* e : elements) {
    if (uvo::elIsIllFormed(e)) {
      FP_LOG(warning, "Ill-formed resulting elements.");
      return false;
    }
  }
  return true;
}

bool fpBuildTrianglePatchElements() {
  WorkArea& w = work();
  const int n = w.n;
  w.madeNodes.clear();
  std::vector<noderec*> prev;
  std::vector<noderec*> cur;
  for (int k = 0; k <= n; ++k) prev.push_back(provisional(w.row0, w.arrays[0][k]));
  for (int j = 1; j <= n; ++j) {
    if (j == n) {
      cur.assign(1, provisional(w.apex, w.c));
    } else if (!fpInterpolateTriangleRow(j, cur)) {
      return false;
    }
    const int m = n - j + 1;
    for (int g = 1; g <= m - 1; ++g) {
      elementrec* t1 = makeTriangle(cur[g - 1], prev[g - 1], prev[g]);
      elementrec* t2 = t1 ? makeTriangle(prev[g], cur[g], cur[g - 1]) : nullptr;
      if (!t1 || !t2) return false;
      if ((j == 1 || j == n || g == 1 || g == m - 1) && !checkTriangles({t1, t2})) return false;
    }
    elementrec* t = makeTriangle(cur[m - 1], prev[m - 1], prev[m]);
    if (!t || !checkTriangles({t})) return false;
    prev.swap(cur);
  }
  return true;
}

bool fpPrepareTriangleSides() {
  WorkArea& w = work();
  for (int i = 0; i < 3; ++i) {
    fpSideToArray(i);
    w.counter[i] = w.n;
  }
  return fpBuildTrianglePatchElements();
}

bool fpCreateTrianglePatch(bool keepGoing) {
  WorkArea& w = work();
  if (fpPrepareTriangleSides()) return true;
  fpFreePatch(false, 3);
  FP_LOG(error, "Unable to create patch.");
  if (!keepGoing) return false;
  try {
    for (int i = 0; i < 3; ++i) {
      w.counter[i] = w.saved[i];
      fpSideToArray(i);
    }
  } catch (const std::bad_alloc&) {
    meshReportOutOfMemory("Creating Feature Patch");
    freeSides();
    return false;
  }
  return true;
}

}  // namespace

uvo::fpolyrec* fpBuildRectanglePatch(uvo::fpolyrec* polygon, NodeList* nodes,
                                     ElementList* elements) {
  if (!polygon) return nullptr;
  if (!checkSideCount(polygon, 4)) return nullptr;
  if (!prepareSides(polygon, 4)) return nullptr;
  WorkArea& w = work();
  const bool onePointFirst = w.lists[0].size() == 1;
  for (int i = 0; i < 4; ++i) {
    if (!(i == 0 && onePointFirst)) ++w.counter[i];
  }
  std::vector<uvo::Pt3d> pts[4];
  try {
    for (int i = 0; i < 4; ++i) {
      for (const fpointrec* p : w.lists[i]) pts[i].emplace_back(p->x, p->y, 0.0);
    }
  } catch (const std::bad_alloc&) {
    meshReportOutOfMemory("fpBuildRectanglePatch");
    freeSides();
    return nullptr;
  }
  // The counters now hold the point counts of the sides.
  const int result = paBuildRectPatchElements(
      static_cast<int>(pts[0].size()), static_cast<int>(pts[1].size()),
      static_cast<int>(pts[2].size()), static_cast<int>(pts[3].size()), pts[0].data(),
      pts[1].data(), pts[2].data(), pts[3].data(), nodes, elements, 5);
  if (result == 1) {
    meshReportOutOfMemory("paBuildRectPatchElements");
  } else if (result == 2) {
    gnShowMessage(
        2, "Error: Overlapping elements in poly " + idText(polygon) + ". Repair and try again!");
  } else if (result == 3) {
    gnShowMessage(
        2, "Error: Ill-Formed elements in poly " + idText(polygon) + ". Repair and try again!");
  }
  freeSides();
  return result == 0 ? polygon : nullptr;
}

uvo::fpolyrec* fpBuildTrianglePatch(uvo::fpolyrec* polygon, bool keepGoing) {
  if (!polygon) return nullptr;
  const uvo::meshing::Services& services = uvo::meshing::CurrentServices();
  services.commands->RefreshToolAvailability(0);
  if (!checkSideCount(polygon, 3)) return nullptr;
  if (!prepareSides(polygon, 3)) return nullptr;
  WorkArea& w = work();
  if (w.counter[0] != w.counter[1] || w.counter[0] != w.counter[2] || w.counter[0] < 1) {
    freeSides();
    return nullptr;
  }
  w.n = w.counter[0];
  try {
    for (int i = 0; i < 3; ++i) fpSideToArray(i);
    double shortest = HUGE_VAL;
    for (const auto& side : w.arrays) {
      for (std::size_t i = 1; i < side.size(); ++i) {
        const double len = std::hypot(side[i]->x - side[i - 1]->x, side[i]->y - side[i - 1]->y);
        if (len > 0.0) shortest = std::min(shortest, len);
      }
    }
    w.tolerance = fpPatchNodeTolerance(shortest);
  } catch (const std::bad_alloc&) {
    meshReportOutOfMemory("Creating Patch Elements");
    freeSides();
    return nullptr;
  }
  bool ok = false;
  try {
    ok = fpCreateTrianglePatch(keepGoing);
  } catch (const std::bad_alloc&) {
    meshReportOutOfMemory("Creating Patch Elements");
    fpFreePatch(false, 3);
    ok = false;
  }
  services.prompt->Prompt(nullptr);
  freeSides();
  if (!ok) return nullptr;
  uvo::meshing::RelinkSelectedNodes();
  return polygon;
}

noderec* fpFindOrCreateNode(NodeList* nodes, double x, double y, double z) {
  return fpFindOrCreateNode(nodes, x, y, z, meshNodeTolerance());
}

double fpPatchNodeTolerance(double shortest) {
  const double configured = meshNodeTolerance();
  return shortest > 0.0 && std::isfinite(shortest) ? std::min(configured, 0.1 * shortest)
                                                   : configured;
}

noderec* fpFindOrCreateNode(NodeList* nodes, double x, double y, double z, double tol) {
  if (!nodes) return nullptr;
  noderec* nearest = nullptr;
  const double d2 = mesh2d::FindNearestNode(nodes, x, y, nearest);
  // Squared distance against the squared tolerance, so the reuse radius is
  // the tolerance itself in any unit.
  if (nearest && d2 <= tol * tol) return nearest;
  noderec* node = nullptr;
  if (!uvo::NewMeshNode(nodes, node, true) || !node) return nullptr;
  node->x = x;
  node->y = y;
  node->z = z;
  node->value = static_cast<double>(static_cast<float>(z));
  return node;
}

void fpFreePatch(bool freeSidesToo, int /*sideCount*/) {
  WorkArea& w = work();
  meshrec& mesh = meshGetWorkMesh();
  if (freeSidesToo) {
    freeSides();
    mesh.elements.Clear();
    mesh.nodes.Clear(false);
    w.madeNodes.clear();
  }
  while (mesh.elements.first)
    uvo::elDeleteElement(&mesh.nodes, &mesh.elements, mesh.elements.first);
  for (noderec* node : w.madeNodes) {
    if (!node->elements) mesh.nodes.DeleteNode(node);
  }
  w.madeNodes.clear();
  w.row0.clear();
  w.apex.clear();
  w.firstChain.clear();
  w.lastChain.clear();
}
