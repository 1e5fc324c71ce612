#include "geom/interp/InterpIdw.h"

#include <gtest/gtest.h>

#include <boost/dynamic_bitset.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "core/diag/UvLog.h"
#include "core/progress/Observer.h"
#include "geom/interp/InterpIdwSignals.h"
#include "geom/interp/detail/InterpTestFixture.h"

namespace uvo {
namespace {

// Each test runs with a scratch diagnostics folder and an empty message list.
class InterpIdwTest : public testing::InterpScratchTest {
 protected:
  // Source points with z = 10 * index, used as scalars in 2-D.
  static BSHP<InterpIdw> Make(std::vector<Pt3d> a_pts) {
    BSHP<InterpIdw> idw = InterpIdw::New();
    idw->SetPoints(std::make_shared<std::vector<Pt3d>>(std::move(a_pts)), true);
    return idw;
  }
};

std::vector<Pt3d> Grid(int n) {
  std::vector<Pt3d> pts;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const double x = i + 0.1 * (j % 3), y = j + 0.07 * (i % 4);
      pts.emplace_back(x, y, 2.0 * x - 1.5 * y + 4.0);
    }
  return pts;
}

TEST_F(InterpIdwTest, ClassicPowerTwoWeightsAndValue) {
  auto idw = Make({{0, 0, 10}, {3, 0, 20}});
  idw->SetModifiedShepardWeights(false);
  std::vector<int> idx;
  std::vector<double> w;
  idw->InterpolationWeights(Pt3d(1, 0, 0), idx, w);
  ASSERT_EQ(idx, (std::vector<int>{0, 1}));
  EXPECT_DOUBLE_EQ(w[0], 0.8);
  EXPECT_DOUBLE_EQ(w[1], 0.2);
  EXPECT_FLOAT_EQ(idw->InterpolateToPoint(Pt3d(1, 0, 0)), 12.0f);
}

TEST_F(InterpIdwTest, ModifiedShepardGivesFarthestZero) {
  auto idw = Make({{0, 0, 10}, {2, 0, 20}, {5, 0, 30}});
  std::vector<int> idx;
  std::vector<double> w;
  idw->InterpolationWeights(Pt3d(1, 0, 0), idx, w);
  ASSERT_EQ(idx.size(), 3u);
  for (std::size_t j = 0; j < idx.size(); ++j) {
    if (idx[j] == 2)
      EXPECT_DOUBLE_EQ(w[j], 0.0);
    else
      EXPECT_DOUBLE_EQ(w[j], 0.5);
  }
}

TEST_F(InterpIdwTest, CoincidenceUsesDistanceAgainstTolerance) {
  auto idw = Make({{0, 0, 10}, {1, 0, 20}, {0, 1, 30}});
  idw->SetTruncation(15.0, 12.0);
  // At a source point, and within 1e-9 of one: its own value, untruncated.
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(0, 0, 0)), 10.0f);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(5e-10, 0, 0)), 10.0f);
  // 1e-5 away (squared 1e-10, below the tolerance but the distance is not):
  // a weighted value, which truncation lifts to the minimum.
  std::vector<int> idx;
  std::vector<double> w;
  idw->InterpolationWeights(Pt3d(1e-5, 0, 0), idx, w);
  EXPECT_EQ(idx.size(), 3u);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(1e-5, 0, 0)), 12.0f);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(0.9, 0.05, 0)), 15.0f);
}

TEST_F(InterpIdwTest, NearestOneAndAllPointsCounts) {
  auto idw = Make({{0, 0, 10}, {4, 0, 20}, {8, 0, 30}});
  idw->SetSearchOptions(1, false);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(1.9, 0, 0)), 10.0f);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(6.5, 1, 0)), 30.0f);
  // A negative count takes every point, inactive ones too.
  idw->SetSearchOptions(-1, false);
  DynBitset act(3);
  act.set(0).set(1);
  idw->SetPointActivity(act);
  std::vector<int> idx;
  std::vector<double> w;
  idw->InterpolationWeights(Pt3d(2, 1, 0), idx, w);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2}));
  idw->SetSearchOptions(16, false);
  idw->InterpolationWeights(Pt3d(2, 1, 0), idx, w);
  EXPECT_EQ(idx.size(), 2u);
}

TEST_F(InterpIdwTest, ScalarsOfWrongLengthAreRefused) {
  auto idw = Make({{0, 0, 10}, {4, 0, 20}});
  idw->SetScalars(std::make_shared<std::vector<float>>(std::vector<float>{1.0f}));
  const float three[3] = {1.0f, 2.0f, 3.0f};
  idw->SetScalars(three, 3);
  const auto msgs = UvLog::Instance()->TakeCollected();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_NE(msgs[0].second.find("does not match the number of points"), std::string::npos);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(0, 0, 0)), 10.0f);
  idw->SetScalars(three, 2);
  EXPECT_EQ(idw->InterpolateToPoint(Pt3d(4, 0, 0)), 2.0f);
  // Three-dimensional points without scalars interpolate to 0.
  BSHP<InterpIdw> idw3 = InterpIdw::New();
  idw3->SetPoints(std::make_shared<std::vector<Pt3d>>(std::vector<Pt3d>{{0, 0, 1}}), false);
  EXPECT_EQ(idw3->InterpolateToPoint(Pt3d(1, 1, 1)), 0.0f);
}

