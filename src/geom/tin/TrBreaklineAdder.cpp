#include "geom/tin/TrBreaklineAdder.h"

#include <algorithm>
#include <utility>

#include "core/progress/Observer.h"
#include "geom/polygon/GmMultiPolyIntersectionSorterTerse.h"
#include "geom/polygon/GmMultiPolyIntersector.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "geom/search/GmPtSearch.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/detail/TrLog.h"

namespace uvo {

namespace {

constexpr int kNext[3] = {1, 2, 0};

const char* const kBoundaryMessage =
    "One or more breakline segments intersected a boundary and was ignored.";

}  // namespace

class TrBreaklineAdderImpl : public TrBreaklineAdder {
 public:
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }
  void UseTin(BSHP<TrTin> a_tin, double a_tol) override;
  void InsertBreakline(const std::vector<int>& a_line) override;
  void InsertBreaklines(const std::vector<std::vector<int>>& a_lines) override;
  std::string MessageForError(int a_code) const override {
    return a_code == 0 ? kBoundaryMessage : "";
  }

 private:
  using Edge = std::pair<int, int>;

  bool Crosses(int a, int b, int p, int q) const {
    const std::vector<Pt3d>& pts = *m_pts;
    return gmSegmentIntersection(pts[a], pts[b], pts[p], pts[q], nullptr, nullptr, nullptr, nullptr,
                                 m_tol);
  }
  void InsertSegment(int a, int b);
  bool CrossesBoundary(int a, int b);
  void CollectCrossingEdges(int a, int b, std::vector<Edge>& a_edges) const;

  BSHP<TrTin> m_tin;
  BSHP<Observer> m_observer;
  double m_tol = 1e-9;
  unsigned m_progressTotal = 0;
  unsigned m_progressCount = 0;
  bool m_operationRunning = false;
  std::vector<int>* m_tris = nullptr;
  std::vector<Pt3d>* m_pts = nullptr;
  std::vector<std::vector<int>>* m_trisAdjToPts = nullptr;
  Pt3d m_min;
  Pt3d m_max;
  BSHP<GmMultiPolyIntersector> m_boundary;
  BSHP<GmPtSearch> m_ptSearch;
};

BSHP<TrBreaklineAdder> TrBreaklineAdder::New() { return std::make_shared<TrBreaklineAdderImpl>(); }

TrBreaklineAdder::~TrBreaklineAdder() = default;

void TrBreaklineAdderImpl::UseTin(BSHP<TrTin> a_tin, double a_tol) {
  GM_CHECK_THROW(a_tin, "Tin is null.");
  m_tin = std::move(a_tin);
  // The walks need the triangles of each point.
  if (m_tin->TrisAdjToPts().size() != static_cast<std::size_t>(m_tin->NumPoints())) {
    m_tin->BuildTrisAdjToPts();
  }
  m_tris = &m_tin->Triangles();
  m_pts = &m_tin->Points();
  m_trisAdjToPts = &m_tin->TrisAdjToPts();
  // The boundary and the point index belong to the TIN they were made for.
  m_boundary.reset();
  m_ptSearch.reset();
  if (a_tol < 0.0) {
    if (m_tin->GetBounds(m_min, m_max)) m_tol = gmToleranceForBox(m_min, m_max);
  } else {
    m_tol = a_tol;
  }
}

void TrBreaklineAdderImpl::InsertBreakline(const std::vector<int>& a_line) {
  GM_CHECK_THROW(m_tin, "No tin set in TrBreaklineAdder.");
  bool began = false;
  if (m_observer && !m_operationRunning) {
    m_observer->BeginOperation("Adding Breaklines");
    m_progressTotal = a_line.empty() ? 0u : static_cast<unsigned>(a_line.size() - 1);
    m_progressCount = 0;
    m_operationRunning = began = true;
  }
  const int nPts = m_tin->NumPoints();
  for (std::size_t i = 1; i < a_line.size(); ++i) {
    const int a = a_line[i - 1];
    const int b = a_line[i];
    // Indices that name no point are skipped rather than read past the end.
    if (a >= 0 && a < nPts && b >= 0 && b < nPts && a != b && !m_tin->PointsShareTriangle(a, b)) {
      InsertSegment(a, b);
    }
    if (m_observer && m_progressTotal > 0) {
      m_observer->Progress(static_cast<double>(m_progressCount) / m_progressTotal);
      ++m_progressCount;
    }
  }
  if (began) {
    m_progressTotal = m_progressCount = 0;
    m_operationRunning = false;
    m_observer->EndOperation();
  }
}

