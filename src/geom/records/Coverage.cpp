// The map coverage as an owner of its feature records, and the edits of its
// points and arcs that keep the links (node arc lists, vertex lists, polygon
// loops, arc groups) consistent.

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <utility>

#include "core/progress/EProgressBar.h"
#include "geom/Services.h"
#include "geom/records/FeatureRecords.h"

namespace uvo {

namespace {

coveragerec* g_activeCoverage = nullptr;

void reportOutOfMemory(const std::string& text) {
  geom::CurrentServices().outOfMemory->ReportOutOfMemory(text);
}

// ---- point lists ----------------------------------------------------------

fpointlisttype& listOf(coveragerec& cov, const fpointrec* p) {
  return p->kind == 'p' ? cov.points : cov.nodes;
}

void appendPoint(fpointlisttype& list, fpointrec* p) {
  p->next = nullptr;
  p->prev = list.last;
  if (list.last) {
    list.last->next = p;
  } else {
    list.first = p;
  }
  list.last = p;
  ++list.count;
}

void unlinkPoint(fpointlisttype& list, fpointrec* p) {
  (p->prev ? p->prev->next : list.first) = p->next;
  (p->next ? p->next->prev : list.last) = p->prev;
  p->next = p->prev = nullptr;
  --list.count;
  list.gaps = 1;
}

void freePoint(fpointrec* p) {
  delete p->node;
  delete p;
}

void appendArc(farclisttype& list, farcrec* a) {
  a->next = nullptr;
  a->prev = list.last;
  if (list.last) {
    list.last->next = a;
  } else {
    list.first = a;
  }
  list.last = a;
  ++list.count;
}

void unlinkArc(farclisttype& list, farcrec* a) {
  (a->prev ? a->prev->next : list.first) = a->next;
  (a->next ? a->next->prev : list.last) = a->prev;
  a->next = a->prev = nullptr;
  --list.count;
  list.gaps = 1;
}

// ---- arcs at nodes --------------------------------------------------------

void detachEnd(farcrec* arc, int end) {
  fpointrec*& node = end == 0 ? arc->firstNode : arc->lastNode;
  farclinkrec* link = &arc->links[end];
  if (node && node->node) {
    for (farclinkrec** cur = &node->node->arcs; *cur; cur = &(*cur)->next) {
      if (*cur == link) {
        *cur = link->next;
        break;
      }
    }
  }
  link->next = nullptr;
  node = nullptr;
}

// The arc's points from its first node to its last.
std::vector<fpointrec*> arcPointRecords(const farcrec* arc) {
  std::vector<fpointrec*> pts;
  pts.push_back(arc->firstNode);
  for (const fvertexrec* v = arc->vertices; v; v = v->next) pts.push_back(v->vertex);
  pts.push_back(arc->lastNode);
  return pts;
}

void freeVertexCells(farcrec* arc) {
  for (fvertexrec* v = arc->vertices; v;) {
    fvertexrec* next = v->next;
    delete v;
    v = next;
  }
  arc->vertices = nullptr;
}

// Replaces the arc's vertex cells by cells for `pts` (allocated by the caller).
void setVertexCells(farcrec* arc, const std::vector<fpointrec*>& pts,
                    std::vector<fvertexrec*>& cells) {
  freeVertexCells(arc);
  fvertexrec* prev = nullptr;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    fvertexrec* c = cells[i];
    c->vertex = pts[i];
    c->prev = prev;
    c->next = nullptr;
    (prev ? prev->next : arc->vertices) = c;
    prev = c;
  }
}

std::vector<fvertexrec*> newCells(std::size_t n) {
  std::vector<fvertexrec*> cells;
  try {
    for (std::size_t i = 0; i < n; ++i) cells.push_back(new fvertexrec);
  } catch (const std::bad_alloc&) {
    for (fvertexrec* c : cells) delete c;
    throw;
  }
  return cells;
}

// ---- polygon loops ----------------------------------------------------------

// The head pointer of the loop of `poly` that holds `cell`, or null.
farcsiderec** loopHeadOf(fpolyrec* poly, const farcsiderec* cell) {
  auto holds = [cell](farcsiderec* head) {
    for (farcsiderec* c = head; c; c = c->next) {
      if (c == cell) return true;
      if (c->next == head) break;
    }
    return false;
  };
  if (holds(poly->outer)) return &poly->outer;
  for (fpolyholerec* h = poly->holes; h; h = h->next) {
    if (holds(h->loop)) return &h->loop;
  }
  return nullptr;
}

std::vector<farcsiderec*> loopCells(farcsiderec* head, bool& ring) {
  std::vector<farcsiderec*> cells;
  ring = false;
  for (farcsiderec* c = head; c; c = c->next) {
    cells.push_back(c);
    if (c->next == head) {
      ring = true;
      break;
    }
  }
  return cells;
}

void relinkLoop(farcsiderec*& head, const std::vector<farcsiderec*>& cells, bool ring) {
  for (std::size_t i = 0; i + 1 < cells.size(); ++i) cells[i]->next = cells[i + 1];
  if (!cells.empty()) cells.back()->next = ring ? cells.front() : nullptr;
  head = cells.empty() ? nullptr : cells.front();
}

void dropEmptyHoles(fpolyrec* poly) {
  for (fpolyholerec** h = &poly->holes; *h;) {
    if (!(*h)->loop) {
      fpolyholerec* gone = *h;
      *h = gone->next;
      delete gone;
    } else {
      h = &(*h)->next;
    }
  }
}

// Takes the cell out of its polygon's loop and frees it.
void unlinkSide(farcsiderec* cell) {
  if (cell->polygon) {
    if (farcsiderec** head = loopHeadOf(cell->polygon, cell)) {
      bool ring = false;
      std::vector<farcsiderec*> cells = loopCells(*head, ring);
      cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
      relinkLoop(*head, cells, ring);
      dropEmptyHoles(cell->polygon);
    }
  }
  cell->polygon = nullptr;
  cell->reversed = 255;
  cell->next = nullptr;
}

// Puts `added` into the loop of `cell` beside it: after it when `after`.
void insertSide(farcsiderec* cell, farcsiderec* added, bool after) {
  added->polygon = cell->polygon;
  added->reversed = cell->reversed;
  farcsiderec** head = loopHeadOf(cell->polygon, cell);
  if (!head) return;
  bool ring = false;
  std::vector<farcsiderec*> cells = loopCells(*head, ring);
  auto at = std::find(cells.begin(), cells.end(), cell);
  cells.insert(after ? at + 1 : at, added);
  relinkLoop(*head, cells, ring);
}

void removeFromGroups(coveragerec& cov, const farcrec* arc) {
  for (farcgrouprec* g = cov.arcGroups.first; g; g = g->next) {
    for (farcgroupmember** m = &g->members; *m;) {
      if ((*m)->arc == arc) {
        farcgroupmember* gone = *m;
        *m = gone->next;
        delete gone;
      } else {
        m = &(*m)->next;
      }
    }
  }
}

// Frees the arc record and its vertex cells and points; the arc must already
// be out of node lists, loops and groups.
void freeArc(coveragerec& cov, farcrec* arc, bool withVertexPoints) {
  if (withVertexPoints) {
    for (fvertexrec* v = arc->vertices; v; v = v->next) {
      if (v->vertex) {
        unlinkPoint(cov.nodes, v->vertex);
        freePoint(v->vertex);
      }
    }
  }
  freeVertexCells(arc);
  unlinkArc(cov.arcs, arc);
  delete arc;
}

void detachArc(coveragerec& cov, farcrec* arc) {
  for (farcsiderec& side : arc->sides) unlinkSide(&side);
  detachEnd(arc, 0);
  detachEnd(arc, 1);
  removeFromGroups(cov, arc);
}

bool sameArcGeometry(const farcrec* a, const farcrec* b) {
  const std::vector<fpointrec*> pa = arcPointRecords(a);
  const std::vector<fpointrec*> pb = arcPointRecords(b);
  if (pa.size() != pb.size()) return false;
  // An arc whose ends are hidden (null) repeats only an arc with the same
  // null ends.
  auto same = [](const fpointrec* p, const fpointrec* q) {
    return p == q || (p && q && p->x == q->x && p->y == q->y && p->z == q->z);
  };
  return std::equal(pa.begin(), pa.end(), pb.begin(), same) ||
         std::equal(pa.begin(), pa.end(), pb.rbegin(), same);
}

template <class T>
std::shared_ptr<T> copyAttributes(const std::shared_ptr<T>& from) {
  return from ? std::make_shared<T>(*from) : std::make_shared<T>();
}

}  // namespace

