#include "geom/records/ScatterRecords.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "geom/mesh/ElementHelpers.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"

// ---- vertex list ------------------------------------------------------------

namespace {

void FreeVertex(vertexrec* v) {
  std::free(v->name);  // names come from the C allocator
  delete v;
}

}  // namespace

VertexList::~VertexList() { Clear(); }

void VertexList::NewVertex(vertexrec*& vertex) {
  vertex = new vertexrec();
  vertex->id = count + 1;
  vertex->next = head;
  if (head) head->prev = vertex;
  head = vertex;
  ++count;
  extentsValid = 0;
}

void VertexList::RemoveVertex(vertexrec* vertex) {
  if (!vertex) return;
  if (vertex->prev) vertex->prev->next = vertex->next;
  if (vertex->next) vertex->next->prev = vertex->prev;
  if (head == vertex) head = vertex->next;
  --count;
  extentsValid = 0;
  FreeVertex(vertex);
}

void VertexList::Clear() {
  for (vertexrec* v = head; v;) {
    vertexrec* next = v->next;
    FreeVertex(v);
    v = next;
  }
  head = nullptr;
  count = 0;
  extentsValid = 0;
}

scatterrec::~scatterrec() {
  uvo::trisClear(&triangles);
  vertices.Clear();
}

namespace uvo {

// ---- triangles -----------------------------------------------------------------

bool trisNewTriangle(TriangleList* list, trianglerec*& triangle) {
  triangle = nullptr;
  if (!list) return false;
  triangle = new trianglerec();
  triangle->next = list->first;
  if (list->first) list->first->prev = triangle;
  list->first = triangle;
  ++list->count;
  return true;
}

namespace {

int CornerOf(const trianglerec* t, const vertexrec* v) {
  for (int i = 0; i < 3; ++i) {
    if (t->vertex[i] == v) return i;
  }
  return -1;
}

void UnlinkFromVertices(trianglerec* t) {
  for (int k = 0; k < 3; ++k) {
    vertexrec* v = t->vertex[k];
    if (!v) continue;
    trianglelinkrec** at = &v->triangles;
    while (*at) {
      if ((*at)->owner == t) {
        trianglelinkrec* l = *at;
        *at = l->next;
        l->next = nullptr;
      } else {
        at = &(*at)->next;
      }
    }
  }
}

}  // namespace

bool trisLinkToVertices(trianglerec* triangle, bool checkDuplicate) {
  if (!triangle) return false;
  if (checkDuplicate && triangle->vertex[0]) {
    for (const trianglelinkrec* l = triangle->vertex[0]->triangles; l; l = l->next) {
      const trianglerec* o = l->owner;
      if (o != triangle && CornerOf(o, triangle->vertex[1]) >= 0 &&
          CornerOf(o, triangle->vertex[2]) >= 0) {
        return false;
      }
    }
  }
  for (int k = 0; k < 3; ++k) {
    vertexrec* v = triangle->vertex[k];
    if (!v) continue;
    trianglelinkrec& link = triangle->link[k];
    link.owner = triangle;
    link.next = v->triangles;
    v->triangles = &link;
  }
  return true;
}

void trisDeleteTriangle(TriangleList* list, trianglerec* triangle) {
  if (!triangle) return;
  UnlinkFromVertices(triangle);
  if (list) {
    if (triangle->prev) triangle->prev->next = triangle->next;
    if (triangle->next) triangle->next->prev = triangle->prev;
    if (list->first == triangle) list->first = triangle->next;
    --list->count;
  }
  delete triangle;
}

void trisDeleteTriangle(scatterrec* set, trianglerec* triangle) {
  trisDeleteTriangle(set ? &set->triangles : nullptr, triangle);
}

void trisClear(TriangleList* list) {
  if (!list) return;
  while (list->first) trisDeleteTriangle(list, list->first);
  list->count = 0;
}

trianglerec* trisTriangleWithEdge(const vertexrec* a, const vertexrec* b) {
  if (!a || !b) return nullptr;
  for (const trianglelinkrec* l = a->triangles; l; l = l->next) {
    trianglerec* t = l->owner;
    const int i = CornerOf(t, a);
    if (i >= 0 && t->vertex[(i + 1) % 3] == b) return t;
  }
  return nullptr;
}

bool trisVerticesJoined(const vertexrec* a, const vertexrec* b) {
  if (!a || !b) return false;
  for (const trianglelinkrec* l = a->triangles; l; l = l->next) {
    const trianglerec* t = l->owner;
    const int i = CornerOf(t, a);
    if (i >= 0 && (t->vertex[(i + 1) % 3] == b || t->vertex[(i + 2) % 3] == b)) return true;
  }
  return false;
}

// ---- surface search ------------------------------------------------------------------

namespace {

struct SearchTarget {
  int mode = 0;
  NodeList* nodes = nullptr;
  ElementList* elements = nullptr;
  VertexList* vertices = nullptr;
  TriangleList* triangles = nullptr;
};

SearchTarget& Target() {
  static SearchTarget target;
  return target;
}

}  // namespace

void geoSetSearchTargetTin(NodeList* nodes, ElementList* elements) {
  SearchTarget& t = Target();
  t = SearchTarget();
  t.mode = 1;
  t.nodes = nodes;
  t.elements = elements;
}

void geoSetSearchTargetMesh(VertexList* vertices, TriangleList* triangles) {
  SearchTarget& t = Target();
  t = SearchTarget();
  t.mode = 2;
  t.vertices = vertices;
  t.triangles = triangles;
}

int geoSearchTargetMode() { return Target().mode; }

trianglerec* geoTriEdgeNeighbor(const trianglerec* triangle, int edge) {
  if (!triangle || edge < 0 || edge > 2) return nullptr;
  // The neighbour runs the same edge the other way round.
  return trisTriangleWithEdge(triangle->vertex[(edge + 1) % 3], triangle->vertex[edge]);
}

void geoIterInit(SurfaceTri& tri) {
  tri = SurfaceTri();
  tri.kind = 3;
}

void geoIterReset(SurfaceTri& tri) { tri = SurfaceTri(); }

void geoIterSetElement(SurfaceTri& tri, elementrec* element, int index) {
  tri.kind = 1;
  tri.source = element;
  tri.index = index;
  if (!element) return;
  const noderec* corners[3] = {nullptr, nullptr, nullptr};
  if (elIsTriangle(element)) {
    corners[0] = element->nodes[0];
    corners[1] = element->nodes[elNextCorner(element, 0)];
    corners[2] = element->nodes[elNextCorner(element, elNextCorner(element, 0))];
  } else {
    corners[0] = index >= 0 && index < 9 ? element->nodes[index] : nullptr;
    corners[1] = index >= 0 && index < 9 ? element->nodes[elNextCorner(element, index)] : nullptr;
  }
  for (int i = 0; i < 3; ++i) {
    if (corners[i]) {
      tri.x[i] = corners[i]->x;
      tri.y[i] = corners[i]->y;
      tri.z[i] = corners[i]->z;
      tri.value[i] = corners[i]->value;
    } else if (i == 2 && !elIsTriangle(element)) {
      tri.x[i] = element->centroid[0];
      tri.y[i] = element->centroid[1];
      tri.z[i] = element->centroid[2];
      tri.value[i] = element->value;
    } else {
      tri.x[i] = tri.y[i] = tri.z[i] = tri.value[i] = 0.0;
    }
  }
}

namespace {

// Corners of an area element in outline order.
int ElementCorners(const elementrec* e, Pt3d pts[4]) {
  int n = 0;
  int k = 0;
  const int corners = elIsTriangle(e) ? 3 : (elIsQuadrilateral(e) ? 4 : 0);
  for (int i = 0; i < corners; ++i) {
    const noderec* node = e->nodes[k];
    if (!node) return 0;
    pts[n++] = Pt3d(node->x, node->y, node->z);
    k = elNextCorner(e, k);
  }
  return n;
}

bool ContainsPoint(double x, double y, const SurfaceTri& tri) {
  const double tol = gmTolerance();
  if (tri.kind == 1 && tri.source) {
    const elementrec* e = static_cast<const elementrec*>(tri.source);
    Pt3d pts[4];
    const int n = ElementCorners(e, pts);
    if (n == 3) return gmTriangleContains(pts[0], pts[1], pts[2], x, y, tol);
    if (n == 4) {
      // A valid quadrilateral is convex at every corner or at least splits
      // into the two triangles of either diagonal.
      return gmTriangleContains(pts[0], pts[1], pts[2], x, y, tol) ||
             gmTriangleContains(pts[0], pts[2], pts[3], x, y, tol);
    }
    return false;
  }
  if (tri.kind == 1 || tri.kind == 2) {
    if (tri.kind == 2 && !tri.source) return false;
    return gmTriangleContains(Pt3d(tri.x[0], tri.y[0], 0.0), Pt3d(tri.x[1], tri.y[1], 0.0),
                              Pt3d(tri.x[2], tri.y[2], 0.0), x, y, tol);
  }
  return false;
}

}  // namespace

bool geoIterContainsPoint(double x, double y, const SurfaceTri& tri) {
  return ContainsPoint(x, y, tri);
}

bool geoIterHoldsPoint(double x, double y, const SurfaceTri& tri) {
  return ContainsPoint(x, y, tri);
}

}  // namespace uvo

