#pragma once
// Turns the refine points inside one polygon into small rings that paving
// treats as extra holes: a hexagon of circumradius `size` when the refine
// point becomes a mesh node, else an equilateral triangle of side `size`.
// Points whose ring would not fit are left out with a message naming the
// largest size that would fit.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // polygons are vectors of points

namespace uvo {

class MeMeshingRefinePt;

class MeRefinePtsToPolys {
 public:
  static BSHP<MeRefinePtsToPolys> Create();

  // Copies the refine points of the whole job; sizes not above `a_tol` count as no size.
  virtual void SetRefinePoints(const std::vector<MeMeshingRefinePt>& a_refinePts, double a_tol) = 0;
  // Appends the rings, the mesh nodes and the other points (refine points
  // dealt with but not becoming nodes) of the refine points strictly inside
  // the polygon. The outputs are only appended to.
  virtual void RefinePtsInPolygon(const std::vector<Pt3d>& a_outerPoly,
                                  const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                  std::vector<std::vector<Pt3d>>& a_rings,
                                  std::vector<Pt3d>& a_meshNodes,
                                  std::vector<Pt3d>& a_otherPts) = 0;
  virtual ~MeRefinePtsToPolys();

 protected:
  MeRefinePtsToPolys() = default;
};

}  // namespace uvo
