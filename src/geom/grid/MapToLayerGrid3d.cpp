#include "geom/grid/MapToLayerGrid3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "geom/grid/GridGeometry.h"
#include "geom/grid/MapToLayerClip.h"
#include "geom/primitives/geoms.h"

namespace uvo {

namespace {

constexpr double kFar = std::numeric_limits<double>::max();

class MapToPolyIntersectorGrid3d : public MapToPolyIntersector {
 public:
  MapToPolyIntersectorGrid3d(const MapToLayerGrid3d* layer, const Pt3d* pts, int count)
      : m_layer(layer), m_pts(pts), m_count(count) {}

  double AreaInCell(int cell) const override {
    if (!m_pts || m_count <= 0) return 0.0;
    double xmin, xmax, ymin, ymax;
    m_layer->Grid()->CellExtents(cell, xmin, xmax, ymin, ymax);
    Pt3d* raw = nullptr;
    std::size_t n = 0;
    geoClipPolygonToRect(m_pts, static_cast<std::size_t>(m_count), &raw, &n, xmax, xmin, ymax,
                         ymin);
    const std::unique_ptr<Pt3d, decltype(&std::free)> clipped(raw, &std::free);
    return n ? std::fabs(gmPolygonArea(clipped.get(), n)) : 0.0;
  }

  int PointInPolygon(double x, double y) const override {
    if (!m_pts || m_count <= 0) return -1;
    return gmPointInPolygon(m_pts, static_cast<std::size_t>(m_count), x, y, gmTolerance());
  }

 private:
  const MapToLayerGrid3d* m_layer;
  const Pt3d* m_pts;
  int m_count;
};

// 1-based interval holding v on a sorted axis (the lowest one when v is on
// an inner value); 0 when outside.
int intervalOf(const std::vector<double>& c, double v) {
  for (std::size_t p = 1; p < c.size(); ++p) {
    if (c[p - 1] <= v && v <= c[p]) return static_cast<int>(p);
  }
  return 0;
}

}  // namespace

int MapToLayerGrid3d::NumCells() const { return m_grid ? m_grid->NumCells2d() : 0; }

int MapToLayerGrid3d::CellFromPoint(const Pt3d& world) const {
  if (!m_grid) return -1;
  int ix = -1, iy = -1, iz = -1;
  m_grid->LocalIntervalsOfPoint(world, ix, iy, iz);
  int i = -1, j = -1, k = -1;
  m_grid->IjkFromLocalIntervals(ix, iy, iz, i, j, k);
  if (i == -1 || j == -1) return -1;
  return m_grid->CellIndexFromIj(i, j);
}

void MapToLayerGrid3d::CellsAlongSegment(double x0, double y0, double x1, double y1,
                                         std::vector<int>& cells,
                                         std::vector<double>& params) const {
  cells.clear();
  params.clear();
  if (m_grid) mlWorldSegmentCellNumbers(x0, y0, x1, y1, cells, params, *m_grid);
}

double MapToLayerGrid3d::CellArea(int cell) const {
  if (!m_grid) return 0.0;
  double xmin, xmax, ymin, ymax;
  m_grid->CellExtents(cell, xmin, xmax, ymin, ymax);
  return (xmax - xmin) * (ymax - ymin);
}

BSHP<MapToPolyIntersector> MapToLayerGrid3d::CreatePolyIntersector(const Pt3d* pts, int count,
                                                                   bool) const {
  return std::make_shared<MapToPolyIntersectorGrid3d>(this, pts, count);
}

void MapToLayerGrid3d::CellCenter(int cell, Pt3d& world) const {
  world = m_grid ? m_grid->CellCenter(cell) : Pt3d();
}

void MapToLayerGrid3d::CellCenterLocal(int cell, Pt3d& local) const {
  local = m_grid ? m_grid->CellCenterLocal(cell) : Pt3d();
}

void MapToLayerGrid3d::ToLocal(Pt3d& p) const {
  if (m_grid) p = m_grid->WorldToLocal(p);
}

void mlCellIjkOfPoint(const GridGeometry& grid, const Pt3d& world, int& i, int& j, int& k) {
  i = j = k = -1;
  int ix = -1, iy = -1, iz = -1;
  grid.LocalIntervalsOfPoint(world, ix, iy, iz);
  grid.IjkFromLocalIntervals(ix, iy, iz, i, j, k);
}

void mlSegmentCells(double x0, double y0, double x1, double y1, const std::vector<double>& xs,
                    const std::vector<double>& ys, std::vector<int>& is, std::vector<int>& js,
                    std::vector<double>& params) {
  is.clear();
  js.clear();
  params.clear();
  if (xs.size() < 2 || ys.size() < 2) return;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    return;
  }
  const int nx = static_cast<int>(xs.size()) - 1;
  const int ny = static_cast<int>(ys.size()) - 1;
  const double xlo = xs.front(), xhi = xs.back();
  const double ylo = ys.front(), yhi = ys.back();

