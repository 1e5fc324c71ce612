#include "meshing/refine/RefinementMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "cad/base/PolygonToLayerMapper.h"
#include "geom/grid/GridDefinition.h"
#include "geom/grid/GridGeometry.h"
#include "geom/grid/MapToLayerGrid3d.h"
#include "geom/grid/QuadGrid.h"
#include "geom/records/FeatureRecords.h"

namespace uvo {

namespace {

// Local extents of one cell at some depth.
struct CellBox {
  double x1, x2, y1, y2;
  double Width() const { return x2 - x1; }
  double Height() const { return y2 - y1; }
};

CellBox cellBoxOf(const GridGeometry& g, int i, int j) {
  double xa = g.XCoordinate(i, j), xb = g.XCoordinate(i + 1, j + 1);
  double ya = g.YCoordinate(i, j), yb = g.YCoordinate(i + 1, j + 1);
  return {std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb)};
}

// A 2 x 2 grid over the box: same origin, angle and index directions.
GridGeometry quarter(const GridGeometry& g, const CellBox& b) {
  GridGeometry q(g);
  q.SetCoordinates(1, {b.x1, (b.x1 + b.x2) / 2.0, b.x2});
  q.SetCoordinates(2, {b.y1, (b.y1 + b.y2) / 2.0, b.y2});
  return q;
}

bool refines(double s) { return std::isfinite(s) && s > 0.0; }

}  // namespace

struct RefinementMapper::impl {
  Source* source = nullptr;
  GridGeometry geometry{true};
  QuadGrid* target = nullptr;
  bool ownLayerOnly = false;
  std::vector<Pt3d> points;
  std::vector<PointRecord> records;
  std::vector<farcrec*> arcs;
  std::vector<fpolyrec*> polygons;
  int pointLayerOption = 0;
  int featureLayerOption = 0;
  // Deepest depth whose fine lattice still fits in an int.
  int maxDepth = 0;

  void Map();
  void Collect();
  void MapPoints();
  void MapArcs();
  void MapPolygons();
  void RefineSegment(const Pt3d& p0, const Pt3d& p1, int i, int j, int d, const CellBox& box,
                     double s, int first, int last);
  void RefinePolygon(const fpolyrec* poly, int i, int j, int d, const CellBox& box, bool whole,
                     double s, int first, int last);
  // Fine position of cell (i, j) at depth d, raising the index's maximum
  // level when d is deeper.
  void ToFine(int i, int j, int d, int& fi, int& fj);
  void RecordFeature(int i, int j, int d, int first, int last);
  void RecordPoint(int i, int j, int d, const Pt3d& pt, int ownLayer);
  void RefineLayer(int fi, int fj, int layer, int level);
  void RefineAllLayers(int fi, int fj, int d);
  void RefineRange(int fi, int fj, int d, int first, int last, bool grade);
};

RefinementMapper::RefinementMapper(Source* source, QuadGrid* target, bool ownLayerOnly)
    : m_impl(std::make_shared<impl>()) {
  m_impl->source = source;
  m_impl->target = target;
  m_impl->ownLayerOnly = ownLayerOnly;
  m_impl->geometry.Reset();
}

bool RefinementMapper::MapGridDefinition(GridDefinition& def) {
  m_impl->pointLayerOption = def.pointLayerOption;
  m_impl->featureLayerOption = def.featureLayerOption;
  for (int a = 0; a < 2; ++a) {
    int count = def.cellCount[a];
    if (def.sizeGiven[a] && def.firstSize[a] > 0.0 && std::isfinite(def.firstSize[a])) {
      count = static_cast<int>(std::lround(def.length[a] / def.firstSize[a]));
    }
    // At least one cell, so that the size stays finite.
    count = std::max(count, 1);
    def.cellCount[a] = count;
    def.firstSize[a] = def.length[a] / count;
    def.sizeGiven[a] = 1;
  }
  gdBuildAxisCoordinates(def);
  m_impl->geometry = GridGeometry(def);
  if (m_impl->target) {
    const GridGeometry& g = m_impl->geometry;
    m_impl->target->Init(g.NumCellsAlong(0), g.NumCellsAlong(1), g.Is3d() ? g.NumCellsAlong(2) : 1,
                         g.GetNumbering());
  }
  m_impl->Map();
  return true;
}

bool RefinementMapper::MapGeometry(const GridGeometry& geometry) {
  m_impl->geometry = geometry;
  m_impl->Map();
  return true;
}

void RefinementMapper::GetMappedGeometry(GridGeometry& geometry) const {
  geometry = m_impl->geometry;
}

