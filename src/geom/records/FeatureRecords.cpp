#include "geom/records/FeatureRecords.h"

#include <algorithm>
#include <utility>

#include "geom/primitives/geoms.h"

namespace uvo {

namespace {

void growBox(const fpointrec& p, Pt3d& mn, Pt3d& mx) {
  mn.x = std::min(mn.x, p.x);
  mn.y = std::min(mn.y, p.y);
  mn.z = std::min(mn.z, p.z);
  mx.x = std::max(mx.x, p.x);
  mx.y = std::max(mx.y, p.y);
  mx.z = std::max(mx.z, p.z);
}

Pt3d toPt(const fpointrec* p) { return Pt3d(p->x, p->y, p->z); }

// Appends the points of one loop cell's arc in the loop's direction, all but
// the last (the next arc of the loop starts there).
void appendLoopArc(const farcsiderec& cell, std::vector<Pt3d>& loop) {
  std::vector<Pt3d> pts;
  feGetArcPoints(cell.arc, pts);
  if (pts.empty()) return;
  if (cell.reversed != 0) std::reverse(pts.begin(), pts.end());
  loop.insert(loop.end(), pts.begin(), pts.end() - 1);
}

std::vector<Pt3d> loopPoints(const farcsiderec* first) {
  std::vector<Pt3d> loop;
  // A loop is a ring of cells in well-formed data; stop at the first cell
  // again as well as at a null link.
  for (const farcsiderec* cell = first; cell; cell = cell->next) {
    appendLoopArc(*cell, loop);
    if (cell->next == first) break;
  }
  return loop;
}

}  // namespace

farcrec::farcrec(coveragerec* a_coverage, std::shared_ptr<farcattrec> a_attributes) : farcrec() {
  coverage = a_coverage;
  attributes = std::move(a_attributes);
}

int farcrec::PointCount() const {
  int n = 2;
  for (const fvertexrec* v = vertices; v; v = v->next) ++n;
  return n;
}

void farcrec::GetExtents(Pt3d& mn, Pt3d& mx) const {
  if (!firstNode) {
    mn = mx = Pt3d();
    return;
  }
  mn = mx = toPt(firstNode);
  if (lastNode) growBox(*lastNode, mn, mx);
  for (const fvertexrec* v = vertices; v; v = v->next) {
    if (v->vertex) growBox(*v->vertex, mn, mx);
  }
}

fpolyrec* farcrec::SidePolygon(bool second) const {
  const int ref = (sides[0].polygon && sides[0].polygon->id != 0) ? 0 : 1;
  fpolyrec* a = sides[ref].polygon;
  if (!a) return nullptr;
  fpolyrec* b = sides[1 - ref].polygon;
  const bool flag = sides[ref].reversed != 0;

  std::vector<std::vector<Pt3d>> loops;
  feGetPolygonLoops(a, loops, true);
  const double area =
      loops.empty() ? 0.0 : gmPolygonArea(loops.front().data(), loops.front().size());

  // Which of A and B the first form gives; the second form gives the other.
  const bool firstIsA = (area < 0.0) != flag;
  return (firstIsA != second) ? a : b;
}

void feGetPolygonLoops(const fpolyrec* polygon, std::vector<std::vector<Pt3d>>& loops,
                       bool skipHoles) {
  loops.clear();
  if (!polygon || !polygon->outer) return;
  loops.push_back(loopPoints(polygon->outer));
  if (skipHoles) return;
  for (const fpolyholerec* h = polygon->holes; h; h = h->next) {
    loops.push_back(loopPoints(h->loop));
  }
}

void feGetArcPoints(const farcrec* arc, std::vector<Pt3d>& pts, int* count) {
  pts.clear();
  if (arc && arc->firstNode && arc->lastNode) {
    pts.push_back(toPt(arc->firstNode));
    for (const fvertexrec* v = arc->vertices; v; v = v->next) {
      if (v->vertex) pts.push_back(toPt(v->vertex));
    }
    pts.push_back(toPt(arc->lastNode));
  }
  if (count) *count = static_cast<int>(pts.size());
}

bool feArcBordersPolygon(const farcrec* arc, const fpolyrec* polygon) {
  return arc && polygon && (arc->sides[0].polygon == polygon || arc->sides[1].polygon == polygon);
}

farcrec* feNextArcAtNode(const farcrec* arc, const fpointrec* node, const fpolyrec* polygon) {
  if (!node || !node->node) return nullptr;
  for (const farclinkrec* link = node->node->arcs; link; link = link->next) {
    if (link->arc && link->arc != arc && feArcBordersPolygon(link->arc, polygon)) return link->arc;
  }
  return nullptr;
}

void feAttachArcToNode(fpointrec* node, farcrec* arc, int end) {
  if (!arc || !node || !node->node || (end != 0 && end != 1)) return;
  (end == 0 ? arc->firstNode : arc->lastNode) = node;
  farclinkrec* link = &arc->links[end];
  link->arc = arc;
  link->next = nullptr;
  farclinkrec** tail = &node->node->arcs;
  while (*tail && *tail != link) tail = &(*tail)->next;
  if (!*tail) *tail = link;
}

}  // namespace uvo
