#include "geom/polygon/GmPolygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/geometry/algorithms/distance.hpp>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "geom/primitives/detail/BgPt3d.h"

namespace uvo {

namespace bg = boost::geometry;

namespace {

using Ring = bg::model::ring<Pt3d, true, true>;
using Polygon = bg::model::polygon<Pt3d, true, true>;
using Line = bg::model::linestring<Pt3d>;

// Equal when identical or within a few rounding errors of each other.
bool NearlyEqual(double a, double b) {
  if (a == b) return true;
  const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= std::numeric_limits<double>::epsilon() * scale;
}

// Closes an open ring and orients it: clockwise for the outer ring,
// counterclockwise for a hole.
template <typename R>
void NormalizeRing(R& ring, bool outer) {
  if (ring.size() > 2) {
    const Pt3d& first = ring.front();
    const Pt3d& last = ring.back();
    if (!NearlyEqual(first.x, last.x) || !NearlyEqual(first.y, last.y)) {
      ring.push_back(Pt3d(first.x, first.y, 0.0));
    }
  }
  if (ring.size() < 4) return;
  double a = 0.0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    a += ring[i - 1].y * ring[i].x - ring[i].y * ring[i - 1].x;
  }
  a /= 2.0;  // positive for a clockwise ring
  if ((outer && a < 0.0) || (!outer && a > 0.0)) std::reverse(ring.begin(), ring.end());
}

// 1 inside, 0 on the boundary, -1 outside.
int Relate(const Pt3d& pt, const Ring& ring) {
  if (bg::within(pt, ring)) return 1;
  if (bg::covered_by(pt, ring)) return 0;
  return -1;
}

}  // namespace

class GmPolygonImpl : public GmPolygon {
 public:
  void Define(const std::vector<Pt3d>& outer,
              const std::vector<std::vector<Pt3d>>& holes) override {
    m_poly.outer().clear();
    m_poly.inners().clear();
    m_poly.outer().assign(outer.begin(), outer.end());
    for (const std::vector<Pt3d>& hole : holes) {
      m_poly.inners().emplace_back(hole.begin(), hole.end());
    }
    NormalizeRing(m_poly.outer(), true);
    for (Ring& inner : m_poly.inners()) NormalizeRing(inner, false);
  }

  bool ContainsOrTouches(const Pt3d& pt) const override {
    const int r = Classify(pt);
    return r == 0 || r == 1;
  }

  bool ContainsStrictly(const Pt3d& pt) const override { return Classify(pt) == 1; }

  double DistanceToBoundary(const Pt3d& pt) const override {
    double best = bg::distance(pt, Line(m_poly.outer().begin(), m_poly.outer().end()));
    for (const Ring& inner : m_poly.inners()) {
      best =
          std::min(best, static_cast<double>(bg::distance(pt, Line(inner.begin(), inner.end()))));
    }
    return best;
  }

 private:
  int Classify(const Pt3d& pt) const {
    if (m_poly.outer().size() < 4) return -1;
    int result = Relate(pt, m_poly.outer());
    if (result != 1) return result;
    for (const Ring& inner : m_poly.inners()) {
      if (inner.size() < 4) continue;
      const int r = Relate(pt, inner);
      if (r == 1) return -1;
      if (r == 0) return 0;
    }
    return result;
  }

  Polygon m_poly;
};

GmPolygon::~GmPolygon() = default;

BSHP<GmPolygon> GmPolygon::New() { return std::make_shared<GmPolygonImpl>(); }

}  // namespace uvo
