#pragma once
// Delaunay triangulation of a point vector into a triangle vector (three
// zero-based point indices per triangle, counter-clockwise, appended) and,
// optionally, the per-point triangle lists of a TIN. The caller owns the
// vectors; they must outlive the triangulator. One object serves one run.

#include <memory>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/tin/TrTriangulator.h"

namespace uvo {

class Observer;

class TrTriangulatorPoints : public TrTriangulator {
 public:
  // a_trisAdjToPts may be null; when given it should be empty.
  TrTriangulatorPoints(const std::vector<Pt3d>& a_pts, std::vector<int>& a_tris,
                       std::vector<std::vector<int>>* a_trisAdjToPts = nullptr);
  ~TrTriangulatorPoints() override;

  int CurrentPointId() override;
  Pt3d CurrentPointLocation() override;
  int PointCount() override;
  void NextPoint() override;
  void BeginTriangles() override;
  void EndTriangulation() override;
  void AddTriangle(int a_id1, int a_id2, int a_id3) override;

  // Reports "Triangulating Points" while the triangles arrive; may be empty.
  virtual void SetObserver(BSHP<Observer> a_observer);

 private:
  const std::vector<Pt3d>& m_pts;
  int m_idx = 0;
  std::vector<int>& m_tris;
  std::vector<std::vector<int>>* m_trisAdjToPts;
  BSHP<Observer> m_observer;
  bool m_operationBegun = false;
};

}  // namespace uvo
