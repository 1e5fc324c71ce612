#pragma once
// The R-tree implementation of the triangle search. Queries fill a weight
// cache, so one object must not be queried from several threads at once.

#include <memory>

#include "geom/search/GmTriSearch.h"

namespace uvo {

class GmTriSearchImpl : public GmTriSearch {
 public:
  GmTriSearchImpl();
  ~GmTriSearchImpl() override;

  void SetTriangles(BSHP<const std::vector<Pt3d>> a_pts,
                    BSHP<const std::vector<int>> a_tris) override;
  void SetPointActive(const DynBitset& a_active) override;
  void SetTriangleActive(const DynBitset& a_active) override;
  DynBitset PointActive() const override;
  int FindTriangle(const Pt3d& a_pt) override;
  void CandidateTriangles(const Pt3d& a_pt, std::vector<int>& a_tris) const override;
  bool Weights(const Pt3d& a_pt, std::vector<int>& a_idx, std::vector<double>& a_wts) override;
  std::string AsText() const override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace uvo
