#include "geom/polygon/GmMultiPolyIntersectionSorterTerse.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "geom/polygon/GmMultiPolyIntersectionData.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

struct SorterCase {
  std::string name;
  std::vector<GmMultiPolyIx> ixs;  // raw entries, sorted by t
  std::set<int> startPolys, endPolys;
  std::vector<int> polyids;
  std::vector<double> tvalues;
  std::size_t pointCount;
};

void PrintTo(const SorterCase& row, std::ostream* os) { *os << row.name; }

GmMultiPolyIx Ix(int id, double t) { return GmMultiPolyIx(Pt3d(10 * t, 0, 0), id, t); }

class SorterTerseTest : public ::testing::TestWithParam<SorterCase> {};

TEST_P(SorterTerseTest, Sorts) {
  const SorterCase& c = GetParam();
  GmMultiPolyIntersectionData data;
  data.m_ixs = c.ixs;
  data.m_startPolys = c.startPolys;
  data.m_endPolys = c.endPolys;
  std::vector<int> polyids{77};
  std::vector<double> tvalues{77};
  std::vector<Pt3d> points{Pt3d(77, 77)};
  GmMultiPolyIntersectionSorterTerse sorter;
  sorter.SortIntersections(data, polyids, tvalues, points, 1e-13);
  EXPECT_EQ(polyids, c.polyids);
  ASSERT_EQ(tvalues.size(), c.tvalues.size());
  for (std::size_t i = 0; i < tvalues.size(); ++i) EXPECT_DOUBLE_EQ(tvalues[i], c.tvalues[i]);
  ASSERT_EQ(points.size(), c.pointCount);
  // Each point is the point of the entry it came from.
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_DOUBLE_EQ(points[i].x, 10 * tvalues[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SorterTerseTest,
    ::testing::Values(
        SorterCase{"InAndOut", {Ix(1, 0.2), Ix(1, 0.5)}, {}, {}, {1, -1}, {0.2, 0.5}, 2},
        SorterCase{"WhollyInside", {Ix(1, 0), Ix(1, 1)}, {1}, {1}, {1, -1}, {0, 1}, 2},
        SorterCase{"IntoNeighbour",
                   {Ix(1, 0), Ix(2, 0.5), Ix(1, 0.5), Ix(2, 1)},
                   {1},
                   {2},
                   {1, 2, -1},
                   {0, 0.5, 1},
                   3},
        SorterCase{"ThroughTwo",
                   {Ix(1, 0.2), Ix(1, 0.5), Ix(2, 0.5), Ix(2, 0.8)},
                   {},
                   {},
                   {1, 2, -1},
                   {0.2, 0.5, 0.8},
                   3},
        SorterCase{"SingleTouch", {Ix(3, 0.4)}, {}, {}, {3, -1}, {0.4, 0.4}, 1},
        SorterCase{"VertexTouchDropped",
                   {Ix(1, 0.2), Ix(1, 0.5), Ix(3, 0.5), Ix(2, 0.5), Ix(2, 0.8)},
                   {},
                   {},
                   {1, 2, -1},
                   {0.2, 0.5, 0.8},
                   3},
        SorterCase{"NearEqualInOneGroup",
                   {Ix(1, 0.2), Ix(1, 0.5), Ix(2, 0.5 + 1e-14), Ix(2, 0.8)},
                   {},
                   {},
                   {1, 2, -1},
                   {0.2, 0.5 + 1e-14, 0.8},
                   3},
        SorterCase{"ApartInTwoGroups",
                   {Ix(1, 0.2), Ix(1, 0.5), Ix(2, 0.5 + 1e-12), Ix(2, 0.8)},
                   {},
                   {},
                   {1, -1, 2, -1},
                   {0.2, 0.5, 0.5 + 1e-12, 0.8},
                   4},
        SorterCase{
            "StartsInsideEndsOutside", {Ix(1, 0), Ix(1, 0.6)}, {1}, {}, {1, -1}, {0, 0.6}, 2},
        SorterCase{"OutsideStretchBetween",
                   {Ix(1, 0.1), Ix(1, 0.3), Ix(2, 0.6), Ix(2, 0.9)},
                   {},
                   {},
                   {1, -1, 2, -1},
                   {0.1, 0.3, 0.6, 0.9},
                   4}),
    [](const ::testing::TestParamInfo<SorterCase>& info) { return info.param.name; });

TEST(SorterTerse, SingleEntryLogsEachStage) {
  testing::LogLineCounter failed("m_d->m_ixs.size() > 1 failed");
  GmMultiPolyIntersectionData data;
  data.m_ixs = {Ix(3, 0.4)};
  std::vector<int> polyids;
  std::vector<double> tvalues;
  std::vector<Pt3d> points;
  GmMultiPolyIntersectionSorterTerse().SortIntersections(data, polyids, tvalues, points, 1e-13);
  EXPECT_EQ(failed.Added(), 3u);
  EXPECT_EQ(polyids, (std::vector<int>{3, -1}));
}

TEST(SorterTerse, NothingGivesEmptyOutputsAndFiveLogLines) {
  testing::LogLineCounter failed(" failed");
  GmMultiPolyIntersectionData data;
  std::vector<int> polyids{1};
  std::vector<double> tvalues{0.5};
  std::vector<Pt3d> points{Pt3d()};
  GmMultiPolyIntersectionSorterTerse().SortIntersections(data, polyids, tvalues, points, 1e-13);
  EXPECT_TRUE(polyids.empty());
  EXPECT_TRUE(tvalues.empty());
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(failed.Added(), 5u);
}

TEST(SorterTerse, SharedEdgeGoesToThePolygonOnTheRight) {
  // Polygon 1 below the x axis, polygon 2 above; the segment runs east
  // along their shared edge from t 0.25 to 0.75.
  GmMultiPolyIntersectionData data;
  data.m_points = {{0, -10}, {10, -10}, {10, 0}, {0, 0}, {10, 10}, {0, 10}};
  data.m_polys = {{0, 1, 2, 3}, {3, 2, 4, 5}};
  for (const bool polygon2First : {false, true}) {
    const int a = polygon2First ? 2 : 1, b = polygon2First ? 1 : 2;
    data.m_ixs = {GmMultiPolyIx(Pt3d(0, 0), a, 0.25), GmMultiPolyIx(Pt3d(0, 0), b, 0.25),
                  GmMultiPolyIx(Pt3d(10, 0), a, 0.75), GmMultiPolyIx(Pt3d(10, 0), b, 0.75)};
    std::vector<int> polyids;
    std::vector<double> tvalues;
    std::vector<Pt3d> points;
    GmMultiPolyIntersectionSorterTerse().SortIntersections(data, polyids, tvalues, points, 1e-13);
    EXPECT_EQ(polyids, (std::vector<int>{1, -1})) << polygon2First;
    EXPECT_EQ(tvalues, (std::vector<double>{0.25, 0.75}));
  }
}

}  // namespace
}  // namespace uvo
