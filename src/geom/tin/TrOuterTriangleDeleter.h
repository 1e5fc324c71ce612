#pragma once
// Removes from a TIN every triangle outside a set of polygons drawn along
// TIN edges (point-index loops). The region kept lies to the right of each
// directed polygon edge: an outer boundary runs clockwise, a hole
// counter-clockwise, as TrTin::GetBoundaryLoops gives them. Triangles are
// classified topologically, by the side of a polygon edge they lie on and
// then by flooding across edges; triangles that no polygon edge reaches
// are removed too.

#include <vector>

#include "geom/primitives/Bshp.h"

namespace uvo {

class Observer;
class TrTin;

class TrOuterTriangleDeleter {
 public:
  static BSHP<TrOuterTriangleDeleter> New();

  // Needs the TIN's adjacency built. Polygons not closed are closed here.
  virtual void RemoveTrianglesOutside(const std::vector<std::vector<int>>& a_polys,
                                      BSHP<TrTin> a_tin) = 0;
  // Progress 0.4, 0.8 and 1.0 of an operation the caller runs; may be empty.
  virtual void SetObserver(BSHP<Observer> a_observer) = 0;

  virtual ~TrOuterTriangleDeleter();
};

}  // namespace uvo
