#include "features/base/FeatureCleaning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/progress/EProgressBar.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/search/UniformGrid.h"

namespace uvo {

namespace {

coveragerec* coverageOr(coveragerec* coverage) { return coverage ? coverage : feActiveCoverage(); }

bool hasEnds(const farcrec* arc) { return arc->firstNode && arc->lastNode; }

// A node may still list arcs whose ends a caller has hidden (cleared) for
// the time of a clean; such a node must not be deleted or moved, since the
// arcs get it back afterwards.
bool hasHiddenLinks(const fpointrec* p) {
  if (!p->node) return false;
  for (const farclinkrec* l = p->node->arcs; l; l = l->next) {
    if (!hasEnds(l->arc)) return true;
  }
  return false;
}

// The distinct arcs listed at the node (a closed arc is listed twice).
std::vector<farcrec*> arcsAt(const fpointrec* p) {
  std::vector<farcrec*> arcs;
  if (!p || !p->node) return arcs;
  for (const farclinkrec* l = p->node->arcs; l; l = l->next) {
    if (std::find(arcs.begin(), arcs.end(), l->arc) == arcs.end()) arcs.push_back(l->arc);
  }
  return arcs;
}

double arcLength(const farcrec* arc) {
  double len = 0.0;
  const fpointrec* prev = arc->firstNode;
  for (const fvertexrec* v = arc->vertices;; v = v->next) {
    const fpointrec* cur = v ? v->vertex : arc->lastNode;
    len += std::hypot(cur->x - prev->x, cur->y - prev->y);
    if (!v) break;
    prev = cur;
  }
  return len;
}

// Merges node `p` into node `into`: p's arcs end at `into` instead and p is
// deleted. Straight arcs that joined the two shrink to nothing and are
// deleted; `vanishing` (may be empty) is told each before it goes.
template <class F>
void mergeNodes(coveragerec& cov, fpointrec* p, fpointrec* into, F vanishing) {
  const std::vector<farcrec*> moved = arcsAt(p);
  farclinkrec* link = p->node->arcs;
  p->node->arcs = nullptr;
  while (link) {
    farclinkrec* next = link->next;
    farcrec* arc = link->arc;
    const int end = static_cast<int>(link - arc->links);
    (end == 0 ? arc->firstNode : arc->lastNode) = nullptr;
    link->next = nullptr;
    feAttachArcToNode(into, arc, end);
    link = next;
  }
  for (farcrec* arc : moved) {
    if (arc->firstNode == into && arc->lastNode == into && !arc->vertices) {
      vanishing(arc);
      feDeleteArc(&cov, arc, false);
    }
  }
  feRemovePoint(&cov, p);
}

// ---- vertex map: the arc and cell of every vertex ---------------------------

struct VertexPlace {
  farcrec* arc = nullptr;
  fvertexrec* cell = nullptr;
};

class VertexMap {
 public:
  explicit VertexMap(coveragerec& cov) {
    for (farcrec* a = cov.arcs.first; a; a = a->next) own(a, a->vertices);
  }
  VertexPlace find(const fpointrec* p) const {
    auto it = m_places.find(p);
    return it == m_places.end() ? VertexPlace() : it->second;
  }
  void erase(const fpointrec* p) { m_places.erase(p); }
  void own(farcrec* arc, fvertexrec* from) {
    for (fvertexrec* v = from; v; v = v->next) m_places[v->vertex] = {arc, v};
  }
  // Turns the vertex into a node; false when that failed.
  bool makeNode(coveragerec& cov, fpointrec* p) {
    const VertexPlace place = find(p);
    if (!place.arc) return false;
    farcrec* tail = feSplitArcAtVertex(&cov, place.arc, place.cell);
    if (!tail) return false;
    erase(p);
    own(tail, tail->vertices);
    return true;
  }

