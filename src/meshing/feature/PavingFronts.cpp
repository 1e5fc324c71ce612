#include "meshing/feature/PavingFronts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "features/base/FeatureCleaning.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "interp/base/EInterpolate.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"
#include "meshing/feature/PavingSearch.h"
#include "meshing/feature/WorkingCoverage.h"

using uvo::Pt3d;

namespace {

PavingArcKey KeyOf(const uvo::farcrec* arc) { return {arc->coverage, arc->id}; }

double Dist(const Pt3d& a, const Pt3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The arc's point next to its end `end` (0 first, 1 last): the nearest
// vertex, or the other end node for an arc without vertices.
const uvo::fpointrec* PointNextToEnd(const uvo::farcrec* arc, int end) {
  const fvertexrec* v = arc->vertices;
  if (!v) return end == 0 ? arc->lastNode : arc->firstNode;
  if (end == 0) return v->vertex;
  while (v->next) v = v->next;
  return v->vertex;
}

// Lengths that differ by less than this are the same length: a
// billionth of the larger of the points' mean extent and 1e-7 of their
// largest coordinate (a few units in the last place of the coordinates, so
// that rounding far from the origin is not taken for a difference).
double FrontPointsTolerance(double xmin, double ymin, double xmax, double ymax) {
  if (!(xmin <= xmax && ymin <= ymax)) return 0.0;
  const double largest =
      std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)});
  return 1e-9 * std::max(0.5 * ((xmax - xmin) + (ymax - ymin)), 1e-7 * largest);
}

double FrontLineTolerance(const std::vector<Pt3d>& line) {
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  for (const Pt3d& p : line) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  return FrontPointsTolerance(xmin, ymin, xmax, ymax);
}

}  // namespace

