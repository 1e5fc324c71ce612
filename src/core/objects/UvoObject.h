#pragma once
// Roots of the data-object hierarchy. They hold no data; the two-dimensional
// root defines the geometric queries that surfaces and coverages answer.

#include <vector>

#include "core/objects/Pt3Fwd.h"  // points are passed by reference only

namespace uvo {

class UvoObject {
 public:
  virtual ~UvoObject();
};

class SpatialObject : public UvoObject {};

class ESpatialObject2D : public SpatialObject {
 public:
  ~ESpatialObject2D() override;

  // The 3D bounding box of the object's points; false when there is nothing
  // to bound.
  virtual bool GetExtents(Pt3d& min, Pt3d& max) = 0;
  // Every surface (mesh, scatter set, Cartesian grid) answers true to both
  // queries, a coverage false.
  virtual bool IsSurface() const = 0;
  virtual bool HasBoundary() const = 0;
  // The outline points (a Cartesian grid's four corners; for a mesh or a
  // scatter set the boundary); false when the object has none.
  virtual bool GetOutline(std::vector<Pt3d>& points) = 0;
  // The boundary polygon points chained from the boundary edges; false when
  // the object has none.
  virtual bool GetBoundary(std::vector<Pt3d>& points) = 0;
};

}  // namespace uvo
