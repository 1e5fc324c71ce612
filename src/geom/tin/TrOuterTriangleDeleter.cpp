#include "geom/tin/TrOuterTriangleDeleter.h"

#include <set>
#include <utility>

#include "core/progress/Observer.h"
#include "geom/primitives/GmCheck.h"
#include "geom/tin/TrTin.h"

namespace uvo {

namespace {

// Flags of a triangle.
enum : int {
  kVisited = 1,  // reached by the flood
  kOutside = 2,  // to be deleted
  kInside = 4,   // kept
  kOnEdge = 8,   // beside a polygon edge
};

}  // namespace

class TrOuterTriangleDeleterImpl : public TrOuterTriangleDeleter {
 public:
  void RemoveTrianglesOutside(const std::vector<std::vector<int>>& a_polys,
                              BSHP<TrTin> a_tin) override;
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }

 private:
  void MarkPolygonEdges(std::vector<int>& a_flags) const;
  void Flood(std::vector<int>& a_flags) const;
  void Report(double a_fraction) const {
    if (m_observer) m_observer->Progress(a_fraction);
  }

  std::vector<std::vector<int>> m_polys;
  BSHP<TrTin> m_tin;
  BSHP<Observer> m_observer;
};

BSHP<TrOuterTriangleDeleter> TrOuterTriangleDeleter::New() {
  return std::make_shared<TrOuterTriangleDeleterImpl>();
}

TrOuterTriangleDeleter::~TrOuterTriangleDeleter() = default;

void TrOuterTriangleDeleterImpl::RemoveTrianglesOutside(
    const std::vector<std::vector<int>>& a_polys, BSHP<TrTin> a_tin) {
  GM_CHECK_VOID(a_tin);
  m_polys = a_polys;
  m_tin = std::move(a_tin);
  for (std::vector<int>& poly : m_polys) {
    if (!poly.empty() && poly.front() != poly.back()) poly.push_back(poly.front());
  }
  std::vector<int> flags(static_cast<std::size_t>(m_tin->NumTriangles()), 0);
  MarkPolygonEdges(flags);
  Report(0.4);
  Flood(flags);
  Report(0.8);
  std::set<int> outside;
  for (std::size_t t = 0; t < flags.size(); ++t) {
    if (flags[t] & kOutside) outside.insert(static_cast<int>(t));
  }
  m_tin->DeleteTriangles(outside);
  Report(1.0);
}

void TrOuterTriangleDeleterImpl::MarkPolygonEdges(std::vector<int>& a_flags) const {
  for (const std::vector<int>& poly : m_polys) {
    for (std::size_t i = 1; i < poly.size(); ++i) {
      const int p = poly[i - 1];
      const int q = poly[i];
      // Left of p -> q lies outside, unless another edge already put it
      // inside; right of p -> q lies inside, whatever it held.
      const int left = m_tin->TriangleRightOfEdge(q, p);
      if (left >= 0 && !(a_flags[left] & kInside)) a_flags[left] = kOnEdge | kOutside;
      const int right = m_tin->TriangleRightOfEdge(p, q);
      if (right >= 0) a_flags[right] = kOnEdge | kInside;
    }
  }
}

void TrOuterTriangleDeleterImpl::Flood(std::vector<int>& a_flags) const {
  const int nTris = m_tin->NumTriangles();
  GM_CHECK_VOID(nTris > 0);
  std::vector<int> work;
  work.reserve(static_cast<std::size_t>(nTris));
  const auto hasUnmarkedNeighbour = [&](int a_tri) {
    for (int e = 0; e < 3; ++e) {
      const int n = m_tin->AdjacentTriangle(a_tri, e);
      if (n >= 0 && a_flags[n] == 0) return true;
    }
    return false;
  };
  int scan = 0;
  for (;;) {
    int seed = -1;
    for (; scan < nTris; ++scan) {
      if ((a_flags[scan] & kOnEdge) && !(a_flags[scan] & kVisited) && hasUnmarkedNeighbour(scan)) {
        seed = scan++;
        break;
      }
    }
    if (seed < 0) break;
    work.clear();
    work.push_back(seed);
    for (std::size_t head = 0; head < work.size(); ++head) {
      const int cur = work[head];
      a_flags[cur] |= kVisited;
      const int side = (a_flags[cur] & kInside) ? kInside : kOutside;
      for (int e = 0; e < 3; ++e) {
        const int n = m_tin->AdjacentTriangle(cur, e);
        if (n >= 0 && a_flags[n] == 0) {
          a_flags[n] = side;
          work.push_back(n);
        }
      }
    }
  }
  // Reached from no polygon edge.
  for (int& f : a_flags) {
    if (f == 0) f = kOutside;
  }
}

}  // namespace uvo