 private:
  std::unordered_map<const fpointrec*, VertexPlace> m_places;
};

// ---- the arc intersector -------------------------------------------------------

struct Segment {
  farcrec* arc = nullptr;
  fpointrec* a = nullptr;  // first end point in the arc's direction
  fpointrec* b = nullptr;
  fvertexrec* cellA = nullptr;  // null for an end node
  fvertexrec* cellB = nullptr;
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
};

// Where a meeting point falls on one segment.
struct Spot {
  int which = 2;  // 0 the first end point, 1 the second, 2 a new vertex
  bool move = false;
};

Pt3d at(const fpointrec* p) { return Pt3d(p->x, p->y, p->z); }

class ArcIntersector {
 public:
  ArcIntersector(coveragerec& cov, double tolerance, bool selectedOnly)
      : m_cov(cov), m_tol(std::max(tolerance, 0.0)), m_selectedOnly(selectedOnly) {}

  int run() {
    std::size_t segments = 0;
    for (farcrec* a = m_cov.arcs.first; a; a = a->next) {
      if (!usable(a)) continue;
      queueArc(a, -std::numeric_limits<double>::infinity());
      segments += static_cast<std::size_t>(a->PointCount() - 1);
    }
    // Every mend either joins two points or splits an overlap, so this many
    // mends means the tolerance keeps making new meetings; stop there.
    const std::size_t limit = 20 * segments + 1000;
    int mended = 0;
    while (!m_queue.empty() && static_cast<std::size_t>(mended) < limit) {
      const Key takenKey = m_queue.begin()->first;
      const Segment taken = m_queue.begin()->second;
      m_queue.erase(m_queue.begin());
      for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        const Segment& other = it->second;
        if (other.x0 - taken.x1 > m_tol) break;
        double x = 0.0, y = 0.0;
        if (!meeting(taken, other, x, y)) continue;
        const Segment compared = other;  // the queue changes in mend
        if (mend(taken, compared, x, y, takenKey.first)) {
          ++mended;
          break;
        }
        if (m_failed) return mended;
      }
      if (m_failed) break;
    }
    return mended;
  }

 private:
  using Key = std::pair<double, std::uint64_t>;

  // Arcs whose end nodes a caller has cleared (the paving run hides its
  // user arcs that way) take no part: they are never split or joined.
  bool usable(const farcrec* arc) const {
    return hasEnds(arc) && (!m_selectedOnly || arc->selected);
  }

  void queueArc(farcrec* arc, double fromX) {
    fpointrec* prev = arc->firstNode;
    fvertexrec* prevCell = nullptr;
    for (fvertexrec* c = arc->vertices;; c = c->next) {
      fpointrec* cur = c ? c->vertex : arc->lastNode;
      Segment s;
      s.arc = arc;
      s.a = prev;
      s.b = cur;
      s.cellA = prevCell;
      s.cellB = c;
      s.x0 = std::min(prev->x, cur->x);
      s.x1 = std::max(prev->x, cur->x);
      s.y0 = std::min(prev->y, cur->y);
      s.y1 = std::max(prev->y, cur->y);
      if (s.x0 >= fromX) {
        const Key key{s.x0, m_serial++};
        m_queue.emplace(key, s);
        m_keys[arc].push_back(key);
      }
      if (!c) break;
      prev = cur;
      prevCell = c;
    }
  }

  void dropArc(const farcrec* arc) {
    auto it = m_keys.find(arc);
    if (it == m_keys.end()) return;
    for (const Key& k : it->second) m_queue.erase(k);
    m_keys.erase(it);
  }

  Spot spotOn(const Segment& s, double x, double y) const {
    const double len = std::hypot(s.b->x - s.a->x, s.b->y - s.a->y);
    const double da = std::hypot(x - s.a->x, y - s.a->y);
    const double db = std::hypot(x - s.b->x, y - s.b->y);
    Spot spot;
    if (da <= m_tol) {
      spot.which = 0;
      spot.move = da > 0.0 && db >= len;  // beyond the first end point
    } else if (db <= m_tol) {
      spot.which = 1;
      spot.move = db > 0.0 && da >= len;
    }
    return spot;
  }