// ---- coverage ----------------------------------------------------------------

coveragerec::~coveragerec() {
  Clear();
  if (g_activeCoverage == this) g_activeCoverage = nullptr;
}

void coveragerec::SetName(const std::string& name) {
  m_name = name;
  std::string kept = geom::CurrentServices().coverageTree->Renamed(this, name);
  if (!kept.empty()) m_name = std::move(kept);
}

void coveragerec::Clear() {
  for (farcgrouprec* g = arcGroups.first; g;) {
    for (farcgroupmember* m = g->members; m;) {
      farcgroupmember* next = m->next;
      delete m;
      m = next;
    }
    farcgrouprec* next = g->next;
    delete g;
    g = next;
  }
  arcGroups = farcgrouplisttype();
  for (fpolyrec* p = polygons.first; p;) {
    for (fpolyholerec* h = p->holes; h;) {
      fpolyholerec* next = h->next;
      delete h;
      h = next;
    }
    fpolyrec* next = p->next;
    delete p;
    p = next;
  }
  polygons = fpolylisttype();
  for (farcrec* a = arcs.first; a;) {
    farcrec* next = a->next;
    freeVertexCells(a);
    delete a;
    a = next;
  }
  arcs = farclisttype();
  for (fpointlisttype* list : {&nodes, &points}) {
    for (fpointrec* p = list->first; p;) {
      fpointrec* next = p->next;
      freePoint(p);
      p = next;
    }
    *list = fpointlisttype();
  }
}

