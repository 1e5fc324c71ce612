#include "geom/ugrid/UgInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <vtkCellType.h>

namespace uvo {
namespace {

TEST(UgInfo, CellTypeDimensions) {
  const unsigned char* dims = ugCellTypeDimensions();
  EXPECT_EQ(dims[VTK_EMPTY_CELL], 0);
  EXPECT_EQ(dims[VTK_POLY_VERTEX], 0);
  EXPECT_EQ(dims[VTK_QUADRATIC_EDGE], 1);
  EXPECT_EQ(dims[VTK_TRIANGLE], 2);
  EXPECT_EQ(dims[VTK_BIQUADRATIC_QUAD], 2);
  EXPECT_EQ(dims[VTK_TETRA], 3);
  EXPECT_EQ(dims[VTK_POLYHEDRON], 3);
  EXPECT_EQ(dims[VTK_HIGHER_ORDER_HEXAHEDRON], 3);
}

struct ShapeCase {
  std::string name;
  std::vector<Pt3d> corners;
  double expected[6];
};

void PrintTo(const ShapeCase& row, std::ostream* os) { *os << row.name; }

class ShapeMeasures : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeasures, SixMeasures) {
  const ShapeCase& c = GetParam();
  double m[6];
  if (c.corners.size() == 3) {
    ugTriangleQualityMeasures(c.corners[0], c.corners[1], c.corners[2], m);
  } else {
    ugQuadQualityMeasures(c.corners[0], c.corners[1], c.corners[2], c.corners[3], m);
  }
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(m[i], c.expected[i], 1e-12) << "measure " << i;
}

const double kR = std::sqrt(2.0);
// Right isosceles triangle scaled to a longest side of 1: legs 1/sqrt2,
// area 1/4, circumradius 1/2.
const double kIsoArea = 0.25;
const double kIsoS = (1.0 / kR + 1.0 + 1.0 / kR) / 2.0;
const double kIsoR = kIsoArea / kIsoS;

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeMeasures,
    ::testing::Values(
        ShapeCase{
            "Equilateral", {Pt3d(0, 0), Pt3d(2, 0), Pt3d(1, std::sqrt(3.0))}, {1, 1, 1, 1, 1, 1}},
        ShapeCase{"Square", {Pt3d(0, 0), Pt3d(3, 0), Pt3d(3, 3), Pt3d(0, 3)}, {1, 1, 1, 1, 1, 1}},
        ShapeCase{"RightIsosceles",
                  {Pt3d(0, 0), Pt3d(1, 0), Pt3d(0, 1)},
                  {0.75, 1 / kR, 4 * std::sqrt(3.0) * kIsoArea / 2.0, 2 * kIsoR / 0.5,
                   2 * std::sqrt(3.0) * kIsoR, 2 * (1 / kR) * (1 / kR) / std::sqrt(3.0)}},
        // A 2 x 1 rectangle: right angles, sides 1 : 2.
        ShapeCase{"Rectangle",
                  {Pt3d(0, 0), Pt3d(2, 0), Pt3d(2, 1), Pt3d(0, 1)},
                  {1, 0.5, 0.8, kR * 1 / std::sqrt(5.0), 0.5, 0.5}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace uvo
