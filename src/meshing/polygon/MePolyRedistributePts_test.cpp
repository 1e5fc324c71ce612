#include "meshing/polygon/MePolyRedistributePts.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/interp/InterpLinear.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"

namespace uvo {
namespace {

namespace fs = std::filesystem;

// The program log of these tests goes to a scratch folder.
class RedistScratchLog : public ::testing::Environment {
 public:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("kyr_meredist_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    const std::string path = (m_dir / "debug.log").string();
    UvLog::SetFileNameProvider([path] { return path; });
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

 private:
  fs::path m_dir;
};
const bool kRedistLogInstalled = (::testing::AddGlobalTestEnvironment(new RedistScratchLog), true);

// A size function of constant value over a box with two triangles.
BSHP<InterpBase> ConstantSizeFunction(double a_size, double a_xmax = 100, double a_ymax = 100) {
  auto pts = std::make_shared<std::vector<Pt3d>>(std::vector<Pt3d>{
      {-1, -1, a_size}, {a_xmax, -1, a_size}, {a_xmax, a_ymax, a_size}, {-1, a_ymax, a_size}});
  auto tris = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 0, 2, 3});
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  interp->SetScalars(std::make_shared<std::vector<float>>(4, static_cast<float>(a_size)));
  return interp;
}

std::vector<double> Spacings(const std::vector<Pt3d>& a_pts) {
  std::vector<double> d;
  for (std::size_t i = 0; i + 1 < a_pts.size(); ++i)
    d.push_back(gmDistance2D(a_pts[i], a_pts[i + 1]));
  return d;
}

void ExpectPoints(const std::vector<Pt3d>& a_actual, const std::vector<Pt3d>& a_expected) {
  ASSERT_EQ(a_actual.size(), a_expected.size());
  for (std::size_t i = 0; i < a_actual.size(); ++i) {
    EXPECT_NEAR(a_actual[i].x, a_expected[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(a_actual[i].y, a_expected[i].y, 1e-9) << "point " << i;
    EXPECT_NEAR(a_actual[i].z, a_expected[i].z, 1e-9) << "point " << i;
  }
}

MePolyOffsetterOutput OneLoop(const std::vector<Pt3d>& a_pts, int a_type) {
  MePolyOffsetterOutput rec;
  rec.m_pts = a_pts;
  rec.m_loops.emplace_back();
  for (std::uint32_t i = 0; i < a_pts.size(); ++i) rec.m_loops.back().push_back(i);
  rec.m_loopTypes.push_back(a_type);
  return rec;
}

// Clockwise 10 x 10 square.
const std::vector<Pt3d> kSquare{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};

TEST(MePolyRedistributePts, NearlyUniformPolygonSetsConstantSizeAndKeepsElevations) {
  auto redist = MePolyRedistributePts::Create();
  // Edges 10 and 10.4 differ by 4 %: the constant size is their mean, 10.2.
  redist->UsePolygonSizes({{0, 0, 0}, {0, 10, 0}, {10.4, 10, 0}, {10.4, 0, 0}}, {}, 1.0);
  const auto out = redist->Redistribute({{0, 0, 0}, {51, 0, 10.2}});
  ExpectPoints(out, {{0, 0, 0},
                     {10.2, 0, 2.04},
                     {20.4, 0, 4.08},
                     {30.6, 0, 6.12},
                     {40.8, 0, 8.16},
                     {51, 0, 10.2}});
  // The input is left alone.
  auto again = redist->Redistribute({{0, 0, 0}, {51, 0, 10.2}});
  EXPECT_EQ(again.size(), out.size());
}

TEST(MePolyRedistributePts, ElevationsFollowEveryInputSegment) {
  auto redist = MePolyRedistributePts::Create();
  redist->UseConstantSize(5.0);
  const auto out = redist->Redistribute({{0, 0, 1}, {10, 0, 3}, {10, 10, 3}, {0, 10, -7}});
  ExpectPoints(
      out, {{0, 0, 1}, {5, 0, 2}, {10, 0, 3}, {10, 5, 3}, {10, 10, 3}, {5, 10, -2}, {0, 10, -7}});
}

TEST(MePolyRedistributePts, ConstantSizeWithoutBiasOverridesSizeFunction) {
  auto redist = MePolyRedistributePts::Create();
  redist->UseSizeFunction(ConstantSizeFunction(1.0));
  redist->UseConstantSize(10.0);
  const auto out = redist->Redistribute({{0, 5, 0}, {40, 5, 0}});
  for (double d : Spacings(out)) EXPECT_NEAR(d, 10.0, 1e-9);
  EXPECT_EQ(out.size(), 5u);
}

TEST(MePolyRedistributePts, SizeFunctionWinsOverConstantBiasAtEveryLayer) {
  auto redist = MePolyRedistributePts::Create();
  redist->UseSizeFunction(ConstantSizeFunction(2.0));
  redist->UseConstantSize(10.0);
  redist->UseConstantBias(0.5);
  const MePolyOffsetterOutput loop = OneLoop(kSquare, OUTER_LOOP);
  for (int layer : {1, 4}) {
    MePolyOffsetterOutput out;
    redist->RedistributeLoops(loop, out, layer);
    ASSERT_EQ(out.m_loops.size(), 1u) << "layer " << layer;
    // Perimeter 40 at size 2.
    EXPECT_EQ(out.m_loops[0].size(), 20u) << "layer " << layer;
    for (std::size_t i = 0; i < out.m_pts.size(); ++i) {
      EXPECT_NEAR(gmDistance2D(out.m_pts[i], out.m_pts[(i + 1) % out.m_pts.size()]), 2.0, 1e-6);
    }
  }
}

TEST(MePolyRedistributePts, SizeFunctionCrossingsStayOnThePolyline) {
  // The open polyline crosses the diagonal of the size function's box; its
  // end stays its end and no point comes back along the closing chord.
  auto redist = MePolyRedistributePts::Create();
  redist->UseSizeFunction(ConstantSizeFunction(3.0, 30, 30));
  const auto out = redist->Redistribute({{0, 20, 0}, {24, 20, 0}, {24, 8, 0}});
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out.back(), Pt3d(24, 8, 0));
  for (std::size_t i = 1; i + 1 < out.size(); ++i) {
    const bool onFirst = std::abs(out[i].y - 20) < 1e-9 && out[i].x >= 0 && out[i].x <= 24;
    const bool onSecond = std::abs(out[i].x - 24) < 1e-9 && out[i].y >= 8 && out[i].y <= 20;
    EXPECT_TRUE(onFirst || onSecond) << out[i].x << " " << out[i].y;
  }
  for (double d : Spacings(out)) EXPECT_NEAR(d, 3.0, 1e-6);
}

TEST(MePolyRedistributePts, PolygonSpacingGradesBetweenFineAndCoarseEdges) {
  // Fine edges (1) on the left, coarse edges (4) on the right.
  std::vector<Pt3d> outer;
  for (int y = 0; y < 8; ++y) outer.emplace_back(0, y, 0);
  for (int x = 0; x < 16; x += 4) outer.emplace_back(x, 8, 0);
  for (int y = 8; y > 0; y -= 4) outer.emplace_back(16, y, 0);
  for (int x = 16; x > 0; x -= 4) outer.emplace_back(x, 0, 0);
  auto redist = MePolyRedistributePts::Create();
  redist->UsePolygonSizes(outer, {}, 1.0);
  const auto out = redist->Redistribute({{0.5, 4, 0}, {15.5, 4, 0}});
  const auto d = Spacings(out);
  ASSERT_GE(d.size(), 3u);
  for (double s : d) {
    EXPECT_GE(s, 1.0 - 1e-9);
    EXPECT_LE(s, 4.0 + 1e-9);
  }
  EXPECT_LT(d.front(), d.back());
}

// Fine edges (1) on the left side x = 0, coarse edges (4) elsewhere.
std::vector<Pt3d> FineLeftRectangle() {
  std::vector<Pt3d> outer;
  for (int y = 0; y < 8; ++y) outer.emplace_back(0, y, 0);
  for (int x = 0; x < 16; x += 4) outer.emplace_back(x, 8, 0);
  for (int y = 8; y > 0; y -= 4) outer.emplace_back(16, y, 0);
  for (int x = 16; x > 0; x -= 4) outer.emplace_back(x, 0, 0);
  return outer;
}

// Spacings along a line across the fine-left rectangle from the fine side
// to the coarse one, respaced with a constant size.
std::vector<double> SpacingsAcross(double a_constant) {
  auto redist = MePolyRedistributePts::Create();
  redist->UsePolygonSizes(FineLeftRectangle(), {}, 1.0);
  redist->UseConstantSize(a_constant);
  return Spacings(redist->Redistribute({{0.5, 4, 0}, {15.5, 4, 0}}));
}

TEST(MePolyRedistributePts, ConstantSizeGrowsFromFinerPolygonSpacing) {
  // Near the fine side the points follow its spacing instead of jumping to
  // the constant size, and the spacing grows steadily up to the constant
  // size, never beyond it.
  const std::vector<double> d = SpacingsAcross(4.0);
  ASSERT_GE(d.size(), 5u);
  EXPECT_LT(d.front(), 1.5);
  EXPECT_GE(d.front(), 1.0 - 1e-9);
  for (std::size_t i = 0; i < d.size(); ++i) {
    EXPECT_LE(d[i], 4.0 + 1e-6) << i;
    if (i > 0) {
      EXPECT_LT(d[i], 1.5 * d[i - 1]) << i;
    }
  }
  // Growing about a fifth of the distance, it passes 2.5 within the 15 units.
  EXPECT_GT(*std::max_element(d.begin(), d.end()), 2.5);
  // A constant size at or under the finest spacing is used as it is.
  for (double s : SpacingsAcross(1.0)) EXPECT_NEAR(s, 1.0, 1e-9);
}

struct RedistLoopCase {
  const char* name;
  std::vector<Pt3d> loop;
  double size;
  std::vector<Pt3d> expected;  // empty: the loop vanishes
};

void PrintTo(const RedistLoopCase& row, std::ostream* os) { *os << row.name; }

class MePolyRedistributeLoops : public ::testing::TestWithParam<RedistLoopCase> {};

TEST_P(MePolyRedistributeLoops, PlacesPointsOrDropsLoop) {
  const RedistLoopCase& c = GetParam();
  auto redist = MePolyRedistributePts::Create();
  redist->UseConstantSize(c.size);
  MePolyOffsetterOutput out;
  out.m_pts.assign(3, Pt3d(99, 99, 99));  // stale content goes
  redist->RedistributeLoops(OneLoop(c.loop, HOLE_LOOP), out, 1);
  if (c.expected.empty()) {
    EXPECT_TRUE(out.m_pts.empty());
    EXPECT_TRUE(out.m_loops.empty());
    EXPECT_TRUE(out.m_loopTypes.empty());
    return;
  }
  ASSERT_EQ(out.m_loops.size(), 1u);
  EXPECT_EQ(out.m_loopTypes, (std::vector<std::int32_t>{HOLE_LOOP}));
  std::vector<Pt3d> pts;
  for (auto i : out.m_loops[0]) pts.push_back(out.m_pts[i]);
  ExpectPoints(pts, c.expected);
}

const double kThird = 10.0 / 3.0;

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyRedistributeLoops,
    ::testing::Values(
        RedistLoopCase{"CornersAtEqualSize", kSquare, 10.0, kSquare},
        RedistLoopCase{"MidpointsAtHalfSize",
                       kSquare,
                       5.0,
                       {{0, 0, 0},
                        {0, 5, 0},
                        {0, 10, 0},
                        {5, 10, 0},
                        {10, 10, 0},
                        {10, 5, 0},
                        {10, 0, 0},
                        {5, 0, 0}}},
        RedistLoopCase{"ShorterThanOneSpacing", kSquare, 100.0, {}},
        // Perimeter 40 at size 25 leaves two parameters; four segments make a triangle.
        RedistLoopCase{"FourSegmentsBecomeTriangle",
                       kSquare,
                       25.0,
                       {{0, 0, 0}, {kThird, 10, 0}, {10, kThird, 0}}},
        RedistLoopCase{
            "ThreeSegmentsVanish", {{0, 0, 0}, {5, 8.660254037844386, 0}, {10, 0, 0}}, 25.0, {}},
        RedistLoopCase{"CoincidentPointsVanish", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 1.0, {}}),
    [](const ::testing::TestParamInfo<RedistLoopCase>& a_info) {
      return std::string(a_info.param.name);
    });

TEST(MePolyRedistributePts, LoopsKeepOrderAndTypesAndShareNoPoints) {
  MePolyOffsetterOutput in;
  // Two squares sharing the corner (10, 10), the second a hole.
  in.m_pts = {{0, 0, 0},   {0, 10, 0},  {10, 10, 0}, {10, 0, 0},
              {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  in.m_loops = {{0, 1, 2, 3}, {2, 4, 5, 6}};
  in.m_loopTypes = {ISLAND_LOOP, HOLE_LOOP};
  auto redist = MePolyRedistributePts::Create();
  redist->UseConstantSize(10.0);
  MePolyOffsetterOutput out;
  redist->RedistributeLoops(in, out, 2);
  EXPECT_EQ(out.m_loopTypes, in.m_loopTypes);
  ASSERT_EQ(out.m_loops.size(), 2u);
  EXPECT_EQ(out.m_pts.size(), 8u);
  EXPECT_EQ(out.m_loops[0], (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(out.m_loops[1], (std::vector<std::uint32_t>{4, 5, 6, 7}));
  EXPECT_EQ(out.m_pts[2], out.m_pts[4]);
}

TEST(MePolyRedistributePts, ConstantBiasPullsPolygonSizesTowardsConstant) {
  // Boundary spacing 2 everywhere but near-uniform rule off (one long edge).
  std::vector<Pt3d> outer;
  for (int y = 0; y < 20; y += 2) outer.emplace_back(0, y, 0);
  for (int x = 0; x < 20; x += 2) outer.emplace_back(x, 20, 0);
  outer.emplace_back(20, 20, 0);
  outer.emplace_back(20, 0, 0);
  auto spacingAtLayer = [&outer](int a_layer) {
    auto redist = MePolyRedistributePts::Create();
    redist->UsePolygonSizes(outer, {}, 1.0);
    redist->UseConstantSize(8.0);
    redist->UseConstantBias(0.5);
    MePolyOffsetterOutput out;
    redist->RedistributeLoops(OneLoop({{1, 1, 0}, {1, 9, 0}, {9, 9, 0}, {9, 1, 0}}, OUTER_LOOP),
                              out, a_layer);
    return 32.0 / static_cast<double>(out.m_pts.size());
  };
  const double s0 = spacingAtLayer(0);
  const double s1 = spacingAtLayer(1);
  const double s8 = spacingAtLayer(8);
  EXPECT_LT(s0, s1);
  EXPECT_LT(s1, s8);
  EXPECT_NEAR(s8, 8.0, 1e-9);
}

TEST(MePolyRedistributePts, WithoutSizeSourceUsesMeanSegmentLength) {
  auto redist = MePolyRedistributePts::Create();
  // Segments 5, 10 and 15: the mean 10 becomes the constant size and stays.
  const auto out = redist->Redistribute({{0, 0, 0}, {5, 0, 0}, {15, 0, 0}, {30, 0, 0}});
  ExpectPoints(out, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  const auto later = redist->Redistribute({{0, 0, 0}, {40, 0, 0}});
  EXPECT_EQ(later.size(), 5u);
}

TEST(MePolyRedistributePts, NonPositiveSizesFallBackToMeanSegmentLength) {
  for (double size : {0.0, -5.0}) {
    auto redist = MePolyRedistributePts::Create();
    redist->UseConstantSize(size);
    ExpectPoints(redist->Redistribute({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}}),
                 {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  }
}

}  // namespace
}  // namespace uvo
