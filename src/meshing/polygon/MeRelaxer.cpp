#include "meshing/polygon/MeRelaxer.h"

#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>

#include <cmath>

#include "core/progress/Observer.h"
#include "geom/primitives/GmCheck.h"
#include "geom/tin/TrTin.h"
#include "geom/ugrid/UgUtils.h"

namespace uvo {

namespace {

class MeRelaxerImpl : public MeRelaxer {
 public:
  void RelaxGrid(vtkUnstructuredGrid* a_grid) override;
  void RelaxMesh(const std::vector<int>& a_fixedPts, BSHP<TrTin> a_tin) override;
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }

 private:
  void ComputeCentroids();
  void RelaxPass(int a_pass);
  bool AroundPointValid(int a_pt) const;

  BSHP<TrTin> m_tin;
  std::vector<Pt3d> m_centroids;
  std::vector<int> m_pointFlags;
  BSHP<Observer> m_observer;
};

void MeRelaxerImpl::RelaxMesh(const std::vector<int>& a_fixedPts, BSHP<TrTin> a_tin) {
  GM_CHECK_VOID(a_tin);
  m_tin = std::move(a_tin);
  const int nPts = m_tin->NumPoints();
  m_pointFlags.assign(static_cast<std::size_t>(nPts), 0);
  if (m_tin->TrisAdjToPts().empty()) m_tin->BuildTrisAdjToPts();
  const auto& adj = m_tin->TrisAdjToPts();
  for (int i = 0; i < nPts && static_cast<std::size_t>(i) < adj.size(); ++i) {
    if (!adj[i].empty()) m_pointFlags[i] = 1;
  }
  for (int f : a_fixedPts) {
    if (f >= 0 && f < nPts) m_pointFlags[f] = 0;
  }
  for (int k = 1; k <= 3; ++k) {
    // The swaps of the previous pass change the corners of triangles that
    // keep their index, so centroids are taken anew for every pass.
    ComputeCentroids();
    RelaxPass(k);
    m_tin->FlipEdgesToDelaunay();
  }
}

void MeRelaxerImpl::ComputeCentroids() {
  const int nTris = m_tin->NumTriangles();
  m_centroids.resize(static_cast<std::size_t>(nTris));
  for (int t = 0; t < nTris; ++t) m_centroids[t] = m_tin->TriangleCenter(t);
}

bool MeRelaxerImpl::AroundPointValid(int a_pt) const {
  constexpr double kFloatEps = 1.1920928955078125e-7;
  for (int t : m_tin->TrisAdjToPts()[a_pt]) {
    const double a = m_tin->TriangleArea(t);
    if (!(a > std::fabs(a) * kFloatEps)) return false;
  }
  return true;
}

void MeRelaxerImpl::RelaxPass(int a_pass) {
  std::vector<Pt3d>& pts = m_tin->Points();
  const auto& adj = m_tin->TrisAdjToPts();
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i < n; ++i) {
    if (m_pointFlags[i] == 1 && static_cast<std::size_t>(i) < adj.size()) {
      const Pt3d old = pts[i];
      double sumA = 0.0, sx = 0.0, sy = 0.0;
      for (int t : adj[i]) {
        const double a = m_tin->TriangleArea(t);
        sumA += a;
        sx += a * m_centroids[t].x;
        sy += a * m_centroids[t].y;
      }
      if (sumA != 0.0) {
        pts[i].x = sx / sumA;
        pts[i].y = sy / sumA;
        if (!AroundPointValid(i)) pts[i] = old;
      }
    }
    if (m_observer) m_observer->Progress(i * (a_pass / 3.0) / n);
  }
}

void MeRelaxerImpl::RelaxGrid(vtkUnstructuredGrid* a_grid) {
  GM_CHECK_VOID(a_grid);
  BSHP<TrTin> tin = TrTin::New();
  GM_CHECK_VOID(tin);
  auto pts = std::make_shared<std::vector<Pt3d>>();
  auto tris = std::make_shared<std::vector<int>>();
  std::vector<int> stream;
  ugGetPointsAndCellStream(a_grid, *pts, stream);
  // Stops at the first cell that is not a triangle; those read so far stay.
  ugCellStreamToTriangles(stream, *tris);
  tin->SetPoints(pts);
  tin->SetTriangles(tris);
  tin->BuildTrisAdjToPts();
  std::vector<int> boundary;
  tin->GetBoundaryPoints(boundary);
  RelaxMesh(boundary, tin);
  vtkPoints* gridPts = a_grid->GetPoints();
  GM_CHECK_VOID(gridPts);
  for (std::size_t i = 0; i < pts->size(); ++i) {
    const Pt3d& p = (*pts)[i];
    gridPts->SetPoint(static_cast<vtkIdType>(i), p.x, p.y, p.z);
  }
  gridPts->Modified();
  a_grid->Modified();
}

}  // namespace

BSHP<MeRelaxer> MeRelaxer::Create() { return std::make_shared<MeRelaxerImpl>(); }

MeRelaxer::~MeRelaxer() = default;

}  // namespace uvo
