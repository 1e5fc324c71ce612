#pragma once
// Nearest-point and box queries over a shared vector of points, in the plane
// (x and y only) or in space. Points can be masked as inactive so that no
// query returns them. Positions are 0-based indices into the point vector.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // points are passed by reference
#include "geom/search/DynBitset.h"

namespace uvo {

class GmPtSearch {
 public:
  // A new empty search; `a_2dSearch` true: only x and y take part.
  static BSHP<GmPtSearch> New(bool a_2dSearch);

  virtual ~GmPtSearch();

  // Shares the points (never copies them) and builds the index. May be
  // called again at any time; the activity stays and still applies by
  // position.
  virtual void SetPoints(BSHP<const std::vector<Pt3d>> a_pts) = 0;
  // As SetPoints, for a vector that AddPointIfNew may extend.
  virtual void SetGrowingPoints(BSHP<std::vector<Pt3d>> a_pts) = 0;
  // True when `a_pt` was appended (a_idx = its new position); false when an
  // active point lies within the box of half-width `a_tol` (a_idx = the
  // smallest such position). Needs SetGrowingPoints for appending; a point
  // that cannot be appended gives false with a_idx = -1.
  virtual bool AddPointIfNew(const Pt3d& a_pt, double a_tol, int& a_idx) = 0;
  // The `a_n` nearest active positions, or up to `a_n` from each quadrant
  // (plane) or octant (space) around `a_pt`; ascending by position.
  virtual void FindNearest(const Pt3d& a_pt, int a_n, bool a_perSector,
                           std::vector<int>& a_found) const = 0;
  // As FindNearest without sectors, with the squared distance of each found
  // position from `a_pt` beside it in `a_d2` (x and y only in a plane
  // search): what a caller weighing the points by distance needs next.
  virtual void FindNearestWithDistances(const Pt3d& a_pt, int a_n, std::vector<int>& a_found,
                                        std::vector<double>& a_d2) const = 0;
  // As FindNearest, never returning `a_exclude`.
  virtual void FindNearestExcept(int a_exclude, const Pt3d& a_pt, int a_n, bool a_perSector,
                                 std::vector<int>& a_found) const = 0;
  // True when an active point lies within the box of half-width `a_tol`.
  virtual bool HasPointNear(const Pt3d& a_pt, double a_tol) const = 0;
  // Active positions inside the box of half-width `a_d` (ends included),
  // other than `a_exclude` (negative: none), in index order, not sorted.
  virtual void FindWithinBox(int a_exclude, const Pt3d& a_pt, double a_d,
                             std::vector<int>& a_found) const = 0;
  // One bit per indexed point, set = active; a mask of another size is
  // ignored.
  virtual void SetActive(const DynBitset& a_active) = 0;
  // Set = active; empty when activity was never set.
  virtual DynBitset Active() const = 0;
  virtual bool IsTwoD() const = 0;
  // Diagnostic dump: flag and box, activity, points.
  virtual std::string AsText() const = 0;
};

}  // namespace uvo
