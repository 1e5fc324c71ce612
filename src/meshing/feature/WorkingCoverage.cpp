#include "meshing/feature/WorkingCoverage.h"

#include <memory>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"

using uvo::coveragerec;
using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

// -1 outside, 0 on a boundary, 1 inside the outer loop and outside every hole.
int PointInLoops(const std::vector<std::vector<Pt3d>>& loops, const Pt3d& p) {
  if (loops.empty()) return -1;
  const double tol = uvo::gmTolerance();
  int result = uvo::gmPointInPolygon(loops[0].data(), loops[0].size(), p.x, p.y, tol);
  if (result < 0) return -1;
  for (std::size_t i = 1; i < loops.size(); ++i) {
    const int inHole = uvo::gmPointInPolygon(loops[i].data(), loops[i].size(), p.x, p.y, tol);
    if (inHole > 0) return -1;
    if (inHole == 0) result = 0;
  }
  return result;
}

}  // namespace

std::vector<farcrec*> myiCoverageArcs() {
  std::vector<farcrec*> arcs;
  if (coveragerec* cov = uvo::feActiveCoverage())
    for (farcrec* a = cov->arcs.first; a; a = a->next) arcs.push_back(a);
  return arcs;
}

std::vector<fpointrec*> myiCoveragePoints() {
  std::vector<fpointrec*> pts;
  if (coveragerec* cov = uvo::feActiveCoverage()) {
    for (fpointrec* p = cov->nodes.first; p; p = p->next)
      if (p->kind != 'v') pts.push_back(p);
    for (fpointrec* p = cov->points.first; p; p = p->next) pts.push_back(p);
  }
  return pts;
}

std::vector<fpolyrec*> myiCoveragePolygons() {
  std::vector<fpolyrec*> polys;
  if (coveragerec* cov = uvo::feActiveCoverage())
    for (fpolyrec* p = cov->polygons.first; p; p = p->next) polys.push_back(p);
  return polys;
}

int myiArcInPolygon(const farcrec* arc, const fpolyrec* polygon) {
  if (!arc || !polygon) return 0;
  for (const farcsiderec& side : arc->sides)
    if (side.polygon == polygon) return 2;
  std::vector<std::vector<Pt3d>> loops;
  uvo::feGetPolygonLoops(polygon, loops);
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  if (pts.empty()) return 0;
  int inside = 0, boundary = 0, outside = 0;
  for (const Pt3d& p : pts) {
    const int r = PointInLoops(loops, p);
    if (r > 0)
      ++inside;
    else if (r == 0)
      ++boundary;
    else
      ++outside;
  }
  if (boundary == 1 && inside == 0) return 3;
  if (outside > 0) return inside > 0 ? -1 : 0;
  return inside > 0 ? 1 : 2;
}

bool myiSetArcVertices(farcrec* arc, const std::vector<Pt3d>& pts) {
  if (!arc) return false;
  coveragerec* cov = arc->coverage ? arc->coverage : uvo::feActiveCoverage();
  if (!cov) return false;
  fvertexrec* cell = arc->vertices;
  fvertexrec* last = nullptr;
  std::size_t i = 0;
  for (; i < pts.size() && cell; ++i, cell = cell->next) {
    cell->vertex->x = pts[i].x;
    cell->vertex->y = pts[i].y;
    cell->vertex->z = pts[i].z;
    last = cell;
  }
  for (; i < pts.size(); ++i) {
    if (!uvo::feInsertVertex(cov, arc, last, pts[i])) return false;
  }
  while (cell) {
    fvertexrec* next = cell->next;
    uvo::feRemovePoint(cov, cell->vertex, arc, cell);
    cell = next;
  }
  return true;
}

coveragerec* myiCopyCoverage(const coveragerec* coverage, const std::string& name) {
  static std::vector<std::unique_ptr<coveragerec>> copies;
  if (!coverage) return nullptr;
  std::unique_ptr<coveragerec> copy = uvo::feCopyCoverage(coverage);
  if (!copy) return nullptr;
  if (!name.empty()) copy->SetName(name);
  copies.push_back(std::move(copy));
  return copies.back().get();
}

void myiRelinkUnflaggedNodes(coveragerec* coverage) {
  if (!coverage) return;
  std::vector<fpointrec*> nodes;
  for (fpointrec* p = coverage->nodes.first; p; p = p->next)
    if (p->kind == 'n' && !(p->workFlags & 1)) nodes.push_back(p);
  for (fpointrec* node : nodes) uvo::feRelinkNodeArcs(node);
}
