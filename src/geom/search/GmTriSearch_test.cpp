#include "geom/search/GmTriSearchImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "geom/search/detail/SearchTestLog.h"

using uvo::DynBitset;
using uvo::GmTriSearch;
using uvo::Pt3d;
using uvo::searchtest::Bits;
using uvo::searchtest::BitText;
using Ints = std::vector<int>;
using Doubles = std::vector<double>;

namespace {

BSHP<GmTriSearch> Search(std::vector<Pt3d> pts, std::vector<int> tris) {
  auto search = GmTriSearch::New();
  search->SetTriangles(std::make_shared<const std::vector<Pt3d>>(std::move(pts)),
                       std::make_shared<const std::vector<int>>(std::move(tris)));
  return search;
}

const std::vector<Pt3d> kSquare{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};

struct FindCase {
  const char* name;
  bool clockwise;
  Pt3d pt;
  Ints allowed;  // the results that are right
};

void PrintTo(const FindCase& row, std::ostream* os) { *os << row.name; }

class TriSearchFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(TriSearchFind, FindsTheHoldingTriangle) {
  const FindCase& c = GetParam();
  auto search =
      c.clockwise ? Search(kSquare, {0, 2, 1, 1, 2, 3}) : Search(kSquare, {0, 1, 2, 1, 3, 2});
  const int found = search->FindTriangle(c.pt);
  EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), found), c.allowed.end()) << found;
}

INSTANTIATE_TEST_SUITE_P(
    Square, TriSearchFind,
    ::testing::Values(FindCase{"Inside", false, {2, 2, 0}, {0}},
                      FindCase{"InsideSecond", false, {8, 8, 0}, {3}},
                      FindCase{"Outside", false, {15, 5, 0}, {-1}},
                      FindCase{"OnSharedEdge", false, {5, 5, 0}, {0, 3}},
                      FindCase{"OnOuterEdge", false, {5, 0, 0}, {0}},
                      FindCase{"AtCorner", false, {10, 10, 0}, {3}},
                      FindCase{"JustOutsideRightEdge", false, {10 + 1e-14, 5, 0}, {3}},
                      FindCase{"OutsideBeyondRounding", false, {10 + 1e-9, 5, 0}, {-1}},
                      FindCase{"ElevationIgnored", false, {2, 2, 500}, {0}},
                      FindCase{"NotANumber", false, {std::nan(""), 2, 0}, {-1}},
                      FindCase{"ClockwiseInside", true, {2, 2, 0}, {0}},
                      FindCase{"ClockwiseInsideSecond", true, {8, 8, 0}, {3}},
                      FindCase{"ClockwiseOutside", true, {-1, 5, 0}, {-1}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(TriSearch, WeightsFollowTheCornerOrder) {
  auto search = Search(kSquare, {0, 1, 2, 1, 3, 2});
  Ints idx;
  Doubles wts;
  ASSERT_TRUE(search->Weights({2, 2, 0}, idx, wts));
  EXPECT_EQ(idx, Ints({0, 1, 2}));
  ASSERT_EQ(wts.size(), 3u);
  EXPECT_NEAR(wts[0], 0.6, 1e-12);
  EXPECT_NEAR(wts[1], 0.2, 1e-12);
  EXPECT_NEAR(wts[2], 0.2, 1e-12);

  ASSERT_TRUE(search->Weights({10, 10, 0}, idx, wts));
  EXPECT_EQ(idx, Ints({1, 3, 2}));
  EXPECT_NEAR(wts[0], 0.0, 1e-12);
  EXPECT_NEAR(wts[1], 1.0, 1e-12);
  EXPECT_NEAR(wts[2], 0.0, 1e-12);

  // No triangle: both vectors stay as they were.
  idx = {7};
  wts = {7.5};
  EXPECT_FALSE(search->Weights({15, 5, 0}, idx, wts));
  EXPECT_EQ(idx, Ints({7}));
  EXPECT_EQ(wts, Doubles({7.5}));
}

TEST(TriSearch, ClockwiseTrianglesGetTheSameWeights) {
  auto search = Search(kSquare, {0, 2, 1, 1, 2, 3});
  Ints idx;
  Doubles wts;
  ASSERT_TRUE(search->Weights({2, 2, 0}, idx, wts));
  EXPECT_EQ(idx, Ints({0, 2, 1}));
  EXPECT_NEAR(wts[0], 0.6, 1e-12);
  EXPECT_NEAR(wts[1], 0.2, 1e-12);
  EXPECT_NEAR(wts[2], 0.2, 1e-12);
}

TEST(TriSearch, TriangleActivity) {
  auto search = Search(kSquare, {0, 1, 2, 1, 3, 2});
  EXPECT_EQ(search->PointActive().size(), 0u);

  search->SetTriangleActive(Bits("10"));
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), -1);
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), 0);
  // A point on the shared edge goes to the active triangle.
  EXPECT_EQ(search->FindTriangle({5, 5, 0}), 0);
  EXPECT_EQ(BitText(search->PointActive()), "1110");
  // Candidates come from the boxes alone, active or not.
  Ints candidates;
  search->CandidateTriangles({8, 8, 0}, candidates);
  std::sort(candidates.begin(), candidates.end());
  EXPECT_EQ(candidates, Ints({0, 3}));
  search->CandidateTriangles({10 + 1e-7, 8, 0}, candidates);
  EXPECT_TRUE(candidates.empty());

  // Masks of the wrong size change nothing.
  search->SetTriangleActive(Bits("111"));
  search->SetPointActive(Bits("111"));
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), -1);

  search->SetTriangleActive(Bits("01"));
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), 3);
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), -1);
  EXPECT_EQ(BitText(search->PointActive()), "0111");
}

