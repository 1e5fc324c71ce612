#include "meshing/feature/PavingDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "meshing/Services.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"
#include "meshing/feature/PavingSearch.h"
#include "meshing/feature/WorkingCoverage.h"

using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

std::vector<farcrec*> DriverArcs() { return myiCoverageArcs(); }

std::vector<fpointrec*> Points() { return myiCoveragePoints(); }

int Flags(const farcrec* arc) { return myiArcFlags(arc); }
void SetFlags(farcrec* arc, int flags) { myiSetArcFlags(arc, flags); }
bool Live(const farcrec* arc) { return !(Flags(arc) & frontDead); }

void DeleteArc(const PavingRun& run, farcrec* arc) {
  if (myiIsUserArc(run, arc)) {  // never the user's: it only drops out of the steps
    SetFlags(arc, Flags(arc) | frontDead);
    return;
  }
  SetFlags(arc, 0);
  uvo::feDeleteArc(uvo::feActiveCoverage(), arc, false);
}

void DeleteFlagged(const PavingRun& run, int bit) {
  for (farcrec* arc : DriverArcs())
    if (Flags(arc) & bit) DeleteArc(run, arc);
}

bool EscapePressed() { return uvo::meshing::CurrentServices().progress->CancelRequested(); }

bool DriverShowsProgress() { return uvo::meshing::CurrentServices().generator->ShowsProgress(); }

double SignedArea(const std::vector<Pt3d>& pts) {
  return pts.size() < 3 ? 0.0 : uvo::gmPolygonArea(pts.data(), pts.size());
}

bool SamePoint(const Pt3d& a, const Pt3d& b) {
  return uvo::gmEqualWithTolerance(a.x, a.y, b.x, b.y, uvo::gmTolerance());
}

// Drops the closing repeat of a ring.
std::vector<Pt3d> OpenRing(std::vector<Pt3d> pts) {
  if (pts.size() > 1 && SamePoint(pts.front(), pts.back())) pts.pop_back();
  return pts;
}

bool Inside(const std::vector<Pt3d>& ring, const Pt3d& p) {
  return !ring.empty() &&
         uvo::gmPointInPolygon(ring.data(), ring.size(), p.x, p.y, uvo::gmTolerance()) == 1;
}

// The arcs of the polygon's outer loop and of its holes.
void PolygonArcs(const fpolyrec* polygon, std::set<const farcrec*>& outer,
                 std::set<const farcrec*>& holes) {
  auto walk = [](const farcsiderec* first, std::set<const farcrec*>& out) {
    for (const farcsiderec* cell = first; cell; cell = cell->next) {
      if (cell->arc) out.insert(cell->arc);
      if (cell->next == first) break;
    }
  };
  if (!polygon) return;
  walk(polygon->outer, outer);
  for (const fpolyholerec* h = polygon->holes; h; h = h->next) walk(h->loop, holes);
}

// Walks a loop of front pieces from `start` along its direction, each step
// taking the next arc by `rule`. `visit` is called for every arc walked
// (start included) before the next is chosen. Answers whether the walk came
// back to the start; `reversed` tells that it stopped at an arc that would
// be followed against its own direction.
template <typename Visit>
bool WalkLoop(const PavingRun& run, farcrec* start, int rule, Visit visit, bool* reversed = nullptr,
              bool* noNext = nullptr) {
  farcrec* cur = start;
  int end = 1;
  const std::size_t guard = DriverArcs().size() + 2;
  visit(cur);
  for (std::size_t step = 0; step < guard; ++step) {
    farcrec* next = nullptr;
    int nextEnd = -1;
    myiNextArcAtNode(run, cur, end, next, nextEnd, rule);
    if (next == start) return true;
    // A loop closed by the start arc itself (a closed arc, or a chain back
    // to the start's first node) offers no other arc there.
    if (!next && (end == 0 ? cur->firstNode : cur->lastNode) == start->firstNode) return true;
    if (!next) {
      if (noNext) *noNext = true;
      return false;
    }
    if (nextEnd == 0) {
      if (reversed) *reversed = true;
      return false;
    }
    visit(next);
    cur = next;
    end = nextEnd;
  }
  return false;
}

// Direction angle of the vector from b to a turned clockwise by a right
// angle; the near-axis snap keeps the offsets of straight features exact.
double DirectionAngle(const Pt3d& a, const Pt3d& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len <= 0.0) return 0.0;
  // Clockwise right-angle turn.
  const double tx = dy / len, ty = -dx / len;
  double c = tx;
  if (c > 0.9999) c = 1.0;
  if (c < -0.9999) c = -1.0;
  double angle = std::acos(c);
  if (ty < 0.0) angle = 2.0 * std::numbers::pi - angle;
  return angle;
}

// Counter-clockwise angle, 0 to 2 pi, from the direction (-1, 0) to p - o.
double AngleFromWest(const Pt3d& o, const Pt3d& p) {
  double a = std::atan2(p.y - o.y, p.x - o.x) - std::numbers::pi;
  while (a < 0.0) a += 2.0 * std::numbers::pi;
  while (a >= 2.0 * std::numbers::pi) a -= 2.0 * std::numbers::pi;
  return a;
}

