#include "meshing/polygon/MeMeshUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/tin/TrTin.h"
#include "meshing/polygon/detail/MeSmoothData.h"

namespace uvo {
namespace {

namespace fs = std::filesystem;

// Failed conditions go to the log file; keep it in a scratch folder.
class MeMeshUtilsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_scratch = fs::temp_directory_path() / ("kyr_mesmooth_" + std::to_string(::getpid()));
    fs::create_directories(s_scratch);
    UvLog::SetFileNameProvider([] { return (s_scratch / "debug.log").string(); });
  }
  static void TearDownTestSuite() {
    UvLog::SetFileNameProvider(nullptr);
    std::error_code ec;
    fs::remove_all(s_scratch, ec);
  }
  static fs::path s_scratch;
};
fs::path MeMeshUtilsTest::s_scratch;

BSHP<TrTin> MakeTin(std::vector<Pt3d> a_pts, std::vector<int> a_tris) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(std::move(a_pts)));
  tin->SetTriangles(std::make_shared<std::vector<int>>(std::move(a_tris)));
  tin->BuildTrisAdjToPts();
  return tin;
}

// An n by n grid of jittered points (spacing about 1), two CCW triangles per
// cell, so edges have many different lengths.
BSHP<TrTin> JitteredGrid(int a_n, unsigned a_seed) {
  std::mt19937 rng(a_seed);
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  std::vector<Pt3d> pts;
  for (int j = 0; j < a_n; ++j)
    for (int i = 0; i < a_n; ++i) pts.emplace_back(i + jitter(rng), j + jitter(rng), 0.0);
  std::vector<int> tris;
  for (int j = 0; j + 1 < a_n; ++j)
    for (int i = 0; i + 1 < a_n; ++i) {
      const int a = j * a_n + i, b = a + 1, c = a + a_n + 1, d = a + a_n;
      tris.insert(tris.end(), {a, b, c, a, c, d});
    }
  return MakeTin(std::move(pts), std::move(tris));
}

// Independent reference: the tightest values that satisfy every TIN edge,
// found by relaxing all edges until nothing changes (Bellman-Ford). With
// a_fromBelow values only rise: v[b] >= v[a] - g * L; else only fall:
// v[b] <= v[a] + g * L.
std::vector<double> RelaxEdges(const TrTin& a_tin, std::vector<double> a_vals, double a_g,
                               bool a_fromBelow) {
  const auto& pts = a_tin.Points();
  const auto& tris = a_tin.Triangles();
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t t = 0; t < tris.size(); t += 3)
      for (int e = 0; e < 3; ++e)
        for (int dir = 0; dir < 2; ++dir) {
          int a = tris[t + e], b = tris[t + (e + 1) % 3];
          if (dir) std::swap(a, b);
          const double len = std::hypot(pts[a].x - pts[b].x, pts[a].y - pts[b].y);
          const double bound = a_fromBelow ? a_vals[a] - a_g * len : a_vals[a] + a_g * len;
          if (a_fromBelow ? a_vals[b] < bound - 1e-12 : a_vals[b] > bound + 1e-12) {
            a_vals[b] = bound;
            changed = true;
          }
        }
  }
  return a_vals;
}

struct SweepCase {
  const char* name;
  bool isSize;
  int anchor;
  double param;  // size ratio or maximum slope
};

void PrintTo(const SweepCase& row, std::ostream* os) { *os << row.name; }

class MeSmoothSweepTest : public MeMeshUtilsTest,
                          public ::testing::WithParamInterface<SweepCase> {};

// Sizes grow by L ln(percentGrowth) per edge and elevations by slope L, so
// both forms must give the reference's tightest bound from the anchored side.
TEST_P(MeSmoothSweepTest, MatchesEdgeRelaxationReference) {
  const SweepCase& c = GetParam();
  BSHP<TrTin> tin = JitteredGrid(9, 7);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> val(0.05f, 8.0f);
  std::vector<float> in(static_cast<size_t>(tin->NumPoints()));
  for (float& v : in) v = val(rng);
  const double minSize = 0.5;

  std::vector<float> out{42.0f};
  if (c.isSize)
    MeMeshUtils::SmoothSizeFunction(tin, in, c.param, minSize, c.anchor, {}, out);
  else
    MeMeshUtils::SmoothElevBySlope(tin, in, c.param, c.anchor, {}, out);

  std::vector<double> start(in.begin(), in.end());
  if (c.isSize)
    for (double& v : start) v = std::max(v, minSize);
  const double g = c.isSize ? std::log(std::sqrt(1.0 / c.param)) : c.param;
  const std::vector<double> expect = RelaxEdges(*tin, start, g, c.anchor == 1);
  ASSERT_EQ(out.size(), in.size());
  int changed = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_NEAR(out[i], expect[i], 1e-4 * (1.0 + std::fabs(expect[i]))) << "point " << i;
    if (out[i] != in[i]) ++changed;
  }
  EXPECT_GT(changed, 0) << "the input should need smoothing";
}

