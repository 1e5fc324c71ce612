#include "geom/search/GmPtSearchImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "geom/search/detail/SearchTestLog.h"

using uvo::DynBitset;
using uvo::GmPtSearch;
using uvo::GmPtSearchImpl;
using uvo::Pt3d;
using uvo::searchtest::Bits;
using uvo::searchtest::BitText;
using Ints = std::vector<int>;

namespace {

// The corners of a 10 x 10 square and its centre, positions 0 to 4.
class PtSearchSquare : public ::testing::Test {
 protected:
  void SetUp() override {
    pts_ = std::make_shared<std::vector<Pt3d>>(
        std::vector<Pt3d>{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}, {5, 5, 0}});
    search_ = GmPtSearch::New(true);
    search_->SetGrowingPoints(pts_);
  }

  Ints Nearest(const Pt3d& p, int n, bool perSector = false) const {
    Ints found{-7};
    search_->FindNearest(p, n, perSector, found);
    return found;
  }

  std::shared_ptr<std::vector<Pt3d>> pts_;
  std::shared_ptr<GmPtSearch> search_;
};

TEST_F(PtSearchSquare, NearestListsPositionsAscendingNotByDistance) {
  EXPECT_EQ(Nearest({4, 4, 0}, 1), Ints({4}));
  EXPECT_EQ(Nearest({4, 4, 0}, 2), Ints({0, 4}));
  EXPECT_EQ(Nearest({4, 4, 0}, 50), Ints({0, 1, 2, 3, 4}));
  // A query point on an indexed point returns that point.
  EXPECT_EQ(Nearest({10, 0, 0}, 1), Ints({1}));
}

TEST_F(PtSearchSquare, PerSectorTakesTheNearestOfEachQuadrant) {
  // North-west 2, north-east 4, south-west 0, south-east 1.
  EXPECT_EQ(Nearest({4, 4, 0}, 1, true), Ints({0, 1, 2, 4}));
  // Two per quadrant: at most 2n per sector, each point once.
  EXPECT_EQ(Nearest({4, 4, 0}, 2, true), Ints({0, 1, 2, 3, 4}));
}

TEST_F(PtSearchSquare, PlaneSearchIgnoresElevations) {
  for (std::size_t i = 0; i < pts_->size(); ++i) (*pts_)[i].z = 100.0 + 25.0 * i;
  search_->SetPoints(pts_);
  EXPECT_EQ(Nearest({4, 4, 0}, 1, true), Ints({0, 1, 2, 4}));
  EXPECT_EQ(Nearest({4, 4, 1e6}, 1), Ints({4}));
}

TEST_F(PtSearchSquare, PointOnASectorEdgeIsReturnedOnce) {
  // (5, 5) lies on the edge between the south-west and south-east boxes of
  // the query (5, 7) and is the nearest in both; the south-east box then
  // takes its next point.
  Ints found;
  search_->FindNearest({5, 7, 0}, 1, true, found);
  EXPECT_EQ(found, Ints({1, 2, 3, 4}));
  EXPECT_EQ(std::set<int>(found.begin(), found.end()).size(), found.size());
}

TEST_F(PtSearchSquare, InactivePointsAreNeverReturned) {
  search_->SetActive(Bits("11110"));
  EXPECT_EQ(BitText(search_->Active()), "11110");
  const Ints one = Nearest({5, 5, 0}, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NE(one[0], 4);
  EXPECT_EQ(Nearest({5, 5, 0}, 1, true), Ints({0, 1, 2, 3}));

  Ints box;
  search_->FindWithinBox(-1, {5, 5, 0}, 1, box);
  EXPECT_TRUE(box.empty());
  EXPECT_FALSE(search_->HasPointNear({5, 5, 0}, 1e-9));

  // A mask of the wrong size changes nothing.
  search_->SetActive(Bits("1111"));
  EXPECT_EQ(BitText(search_->Active()), "11110");
}

TEST_F(PtSearchSquare, PerSectorSearchLeavesTheStoredActivityAlone) {
  search_->SetActive(Bits("11110"));
  const std::string before = search_->AsText();
  Ints found;
  search_->FindNearest({4, 4, 0}, 1, true, found);
  search_->FindNearestExcept(0, {4, 4, 0}, 1, true, found);
  EXPECT_EQ(search_->AsText(), before);
  EXPECT_EQ(BitText(search_->Active()), "11110");
}

TEST_F(PtSearchSquare, ActivityIsEmptyUntilSet) {
  EXPECT_EQ(search_->Active().size(), 0u);
  search_->SetActive(Bits("11111"));
  EXPECT_EQ(BitText(search_->Active()), "11111");
}

TEST_F(PtSearchSquare, ExceptNeverReturnsTheExcludedPosition) {
  Ints found;
  search_->FindNearestExcept(4, {5, 5, 0}, 1, false, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0], 4);
  search_->FindNearestExcept(4, {5, 5, 0}, 10, true, found);
  EXPECT_EQ(found, Ints({0, 1, 2, 3}));
  // Together with inactive points.
  search_->SetActive(Bits("01111"));
  search_->FindNearestExcept(4, {5, 5, 0}, 10, false, found);
  EXPECT_EQ(found, Ints({1, 2, 3}));
}

