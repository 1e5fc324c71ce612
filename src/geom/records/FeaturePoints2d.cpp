#include "geom/records/FeaturePoints2d.h"

#include <utility>

#include "geom/records/FeatureRecords.h"

namespace uvo {

void FeaturePoints2d::ArcPoints2d(const farcrec* arc, std::vector<Pt2<double>>& out) {
  feGetArcPoints(arc, m_arcPoints);
  out.clear();
  out.resize(m_arcPoints.size());
  for (std::size_t i = 0; i < m_arcPoints.size(); ++i) {
    out[i] = Pt2<double>(m_arcPoints[i].x, m_arcPoints[i].y);
  }
}

void FeaturePoints2d::PolygonLoops2d(std::vector<std::vector<Pt3d>>& scratch,
                                     const fpolyrec* polygon,
                                     std::vector<std::vector<Pt2<double>>>& loops,
                                     Pt2<double>& point) {
  loops.clear();
  feGetPolygonLoops(polygon, scratch);
  if (scratch.empty()) return;
  loops.reserve(scratch.size());
  for (const std::vector<Pt3d>& loop : scratch) {
    std::vector<Pt2<double>> ring;
    ring.reserve(loop.size() + 1);
    for (const Pt3d& p : loop) ring.emplace_back(p.x, p.y);
    if (!loop.empty()) ring.emplace_back(loop.front().x, loop.front().y);
    loops.push_back(std::move(ring));
  }
  point = Pt2<double>(polygon->label[0], polygon->label[1]);
}

}  // namespace uvo
