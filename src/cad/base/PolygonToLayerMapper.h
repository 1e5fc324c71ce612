#pragma once
// Which cells of a layer a feature polygon covers, and which of them it
// covers whole. The mapper sees the layer only through uvo::MapToLayer and
// each loop of the polygon only through a uvo::MapToPolyIntersector.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"

namespace uvo {

class GridGeometry;
class MapToLayer;
class MapToPolyIntersector;
struct fpolyrec;

// Made for one call and discarded afterwards.
class PolygonToLayerMapper {
 public:
  // Both must outlive the mapper.
  PolygonToLayerMapper(const fpolyrec* polygon, MapToLayer& layer);
  PolygonToLayerMapper(const PolygonToLayerMapper&) = delete;
  PolygonToLayerMapper& operator=(const PolygonToLayerMapper&) = delete;

  // False without a polygon or an outer loop, or when the layer named a
  // cell outside its own range (the lists then hold nothing).
  bool Run();

  // Ascending cell numbers, and in step 1 for a cell covered whole, else 0.
  const std::vector<int>& CellIds() const { return m_cellIds; }
  const std::vector<std::uint8_t>& WholeFlags() const { return m_whole; }

 private:
  bool FindCrossedCells();
  void MapUncrossedPolygon();
  bool MapCrossedPolygon();
  void ToLayerFrame();
  bool IsCellInside(int cell) const;
  bool InsideLoops(double x, double y) const;

  const fpolyrec* m_polygon;
  MapToLayer& m_layer;
  // Outer loop first, then the holes; the intersectors read these points.
  std::vector<std::vector<Pt3d>> m_loops;
  std::vector<BSHP<MapToPolyIntersector>> m_intersectors;
  // Cell index -> the loops whose edges pass through the cell; only the
  // crossed cells have an entry.
  std::map<int, std::set<int>> m_crossedLoops;
  bool m_badCell = false;
  std::vector<int> m_cellIds;
  std::vector<std::uint8_t> m_whole;
};

// Maps the polygon onto the first cell layer of the grid. Both lists are
// replaced (empty when nothing is covered). Returns the mapper's answer.
bool mlMapPolygonToCells(const fpolyrec* polygon, const GridGeometry& grid,
                         std::vector<int>& cellIds, std::vector<std::uint8_t>& wholeFlags);

}  // namespace uvo