TEST_F(PtSearchSquare, MaskedSearchSkipsAndMarksWhatItFinds) {
  auto& impl = dynamic_cast<GmPtSearchImpl&>(*search_);
  DynBitset mask = Bits("00001");
  Ints found;
  impl.FindNearestMasked({4, 4, 0}, 1, false, found, &mask);
  EXPECT_EQ(found, Ints({0}));
  EXPECT_EQ(BitText(mask), "00001");
  impl.FindNearestMasked({4, 4, 0}, 1, true, found, &mask);
  EXPECT_EQ(found, Ints({0, 1, 2, 3}));
  EXPECT_EQ(BitText(mask), "11111");
  impl.FindNearestMasked({4, 4, 0}, 1, true, found, nullptr);
  EXPECT_EQ(found, Ints({0, 1, 2, 4}));
}

TEST_F(PtSearchSquare, BoxSearchIncludesItsEdges) {
  Ints found;
  search_->FindWithinBox(-1, {5, 5, 0}, 5, found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, Ints({0, 1, 2, 3, 4}));
  search_->FindWithinBox(4, {5, 5, 0}, 1, found);
  EXPECT_TRUE(found.empty());
  search_->FindWithinBox(-1, {10, 10, 0}, 0, found);
  EXPECT_EQ(found, Ints({3}));
  // A square, not a circle: (5, 5) sits on the corner of the box, 0.71 away.
  EXPECT_TRUE(search_->HasPointNear({5.5, 5.5, 0}, 0.5));
  EXPECT_FALSE(search_->HasPointNear({5.5, 5.5, 0}, 0.49));
}

TEST_F(PtSearchSquare, AddPointIfNewBuildsAUniqueList) {
  int idx = -3;
  EXPECT_FALSE(search_->AddPointIfNew({5, 5, 0}, 1e-9, idx));
  EXPECT_EQ(idx, 4);
  EXPECT_TRUE(search_->AddPointIfNew({5, 5.5, 0}, 1e-9, idx));
  EXPECT_EQ(idx, 5);
  ASSERT_EQ(pts_->size(), 6u);
  EXPECT_EQ((*pts_)[5], Pt3d(5, 5.5, 0));
  EXPECT_EQ(Nearest({5, 5.6, 0}, 1), Ints({5}));
  // Several points within the tolerance: the smallest position.
  EXPECT_FALSE(search_->AddPointIfNew({5, 5.25, 0}, 0.3, idx));
  EXPECT_EQ(idx, 4);
  // The new point takes part in activity of the right size.
  search_->SetActive(Bits("111110"));
  EXPECT_EQ(BitText(search_->Active()), "111110");
}

TEST_F(PtSearchSquare, AddPointIfNewGrowsTheBoxWithoutMargin) {
  int idx = -1;
  EXPECT_TRUE(search_->AddPointIfNew({20, -3, 7}, 1e-9, idx));
  const std::string first = search_->AsText().substr(0, search_->AsText().find('\n'));
  EXPECT_EQ(first, "1=2dSearch -1,-3,-1=min 20,11,7=max ");
  // The quadrant boxes reach the new point.
  EXPECT_EQ(Nearest({15, 0, 0}, 1, true), Ints({0, 1, 5}));
}

