#include "meshing/polygon/MePolyOffsetter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"

namespace uvo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRowHeight = 0.866025403784;  // height of a unit equilateral triangle

double Rad(double a_deg) { return a_deg * kPi / 180.0; }

// ---- fan points of one vertex ---------------------------------------------

struct FanCase {
  std::string name;
  double angleDeg;  // counter-clockwise from the back edge to the forward edge
  double d1, d2;    // back and forward edge lengths
  // Expected fan points: angle from the back edge (degrees) and distance.
  std::vector<std::pair<double, double>> expected;
};

void PrintTo(const FanCase& row, std::ostream* os) { *os << row.name; }

class MePolyOffsetterFanTest : public ::testing::TestWithParam<FanCase> {};

TEST_P(MePolyOffsetterFanTest, FanPointsSitBetweenTheEdgeApexes) {
  const FanCase& c = GetParam();
  // Vertex at (3, 4), back edge along +x.
  const Pt3d pj(3.0, 4.0, 10.0);
  const Pt3d pa(3.0 + c.d1, 4.0, 20.0);
  const Pt3d pk(3.0 + c.d2 * std::cos(Rad(c.angleDeg)), 4.0 + c.d2 * std::sin(Rad(c.angleDeg)),
                0.0);
  double a = gmCcwAngleAtVertex(pa, pj, pk);
  if (std::fabs(a) <= 1e-5) a = 2.0 * kPi;  // a spike counts as a full turn
  const int type = static_cast<int>(std::lround(3.0 * a / kPi)) - 3;
  std::vector<Pt3d> fan;
  MePolyOffsetterImpl::AddVertexPoints(pa, pj, pk, a, type, fan);
  ASSERT_EQ(fan.size(), c.expected.size());
  for (std::size_t m = 0; m < fan.size(); ++m) {
    const double ang = c.expected[m].first, dist = c.expected[m].second;
    EXPECT_NEAR(fan[m].x, 3.0 + dist * std::cos(Rad(ang)), 1e-9) << "point " << m;
    EXPECT_NEAR(fan[m].y, 4.0 + dist * std::sin(Rad(ang)), 1e-9) << "point " << m;
    EXPECT_EQ(fan[m].z, 15.0);  // mean of the vertex and its predecessor
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyOffsetterFanTest,
    ::testing::Values(FanCase{"Straight", 180.0, 1.0, 1.0, {}},
                      FanCase{"Convex120", 120.0, 1.0, 1.0, {}},
                      FanCase{"Reflex240OnBisector", 240.0, 1.0, 3.0, {{120.0, 2.0 * kRowHeight}}},
                      FanCase{
                          "Reflex300", 300.0, 1.0, 1.0, {{120.0, kRowHeight}, {180.0, kRowHeight}}},
                      // Distance runs linearly from 0.866 d1 (90 degrees from the back edge)
                      // to 0.866 d2 (90 degrees from the forward edge).
                      FanCase{"Reflex300Graded",
                              300.0,
                              1.0,
                              2.0,
                              {{120.0, 1.25 * kRowHeight}, {180.0, 1.75 * kRowHeight}}},
                      FanCase{"Spike",
                              0.0,
                              1.0,
                              1.0,
                              {{120.0, kRowHeight}, {180.0, kRowHeight}, {240.0, kRowHeight}}},
                      FanCase{"ZeroLengthBackEdge", 300.0, 0.0, 1.0, {}}),
    [](const ::testing::TestParamInfo<FanCase>& a_info) { return a_info.param.name; });

// ---- whole loops ------------------------------------------------------------

// Regular polygon of `a_sides` corners on a circle of radius `a_r`, each side
// cut into `a_per` equal edges, starting at a corner; clockwise unless
// `a_ccw`.
std::vector<Pt3d> Regular(int a_sides, double a_side, int a_per, bool a_ccw) {
  const double r = a_side / (2.0 * std::sin(kPi / a_sides));
  std::vector<Pt3d> corners;
  for (int i = 0; i < a_sides; ++i) {
    const double t = 2.0 * kPi * i / a_sides;
    corners.emplace_back(r * std::cos(t), r * std::sin(t), 1.0);
  }
  std::vector<Pt3d> pts;
  for (int i = 0; i < a_sides; ++i) {
    const Pt3d& p = corners[static_cast<std::size_t>(i)];
    const Pt3d& q = corners[static_cast<std::size_t>((i + 1) % a_sides)];
    for (int k = 0; k < a_per; ++k) pts.push_back(p + (q - p) * (static_cast<double>(k) / a_per));
  }
  if (!a_ccw) {
    // Reversed, still starting at the first corner.
    std::reverse(pts.begin(), pts.end());
    std::rotate(pts.begin(), pts.end() - 1, pts.end());
  }
  return pts;
}

double DistanceToLoop(const std::vector<Pt3d>& a_loop, const Pt3d& a_p) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < a_loop.size(); ++i) {
    const Pt3d& a = a_loop[i];
    const Pt3d& b = a_loop[(i + 1) % a_loop.size()];
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((a_p.x - a.x) * dx + (a_p.y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(a.x + t * dx - a_p.x, a.y + t * dy - a_p.y));
  }
  return best;
}

