#include "geom/interp/NodalFunc.h"

#include <gtest/gtest.h>

#include <boost/dynamic_bitset.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>

#include "core/diag/UvLog.h"
#include "geom/interp/detail/InterpTestFixture.h"
#include "geom/search/GmPtSearch.h"

namespace uvo {
namespace {

const char* const kFitError =
    "Error computing nodal functions. Increase the number of points used for nodal function "
    "calculation.";

// Each test runs with a scratch diagnostics folder and an empty message list.
class NodalFuncTest : public testing::InterpScratchTest {
 protected:
  int FitErrorCount() {
    int n = 0;
    for (const auto& m : UvLog::Instance()->TakeCollected()) {
      if (m.second.find(kFitError) != std::string::npos) ++n;
    }
    return n;
  }
};

// Irregular but deterministic scatter in [0, 10]^2 (or ^3).
std::vector<Pt3d> Scatter(int n, bool z) {
  std::vector<Pt3d> pts;
  for (int i = 0; i < n; ++i) {
    double x = std::fmod(i * 0.6180339887 * 10.0, 10.0);
    double y = std::fmod(i * 0.7548776662 * 10.0 + 0.3 * (i % 7), 10.0);
    double zz = z ? std::fmod(i * 0.5698402910 * 10.0 + 0.1 * (i % 5), 10.0) : 0.0;
    pts.emplace_back(x, y, zz);
  }
  return pts;
}

BSHP<GmPtSearch> Search(const BSHP<std::vector<Pt3d>>& pts, bool twoD) {
  BSHP<GmPtSearch> s = GmPtSearch::New(twoD);
  s->SetPoints(pts);
  return s;
}

TEST(InterpIdwWeights, ClassicPowerTwoGivesInverseSquareShares) {
  std::vector<double> w;
  interpIdwWeights({1.0, 4.0}, 2.0, false, w);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_DOUBLE_EQ(w[0], 0.8);
  EXPECT_DOUBLE_EQ(w[1], 0.2);
  // Power 3 goes through the general power branch: 1/d^3.
  interpIdwWeights({1.0, 4.0}, 3.0, false, w);
  EXPECT_DOUBLE_EQ(w[0], 8.0 / 9.0);
  EXPECT_DOUBLE_EQ(w[1], 1.0 / 9.0);
}

TEST(InterpIdwWeights, ModifiedShepardZeroesFarthestAndFallsBackToEqualShares) {
  std::vector<double> w;
  interpIdwWeights({1.0, 4.0, 16.0}, 2.0, true, w);
  ASSERT_EQ(w.size(), 3u);
  // R = 4: ((4-1)/4)^2 = 9/16, ((4-2)/8)^2 = 1/16, 0.
  EXPECT_DOUBLE_EQ(w[0], 0.9);
  EXPECT_DOUBLE_EQ(w[1], 0.1);
  EXPECT_DOUBLE_EQ(w[2], 0.0);
  interpIdwWeights({4.0, 4.0, 4.0, 4.0}, 2.0, true, w);
  for (double v : w) EXPECT_DOUBLE_EQ(v, 0.25);
}

TEST(InterpIdwWeights, CoincidentCandidateAndDegenerateInputs) {
  std::vector<double> w;
  // A candidate at the target weighs as if 1e10 away squared.
  interpIdwWeights({0.0, 1.0}, 2.0, false, w);
  EXPECT_DOUBLE_EQ(w[0], 1e-10 / (1.0 + 1e-10));
  EXPECT_NEAR(w[0] + w[1], 1.0, 1e-15);
  interpIdwWeights({}, 2.0, false, w);
  EXPECT_TRUE(w.empty());
  // All candidates at the target: equal shares, never NaN.
  interpIdwWeights({0.0, 0.0}, 2.0, true, w);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_DOUBLE_EQ(w[0], 0.5);
  EXPECT_DOUBLE_EQ(w[1], 0.5);
}

// The weights depend on the candidates' distances relative to each other,
// never on the coordinates' unit: the same candidates scaled to micrometres
// or to thousands of kilometres weigh alike. A candidate at the target
// weighs as if far beyond the farthest; one merely close to it dominates.
struct WeightScaleCase {
  const char* name;
  std::vector<double> dist;  // at unit scale
  double power;
  bool modified;
};

void PrintTo(const WeightScaleCase& r, std::ostream* os) { *os << r.name; }

class InterpIdwWeightsScaled : public ::testing::TestWithParam<WeightScaleCase> {};

// The rule written out on distances: 1/d^p, or ((R - d) / (R d))^2 with R
// the farthest distance; a candidate at the target counts as 1e5 R away.
std::vector<double> ReferenceWeights(const std::vector<double>& a_dist, double a_power,
                                     bool a_modified) {
  const double r = *std::max_element(a_dist.begin(), a_dist.end());
  std::vector<double> w;
  for (double d : a_dist) {
    if (d == 0.0) d = 1e5 * r;
    w.push_back(a_modified ? std::pow((r - d) / (r * d), 2) : std::pow(d, -a_power));
  }
  const double sum = std::accumulate(w.begin(), w.end(), 0.0);
  for (double& v : w) v /= sum;
  return w;
}

TEST_P(InterpIdwWeightsScaled, SameWeightsAtEveryScale) {
  const WeightScaleCase& c = GetParam();
  const std::vector<double> expected = ReferenceWeights(c.dist, c.power, c.modified);
  for (double scale : {1e-6, 1e-3, 1.0, 1e3, 1e6}) {
    std::vector<double> d2;
    for (double d : c.dist) d2.push_back(d * d * scale * scale);
    std::vector<double> w;
    interpIdwWeights(d2, c.power, c.modified, w);
    ASSERT_EQ(w.size(), expected.size()) << scale;
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_NEAR(w[i], expected[i], 1e-12) << "scale " << scale << " candidate " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, InterpIdwWeightsScaled,
    ::testing::Values(WeightScaleCase{"SpreadPower2", {0.5, 1, 2, 3}, 2.0, false},
                      WeightScaleCase{"SpreadPower3", {0.5, 1, 2, 3}, 3.0, false},
                      WeightScaleCase{"SpreadModified", {0.5, 1, 2, 3}, 2.0, true},
                      WeightScaleCase{"AtTargetClassic", {0, 1, 2}, 2.0, false},
                      WeightScaleCase{"AtTargetModified", {0, 1, 2, 4}, 2.0, true},
                      WeightScaleCase{"CloseToTarget", {1e-5, 1, 2}, 2.0, false},
                      WeightScaleCase{"CloseToTargetModified", {1e-5, 1, 2}, 2.0, true}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

TEST(InterpDistancesSquared, ListedPointsOrAllWithOrWithoutZ) {
  std::vector<Pt3d> pts = {{0, 0, 0}, {3, 4, 12}, {1, 1, 1}};
  std::vector<double> d2;
  interpDistancesSquared(Pt3d(0, 0, 0), {1, 0}, pts, true, d2);
  EXPECT_EQ(d2, (std::vector<double>{25.0, 0.0}));
  interpDistancesSquared(Pt3d(0, 0, 0), {1}, pts, false, d2);
  EXPECT_EQ(d2, (std::vector<double>{169.0}));
  interpDistancesSquared(Pt3d(0, 0, 0), {}, pts, false, d2);
  EXPECT_EQ(d2, (std::vector<double>{0.0, 169.0, 3.0}));
}

TEST(InterpScalarsAllEqual, ComparesActivePointsOnly) {
  std::vector<float> s = {5.0f, 1.0f, 5.0f};
  DynBitset none;
  EXPECT_FALSE(interpScalarsAllEqual(s, none));
  DynBitset act(3);
  act.set(0).set(2);
  EXPECT_TRUE(interpScalarsAllEqual(s, act));
  act.set(1);
  EXPECT_FALSE(interpScalarsAllEqual(s, act));
  EXPECT_TRUE(interpScalarsAllEqual({}, none));
  // No bit set: point 0 against no later active point.
  EXPECT_TRUE(interpScalarsAllEqual(s, DynBitset(3)));
  // Activity of another length: every value counts.
  EXPECT_FALSE(interpScalarsAllEqual(s, DynBitset(2, 3)));
}

struct NodalPlaneCase {
  const char* name;
  int nPts;
  int nNearest;
};

void PrintTo(const NodalPlaneCase& r, std::ostream* os) { *os << r.name; }

class NodalPlane : public NodalFuncTest, public ::testing::WithParamInterface<NodalPlaneCase> {};

// 2-D gradient planes reproduce a linear function's gradient, both on the
// calling thread (<= 500 points) and on worker threads.
TEST_P(NodalPlane, TwoDGradientOfLinearFunction) {
  const NodalPlaneCase c = GetParam();
  auto pts = std::make_shared<std::vector<Pt3d>>(Scatter(c.nPts, false));
  std::vector<float> s;
  for (const Pt3d& p : *pts) s.push_back(static_cast<float>(2.0 * p.x - 3.0 * p.y + 1.0));
  auto nf = NodalFunc::New(1, true, Search(pts, true), *pts, s, c.nNearest, false, 2.0, true,
                           nullptr, nullptr);
  for (int i = 0; i < c.nPts; ++i) {
    Pt3d g(99, 99, 99);
    nf->NodalGradient(i, g);
    ASSERT_NEAR(g.x, 2.0, 1e-4) << i;
    ASSERT_NEAR(g.y, -3.0, 1e-4) << i;
    ASSERT_EQ(g.z, 0.0);
  }
  EXPECT_EQ(FitErrorCount(), 0);
  const Pt3d q(4.2, 5.1, 0.0);
  EXPECT_NEAR(nf->NodalValue(7, q), 2.0 * q.x - 3.0 * q.y + 1.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodalPlane,
                         ::testing::Values(NodalPlaneCase{"Nearest16", 60, 16},
                                           NodalPlaneCase{"AllPoints", 40, 0},
                                           NodalPlaneCase{"Threaded", 1200, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodalFuncTest, QuadraticsReproduceQuadraticFunctions) {
  auto f2 = [](const Pt3d& p) {
    return 1.0 + p.x - 2 * p.y + 0.5 * p.x * p.x - 0.25 * p.x * p.y + 0.125 * p.y * p.y;
  };
  auto pts = std::make_shared<std::vector<Pt3d>>(Scatter(50, false));
  std::vector<float> s;
  for (const Pt3d& p : *pts) s.push_back(static_cast<float>(f2(p)));
  auto nf =
      NodalFunc::New(2, true, Search(pts, true), *pts, s, 16, false, 2.0, false, nullptr, nullptr);
  const Pt3d q(5.0, 5.0, 0.0);
  // The fit is to float scalars, so allow float-level error.
  for (int k : {0, 10, 49}) EXPECT_NEAR(nf->NodalValue(k, q), f2(q), 2e-3) << k;

  auto f3 = [](const Pt3d& p) { return 2.0 + p.x + p.y - p.z + 0.1 * p.x * p.z + 0.2 * p.z * p.z; };
  auto pts3 = std::make_shared<std::vector<Pt3d>>(Scatter(80, true));
  std::vector<float> s3;
  for (const Pt3d& p : *pts3) s3.push_back(static_cast<float>(f3(p)));
  auto nf3 = NodalFunc::New(2, false, Search(pts3, false), *pts3, s3, 0, false, 2.0, false, nullptr,
                            nullptr);
  const Pt3d q3(5.0, 4.0, 3.0);
  for (int k : {0, 40, 79}) EXPECT_NEAR(nf3->NodalValue(k, q3), f3(q3), 5e-3) << k;
  EXPECT_EQ(FitErrorCount(), 0);
}

TEST_F(NodalFuncTest, FailedFitsKeepZeroGradientsAndReportAsRuled) {
  // Equal scalars in 3-D: zero gradient, nothing reported.
  auto pts = std::make_shared<std::vector<Pt3d>>(Scatter(20, true));
  std::vector<float> same(20, 4.0f);
  auto nf = NodalFunc::New(1, false, Search(pts, false), *pts, same, 8, false, 2.0, true, nullptr,
                           nullptr);
  Pt3d g(1, 1, 1);
  nf->NodalGradient(5, g);
  EXPECT_EQ(g, Pt3d(0, 0, 0));
  EXPECT_EQ(FitErrorCount(), 0);
  EXPECT_NE(nf->AsText().find("0=errorReport "), std::string::npos);

  // One point has no neighbours: silent in 3-D, reported in 2-D.
  auto one = std::make_shared<std::vector<Pt3d>>(std::vector<Pt3d>{{1, 2, 3}});
  std::vector<float> s1 = {7.0f};
  auto nf3 =
      NodalFunc::New(1, false, Search(one, false), *one, s1, 4, false, 2.0, true, nullptr, nullptr);
  EXPECT_EQ(FitErrorCount(), 0);
  EXPECT_EQ(nf3->NodalValue(0, Pt3d(5, 5, 5)), 7.0);
  auto nf2 =
      NodalFunc::New(1, true, Search(one, true), *one, s1, 4, false, 2.0, true, nullptr, nullptr);
  EXPECT_EQ(FitErrorCount(), 1);
  EXPECT_NE(nf2->AsText().find("1=errorReport "), std::string::npos);

  // Collinear points in 3-D with varying scalars: reported once only.
  auto line = std::make_shared<std::vector<Pt3d>>(
      std::vector<Pt3d>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  std::vector<float> sl = {0.0f, 1.0f, 2.0f, 3.0f};
  auto nfl = NodalFunc::New(1, false, Search(line, false), *line, sl, 0, false, 2.0, false, nullptr,
                            nullptr);
  EXPECT_EQ(FitErrorCount(), 1);
}

TEST_F(NodalFuncTest, NodalGradientIndexBoundsAndDump) {
  auto pts = std::make_shared<std::vector<Pt3d>>(Scatter(30, false));
  std::vector<float> s;
  for (const Pt3d& p : *pts) s.push_back(static_cast<float>(p.x));
  auto nf =
      NodalFunc::New(1, true, Search(pts, true), *pts, s, 0, false, 2.0, true, nullptr, nullptr);
  Pt3d g;
  nf->NodalGradient(0, g);
  EXPECT_NEAR(g.x, 1.0, 1e-6);
  g = Pt3d();
  nf->NodalGradient(29, g);
  EXPECT_NEAR(g.x, 1.0, 1e-6);
  for (int bad : {-1, 30}) {
    Pt3d keep(8, 8, 8);
    nf->NodalGradient(bad, keep);
    EXPECT_EQ(keep, Pt3d(8, 8, 8));
  }
  const std::string t = nf->AsText();
  EXPECT_EQ(t.rfind("1=2d 1=type 0=nNearest 0=quadOct 2=power 1=modifiedShepardWeights "
                    "0=errorReport 0=debugTest \n",
                    0),
            0u);
  EXPECT_NE(t.find("=gradient \n=quadratic \n0 1 2 "), std::string::npos);
  EXPECT_NE(t.find(" 29 =nearestAll \n"), std::string::npos);
}

// Gradient planes of a linear function at point spacings from micrometres
// to kilometres, also far from the coordinate origin: the fit's equations
// scale with the spacing, and must neither be refused nor lose the gradient.
struct SpacingCase {
  const char* name;
  double spacing;
  double x0, y0;
};

void PrintTo(const SpacingCase& r, std::ostream* os) { *os << r.name; }

class NodalSpacing : public NodalFuncTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(NodalSpacing, TwoDGradientOfLinearFunction) {
  const SpacingCase c = GetParam();
  const int n = 12;
  const double width = (n - 1) * c.spacing;
  // Values 3 to 8 over the region whatever its size.
  const double gx = 3 / width, gy = -2 / width;
  auto pts = std::make_shared<std::vector<Pt3d>>();
  std::vector<float> s;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double u = i + 0.25 * std::sin(1.7 * i + 2.3 * j), v = j + 0.25 * std::cos(i - 3.1 * j);
      const Pt3d p(c.x0 + u * c.spacing, c.y0 + v * c.spacing, 0.0);
      pts->push_back(p);
      s.push_back(static_cast<float>(5 + gx * (p.x - c.x0) + gy * (p.y - c.y0)));
    }
  auto nf =
      NodalFunc::New(1, true, Search(pts, true), *pts, s, 16, false, 2.0, true, nullptr, nullptr);
  EXPECT_EQ(FitErrorCount(), 0);
  EXPECT_NE(nf->AsText().find("0=errorReport "), std::string::npos);
  for (int k = 0; k < n * n; ++k) {
    Pt3d g(0, 0, 0);
    nf->NodalGradient(k, g);
    // The scalars are floats: their rounding over one spacing bounds the
    // gradient's accuracy.
    ASSERT_NEAR(g.x, gx, 2e-3 * std::fabs(gx)) << k;
    ASSERT_NEAR(g.y, gy, 2e-3 * std::fabs(gx)) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Spacings, NodalSpacing,
                         ::testing::Values(SpacingCase{"Micrometres", 7e-6, 0, 0},
                                           SpacingCase{"MicrometresInUtm", 7e-6, 512345.5,
                                                       5271234.25},
                                           SpacingCase{"Degrees", 7e-6, -123.456, 47.6062},
                                           SpacingCase{"Metres", 1, 0, 0},
                                           SpacingCase{"Kilometres", 1000, 512345.5, 5271234.25}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

// Three-dimensional gradient planes (solved by LU decomposition) at point
// spacings from micrometres to hundreds of kilometres, also far from the
// origin: a linear function's gradient is recovered; neighbours along one
// line that is not an axis (no all-zero row in the system) are reported.
class NodalSpacing3d : public NodalFuncTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(NodalSpacing3d, GradientOfLinearFunctionOrReportedLine) {
  const SpacingCase c = GetParam();
  const int n = 5;
  const double width = (n - 1) * c.spacing;
  const double gx = 3 / width, gy = -2 / width, gz = 1 / width;
  auto pts = std::make_shared<std::vector<Pt3d>>();
  std::vector<float> s;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const double u = i + 0.2 * std::sin(1.7 * i + 2.3 * j + k);
        const double v = j + 0.2 * std::cos(i - 3.1 * j + 0.5 * k);
        const double w = k + 0.2 * std::sin(0.9 * i + j - 1.3 * k);
        const Pt3d p(c.x0 + u * c.spacing, c.y0 + v * c.spacing, w * c.spacing);
        pts->push_back(p);
        s.push_back(static_cast<float>(5 + gx * (p.x - c.x0) + gy * (p.y - c.y0) + gz * p.z));
      }
  auto nf =
      NodalFunc::New(1, false, Search(pts, false), *pts, s, 16, false, 2.0, true, nullptr, nullptr);
  EXPECT_EQ(FitErrorCount(), 0);
  for (int k = 0; k < n * n * n; ++k) {
    Pt3d g(0, 0, 0);
    nf->NodalGradient(k, g);
    ASSERT_NEAR(g.x, gx, 2e-3 * std::fabs(gx)) << k;
    ASSERT_NEAR(g.y, gy, 2e-3 * std::fabs(gx)) << k;
    ASSERT_NEAR(g.z, gz, 2e-3 * std::fabs(gx)) << k;
  }

  auto line = std::make_shared<std::vector<Pt3d>>();
  std::vector<float> sl;
  for (int i = 0; i < 8; ++i) {
    line->emplace_back(c.x0 + i * c.spacing, c.y0 + 0.5 * i * c.spacing, 0.25 * i * c.spacing);
    sl.push_back(static_cast<float>(i));
  }
  auto nfl = NodalFunc::New(1, false, Search(line, false), *line, sl, 0, false, 2.0, false, nullptr,
                            nullptr);
  EXPECT_EQ(FitErrorCount(), 1);
  EXPECT_NE(nfl->AsText().find("1=errorReport "), std::string::npos);
  for (int k = 0; k < 8; ++k) {
    Pt3d g(9, 9, 9);
    nfl->NodalGradient(k, g);
    EXPECT_TRUE(std::isfinite(g.x) && std::fabs(g.x) * c.spacing < 1e3) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, NodalSpacing3d,
    ::testing::Values(SpacingCase{"Micrometres", 1e-6, 0, 0},
                      SpacingCase{"MicrometresInUtm", 1e-6, 512345.5, 5271234.25},
                      SpacingCase{"Metres", 1, 0, 0}, SpacingCase{"Megametres", 1e6, 0, 0}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

// A fit whose neighbours all lie on one line cannot give the across-line
// slope: the singular system is reported, not answered with zeros.
TEST_F(NodalFuncTest, SingularFitIsReported) {
  for (double spacing : {7e-6, 1.0, 1e4}) {
    auto pts = std::make_shared<std::vector<Pt3d>>();
    std::vector<float> s;
    for (int i = 0; i < 8; ++i) {
      pts->emplace_back(i * spacing, 2 * i * spacing, 0.0);
      s.push_back(static_cast<float>(i));
    }
    auto nf =
        NodalFunc::New(1, true, Search(pts, true), *pts, s, 0, false, 2.0, false, nullptr, nullptr);
    EXPECT_GE(FitErrorCount(), 1) << spacing;
    EXPECT_NE(nf->AsText().find("1=errorReport "), std::string::npos) << spacing;
  }
}

}  // namespace
}  // namespace uvo
