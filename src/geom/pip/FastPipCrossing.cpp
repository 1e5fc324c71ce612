// First crossing of a segment with the classifier's boundary: a walk along
// the strips and x-clusters the segment passes instead of a test of every
// edge. The result is the nearest crossing within the first cluster that
// yields one.

#include <algorithm>

#include "geom/pip/EFastPointInPoly.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/ScatterRecords.h"

using uvo::Pt3d;

bool EFastPointInPoly::FirstCrossing(const Pt3d& start, const Pt3d& end, Pt3d& crossing,
                                     SurfaceTri* tri, int* edgeIndex) const {
  if (tri) uvo::geoIterReset(*tri);
  const int n = static_cast<int>(m_strips.size());
  if (n == 0 || m_points.empty()) return false;
  int s = StripIndex(start.y);
  if (s < 0) {
    if (start.y < m_ymin) {
      if (end.y < m_ymin) return false;
      s = 0;
    } else if (start.y > m_ymax) {
      if (end.y > m_ymax) return false;
      s = n - 1;
    } else {
      return false;
    }
  }
  return StripFirstCrossing(s, start, end, crossing, tri, edgeIndex);
}

void EFastPointInPoly::FindClusterForSegment(const PipStrip& strip, double x, int& holding,
                                             int& left, int& right) const {
  holding = left = right = -1;
  const int n = static_cast<int>(strip.clusters.size());
  for (int i = 0; i < n; ++i) {
    const PipCluster& c = strip.clusters[i];
    if (x < c.xmin) {
      right = i;
      left = i - 1;
      return;
    }
    if (x < c.xmax) {
      holding = i;
      left = i - 1;
      right = i + 1 < n ? i + 1 : -1;
      return;
    }
  }
  left = n - 1;
}

bool EFastPointInPoly::StripFirstCrossing(int strip, const Pt3d& s0, const Pt3d& e, Pt3d& x,
                                          SurfaceTri* tri, int* edgeIndex) const {
  const int n = static_cast<int>(m_strips.size());
  const double h = m_stripHeight;
  const int endStrip = StripIndex(e.y);
  Pt3d s = s0;
  for (int i = strip;;) {
    const PipStrip& st = m_strips[i];
    int holding = -1, left = -1, right = -1;
    FindClusterForSegment(st, s.x, holding, left, right);
    int edge = -1;
    if (holding >= 0 && ClusterFirstCrossing(st.clusters[holding], s, e, x, edge))
      return FindEdgeOwner(edge, tri, edgeIndex);
    if (endStrip == i) return ScanClustersForCrossing(st, s, e, left, right, x, tri, edgeIndex);

    const bool up = e.y > s.y;
    const double yB = up ? m_ymin + (i + 1) * h : m_ymin + i * h;
    const double xB = (yB - s.y) * (e.x - s.x) / (e.y - s.y) + s.x;
    if (ScanClustersForCrossing(st, s, e, left, right, x, tri, edgeIndex)) return true;
    if (up ? i == n - 1 : i == 0) return false;
    i += up ? 1 : -1;
    s = Pt3d(xB, yB, 0.0);
  }
}

bool EFastPointInPoly::ScanClustersForCrossing(const PipStrip& strip, const Pt3d& s, const Pt3d& e,
                                               int left, int right, Pt3d& x, SurfaceTri* tri,
                                               int* edgeIndex) const {
  // A vertical segment meets only the cluster holding its x.
  if (s.x == e.x) return false;
  const int n = static_cast<int>(strip.clusters.size());
  int edge = -1;
  if (s.x < e.x) {
    for (int c = right; c >= 0 && c < n; ++c) {
      if (strip.clusters[c].xmin > e.x) return false;
      if (ClusterFirstCrossing(strip.clusters[c], s, e, x, edge))
        return FindEdgeOwner(edge, tri, edgeIndex);
    }
  } else {
    for (int c = left; c >= 0 && c < n; --c) {
      if (strip.clusters[c].xmax < e.x) return false;
      if (ClusterFirstCrossing(strip.clusters[c], s, e, x, edge))
        return FindEdgeOwner(edge, tri, edgeIndex);
    }
  }
  return false;
}

bool EFastPointInPoly::ClusterFirstCrossing(const PipCluster& cluster, const Pt3d& s, const Pt3d& e,
                                            Pt3d& x, int& edge) const {
  const double gtol = uvo::gmTolerance();
  double best = 1.01;
  edge = -1;
  const double lo = std::min(s.x, e.x);
  const double hi = std::max(s.x, e.x);
  const double len = uvo::gmDistance2D(e, s);
  std::size_t k = 0;
  const auto& edges = cluster.edges;
  while (k < edges.size() && m_points[m_edges[edges[k]].p2].x < lo) ++k;
  for (; k < edges.size(); ++k) {
    const PipPoint& a = m_points[m_edges[edges[k]].p1];
    const PipPoint& b = m_points[m_edges[edges[k]].p2];
    if (a.x > hi) break;
    double ix = 0.0, iy = 0.0, iz = 0.0;
    if (!uvo::gmSegmentIntersection(Pt3d(a.x, a.y, a.z), Pt3d(b.x, b.y, b.z), s, e, &ix, &iy, &iz,
                                    nullptr, gtol))
      continue;
    const double t = uvo::gmDistance2D(ix, iy, s.x, s.y) / len;
    if (best - t > 1e-6 && !uvo::gmEqualWithTolerance(ix, iy, s.x, s.y)) {
      best = t;
      edge = edges[k];
      x = Pt3d(ix, iy, iz);
    }
  }
  return edge >= 0;
}
