#pragma once
// The two views through which coverage polygons are mapped onto the cells
// of a target geometry: a layer of numbered cells, and one polygon ring
// that measures its share of a cell.

#include <vector>  // segment searches fill caller lists

#include "geom/primitives/Bshp.h"  // intersectors are handed out shared
#include "geom/primitives/Pt3.h"   // points by value

namespace uvo {

class MapToPolyIntersector;

class MapToLayer {
 public:
  virtual ~MapToLayer() = default;

  virtual int NumCells() const = 0;
  // Cells are numbered FirstCellNumber() .. FirstCellNumber() + NumCells() - 1.
  virtual int FirstCellNumber() const = 0;
  // -1 when no cell holds the world point.
  virtual int CellFromPoint(const Pt3d& world) const = 0;
  // Cells crossed by the world segment, in order, with one parameter more
  // than cells: where the segment enters the first cell, then where it
  // leaves each cell (the last at most 1). A -1 entry stands for a piece
  // outside the layer.
  virtual void CellsAlongSegment(double x0, double y0, double x1, double y1,
                                 std::vector<int>& cells, std::vector<double>& params) const = 0;
  // Reserved for layers that need extra set-up; the grid layer ignores it.
  virtual void Configure(int a, int b, int c) = 0;
  // In the layer's own frame.
  virtual double CellArea(int cell) const = 0;
  // The ring's points must outlive the intersector; they are read, in the
  // layer's frame, whenever it is asked.
  virtual BSHP<MapToPolyIntersector> CreatePolyIntersector(const Pt3d* pts, int count,
                                                           bool outerRing) const = 0;
  virtual void CellCenter(int cell, Pt3d& world) const = 0;
  virtual void CellCenterLocal(int cell, Pt3d& local) const = 0;
  // True when intersectors want their points in the layer's frame (ToLocal).
  virtual bool UsesLocalFrame() const = 0;
  virtual void ToLocal(Pt3d& p) const = 0;
};

class MapToPolyIntersector {
 public:
  virtual ~MapToPolyIntersector() = default;
  // Absolute area of the ring clipped to the cell.
  virtual double AreaInCell(int cell) const = 0;
  // 1 inside, 0 on the ring, -1 outside.
  virtual int PointInPolygon(double x, double y) const = 0;
};

}  // namespace uvo