INSTANTIATE_TEST_SUITE_P(Forms, MeSmoothSweepTest,
                         ::testing::Values(SweepCase{"SizeUpward", true, 0, 0.5},
                                           SweepCase{"SizeDownward", true, 1, 0.7},
                                           SweepCase{"SizeRatioOneUpward", true, 0, 1.0},
                                           SweepCase{"SizeRatioOneDownward", true, 1, 1.0},
                                           SweepCase{"ElevCutPeaks", false, 0, 0.8},
                                           SweepCase{"ElevFillPits", false, 1, 1.5}),
                         [](const ::testing::TestParamInfo<SweepCase>& a_info) {
                           return a_info.param.name;
                         });

// A ratio of 1 allows no growth: every point of a connected TIN takes the
// anchored extreme, and nothing turns into NaN.
TEST_F(MeMeshUtilsTest, SizeRatioOneSpreadsAnchoredSize) {
  BSHP<TrTin> tin = JitteredGrid(4, 3);
  std::vector<float> in(16);
  for (size_t i = 0; i < in.size(); ++i) in[i] = 2.0f + 0.5f * static_cast<float>(i);
  std::vector<float> up, down;
  MeMeshUtils::SmoothSizeFunction(tin, in, 1.0, 1.0, 0, {}, up);
  MeMeshUtils::SmoothSizeFunction(tin, in, 1.0, 1.0, 1, {}, down);
  ASSERT_EQ(up.size(), in.size());
  ASSERT_EQ(down.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_FLOAT_EQ(up[i], 2.0f);
    EXPECT_FLOAT_EQ(down[i], 9.5f);
  }
}

