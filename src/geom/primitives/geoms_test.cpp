#include "geom/primitives/geoms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geom/primitives/Pt2.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

constexpr double kPi = 3.141592653589793;

// Sets the global tolerance for one test and restores it afterwards.
class ToleranceScope {
 public:
  explicit ToleranceScope(double value) : old_(gmTolerance()) { gmTolerance(true, value); }
  ~ToleranceScope() { gmTolerance(true, old_); }

 private:
  double old_;
};

TEST(GmTolerance, DefaultsAndSetting) {
  EXPECT_EQ(gmTolerance(), 1e-9);
  {
    ToleranceScope scope(0.5);
    EXPECT_EQ(gmTolerance(), 0.5);
    EXPECT_EQ(gmTolerance(false, 7.0), 0.5);  // a value without the flag is ignored
  }
  EXPECT_EQ(gmTolerance(), 1e-9);
}

TEST(GmTolerance, ForBoxHasFloor) {
  EXPECT_DOUBLE_EQ(gmToleranceForBox(Pt3d(0, 0), Pt3d(3000, 4000)), 5e-6);
  EXPECT_EQ(gmToleranceForBox(Pt3d(0, 0), Pt3d(0.5, 0)), 1e-9);
}

TEST(GmEqual, BoundaryOfTolerance) {
  EXPECT_TRUE(gmEqualWithTolerance(0, 0, 1e-9, 0));
  EXPECT_FALSE(gmEqualWithTolerance(0, 0, 1.5e-9, 0));
  // Each difference within the tolerance, the distance beyond it.
  EXPECT_FALSE(gmEqualWithTolerance(0, 0, 0.8, 0.8, 1.0));
  EXPECT_TRUE(gmEqualWithTolerance(Pt3d(1, 1, 5), Pt3d(1.6, 1.8, -5), 1.0));
  const double d = 0.9e-9;
  EXPECT_TRUE(gmEqualWithTolerance3D(Pt3d(0, 0, 0), Pt3d(d, d, d), 1e-9));
  EXPECT_TRUE(gmEqualWithTolerance3D(0, 0, 0, d, d, d));
  EXPECT_FALSE(gmEqualWithTolerance3D(0, 0, 0, d, d, 2e-9));
}

TEST(GmBoxes, BoundingBoxMeanMidRange) {
  const std::vector<Pt3d> pts{{1, 5, -2}, {-3, 2, 7}, {4, -1, 0}};
  Pt3d mn(9, 9, 9), mx(9, 9, 9);
  gmBoundingBox3D(pts, mn, mx);
  EXPECT_EQ(mn, Pt3d(-3, -1, -2));
  EXPECT_EQ(mx, Pt3d(4, 5, 7));
  EXPECT_EQ(gmMeanPoint(pts), Pt3d(2.0 / 3.0, 2, 5.0 / 3.0));
  EXPECT_EQ(gmMidRangeZ(pts), 2.5);
  EXPECT_EQ(gmMidRangeZ({}), 0.0);

  Pt3d a(0, 0, 0), b(0, 0, 0);
  gmGrowBox2D(Pt3d(-1, 2, 9), a, b);
  EXPECT_EQ(a, Pt3d(-1, 0, 0));
  EXPECT_EQ(b, Pt3d(0, 2, 0));  // z untouched
}

TEST(GmBoxes, EmptyBoundingBoxLogsAndZeroes) {
  testing::LogLineCounter failed("!pts.empty() failed");
  Pt3d mn(1, 2, 3), mx(4, 5, 6);
  gmBoundingBox3D({}, mn, mx);
  EXPECT_EQ(mn, Pt3d());
  EXPECT_EQ(mx, Pt3d());
  EXPECT_EQ(failed.Added(), 1u);
}