void NewWorkMeshNode(const Pt3d& p) {
  noderec* node = nullptr;
  if (uvo::NewMeshNode(&meshGetWorkMesh().nodes, node, true) && node) {
    node->x = p.x;
    node->y = p.y;
    node->z = p.z;
  }
}

double DensityArea(const std::vector<DensityPoly>& polys) {
  double total = 0.0;
  for (const DensityPoly& dp : polys) {
    total -= SignedArea(dp.outer);
    for (const auto& in : dp.inner) total -= SignedArea(in);
  }
  return total;
}

}  // namespace

std::vector<DensityPoly>& myiDensityPolys() { return myiPavingRun().densityPolys; }

bool myiNodeTouched(const fpointrec* node) {
  return node && (node->workFlags & pavingTouchedPoint) != 0;
}

void myiSetNodeTouched(const fpointrec* node, bool touched) {
  if (!node) return;
  // The mark is a bit of the point's own flag word for one operation.
  int& flags = const_cast<fpointrec*>(node)->workFlags;
  flags = touched ? (flags | pavingTouchedPoint) : (flags & ~pavingTouchedPoint);
}

void myiClearTouchedNodes() {
  for (fpointrec* p : Points()) p->workFlags &= ~pavingTouchedPoint;
}

// ---- point chains and sizing polylines ----------------------------------

void myiJoinChainPts(const std::vector<Pt3d>& arcPts, std::vector<Pt3d>& pts) {
  if (arcPts.empty()) return;
  if (pts.empty()) {
    pts = arcPts;
    return;
  }
  if (SamePoint(pts.back(), arcPts.front())) {
    pts.insert(pts.end(), arcPts.begin() + 1, arcPts.end());
  } else if (SamePoint(pts.front(), arcPts.back())) {
    pts.insert(pts.begin(), arcPts.begin(), arcPts.end() - 1);
  } else if (SamePoint(pts.back(), arcPts.back())) {
    pts.insert(pts.end(), arcPts.rbegin() + 1, arcPts.rend());
  } else {
    pts.insert(pts.begin(), arcPts.rbegin(), arcPts.rend() - 1);
  }
}

void myiGetArcPts(const farcrec* arc, std::vector<Pt3d>& pts) {
  std::vector<Pt3d> arcPts;
  uvo::feGetArcPoints(arc, arcPts);
  myiJoinChainPts(arcPts, pts);
}

std::vector<Pt3d> myiSliverAroundPolyline(const std::vector<Pt3d>& feature, double halfWidth) {
  std::vector<Pt3d> loop;
  const std::size_t n = feature.size();
  if (n < 2) return loop;
  auto offset = [halfWidth](const Pt3d& p, double angle, double sign) {
    return Pt3d(p.x + sign * halfWidth * std::cos(angle), p.y + sign * halfWidth * std::sin(angle),
                p.z);
  };
  if (n == 2) {
    const double a = DirectionAngle(feature[0], feature[1]);
    loop = {offset(feature[0], a, 1.0), feature[1], offset(feature[0], a, -1.0)};
    return loop;
  }
  std::vector<double> angles(n, 0.0);
  for (std::size_t i = 1; i + 1 < n; ++i)
    angles[i] = DirectionAngle(feature[i - 1], feature[i + 1]);
  loop.push_back(feature.front());
  for (std::size_t i = 1; i + 1 < n; ++i) loop.push_back(offset(feature[i], angles[i], 1.0));
  loop.push_back(feature.back());
  for (std::size_t i = n - 2; i >= 1; --i) loop.push_back(offset(feature[i], angles[i], -1.0));
  return loop;
}

std::vector<Pt3d> myiArcSizingPolyline(const farcrec* arc) {
  return myiArcSizingPolyline(myiPavingState(), arc);
}

std::vector<Pt3d> myiArcSizingPolyline(PavingState& state, const farcrec* arc) {
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  for (Pt3d& p : pts) {
    double s = myiSizeAtPoint(state, p.x, p.y);
    s = std::max(state.minSize, std::min(state.maxSize, s));
    p.z = s;
  }
  return pts;
}

bool myiAveragePavingWeightArrays(std::vector<Pt3d>& first, const std::vector<Pt3d>& second,
                                  double nodeTolerance) {
  const std::size_t n1 = first.size(), n2 = second.size();
  if (n1 < 2 || n2 < 2) return false;
  auto segLen = [](const std::vector<Pt3d>& p, std::size_t i) {
    return uvo::gmDistance2D(p[i], p[i + 1]);
  };
  // z of polyline p on segment i at `remaining` before its end.
  auto zAt = [&segLen](const std::vector<Pt3d>& p, std::size_t i, double remaining) {
    const double len = segLen(p, i);
    const double t = len > 0.0 ? std::clamp((len - remaining) / len, 0.0, 1.0) : 1.0;
    return p[i].z + t * (p[i + 1].z - p[i].z);
  };
  std::vector<Pt3d> out;
  out.reserve(n1 + n2);
  out.push_back(Pt3d(first[0].x, first[0].y, 0.5 * (first[0].z + second[0].z)));
  std::size_t i = 0, j = 0;
  double l1 = segLen(first, 0), l2 = segLen(second, 0);
  while (i + 1 < n1 && j + 1 < n2) {
    if (std::fabs(l2 - l1) < nodeTolerance) {
      const Pt3d& p = first[i + 1];
      out.push_back(Pt3d(p.x, p.y, 0.5 * (p.z + second[j + 1].z)));
      ++i;
      ++j;
      if (i + 1 < n1) l1 = segLen(first, i);
      if (j + 1 < n2) l2 = segLen(second, j);
    } else if (l1 <= l2) {
      const Pt3d& p = first[i + 1];
      out.push_back(Pt3d(p.x, p.y, 0.5 * (p.z + zAt(second, j, l2 - l1))));
      l2 -= l1;
      ++i;
      if (i + 1 < n1) l1 = segLen(first, i);
    } else {
      const Pt3d& p = second[j + 1];
      out.push_back(Pt3d(p.x, p.y, 0.5 * (p.z + zAt(first, i, l1 - l2))));
      l1 -= l2;
      ++j;
      if (j + 1 < n2) l2 = segLen(second, j);
    }
  }
  first.swap(out);
  return true;
}

