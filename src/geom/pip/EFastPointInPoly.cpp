#include "geom/pip/EFastPointInPoly.h"

#include <algorithm>
#include <cmath>

#include "geom/pip/PlaneDistances.h"
#include "geom/pip/detail/FastPipShared.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

double fastPipTolerance = 1e-5;

using fastpip::kBig;
using uvo::Pt3d;

namespace fastpip {

int TruncIndex(double v) {
  // A NaN comes from a boundary without height at its own y: the bottom strip.
  if (std::isnan(v)) return 0;
  if (v < -1e9) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int>(v);
}

bool CrossesRay(double y1, double y2, double y, double tol) {
  const bool near1 = std::fabs(y1 - y) <= tol;
  const bool near2 = std::fabs(y2 - y) <= tol;
  if (!near1 && !near2) return (y1 < y && y < y2) || (y2 < y && y < y1);
  if (near1 && near2) return false;
  return near1 ? y2 < y - tol : y1 < y - tol;
}

bool EndRuleCrosses(double y1, double y2, double y, double tol) {
  const bool near1 = std::fabs(y1 - y) <= tol;
  const bool near2 = std::fabs(y2 - y) <= tol;
  if (near1 && near2) return false;
  if (near1) return y2 < y - tol;
  if (near2) return y1 < y - tol;
  return true;
}

}  // namespace fastpip

// ---- construction ----------------------------------------------------------

EFastPointInPoly::EFastPointInPoly() : m_xmin(kBig), m_xmax(-kBig), m_ymin(kBig), m_ymax(-kBig) {}
EFastPointInPoly::~EFastPointInPoly() = default;
EFastPointInPoly::EFastPointInPoly(const EFastPointInPoly&) = default;
EFastPointInPoly& EFastPointInPoly::operator=(const EFastPointInPoly&) = default;

void EFastPointInPoly::ClearBoundary() {
  m_xmin = m_ymin = kBig;
  m_xmax = m_ymax = -kBig;
  m_strips.clear();
  m_points.clear();
  m_edges.clear();
}

void EFastPointInPoly::GrowBox(double x, double y) {
  m_xmin = std::min(m_xmin, x);
  m_xmax = std::max(m_xmax, x);
  m_ymin = std::min(m_ymin, y);
  m_ymax = std::max(m_ymax, y);
}

void EFastPointInPoly::AppendEdge(int pa, int pb) {
  if (m_points[pa].x <= m_points[pb].x)
    m_edges.push_back({pa, pb});
  else
    m_edges.push_back({pb, pa});
}

// ---- building ----------------------------------------------------------------

bool EFastPointInPoly::SetupFromPoints(const std::vector<Pt3d>& points) {
  m_kind = POLYGON_LOOPS;
  m_points.reserve(m_points.size() + points.size());
  m_edges.reserve(m_edges.size() + points.size());
  AddLoop(static_cast<int>(points.size()), points.data());
  BuildStrips();
  return true;
}

bool EFastPointInPoly::SetupFromLoops(const std::vector<std::vector<Pt3d>>& loops) {
  m_kind = POLYGON_LOOPS;
  std::size_t total = 0;
  for (const auto& loop : loops) total += loop.size();
  m_points.reserve(m_points.size() + total);
  m_edges.reserve(m_edges.size() + total);
  for (const auto& loop : loops) AddLoop(static_cast<int>(loop.size()), loop.data());
  BuildStrips();
  return true;
}

void EFastPointInPoly::AddLoop(int n, const Pt3d* points) {
  if (n <= 0 || !points) return;
  const int base = static_cast<int>(m_points.size());
  for (int i = 0; i < n; ++i) {
    PipPoint p;
    p.x = points[i].x;
    p.y = points[i].y;
    p.z = points[i].z;
    p.index = i;
    m_points.push_back(p);
    GrowBox(p.x, p.y);
  }
  for (int i = 0; i + 1 < n; ++i) AppendEdge(base + i, base + i + 1);
  AppendEdge(base + n - 1, base);
}

void EFastPointInPoly::AddEdgePoints(const PipPoint& p1, const PipPoint& p2) {
  m_points.push_back(p1);
  GrowBox(p1.x, p1.y);
  m_points.push_back(p2);
  GrowBox(p2.x, p2.y);
}