TEST(GmPolygonArea, SignAndCentroid) {
  const std::vector<Pt3d> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Pt3d> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_EQ(gmPolygonArea(ccw.data(), ccw.size()), 1.0);
  EXPECT_EQ(gmPolygonArea(cw.data(), cw.size()), -1.0);
  // A repeated first vertex changes nothing.
  std::vector<Pt3d> closed = ccw;
  closed.push_back(ccw.front());
  EXPECT_EQ(gmPolygonArea(closed.data(), closed.size()), 1.0);
  // A small loop far from the origin keeps its area: raw cross products of
  // coordinates near 1e7 would cancel to nothing.
  for (const double off : {1e5, 1e6, 1e7}) {
    std::vector<Pt3d> far;
    for (const Pt3d& p : ccw) far.emplace_back(off + 0.05 * p.x, off + 0.05 * p.y);
    EXPECT_NEAR(gmPolygonArea(far.data(), far.size()), 0.0025, 1e-9) << off;
  }

  EXPECT_EQ(gmAreaCentroid({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), Pt3d(1, 1, 0));
  // An L shape: its centroid is off the box centre.
  const Pt3d c = gmAreaCentroid({{0, 0, 5}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_NEAR(c.x, 5.0 / 6.0, 1e-12);
  EXPECT_NEAR(c.y, 5.0 / 6.0, 1e-12);
  EXPECT_EQ(c.z, 0.0);
  // Far from the origin the result keeps its accuracy.
  const Pt3d f = gmAreaCentroid({{1e7, 1e7}, {1e7 + 2, 1e7}, {1e7 + 2, 1e7 + 2}, {1e7, 1e7 + 2}});
  EXPECT_EQ(f, Pt3d(1e7 + 1, 1e7 + 1, 0));
  EXPECT_EQ(gmAreaCentroid({}), Pt3d());
  // No enclosed area: no division by zero.
  const Pt3d line = gmAreaCentroid({{0, 0}, {2, 0}});
  EXPECT_TRUE(std::isfinite(line.x) && std::isfinite(line.y));
}

struct PipCase {
  std::string name;
  std::vector<Pt3d> poly;
  double x, y, tol;
  int expected;
};

void PrintTo(const PipCase& row, std::ostream* os) { *os << row.name; }

class GmPointInPolygonTest : public ::testing::TestWithParam<PipCase> {};

const std::vector<Pt3d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Pt3d> kNotched{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}};

TEST_P(GmPointInPolygonTest, Classifies) {
  const PipCase& c = GetParam();
  EXPECT_EQ(gmPointInPolygon(c.poly.data(), c.poly.size(), c.x, c.y, c.tol), c.expected);
  // The same polygon the other way round, and with its first vertex repeated.
  std::vector<Pt3d> rev(c.poly.rbegin(), c.poly.rend());
  EXPECT_EQ(gmPointInPolygon(rev.data(), rev.size(), c.x, c.y, c.tol), c.expected);
  std::vector<Pt3d> closed = c.poly;
  closed.push_back(c.poly.front());
  EXPECT_EQ(gmPointInPolygon(closed.data(), closed.size(), c.x, c.y, c.tol), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmPointInPolygonTest,
    ::testing::Values(PipCase{"Centre", kSquare, 5, 5, 1e-9, 1},
                      PipCase{"BottomEdge", kSquare, 5, 0, 1e-9, 0},
                      PipCase{"RightEdge", kSquare, 10, 5, 1e-9, 0},
                      PipCase{"Corner", kSquare, 0, 0, 1e-9, 0},
                      PipCase{"Right", kSquare, 15, 5, 1e-9, -1},
                      PipCase{"OnTopEdgeLine", kSquare, -5, 10, 1e-9, -1},
                      PipCase{"JustAboveTop", kSquare, 5, 10 + 1e-10, 1e-9, 0},
                      PipCase{"AboveTopBeyondTol", kSquare, 5, 10 + 1e-6, 1e-9, -1},
                      PipCase{"NotchLeft", kNotched, 2, 5, 1e-9, 1},
                      PipCase{"NotchRight", kNotched, 7, 5, 1e-9, -1},
                      PipCase{"NotchVertex", kNotched, 5, 5, 1e-9, 0},
                      PipCase{"NotchEdge", kNotched, 8, 2, 1e-9, 0}),
    [](const ::testing::TestParamInfo<PipCase>& info) { return info.param.name; });

TEST(GmPointInPolygon, EmptyAndIntegerVertices) {
  EXPECT_EQ(gmPointInPolygon(static_cast<const Pt3d*>(nullptr), 4, 1, 1, 1e-9), -1);
  EXPECT_EQ(gmPointInPolygon(kSquare.data(), 0, 5, 5, 1e-9), -1);
  EXPECT_EQ(gmPointInPolygonDefaultTol(kSquare, Pt3d(5, 5)), 1);
  EXPECT_EQ(gmPointInPolygonDefaultTol(std::vector<Pt3d>{}, Pt3d(5, 5)), -1);

  const std::vector<Pt2i> sq{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(gmPointInPolygonDefaultTol(sq.data(), sq.size(), 5, 5), 1);
  EXPECT_EQ(gmPointInPolygonDefaultTol(sq.data(), sq.size(), 10, 5), 0);
  EXPECT_EQ(gmPointInPolygonDefaultTol(sq.data(), sq.size(), 11, 5), -1);
  EXPECT_EQ(gmPointInPolygon(sq.data(), sq.size(), 5.5, 9.5, 1e-9), 1);
  // Integer edge differences beyond 2^31 would overflow in 32 bits and
  // must still be right.
  const std::vector<Pt2i> big{{-2000000000, -10}, {2000000000, 10}, {-2000000000, 10}};
  EXPECT_EQ(gmPointInPolygon(big.data(), big.size(), -1e9, 0.0, 1e-9), 1);
  EXPECT_EQ(gmPointInPolygon(big.data(), big.size(), 1e9, 0.0, 1e-9), -1);
}

TEST(GmAngles, CcwAngleAndDeflection) {
  EXPECT_DOUBLE_EQ(gmCcwAngle2D(1, 0, 0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(gmCcwAngle2D(1, 0, 0, -1), 3 * kPi / 2);
  EXPECT_EQ(gmCcwAngle2D(0, 0, 1, 0), 0.0);
  EXPECT_EQ(gmCcwAngle2D(1, 0, 2, 0), 0.0);
  EXPECT_DOUBLE_EQ(gmCcwAngle2D(1, 0, -1, 0), kPi);
  EXPECT_DOUBLE_EQ(gmCcwAngleAtVertex(Pt3d(1, 0), Pt3d(0, 0), Pt3d(0, 1)), kPi / 2);
  EXPECT_DOUBLE_EQ(gmCcwAngleAtVertex(Pt3d(0, 1), Pt3d(0, 0), Pt3d(1, 0)), 3 * kPi / 2);

  EXPECT_DOUBLE_EQ(gmDeflectionAngle(Pt3d(0, 0), Pt3d(1, 0), Pt3d(2, 0)), 0.0);
  EXPECT_DOUBLE_EQ(gmDeflectionAngle(Pt3d(0, 0), Pt3d(1, 0), Pt3d(1, 1)), kPi / 2);
  EXPECT_DOUBLE_EQ(gmDeflectionAngle(Pt3d(0, 0), Pt3d(1, 0), Pt3d(0, 0)), kPi);
  EXPECT_DOUBLE_EQ(gmDeflectionAngle(Pt3d(0, 0), Pt3d(0, 0), Pt3d(1, 1)), kPi);

  EXPECT_TRUE(gmIsLeftOf(Pt3d(0, 0), Pt3d(1, 0), Pt3d(0.5, 1e-300)));
  EXPECT_FALSE(gmIsLeftOf(Pt3d(0, 0), Pt3d(1, 0), Pt3d(5, 0)));
  EXPECT_EQ(gmDeterminant2x2(1, 2, 3, 4), -2.0);
}

struct TurnCase {
  std::string name;
  Pt3d p1, p2, p3;
  int expected;
};

void PrintTo(const TurnCase& row, std::ostream* os) { *os << row.name; }

class GmClassifyTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(GmClassifyTurnTest, Classifies) {
  const TurnCase& c = GetParam();
  EXPECT_EQ(gmClassifyTurn(c.p1, c.p2, c.p3, 1e-9), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GmClassifyTurnTest,
    ::testing::Values(TurnCase{"Left", {0, 0}, {1, 0}, {1, 1}, GM_TURN_LEFT},
                      TurnCase{"Right", {0, 0}, {1, 0}, {1, -1}, GM_TURN_RIGHT},
                      TurnCase{"Straight", {0, 0}, {1, 0}, {2, 0}, GM_TURN_STRAIGHT},
                      TurnCase{"Back", {0, 0}, {1, 0}, {0, 0}, GM_TURN_BACK},
                      TurnCase{"BackPast", {0, 0}, {1, 0}, {-3, 0}, GM_TURN_BACK},
                      TurnCase{"SameAsVertex", {0, 0}, {1, 0}, {1, 0}, GM_TURN_BACK}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(GmLines, OnLineAndSegment) {
  const Pt3d a(0, 0), b(10, 0);
  EXPECT_TRUE(gmPointOnLine(a, b, 20, 1e-10, 1e-9));
  EXPECT_FALSE(gmPointOnLine(a, b, 5, 1e-8, 1e-9));
  EXPECT_FALSE(gmPointOnSegment(a, b, 20, 0, 1e-9));
  EXPECT_TRUE(gmPointOnSegment(a, b, 10 + 1e-10, 0, 1e-9));
  EXPECT_TRUE(gmPointOnSegment(a, b, 5, 0, 1e-9));
  // A line shorter than the tolerance compares its first point under the
  // global tolerance, not the given one.
  EXPECT_FALSE(gmPointOnLine(a, Pt3d(0.1, 0), 0.05, 0, 0.5));
  EXPECT_TRUE(gmPointOnLine(a, Pt3d(0.1, 0), 1e-10, 0, 0.5));
}

TEST(GmLines, SameSideOfLine) {
  const Pt3d p1(0, 0), p2(10, 0), p3(5, 5);
  double dist = 99;
  EXPECT_TRUE(gmSameSideOfLine(p1, p2, p3, 3, 2, 1e-9, &dist));
  EXPECT_DOUBLE_EQ(dist, -2);
  EXPECT_FALSE(gmSameSideOfLine(p1, p2, p3, 3, -2, 1e-9, &dist));
  EXPECT_DOUBLE_EQ(dist, 2);
  EXPECT_TRUE(gmSameSideOfLine(p1, p2, p3, 3, 0, 1e-9, &dist));
  EXPECT_EQ(dist, 0.0);
  dist = 99;
  EXPECT_FALSE(gmSameSideOfLine(p1, p2, Pt3d(5, 0), 3, 2, 1e-9, &dist));
  EXPECT_EQ(dist, 99);
  EXPECT_TRUE(gmSameSideOfLine(p1, p2, p3, 3, 2, 1e-9));  // no distance wanted
}

TEST(GmLines, CollinearAndTriangle) {
  EXPECT_TRUE(gmThreePointsCollinear(Pt3d(0, 0), Pt3d(1, 1), Pt3d(3, 3), 1e-9));
  EXPECT_TRUE(gmThreePointsCollinear(Pt3d(0, 0), Pt3d(0, 0), Pt3d(3, 7), 1e-9));
  EXPECT_FALSE(gmThreePointsCollinear(Pt3d(0, 0), Pt3d(1, 1), Pt3d(3, 4), 1e-9));

  const Pt3d t1(0, 0), t2(10, 0), t3(0, 10);
  EXPECT_TRUE(gmTriangleContains(t1, t2, t3, 2, 2, 1e-9));
  EXPECT_TRUE(gmTriangleContains(t1, t3, t2, 2, 2, 1e-9));  // either orientation
  EXPECT_TRUE(gmTriangleContains(t1, t2, t3, 5, 5, 1e-9));  // on the hypotenuse
  EXPECT_TRUE(gmTriangleContains(t1, t2, t3, 5, -1e-10, 1e-9));
  EXPECT_FALSE(gmTriangleContains(t1, t2, t3, 6, 6, 1e-9));
  // A sliver whose vertex is within tol of the opposite edge holds nothing.
  EXPECT_FALSE(gmTriangleContains(t1, t2, Pt3d(5, 1e-10), 5, 0, 1e-9));
}

TEST(GmSegments, Intersection) {
  double x = -1, y = -1, za = -1, zb = -1;
  EXPECT_TRUE(gmSegmentIntersection(Pt3d(0, 0, 0), Pt3d(10, 0, 0), Pt3d(5, -5, 1), Pt3d(5, 5, 3),
                                    &x, &y, &za, &zb, 1e-9));
  EXPECT_DOUBLE_EQ(x, 5);
  EXPECT_DOUBLE_EQ(y, 0);
  EXPECT_DOUBLE_EQ(za, 0);
  EXPECT_DOUBLE_EQ(zb, 2);
  // Overlapping collinear segments do not intersect here.
  EXPECT_FALSE(gmSegmentIntersection(Pt3d(0, 0), Pt3d(10, 0), Pt3d(5, 0), Pt3d(15, 0), &x, &y,
                                     nullptr, nullptr, 1e-9));
  // Clamped ends that agree within the tolerance.
  EXPECT_TRUE(gmSegmentIntersection(Pt3d(0, 0), Pt3d(10, 0), Pt3d(10 + 1e-10, -5),
                                    Pt3d(10 + 1e-10, 5), &x, nullptr, nullptr, nullptr, 1e-9));
  EXPECT_NEAR(x, 10, 1e-9);
  // Lines that cross beyond the segments' ends.
  EXPECT_FALSE(gmSegmentIntersection(Pt3d(0, 0), Pt3d(10, 0), Pt3d(12, -5), Pt3d(12, 5), nullptr,
                                     nullptr, nullptr, nullptr, 1e-9));
  EXPECT_FALSE(gmSegmentIntersection(Pt3d(0, 0), Pt3d(10, 0), Pt3d(5, 1), Pt3d(6, 5), nullptr,
                                     nullptr, nullptr, nullptr, 1e-9));
}

TEST(GmSegments, Meet) {
  EXPECT_TRUE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 0), Pt3d(10, 0), Pt3d(10, 10)));
  EXPECT_TRUE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 10), Pt3d(0, 10), Pt3d(10, 0)));
  EXPECT_FALSE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 0), Pt3d(0, 1), Pt3d(10, 1)));
  EXPECT_FALSE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 0), Pt3d(0, 0), Pt3d(10, 0)));  // collinear
  EXPECT_TRUE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 0), Pt3d(10 + 5e-7, -1), Pt3d(10 + 5e-7, 1)));
  EXPECT_FALSE(gmSegmentsMeet(Pt3d(0, 0), Pt3d(10, 0), Pt3d(10 + 1e-5, -1), Pt3d(10 + 1e-5, 1)));
}

