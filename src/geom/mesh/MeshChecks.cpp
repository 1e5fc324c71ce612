#include "geom/mesh/MeshChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "geom/primitives/geoms.h"
#include "geom/search/UniformGrid.h"

namespace uvo {

// Converts three indices per triangle into a cell stream.
std::vector<int> meTrianglesToCells(const std::vector<int>& a_tris) {
  std::vector<int> cells;
  cells.reserve(a_tris.size() / 3 * 5);
  for (std::size_t i = 0; i + 2 < a_tris.size(); i += 3) {
    cells.insert(cells.end(), {5, 3, a_tris[i], a_tris[i + 1], a_tris[i + 2]});
  }
  return cells;
}

// Splits a cell stream into point-index lists; false with a message on a
// malformed stream.
bool meCellsFromStream(const std::vector<int>& a_stream, std::size_t a_nPts,
                       std::vector<std::vector<int>>& a_cells, std::string& a_problem) {
  a_cells.clear();
  std::size_t p = 0;
  while (p < a_stream.size()) {
    if (p + 1 >= a_stream.size()) {
      a_problem = "cell stream ends inside a cell";
      return false;
    }
    const int type = a_stream[p], n = a_stream[p + 1];
    if (!((type == kStreamCellTriangle && n == 3) || (type == kStreamCellQuad && n == 4))) {
      a_problem = "cell of type " + std::to_string(type) + " with " + std::to_string(n) + " points";
      return false;
    }
    if (p + 2 + static_cast<std::size_t>(n) > a_stream.size()) {
      a_problem = "cell stream ends inside a cell";
      return false;
    }
    std::vector<int> c(a_stream.begin() + static_cast<std::ptrdiff_t>(p + 2),
                       a_stream.begin() + static_cast<std::ptrdiff_t>(p + 2 + n));
    for (int i = 0; i < n; ++i) {
      if (c[i] < 0 || static_cast<std::size_t>(c[i]) >= a_nPts) {
        a_problem = "cell " + std::to_string(a_cells.size()) + " uses point index " +
                    std::to_string(c[i]) + " out of range";
        return false;
      }
      for (int j = 0; j < i; ++j) {
        if (c[i] == c[j]) {
          a_problem = "cell " + std::to_string(a_cells.size()) + " repeats a point";
          return false;
        }
      }
    }
    a_cells.push_back(std::move(c));
    p += 2 + static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

double Cross(const Pt3d& a, const Pt3d& b, const Pt3d& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double RingArea(const std::vector<Pt3d>& a_ring, const Pt3d& a_origin) {
  double a = 0.0;
  for (std::size_t k = 0; k < a_ring.size(); ++k) {
    const Pt3d& p = a_ring[k];
    const Pt3d& q = a_ring[(k + 1) % a_ring.size()];
    a += ((p.x - a_origin.x) * (q.y - a_origin.y) - (q.x - a_origin.x) * (p.y - a_origin.y)) / 2.0;
  }
  return std::fabs(a);
}

double RegionArea(const MeRegion& r, const Pt3d& a_origin) {
  double a = RingArea(r.outer, a_origin);
  for (const auto& h : r.holes) a -= RingArea(h, a_origin);
  return a;
}

// Point-in-ring tests against one ring with its segments sorted into
// horizontal bands, so that big rings stay fast.
class RingTester {
 public:
  RingTester(const std::vector<Pt3d>& a_ring, double a_tol) : m_ring(a_ring), m_tol(a_tol) {
    const std::size_t n = a_ring.size();
    if (n == 0) return;
    m_minY = m_maxY = a_ring[0].y;
    for (const Pt3d& p : a_ring) m_minY = std::min(m_minY, p.y), m_maxY = std::max(m_maxY, p.y);
    m_bands.resize(std::max<std::size_t>(1, n / 4));
    m_h = (m_maxY - m_minY) / static_cast<double>(m_bands.size()) + 1e-300;
    for (std::size_t i = 0; i < n; ++i) {
      const Pt3d& a = a_ring[i];
      const Pt3d& b = a_ring[(i + 1) % n];
      const std::size_t b0 = Band(std::min(a.y, b.y) - a_tol),
                        b1 = Band(std::max(a.y, b.y) + a_tol);
      for (std::size_t k = b0; k <= b1; ++k) m_bands[k].push_back(i);
    }
  }
  // 1 inside, 0 on the ring (within the tolerance), -1 outside.
  int Test(double a_x, double a_y) const {
    if (m_ring.empty() || a_y < m_minY - m_tol || a_y > m_maxY + m_tol) return -1;
    const std::size_t n = m_ring.size();
    bool inside = false;
    for (std::size_t i : m_bands[Band(a_y)]) {
      const Pt3d& a = m_ring[i];
      const Pt3d& b = m_ring[(i + 1) % n];
      if (gmPointOnSegment(a, b, a_x, a_y, m_tol)) return 0;
      if ((a.y > a_y) != (b.y > a_y)) {
        const double xi = a.x + (a_y - a.y) / (b.y - a.y) * (b.x - a.x);
        if (a_x < xi) inside = !inside;
      }
    }
    return inside ? 1 : -1;
  }

 private:
  std::size_t Band(double a_y) const {
    const double k = std::floor((a_y - m_minY) / m_h);
    if (k < 0) return 0;
    return std::min(static_cast<std::size_t>(k), m_bands.size() - 1);
  }
  const std::vector<Pt3d>& m_ring;
  double m_tol;
  double m_minY = 0.0, m_maxY = 0.0, m_h = 1.0;
  std::vector<std::vector<std::size_t>> m_bands;
};

class RegionTester {
 public:
  RegionTester(const MeRegion& a_region, double a_tol) : m_outer(a_region.outer, a_tol) {
    for (const auto& h : a_region.holes) m_holes.emplace_back(h, a_tol);
  }
  // 1 inside the region, 0 on a ring, -1 outside or inside a hole.
  int Test(double a_x, double a_y) const {
    const int o = m_outer.Test(a_x, a_y);
    if (o < 0) return -1;
    int result = o;
    for (const RingTester& h : m_holes) {
      const int in = h.Test(a_x, a_y);
      if (in > 0) return -1;
      if (in == 0) result = 0;
    }
    return result;
  }

 private:
  RingTester m_outer;
  std::vector<RingTester> m_holes;
};

struct Seg {
  Pt3d a, b;
};

// Ring segments bucketed on a uniform grid for on-boundary queries. Each
// segment is listed in the cells its box, widened by the tolerance, meets.
class SegGrid {
 public:
  SegGrid(const std::vector<MeRegion>& a_regions, double a_tol) : m_tol(a_tol) {
    Pt3d mn(1e300, 1e300, 0), mx(-1e300, -1e300, 0);
    double len = 0.0;
    auto addRing = [&](const std::vector<Pt3d>& ring) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt3d& a = ring[i];
        const Pt3d& b = ring[(i + 1) % ring.size()];
        m_segs.push_back({a, b});
        len += gmDistance2D(a, b);
        mn.x = std::min(mn.x, a.x), mn.y = std::min(mn.y, a.y);
        mx.x = std::max(mx.x, a.x), mx.y = std::max(mx.y, a.y);
      }
    };
    for (const auto& r : a_regions) {
      addRing(r.outer);
      for (const auto& h : r.holes) addRing(h);
    }
    if (m_segs.empty()) return;
    // Cells about a segment long, at most a few per segment: which cells a
    // segment is listed in changes only the speed, never an answer.
    const double w = mx.x - mn.x, h = mx.y - mn.y;
    const double most = 4.0 * static_cast<double>(m_segs.size()) + 64.0;
    double size = std::max(len / static_cast<double>(m_segs.size()), 1e-12);
    double nx = std::min(4096.0, std::floor(w / size) + 1.0);
    double ny = std::min(4096.0, std::floor(h / size) + 1.0);
    if (!(nx * ny <= most)) {
      const double f = std::sqrt(nx * ny / most);
      nx = std::max(1.0, std::floor(nx / f));
      ny = std::max(1.0, std::floor(ny / f));
    }
    size = std::max(w / nx, h / ny) * 1.000001 + 1e-12;
    m_grid.Reset(mn.x, mn.y, size, static_cast<std::int64_t>(nx), static_cast<std::int64_t>(ny));
    m_grid.PackBoxes(
        m_segs.size(),
        [this](std::size_t s, double& x0, double& y0, double& x1, double& y1) {
          const Seg& g = m_segs[s];
          x0 = std::min(g.a.x, g.b.x) - m_tol;
          y0 = std::min(g.a.y, g.b.y) - m_tol;
          x1 = std::max(g.a.x, g.b.x) + m_tol;
          y1 = std::max(g.a.y, g.b.y) + m_tol;
        },
        [](std::size_t s) { return static_cast<std::uint32_t>(s); },
        std::numeric_limits<double>::infinity());
  }
  // Whether both points lie on one ring segment.
  bool OnOneSegment(const Pt3d& a, const Pt3d& b) const {
    if (m_segs.empty()) return false;
    for (std::uint32_t s : m_grid.AtPoint((a.x + b.x) / 2, (a.y + b.y) / 2)) {
      const Seg& g = m_segs[s];
      if (gmPointOnSegment(g.a, g.b, a.x, a.y, m_tol) &&
          gmPointOnSegment(g.a, g.b, b.x, b.y, m_tol))
        return true;
    }
    return false;
  }

 private:
  double m_tol;
  std::vector<Seg> m_segs;
  UniformGrid<std::uint32_t> m_grid;
};

}  // namespace

// Checks a mesh (points and cell stream) against the regions it should fill.
MeValidity meCheckMesh(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_cellStream,
                       const std::vector<MeRegion>& a_regions) {
  MeValidity v;
  auto fail = [&v](const std::string& s) {
    v.valid = false;
    v.problem = s;
    return v;
  };
  std::vector<std::vector<int>> cells;
  std::string problem;
  if (!meCellsFromStream(a_cellStream, a_pts.size(), cells, problem)) return fail(problem);
  if (cells.empty()) return fail("no cells");

  Pt3d mn(1e300, 1e300, 0), mx(-1e300, -1e300, 0);
  for (const auto& r : a_regions)
    for (const Pt3d& p : r.outer) gmGrowBox2D(p, mn, mx);
  const double tol = std::max(1e-9, 1e-9 * gmDistance2D(mn, mx)) * 10.0;

  // Coinciding nodes: nodes kept in cells of the tolerance's size (only the
  // occupied ones), each compared with the nodes of its own and the
  // neighbouring cells.
  UniformGrid<int> nodeCells;
  nodeCells.ResetUnbounded(0.0, 0.0, tol);
  nodeCells.ReserveCells(a_pts.size());
  auto nodeNear = [&](const Pt3d& a_p, int a_except) {
    const std::int64_t ci = nodeCells.Col(a_p.x), cj = nodeCells.Row(a_p.y);
    int found = -1;
    nodeCells.VisitBlock(ci - 1, cj - 1, ci + 1, cj + 1,
                         [&](std::int64_t, std::int64_t, const auto& a_cell) {
                           for (int k : a_cell) {
                             if (k != a_except && std::fabs(a_pts[k].x - a_p.x) <= tol &&
                                 std::fabs(a_pts[k].y - a_p.y) <= tol) {
                               found = k;
                               return false;
                             }
                           }
                           return true;
                         });
    return found;
  };
  for (std::size_t i = 0; i < a_pts.size(); ++i) {
    const int other = nodeNear(a_pts[i], -1);
    if (other >= 0) {
      return fail("nodes " + std::to_string(other) + " and " + std::to_string(i) + " coincide");
    }
    nodeCells.Insert(a_pts[i].x, a_pts[i].y, static_cast<int>(i));
  }

  // Cell shape and directed edges.
  std::unordered_set<std::uint64_t> directed;
  directed.reserve(cells.size() * 4);
  auto key = [](int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
  };
  std::vector<RegionTester> testers;
  for (const auto& r : a_regions) testers.emplace_back(r, tol);
  auto inAny = [&testers](double a_x, double a_y, int a_least) {
    for (const auto& t : testers) {
      if (t.Test(a_x, a_y) >= a_least) return true;
    }
    return false;
  };
  double area = 0.0;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto& cell = cells[c];
    const std::size_t n = cell.size();
    for (std::size_t k = 0; k < n; ++k) {
      const Pt3d& a = a_pts[cell[k]];
      const Pt3d& b = a_pts[cell[(k + 1) % n]];
      const Pt3d& d = a_pts[cell[(k + 2) % n]];
      if (!(Cross(a, b, d) > 0.0))
        return fail("cell " + std::to_string(c) + " is inverted, flat or not convex");
      if (!directed.insert(key(cell[k], cell[(k + 1) % n])).second)
        return fail("edge " + std::to_string(cell[k]) + "-" + std::to_string(cell[(k + 1) % n]) +
                    " is used twice in one direction (overlapping cells)");
    }
    Pt3d centre(0, 0, 0);
    for (std::size_t k = 0; k < n; ++k) {
      const Pt3d& a = a_pts[cell[k]];
      const Pt3d& b = a_pts[cell[(k + 1) % n]];
      centre += a;
      // Relative to the box corner, so that large coordinates keep their digits.
      area += ((a.x - mn.x) * (b.y - mn.y) - (b.x - mn.x) * (a.y - mn.y)) / 2.0;
    }
    centre /= static_cast<double>(n);
    if (!inAny(centre.x, centre.y, 1))
      return fail("cell " + std::to_string(c) + " lies outside the polygons or in a hole");
  }