TEST_F(InterpIdwTest, NodalGradientPlanesReproduceAPlane) {
  auto idw = Make(Grid(8));
  idw->SetNodalFunction(InterpIdw::NodalGradientPlane, 12, false, nullptr);
  const Pt3d q(3.3, 4.6, 0);
  EXPECT_NEAR(idw->InterpolateToPoint(q), 2.0 * q.x - 1.5 * q.y + 4.0, 1e-4);
  EXPECT_NE(idw->AsText().find("=nodalFunc \n=ptIdx \n=weights \n"), std::string::npos);
  // New scalars rebuild the nodal functions on them.
  std::vector<float> s;
  for (const Pt3d& p : *idw->GetPoints()) s.push_back(static_cast<float>(-p.x + 3.0 * p.y));
  idw->SetScalars(std::make_shared<std::vector<float>>(s));
  EXPECT_NEAR(idw->InterpolateToPoint(q), -q.x + 3.0 * q.y, 1e-4);
}

TEST_F(InterpIdwTest, ThreadedAndSingleThreadAgree) {
  auto idw = Make(Grid(40));
  idw->SetNodalFunction(InterpIdw::NodalQuadratic, 16, true, nullptr);
  std::vector<Pt3d> targets;
  for (int i = 0; i < 12000; ++i)
    targets.emplace_back(std::fmod(i * 0.37, 40.0), std::fmod(i * 0.61, 40.0), 0.0);
  std::vector<float> a, b;
  idw->SetMultiThreading(true);
  idw->InterpolateToPoints(targets, a);
  idw->SetMultiThreading(false);
  idw->InterpolateToPoints(targets, b);
  ASSERT_EQ(a.size(), targets.size());
  EXPECT_EQ(a, b);
}

TEST_F(InterpIdwTest, SavedWeightsAreSignalledPerTargetInOrder) {
  auto idw = Make({{0, 0, 10}, {3, 0, 20}, {0, 3, 30}});
  idw->SetSaveWeights(true);
  std::vector<std::pair<int, double>> got;
  auto c1 = interpIdwTargetSignal().connect([&](int t) { got.emplace_back(-1 - t, 0.0); });
  auto c2 = interpIdwWeightSignal().connect([&](int k, double w) { got.emplace_back(k, w); });
  std::vector<float> out;
  idw->InterpolateToPoints({{0, 0, 0}, {1, 1, 0}}, out);
  c1.disconnect();
  c2.disconnect();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0], std::make_pair(-1, 0.0));
  EXPECT_EQ(got[1], std::make_pair(1, 1.0));
  EXPECT_EQ(got[2].first, -2);
  double sum = 0.0;
  for (int j = 3; j < 6; ++j) sum += got[j].second;
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // A single-point call has no target index to save under.
  idw->InterpolateToPoint(Pt3d(1, 1, 0));
  const auto msgs = UvLog::Instance()->TakeCollected();
  EXPECT_TRUE(msgs.empty());  // level 3 checks are not collected
}

// The signalled lists of one target: its index, then (1-based source, weight).
struct PublishedTarget {
  int target = -1;
  std::vector<std::pair<int, double>> weights;
};

// Runs a second interpolator, saving weights too, from the first one's
// progress report, that is while the first one's workers are saving theirs.
class NestedRunObserver : public Observer {
 public:
  explicit NestedRunObserver(std::function<void()> a_run) : m_run(std::move(a_run)) {}
  bool OnProgress(double) override {
    if (m_run) std::exchange(m_run, nullptr)();
    return true;
  }

 private:
  std::function<void()> m_run;
};

// Each interpolator keeps its own saved weights: a second one saving in the
// middle of the first one's run neither takes nor empties the first's lists.
TEST_F(InterpIdwTest, SavedWeightsBelongToEachInterpolator) {
  auto first = Make(Grid(12));
  auto second = Make({{0, 0, 10}, {3, 0, 20}, {0, 3, 30}, {3, 3, 40}});
  first->SetSaveWeights(true);
  second->SetSaveWeights(true);
  std::vector<Pt3d> firstTargets, secondTargets{{1, 1, 0}, {2, 0.5, 0}, {0, 0, 0}};
  for (int i = 0; i < 3000; ++i) firstTargets.emplace_back(0.5 + 0.0031 * i, 9.7 - 0.0029 * i, 0);

  std::vector<PublishedTarget> published;
  auto c1 = interpIdwTargetSignal().connect([&](int t) { published.push_back({t, {}}); });
  auto c2 = interpIdwWeightSignal().connect([&](int k, double w) {
    ASSERT_FALSE(published.empty());
    published.back().weights.emplace_back(k, w);
  });
  std::vector<float> firstOut, secondOut;
  first->SetObserver(std::make_shared<NestedRunObserver>(
      [&] { second->InterpolateToPoints(secondTargets, secondOut); }));
  first->InterpolateToPoints(firstTargets, firstOut);
  c1.disconnect();
  c2.disconnect();

  // The nested run publishes its targets first, then the first run all of its own.
  ASSERT_EQ(secondOut.size(), secondTargets.size());
  ASSERT_EQ(published.size(), secondTargets.size() + firstTargets.size());
  auto expect = [&](const BSHP<InterpIdw>& a_idw, const std::vector<Pt3d>& a_targets,
                    std::size_t a_offset) {
    for (std::size_t t = 0; t < a_targets.size(); ++t) {
      const PublishedTarget& got = published[a_offset + t];
      ASSERT_EQ(got.target, static_cast<int>(t));
      std::vector<int> idx;
      std::vector<double> w;
      a_idw->InterpolationWeights(a_targets[t], idx, w);
      ASSERT_EQ(got.weights.size(), idx.size()) << "target " << t;
      for (std::size_t j = 0; j < idx.size(); ++j) {
        EXPECT_EQ(got.weights[j].first, idx[j] + 1) << "target " << t;
        EXPECT_EQ(got.weights[j].second, w[j]) << "target " << t;
      }
    }
  };
  expect(second, secondTargets, 0);
  expect(first, firstTargets, secondTargets.size());
}

}  // namespace
}  // namespace uvo
