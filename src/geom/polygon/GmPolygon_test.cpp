#include "geom/polygon/GmPolygon.h"

#include <gtest/gtest.h>

#include <vector>

#include <boost/geometry/core/exception.hpp>

namespace uvo {
namespace {

const std::vector<Pt3d> kCcwSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Pt3d> kHole{{4, 4}, {6, 4}, {6, 6}, {4, 6}};

TEST(GmPolygon, SquareWithoutHoles) {
  for (const bool reversed : {false, true}) {
    std::vector<Pt3d> outer = kCcwSquare;
    if (reversed) outer.assign(kCcwSquare.rbegin(), kCcwSquare.rend());
    BSHP<GmPolygon> poly = GmPolygon::New();
    poly->Define(outer, {});
    EXPECT_TRUE(poly->ContainsStrictly(Pt3d(5, 5)));
    EXPECT_TRUE(poly->ContainsOrTouches(Pt3d(5, 5)));
    EXPECT_FALSE(poly->ContainsStrictly(Pt3d(10, 5)));
    EXPECT_TRUE(poly->ContainsOrTouches(Pt3d(10, 5)));
    EXPECT_TRUE(poly->ContainsOrTouches(Pt3d(0, 0)));
    EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(11, 5)));
    EXPECT_DOUBLE_EQ(poly->DistanceToBoundary(Pt3d(5, 5)), 5);
    EXPECT_DOUBLE_EQ(poly->DistanceToBoundary(Pt3d(12, 5)), 2);
    EXPECT_DOUBLE_EQ(poly->DistanceToBoundary(Pt3d(13, 14)), 5);  // to the corner
  }
}

TEST(GmPolygon, HoleExcludesAndTouches) {
  for (const bool reversed : {false, true}) {
    std::vector<Pt3d> hole = kHole;
    if (reversed) hole.assign(kHole.rbegin(), kHole.rend());
    BSHP<GmPolygon> poly = GmPolygon::New();
    poly->Define(kCcwSquare, {hole});
    EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(5, 5)));
    EXPECT_FALSE(poly->ContainsStrictly(Pt3d(5, 5)));
    EXPECT_TRUE(poly->ContainsOrTouches(Pt3d(4, 5)));
    EXPECT_FALSE(poly->ContainsStrictly(Pt3d(4, 5)));
    EXPECT_TRUE(poly->ContainsStrictly(Pt3d(2, 5)));
    EXPECT_DOUBLE_EQ(poly->DistanceToBoundary(Pt3d(5, 5)), 1);
    EXPECT_DOUBLE_EQ(poly->DistanceToBoundary(Pt3d(2, 5)), 2);
  }
}

TEST(GmPolygon, ClosedRingAcceptedAndRedefineReplaces) {
  std::vector<Pt3d> closed = kCcwSquare;
  closed.push_back(kCcwSquare.front());
  BSHP<GmPolygon> poly = GmPolygon::New();
  poly->Define(closed, {kHole});
  EXPECT_TRUE(poly->ContainsStrictly(Pt3d(1, 1)));
  EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(5, 5)));
  // A second Define drops the hole of the first.
  poly->Define({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {});
  EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(5, 5)));
  EXPECT_TRUE(poly->ContainsStrictly(Pt3d(1, 1)));
}

TEST(GmPolygon, DegenerateRings) {
  BSHP<GmPolygon> poly = GmPolygon::New();
  // Before Define: nothing is inside, and the distance has no ring to use.
  EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(0, 0)));
  EXPECT_THROW(poly->DistanceToBoundary(Pt3d(0, 0)), boost::geometry::empty_input_exception);

  // Two points stay two points: no polygon.
  poly->Define({{0, 0}, {1, 1}}, {});
  EXPECT_FALSE(poly->ContainsOrTouches(Pt3d(0.5, 0.5)));

  // An empty hole makes the distance fail; a hole too small to test is
  // skipped by the containment tests.
  poly->Define(kCcwSquare, {{}});
  EXPECT_TRUE(poly->ContainsStrictly(Pt3d(5, 5)));
  EXPECT_THROW(poly->DistanceToBoundary(Pt3d(5, 5)), boost::geometry::empty_input_exception);
}

}  // namespace
}  // namespace uvo
