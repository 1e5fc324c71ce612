#include "core/containers/utHashTable.h"

#include "core/diag/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

namespace {

// A table with its caller-side coordinate array, freed together.
struct Table {
  explicit Table(int requestedSize, int doublesPerItem = 3)
      : table(utHashTableInit(requestedSize)),
        coords(static_cast<double*>(std::malloc(sizeof(double) * doublesPerItem *
                                                static_cast<std::size_t>(table->capacity)))) {}
  ~Table() {
    utHashTableFree(table);
    std::free(coords);
  }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  utHashTable* table;
  double* coords;
};

struct Box {
  double xMin, yMin, zMin, xExt, yExt, zExt;
};

int AddPoint(Table& t, const Box& b, double x, double y, double z, int* found) {
  const double p[3] = {x, y, z};
  return utFindOrAddNode(t.table, &t.coords, p, b.xExt, b.yExt, b.zExt, b.xMin, b.yMin, b.zMin,
                         found);
}

void ExpectValid(const utHashTable* table, const double* points) {
  std::string problem;
  EXPECT_TRUE(utHashTableIsValid(table, points, &problem)) << problem;
}

}  // namespace

// ---------------------------------------------------------------------------

struct SizeCase {
  int requested;
  int buckets;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.requested << " -> " << c.buckets; }

class HashTableInit : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HashTableInit, BucketCountIsLargestPrimeNotAbove) {
  utHashTable* t = utHashTableInit(GetParam().requested);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->nBuckets, GetParam().buckets);
  EXPECT_EQ(t->capacity, GetParam().buckets);
  EXPECT_EQ(t->nItems, 0);
  EXPECT_EQ(t->tolerance, 1e-4);
  for (int i = 0; i < t->nBuckets; ++i) EXPECT_EQ(t->heads[i], -1) << "bucket " << i;
  ExpectValid(t, nullptr);
  EXPECT_EQ(utHashTableFree(t), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HashTableInit,
                         ::testing::Values(SizeCase{100, 97}, SizeCase{2, 2}, SizeCase{3, 3},
                                           SizeCase{4, 3}, SizeCase{1, 1}, SizeCase{0, 1},
                                           SizeCase{-7, 1}, SizeCase{12, 11}, SizeCase{7919, 7919},
                                           SizeCase{7920, 7919}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           const int r = info.param.requested;
                           return (r < 0 ? "minus" + std::to_string(-r) : std::to_string(r));
                         });

TEST(HashTable, FreeOfNullAnswersOne) { EXPECT_EQ(utHashTableFree(nullptr), 1); }

// ---------------------------------------------------------------------------

