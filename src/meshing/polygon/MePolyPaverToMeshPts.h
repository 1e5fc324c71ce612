#pragma once
// Fills a polygon with holes with the points of a future triangle mesh by
// paving: boundaries are offset inward one row of near-equilateral triangles
// at a time, cleaned, merged, respaced and paved again until nothing is left.
// The result is every boundary point of the input and of every offset loop,
// each (x, y) once; no triangles are made here.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // polygons are vectors of points

namespace uvo {

class MePolyRedistributePts;
class Observer;

class MePolyPaverToMeshPts {
 public:
  static BSHP<MePolyPaverToMeshPts> Create();

  // Outer boundary clockwise, inner polygons (holes and refine rings)
  // counter-clockwise. False, with `a_outPts` untouched, when the outer or
  // any inner polygon is empty; otherwise `a_outPts` is replaced and true.
  virtual bool PaveToMeshPts(const std::vector<Pt3d>& a_outerPoly,
                             const std::vector<std::vector<Pt3d>>& a_innerPolys, double a_bias,
                             double a_xyTol, std::vector<Pt3d>& a_outPts) = 0;
  // A prepared redistributor used unchanged by every later run; empty: each
  // run makes its own from the input polygon's spacing.
  virtual void SetRedistributor(BSHP<MePolyRedistributePts> a_redist) = 0;
  // Progress reports ("Paving Polygon"); empty switches them off.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;
  virtual ~MePolyPaverToMeshPts();

 protected:
  MePolyPaverToMeshPts() = default;
};

}  // namespace uvo
