#include "geom/search/GmTriSearchImpl.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <boost/dynamic_bitset.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "core/diag/UvLog.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "geom/search/LargePages.h"
#include "geom/search/UniformGrid.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace uvo {

namespace {

using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box2 = bg::model::box<Point2>;
using Ring2 = bg::model::ring<Point2, false, true>;

// The largest single-precision value, the start of an empty box.
constexpr double kTriBoxStart = 3.4028234663852886e38;

// Weights below -kWeightSlack put a point outside a triangle.
constexpr double kWeightSlack = 1e-13;

// Coefficients of a triangle's barycentric weights, computed once.
struct WeightRecord {
  Pt3d origin;
  double coef[6] = {0, 0, 0, 0, 0, 0};
  int axis = 2;
  bool degenerate = false;
};

bool Finite2D(const Pt3d& a_p) { return std::isfinite(a_p.x) && std::isfinite(a_p.y); }

// Corner positions of triangle t, or false when the triangle vector or a
// corner lies outside the caller's vectors.
bool Corners(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris, std::size_t a_t,
             int a_c[3]) {
  if (3 * a_t + 2 >= a_tris.size()) return false;
  for (int k = 0; k < 3; ++k) {
    a_c[k] = a_tris[3 * a_t + k];
    if (a_c[k] < 0 || static_cast<std::size_t>(a_c[k]) >= a_pts.size()) return false;
  }
  return true;
}

// The box of a triangle's corners widened by the build tolerance, read from
// the shared vectors at query time. A triangle that no longer fits the
// vectors gets an inverted box, which holds no point.
struct TriIndexable {
  using result_type = Box2;
  const std::vector<Pt3d>* pts = nullptr;
  const std::vector<int>* tris = nullptr;
  double tol = 0.0;
  Box2 operator()(std::uint32_t a_t) const {
    int c[3];
    if (!Corners(*pts, *tris, a_t, c)) {
      const double big = std::numeric_limits<double>::max();
      return Box2(Point2(big, big), Point2(-big, -big));
    }
    const Pt3d& p0 = (*pts)[c[0]];
    const Pt3d& p1 = (*pts)[c[1]];
    const Pt3d& p2 = (*pts)[c[2]];
    const double x0 = std::min({p0.x, p1.x, p2.x}) - tol;
    const double y0 = std::min({p0.y, p1.y, p2.y}) - tol;
    const double x1 = std::max({p0.x, p1.x, p2.x}) + tol;
    const double y1 = std::max({p0.y, p1.y, p2.y}) + tol;
    return Box2(Point2(x0, y0), Point2(x1, y1));
  }
};

using TriTree = bgi::rtree<std::uint32_t, bgi::quadratic<16>, TriIndexable>;

// A bucket grid over the triangle boxes. It finds the same candidates as the
// tree, only faster; as the tree's order decides between several triangles
// that hold a point, the grid answers only when one triangle does.
struct TriGrid {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the box of all boxes
  UniformGrid<std::uint32_t> cells;               // triangle numbers

  bool Ready() const { return cells.Ready(); }
  void Clear() { cells.Clear(); }

  // Boxes rounded outwards to single precision: the grid needs only which
  // cells a box meets, and one pass over the corners (read at random) is
  // what building costs.
  static float Down(double a_v) {
    if (!(a_v > -FLT_MAX)) return -std::numeric_limits<float>::infinity();
    if (a_v > FLT_MAX) return FLT_MAX;
    const float f = static_cast<float>(a_v);
    return static_cast<double>(f) > a_v ? Step(f, false) : f;
  }
  static float Up(double a_v) {
    if (!(a_v < FLT_MAX)) return std::numeric_limits<float>::infinity();
    if (a_v < -FLT_MAX) return -FLT_MAX;
    const float f = static_cast<float>(a_v);
    return static_cast<double>(f) < a_v ? Step(f, true) : f;
  }
  // The next float above or below a finite f, as std::nextafter gives it,
  // from its bits: the library call costs more than the rest of the build.
  static float Step(float a_f, bool a_up) {
    if (a_f == 0.0f) {
      const float tiny = std::numeric_limits<float>::denorm_min();
      return a_up ? tiny : -tiny;
    }
    std::uint32_t bits;
    std::memcpy(&bits, &a_f, sizeof bits);
    // Away from zero raises the magnitude, towards zero lowers it.
    if ((a_f > 0.0f) == a_up) {
      ++bits;
    } else {
      --bits;
    }
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
  }

