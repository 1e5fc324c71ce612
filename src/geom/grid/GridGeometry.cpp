#include "geom/grid/GridGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "cgrid/base/ECgrid.h"
#include "geom/grid/GridDefinition.h"
#include "geom/grid/GridQuery.h"
#include "geom/matrix/matrix.h"

namespace uvo {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

int AxisSlot(int axis) {
  const int a = std::abs(axis);
  return (a >= 1 && a <= 3) ? a - 1 : -1;
}
}  // namespace

GridGeometry::GridGeometry(bool twoD) : m_2d(twoD) { UpdateMatrices(); }

GridGeometry::GridGeometry(const GridDefinition& def) : m_2d(def.is3d == 0) {
  m_origin = Pt3d(def.origin[0], def.origin[1], def.origin[2]);
  m_angle = def.angle;
  for (int a = 0; a < 3; ++a) {
    m_coords[a] = def.coords[a];
    m_dir[a] = def.axisDirection[a];
  }
  m_numbering = def.numbering;
  UpdateMatrices();
}

void GridGeometry::SetOrigin(const Pt3d& origin) {
  m_origin = origin;
  UpdateMatrices();
}

void GridGeometry::SetAngle(double angleDeg) {
  m_angle = angleDeg;
  UpdateMatrices();
}

void GridGeometry::Reset() {
  m_numbering = 0;
  m_origin = Pt3d();
  m_angle = 0.0;
  for (int a = 0; a < 3; ++a) {
    m_coords[a].clear();
    m_dir[a] = 1;
  }
  UpdateMatrices();
}

void GridGeometry::UpdateMatrices() {
  const double c = std::cos(m_angle * kDegToRad);
  const double s = std::sin(m_angle * kDegToRad);
  const double m[16] = {c,   -s,  0.0, m_origin.x,  //
                        s,   c,   0.0, m_origin.y,  //
                        0.0, 0.0, 1.0, m_origin.z,  //
                        0.0, 0.0, 0.0, 1.0};
  mxCopy4x4(m_toWorld, m);
  // A rotation with a translation is never singular.
  mxInvert4x4(m_toWorld, m_toLocal);
}

void GridGeometry::SetCoordinates(int axis, const std::vector<double>& coords) {
  m_coords[AxisSlot(axis)] = coords;
}

std::vector<double>& GridGeometry::GetCoordinates(int axis) { return m_coords[AxisSlot(axis)]; }

const std::vector<double>& GridGeometry::GetCoordinates(int axis) const {
  return m_coords[AxisSlot(axis)];
}

void GridGeometry::SetCoordinate(int axis, int position, double value) {
  std::vector<double>& c = m_coords[AxisSlot(axis)];
  if (position < 0 || static_cast<std::size_t>(position) >= c.size()) {
    throw std::out_of_range("invalid vector<T> subscript");
  }
  c[static_cast<std::size_t>(position)] = value;
}

double GridGeometry::GetLastCoordinate(int axis) const { return m_coords[AxisSlot(axis)].back(); }

void GridGeometry::SetLastCoordinate(int axis, double value) {
  m_coords[AxisSlot(axis)].back() = value;
}

bool GridGeometry::IsRightHanded() const {
  const int i = m_dir[0];
  const int j = m_dir[1];
  return !((i == -2 && j == -1) || (i == 1 && j == -2) || (i == 2 && j == 1) ||
           (i == -1 && j == 2));
}

int GridGeometry::CountAlong(int d) const {
  const int slot = AxisSlot(m_dir[d]);
  return slot < 0 ? 0 : static_cast<int>(m_coords[slot].size());
}

int GridGeometry::NumCellsAlong(int d) const {
  const int n = CountAlong(d);
  return n > 0 ? n - 1 : 0;
}

int GridGeometry::NumCellsOnAxis(int axis) const {
  const int n = static_cast<int>(m_coords[AxisSlot(axis)].size());
  return n > 0 ? n - 1 : 0;
}

int GridGeometry::NumPointsAlong(int d) const { return CountAlong(d); }

int GridGeometry::NumCells2d() const { return NumCellsOnAxis(1) * NumCellsOnAxis(2); }

int GridGeometry::NumCells() const {
  return m_2d ? NumCells2d() : NumCells2d() * NumCellsOnAxis(3);
}

void GridGeometry::CellCounts(int* ni, int* nj, int* nk) const {
  if (ni) *ni = NumCellsAlong(0);
  if (nj) *nj = NumCellsAlong(1);
  if (nk) *nk = NumCellsAlong(2);
}

GridIjk GridGeometry::CellCounts() const {
  return GridIjk(NumCellsAlong(0), NumCellsAlong(1), NumCellsAlong(2));
}

void GridGeometry::PointCounts(int* ni, int* nj, int* nk) const {
  if (ni) *ni = NumPointsAlong(0);
  if (nj) *nj = NumPointsAlong(1);
  if (nk) *nk = NumPointsAlong(2);
}

int GridGeometry::CellIndexFromIj(int i, int j) const {
  return gqIjToIndex(i, j, NumCellsAlong(0), NumCellsAlong(1), m_numbering);
}

int GridGeometry::CellIndexFromIjk(int i, int j, int k) const {
  const int nk = m_2d ? 1 : NumCellsAlong(2);
  return gqIjkToIndex(i, j, k, NumCellsAlong(0), NumCellsAlong(1), nk, m_numbering);
}

int GridGeometry::PointIndexFromIj(int i, int j) const {
  return gqIjToIndex(i, j, NumPointsAlong(0), NumPointsAlong(1), m_numbering);
}

