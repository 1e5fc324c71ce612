#include "geom/interp/InterpNatNeigh.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "geom/interp/NodalFunc.h"
#include "geom/interp/detail/InterpText.h"
#include "geom/primitives/geoms.h"
#include "geom/search/GmTriSearch.h"

namespace uvo {

namespace {

using EdgeKey = std::uint64_t;

EdgeKey MakeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
}

struct EdgeTris {
  int first;
  int second;
};

struct Boundary {
  int tri;
  int a;
  int b;
  double x;
  double y;
};

class InterpNatNeighImpl : public InterpNatNeigh {
 public:
  InterpNatNeighImpl(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris,
                     const std::vector<float>& a_scalar, GmTriSearch* a_triSearch)
      : m_pts(a_pts), m_tris(a_tris), m_scalar(a_scalar), m_triSearch(a_triSearch) {
    for (size_t t = 0; t + 2 < m_tris.size(); t += 3)
      for (int i = 0; i < 3; ++i) {
        EdgeKey key = MakeKey(m_tris[t + i], m_tris[t + (i + 1) % 3]);
        auto [it, added] = m_edges.try_emplace(key, EdgeTris{static_cast<int>(t), -1});
        if (!added) it->second.second = static_cast<int>(t);
      }
    if (!m_pts.empty() && m_tris.size() >= 3) {
      Pt3d lo = m_pts[0], hi = m_pts[0];
      for (const Pt3d& p : m_pts) {
        lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
      }
      m_tol = gmDistance2D(lo, hi) / 1e9;
      m_centers.resize(m_tris.size() / 3);
      for (size_t t = 0; t + 2 < m_tris.size(); t += 3) {
        Pt3d& c = m_centers[t / 3];
        gmCircleThroughPoints(m_pts[m_tris[t]], m_pts[m_tris[t + 1]], m_pts[m_tris[t + 2]], c.x,
                              c.y, c.z, m_tol);
      }
    }
  }

  float InterpolateToPoint(const Pt3d& a_pt) override {
    int start = FindTriangle(a_pt);
    if (start < 0) return 0.0f;
    std::vector<int> queue{start};
    std::set<EdgeKey> crossed;
    std::map<int, double> value;
    std::vector<Boundary> bounds;
    for (size_t q = 0; q < queue.size(); ++q) {
      const int t = queue[q];
      for (int i = 0; i < 3; ++i) {
        const int a = m_tris[t + i], b = m_tris[t + (i + 1) % 3];
        const EdgeKey key = MakeKey(a, b);
        if (crossed.count(key)) continue;
        const int n = Across(key, t);
        if (n >= 0 && m_centers[n / 3].z > gmDistanceSquared2D(a_pt, m_centers[n / 3])) {
          const Pt3d& ct = m_centers[t / 3];
          const Pt3d& cn = m_centers[n / 3];
          const double x = ct.x * cn.y - ct.y * cn.x;
          value[a] -= x;
          value[b] += x;
          queue.push_back(n);
          crossed.insert(key);
        } else {
          Boundary rec{t, a, b, 0, 0};
          double r2;
          gmCircleThroughPoints(m_pts[a], m_pts[b], a_pt, rec.x, rec.y, r2, m_tol);
          bounds.push_back(rec);
        }
      }
    }
    // Chain the boundary edges end to start.
    std::vector<Boundary> chain = bounds;
    const size_t n = bounds.size();
    for (size_t j = 1; j < n; ++j)
      for (size_t k = 1; k < n; ++k)
        if (bounds[k].a == chain[j - 1].b) chain[j] = bounds[k];
    for (size_t j = 0; j < n; ++j) {
      const Boundary& r = chain[j];
      const Boundary& next = chain[(j + 1) % n];
      const Pt3d& c = m_centers[r.tri / 3];
      const double x1 = c.x * r.y - c.y * r.x;
      value[r.b] += x1;
      value[r.a] -= x1;
      value[r.b] += r.x * next.y - r.y * next.x;
    }
    double sum = 0;
    for (const auto& [k, v] : value) sum += v;
    for (auto& [k, v] : value) v /= sum;
    if (m_blend) {
      sum = 0;
      for (auto& [k, v] : value) {
        v = 3 * v * v - 2 * v * v * v;
        sum += v;
      }
      for (auto& [k, v] : value) v /= sum;
    }
    double result = 0;
    for (const auto& [k, w] : value)
      result += w * (m_nodal ? m_nodal->NodalValue(k, a_pt) : m_scalar[k]);
    return static_cast<float>(result);
  }