  // a_boxes[t]: the box of triangle t, rounded outwards; the triangles
  // a_numbers are indexed.
  void Build(const std::vector<std::uint32_t>& a_numbers,
             const std::vector<std::array<float, 4>>& a_boxes) {
    Clear();
    if (a_numbers.empty()) return;
    const std::vector<std::array<float, 4>>& boxes = a_boxes;
    double xMin = kTriBoxStart, yMin = kTriBoxStart, xMax = -kTriBoxStart, yMax = -kTriBoxStart;
    for (std::uint32_t t : a_numbers) {
      const std::array<float, 4>& f = boxes[t];
      xMin = std::min(xMin, static_cast<double>(f[0]));
      yMin = std::min(yMin, static_cast<double>(f[1]));
      xMax = std::max(xMax, static_cast<double>(f[2]));
      yMax = std::max(yMax, static_cast<double>(f[3]));
    }
    const double width = xMax - xMin, height = yMax - yMin;
    const double count = std::max(1.0, static_cast<double>(a_numbers.size()) / 2.0);
    double cw = std::sqrt(width * height / count);
    if (!(cw > 0.0) || !std::isfinite(cw)) cw = std::max(width, height) / count;
    if (!(cw > 0.0) || !std::isfinite(cw)) return;
    const double fx = std::floor(width / cw) + 1.0, fy = std::floor(height / cw) + 1.0;
    if (!(fx * fy <= 4.0 * count + 16.0) || fx > 1e8 || fy > 1e8) return;
    x0 = xMin;
    y0 = yMin;
    x1 = xMax;
    y1 = yMax;
    cells.Reset(xMin, yMin, cw, static_cast<std::int64_t>(fx), static_cast<std::int64_t>(fy), true);
    // Long thin triangles would fill many cells: beyond a few per triangle
    // the tree alone serves (the grid is left empty).
    const double cap = 8.0 * static_cast<double>(a_numbers.size()) + 1024.0;
    cells.PackBoxes(
        a_numbers.size(),
        [&](std::size_t a_k, double& a_x0, double& a_y0, double& a_x1, double& a_y1) {
          const std::array<float, 4>& f = boxes[a_numbers[a_k]];
          a_x0 = f[0];
          a_y0 = f[1];
          a_x1 = f[2];
          a_y1 = f[3];
        },
        [&](std::size_t a_k) { return a_numbers[a_k]; }, cap);
  }

  // The triangles listed in the point's cell: a superset of those whose box
  // holds the point (the tree's candidates); see InBox.
  std::pair<const std::uint32_t*, const std::uint32_t*> Cell(const Pt3d& a_pt) const {
    if (!(a_pt.x >= x0 && a_pt.x <= x1 && a_pt.y >= y0 && a_pt.y <= y1)) return {nullptr, nullptr};
    const UniformGrid<std::uint32_t>::Range r = cells.AtPoint(a_pt.x, a_pt.y);
    return {r.first, r.last};
  }