void RefinementMapper::impl::Map() {
  if (!source || !target) return;
  const int widest = std::max({target->GetNumI(), target->GetNumJ(), 1});
  maxDepth = 0;
  while (maxDepth < 30 && (static_cast<std::int64_t>(widest) << (maxDepth + 1)) <= (1 << 30)) {
    ++maxDepth;
  }
  Collect();
  MapPoints();
  MapArcs();
  MapPolygons();
}

void RefinementMapper::impl::Collect() {
  points.clear();
  records.clear();
  arcs.clear();
  polygons.clear();
  source->PointFeatures(points, records);

  const CellBox whole{0.0, geometry.GetLastCoordinate(1), 0.0, geometry.GetLastCoordinate(2)};
  const GridGeometry q = quarter(geometry, whole);

  std::vector<farcrec*> allArcs;
  source->ArcFeatures(allArcs);
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  std::vector<double> params;
  for (farcrec* arc : allArcs) {
    double s;
    int first, last;
    if (!source->ArcRefinement(arc, s, first, last)) continue;
    feGetArcPoints(arc, pts);
    bool crosses = false;
    for (std::size_t n = 0; !crosses && n + 1 < pts.size(); ++n) {
      mlWorldSegmentCellNumbers(pts[n].x, pts[n].y, pts[n + 1].x, pts[n + 1].y, cells, params, q);
      crosses = std::any_of(cells.begin(), cells.end(), [](int c) { return c != -1; });
    }
    if (crosses) arcs.push_back(arc);
  }

  std::vector<fpolyrec*> allPolys;
  source->PolygonFeatures(allPolys);
  std::vector<std::uint8_t> flags;
  for (fpolyrec* poly : allPolys) {
    double s;
    int first, last;
    if (!source->PolygonRefinement(poly, s, first, last)) continue;
    mlMapPolygonToCells(poly, q, cells, flags);
    if (!cells.empty()) polygons.push_back(poly);
  }
}

void RefinementMapper::impl::MapPoints() {
  for (std::size_t n = 0; n < points.size(); ++n) {
    if (n >= records.size()) throw std::out_of_range("invalid vector<T> subscript");
    const double s = records[n].size;
    if (s == 0.0) continue;
    const Pt3d& pt = points[n];
    int i, j, k;
    mlCellIjkOfPoint(geometry, pt, i, j, k);
    if (i == -1 || j == -1) continue;
    if (!refines(s)) continue;  // a negative size would never be reached
    CellBox box = cellBoxOf(geometry, i, j);
    int d = 0;
    while ((s < box.Width() || s < box.Height()) && d < maxDepth) {
      const GridGeometry q = quarter(geometry, box);
      int ci, cj, ck;
      mlCellIjkOfPoint(q, pt, ci, cj, ck);
      if (ci == -1 || cj == -1) break;  // rounding on the cell's edge
      i = 2 * i - 2 + ci;
      j = 2 * j - 2 + cj;
      box = cellBoxOf(q, ci, cj);
      ++d;
    }
    RecordPoint(i, j, d, pt, k);
  }
}

void RefinementMapper::impl::MapArcs() {
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  for (const farcrec* arc : arcs) {
    double s = 0.0;
    int first = -1, last = -1;
    if (!source->ArcRefinement(arc, s, first, last) || s == 0.0 || !refines(s)) continue;
    feGetArcPoints(arc, pts);
    for (std::size_t n = 0; n + 1 < pts.size(); ++n) {
      const Pt3d p0 = geometry.WorldToLocal(pts[n]);
      const Pt3d p1 = geometry.WorldToLocal(pts[n + 1]);
      mlLocalSegmentCellNumbers(p0, p1, cells, geometry);
      for (int c : cells) {
        if (c == -1) continue;
        const int i = geometry.CellI(c), j = geometry.CellJ(c);
        RefineSegment(p0, p1, i, j, 0, cellBoxOf(geometry, i, j), s, first, last);
      }
    }
  }
}

void RefinementMapper::impl::RefineSegment(const Pt3d& p0, const Pt3d& p1, int i, int j, int d,
                                           const CellBox& box, double s, int first, int last) {
  if ((box.Width() > s || box.Height() > s) && d < maxDepth) {
    const GridGeometry q = quarter(geometry, box);
    std::vector<int> cells;
    mlLocalSegmentCellNumbers(p0, p1, cells, q);
    for (int c : cells) {
      if (c == -1) continue;
      const int ci = q.CellI(c), cj = q.CellJ(c);
      RefineSegment(p0, p1, 2 * i - 2 + ci, 2 * j - 2 + cj, d + 1, cellBoxOf(q, ci, cj), s, first,
                    last);
    }
    return;
  }
  RecordFeature(i, j, d, first, last);
}