TEST(PtSearch, AddPointIfNewIntoAnEmptyGrowingVector) {
  auto pts = std::make_shared<std::vector<Pt3d>>();
  auto search = GmPtSearch::New(true);
  search->SetGrowingPoints(pts);
  int idx = -1;
  const Pt3d input[] = {{0, 0, 1}, {1, 0, 2}, {0, 0, 3}, {1e-10, 0, 4}, {1, 1, 5}};
  const bool added[] = {true, true, false, false, true};
  const int index[] = {0, 1, 0, 0, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(search->AddPointIfNew(input[i], 1e-9, idx), added[i]) << i;
    EXPECT_EQ(idx, index[i]) << i;
  }
  EXPECT_EQ(pts->size(), 3u);
  Ints found;
  search->FindNearest({0.9, 0.9, 0}, 1, false, found);
  EXPECT_EQ(found, Ints({2}));
}

TEST(PtSearch, AddPointIfNewNeedsAGrowingVector) {
  auto pts = std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{0, 0, 0}});
  auto search = GmPtSearch::New(true);
  search->SetPoints(pts);
  int idx = 9;
  EXPECT_FALSE(search->AddPointIfNew({0, 0, 0}, 1e-9, idx));
  EXPECT_EQ(idx, 0);
  EXPECT_FALSE(search->AddPointIfNew({5, 5, 0}, 1e-9, idx));
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(pts->size(), 1u);
}

TEST(PtSearch, QueriesWithoutPointsLogAndReturnNothing) {
  uvo::searchtest::TakeLogMessages();
  auto search = GmPtSearch::New(true);
  Ints found{1, 2};
  search->FindNearest({0, 0, 0}, 1, false, found);
  EXPECT_TRUE(found.empty());
  search->SetPoints(std::make_shared<const std::vector<Pt3d>>());
  found = {3};
  search->FindNearestExcept(0, {0, 0, 0}, 1, true, found);
  EXPECT_TRUE(found.empty());
  const auto messages = uvo::searchtest::TakeLogMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Unable to find nearest points; no points exist.");
  EXPECT_EQ(messages[1], messages[0]);

  found = {3};
  search->FindWithinBox(-1, {0, 0, 0}, 1, found);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(search->HasPointNear({0, 0, 0}, 1));
}

TEST(PtSearch, AsTextShowsFlagBoxActivityAndPoints) {
  auto search = GmPtSearch::New(true);
  EXPECT_EQ(search->AsText(),
            "1=2dSearch 3.40282e+38,3.40282e+38,3.40282e+38=min "
            "-3.40282e+38,-3.40282e+38,-3.40282e+38=max \n=activity \n");
  search->SetPoints(
      std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{0, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(search->AsText(),
            "1=2dSearch -1,-1,-1=min 2,2,1=max \n=activity \n0,0,0 1,1,0=bshpPt3d \n");
  search->SetActive(Bits("10"));
  EXPECT_EQ(search->AsText(),
            "1=2dSearch -1,-1,-1=min 2,2,1=max \n0 1=activity \n0,0,0 1,1,0=bshpPt3d \n");

  auto space = GmPtSearch::New(false);
  EXPECT_FALSE(space->IsTwoD());
  space->SetPoints(
      std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{0.5, 1234567.0, -2}}));
  EXPECT_EQ(space->AsText(),
            "0=2dSearch -0.5,1.23457e+06,-3=min 1.5,1.23457e+06,-1=max \n=activity \n"
            "0.5,1.23457e+06,-2=bshpPt3d \n");
}

TEST(PtSearch, RebuildingOnlyWidensTheBoxAndKeepsActivity) {
  auto search = GmPtSearch::New(true);
  search->SetPoints(
      std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{0, 0, 0}, {10, 10, 0}}));
  search->SetActive(Bits("01"));
  search->SetPoints(
      std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{4, 4, 0}, {5, 5, 0}}));
  EXPECT_EQ(search->AsText(),
            "1=2dSearch -2,-2,-2=min 12,12,2=max \n1 0=activity \n4,4,0 5,5,0=bshpPt3d \n");
  Ints found;
  search->FindNearest({4, 4, 0}, 1, false, found);
  EXPECT_EQ(found, Ints({1}));
}