// ---- flags, leftmost arc, joining -----------------------------------------

void myiResetFrontFlags(bool freeze) { myiResetFrontFlags(myiPavingRun(), freeze); }

void myiResetFrontFlags(const PavingRun& run, bool freeze) {
  for (farcrec* arc : DriverArcs()) {
    if (!Live(arc) || myiIsUserArc(run, arc)) continue;
    if (freeze) {
      SetFlags(arc, frontPolygonArc);
      arc->selected = 0;
      myiSetNodeTouched(arc->firstNode, false);
      myiSetNodeTouched(arc->lastNode, false);
    } else if (!(Flags(arc) & frontPolygonArc)) {
      SetFlags(arc, Flags(arc) | frontNew);
    }
  }
}

farcrec* myiLeftmostFrontArc(int mask, bool& forward) {
  forward = true;
  auto eligible = [mask](const farcrec* a) {
    const int f = Flags(a);
    return a && a->firstNode && !(f & (frontPolygonArc | frontVisited | frontDead)) && (f & mask);
  };
  farcrec* best = nullptr;
  int bestIndex = 0;  // 0 the start node, k >= 1 vertex k
  double bestX = 0.0;
  for (farcrec* arc : DriverArcs()) {
    if (!eligible(arc)) continue;
    int k = 0;
    std::vector<Pt3d> pts;
    uvo::feGetArcPoints(arc, pts);
    for (std::size_t i = 0; i + 1 < pts.size() || i == 0; ++i) {
      if (!best || pts[i].x < bestX) {
        best = arc;
        bestX = pts[i].x;
        bestIndex = k;
      }
      ++k;
      if (pts.size() < 2) break;
    }
  }
  if (!best) return nullptr;

  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(best, pts);
  if (bestIndex > 0 && pts.size() >= 3) {
    const Pt3d& at = pts[static_cast<std::size_t>(bestIndex)];
    const double toPrev = AngleFromWest(at, pts[static_cast<std::size_t>(bestIndex) - 1]);
    const double toNext = AngleFromWest(at, pts[static_cast<std::size_t>(bestIndex) + 1]);
    forward = toNext < toPrev;
    return best;
  }
  // At a node: the arc leaving at the smallest angle from west.
  const fpointrec* node = best->firstNode;
  farcrec* chosen = best;
  double chosenAngle = 1e300;
  if (node->node) {
    for (const farclinkrec* link = node->node->arcs; link; link = link->next) {
      farcrec* a = link->arc;
      if (!a || (Flags(a) & frontVisited) || !(Flags(a) & mask) || (Flags(a) & frontDead)) continue;
      std::vector<Pt3d> ap;
      uvo::feGetArcPoints(a, ap);
      if (ap.size() < 2) continue;
      const bool atFirst = (link == &a->links[0]);
      const Pt3d& neighbour = atFirst ? ap[1] : ap[ap.size() - 2];
      const double angle = AngleFromWest(Pt3d(node->x, node->y), neighbour);
      if (angle < chosenAngle) {
        chosenAngle = angle;
        chosen = a;
        forward = atFirst;
      }
    }
  }
  return chosen;
}

void myiJoinArcsAtTouchedNodes(const std::vector<fpointrec*>* nodes, bool touchedOnly) {
  myiJoinArcsAtTouchedNodes(myiPavingRun(), nodes, touchedOnly);
}

void myiJoinArcsAtTouchedNodes(const PavingRun& run, const std::vector<fpointrec*>* nodes,
                               bool touchedOnly) {
  std::vector<fpointrec*> all;
  if (!nodes) {
    all = Points();
    nodes = &all;
  }
  for (fpointrec* node : *nodes) {
    if (!node || !node->node) continue;
    const bool touched = myiNodeTouched(node);
    myiSetNodeTouched(node, false);
    if (touchedOnly && !touched) continue;
    std::vector<farcrec*> arcs;
    bool extra = false;
    for (const farclinkrec* link = node->node->arcs; link; link = link->next) {
      if (!link->arc || std::find(arcs.begin(), arcs.end(), link->arc) != arcs.end()) continue;
      if (arcs.size() == 2)
        extra = true;
      else
        arcs.push_back(link->arc);
    }
    if (extra || arcs.size() != 2) continue;
    // A user arc keeps its own flags and ends; a front is never joined to it.
    if (myiIsUserArc(run, arcs[0]) || myiIsUserArc(run, arcs[1])) continue;
    const int f0 = Flags(arcs[0]), f1 = Flags(arcs[1]);
    if (f0 != f1) {
      int shared = 0;
      if ((f0 | f1) & frontOuter)
        shared = frontOuter | ((f0 | f1) & frontInnerAsOuter);
      else if ((f0 | f1) & frontInner)
        shared = frontInner;
      if (shared) {
        if ((f0 & frontPolygonArc) && (f1 & frontPolygonArc)) shared |= frontPolygonArc;
        SetFlags(arcs[0], shared);
        SetFlags(arcs[1], shared);
      }
    }
    uvo::feRelinkNodeArcs(node);
  }
}