void feSetActiveCoverage(coveragerec* coverage, bool refresh) {
  g_activeCoverage = coverage;
  if (refresh && coverage) geom::CurrentServices().coverageTree->Activated(coverage);
}

coveragerec* feActiveCoverage() { return g_activeCoverage; }

// ---- points ------------------------------------------------------------------

fpointrec* feNewFeaturePointRef(coveragerec* coverage, fpointrec*& point, char kind,
                                const Pt3d& location) {
  point = nullptr;
  if (!coverage || (kind != 'n' && kind != 'p')) return nullptr;
  fpointrec* p = nullptr;
  try {
    p = new fpointrec;
    p->node = new fpointnoderec;
    p->node->attributes = std::make_shared<fnodeattrec>();
  } catch (const std::bad_alloc&) {
    if (p) freePoint(p);
    reportOutOfMemory("Out of memory in feNewFeaturePointRef");
    return nullptr;
  }
  p->node->id = coverage->nextPointId++;
  p->x = location.x;
  p->y = location.y;
  p->z = location.z;
  p->kind = kind;
  p->coverage = coverage;
  appendPoint(listOf(*coverage, p), p);
  point = p;
  return p;
}

bool feRemovePoint(coveragerec* coverage, fpointrec* point, farcrec* arc, fvertexrec* vertex) {
  if (!coverage || !point) return false;
  if (point->node && point->node->arcs) return false;
  if (!vertex && point->kind == 'v') {
    // Find the cell that still holds the vertex so no arc keeps it.
    for (farcrec* a = coverage->arcs.first; a && !vertex; a = a->next) {
      for (fvertexrec* v = a->vertices; v; v = v->next) {
        if (v->vertex == point) {
          arc = a;
          vertex = v;
          break;
        }
      }
    }
  }
  if (arc && vertex) {
    (vertex->prev ? vertex->prev->next : arc->vertices) = vertex->next;
    if (vertex->next) vertex->next->prev = vertex->prev;
    delete vertex;
  }
  unlinkPoint(listOf(*coverage, point), point);
  freePoint(point);
  return true;
}

// ---- arcs ----------------------------------------------------------------------

farcrec* feNewFeatureArc(coveragerec* coverage, fpointrec* firstNode, fpointrec* lastNode) {
  if (!coverage) return nullptr;
  farcrec* arc = nullptr;
  try {
    arc = new farcrec(coverage, std::make_shared<farcattrec>());
  } catch (const std::bad_alloc&) {
    delete arc;
    reportOutOfMemory("Out of memory in feNewFeatureArc");
    return nullptr;
  }
  arc->id = coverage->nextArcId++;
  appendArc(coverage->arcs, arc);
  if (firstNode) feAttachArcToNode(firstNode, arc, 0);
  if (lastNode) feAttachArcToNode(lastNode, arc, 1);
  return arc;
}

