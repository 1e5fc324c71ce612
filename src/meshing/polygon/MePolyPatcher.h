#pragma once
// Meshes a four-cornered polygon as a structured patch: quadrilaterals
// placed by transfinite interpolation from the four sides, with triangles
// where the node count changes from one column to the next. Boundary points
// stay where they are; opposite sides may carry different point counts.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // polygons are vectors of points

namespace uvo {

class Observer;

class MePolyPatcher {
 public:
  static BSHP<MePolyPatcher> Create();

  // `a_outerPoly` clockwise, first point not repeated; point 0 is the first
  // corner and `a_corners` the other three (increasing indices). False, with
  // the outputs untouched, unless `a_corners` holds two or three indices.
  // Otherwise true; the outputs receive the points and the cell stream,
  // both empty when the patch was refused (non-convex corner, overlapping
  // cells; the reason is in the program log).
  virtual bool MeshPatch(const std::vector<Pt3d>& a_outerPoly, const std::vector<int>& a_corners,
                         double a_tol, std::vector<Pt3d>& a_points, std::vector<int>& a_cells) = 0;
  // Stored only: a patch reports no progress.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  virtual ~MePolyPatcher();

 protected:
  MePolyPatcher() = default;
};

}  // namespace uvo