struct LoopCase {
  std::string name;
  std::vector<Pt3d> loop;
  int loopType;
  std::size_t loopPoints;  // of the single offset loop
};

void PrintTo(const LoopCase& row, std::ostream* os) { *os << row.name; }

class MePolyOffsetterLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MePolyOffsetterLoopTest, OffsetIsOneRowAwayOnTheMeshingSide) {
  const LoopCase& c = GetParam();
  MePolyOffsetterOutput out;
  ASSERT_TRUE(MePolyOffsetter::Create()->OffsetPoly(c.loop, c.loopType, out, 1e-9));
  ASSERT_EQ(out.m_loops.size(), 1u);
  ASSERT_EQ(out.m_loopTypes, std::vector<std::int32_t>{c.loopType});
  const std::vector<std::uint32_t>& loop = out.m_loops[0];
  EXPECT_EQ(loop.size(), c.loopPoints);
  std::vector<Pt3d> pts;
  for (std::uint32_t i : loop) pts.push_back(out.m_pts.at(i));
  const double area = gmPolygonArea(pts.data(), pts.size());
  EXPECT_TRUE(c.loopType == HOLE_LOOP ? area > 0.0 : area < 0.0) << area;
  for (const Pt3d& p : pts) {
    EXPECT_NEAR(DistanceToLoop(c.loop, p), kRowHeight, 1e-6) << p.x << " " << p.y;
    EXPECT_EQ(p.z, 1.0);  // elevations travel with the points
    const int in = gmPointInPolygon(c.loop.data(), c.loop.size(), p.x, p.y, 1e-9);
    EXPECT_EQ(in, c.loopType == HOLE_LOOP ? -1 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyOffsetterLoopTest,
    ::testing::Values(
        // Corners of 60 degrees suppress the apexes of their edges; the
        // apexes next to each corner meet at one point.
        LoopCase{"StraightRunsOfATriangle", Regular(3, 10.0, 10, false), OUTER_LOOP, 21},
        // Corners of 120 degrees keep both apexes, which meet in pairs.
        LoopCase{"Convex120Corners", Regular(6, 4.0, 4, false), OUTER_LOOP, 18},
        // Grown hole: 240 degree corners on the meshing side give one fan
        // point each.
        LoopCase{"HoleWithReflexCorners", Regular(6, 4.0, 4, true), HOLE_LOOP, 30}),
    [](const ::testing::TestParamInfo<LoopCase>& a_info) { return a_info.param.name; });

TEST(MePolyOffsetterTest, NoOffsetLeavesTheOutputUntouched) {
  MePolyOffsetterOutput sentinel;
  sentinel.m_pts = {{7, 7, 7}};
  sentinel.m_loops = {{0}};
  sentinel.m_loopTypes = {HOLE_LOOP};
  const std::vector<std::vector<Pt3d>> inputs{
      {},
      {{0, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},  // two distinct points, closed
      Regular(3, 10.0, 1, false),         // outer triangle: no apex, no fan
  };
  BSHP<MePolyOffsetter> offsetter = MePolyOffsetter::Create();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    MePolyOffsetterOutput out = sentinel;
    EXPECT_FALSE(offsetter->OffsetPoly(inputs[i], OUTER_LOOP, out, 1e-9)) << "input " << i;
    EXPECT_EQ(out.m_pts, sentinel.m_pts);
    EXPECT_EQ(out.m_loops, sentinel.m_loops);
    EXPECT_EQ(out.m_loopTypes, sentinel.m_loopTypes);
  }
}

TEST(MePolyOffsetterTest, RepeatedClosingPointIsIgnored) {
  std::vector<Pt3d> open = Regular(6, 4.0, 4, false);
  std::vector<Pt3d> closed = open;
  closed.push_back(open.front() + Pt3d(1e-12, 0.0, 0.0));
  BSHP<MePolyOffsetter> offsetter = MePolyOffsetter::Create();
  MePolyOffsetterOutput a, b;
  ASSERT_TRUE(offsetter->OffsetPoly(open, OUTER_LOOP, a, 1e-9));
  ASSERT_TRUE(offsetter->OffsetPoly(closed, OUTER_LOOP, b, 1e-9));
  EXPECT_EQ(a.m_loops, b.m_loops);
  ASSERT_EQ(a.m_pts.size(), b.m_pts.size());
  for (std::size_t i = 0; i < a.m_pts.size(); ++i) {
    EXPECT_NEAR(a.m_pts[i].x, b.m_pts[i].x, 1e-9);
    EXPECT_NEAR(a.m_pts[i].y, b.m_pts[i].y, 1e-9);
  }
}

TEST(MePolyOffsetterTest, ConcaveNotchSplitsOffsetIntoClockwiseLoops) {
  // A clockwise 10 x 4 rectangle with a deep slot from the top that leaves a
  // neck of 0.6 at the bottom; edges of about 0.5 give rows of about 0.43, so
  // the rows of both sides of the neck cross and the offset falls apart into
  // separate clockwise loops.
  std::vector<Pt3d> loop;
  auto run = [&loop](Pt3d a_from, Pt3d a_to, int a_n) {
    for (int k = 0; k < a_n; ++k)
      loop.push_back(a_from + (a_to - a_from) * (static_cast<double>(k) / a_n));
  };
  run({0, 0, 0}, {0, 4, 0}, 4);
  run({0, 4, 0}, {4.5, 4, 0}, 9);
  run({4.5, 4, 0}, {4.5, 0.6, 0}, 7);
  run({4.5, 0.6, 0}, {5.5, 0.6, 0}, 2);
  run({5.5, 0.6, 0}, {5.5, 4, 0}, 7);
  run({5.5, 4, 0}, {10, 4, 0}, 9);
  run({10, 4, 0}, {10, 0, 0}, 4);
  run({10, 0, 0}, {0, 0, 0}, 20);
  MePolyOffsetterOutput out;
  ASSERT_TRUE(MePolyOffsetter::Create()->OffsetPoly(loop, OUTER_LOOP, out, 1e-9));
  ASSERT_GE(out.m_loops.size(), 2u);
  for (std::size_t l = 0; l < out.m_loops.size(); ++l) {
    std::vector<Pt3d> pts;
    for (std::uint32_t i : out.m_loops[l]) pts.push_back(out.m_pts.at(i));
    EXPECT_LE(gmPolygonArea(pts.data(), pts.size()), 0.0) << "loop " << l;
    for (const Pt3d& p : pts)
      EXPECT_EQ(gmPointInPolygon(loop.data(), loop.size(), p.x, p.y, 1e-9), 1);
  }
}

TEST(MePolyOffsetterTest, LoopsStartAtSharedOrCleanerMadePoints) {
  MePolyOffsetterOutput rec;
  rec.m_pts.resize(21);
  rec.m_loops = {{0, 1, 2, 3}, {4, 5, 2, 6}, {7, 8, 20}, {9, 10, 11}};
  rec.m_loopTypes.assign(4, OUTER_LOOP);
  MePolyOffsetterImpl::RotateLoopsToSharedPts(rec, 20);
  EXPECT_EQ(rec.m_loops, (std::vector<std::vector<std::uint32_t>>{
                             {2, 3, 0, 1}, {2, 6, 4, 5}, {20, 7, 8}, {9, 10, 11}}));
}

}  // namespace
}  // namespace uvo
