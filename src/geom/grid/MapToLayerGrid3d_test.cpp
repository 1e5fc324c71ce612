#include "geom/grid/MapToLayerGrid3d.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "geom/grid/GridGeometry.h"
#include "geom/grid/MapToLayerClip.h"
#include "geom/primitives/geoms.h"

namespace {

using uvo::Pt3d;

struct SegmentCase {
  const char* name;
  double x0, y0, x1, y1;
  std::vector<double> xs, ys;
  std::vector<int> is, js;
  std::vector<double> params;
};

void PrintTo(const SegmentCase& row, std::ostream* os) { *os << row.name; }

class SegmentCells : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCells, WalksTheLattice) {
  const SegmentCase& c = GetParam();
  std::vector<int> is{7}, js{7};
  std::vector<double> ts{7.0};
  uvo::mlSegmentCells(c.x0, c.y0, c.x1, c.y1, c.xs, c.ys, is, js, ts);
  EXPECT_EQ(is, c.is);
  EXPECT_EQ(js, c.js);
  ASSERT_EQ(ts.size(), c.params.size());
  for (std::size_t n = 0; n < ts.size(); ++n) EXPECT_NEAR(ts[n], c.params[n], 1e-12) << n;
  if (!is.empty()) {
    EXPECT_EQ(ts.size(), is.size() + 1);
  }
}

