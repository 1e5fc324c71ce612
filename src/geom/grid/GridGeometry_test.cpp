#include "geom/grid/GridGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cgrid/base/ECgrid.h"
#include "geom/grid/GridDefinition.h"
#include "geom/grid/GridQuery.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

using testing::LogLineCounter;

struct IndexCase {
  std::string name;
  int i, j, numbering;
  int expected;
  int upperLogs, lowerLogs;
};

void PrintTo(const IndexCase& row, std::ostream* os) { *os << row.name; }

class IjToIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IjToIndex, ChecksBoundsThenNumbers) {
  const IndexCase& c = GetParam();
  LogLineCounter upper("i <= numI && j <= numJ failed");
  LogLineCounter lower("i >= 1 && j >= 1 failed");
  EXPECT_EQ(gqIjToIndex(c.i, c.j, 3, 2, c.numbering), c.expected);
  EXPECT_EQ(upper.Added(), static_cast<std::size_t>(c.upperLogs));
  EXPECT_EQ(lower.Added(), static_cast<std::size_t>(c.lowerLogs));
}

INSTANTIATE_TEST_SUITE_P(Cases, IjToIndex,
                         ::testing::Values(IndexCase{"JFastest", 2, 1, 0, 3, 0, 0},
                                           IndexCase{"IFastest", 2, 1, 1, 2, 0, 0},
                                           IndexCase{"LastCell", 3, 2, 0, 6, 0, 0},
                                           IndexCase{"AboveI", 4, 1, 0, -1, 1, 0},
                                           IndexCase{"BelowI", 0, 1, 0, -1, 0, 1},
                                           IndexCase{"AboveAndBelow", 4, 0, 0, -1, 1, 0},
                                           IndexCase{"BadNumbering", 1, 1, 5, -1, 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(GridQuery, ReverseRoundTripsAndInvalidNumbering) {
  int i, j, k;
  gqIndexToIjk(7, i, j, k, 2, 3, 0);
  EXPECT_EQ(GridIjk(i, j, k)[0], 1);
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, 2);
  gqIndexToIjk(7, i, j, k, 2, 3, 5);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(j, 0);
  EXPECT_EQ(k, -1);
  for (int numbering = 0; numbering < 2; ++numbering) {
    for (int n = 1; n <= 2 * 3 * 4; ++n) {
      gqIndexToIjk(n, i, j, k, 2, 3, numbering);
      EXPECT_EQ(gqIjkToIndex(i, j, k, 2, 3, 4, numbering), n);
      EXPECT_EQ(gqIFromIndex(n, 2, 3, 4, numbering), i);
      EXPECT_EQ(gqJFromIndex(n, 2, 3, 4, numbering), j);
      EXPECT_EQ(gqKFromIndex(n, 2, 3, 4, numbering), k);
    }
  }
  LogLineCounter upperK("k <= numK failed");
  EXPECT_EQ(gqIjkToIndex(1, 1, 5, 2, 3, 4, 0), -1);
  EXPECT_EQ(upperK.Added(), 1u);
}

GridGeometry MakeGrid(int dirI, int dirJ) {
  GridGeometry g(true);
  g.SetCoordinates(1, {0, 1, 3, 6});  // 3 cells along x
  g.SetCoordinates(2, {0, 2, 4});     // 2 cells along y
  g.SetAxisDirection(0, dirI);
  g.SetAxisDirection(1, dirJ);
  return g;
}

TEST(GridGeometry, CountsAndCellNumbers) {
  GridGeometry g = MakeGrid(1, 2);
  EXPECT_EQ(g.NumCells(), 6);
  EXPECT_EQ(g.NumCells2d(), 6);
  EXPECT_EQ(g.NumCellsAlong(0), 3);
  EXPECT_EQ(g.NumPointsAlong(1), 3);
  EXPECT_EQ(g.CellIndexFromIj(2, 1), 3);
  g.SetNumbering(1);
  EXPECT_EQ(g.CellIndexFromIj(2, 1), 2);
  EXPECT_EQ(g.CellI(2), 2);
  EXPECT_EQ(g.PointIndexFromIj(4, 3), 12);
  g.SetDimension(3);
  EXPECT_EQ(g.NumCells(), 0);  // no axis 3 coordinates
  g.SetCoordinates(3, {0, 1, 2});
  EXPECT_EQ(g.NumCells(), 12);
}

TEST(GridGeometry, ReversedDirectionCountsFromFarEnd) {
  GridGeometry g = MakeGrid(-1, 2);
  EXPECT_DOUBLE_EQ(g.XCoordinate(1, 1), 6.0);
  EXPECT_DOUBLE_EQ(g.XCoordinate(4, 1), 0.0);
  double xmin, xmax, ymin, ymax;
  g.CellExtents(g.CellIndexFromIj(1, 1), xmin, xmax, ymin, ymax);
  EXPECT_DOUBLE_EQ(xmin, 3.0);
  EXPECT_DOUBLE_EQ(xmax, 6.0);
  EXPECT_DOUBLE_EQ(ymin, 0.0);
  EXPECT_DOUBLE_EQ(ymax, 2.0);
  // Interval 2 of axis 1 is i = 1 when i runs against the axis.
  int i = -1, j = -1, k = -1;
  g.IjkFromLocalIntervals(2, 0, -1, i, j, k);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, -1);
}

TEST(GridGeometry, IntervalsOnAxis) {
  GridGeometry g = MakeGrid(1, 2);
  EXPECT_EQ(g.IntervalOnAxis(1, 0.0), 0);
  EXPECT_EQ(g.IntervalOnAxis(1, 1.0), 0);  // inner coordinate: lower interval
  EXPECT_EQ(g.IntervalOnAxis(1, 1.5), 1);
  EXPECT_EQ(g.IntervalOnAxis(1, 6.0), 2);
  EXPECT_EQ(g.IntervalOnAxis(1, 6.1), -1);
  EXPECT_EQ(g.IntervalOnAxis(1, -0.1), -1);
  EXPECT_EQ(g.IntervalOnAxis(3, 0.0), -1);  // empty axis
}

TEST(GridGeometry, RotationAndCellOfPoint) {
  GridGeometry g = MakeGrid(1, 2);
  g.SetOrigin(Pt3d(10, 20, 0));
  g.SetAngle(90);
  const Pt3d w = g.LocalToWorld(Pt3d(1, 0, 0));
  EXPECT_NEAR(w.x, 10, 1e-12);
  EXPECT_NEAR(w.y, 21, 1e-12);
  const Pt3d back = g.WorldToLocal(w);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 0, 1e-12);
  // World (7, 22): local (2, 3), cell (2, 2).
  int ix, iy, iz, i = -1, j = -1, k = -1;
  g.LocalIntervalsOfPoint(Pt3d(7, 22, 0), ix, iy, iz);
  g.IjkFromLocalIntervals(ix, iy, iz, i, j, k);
  EXPECT_EQ(g.CellIndexFromIj(i, j), g.CellIndexFromIj(2, 2));
  const Pt3d c = g.CellCenter(g.CellIndexFromIj(2, 2));
  EXPECT_NEAR(c.x, 7, 1e-12);
  EXPECT_NEAR(c.y, 22, 1e-12);
  GridGeometry copy = g;
  EXPECT_NEAR(copy.LocalToWorld(Pt3d(1, 0, 0)).y, 21, 1e-12);
}

