#include "geom/tin/TrTriangulatorMesh.h"

#include "geom/records/MeshRecords.h"

namespace uvo {

TrTriangulatorMesh::TrTriangulatorMesh(meshrec* a_mesh, ElementList* a_elements)
    : m_elements(a_elements),
      m_mesh(a_mesh),
      m_currentNode(a_mesh ? a_mesh->nodes.first : nullptr) {}

TrTriangulatorMesh::~TrTriangulatorMesh() = default;

void TrTriangulatorMesh::AddPoints(const std::vector<Pt3d>&) {}

int TrTriangulatorMesh::CurrentPointId() { return m_currentId; }

Pt3d TrTriangulatorMesh::CurrentPointLocation() {
  if (!m_currentNode) return Pt3d(0.0, 0.0, 0.0);
  return Pt3d(m_currentNode->x, m_currentNode->y, m_currentNode->z);
}

int TrTriangulatorMesh::PointCount() { return m_mesh ? m_mesh->nodes.count : 0; }

void TrTriangulatorMesh::NextPoint() {
  if (!m_currentNode) return;
  m_currentNode = m_currentNode->next;
  ++m_currentId;
}

void TrTriangulatorMesh::BeginTriangles() {
  m_nodeTable.clear();
  if (!m_mesh) return;
  m_nodeTable.reserve(static_cast<std::size_t>(PointCount()));
  for (noderec* n = m_mesh->nodes.first; n && static_cast<int>(m_nodeTable.size()) < PointCount();
       n = n->next) {
    m_nodeTable.push_back(n);
  }
}

void TrTriangulatorMesh::EndTriangulation() {}

void TrTriangulatorMesh::AddTriangle(int a_id1, int a_id2, int a_id3) {
  const int ids[3] = {a_id1, a_id2, a_id3};
  for (int id : ids) {
    if (id < 1 || id > static_cast<int>(m_nodeTable.size())) return;
  }
  elementrec* element = nullptr;
  if (!m_elements || !m_elements->NewElement(element, true)) return;
  element->type = 1;
  element->node_count = 3;
  for (int i = 0; i < 3; ++i) element->nodes[i] = m_nodeTable[static_cast<std::size_t>(ids[i] - 1)];
  meshLinkElementAdjacency(element);
}

}  // namespace uvo
