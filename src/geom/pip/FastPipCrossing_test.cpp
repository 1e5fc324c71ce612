#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/pip/EFastPointInPoly.h"
#include "geom/primitives/Pt3.h"
#include "geom/records/ScatterRecords.h"

using uvo::Pt3d;

namespace {

using Loops = std::vector<std::vector<Pt3d>>;

// 0: the square [0, 10]^2, points (0,0) (10,0) (10,10) (0,10): edge k runs
//    from point k to point k + 1, edge 3 closes the loop.
// 1: two bars [0, 2] x [0, 10] and [5, 7] x [0, 10]; in the top strip they
//    are separate clusters.
Loops Shape(int id) {
  if (id == 0) return {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
  return {{{0, 0, 0}, {2, 0, 0}, {2, 10, 0}, {0, 10, 0}},
          {{5, 0, 0}, {7, 0, 0}, {7, 10, 0}, {5, 10, 0}}};
}

struct CrossingCase {
  const char* name;
  int shape;
  Pt3d start, end;
  bool found;
  Pt3d crossing;
  int edge;
};

void PrintTo(const CrossingCase& row, std::ostream* os) { *os << row.name; }

class FirstCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(FirstCrossing, FindsTheCrossingAndItsEdge) {
  const CrossingCase& c = GetParam();
  EFastPointInPoly pip;
  pip.SetupFromLoops(Shape(c.shape));
  Pt3d x(-1, -1, -1);
  int edge = -1;
  ASSERT_EQ(pip.FirstCrossing(c.start, c.end, x, nullptr, &edge), c.found);
  if (!c.found) return;
  EXPECT_NEAR(x.x, c.crossing.x, 1e-9);
  EXPECT_NEAR(x.y, c.crossing.y, 1e-9);
  EXPECT_EQ(edge, c.edge);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstCrossing,
    ::testing::Values(
        CrossingCase{"StartOnBoundaryGoingOut", 0, {10, 5, 0}, {15, 5, 0}, false, {}, 0},
        CrossingCase{"StartOnBoundaryGoingIn", 0, {0, 5, 0}, {20, 5, 0}, true, {10, 5, 0}, 1},
        CrossingCase{"WhollyAbove", 0, {2, 11, 0}, {8, 12, 0}, false, {}, 0},
        CrossingCase{"WhollyBelow", 0, {2, -1, 0}, {8, -3, 0}, false, {}, 0},
        CrossingCase{"FromBelowIntoBottomStrip", 0, {5, -5, 0}, {5, 5, 0}, true, {5, 0, 0}, 0},
        CrossingCase{"InsideDownThroughBottom", 0, {5, 5, 0}, {5, -5, 0}, true, {5, 0, 0}, 0},
        CrossingCase{"NearerOfTwoInOneCluster", 0, {-1, 1, 0}, {11, 1, 0}, true, {0, 1, 0}, 3},
        CrossingCase{"NearerOfTwoGoingLeft", 0, {11, 1, 0}, {-1, 1, 0}, true, {10, 1, 0}, 1},
        CrossingCase{"WalksUpThroughStrips",
                     0,
                     {1, 1, 0},
                     {9, 20, 0},
                     true,
                     {1 + 8.0 * 9.0 / 19.0, 10, 0},
                     2},
        CrossingCase{"SegmentInsideHasNone", 0, {1, 1, 0}, {9, 9, 0}, false, {}, 0},
        CrossingCase{
            "LeavingTopStripTestsOtherClusters", 1, {3, 9, 0}, {7, 10.5, 0}, true, {5, 9.75, 0}, 3},
        CrossingCase{"VerticalInHoldingCluster", 1, {1, 5, 0}, {1, 20, 0}, true, {1, 10, 0}, 2},
        CrossingCase{"VerticalInGapHasNone", 1, {3, -5, 0}, {3, 20, 0}, false, {}, 0}),
    [](const ::testing::TestParamInfo<CrossingCase>& info) {
      return std::string(info.param.name);
    });

TEST(FirstCrossingPolygon, LoopCrossingOnlyClearsTheRecord) {
  EFastPointInPoly pip;
  pip.SetupFromLoops(Shape(0));
  SurfaceTri tri;
  tri.kind = 3;
  tri.x[0] = 42.0;
  Pt3d x;
  int edge = -1;
  ASSERT_TRUE(pip.FirstCrossing(Pt3d(5, 5, 0), Pt3d(5, 50, 0), x, &tri, &edge));
  EXPECT_NEAR(x.y, 10.0, 1e-12);
  EXPECT_EQ(edge, 2);
  EXPECT_EQ(tri.kind, 0);
  EXPECT_EQ(tri.source, nullptr);
  EXPECT_EQ(tri.x[0], 0.0);
}

}  // namespace