TEST(PtSearch, SpaceSearchUsesOctantsAndElevation) {
  // One point in each octant around the origin, the lower layer listed first.
  std::vector<Pt3d> pts;
  for (int z : {-1, 1})
    for (int y : {-1, 1})
      for (int x : {-1, 1}) pts.emplace_back(x, y, z);
  auto search = GmPtSearch::New(false);
  search->SetPoints(std::make_shared<const std::vector<Pt3d>>(pts));
  Ints found;
  search->FindNearest({0, 0, 0}, 1, true, found);
  EXPECT_EQ(found, Ints({0, 1, 2, 3, 4, 5, 6, 7}));
  search->FindNearest({0.9, 0.9, -0.8}, 1, false, found);
  EXPECT_EQ(found, Ints({3}));
  search->FindWithinBox(-1, {1, 1, 0}, 0.5, found);
  EXPECT_TRUE(found.empty());
  search->FindWithinBox(-1, {1, 1, 0}, 1, found);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, Ints({3, 7}));
}

TEST(PtSearch, NonFiniteCoordinatesAreLeftOutAndRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto pts = std::make_shared<std::vector<Pt3d>>(
      std::vector<Pt3d>{{0, 0, 0}, {nan, 1, 0}, {2, inf, 0}, {3, 3, nan}, {4, 4, 0}});
  auto search = GmPtSearch::New(true);
  search->SetGrowingPoints(pts);
  Ints found;
  search->FindNearest({1, 1, 0}, 10, false, found);
  // The plane search reads x and y only, so the NaN elevation does no harm.
  EXPECT_EQ(found, Ints({0, 3, 4}));
  search->FindNearest({nan, 0, 0}, 1, false, found);
  EXPECT_TRUE(found.empty());
  int idx = 5;
  EXPECT_FALSE(search->AddPointIfNew({nan, 2, 0}, 1e-9, idx));
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(pts->size(), 5u);
  // Activity still counts every position.
  search->SetActive(Bits("11101"));
  EXPECT_EQ(BitText(search->Active()), "11101");

  auto space = GmPtSearch::New(false);
  space->SetPoints(pts);
  space->FindNearest({1, 1, 0}, 10, false, found);
  EXPECT_EQ(found, Ints({0, 4}));
}

TEST(PtSearch, ACountBelowOneFindsNothing) {
  auto search = GmPtSearch::New(true);
  search->SetPoints(std::make_shared<const std::vector<Pt3d>>(std::vector<Pt3d>{{0, 0, 0}}));
  Ints found{5};
  search->FindNearest({0, 0, 0}, 0, false, found);
  EXPECT_TRUE(found.empty());
  search->FindNearest({0, 0, 0}, -1, true, found);
  EXPECT_TRUE(found.empty());
}

// The distances come with the same positions as a plain nearest search,
// each the exact squared distance in the plane; also where a tie at the
// last place or inactive points send the query past the bucket grid.
struct DistanceCase {
  const char* name;
  Pt3d pt;
  int n;
  const char* active;  // one bit per point; empty: activity never set
};

void PrintTo(const DistanceCase& row, std::ostream* os) { *os << row.name; }

class PtSearchDistances : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PtSearchDistances, MatchTheNearestSearchAndMeasureEachPoint) {
  const DistanceCase& c = GetParam();
  auto pts = std::make_shared<std::vector<Pt3d>>(
      std::vector<Pt3d>{{0, 0, 3}, {10, 0, -2}, {0, 10, 0}, {10, 10, 7}, {5, 5, 1}});
  auto search = GmPtSearch::New(true);
  search->SetPoints(pts);
  if (*c.active) search->SetActive(Bits(c.active));
  Ints expected;
  search->FindNearest(c.pt, c.n, false, expected);
  Ints found{-7};
  std::vector<double> d2{-1.0, -2.0};
  search->FindNearestWithDistances(c.pt, c.n, found, d2);
  EXPECT_EQ(found, expected);
  ASSERT_EQ(d2.size(), found.size());
  for (std::size_t j = 0; j < found.size(); ++j) {
    const Pt3d& q = (*pts)[static_cast<std::size_t>(found[j])];
    const double dx = c.pt.x - q.x, dy = c.pt.y - q.y;
    EXPECT_EQ(d2[j], dx * dx + dy * dy) << "position " << found[j];
  }
}

