#include "geom/interp/InterpNatNeigh.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

#include "geom/interp/NodalFunc.h"
#include "geom/interp/detail/InterpText.h"
#include "geom/interp/detail/NatNeighNetwork.h"
#include "geom/primitives/Predicates.h"
#include "geom/primitives/geoms.h"
#include "geom/search/GmTriSearch.h"

namespace uvo {

namespace {

using NnWeight = std::pair<int, double>;

bool SameSpot(const Pt3d& a_p, const Pt3d& a_q) { return a_p.x == a_q.x && a_p.y == a_q.y; }

// Centre of the circle through the counterclockwise, not flat a, b, c,
// relative to a_origin; z is the squared radius. Worked from the corner
// opposite the longest side, where rounding harms least, and in differences
// only, so that neither the size of the triangle nor its distance from the
// coordinate origin costs precision.
Pt3d CentreFrom(const Pt3d& a_origin, const Pt3d& a_a, const Pt3d& a_b, const Pt3d& a_c) {
  const Pt3d* c[3] = {&a_a, &a_b, &a_c};
  auto side2 = [](const Pt3d& p, const Pt3d& q) {
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
  };
  const double s[3] = {side2(a_b, a_c), side2(a_c, a_a), side2(a_a, a_b)};
  const int k = s[0] >= s[1] ? (s[0] >= s[2] ? 0 : 2) : (s[1] >= s[2] ? 1 : 2);
  const Pt3d& o = *c[k];
  const Pt3d& p = *c[(k + 1) % 3];
  const Pt3d& q = *c[(k + 2) % 3];
  const double px = p.x - o.x, py = p.y - o.y, qx = q.x - o.x, qy = q.y - o.y;
  double den = 2.0 * (px * qy - py * qx);
  // Rounding may flatten or flip a sliver's area: take the exact sign.
  if (!(den > 0.0)) den = 2.0 * orient2d(o, p, q);
  const double p2 = px * px + py * py, q2 = qx * qx + qy * qy;
  const double ux = (qy * p2 - py * q2) / den;
  const double uy = (px * q2 - qx * p2) / den;
  return Pt3d((o.x - a_origin.x) + ux, (o.y - a_origin.y) + uy, ux * ux + uy * uy);
}

void AddTo(std::vector<NnWeight>& a_values, int a_idx, double a_v) {
  for (NnWeight& w : a_values) {
    if (w.first == a_idx) {
      w.second += a_v;
      return;
    }
  }
  a_values.emplace_back(a_idx, a_v);
}

class InterpNatNeighImpl : public InterpNatNeigh {
 public:
  InterpNatNeighImpl(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris,
                     const std::vector<float>& a_scalar, GmTriSearch* a_triSearch)
      : m_pts(a_pts),
        m_tris(a_tris),
        m_scalar(a_scalar),
        m_network(a_pts, a_tris),
        m_triSearch(a_triSearch) {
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
        // A flat triangle has no circle; it still gets finite numbers.
        if (!m_network.Circumcircle(static_cast<int>(t), c)) {
          gmCircleThroughPoints(m_pts[m_tris[t]], m_pts[m_tris[t + 1]], m_pts[m_tris[t + 2]], c.x,
                                c.y, c.z, m_tol);
        }
      }
    }
  }

  float InterpolateToPoint(const Pt3d& a_pt) override {
    const int start = FindTriangle(a_pt);
    if (start < 0) return 0.0f;
    std::vector<NnWeight> weights;
    m_network.Weights(a_pt, start, weights);
    if (m_blend) {
      double sum = 0;
      for (auto& [k, v] : weights) {
        v = 3 * v * v - 2 * v * v * v;
        sum += v;
      }
      for (auto& [k, v] : weights) v /= sum;
    }
    double result = 0;
    for (const auto& [k, w] : weights)
      result += w * (m_nodal ? m_nodal->NodalValue(k, a_pt) : m_scalar[k]);
    return static_cast<float>(result);
  }

