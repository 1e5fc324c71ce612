#include "geom/tin/TrTin.h"

#include <algorithm>
#include <cfloat>
#include <ostream>
#include <string>
#include <utility>

#include <boost/unordered_set.hpp>

#include "core/text/NumberText.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/detail/TrLog.h"

namespace uvo {

namespace {

constexpr int kTinNext[3] = {1, 2, 0};
constexpr int kTinPrev[3] = {2, 0, 1};

// Bounds of the angle check of SwapEdge: 0.01 and 179.99 degrees.
constexpr double kMinSwapAngle = 0.00017453292519943296;
constexpr double kMaxSwapAngle = 3.1414181206645937;

template <typename T>
BSHP<T> OrNew(BSHP<T> a_ptr) {
  return a_ptr ? std::move(a_ptr) : std::make_shared<T>();
}

}  // namespace

class TrTinImpl : public TrTin {
 public:
  TrTinImpl()
      : m_pts(std::make_shared<std::vector<Pt3d>>()),
        m_tris(std::make_shared<std::vector<int>>()),
        m_trisAdjToPts(std::make_shared<std::vector<std::vector<int>>>()) {}

  void SetPoints(BSHP<std::vector<Pt3d>> a_pts) override { m_pts = OrNew(std::move(a_pts)); }
  void SetTriangles(BSHP<std::vector<int>> a_tris) override { m_tris = OrNew(std::move(a_tris)); }
  void SetTrisAdjToPts(BSHP<std::vector<std::vector<int>>> a_adj) override {
    m_trisAdjToPts = OrNew(std::move(a_adj));
  }
  void SetArrays(BSHP<std::vector<Pt3d>> a_pts, BSHP<std::vector<int>> a_tris,
                 BSHP<std::vector<std::vector<int>>> a_adj) override {
    SetPoints(std::move(a_pts));
    SetTriangles(std::move(a_tris));
    SetTrisAdjToPts(std::move(a_adj));
  }

  std::vector<Pt3d>& Points() override { return *m_pts; }
  const std::vector<Pt3d>& Points() const override { return *m_pts; }
  std::vector<int>& Triangles() override { return *m_tris; }
  const std::vector<int>& Triangles() const override { return *m_tris; }
  std::vector<std::vector<int>>& TrisAdjToPts() override { return *m_trisAdjToPts; }
  const std::vector<std::vector<int>>& TrisAdjToPts() const override { return *m_trisAdjToPts; }
  BSHP<std::vector<Pt3d>> PointsPtr() override { return m_pts; }
  int NumPoints() const override { return static_cast<int>(m_pts->size()); }
  int NumTriangles() const override { return static_cast<int>(m_tris->size() / 3); }

  bool TriangleLeftOfEdge(int a_pt1, int a_pt2, int& a_tri, int& a_localPt1,
                          int& a_localPt2) const override;
  int TriangleRightOfEdge(int a_pt1, int a_pt2) const override;
  int LocalIndex(int a_tri, int a_pt) const override;
  int GlobalIndex(int a_triIdx, int a_localPt) const override;
  bool PointsShareTriangle(int a_pt1, int a_pt2) const override;
  int SharedEdgeIndex(int a_triA, int a_triB) const override;
  int AdjacentTriangle(int a_tri, int a_edge) const override;
  Pt3d TriangleCenter(int a_tri) const override;
  double TriangleArea(int a_tri) const override;
  int ClockwiseBoundaryPoint(int a_point) const override;
  int CounterClockwiseBoundaryPoint(int a_point) const override;
  void GetBoundaryPoints(std::vector<int>& a_boundaryPts) override;
  void GetBoundaryLoops(std::vector<std::vector<int>>& a_loops) override;
  bool GetBounds(Pt3d& a_min, Pt3d& a_max) const override;
  void WriteTinText(std::ostream& a_os) const override;
  bool SwapEdge(int a_triA, int a_triB, bool a_checkAngle) override;
  void DeleteTriangles(const std::set<int>& a_trisToDelete) override;
  void DeletePoints(const std::set<int>& a_points) override;
  void FlipEdgesToDelaunay() override;
  void BuildTrisAdjToPts() override;
  void Clear() override;