  // Nodes inside or on a region.
  for (std::size_t i = 0; i < a_pts.size(); ++i) {
    if (!inAny(a_pts[i].x, a_pts[i].y, 0))
      return fail("node " + std::to_string(i) + " lies outside the polygons or in a hole");
  }

  // Boundary edges along the rings; ring vertices are nodes.
  SegGrid segs(a_regions, tol);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto& cell = cells[c];
    for (std::size_t k = 0; k < cell.size(); ++k) {
      const int a = cell[k], b = cell[(k + 1) % cell.size()];
      if (directed.count(key(b, a))) continue;
      if (!segs.OnOneSegment(a_pts[a], a_pts[b]))
        return fail("boundary edge " + std::to_string(a) + "-" + std::to_string(b) +
                    " does not lie on a polygon boundary");
    }
  }
  auto isNode = [&](const Pt3d& a_p) { return nodeNear(a_p, -1) >= 0; };
  for (const auto& r : a_regions) {
    for (const Pt3d& p : r.outer)
      if (!isNode(p)) return fail("outer polygon vertex is not a mesh node");
    for (const auto& h : r.holes)
      for (const Pt3d& p : h)
        if (!isNode(p)) return fail("hole vertex is not a mesh node");
  }

  double want = 0.0;
  for (const auto& r : a_regions) want += RegionArea(r, mn);
  if (std::fabs(area - want) > 1e-8 * std::max(1.0, want)) {
    std::ostringstream os;
    os.precision(17);
    os << "cells cover an area of " << area << " instead of " << want;
    return fail(os.str());
  }
  return v;
}