  static bool InBox(const Pt3d& a_pt, const TriIndexable& a_box, std::uint32_t a_t) {
    const Box2 b = a_box(a_t);
    return a_pt.x >= bg::get<bg::min_corner, 0>(b) && a_pt.x <= bg::get<bg::max_corner, 0>(b) &&
           a_pt.y >= bg::get<bg::min_corner, 1>(b) && a_pt.y <= bg::get<bg::max_corner, 1>(b);
  }
};

// 1: the point is clearly inside the counter-clockwise triangle, 0: clearly
// outside, -1: too close to an edge (or the triangle not counter-clockwise)
// to tell without the exact ring test.
int QuickInside(const Pt3d& a_p, const Pt3d& a_0, const Pt3d& a_1, const Pt3d& a_2) {
  const double area2 = (a_1.x - a_0.x) * (a_2.y - a_0.y) - (a_1.y - a_0.y) * (a_2.x - a_0.x);
  if (!(area2 > 0.0)) return -1;
  bool clearlyIn = true;
  const Pt3d* c[4] = {&a_0, &a_1, &a_2, &a_0};
  for (int k = 0; k < 3; ++k) {
    const double ex = c[k + 1]->x - c[k]->x, ey = c[k + 1]->y - c[k]->y;
    const double px = a_p.x - c[k]->x, py = a_p.y - c[k]->y;
    const double l = ex * py, r = ey * px;
    const double side = l - r;
    const double bound = 1e-9 * (std::fabs(l) + std::fabs(r));
    if (!std::isfinite(side)) return -1;
    if (side < -bound) return 0;
    if (!(side > bound)) clearlyIn = false;
  }
  return clearlyIn ? 1 : -1;
}

void WriteTriPoint(std::ostream& a_os, const Pt3d& a_p) {
  a_os << a_p.x << ',' << a_p.y << ',' << a_p.z;
}

}  // namespace

struct GmTriSearchImpl::Private {
  Pt3d mn{kTriBoxStart, kTriBoxStart, kTriBoxStart};
  Pt3d mx{-kTriBoxStart, -kTriBoxStart, -kTriBoxStart};
  BSHP<const std::vector<Pt3d>> pts = std::make_shared<const std::vector<Pt3d>>();
  BSHP<const std::vector<int>> tris = std::make_shared<const std::vector<int>>();
  // Three equal bits per triangle, set = active. Empty: all active.
  DynBitset activity;
  WeightRecord record;  // of the triangle last looked at
  // Built on first need: the grid answers most queries alone.
  mutable std::unique_ptr<TriTree> tree;
  mutable std::mutex treeMutex;
  std::vector<std::uint32_t> numbers;  // the triangles indexed
  // Per triangle, its box as the tree sees it, rounded outwards to single
  // precision (empty for a triangle left out): a point outside it is in no
  // candidate of the triangle, which one small read settles.
  std::vector<std::array<float, 4>> boxes;
  TriIndexable getter;
  TriGrid grid;
  std::vector<std::uint32_t> scratch;  // candidates of a query the tree answers
  Ring2 ring;                          // reused by every containment test

  std::size_t TriangleCount() const { return tris->size() / 3; }

  bool Active(std::size_t a_t) const {
    return activity.empty() || 3 * a_t >= activity.size() || activity[3 * a_t];
  }

