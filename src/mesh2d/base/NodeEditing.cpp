#include "mesh2d/base/NodeEditing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/feedback/BusyFeedback.h"
#include "core/feedback/BusyScope.h"
#include "core/messages/MessageBoxes.h"
#include "core/progress/EProgressBar.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"
#include "geom/search/UniformGrid.h"
#include "mesh2d/base/MeshEditing.h"

namespace {

using uvo::Pt3d;

Pt3d Xy(const noderec* n) { return Pt3d(n->x, n->y, 0.0); }

double Cross(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

double Cross(const noderec* a, const noderec* b, const noderec* c) {
  return Cross(a->x, a->y, b->x, b->y, c->x, c->y);
}

void ReportOutOfMemory(const std::string& operation) {
  gnShowMessage(2,
                "This machine does not have enough memory to continue this operation.  Save "
                "your data and exit. (" +
                    operation + ")");
}

void LogError(int line, const char* text) {
  uvo::UvLog::Instance()->Log("source/mesh2d/nodeediting", line, uvlog::error, text);
}

// ---- element shapes ------------------------------------------------------------

// The corner slots of an area element in counter-clockwise order; 0 for
// other types.
int CornerSlots(const elementrec* e, int slots[4]) {
  switch (e->type) {
    case kElemTri3:
      for (int i = 0; i < 3; ++i) slots[i] = i;
      return 3;
    case kElemQuad4:
      for (int i = 0; i < 4; ++i) slots[i] = i;
      return 4;
    case kElemTri6:
      for (int i = 0; i < 3; ++i) slots[i] = 2 * i;
      return 3;
    case kElemQuad8:
    case kElemQuad9:
      for (int i = 0; i < 4; ++i) slots[i] = 2 * i;
      return 4;
    default:
      return 0;
  }
}

// The corners of a linear triangle or quadrilateral; 0 for any other
// element or a missing node.
int LinearCorners(const elementrec* e, noderec* c[4]) {
  const int n = e->type == kElemTri3 ? 3 : e->type == kElemQuad4 ? 4 : 0;
  for (int i = 0; i < n; ++i) {
    c[i] = e->nodes[i];
    if (!c[i]) return 0;
  }
  return n;
}

bool Uses(const elementrec* e, const noderec* n) {
  for (const noderec* m : e->nodes)
    if (m == n) return true;
  return false;
}

int SlotOf(const elementrec* e, const noderec* n) {
  for (int i = 0; i < 9; ++i)
    if (e->nodes[i] == n) return i;
  return -1;
}

void SetTriangle(elementrec* e, noderec* a, noderec* b, noderec* c, NodeList* nodes) {
  uvo::elSetLinearTriangle(e, a, b, c);
  uvo::elComputeCentroid(e, nodes, false);  // also the mean value
}

// Allocates `count` empty elements before anything is changed, so that a
// failed allocation leaves the mesh as it was.
bool AllocateElements(ElementList* elements, const elementrec* like, int count,
                      std::vector<elementrec*>& made) {
  made.clear();
  for (int i = 0; i < count; ++i) {
    elementrec* e = nullptr;
    if (!elements->NewElement(e)) {
      for (elementrec* m : made) elements->DeleteElement(m);
      made.clear();
      return false;
    }
    e->material = like->material;
    made.push_back(e);
  }
  return true;
}

// A triangle seen by its corners and, for a six-node triangle, the midside
// node of each edge c[i] -> c[i + 1].
struct TriView {
  noderec* c[3] = {};
  noderec* m[3] = {};
  bool quadratic = false;
};

bool ViewOf(const elementrec* e, TriView& v) {
  if (e->type != kElemTri3 && e->type != kElemTri6) return false;
  v.quadratic = e->type == kElemTri6;
  for (int i = 0; i < 3; ++i) {
    v.c[i] = e->nodes[v.quadratic ? 2 * i : i];
    v.m[i] = v.quadratic ? e->nodes[2 * i + 1] : nullptr;
    if (!v.c[i] || (v.quadratic && !v.m[i])) return false;
  }
  return true;
}

// Makes `e` the triangle a, b, c; with midside nodes (ab, bc, ca) a six-node one.
void SetElement(elementrec* e, noderec* a, noderec* b, noderec* c, noderec* ab, noderec* bc,
                noderec* ca, NodeList* nodes) {
  if (!ab) {
    SetTriangle(e, a, b, c, nodes);
    return;
  }
  uvo::meshUnlinkElement(e);
  for (auto& n : e->nodes) n = nullptr;
  e->type = 2;
  e->node_count = 6;
  noderec* slots[6] = {a, ab, b, bc, c, ca};
  for (int i = 0; i < 6; ++i) e->nodes[i] = slots[i];
  uvo::meshLinkElementAdjacency(e);
  uvo::elComputeCentroid(e, nodes, false);
}

// New nodes made before anything is changed, like AllocateElements.
bool AllocateNodes(NodeList* nodes, int count, std::vector<noderec*>& made) {
  made.clear();
  for (int i = 0; i < count; ++i) {
    noderec* n = nullptr;
    if (!uvo::NewMeshNode(nodes, n)) {
      for (noderec* m : made) nodes->DeleteNode(m);
      made.clear();
      return false;
    }
    made.push_back(n);
  }
  return true;
}

void PlaceMidside(noderec* m, const noderec* a, const noderec* b) {
  m->x = 0.5 * (a->x + b->x);
  m->y = 0.5 * (a->y + b->y);
  m->z = 0.5 * (a->z + b->z);
  m->value = 0.5 * (a->value + b->value);
  m->kind = 1;
}

// The corners of an area element in counter-clockwise order (quadratic
// elements have theirs in the even slots); 0 when it has none to offer.
int AreaCorners(const elementrec* e, noderec* c[4]) {
  int n = LinearCorners(e, c);
  TriView v;
  if (n == 0 && e->type == kElemTri6 && ViewOf(e, v)) {
    n = 3;
    for (int i = 0; i < 3; ++i) c[i] = v.c[i];
  } else if (n == 0 && uvo::elIsQuadrilateral(e)) {
    n = 4;
    for (int i = 0; i < 4; ++i) {
      c[i] = e->nodes[2 * i];
      if (!c[i]) return 0;
    }
  }
  return n;
}

bool Contains(const elementrec* e, double x, double y, double tol, bool& strictly) {
  noderec* c[4];
  const int n = AreaCorners(e, c);
  strictly = false;
  bool within = false;
  for (int s = 0; s + 2 < n; ++s) {
    const Pt3d p(Xy(c[0])), q(Xy(c[s + 1])), r(Xy(c[s + 2]));
    if (uvo::gmTriangleContains(p, q, r, x, y, 0.0)) {
      strictly = true;
      return true;
    }
    if (uvo::gmTriangleContains(p, q, r, x, y, tol)) within = true;
  }
  return within;
}

// The element holding (x, y) among the area elements;
// one that holds it without the tolerance wins over one that only holds it
// within `tol`.
elementrec* Locate(ElementList* elements, double x, double y, double tol) {
  elementrec* near = nullptr;
  for (elementrec* e = elements->first; e; e = e->next) {
    bool strictly = false;
    if (!Contains(e, x, y, tol, strictly)) continue;
    if (strictly) return e;
    if (!near) near = e;
  }
  return near;
}

// Delaunay check of a triangle around `node` against the element of the
// same type across its edge opposite the node.
void SwapOuterEdge(elementrec* tri, const noderec* node, NodeList* nodes) {
  if (!tri || (tri->type != kElemTri3 && tri->type != kElemTri6)) return;
  const int step = tri->type == kElemTri6 ? 2 : 1;
  const int k = SlotOf(tri, node);
  if (k < 0 || k % step != 0 || k >= 3 * step) return;
  elementrec* across = uvo::elNeighborAcrossEdge(tri, (k + step) % (3 * step));
  if (!across || across->type != tri->type) return;
  bool swapped = false;
  uvo::elSwapEdgeDelaunay(tri, across, swapped, true, nodes);
}

void SwapAround(const std::vector<elementrec*>& tris, const noderec* node, NodeList* nodes) {
  for (elementrec* t : tris) SwapOuterEdge(t, node, nodes);
}

bool AnyIllFormedAround(const noderec* node) {
  for (const elementptrrec* l = node->elements; l; l = l->next)
    if (l->element && l->element->type <= kElemQuad9 && uvo::elIsIllFormed(l->element)) return true;
  return false;
}

void RecomputeAround(const noderec* node, NodeList* nodes) {
  for (const elementptrrec* l = node->elements; l; l = l->next)
    if (l->element) uvo::elComputeCentroid(l->element, nodes, false);
}

enum class Outcome { kInserted, kCoincident, kNotInserted };

struct InsertResult {
  Outcome outcome;
  noderec* node;  // the inserted node, or the corner it coincided with
};

// Rotates the view so that corner i comes first.
void RotateTo(TriView& v, int i) {
  TriView r = v;
  for (int k = 0; k < 3; ++k) {
    r.c[k] = v.c[(k + i) % 3];
    r.m[k] = v.m[(k + i) % 3];
  }
  v = r;
}

InsertResult InsertIntoElement(NodeList* nodes, ElementList* elements, noderec* node,
                               elementrec* element, double tol) {
  const InsertResult none{Outcome::kNotInserted, nullptr};
  if (!nodes || !elements || !node || !element || element->type > kElemQuad9) return none;
  const double gtol = uvo::gmTolerance();
  const double t = std::max(tol, gtol);

  // A quadrilateral is split into triangles first; the point goes into the
  // half that holds it.
  if (uvo::elIsQuadrilateral(element)) {
    elementrec* before = elements->first;
    if (!uvo::elSplitQuadrilateral(element, 0, elements, nodes)) return none;
    elementrec* other = elements->first != before ? elements->first : nullptr;
    bool inStrictly = false;
    bool otherStrictly = false;
    const bool inElement = Contains(element, node->x, node->y, t, inStrictly);
    const bool inOther = other && Contains(other, node->x, node->y, t, otherStrictly);
    if (!(inElement && inStrictly) && inOther && (otherStrictly || !inElement)) element = other;
  }

  noderec* corners[4];
  const int n = AreaCorners(element, corners);
  if (n == 0) return none;
  TriView view;
  for (int i = 0; i < n; ++i) {
    if (uvo::gmEqualWithTolerance(corners[i]->x, corners[i]->y, node->x, node->y, gtol)) {
      nodes->DeleteNode(node);
      return {Outcome::kCoincident, corners[i]};
    }
  }

  bool strictly = false;
  if (!ViewOf(element, view) || !Contains(element, node->x, node->y, t, strictly)) return none;
  const bool quad = view.quadratic;

  // The first edge whose line holds the point becomes c[0] -> c[1]; a curved
  // edge of a six-node triangle is tested by its two halves.
  bool onEdge = false;
  noderec* segA = nullptr;
  noderec* segB = nullptr;
  for (int k = 0; k < 3 && !onEdge; ++k) {
    noderec* p = view.c[k];
    noderec* q = view.c[(k + 1) % 3];
    noderec* m = view.m[k];
    auto onLine = [&](const noderec* a, const noderec* b) {
      return uvo::gmPointOnLine(Xy(a), Xy(b), node->x, node->y, t);
    };
    if (m && m->kind == -1) {
      if (onLine(p, m)) {
        segA = p;
        segB = m;
      } else if (onLine(m, q)) {
        segA = m;
        segB = q;
      }
    } else if (onLine(p, q)) {
      segA = p;
      segB = q;
    }
    if (segA) {
      onEdge = true;
      RotateTo(view, k);
    }
  }
  noderec* const p = view.c[0];
  noderec* const q = view.c[1];
  noderec* const r = view.c[2];
  std::vector<elementrec*> made;
  std::vector<noderec*> mids;

  if (!onEdge) {
    if (!AllocateNodes(nodes, quad ? 3 : 0, mids)) return none;
    if (!AllocateElements(elements, element, 2, made)) {
      for (noderec* m : mids) nodes->DeleteNode(m);
      return none;
    }
    noderec* toP = quad ? mids[0] : nullptr;
    noderec* toQ = quad ? mids[1] : nullptr;
    noderec* toR = quad ? mids[2] : nullptr;
    if (quad) {
      PlaceMidside(toP, node, p);
      PlaceMidside(toQ, node, q);
      PlaceMidside(toR, node, r);
    }
    const TriView v = view;
    SetElement(element, p, q, node, v.m[0], toQ, toP, nodes);
    SetElement(made[0], q, r, node, v.m[1], toR, toQ, nodes);
    SetElement(made[1], r, p, node, v.m[2], toP, toR, nodes);
    SwapAround({element, made[0], made[1]}, node, nodes);
    return {Outcome::kInserted, node};
  }

  // Onto the segment (foot of the perpendicular, kept within its ends).
  const double dx = segB->x - segA->x, dy = segB->y - segA->y;
  const double len2 = dx * dx + dy * dy;
  double u = len2 > 0.0 ? ((node->x - segA->x) * dx + (node->y - segA->y) * dy) / len2 : 0.0;
  u = std::clamp(u, 0.0, 1.0);
  const double fx = segA->x + u * dx, fy = segA->y + u * dy;
  for (noderec* corner : {p, q, r}) {
    if (uvo::gmEqualWithTolerance(corner->x, corner->y, fx, fy, gtol)) {
      nodes->DeleteNode(node);
      return {Outcome::kCoincident, corner};
    }
  }

  elementrec* across = uvo::nodeElementWithEdge(p, q);
  if (across && uvo::elIsQuadrilateral(across)) {
    uvo::elSplitQuadrilateral(across, 0, elements, nodes);
    across = uvo::nodeElementWithEdge(p, q);
  }
  // An element of another kind across the edge would be left with a node
  // hanging on its side.
  TriView far;
  if (across && (across->type != element->type || !ViewOf(across, far))) return none;

  const int newMids = quad ? (across ? 3 : 2) : 0;
  if (!AllocateNodes(nodes, newMids, mids)) return none;
  if (!AllocateElements(elements, element, across ? 2 : 1, made)) {
    for (noderec* m : mids) nodes->DeleteNode(m);
    return none;
  }
  const double ox = node->x, oy = node->y;
  node->x = fx;
  node->y = fy;
  noderec* const edgeMid = view.m[0];  // p -> q; becomes the midside of p -> node
  noderec* const toQ = quad ? mids[0] : nullptr;
  noderec* const toR = quad ? mids[1] : nullptr;
  if (quad) {
    PlaceMidside(edgeMid, p, node);
    PlaceMidside(toQ, node, q);
    PlaceMidside(toR, node, r);
  }
  if (!across) {
    SetElement(element, p, node, r, edgeMid, toR, view.m[2], nodes);
    SetElement(made[0], node, q, r, toQ, view.m[1], toR, nodes);
    SwapAround({element, made[0]}, node, nodes);
    return {Outcome::kInserted, node};
  }

  // across runs q -> p -> s.
  int j = 0;
  while (j < 3 && far.c[j] != q) ++j;
  RotateTo(far, j);
  noderec* const s = far.c[2];
  noderec* const toS = quad ? mids[2] : nullptr;
  if (quad) PlaceMidside(toS, node, s);
  made[1]->material = across->material;
  SetElement(element, p, node, r, edgeMid, toR, view.m[2], nodes);
  SetElement(made[0], node, q, r, toQ, view.m[1], toR, nodes);
  SetElement(across, q, node, s, toQ, toS, far.m[2], nodes);
  SetElement(made[1], node, p, s, edgeMid, far.m[1], toS, nodes);
  SwapAround({element, made[0], across, made[1]}, node, nodes);
  // The node goes back to where it was given unless that would turn one of
  // its elements over (possible when the tolerance is large for the mesh).
  node->x = ox;
  node->y = oy;
  if (AnyIllFormedAround(node)) {
    node->x = fx;
    node->y = fy;
  }
  RecomputeAround(node, nodes);
  return {Outcome::kInserted, node};
}

// ---- nodestrings ---------------------------------------------------------------

// Points every nodestring entry of `from` at `to`, dropping an entry that
// would repeat the one before it.
void RepointNodestrings(meshrec* mesh, noderec* from, noderec* to) {
  if (!mesh) return;
  for (nodestringrec* ns = mesh->nodestrings.first; ns; ns = ns->next) {
    for (nodecellrec* c = ns->nodes; c; c = c->next) {
      if (c->node != from) continue;
      c->node = to;
      --from->nodestring_refs;
      ++to->nodestring_refs;
    }
    for (nodecellrec* c = ns->nodes; c && c->next;) {
      if (c->next->node == c->node) {
        nodecellrec* dup = c->next;
        c->next = dup->next;
        if (dup->node) --dup->node->nodestring_refs;
        delete dup;
        --ns->count;
      } else {
        c = c->next;
      }
    }
  }
}

// Removes every entry of `node` from the mesh's nodestrings; a nodestring
// left without nodes goes too.
void DropFromNodestrings(meshrec* mesh, noderec* node) {
  if (!mesh || node->nodestring_refs <= 0) return;
  nodestringrec** at = &mesh->nodestrings.first;
  while (nodestringrec* ns = *at) {
    nodecellrec** cell = &ns->nodes;
    while (*cell) {
      if ((*cell)->node == node) {
        nodecellrec* gone = *cell;
        *cell = gone->next;
        delete gone;
        --ns->count;
        --node->nodestring_refs;
      } else {
        cell = &(*cell)->next;
      }
    }
    if (!ns->nodes) {
      *at = ns->next;
      delete ns;
      --mesh->nodestrings.count;
    } else {
      at = &ns->next;
    }
  }
}

// Deletes a node no element uses; false (and the node kept) while a
// nodestring outside the mesh still holds it.
bool DeleteFreeNode(NodeList* nodes, meshrec* mesh, noderec* node) {
  if (node->elements) return false;
  DropFromNodestrings(mesh, node);
  if (node->nodestring_refs > 0) return false;
  nodes->DeleteNode(node);
  return true;
}

// ---- node deletion -----------------------------------------------------------------

double MinAngleCos(const noderec* a, const noderec* b, const noderec* c) {
  // The largest cosine of the three angles: smaller is better shaped.
  auto cosAt = [](const noderec* p, const noderec* o, const noderec* q) {
    const double ux = p->x - o->x, uy = p->y - o->y, vx = q->x - o->x, vy = q->y - o->y;
    const double f = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
    return f > 0.0 ? (ux * vx + uy * vy) / f : 1.0;
  };
  return std::max({cosAt(c, a, b), cosAt(a, b, c), cosAt(b, c, a)});
}

bool InClosedTriangle(const noderec* p, const noderec* a, const noderec* b, const noderec* c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Ear clipping of a counter-clockwise simple polygon, taking the best shaped
// ear each time. False when no ear is left (the polygon is not simple).
bool EarClip(const std::vector<noderec*>& poly, std::vector<std::array<int, 3>>& tris) {
  std::vector<int> idx(poly.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  while (idx.size() >= 3) {
    const std::size_t m = idx.size();
    int best = -1;
    double bestCos = 2.0;
    for (std::size_t i = 0; i < m; ++i) {
      const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      if (!(Cross(poly[a], poly[b], poly[c]) > 0.0)) continue;
      bool empty = true;
      for (int k : idx) {
        if (k == a || k == b || k == c) continue;
        if (InClosedTriangle(poly[k], poly[a], poly[b], poly[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      const double cs = MinAngleCos(poly[a], poly[b], poly[c]);
      if (cs < bestCos) {
        bestCos = cs;
        best = static_cast<int>(i);
      }
    }
    if (best < 0) return false;
    tris.push_back({idx[(best + m - 1) % m], idx[best], idx[(best + 1) % m]});
    idx.erase(idx.begin() + best);
    if (m == 3) break;
  }
  return true;
}

// Deletes the elements around `node` (linear triangles and quadrilaterals
// only) and fills the hole with triangles. False, with nothing changed, when
// the hole cannot be filled.
bool RetriangulateHole(NodeList* nodes, ElementList* elements, noderec* node) {
  std::vector<elementrec*> around;
  for (const elementptrrec* l = node->elements; l; l = l->next) {
    elementrec* e = l->element;
    if (!e) continue;
    if (e->type != kElemTri3 && e->type != kElemQuad4) return false;
    if (std::find(around.begin(), around.end(), e) == around.end()) around.push_back(e);
  }
  if (around.empty()) return false;

  // Each element gives the chain of its corners from after the node round to
  // before it, counter-clockwise about the node.
  std::vector<std::vector<noderec*>> chains;
  for (const elementrec* e : around) {
    noderec* c[4];
    const int n = LinearCorners(e, c);
    int k = -1;
    for (int i = 0; i < n; ++i)
      if (c[i] == node) k = i;
    if (k < 0) return false;
    std::vector<noderec*> chain;
    for (int i = 1; i < n; ++i) chain.push_back(c[(k + i) % n]);
    chains.push_back(std::move(chain));
  }
  // Start from a chain no other chain leads into (the node is on the
  // boundary), else anywhere on the ring.
  std::size_t start = 0;
  for (std::size_t i = 0; i < chains.size(); ++i) {
    bool fed = false;
    for (std::size_t j = 0; j < chains.size(); ++j)
      if (j != i && chains[j].back() == chains[i].front()) fed = true;
    if (!fed) {
      start = i;
      break;
    }
  }
  std::vector<bool> used(chains.size(), false);
  std::vector<noderec*> poly = chains[start];
  used[start] = true;
  for (std::size_t walked = 1; walked < chains.size(); ++walked) {
    std::size_t next = chains.size();
    for (std::size_t j = 0; j < chains.size(); ++j)
      if (!used[j] && chains[j].front() == poly.back()) next = j;
    if (next == chains.size()) return false;  // several fans meet at the node
    used[next] = true;
    poly.insert(poly.end(), chains[next].begin() + 1, chains[next].end());
  }
  const bool ring = poly.size() > 1 && poly.front() == poly.back();
  if (ring) poly.pop_back();
  if (poly.size() < 3) return false;
  // On the boundary the hole is closed by a straight chord; at a re-entrant
  // corner that chord would run outside the mesh.
  if (!ring && Cross(poly.back(), poly.front(), node) > 0.0) return false;
  for (std::size_t i = 0; i < poly.size(); ++i)
    for (std::size_t j = i + 1; j < poly.size(); ++j)
      if (poly[i] == poly[j]) return false;

  std::vector<std::array<int, 3>> tris;
  if (!EarClip(poly, tris)) return false;
  std::vector<elementrec*> made;
  if (!AllocateElements(elements, around.front(), static_cast<int>(tris.size()), made))
    return false;
  for (elementrec* e : around) elements->DeleteElement(e);
  for (std::size_t i = 0; i < tris.size(); ++i)
    SetTriangle(made[i], poly[tris[i][0]], poly[tris[i][1]], poly[tris[i][2]], nodes);
  return true;
}

bool OnSpecialElement(const noderec* node) {
  for (const elementptrrec* l = node->elements; l; l = l->next)
    if (l->element && l->element->type >= kElemTransition) return true;
  return false;
}

// Deletes the selected nodes, each with its hole retriangulated.
void DeleteRetriangulating(NodeList* nodes, ElementList* elements, meshrec* mesh,
                           const std::vector<noderec*>& selected, bool report) {
  uvo::EProgressBar progress;
  progress.BeginStage("Deleting and retriangulating mesh nodes...", 0.01);
  int leftOnLines = 0;
  std::size_t done = 0;
  for (noderec* node : selected) {
    if (OnSpecialElement(node)) {
      ++leftOnLines;
    } else if (!node->elements || RetriangulateHole(nodes, elements, node)) {
      DeleteFreeNode(nodes, mesh, node);
    }
    progress.SetPosition(static_cast<double>(++done) / static_cast<double>(selected.size()));
  }
  if (leftOnLines > 0 && report) {
    LogError(__LINE__,
             "Nodes on 1D elements were not deleted. To delete them, turn off the "
             "retriangulation flag (Node Options).");
  }
}

// Deletes the selected nodes together with the elements that use them; a
// junction or line-form control element only loses the node while it keeps
// enough nodes to stand.
void DeleteWithElements(NodeList* nodes, ElementList* elements, meshrec* mesh,
                        const std::vector<noderec*>& selected) {
  std::vector<elementrec*> doomed;
  for (noderec* node : selected) {
    while (elementptrrec* l = node->elements) {
      elementrec* e = l->element;
      if (e->type == kElemJunction || e->type == kElemControl) {
        uvo::meshUnlinkElement(e);
        int kept = 0;
        for (int i = 0; i < 9; ++i) {
          noderec* m = e->nodes[i];
          e->nodes[i] = nullptr;
          if (m && m != node) e->nodes[kept++] = m;
        }
        e->node_count = kept;
        const bool stands = e->type == kElemJunction ? kept > 2 : kept == 2;
        if (stands) {
          uvo::meshLinkElementAdjacency(e);
        } else if (std::find(doomed.begin(), doomed.end(), e) == doomed.end()) {
          doomed.push_back(e);
        }
      } else {
        uvo::meshUnlinkElement(e);
        doomed.push_back(e);
      }
    }
  }
  for (elementrec* e : doomed) elements->DeleteElement(e);
  for (noderec* node : selected) DeleteFreeNode(nodes, mesh, node);

  // Midside nodes left without an element go; a midside node that now only
  // stands in the middle of a transition element turns it into a Line3.
  std::vector<noderec*> orphans;
  for (noderec* n = nodes->first; n; n = n->next) {
    if (n->kind == 0) continue;
    if (!n->elements) {
      orphans.push_back(n);
    } else if (n->kind != 2 && !n->elements->next) {
      elementrec* e = n->elements->element;
      if (e && e->type == kElemTransition && e->nodes[2] == n) {
        e->type = 15;
        n->kind = 0;
      }
    }
  }
  for (noderec* n : orphans) DeleteFreeNode(nodes, mesh, n);
}

// ---- duplicate nodes ----------------------------------------------------------------

// May `node` move to (sx, sy)? Elements that also use `keep` are left out:
// a merge deletes them.
bool CanMoveTo(const noderec* node, double sx, double sy, const noderec* keep) {
  noderec target;
  target.x = sx;
  target.y = sy;
  const noderec* S = &target;
  for (const elementptrrec* l = node->elements; l; l = l->next) {
    const elementrec* e = l->element;
    if (!e || Uses(e, keep)) continue;
    if (e->type > kElemQuad9) {
      if (e->type == kElemTransition && node->kind != 0 && node->kind != 2) return false;
      continue;
    }
    const int slot = SlotOf(e, node);
    if (e->type == kElemQuad9 && slot == 8) return false;
    int cs[4];
    const int m = CornerSlots(e, cs);
    if (m == 0 || slot < 0) return false;
    int ci = -1;
    for (int i = 0; i < m; ++i)
      if (cs[i] == slot) ci = i;
    if (ci >= 0) {
      const noderec* A = e->nodes[cs[(ci + m - 1) % m]];
      const noderec* B = e->nodes[cs[(ci + 1) % m]];
      const noderec* As = e->nodes[cs[(ci + m - 2) % m]];
      const noderec* Bs = e->nodes[cs[(ci + 2) % m]];
      if (!A || !B || !As || !Bs) return false;
      if (!(Cross(As, A, S) > 0.0) || !(Cross(A, S, B) > 0.0) || !(Cross(S, B, Bs) > 0.0))
        return false;
      continue;
    }
    // A midside node between corners A and B: it must stay in the middle
    // third of the chord, and the outline must keep turning left.
    const int ring = 2 * m;
    const noderec* A = e->nodes[(slot + ring - 1) % ring];
    const noderec* B = e->nodes[(slot + 1) % ring];
    const noderec* Ap = e->nodes[(slot + ring - 2) % ring];
    const noderec* Bp = e->nodes[(slot + 2) % ring];
    if (!A || !B || !Ap || !Bp) return false;
    const double dx = B->x - A->x, dy = B->y - A->y;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0)) return false;
    const double along = ((sx - A->x) * dx + (sy - A->y) * dy) / (len * len);
    const double off = std::fabs(Cross(A, B, S)) / len;
    if (along < 1.0 / 3.0 || along > 2.0 / 3.0 || off > len / 3.0) return false;
    double cx = 0.0, cy = 0.0;
    for (int i = 0; i < m; ++i) {
      cx += e->nodes[cs[i]]->x / m;
      cy += e->nodes[cs[i]]->y / m;
    }
    const Pt3d C(cx, cy, 0.0), Sp(sx, sy, 0.0);
    auto leftOrStraight = [](const Pt3d& a, const Pt3d& b, const Pt3d& c) {
      const int turn = uvo::gmClassifyTurn(a, b, c, 0.0017453);
      return turn == uvo::GM_TURN_LEFT || turn == uvo::GM_TURN_STRAIGHT;
    };
    if (!leftOrStraight(Xy(Ap), Xy(A), Sp) || !leftOrStraight(Sp, Xy(B), Xy(Bp)) ||
        !leftOrStraight(Xy(A), Sp, C) || !leftOrStraight(C, Sp, Xy(B)))
      return false;
  }
  return true;
}

// Moves everything that uses `node` onto `keep`: elements holding both are
// deleted, the others re-pointed, nodestring entries moved. Nodes of the
// deleted elements that are left without elements are added to `orphans`.
void MergeInto(noderec* node, noderec* keep, NodeList* nodes, ElementList* elements, meshrec* mesh,
               std::vector<noderec*>& orphans) {
  while (elementptrrec* l = node->elements) {
    elementrec* e = l->element;
    if (Uses(e, keep)) {
      std::vector<noderec*> others;
      for (noderec* m : e->nodes)
        if (m && m != node && m != keep) others.push_back(m);
      elements->DeleteElement(e);
      for (noderec* m : others)
        if (!m->elements) orphans.push_back(m);
    } else {
      uvo::meshUnlinkElement(e);
      for (auto& m : e->nodes)
        if (m == node) m = keep;
      uvo::meshLinkElementAdjacency(e);
      uvo::elComputeCentroid(e, nodes, false);
    }
  }
  RepointNodestrings(mesh, node, keep);
}

bool OnJunctionOrControl(const noderec* node) {
  for (const elementptrrec* l = node->elements; l; l = l->next)
    if (l->element && (l->element->type == kElemJunction || l->element->type == kElemControl))
      return true;
  return false;
}

// Kept nodes by grid cell; a cell is at least the tolerance wide, so the
// nodes within the tolerance of a point lie in its cell or the eight around.
class NodeGrid {
 public:
  NodeGrid(const NodeList* nodes, double tol) {
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    for (const noderec* n = nodes->first; n; n = n->next) {
      xmin = std::min(xmin, n->x);
      xmax = std::max(xmax, n->x);
      ymin = std::min(ymin, n->y);
      ymax = std::max(ymax, n->y);
    }
    const double extent = std::max(xmax - xmin, ymax - ymin);
    const double count = static_cast<double>(nodes->count);
    double cell = std::max(tol, extent / (std::sqrt(count) + 1.0));
    if (!(cell > 0.0)) cell = 1.0;
    // The cell size keeps the grid near one cell per node; the bound only
    // guards against an unusable extent (cells beyond it share the edge
    // cells, which still holds every node within the tolerance nearby).
    const double side = std::sqrt(count) + 2.0;
    auto sideCount = [&](double a_extent) {
      const double n = uvo::UniformGrid<noderec*>::SideCount(a_extent, cell);
      return static_cast<std::int64_t>(n >= 1.0 && n <= side ? n : side);
    };
    m_grid.Reset(xmin, ymin, cell, sideCount(xmax - xmin), sideCount(ymax - ymin));
  }

  void Add(noderec* n) { m_grid.Insert(n->x, n->y, n); }

  // The kept node nearest to `n` within `tol` that `accept` allows; the
  // first one met wins a tie.
  template <typename Accept>
  noderec* Find(const noderec* n, double tol, Accept accept) const {
    const std::int64_t ci = m_grid.Col(n->x), cj = m_grid.Row(n->y);
    noderec* best = nullptr;
    double bestD2 = tol * tol;
    m_grid.VisitBlock(ci - 1, cj - 1, ci + 1, cj + 1,
                      [&](std::int64_t, std::int64_t, const auto& a_cell) {
                        for (noderec* k : a_cell) {
                          const double dx = k->x - n->x, dy = k->y - n->y;
                          const double d2 = dx * dx + dy * dy;
                          if (d2 > bestD2 || (best && d2 == bestD2) || !accept(k)) continue;
                          best = k;
                          bestD2 = d2;
                        }
                      });
    return best;
  }

 private:
  uvo::UniformGrid<noderec*> m_grid;
};

bool HasLinearElements(const NodeList* nodes) {
  for (const noderec* n = nodes->first; n; n = n->next)
    for (const elementptrrec* l = n->elements; l; l = l->next)
      if (uvo::elIsLinearType(l->element)) return true;
  return false;
}

std::string DuplicateMessage(int count) {
  const std::string number = count == 0 ? "No" : std::to_string(count);
  return number + " duplicate node" + (count == 1 ? " was" : "s were") + " found.";
}

}  // namespace

namespace uvo::mesh2d {

int RemoveDuplicateNodes(NodeList* nodes, meshrec* mesh, double tol, int options) {
  if (!nodes || nodes->count < 2 || !nodes->first || !nodes->first->next) return -1;
  if (!(tol >= 0.0)) tol = 0.0;
  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  const bool select = (options & (kDuplicatesSelect | kDuplicatesDelete)) != 0;
  const bool merge = (options & kDuplicatesMerge) != 0;
  ElementList* elements = mesh ? &mesh->elements : nullptr;
  for (noderec* n = nodes->first; n; n = n->next) n->flags = 0;
  const bool linear = HasLinearElements(nodes);

  std::vector<noderec*> selected;
  std::vector<noderec*> orphans;
  int count = 0;
  try {
    NodeGrid grid(nodes, tol);
    uvo::EProgressBar progress;
    progress.BeginStage("Checking for Duplicates", 0.02);
    const double total = static_cast<double>(nodes->count);
    std::size_t done = 0;
    for (noderec* n = nodes->first; n; n = n->next) {
      progress.SetPosition(static_cast<double>(++done) / total);
      noderec* keep =
          grid.Find(n, tol, [&](const noderec* k) { return linear || k->kind == n->kind; });
      if (!keep) {
        grid.Add(n);
        continue;
      }
      if (OnJunctionOrControl(n)) continue;
      if (select) selected.push_back(n);
      const bool used = n->elements || n->nodestring_refs > 0;
      const bool kindsMatch = n->kind == keep->kind || n->kind == -keep->kind;
      if (merge && used && kindsMatch && (elements || !n->elements) &&
          CanMoveTo(n, keep->x, keep->y, keep)) {
        MergeInto(n, keep, nodes, elements, mesh, orphans);
      }
      ++count;
    }

    // Midside nodes of elements a merge deleted.
    std::sort(orphans.begin(), orphans.end());
    orphans.erase(std::unique(orphans.begin(), orphans.end()), orphans.end());
    for (noderec* n : orphans) {
      if (n->kind != 0 && !n->elements && n->nodestring_refs == 0 &&
          std::find(selected.begin(), selected.end(), n) == selected.end()) {
        DeleteFreeNode(nodes, mesh, n);
      }
    }

    if ((options & kDuplicatesDelete) && elements && !selected.empty()) {
      const bool report = (options & kDuplicatesReport) != 0;
      if (merge) {
        DeleteRetriangulating(nodes, elements, mesh, selected, report);
      } else {
        DeleteWithElements(nodes, elements, mesh, selected);
      }
    }
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory("noDuplicateNodes");
    return -2;
  }
  if (options & kDuplicatesReport) gnShowMessage(0, DuplicateMessage(count));
  return count;
}

struct MeshSearch::Grid {
  uvo::UniformGrid<noderec*> cells;
  double x0 = 0.0, y0 = 0.0, cell = 1.0;
  std::int64_t nx = 1, ny = 1;
  std::size_t count = 0;
};

MeshSearch::MeshSearch(const NodeList* nodes) : m_grid(std::make_unique<Grid>()) {
  Grid& g = *m_grid;
  std::size_t n = 0;
  double x1 = 0.0, y1 = 0.0;
  for (const noderec* p = nodes ? nodes->first : nullptr; p; p = p->next, ++n) {
    if (n == 0) {
      g.x0 = x1 = p->x;
      g.y0 = y1 = p->y;
    }
    g.x0 = std::min(g.x0, p->x);
    g.y0 = std::min(g.y0, p->y);
    x1 = std::max(x1, p->x);
    y1 = std::max(y1, p->y);
  }
  // About two nodes a cell; points outside the box go to the edge cells.
  const double w = std::max(x1 - g.x0, 1e-12), h = std::max(y1 - g.y0, 1e-12);
  g.cell = std::max(std::sqrt(w * h / std::max<double>(1.0, static_cast<double>(n) / 2.0)),
                    std::max(w, h) / 4096.0);
  g.nx = static_cast<std::int64_t>(w / g.cell) + 1;
  g.ny = static_cast<std::int64_t>(h / g.cell) + 1;
  g.cells.Reset(g.x0, g.y0, g.cell, g.nx, g.ny);
  for (noderec* p = nodes ? nodes->first : nullptr; p; p = p->next) Add(p);
}

MeshSearch::~MeshSearch() = default;

void MeshSearch::Add(noderec* node) {
  Grid& g = *m_grid;
  g.cells.Insert(node->x, node->y, node);
  ++g.count;
}

noderec* MeshSearch::Nearest(double x, double y, double& dist2) const {
  const Grid& g = *m_grid;
  noderec* best = nullptr;
  dist2 = std::numeric_limits<double>::max();
  if (g.count == 0) return nullptr;
  const std::int64_t ci = g.cells.Col(x), cj = g.cells.Row(y);
  // Rings of cells outward until the ring lies beyond the best distance; the
  // first node met wins a tie.
  for (std::int64_t r = 0; r <= std::max(g.nx, g.ny); ++r) {
    g.cells.VisitRing(ci, cj, r, [&](std::int64_t, std::int64_t, const auto& a_cell) {
      for (noderec* n : a_cell) {
        const double d2 = (n->x - x) * (n->x - x) + (n->y - y) * (n->y - y);
        if (d2 < dist2) {
          dist2 = d2;
          best = n;
        }
      }
    });
    // A point outside the grid's box can have its nearest node beyond the
    // rings counted from its clamped cell, so only stop on a found node
    // whose distance the next ring cannot beat.
    const double reach = static_cast<double>(r) * g.cell;
    const double outside =
        std::max({g.x0 - x, x - (g.x0 + static_cast<double>(g.nx) * g.cell), g.y0 - y,
                  y - (g.y0 + static_cast<double>(g.ny) * g.cell), 0.0});
    if (best && (reach - outside) * (reach - outside) >= dist2 && reach >= outside) break;
  }
  return best;
}

namespace {

// The element holding (x, y), found by walking from an element at `start`
// towards the point; none when the walk leaves the mesh or goes on too long
// (the caller then looks at every element).
elementrec* WalkLocate(const noderec* start, double x, double y, double tol,
                       std::int32_t elementCount) {
  if (!start || !start->elements) return nullptr;
  for (const elementptrrec* l = start->elements; l; l = l->next) {
    bool strictly = false;
    if (l->element && l->element->type <= kElemQuad9 && Contains(l->element, x, y, 0.0, strictly))
      return l->element;
  }
  elementrec* e = start->elements->element;
  const elementrec* previous = nullptr;
  const std::int32_t limit =
      4 * static_cast<std::int32_t>(std::sqrt(std::max(1, elementCount))) + 64;
  for (std::int32_t step = 0; e && step < limit; ++step) {
    bool strictly = false;
    if (Contains(e, x, y, 0.0, strictly)) return e;
    noderec* c[4];
    const int n = AreaCorners(e, c);
    if (n < 3) return nullptr;
    elementrec* next = nullptr;
    for (int i = 0; i < n && !next; ++i) {
      const noderec* a = c[i];
      const noderec* b = c[(i + 1) % n];
      const double side = (b->x - a->x) * (y - a->y) - (b->y - a->y) * (x - a->x);
      if (side >= 0.0) continue;  // the point is not beyond this edge
      elementrec* across = uvo::elNeighborAcrossEdge(e, SlotOf(e, a));
      if (across && across != previous) next = across;
    }
    if (!next) {
      // At the mesh boundary: the point may still be within the tolerance.
      return Contains(e, x, y, tol, strictly) ? e : nullptr;
    }
    previous = e;
    e = next;
  }
  return nullptr;
}

}  // namespace

noderec* InsertPoint(double x, double y, double z, NodeList* nodes, ElementList* elements,
                     meshrec* /*mesh*/, double tol, MeshSearch* search) {
  if (!nodes) return nullptr;
  if (!(tol >= 0.0)) tol = 0.0;
  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  const double t = std::max(tol, gmTolerance());
  double best = std::numeric_limits<double>::max();
  noderec* nearest = search ? search->Nearest(x, y, best) : nullptr;
  elementrec* element = nullptr;
  if (elements) {
    if (nearest) element = WalkLocate(nearest, x, y, t, elements->count);
    if (!element) element = Locate(elements, x, y, t);
  }
  if (element) {
    for (noderec* n : element->nodes)
      if (n && std::fabs(n->x - x) <= tol && std::fabs(n->y - y) <= tol) return n;
  }
  if (!search) {
    for (noderec* n = nodes->first; n; n = n->next) {
      const double dx = n->x - x;
      if (dx * dx >= best) continue;
      const double d2 = dx * dx + (n->y - y) * (n->y - y);
      if (d2 < best) {
        best = d2;
        nearest = n;
      }
    }
  }
  if (nearest && std::sqrt(best) <= tol) return nearest;
  if (!element) return nullptr;

  noderec* node = nullptr;
  if (!NewMeshNode(nodes, node)) return nullptr;
  node->x = x;
  node->y = y;
  node->z = z;
  if (nodes->datasetCount == 0) node->value = z;
  const InsertResult result = InsertIntoElement(nodes, elements, node, element, tol);
  if (result.outcome == Outcome::kNotInserted) {
    nodes->DeleteNode(node);
    return nullptr;
  }
  if (search && result.node == node) search->Add(node);
  return result.node;
}

void VisitRangeItems(meshrec* mesh, NodeList* nodes) {
  if (!mesh) return;
  NodeList* list = nodes ? nodes : &mesh->nodes;
  for (elementrec* e = mesh->elements.first; e; e = e->next) elComputeCentroid(e, list, false);
}

}  // namespace uvo::mesh2d

void noInsertNodeInElement(NodeList* nodes, ElementList* elements, noderec*& node,
                           elementrec* element, double tol) {
  uvo::feedback::BusyScope busy(false, false, fbGetBusySignal());
  const InsertResult result = InsertIntoElement(nodes, elements, node, element, tol);
  if (result.outcome == Outcome::kCoincident) node = nullptr;
}
