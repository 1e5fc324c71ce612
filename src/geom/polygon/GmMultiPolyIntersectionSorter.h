#pragma once
// Turns the raw intersections of one segment with many polygons into the
// ordered description of the segment.

#include <vector>

#include "geom/primitives/Pt3.h"

namespace uvo {

struct GmMultiPolyIntersectionData;

class GmMultiPolyIntersectionSorter {
 public:
  virtual ~GmMultiPolyIntersectionSorter();
  // Replaces the three outputs. Entry k: from t value k on (at point k) the
  // segment runs in polygon polyids[k] up to t value k + 1; -1 marks a
  // stretch outside every polygon and closes a non-empty result.
  virtual void SortIntersections(GmMultiPolyIntersectionData& data, std::vector<int>& polyids,
                                 std::vector<double>& tvalues, std::vector<Pt3d>& points,
                                 double tol) = 0;
};

}  // namespace uvo