int GridGeometry::PointIndexFromIjk(int i, int j, int k) const {
  const int nk = m_2d ? 1 : NumPointsAlong(2);
  return gqIjkToIndex(i, j, k, NumPointsAlong(0), NumPointsAlong(1), nk, m_numbering);
}

int GridGeometry::CellI(int n) const {
  return gqIFromIndex(n, NumCellsAlong(0), NumCellsAlong(1), NumCellsAlong(2), m_numbering);
}
int GridGeometry::CellJ(int n) const {
  return gqJFromIndex(n, NumCellsAlong(0), NumCellsAlong(1), NumCellsAlong(2), m_numbering);
}
int GridGeometry::CellK(int n) const {
  return gqKFromIndex(n, NumCellsAlong(0), NumCellsAlong(1), NumCellsAlong(2), m_numbering);
}
int GridGeometry::PointI(int n) const {
  return gqIFromIndex(n, NumPointsAlong(0), NumPointsAlong(1), NumPointsAlong(2), m_numbering);
}
int GridGeometry::PointJ(int n) const {
  return gqJFromIndex(n, NumPointsAlong(0), NumPointsAlong(1), NumPointsAlong(2), m_numbering);
}
int GridGeometry::PointK(int n) const {
  return gqKFromIndex(n, NumPointsAlong(0), NumPointsAlong(1), NumPointsAlong(2), m_numbering);
}

double GridGeometry::AxisCoordinate(int axis, int i, int j, int k) const {
  const int idx[3] = {i, j, k};
  const std::vector<double>& c = m_coords[axis - 1];
  for (int d = 0; d < 3; ++d) {
    if (std::abs(m_dir[d]) != axis) continue;
    const int n = static_cast<int>(c.size());
    const int pos = m_dir[d] > 0 ? idx[d] - 1 : n - idx[d];
    if (pos < 0 || pos >= n) return 0.0;
    return c[static_cast<std::size_t>(pos)];
  }
  return 0.0;
}

double GridGeometry::XCoordinate(int i, int j, int k) const { return AxisCoordinate(1, i, j, k); }
double GridGeometry::YCoordinate(int i, int j, int k) const { return AxisCoordinate(2, i, j, k); }
double GridGeometry::ZCoordinate(int i, int j, int k) const { return AxisCoordinate(3, i, j, k); }

void GridGeometry::CellExtents(int cell, double& xmin, double& xmax, double& ymin,
                               double& ymax) const {
  const int i = CellI(cell);
  const int j = CellJ(cell);
  const double x0 = XCoordinate(i, j, 1);
  const double x1 = XCoordinate(i + 1, j + 1, 1);
  const double y0 = YCoordinate(i, j, 1);
  const double y1 = YCoordinate(i + 1, j + 1, 1);
  xmin = std::min(x0, x1);
  xmax = std::max(x0, x1);
  ymin = std::min(y0, y1);
  ymax = std::max(y0, y1);
}

Pt3d GridGeometry::CellCenterLocal(int cell) const {
  double xmin, xmax, ymin, ymax;
  CellExtents(cell, xmin, xmax, ymin, ymax);
  return Pt3d((xmin + xmax) * 0.5, (ymin + ymax) * 0.5, 0.0);
}

Pt3d GridGeometry::CellCenter(int cell) const { return LocalToWorld(CellCenterLocal(cell)); }

Pt3d GridGeometry::LocalToWorld(const Pt3d& p) const {
  Pt3d q = p;
  gmTransformPoint(q, m_toWorld);
  return q;
}

Pt3d GridGeometry::WorldToLocal(const Pt3d& p) const {
  Pt3d q = p;
  gmTransformPoint(q, m_toLocal);
  return q;
}

int GridGeometry::IntervalOnAxis(int axis, double value) const {
  const std::vector<double>& c = m_coords[AxisSlot(axis)];
  if (c.empty() || value < c.front() || value > c.back()) return -1;
  for (std::size_t p = 0; p + 1 < c.size(); ++p) {
    if (value <= c[p + 1]) return static_cast<int>(p);
  }
  return -1;
}

void GridGeometry::LocalIntervalsOfPoint(const Pt3d& world, int& ix, int& iy, int& iz) const {
  const Pt3d local = WorldToLocal(world);
  ix = IntervalOnAxis(1, local.x);
  iy = IntervalOnAxis(2, local.y);
  iz = IntervalOnAxis(3, local.z);
}

void GridGeometry::IjkFromLocalIntervals(int ix, int iy, int iz, int& i, int& j, int& k) const {
  const int intervals[3] = {ix, iy, iz};
  int* out[3] = {&i, &j, &k};
  for (int a = 0; a < 3; ++a) {
    if (intervals[a] == -1) continue;
    for (int d = 0; d < 3; ++d) {
      if (std::abs(m_dir[d]) != a + 1) continue;
      *out[d] = m_dir[d] > 0 ? intervals[a] + 1 : NumCellsOnAxis(a + 1) - intervals[a];
      break;
    }
  }
}

ECgridGeometry::ECgridGeometry(const ECgrid& grid) : GridGeometry(true) {
  double x0 = 0.0, y0 = 0.0;
  grid.GetFirstEdgeCoords(&x0, &y0);
  std::vector<double> xs = grid.GetEdgesI();
  std::vector<double> ys = grid.GetEdgesJ();
  for (double& x : xs) x -= x0;
  for (double& y : ys) y -= y0;
  SetCoordinates(1, xs);
  SetCoordinates(2, ys);
  SetAxisDirection(0, 1);
  SetAxisDirection(1, 2);
  SetNumbering(1);
  SetOrigin(Pt3d(x0, y0, 0.0));
  SetAngle(grid.GetAngle());
}

}  // namespace uvo