void EFastPointInPoly::PairEdges() {
  const int n = static_cast<int>(m_points.size());
  for (int i = 0; i + 1 < n; i += 2) AppendEdge(i, i + 1);
}

void EFastPointInPoly::ReserveMeshLists() {
  if (m_points.capacity() < 2000) m_points.reserve(2000);
  if (m_edges.capacity() < 1000) m_edges.reserve(1000);
}

void EFastPointInPoly::BuildStrips() {
  const double tol = fastPipTolerance;
  m_strips.clear();
  const int n = std::max(3, static_cast<int>(m_edges.size() / 16));
  m_strips.resize(n);
  m_stripHeight = (m_ymax - m_ymin) / n;
  m_stripSpacing = (m_ymax - m_ymin) / (n - 1);
  const double h = m_stripHeight;

  std::sort(m_edges.begin(), m_edges.end(), [this](const PipEdge& a, const PipEdge& b) {
    const PipPoint& pa = m_points[a.p1];
    const PipPoint& pb = m_points[b.p1];
    if (pa.x != pb.x) return pa.x < pb.x;
    return pa.y < pb.y;
  });

  // An edge within u of a neighbouring strip also goes into it.
  const double u = (m_stripSpacing - h) / 2.0;
  for (int e = 0; e < static_cast<int>(m_edges.size()); ++e) {
    const double y1 = m_points[m_edges[e].p1].y;
    const double y2 = m_points[m_edges[e].p2].y;
    const double yLow = std::min(y1, y2);
    const double yHigh = std::max(y1, y2);
    const int first = std::max(0, fastpip::TruncIndex((yLow - m_ymin - u) / h - tol));
    const int last = std::min(n - 1, fastpip::TruncIndex((yHigh - m_ymin + u) / h - tol));
    for (int i = first; i <= last; ++i) AddEdgeToStrip(m_strips[i], e);
  }
  for (int i = 0; i < n; ++i) SetStripParity(m_strips[i], m_ymin + (i + 0.5) * h);

  // An empty boundary has an inverted box: keep the shared tolerance sane.
  if (!m_points.empty()) fastPipTolerance = (m_xmax - m_xmin) / 1e10;
}

void EFastPointInPoly::AddEdgeToStrip(PipStrip& strip, int edge) {
  const double tol = fastPipTolerance;
  const double x1 = m_points[m_edges[edge].p1].x;
  const double x2 = m_points[m_edges[edge].p2].x;
  if (strip.clusters.empty() || x1 > strip.clusters.back().xmax + tol) {
    strip.clusters.emplace_back();
    strip.clusters.back().edges.reserve(20);
  }
  PipCluster& c = strip.clusters.back();
  if (c.edges.empty()) {
    c.xmin = x1 - tol;
    c.xmax = x2 + tol;
  } else if (x2 > c.xmax) {
    c.xmax = x2 + tol;
  }
  c.edges.push_back(edge);
}

void EFastPointInPoly::SetStripParity(PipStrip& strip, double yMid) {
  const double tol = fastPipTolerance;
  bool flag = false;
  for (auto c = strip.clusters.rbegin(); c != strip.clusters.rend(); ++c) {
    int count = 0;
    for (int e : c->edges) {
      if (fastpip::CrossesRay(m_points[m_edges[e].p1].y, m_points[m_edges[e].p2].y, yMid, tol))
        ++count;
    }
    if (count % 2 == 1) flag = !flag;
    c->inside = flag;
  }
}

// ---- queries -----------------------------------------------------------------

int EFastPointInPoly::StripIndex(double y) const {
  const int n = static_cast<int>(m_strips.size());
  if (n == 0) return -1;
  const double v = (y - m_ymin) / m_stripHeight - fastPipTolerance;
  if (std::isnan(v)) return 0;
  if (v <= -1.0 || v >= n) return -1;
  return static_cast<int>(v);
}

void EFastPointInPoly::GetBoundaryExtents(double& xmin, double& xmax, double& ymin,
                                          double& ymax) const {
  xmin = m_xmin;
  xmax = m_xmax;
  ymin = m_ymin;
  ymax = m_ymax;
}

double EFastPointInPoly::EdgeDistance(int edge, double x, double y, double tol) const {
  const PipPoint& a = m_points[m_edges[edge].p1];
  const PipPoint& b = m_points[m_edges[edge].p2];
  return gnDistanceToSegment(Pt3d(a.x, a.y, a.z), Pt3d(b.x, b.y, b.z), x, y, tol);
}

