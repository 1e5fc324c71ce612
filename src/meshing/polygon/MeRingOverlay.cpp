#include "meshing/polygon/detail/MeRingOverlay.h"

#include <exception>

// Boost.Geometry's rescaling policy trips a false maybe-uninitialized
// warning in g++ 12 where the overlay code is inlined into this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Only the algorithms used, not the whole library's umbrella header.
#include <boost/geometry/algorithms/difference.hpp>
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/union.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

namespace uvo {

namespace bg = boost::geometry;

namespace {

// One point type and one polygon type for every operation, so each
// algorithm is instantiated once.
using BgPt = bg::model::d2::point_xy<double>;
using BgPoly = bg::model::polygon<BgPt, true, true>;
using BgRing = BgPoly::ring_type;
using BgMulti = bg::model::multi_polygon<BgPoly>;

BgPoly ToPoly(const MeRing& a_ring) {
  BgPoly poly;
  BgRing& ring = poly.outer();
  ring.reserve(a_ring.size());
  for (const MeXy& p : a_ring) ring.emplace_back(p.x, p.y);
  return poly;
}

MeRing FromRing(const BgRing& a_ring) {
  MeRing ring;
  ring.reserve(a_ring.size());
  for (const BgPt& p : a_ring) ring.push_back(MeXy{p.x(), p.y()});
  return ring;
}

void FromMulti(const BgMulti& a_multi, std::vector<MeRingPolygon>& a_out) {
  a_out.clear();
  a_out.reserve(a_multi.size());
  for (const BgPoly& poly : a_multi) {
    MeRingPolygon out;
    out.outer = FromRing(poly.outer());
    for (const BgRing& inner : poly.inners()) out.inners.push_back(FromRing(inner));
    a_out.push_back(std::move(out));
  }
}

}  // namespace

bool meRingUnion(const MeRing& a_a, const MeRing& a_b, std::vector<MeRingPolygon>& a_out) {
  BgMulti u;
  try {
    bg::union_(ToPoly(a_a), ToPoly(a_b), u);
  } catch (const std::exception&) {
    return false;
  }
  FromMulti(u, a_out);
  return true;
}

bool meRingDifference(const MeRing& a_a, const MeRing& a_b, std::vector<MeRingPolygon>& a_out) {
  BgMulti d;
  try {
    bg::difference(ToPoly(a_a), ToPoly(a_b), d);
  } catch (const std::exception&) {
    return false;
  }
  FromMulti(d, a_out);
  return true;
}

bool meRingsDisjoint(const MeRing& a_a, const MeRing& a_b, bool& a_disjoint) {
  try {
    a_disjoint = bg::disjoint(ToPoly(a_a), ToPoly(a_b));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace uvo
