#pragma once
// The R-tree implementation of the point search.

#include <memory>

#include "geom/search/GmPtSearch.h"

namespace uvo {

class GmPtSearchImpl : public GmPtSearch {
 public:
  explicit GmPtSearchImpl(bool a_2dSearch);
  ~GmPtSearchImpl() override;

  void SetPoints(BSHP<const std::vector<Pt3d>> a_pts) override;
  void SetGrowingPoints(BSHP<std::vector<Pt3d>> a_pts) override;
  bool AddPointIfNew(const Pt3d& a_pt, double a_tol, int& a_idx) override;
  void FindNearest(const Pt3d& a_pt, int a_n, bool a_perSector,
                   std::vector<int>& a_found) const override;
  void FindNearestWithDistances(const Pt3d& a_pt, int a_n, std::vector<int>& a_found,
                                std::vector<double>& a_d2) const override;
  void FindNearestExcept(int a_exclude, const Pt3d& a_pt, int a_n, bool a_perSector,
                         std::vector<int>& a_found) const override;
  bool HasPointNear(const Pt3d& a_pt, double a_tol) const override;
  void FindWithinBox(int a_exclude, const Pt3d& a_pt, double a_d,
                     std::vector<int>& a_found) const override;
  void SetActive(const DynBitset& a_active) override;
  DynBitset Active() const override;
  bool IsTwoD() const override;
  std::string AsText() const override;

  // The core of FindNearest: positions whose bit in `a_mask` is set (may be
  // null) are skipped. A per-sector search sets the bits of the positions it
  // returns in `a_mask`, so a point on a shared sector edge comes once.
  virtual void FindNearestMasked(const Pt3d& a_pt, int a_n, bool a_perSector,
                                 std::vector<int>& a_found, DynBitset* a_mask) const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