  void NaturalNeighbours(int a_ptIdx, std::vector<int>& a_neighbours) override {
    a_neighbours.clear();
    const Pt3d& p = m_pts[a_ptIdx];
    const int start = FindTriangle(p);
    if (start < 0) return;
    std::vector<int> list{start};
    std::vector<int> visited{start};
    std::vector<int> adj;
    for (size_t q = 0; q < list.size(); ++q) {
      m_network.Adjacent(list[q], adj);
      for (int n : adj) {
        if (std::find(visited.begin(), visited.end(), n) != visited.end()) continue;
        visited.push_back(n);
        // The point is a corner, so exactly on the circle, of every triangle
        // around it: the exact test keeps them all.
        if (m_network.CircleSide(n, p) >= 0) list.push_back(n);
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
    for (const auto& [key, e] : m_network.Edges())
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

  const std::vector<Pt3d>& m_pts;
  const std::vector<int>& m_tris;
  const std::vector<float>& m_scalar;
  // Only shown in the text dump: every decision is made exactly.
  double m_tol = 1e-9;
  NatNeighNetwork m_network;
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

// ---- NatNeighNetwork --------------------------------------------------------

NatNeighNetwork::NatNeighNetwork(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris)
    : m_pts(a_pts), m_tris(a_tris) {
  for (size_t t = 0; t + 2 < m_tris.size(); t += 3)
    for (int i = 0; i < 3; ++i) {
      EdgeKey key = MakeKey(m_tris[t + i], m_tris[t + (i + 1) % 3]);
      auto [it, added] = m_edges.try_emplace(key, EdgeTris{static_cast<int>(t), -1});
      if (!added) it->second.second = static_cast<int>(t);
    }
}

NatNeighNetwork::EdgeKey NatNeighNetwork::MakeKey(int a_a, int a_b) {
  if (a_a > a_b) std::swap(a_a, a_b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a_a)) << 32) |
         static_cast<std::uint32_t>(a_b);
}

int NatNeighNetwork::Across(int a_a, int a_b, int a_tri) const {
  auto it = m_edges.find(MakeKey(a_a, a_b));
  if (it == m_edges.end()) return -1;
  return it->second.first == a_tri ? it->second.second : it->second.first;
}

void NatNeighNetwork::Adjacent(int a_tri, std::vector<int>& a_adj) const {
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

bool NatNeighNetwork::Corners(int a_tri, int a_c[3]) const {
  a_c[0] = m_tris[a_tri];
  a_c[1] = m_tris[a_tri + 1];
  a_c[2] = m_tris[a_tri + 2];
  const double o = orient2d(m_pts[a_c[0]], m_pts[a_c[1]], m_pts[a_c[2]]);
  if (o < 0) std::swap(a_c[1], a_c[2]);
  return o != 0.0;
}

int NatNeighNetwork::CircleSide(int a_tri, const Pt3d& a_pt) const {
  int c[3];
  if (!Corners(a_tri, c)) {
    for (int k : c)
      if (SameSpot(m_pts[k], a_pt)) return 0;
    return -1;
  }
  const double v = incircle(m_pts[c[0]], m_pts[c[1]], m_pts[c[2]], a_pt);
  return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

bool NatNeighNetwork::Circumcircle(int a_tri, Pt3d& a_circle) const {
  int c[3];
  if (!Corners(a_tri, c)) return false;
  const Pt3d& a = m_pts[c[0]];
  const Pt3d u = CentreFrom(a, a, m_pts[c[1]], m_pts[c[2]]);
  const double dx = u.x, dy = u.y;
  a_circle = Pt3d(a.x + dx, a.y + dy, dx * dx + dy * dy);
  return true;
}

void NatNeighNetwork::LinearWeights(const Pt3d& a_pt, int a_tri,
                                    std::vector<NnWeight>& a_weights) const {
  a_weights.clear();
  int c[3];
  if (!Corners(a_tri, c)) return;
  const Pt3d &a = m_pts[c[0]], &b = m_pts[c[1]], &d = m_pts[c[2]];
  const double whole = orient2d(a, b, d);
  a_weights = {{c[0], orient2d(a_pt, b, d) / whole},
               {c[1], orient2d(a, a_pt, d) / whole},
               {c[2], orient2d(a, b, a_pt) / whole}};
  std::sort(a_weights.begin(), a_weights.end());
}

void NatNeighNetwork::Weights(const Pt3d& a_pt, int a_start,
                              std::vector<NnWeight>& a_weights) const {
  a_weights.clear();
  if (a_start < 0 || a_start + 2 >= static_cast<int>(m_tris.size())) return;
  for (int k = 0; k < 3; ++k) {
    if (SameSpot(m_pts[m_tris[a_start + k]], a_pt)) {
      a_weights = {{m_tris[a_start + k], 1.0}};
      return;
    }
  }
  int corners[3];
  if (!Corners(a_start, corners)) return;

  // The cavity: the triangles whose circle holds the target strictly, the
  // ones the target would destroy if inserted. Exact tests keep the cavity
  // right whatever the coordinates' size or offset.
  struct CavityTri {
    int tri;
    int c[3];   // corners, counterclockwise
    int nb[3];  // triangle across edge (c[i], c[i+1]); -1 for none
  };
  std::vector<CavityTri> cavity(1);
  cavity[0].tri = a_start;
  std::copy(corners, corners + 3, cavity[0].c);
  std::vector<std::pair<int, bool>> tested;
  auto position = [&](int a_tri) {
    for (size_t k = 0; k < cavity.size(); ++k)
      if (cavity[k].tri == a_tri) return static_cast<int>(k);
    return -1;
  };
  for (size_t q = 0; q < cavity.size(); ++q) {
    for (int i = 0; i < 3; ++i) {
      const int n = Across(cavity[q].c[i], cavity[q].c[(i + 1) % 3], cavity[q].tri);
      cavity[q].nb[i] = n;
      if (n < 0 || position(n) >= 0) continue;
      bool known = false;
      for (const auto& [t, in] : tested) known = known || t == n;
      if (known) continue;
      CavityTri cand{n, {}, {-1, -1, -1}};
      const bool in = Corners(n, cand.c) &&
                      incircle(m_pts[cand.c[0]], m_pts[cand.c[1]], m_pts[cand.c[2]], a_pt) > 0.0;
      tested.emplace_back(n, in);
      if (in) cavity.push_back(cand);
    }
  }

  // Everything below is relative to the target: the areas are small
  // differences of coordinates that may be large.
  std::vector<Pt3d> centre(cavity.size());
  for (size_t q = 0; q < cavity.size(); ++q) {
    const int* c = cavity[q].c;
    centre[q] = CentreFrom(a_pt, m_pts[c[0]], m_pts[c[1]], m_pts[c[2]]);
  }

  // Each neighbour's stolen area is a closed polygon: Voronoi edges between
  // the centres of cavity triangles around it, and the stretch of the new
  // cell's boundary that faces it. Its twice signed area is summed edge by
  // edge as cross products of consecutive corners.
  struct Bound {
    int a, b;
    double cx, cy;  // centre of the cavity triangle
    double gx, gy;  // centre of the circle through a, b and the target
  };
  std::vector<Bound> bounds;
  std::vector<NnWeight> values;
  for (size_t q = 0; q < cavity.size(); ++q) {
    const int* c = cavity[q].c;
    const Pt3d& ct = centre[q];
    for (int i = 0; i < 3; ++i) {
      const int a = c[i], b = c[(i + 1) % 3];
      const int n = cavity[q].nb[i];
      const int other = n >= 0 ? position(n) : -1;
      if (other >= 0) {
        // Inner edge: taken once, from the triangle listed first.
        if (static_cast<int>(q) < other) {
          const Pt3d& cn = centre[other];
          const double x = ct.x * cn.y - ct.y * cn.x;
          AddTo(values, a, -x);
          AddTo(values, b, x);
        }
        continue;
      }
      const Pt3d &pa = m_pts[a], &pb = m_pts[b];
      const double side = orient2d(pa, pb, a_pt);
      if (side == 0.0) {
        // Only the network's outer edge can pass through the target: there
        // natural neighbour weights reduce to the edge's ends.
        const double ex = pb.x - pa.x, ey = pb.y - pa.y;
        double t = ((a_pt.x - pa.x) * ex + (a_pt.y - pa.y) * ey) / (ex * ex + ey * ey);
        t = std::clamp(t, 0.0, 1.0);
        a_weights = {{a, 1.0 - t}, {b, t}};
        std::sort(a_weights.begin(), a_weights.end());
        return;
      }
      const Pt3d g = CentreFrom(a_pt, a_pt, side > 0 ? pa : pb, side > 0 ? pb : pa);
      bounds.push_back({a, b, ct.x, ct.y, g.x, g.y});
    }
  }
  bool closed = !bounds.empty();
  for (const Bound& r : bounds) {
    const Bound* next = nullptr;
    for (const Bound& k : bounds) {
      if (k.a == r.b) {
        next = &k;
        break;
      }
    }
    if (!next) {
      closed = false;
      break;
    }
    const double x1 = r.cx * r.gy - r.cy * r.gx;
    AddTo(values, r.b, x1);
    AddTo(values, r.a, -x1);
    AddTo(values, r.b, r.gx * next->gy - r.gy * next->gx);
  }
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (const NnWeight& w : values) sum += w.second;
  if (!closed || !(sum != 0.0) || !std::isfinite(sum)) {
    // Not a network a cavity can be walked in (overlapping or badly
    // connected triangles): the plain triangle weights still hold.
    LinearWeights(a_pt, a_start, a_weights);
    return;
  }
  for (NnWeight& w : values) w.second /= sum;
  a_weights = std::move(values);
}

}  // namespace uvo