  static fpointrec* endOf(const Segment& s, const Spot& spot) {
    return spot.which == 0 ? s.a : spot.which == 1 ? s.b : nullptr;
  }

  // True when the point would give the two segments one and the same
  // existing feature point: nothing to mend there.
  bool sameSpot(const Segment& t, const Segment& s, double x, double y) const {
    const fpointrec* p = endOf(t, spotOn(t, x, y));
    return p && p == endOf(s, spotOn(s, x, y));
  }

  bool meeting(const Segment& t, const Segment& s, double& x, double& y) const {
    const bool shared = t.a == s.a || t.a == s.b || t.b == s.a || t.b == s.b;
    const Pt3d A = at(t.a), B = at(t.b), C = at(s.a), D = at(s.b);
    if (!shared) {
      if (s.y1 - t.y0 < -m_tol || t.y1 - s.y0 < -m_tol) return false;
      if (gmSegmentIntersection(A, B, C, D, &x, &y, nullptr, nullptr, m_tol)) return true;
    }
    // Segments running along each other.
    if (!gmPointOnLine(A, B, C.x, C.y, m_tol) || !gmPointOnLine(A, B, D.x, D.y, m_tol))
      return false;
    const double dx = B.x - A.x, dy = B.y - A.y;
    const double len2 = dx * dx + dy * dy;
    double c = 0.0, d = 0.0;
    if (std::sqrt(len2) > m_tol) {
      c = ((C.x - A.x) * dx + (C.y - A.y) * dy) / len2;
      d = ((D.x - A.x) * dx + (D.y - A.y) * dy) / len2;
    }
    const Pt3d* first = nullptr;
    if (d > c && c < 1.0 && d > 0.0) {
      first = c < 0.0 ? &A : c > 0.0 ? &C : &D;
    } else if (d <= c && d < 1.0 && c > 0.0) {
      first = (std::fabs(d) <= 1e-6 && c < 1.0) ? &C : &D;
    } else {
      return false;
    }
    // The meeting point must lie on both segments and must mend something:
    // a point of the chosen rule that lies beyond the overlap (D beyond B
    // when both leave A, for instance) would fold an arc back on itself, so
    // the overlap's other end points are tried next.
    const double len = std::sqrt(len2);
    const double slack = len > 0.0 ? m_tol / len : 0.0;
    const double lo = std::max(std::min(c, d), 0.0) - slack;
    const double hi = std::min(std::max(c, d), 1.0) + slack;
    const std::pair<const Pt3d*, double> candidates[] = {{first, first == &A   ? 0.0
                                                                 : first == &C ? c
                                                                               : d},
                                                         {&A, 0.0},
                                                         {&B, 1.0},
                                                         {&C, c},
                                                         {&D, d}};
    for (const auto& [p, param] : candidates) {
      if (param < lo || param > hi) continue;
      if (sameSpot(t, s, p->x, p->y)) continue;
      x = p->x;
      y = p->y;
      return true;
    }
    return false;
  }

  // The feature point for the meeting on the segment: an end point (moved
  // onto the meeting point when that lies beyond it) or a new vertex.
  fpointrec* pointOn(const Segment& s, const Spot& spot, double x, double y) {
    if (fpointrec* p = endOf(s, spot)) {
      if (spot.move && !hasHiddenLinks(p)) {
        p->x = x;
        p->y = y;
      }
      return p;
    }
    const double len = std::hypot(s.b->x - s.a->x, s.b->y - s.a->y);
    const double f = len > 0.0 ? std::hypot(x - s.a->x, y - s.a->y) / len : 0.0;
    const Pt3d pt(s.a->x + f * (s.b->x - s.a->x), s.a->y + f * (s.b->y - s.a->y),
                  s.a->z + f * (s.b->z - s.a->z));
    fvertexrec* cell = s.cellA;
    fpointrec* v = feInsertVertex(&m_cov, s.arc, cell, pt);
    if (v) m_newCells[v] = {s.arc, cell};
    return v;
  }

