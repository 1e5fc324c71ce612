#include "meshing/feature/PavingSearch.h"

#include <algorithm>
#include <cmath>

// ---- loop locator ----------------------------------------------------------

PavingLoopLocator::PavingLoopLocator(const std::vector<std::vector<uvo::Pt3d>>& loops,
                                     double tolerance)
    : m_tol(tolerance) {
  for (const std::vector<uvo::Pt3d>& pts : loops) {
    Loop loop;
    loop.pts = pts;
    const std::size_t n = pts.size();
    if (n > 0) {
      double ymin = pts[0].y, ymax = pts[0].y;
      for (const uvo::Pt3d& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
      }
      // About two edges per band; bands reach the tolerance past the ends.
      ymin -= 2.0 * m_tol;
      ymax += 2.0 * m_tol;
      const std::size_t count = std::max<std::size_t>(1, n / 2);
      loop.ymin = ymin;
      loop.bandHeight = (ymax - ymin) / static_cast<double>(count);
      if (!(loop.bandHeight > 0.0)) loop.bandHeight = 1.0;
      loop.bands.resize(count);
      auto band = [&loop, count](double y) {
        const double b = std::floor((y - loop.ymin) / loop.bandHeight);
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(count - 1)));
      };
      for (std::size_t k = 0; k < n; ++k) {
        const uvo::Pt3d& a = pts[k];
        const uvo::Pt3d& b = pts[k + 1 < n ? k + 1 : 0];
        const std::size_t lo = band(std::min(a.y, b.y) - m_tol);
        const std::size_t hi = band(std::max(a.y, b.y) + m_tol);
        for (std::size_t i = lo; i <= hi; ++i) loop.bands[i].push_back(k);
      }
    }
    m_loops.push_back(std::move(loop));
  }
}

int PavingLoopLocator::Classify(std::size_t index, double x, double y) const {
  if (index >= m_loops.size()) return -1;
  const Loop& loop = m_loops[index];
  const std::size_t n = loop.pts.size();
  if (n == 0) return -1;
  const double b = std::floor((y - loop.ymin) / loop.bandHeight);
  // A point beyond the bands is above or below every edge.
  if (!(b >= 0.0 && b < static_cast<double>(loop.bands.size()))) return -1;
  const double tol = m_tol;
  int right = 0, left = 0;
  // The crossing count of the whole loop: edges outside the band add
  // nothing, and the ones here are tested exactly as the full test does.
  for (const std::size_t k : loop.bands[static_cast<std::size_t>(b)]) {
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    if (!uvo::gmCountEdgeCrossing(x, y, tol, loop.pts[k].x, loop.pts[k].y, loop.pts[next].x,
                                  loop.pts[next].y, right, left)) {
      return 0;
    }
  }
  return (right % 2 == 1 && left % 2 == 1) ? 1 : -1;
}

bool PavingLoopLocator::InsidePolygon(double x, double y) const {
  if (m_loops.empty() || Classify(0, x, y) != 1) return false;
  for (std::size_t i = 1; i < m_loops.size(); ++i)
    if (Classify(i, x, y) != -1) return false;
  return true;
}

// ---- size tree --------------------------------------------------------------

namespace {

// Largest share of a cluster's distance that its reach may be for the
// cluster to count as one source.
constexpr double kSizeTreeOpening = 0.25;
constexpr std::size_t kSizeTreeLeaf = 8;
constexpr double kSizeTreeCoincidentWeight = 1e11;

}  // namespace

PavingSizeTree::PavingSizeTree(std::vector<PavingSizeSource> sources, double coincident)
    : m_sources(std::move(sources)), m_coincident2(coincident * coincident) {
  if (!m_sources.empty()) {
    m_nodes.reserve(2 * (m_sources.size() / kSizeTreeLeaf + 1));
    Build(0, m_sources.size());
  }
}

