#pragma once
// Smooths a triangle mesh: every free point moves to the area-weighted
// centre of the triangles around it, three passes, with the triangulation
// made Delaunay again after each pass. A move that would fold or flatten a
// triangle is undone. Only x and y change; z stays with each point.

#include <vector>

#include "geom/primitives/Bshp.h"

class vtkUnstructuredGrid;

namespace uvo {

class Observer;
class TrTin;

class MeRelaxer {
 public:
  static BSHP<MeRelaxer> Create();

  // Relaxes a grid whose cells are triangles, keeping its boundary fixed;
  // the cells read stop at the first cell that is not a triangle.
  virtual void RelaxGrid(vtkUnstructuredGrid* a_grid) = 0;
  // Relaxes the TIN's points in place; `a_fixedPts` (indices out of range
  // are ignored) and points used by no triangle never move.
  virtual void RelaxMesh(const std::vector<int>& a_fixedPts, BSHP<TrTin> a_tin) = 0;
  // Progress of the three passes; may be empty.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  virtual ~MeRelaxer();

 protected:
  MeRelaxer() = default;
};

}  // namespace uvo
