#pragma once
// Turns a quadtree (cell index over a base grid) into the points and the
// cell stream of an unstructured grid: one polygon per leaf cell of a
// two-dimensional quadtree, one polyhedron per leaf of a three-dimensional
// one, with hanging points on sides shared with finer cells.

#include <functional>  // optional sources are callables
#include <memory>      // the record is held by shared pointer
#include <optional>    // elevation sources may have no answer
#include <vector>      // outputs

#include "geom/primitives/Pt3.h"  // points are returned by value

namespace uvo {

class GridGeometry;
class QuadGrid;

class QuadTreeBuilder {
 public:
  // Whether a cell, given as its polygon of world points, stays.
  using CellFilter = std::function<bool(const std::vector<Pt3d>&)>;
  // Elevation at a lattice point (fi, fj, point layer k), if known.
  using LatticeElevation = std::function<std::optional<double>(int, int, int)>;
  // Top and bottom elevations of a cell by its id before the build.
  using CellElevation = std::function<bool(int, double&, double&)>;

  // Stream codes.
  static constexpr int kPolygon = 7;
  static constexpr int kPolyhedron = 42;

  // The cell index and the grid are not owned and must outlive the builder;
  // the cell index is renumbered in build order.
  QuadTreeBuilder(QuadGrid& cells, const GridGeometry& grid, CellFilter filter = {},
                  LatticeElevation latticeElevation = {}, CellElevation cellElevation = {});
  ~QuadTreeBuilder();

  void Build();

  const std::vector<Pt3d>& GetPoints() const;
  // Polygon: 7, n, n point numbers; polyhedron: 42, faces, then per face
  // its point count and numbers. Point numbers are 1-based.
  const std::vector<int>& GetCellStream() const;
  const std::vector<int>& GetCellLayers() const;
  const std::vector<int>& GetCellLevels() const;
  const std::vector<double>& GetTopElevations() const;
  const std::vector<double>& GetBottomElevations() const;
  const std::vector<int>& GetPreviousIds() const;
  const QuadGrid& GetNodeIndex() const;
  QuadGrid& GetCellIndex() const;

 private:
  struct Record;
  std::shared_ptr<Record> d;
};

}  // namespace uvo
