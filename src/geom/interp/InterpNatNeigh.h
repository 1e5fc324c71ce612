#pragma once
// Natural neighbour interpolation on a TIN: the target's value is the sum of
// the point values weighted by the Voronoi area the target would take from
// each, found through the circumcircles of the triangles.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"

namespace uvo {

class GmTriSearch;
class NodalFunc;

class InterpNatNeigh {
 public:
  // The arrays are referred to, not copied; a_triSearch is not owned and
  // may be null.
  static BSHP<InterpNatNeigh> New(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris,
                                  const std::vector<float>& a_scalar, GmTriSearch* a_triSearch);

  // 0 outside every triangle.
  virtual float InterpolateToPoint(const Pt3d& a_pt) = 0;
  // Ascending, without a_ptIdx; empty when the point is in no triangle.
  virtual void NaturalNeighbours(int a_ptIdx, std::vector<int>& a_neighbours) = 0;
  virtual void SetNodalFunction(BSHP<NodalFunc> a_nodal) = 0;
  virtual void ComputeNodalFunctions() = 0;
  virtual void SetBlendWeights(bool a_blend) = 0;
  virtual std::string AsText() const = 0;
  virtual ~InterpNatNeigh() = default;
};

}  // namespace uvo