int PavingSizeTree::Build(std::size_t begin, std::size_t end) {
  const int index = static_cast<int>(m_nodes.size());
  m_nodes.emplace_back();
  double xmin = HUGE_VAL, ymin = HUGE_VAL, xmax = -HUGE_VAL, ymax = -HUGE_VAL;
  Moments share, sized;
  for (std::size_t i = begin; i < end; ++i) {
    const PavingSizeSource& s = m_sources[i];
    xmin = std::min(xmin, s.x);
    xmax = std::max(xmax, s.x);
    ymin = std::min(ymin, s.y);
    ymax = std::max(ymax, s.y);
    share.sum += s.share;
    share.cx += s.share * s.x;
    share.cy += s.share * s.y;
    sized.sum += s.share * s.size;
    sized.cx += s.share * s.size * s.x;
    sized.cy += s.share * s.size * s.y;
  }
  for (Moments* m : {&share, &sized}) {
    if (m->sum > 0.0) {
      m->cx /= m->sum;
      m->cy /= m->sum;
    } else {
      m->cx = 0.5 * (xmin + xmax);
      m->cy = 0.5 * (ymin + ymax);
    }
  }
  double radius = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const PavingSizeSource& s = m_sources[i];
    const double ws[2] = {s.share, s.share * s.size};
    Moments* ms[2] = {&share, &sized};
    for (int k = 0; k < 2; ++k) {
      const double dx = s.x - ms[k]->cx, dy = s.y - ms[k]->cy;
      ms[k]->mxx += ws[k] * dx * dx;
      ms[k]->mxy += ws[k] * dx * dy;
      ms[k]->myy += ws[k] * dy * dy;
      radius = std::max(radius, std::hypot(dx, dy));
    }
  }
  Node& node = m_nodes[static_cast<std::size_t>(index)];
  node.begin = begin;
  node.end = end;
  node.radius = radius;
  node.share = share;
  node.sized = sized;
  if (end - begin <= kSizeTreeLeaf) return index;
  // Split at the median across the longer side of the box.
  const bool alongX = xmax - xmin >= ymax - ymin;
  const std::size_t mid = begin + (end - begin) / 2;
  std::nth_element(m_sources.begin() + static_cast<std::ptrdiff_t>(begin),
                   m_sources.begin() + static_cast<std::ptrdiff_t>(mid),
                   m_sources.begin() + static_cast<std::ptrdiff_t>(end),
                   [alongX](const PavingSizeSource& a, const PavingSizeSource& b) {
                     return alongX ? (a.x < b.x || (a.x == b.x && a.y < b.y))
                                   : (a.y < b.y || (a.y == b.y && a.x < b.x));
                   });
  const int left = Build(begin, mid);
  const int right = Build(mid, end);
  m_nodes[static_cast<std::size_t>(index)].left = left;
  m_nodes[static_cast<std::size_t>(index)].right = right;
  return index;
}

bool PavingSizeTree::SizeAt(double x, double y, double& size) const {
  if (m_nodes.empty()) return false;
  // Sum of weight / d^2 over a cluster seen from (x, y), to second order:
  // the first-order term vanishes about the weighted centre.
  auto far = [x, y](const Moments& m) {
    const double ux = m.cx - x, uy = m.cy - y;
    const double d2 = ux * ux + uy * uy;
    const double d4 = d2 * d2;
    const double quad = ux * ux * m.mxx + 2.0 * ux * uy * m.mxy + uy * uy * m.myy;
    return m.sum / d2 - (m.mxx + m.myy) / d4 + 4.0 * quad / (d4 * d2);
  };
  double weights = 0.0, weighted = 0.0;
  int stack[128];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = m_nodes[static_cast<std::size_t>(stack[--top])];
    const double dx = node.share.cx - x, dy = node.share.cy - y;
    const double d2 = dx * dx + dy * dy;
    const double ex = node.sized.cx - x, ey = node.sized.cy - y;
    const double e2 = ex * ex + ey * ey;
    const double reach = node.radius / kSizeTreeOpening;
    if (node.left >= 0 && d2 > reach * reach && e2 > reach * reach && d2 > m_coincident2 &&
        e2 > m_coincident2) {
      weights += far(node.share);
      weighted += far(node.sized);
      continue;
    }
    if (node.left < 0) {
      for (std::size_t i = node.begin; i < node.end; ++i) {
        const PavingSizeSource& s = m_sources[i];
        const double sx = s.x - x, sy = s.y - y;
        const double s2 = sx * sx + sy * sy;
        const double w = s.share * (s2 < m_coincident2 ? kSizeTreeCoincidentWeight : 1.0 / s2);
        weights += w;
        weighted += w * s.size;
      }
      continue;
    }
    stack[top++] = node.left;
    stack[top++] = node.right;
  }
  if (!(weights > 0.0)) return false;
  size = weighted / weights;
  return true;
}