  // The arc and cell holding vertex p, which lay on `arc` before any split
  // of this mend.
  VertexPlace placeOf(const fpointrec* p, farcrec* arc, fvertexrec* cell,
                      const std::vector<farcrec*>& pieces) const {
    for (farcrec* piece : pieces) {
      for (fvertexrec* v = piece->vertices; v; v = v->next) {
        if (v == cell) return {piece, cell};
      }
    }
    (void)p;
    return {arc, cell};
  }

  bool mend(const Segment& t, const Segment& s, double x, double y, double takenX) {
    const Spot spot1 = spotOn(t, x, y);
    const Spot spot2 = spotOn(s, x, y);
    fpointrec* end1 = endOf(t, spot1);
    fpointrec* end2 = endOf(s, spot2);
    if (end1 && end1 == end2) return false;
    const bool hidden1 = end1 && hasHiddenLinks(end1);
    const bool hidden2 = end2 && hasHiddenLinks(end2);
    if (hidden1 && hidden2) return false;

    dropArc(t.arc);
    dropArc(s.arc);
    m_newCells.clear();
    fpointrec* p1 = pointOn(t, spot1, x, y);
    fpointrec* p2 = p1 ? pointOn(s, spot2, x, y) : nullptr;
    if (!p1 || !p2) {
      m_failed = true;
      return false;
    }
    auto cellOf = [this](const Segment& seg, const fpointrec* p) -> fvertexrec* {
      if (p == seg.a) return seg.cellA;
      if (p == seg.b) return seg.cellB;
      auto it = m_newCells.find(p);
      return it == m_newCells.end() ? nullptr : it->second.cell;
    };
    std::vector<farcrec*> pieces;
    if (p1->kind == 'v') {
      farcrec* tail = feSplitArcAtVertex(&m_cov, t.arc, cellOf(t, p1));
      if (!tail) {
        m_failed = true;
        return false;
      }
      pieces.push_back(tail);
    }
    if (p2->kind == 'v') {
      // With an arc that crosses itself the second point may now be on the
      // piece split off just above.
      const VertexPlace place = placeOf(p2, s.arc, cellOf(s, p2), pieces);
      if (!feSplitArcAtVertex(&m_cov, place.arc, place.cell)) {
        m_failed = true;
        return false;
      }
    }
    for (fpointrec* p : {p1, p2}) {
      for (farcrec* arc : arcsAt(p)) dropArc(arc);
    }
    fpointrec* from = p1;
    fpointrec* into = p2;
    if (hasHiddenLinks(from)) std::swap(from, into);
    mergeNodes(m_cov, from, into, [this](farcrec* arc) { dropArc(arc); });

    // A straight arc that repeats an earlier straight arc at the node goes.
    std::vector<farcrec*> here = arcsAt(into);
    std::vector<farcrec*> kept;
    for (farcrec* arc : here) {
      bool repeat = false;
      if (!arc->vertices && hasEnds(arc) && arc->firstNode != arc->lastNode) {
        for (const farcrec* earlier : kept) {
          if (!earlier->vertices && hasEnds(earlier) &&
              ((earlier->firstNode == arc->firstNode && earlier->lastNode == arc->lastNode) ||
               (earlier->firstNode == arc->lastNode && earlier->lastNode == arc->firstNode))) {
            repeat = true;
            break;
          }
        }
      }
      if (repeat) {
        dropArc(arc);
        feDeleteArc(&m_cov, arc, false);
      } else {
        kept.push_back(arc);
      }
    }
    for (farcrec* arc : kept) {
      if (usable(arc)) queueArc(arc, takenX);
    }
    return true;
  }