  void Build() {
    tree.reset();
    numbers.clear();
    boxes.clear();
    grid.Clear();
    if (pts->empty() || tris->empty()) return;
    GM_CHECK_VOID(tris->size() <= static_cast<std::size_t>(INT_MAX));

    mn = Pt3d(kTriBoxStart, kTriBoxStart, kTriBoxStart);
    mx = Pt3d(-kTriBoxStart, -kTriBoxStart, -kTriBoxStart);
    // Non-finite values would make the tolerance, and so every box, useless.
    for (const Pt3d& p : *pts) {
      const double v[3] = {p.x, p.y, p.z};
      double* lo[3] = {&mn.x, &mn.y, &mn.z};
      double* hi[3] = {&mx.x, &mx.y, &mx.z};
      for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(v[k])) continue;
        if (v[k] < *lo[k]) *lo[k] = v[k];
        if (v[k] > *hi[k]) *hi[k] = v[k];
      }
    }

    getter = TriIndexable();
    getter.pts = pts.get();
    getter.tris = tris.get();
    getter.tol = std::sqrt((mx.x - mn.x) * (mx.x - mn.x) + (mx.y - mn.y) * (mx.y - mn.y)) / 1e9;

    // Triangles with a corner outside the point vector or off the finite
    // plane are left out of the index.
    gmReserveLarge(numbers, TriangleCount());
    // The grid's boxes are taken while the corners are at hand: reading
    // them costs more than all else in building.
    boxes.clear();
    gmReserveLarge(boxes, TriangleCount());
    bool allUsable = true;
    for (std::size_t t = 0; t < TriangleCount(); ++t) {
      int c[3];
      if (Corners(*pts, *tris, t, c) && Finite2D((*pts)[c[0]]) && Finite2D((*pts)[c[1]]) &&
          Finite2D((*pts)[c[2]])) {
        numbers.push_back(static_cast<std::uint32_t>(t));
        const Pt3d& p0 = (*pts)[c[0]];
        const Pt3d& p1 = (*pts)[c[1]];
        const Pt3d& p2 = (*pts)[c[2]];
        // As TriIndexable, rounded outwards.
        boxes.push_back({TriGrid::Down(std::min({p0.x, p1.x, p2.x}) - getter.tol),
                         TriGrid::Down(std::min({p0.y, p1.y, p2.y}) - getter.tol),
                         TriGrid::Up(std::max({p0.x, p1.x, p2.x}) + getter.tol),
                         TriGrid::Up(std::max({p0.y, p1.y, p2.y}) + getter.tol)});
      } else {
        // Holds no point.
        const float inf = std::numeric_limits<float>::infinity();
        boxes.push_back({inf, inf, -inf, -inf});
        allUsable = false;
      }
    }
    if (!allUsable) gmLogFailedCheck(__FILE__, __LINE__, "all triangle corners valid and finite");
    grid.Build(numbers, boxes);
  }

  const TriTree* Tree() const {
    std::lock_guard<std::mutex> lock(treeMutex);
    if (!tree && !numbers.empty()) {
      tree = std::make_unique<TriTree>(numbers, bgi::quadratic<16>(), getter);
    }
    return tree.get();
  }

  void Candidates(const Pt3d& a_pt, std::vector<std::uint32_t>& a_out) const {
    a_out.clear();
    if (const TriTree* t = Tree()) {
      t->query(bgi::intersects(Point2(a_pt.x, a_pt.y)), std::back_inserter(a_out));
    }
  }

  // Computed afresh: it costs a few divisions, less than a table lookup.
  const WeightRecord& Record(std::size_t, const int a_c[3]) {
    WeightRecord& rec = record;
    rec = WeightRecord();
    const Pt3d p0((*pts)[a_c[0]].x, (*pts)[a_c[0]].y, 0.0);
    const Pt3d p1((*pts)[a_c[1]].x, (*pts)[a_c[1]].y, 0.0);
    const Pt3d p2((*pts)[a_c[2]].x, (*pts)[a_c[2]].y, 0.0);
    gmLinearWeightsSetup(p0, p1, p2, Pt3d(0.0, 0.0, 1.0), rec.origin, rec.coef, rec.axis, true);
    // A triangle without area has no weights; it must not claim points.
    rec.degenerate = true;
    for (double c : rec.coef) {
      if (!std::isfinite(c)) {
        rec.degenerate = true;
        break;
      }
      if (c != 0.0) rec.degenerate = false;
    }
    return rec;
  }

  // A triangle whose corners enclose no area in the plane.
  bool Flat(const int a_c[3]) const {
    const Pt3d& p0 = (*pts)[a_c[0]];
    const Pt3d& p1 = (*pts)[a_c[1]];
    const Pt3d& p2 = (*pts)[a_c[2]];
    const double area2 = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    return !(area2 != 0.0 && std::isfinite(area2));
  }

  static constexpr int kAmbiguous = -2;

  // False when the point lies outside the triangle's rounded box, so that
  // the triangle cannot be a candidate.
  bool MayHold(std::uint32_t a_t, const Pt3d& a_pt) const {
    const std::array<float, 4>& b = boxes[a_t];
    return a_pt.x >= b[0] && a_pt.y >= b[1] && a_pt.x <= b[2] && a_pt.y <= b[3];
  }

  bool Covers(const Point2& a_p, const Pt3d& a_pt, const int a_c[3]) {
    const int quick = QuickInside(a_pt, (*pts)[a_c[0]], (*pts)[a_c[1]], (*pts)[a_c[2]]);
    if (quick >= 0) return quick == 1;
    ring.clear();
    for (int k : {0, 1, 2, 0}) ring.emplace_back((*pts)[a_c[k]].x, (*pts)[a_c[k]].y);
    return bg::covered_by(a_p, ring);
  }

  // As the search below, on candidates in any order: the answer when at
  // most one triangle qualifies in the pass that decides, kAmbiguous when
  // the order of the candidates would matter.
  // The box test, which makes a listed triangle a candidate, comes last as
  // it rarely fails once the others pass.
  int FindSole(const Pt3d& a_pt, const Point2& a_p, const Pt3d& a_flat,
               std::pair<const std::uint32_t*, const std::uint32_t*> a_listed, int a_c[3],
               Pt3d& a_w) {
    int found = -1;
    int c[3];
    for (const std::uint32_t* it = a_listed.first; it != a_listed.second; ++it) {
      const std::uint32_t t = *it;
      if (!MayHold(t, a_pt) || !Active(t) || !Corners(*pts, *tris, t, c) || Flat(c)) continue;
      if (!Covers(a_p, a_pt, c) || !TriGrid::InBox(a_pt, getter, t)) continue;
      const WeightRecord& rec = Record(t, c);
      if (rec.degenerate) continue;
      if (found >= 0) return kAmbiguous;
      found = static_cast<int>(t);
      gmLinearWeights(a_flat, rec.origin, rec.coef, rec.axis, a_w);
      std::copy(c, c + 3, a_c);
    }
    if (found >= 0) return 3 * found;
    Pt3d w;
    for (const std::uint32_t* it = a_listed.first; it != a_listed.second; ++it) {
      const std::uint32_t t = *it;
      if (!MayHold(t, a_pt) || !Active(t) || !Corners(*pts, *tris, t, c) || Flat(c)) continue;
      if (!TriGrid::InBox(a_pt, getter, t)) continue;
      const WeightRecord& rec = Record(t, c);
      if (rec.degenerate) continue;
      gmLinearWeights(a_flat, rec.origin, rec.coef, rec.axis, w);
      bool inside = true;
      for (double v : {w.x, w.y, w.z}) {
        if (!(v > kWeightSlack || std::abs(v) <= kWeightSlack)) inside = false;
      }
      if (!inside) continue;
      if (found >= 0) return kAmbiguous;
      found = static_cast<int>(t);
      a_w = w;
      std::copy(c, c + 3, a_c);
    }
    return found >= 0 ? 3 * found : -1;
  }

  // 3t of the triangle holding the point (corners and weights out), or -1.
  int Find(const Pt3d& a_pt, int a_c[3], Pt3d& a_w) {
    if (tris->empty() || pts->empty()) {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                             "Unable to find triangle; no points or triangles exist.");
      return -1;
    }
    const Point2 p(a_pt.x, a_pt.y);
    const Pt3d flat(a_pt.x, a_pt.y, 0.0);
    if (grid.Ready()) {
      const int t = FindSole(a_pt, p, flat, grid.Cell(a_pt), a_c, a_w);
      if (t != kAmbiguous) return t;
    }
    std::vector<std::uint32_t>& candidates = scratch;
    Candidates(a_pt, candidates);

    // Inside or on the boundary by the exact ring test.
    for (std::uint32_t t : candidates) {
      if (!Active(t) || !Corners(*pts, *tris, t, a_c) || Flat(a_c)) continue;
      if (!Covers(p, a_pt, a_c)) continue;
      const WeightRecord& rec = Record(t, a_c);
      if (rec.degenerate) continue;
      gmLinearWeights(flat, rec.origin, rec.coef, rec.axis, a_w);
      return static_cast<int>(3 * t);
    }
    // Just outside, within rounding: no weight clearly negative.
    for (std::uint32_t t : candidates) {
      if (!Active(t) || !Corners(*pts, *tris, t, a_c) || Flat(a_c)) continue;
      const WeightRecord& rec = Record(t, a_c);
      if (rec.degenerate) continue;
      gmLinearWeights(flat, rec.origin, rec.coef, rec.axis, a_w);
      bool inside = true;
      for (double w : {a_w.x, a_w.y, a_w.z}) {
        // Written so that a NaN weight fails.
        if (!(w > kWeightSlack || std::abs(w) <= kWeightSlack)) inside = false;
      }
      if (inside) return static_cast<int>(3 * t);
    }
    return -1;
  }
};

