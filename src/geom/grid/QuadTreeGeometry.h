#pragma once
// A quadtree grid: a base structured grid with a cell index and a node index.

#include <memory>  // transformers are held by shared pointer
#include <vector>  // file arrays

#include "geom/grid/GridGeometry.h"  // the base grid is held by value
#include "geom/grid/QuadGrid.h"      // the indexes are held by value

namespace uvo {

namespace transformer {
class Points;
}

class QuadTreeGeometry {
 public:
  // From the file arrays; the cell arrays must not be empty.
  QuadTreeGeometry(const GridGeometry& grid, const std::vector<int>& cellBaseId,
                   const std::vector<int>& cellRefinement, const std::vector<int>& cellRefineId,
                   const std::vector<int>& nodeBaseId, const std::vector<int>& nodeRefinement,
                   const std::vector<int>& nodeRefineId);
  QuadTreeGeometry(const GridGeometry& grid, const QuadGrid& cells, const QuadGrid& nodes);
  QuadTreeGeometry(const QuadTreeGeometry&) = default;
  QuadTreeGeometry& operator=(const QuadTreeGeometry&) = default;
  virtual ~QuadTreeGeometry() = default;

  const GridGeometry& GetGrid() const { return m_grid; }
  GridGeometry& GetGrid() { return m_grid; }
  const QuadGrid& GetCells() const { return m_cells; }
  QuadGrid& GetCells() { return m_cells; }
  const QuadGrid& GetNodes() const { return m_nodes; }
  QuadGrid& GetNodes() { return m_nodes; }
  int GetMaxRefinement() const { return m_cells.GetMaxLevel(); }
  const std::vector<int>& GetCellTree() const { return m_cells.GetTree(); }
  const std::vector<int>& GetNodeTree() const { return m_nodes.GetTree(); }

  // False with (0, 0) when the id is not found.
  bool CellSize(int cellId, double& dx, double& dy) const;
  // World point of a node; (0, 0, 0) when the id is not found.
  Pt3d NodeLocation(int nodeId) const;

 private:
  GridGeometry m_grid;
  QuadGrid m_cells;
  QuadGrid m_nodes;
};

// Local (x, y) of a lattice point of a base grid with maximum level M,
// interpolating linearly inside base cells.
void qtLatticeLocalXy(const GridGeometry& grid, int maxLevel, int fi, int fj, double& x, double& y);

// Applies a point transformation to a base grid (origin, axis scales, angle).
// Failures are logged; the grid keeps what was already changed.
void ReprojectGridGeometry(GridGeometry& grid,
                           const std::shared_ptr<transformer::Points>& transformer);

// Balances the refinement of a cell index before it becomes an unstructured
// grid: edge (and corner) neighbours differ by at most one level and gaps of
// one coarser cell are filled.
class QuadTreeSmoother {
 public:
  explicit QuadTreeSmoother(QuadGrid& cells);
  void Smooth(bool fillGaps = true, bool balanceCorners = true);

 private:
  struct Record;
  std::shared_ptr<Record> d;
};

}  // namespace uvo
