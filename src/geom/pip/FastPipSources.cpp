// The classifier's ties to its sources: building from TIN, mesh and polygon
// records, and finding the triangle or element that owns an edge or holds a
// point.

#include <algorithm>
#include <vector>

#include "geom/mesh/EElementEdgeIterator.h"
#include "geom/pip/EFastPointInPoly.h"
#include "geom/pip/detail/FastPipShared.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"

using uvo::Pt3d;

namespace uvo {

void geoIterSetTriangle(SurfaceTri& tri, trianglerec* triangle, int index) {
  tri.kind = 2;
  tri.source = triangle;
  if (!triangle) return;
  tri.index = index;
  for (int i = 0; i < 3; ++i) {
    const vertexrec* v = triangle->vertex[i];
    tri.x[i] = v ? v->x : 0.0;
    tri.y[i] = v ? v->y : 0.0;
    tri.z[i] = v ? v->z : 0.0;
    tri.value[i] = v ? static_cast<double>(v->value) : 0.0;
  }
}

}  // namespace uvo

namespace {

PipPoint VertexPoint(vertexrec* v) {
  PipPoint p;
  p.x = v->x;
  p.y = v->y;
  p.z = v->z;
  p.vertex = v;
  return p;
}

PipPoint NodePoint(noderec* n) {
  PipPoint p;
  p.x = n->x;
  p.y = n->y;
  p.z = n->z;
  p.node = n;
  return p;
}

// Node positions along an element's outline (the centre of a nine-node
// quadrilateral is not on it).
int OutlineCount(const elementrec* element) {
  return element->type == kElemQuad9 ? 8 : element->node_count;
}

bool IsTriangular(const elementrec* element) {
  return element->type == kElemTri3 || element->type == kElemTri6;
}

}  // namespace

// ---- building ----------------------------------------------------------------

bool EFastPointInPoly::SetupFromTin(scatterrec* set) {
  if (!set) return false;
  return SetupFromTriangles(&set->vertices, &set->triangles);
}

bool EFastPointInPoly::SetupFromTriangles(VertexList* header, TriangleList* triangles) {
  m_xmin = m_ymin = fastpip::kBig;
  m_xmax = m_ymax = -fastpip::kBig;
  uvo::geoSetSearchTargetMesh(header, triangles);
  m_kind = TIN_BOUNDARY;
  if (m_points.capacity() < 500) m_points.reserve(500);
  for (trianglerec* t = triangles ? triangles->first : nullptr; t; t = t->next) {
    for (int i = 0; i < 3; ++i) {
      if (uvo::geoTriEdgeNeighbor(t, i)) continue;
      vertexrec* a = t->vertex[i];
      vertexrec* b = t->vertex[(i + 1) % 3];
      if (a && b) AddEdgePoints(VertexPoint(a), VertexPoint(b));
    }
  }
  PairEdges();
  if (!m_points.empty()) fastPipTolerance = (m_xmax - m_xmin) / 1e10;
  BuildStrips();
  return true;
}

void EFastPointInPoly::SetupFromMesh(meshrec* mesh, void* /*unused*/) {
  ClearBoundary();
  m_kind = MESH_BOUNDARY;
  ReserveMeshLists();
  if (mesh) {
    uvo::EElementEdgeIterator it;
    it.SetBoundaryOnly();
    for (it.Begin(mesh->elements.first); !it.IsDone(); it.Advance()) {
      const auto nodes = it.GetEdgeNodes();
      if (nodes.first && nodes.second)
        AddEdgePoints(NodePoint(nodes.first), NodePoint(nodes.second));
    }
  }
  PairEdges();
  BuildStrips();
}

bool EFastPointInPoly::SetupFromPolygon(uvo::fpolyrec* polygon) {
  std::vector<std::vector<Pt3d>> loops;
  if (polygon) uvo::feGetPolygonLoops(polygon, loops);
  return SetupFromLoops(loops);
}

// ---- owners --------------------------------------------------------------------

