#include "meshing/polygon/MeMeshingInput.h"

#include <gtest/gtest.h>

#include "geom/interp/InterpLinear.h"

namespace uvo {
namespace {

TEST(MeMeshingInput, DefaultJobIsEmpty) {
  MeMeshingInput input;
  EXPECT_TRUE(input.m_polygons.empty());
  EXPECT_TRUE(input.m_refinePts.empty());
  EXPECT_FALSE(input.m_checkIntersections);
}

TEST(MeMeshingInput, PolygonKeepsItsPartsAndLeavesConstantSizeUnused) {
  const std::vector<Pt3d> outer{{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}};
  const std::vector<std::vector<Pt3d>> holes{{{4, 4, 0}, {6, 4, 0}, {6, 6, 0}}};
  BSHP<InterpBase> sizes = InterpLinear::New();
  BSHP<InterpBase> elevs = InterpLinear::New();

  MeMeshingPolygon plain(outer, {}, 1.0, nullptr, {}, nullptr);
  EXPECT_EQ(plain.m_outerPoly, outer);
  EXPECT_TRUE(plain.m_innerPolys.empty());
  EXPECT_EQ(plain.m_bias, 1.0);
  EXPECT_EQ(plain.m_sizeFunc, nullptr);
  EXPECT_EQ(plain.m_elevFunc, nullptr);
  EXPECT_TRUE(plain.m_patchCorners.empty());
  EXPECT_EQ(plain.m_constantSize, -1.0);
  EXPECT_EQ(plain.m_constantSizeBias, -1.0);

  MeMeshingPolygon full(outer, holes, 0.3, sizes, {1, 2, 3}, elevs);
  EXPECT_EQ(full.m_innerPolys, holes);
  EXPECT_EQ(full.m_bias, 0.3);
  EXPECT_EQ(full.m_sizeFunc, sizes);
  EXPECT_EQ(full.m_elevFunc, elevs);
  EXPECT_EQ(full.m_patchCorners, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(full.m_constantSize, -1.0);
  EXPECT_EQ(full.m_constantSizeBias, -1.0);
}

TEST(MeMeshingInput, CellStreamHoldsTypeCountAndIndices) {
  std::vector<int> cells;
  meAppendCell(cells, ME_CELL_TRIANGLE, {0, 1, 2});
  meAppendCell(cells, ME_CELL_QUAD, {3, 4, 5, 6});
  EXPECT_EQ(cells, (std::vector<int>{5, 3, 0, 1, 2, 9, 4, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace uvo
