#pragma once
// Two-dimensional Cartesian grid: the fields that the geometry kernel reads
// to build a grid geometry (cell counts, cell edge positions, rotation).

#include <vector>  // edge positions are held by value

namespace uvo {

class ECgrid {
 public:
  ECgrid() = default;

  // Cells along i and j.
  int GetNumI() const { return m_numI; }
  int GetNumJ() const { return m_numJ; }

  // Cell edge positions along i (cells along i + 1 values, the first being
  // the origin's x) and along j (the first being the origin's y). Setting
  // the edges also sets the cell count (values less one, 0 when empty).
  const std::vector<double>& GetEdgesI() const { return m_edgesI; }
  const std::vector<double>& GetEdgesJ() const { return m_edgesJ; }
  void SetEdgesI(const std::vector<double>& edges);
  void SetEdgesJ(const std::vector<double>& edges);

  // The first i and the first j edge position; either output may be null.
  // An empty edge list gives 0.
  void GetFirstEdgeCoords(double* firstI, double* firstJ) const;

  // Rotation of the grid about the vertical axis, degrees counter-clockwise.
  double GetAngle() const { return m_angle; }
  void SetAngle(double angle) { m_angle = angle; }

 private:
  int m_numI = 0;
  int m_numJ = 0;
  std::vector<double> m_edgesI;
  std::vector<double> m_edgesJ;
  double m_angle = 0.0;
};

}  // namespace uvo
