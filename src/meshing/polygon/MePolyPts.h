#pragma once
// A growing point list with an xy tolerance and the segment machinery of
// loop cleaning: merging of coinciding points, self-crossings of an index
// loop, splitting into simple loops and sorting loops by orientation.

#include <cstdint>
#include <memory>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // points are passed by reference

namespace uvo {

class MePolyPts {
 public:
  using Loop = std::vector<std::uint32_t>;

  MePolyPts();

  double XyTol() const;
  void SetXyTol(double a_tol);
  // The point list; the same object is shared with the point search.
  BSHP<std::vector<Pt3d>> SharedPts() const;
  std::vector<Pt3d>& Pts();

  // Per point, the index that represents it: the highest-numbered earlier
  // point whose tolerance square holds it, else the point itself.
  std::vector<std::uint32_t> UniquePtIndexMap() const;
  // The point chain as representative indices, equal neighbours merged (the
  // last and the first entries are not compared).
  Loop SegmentSequence() const;
  // Records every crossing and touching of the loop's segments; crossing
  // points that are new are appended to the point list.
  void IntersectSegments(const Loop& a_loop);
  // The loop with each segment's recorded hits inserted in order.
  Loop SequenceWithHits(const Loop& a_loop) const;
  // Removes spikes and splits at repeated indices into simple loops.
  std::vector<Loop> SplitIntoLoops(const Loop& a_sequence) const;
  // OUTER_LOOP drops counter-clockwise loops, HOLE_LOOP clockwise ones; zero
  // area loops stay; other types drop nothing.
  void RemoveLoopsByOrientation(std::vector<Loop>& a_loops, int a_loopType) const;
  // For the loops of a grown hole: drops loops and returns the type
  // (HOLE_LOOP or ISLAND_LOOP) of each loop kept.
  std::vector<std::int32_t> ClassifyHoleLoops(std::vector<Loop>& a_loops) const;
  // Smallest index of a point within the tolerance square of `a_pt`, or the
  // index of `a_pt` appended.
  std::uint32_t IndexOfPt(const Pt3d& a_pt);

 private:
  struct impl;
  BSHP<impl> m_p;
};

}  // namespace uvo
