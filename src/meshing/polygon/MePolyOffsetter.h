#pragma once
// One paving row for one boundary loop: the apexes of equilateral triangles
// erected on the loop's edges plus fans of points at reflex vertices,
// cleaned into simple loops that each begin at a distinguished point.

#include <cstdint>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"                    // loops are vectors of points
#include "meshing/polygon/MePolyOffsetterOutput.h"  // the last result is a member

namespace uvo {

class MePolyCleaner;

class MePolyOffsetter {
 public:
  static BSHP<MePolyOffsetter> Create();

  // `a_loop` clockwise for OUTER_LOOP, counter-clockwise for HOLE_LOOP; a
  // repeated first point is ignored. True with `a_out` replaced by the
  // cleaned offset loops; false, with `a_out` untouched, when there is no
  // offset (fewer than three offset points, or fewer than three input points).
  virtual bool OffsetPoly(const std::vector<Pt3d>& a_loop, int a_loopType,
                          MePolyOffsetterOutput& a_out, double a_xyTol) = 0;
  virtual ~MePolyOffsetter();

 protected:
  MePolyOffsetter() = default;
};

class MePolyOffsetterImpl : public MePolyOffsetter {
 public:
  MePolyOffsetterImpl();
  bool OffsetPoly(const std::vector<Pt3d>& a_loop, int a_loopType, MePolyOffsetterOutput& a_out,
                  double a_xyTol) override;

  // Fan points of a reflex vertex j (type 1 to 3) with predecessor a and
  // successor k, appended to `a_offset`.
  static void AddVertexPoints(const Pt3d& a_pa, const Pt3d& a_pj, const Pt3d& a_pk, double a_angle,
                              int a_type, std::vector<Pt3d>& a_offset);
  // Triangle inputs: drops all offset points unless at least two lie in the
  // triangle.
  void CheckTriangleOffset(const std::vector<Pt3d>& a_loop, std::vector<Pt3d>& a_offset) const;
  // Makes each loop begin at a shared point, a point the cleaner made (index
  // `a_numOffsetPts` or higher) or, failing those, stay as it is.
  static void RotateLoopsToSharedPts(MePolyOffsetterOutput& a_result, std::size_t a_numOffsetPts);

 private:
  double m_xyTol = 1e-9;
  BSHP<MePolyCleaner> m_cleaner;
  std::int32_t m_loopType = OUTER_LOOP;
  MePolyOffsetterOutput m_result;
};

}  // namespace uvo