INSTANTIATE_TEST_SUITE_P(Square, PtSearchDistances,
                         ::testing::Values(DistanceCase{"Clear", {4, 3, 9}, 2, ""},
                                           DistanceCase{"OnAPoint", {10, 0, 0}, 1, ""},
                                           DistanceCase{"TieForTheLastPlace", {5, 5, 0}, 2, ""},
                                           DistanceCase{"MoreThanThereAre", {1, 2, 0}, 50, ""},
                                           DistanceCase{"LargestCount", {1, 2, 0}, INT_MAX, ""},
                                           DistanceCase{"InactiveSkipped", {4, 4, 0}, 2, "11110"},
                                           DistanceCase{"InactiveAndTied", {5, 5, 0}, 1, "11110"}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PtSearch, DistancesWithoutPointsAreEmpty) {
  uvo::searchtest::TakeLogMessages();
  auto search = GmPtSearch::New(true);
  Ints found{3};
  std::vector<double> d2{1.0};
  search->FindNearestWithDistances({0, 0, 0}, 4, found, d2);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(d2.empty());
  EXPECT_EQ(uvo::searchtest::TakeLogMessages().size(), 1u);
}

// Random clouds against brute force: plane and space, with ties impossible.
class PtSearchBruteForce : public ::testing::TestWithParam<bool> {};

TEST_P(PtSearchBruteForce, MatchesExhaustiveSearch) {
  const bool twoD = GetParam();
  std::mt19937 rng(twoD ? 11 : 12);
  std::uniform_real_distribution<double> coord(-100.0, 100.0);
  auto pts = std::make_shared<std::vector<Pt3d>>();
  for (int i = 0; i < 3000; ++i) pts->emplace_back(coord(rng), coord(rng), coord(rng));
  auto search = GmPtSearch::New(twoD);
  search->SetPoints(pts);

  auto dist2 = [twoD](const Pt3d& a, const Pt3d& b) {
    const double dz = twoD ? 0.0 : a.z - b.z;
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + dz * dz;
  };
  for (int q = 0; q < 60; ++q) {
    const Pt3d p(coord(rng), coord(rng), coord(rng));
    const int n = 1 + q % 7;
    std::vector<int> order(pts->size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return dist2((*pts)[a], p) < dist2((*pts)[b], p); });
    Ints expected(order.begin(), order.begin() + n);
    std::sort(expected.begin(), expected.end());
    Ints found;
    search->FindNearest(p, n, false, found);
    EXPECT_EQ(found, expected) << "query " << q;
    std::vector<double> d2;
    search->FindNearestWithDistances(p, n, found, d2);
    EXPECT_EQ(found, expected) << "query " << q;
    ASSERT_EQ(d2.size(), found.size());
    for (std::size_t j = 0; j < found.size(); ++j) {
      EXPECT_EQ(d2[j], dist2((*pts)[static_cast<std::size_t>(found[j])], p)) << "query " << q;
    }

    // Per sector: the n nearest of each quadrant (plane) or octant (space);
    // a random cloud puts no point on a sector edge.
    std::set<int> sectors;
    const int count = twoD ? 4 : 8;
    for (int s = 0; s < count; ++s) {
      int taken = 0;
      for (int i : order) {
        const Pt3d& v = (*pts)[i];
        const int sector =
            (v.x >= p.x ? 1 : 0) + (v.y < p.y ? 2 : 0) + (!twoD && v.z < p.z ? 4 : 0);
        if (sector != s) continue;
        sectors.insert(i);
        if (++taken == n) break;
      }
    }
    search->FindNearest(p, n, true, found);
    EXPECT_EQ(found, Ints(sectors.begin(), sectors.end())) << "query " << q;

    const double d = 2.0 + q;
    Ints box;
    for (std::size_t i = 0; i < pts->size(); ++i) {
      const Pt3d& v = (*pts)[i];
      if (std::abs(v.x - p.x) <= d && std::abs(v.y - p.y) <= d &&
          (twoD || std::abs(v.z - p.z) <= d))
        box.push_back(static_cast<int>(i));
    }
    search->FindWithinBox(-1, p, d, found);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, box) << "query " << q;
  }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, PtSearchBruteForce, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Plane") : std::string("Space");
                         });

}  // namespace
