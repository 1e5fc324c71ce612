#include "meshing/feature/WorkingCoverage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "testing/PavingTestSupport.h"

using uvo::Pt3d;

namespace {

// An open arc against a 10 x 10 square with a hole from 4 to 6.
struct ArcCase {
  const char* name;
  std::vector<Pt3d> pts;  // start node, vertices, end node
  int expected;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcInPolygon : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcInPolygon, FollowsThePointsOfTheArc) {
  const ArcCase& c = GetParam();
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly =
      cov.RingPolygon(1, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}});
  uvo::farcrec* arc = cov.Arc(cov.Node(c.pts.front().x, c.pts.front().y),
                              std::vector<Pt3d>(c.pts.begin() + 1, c.pts.end() - 1),
                              cov.Node(c.pts.back().x, c.pts.back().y));
  EXPECT_EQ(myiArcInPolygon(arc, poly), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcInPolygon,
    ::testing::Values(ArcCase{"Inside", {{1, 1}, {2, 3}, {3, 1}}, 1},
                      // Interior features may end on the boundary.
                      ArcCase{"InsideEndingOnBoundary", {{0, 5}, {2, 3}, {3, 1}}, 1},
                      ArcCase{"InsideBetweenBoundaries", {{0, 2}, {2, 2}, {10, 2}}, 1},
                      ArcCase{"EndingOnHole", {{2, 5}, {4, 5}}, 1},
                      ArcCase{"Crossing", {{5, 1}, {5, 12}}, -1},
                      ArcCase{"IntoHole", {{2, 5}, {5, 5}}, -1},
                      ArcCase{"Outside", {{12, 1}, {13, 2}, {12, 3}}, 0},
                      ArcCase{"InHole", {{4.5, 4.5}, {5.5, 5.5}}, 0},
                      ArcCase{"TouchingFromOutside", {{10, 5}, {12, 5}, {12, 7}}, 3},
                      ArcCase{"AlongBoundary", {{0, 2}, {0, 8}}, 2}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

TEST(ArcInPolygonSides, ArcOfThePolygonAnswersTwo) {
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
  EXPECT_EQ(myiArcInPolygon(poly->outer->arc, poly), 2);
  EXPECT_EQ(myiArcInPolygon(nullptr, poly), 0);
}

}  // namespace

namespace {

// After a triangular patch the selected nodes of the working coverage are
// re-linked: a node between two arcs joins them, a node where three arcs
// meet stays; both are deselected.
TEST(RelinkSelectedNodes, JoinsArcsAtSelectedNodesBetweenTwoArcs) {
  uvo::meshing::test::TestCoverage cov;
  uvo::fpointrec* a = cov.Node(0, 0);
  uvo::fpointrec* b = cov.Node(1, 0);
  uvo::fpointrec* c = cov.Node(2, 0);
  uvo::fpointrec* d = cov.Node(2, 2);
  uvo::fpointrec* e = cov.Node(3, 2);
  uvo::fpointrec* f = cov.Node(2, 3);
  cov.Arc(a, {}, b);
  cov.Arc(b, {}, c);
  cov.Arc(c, {}, d);
  cov.Arc(d, {}, e);
  cov.Arc(d, {}, f);
  b->selected = 1;
  d->selected = 1;
  uvo::meshing::RelinkSelectedNodes();
  EXPECT_EQ(b->node, nullptr);  // a vertex of the joined arc now
  EXPECT_NE(d->node, nullptr);
  EXPECT_EQ(d->selected, 0);
  EXPECT_EQ(cov.Arcs().size(), 4u);
  EXPECT_NE(c->node, nullptr);  // not selected: left alone
}

}  // namespace
