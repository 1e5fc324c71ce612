#pragma once
// The first cell layer (k = 1) of a structured grid as a layer of the cell
// mapping, and the searches of grid cells by point and by segment that the
// refinement mapper uses too. Cell numbers are the grid's own (1-based).

#include <vector>  // the segment searches fill caller lists

#include "geom/grid/MapToLayer.h"  // the base interface

namespace uvo {

class GridGeometry;

class MapToLayerGrid3d : public MapToLayer {
 public:
  // The grid is not owned and must outlive the layer.
  explicit MapToLayerGrid3d(const GridGeometry* grid) : m_grid(grid) {}

  int NumCells() const override;
  int FirstCellNumber() const override { return 1; }
  int CellFromPoint(const Pt3d& world) const override;
  void CellsAlongSegment(double x0, double y0, double x1, double y1, std::vector<int>& cells,
                         std::vector<double>& params) const override;
  void Configure(int, int, int) override {}
  double CellArea(int cell) const override;
  BSHP<MapToPolyIntersector> CreatePolyIntersector(const Pt3d* pts, int count,
                                                   bool outerRing) const override;
  void CellCenter(int cell, Pt3d& world) const override;
  void CellCenterLocal(int cell, Pt3d& local) const override;
  bool UsesLocalFrame() const override { return true; }
  void ToLocal(Pt3d& p) const override;

  const GridGeometry* Grid() const { return m_grid; }

 private:
  const GridGeometry* m_grid;
};

// (i, j, k) of the cell holding the world point; each is -1 where the point
// lies outside the grid along that direction.
void mlCellIjkOfPoint(const GridGeometry& grid, const Pt3d& world, int& i, int& j, int& k);

// Cells of the lattice xs x ys crossed by the segment, as 1-based interval
// numbers, in walking order; `params` gets one value more than cells (entry
// of the first cell, then the exit of each, the last at most 1). Empty when
// the segment misses the lattice or an axis has fewer than two values.
void mlSegmentCells(double x0, double y0, double x1, double y1, const std::vector<double>& xs,
                    const std::vector<double>& ys, std::vector<int>& is, std::vector<int>& js,
                    std::vector<double>& params);

// mlSegmentCells on the grid's axes (local coordinates) giving the numbers
// of the crossed cells of the first layer.
void mlSegmentCellNumbers(double x0, double y0, double x1, double y1, std::vector<int>& cells,
                          std::vector<double>& params, const GridGeometry& grid);
// The same for a segment in world coordinates.
void mlWorldSegmentCellNumbers(double x0, double y0, double x1, double y1, std::vector<int>& cells,
                               std::vector<double>& params, const GridGeometry& grid);
// The same for local points, without the parameters.
void mlLocalSegmentCellNumbers(const Pt3d& p0, const Pt3d& p1, std::vector<int>& cells,
                               const GridGeometry& grid);

}  // namespace uvo
