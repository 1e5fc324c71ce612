#pragma once
// Linear (barycentric) interpolation on the triangles of a TIN, with a fixed
// extrapolation value outside them, optional truncation, and optional
// Clough-Tocher or natural neighbour refinement inside the triangles.

#include <vector>

#include "geom/interp/InterpBase.h"

namespace uvo {

class Observer;

class InterpLinear : public InterpBase {
 public:
  static BSHP<InterpLinear> New();

  // 3t of the active triangle holding a_pt, or -1.
  virtual int FindTriangle(const Pt3d& a_pt) = 0;
  // 3t of every triangle whose box holds a_pt.
  virtual void CandidateTriangles(const Pt3d& a_pt, std::vector<int>& a_tris) = 0;
  // Corner indices and weights of the triangle holding a_pt; false when none.
  virtual bool InterpolationWeights(const Pt3d& a_pt, std::vector<int>& a_idxs,
                                    std::vector<double>& a_wts) = 0;
  virtual void SetExtrapolationValue(double a_val) = 0;
  // Builds the element and its gradient-plane nodal function from the
  // arrays present now.
  virtual void SetCloughTocher(bool a_on, BSHP<Observer> a_observer) = 0;
  // a_nodalFunc: 0 constant, 1 gradient plane, 2 quadratic. a_nodalPtSource
  // 0 fits each point to its natural neighbours, otherwise to its
  // a_nNearest nearest points.
  virtual void SetNaturalNeighbour(bool a_on, int a_nodalFunc, int a_nodalPtSource, int a_nNearest,
                                   bool a_blendWeights, BSHP<Observer> a_observer) = 0;
};

}  // namespace uvo
