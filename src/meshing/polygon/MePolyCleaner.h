#pragma once
// Turns a raw offset chain, which may cross and touch itself, into simple
// loops of the orientation of the boundary that was offset; forwards the
// merging of hole loops and the cutting of holes out of outer loops to
// MePolyMerger.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // raw offsets are vectors of points

namespace uvo {

class MePolyOffsetterOutput;

class MePolyCleaner {
 public:
  static BSHP<MePolyCleaner> Create();

  // `a_pts`: one closed chain, first point not repeated; `a_loopType`:
  // OUTER_LOOP or HOLE_LOOP. `a_out` is overwritten: the raw points followed
  // by any crossing points, and the clean loops with their types.
  virtual void CleanOffset(const std::vector<Pt3d>& a_pts, int a_loopType, double a_xyTol,
                           MePolyOffsetterOutput& a_out) = 0;
  // Merges overlapping hole loops of several records into one record;
  // outer and island loops pass through.
  virtual void MergeHoleLoops(const std::vector<MePolyOffsetterOutput>& a_input,
                              MePolyOffsetterOutput& a_out, double a_xyTol) = 0;
  // Cuts hole loops that reach across outer loops out of them.
  virtual void CutHolesFromOuters(const MePolyOffsetterOutput& a_input,
                                  MePolyOffsetterOutput& a_out, double a_xyTol) = 0;
  virtual ~MePolyCleaner();

 protected:
  MePolyCleaner() = default;
};

// The only implementation; holds no data.
class MePolyCleanerImpl : public MePolyCleaner {
 public:
  void CleanOffset(const std::vector<Pt3d>& a_pts, int a_loopType, double a_xyTol,
                   MePolyOffsetterOutput& a_out) override;
  void MergeHoleLoops(const std::vector<MePolyOffsetterOutput>& a_input,
                      MePolyOffsetterOutput& a_out, double a_xyTol) override;
  void CutHolesFromOuters(const MePolyOffsetterOutput& a_input, MePolyOffsetterOutput& a_out,
                          double a_xyTol) override;
};

}  // namespace uvo
