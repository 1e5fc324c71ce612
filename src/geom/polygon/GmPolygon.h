#pragma once
// A polygon with holes asked whether points lie inside it and how far they
// are from its boundary. Only x and y take part.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // points are passed by reference

namespace uvo {

class GmPolygon {
 public:
  // An empty polygon (no outer ring, no holes).
  static BSHP<GmPolygon> New();

  virtual ~GmPolygon();
  // Replaces the polygon. Open rings are closed; the outer ring is oriented
  // clockwise and the holes counterclockwise. Input is not validated.
  virtual void Define(const std::vector<Pt3d>& outer,
                      const std::vector<std::vector<Pt3d>>& holes) = 0;
  // Inside, or on the outer ring or a hole's ring.
  virtual bool ContainsOrTouches(const Pt3d& pt) const = 0;
  // Inside and on no ring.
  virtual bool ContainsStrictly(const Pt3d& pt) const = 0;
  // Smallest xy distance to the outer ring or any hole's ring. Throws
  // boost::geometry::empty_input_exception when a ring is empty.
  virtual double DistanceToBoundary(const Pt3d& pt) const = 0;

 protected:
  GmPolygon() = default;
};

}  // namespace uvo
