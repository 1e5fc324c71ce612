#pragma once
// A classifier made of one EFastPointInPoly per disjoint part of a mesh,
// asked in order.

#include <memory>
#include <vector>

#include "geom/pip/EFastPointInPoly.h"

class PointInPolyComposite : public PointInPolyBase {
 public:
  explicit PointInPolyComposite(int n);
  ~PointInPolyComposite() override;

  // Builds nothing (every query then answers 0) when the mesh's stored part
  // count differs from a fresh count.
  void SetupFromMesh(meshrec* mesh, void* unused) override;

  int ClassifyPoint(const uvo::Pt3d& point, SurfaceTri* tri) const override;
  using PointInPolyBase::ClassifyPoint;
  void ClassifyPointAndCollect(const uvo::Pt3d& point, std::vector<SurfaceTri>& tris,
                               std::vector<int>& results) const override;
  // Answers the first non-zero member result; the distance is the smallest
  // any asked member computed.
  int ClassifyPointWithDistance(const uvo::Pt3d& point, double& distance,
                                double& length) const override;
  bool FirstCrossing(const uvo::Pt3d& start, const uvo::Pt3d& end, uvo::Pt3d& crossing,
                     SurfaceTri* tri, int* edgeIndex) const override;

  const std::vector<EFastPointInPoly>& Members() const { return m_members; }

 private:
  std::vector<EFastPointInPoly> m_members;
};

// A classifier for the mesh: one EFastPointInPoly when the mesh's stored
// part count is below 2, otherwise a composite with one member per part.
// Unbuilt: the caller runs SetupFromMesh.
std::unique_ptr<PointInPolyBase> NewPointInPoly(const meshrec* mesh);
