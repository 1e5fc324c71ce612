#pragma once
// Which of a fixed set of polygons a straight segment runs through, and
// where: the polygons in order along the segment with the parameter t of
// each change (0 at the start, 1 at the end) and the points of the changes.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"

namespace uvo {

class GmMultiPolyIntersectionSorter;

class GmMultiPolyIntersector {
 public:
  // `polys`: each polygon an outer ring of 0-based indices into `points`,
  // the first point not repeated. `startingId` is the id of the first
  // polygon in the outputs (1 gives 1-based ids, 0 gives 0-based ids).
  // The sorter is normally a GmMultiPolyIntersectionSorterTerse shared with
  // the caller; without one the outputs are left untouched.
  static BSHP<GmMultiPolyIntersector> New(const std::vector<Pt3d>& points,
                                          const std::vector<std::vector<int>>& polys,
                                          BSHP<GmMultiPolyIntersectionSorter> sorter,
                                          int startingId = 1);

  // Modes 0 and 1 test which polygons hold the segment's start and end;
  // any other mode skips that test. 0 on construction.
  virtual void SetQuery(int mode) = 0;
  // polyids[k] (and -1 for outside every polygon) runs from tvalues[k] (at
  // points[k]) to tvalues[k+1]; the last id of a non-empty result is -1.
  virtual void IntersectSegment(double x1, double y1, double x2, double y2,
                                std::vector<int>& polyids, std::vector<Pt3d>& points) = 0;
  virtual void IntersectSegment(double x1, double y1, double x2, double y2,
                                std::vector<int>& polyids) = 0;
  virtual void IntersectSegment(double x1, double y1, double x2, double y2,
                                std::vector<int>& polyids, std::vector<double>& tvalues) = 0;
  virtual ~GmMultiPolyIntersector();

 protected:
  GmMultiPolyIntersector() = default;
};

}  // namespace uvo