// ---- density polygons ---------------------------------------------------

bool myiFreeDensityPolys(bool ok) { return myiFreeDensityPolys(myiPavingRun(), ok); }

bool myiFreeDensityPolys(PavingRun& run, bool ok) {
  run.densityPolys.clear();
  run.densityPolys.shrink_to_fit();
  if (!ok) meshReportOutOfMemory("myiFreeDensityPolys");
  return ok;
}

namespace {

// Collects the chain of arcs carrying all of `bits` that continues from
// `start` at its far end; each arc loses 0x10.
std::vector<Pt3d> CollectChain(farcrec* start, int bits) {
  std::vector<Pt3d> pts;
  farcrec* cur = start;
  fpointrec* node = start->lastNode;
  const std::size_t guard = DriverArcs().size() + 1;
  for (std::size_t step = 0; cur && step < guard; ++step) {
    myiGetArcPts(cur, pts);
    SetFlags(cur, Flags(cur) & ~frontNew);
    farcrec* next = nullptr;
    if (node && node->node) {
      for (const farclinkrec* link = node->node->arcs; link; link = link->next) {
        farcrec* a = link->arc;
        if (a && a != cur && (Flags(a) & bits) == bits && !(Flags(a) & frontDead)) {
          next = a;
          break;
        }
      }
    }
    if (!next || next == start) break;
    node = (next->firstNode == node) ? next->lastNode : next->firstNode;
    cur = next;
  }
  return pts;
}

}  // namespace

bool myiBuildDensityPolys(fpolyrec* polygon) {
  return myiBuildDensityPolys(myiPavingRun(), polygon);
}

bool myiBuildDensityPolys(PavingRun& run, fpolyrec* polygon) {
  try {
    myiFreeDensityPolys(run, true);
    std::vector<DensityPoly>& polys = run.densityPolys;
    if (polygon) {
      DensityPoly dp;
      bool first = true;
      for (PavingPoly* loop = run.state.boundaryLoops; loop; loop = loop->next) {
        std::vector<Pt3d> ring;
        for (const PavingVertex& v : loop->pts) ring.push_back(Pt3d(v.x, v.y, v.z));
        ring = OpenRing(std::move(ring));
        std::reverse(ring.begin(), ring.end());
        if (first)
          dp.outer = std::move(ring);
        else
          dp.inner.push_back(std::move(ring));
        first = false;
      }
      if (!first) polys.push_back(std::move(dp));
      return !polys.empty();
    }

    myiResetFrontFlags(run, false);
    const int outerBits = frontNew | frontOuter, innerBits = frontNew | frontInner;
    for (farcrec* arc : DriverArcs()) {
      if ((Flags(arc) & outerBits) != outerBits || (Flags(arc) & frontDead)) continue;
      std::vector<Pt3d> pts = CollectChain(arc, outerBits);
      if (pts.size() > 2 && SamePoint(pts.front(), pts.back())) {
        DensityPoly dp;
        dp.outer = OpenRing(std::move(pts));
        polys.push_back(std::move(dp));
      }
    }
    for (farcrec* arc : DriverArcs()) {
      if ((Flags(arc) & innerBits) != innerBits || (Flags(arc) & frontDead)) continue;
      std::vector<Pt3d> pts = OpenRing(CollectChain(arc, innerBits));
      if (pts.empty()) continue;
      DensityPoly* chosen = nullptr;
      for (DensityPoly& dp : polys) {
        if (!Inside(dp.outer, pts.front())) continue;
        if (!chosen || chosen->outer.size() < 2 || !Inside(dp.outer, chosen->outer[1]))
          chosen = &dp;
      }
      if (chosen) chosen->inner.push_back(std::move(pts));
    }
    myiResetFrontFlags(run, true);
    return !polys.empty();
  } catch (const std::bad_alloc&) {
    return myiFreeDensityPolys(run, false);
  }
}

// ---- nesting and bookkeeping ---------------------------------------------

namespace {

// Collects a loop of front arcs from `start` (rule 1); each arc walked loses
// 0x10 and gains 0x20.
std::vector<Pt3d> CollectLoop(const PavingRun& run, farcrec* start,
                              std::vector<farcrec*>* arcs = nullptr) {
  std::vector<Pt3d> pts;
  WalkLoop(run, start, 1, [&](farcrec* a) {
    myiGetArcPts(a, pts);
    SetFlags(a, (Flags(a) & ~frontNew) | frontVisited);
    if (arcs) arcs->push_back(a);
  });
  return pts;
}

farcrec* FirstWithFlags(int flags) {
  for (farcrec* arc : DriverArcs())
    if (Flags(arc) == flags) return arc;
  return nullptr;
}

void ReplaceFlags(int from, int to) {
  for (farcrec* arc : DriverArcs())
    if (Flags(arc) == from) SetFlags(arc, to);
}

}  // namespace