  const int c0 = geoOutCode(x0, y0, xlo, xhi, ylo, yhi);
  const int c1 = geoOutCode(x1, y1, xlo, xhi, ylo, yhi);
  if (c0 & c1) return;

  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  const int sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);

  int i = 0, j = 0;
  double t = 0.0;
  if (c0 == 0) {
    i = intervalOf(xs, x0);
    j = intervalOf(ys, y0);
  } else {
    double tx, ty;
    if (dx > 0) {
      if (x0 > xhi) return;
      tx = (xlo - x0) / dx;
    } else if (dx < 0) {
      if (x0 < xlo) return;
      tx = (xhi - x0) / dx;
    } else {
      if ((dy > 0 && y0 > yhi) || (dy < 0 && y0 < ylo)) return;
      tx = -kFar;
    }
    if (dy > 0) {
      if (y0 > yhi) return;
      ty = (ylo - y0) / dy;
    } else if (dy < 0) {
      if (y0 < ylo) return;
      ty = (yhi - y0) / dy;
    } else {
      if ((dx > 0 && x0 > xhi) || (dx < 0 && x0 < xlo)) return;
      ty = -kFar;
    }
    t = std::max(tx, ty);
    if (ty > tx) {
      const double ex = x0 + t * dx;
      if (ex < xlo || ex > xhi) return;
      j = dy > 0 ? 1 : ny;
      i = intervalOf(xs, ex);
    } else {
      const double ey = y0 + t * dy;
      if (ey < ylo || ey > yhi) return;
      i = dx > 0 ? 1 : nx;
      j = intervalOf(ys, ey);
    }
  }
  if (i < 1 || j < 1) return;  // not a number on an axis, or unsorted axes
  is.push_back(i);
  js.push_back(j);
  params.push_back(t);

  for (;;) {
    const double tnx = dx > 0 ? (xs[i] - x0) / dx : (dx < 0 ? (xs[i - 1] - x0) / dx : kFar);
    const double tny = dy > 0 ? (ys[j] - y0) / dy : (dy < 0 ? (ys[j - 1] - y0) / dy : kFar);
    bool outside;
    if (tnx < tny) {
      t = tnx;
      i += sx;
      outside = i < 1 || i > nx;
    } else {
      t = tny;
      j += sy;
      outside = j < 1 || j > ny;
    }
    if (outside) {
      params.push_back(std::min(t, 1.0));
      return;
    }
    if (t >= 1.0) {
      params.push_back(1.0);
      return;
    }
    is.push_back(i);
    js.push_back(j);
    params.push_back(t);
  }
}

void mlSegmentCellNumbers(double x0, double y0, double x1, double y1, std::vector<int>& cells,
                          std::vector<double>& params, const GridGeometry& grid) {
  cells.clear();
  std::vector<int> is, js;
  mlSegmentCells(x0, y0, x1, y1, grid.GetCoordinates(1), grid.GetCoordinates(2), is, js, params);
  cells.reserve(is.size());
  for (std::size_t n = 0; n < is.size(); ++n) {
    // The layer's cells are those of k = 1 whatever the k direction.
    int i = -1, j = -1, k = 1;
    grid.IjkFromLocalIntervals(is[n] - 1, js[n] - 1, -1, i, j, k);
    cells.push_back(grid.CellIndexFromIjk(i, j, k));
  }
}

void mlWorldSegmentCellNumbers(double x0, double y0, double x1, double y1, std::vector<int>& cells,
                               std::vector<double>& params, const GridGeometry& grid) {
  const Pt3d a = grid.WorldToLocal(Pt3d(x0, y0, 0.0));
  const Pt3d b = grid.WorldToLocal(Pt3d(x1, y1, 0.0));
  mlSegmentCellNumbers(a.x, a.y, b.x, b.y, cells, params, grid);
}

void mlLocalSegmentCellNumbers(const Pt3d& p0, const Pt3d& p1, std::vector<int>& cells,
                               const GridGeometry& grid) {
  std::vector<double> params;
  mlSegmentCellNumbers(p0.x, p0.y, p1.x, p1.y, cells, params, grid);
}

}  // namespace uvo