TEST(GmCircles, ThroughPointsAndTest) {
  double xc, yc, r2;
  EXPECT_TRUE(gmCircleThroughPoints(Pt3d(0, 0), Pt3d(2, 0), Pt3d(0, 2), xc, yc, r2, 1e-9));
  EXPECT_DOUBLE_EQ(xc, 1);
  EXPECT_DOUBLE_EQ(yc, 1);
  EXPECT_DOUBLE_EQ(r2, 2);
  xc = yc = r2 = std::nan("");
  EXPECT_FALSE(gmCircleThroughPoints(Pt3d(0, 0), Pt3d(1, 0), Pt3d(2, 0), xc, yc, r2, 1e-9));
  EXPECT_TRUE(std::isfinite(xc) && std::isfinite(yc) && std::isfinite(r2));

  const Pt3d tri[3] = {{0, 0}, {1, 0}, {0, 1}};
  EXPECT_EQ(gmCircumcircleTest(Pt3d(0.5, 0.5), tri), GM_CIRCLE_INSIDE);
  EXPECT_EQ(gmCircumcircleTest(Pt3d(1, 1), tri), GM_CIRCLE_ON);
  EXPECT_EQ(gmCircumcircleTest(Pt3d(2, 2), tri), GM_CIRCLE_OUTSIDE);
  const Pt3d line[3] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(gmCircumcircleTest(Pt3d(0.5, 0.5), line), GM_CIRCLE_DEGENERATE);
}