namespace {

// The arcs of the working coverage that are not the user's.
std::vector<farcrec*> FrontArcs(const PavingRun& run) {
  std::vector<farcrec*> arcs = DriverArcs();
  std::erase_if(arcs, [&run](const farcrec* a) { return myiIsUserArc(run, a); });
  return arcs;
}

}  // namespace

void myiClassifyFrontNesting() { myiClassifyFrontNesting(myiPavingRun()); }

void myiClassifyFrontNesting(PavingRun& run) {
  // Only this region's new fronts take part. The previous row's fronts and
  // the frozen fronts of other regions (bit 2) can share a node with them
  // where the cleaning cut a crossing; a walk led onto one of those would
  // find it running the wrong way and throw the whole row away.
  auto inPlay = [](const farcrec* arc) { return !(Flags(arc) & frontPolygonArc); };
  for (farcrec* arc : FrontArcs(run))
    if (inPlay(arc)) SetFlags(arc, (Flags(arc) | frontNew) & ~(frontVisited | frontKeep));

  // Outer loops take over the inner arcs they run along.
  bool broken = false;
  std::set<farcrec*> walked;
  for (farcrec* arc : DriverArcs()) {
    if (Flags(arc) != (frontNew | frontOuter) || walked.count(arc)) continue;
    bool reversed = false, noNext = false;
    WalkLoop(
        run, arc, 1,
        [&](farcrec* a) {
          walked.insert(a);
          if (Flags(a) & frontInner) SetFlags(a, (Flags(a) & ~frontInner) | frontOuter);
        },
        &reversed, &noNext);
    if (reversed || noNext) broken = true;
  }

  // Outer loops inside an inner loop are dropped.
  while (farcrec* start = FirstWithFlags(0x18)) {
    std::vector<farcrec*> outerArcs;
    const std::vector<Pt3d> outer = CollectLoop(run, start, &outerArcs);
    bool nested = false;
    while (farcrec* innerStart = FirstWithFlags(0x14)) {
      const std::vector<Pt3d> inner = CollectLoop(run, innerStart);
      if (!outer.empty() && Inside(inner, outer.front())) nested = true;
    }
    ReplaceFlags(0x24, 0x14);
    for (farcrec* a : outerArcs)
      if (Flags(a) == 0x28) SetFlags(a, nested ? frontDelete : 0x48);
  }

  // Inner loops in no outer loop are dropped.
  for (farcrec* arc : FrontArcs(run))
    if (Flags(arc) != frontDelete && inPlay(arc))
      SetFlags(arc, (Flags(arc) & ~frontKeep) | frontNew);
  while (farcrec* innerStart = FirstWithFlags(0x14)) {
    std::vector<farcrec*> innerArcs;
    const std::vector<Pt3d> inner = CollectLoop(run, innerStart, &innerArcs);
    bool contained = false;
    for (farcrec* arc : DriverArcs()) {
      if (Flags(arc) != 0x18 && Flags(arc) != 0x218) continue;
      const std::vector<Pt3d> outer = CollectLoop(run, arc);
      if (!inner.empty() && Inside(outer, inner.front())) contained = true;
    }
    ReplaceFlags(0x28, 0x18);
    ReplaceFlags(0x228, 0x218);
    for (farcrec* a : innerArcs)
      if (Flags(a) == 0x24) SetFlags(a, contained ? 0x44 : frontDelete);
  }

  for (farcrec* arc : FrontArcs(run)) {
    SetFlags(arc, Flags(arc) & ~(frontKeep | frontNew));
    const int f = Flags(arc);
    if (broken && (f == frontOuter || f == 0x208 || f == frontInner)) SetFlags(arc, frontDelete);
  }
  DeleteFlagged(run, frontDelete);
}