fpointrec* feInsertVertex(coveragerec* coverage, farcrec* arc, fvertexrec*& vertex, const Pt3d& pt,
                          bool snap) {
  if (!coverage || !arc) return nullptr;
  fpointrec* p = nullptr;
  fvertexrec* cell = nullptr;
  try {
    p = new fpointrec;
    cell = new fvertexrec;
  } catch (const std::bad_alloc&) {
    delete p;
    reportOutOfMemory("feInsertVertex");
    return nullptr;
  }
  p->kind = 'v';
  p->coverage = coverage;
  p->x = pt.x;
  p->y = pt.y;
  p->z = pt.z;
  cell->vertex = p;
  if (vertex) {
    cell->prev = vertex;
    cell->next = vertex->next;
    if (vertex->next) vertex->next->prev = cell;
    vertex->next = cell;
  } else {
    cell->next = arc->vertices;
    if (arc->vertices) arc->vertices->prev = cell;
    arc->vertices = cell;
  }
  if (snap) {
    const fpointrec* a = cell->prev ? cell->prev->vertex : arc->firstNode;
    const fpointrec* b = cell->next ? cell->next->vertex : arc->lastNode;
    if (a && b) {
      const double dx = b->x - a->x, dy = b->y - a->y;
      const double len2 = dx * dx + dy * dy;
      const double t =
          len2 > 0.0 ? std::clamp(((p->x - a->x) * dx + (p->y - a->y) * dy) / len2, 0.0, 1.0) : 0.0;
      p->x = a->x + t * dx;
      p->y = a->y + t * dy;
    }
  }
  appendPoint(coverage->nodes, p);
  vertex = cell;
  return p;
}

void feDeleteArc(coveragerec* coverage, farcrec* arc, bool removeLooseNodes) {
  if (!coverage || !arc) return;
  fpointrec* ends[2] = {arc->firstNode, arc->lastNode};
  detachArc(*coverage, arc);
  freeArc(*coverage, arc, true);
  if (!removeLooseNodes) return;
  if (ends[1] == ends[0]) ends[1] = nullptr;
  for (fpointrec* node : ends) {
    if (node && node->node && !node->node->arcs) feRemovePoint(coverage, node);
  }
}

bool feRelinkNodeArcs(fpointrec* node) {
  if (!node || !node->node || node->kind != 'n' || !node->coverage) return false;
  coveragerec& cov = *node->coverage;
  std::vector<farcrec*> arcs;
  for (farclinkrec* link = node->node->arcs; link; link = link->next) arcs.push_back(link->arc);
  if (arcs.empty()) return feRemovePoint(&cov, node);
  if (arcs.size() != 2 || arcs[0] == arcs[1]) return false;
  farcrec* keep = arcs[0];
  farcrec* other = arcs[1];
  // The kept arc is never reversed: the other arc's points go after it when
  // it ends at the node, before it when it starts there.
  std::vector<fpointrec*> pk = arcPointRecords(keep);
  std::vector<fpointrec*> po = arcPointRecords(other);
  const bool append = keep->lastNode == node;
  if ((other->firstNode == node) != append) std::reverse(po.begin(), po.end());
  std::vector<fpointrec*> seq = append ? pk : po;
  const std::vector<fpointrec*>& rest = append ? po : pk;
  seq.insert(seq.end(), rest.begin() + 1, rest.end());
  std::vector<fpointrec*> inner(seq.begin() + 1, seq.end() - 1);
  std::vector<fvertexrec*> cells;
  try {
    cells = newCells(inner.size());
  } catch (const std::bad_alloc&) {
    reportOutOfMemory("feRelinkNodeArcs");
    return false;
  }
  fpointrec* first = seq.front();
  fpointrec* last = seq.back();
  detachArc(cov, other);
  detachEnd(keep, 0);
  detachEnd(keep, 1);
  freeArc(cov, other, false);  // its vertex points move to the kept arc
  setVertexCells(keep, inner, cells);
  feAttachArcToNode(first, keep, 0);
  feAttachArcToNode(last, keep, 1);
  delete node->node;
  node->node = nullptr;
  node->kind = 'v';
  node->selected = 0;
  return true;
}

int feRelinkSelectedNodes(coveragerec* coverage) {
  if (!coverage) coverage = g_activeCoverage;
  if (!coverage) return 0;
  std::vector<fpointrec*> touched;
  for (fpointrec* p = coverage->nodes.first; p; p = p->next) {
    if (p->kind == 'n' && p->selected) touched.push_back(p);
  }
  int removed = 0;
  for (fpointrec* p : touched) {
    p->selected = 0;
    if (feRelinkNodeArcs(p)) ++removed;
  }
  return removed;
}