void TrBreaklineAdderImpl::InsertBreaklines(const std::vector<std::vector<int>>& a_lines) {
  GM_CHECK_THROW(m_tin, "No tin set in TrBreaklineAdder.");
  unsigned total = 0;
  for (const std::vector<int>& line : a_lines) {
    if (!line.empty()) total += static_cast<unsigned>(line.size() - 1);
  }
  const bool report = static_cast<bool>(m_observer);
  if (report) {
    m_observer->BeginOperation("Adding Breaklines");
    m_progressCount = 0;
    m_progressTotal = total;
    m_operationRunning = true;
  }
  for (const std::vector<int>& line : a_lines) InsertBreakline(line);
  m_progressCount = m_progressTotal = 0;
  if (report) {
    m_operationRunning = false;
    m_observer->EndOperation();
  }
}

void TrBreaklineAdderImpl::InsertSegment(int a, int b) {
  if (CrossesBoundary(a, b)) {
    TR_LOG(1, kBoundaryMessage);
    return;
  }
  std::vector<Edge> edges;
  CollectCrossingEdges(a, b, edges);
  if (edges.empty()) return;

  // Swaps are refused while they would leave an angle under 0.01 degree;
  // once a pass changes nothing the passes run without that check, and a
  // second pass without any swap gives up. The cap only guards against
  // rounding making swaps cycle.
  long swapsLeft = 100L * static_cast<long>(edges.size()) + 1000;
  bool checkAngle = true;
  bool swappedThisPass = false;
  std::size_t pos = 0;
  while (!edges.empty() && swapsLeft > 0) {
    Edge& e = edges[pos];
    const int triA = m_tin->TriangleRightOfEdge(e.first, e.second);
    const int triB = m_tin->TriangleRightOfEdge(e.second, e.first);
    if (!m_tin->SwapEdge(triA, triB, checkAngle)) {
      ++pos;
    } else {
      --swapsLeft;
      swappedThisPass = true;
      const int shared = m_tin->SharedEdgeIndex(triA, triB);
      const int p = (*m_tris)[3 * triA + shared];
      const int q = (*m_tris)[3 * triA + kNext[shared]];
      if (p != a && p != b && q != a && q != b && Crosses(a, b, p, q)) {
        e = Edge(p, q);
        ++pos;
      } else {
        edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(pos));
      }
    }
    if (m_tin->PointsShareTriangle(a, b)) break;
    if (pos >= edges.size()) {
      if (!swappedThisPass) {
        if (!checkAngle) break;
        checkAngle = false;
      }
      pos = 0;
      swappedThisPass = false;
    }
  }
}

bool TrBreaklineAdderImpl::CrossesBoundary(int a, int b) {
  if (!m_boundary) {
    std::vector<std::vector<int>> loops;
    m_tin->GetBoundaryLoops(loops);
    m_boundary = GmMultiPolyIntersector::New(
        *m_pts, loops, std::make_shared<GmMultiPolyIntersectionSorterTerse>(), 1);
    m_boundary->SetQuery(1);
    m_ptSearch = GmPtSearch::New(true);
    m_ptSearch->SetPoints(m_tin->PointsPtr());
  }
  const Pt3d& pa = (*m_pts)[a];
  const Pt3d& pb = (*m_pts)[b];
  std::vector<int> ids;
  std::vector<Pt3d> points;
  m_boundary->IntersectSegment(pa.x, pa.y, pb.x, pb.y, ids, points);
  if (ids.empty()) return false;
  // Changes of polygon at TIN points are where the segment meets the
  // boundary at a vertex, not where it leaves the TIN.
  return std::any_of(points.begin(), points.end(),
                     [this](const Pt3d& p) { return !m_ptSearch->HasPointNear(p, m_tol); });
}

void TrBreaklineAdderImpl::CollectCrossingEdges(int a, int b, std::vector<Edge>& a_edges) const {
  const std::vector<int>& t = *m_tris;
  int e1 = -1, e2 = -1;
  for (int tri : (*m_trisAdjToPts)[a]) {
    const int i = m_tin->LocalIndex(tri, a);
    if (i < 0) continue;
    const int p = t[3 * tri + kNext[i]];
    const int q = t[3 * tri + kNext[kNext[i]]];
    if (Crosses(a, b, p, q)) {
      e1 = p;
      e2 = q;
      break;
    }
  }
  if (e1 < 0) return;

  // Each step crosses into the triangle beyond the last crossed edge, so
  // the walk cannot take more steps than there are triangles.
  for (int steps = m_tin->NumTriangles(); steps >= 0; --steps) {
    if (e1 == -1 || e2 == -1 || e1 == b || e2 == b) return;
    a_edges.emplace_back(e1, e2);
    const int tri = m_tin->TriangleRightOfEdge(e1, e2);
    GM_CHECK_THROW(tri != -1, "Void in breakline");
    const int i = m_tin->LocalIndex(tri, e1);
    const int o = t[3 * tri + kNext[i]];
    const int after = t[3 * tri + kNext[kNext[i]]];
    if (Crosses(a, b, e1, o)) {
      e2 = o;
    } else if (Crosses(a, b, o, after)) {
      e1 = o;
      e2 = after;
    } else {
      e1 = e2 = -1;
    }
  }
}

}  // namespace uvo
