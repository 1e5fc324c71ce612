#pragma once
// Union, difference and the disjoint test of two simple polygons, kept in
// one small unit of its own: the polygon library's overlay code is by far
// the costliest to compile, and the merger's logic around it needs none of it.

#include <vector>

namespace uvo {

struct MeXy {
  double x = 0.0;
  double y = 0.0;
};

// Clockwise, closed: the first point repeated at the end.
using MeRing = std::vector<MeXy>;

// A result polygon: its clockwise outer ring and counter-clockwise holes.
struct MeRingPolygon {
  MeRing outer;
  std::vector<MeRing> inners;
};

// Each false when the polygon library cannot work on the input (it threw);
// the output is then unspecified.
bool meRingUnion(const MeRing& a_a, const MeRing& a_b, std::vector<MeRingPolygon>& a_out);
bool meRingDifference(const MeRing& a_a, const MeRing& a_b, std::vector<MeRingPolygon>& a_out);
bool meRingsDisjoint(const MeRing& a_a, const MeRing& a_b, bool& a_disjoint);

}  // namespace uvo