  coveragerec& m_cov;
  double m_tol;
  bool m_selectedOnly;
  bool m_failed = false;
  std::uint64_t m_serial = 0;
  // Ordered by smallest x; ties in the order queued.
  std::map<Key, Segment> m_queue;
  std::unordered_map<const farcrec*, std::vector<Key>> m_keys;
  std::unordered_map<const fpointrec*, VertexPlace> m_newCells;
};

// ---- duplicate points ------------------------------------------------------------

// Grid of the recorded points with cells one tolerance wide, so a match
// (strictly closer than the tolerance in x and in y) is in one of the nine
// cells around a point. Only occupied cells are kept: the tolerance may be
// tiny against the coverage's extent.
class PointGrid {
 public:
  PointGrid(double xmin, double ymin, double tol) : m_tol(tol) {
    m_grid.ResetUnbounded(xmin, ymin, tol);
  }

  // The earliest recorded point strictly within the tolerance, or null.
  fpointrec* find(const fpointrec* p) const {
    const std::int64_t cx = m_grid.Col(p->x), cy = m_grid.Row(p->y);
    const Entry* best = nullptr;
    m_grid.VisitBlock(
        cx - 1, cy - 1, cx + 1, cy + 1, [&](std::int64_t, std::int64_t, const auto& a_cell) {
          for (const Entry& e : a_cell) {
            if (std::fabs(e.point->x - p->x) < m_tol && std::fabs(e.point->y - p->y) < m_tol &&
                (!best || e.order < best->order)) {
              best = &e;
            }
          }
        });
    return best ? best->point : nullptr;
  }

  // Points beyond 1e15 cells from the origin share the outermost cell; the
  // strict test still decides.
  void record(fpointrec* p) { m_grid.Insert(p->x, p->y, {p, m_count++}); }

 private:
  struct Entry {
    fpointrec* point;
    std::uint64_t order;
  };

  double m_tol;
  std::uint64_t m_count = 0;
  UniformGrid<Entry> m_grid;
};

bool neighbours(const VertexPlace& place, const fpointrec* other) {
  return (place.cell->prev && place.cell->prev->vertex == other) ||
         (place.cell->next && place.cell->next->vertex == other);
}

}  // namespace

int feRemoveDuplicatePoints(double tolerance, coveragerec* coverage) {
  coverage = coverageOr(coverage);
  if (!coverage) return 0;
  coveragerec& cov = *coverage;
  int removed = 0;
  if (tolerance > 0.0 && cov.nodes.count + cov.points.count > 1) {
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    for (const fpointlisttype* list : {&cov.nodes, &cov.points}) {
      for (const fpointrec* p = list->first; p; p = p->next) {
        xmin = std::min(xmin, p->x);
        ymin = std::min(ymin, p->y);
      }
    }
    PointGrid grid(xmin, ymin, tolerance);
    VertexMap vertices(cov);
    EProgressBar bar;
    const bool progress = cov.nodes.count + cov.points.count > 500;
    if (progress) bar.BeginStage("Removing duplicate nodes and vertices.");
    for (fpointrec* p = cov.nodes.first; p;) {
      fpointrec* next = p->next;
      fpointrec* d = grid.find(p);
      if (!d || d == p) {
        grid.record(p);
        p = next;
        continue;
      }
      const VertexPlace place = p->kind == 'v' ? vertices.find(p) : VertexPlace();
      const VertexPlace other = d->kind == 'v' ? vertices.find(d) : VertexPlace();
      if (place.arc && place.arc == other.arc && neighbours(place, d)) {
        farcrec* arc = place.arc;
        vertices.erase(p);
        feRemovePoint(&cov, p, arc, place.cell);
        ++removed;
        if (arc->firstNode && arc->firstNode == arc->lastNode) {
          if (!arc->vertices) {
            feDeleteArc(&cov, arc, false);
          } else if (!arc->vertices->next) {
            vertices.makeNode(cov, arc->vertices->vertex);
          }
        }
        p = next;
        continue;
      }
      if (hasHiddenLinks(p)) {
        p = next;
        continue;
      }
      if ((p->kind == 'v' && !vertices.makeNode(cov, p)) ||
          (d->kind == 'v' && !vertices.makeNode(cov, d))) {
        break;  // out of memory: leave the rest
      }
      mergeNodes(cov, p, d, [](farcrec*) {});
      ++removed;
      p = next;
    }
    for (fpointrec* p = cov.points.first; p;) {
      fpointrec* next = p->next;
      if (grid.find(p)) {
        feRemovePoint(&cov, p);
        ++removed;
      } else {
        grid.record(p);
      }
      p = next;
    }
    if (progress) bar.EndStage();
  }
  feRemoveDuplicateArcs(&cov, true);
  return removed;
}