bool EFastPointInPoly::FindEdgeOwner(int edge, SurfaceTri* tri, int* edgeIndex) const {
  if (edge < 0 || edge >= static_cast<int>(m_edges.size())) return false;
  const PipPoint& a = m_points[m_edges[edge].p1];
  const PipPoint& b = m_points[m_edges[edge].p2];
  if (m_kind == TIN_BOUNDARY) {
    if (!a.vertex || !b.vertex) return false;
    for (trianglelinkrec* l = a.vertex->triangles; l; l = l->next) {
      trianglerec* t = l->owner;
      if (!t) continue;
      for (int c = 0; c < 3; ++c) {
        if (t->vertex[c] != b.vertex) continue;
        const int local = t->vertex[(c + 1) % 3] == a.vertex ? c : (c + 2) % 3;
        if (edgeIndex) *edgeIndex = local;
        if (tri) uvo::geoIterSetTriangle(*tri, t, 0);
        return true;
      }
    }
    return false;
  }
  if (m_kind == MESH_BOUNDARY) {
    if (!a.node || !b.node) return false;
    for (elementptrrec* l = a.node->elements; l; l = l->next) {
      elementrec* el = l->element;
      if (!el) continue;
      const int count = OutlineCount(el);
      if (count <= 0) continue;
      for (int i = 0; i < count; ++i) {
        if (el->nodes[i] != b.node) continue;
        const int before = (i + count - 1) % count;
        const int after = (i + 1) % count;
        const bool aBefore = el->nodes[before] == a.node;
        const int p = aBefore ? before : i;
        const bool triangular = IsTriangular(el);
        if (tri) uvo::geoIterSetElement(*tri, el, triangular ? 0 : p);
        if (edgeIndex) *edgeIndex = triangular ? p : 0;
        return aBefore || el->nodes[after] == a.node;
      }
    }
    return false;
  }
  // Loops: the closing edge (last point to first) has the index of the last.
  const int ia = a.index;
  const int ib = b.index;
  const int idx = (ia - ib == 1 || ib - ia == 1) ? std::min(ia, ib) : std::max(ia, ib);
  if (edgeIndex) *edgeIndex = idx;
  return true;
}

bool EFastPointInPoly::SearchAdjacent(const Pt3d& point, int e1, int e2, SurfaceTri& tri) const {
  if (m_kind == POLYGON_LOOPS) return true;
  for (int e : {e1, e2}) {
    if (e < 0) continue;
    // The larger-x end first, then the smaller-x end.
    for (int end : {m_edges[e].p2, m_edges[e].p1}) {
      const PipPoint& p = m_points[end];
      if (m_kind == TIN_BOUNDARY && p.vertex) {
        for (trianglelinkrec* l = p.vertex->triangles; l; l = l->next) {
          uvo::geoIterSetTriangle(tri, l->owner, 0);
          if (uvo::geoIterContainsPoint(point.x, point.y, tri)) return true;
        }
      } else if (m_kind == MESH_BOUNDARY && p.node) {
        for (elementptrrec* l = p.node->elements; l; l = l->next) {
          uvo::geoIterSetElement(tri, l->element, 0);
          if (uvo::geoIterContainsPoint(point.x, point.y, tri)) return true;
        }
      }
    }
  }
  return false;
}

bool EFastPointInPoly::Confirm(bool found, const Pt3d& point, SurfaceTri& tri) const {
  if (found &&
      uvo::gmTriangleContains(Pt3d(tri.x[0], tri.y[0], 0.0), Pt3d(tri.x[1], tri.y[1], 0.0),
                              Pt3d(tri.x[2], tri.y[2], 0.0), point.x, point.y, uvo::gmTolerance()))
    return true;
  return NearestPointContaining(point, tri);
}

bool EFastPointInPoly::NearestPointContaining(const Pt3d& point, SurfaceTri& tri) const {
  if (m_kind == POLYGON_LOOPS) return true;
  if (m_points.empty()) return false;
  const PipPoint& p = m_points[NearestBoundaryPoint(point)];
  if (m_kind == TIN_BOUNDARY && p.vertex) {
    for (trianglelinkrec* l = p.vertex->triangles; l; l = l->next) {
      uvo::geoIterSetTriangle(tri, l->owner, 0);
      if (uvo::geoIterHoldsPoint(point.x, point.y, tri)) return true;
    }
  } else if (m_kind == MESH_BOUNDARY && p.node) {
    for (elementptrrec* l = p.node->elements; l; l = l->next) {
      uvo::geoIterSetElement(tri, l->element, 0);
      if (uvo::geoIterHoldsPoint(point.x, point.y, tri)) return true;
    }
  }
  return false;
}

bool EFastPointInPoly::NearestPointSurface(const Pt3d& point, SurfaceTri& tri) const {
  if (m_kind == POLYGON_LOOPS) return true;
  if (m_points.empty()) return false;
  const PipPoint& p = m_points[NearestBoundaryPoint(point)];
  if (m_kind == TIN_BOUNDARY && p.vertex && p.vertex->triangles) {
    uvo::geoIterSetTriangle(tri, p.vertex->triangles->owner, 0);
    return true;
  }
  if (m_kind == MESH_BOUNDARY && p.node && p.node->elements) {
    uvo::geoIterSetElement(tri, p.node->elements->element, 0);
    return true;
  }
  return false;
}

void EFastPointInPoly::ClassifyPointAndCollect(const Pt3d& point, std::vector<SurfaceTri>& tris,
                                               std::vector<int>& results) const {
  SurfaceTri fresh;
  uvo::geoIterInit(fresh);
  const int r = ClassifyPoint(point, &fresh);
  if (r == 0) return;
  tris.push_back(fresh);
  results.push_back(r);
}