TEST(HashTable, SamePointTwiceGivesSameIndex) {
  Table t(11);
  const Box box{0, 0, 0, 10, 10, 10};
  int found = -1;
  EXPECT_EQ(AddPoint(t, box, 1, 2, 3, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(AddPoint(t, box, 4, 5, 6, &found), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(AddPoint(t, box, 1, 2, 3, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(t.table->nItems, 2);
  ExpectValid(t.table, t.coords);
}

TEST(HashTable, ToleranceIsFixedByFirstCallRelativeToLargestExtent) {
  {
    Table t(5);
    int found;
    AddPoint(t, Box{0, 0, 0, 10, 1000, 3}, 1, 1, 1, &found);
    EXPECT_DOUBLE_EQ(t.table->tolerance, 1000 * 1e-4 / 1023);
    EXPECT_NEAR(t.table->tolerance, 9.775e-5, 1e-8);
    // Later calls do not change it, even with another box.
    AddPoint(t, Box{0, 0, 0, 1, 1, 1}, 0.5, 0.5, 0.5, &found);
    EXPECT_DOUBLE_EQ(t.table->tolerance, 1000 * 1e-4 / 1023);
  }
  {
    Table t(5);  // a flat box: tiny extents count as 1
    int found;
    AddPoint(t, Box{0, 0, 0, 0, 1e-7, -1e-8}, 0, 0, 0, &found);
    EXPECT_DOUBLE_EQ(t.table->tolerance, 1e-4 / 1023);
  }
  {
    Table t(5);  // a tolerance the caller set is kept
    t.table->tolerance = 0.5;
    int found;
    AddPoint(t, Box{0, 0, 0, 1000, 1000, 1000}, 0, 0, 0, &found);
    AddPoint(t, Box{0, 0, 0, 1000, 1000, 1000}, 0.4, 0, 0, &found);
    EXPECT_EQ(t.table->tolerance, 0.5);
    EXPECT_EQ(found, 1);
  }
}

TEST(HashTable, MatchIsStrictlyWithinTolerance) {
  Table t(11);
  t.table->tolerance = 0.25;  // exact in binary, so the boundary case is exact
  const Box box{0, 0, 0, 1023, 1023, 1023};
  int found;
  AddPoint(t, box, 100, 100, 100, &found);
  EXPECT_EQ(AddPoint(t, box, 100.25, 100, 100, &found), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(AddPoint(t, box, 100, 100.125, 99.875, &found), 0);
  EXPECT_EQ(found, 1);
  ExpectValid(t.table, t.coords);
}

// Two points closer than the tolerance on either side of a cell boundary, in
// every direction the neighbour search covers.
struct BoundaryCase {
  const char* name;
  std::array<int, 3> side;  // -1: first point below the boundary on that axis
};

void PrintTo(const BoundaryCase& c, std::ostream* os) { *os << c.name; }

class HashTableBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(HashTableBoundary, PointsAcrossCellBoundaryAreMerged) {
  // Box 0..1023: cells are one unit wide and the tolerance is 1e-4.
  const Box box{0, 0, 0, 1023, 1023, 1023};
  const double d = 3e-5;
  double first[3], second[3];
  for (int a = 0; a < 3; ++a) {
    const int s = GetParam().side[a];
    first[a] = 5.0 + s * d;  // s = 0: both on the same side of the axis's boundary
    second[a] = 5.0 - s * d;
    if (s == 0) first[a] = second[a] = 5.5;
  }
  Table t(97);
  int found;
  AddPoint(t, box, first[0], first[1], first[2], &found);
  const int i = AddPoint(t, box, second[0], second[1], second[2], &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(t.table->nItems, 1);
  ExpectValid(t.table, t.coords);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HashTableBoundary,
    ::testing::Values(BoundaryCase{"XUp", {-1, 0, 0}}, BoundaryCase{"XDown", {1, 0, 0}},
                      BoundaryCase{"YUp", {0, -1, 0}}, BoundaryCase{"YDown", {0, 1, 0}},
                      BoundaryCase{"ZUp", {0, 0, -1}}, BoundaryCase{"ZDown", {0, 0, 1}},
                      BoundaryCase{"XYUp", {-1, -1, 0}}, BoundaryCase{"XUpYDown", {-1, 1, 0}},
                      BoundaryCase{"XZDown", {1, 0, 1}}, BoundaryCase{"YUpZDown", {0, -1, 1}},
                      BoundaryCase{"CornerUp", {-1, -1, -1}}, BoundaryCase{"CornerDown", {1, 1, 1}},
                      BoundaryCase{"CornerMixed", {-1, 1, -1}}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) { return info.param.name; });

TEST(HashTable, PredecessorIsLastItemNotAboveQuery) {
  Table t(1);  // one bucket: every point on one chain
  t.table->tolerance = 0.1;
  const Box box{0, 0, 0, 10, 10, 10};
  int found;
  for (double x : {5.0, 1.0, 3.0}) AddPoint(t, box, x, 0, 0, &found);
  ExpectValid(t.table, t.coords);  // chain now 1, 3, 5 by x

  int predecessor = -2;
  const double q4[3] = {4, 0, 0};
  EXPECT_EQ(utiFindNode(q4, t.table, 0, t.coords, &predecessor), -1);
  EXPECT_EQ(predecessor, 2);  // the point at x = 3
  const double q0[3] = {0, 0, 0};
  EXPECT_EQ(utiFindNode(q0, t.table, 0, t.coords, &predecessor), -1);
  EXPECT_EQ(predecessor, -1);
  const double q3[3] = {3.05, 0, 0};
  EXPECT_EQ(utiFindNode(q3, t.table, 0, t.coords, &predecessor), 2);
  EXPECT_EQ(utiFindNode2D(5.0, 0.05, t.table, 0, t.coords, &predecessor), 0);
  EXPECT_EQ(utiFindNode(q3, t.table, 7, t.coords, &predecessor), -1) << "bucket out of range";
}

TEST(HashTable, GrowsByTwentyPercentKeepingStoredPoints) {
  Table t(12);
  ASSERT_EQ(t.table->nBuckets, 11);
  ASSERT_EQ(t.table->capacity, 11);
  const Box box{0, 0, 0, 100, 100, 100};
  int found;
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(AddPoint(t, box, i * 5.0, 50 - i, i % 3, &found), i);
    EXPECT_EQ(found, 0);
    const int expected = i < 11 ? 11 : (i < 14 ? 14 : 17);
    EXPECT_EQ(t.table->capacity, expected) << "after adding entry " << i + 1;
    ExpectValid(t.table, t.coords);
  }
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(AddPoint(t, box, i * 5.0, 50 - i, i % 3, &found), i);
    EXPECT_EQ(found, 1);
  }
}

TEST(HashTable, GrowthPastIntRangeThrowsRoutineName) {
  Table t(3);
  int found;
  AddPoint(t, Box{0, 0, 0, 1, 1, 1}, 0.5, 0.5, 0.5, &found);
  // Pretend the table is full near the int limit: growing must refuse
  // rather than overflow, and leave the table as it was.
  utHashTable forged = *t.table;
  forged.capacity = forged.nItems = 2000000000;
  const double p[3] = {0.1, 0.1, 0.1};
  try {
    utiStoreNode(&forged, &t.coords, p, 0);
    FAIL() << "no exception";
  } catch (const uvo::exceptions::Exception& e) {
    EXPECT_STREQ(e.what(), "utiStoreNode");
  }
  EXPECT_EQ(forged.capacity, 2000000000);
  EXPECT_EQ(forged.items, t.table->items);
  const double s[3] = {0, 0, 0};
  try {
    utiStoreSegment(&forged, &t.coords, s, p, 0);
    FAIL() << "no exception";
  } catch (const uvo::exceptions::Exception& e) {
    EXPECT_STREQ(e.what(), "utiStoreSegment");
  }
}

TEST(HashTable, NullCoordinateArrayIsAllocatedOnFirstStore) {
  utHashTable* t = utHashTableInit(5);
  double* points = nullptr;
  const double p[3] = {1, 2, 3};
  int found;
  EXPECT_EQ(utFindOrAddNode(t, &points, p, 10, 10, 10, 0, 0, 0, &found), 0);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points[2], 3);
  EXPECT_THROW(utFindOrAddNode(t, nullptr, p, 10, 10, 10, 0, 0, 0, &found), std::invalid_argument);
  EXPECT_THROW(utFindOrAddNode(nullptr, &points, p, 10, 10, 10, 0, 0, 0, &found),
               std::invalid_argument);
  utHashTableFree(t);
  std::free(points);
}

// ---------------------------------------------------------------------------
// Keys far outside the data box.

TEST(HashTableKeys, PackingThatReachesIntMinStillGivesBucketInRange) {
  // 2048 << 20 sets the sign bit alone: the packed key is INT_MIN, whose
  // absolute value does not fit an int.
  EXPECT_EQ(utiKey3D(2048, 0, 0), INT_MIN);
  EXPECT_EQ(utiKey3D(-2048, 0, 0), INT_MIN);
  EXPECT_EQ(utiKey2D(65536, 0), INT_MIN);
  for (int buckets : {1, 2, 3, 97, 7919, 2147483647}) {
    const int b = utiBucket(INT_MIN, buckets);
    EXPECT_GE(b, 0) << buckets;
    EXPECT_LT(b, buckets) << buckets;
    EXPECT_EQ(b, static_cast<int>(2147483648LL % buckets)) << buckets;
  }
  // Ordinary keys: magnitude of the packed cells, x highest.
  EXPECT_EQ(utiKey3D(1, 2, 3), (1 << 20) | (2 << 10) | 3);
  EXPECT_EQ(utiKey3D(0, 0, -1), 1);
  EXPECT_EQ(utiKey2D(1, 2), (1 << 15) | 2);
  EXPECT_EQ(utiBucket(1048576, 97), 1048576 % 97);
}

TEST(HashTableKeys, CellOutsideIntRangeIsSmallestInt) {
  EXPECT_EQ(utiCell(5.5, 0, 1023, 1023), 5);
  EXPECT_EQ(utiCell(-0.5, 0, 1, 1023), -511);  // truncated toward zero
  EXPECT_EQ(utiCell(1e300, 0, 1, 1023), INT_MIN);
  EXPECT_EQ(utiCell(-1e300, 0, 1, 1023), INT_MIN);
  EXPECT_EQ(utiCell(std::nan(""), 0, 1, 1023), INT_MIN);
}

TEST(HashTableKeys, PointWhoseKeyIsIntMinIsStoredAndFound) {
  Table t(97);
  const Box box{0, 0, 0, 1, 1, 1};
  const double x = 2048.5 / 1023;  // cell 2048 in x, cells 0 in y and z
  int found;
  const int first = AddPoint(t, box, x, 0.0001, 0.0001, &found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(t.table->items[first].key, INT_MIN);
  EXPECT_EQ(AddPoint(t, box, x, 0.0001, 0.0001, &found), first);
  EXPECT_EQ(found, 1);
  // Far outside in every direction, including beyond the int range.
  AddPoint(t, box, -x, 0.5, 0.5, &found);
  AddPoint(t, box, 1e12, -1e12, std::nan(""), &found);
  ExpectValid(t.table, t.coords);
}

// ---------------------------------------------------------------------------
// Many points: the table must agree with a brute-force search.

TEST(HashTable, ClustersStraddlingCellBoundariesMergeExactly) {
  // Sites on cell boundaries of a unit box, each visited several times with
  // jitter well inside the tolerance: same site, same index; sites are far
  // apart, so different sites never merge. Few buckets force long chains.
  Table t(13);
  const Box box{0, 0, 0, 1, 1, 1};
  const double tol = 1e-4 / 1023;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> cell(0, 1023);
  std::uniform_real_distribution<double> jitter(-tol / 3, tol / 3);

  std::vector<std::array<double, 3>> sites;
  for (int i = 0; i < 300; ++i)
    sites.push_back({cell(rng) / 1023.0, cell(rng) / 1023.0, cell(rng) / 1023.0});

  std::map<int, int> indexOfSite;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sites.size()) - 1);
  for (int n = 0; n < 3000; ++n) {
    const int s = pick(rng);
    int found;
    const int i = AddPoint(t, box, sites[s][0] + jitter(rng), sites[s][1] + jitter(rng),
                           sites[s][2] + jitter(rng), &found);
    const auto known = indexOfSite.find(s);
    if (known == indexOfSite.end()) {
      // A new site unless an earlier site lies at the same place.
      if (found == 0)
        indexOfSite[s] = i;
      else
        EXPECT_LT(std::fabs(t.coords[3 * i] - sites[s][0]), tol) << "site " << s;
    } else {
      ASSERT_EQ(found, 1) << "visit " << n << " of site " << s;
      ASSERT_EQ(i, known->second) << "visit " << n << " of site " << s;
    }
  }
  std::string problem;
  ASSERT_TRUE(utHashTableIsValid(t.table, t.coords, &problem)) << problem;
  EXPECT_EQ(t.table->nItems, static_cast<int>(indexOfSite.size()));
}

// ---------------------------------------------------------------------------

TEST(HashTableSegments, FoundInEitherDirection) {
  Table t(11, 6);
  const Box box{0, 0, 0, 10, 10, 10};
  const double p[3] = {1, 2, 3}, q[3] = {4, 5, 6}, r[3] = {7, 8, 9};
  int found = -1;
  auto add = [&](const double* a, const double* b) {
    return utFindOrAddSegment(t.table, &t.coords, a, b, box.xExt, box.yExt, box.zExt, box.xMin,
                              box.yMin, box.zMin, &found);
  };
  EXPECT_EQ(add(p, q), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(add(q, r), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(add(q, p), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(add(p, q), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(add(p, r), 2);  // shares end points with both, is neither
  EXPECT_EQ(found, 0);
  // Stored in the order given.
  EXPECT_EQ(t.coords[6], 4);
  EXPECT_EQ(t.coords[11], 9);
  ExpectValid(t.table, nullptr);
}

TEST(HashTableSegments, ManySegmentsMatchBruteForce) {
  Table t(7, 6);  // small: chains collide and the table grows many times
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(0, 6);
  std::vector<std::array<double, 6>> stored;
  for (int n = 0; n < 1500; ++n) {
    const double a[3] = {coord(rng) * 10.0, coord(rng) * 10.0, 0};
    const double b[3] = {coord(rng) * 10.0, coord(rng) * 10.0, 0};
    int expected = -1;
    for (std::size_t i = 0; i < stored.size() && expected < 0; ++i) {
      const auto& s = stored[i];
      const bool same = s[0] == a[0] && s[1] == a[1] && s[3] == b[0] && s[4] == b[1];
      const bool reversed = s[0] == b[0] && s[1] == b[1] && s[3] == a[0] && s[4] == a[1];
      if (same || reversed) expected = static_cast<int>(i);
    }
    int found;
    const int i = utFindOrAddSegment(t.table, &t.coords, a, b, 100, 100, 100, 0, 0, 0, &found);
    if (expected >= 0) {
      ASSERT_EQ(found, 1) << n;
      ASSERT_EQ(i, expected) << n;
    } else {
      ASSERT_EQ(found, 0) << n;
      ASSERT_EQ(i, static_cast<int>(stored.size())) << n;
      stored.push_back({a[0], a[1], a[2], b[0], b[1], b[2]});
    }
  }
  ExpectValid(t.table, nullptr);
}

// ---------------------------------------------------------------------------

TEST(HashTableValidity, ReportsBrokenChains) {
  Table t(3);
  const Box box{0, 0, 0, 1, 1, 1};
  int found;
  AddPoint(t, box, 0.1, 0.1, 0.1, &found);
  AddPoint(t, box, 0.2, 0.2, 0.2, &found);
  std::string problem;
  ASSERT_TRUE(utHashTableIsValid(t.table, t.coords, &problem)) << problem;

  const int saved = t.table->items[0].next;
  t.table->items[0].next = 0;  // a cycle
  EXPECT_FALSE(utHashTableIsValid(t.table, t.coords, &problem));
  EXPECT_FALSE(problem.empty());
  t.table->items[0].next = saved;

  t.table->nItems = 3;  // an item on no chain
  EXPECT_FALSE(utHashTableIsValid(t.table, t.coords, &problem));
  t.table->nItems = 2;

  t.table->items[1].key += 1;  // in the wrong bucket for its key
  EXPECT_FALSE(utHashTableIsValid(t.table, t.coords, &problem));
}