TEST(GmPlanes, PlaneAndLinearWeights) {
  double a, b, c, d;
  gmPlaneFromPoints(Pt3d(0, 0, 1), Pt3d(1, 0, 1), Pt3d(0, 1, 1), a, b, c, d);
  EXPECT_DOUBLE_EQ(c, 1);
  EXPECT_DOUBLE_EQ(d, -1);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);

  const Pt3d p1(10, 20, 1), p2(14, 20, 2), p3(10, 26, 3);
  Pt3d origin, w;
  double coef[6];
  int axis = -1;
  EXPECT_EQ(gmLinearWeightsSetup(p1, p2, p3, Pt3d(0, 0, 1), origin, coef, axis, true), 0);
  EXPECT_EQ(axis, 2);
  EXPECT_EQ(origin, Pt3d(10, 20, 1));
  for (int i = 0; i < 3; ++i) {
    const Pt3d& v = i == 0 ? p1 : i == 1 ? p2 : p3;
    gmLinearWeights(v, origin, coef, axis, w);
    EXPECT_NEAR(w.x, i == 0 ? 1 : 0, 1e-12);
    EXPECT_NEAR(w.y, i == 1 ? 1 : 0, 1e-12);
    EXPECT_NEAR(w.z, i == 2 ? 1 : 0, 1e-12);
  }
  gmLinearWeights((p1 + p2 + p3) / 3.0, origin, coef, axis, w);
  EXPECT_NEAR(w.x, 1.0 / 3, 1e-12);
  EXPECT_NEAR(w.y, 1.0 / 3, 1e-12);
  EXPECT_NEAR(w.z, 1.0 / 3, 1e-12);
  // Outside the triangle a weight goes negative: no clamping.
  gmLinearWeights(Pt3d(20, 20), origin, coef, axis, w);
  EXPECT_LT(w.x, 0.0);

  // A vertical triangle in the x-z plane: weights come from x and z.
  const Pt3d v1(0, 5, 0), v2(4, 5, 0), v3(0, 5, 4);
  gmLinearWeightsSetup(v1, v2, v3, Pt3d(0, -1, 0), origin, coef, axis, true);
  EXPECT_EQ(axis, 1);
  gmLinearWeights(Pt3d(2, 123, 2), origin, coef, axis, w);
  EXPECT_NEAR(w.x, 0.0, 1e-12);
  EXPECT_NEAR(w.y, 0.5, 1e-12);
  EXPECT_NEAR(w.z, 0.5, 1e-12);

  // An axis outside 0 to 2 writes nothing.
  Pt3d untouched(7, 7, 7);
  gmLinearWeights(Pt3d(1, 1), origin, coef, 3, untouched);
  EXPECT_EQ(untouched, Pt3d(7, 7, 7));
}

