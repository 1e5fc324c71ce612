#include "geom/records/ArcPtsItr.h"

#include <stdexcept>

#include "geom/records/FeatureRecords.h"

void ArcPtsItr::SeekTo(const uvo::fpointrec* pt) {
  m_vertex = nullptr;
  m_node = m_arc ? m_arc->firstNode : nullptr;
  if (!pt) return;
  while (!AtEnd() && Current() != pt) Next();
}

void ArcPtsItr::Next() {
  if (m_node) {
    const bool fromFirst = m_arc && m_node == m_arc->firstNode && !m_vertex;
    if (fromFirst && m_arc->vertices) {
      m_vertex = m_arc->vertices;
      m_node = nullptr;
    } else if (fromFirst && m_arc->lastNode != m_arc->firstNode) {
      m_node = m_arc->lastNode;
    } else {
      // The last node, or a closed arc without vertices: its single node
      // is visited once.
      m_node = nullptr;
      m_vertex = nullptr;
    }
  } else if (m_vertex) {
    if (m_vertex->next) {
      m_vertex = m_vertex->next;
    } else {
      m_node = m_arc ? m_arc->lastNode : nullptr;
      if (!m_node) m_vertex = nullptr;
    }
  }
}

uvo::fpointrec* ArcPtsItr::Current() const {
  if (m_node) return m_node;
  if (m_vertex) return m_vertex->vertex;
  return nullptr;
}

uvo::fpointrec* ArcPtsItr::CurrentChecked() const {
  if (AtEnd()) throw std::out_of_range("ArcPtsItr");
  return Current();
}

bool ArcPtsItr::AtFirstNode() const { return m_node && m_arc && m_node == m_arc->firstNode; }

bool ArcPtsItr::AtLastNode() const { return m_node && m_arc && m_node == m_arc->lastNode; }