namespace {

struct FrontLoop {
  std::vector<farcrec*> arcs;
  double area = 0.0;
};

// Cuts a closed walk (arcs all run forwards, the first leaving `from`) into
// simple loops: a walk that passes a node twice has gone round a loop in
// between, which is cut out there. A front folded back onto itself is walked
// as one closed chain through its pinch nodes; judged as a whole, its
// wrong-way pockets would be kept with the rest.
std::vector<std::vector<farcrec*>> SimpleLoops(const std::vector<farcrec*>& walk,
                                               const fpointrec* from) {
  std::vector<std::vector<farcrec*>> out;
  std::vector<farcrec*> stack;
  std::vector<const fpointrec*> reached{from};  // node before stack[k] is reached[k]
  for (farcrec* arc : walk) {
    stack.push_back(arc);
    const fpointrec* node = arc->lastNode;
    const auto seen = std::find(reached.begin(), reached.end(), node);
    if (seen == reached.end()) {
      reached.push_back(node);
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(seen - reached.begin());
    out.emplace_back(stack.begin() + static_cast<std::ptrdiff_t>(at), stack.end());
    stack.resize(at);
    reached.resize(at + 1);
  }
  if (!stack.empty()) out.push_back(std::move(stack));
  return out;
}

double LoopArea(const std::vector<farcrec*>& arcs) {
  std::vector<Pt3d> pts;
  for (const farcrec* a : arcs) myiGetArcPts(a, pts);
  return SignedArea(OpenRing(std::move(pts)));
}

// One pass of loop walks by `rule` over the undecided pieces (0x10).
// Outer rules: each closed walk gives its arcs keep or delete, each simple
// loop of it by its own area. Answers whether any loop was decided; inner
// rules collect the loops instead.
bool WalkPieces(const PavingRun& run, int rule, bool innerRules, std::vector<FrontLoop>* loops) {
  bool decided = false;
  for (farcrec* start : DriverArcs()) {
    if (!(Flags(start) & frontNew) || (Flags(start) & frontDead)) continue;
    std::vector<std::pair<farcrec*, int>> walked;
    std::vector<farcrec*> walk;
    const bool closed = WalkLoop(run, start, rule, [&](farcrec* a) {
      walked.emplace_back(a, Flags(a));
      walk.push_back(a);
      SetFlags(a, innerRules ? (Flags(a) & ~frontNew) : (Flags(a) | frontVisited) & ~frontNew);
    });
    std::unordered_map<const farcrec*, int> before;
    for (auto& [a, f] : walked) before.emplace(a, f);
    if (!closed) {
      if (innerRules)
        for (auto& [a, f] : walked) SetFlags(a, f);
      else
        for (auto& [a, f] : walked) SetFlags(a, (f & frontKeep) ? frontKeep : frontNew);
      continue;
    }
    decided = true;
    for (std::vector<farcrec*>& arcs : SimpleLoops(walk, start->firstNode)) {
      const double area = LoopArea(arcs);
      if (innerRules) {
        if (area < 0.0)
          for (farcrec* a : arcs) SetFlags(a, 0x208);
        loops->push_back(FrontLoop{std::move(arcs), area});
        continue;
      }
      const int verdict = area >= 0.0 ? frontDelete : frontKeep;
      for (farcrec* a : arcs) SetFlags(a, (before[a] & frontKeep) ? frontKeep : verdict);
    }
  }
  return decided;
}

}  // namespace

namespace {

// Point of an arc for the duplicate test: null for a hidden end.
std::size_t PointHash(const fpointrec* p) {
  if (!p) return 0x51ed27u;
  // +0.0 for -0.0: the test compares coordinates with ==.
  auto h = [](double v) { return std::hash<double>()(v == 0.0 ? 0.0 : v); };
  return h(p->x) * 0x9e3779b97f4a7c15ULL ^ (h(p->y) + 0x7f4a7c15ULL) * 31u ^ h(p->z);
}

// The same geometry in either direction: the same point records, or points
// at equal coordinates, in order or in reverse order.
bool SameArcGeometry(const std::vector<const fpointrec*>& pa,
                     const std::vector<const fpointrec*>& pb) {
  if (pa.size() != pb.size()) return false;
  auto same = [](const fpointrec* p, const fpointrec* q) {
    return p == q || (p && q && p->x == q->x && p->y == q->y && p->z == q->z);
  };
  return std::equal(pa.begin(), pa.end(), pb.begin(), same) ||
         std::equal(pa.begin(), pa.end(), pb.rbegin(), same);
}

// Deletes every arc that repeats an earlier arc of the coverage (the
// earlier one stays), except the user's. Arcs are bucketed by a key that
// does not depend on the direction (the point count, the end points and the
// sum of all point hashes), so only arcs of one bucket are compared: the
// same arcs go as with a comparison of every pair, in linear time.
void RemoveDuplicateArcs(const PavingRun& run, uvo::coveragerec* coverage) {
  struct Entry {
    farcrec* arc;
    std::vector<const fpointrec*> pts;
    bool gone = false;
  };
  std::vector<Entry> entries;
  std::unordered_map<std::size_t, std::vector<std::size_t>> buckets;
  for (farcrec* a = coverage->arcs.first; a; a = a->next) {
    Entry e{a, {}};
    e.pts.push_back(a->firstNode);
    for (const fvertexrec* v = a->vertices; v; v = v->next) e.pts.push_back(v->vertex);
    e.pts.push_back(a->lastNode);
    std::size_t sum = 0;
    for (const fpointrec* p : e.pts) sum += PointHash(p);
    const std::size_t ends = PointHash(e.pts.front()) ^ PointHash(e.pts.back());
    const std::size_t key =
        (e.pts.size() * 0x100000001b3ULL) ^ (ends * 0x9e3779b97f4a7c15ULL) ^ sum;
    buckets[key].push_back(entries.size());
    entries.push_back(std::move(e));
  }
  for (auto& [key, members] : buckets) {
    if (members.size() < 2) continue;
    // List order, as the pairwise pass: an arc is compared with the arcs
    // after it that are still there.
    for (std::size_t i = 0; i < members.size(); ++i) {
      Entry& a = entries[members[i]];
      if (a.gone) continue;
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        Entry& b = entries[members[j]];
        if (b.gone || myiIsUserArc(run, b.arc) || !SameArcGeometry(a.pts, b.pts)) continue;
        b.gone = true;
      }
    }
  }
  for (Entry& e : entries)
    if (e.gone) uvo::feDeleteArc(coverage, e.arc);
}

}  // namespace

int myiFrontBookkeeping(int side) { return myiFrontBookkeeping(myiPavingRun(), side); }

