#include "geom/search/GmTriSearchImpl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>

#include <boost/dynamic_bitset.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/intersects.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/unordered_map.hpp>

#include "core/diag/UvLog.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace uvo {

namespace {

using Point2 = bg::model::point<double, 2, bg::cs::cartesian>;
using Box2 = bg::model::box<Point2>;
using Ring2 = bg::model::ring<Point2, false, true>;

// The largest single-precision value, the start of an empty box.
constexpr double kBoxStart = 3.4028234663852886e38;

// Weights below -kWeightSlack put a point outside a triangle.
constexpr double kWeightSlack = 1e-13;

// Coefficients of a triangle's barycentric weights, computed once.
struct WeightRecord {
  Pt3d origin;
  double coef[6] = {0, 0, 0, 0, 0, 0};
  int axis = 2;
  bool degenerate = false;
};

bool Finite2D(const Pt3d& a_p) {
  return std::isfinite(a_p.x) && std::isfinite(a_p.y);
}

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

void WritePoint(std::ostream& a_os, const Pt3d& a_p) {
  a_os << a_p.x << ',' << a_p.y << ',' << a_p.z;
}

}  // namespace

struct GmTriSearchImpl::Private {
  Pt3d mn{kBoxStart, kBoxStart, kBoxStart};
  Pt3d mx{-kBoxStart, -kBoxStart, -kBoxStart};
  BSHP<const std::vector<Pt3d>> pts = std::make_shared<const std::vector<Pt3d>>();
  BSHP<const std::vector<int>> tris = std::make_shared<const std::vector<int>>();
  // Three equal bits per triangle, set = active. Empty: all active.
  DynBitset activity;
  boost::unordered_map<int, WeightRecord> cache;
  std::unique_ptr<TriTree> tree;
  Ring2 ring;  // reused by every containment test

  std::size_t TriangleCount() const { return tris->size() / 3; }

  bool Active(std::size_t a_t) const {
    return activity.empty() || 3 * a_t >= activity.size() || activity[3 * a_t];
  }

  void Build() {
    tree.reset();
    cache.clear();
    if (pts->empty() || tris->empty()) return;
    GM_CHECK_VOID(tris->size() <= static_cast<std::size_t>(INT_MAX));

    mn = Pt3d(kBoxStart, kBoxStart, kBoxStart);
    mx = Pt3d(-kBoxStart, -kBoxStart, -kBoxStart);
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

    TriIndexable getter;
    getter.pts = pts.get();
    getter.tris = tris.get();
    getter.tol = std::sqrt((mx.x - mn.x) * (mx.x - mn.x) + (mx.y - mn.y) * (mx.y - mn.y)) / 1e9;

    // Triangles with a corner outside the point vector or off the finite
    // plane are left out of the index.
    std::vector<std::uint32_t> numbers;
    numbers.reserve(TriangleCount());
    bool allUsable = true;
    for (std::size_t t = 0; t < TriangleCount(); ++t) {
      int c[3];
      if (Corners(*pts, *tris, t, c) && Finite2D((*pts)[c[0]]) && Finite2D((*pts)[c[1]]) &&
          Finite2D((*pts)[c[2]])) {
        numbers.push_back(static_cast<std::uint32_t>(t));
      } else {
        allUsable = false;
      }
    }
    if (!allUsable) gmLogFailedCheck(__FILE__, __LINE__, "all triangle corners valid and finite");
    tree = std::make_unique<TriTree>(numbers, bgi::quadratic<16>(), getter);
  }

  void Candidates(const Pt3d& a_pt, std::vector<std::uint32_t>& a_out) const {
    a_out.clear();
    if (tree) tree->query(bgi::intersects(Point2(a_pt.x, a_pt.y)), std::back_inserter(a_out));
  }

  const WeightRecord& Record(std::size_t a_t, const int a_c[3]) {
    const int key = static_cast<int>(3 * a_t);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    WeightRecord rec;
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
    return cache.emplace(key, rec).first->second;
  }

  // A triangle whose corners enclose no area in the plane.
  bool Flat(const int a_c[3]) const {
    const Pt3d& p0 = (*pts)[a_c[0]];
    const Pt3d& p1 = (*pts)[a_c[1]];
    const Pt3d& p2 = (*pts)[a_c[2]];
    const double area2 = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    return !(area2 != 0.0 && std::isfinite(area2));
  }

  // 3t of the triangle holding the point (corners and weights out), or -1.
  int Find(const Pt3d& a_pt, int a_c[3], Pt3d& a_w) {
    if (tris->empty() || pts->empty()) {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                             "Unable to find triangle; no points or triangles exist.");
      return -1;
    }
    std::vector<std::uint32_t> candidates;
    Candidates(a_pt, candidates);
    const Point2 p(a_pt.x, a_pt.y);
    const Pt3d flat(a_pt.x, a_pt.y, 0.0);

    // Inside or on the boundary by the exact ring test.
    for (std::uint32_t t : candidates) {
      if (!Active(t) || !Corners(*pts, *tris, t, a_c) || Flat(a_c)) continue;
      ring.clear();
      for (int k : {0, 1, 2, 0}) ring.emplace_back((*pts)[a_c[k]].x, (*pts)[a_c[k]].y);
      if (!bg::covered_by(p, ring)) continue;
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

BSHP<GmTriSearch> GmTriSearch::New() {
  return std::make_shared<GmTriSearchImpl>();
}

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
    const bool active = Corners(*d->pts, *d->tris, t, c) && a_active[c[0]] && a_active[c[1]] &&
                        a_active[c[2]];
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

bool GmTriSearchImpl::Weights(const Pt3d& a_pt, std::vector<int>& a_idx, std::vector<double>& a_wts) {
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
  WritePoint(os, d->mn);
  os << "=min";
  WritePoint(os, d->mx);
  os << "=max\n";
  for (std::size_t i = 0; i < d->pts->size(); ++i) {
    if (i) os << ' ';
    WritePoint(os, (*d->pts)[i]);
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