double myiPavingTolerance(const PavingRun& run) {
  if (run.tolerance > 0.0) return run.tolerance;
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  auto add = [&](double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  for (const auto& loop : run.polygonLoops)
    for (const Pt3d& p : loop) add(p.x, p.y);
  if (run.polygonLoops.empty()) {
    for (const uvo::farcrec* arc : myiCoverageArcs()) {
      for (const uvo::fpointrec* p : {arc->firstNode, arc->lastNode})
        if (p) add(p->x, p->y);
      for (const fvertexrec* v = arc->vertices; v; v = v->next)
        if (v->vertex) add(v->vertex->x, v->vertex->y);
    }
  }
  const double tol = FrontPointsTolerance(xmin, ymin, xmax, ymax);
  return tol > 0.0 ? tol : uvo::gmTolerance();
}

int myiArcFlags(const uvo::farcrec* arc) { return arc ? arc->frontFlags : 0; }

void myiSetArcFlags(uvo::farcrec* arc, int flags) {
  if (arc) arc->frontFlags = flags;
}

void myiClearArcFlags() {
  for (uvo::farcrec* arc : myiCoverageArcs()) arc->frontFlags = 0;
}

void myiClearArcFlags(PavingRun& run) {
  myiClearArcFlags();
  myiForgetUserArcs(run);
}

void myiRememberUserArcs(PavingRun& run, const std::vector<uvo::farcrec*>& arcs) {
  run.userArcs.clear();
  for (const uvo::farcrec* arc : arcs)
    if (arc) run.userArcs.emplace(KeyOf(arc), myiArcFlags(arc));
}

bool myiIsUserArc(const PavingRun& run, const uvo::farcrec* arc) {
  return arc && run.userArcs.count(KeyOf(arc)) != 0;
}

int myiUserArcFlags(const PavingRun& run, const uvo::farcrec* arc) {
  if (!arc) return 0;
  const auto it = run.userArcs.find(KeyOf(arc));
  return it == run.userArcs.end() ? 0 : it->second;
}

void myiForgetUserArc(PavingRun& run, const uvo::farcrec* arc) {
  if (arc) run.userArcs.erase(KeyOf(arc));
}

void myiForgetUserArcs(PavingRun& run) { run.userArcs.clear(); }

int myiAngleClass(double angle) {
  if (std::fabs(angle) <= 1e-5) angle = 2.0 * std::numbers::pi;
  return static_cast<int>(std::trunc((angle + std::numbers::pi / 6.0) / (std::numbers::pi / 3.0))) -
         3;
}

namespace {
double InteriorAngle(const Pt3d& o, const Pt3d& f, const Pt3d& n) {
  double k = uvo::gmCcwAngleAtVertex(o, f, n);
  if (std::fabs(k) <= 1e-5) k = 2.0 * std::numbers::pi;
  return k;
}
}  // namespace

std::vector<Pt3d> myiOffsetLoopPoints(const std::vector<Pt3d>& loop) {
  std::vector<Pt3d> pts = loop;
  std::vector<Pt3d> added;
  if (pts.size() >= 2 && uvo::gmEqualWithTolerance(pts.front().x, pts.front().y, pts.back().x,
                                                   pts.back().y, uvo::gmTolerance())) {
    pts.pop_back();
  }
  const int n = static_cast<int>(pts.size());
  if (n < 3) return added;
  auto at = [&](int i) -> const Pt3d& { return pts[(i % n + n) % n]; };

  double prevAngle = InteriorAngle(at(n - 3), at(n - 2), at(n - 1));
  int prevClass = myiAngleClass(prevAngle);
  for (int step = 0; step < n; ++step) {
    const int fi = step == 0 ? n - 1 : step - 1;
    const Pt3d& o = at(fi - 1);
    const Pt3d& f = at(fi);
    const Pt3d& nx = at(fi + 1);
    const double k = InteriorAngle(o, f, nx);
    const int c = myiAngleClass(k);
    const double lp = Dist(o, f);
    const double ln = Dist(f, nx);
    const double z = (f.z + o.z) / 2.0;

    if (prevClass >= -1 && c >= -1 && prevAngle + k > 4.18879020478639) {
      added.emplace_back((o.x + f.x) / 2.0 + 0.866025403784 * (f.y - o.y),
                         (o.y + f.y) / 2.0 + 0.866025403784 * (o.x - f.x), z);
    }
    auto addOnRay = [&](double theta, double h) {
      const double dx = o.x - f.x;
      const double dy = o.y - f.y;
      const double len = std::hypot(dx, dy);
      if (len <= 0.0) return;
      const double ux = dx / len, uy = dy / len;
      const double cs = std::cos(theta), sn = std::sin(theta);
      added.emplace_back(f.x + h * (cs * ux - sn * uy), f.y + h * (sn * ux + cs * uy), z);
    };
    if (c == 1) {
      addOnRay(k / 2.0, (lp + ln) * 0.4330127019);
    } else if (c >= 2) {
      const double alpha = c == 2 ? (k - 2.0943951023932) / 3.0 : (k - 2.0943951023932) * 0.25;
      for (int j = 1; j <= c; ++j) {
        const double theta = j * alpha + 1.0471975511966;
        const double h =
            (lp + (j * alpha - 0.523598775598299) / (k - std::numbers::pi) * (ln - lp)) *
            0.866025403784;
        addOnRay(theta, h);
      }
    }
    prevAngle = k;
    prevClass = c;
  }
  return added;
}

bool myiOffsetFrontIsDead(const std::vector<Pt3d>& loop, const std::vector<Pt3d>& added) {
  std::vector<Pt3d> pts = loop;
  if (pts.size() >= 2 && uvo::gmEqualWithTolerance(pts.front().x, pts.front().y, pts.back().x,
                                                   pts.back().y, uvo::gmTolerance())) {
    pts.pop_back();
  }
  if (pts.size() != 3 || added.size() != 3) return false;
  int inside = 0;
  for (const Pt3d& p : added) {
    if (uvo::gmTriangleContains(pts[0], pts[1], pts[2], p.x, p.y, uvo::gmTolerance())) ++inside;
  }
  return inside < 2;
}

void myiNextArcAtNode(uvo::farcrec* arc, int end, uvo::farcrec*& next, int& nextEnd, int rule) {
  myiNextArcAtNode(myiPavingRun(), arc, end, next, nextEnd, rule);
}

void myiNextArcAtNode(const PavingRun& run, uvo::farcrec* arc, int end, uvo::farcrec*& next,
                      int& nextEnd, int rule) {
  next = nullptr;
  nextEnd = -1;
  const uvo::fpointrec* node = end == 0 ? arc->firstNode : arc->lastNode;
  if (!node || !node->node) return;
  const uvo::fpointrec* p = PointNextToEnd(arc, end);
  double best = 0.0;
  for (const farclinkrec* link = node->node->arcs; link; link = link->next) {
    uvo::farcrec* other = link->arc;
    if (!other || other == arc || !(myiArcFlags(other) & frontNew)) continue;
    // Dead arcs, the user's among them, are no part of any front loop.
    if ((myiArcFlags(other) & frontDead) || myiIsUserArc(run, other)) continue;
    const int otherEnd = link == &other->links[0] ? 0 : 1;
    const uvo::fpointrec* q = PointNextToEnd(other, otherEnd);
    const double a =
        uvo::gmCcwAngle2D(p->x - node->x, p->y - node->y, q->x - node->x, q->y - node->y);
    const double score = rule == 0 ? std::fabs(a - std::numbers::pi) : rule == 1 ? a : -a;
    if (!next || score < best) {
      best = score;
      next = other;
      nextEnd = 1 - otherEnd;
    }
  }
}

bool myiRespacePolyline(const std::vector<Pt3d>& line, bool closed, std::vector<Pt3d>& out) {
  struct NewPoint {
    double size;
    double elementLength;
  };
  out.clear();
  if (line.size() < 2) return false;
  std::vector<NewPoint> points;
  points.reserve(100);
  double f = 0.0;
  double walked = 0.0;
  double p = line[0].z;
  for (std::size_t i = 1; i < line.size(); ++i) {
    double a = Dist(line[i - 1], line[i]);
    const double b = line[i].z;
    for (;;) {
      const double sum = p + b;
      const double scale = std::max(std::fabs(p), std::fabs(b));
      const double e =
          std::fabs(sum) <= 2.220446049250313e-16 * scale || sum == 0.0 ? 0.0 : 2.0 * a / sum;
      if (e > 0.0 && f + e >= 1.0) {
        const double s = 2.0 * p * a * (1.0 - f) / ((p - b) * (1.0 - f) + 2.0 * a);
        const double size = a > 0.0 ? (1.0 - s / a) * p + (s / a) * b : b;
        points.push_back({size, s + walked});
        p = size;
        a -= s;
        f = 0.0;
        walked = 0.0;
      } else {
        f += e;
        walked += a;
        break;
      }
    }
    p = b;
  }

  // The tail becomes one element: a short one is merged with the last new one.
  double tail = walked;
  double nominal = 0.0;
  if (f < 0.5) {
    if (!points.empty()) {
      tail += points.back().elementLength;
      points.pop_back();
    }
    nominal = tail / (1.0 + f);
  } else {
    nominal = tail / f;
  }
  double actual = tail;
  std::size_t firstScaled = points.size();
  while (firstScaled > 0) {
    const double len = points[firstScaled - 1].elementLength;
    if (!(len > 0.5 * p && len < 2.0 * p)) break;
    nominal += len;
    actual += len;
    --firstScaled;
  }
  const double scale = nominal > 0.0 ? actual / nominal : 1.0;

  // The new points run forwards along the line: one walk finds them all.
  double d = 0.0;
  std::size_t seg = 1;
  double segStart = 0.0;  // arc length at line[seg - 1]
  for (std::size_t i = 0; i < points.size(); ++i) {
    d += points[i].elementLength * (i >= firstScaled ? scale : 1.0);
    Pt3d pt(line.back().x, line.back().y, 0.0);
    for (; seg < line.size(); ++seg) {
      const double len = Dist(line[seg - 1], line[seg]);
      const double rest = d - segStart;
      if (rest <= len && len > 0.0) {
        const double t = rest / len;
        pt = Pt3d(line[seg - 1].x + t * (line[seg].x - line[seg - 1].x),
                  line[seg - 1].y + t * (line[seg].y - line[seg - 1].y), 0.0);
        break;
      }
      segStart += len;
    }
    pt.z = points[i].size;
    out.push_back(pt);
  }
  if (closed && out.size() < 2) {
    if (line.size() < 3) return false;
    out = {line[line.size() / 3], line[2 * line.size() / 3]};
  }
  return true;
}

std::vector<Pt3d> myiSampleArcSizes(PavingState& st, const uvo::farcrec* arc,
                                    uvo::fpolyrec* polygon) {
  // The polygon being paved has its size field in the paving state already.
  if (polygon && polygon == st.polygon && st.sizeInterpolator) return myiArcSizingPolyline(st, arc);
  uvo::meshing::MeshSizeOptions* options =
      myiPolygonMeshingType(polygon) == 3 ? uvo::meshing::meshPolySizeOptions(polygon) : nullptr;
  if (!options || !options->interpolation.GetSourceDataset()) return myiArcSizingPolyline(st, arc);
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  // The options' own interpolator keeps its cache between arcs; it is put
  // back to its kind afterwards.
  EInterpolate& interpolation = options->interpolation;
  const int kind = interpolation.GetKind();
  interpolation.SetKind(2);
  for (Pt3d& p : pts) p.z = interpolation.InterpolateAtPoint(Pt3d(p.x, p.y, 0.0));
  interpolation.SetKind(kind);
  return pts;
}

bool myiPolygonSizeLimits(uvo::fpolyrec* polygon, double& mn, double& mx) {
  const uvo::meshing::MeshSizeOptions* options = uvo::meshing::meshPolySizeOptions(polygon);
  if (!options || !options->limitSizes) return false;
  mn = options->minSize;
  mx = options->maxSize;
  return true;
}

int myiPolygonMeshingType(uvo::fpolyrec* polygon) {
  if (!polygon) return 0;
  const uvo::meshing::MeshPolyParameters* params =
      meshGetParameterGetter().PolyParameters(polygon->coverage, polygon);
  return params ? params->meshingType : 0;
}

bool myiRedistributeArc(uvo::farcrec* arc, uvo::fpolyrec* polygon, uvo::fpolyrec* neighbour,
                        void* interp) {
  return myiRedistributeArc(myiPavingState(), arc, polygon, neighbour, interp);
}

bool myiRedistributeArc(PavingState& st, uvo::farcrec* arc, uvo::fpolyrec* polygon,
                        uvo::fpolyrec* neighbour, void*) {
  if (!arc) return false;
  auto sample = [&](uvo::fpolyrec* poly, std::vector<Pt3d>& line) {
    line = myiSampleArcSizes(st, arc, poly);
    std::erase_if(line, [](const Pt3d& q) { return q.x == -9999 && q.y == -9999 && q.z == -9999; });
    if (line.empty()) uvo::feGetArcPoints(arc, line);
    double mn = 0.0, mx = 0.0;
    if (myiPolygonSizeLimits(poly, mn, mx)) {
      for (Pt3d& q : line) q.z = std::clamp(q.z, mn, std::max(mn, mx));
    }
  };
  std::vector<Pt3d> line;
  if (st.meshingType == 2) {
    uvo::feGetArcPoints(arc, line);
    for (Pt3d& q : line) q.z = myiSizeAtPoint(st, q.x, q.y);
  } else {
    sample(polygon, line);
    if (neighbour) {
      // The neighbour's sizes are its own: its type is the current one while
      // it is sampled (the caller makes the polygon current again).
      st.meshingType = myiPolygonMeshingType(neighbour);
      std::vector<Pt3d> other;
      sample(neighbour, other);
      // Both sample the same arc's points: segments agree to rounding.
      if (other.empty() || !myiAveragePavingWeightArrays(line, other, FrontLineTolerance(line)))
        return false;
    }
  }
  if (line.size() < 2) return false;
  std::vector<Pt3d> pts;
  if (!myiRespacePolyline(line, arc->firstNode == arc->lastNode, pts)) return false;
  return myiSetArcVertices(arc, pts);
}

// ---- new fronts in the working coverage -------------------------------------

namespace {

std::vector<uvo::farcrec*> CoverageArcs() { return myiCoverageArcs(); }

uvo::coveragerec* Working() { return uvo::feActiveCoverage(); }

// New records of the working coverage; null without one.
uvo::farcrec* NewArc() { return Working() ? uvo::feNewFeatureArc(Working()) : nullptr; }

uvo::fpointrec* NewNode(const Pt3d& p) {
  if (!Working()) return nullptr;
  uvo::fpointrec* node = nullptr;
  return uvo::feNewFeaturePointRef(Working(), node, 'n', p);
}

// The new vertex cell after `after` (at the start when null), or null.
fvertexrec* InsertVertex(uvo::farcrec* arc, fvertexrec* after, const Pt3d& p) {
  fvertexrec* cell = after;
  if (!Working() || !uvo::feInsertVertex(Working(), arc, cell, p)) return nullptr;
  return cell;
}

bool Has(const uvo::farcrec* arc, int bits) { return (myiArcFlags(arc) & bits) != 0; }

// Live arc that is not part of the polygon itself.
bool LiveFront(const PavingRun& run, const uvo::farcrec* arc) {
  return !Has(arc, frontDead | frontPolygonArc) && !myiIsUserArc(run, arc);
}

void DeleteFrontArc(const PavingRun& run, uvo::farcrec* arc) {
  if (myiIsUserArc(run, arc)) {
    myiSetArcFlags(arc, myiArcFlags(arc) | frontDead);
    return;
  }
  myiSetArcFlags(arc, 0);
  uvo::feDeleteArc(Working(), arc, false);
}

// Shortest distance from (x, y) to the polyline.
double DistanceToPolyline(const std::vector<Pt3d>& line, double x, double y) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Pt3d& a = line[i - 1];
    const Pt3d& b = line[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
  }
  return best;
}

// Strictly inside the loops of a polygon: inside the outer loop, outside
// every hole (global tolerance).
bool InsidePolygon(const std::vector<std::vector<Pt3d>>& loops, const Pt3d& p) {
  const double tol = uvo::gmTolerance();
  if (loops.empty() || uvo::gmPointInPolygon(loops[0].data(), loops[0].size(), p.x, p.y, tol) != 1)
    return false;
  for (std::size_t i = 1; i < loops.size(); ++i)
    if (uvo::gmPointInPolygon(loops[i].data(), loops[i].size(), p.x, p.y, tol) != -1) return false;
  return true;
}

// An axis-aligned box; empty when xmin > xmax.
struct FrontBox {
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  void Add(double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  bool Overlaps(const FrontBox& o) const {
    return xmin <= o.xmax && o.xmin <= xmax && ymin <= o.ymax && o.ymin <= ymax;
  }
};

FrontBox ArcBox(const uvo::farcrec* arc) {
  FrontBox b;
  for (const uvo::fpointrec* p : {arc->firstNode, arc->lastNode})
    if (p) b.Add(p->x, p->y);
  for (const fvertexrec* v = arc->vertices; v; v = v->next)
    if (v->vertex) b.Add(v->vertex->x, v->vertex->y);
  return b;
}

// Hides arcs from the coverage cleaning: an arc without end nodes is never
// split, so the fronts cannot cut it. The nodes' own links are left as they
// are and the ends are put back when the scope closes.
class ArcsHidden {
 public:
  explicit ArcsHidden(const std::vector<uvo::farcrec*>& arcs) {
    for (uvo::farcrec* arc : arcs) {
      m_hidden.push_back({arc, arc->firstNode, arc->lastNode});
      arc->firstNode = nullptr;
      arc->lastNode = nullptr;
    }
  }
  ~ArcsHidden() {
    for (const Hidden& h : m_hidden) {
      h.arc->firstNode = h.first;
      h.arc->lastNode = h.last;
    }
  }
  ArcsHidden(const ArcsHidden&) = delete;
  ArcsHidden& operator=(const ArcsHidden&) = delete;

 private:
  struct Hidden {
    uvo::farcrec* arc;
    uvo::fpointrec* first;
    uvo::fpointrec* last;
  };
  std::vector<Hidden> m_hidden;
};

// Cleans the working coverage. The pieces that splitting makes keep the
// flag word of the arc they were cut from, so that a split polygon arc or
// older front is not taken for a new front piece. The nodes where it cuts an
// arc that is not a front go to the run's split nodes. The user's arcs take
// no part (the front steps ignore them anyway).
//
// With `around` (the box of a new front) and a coverage that was cleaned as
// a whole since its fronts last moved, only the arcs near the box take
// part: the others met nothing at the last cleaning, and a cleaning only
// joins and cuts where the new front meets something, within the tolerance
// of the box, so they stay as they are. The paving offsets one front per
// region of a row; without this every offset would go over every front.
void CleanCoverage(PavingRun& run, double tolerance, const FrontBox* around = nullptr) {
  struct Before {
    std::vector<Pt3d> pts;
    int flags;
  };
  FrontBox zone;
  const bool local = around && run.frontsClean && around->xmin <= around->xmax;
  if (local) {
    // Pieces take the flags of arcs within ten tolerances: twice that keeps
    // every arc that could be such a neighbour.
    const double margin = 20.0 * tolerance;
    zone = {around->xmin - margin, around->ymin - margin, around->xmax + margin,
            around->ymax + margin};
  }
  std::unordered_map<const uvo::farcrec*, Before> before;
  std::vector<uvo::farcrec*> hidden;
  for (uvo::farcrec* arc : CoverageArcs()) {
    const bool near = !local || ArcBox(arc).Overlaps(zone);
    if (!near || myiIsUserArc(run, arc)) hidden.push_back(arc);
    if (!near) continue;
    Before b{{}, myiArcFlags(arc)};
    uvo::feGetArcPoints(arc, b.pts);
    before.emplace(arc, std::move(b));
  }
  {
    const ArcsHidden scope(hidden);
    uvo::feCleanCoverage(Working(), tolerance);
  }
  if (!local) run.frontsClean = true;
  std::unordered_set<const uvo::farcrec*> far(hidden.begin(), hidden.end());
  for (uvo::farcrec* arc : CoverageArcs()) {
    if (before.count(arc) || far.count(arc)) continue;
    myiForgetUserArc(run, arc);  // a new record, though it may reuse an old address
    std::vector<Pt3d> pts;
    uvo::feGetArcPoints(arc, pts);
    int flags = 0;
    if (pts.size() >= 2) {
      const double mx = (pts[0].x + pts[1].x) / 2.0, my = (pts[0].y + pts[1].y) / 2.0;
      double best = tolerance * 10.0;
      for (const auto& [old, b] : before) {
        const double d = DistanceToPolyline(b.pts, mx, my);
        if (d <= best) {
          best = d;
          flags = b.flags;
        }
      }
    }
    myiSetArcFlags(arc, flags);
    // A cut piece of an arc that is not a front starts at the cut.
    if ((flags & frontDead) && arc->firstNode) run.splitNodes.push_back(arc->firstNode);
  }
}

void TouchEnds(const uvo::farcrec* arc, std::vector<uvo::fpointrec*>& nodes) {
  for (uvo::fpointrec* node : {arc->firstNode, arc->lastNode}) {
    if (!node || myiNodeTouched(node)) continue;
    myiSetNodeTouched(node, true);
    nodes.push_back(node);
  }
}

// Dissolves the touched nodes: one left without arcs is removed, one between
// exactly two arcs joins them.
void DissolveTouched(const PavingRun& run, std::vector<uvo::fpointrec*>& nodes) {
  std::vector<uvo::fpointrec*> kept;
  for (uvo::fpointrec* node : nodes) {
    if (node->node && !node->node->arcs) {
      myiSetNodeTouched(node, false);
      uvo::feRemovePoint(Working(), node);
      continue;
    }
    kept.push_back(node);
  }
  myiJoinArcsAtTouchedNodes(run, &kept, true);
}

// Marks the end nodes of every live front arc with one of `bits` and joins
// the arcs at them.
void JoinFrontsAtTouchedNodes(const PavingRun& run, int bits) {
  std::vector<uvo::fpointrec*> nodes;
  for (uvo::farcrec* arc : CoverageArcs())
    if (LiveFront(run, arc) && Has(arc, bits)) TouchEnds(arc, nodes);
  myiJoinArcsAtTouchedNodes(run, &nodes, true);
}

void SelectArcs(const PavingRun& run, int required, int excluded) {
  for (uvo::farcrec* arc : CoverageArcs())
    if (Has(arc, required) && !Has(arc, excluded) && !myiIsUserArc(run, arc)) arc->selected = 1;
}

}  // namespace

bool myiAddFrontPoint(const Pt3d& point, uvo::farcrec* arc, fvertexrec*& lastVertex, int& counter) {
  if (!arc) return false;
  if (counter == 0) {
    uvo::fpointrec* node = NewNode(point);
    if (!node) return false;
    uvo::feAttachArcToNode(node, arc, 0);
    uvo::feAttachArcToNode(node, arc, 1);
    lastVertex = nullptr;
  } else {
    fvertexrec* v = InsertVertex(arc, lastVertex, point);
    if (!v) return false;
    lastVertex = v;
  }
  ++counter;
  return true;
}

namespace {

// Where segment a-b crosses segment c-d strictly inside both (t along a-b,
// u along c-d); touching ends and parallel segments do not count.
bool ProperCrossing(const Pt3d& a, const Pt3d& b, const Pt3d& c, const Pt3d& d, double& t,
                    double& u) {
  const double abx = b.x - a.x, aby = b.y - a.y, cdx = d.x - c.x, cdy = d.y - c.y;
  const double den = abx * cdy - aby * cdx;
  const double scale = std::hypot(abx, aby) * std::hypot(cdx, cdy);
  if (scale <= 0.0 || std::fabs(den) <= 1e-12 * scale) return false;
  const double acx = c.x - a.x, acy = c.y - a.y;
  t = (acx * cdy - acy * cdx) / den;
  u = (acx * aby - acy * abx) / den;
  constexpr double eps = 1e-9;
  return t > eps && t < 1.0 - eps && u > eps && u < 1.0 - eps;
}

// A piece of a self-crossing ring: its points from one crossing to the next
// (both included) and the numbers of the two crossings.
struct RingPiece {
  std::vector<Pt3d> pts;
  int first;
  int last;
};

// Cuts a closed ring (first point not repeated) where it crosses itself.
// Empty when it does not; else the pieces in ring order and, in `at`, the
// crossing points by number.
std::vector<RingPiece> SplitAtSelfCrossings(const std::vector<Pt3d>& ring, std::vector<Pt3d>& at) {
  struct Cut {
    std::size_t seg;
    double t;
    int id;
  };
  const std::size_t n = ring.size();
  std::vector<Cut> cuts;
  at.clear();
  if (n < 4) return {};
  // Sweep over the segments in order of their smallest x: only segments
  // whose x ranges overlap are compared (long fronts have thousands).
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  auto xmin = [&ring, n](std::size_t i) { return std::min(ring[i].x, ring[(i + 1) % n].x); };
  auto xmax = [&ring, n](std::size_t i) { return std::max(ring[i].x, ring[(i + 1) % n].x); };
  std::sort(order.begin(), order.end(),
            [&xmin](std::size_t p, std::size_t q) { return xmin(p) < xmin(q); });
  for (std::size_t oi = 0; oi < n; ++oi) {
    const std::size_t si = order[oi];
    const double right = xmax(si);
    for (std::size_t oj = oi + 1; oj < n && xmin(order[oj]) <= right; ++oj) {
      const std::size_t i = std::min(si, order[oj]), j = std::max(si, order[oj]);
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
      const Pt3d& a = ring[i];
      const Pt3d& b = ring[(i + 1) % n];
      double t = 0.0, u = 0.0;
      if (!ProperCrossing(a, b, ring[j], ring[(j + 1) % n], t, u)) continue;
      const int id = static_cast<int>(at.size());
      at.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
      cuts.push_back({i, t, id});
      cuts.push_back({j, u, id});
    }
  }
  std::vector<RingPiece> pieces;
  if (cuts.empty()) return pieces;
  std::sort(cuts.begin(), cuts.end(),
            [](const Cut& p, const Cut& q) { return p.seg != q.seg ? p.seg < q.seg : p.t < q.t; });
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const Cut& from = cuts[k];
    const Cut& to = cuts[(k + 1) % cuts.size()];
    RingPiece piece{{at[static_cast<std::size_t>(from.id)]}, from.id, to.id};
    const std::size_t between = (to.seg + n - from.seg) % n;
    for (std::size_t s = 1; s <= between; ++s) piece.pts.push_back(ring[(from.seg + s) % n]);
    piece.pts.push_back(at[static_cast<std::size_t>(to.id)]);
    if (piece.pts.size() > 2 || from.id != to.id) pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool ClassifyNewPieces(PavingRun& run, int side);

// Makes the pieces of a self-crossing row as arcs of the working coverage,
// one node at each crossing. False when the coverage could not take them
// (what was made is left to the step's cleanup).
bool AddFrontPieces(PavingRun& run, const std::vector<RingPiece>& pieces,
                    const std::vector<Pt3d>& at) {
  std::vector<uvo::fpointrec*> nodes;
  for (const Pt3d& p : at) {
    uvo::fpointrec* node = NewNode(p);
    if (!node) return false;
    nodes.push_back(node);
  }
  for (const RingPiece& piece : pieces) {
    uvo::farcrec* arc = NewArc();
    if (!arc) return false;
    myiForgetUserArc(run, arc);  // a new record, though it may reuse an old address
    myiSetArcFlags(arc, 0);
    uvo::feAttachArcToNode(nodes[static_cast<std::size_t>(piece.first)], arc, 0);
    uvo::feAttachArcToNode(nodes[static_cast<std::size_t>(piece.last)], arc, 1);
    fvertexrec* last = nullptr;
    for (std::size_t i = 1; i + 1 < piece.pts.size(); ++i) {
      last = InsertVertex(arc, last, piece.pts[i]);
      if (!last) return false;
    }
    arc->selected = 1;
  }
  return true;
}

}  // namespace

bool myiOffsetLoop(const std::vector<Pt3d>& loop, int side) {
  return myiOffsetLoop(myiPavingRun(), loop, side);
}

bool myiOffsetLoop(PavingRun& run, const std::vector<Pt3d>& loop, int side) {
  std::vector<Pt3d> added = myiOffsetLoopPoints(loop);
  // A row is as high as the loop's segments are long: from a loop whose
  // segments are much longer than the room around it (an interior feature
  // of a few long segments) it reaches past the polygon, where no front
  // could take its points back. Such points are left out.
  if (!run.polygonLoops.empty())
    std::erase_if(added, [&run](const Pt3d& p) {
      return run.loopLocator ? !run.loopLocator->InsidePolygon(p.x, p.y)
                             : !InsidePolygon(run.polygonLoops, p);
    });
  // A row that crosses itself (the points on both sides of a sharp corner
  // pass each other) is cut at its crossings here: the coverage cleaning
  // only cuts arcs where they cross other arcs, and the bookkeeping needs
  // the pieces to drop the loops that turned inside out.
  std::vector<Pt3d> crossings;
  const std::vector<RingPiece> pieces = SplitAtSelfCrossings(added, crossings);
  FrontBox around;  // the crossings lie between the row's points
  for (const Pt3d& p : added) around.Add(p.x, p.y);
  if (!pieces.empty()) {
    AddFrontPieces(run, pieces, crossings);
    CleanCoverage(run, myiPavingTolerance(run), &around);
    return ClassifyNewPieces(run, side);
  }
  uvo::farcrec* arc = NewArc();
  if (!arc) return false;
  myiForgetUserArc(run, arc);  // a new record, though it may reuse an old address
  myiSetArcFlags(arc, 0);
  int counter = 0;
  fvertexrec* last = nullptr;
  for (const Pt3d& p : added) {
    if (!myiAddFrontPoint(p, arc, last, counter)) break;
  }
  if (counter == 3 && myiOffsetFrontIsDead(loop, added)) myiSetArcFlags(arc, frontDead);

  arc->selected = 1;
  const bool dead = myiArcFlags(arc) & frontDead;
  if (counter < 3 || dead) {
    // A front that gives nothing goes with its node: left behind, it would
    // stay in the user's coverage and its node would become a mesh node.
    uvo::fpointrec* node = arc->firstNode;
    DeleteFrontArc(run, arc);
    if (node && node->node && !node->node->arcs) uvo::feRemovePoint(Working(), node);
  } else {
    CleanCoverage(run, myiPavingTolerance(run), &around);
  }
  return ClassifyNewPieces(run, side);
}

namespace {

// The pieces of the new front (every arc that is not dead, frozen, a front
// already or the user's) lose the nodes they do not need, get the side and
// the new bit, and are closed into loops; true when a front survived.
bool ClassifyNewPieces(PavingRun& run, int side) {
  std::vector<uvo::fpointrec*> touched;
  const int frozen = frontDead | frontPolygonArc | frontOuter | frontInner;
  for (uvo::farcrec* a : CoverageArcs())
    if (!Has(a, frozen) && !myiIsUserArc(run, a)) TouchEnds(a, touched);
  DissolveTouched(run, touched);
  bool any = false;
  for (uvo::farcrec* a : CoverageArcs()) {
    if (Has(a, frozen) || myiIsUserArc(run, a)) continue;
    myiSetArcFlags(a, side | frontNew);
    any = true;
  }
  if (!any) return false;
  return myiFrontBookkeeping(run, side) > 0;
}

}  // namespace

bool myiCleanInnerFronts() { return myiCleanInnerFronts(myiPavingRun()); }

bool myiCleanInnerFronts(PavingRun& run) {
  SelectArcs(run, frontInner, frontPolygonArc);
  CleanCoverage(run, myiPavingTolerance(run));
  std::vector<uvo::fpointrec*> touched;
  for (uvo::farcrec* arc : CoverageArcs()) {
    if (Has(arc, frontDead | frontPolygonArc | frontOuter) || myiIsUserArc(run, arc)) continue;
    myiSetArcFlags(arc, frontInner | frontNew);
    TouchEnds(arc, touched);
  }
  myiJoinArcsAtTouchedNodes(run, &touched, true);
  for (uvo::farcrec* arc : CoverageArcs())
    if (LiveFront(run, arc) && Has(arc, frontInner)) myiSetArcFlags(arc, frontInner | frontNew);
  return myiFrontBookkeeping(run, frontInner) > 0;
}

bool myiClassifyFrontLoops() { return myiClassifyFrontLoops(myiPavingRun()); }

bool myiClassifyFrontLoops(PavingRun& run) {
  const int sides = frontInner | frontOuter;
  SelectArcs(run, sides, frontPolygonArc);
  CleanCoverage(run, myiPavingTolerance(run));
  JoinFrontsAtTouchedNodes(run, sides);

  for (uvo::farcrec* arc : CoverageArcs())
    if (LiveFront(run, arc)) myiSetArcFlags(arc, myiArcFlags(arc) | frontNew);

  // Outer fronts pass their side on along the straightest continuation.
  const std::vector<uvo::farcrec*> arcs = CoverageArcs();
  const std::size_t guard = arcs.size() + 1;
  for (uvo::farcrec* first : arcs) {
    if (!LiveFront(run, first) || !Has(first, frontNew) || !Has(first, frontOuter)) continue;
    myiSetArcFlags(first, myiArcFlags(first) & ~frontNew);
    uvo::farcrec* cur = first;
    int end = 1;
    for (std::size_t step = 0; step < guard; ++step) {
      uvo::farcrec* next = nullptr;
      int nextEnd = -1;
      myiNextArcAtNode(run, cur, end, next, nextEnd, 0);
      if (!next || next == first) break;
      myiSetArcFlags(next, frontOuter);
      cur = next;
      end = nextEnd;
    }
  }
  for (uvo::farcrec* arc : CoverageArcs()) {
    if (!LiveFront(run, arc)) continue;
    if (Has(arc, frontNew)) myiSetArcFlags(arc, frontInner);
    myiSetArcFlags(arc, myiArcFlags(arc) | frontNew);
  }

  // Loop walks from the leftmost unvisited front: a loop holding an outer
  // front that runs counter-clockwise is thrown away.
  bool kept = false;
  for (std::size_t walks = 0; walks < guard; ++walks) {
    bool forward = true;
    uvo::farcrec* start = myiLeftmostFrontArc(sides, forward);
    if (!start) break;
    std::vector<uvo::farcrec*> walked{start};
    myiSetArcFlags(start, myiArcFlags(start) | frontVisited);
    // The points run in the start arc's own direction, so that the sign of
    // the area tells a loop that turned inside out.
    std::vector<Pt3d> pts;
    myiGetArcPts(start, pts);
    bool outer = Has(start, frontOuter);
    uvo::farcrec* cur = start;
    int end = forward ? 1 : 0;
    for (std::size_t step = 0; step < guard; ++step) {
      uvo::farcrec* next = nullptr;
      int nextEnd = -1;
      myiNextArcAtNode(run, cur, end, next, nextEnd, 2);
      // A walk that meets an arc it already took would go round forever.
      if (!next || next == start || std::find(walked.begin(), walked.end(), next) != walked.end())
        break;
      myiSetArcFlags(next, myiArcFlags(next) | frontVisited);
      walked.push_back(next);
      myiGetArcPts(next, pts);
      outer = outer || Has(next, frontOuter);
      cur = next;
      end = nextEnd;
    }
    if (pts.size() > 1 && uvo::gmEqualWithTolerance(pts.front().x, pts.front().y, pts.back().x,
                                                    pts.back().y, uvo::gmTolerance()))
      pts.pop_back();
    const double area = pts.size() < 3 ? 0.0 : uvo::gmPolygonArea(pts.data(), pts.size());
    const int verdict = outer && area >= 0.0 ? frontDelete : frontKeep;
    for (uvo::farcrec* a : walked) {
      if (Has(a, frontKeep | frontDelete)) continue;
      myiSetArcFlags(a, myiArcFlags(a) | verdict);
    }
    if (verdict == frontKeep) kept = true;
  }
  for (uvo::farcrec* arc : CoverageArcs())
    if (Has(arc, frontDelete) && !Has(arc, frontDead)) DeleteFrontArc(run, arc);
  return kept;
}

void myiRedistributeFronts(void* interp) { myiRedistributeFronts(myiPavingRun(), interp); }

void myiRedistributeFronts(PavingRun& run, void* interp) {
  const int sides = frontInner | frontOuter;
  run.frontsClean = false;  // the fronts' vertices move
  JoinFrontsAtTouchedNodes(run, sides);
  PavingState& st = run.state;
  uvo::fpolyrec* polygon = st.polygon;
  for (uvo::farcrec* arc : CoverageArcs())
    if (!Has(arc, frontDead) && !myiIsUserArc(run, arc) && Has(arc, sides))
      myiRedistributeArc(st, arc, polygon, nullptr, interp);
}

void myiRejoinSplitArcs(PavingRun& run) {
  std::vector<uvo::fpointrec*> nodes;
  nodes.swap(run.splitNodes);
  if (!Working()) return;
  const std::vector<uvo::fpointrec*> live = myiCoveragePoints();
  for (uvo::fpointrec* node : nodes) {
    // A cut node may since have been dissolved or removed.
    if (std::find(live.begin(), live.end(), node) == live.end() || !node->node) continue;
    std::vector<uvo::farcrec*> arcs;
    for (const farclinkrec* l = node->node->arcs; l; l = l->next)
      if (std::find(arcs.begin(), arcs.end(), l->arc) == arcs.end()) arcs.push_back(l->arc);
    // Once the fronts are gone, the arcs left at a cut node are its pieces.
    if (arcs.size() != 2) continue;
    uvo::feRelinkNodeArcs(node);
    if (node->node) continue;
    for (uvo::farcrec* arc : CoverageArcs()) {
      for (fvertexrec* cell = arc->vertices; cell; cell = cell->next) {
        if (cell->vertex != node) continue;
        uvo::feRemovePoint(Working(), cell->vertex, arc, cell);
        break;
      }
    }
  }
}
