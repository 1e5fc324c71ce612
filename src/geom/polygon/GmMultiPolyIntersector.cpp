#include "geom/polygon/GmMultiPolyIntersector.h"

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <utility>

#include <boost/geometry/algorithms/area.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/intersection.hpp>
#include <boost/geometry/algorithms/reverse.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "geom/polygon/GmMultiPolyIntersectionData.h"
#include "geom/polygon/GmMultiPolyIntersectionSorter.h"
#include "geom/primitives/detail/BgPt3d.h"
#include "geom/primitives/geoms.h"

namespace uvo {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// Only x and y of the boxes take part (Pt3d is a 2D point to the library).
using Box = bg::model::box<Pt3d>;
using Segment = bg::model::segment<Pt3d>;
using Line = bg::model::linestring<Pt3d>;
using Polygon = bg::model::polygon<Pt3d>;
using RtreeValue = std::pair<Box, int>;
using Rtree = bgi::rtree<RtreeValue, bgi::quadratic<16>>;

constexpr double kUnsetT = -9999999.0;

}  // namespace

class GmMultiPolyIntersectorImpl : public GmMultiPolyIntersector {
 public:
  GmMultiPolyIntersectorImpl(const std::vector<Pt3d>& points,
                             const std::vector<std::vector<int>>& polys,
                             BSHP<GmMultiPolyIntersectionSorter> sorter, int startingId);

  void SetQuery(int mode) override { m_queryMode = mode; }
  void IntersectSegment(double x1, double y1, double x2, double y2, std::vector<int>& polyids,
                        std::vector<Pt3d>& points) override {
    std::vector<double> tvalues;
    Intersect(x1, y1, x2, y2, polyids, tvalues, points);
  }
  void IntersectSegment(double x1, double y1, double x2, double y2,
                        std::vector<int>& polyids) override {
    std::vector<double> tvalues;
    std::vector<Pt3d> points;
    Intersect(x1, y1, x2, y2, polyids, tvalues, points);
  }
  void IntersectSegment(double x1, double y1, double x2, double y2, std::vector<int>& polyids,
                        std::vector<double>& tvalues) override {
    std::vector<Pt3d> points;
    Intersect(x1, y1, x2, y2, polyids, tvalues, points);
  }

 private:
  void Intersect(double x1, double y1, double x2, double y2, std::vector<int>& polyids,
                 std::vector<double>& tvalues, std::vector<Pt3d>& points);
  const Polygon& CachedPolygon(int index);
  void FindContaining(const Pt3d& pt, std::set<int>& ids);
  void AddCrossings(int index);

  GmMultiPolyIntersectionData m_d;
  Pt3d m_start;
  Pt3d m_end;
  Rtree m_rtree;
  Line m_line;
  double m_tol = 0.0;
  int m_startingId = 1;
  std::vector<Polygon> m_polygons;
  std::vector<bool> m_built;
  BSHP<GmMultiPolyIntersectionSorter> m_sorter;
  int m_queryMode = 0;
};