TEST(TriSearch, PointActivityDisablesTrianglesWithAnInactiveCorner) {
  auto search = Search(kSquare, {0, 1, 2, 1, 3, 2});
  search->SetPointActive(Bits("1110"));
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), -1);
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), 0);
  EXPECT_EQ(BitText(search->PointActive()), "1110");
  EXPECT_EQ(search->AsText().substr(search->AsText().rfind("\n", search->AsText().size() - 2) + 1),
            "1 1 1 0 0 0=triActivity \n");

  search->SetPointActive(Bits("0111"));
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), -1);
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), 3);
  EXPECT_EQ(BitText(search->PointActive()), "0111");
}

TEST(TriSearch, NoTrianglesLogsAndFindsNothing) {
  uvo::searchtest::TakeLogMessages();
  auto search = GmTriSearch::New();
  EXPECT_EQ(search->FindTriangle({0, 0, 0}), -1);
  Ints candidates{4};
  search->CandidateTriangles({0, 0, 0}, candidates);
  EXPECT_TRUE(candidates.empty());

  search = Search(kSquare, {});
  Ints idx{1};
  Doubles wts{1.0};
  EXPECT_FALSE(search->Weights({0, 0, 0}, idx, wts));
  EXPECT_EQ(idx, Ints({1}));
  const auto messages = uvo::searchtest::TakeLogMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Unable to find triangle; no points or triangles exist.");
  EXPECT_EQ(messages[1], messages[0]);

  // A point outside every triangle is not an error.
  search = Search(kSquare, {0, 1, 2});
  EXPECT_EQ(search->FindTriangle({9, 9, 0}), -1);
  EXPECT_TRUE(uvo::searchtest::TakeLogMessages().empty());
}

