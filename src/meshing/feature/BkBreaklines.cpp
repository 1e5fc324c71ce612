#include "meshing/feature/BkBreaklines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "core/diag/Exception.h"
#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "core/messages/StatusText.h"
#include "core/progress/ProgressDisplay.h"
#include "core/shell/WindowUtilities.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorMesh.h"
#include "meshing/Services.h"

namespace uvo {

void meshPadExtents(double& xmin, double& ymin, double& xmax, double& ymax) {
  const double minExtent = 1e-6;
  double dx = xmax - xmin;
  double dy = ymax - ymin;
  if (dx <= minExtent && dy <= minExtent) return;
  if (dx < minExtent) {
    const double grow = (minExtent - dx) / 2.0;
    xmin -= grow;
    xmax += grow;
    dx = minExtent;
  }
  if (dy < minExtent) {
    const double grow = (minExtent - dy) / 2.0;
    ymin -= grow;
    ymax += grow;
    dy = minExtent;
  }
  xmin -= 0.05 * dx;
  xmax += 0.05 * dx;
  ymin -= 0.05 * dy;
  ymax += 0.05 * dy;
}

namespace {

const char* const kVoidInBreakline = "Void in breakline";
const char* const kUserEscape = "User Escape";

Pt3d P(const noderec* n) { return Pt3d(n->x, n->y, n->z); }
Pt3d P(const vertexrec* v) { return Pt3d(v->x, v->y, v->z); }

// ---- mesh side -------------------------------------------------------------------

struct MeshCrossing {
  noderec* n1 = nullptr;
  noderec* n2 = nullptr;
  double x = 0.0;
  double y = 0.0;
  double t = 0.0;  // along A-B, 0 at A
};

int CornerNodes(const elementrec* e, noderec* out[4]) {
  const int n = elCornerCount(e);
  if (e->type > kElemQuad9 || n < 3) return 0;
  const int step = elIsLinearType(e) ? 1 : 2;
  for (int i = 0; i < n; ++i) out[i] = e->nodes[i * step];
  return n;
}

bool Intersects(const noderec* a, const noderec* b, const noderec* e1, const noderec* e2,
                double tol, MeshCrossing& c) {
  double x = 0.0, y = 0.0;
  if (!gmSegmentIntersection(P(a), P(b), P(e1), P(e2), &x, &y, nullptr, nullptr, tol)) return false;
  const double len = gmDistance2D(a->x, a->y, b->x, b->y);
  c = {const_cast<noderec*>(e1), const_cast<noderec*>(e2), x, y,
       len > 0.0 ? gmDistance2D(a->x, a->y, x, y) / len : 0.0};
  return true;
}

// Tests the edges of `e` that start at corner position `from` for `count`
// edges against A-B.
bool SearchEdges(elementrec* e, int from, int count, const noderec* a, const noderec* b,
                 MeshCrossing& c) {
  noderec* corners[4];
  const int n = CornerNodes(e, corners);
  if (n == 0) return false;
  for (int k = 0; k < count; ++k) {
    noderec* p = corners[(from + k) % n];
    noderec* q = corners[(from + k + 1) % n];
    if (p == a || q == a) continue;
    if (Intersects(a, b, p, q, gmTolerance(), c)) return true;
  }
  return false;
}

int CornerPosition(const elementrec* e, const noderec* node) {
  noderec* corners[4];
  const int n = CornerNodes(e, corners);
  for (int i = 0; i < n; ++i)
    if (corners[i] == node) return i;
  return -1;
}

bool FirstMeshCrossing(noderec* a, noderec* b, MeshCrossing& c) {
  for (elementptrrec* l = a->elements; l; l = l->next) {
    elementrec* e = l->element;
    if (!e || e->type > kElemQuad9) continue;
    const int pos = CornerPosition(e, a);
    if (pos < 0) continue;
    const int n = elCornerCount(e);
    if (SearchEdges(e, pos + 1, n - 2, a, b, c)) return true;
  }
  return false;
}

// The crossing after `prev`, in the element beyond it; a quadrilateral there
// is split first when `splitQuads` is set. False at the end of the walk.
bool NextMeshCrossing(noderec* a, noderec* b, const MeshCrossing& prev, MeshCrossing& c,
                      bool splitQuads, ElementList* elements, NodeList* nodes) {
  if (prev.n1 == b || prev.n2 == b) return false;
  elementrec* far = nodeElementWithEdge(prev.n1, prev.n2);
  if (!far) return false;
  if (splitQuads && far->type == kElemQuad4) {
    elSplitQuadrilateral(far, 0, elements, nodes);
    far = nodeElementWithEdge(prev.n1, prev.n2);
    if (!far) return false;
  }
  const int pos = CornerPosition(far, prev.n1);
  if (pos < 0) return false;
  return SearchEdges(far, pos, elCornerCount(far) - 1, a, b, c);
}

// The crossed edges of A-B in walk order; the walk ends at B or where no
// crossing follows.
std::vector<MeshCrossing> WalkMesh(noderec* a, noderec* b, ElementList* elements, NodeList* nodes,
                                   bool splitQuads) {
  std::vector<MeshCrossing> out;
  if (splitQuads) {
    // The segment leaves A through one of A's elements; make those triangles.
    bool split = true;
    while (split) {
      split = false;
      for (elementptrrec* l = a->elements; l && !split; l = l->next)
        if (l->element && l->element->type == kElemQuad4)
          split = elSplitQuadrilateral(l->element, 0, elements, nodes);
    }
  }
  MeshCrossing c;
  if (!FirstMeshCrossing(a, b, c)) return out;
  const std::size_t limit = static_cast<std::size_t>(elements ? elements->count : 0) * 2 + 8;
  while (out.size() < limit) {
    if (c.n1 == b || c.n2 == b) break;
    out.push_back(c);
    MeshCrossing next;
    if (!NextMeshCrossing(a, b, c, next, splitQuads, elements, nodes)) break;
    c = next;
  }
  return out;
}

// The linear triangle holding the directed edge p -> q, splitting a
// quadrilateral there first.
elementrec* TriangleWithEdge(noderec* p, noderec* q, ElementList* elements, NodeList* nodes) {
  elementrec* e = nodeElementWithEdge(q, p);
  if (e && e->type == kElemQuad4) {
    elSplitQuadrilateral(e, 0, elements, nodes);
    e = nodeElementWithEdge(q, p);
  }
  return e && e->type == kElemTri3 ? e : nullptr;
}

noderec* ThirdCorner(const elementrec* e, const noderec* p, const noderec* q) {
  for (int i = 0; i < 3; ++i)
    if (e->nodes[i] != p && e->nodes[i] != q) return e->nodes[i];
  return nullptr;
}

// Makes A-B an element edge by swapping the diagonals it crosses. False when
// no crossed edge was found to work on.
bool ForceMeshSegment(noderec* a, noderec* b, bool updateDisplay, ElementList* elements,
                      NodeList* nodes) {
  std::vector<MeshCrossing> cells = WalkMesh(a, b, elements, nodes, true);
  if (cells.empty()) return false;
  // Bounds the repeated passes so a cycle of swaps cannot run forever.
  std::size_t budget = 64 * (cells.size() + 4) * (cells.size() + 4);
  std::size_t i = 0;
  while (!cells.empty() && budget-- > 0) {
    MeshCrossing& cell = cells[i];
    elementrec* left = TriangleWithEdge(cell.n1, cell.n2, elements, nodes);
    elementrec* right = TriangleWithEdge(cell.n2, cell.n1, elements, nodes);
    bool swapped = false;
    bool keep = true;
    if (left && right) {
      noderec* c = ThirdCorner(left, cell.n1, cell.n2);
      noderec* d = ThirdCorner(right, cell.n1, cell.n2);
      if (elSwapEdge(left, right, updateDisplay, elements)) {
        swapped = true;
        MeshCrossing moved;
        if (c && d && c != a && c != b && d != a && d != b &&
            Intersects(a, b, c, d, gmTolerance(), moved)) {
          cell = moved;
        } else {
          keep = false;
        }
      }
    }
    const bool wasLast = i + 1 == cells.size();
    if (keep) {
      ++i;
    } else {
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (nodeIsJoinedTo(a, b) || cells.empty()) break;
    if (wasLast) {
      if (!swapped) break;
      i = 0;
    }
  }
  return true;
}

void AddRef(nodestringrec* line, noderec* node) {
  ++node->nodestring_refs;
  ++line->count;
}

// Inserts a cell for `node` after `cell`; false when memory runs out (logged).
bool InsertAfter(nodestringrec* line, nodecellrec* cell, noderec* node) {
  nodecellrec* fresh = new (std::nothrow) nodecellrec();
  if (!fresh) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, "Out of memory processing breakline.");
    return false;
  }
  fresh->node = node;
  fresh->next = cell->next;
  cell->next = fresh;
  AddRef(line, node);
  return true;
}

// Removes every cell of `node` from the nodestrings of the chain.
void RemoveFromLines(nodestringrec* lines, noderec* node) {
  for (nodestringrec* line = lines; line; line = line->next) {
    nodecellrec** at = &line->nodes;
    while (*at) {
      if ((*at)->node == node) {
        nodecellrec* gone = *at;
        *at = gone->next;
        delete gone;
        --line->count;
        --node->nodestring_refs;
      } else {
        at = &(*at)->next;
      }
    }
  }
}

bool OnLine(const noderec* c, const noderec* f, const noderec* n) {
  return gmPointOnLine(P(c), P(f), n->x, n->y, gmTolerance());
}

bool IsMeshing() { return meshing::CurrentServices().generator->IsMeshing(); }

// Takes the nodes on the segments of one nodestring into it. While polygon
// meshing runs, such nodes are deleted instead and the nodes triangulated
// again, after which the step repeats.
void TakeNodesOnSegments(nodestringrec* line, nodestringrec* allLines, ElementList* elements,
                         NodeList* nodes, meshrec* mesh) {
  for (int round = 0; round < 16; ++round) {
    std::set<noderec*> doomed;
    for (nodecellrec* cell = line->nodes; cell && cell->next; cell = cell->next) {
      noderec* f = cell->next->node;
      if (!cell->node || !f || nodeIsJoinedTo(cell->node, f)) continue;
      bool taken = true;
      while (taken && !nodeIsJoinedTo(cell->node, f)) {
        taken = false;
        noderec* c = cell->node;
        for (const MeshCrossing& x : WalkMesh(c, f, elements, nodes, true)) {
          noderec* hit = nullptr;
          for (noderec* end : {x.n1, x.n2})
            if (end != c && end != f && OnLine(c, f, end)) hit = end;
          if (!hit) continue;
          if (IsMeshing()) {
            doomed.insert(hit);
            break;
          }
          if (!InsertAfter(line, cell, hit)) return;
          cell = cell->next;
          taken = true;
          break;
        }
      }
    }
    if (doomed.empty() || !mesh) return;
    elements->Clear();
    for (noderec* n = nodes->first; n; n = n->next) n->elements = nullptr;
    for (noderec* n : doomed) {
      RemoveFromLines(allLines, n);
      if (mesh->nodestrings.first != allLines) RemoveFromLines(mesh->nodestrings.first, n);
      nodes->DeleteNode(n);
    }
    TrTriangulatorMesh triangulator(mesh, elements);
    triangulator.Triangulate();
    geoSetSearchTargetTin(nodes, elements);
  }
}

double DistanceToSegment(const noderec* p, const noderec* a, const noderec* b) {
  const double dx = b->x - a->x, dy = b->y - a->y;
  const double len2 = dx * dx + dy * dy;
  double u = len2 > 0.0 ? ((p->x - a->x) * dx + (p->y - a->y) * dy) / len2 : 0.0;
  u = std::clamp(u, 0.0, 1.0);
  return gmDistance2D(p->x, p->y, a->x + u * dx, a->y + u * dy);
}

// Replaces the breakline vertices that are not yet mesh nodes by nodes
// inserted into the element under them.
void MakePointVerticesNodes(nodestringrec* line, ElementList* elements, NodeList* nodes,
                            meshrec* mesh) {
  if (mesh && mesh->suspendBreaklinePoints) return;
  for (nodecellrec* cell = line->nodes; cell; cell = cell->next) {
    noderec* v = cell->node;
    noderec* other = cell->next ? cell->next->node : nullptr;
    if (!v || v->kind == 0) continue;
    if (other && nodeIsJoinedTo(v, other)) continue;
    double tol = gmTolerance();
    elementrec* first = v->elements ? v->elements->element : nullptr;
    if (v->kind == -1 && first) {
      const int n = elCornerCount(first);
      const int pos = CornerPosition(first, v);
      noderec* corners[4];
      if (pos >= 0 && CornerNodes(first, corners) == n)
        tol = DistanceToSegment(v, corners[(pos + n - 1) % n], corners[(pos + 1) % n]);
    }
    int k = 0;
    for (elementptrrec* l = v->elements; l && k < 2; l = l->next, ++k)
      if (l->element && l->element->type == kElemQuad4)
        elSplitQuadrilateral(l->element, 0, elements, nodes);
    first = v->elements ? v->elements->element : nullptr;
    if (!first) first = mesh2d::FindElementContaining(elements, v->x, v->y, gmTolerance());
    if (!first) continue;
    noderec* node = nullptr;
    if (!NewMeshNode(nodes, node)) return;
    node->x = v->x;
    node->y = v->y;
    node->z = v->z;
    noderec* placed = mesh2d::InsertNodeInElement(nodes, elements, node, first, tol);
    if (!placed) {
      nodes->DeleteNode(node);
      continue;
    }
    placed->kind = 0;
    if (placed != v) {
      --v->nodestring_refs;
      ++placed->nodestring_refs;
      cell->node = placed;
    }
  }
}

void PrepareLine(nodestringrec* line, nodestringrec* all, ElementList* elements, NodeList* nodes,
                 meshrec* mesh) {
  MakePointVerticesNodes(line, elements, nodes, mesh);
  TakeNodesOnSegments(line, all, elements, nodes, mesh);
}

bool InMesh(const noderec* n) { return n->elements != nullptr; }

// Inserts a new node at (x, y, z) into the element containing it; none when
// the point is outside the mesh.
noderec* NewNodeInMesh(double x, double y, double z, ElementList* elements, NodeList* nodes) {
  elementrec* e = mesh2d::FindElementContaining(elements, x, y, gmTolerance());
  if (!e) return nullptr;
  noderec* node = nullptr;
  if (!NewMeshNode(nodes, node)) return nullptr;
  node->x = x;
  node->y = y;
  node->z = z;
  noderec* placed = mesh2d::InsertNodeInElement(nodes, elements, node, e, gmTolerance());
  if (!placed) nodes->DeleteNode(node);
  return placed;
}

// Adds nodes where breakline segments cross the mesh boundary (edges with
// no element beyond them).
void AddBoundaryCrossings(nodestringrec* lines, ElementList* elements, NodeList* nodes) {
  std::vector<std::pair<noderec*, noderec*>> boundary;
  for (elementrec* e = elements->first; e; e = e->next) {
    noderec* corners[4];
    const int n = CornerNodes(e, corners);
    for (int i = 0; i < n; ++i)
      if (!nodeElementWithEdge(corners[i], corners[(i + 1) % n]))
        boundary.emplace_back(corners[i], corners[(i + 1) % n]);
  }
  for (nodestringrec* line = lines; line; line = line->next) {
    for (nodecellrec* cell = line->nodes; cell && cell->next;) {
      noderec* a = cell->node;
      noderec* b = cell->next->node;
      std::vector<MeshCrossing> hits;
      for (const auto& [p, q] : boundary) {
        MeshCrossing c;
        if (Intersects(a, b, p, q, gmTolerance(), c) &&
            !gmEqualWithTolerance(c.x, c.y, a->x, a->y, gmTolerance()) &&
            !gmEqualWithTolerance(c.x, c.y, b->x, b->y, gmTolerance()))
          hits.push_back(c);
      }
      std::sort(hits.begin(), hits.end(),
                [](const MeshCrossing& l, const MeshCrossing& r) { return l.t < r.t; });
      nodecellrec* at = cell;
      for (const MeshCrossing& c : hits) {
        if (at != cell && gmEqualWithTolerance(c.x, c.y, at->node->x, at->node->y, gmTolerance()))
          continue;
        noderec* node = NewNodeInMesh(c.x, c.y, a->z + c.t * (b->z - a->z), elements, nodes);
        if (!node) return;  // not located: the step ends, nodes added so far stay
        if (!InsertAfter(line, at, node)) return;
        at = at->next;
      }
      cell = at->next;
    }
  }
}

// Splits breakline segments whose diametral circle holds other nodes.
void SplitEncroached(nodestringrec* lines, bool interpolateZ, ElementList* elements,
                     NodeList* nodes, meshrec* mesh) {
  for (int pass = 0; pass < 1000; ++pass) {
    bool changed = false;
    for (nodestringrec* line = lines; line; line = line->next) {
      PrepareLine(line, lines, elements, nodes, mesh);
      for (nodecellrec* cell = line->nodes; cell && cell->next; cell = cell->next) {
        noderec* w = cell->node;
        noderec* e = cell->next->node;
        if (nodeIsJoinedTo(w, e)) continue;
        const double mx = (w->x + e->x) / 2.0, my = (w->y + e->y) / 2.0;
        const double r2 = ((e->x - w->x) * (e->x - w->x) + (e->y - w->y) * (e->y - w->y)) / 4.0;
        std::vector<noderec*> marked;
        for (noderec* n = nodes->first; n; n = n->next) {
          n->flags = 0;
          if (n == w || n == e || !InMesh(n)) continue;
          if ((n->x - mx) * (n->x - mx) + (n->y - my) * (n->y - my) <= r2) {
            n->flags = 1;
            marked.push_back(n);
          }
        }
        if (marked.empty()) continue;
        noderec* chosen = nullptr;
        for (noderec* n : marked)
          if (OnLine(w, e, n)) {
            chosen = n;
            break;
          }
        if (chosen) {
          if (!InsertAfter(line, cell, chosen)) return;
          changed = true;
          continue;
        }
        noderec* closest = *std::min_element(
            marked.begin(), marked.end(), [&](const noderec* l, const noderec* r) {
              return DistanceToSegment(l, w, e) < DistanceToSegment(r, w, e);
            });
        const double dx = e->x - w->x, dy = e->y - w->y;
        const double len2 = dx * dx + dy * dy;
        const double u = ((closest->x - w->x) * dx + (closest->y - w->y) * dy) / len2;
        const double fx = w->x + u * dx, fy = w->y + u * dy;
        double z = w->z + u * (e->z - w->z);
        elementrec* holder = mesh2d::FindElementContaining(elements, fx, fy, gmTolerance());
        if (!holder) continue;
        if (interpolateZ && holder->type == kElemTri3) {
          const noderec* t[3] = {holder->nodes[0], holder->nodes[1], holder->nodes[2]};
          const double det =
              (t[1]->x - t[0]->x) * (t[2]->y - t[0]->y) - (t[2]->x - t[0]->x) * (t[1]->y - t[0]->y);
          if (det != 0.0) {
            const double l1 =
                ((fx - t[0]->x) * (t[2]->y - t[0]->y) - (t[2]->x - t[0]->x) * (fy - t[0]->y)) / det;
            const double l2 =
                ((t[1]->x - t[0]->x) * (fy - t[0]->y) - (fx - t[0]->x) * (t[1]->y - t[0]->y)) / det;
            z = t[0]->z + l1 * (t[1]->z - t[0]->z) + l2 * (t[2]->z - t[0]->z);
          }
        }
        noderec* node = NewNodeInMesh(fx, fy, z, elements, nodes);
        if (!node || node == w || node == e) continue;
        if (!InsertAfter(line, cell, node)) return;
        changed = true;
      }
    }
    if (!changed) return;
  }
}

// ---- scatter side ------------------------------------------------------------------

struct TinCrossing {
  vertexrec* v1 = nullptr;
  vertexrec* v2 = nullptr;
  double x = 0.0;
  double y = 0.0;
};

int Corner(const trianglerec* t, const vertexrec* v) {
  for (int i = 0; i < 3; ++i)
    if (t->vertex[i] == v) return i;
  return -1;
}

// Tests the directed edge p -> q against A-B exactly; in void-checking mode
// a crossing through an end of the edge does not count.
bool TinEdgeCrossed(const vertexrec* a, const vertexrec* b, vertexrec* p, vertexrec* q,
                    bool voidCheck, TinCrossing& c) {
  if (p == a || q == a) return false;
  double x = 0.0, y = 0.0;
  if (!gmSegmentIntersection(P(a), P(b), P(p), P(q), &x, &y, nullptr, nullptr, DBL_MIN))
    return false;
  if (voidCheck && (gmPointOnSegment(P(a), P(b), p->x, p->y, gmTolerance()) ||
                    gmPointOnSegment(P(a), P(b), q->x, q->y, gmTolerance())))
    return false;
  c = {p, q, x, y};
  return true;
}

bool FirstTinCrossing(vertexrec* a, vertexrec* b, bool voidCheck, TinCrossing& c) {
  for (trianglelinkrec* l = a->triangles; l; l = l->next) {
    trianglerec* t = l->owner;
    const int i = Corner(t, a);
    if (i < 0) continue;
    if (TinEdgeCrossed(a, b, t->vertex[(i + 1) % 3], t->vertex[(i + 2) % 3], voidCheck, c))
      return true;
  }
  return false;
}

bool NextTinCrossing(vertexrec* a, vertexrec* b, const TinCrossing& prev, bool voidCheck,
                     TinCrossing& c) {
  if (prev.v1 == b || prev.v2 == b) return false;
  trianglerec* far = trisTriangleWithEdge(prev.v2, prev.v1);
  if (!far) throw exceptions::Exception(kVoidInBreakline);
  const int j = Corner(far, prev.v1);
  vertexrec* opposite = far->vertex[(j + 1) % 3];
  return TinEdgeCrossed(a, b, prev.v1, opposite, voidCheck, c) ||
         TinEdgeCrossed(a, b, opposite, prev.v2, voidCheck, c);
}

std::vector<TinCrossing> WalkTin(vertexrec* a, vertexrec* b, bool voidCheck, std::size_t limit) {
  std::vector<TinCrossing> out;
  TinCrossing c;
  if (!FirstTinCrossing(a, b, voidCheck, c)) return out;
  while (out.size() < limit) {
    if (c.v1 == b || c.v2 == b) break;
    out.push_back(c);
    TinCrossing next;
    if (!NextTinCrossing(a, b, c, voidCheck, next)) break;
    c = next;
  }
  return out;
}

void CheckEscape() {
  if (meshing::CurrentServices().progress->CancelRequested())
    throw exceptions::Exception(kUserEscape);
}

// Phase 1: vertices on the segments are taken into the chain. `insert`
// puts a vertex between two neighbours of the chain.
template <typename Insert>
void TakeVerticesOnSegments(std::list<vertexrec*>& chain, double tol, bool voidCheck,
                            std::size_t limit, Insert insert) {
  for (auto it = chain.begin(); it != chain.end() && std::next(it) != chain.end(); ++it) {
    vertexrec* q = *std::next(it);
    bool taken = true;
    while (taken && !trisVerticesJoined(*it, q)) {
      taken = false;
      vertexrec* p = *it;
      for (const TinCrossing& c : WalkTin(p, q, voidCheck, limit)) {
        vertexrec* hit = nullptr;
        for (vertexrec* end : {c.v1, c.v2})
          if (end != p && end != q && gmPointOnLine(P(p), P(q), end->x, end->y, tol)) hit = end;
        if (!hit) continue;
        insert(p, q, hit);
        ++it;  // now at the inserted vertex
        taken = true;
        break;
      }
      CheckEscape();
    }
  }
}

// Phase 2 for one pair: swaps the diagonals P-Q crosses, strict angles
// first, then lenient, until they are joined or nothing more swaps.
void ForceTinSegment(vertexrec* p, vertexrec* q, std::size_t limit) {
  std::vector<TinCrossing> cells = WalkTin(p, q, true, limit);
  bool strict = true;
  bool swappedInPass = false;
  std::size_t i = 0;
  std::size_t budget = 64 * (cells.size() + 4) * (cells.size() + 4);
  while (!cells.empty() && budget-- > 0) {
    TinCrossing& cell = cells[i];
    trianglerec* left = trisTriangleWithEdge(cell.v1, cell.v2);
    trianglerec* right = trisTriangleWithEdge(cell.v2, cell.v1);
    bool keep = true;
    if (left && right) {
      vertexrec* c = left->vertex[(Corner(left, cell.v2) + 1) % 3];
      vertexrec* d = right->vertex[(Corner(right, cell.v1) + 1) % 3];
      if (trisSwapEdge(left, right, strict)) {
        swappedInPass = true;
        double x = 0.0, y = 0.0;
        if (c != p && c != q && d != p && d != q &&
            gmSegmentIntersection(P(p), P(q), P(c), P(d), &x, &y, nullptr, nullptr,
                                  gmTolerance())) {
          cell = {c, d, x, y};
        } else {
          keep = false;
        }
      }
    }
    CheckEscape();
    const bool wasLast = i + 1 == cells.size();
    if (keep) {
      ++i;
    } else {
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (cells.empty()) break;
    if (!wasLast) {
      if (trisVerticesJoined(p, q)) break;
      continue;
    }
    if (!swappedInPass) {
      if (!strict) break;
      strict = false;
    }
    swappedInPass = false;
    i = 0;
  }
}

void ForceTinChain(const std::list<vertexrec*>& chain, std::size_t limit) {
  for (auto it = chain.begin(); it != chain.end() && std::next(it) != chain.end(); ++it) {
    if (!trisVerticesJoined(*it, *std::next(it))) ForceTinSegment(*it, *std::next(it), limit);
    CheckEscape();
  }
}

std::size_t TriangleCount(vertexrec* a) {
  std::size_t n = 0;
  for (trianglelinkrec* l = a->triangles; l; l = l->next) ++n;
  return n;
}

// The main frame's commands and view after the breaklines changed.
void NotifyChanged() {
  meshing::CurrentServices().commands->RefreshCommandStates();
  meshing::CurrentServices().view->Redraw();
}

}  // namespace

bool bkForceBreaklines(nodestringrec* breaklines, bool updateDisplay, ElementList* elements,
                       NodeList* nodes, meshrec* mesh) {
  if (!breaklines || !elements || !nodes) return true;
  for (nodestringrec* line = breaklines; line; line = line->next)
    PrepareLine(line, breaklines, elements, nodes, mesh);
  bool ok = true;
  for (nodestringrec* line = breaklines; line; line = line->next) {
    PrepareLine(line, breaklines, elements, nodes, mesh);
    for (nodecellrec* cell = line->nodes; cell && cell->next; cell = cell->next) {
      noderec* a = cell->node;
      noderec* b = cell->next->node;
      if (!a || !b || a == b || nodeIsJoinedTo(a, b)) continue;
      // A vertex still outside the mesh cannot end an element edge.
      if (!InMesh(a) || !InMesh(b)) {
        ok = false;
        continue;
      }
      if (!ForceMeshSegment(a, b, updateDisplay, elements, nodes)) ok = false;
    }
  }
  return ok;
}

void bkInsertSelectedBreaklines(nodestringrec* breaklines, bool splitEncroached, bool interpolateZ,
                                bool updateDisplay, bool addBoundaryCrossings,
                                ElementList* elements, NodeList* nodes, meshrec* mesh) {
  if (!breaklines || !elements || !nodes) return;
  gnSetStatusText("Inserting Selected Breaklines...", 2);
  geoSetSearchTargetTin(nodes, elements);
  if (addBoundaryCrossings) AddBoundaryCrossings(breaklines, elements, nodes);
  if (splitEncroached) SplitEncroached(breaklines, interpolateZ, elements, nodes, mesh);
  bkForceBreaklines(breaklines, updateDisplay, elements, nodes, mesh);
  if (mesh) meshing::CurrentServices().numbering->RenumberMesh(mesh);
  NotifyChanged();
}

void bkForceScatterBreaklines(scatterrec* set) {
  const meshing::Services& services = meshing::CurrentServices();
  if (!set) set = services.scatter->ActiveScatterSet();
  if (!set || set->breaklines.empty()) return;
  geoSetSearchTargetMesh(&set->vertices, &set->triangles);
  const double tol = scatVertexTolerance() / 10.0;
  const std::size_t limit = static_cast<std::size_t>(set->triangles.count) + 8;
  const std::string stage = "Processing Breaklines... Press [ESC] to abort this process.";
  gnReportProgress(0.0, stage, progressBegin, true, false);
  try {
    for (auto& [id, line] : set->breaklines) {
      ScatterBreakline& record = line;
      TakeVerticesOnSegments(
          record.vertices, tol, false, limit,
          [&record](vertexrec* p, vertexrec* q, vertexrec* v) { record.Insert(p, q, v); });
      CheckEscape();
    }
    std::size_t done = 0;
    for (auto& [id, line] : set->breaklines) {
      ForceTinChain(line.vertices, limit);
      gnReportProgress(static_cast<double>(++done) / static_cast<double>(set->breaklines.size()),
                       stage, progressPosition, false, false);
    }
  } catch (const exceptions::Exception& e) {
    if (std::string(e.what()) == kVoidInBreakline) {
      gnMessageWithOk(2,
                      "Breakline processing aborted because a breakline goes through a void in "
                      "the scatterset. Please retriangulate or delete the invalid breakline.");
    } else {
      gnMessageWithOk(
          2, std::string("Breakline processing aborted. If processing the breaklines was not ") +
                 "progressing, the algorithm may have gotten stuck. This generally " +
                 "happens when forming unrealisticly long skinny triangles. To avoid " +
                 "this problem set the duplicate vertex tolerance to a reasonable " +
                 "value, and delete duplicate vertices.");
    }
  }
  gnReportProgress(1.0, stage, progressEnd, false, false);
  services.scatter->RebuildDisplay(set);
  NotifyChanged();
}

bool bkForceScatterBreaklineList(std::list<std::list<vertexrec*>>& chains, bool updateDisplay) {
  bool failed = false;
  for (std::list<vertexrec*>& chain : chains) {
    if (chain.size() < 2) continue;
    const std::size_t limit = 4 * TriangleCount(chain.front()) + 1024;
    try {
      TakeVerticesOnSegments(
          chain, gmTolerance(), true, limit, [&chain](vertexrec* p, vertexrec* q, vertexrec* v) {
            for (auto it = chain.begin(); it != chain.end(); ++it)
              if (*it == p && std::next(it) != chain.end() && *std::next(it) == q) {
                chain.insert(std::next(it), v);
                return;
              }
          });
      ForceTinChain(chain, limit);
    } catch (const exceptions::Exception&) {
      failed = true;
    }
  }
  if (failed)
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                           "Error: Invalid breaklines detected (cross empty space)");
  if (updateDisplay) {
    NotifyChanged();
  }
  return !failed;
}

}  // namespace uvo
