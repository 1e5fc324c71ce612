#include "geom/polygon/GmMultiPolyIntersector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geom/polygon/GmMultiPolyIntersectionSorterTerse.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

// Two unit-10 squares side by side, sharing the edge x = 10:
// polygon 1 [0, 10] x [0, 10], polygon 2 [10, 20] x [0, 10].
class TwoSquares : public ::testing::Test {
 protected:
  BSHP<GmMultiPolyIntersector> Make(int startingId = 1, bool clockwise = false) const {
    std::vector<std::vector<int>> polys{{0, 1, 4, 5}, {1, 2, 3, 4}};
    if (clockwise) {
      for (auto& p : polys) p = std::vector<int>(p.rbegin(), p.rend());
    }
    return GmMultiPolyIntersector::New(
        points_, polys, std::make_shared<GmMultiPolyIntersectionSorterTerse>(), startingId);
  }

  struct Result {
    std::vector<int> ids;
    std::vector<double> ts;
    std::vector<Pt3d> pts;
  };

  static Result Run(GmMultiPolyIntersector& ix, double x1, double y1, double x2, double y2) {
    Result r;
    ix.IntersectSegment(x1, y1, x2, y2, r.ids, r.ts);
    std::vector<int> ids2;
    ix.IntersectSegment(x1, y1, x2, y2, ids2, r.pts);
    std::vector<int> ids3;
    ix.IntersectSegment(x1, y1, x2, y2, ids3);
    // The overloads differ only in the outputs they hand back.
    EXPECT_EQ(ids2, r.ids);
    EXPECT_EQ(ids3, r.ids);
    return r;
  }

  static void ExpectTs(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12);
  }

  std::vector<Pt3d> points_{{0, 0, 1},   {10, 0, 2},  {20, 0, 3},
                            {20, 10, 4}, {10, 10, 5}, {0, 10, 6}};
};

TEST_F(TwoSquares, WhollyInsideOnePolygon) {
  for (const bool clockwise : {false, true}) {
    auto ix = Make(1, clockwise);
    std::vector<int> ids;
    std::vector<double> ts;
    ix->IntersectSegment(2, 5, 8, 5, ids, ts);
    EXPECT_EQ(ids, (std::vector<int>{1, -1}));
    ExpectTs(ts, {0, 1});
  }
}

// Segments that cross the polygons' rings fewer than two times are
// ordinary: they are answered and nothing goes to the program log (a
// meshing run asks about millions of them).
struct FewCrossingsCase {
  const char* name;
  double x1, y1, x2, y2;
  std::vector<int> ids;
  std::vector<double> ts;
};

void PrintTo(const FewCrossingsCase& r, std::ostream* os) { *os << r.name; }

class FewCrossings : public TwoSquares, public ::testing::WithParamInterface<FewCrossingsCase> {};

