#include "geom/ugrid/UgInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <vtkCellType.h>
#include <vtkUnstructuredGrid.h>

#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"

namespace uvo {

namespace {

constexpr int kTypeCount = 68;
constexpr double kUgInfoPi = 3.14159265358979323846;

std::array<unsigned char, kTypeCount> MakeDimensionTable() {
  std::array<unsigned char, kTypeCount> dims;
  dims.fill(3);
  for (int t : {VTK_EMPTY_CELL, VTK_VERTEX, VTK_POLY_VERTEX}) dims[t] = 0;
  for (int t : {VTK_LINE, VTK_POLY_LINE, VTK_QUADRATIC_EDGE, VTK_CUBIC_LINE, VTK_PARAMETRIC_CURVE,
                VTK_HIGHER_ORDER_EDGE}) {
    dims[t] = 1;
  }
  for (int t : {VTK_TRIANGLE, VTK_TRIANGLE_STRIP, VTK_POLYGON, VTK_PIXEL, VTK_QUAD,
                VTK_QUADRATIC_TRIANGLE, VTK_QUADRATIC_QUAD, VTK_QUADRATIC_POLYGON,
                VTK_BIQUADRATIC_QUAD, VTK_QUADRATIC_LINEAR_QUAD, VTK_BIQUADRATIC_TRIANGLE,
                VTK_PARAMETRIC_SURFACE, VTK_PARAMETRIC_TRI_SURFACE, VTK_PARAMETRIC_QUAD_SURFACE,
                VTK_HIGHER_ORDER_TRIANGLE, VTK_HIGHER_ORDER_QUAD, VTK_HIGHER_ORDER_POLYGON}) {
    dims[t] = 2;
  }
  return dims;
}

}  // namespace

const unsigned char* ugCellTypeDimensions() {
  static const std::array<unsigned char, kTypeCount> table = MakeDimensionTable();
  return table.data();
}

int ugNumCells(vtkUnstructuredGrid* grid) {
  GM_CHECK_RETURN(grid, 0);
  return static_cast<int>(grid->GetNumberOfCells());
}

bool ugAllCellsAreTriangles(vtkUnstructuredGrid* grid) {
  GM_CHECK_RETURN(grid, false);
  const vtkIdType n = grid->GetNumberOfCells();
  if (n == 0) return false;
  for (vtkIdType i = 0; i < n; ++i) {
    if (grid->GetCellType(i) != VTK_TRIANGLE) return false;
  }
  return true;
}

void ugCountCellsByDimension(vtkUnstructuredGrid* grid, std::vector<int>& counts) {
  counts.assign(4, 0);
  GM_CHECK_VOID(grid);
  const unsigned char* dims = ugCellTypeDimensions();
  const vtkIdType n = grid->GetNumberOfCells();
  for (vtkIdType i = 0; i < n; ++i) {
    const int type = grid->GetCellType(i);
    if (type >= 0 && type < kTypeCount) ++counts[dims[type]];
  }
}

int ugCellDimension(vtkUnstructuredGrid* grid, int cell) {
  GM_CHECK_RETURN(grid, -1);
  if (cell < 0 || cell >= grid->GetNumberOfCells()) return -1;
  const int type = grid->GetCellType(cell);
  if (type < 0 || type >= kTypeCount) return -1;
  return ugCellTypeDimensions()[type];
}

void ugTriangleQualityMeasures(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double measures[6]) {
  double angles[3] = {gmCcwAngleAtVertex(p3, p2, p1), gmCcwAngleAtVertex(p1, p3, p2),
                      gmCcwAngleAtVertex(p2, p1, p3)};
  std::sort(angles, angles + 3);
  const double a1 = angles[2];
  const double a3 = angles[0];
  const double a2 = kUgInfoPi - a1 - a3;
  // Longest side 1 (law of sines).
  const double b = std::sin(a2) / std::sin(a1);
  const double c = std::sin(a3) / std::sin(a1);
  const double area = 0.5 * c * std::sin(a2);
  const double s = (b + 1.0 + c) / 2.0;
  const double r = area / s;
  const double bigR = 0.5 / std::sin(a1);
  const double sqrt3 = std::sqrt(3.0);
  measures[0] = 3.0 * a3 / kUgInfoPi;
  measures[1] = c;
  measures[2] = 4.0 * sqrt3 * area / (b * b + 1.0 + c * c);
  measures[3] = 2.0 * r / bigR;
  measures[4] = 2.0 * sqrt3 * r;
  measures[5] = 2.0 * (c * std::sin(a2)) / sqrt3;
}

void ugQuadQualityMeasures(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, const Pt3d& p4,
                           double measures[6]) {
  const double at1 = gmCcwAngleAtVertex(p2, p1, p4);
  const double at2 = gmCcwAngleAtVertex(p3, p2, p1);
  const double at3 = gmCcwAngleAtVertex(p4, p3, p2);
  const double at4 = gmCcwAngleAtVertex(p1, p4, p3);
  double sorted[4] = {at1, at2, at3, at4};
  std::sort(sorted, sorted + 4);
  const double amin = sorted[0];
  const double amax = sorted[3];

  const double l1 = gmDistance2D(p1, p2);
  const double l2 = gmDistance2D(p2, p3);
  const double l3 = gmDistance2D(p3, p4);
  const double l4 = gmDistance2D(p4, p1);
  const double lmin = std::min({l1, l2, l3, l4});
  const double lmax = std::max({l1, l2, l3, l4});

  auto mid = [](const Pt3d& a, const Pt3d& b) {
    return Pt3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0);
  };
  const double m1 = gmDistance2D(mid(p1, p2), mid(p3, p4));
  const double m2 = gmDistance2D(mid(p2, p3), mid(p4, p1));
  const double mmin = std::min(m1, m2);
  const double dmax = std::max(gmDistance2D(p1, p3), gmDistance2D(p2, p4));

  // Bretschneider's formula.
  const double s = (l1 + l2 + l3 + l4) / 2.0;
  const double cosHalf = std::cos((at1 + at3) / 2.0);
  const double area =
      std::sqrt((s - l1) * (s - l2) * (s - l3) * (s - l4) - l1 * l2 * l3 * l4 * cosHalf * cosHalf);

  measures[0] = 2.0 * amin / kUgInfoPi;
  measures[1] = lmin / lmax;
  measures[2] = 4.0 * area / (l1 * l1 + l2 * l2 + l3 * l3 + l4 * l4);
  measures[3] = std::sqrt(2.0) * mmin / dmax;
  measures[4] = mmin / lmax;
  measures[5] = std::sin(kUgInfoPi - amax) * lmin / lmax;
}

}  // namespace uvo