void RefinementMapper::impl::MapPolygons() {
  std::vector<int> cells;
  std::vector<std::uint8_t> flags;
  for (const fpolyrec* poly : polygons) {
    double s = 0.0;
    int first = -1, last = -1;
    if (!source->PolygonRefinement(poly, s, first, last) || !refines(s)) continue;
    mlMapPolygonToCells(poly, geometry, cells, flags);
    for (std::size_t n = 0; n < cells.size(); ++n) {
      const int i = geometry.CellI(cells[n]), j = geometry.CellJ(cells[n]);
      RefinePolygon(poly, i, j, 0, cellBoxOf(geometry, i, j), flags[n] != 0, s, first, last);
    }
  }
}

void RefinementMapper::impl::RefinePolygon(const fpolyrec* poly, int i, int j, int d,
                                           const CellBox& box, bool whole, double s, int first,
                                           int last) {
  if ((box.Width() > s || box.Height() > s) && d < maxDepth) {
    const GridGeometry q = quarter(geometry, box);
    if (whole) {
      for (int ci = 1; ci <= 2; ++ci) {
        for (int cj = 1; cj <= 2; ++cj) {
          RefinePolygon(poly, 2 * i - 2 + ci, 2 * j - 2 + cj, d + 1, cellBoxOf(q, ci, cj), true, s,
                        first, last);
        }
      }
      return;
    }
    std::vector<int> cells;
    std::vector<std::uint8_t> flags;
    mlMapPolygonToCells(poly, q, cells, flags);
    for (std::size_t n = 0; n < cells.size(); ++n) {
      const int ci = q.CellI(cells[n]), cj = q.CellJ(cells[n]);
      RefinePolygon(poly, 2 * i - 2 + ci, 2 * j - 2 + cj, d + 1, cellBoxOf(q, ci, cj),
                    flags[n] != 0, s, first, last);
    }
    return;
  }
  RecordFeature(i, j, d, first, last);
}

void RefinementMapper::impl::ToFine(int i, int j, int d, int& fi, int& fj) {
  int m = target->GetMaxLevel();
  if (m < d) {
    target->SetMaxLevel(d);
    m = d;
  }
  for (int l = d; l < m; ++l) {
    i = 2 * i - 1;
    j = 2 * j - 1;
  }
  fi = i - 1;
  fj = j - 1;
}

void RefinementMapper::impl::RefineLayer(int fi, int fj, int layer, int level) {
  if (layer < 1 || layer > target->GetNumK()) return;
  target->Refine(fi, fj, layer - 1, level);
}

void RefinementMapper::impl::RefineAllLayers(int fi, int fj, int d) {
  for (int k = 0; k < target->GetNumK(); ++k) {
    const int level = target->LevelAt(fi, fj, k);
    if (level == 0 || level < d) target->Refine(fi, fj, k, d);
  }
}

void RefinementMapper::impl::RefineRange(int fi, int fj, int d, int first, int last, bool grade) {
  for (int layer = first; layer <= last; ++layer) RefineLayer(fi, fj, layer, d);
  if (!grade) return;
  int below = first - 1, above = last + 1;
  for (int level = d - 1; level > 0; --level, --below, ++above) {
    RefineLayer(fi, fj, below, level);
    RefineLayer(fi, fj, above, level);
  }
}

void RefinementMapper::impl::RecordFeature(int i, int j, int d, int first, int last) {
  int fi, fj;
  ToFine(i, j, d, fi, fj);
  if (!geometry.Is3d() || featureLayerOption == 0) {
    RefineAllLayers(fi, fj, d);
    return;
  }
  if (first < 1) first = 1;
  if (last < 1) last = 1;
  RefineRange(fi, fj, d, first, last, featureLayerOption == 1 && !ownLayerOnly);
}

void RefinementMapper::impl::RecordPoint(int i, int j, int d, const Pt3d& pt, int ownLayer) {
  int fi, fj;
  ToFine(i, j, d, fi, fj);
  // A two-dimensional grid has its one layer only.
  if (!geometry.Is3d() || pointLayerOption == 0) {
    RefineAllLayers(fi, fj, d);
    return;
  }
  const int numK = target->GetNumK();
  if (pointLayerOption == 1 && !ownLayerOnly) {
    int first = -1, last = -1;
    if (source->PointLayerRange(pt, first, last)) {
      first = std::clamp(first, 1, std::max(numK, 1));
      last = std::clamp(last, 1, std::max(numK, 1));
    } else {
      first = last = ownLayer;
    }
    if (first < 1) return;  // no range and no layer of its own
    RefineRange(fi, fj, d, first, last, true);
    return;
  }
  if (ownLayer >= 1) RefineLayer(fi, fj, ownLayer, d);
}

}  // namespace uvo