TEST_P(FewCrossings, AnsweredWithoutLogLines) {
  const FewCrossingsCase& c = GetParam();
  for (const bool clockwise : {false, true}) {
    auto ix = Make(1, clockwise);
    testing::LogLineCounter anything("");
    std::vector<int> ids;
    std::vector<double> ts;
    ix->IntersectSegment(c.x1, c.y1, c.x2, c.y2, ids, ts);
    EXPECT_EQ(ids, c.ids) << clockwise;
    ExpectTs(ts, c.ts);
    EXPECT_EQ(anything.Added(), 0u) << clockwise;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, FewCrossings,
    ::testing::Values(FewCrossingsCase{"InsideOne", 2, 5, 8, 5, {1, -1}, {0, 1}},
                      FewCrossingsCase{"InsideSecond", 12, 2, 18, 9, {2, -1}, {0, 1}},
                      FewCrossingsCase{"LeavingOnce", 5, 5, 5, 15, {1, -1}, {0, 0.5}},
                      FewCrossingsCase{"EnteringOnce", 15, -10, 15, 5, {2, -1}, {2.0 / 3, 1}},
                      FewCrossingsCase{"TouchingCorner", -5, 5, 5, 15, {1, -1}, {0.5, 0.5}},
                      FewCrossingsCase{"Missing", 30, 30, 40, 45, {}, {}}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

TEST_F(TwoSquares, FromOneIntoTheNext) {
  for (const bool clockwise : {false, true}) {
    auto ix = Make(1, clockwise);
    const Result r = Run(*ix, 5, 5, 15, 5);
    EXPECT_EQ(r.ids, (std::vector<int>{1, 2, -1}));
    ExpectTs(r.ts, {0, 0.5, 1});
    ASSERT_EQ(r.pts.size(), 3u);
    EXPECT_DOUBLE_EQ(r.pts[1].x, 10);
    EXPECT_DOUBLE_EQ(r.pts[1].y, 5);
  }
  auto zeroBased = Make(0);
  EXPECT_EQ(Run(*zeroBased, 5, 5, 15, 5).ids, (std::vector<int>{0, 1, -1}));
}

TEST_F(TwoSquares, AcrossBothFromOutside) {
  auto ix = Make();
  const Result r = Run(*ix, -5, 5, 25, 5);
  EXPECT_EQ(r.ids, (std::vector<int>{1, 2, -1}));
  ExpectTs(r.ts, {5.0 / 30, 15.0 / 30, 25.0 / 30});
}

TEST_F(TwoSquares, StartOnBoundaryCountsAsInside) {
  auto ix = Make();
  const Result r = Run(*ix, 0, 5, 5, 5);
  EXPECT_EQ(r.ids, (std::vector<int>{1, -1}));
  ExpectTs(r.ts, {0, 1});
}

TEST_F(TwoSquares, OtherQueryModeSkipsContainment) {
  auto ix = Make();
  ix->SetQuery(2);
  std::vector<int> ids{9};
  std::vector<double> ts{9};
  ix->IntersectSegment(2, 5, 8, 5, ids, ts);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(ts.empty());
  // Crossings are still found, but the end inside polygon 1 is not.
  ix->IntersectSegment(-5, 5, 5, 5, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{1, -1}));
  ExpectTs(ts, {0.5, 0.5});
  ix->SetQuery(1);
  ix->IntersectSegment(2, 5, 8, 5, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{1, -1}));
}

TEST_F(TwoSquares, MissingEverything) {
  auto ix = Make();
  std::vector<int> ids{1};
  std::vector<double> ts{1};
  ix->IntersectSegment(30, 30, 40, 45, ids, ts);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(ts.empty());
}

TEST_F(TwoSquares, ZeroLengthSegmentGivesFiniteParameters) {
  auto ix = Make();
  std::vector<int> ids;
  std::vector<double> ts;
  ix->IntersectSegment(10, 5, 10, 5, ids, ts);
  EXPECT_FALSE(ids.empty());
  for (double t : ts) EXPECT_TRUE(std::isfinite(t));
}

TEST(GmMultiPolyIntersector, EntersAndLeaves) {
  const std::vector<Pt3d> pts{{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  auto ix = GmMultiPolyIntersector::New(pts, {{0, 1, 2, 3}},
                                        std::make_shared<GmMultiPolyIntersectionSorterTerse>());
  std::vector<int> ids;
  std::vector<double> ts;
  ix->IntersectSegment(-2, 1.5, 8, 1.5, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{1, -1}));
  ASSERT_EQ(ts.size(), 2u);
  EXPECT_NEAR(ts[0], 0.2, 1e-12);
  EXPECT_NEAR(ts[1], 0.5, 1e-12);
}

TEST(GmMultiPolyIntersector, PolygonWithoutPointsNeverReturned) {
  const std::vector<Pt3d> pts{{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  auto sorter = std::make_shared<GmMultiPolyIntersectionSorterTerse>();
  auto ix = GmMultiPolyIntersector::New(pts, {{}, {0, 1, 2, 3}, {}}, sorter);
  std::vector<int> ids;
  std::vector<double> ts;
  ix->IntersectSegment(-2, 1.5, 8, 1.5, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{2, -1}));
  ix->IntersectSegment(-20, -20, 80, 80, ids, ts);
  for (int id : ids) EXPECT_TRUE(id == 2 || id == -1);

  auto onlyEmpty = GmMultiPolyIntersector::New(pts, {{}}, sorter);
  onlyEmpty->IntersectSegment(-2, 1.5, 8, 1.5, ids, ts);
  EXPECT_TRUE(ids.empty());
}

TEST(GmMultiPolyIntersector, SharedEdgeBelongsToOnePolygon) {
  // Polygon 1 below y = 0, polygon 2 above; the segment runs east along
  // the shared edge and beyond it.
  const std::vector<Pt3d> pts{{0, -10}, {10, -10}, {10, 0}, {0, 0}, {10, 10}, {0, 10}};
  auto ix = GmMultiPolyIntersector::New(pts, {{0, 1, 2, 3}, {3, 2, 4, 5}},
                                        std::make_shared<GmMultiPolyIntersectionSorterTerse>());
  std::vector<int> ids;
  std::vector<double> ts;
  ix->IntersectSegment(-5, 0, 15, 0, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{1, -1}));
  ASSERT_EQ(ts.size(), 2u);
  EXPECT_NEAR(ts[0], 0.25, 1e-12);
  EXPECT_NEAR(ts[1], 0.75, 1e-12);
}

TEST(GmMultiPolyIntersector, WithoutSorterOutputsUntouched) {
  const std::vector<Pt3d> pts{{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  auto ix = GmMultiPolyIntersector::New(pts, {{0, 1, 2, 3}}, nullptr);
  std::vector<int> ids{42};
  std::vector<double> ts{4.2};
  ix->IntersectSegment(-2, 1.5, 8, 1.5, ids, ts);
  EXPECT_EQ(ids, (std::vector<int>{42}));
  EXPECT_EQ(ts, (std::vector<double>{4.2}));
}

}  // namespace
}  // namespace uvo
