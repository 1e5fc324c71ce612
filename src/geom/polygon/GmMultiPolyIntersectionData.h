#pragma once
// What the multi-polygon intersector shares with its sorter for one segment.

#include <set>
#include <vector>

#include "geom/primitives/Pt3.h"  // held by value

namespace uvo {

// One raw intersection of the segment with a polygon.
struct GmMultiPolyIx {
  GmMultiPolyIx() = default;
  GmMultiPolyIx(const Pt3d& a_pt, int a_id, double a_t) : m_pt(a_pt), m_id(a_id), m_t(a_t) {}

  Pt3d m_pt;
  int m_id = 0;      // polygon index + 1
  double m_t = 0.0;  // 0 at the segment start, 1 at its end
};

struct GmMultiPolyIntersectionData {
  std::vector<Pt3d> m_points;
  // Each polygon an outer ring of 0-based indices into m_points, the first
  // point not repeated.
  std::vector<std::vector<int>> m_polys;
  // 1-based ids of the polygons holding the segment start and end.
  std::set<int> m_startPolys;
  std::set<int> m_endPolys;
  std::vector<GmMultiPolyIx> m_ixs;
};

}  // namespace uvo
