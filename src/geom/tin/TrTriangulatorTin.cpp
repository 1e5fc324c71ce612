#include "geom/tin/TrTriangulatorTin.h"

#include <cmath>

#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTin.h"

namespace uvo {

TrTriangulatorTin::TrTriangulatorTin(VertexList* a_vertices, TriangleList* a_triangles)
    : m_triangles(a_triangles),
      m_vertices(a_vertices),
      m_currentVertex(a_vertices ? a_vertices->head : nullptr) {}

TrTriangulatorTin::~TrTriangulatorTin() = default;

void TrTriangulatorTin::AddPoints(const std::vector<Pt3d>& a_pts) {
  if (!m_vertices) return;
  for (auto it = a_pts.rbegin(); it != a_pts.rend(); ++it) {
    vertexrec* v = nullptr;
    m_vertices->NewVertex(v);
    v->x = it->x;
    v->y = it->y;
    v->z = 0.0;
    v->value = static_cast<float>(it->z);
  }
}

int TrTriangulatorTin::CurrentPointId() { return m_currentId; }

Pt3d TrTriangulatorTin::CurrentPointLocation() {
  if (!m_currentVertex) return Pt3d(0.0, 0.0, 0.0);
  return Pt3d(m_currentVertex->x, m_currentVertex->y, m_currentVertex->z);
}

int TrTriangulatorTin::PointCount() { return m_vertices ? m_vertices->count : 0; }

void TrTriangulatorTin::NextPoint() {
  if (!m_currentVertex) return;
  m_currentVertex = m_currentVertex->next;
  ++m_currentId;
}

void TrTriangulatorTin::BeginTriangles() {
  m_nodeTable.clear();
  if (!m_vertices) return;
  m_nodeTable.reserve(static_cast<std::size_t>(PointCount()));
  for (vertexrec* v = m_vertices->head; v && static_cast<int>(m_nodeTable.size()) < PointCount();
       v = v->next) {
    m_nodeTable.push_back(v);
  }
}

void TrTriangulatorTin::EndTriangulation() {}

void TrTriangulatorTin::AddTriangle(int a_id1, int a_id2, int a_id3) {
  const int ids[3] = {a_id1, a_id2, a_id3};
  vertexrec* v[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    if (ids[i] < 1 || ids[i] > static_cast<int>(m_nodeTable.size())) return;
    v[i] = m_nodeTable[static_cast<std::size_t>(ids[i] - 1)];
  }
  // A sliver of no plan area would break the set's topology.
  const double area = trArea(Pt3d(v[0]->x, v[0]->y, v[0]->z), Pt3d(v[1]->x, v[1]->y, v[1]->z),
                             Pt3d(v[2]->x, v[2]->y, v[2]->z));
  if (std::fabs(area) <= 1e-12) return;
  trianglerec* t = nullptr;
  if (!trisNewTriangle(m_triangles, t)) return;
  for (int i = 0; i < 3; ++i) t->vertex[i] = v[i];
  trisLinkToVertices(t, false);
}

}  // namespace uvo