TEST(TriSearch, AsTextShowsBoxPointsTrianglesAndActivity) {
  auto search = GmTriSearch::New();
  EXPECT_EQ(search->AsText(),
            "3.40282e+38,3.40282e+38,3.40282e+38=min-3.40282e+38,-3.40282e+38,-3.40282e+38=max\n"
            "=pts \n=tris \n=triActivity \n");
  search = Search({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
  EXPECT_EQ(search->AsText(),
            "0,0,0=min1,1,0=max\n0,0,0 1,0,0 0,1,0=pts \n0 1 2=tris \n=triActivity \n");
  search->SetTriangleActive(Bits("0"));
  EXPECT_EQ(search->AsText(),
            "0,0,0=min1,1,0=max\n0,0,0 1,0,0 0,1,0=pts \n0 1 2=tris \n0 0 0=triActivity \n");
}

TEST(TriSearch, NewTrianglesDropTheWeightCacheAndKeepActivity) {
  auto search = Search(kSquare, {0, 1, 2, 1, 3, 2});
  Ints idx;
  Doubles wts;
  ASSERT_TRUE(search->Weights({2, 2, 0}, idx, wts));
  search->SetTriangleActive(Bits("10"));

  std::vector<Pt3d> doubled;
  for (const Pt3d& p : kSquare) doubled.push_back(p * 2.0);
  search->SetTriangles(
      std::make_shared<const std::vector<Pt3d>>(doubled),
      std::make_shared<const std::vector<int>>(std::vector<int>{0, 1, 2, 1, 3, 2}));
  ASSERT_TRUE(search->Weights({2, 2, 0}, idx, wts));
  EXPECT_NEAR(wts[0], 0.8, 1e-12);
  EXPECT_NEAR(wts[1], 0.1, 1e-12);
  EXPECT_NEAR(wts[2], 0.1, 1e-12);
  EXPECT_EQ(search->FindTriangle({18, 18, 0}), -1);
  EXPECT_EQ(search->AsText().substr(0, search->AsText().find('\n')), "0,0,0=min20,20,0=max");
}

TEST(TriSearch, TrianglesWithoutAreaClaimNoPoints) {
  // Corner 2 of the flat triangle would otherwise get all the weight of any
  // point in its box.
  auto search = Search({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {10, 0, 0}}, {0, 1, 2, 0, 3, 2});
  EXPECT_EQ(search->FindTriangle({8, 2, 0}), 3);
  EXPECT_EQ(search->FindTriangle({2, 8, 0}), -1);
  EXPECT_EQ(search->FindTriangle({5, 5, 0}), 3);
  auto flatOnly = Search({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}, {0, 1, 2});
  EXPECT_EQ(flatOnly->FindTriangle({5, 5, 0}), -1);
  EXPECT_EQ(flatOnly->FindTriangle({2, 8, 0}), -1);
  // Three equal corners.
  auto point = Search({{1, 1, 0}}, {0, 0, 0});
  EXPECT_EQ(point->FindTriangle({1, 1, 0}), -1);
}

TEST(TriSearch, BadTrianglesAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Triangle 1 names a point that does not exist, triangle 2 a NaN point,
  // and the vector ends with a partial triangle.
  std::vector<Pt3d> pts = kSquare;
  pts.emplace_back(nan, 5, 0);
  auto search = Search(pts, {0, 1, 2, 1, 3, 99, 1, 3, 4, 2, 3});
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), 0);
  EXPECT_EQ(search->FindTriangle({8, 8, 0}), -1);
  EXPECT_EQ(search->AsText().substr(0, search->AsText().find('\n')), "0,0,0=min10,10,0=max");

  search->SetTriangleActive(Bits("111"));
  EXPECT_EQ(BitText(search->PointActive()), "11111");
  search->SetPointActive(Bits("11110"));
  EXPECT_EQ(BitText(search->PointActive()), "11100");
  EXPECT_EQ(search->FindTriangle({2, 2, 0}), 0);
}

// A jittered grid triangulated with alternating diagonals, against exact
// orientation tests, and linear functions reproduced by the weights.
TEST(TriSearch, JitteredGridAgainstBruteForce) {
  const int n = 25;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(-0.15, 0.15);
  std::vector<Pt3d> pts;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const bool edge = i == 0 || j == 0 || i == n - 1 || j == n - 1;
      pts.emplace_back(i + (edge ? 0.0 : jitter(rng)), j + (edge ? 0.0 : jitter(rng)), 0.0);
    }
  }
  std::vector<int> tris;
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      const int a = j * n + i, b = a + 1, c = a + n, e = c + 1;
      if ((i + j) % 2 == 0) {
        tris.insert(tris.end(), {a, b, e, a, e, c});
      } else {
        tris.insert(tris.end(), {a, b, c, b, e, c});
      }
    }
  }
  auto search = Search(pts, tris);
  auto f = [](const Pt3d& p) { return 3.0 * p.x - 2.0 * p.y + 7.0; };
  auto orient = [](const Pt3d& a, const Pt3d& b, const Pt3d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };

  std::uniform_real_distribution<double> coord(-2.0, n + 1.0);
  for (int q = 0; q < 2000; ++q) {
    const Pt3d p(coord(rng), coord(rng), 0.0);
    int holding = -1;
    for (std::size_t t = 0; 3 * t < tris.size() && holding < 0; ++t) {
      const Pt3d& a = pts[tris[3 * t]];
      const Pt3d& b = pts[tris[3 * t + 1]];
      const Pt3d& c = pts[tris[3 * t + 2]];
      if (orient(a, b, p) > 0 && orient(b, c, p) > 0 && orient(c, a, p) > 0)
        holding = static_cast<int>(3 * t);
    }
    const bool outside = p.x < 0 || p.y < 0 || p.x > n - 1 || p.y > n - 1;
    Ints idx;
    Doubles wts;
    const bool found = search->Weights(p, idx, wts);
    if (outside) {
      EXPECT_FALSE(found) << p.x << "," << p.y;
      continue;
    }
    ASSERT_TRUE(found) << p.x << "," << p.y;
    // Random points fall strictly inside one triangle.
    EXPECT_EQ(search->FindTriangle(p), holding) << p.x << "," << p.y;
    double value = 0.0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(wts[k], -1e-12);
      value += wts[k] * f(pts[idx[k]]);
    }
    EXPECT_NEAR(value, f(p), 1e-9);
  }
}

}  // namespace