TEST(GridGeometry, SetCoordinateOutOfRangeThrows) {
  GridGeometry g = MakeGrid(1, 2);
  g.SetCoordinate(1, 3, 7.0);
  EXPECT_DOUBLE_EQ(g.GetLastCoordinate(1), 7.0);
  try {
    g.SetCoordinate(1, 4, 1.0);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
  }
  EXPECT_THROW(g.SetCoordinate(2, -1, 1.0), std::out_of_range);
}

TEST(GridGeometry, Handedness) {
  const int right[][2] = {{1, 2}, {2, -1}, {-1, -2}, {-2, 1}};
  const int mirrored[][2] = {{2, 1}, {-2, -1}, {1, -2}, {-1, 2}};
  for (const auto& d : right) EXPECT_TRUE(MakeGrid(d[0], d[1]).IsRightHanded()) << d[0] << d[1];
  for (const auto& d : mirrored) {
    EXPECT_FALSE(MakeGrid(d[0], d[1]).IsRightHanded()) << d[0] << d[1];
  }
}

TEST(GridGeometry, FromDefinitionAndCartesianGrid) {
  GridDefinition def;
  def.is3d = 0;
  def.origin[0] = 5;
  def.angle = 30;
  gdBuildAxisCoordinates(def);
  GridGeometry g(def);
  EXPECT_FALSE(g.Is3d());
  EXPECT_EQ(g.GetAxisDirection(0), -2);
  EXPECT_EQ(g.NumCells(), 100);
  EXPECT_DOUBLE_EQ(g.GetAngle(), 30);
  EXPECT_DOUBLE_EQ(g.GetOrigin().x, 5);

  ECgrid cg;
  cg.SetEdgesI({100, 101, 103});
  cg.SetEdgesJ({50, 52});
  cg.SetAngle(15);
  ECgridGeometry eg(cg);
  EXPECT_FALSE(eg.Is3d());
  EXPECT_EQ(eg.GetNumbering(), 1);
  EXPECT_EQ(eg.NumCells(), 2);
  EXPECT_DOUBLE_EQ(eg.GetOrigin().x, 100);
  EXPECT_DOUBLE_EQ(eg.GetOrigin().y, 50);
  EXPECT_DOUBLE_EQ(eg.GetLastCoordinate(1), 3);
  EXPECT_DOUBLE_EQ(eg.GetLastCoordinate(2), 2);
  EXPECT_DOUBLE_EQ(eg.GetAngle(), 15);
  GridGeometry reset = eg;
  reset.Reset();
  EXPECT_EQ(reset.NumCells(), 0);
  EXPECT_FALSE(reset.Is3d());
}

}  // namespace
}  // namespace uvo