GmMultiPolyIntersectorImpl::GmMultiPolyIntersectorImpl(const std::vector<Pt3d>& points,
                                                       const std::vector<std::vector<int>>& polys,
                                                       BSHP<GmMultiPolyIntersectionSorter> sorter,
                                                       int startingId)
    : m_startingId(startingId), m_sorter(std::move(sorter)) {
  m_d.m_points = points;
  m_d.m_polys = polys;
  m_polygons.resize(polys.size());
  m_built.assign(polys.size(), false);

  auto pointAt = [&points](int i) -> const Pt3d* {
    return i >= 0 && static_cast<std::size_t>(i) < points.size()
               ? &points[static_cast<std::size_t>(i)]
               : nullptr;
  };

  const Pt3d empMin(DBL_MAX, DBL_MAX, DBL_MAX);
  const Pt3d empMax(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  Pt3d mn = empMin, mx = empMax;
  bool any = false;
  for (const std::vector<int>& poly : polys) {
    for (int i : poly) {
      if (const Pt3d* p = pointAt(i)) {
        gmGrowBox3D(*p, mn, mx);
        any = true;
      }
    }
  }
  // Without any point there is nothing to widen.
  m_tol = any ? 1e-5 * gmDistance2D(mn, mx) : 0.0;

  std::vector<RtreeValue> values;
  values.reserve(polys.size());
  for (std::size_t k = 0; k < polys.size(); ++k) {
    Pt3d bmin = empMin, bmax = empMax;
    bool has = false;
    for (int i : polys[k]) {
      if (const Pt3d* p = pointAt(i)) {
        gmGrowBox3D(*p, bmin, bmax);
        has = true;
      }
    }
    // A polygon without points keeps the empty box, which no query meets.
    if (has) {
      bmin.x -= m_tol;
      bmin.y -= m_tol;
      bmax.x += m_tol;
      bmax.y += m_tol;
    }
    values.emplace_back(Box(bmin, bmax), static_cast<int>(k));
  }
  m_rtree = Rtree(values.begin(), values.end());
}

const Polygon& GmMultiPolyIntersectorImpl::CachedPolygon(int index) {
  const std::size_t k = static_cast<std::size_t>(index);
  if (!m_built[k]) {
    Polygon& poly = m_polygons[k];
    for (int i : m_d.m_polys[k]) {
      if (i >= 0 && static_cast<std::size_t>(i) < m_d.m_points.size()) {
        poly.outer().push_back(m_d.m_points[static_cast<std::size_t>(i)]);
      }
    }
    if (!poly.outer().empty()) poly.outer().push_back(poly.outer().front());
    // The library's relations and overlays read the ring in its declared
    // (clockwise) order; a counterclockwise ring would hold nothing.
    if (bg::area(poly) < 0.0) bg::reverse(poly);
    m_built[k] = true;
  }
  return m_polygons[k];
}

void GmMultiPolyIntersectorImpl::FindContaining(const Pt3d& pt, std::set<int>& ids) {
  std::vector<RtreeValue> found;
  m_rtree.query(bgi::intersects(pt), std::back_inserter(found));
  for (const RtreeValue& v : found) {
    const Polygon& poly = CachedPolygon(v.second);
    if (m_queryMode != 0 && m_queryMode != 1) continue;
    if (poly.outer().empty()) continue;
    bool inside = false;
    try {
      inside = bg::covered_by(pt, poly);
    } catch (const std::exception&) {
      inside = false;
    }
    if (inside) ids.insert(v.second + 1);
  }
}

void GmMultiPolyIntersectorImpl::AddCrossings(int index) {
  const Polygon& poly = CachedPolygon(index);
  std::vector<Pt3d> pts;
  if (!poly.outer().empty()) {
    try {
      bg::intersection(m_line, poly, pts);
    } catch (const std::exception&) {
      // Input the library refuses (a self-intersecting ring, say): fall back
      // on the vertices below.
      pts.clear();
    }
  }
  if (pts.size() < 2) {
    const double tol = 1e-6 * m_tol;
    for (const Pt3d& p : poly.outer()) {
      if (!gmPointOnSegment(m_start, m_end, p.x, p.y, tol)) continue;
      const bool known = std::any_of(
          pts.begin(), pts.end(), [&](const Pt3d& q) { return gmEqualWithTolerance(p, q, tol); });
      if (!known) pts.push_back(p);
    }
  }
  for (const Pt3d& p : pts) m_d.m_ixs.emplace_back(p, index + 1, kUnsetT);
}

void GmMultiPolyIntersectorImpl::Intersect(double x1, double y1, double x2, double y2,
                                           std::vector<int>& polyids, std::vector<double>& tvalues,
                                           std::vector<Pt3d>& points) {
  m_start = Pt3d(x1, y1, 0.0);
  m_end = Pt3d(x2, y2, 0.0);
  FindContaining(m_start, m_d.m_startPolys);
  FindContaining(m_end, m_d.m_endPolys);
  m_line = Line{m_start, m_end};

  std::vector<RtreeValue> found;
  m_rtree.query(bgi::intersects(Segment(m_start, m_end)), std::back_inserter(found));
  for (const RtreeValue& v : found) AddCrossings(v.second);

  // A segment of zero length has every point at its start.
  const double length = gmDistance2D(m_start, m_end);
  for (GmMultiPolyIx& ix : m_d.m_ixs) {
    if (ix.m_t == kUnsetT) ix.m_t = length > 0.0 ? gmDistance2D(m_start, ix.m_pt) / length : 0.0;
  }

  // Fewer than two crossings is an ordinary segment (wholly inside one
  // polygon, or leaving or entering just once): nothing to sort, nothing to
  // report.
  std::sort(m_d.m_ixs.begin(), m_d.m_ixs.end(),
            [](const GmMultiPolyIx& a, const GmMultiPolyIx& b) { return a.m_t < b.m_t; });

  for (int id : m_d.m_startPolys) {
    bool present = false;
    for (const GmMultiPolyIx& ix : m_d.m_ixs) {
      if (ix.m_t != 0.0) break;
      if (ix.m_id == id) present = true;
    }
    if (!present) m_d.m_ixs.insert(m_d.m_ixs.begin(), GmMultiPolyIx(m_start, id, 0.0));
  }
  for (int id : m_d.m_endPolys) {
    bool present = false;
    for (auto it = m_d.m_ixs.rbegin(); it != m_d.m_ixs.rend(); ++it) {
      if (it->m_t != 1.0) break;
      if (it->m_id == id) present = true;
    }
    if (!present) m_d.m_ixs.emplace_back(m_end, id, 1.0);
  }

  if (m_sorter) {
    if (m_d.m_ixs.size() >= 2) {
      m_sorter->SortIntersections(m_d, polyids, tvalues, points, 1e-13);
    } else {
      // The sorter orders two entries or more. A segment that meets nothing
      // has no outputs; one that only touches a polygon once gets that
      // polygon from the touch on, as the sorter would give it.
      polyids.clear();
      tvalues.clear();
      points.clear();
      if (!m_d.m_ixs.empty()) {
        const GmMultiPolyIx& ix = m_d.m_ixs.front();
        polyids = {ix.m_id, -1};
        tvalues = {ix.m_t, ix.m_t};
        points = {ix.m_pt};
      }
    }
    if (m_startingId != 1 && !polyids.empty()) {
      for (std::size_t i = 0; i + 1 < polyids.size(); ++i) {
        if (polyids[i] != -1) polyids[i] += m_startingId - 1;
      }
    }
  }

  m_d.m_ixs.clear();
  m_d.m_startPolys.clear();
  m_d.m_endPolys.clear();
  m_line.clear();
}

GmMultiPolyIntersector::~GmMultiPolyIntersector() = default;

BSHP<GmMultiPolyIntersector> GmMultiPolyIntersector::New(const std::vector<Pt3d>& points,
                                                         const std::vector<std::vector<int>>& polys,
                                                         BSHP<GmMultiPolyIntersectionSorter> sorter,
                                                         int startingId) {
  return std::make_shared<GmMultiPolyIntersectorImpl>(points, polys, std::move(sorter), startingId);
}

}  // namespace uvo