int feFixLoopArcs(coveragerec* coverage) {
  coverage = coverageOr(coverage);
  if (!coverage) return 0;
  std::vector<farcrec*> loops;
  for (farcrec* a = coverage->arcs.first; a; a = a->next) {
    if (a->firstNode && a->firstNode == a->lastNode && (!a->vertices || !a->vertices->next)) {
      loops.push_back(a);
    }
  }
  int changed = 0;
  for (farcrec* arc : loops) {
    if (!arc->vertices) {
      feDeleteArc(coverage, arc, true);
      ++changed;
    } else if (feSplitArcAtVertex(coverage, arc, arc->vertices)) {
      // The piece from the former vertex back to the node carries the
      // arc's attributes, sides and group places; the other piece repeats it.
      feDeleteArc(coverage, arc, false);
      ++changed;
    }
  }
  return changed;
}

int feIntersectArcs(coveragerec* coverage, double tolerance) {
  coverage = coverageOr(coverage);
  if (!coverage) return 0;
  try {
    return ArcIntersector(*coverage, tolerance, false).run();
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int feIntersectSelectedArcs(coveragerec* coverage) {
  coverage = coverageOr(coverage);
  if (!coverage) return 0;
  try {
    return ArcIntersector(*coverage, gmTolerance(), true).run();
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int feCleanCoverage(coveragerec* coverage, double tolerance) {
  return feIntersectArcs(coverage, tolerance);
}

int feRemoveDanglingArcs(double minimumLength, coveragerec* coverage) {
  coverage = coverageOr(coverage);
  if (!coverage) return 0;
  auto alone = [](const fpointrec* node, const farcrec* arc) {
    const farclinkrec* l = node->node ? node->node->arcs : nullptr;
    return l && l->arc == arc && !l->next;
  };
  int deleted = 0;
  for (farcrec* a = coverage->arcs.first; a;) {
    farcrec* next = a->next;
    if (hasEnds(a) &&
        (a->firstNode == a->lastNode || alone(a->firstNode, a) || alone(a->lastNode, a)) &&
        arcLength(a) < minimumLength) {
      feDeleteArc(coverage, a, true);
      ++deleted;
    }
    a = next;
  }
  return deleted;
}

void feCleanCoverage(bool snapPoints, double snapTolerance, bool intersectArcs, bool removeDangling,
                     double minimumLength, bool snapSelected, bool intersectSelected,
                     coveragerec* coverage, double intersectTolerance) {
  (void)snapSelected;  // needs a point picked in the graphics window
  coverage = coverageOr(coverage);
  if (!coverage) return;
  if (snapPoints) feRemoveDuplicatePoints(snapTolerance, coverage);
  if (intersectArcs) {
    feFixLoopArcs(coverage);
    feIntersectArcs(coverage, intersectTolerance);
  }
  if (removeDangling) feRemoveDanglingArcs(minimumLength, coverage);
  if (intersectSelected) feIntersectSelectedArcs(coverage);
}

}  // namespace uvo