  void NaturalNeighbours(int a_ptIdx, std::vector<int>& a_neighbours) override {
    a_neighbours.clear();
    const Pt3d& p = m_pts[a_ptIdx];
    const int start = FindTriangle(p);
    if (start < 0) return;
    std::vector<int> list{start};
    std::set<int> visited{start};
    std::vector<int> adj;
    for (size_t q = 0; q < list.size(); ++q) {
      Adjacent(list[q], adj);
      for (int n : adj) {
        // A point is a corner of, so exactly on the circle of, every triangle
        // around it: a relative allowance keeps rounding from dropping them.
        const double r2 = m_centers[n / 3].z;
        if (visited.insert(n).second && gmDistanceSquared2D(p, m_centers[n / 3]) <= r2 * (1 + 1e-9))
          list.push_back(n);
      }
    }
    for (int t : list)
      for (int i = 0; i < 3; ++i)
        if (m_tris[t + i] != a_ptIdx) a_neighbours.push_back(m_tris[t + i]);
    std::sort(a_neighbours.begin(), a_neighbours.end());
    a_neighbours.erase(std::unique(a_neighbours.begin(), a_neighbours.end()), a_neighbours.end());
  }

  void SetNodalFunction(BSHP<NodalFunc> a_nodal) override { m_nodal = std::move(a_nodal); }
  void ComputeNodalFunctions() override {
    if (m_nodal) m_nodal->ComputeNodalFunctions();
  }
  void SetBlendWeights(bool a_blend) override { m_blend = a_blend; }

  std::string AsText() const override {
    using namespace interp_text;
    std::ostringstream os;
    WriteList(os, m_pts, "pts");
    WriteList(os, m_tris, "tris");
    WriteList(os, m_scalar, "scalar");
    WriteKeyed(os, m_tol, "tol");
    for (const auto& [key, e] : m_edges)
      os << (key >> 32) << ' ' << (key & 0xffffffffu) << ' ' << e.first << ' ' << e.second << ' ';
    os << "=edges ";
    WriteList(os, m_centers, "centers");
    WriteKeyed(os, static_cast<int>(m_blend), "blendWeights");
    return os.str();
  }

 private:
  int FindTriangle(const Pt3d& a_pt) {
    if (!m_triSearch) return -1;
    // The triangle search takes one query at a time; nodal function workers
    // may ask for neighbours concurrently.
    std::lock_guard<std::mutex> lock(m_searchMutex);
    return m_triSearch->FindTriangle(a_pt);
  }

  int Across(EdgeKey a_key, int a_tri) const {
    auto it = m_edges.find(a_key);
    if (it == m_edges.end()) return -1;
    return it->second.first == a_tri ? it->second.second : it->second.first;
  }

  void Adjacent(int a_tri, std::vector<int>& a_adj) const {
    a_adj.clear();
    for (int i = 0; i < 3; ++i) {
      auto it = m_edges.find(MakeKey(m_tris[a_tri + i], m_tris[a_tri + (i + 1) % 3]));
      if (it == m_edges.end()) continue;
      a_adj.push_back(it->second.first);
      if (it->second.second != -1) a_adj.push_back(it->second.second);
    }
    a_adj.erase(std::remove(a_adj.begin(), a_adj.end(), a_tri), a_adj.end());
    std::sort(a_adj.begin(), a_adj.end());
    a_adj.erase(std::unique(a_adj.begin(), a_adj.end()), a_adj.end());
  }

  const std::vector<Pt3d>& m_pts;
  const std::vector<int>& m_tris;
  const std::vector<float>& m_scalar;
  double m_tol = 1e-9;
  std::unordered_map<EdgeKey, EdgeTris> m_edges;
  std::vector<Pt3d> m_centers;
  BSHP<NodalFunc> m_nodal;
  GmTriSearch* m_triSearch;
  bool m_blend = false;
  std::mutex m_searchMutex;
};

}  // namespace

BSHP<InterpNatNeigh> InterpNatNeigh::New(const std::vector<Pt3d>& a_pts,
                                         const std::vector<int>& a_tris,
                                         const std::vector<float>& a_scalar,
                                         GmTriSearch* a_triSearch) {
  return std::make_shared<InterpNatNeighImpl>(a_pts, a_tris, a_scalar, a_triSearch);
}

}  // namespace uvo