// ---- breaklines -----------------------------------------------------------------

bool ScatterBreakline::Contains(const vertexrec* vertex) const {
  return members.count(const_cast<vertexrec*>(vertex)) != 0;
}

bool ScatterBreakline::Insert(vertexrec* before, vertexrec* after, vertexrec* vertex) {
  if (!vertex) return false;
  for (auto it = vertices.begin(); it != vertices.end(); ++it) {
    auto next = std::next(it);
    if (next == vertices.end()) break;
    if ((*it == before && *next == after) || (*it == after && *next == before)) {
      vertices.insert(next, vertex);
      members.insert(vertex);
      return true;
    }
  }
  const bool hasBefore = Contains(before);
  const bool hasAfter = Contains(after);
  if (hasBefore == hasAfter || vertices.empty()) return false;
  vertexrec* known = hasBefore ? before : after;
  if (vertices.front() == known) {
    vertices.push_front(vertex);
  } else if (vertices.back() == known) {
    vertices.push_back(vertex);
  } else {
    return false;
  }
  members.insert(vertex);
  return true;
}

// ---- editing ------------------------------------------------------------------

namespace uvo {

namespace {

double TriCross(const vertexrec* a, const vertexrec* b, const vertexrec* c) {
  return (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
}

double TriAngle(const vertexrec* a, const vertexrec* b, const vertexrec* c) {
  const double ux = a->x - b->x, uy = a->y - b->y, vx = c->x - b->x, vy = c->y - b->y;
  return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180.0 / M_PI;
}

struct VertexToleranceSetting {
  double tolerance = 1e-6;
  bool geographic = false;
};

VertexToleranceSetting& ToleranceSetting() {
  static VertexToleranceSetting setting;
  return setting;
}

}  // namespace

bool trisSwapEdge(trianglerec* first, trianglerec* second, bool strict) {
  if (!first || !second || first == second) return false;
  int k = -1;
  for (int i = 0; i < 3 && k < 0; ++i) {
    const int j = CornerOf(second, first->vertex[(i + 1) % 3]);
    if (j >= 0 && second->vertex[(j + 1) % 3] == first->vertex[i]) k = i;
  }
  if (k < 0) return false;
  vertexrec* a = first->vertex[k];
  vertexrec* b = first->vertex[(k + 1) % 3];
  vertexrec* c = first->vertex[(k + 2) % 3];
  vertexrec* d = second->vertex[(CornerOf(second, a) + 1) % 3];
  if (!(TriCross(a, d, c) > 0.0) || !(TriCross(d, b, c) > 0.0)) return false;
  if (strict) {
    const double angles[6] = {TriAngle(c, a, d), TriAngle(a, d, c), TriAngle(d, c, a),
                              TriAngle(c, d, b), TriAngle(d, b, c), TriAngle(b, c, d)};
    for (double angle : angles)
      if (angle < 0.01 || angle > 179.99) return false;
  }
  UnlinkFromVertices(first);
  UnlinkFromVertices(second);
  first->vertex[0] = a;
  first->vertex[1] = d;
  first->vertex[2] = c;
  second->vertex[0] = d;
  second->vertex[1] = b;
  second->vertex[2] = c;
  trisLinkToVertices(first, false);
  trisLinkToVertices(second, false);
  return true;
}

double scatVertexTolerance() {
  const VertexToleranceSetting& s = ToleranceSetting();
  return s.geographic ? s.tolerance / 111240.0 : s.tolerance;
}

void scatSetVertexTolerance(double tolerance, bool geographic) {
  ToleranceSetting() = {tolerance, geographic};
}

}  // namespace uvo