farcrec* feSplitArcAtVertex(coveragerec* coverage, farcrec* arc, fvertexrec* cell) {
  if (!coverage || !arc || !cell || !cell->vertex || !arc->firstNode || !arc->lastNode)
    return nullptr;
  fvertexrec* owned = arc->vertices;
  while (owned && owned != cell) owned = owned->next;
  if (!owned) return nullptr;
  fpointrec* p = cell->vertex;
  fpointnoderec* nodeRec = nullptr;
  try {
    nodeRec = new fpointnoderec;
    nodeRec->attributes = std::make_shared<fnodeattrec>();
  } catch (const std::bad_alloc&) {
    delete nodeRec;
    reportOutOfMemory("Out of memory in feSplitArcAtVertex");
    return nullptr;
  }
  farcrec* tail = feNewFeatureArc(coverage);
  if (!tail) {
    delete nodeRec;
    return nullptr;
  }
  try {
    if (arc->attributes) tail->attributes = std::make_shared<farcattrec>(*arc->attributes);
  } catch (const std::bad_alloc&) {
  }
  tail->traceFlags = arc->traceFlags;
  tail->elevation = arc->elevation;
  tail->frontFlags = arc->frontFlags;
  tail->selected = arc->selected;
  tail->shown = arc->shown;
  // The vertex turns into a node in place, so its place in the node list
  // (and every pointer to it) stays.
  nodeRec->id = coverage->nextPointId++;
  p->node = nodeRec;
  p->kind = 'n';
  // The cells after the vertex move to the new arc as they are.
  tail->vertices = cell->next;
  if (tail->vertices) tail->vertices->prev = nullptr;
  (cell->prev ? cell->prev->next : arc->vertices) = nullptr;
  delete cell;
  fpointrec* oldLast = arc->lastNode;
  detachEnd(arc, 1);
  feAttachArcToNode(p, arc, 1);
  feAttachArcToNode(p, tail, 0);
  feAttachArcToNode(oldLast, tail, 1);
  for (int k = 0; k < 2; ++k) {
    farcsiderec* side = &arc->sides[k];
    // A forward traversal meets the tail after the head.
    if (side->polygon) insertSide(side, &tail->sides[k], side->reversed == 0);
  }
  for (farcgrouprec* g = coverage->arcGroups.first; g; g = g->next) {
    for (farcgroupmember* m = g->members; m; m = m->next) {
      if (m->arc == arc) {
        try {
          m->next = new farcgroupmember{tail, m->next};
          tail->grouped = 1;
        } catch (const std::bad_alloc&) {
          reportOutOfMemory("Out of memory in feSplitArcAtVertex");
        }
        break;
      }
    }
  }
  return tail;
}

int feRemoveDuplicateArcs(coveragerec* coverage, bool showProgress,
                          const std::function<bool(const farcrec*)>& keep) {
  if (!coverage) return 0;
  // Progress as the fraction of arcs compared with the rest.
  EProgressBar progress;
  const double total = coverage->arcs.count;
  double done = 0.0;
  if (showProgress) progress.BeginStage("Removing duplicate arcs...");
  int removed = 0;
  for (farcrec* a = coverage->arcs.first; a; a = a->next) {
    if (showProgress) progress.SetPosition(done++ / total);
    for (farcrec* b = a->next; b;) {
      farcrec* next = b->next;
      if (sameArcGeometry(a, b) && !(keep && keep(b))) {
        feDeleteArc(coverage, b);
        ++removed;
      }
      b = next;
    }
  }
  if (showProgress) progress.EndStage();
  return removed;
}