const std::vector<double> k3{0, 1, 2, 3};
const std::vector<double> k1{0, 1};
const std::vector<double> k2{0, 1, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCells,
    ::testing::Values(
        SegmentCase{"WhollyLeft", -5, 0.5, -1, 0.5, k3, k1, {}, {}, {}},
        SegmentCase{
            "InsideAlongI", 0.5, 0.5, 2.5, 0.5, k3, k1, {1, 2, 3}, {1, 1, 1}, {0, 0.25, 0.75, 1}},
        SegmentCase{
            "Backwards", 2.5, 0.5, 0.5, 0.5, k3, k1, {3, 2, 1}, {1, 1, 1}, {0, 0.25, 0.75, 1}},
        SegmentCase{"EntersFromLeft", -1, 0.5, 1.5, 0.5, k3, k1, {1, 2}, {1, 1}, {0.4, 0.8, 1}},
        SegmentCase{"Crosses", -1, 0.5, 4, 0.5, k3, k1, {1, 2, 3}, {1, 1, 1}, {0.2, 0.4, 0.6, 0.8}},
        SegmentCase{"DownThroughTop", 0.5, 2, 0.5, -1, k3, k1, {1}, {1}, {1.0 / 3, 2.0 / 3}},
        SegmentCase{"CornerStepsInYFirst",
                    0.5,
                    0.5,
                    1.5,
                    1.5,
                    k2,
                    k2,
                    {1, 1, 2},
                    {1, 2, 2},
                    {0, 0.5, 0.5, 1}},
        SegmentCase{"MissesPastCorner", -1, 2.5, 2.5, 5, k3, k1, {}, {}, {}},
        SegmentCase{"SinglePoint", 1.5, 0.5, 1.5, 0.5, k3, k1, {2}, {1}, {0, 1}},
        SegmentCase{"AxisTooShort", 0.5, 0.5, 2.5, 0.5, {0}, k1, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 3 x 2 grid of 10-unit cells at (100, 200), rotated by `angle`.
uvo::GridGeometry makeGrid(double angle) {
  uvo::GridGeometry g(true);
  g.SetAxisDirection(0, 1);
  g.SetAxisDirection(1, 2);
  g.SetCoordinates(1, {0, 10, 20, 30});
  g.SetCoordinates(2, {0, 10, 20});
  g.SetOrigin(Pt3d(100, 200, 0));
  g.SetAngle(angle);
  return g;
}

TEST(MapToLayerGrid3d, CellFromPointOnTheEdgeAndOutside) {
  const uvo::GridGeometry g = makeGrid(0);
  const uvo::MapToLayerGrid3d layer(&g);
  EXPECT_EQ(layer.NumCells(), 6);
  EXPECT_EQ(layer.FirstCellNumber(), 1);
  EXPECT_EQ(layer.CellFromPoint(Pt3d(130, 205, 0)), g.CellIndexFromIj(3, 1));
  EXPECT_EQ(layer.CellFromPoint(Pt3d(100, 200, 0)), g.CellIndexFromIj(1, 1));
  EXPECT_EQ(layer.CellFromPoint(Pt3d(115, 215, 0)), g.CellIndexFromIj(2, 2));
  EXPECT_EQ(layer.CellFromPoint(Pt3d(130.001, 205, 0)), -1);
  EXPECT_EQ(layer.CellFromPoint(Pt3d(105, 199.999, 0)), -1);

  int i, j, k;
  uvo::mlCellIjkOfPoint(g, Pt3d(125, 215, 0), i, j, k);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 2);
  uvo::mlCellIjkOfPoint(g, Pt3d(0, 0, 0), i, j, k);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(j, -1);
}

// Every cell number handed out lies in the layer, and the centre of each
// cell maps back to it.
TEST(MapToLayerGrid3d, CentresAndAreasAgreeWithTheGrid) {
  for (double angle : {0.0, 90.0, 33.0}) {
    SCOPED_TRACE(angle);
    const uvo::GridGeometry g = makeGrid(angle);
    const uvo::MapToLayerGrid3d layer(&g);
    for (int cell = 1; cell <= layer.NumCells(); ++cell) {
      Pt3d w, l;
      layer.CellCenter(cell, w);
      layer.CellCenterLocal(cell, l);
      EXPECT_EQ(layer.CellFromPoint(w), cell);
      Pt3d toLocal = w;
      layer.ToLocal(toLocal);
      EXPECT_NEAR(toLocal.x, l.x, 1e-9);
      EXPECT_NEAR(toLocal.y, l.y, 1e-9);
      EXPECT_DOUBLE_EQ(layer.CellArea(cell), 100.0);
    }
  }
}

TEST(MapToLayerGrid3d, WorldSegmentOnARotatedGrid) {
  const uvo::GridGeometry g = makeGrid(90);
  const uvo::MapToLayerGrid3d layer(&g);
  // Local x runs along world y here: this segment runs along local x at
  // local y 5, through the three cells of the first row.
  std::vector<int> cells;
  std::vector<double> params;
  layer.CellsAlongSegment(95, 205, 95, 225, cells, params);
  const std::vector<int> want{g.CellIndexFromIj(1, 1), g.CellIndexFromIj(2, 1),
                              g.CellIndexFromIj(3, 1)};
  EXPECT_EQ(cells, want);
  ASSERT_EQ(params.size(), 4u);
  EXPECT_NEAR(params[1], 0.25, 1e-9);

  std::vector<int> local;
  uvo::mlLocalSegmentCellNumbers(Pt3d(5, 5, 0), Pt3d(25, 5, 0), local, g);
  EXPECT_EQ(local, want);
}

// The layer cells are those of k = 1 in a three-dimensional grid whose k
// runs against its axis, numbered as the grid numbers them.
TEST(MapToLayerGrid3d, ThreeDimensionalGridUsesTheFirstLayer) {
  uvo::GridGeometry g(false);
  g.SetCoordinates(1, {0, 1, 2});
  g.SetCoordinates(2, {0, 1});
  g.SetCoordinates(3, {0, 1, 2, 3});
  g.SetAxisDirection(0, 1);
  g.SetAxisDirection(1, 2);
  g.SetAxisDirection(2, -3);
  const uvo::MapToLayerGrid3d layer(&g);
  EXPECT_EQ(layer.NumCells(), 2);
  std::vector<int> cells;
  uvo::mlLocalSegmentCellNumbers(Pt3d(0.5, 0.5, 0), Pt3d(1.5, 0.5, 0), cells, g);
  EXPECT_EQ(cells, (std::vector<int>{g.CellIndexFromIjk(1, 1, 1), g.CellIndexFromIjk(2, 1, 1)}));
}

TEST(MapToLayerGrid3d, IntersectorAreaAndPointTest) {
  const uvo::GridGeometry g = makeGrid(0);
  const uvo::MapToLayerGrid3d layer(&g);
  // Rings are in the grid's local frame.
  const std::vector<Pt3d> cover{{-5, -5, 0}, {50, -5, 0}, {50, 50, 0}, {-5, 50, 0}};
  const std::vector<Pt3d> tri{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
  // Clockwise, concave (an L over cells (1,1), (2,1), (1,2)).
  const std::vector<Pt3d> ell{{0, 0, 0},   {0, 20, 0},  {10, 20, 0},
                              {10, 10, 0}, {20, 10, 0}, {20, 0, 0}};
  const auto all = layer.CreatePolyIntersector(cover.data(), 4, true);
  const auto t = layer.CreatePolyIntersector(tri.data(), 3, true);
  const auto l = layer.CreatePolyIntersector(ell.data(), 6, false);
  for (int cell = 1; cell <= layer.NumCells(); ++cell) {
    EXPECT_DOUBLE_EQ(all->AreaInCell(cell), layer.CellArea(cell));
  }
  EXPECT_DOUBLE_EQ(t->AreaInCell(g.CellIndexFromIj(1, 1)), 50.0);
  EXPECT_DOUBLE_EQ(t->AreaInCell(g.CellIndexFromIj(2, 1)), 0.0);
  EXPECT_DOUBLE_EQ(l->AreaInCell(g.CellIndexFromIj(2, 1)), 100.0);
  EXPECT_DOUBLE_EQ(l->AreaInCell(g.CellIndexFromIj(2, 2)), 0.0);

  EXPECT_EQ(t->PointInPolygon(2, 2), 1);
  EXPECT_EQ(t->PointInPolygon(5, 0), 0);
  EXPECT_EQ(t->PointInPolygon(9, 9), -1);
}

TEST(MapToLayerClip, OutCodeAndClipping) {
  EXPECT_EQ(geoOutCode(0.5, 0.5, 0, 1, 0, 1), 0);
  EXPECT_EQ(geoOutCode(-1, 2, 0, 1, 0, 1), 1 + 4);
  EXPECT_EQ(geoOutCode(2, -1, 0, 1, 0, 1), 2 + 8);

  const Pt3d square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  // An earlier array in the out pointer is released by the call.
  auto* out = static_cast<Pt3d*>(std::malloc(sizeof(Pt3d)));
  std::size_t n = 0;
  geoClipPolygonToRect(square, 4, &out, &n, 3, 0, 3, 0);
  EXPECT_DOUBLE_EQ(uvo::gmPolygonArea(out, n), 1.0);
  geoClipPolygonToRect(square, 4, &out, &n, 9, 5, 9, 5);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(out, nullptr);
  std::free(out);
}

}  // namespace