TEST(GmSortAroundCenter, OrderFromStart) {
  const std::vector<Pt3d> pts{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  std::vector<int> idx;
  gmSortAroundCenter(pts, idx, 0);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 3}));
  gmSortAroundCenter(pts, idx, 2);
  EXPECT_EQ(idx, (std::vector<int>{2, 3, 0, 1}));
  gmSortAroundCenter(pts, idx, 17);
  EXPECT_EQ(idx, (std::vector<int>{3, 0, 1, 2}));
  gmSortAroundCenter({}, idx, 0);
  EXPECT_TRUE(idx.empty());
}

TEST(Pt, Arithmetic) {
  const Pt3d a(1, 2, 3), b(4, 5, 6);
  EXPECT_EQ(a + b, Pt3d(5, 7, 9));
  EXPECT_EQ(b - a, Pt3d(3, 3, 3));
  EXPECT_EQ(a * 2.0, Pt3d(2, 4, 6));
  EXPECT_EQ(2.0 * a, Pt3d(2, 4, 6));
  EXPECT_EQ(a * b, Pt3d(4, 10, 18));
  EXPECT_EQ(b / 2.0, Pt3d(2, 2.5, 3));
  EXPECT_NE(a, Pt3d(1, 2, 3.0000001));
  EXPECT_EQ(Pt2d(6, 9) / 3, Pt2d(2, 3));
  EXPECT_EQ(Pt2d(6, 9) / Pt2i(2, 3), Pt2d(3, 3));
  EXPECT_NE(Pt2i(1, 2), Pt2i(1, 3));
}

}  // namespace
}  // namespace uvo
