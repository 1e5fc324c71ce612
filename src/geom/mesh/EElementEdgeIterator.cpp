#include "geom/mesh/EElementEdgeIterator.h"

#include "geom/mesh/ElementHelpers.h"
#include "geom/records/MeshRecords.h"

namespace uvo {

namespace {

// Edges walked by type; -1 where the type has none of its own (junction and
// control elements keep the count in force), 0 where it has no edges.
int EdgeCount(int type) {
  switch (type) {
    case kElemTri3:
    case kElemTri6:
      return 3;
    case kElemQuad4:
    case kElemQuad8:
    case kElemQuad9:
    case kElemControlQuad:
      return 4;
    case kElemTransition:
    case kElemLine2:
    case kElemLine3:
      return 1;
    case kElemJunction:
    case kElemControl:
      return -1;
    default:
      return 0;
  }
}

int Wrap(const elementrec* e, int k) {
  const int n = e->type == kElemQuad9 ? 8 : (e->node_count > 0 ? e->node_count : 1);
  return k % n;
}

}  // namespace

void EElementEdgeIterator::TakeElement(elementrec* element) {
  m_element = element;
  while (m_element &&
         ((!m_includeSpecial && m_element->type > kElemQuad9) || EdgeCount(m_element->type) == 0)) {
    m_element = NextElement();
  }
  if (!m_element) return;
  m_edge = 0;
  m_start = 0;
  const int count = EdgeCount(m_element->type);
  if (count > 0) m_edgeCount = count;
  m_firstHalf = true;
  m_linear = elIsLinearType(m_element);
}

void EElementEdgeIterator::StepSegment() {
  if (!m_element) return;
  if (!m_linear && m_firstHalf) {
    m_firstHalf = false;
    return;
  }
  if (m_edge < m_edgeCount - 1) {
    ++m_edge;
    m_start = elNextCorner(m_element, m_start);
    if (!m_linear) m_firstHalf = true;
    return;
  }
  TakeElement(NextElement());
}

void EElementEdgeIterator::Filter() {
  if (m_boundaryOnly) {
    while (m_element && !IsBoundaryEdge()) StepSegment();
  } else if (m_eachEdgeOnce) {
    while (m_element && SkipEdge()) StepSegment();
  }
}

void EElementEdgeIterator::Begin(elementrec* first) {
  TakeElement(first);
  Filter();
}

EElementEdgeIterator& EElementEdgeIterator::Advance() {
  StepSegment();
  Filter();
  return *this;
}

std::pair<noderec*, noderec*> EElementEdgeIterator::GetEdgeNodes() const {
  if (!m_element) return {nullptr, nullptr};
  const elementrec* e = m_element;
  if (m_linear) return {e->nodes[Wrap(e, m_start)], e->nodes[elNextCorner(e, m_start)]};
  const int mid = m_start + 1;
  if (m_firstHalf) return {e->nodes[Wrap(e, m_start)], e->nodes[Wrap(e, mid)]};
  return {e->nodes[Wrap(e, mid)], e->nodes[Wrap(e, mid + 1)]};
}

std::pair<Pt3d, Pt3d> EElementEdgeIterator::GetEdgePoints() const {
  const Pt3d none(-999.0, -999.0, -999.0);
  const auto [a, b] = GetEdgeNodes();
  if (!m_element) return {none, none};
  const Pt3d pa = a ? Pt3d(a->x, a->y, a->z) : none;
  const Pt3d pb = b ? Pt3d(b->x, b->y, b->z) : none;
  return {pa, pb};
}

bool EElementEdgeIterator::IsBoundaryEdge() const {
  return m_element && elNeighborAcrossEdge(m_element, m_start) == nullptr;
}

bool EElementEdgeIterator::SkipEdge() {
  if (!m_element) return false;
  const elementrec* nb = elNeighborAcrossEdge(m_element, m_start);
  return nb && m_element->id >= nb->id;
}

elementrec* EElementEdgeIterator::NextElement() { return m_element ? m_element->next : nullptr; }

void ESelectedElementEdgeIterator::Begin(ElementSelectionEntry* head) {
  m_entry = head;
  TakeElement(head ? head->element : nullptr);
  Filter();
}

bool ESelectedElementEdgeIterator::SkipEdge() {
  if (!m_element) return false;
  const elementrec* nb = elNeighborAcrossEdge(m_element, m_start);
  return nb && (nb->flags & 4) != 0 && m_element->id >= nb->id;
}

elementrec* ESelectedElementEdgeIterator::NextElement() {
  if (m_entry) m_entry = m_entry->next;
  return m_entry ? m_entry->element : nullptr;
}

}  // namespace uvo
