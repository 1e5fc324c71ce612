#include "core/containers/utPointHash2D.h"

#include "core/containers/utHashTable.h"
#include "core/diag/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <map>
#include <random>

namespace {

void ExpectValid(const utPointHash2D& hash) {
  std::string problem;
  EXPECT_TRUE(utHashTableIsValid(hash.Table(), hash.Points(), &problem)) << problem;
}

int Add(utPointHash2D& hash, double x, double y, double z, int* found) {
  const double p[3] = {x, y, z};
  return hash.FindOrAdd(p, found);
}

}  // namespace

TEST(PointHash2D, ConstructionSetsToleranceAndCellScale) {
  utPointHash2D hash(100, 0, 0, 0, 200, 50, 7, 0.5);
  EXPECT_EQ(hash.Table()->nBuckets, 97);
  EXPECT_EQ(hash.Table()->tolerance, 0.5);
  EXPECT_EQ(hash.Tolerance(), 0.5);
  EXPECT_EQ(hash.CellScale(), 25);  // shorter side 50 / (4 * 0.5)
  EXPECT_EQ(hash.Count(), 0);

  utPointHash2D flat(10, 0, 0, 0, 0, 1e-9, 0, 0.125);  // tiny extents count as 1
  EXPECT_EQ(flat.CellScale(), 2);

  utPointHash2D fine(10, 0, 0, 0, 1e6, 1e6, 0, 1e-9);  // too many cells for an int
  EXPECT_EQ(fine.CellScale(), 32767);
  utPointHash2D zero(10, 0, 0, 0, 1, 1, 0, 0.0);
  EXPECT_EQ(zero.CellScale(), 32767);
}

TEST(PointHash2D, MatchesInXAndYOnly) {
  utPointHash2D hash(11, 0, 0, 0, 10, 10, 10, 0.01);
  int found = -1;
  EXPECT_EQ(Add(hash, 1, 2, 3, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Add(hash, 1.005, 1.995, 9, &found), 0);  // z differs: still the same point
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Add(hash, 1.01, 2, 3, &found), 1);  // exactly the tolerance apart
  EXPECT_EQ(found, 0);
  EXPECT_EQ(hash.Points()[2], 3);  // the stored z is the first point's
  ExpectValid(hash);
}

struct Side2D {
  const char* name;
  int sx, sy;  // -1: first point below the boundary on that axis, 0: away from it
};

void PrintTo(const Side2D& c, std::ostream* os) { *os << c.name; }

class PointHash2DBoundary : public ::testing::TestWithParam<Side2D> {};

TEST_P(PointHash2DBoundary, PointsAcrossCellBoundaryAreMerged) {
  // Box 0..40 with tolerance 1: scale 10, cells 4 units wide, boundary at 8.
  utPointHash2D hash(97, 0, 0, 0, 40, 40, 0, 1.0);
  ASSERT_EQ(hash.CellScale(), 10);
  const double d = 0.25;
  const auto coord = [&](int s, bool first) { return s == 0 ? 10.0 : 8.0 + (first ? s : -s) * d; };
  int found;
  Add(hash, coord(GetParam().sx, true), coord(GetParam().sy, true), 0, &found);
  EXPECT_EQ(Add(hash, coord(GetParam().sx, false), coord(GetParam().sy, false), 0, &found), 0);
  EXPECT_EQ(found, 1);
  ExpectValid(hash);
}

INSTANTIATE_TEST_SUITE_P(Directions, PointHash2DBoundary,
                         ::testing::Values(Side2D{"XUp", -1, 0}, Side2D{"XDown", 1, 0},
                                           Side2D{"YUp", 0, -1}, Side2D{"YDown", 0, 1},
                                           Side2D{"BothUp", -1, -1}, Side2D{"BothDown", 1, 1},
                                           Side2D{"XUpYDown", -1, 1}, Side2D{"XDownYUp", 1, -1}),
                         [](const ::testing::TestParamInfo<Side2D>& info) {
                           return info.param.name;
                         });

TEST(PointHash2D, PointWhoseKeyIsIntMinIsStoredAndFound) {
  utPointHash2D hash(97, 0, 0, 0, 1, 1, 0, 1.0 / 4096);
  const int scale = hash.CellScale();
  ASSERT_EQ(scale, 1024);
  const double x = 65536.5 / scale;  // cell 65536: 65536 << 15 is INT_MIN
  int found;
  const int i = Add(hash, x, 0.0001, 0, &found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(hash.Table()->items[i].key, INT_MIN);
  EXPECT_EQ(Add(hash, x, 0.0001, 0, &found), i);
  EXPECT_EQ(found, 1);
  ExpectValid(hash);
}

TEST(PointHash2D, ClustersMergeAndTableStaysValidWhileGrowing) {
  // Sites on cell boundaries visited many times with jitter inside a third of
  // the tolerance; three buckets keep the chains long.
  const double tol = 0.01;
  utPointHash2D hash(3, -5, -5, 0, 10, 10, 0, tol);
  const double cell = 10.0 / hash.CellScale();
  std::mt19937 rng(99);
  std::uniform_int_distribution<int> site(0, hash.CellScale());
  std::uniform_real_distribution<double> jitter(-tol / 3, tol / 3);
  std::vector<std::array<double, 2>> sites;
  for (int i = 0; i < 200; ++i) sites.push_back({-5 + site(rng) * cell, -5 + site(rng) * cell});

  std::map<std::pair<double, double>, int> indexOfSite;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sites.size()) - 1);
  for (int n = 0; n < 2000; ++n) {
    const auto& s = sites[pick(rng)];
    int found;
    const int i = Add(hash, s[0] + jitter(rng), s[1] + jitter(rng), n, &found);
    const auto key = std::make_pair(s[0], s[1]);
    const auto known = indexOfSite.find(key);
    if (known == indexOfSite.end()) {
      ASSERT_EQ(found, 0) << "visit " << n;
      indexOfSite[key] = i;
    } else {
      ASSERT_EQ(found, 1) << "visit " << n;
      ASSERT_EQ(i, known->second) << "visit " << n;
    }
  }
  ExpectValid(hash);
  EXPECT_EQ(hash.Count(), static_cast<int>(indexOfSite.size()));
  EXPECT_GT(hash.Table()->capacity, 3);
}