// Only flagged points pass limits on; the flag list must match the points.
TEST_F(MeMeshUtilsTest, PointFlags) {
  // Point 0 is low; 1 and 2 stand at distance 1 from it.
  BSHP<TrTin> tin = MakeTin({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  const std::vector<float> in{0.0f, 10.0f, 10.0f};
  std::vector<float> out;
  MeMeshUtils::SmoothElevBySlope(tin, in, 1.0, 0, {}, out);
  EXPECT_EQ(out, (std::vector<float>{0.0f, 1.0f, 1.0f}));
  MeMeshUtils::SmoothElevBySlope(tin, in, 1.0, 0, {false, true, true}, out);
  EXPECT_EQ(out, in);
  MeMeshUtils::SmoothElevBySlope(tin, in, 1.0, 0, {true, true}, out);
  EXPECT_TRUE(out.empty());

  // An unflagged point below the minimum size stays there unless a flagged
  // neighbour's pass raises it.
  const std::vector<float> sizes{0.1f, 0.2f, 0.3f};
  MeMeshUtils::SmoothSizeFunction(tin, sizes, 0.5, 1.0, 0, {false, false, false}, out);
  EXPECT_EQ(out, sizes);
  MeMeshUtils::SmoothSizeFunction(tin, sizes, 0.5, 1.0, 0, {true, false, false}, out);
  EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

// An anchor other than 0 or 1 limits no neighbour; sizes still get the floor.
TEST_F(MeMeshUtilsTest, OtherAnchorOnlyAppliesMinimumSize) {
  BSHP<TrTin> tin = MakeTin({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  const std::vector<float> in{0.2f, 9.0f, 3.0f};
  std::vector<float> out;
  MeMeshUtils::SmoothElevBySlope(tin, in, 0.1, 2, {}, out);
  EXPECT_EQ(out, in);
  MeMeshUtils::SmoothSizeFunction(tin, in, 0.5, 1.0, -1, {true, true, false}, out);
  EXPECT_EQ(out, (std::vector<float>{1.0f, 9.0f, 3.0f}));
}

struct RejectCase {
  const char* name;
  bool isSize;
  std::vector<float> values;
  double param;  // size ratio or slope
  double minSize;
};

void PrintTo(const RejectCase& row, std::ostream* os) { *os << row.name; }

class MeSmoothRejectTest : public MeMeshUtilsTest,
                           public ::testing::WithParamInterface<RejectCase> {};

TEST_P(MeSmoothRejectTest, LeavesOutputEmpty) {
  const RejectCase& c = GetParam();
  BSHP<TrTin> tin = MakeTin({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  std::vector<float> out{1.0f, 2.0f};
  if (c.isSize)
    MeMeshUtils::SmoothSizeFunction(tin, c.values, c.param, c.minSize, 0, {}, out);
  else
    MeMeshUtils::SmoothElevBySlope(tin, c.values, c.param, 0, {}, out);
  EXPECT_TRUE(out.empty());
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Inputs, MeSmoothRejectTest,
    ::testing::Values(RejectCase{"EmptySizes", true, {}, 0.5, 1.0},
                      RejectCase{"ZeroRatio", true, {1, 2, 3}, 0.0, 1.0},
                      RejectCase{"NaNRatio", true, {1, 2, 3}, kNaN, 1.0},
                      RejectCase{"ZeroMinSize", true, {1, 2, 3}, 0.5, 0.0},
                      RejectCase{"NegativeMinSize", true, {1, 2, 3}, 0.5, -1.0},
                      RejectCase{"SizesNotPerPoint", true, {1, 2}, 0.5, 1.0},
                      RejectCase{"EmptyElevations", false, {}, 1.0, 0.0},
                      RejectCase{"ZeroSlope", false, {1, 2, 3}, 0.0, 0.0},
                      RejectCase{"NegativeSlope", false, {1, 2, 3}, -1.0, 0.0},
                      RejectCase{"ElevationsNotPerPoint", false, {1, 2, 3, 4}, 1.0, 0.0}),
    [](const ::testing::TestParamInfo<RejectCase>& a_info) { return a_info.param.name; });

struct StopCase {
  const char* name;
  std::vector<Pt3d> pts;
  bool isSize;
  int anchor;
  double param;
  std::vector<float> values;  // all at or above the minimum size of 1
};

void PrintTo(const StopCase& row, std::ostream* os) { *os << row.name; }

class MeSmoothStopTest : public MeMeshUtilsTest, public ::testing::WithParamInterface<StopCase> {};

// A limit on the wrong side of the visited value stops the sweep at the
// first neighbour, before any value changes (without the stop, point 2
// would be limited).
TEST_P(MeSmoothStopTest, StopsAtFirstNeighbour) {
  const StopCase& c = GetParam();
  BSHP<TrTin> tin = MakeTin(c.pts, {0, 1, 2});
  std::vector<float> out;
  if (c.isSize)
    MeMeshUtils::SmoothSizeFunction(tin, c.values, c.param, 1.0, c.anchor, {}, out);
  else
    MeMeshUtils::SmoothElevBySlope(tin, c.values, c.param, c.anchor, {}, out);
  EXPECT_EQ(out, c.values);
}

const std::vector<Pt3d> kTri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<Pt3d> kCoincident{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
INSTANTIATE_TEST_SUITE_P(
    Limits, MeSmoothStopTest,
    ::testing::Values(StopCase{"RatioAboveOneUpward", kTri, true, 0, 2.0, {1, 5, 5}},
                      StopCase{"RatioAboveOneDownward", kTri, true, 1, 2.0, {5, 1, 1}},
                      StopCase{"CoincidentElevDownward", kCoincident, false, 1, 1.0, {5, 0, 0}},
                      StopCase{"CoincidentAtMinSizeUpward", kCoincident, true, 0, 0.5, {1, 5, 5}}),
    [](const ::testing::TestParamInfo<StopCase>& a_info) { return a_info.param.name; });

TEST_F(MeMeshUtilsTest, CalcMaxSizeGrowsByLogOfPercentGrowth) {
  std::vector<float> vals, out;
  std::vector<bool> flags;
  SmoothData data(nullptr, vals, 0, flags, out);
  data.m_isSize = true;
  data.m_percentGrowth = std::sqrt(1.0 / 0.25);
  data.m_logPercentGrowth = std::log(data.m_percentGrowth);
  data.m_scaleFactor = (data.m_percentGrowth - 1.0) / data.m_logPercentGrowth;
  double result = 0.0;
  ASSERT_TRUE(data.CalcMaxSize(3.0, 2.0f, result));
  EXPECT_NEAR(result, 2.0 + 3.0 * std::log(2.0), 1e-12);
  // Shrinking growth below a size reachable over the length has no result.
  data.m_percentGrowth = 0.5;
  data.m_logPercentGrowth = std::log(0.5);
  data.m_scaleFactor = (0.5 - 1.0) / data.m_logPercentGrowth;
  EXPECT_FALSE(data.CalcMaxSize(100.0, 1.0f, result));

  data.m_isSize = false;
  data.m_maxSlope = 0.25;
  ASSERT_TRUE(data.CalcMaxSize(4.0, -1.0f, result));
  EXPECT_DOUBLE_EQ(result, 0.0);
}

// One vector as input and output must not lose the input.
TEST_F(MeMeshUtilsTest, InputMayBeTheOutput) {
  BSHP<TrTin> tin = MakeTin({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  std::vector<float> vals{0.0f, 10.0f, 10.0f};
  MeMeshUtils::SmoothElevBySlope(tin, vals, 2.0, 0, {}, vals);
  EXPECT_EQ(vals, (std::vector<float>{0.0f, 2.0f, 2.0f}));
}

}  // namespace
}  // namespace uvo
