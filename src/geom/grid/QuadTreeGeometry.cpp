#include "geom/grid/QuadTreeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/diag/UvLog.h"
#include "geom/grid/TransformerPoints.h"
#include "geom/primitives/geoms.h"

namespace uvo {

namespace {

void CheckArrays(const std::vector<int>& base, const std::vector<int>& refinement,
                 const std::vector<int>& refineId, const char* what) {
  if (base.size() != refinement.size() || base.size() != refineId.size()) {
    throw std::invalid_argument(std::string("Quadtree ") + what + " arrays differ in length.");
  }
  for (int level : refinement) {
    if (level < 0 || level > 30) {
      throw std::invalid_argument(std::string("Quadtree ") + what +
                                  " refinement level out of range: " + std::to_string(level) + ".");
    }
  }
}

double Distance3d(const Pt3d& a, const Pt3d& b) {
  const Pt3d v = a - b;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

void qtLatticeLocalXy(const GridGeometry& grid, int maxLevel, int fi, int fj, double& x,
                      double& y) {
  const int s = 1 << maxLevel;
  const int i = fi / s + 1;
  const int j = fj / s + 1;
  x = grid.XCoordinate(i, j);
  y = grid.YCoordinate(i, j);
  const int ri = fi % s;
  const int rj = fj % s;
  if (ri == 0 && rj == 0) return;
  const int i1 = std::min(i + 1, grid.NumPointsAlong(0));
  const int j1 = std::min(j + 1, grid.NumPointsAlong(1));
  const double x0 = x;
  const double y0 = y;
  const double x1 = grid.XCoordinate(i1, j1);
  const double y1 = grid.YCoordinate(i1, j1);
  const double fa = static_cast<double>(ri) / s;
  const double fb = static_cast<double>(rj) / s;
  if (std::abs(grid.GetAxisDirection(0)) == 1) {
    x = x0 + fa * (x1 - x0);
    y = y0 + fb * (y1 - y0);
  } else {
    y = y0 + fa * (y1 - y0);
    x = x0 + fb * (x1 - x0);
  }
}

QuadTreeGeometry::QuadTreeGeometry(const GridGeometry& grid, const std::vector<int>& cellBaseId,
                                   const std::vector<int>& cellRefinement,
                                   const std::vector<int>& cellRefineId,
                                   const std::vector<int>& nodeBaseId,
                                   const std::vector<int>& nodeRefinement,
                                   const std::vector<int>& nodeRefineId)
    : m_grid(grid), m_cells(0), m_nodes(1) {
  CheckArrays(cellBaseId, cellRefinement, cellRefineId, "cell");
  CheckArrays(nodeBaseId, nodeRefinement, nodeRefineId, "node");
  if (cellBaseId.empty()) throw std::invalid_argument("Quadtree has no cells.");
  const int m = *std::max_element(cellRefinement.begin(), cellRefinement.end());
  const int scale = 1 << m;

  m_cells.SetMaxLevel(m);
  m_cells.Init(m_grid.NumCellsAlong(0), m_grid.NumCellsAlong(1),
               m_grid.Is3d() ? m_grid.NumCellsAlong(2) : 0, m_grid.GetNumbering());
  for (std::size_t n = 0; n < cellBaseId.size(); ++n) {
    const int base = cellBaseId[n];
    const int bi = m_grid.CellI(base) - 1;
    const int bj = m_grid.CellJ(base) - 1;
    const int bk = m_grid.CellK(base) - 1;
    const int level = cellRefinement[n];
    const int q = 1 << level;
    const int r = cellRefineId[n] - 1;
    const int fi = bi * scale + (1 << (m - level)) * (r / q);
    const int fj = bj * scale + (1 << (m - level)) * (r % q);
    m_cells.Refine(fi, fj, bk, level);
    m_cells.SetId(fi, fj, bk, static_cast<int>(n));
  }

  m_nodes.SetMaxLevel(m);
  m_nodes.Init(m_cells.GetNumI() + 1, m_cells.GetNumJ() + 1, m_cells.GetNumK() + 1,
               m_grid.GetNumbering());
  for (std::size_t n = 0; n < nodeBaseId.size(); ++n) {
    const int base = nodeBaseId[n];
    const int bi = m_grid.PointI(base) - 1;
    const int bj = m_grid.PointJ(base) - 1;
    const int bk = m_grid.PointK(base) - 1;
    const int level = std::min(nodeRefinement[n], m);
    const int q = 1 << level;
    const int r = nodeRefineId[n] - 1;
    m_nodes.SetNode(bi * scale + (1 << (m - level)) * (r / q),
                    bj * scale + (1 << (m - level)) * (r % q), bk, static_cast<int>(n));
  }
}

QuadTreeGeometry::QuadTreeGeometry(const GridGeometry& grid, const QuadGrid& cells,
                                   const QuadGrid& nodes)
    : m_grid(grid), m_cells(cells), m_nodes(nodes) {}

bool QuadTreeGeometry::CellSize(int cellId, double& dx, double& dy) const {
  int fi = 0, fj = 0, k = 0;
  if (!m_cells.Locate(cellId, fi, fj, k)) {
    dx = 0.0;
    dy = 0.0;
    return false;
  }
  const int s = m_cells.CellSizeAt(fi, fj, k);
  const int m = m_cells.GetMaxLevel();
  double x0, y0, x1, y1;
  qtLatticeLocalXy(m_grid, m, fi, fj, x0, y0);
  qtLatticeLocalXy(m_grid, m, fi + s, fj + s, x1, y1);
  dx = std::fabs(x1 - x0);
  dy = std::fabs(y1 - y0);
  return true;
}

Pt3d QuadTreeGeometry::NodeLocation(int nodeId) const {
  int fi = 0, fj = 0, k = 0;
  if (!m_nodes.Locate(nodeId, fi, fj, k)) return Pt3d();
  const int m = m_nodes.GetMaxLevel();
  const int scale = 1 << m;
  const int p = m_grid.Is3d() ? m_grid.PointIndexFromIjk(fi / scale + 1, fj / scale + 1, k + 1)
                              : m_grid.PointIndexFromIj(fi / scale + 1, fj / scale + 1);
  const int level = m_nodes.NodeLevel(fi, fj);
  const int unit = 1 << (m - level);
  const int q = 1 << level;
  const int refineId = ((fi % scale) / unit) * q + (fj % scale) / unit + 1;
  const int i = m_grid.PointI(p);
  const int j = m_grid.PointJ(p);
  double x = m_grid.XCoordinate(i, j);
  double y = m_grid.YCoordinate(i, j);
  if (refineId != 1) {
    const int oi = (refineId - 1) / q;
    const int oj = (refineId - 1) % q;
    if (oi > 0) {
      const double f = static_cast<double>(oi) / q;
      if (std::abs(m_grid.GetAxisDirection(0)) == 1) {
        x += f * (m_grid.XCoordinate(i + 1, j) - x);
      } else {
        y += f * (m_grid.YCoordinate(i + 1, j) - y);
      }
    }
    if (oj > 0) {
      const double f = static_cast<double>(oj) / q;
      if (std::abs(m_grid.GetAxisDirection(1)) == 1) {
        x += f * (m_grid.XCoordinate(i, j + 1) - x);
      } else {
        y += f * (m_grid.YCoordinate(i, j + 1) - y);
      }
    }
  }
  const double z = m_grid.Is3d() ? m_grid.ZCoordinate(i, j, m_grid.PointK(p)) : 0.0;
  return m_grid.LocalToWorld(Pt3d(x, y, z));
}

void ReprojectGridGeometry(GridGeometry& grid,
                           const std::shared_ptr<transformer::Points>& transformer) {
  if (grid.NumCells() == 0) return;
  try {
    if (!transformer) throw std::invalid_argument("no point transformer");
    Pt3d o = grid.GetOrigin();
    const double t = grid.GetAngle() * 0.017453292519943295;
    const double t90 = (grid.GetAngle() + 90.0) * 0.017453292519943295;
    const double lx = grid.GetLastCoordinate(1);
    const double ly = grid.GetLastCoordinate(2);
    const bool is3d = grid.Is3d();
    const double lz = is3d ? grid.GetLastCoordinate(3) : 0.0;
    Pt3d x = o + Pt3d(lx * std::cos(t), lx * std::sin(t), 0.0);
    Pt3d y = o + Pt3d(ly * std::cos(t90), ly * std::sin(t90), 0.0);
    Pt3d z = o + Pt3d(0.0, 0.0, lz);
    transformer->Transform(o);
    transformer->Transform(x);
    transformer->Transform(y);
    if (is3d) transformer->Transform(z);

    grid.SetOrigin(o);
    // An axis whose extent is zero keeps its coordinates rather than
    // becoming not-a-number.
    auto scaleAxis = [&grid](int axis, double extent, double newExtent) {
      if (extent == 0.0) return;
      const double f = newExtent / extent;
      for (double& c : grid.GetCoordinates(axis)) c *= f;
    };
    scaleAxis(1, lx, Distance3d(o, x));
    scaleAxis(2, ly, Distance3d(o, y));
    if (is3d) scaleAxis(3, lz, Distance3d(o, z));

    const double dx = x.x - o.x;
    const double dy = x.y - o.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0) {
      double angle = gmCcwAngle2D(1.0, 0.0, dx / len, dy / len) * 57.29577951308232;
      if (angle >= 360.0 || angle < 0.0) angle = std::fmod(angle + 360.0, 360.0);
      grid.SetAngle(angle);
    }
  } catch (const std::exception& e) {
    UvLog::Instance()->Log("Shared1/grid/GridGeometry", __LINE__, uvlog::error,
                           std::string("Unable to reproject 3D grid. Error: ") + e.what() + ".");
  } catch (...) {
    UvLog::Instance()->Log("Shared1/grid/GridGeometry", __LINE__, uvlog::error,
                           "Unable to reproject 3D grid. Error: unknown exception.");
  }
}

struct QuadTreeSmoother::Record {
  explicit Record(QuadGrid& c) : cells(c) {}
  QuadGrid& cells;
};

QuadTreeSmoother::QuadTreeSmoother(QuadGrid& cells) : d(std::make_shared<Record>(cells)) {}

void QuadTreeSmoother::Smooth(bool fillGaps, bool balanceCorners) {
  QuadGrid& q = d->cells;
  const int m = q.GetMaxLevel();
  for (int level = m; level >= 1; --level) {
    const int s = q.CellSize(level);
    {
      QuadGridIterator it(q);
      int fi, fj, k, l;
      while (it.Next(fi, fj, k, l)) {
        if (l != level) continue;
        const int edge[4][2] = {{fi - s, fj}, {fi + s, fj}, {fi, fj - s}, {fi, fj + s}};
        for (const auto& p : edge) {
          if (q.InLattice(p[0], p[1], k) && q.LevelAt(p[0], p[1], k) < level - 1) {
            q.Refine(p[0], p[1], k, level - 1);
          }
        }
        if (!balanceCorners) continue;
        const int corner[4][2] = {
            {fi - s, fj - s}, {fi - s, fj + s}, {fi + s, fj - s}, {fi + s, fj + s}};
        for (const auto& p : corner) {
          if (q.InLattice(p[0], p[1], k) && q.LevelAt(p[0], p[1], k) < level - 1) {
            q.Refine(p[0], p[1], k, level - 1);
          }
        }
      }
    }
    if (!fillGaps) continue;
    const int e = s;
    QuadGridIterator it(q);
    int fi, fj, k, l;
    while (it.Next(fi, fj, k, l)) {
      if (l != level) continue;
      std::vector<std::pair<int, int>> pending{{fi, fj}};
      while (!pending.empty()) {
        const auto [ci, cj] = pending.back();
        pending.pop_back();
        const int pi = ci - ci % (2 * e);
        const int pj = cj - cj % (2 * e);
        struct Probe {
          int ni, nj, fi, fj;
        };
        std::vector<Probe> probes;
        if (ci == pi)
          probes.push_back({pi - 2 * e, pj, pi - 3 * e, pj});
        else
          probes.push_back({pi + 2 * e, pj, pi + 4 * e, pj});
        if (cj == pj)
          probes.push_back({pi, pj - 2 * e, pi, pj - 3 * e});
        else
          probes.push_back({pi, pj + 2 * e, pi, pj + 4 * e});
        for (const Probe& p : probes) {
          if (!q.InLattice(p.fi, p.fj, k)) continue;
          if (q.LevelAt(p.ni, p.nj, k) != level - 1 || q.LevelAt(p.fi, p.fj, k) != level) {
            continue;
          }
          q.Refine(p.ni, p.nj, k, level);
          pending.push_back({p.ni, p.nj});
          pending.push_back({p.ni, p.nj + e});
          pending.push_back({p.ni + e, p.nj});
          pending.push_back({p.ni + e, p.nj + e});
        }
      }
    }
  }
}

}  // namespace uvo