 private:
  // The triangles of a point, or null when the lists do not cover it (not
  // built, or an index out of range): queries then see no triangles.
  const std::vector<int>* TrisOf(int a_pt) const {
    if (a_pt < 0 || static_cast<std::size_t>(a_pt) >= m_trisAdjToPts->size()) return nullptr;
    return &(*m_trisAdjToPts)[a_pt];
  }
  bool ValidTri(int a_tri) const {
    return a_tri >= 0 && static_cast<std::size_t>(a_tri) < m_tris->size() / 3;
  }
  const Pt3d& Pt(int a_tri, int a_local) const { return (*m_pts)[(*m_tris)[3 * a_tri + a_local]]; }
  void AppendTriToPoint(int a_pt, int a_tri);
  void RemoveTriFromPoint(int a_pt, int a_tri);
  int WalkBoundary(int a_point, bool a_clockwise) const;

  BSHP<std::vector<Pt3d>> m_pts;
  BSHP<std::vector<int>> m_tris;
  BSHP<std::vector<std::vector<int>>> m_trisAdjToPts;
  boost::unordered_set<int> m_toDelete;  // scratch of the delete operations
};

BSHP<TrTin> TrTin::New() { return std::make_shared<TrTinImpl>(); }

TrTin::~TrTin() = default;

double trArea(const Pt3d& a_pt1, const Pt3d& a_pt2, const Pt3d& a_pt3) {
  return 0.5 *
         ((a_pt3.y - a_pt1.y) * (a_pt2.x - a_pt1.x) - (a_pt2.y - a_pt1.y) * (a_pt3.x - a_pt1.x));
}

bool TrTinImpl::TriangleLeftOfEdge(int a_pt1, int a_pt2, int& a_tri, int& a_localPt1,
                                   int& a_localPt2) const {
  a_tri = -1;
  const std::vector<int>* tris = TrisOf(a_pt1);
  if (!tris) return false;
  const std::vector<int>& t = *m_tris;
  for (int tri : *tris) {
    if (!ValidTri(tri)) continue;
    const int i = LocalIndex(tri, a_pt1);
    if (i < 0) continue;
    if (t[3 * tri + kTinNext[i]] == a_pt2) {
      a_tri = tri;
      a_localPt1 = i;
      a_localPt2 = kTinNext[i];
      return true;
    }
  }
  return false;
}

int TrTinImpl::TriangleRightOfEdge(int a_pt1, int a_pt2) const {
  const std::vector<int>* tris = TrisOf(a_pt1);
  if (!tris) return -1;
  const std::vector<int>& t = *m_tris;
  for (int tri : *tris) {
    if (!ValidTri(tri)) continue;
    const int i = LocalIndex(tri, a_pt1);
    if (i >= 0 && t[3 * tri + kTinPrev[i]] == a_pt2) return tri;
  }
  return -1;
}

int TrTinImpl::LocalIndex(int a_tri, int a_pt) const {
  if (!ValidTri(a_tri)) return -1;
  const int* t = &(*m_tris)[3 * a_tri];
  if (t[0] == a_pt) return 0;
  if (t[1] == a_pt) return 1;
  if (t[2] == a_pt) return 2;
  return -1;
}

int TrTinImpl::GlobalIndex(int a_triIdx, int a_localPt) const {
  const long long pos = 3LL * a_triIdx + a_localPt;
  GM_CHECK_RETURN(pos >= 0 && pos < static_cast<long long>(m_tris->size()), -1);
  return (*m_tris)[static_cast<std::size_t>(pos)];
}

bool TrTinImpl::PointsShareTriangle(int a_pt1, int a_pt2) const {
  const std::vector<int>* tris = TrisOf(a_pt1);
  if (!tris) return false;
  for (int tri : *tris) {
    if (ValidTri(tri) && LocalIndex(tri, a_pt2) >= 0) return true;
  }
  return false;
}

int TrTinImpl::SharedEdgeIndex(int a_triA, int a_triB) const {
  for (int e = 0; e < 3; ++e) {
    if (AdjacentTriangle(a_triA, e) == a_triB) return e;
  }
  return -1;
}

int TrTinImpl::AdjacentTriangle(int a_tri, int a_edge) const {
  if (!ValidTri(a_tri) || a_edge < 0 || a_edge > 2) return -1;
  const int a = (*m_tris)[3 * a_tri + a_edge];
  const int b = (*m_tris)[3 * a_tri + kTinNext[a_edge]];
  int tri, la, lb;
  TriangleLeftOfEdge(b, a, tri, la, lb);
  return tri;
}

Pt3d TrTinImpl::TriangleCenter(int a_tri) const {
  return (Pt(a_tri, 0) + Pt(a_tri, 1) + Pt(a_tri, 2)) / 3.0;
}

double TrTinImpl::TriangleArea(int a_tri) const {
  return trArea(Pt(a_tri, 0), Pt(a_tri, 1), Pt(a_tri, 2));
}

int TrTinImpl::WalkBoundary(int a_point, bool a_clockwise) const {
  GM_CHECK_RETURN(a_point >= 0 && a_point < NumPoints(), -1);
  const std::vector<int>* tris = TrisOf(a_point);
  GM_CHECK_RETURN(tris && !tris->empty(), -1);
  const int t0 = tris->front();
  int t = t0;
  int i = LocalIndex(t, a_point);
  // Each step moves to another triangle of the point; more steps than it
  // has triangles means the lists do not form a fan (corrupt input).
  for (std::size_t steps = 0; i >= 0 && steps <= tris->size(); ++steps) {
    const int n = AdjacentTriangle(t, a_clockwise ? kTinPrev[i] : i);
    if (n < 0) return (*m_tris)[3 * t + (a_clockwise ? kTinPrev[i] : kTinNext[i])];
    if (n == t0) return -1;
    t = n;
    i = LocalIndex(t, a_point);
  }
  return -1;
}

int TrTinImpl::ClockwiseBoundaryPoint(int a_point) const { return WalkBoundary(a_point, true); }

int TrTinImpl::CounterClockwiseBoundaryPoint(int a_point) const {
  return WalkBoundary(a_point, false);
}

void TrTinImpl::GetBoundaryPoints(std::vector<int>& a_boundaryPts) {
  if (m_trisAdjToPts->empty()) BuildTrisAdjToPts();
  a_boundaryPts.clear();
  std::set<int> pts;
  const int nTris = NumTriangles();
  const std::vector<int>& t = *m_tris;
  for (int tri = 0; tri < nTris; ++tri) {
    for (int e = 0; e < 3; ++e) {
      if (AdjacentTriangle(tri, e) == -1) {
        pts.insert(t[3 * tri + e]);
        pts.insert(t[3 * tri + kTinNext[e]]);
      }
    }
  }
  a_boundaryPts.assign(pts.begin(), pts.end());
}

void TrTinImpl::GetBoundaryLoops(std::vector<std::vector<int>>& a_loops) {
  std::vector<int> boundary;
  GetBoundaryPoints(boundary);
  std::set<int> left(boundary.begin(), boundary.end());
  a_loops.clear();
  while (!left.empty()) {
    const int start = *left.begin();
    left.erase(left.begin());
    std::vector<int> loop{start};
    int p = ClockwiseBoundaryPoint(start);
    // A point already taken (where two parts of the TIN touch at one
    // vertex) or a failed step closes the loop rather than walking on.
    while (p >= 0 && p != start && left.erase(p) == 1) {
      loop.push_back(p);
      p = ClockwiseBoundaryPoint(p);
    }
    loop.push_back(start);
    a_loops.push_back(std::move(loop));
  }
}

bool TrTinImpl::GetBounds(Pt3d& a_min, Pt3d& a_max) const {
  if (m_pts->empty()) return false;
  a_min = Pt3d(DBL_MAX, DBL_MAX, DBL_MAX);
  a_max = Pt3d(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  for (const Pt3d& p : *m_pts) gmGrowBox3D(p, a_min, a_max);
  return true;
}

void TrTinImpl::WriteTinText(std::ostream& a_os) const {
  a_os << "TIN\n"
       << "BEGT\n"
       << "VERT " << m_pts->size() << "\n";
  for (const Pt3d& p : *m_pts) {
    a_os << stNumberText(p.x, -1, 15, 0) << '\t' << stNumberText(p.y, -1, 15, 0) << '\t'
         << stNumberText(p.z, -1, 15, 0) << "\n";
  }
  const int nTris = NumTriangles();
  a_os << "TRI " << nTris << "\n";
  const std::vector<int>& t = *m_tris;
  for (int tri = 0; tri < nTris; ++tri) {
    a_os << t[3 * tri] + 1 << '\t' << t[3 * tri + 1] + 1 << '\t' << t[3 * tri + 2] + 1 << "\n";
  }
  a_os << "ENDT\n";
}

void TrTinImpl::AppendTriToPoint(int a_pt, int a_tri) {
  GM_CHECK_VOID(a_pt >= 0 && a_tri >= 0);
  if (static_cast<std::size_t>(a_pt) >= m_trisAdjToPts->size()) return;
  (*m_trisAdjToPts)[a_pt].push_back(a_tri);
}

void TrTinImpl::RemoveTriFromPoint(int a_pt, int a_tri) {
  if (a_pt < 0 || static_cast<std::size_t>(a_pt) >= m_trisAdjToPts->size()) return;
  std::vector<int>& tris = (*m_trisAdjToPts)[a_pt];
  auto it = std::find(tris.begin(), tris.end(), a_tri);
  if (it != tris.end()) tris.erase(it);
}

bool TrTinImpl::SwapEdge(int a_triA, int a_triB, bool a_checkAngle) {
  GM_CHECK_RETURN(a_triA >= 0 && a_triB >= 0, false);
  const int eB = SharedEdgeIndex(a_triB, a_triA);
  if (eB < 0) return false;
  std::vector<int>& t = *m_tris;
  const std::vector<Pt3d>& p = *m_pts;
  const int b0 = t[3 * a_triB + eB];
  const int b1 = t[3 * a_triB + kTinNext[eB]];
  const int lA = LocalIndex(a_triA, b1);
  if (lA < 0) return false;
  const int oppA = t[3 * a_triA + kTinNext[kTinNext[lA]]];
  const int oppB = t[3 * a_triB + kTinPrev[eB]];

  if (!(trArea(p[oppB], p[b0], p[oppA]) > 0.0 && trArea(p[oppA], p[b1], p[oppB]) > 0.0)) {
    return false;
  }
  if (a_checkAngle) {
    const double angles[4] = {
        gmCcwAngleAtVertex(p[b1], p[oppA], p[oppB]), gmCcwAngleAtVertex(p[oppA], p[oppB], p[b1]),
        gmCcwAngleAtVertex(p[oppB], p[oppA], p[b0]), gmCcwAngleAtVertex(p[b0], p[oppB], p[oppA])};
    for (double a : angles) {
      if (a < kMinSwapAngle || a > kMaxSwapAngle) return false;
    }
  }

  RemoveTriFromPoint(b0, a_triB);
  RemoveTriFromPoint(b1, a_triA);
  AppendTriToPoint(oppB, a_triA);
  AppendTriToPoint(oppA, a_triB);

  t[3 * a_triA + lA] = oppB;
  t[3 * a_triB + eB] = oppA;

  if (!(TriangleArea(a_triA) > 0.0 && TriangleArea(a_triB) > 0.0)) {
    TR_LOG(2, "Swapping triangles: " + std::to_string(a_triA) + " and " + std::to_string(a_triB) +
                  " created invalid triangles (ordered cw instead of ccw).");
  }
  return true;
}

void TrTinImpl::DeleteTriangles(const std::set<int>& a_trisToDelete) {
  if (a_trisToDelete.empty()) return;
  std::vector<int>& t = *m_tris;
  for (int tri : a_trisToDelete) {
    GM_CHECK_VOID(tri >= 0 && 3 * static_cast<std::size_t>(tri) + 2 < t.size());
  }

  for (int tri : a_trisToDelete) {
    m_toDelete.insert(3 * tri);
    m_toDelete.insert(3 * tri + 1);
    m_toDelete.insert(3 * tri + 2);
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!m_toDelete.count(static_cast<int>(i))) t[out++] = t[i];
  }
  t.resize(out);
  m_toDelete.clear();

  // New index of a kept triangle: itself less the deleted ones below it.
  const int oldCount = *a_trisToDelete.rbegin() + 1;
  std::vector<int> below(static_cast<std::size_t>(oldCount) + 1, 0);
  {
    auto it = a_trisToDelete.begin();
    int count = 0;
    for (int i = 0; i <= oldCount; ++i) {
      below[i] = count;
      if (it != a_trisToDelete.end() && *it == i) {
        ++count;
        ++it;
      }
    }
  }
  const int deleted = static_cast<int>(a_trisToDelete.size());
  for (std::vector<int>& tris : *m_trisAdjToPts) {
    std::size_t k = 0;
    for (int tri : tris) {
      if (a_trisToDelete.count(tri)) continue;
      tris[k++] = tri < 0 ? tri : tri - (tri < oldCount ? below[tri] : deleted);
    }
    tris.resize(k);
  }
}

void TrTinImpl::DeletePoints(const std::set<int>& a_points) {
  std::vector<Pt3d>& pts = *m_pts;
  const int nOld = static_cast<int>(pts.size());
  // Indices that name no point are ignored.
  std::vector<int> dead;
  for (int p : a_points) {
    if (p >= 0 && p < nOld) dead.push_back(p);
  }
  if (dead.empty()) return;

  for (int p : dead) m_toDelete.insert(p);
  {
    std::size_t out = 0;
    for (int i = 0; i < nOld; ++i) {
      if (!m_toDelete.count(i)) pts[out++] = pts[i];
    }
    pts.resize(out);
  }

  std::vector<std::vector<int>>& adj = *m_trisAdjToPts;
  const bool haveAdj = !adj.empty();
  const bool withTris = haveAdj && !m_tris->empty();
  std::set<int> tris;
  if (withTris) {
    for (int p : dead) {
      if (static_cast<std::size_t>(p) < adj.size()) tris.insert(adj[p].begin(), adj[p].end());
    }
  }
  if (haveAdj) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < adj.size(); ++i) {
      if (!m_toDelete.count(static_cast<int>(i))) {
        if (out != i) adj[out] = std::move(adj[i]);
        ++out;
      }
    }
    adj.resize(out);
  }
  m_toDelete.clear();

  if (withTris) {
    DeleteTriangles(tris);
    // Every index above a deleted point moves down by the deleted points
    // below it.
    std::vector<int> shift(static_cast<std::size_t>(nOld), 0);
    std::size_t k = 0;
    for (int i = 0; i < nOld; ++i) {
      while (k < dead.size() && dead[k] < i) ++k;
      shift[i] = static_cast<int>(k);
    }
    for (int& v : *m_tris) {
      if (v >= 0 && v < nOld) v -= shift[v];
    }
  }
}