std::unique_ptr<coveragerec> feCopyCoverage(const coveragerec* coverage) {
  if (!coverage) return nullptr;
  auto copy = std::make_unique<coveragerec>(coverage->GetName());
  copy->nextPointId = coverage->nextPointId;
  copy->nextArcId = coverage->nextArcId;
  std::map<const fpointrec*, fpointrec*> pointMap;
  for (const fpointlisttype* from : {&coverage->nodes, &coverage->points}) {
    fpointlisttype& to = from == &coverage->nodes ? copy->nodes : copy->points;
    for (const fpointrec* p = from->first; p; p = p->next) {
      auto* q = new fpointrec;
      q->workFlags = p->workFlags;
      q->x = p->x;
      q->y = p->y;
      q->z = p->z;
      q->coverage = copy.get();
      q->shown = p->shown;
      q->kind = p->kind;
      q->selected = p->selected;
      if (p->node) {
        q->node = new fpointnoderec;
        q->node->id = p->node->id;
        q->node->attributes = copyAttributes(p->node->attributes);
      }
      appendPoint(to, q);
      pointMap[p] = q;
    }
    to.gaps = from->gaps;
  }
  std::map<const fpolyrec*, fpolyrec*> polyMap;
  for (const fpolyrec* p = coverage->polygons.first; p; p = p->next) {
    auto* q = new fpolyrec;
    q->id = p->id;
    std::copy(std::begin(p->label), std::end(p->label), std::begin(q->label));
    q->coverage = copy.get();
    q->attributes = copyAttributes(p->attributes);
    q->workMark = p->workMark;
    q->state = p->state;
    q->selected = p->selected;
    q->prev = copy->polygons.last;
    (q->prev ? q->prev->next : copy->polygons.first) = q;
    copy->polygons.last = q;
    ++copy->polygons.count;
    polyMap[p] = q;
  }
  copy->polygons.gaps = coverage->polygons.gaps;
  std::map<const farcrec*, farcrec*> arcMap;
  for (const farcrec* a = coverage->arcs.first; a; a = a->next) {
    auto* b = new farcrec(copy.get(), copyAttributes(a->attributes));
    b->id = a->id;
    std::copy(std::begin(a->midpoint), std::end(a->midpoint), std::begin(b->midpoint));
    b->selected = a->selected;
    b->shown = a->shown;
    b->traceFlags = a->traceFlags;
    b->grouped = a->grouped;
    b->elevation = a->elevation;
    b->frontFlags = a->frontFlags;
    b->firstNode = a->firstNode ? pointMap.at(a->firstNode) : nullptr;
    b->lastNode = a->lastNode ? pointMap.at(a->lastNode) : nullptr;
    fvertexrec* prev = nullptr;
    for (const fvertexrec* v = a->vertices; v; v = v->next) {
      auto* c = new fvertexrec;
      c->vertex = v->vertex ? pointMap.at(v->vertex) : nullptr;
      c->prev = prev;
      (prev ? prev->next : b->vertices) = c;
      prev = c;
    }
    appendArc(copy->arcs, b);
    arcMap[a] = b;
  }
  copy->arcs.gaps = coverage->arcs.gaps;
  // Node arc lists in their original order: the first arc found at a node
  // decides walks round polygons.
  for (const fpointlisttype* from : {&coverage->nodes, &coverage->points}) {
    for (const fpointrec* p = from->first; p; p = p->next) {
      if (!p->node) continue;
      for (const farclinkrec* link = p->node->arcs; link; link = link->next) {
        const farcrec* a = link->arc;
        const int end = static_cast<int>(link - a->links);
        feAttachArcToNode(pointMap.at(p), arcMap.at(a), end);
      }
    }
  }
  auto cellOf = [&arcMap](const farcsiderec* c) -> farcsiderec* {
    if (!c) return nullptr;
    return &arcMap.at(c->arc)->sides[c - c->arc->sides];
  };
  for (const farcrec* a = coverage->arcs.first; a; a = a->next) {
    farcrec* b = arcMap.at(a);
    for (int k = 0; k < 2; ++k) {
      const farcsiderec& from = a->sides[k];
      b->sides[k].polygon = from.polygon ? polyMap.at(from.polygon) : nullptr;
      b->sides[k].reversed = from.reversed;
      b->sides[k].next = cellOf(from.next);
    }
  }
  for (const fpolyrec* p = coverage->polygons.first; p; p = p->next) {
    fpolyrec* q = polyMap.at(p);
    q->outer = cellOf(p->outer);
    fpolyholerec** tail = &q->holes;
    for (const fpolyholerec* h = p->holes; h; h = h->next) {
      *tail = new fpolyholerec{cellOf(h->loop), nullptr};
      tail = &(*tail)->next;
    }
  }
  farcgrouprec** gtail = &copy->arcGroups.first;
  for (const farcgrouprec* g = coverage->arcGroups.first; g; g = g->next) {
    auto* h = new farcgrouprec;
    h->id = g->id;
    h->selected = g->selected;
    h->coverage = copy.get();
    h->attributes = copyAttributes(g->attributes);
    farcgroupmember** mtail = &h->members;
    for (const farcgroupmember* m = g->members; m; m = m->next) {
      *mtail = new farcgroupmember{m->arc ? arcMap.at(m->arc) : nullptr, nullptr};
      mtail = &(*mtail)->next;
    }
    *gtail = h;
    gtail = &h->next;
    ++copy->arcGroups.count;
  }
  copy->arcGroups.gaps = coverage->arcGroups.gaps;
  return copy;
}

}  // namespace uvo
