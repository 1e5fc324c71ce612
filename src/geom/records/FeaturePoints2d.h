#pragma once
// Plain x, y point lists of coverage arcs and polygons, for writers that
// need two-dimensional rings.

#include <vector>  // the point lists are filled in place

#include "geom/primitives/Pt2.h"  // output points by value
#include "geom/primitives/Pt3.h"  // the kept arc points by value

namespace uvo {

struct farcrec;
struct fpolyrec;

class FeaturePoints2d {
 public:
  // The arc's points (first node, vertices, last node) are kept in this
  // object (ArcPoints) and their x, y written to `out`, which is emptied
  // first. A null arc gives an empty list.
  void ArcPoints2d(const farcrec* arc, std::vector<Pt2<double>>& out);
  const std::vector<Pt3d>& ArcPoints() const { return m_arcPoints; }

  // The polygon's loops, outer first then the holes in order, each closed
  // by repeating its first point. `scratch` receives the open loops. `point`
  // receives the x, y the polygon record stores, and is left as it was when
  // the polygon has no loops (or is null).
  static void PolygonLoops2d(std::vector<std::vector<Pt3d>>& scratch, const fpolyrec* polygon,
                             std::vector<std::vector<Pt2<double>>>& loops, Pt2<double>& point);

 private:
  std::vector<Pt3d> m_arcPoints;
};

}  // namespace uvo