BSHP<GmTriSearch> GmTriSearch::New() { return std::make_shared<GmTriSearchImpl>(); }

GmTriSearch::~GmTriSearch() = default;

GmTriSearchImpl::GmTriSearchImpl() : d(std::make_unique<Private>()) {}

GmTriSearchImpl::~GmTriSearchImpl() = default;

void GmTriSearchImpl::SetTriangles(BSHP<const std::vector<Pt3d>> a_pts,
                                   BSHP<const std::vector<int>> a_tris) {
  // A null vector counts as an empty one.
  d->pts = a_pts ? std::move(a_pts) : std::make_shared<const std::vector<Pt3d>>();
  d->tris = a_tris ? std::move(a_tris) : std::make_shared<const std::vector<int>>();
  d->Build();
}

void GmTriSearchImpl::SetPointActive(const DynBitset& a_active) {
  GM_CHECK_VOID(a_active.size() == d->pts->size());
  const std::size_t count = d->TriangleCount();
  DynBitset activity(3 * count);
  activity.set();
  for (std::size_t t = 0; t < count; ++t) {
    int c[3];
    const bool active =
        Corners(*d->pts, *d->tris, t, c) && a_active[c[0]] && a_active[c[1]] && a_active[c[2]];
    if (!active) {
      activity.reset(3 * t);
      activity.reset(3 * t + 1);
      activity.reset(3 * t + 2);
    }
  }
  d->activity.swap(activity);
}