// Angle statistics of the triangles of a cell stream (quadrilaterals are
// counted in `cells` only).
MeQuality meMeshQuality(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_cellStream) {
  MeQuality q;
  std::vector<std::vector<int>> cells;
  std::string problem;
  meCellsFromStream(a_cellStream, a_pts.size(), cells, problem);
  q.cells = cells.size();
  std::size_t nTri = 0, below = 0;
  double sum = 0.0, minAll = 180.0;
  const double toDeg = 180.0 / 3.14159265358979323846;
  for (const auto& c : cells) {
    if (c.size() != 3) continue;
    double m = 180.0;
    for (int k = 0; k < 3; ++k) {
      const Pt3d& p = a_pts[c[k]];
      const Pt3d& a = a_pts[c[(k + 1) % 3]];
      const Pt3d& b = a_pts[c[(k + 2) % 3]];
      const double ux = a.x - p.x, uy = a.y - p.y, vx = b.x - p.x, vy = b.y - p.y;
      m = std::min(m, std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) * toDeg);
    }
    ++nTri;
    sum += m;
    minAll = std::min(minAll, m);
    if (m < 30.0) ++below;
  }
  if (nTri) {
    q.minAngle = minAll;
    q.meanMinAngle = sum / static_cast<double>(nTri);
    q.shareBelow30 = static_cast<double>(below) / static_cast<double>(nTri);
  }
  return q;
}

}  // namespace uvo