int myiFrontBookkeeping(PavingRun& run, int side) {
  // The user's arcs stay out of duplicate removal.
  if (uvo::coveragerec* coverage = uvo::feActiveCoverage()) RemoveDuplicateArcs(run, coverage);
  std::vector<farcrec*> pieces;
  for (farcrec* arc : DriverArcs())
    if ((Flags(arc) & frontNew) && !(Flags(arc) & frontDead)) pieces.push_back(arc);
  if (pieces.empty()) return 0;

  auto closedArea = [](farcrec* arc) {
    std::vector<Pt3d> pts;
    uvo::feGetArcPoints(arc, pts);
    return SignedArea(OpenRing(pts));
  };

  if (side & frontOuter) {
    for (farcrec* arc : pieces) {
      if (arc->firstNode != arc->lastNode) continue;
      if (closedArea(arc) >= 0.0)
        DeleteArc(run, arc);
      else
        SetFlags(arc, frontKeep);
    }
    if (WalkPieces(run, 1, false, nullptr))
      while (WalkPieces(run, 2, false, nullptr)) {
      }
    for (farcrec* arc : DriverArcs()) {
      if (Flags(arc) & frontDelete)
        DeleteArc(run, arc);
      else if (Flags(arc) & frontKeep)
        SetFlags(arc, frontOuter);
    }
  } else {
    std::vector<FrontLoop> loops;
    for (farcrec* arc : pieces) {
      if (arc->firstNode != arc->lastNode) continue;
      const double area = closedArea(arc);
      SetFlags(arc, area < 0.0 ? 0x208 : frontInner);
      loops.push_back(FrontLoop{{arc}, area});
    }
    WalkPieces(run, 1, true, &loops);
    WalkPieces(run, 2, true, &loops);

    // Loops that share a node form a group; in each group only the largest
    // loop of positive area survives.
    auto nodesOf = [](const FrontLoop& l) {
      std::set<const fpointrec*> nodes;
      for (const farcrec* a : l.arcs) {
        nodes.insert(a->firstNode);
        nodes.insert(a->lastNode);
      }
      return nodes;
    };
    std::vector<std::vector<std::size_t>> groups;
    std::vector<std::set<const fpointrec*>> groupNodes;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const std::set<const fpointrec*> nodes = nodesOf(loops[i]);
      auto shares = [&nodes](const std::set<const fpointrec*>& g) {
        for (const fpointrec* n : nodes)
          if (g.count(n)) return true;
        return false;
      };
      std::size_t target = groups.size();
      for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].empty() || !shares(groupNodes[g])) continue;
        if (target == groups.size()) {
          target = g;
        } else {
          groups[target].insert(groups[target].end(), groups[g].begin(), groups[g].end());
          groupNodes[target].insert(groupNodes[g].begin(), groupNodes[g].end());
          groups[g].clear();
          groupNodes[g].clear();
        }
      }
      if (target == groups.size()) {
        groups.emplace_back();
        groupNodes.emplace_back();
      }
      groups[target].push_back(i);
      groupNodes[target].insert(nodes.begin(), nodes.end());
    }
    for (std::vector<std::size_t>& g : groups) {
      std::stable_sort(g.begin(), g.end(), [&loops](std::size_t a, std::size_t b) {
        return loops[a].area > loops[b].area;
      });
      for (std::size_t k = 1; k < g.size(); ++k)
        if (loops[g[k]].area > 0.0)
          for (farcrec* a : loops[g[k]].arcs) SetFlags(a, frontDelete);
    }
    for (farcrec* arc : DriverArcs())
      if (Flags(arc) == 0 || (Flags(arc) & frontDelete)) DeleteArc(run, arc);
  }

  // The pieces that survived as fronts.
  int left = 0;
  std::set<farcrec*> live;
  for (farcrec* arc : DriverArcs()) live.insert(arc);
  for (farcrec* arc : pieces)
    if (live.count(arc) && !(Flags(arc) & (frontDead | frontDelete)) && (Flags(arc) & side)) ++left;
  return left;
}

// ---- the driver -----------------------------------------------------------

namespace {

// Hands a point of a front to the work mesh, once.
void GivePoint(fpointrec* p) {
  if (!p || (p->workFlags & (pavingOldPoint | pavingGivenPoint))) return;
  p->workFlags |= pavingGivenPoint;
  NewWorkMeshNode(Pt3d(p->x, p->y, p->z));
}

// Ends a paving run. Every arc the run made goes, whatever its flags (dead
// fronts included); the points the run made leave the working coverage, the
// nodes among them becoming work mesh nodes unless `give` is clear (Escape).
// The user's arcs are left as they were: the polygon's hole arcs get flags
// 4, its other arcs 8, every other user arc its flags from before the run.
void FinishRun(PavingRun& run, const fpolyrec* polygon, const std::set<const farcrec*>& holeArcs,
               bool give) {
  for (farcrec* arc : DriverArcs())
    if (!myiIsUserArc(run, arc)) DeleteArc(run, arc);
  for (fpointrec* p : Points()) {
    if (p->workFlags & pavingOldPoint) continue;
    if (p->node && p->node->arcs) continue;  // still an end of a user arc
    if (give) GivePoint(p);
    uvo::feRemovePoint(uvo::feActiveCoverage(), p);
  }
  for (farcrec* arc : DriverArcs()) {
    if (holeArcs.count(arc))
      SetFlags(arc, frontInner);
    else if (polygon && uvo::feArcBordersPolygon(arc, polygon))
      SetFlags(arc, frontOuter);
    else
      SetFlags(arc, myiUserArcFlags(run, arc));
  }
  for (fpointrec* p : Points()) p->workFlags &= ~(pavingOldPoint | pavingGivenPoint);
  myiForgetUserArcs(run);
  myiClearTouchedNodes();
  run.polygonLoops.clear();
  run.loopLocator.reset();
  run.tolerance = 0.0;
}

}  // namespace