void GmTriSearchImpl::SetTriangleActive(const DynBitset& a_active) {
  GM_CHECK_VOID(a_active.size() == d->TriangleCount());
  DynBitset activity(3 * a_active.size());
  for (std::size_t t = 0; t < a_active.size(); ++t) {
    if (!a_active[t]) continue;
    activity.set(3 * t);
    activity.set(3 * t + 1);
    activity.set(3 * t + 2);
  }
  d->activity.swap(activity);
}

DynBitset GmTriSearchImpl::PointActive() const {
  if (d->activity.empty()) return DynBitset();
  DynBitset points(d->pts->size());
  const std::size_t count = std::min(d->TriangleCount(), d->activity.size() / 3);
  for (std::size_t t = 0; t < count; ++t) {
    int c[3];
    if (!d->activity[3 * t] || !Corners(*d->pts, *d->tris, t, c)) continue;
    for (int k : c) points.set(static_cast<std::size_t>(k));
  }
  return points;
}

int GmTriSearchImpl::FindTriangle(const Pt3d& a_pt) {
  int c[3];
  Pt3d w;
  return d->Find(a_pt, c, w);
}

void GmTriSearchImpl::CandidateTriangles(const Pt3d& a_pt, std::vector<int>& a_tris) const {
  std::vector<std::uint32_t> candidates;
  d->Candidates(a_pt, candidates);
  a_tris.clear();
  for (std::uint32_t t : candidates) a_tris.push_back(static_cast<int>(3 * t));
}

bool GmTriSearchImpl::Weights(const Pt3d& a_pt, std::vector<int>& a_idx,
                              std::vector<double>& a_wts) {
  int c[3];
  Pt3d w;
  if (d->Find(a_pt, c, w) < 0) return false;
  a_idx.assign(c, c + 3);
  a_wts.assign({w.x, w.y, w.z});
  return true;
}

std::string GmTriSearchImpl::AsText() const {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  WriteTriPoint(os, d->mn);
  os << "=min";
  WriteTriPoint(os, d->mx);
  os << "=max\n";
  for (std::size_t i = 0; i < d->pts->size(); ++i) {
    if (i) os << ' ';
    WriteTriPoint(os, (*d->pts)[i]);
  }
  os << "=pts \n";
  for (std::size_t i = 0; i < d->tris->size(); ++i) {
    if (i) os << ' ';
    os << (*d->tris)[i];
  }
  os << "=tris \n";
  for (std::size_t i = 0; i < d->activity.size(); ++i) {
    if (i) os << ' ';
    os << (d->activity[i] ? 1 : 0);
  }
  os << "=triActivity \n";
  return os.str();
}

}  // namespace uvo
