#pragma once
// Geometry of a structured (Cartesian) grid in two or three dimensions:
// origin, rotation about the vertical axis, one coordinate array per local
// axis, index directions and numbering.

#include <vector>  // coordinate arrays are returned by reference

#include "geom/primitives/Pt3.h"  // points are held and returned by value

namespace uvo {

class ECgrid;
class GridDefinition;

// An (i, j, k) triple readable by name and by position 0-2.
struct GridIjk {
  int i = 0;
  int j = 0;
  int k = 0;
  GridIjk() = default;
  GridIjk(int a_i, int a_j, int a_k) : i(a_i), j(a_j), k(a_k) {}
  int& operator[](int n) { return n == 0 ? i : (n == 1 ? j : k); }
  int operator[](int n) const { return n == 0 ? i : (n == 1 ? j : k); }
};

class GridGeometry {
 public:
  explicit GridGeometry(bool twoD = false);
  explicit GridGeometry(const GridDefinition& def);
  GridGeometry(const GridGeometry&) = default;
  GridGeometry& operator=(const GridGeometry&) = default;
  virtual ~GridGeometry() = default;

  virtual void SetOrigin(const Pt3d& origin);
  virtual void SetAngle(double angleDeg);

  void Reset();
  // Two-dimensional exactly when n is 2.
  void SetDimension(int n) { m_2d = (n == 2); }
  bool Is3d() const { return !m_2d; }
  void SetNumbering(int n) { m_numbering = n; }
  int GetNumbering() const { return m_numbering; }
  // d: 0 (i), 1 (j), 2 (k); signedAxis: +-1, +-2, +-3.
  void SetAxisDirection(int d, int signedAxis) { m_dir[d] = signedAxis; }
  int GetAxisDirection(int d) const { return m_dir[d]; }
  const Pt3d& GetOrigin() const { return m_origin; }
  double GetAngle() const { return m_angle; }

  // Axis 1-3 (sign ignored).
  void SetCoordinates(int axis, const std::vector<double>& coords);
  std::vector<double>& GetCoordinates(int axis);
  const std::vector<double>& GetCoordinates(int axis) const;
  // Throws std::out_of_range("invalid vector<T> subscript") for a bad position.
  void SetCoordinate(int axis, int position, double value);
  // The array must not be empty.
  double GetLastCoordinate(int axis) const;
  void SetLastCoordinate(int axis, double value);

  // False exactly for a mirrored (i, j) frame.
  bool IsRightHanded() const;

  int NumCells() const;
  int NumCells2d() const;
  void CellCounts(int* ni, int* nj, int* nk) const;
  GridIjk CellCounts() const;
  int NumCellsAlong(int d) const;
  int NumCellsOnAxis(int axis) const;
  int NumPointsAlong(int d) const;
  void PointCounts(int* ni, int* nj, int* nk) const;

  // 1-based; -1 on failure.
  int CellIndexFromIj(int i, int j) const;
  int CellIndexFromIjk(int i, int j, int k) const;
  int PointIndexFromIj(int i, int j) const;
  int PointIndexFromIjk(int i, int j, int k) const;
  int CellI(int n) const;
  int CellJ(int n) const;
  int CellK(int n) const;
  int PointI(int n) const;
  int PointJ(int n) const;
  int PointK(int n) const;

  // Local coordinate of grid point (i, j, k) along axis 1, 2 or 3.
  double XCoordinate(int i, int j, int k = 1) const;
  double YCoordinate(int i, int j, int k = 1) const;
  double ZCoordinate(int i, int j, int k = 1) const;

  void CellExtents(int cell, double& xmin, double& xmax, double& ymin, double& ymax) const;
  Pt3d CellCenterLocal(int cell) const;
  Pt3d CellCenter(int cell) const;

  Pt3d LocalToWorld(const Pt3d& p) const;
  Pt3d WorldToLocal(const Pt3d& p) const;

  // 0-based interval of axis 1-3 that holds the value, or -1.
  int IntervalOnAxis(int axis, double value) const;
  void LocalIntervalsOfPoint(const Pt3d& world, int& ix, int& iy, int& iz) const;
  // Outputs of directions that receive no interval are left as they were.
  void IjkFromLocalIntervals(int ix, int iy, int iz, int& i, int& j, int& k) const;

  const double* LocalToWorldMatrix() const { return m_toWorld; }
  const double* WorldToLocalMatrix() const { return m_toLocal; }

 private:
  void UpdateMatrices();
  double AxisCoordinate(int axis, int i, int j, int k) const;
  int CountAlong(int d) const;  // coordinates along direction d

  bool m_2d = false;
  int m_numbering = 0;
  Pt3d m_origin;
  double m_angle = 0.0;
  std::vector<double> m_coords[3];
  int m_dir[3] = {1, 1, 1};
  double m_toWorld[16] = {};
  double m_toLocal[16] = {};
};

// The geometry of a two-dimensional Cartesian grid.
class ECgridGeometry : public GridGeometry {
 public:
  explicit ECgridGeometry(const ECgrid& grid);
  ~ECgridGeometry() override = default;
};

}  // namespace uvo