void TrTinImpl::FlipEdgesToDelaunay() {
  const int nTris = NumTriangles();
  if (nTris < 2) return;
  if (m_trisAdjToPts->size() != m_pts->size()) BuildTrisAdjToPts();
  const std::vector<Pt3d>& p = *m_pts;
  const std::vector<int>& t = *m_tris;
  std::vector<char> flagged(static_cast<std::size_t>(nTris), 1);
  std::vector<std::pair<int, int>> pending;

  // The circumcircle test carries a tolerance, so a swapped pair never
  // swaps straight back; the cap only guards against rounding cycles over
  // several quadrilaterals.
  long long swapsLeft = 64LL * nTris + 1024;
  bool swapped = true;
  while (swapped && swapsLeft > 0) {
    swapped = false;
    for (int tri = 0; tri < nTris && swapsLeft > 0; ++tri) {
      if (!flagged[tri]) continue;
      flagged[tri] = 0;
      for (int e = 0; e < 3; ++e) {
        const int n = AdjacentTriangle(tri, e);
        if (n >= 0 && flagged[n]) pending.emplace_back(tri, n);
      }
      while (!pending.empty() && swapsLeft > 0) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const int eB = SharedEdgeIndex(b, a);
        if (eB < 0) continue;
        const int far = t[3 * b + kTinPrev[eB]];
        const Pt3d corners[3] = {Pt(a, 0), Pt(a, 1), Pt(a, 2)};
        if (gmCircumcircleTest(p[far], corners) != GM_CIRCLE_INSIDE) continue;
        if (!SwapEdge(a, b, false)) continue;
        --swapsLeft;
        swapped = true;
        flagged[a] = flagged[b] = 1;
        // The triangles facing the new pair may now fail the test.
        for (int tri2 : {a, b}) {
          const int other = tri2 == a ? b : a;
          for (int e = 0; e < 3; ++e) {
            const int n = AdjacentTriangle(tri2, e);
            if (n >= 0 && n != other) pending.emplace_back(tri2, n);
          }
        }
      }
    }
  }
  pending.clear();
  if (swapsLeft <= 0) {
    TR_LOG(1, "Edge flipping stopped before every edge was Delaunay.");
  }
}

void TrTinImpl::BuildTrisAdjToPts() {
  const std::size_t nPts = m_pts->size();
  const std::vector<int>& t = *m_tris;
  const std::size_t nTris = t.size() / 3;
  std::vector<int> counts(nPts, 0);
  for (std::size_t i = 0; i < 3 * nTris; ++i) {
    const int v = t[i];
    if (v >= 0 && static_cast<std::size_t>(v) < nPts) ++counts[v];
  }
  std::vector<std::vector<int>> adj(nPts);
  for (std::size_t i = 0; i < nPts; ++i) adj[i].reserve(counts[i]);
  for (std::size_t tri = 0; tri < nTris; ++tri) {
    for (int k = 0; k < 3; ++k) {
      const int v = t[3 * tri + k];
      if (v >= 0 && static_cast<std::size_t>(v) < nPts) adj[v].push_back(static_cast<int>(tri));
    }
  }
  *m_trisAdjToPts = std::move(adj);
}

void TrTinImpl::Clear() {
  if (m_pts) m_pts->clear();
  if (m_tris) m_tris->clear();
  if (m_trisAdjToPts) m_trisAdjToPts->clear();
}

}  // namespace uvo
