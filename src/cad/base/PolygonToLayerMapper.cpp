#include "cad/base/PolygonToLayerMapper.h"

#include <cmath>
#include <utility>

#include "geom/grid/MapToLayer.h"
#include "geom/grid/MapToLayerGrid3d.h"
#include "geom/records/FeatureRecords.h"

namespace uvo {

namespace {
// Share of a cell's area below which the covered area is rounding left by
// a ring that only touches the cell, or by a hole that takes all of it.
constexpr double kNoise = 1e-9;
}  // namespace

PolygonToLayerMapper::PolygonToLayerMapper(const fpolyrec* polygon, MapToLayer& layer)
    : m_polygon(polygon), m_layer(layer) {
  if (m_polygon) feGetPolygonLoops(m_polygon, m_loops);
  m_intersectors.reserve(m_loops.size());
  for (std::size_t n = 0; n < m_loops.size(); ++n) {
    m_intersectors.push_back(m_layer.CreatePolyIntersector(
        m_loops[n].data(), static_cast<int>(m_loops[n].size()), n == 0));
  }
}

bool PolygonToLayerMapper::Run() {
  m_cellIds.clear();
  m_whole.clear();
  if (!m_polygon || m_loops.empty() || m_loops.front().empty()) return false;
  if (FindCrossedCells()) return MapCrossedPolygon();
  MapUncrossedPolygon();
  return true;
}

bool PolygonToLayerMapper::FindCrossedCells() {
  const int count = m_layer.NumCells();
  const int first = m_layer.FirstCellNumber();
  m_crossedLoops.clear();
  m_badCell = false;
  bool any = false;
  std::vector<int> cells;
  std::vector<double> params;
  for (std::size_t l = 0; l < m_loops.size(); ++l) {
    const std::vector<Pt3d>& loop = m_loops[l];
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const Pt3d& a = loop[k];
      const Pt3d& b = loop[(k + 1) % loop.size()];
      m_layer.CellsAlongSegment(a.x, a.y, b.x, b.y, cells, params);
      for (int id : cells) {
        if (id == -1) continue;
        any = true;
        const int index = id - first;
        if (index < 0 || index >= count) {
          m_badCell = true;
          continue;
        }
        m_crossedLoops[index].insert(static_cast<int>(l));
      }
    }
  }
  return any;
}

void PolygonToLayerMapper::MapUncrossedPolygon() {
  const int count = m_layer.NumCells();
  if (count <= 0) return;
  const int first = m_layer.FirstCellNumber();
  Pt3d c;
  m_layer.CellCenter(first, c);
  if (!InsideLoops(c.x, c.y)) return;
  m_cellIds.reserve(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) m_cellIds.push_back(first + n);
  m_whole.assign(static_cast<std::size_t>(count), 1);
}

void PolygonToLayerMapper::ToLayerFrame() {
  if (!m_layer.UsesLocalFrame()) return;
  for (std::vector<Pt3d>& loop : m_loops) {
    for (Pt3d& p : loop) m_layer.ToLocal(p);
  }
}

bool PolygonToLayerMapper::InsideLoops(double x, double y) const {
  if (m_intersectors.empty() || m_intersectors.front()->PointInPolygon(x, y) < 0) return false;
  for (std::size_t h = 1; h < m_intersectors.size(); ++h) {
    if (m_intersectors[h]->PointInPolygon(x, y) >= 0) return false;
  }
  return true;
}

bool PolygonToLayerMapper::IsCellInside(int cell) const {
  Pt3d c;
  if (m_layer.UsesLocalFrame()) {
    m_layer.CellCenterLocal(cell, c);
  } else {
    m_layer.CellCenter(cell, c);
  }
  return InsideLoops(c.x, c.y);
}

bool PolygonToLayerMapper::MapCrossedPolygon() {
  // A layer that names cells beyond its own count cannot be mapped safely.
  if (m_badCell) return false;
  ToLayerFrame();
  const int count = m_layer.NumCells();
  const int first = m_layer.FirstCellNumber();
  const std::size_t n = static_cast<std::size_t>(count);
  std::vector<double> covered(n, 0.0);
  std::vector<double> cellArea(n, 0.0);
  std::vector<std::uint8_t> whole(n, 0);
  std::vector<std::vector<int>> loopCells(m_loops.size());

  auto crossed = m_crossedLoops.begin();
  for (std::size_t i = 0; i < n; ++i) {
    const int id = first + static_cast<int>(i);
    if (crossed != m_crossedLoops.end() && crossed->first == static_cast<int>(i)) {
      const std::set<int>& loops = crossed->second;
      ++crossed;
      // Cut only by holes: start from the whole cell and take the holes off.
      cellArea[i] = m_layer.CellArea(id);
      if (!loops.count(0)) covered[i] = cellArea[i];
      for (int l : loops) loopCells[static_cast<std::size_t>(l)].push_back(id);
    } else {
      whole[i] = IsCellInside(id) ? 1 : 0;
    }
  }

  for (std::size_t l = 0; l < loopCells.size(); ++l) {
    for (int id : loopCells[l]) {
      const double a = m_intersectors[l]->AreaInCell(id);
      covered[static_cast<std::size_t>(id - first)] += (l == 0) ? a : -a;
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    if (whole[i]) {
      m_cellIds.push_back(first + static_cast<int>(i));
      m_whole.push_back(1);
    } else if (std::fabs(covered[i]) > kNoise * cellArea[i]) {
      m_cellIds.push_back(first + static_cast<int>(i));
      m_whole.push_back(0);
    }
  }
  return true;
}

bool mlMapPolygonToCells(const fpolyrec* polygon, const GridGeometry& grid,
                         std::vector<int>& cellIds, std::vector<std::uint8_t>& wholeFlags) {
  MapToLayerGrid3d layer(&grid);
  PolygonToLayerMapper mapper(polygon, layer);
  const bool ok = mapper.Run();
  cellIds = mapper.CellIds();
  wholeFlags = mapper.WholeFlags();
  return ok;
}

}  // namespace uvo
