#pragma once
// The triangle network behind natural neighbour interpolation: edge
// adjacency, exact circumcircle tests and the natural neighbour (Sibson)
// weights of a location, in double precision. Kept apart from the
// interpolator so that the weights themselves can be checked, not only the
// float values made from them.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geom/primitives/Pt3.h"

namespace uvo {

class NatNeighNetwork {
 public:
  struct EdgeTris {
    int first;
    int second;  // -1 on the network's boundary
  };
  using EdgeKey = std::uint64_t;

  // The arrays are referred to, not copied. Triangles are named by the
  // position of their first point index (0, 3, 6, ...); either orientation.
  NatNeighNetwork(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris);

  static EdgeKey MakeKey(int a_a, int a_b);
  const std::unordered_map<EdgeKey, EdgeTris>& Edges() const { return m_edges; }

  // The triangle across edge (a, b) from a_tri; -1 when there is none.
  int Across(int a_a, int a_b, int a_tri) const;
  // The triangles sharing an edge with a_tri, ascending, without a_tri.
  void Adjacent(int a_tri, std::vector<int>& a_adj) const;

  // 1 when a_pt is strictly inside the circle through the triangle's
  // corners, 0 on it, -1 outside; decided exactly. A flat triangle has no
  // circle: 0 when a_pt is one of its corners, else -1.
  int CircleSide(int a_tri, const Pt3d& a_pt) const;

  // The triangle's circumcentre (x, y) and squared radius (z); false for a
  // flat triangle (the output is then left alone).
  bool Circumcircle(int a_tri, Pt3d& a_circle) const;

  // Natural neighbour weights of a_pt, found from a_start, the position of
  // a triangle that holds it: point indices ascending, weights summing to 1.
  // Empty when a_start is negative. At a corner the corner weighs 1; on the
  // network's outer edge the edge's ends share by distance.
  void Weights(const Pt3d& a_pt, int a_start, std::vector<std::pair<int, double>>& a_weights) const;

 private:
  // The triangle's corners in counterclockwise order; false when flat.
  bool Corners(int a_tri, int a_c[3]) const;
  void LinearWeights(const Pt3d& a_pt, int a_tri,
                     std::vector<std::pair<int, double>>& a_weights) const;

  const std::vector<Pt3d>& m_pts;
  const std::vector<int>& m_tris;
  std::unordered_map<EdgeKey, EdgeTris> m_edges;
};

}  // namespace uvo
