#pragma once
// Settles the interactions of the loops of one paving layer with polygon
// union and difference: overlapping holes merge (pockets between them become
// island loops), holes reaching across outer loops are cut out of them; and
// groups the final loops into polygons. One merger serves one operation.

#include <cstddef>
#include <memory>
#include <vector>

namespace uvo {

class MePolyOffsetterOutput;

class MePolyMerger {
 public:
  MePolyMerger();
  ~MePolyMerger();
  MePolyMerger(const MePolyMerger&) = delete;
  MePolyMerger& operator=(const MePolyMerger&) = delete;

  // Hole merging: SetMergeInput, ComputeBoxes, MergeHoles, MergeOverlapping,
  // GetOutput.
  void SetMergeInput(const std::vector<MePolyOffsetterOutput>& a_input, double a_xyTol);
  // Hole cutting: SetCutInput, ComputeBoxes, CutHoles, GetOutput.
  void SetCutInput(const MePolyOffsetterOutput& a_input, double a_xyTol);
  void ComputeBoxes();
  void MergeHoles();
  void MergeOverlapping();
  void CutHoles();
  // Pass-through loops first, then one loop per result polygon.
  void GetOutput(MePolyOffsetterOutput& a_out);

  // Each group: an OUTER_LOOP or ISLAND_LOOP, then the HOLE_LOOPs whose first
  // point lies strictly inside it. Islands take their holes first. Holes in
  // no outer or island loop belong to no group. `a_groups` is cleared first.
  void GroupLoops(const MePolyOffsetterOutput& a_input,
                  std::vector<std::vector<std::size_t>>& a_groups);

 private:
  struct impl;
  std::unique_ptr<impl> m_p;
};

}  // namespace uvo