bool myiPaveInterior(fpolyrec* polygon, void* interp) {
  return myiPaveInterior(myiPavingRun(), polygon, interp);
}

bool myiPaveInterior(PavingRun& run, fpolyrec* polygon, void* interp) {
  uvo::meshing::ProgressService& bar = *uvo::meshing::CurrentServices().progress;
  uvo::meshing::CurrentServices().generator->SetPolygonMeshing(polygon);
  run.state.polygon = polygon;
  std::set<const farcrec*> outerArcs, holeArcs;
  PolygonArcs(polygon, outerArcs, holeArcs);
  uvo::feGetPolygonLoops(polygon, run.polygonLoops);
  run.tolerance = 0.0;
  run.tolerance = myiPavingTolerance(run);
  run.loopLocator = std::make_shared<const PavingLoopLocator>(run.polygonLoops, uvo::gmTolerance());
  run.frontsClean = false;
  // Everything in the coverage now is the user's: dead for the front steps,
  // and remembered apart from the flags, so that no step can take it for a
  // front.
  myiRememberUserArcs(run, DriverArcs());
  for (fpointrec* p : Points()) p->workFlags = (p->workFlags & ~pavingGivenPoint) | pavingOldPoint;
  for (farcrec* arc : DriverArcs()) {
    int f = frontDead;
    if (outerArcs.count(arc) || holeArcs.count(arc)) f |= frontPolygonArc;
    SetFlags(arc, f);
  }

  if (!myiBuildDensityPolys(run, polygon)) {
    FinishRun(run, polygon, holeArcs, true);
    return true;
  }

  const bool progress = DriverShowsProgress();
  if (progress) bar.Begin("Paving interior...");
  const double startArea = DensityArea(run.densityPolys);

  bool escape = false;
  for (;;) {
    bool done = true;
    bool innerAdvanced = false;
    const std::vector<DensityPoly> regions = run.densityPolys;
    for (const DensityPoly& dp : regions) {
      if (!myiOffsetLoop(run, dp.outer, frontOuter)) continue;
      done = false;
      for (const auto& inner : dp.inner)
        if (myiOffsetLoop(run, inner, frontInner)) innerAdvanced = true;
      if (!dp.inner.empty()) {
        myiCleanInnerFronts(run);
        myiClassifyFrontLoops(run);
      }
      myiClassifyFrontNesting(run);
      // The new fronts are frozen while the next region is offset.
      for (farcrec* arc : FrontArcs(run)) {
        if (Flags(arc) & frontInner)
          SetFlags(arc, frontInner | frontPolygonArc);
        else if (Flags(arc) & frontOuter)
          SetFlags(arc, frontOuter | frontPolygonArc);
      }
    }

    // The previous row's fronts become work mesh nodes; the new ones thaw.
    // A point given once is flagged, so a node shared by arcs (or left in
    // the coverage after its arcs went) never becomes two mesh nodes.
    for (farcrec* arc : FrontArcs(run)) {
      const int f = Flags(arc);
      if ((f & (frontInner | frontOuter)) && (f & frontPolygonArc)) {
        SetFlags(arc, f & ~frontPolygonArc);
        continue;
      }
      if (f & frontDead) continue;
      GivePoint(arc->firstNode);
      if (arc->lastNode && arc->firstNode &&
          (arc->lastNode->x != arc->firstNode->x || arc->lastNode->y != arc->firstNode->y))
        GivePoint(arc->lastNode);
      for (const fvertexrec* v = arc->vertices; v; v = v->next) GivePoint(v->vertex);
      DeleteArc(run, arc);
    }

    if (!done) {
      myiRedistributeFronts(run, interp);
      if (innerAdvanced) myiCleanInnerFronts(run);
      if (regions.size() > 1) myiClassifyFrontLoops(run);
      for (farcrec* arc : FrontArcs(run)) {
        if (arc->firstNode != arc->lastNode) continue;
        int vertices = 0;
        for (const fvertexrec* v = arc->vertices; v; v = v->next) ++vertices;
        if (vertices <= 1) SetFlags(arc, frontDead);
      }
      if (!myiBuildDensityPolys(run, nullptr)) {
        done = true;
      } else if (progress) {
        const double left = DensityArea(run.densityPolys);
        if (left > 0.0 && left < startArea) bar.SetPosition((startArea - left) / startArea);
      }
    }
    escape = EscapePressed();
    if (done || escape) break;
  }
  if (progress) {
    bar.SetPosition(1.0);
    bar.End();
  }

  // Also after Escape the fronts go: left behind they would stay in the
  // user's coverage.
  FinishRun(run, polygon, holeArcs, !escape);
  myiFreeDensityPolys(run, true);
  // The arcs that are not fronts are mended where the fronts cut them.
  myiRejoinSplitArcs(run);
  return !escape;
}