double EFastPointInPoly::HorizontalDistance(int edge, double x, double y) const {
  const PipPoint& a = m_points[m_edges[edge].p1];
  const PipPoint& b = m_points[m_edges[edge].p2];
  if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y) || a.y == b.y) return kBig;
  const double xAtY = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
  return std::fabs(x - xAtY);
}

double EFastPointInPoly::VerticalDistance(int edge, double x, double y) const {
  const PipPoint& a = m_points[m_edges[edge].p1];
  const PipPoint& b = m_points[m_edges[edge].p2];
  if (x < a.x || x > b.x) return kBig;
  if (b.x != a.x) return std::fabs((x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y - y);
  const double hi = std::max(a.y, b.y);
  const double lo = std::min(a.y, b.y);
  if (y > hi) return y - hi;
  if (y < lo) return lo - y;
  return 0.0;
}

int EFastPointInPoly::CountCrossings(const PipCluster& cluster, double x, double y, bool allEdges,
                                     bool& onEdge, int* hEdge, int* vEdge) const {
  const double tol = fastPipTolerance;
  const double gtol = uvo::gmTolerance();
  onEdge = false;
  double dNear = kBig, dH = kBig, dV = kBig;
  int nearEdge = -1, hE = -1, vE = -1;
  int count = 0;
  auto finish = [&]() {
    if (hEdge) *hEdge = hE;
    if (vEdge) *vEdge = vE;
    return count;
  };
  auto keepHorizontal = [&](int e) {
    const double d = HorizontalDistance(e, x, y);
    if (d < dH) {
      dH = d;
      hE = e;
    }
  };

  for (int e : cluster.edges) {
    const PipPoint& a = m_points[m_edges[e].p1];
    const PipPoint& b = m_points[m_edges[e].p2];
    const double d = EdgeDistance(e, x, y, gtol);
    if (d < dNear) {
      dNear = d;
      nearEdge = e;
    }
    if (x < a.x && !allEdges) {
      // Edges come by smaller x: every later edge is wholly right too. An
      // edge starting within tol of the point may still hold it, so the
      // count is returned early only past that.
      if (count > 0 && x < a.x - tol) return finish();
      keepHorizontal(e);
      continue;
    }
    if (b.x < x || allEdges) {
      if (fastpip::CrossesRay(a.y, b.y, y, tol)) {
        ++count;
        if (hEdge && !allEdges) keepHorizontal(e);
      }
      continue;
    }
    if (vEdge) {
      const double dv = VerticalDistance(e, x, y);
      if (dv < dV) {
        dV = dv;
        vE = e;
      }
    }
    if (std::fabs(a.y - y) <= tol && std::fabs(b.y - y) <= tol) {
      onEdge = true;
      hE = e;
      return finish();
    }
    double ix = 0.0, iy = 0.0;
    if (!uvo::gmSegmentIntersection(Pt3d(a.x, a.y, 0.0), Pt3d(b.x, b.y, 0.0), Pt3d(x, y, 0.0),
                                    Pt3d(cluster.xmin - 0.1, y, 0.0), &ix, &iy, nullptr, nullptr,
                                    tol))
      continue;
    if (std::fabs(ix - x) <= tol && std::fabs(iy - y) <= tol) {
      onEdge = true;
      hE = e;
      return finish();
    }
    if (ix >= x - tol) continue;
    if (fastpip::EndRuleCrosses(a.y, b.y, y, tol)) {
      ++count;
      if (hEdge && !allEdges) keepHorizontal(e);
    }
  }
  if (hE < 0) {
    hE = nearEdge;
    dH = dNear;
  }
  if (vE < 0) {
    vE = nearEdge;
    dV = dNear;
  }
  if (dH < tol || dV < tol) onEdge = true;
  return finish();
}

int EFastPointInPoly::FindCluster(const PipStrip& strip, double x, bool& inCluster,
                                  bool& beyond) const {
  inCluster = false;
  beyond = false;
  const auto& cl = strip.clusters;
  if (cl.empty()) {
    beyond = true;
    return -1;
  }
  const int last = static_cast<int>(cl.size()) - 1;
  for (int i = last; i >= 0; --i) {
    // Bounds are widened by the tolerance already, so a point exactly on
    // one lies clear of the cluster's edges.
    if (i == last && x >= cl[i].xmax) {
      beyond = true;
      return i;
    }
    if (cl[i].xmin < x && x < cl[i].xmax) {
      inCluster = true;
      return i;
    }
    if (i == 0 || x >= cl[i - 1].xmax) return i;
  }
  return 0;
}

void EFastPointInPoly::TwoNearestEdges(const PipCluster& cluster, double x, double y, int& e1,
                                       int& e2) const {
  const double gtol = uvo::gmTolerance();
  e1 = e2 = -1;
  double d1 = kBig, d2 = kBig;
  for (int e : cluster.edges) {
    const double d = EdgeDistance(e, x, y, gtol);
    if (e1 < 0 || d < d1) {
      e2 = e1;
      d2 = d1;
      e1 = e;
      d1 = d;
    } else if (e2 < 0 || d < d2) {
      e2 = e;
      d2 = d;
    }
  }
}

int EFastPointInPoly::ClassifyPoint(const Pt3d& point, SurfaceTri* tri) const {
  const double tol = fastPipTolerance;
  if (m_kind == POLYGON_LOOPS) tri = nullptr;  // loops have no cells to report
  const int s = StripIndex(point.y);
  if (s < 0 || point.x < m_xmin - tol || point.x > m_xmax + tol) return 0;
  bool in = false, beyond = false;
  const int c = FindCluster(m_strips[s], point.x, in, beyond);
  if (beyond || c < 0) return 0;
  const PipCluster& cluster = m_strips[s].clusters[c];

  if (in) {
    bool onEdge = false;
    int hE = -1, vE = -1;
    const int k = CountCrossings(cluster, point.x, point.y, false, onEdge, &hE, &vE);
    if (onEdge) {
      if (!tri) return 2;
      const bool found = FindEdgeOwner(hE, tri, nullptr);
      return Confirm(found, point, *tri) ? 2 : 0;
    }
    const bool even = k % 2 == 0;
    const bool inside = even ? cluster.inside : !cluster.inside;
    if (!inside) return 0;
    if (!tri) return 1;
    if (even && hE < 0 && vE < 0) return 1;
    return Confirm(SearchAdjacent(point, hE, vE, *tri), point, *tri) ? 1 : 0;
  }
  if (!cluster.inside) return 0;
  if (!tri) return 1;
  int e1 = -1, e2 = -1;
  TwoNearestEdges(cluster, point.x, point.y, e1, e2);
  return Confirm(SearchAdjacent(point, e1, e2, *tri), point, *tri) ? 1 : 0;
}

int EFastPointInPoly::ClassifyPointWithDistance(const Pt3d& point, double& distance,
                                                double& length) const {
  distance = length = -9999.0;
  const double tol = fastPipTolerance;
  const int s = StripIndex(point.y);
  if (s < 0 || point.x < m_xmin - tol || point.x > m_xmax + tol) return 0;
  bool in = false, beyond = false;
  const int c = FindCluster(m_strips[s], point.x, in, beyond);
  if (beyond || c < 0) return 0;
  const PipCluster& cluster = m_strips[s].clusters[c];

  int result = 0;
  int hE = -1, vE = -1;
  if (in) {
    bool onEdge = false;
    const int k = CountCrossings(cluster, point.x, point.y, false, onEdge, &hE, &vE);
    if (onEdge)
      result = 2;
    else
      result = (k % 2 == 0) == cluster.inside ? 1 : 0;
  } else {
    TwoNearestEdges(cluster, point.x, point.y, hE, vE);
    result = cluster.inside ? 1 : 0;
  }
  if (hE >= 0) {
    const PipPoint& a = m_points[m_edges[hE].p1];
    const PipPoint& b = m_points[m_edges[hE].p2];
    distance = EdgeDistance(hE, point.x, point.y, 1e-6);
    length = std::hypot(b.x - a.x, b.y - a.y);
  }
  return result;
}

int EFastPointInPoly::NearestBoundaryPoint(const Pt3d& point) const {
  if (m_points.size() < 2) return 0;
  int best = 0;
  double bestD = kBig;
  for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
    const double dx = m_points[i].x - point.x;
    const double dx2 = dx * dx;
    if (dx2 >= bestD) continue;
    const double dy = m_points[i].y - point.y;
    const double d = dx2 + dy * dy;
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}
