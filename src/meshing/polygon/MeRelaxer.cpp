#include "meshing/polygon/MeRelaxer.h"

#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/progress/Observer.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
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
  double ShapeOf(int a_tri) const;
  // The least ShapeOf of the triangles at the point.
  double WorstShapeAround(int a_pt) const;
  bool ImproveWorstPoints();
  // Restores the empty circumcircles round points that moved.
  void FlipAround(const std::vector<int>& a_pts);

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
  ImproveWorstPoints();
}

bool MeRelaxerImpl::ImproveWorstPoints() {
  // Centroid moves leave a few poor triangles where the paving fronts meet
  // (a point of four triangles next to one of seven, say). The free corners
  // of triangles with an angle under 30 degrees are moved by a small
  // compass search that raises the worst angle around each; the rest of the
  // mesh is not touched, so this costs little.
  constexpr double kSin2Of30 = 0.25;
  constexpr int kRounds = 2;
  constexpr int kSteps = 12;
  const double dirs[8][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071},
                             {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
  std::vector<Pt3d>& pts = m_tin->Points();
  const std::vector<int>& tris = m_tin->Triangles();
  const auto& adj = m_tin->TrisAdjToPts();
  bool moved = false;
  std::vector<int> movedPts;
  for (int round = 0; round < kRounds; ++round) {
    movedPts.clear();
    std::vector<int> candidates;
    const int nTris = m_tin->NumTriangles();
    for (int t = 0; t < nTris; ++t) {
      if (ShapeOf(t) >= kSin2Of30) continue;
      for (int k = 0; k < 3; ++k) {
        const int p = tris[3 * t + k];
        if (m_pointFlags[p] == 1) candidates.push_back(p);
      }
    }
    if (candidates.empty()) break;
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int p : candidates) {
      if (static_cast<std::size_t>(p) >= adj.size()) continue;
      double best = WorstShapeAround(p);
      // The search starts at a quarter of the shortest edge at the point.
      double shortest2 = DBL_MAX;
      for (int t : adj[p]) {
        for (int k = 0; k < 3; ++k) {
          const Pt3d& q = pts[tris[3 * t + k]];
          if (tris[3 * t + k] == p) continue;
          const double dx = q.x - pts[p].x, dy = q.y - pts[p].y;
          shortest2 = std::min(shortest2, dx * dx + dy * dy);
        }
      }
      if (shortest2 == DBL_MAX) continue;
      double step = 0.25 * std::sqrt(shortest2);
      for (int it = 0; it < kSteps; ++it) {
        const Pt3d from = pts[p];
        Pt3d bestAt = from;
        for (const auto& d : dirs) {
          pts[p].x = from.x + step * d[0];
          pts[p].y = from.y + step * d[1];
          const double q = WorstShapeAround(p);
          if (q > best) {
            best = q;
            bestAt = pts[p];
          }
        }
        pts[p] = bestAt;
        if (bestAt.x == from.x && bestAt.y == from.y) {
          step *= 0.5;
        } else if (movedPts.empty() || movedPts.back() != p) {
          movedPts.push_back(p);
        }
      }
    }
    if (movedPts.empty()) break;
    moved = true;
    FlipAround(movedPts);
  }
  return moved;
}

void MeRelaxerImpl::FlipAround(const std::vector<int>& a_pts) {
  // Only the triangles at the moved points can have lost the empty
  // circumcircle; swaps spread from them as far as needed.
  const std::vector<Pt3d>& p = m_tin->Points();
  const std::vector<int>& t = m_tin->Triangles();
  const auto& adj = m_tin->TrisAdjToPts();
  std::vector<std::pair<int, int>> pending;
  for (int pt : a_pts) {
    for (int tri : adj[pt]) {
      for (int e = 0; e < 3; ++e) {
        const int n = m_tin->AdjacentTriangle(tri, e);
        if (n >= 0) pending.emplace_back(tri, n);
      }
    }
  }
  long long swapsLeft = 64LL * static_cast<long long>(pending.size()) + 1024;
  while (!pending.empty() && swapsLeft > 0) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    const int eB = m_tin->SharedEdgeIndex(b, a);
    if (eB < 0) continue;
    const int far = t[3 * b + (eB + 2) % 3];
    const Pt3d corners[3] = {p[t[3 * a]], p[t[3 * a + 1]], p[t[3 * a + 2]]};
    if (gmCircumcircleTest(p[far], corners) != GM_CIRCLE_INSIDE) continue;
    if (!m_tin->SwapEdge(a, b, false)) continue;
    --swapsLeft;
    for (int tri : {a, b}) {
      const int other = tri == a ? b : a;
      for (int e = 0; e < 3; ++e) {
        const int n = m_tin->AdjacentTriangle(tri, e);
        if (n >= 0 && n != other) pending.emplace_back(tri, n);
      }
    }
  }
}

// The square of the sine of the triangle's smallest angle, 4 A^2 / (b c)^2
// with b and c its two longer sides (the smallest angle lies between them):
// it orders triangles by their smallest angle without a square root or an
// arc function. A triangle that is folded or too thin to tell from rounding
// gives -1, below every sound one.
double MeRelaxerImpl::ShapeOf(int a_tri) const {
  const std::vector<Pt3d>& pts = m_tin->Points();
  const std::vector<int>& tris = m_tin->Triangles();
  const Pt3d& p0 = pts[tris[3 * a_tri]];
  const Pt3d& p1 = pts[tris[3 * a_tri + 1]];
  const Pt3d& p2 = pts[tris[3 * a_tri + 2]];
  const double ax = p1.x - p0.x, ay = p1.y - p0.y;
  const double bx = p2.x - p1.x, by = p2.y - p1.y;
  const double cx = p0.x - p2.x, cy = p0.y - p2.y;
  const double twiceArea = ax * (-cy) - ay * (-cx);
  const double la = ax * ax + ay * ay, lb = bx * bx + by * by, lc = cx * cx + cy * cy;
  const double shortest = std::min(la, std::min(lb, lc));
  const double longTwo = la * lb * lc / shortest;
  constexpr double kFloatEps = 1.1920928955078125e-7;
  if (!(twiceArea > 0.0) || !(twiceArea * twiceArea > longTwo * kFloatEps * kFloatEps)) return -1.0;
  return twiceArea * twiceArea / longTwo;
}

void MeRelaxerImpl::ComputeCentroids() {
  const int nTris = m_tin->NumTriangles();
  m_centroids.resize(static_cast<std::size_t>(nTris));
  for (int t = 0; t < nTris; ++t) m_centroids[t] = m_tin->TriangleCenter(t);
}

double MeRelaxerImpl::WorstShapeAround(int a_pt) const {
  double worst = 1.0;
  for (int t : m_tin->TrisAdjToPts()[a_pt]) {
    const double q = ShapeOf(t);
    if (q < 0.0) return -1.0;
    worst = std::min(worst, q);
  }
  return worst;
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
        // A move is kept only when the worst triangle around the point gets
        // no worse: between a finely spaced boundary and coarser points the
        // centre of the fan lies toward the large triangles, and moving there
        // would squash the small ones or fold them. Half the move is tried
        // before none.
        const double before = WorstShapeAround(i);
        const double tx = sx / sumA, ty = sy / sumA;
        pts[i].x = tx;
        pts[i].y = ty;
        auto worse = [&] {
          const double after = WorstShapeAround(i);
          return after < before || !(after > 0.0);
        };
        if (worse()) {
          pts[i].x = 0.5 * (old.x + tx);
          pts[i].y = 0.5 * (old.y + ty);
          if (worse()) pts[i] = old;
        }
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
