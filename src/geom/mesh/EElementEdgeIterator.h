#pragma once
// Walks the edges of the elements of a two-dimensional mesh as segments: one
// per edge of a linear element, two (the halves either side of the mid-side
// node) per edge of a quadratic one. Options pass over special elements
// (default), visit each shared edge once, or visit boundary edges only.

#include <utility>

#include "geom/primitives/Pt3.h"  // edge points are returned by value

struct elementrec;
struct noderec;

namespace uvo {

// One entry of a singly linked list of selected elements.
struct ElementSelectionEntry {
  elementrec* element = nullptr;
  ElementSelectionEntry* next = nullptr;
};

class EElementEdgeIterator {
 public:
  EElementEdgeIterator() = default;
  virtual ~EElementEdgeIterator() = default;

  void SetIncludeSpecial(bool include) { m_includeSpecial = include; }
  void SetEachEdgeOnce() { m_eachEdgeOnce = true; }
  void SetBoundaryOnly() { m_boundaryOnly = true; }

  // Starts at the first element of an element list.
  void Begin(elementrec* first);
  EElementEdgeIterator& Advance();
  bool IsDone() const { return m_element == nullptr; }

  elementrec* Element() const { return m_element; }
  int EdgeNumber() const { return m_edge; }
  int StartPosition() const { return m_start; }
  bool IsFirstHalf() const { return m_firstHalf; }
  bool IsLinear() const { return m_linear; }

  // The two nodes of the current segment; none and none when done.
  std::pair<noderec*, noderec*> GetEdgeNodes() const;
  // The end points of the current segment; (-999, -999, -999) twice when done.
  std::pair<Pt3d, Pt3d> GetEdgePoints() const;
  // True when no element lies across the current edge.
  bool IsBoundaryEdge() const;

  // Whether to pass over the current edge (each-edge-once option): a shared
  // edge is visited from the element with the smaller id.
  virtual bool SkipEdge();
  virtual elementrec* NextElement();

 protected:
  // Takes `element` or the first acceptable element after it.
  void TakeElement(elementrec* element);
  // Advances over segments the options exclude.
  void Filter();
  void StepSegment();

  elementrec* m_element = nullptr;
  int m_edge = -1;
  int m_edgeCount = -1;
  int m_start = 0;
  bool m_linear = true;
  bool m_firstHalf = true;
  bool m_includeSpecial = false;
  bool m_eachEdgeOnce = false;
  bool m_boundaryOnly = false;
};

// The same walk over a list of selected elements; an edge shared with an
// unselected element is always visited from the selected side.
class ESelectedElementEdgeIterator : public EElementEdgeIterator {
 public:
  // Starts at the head entry of a selection list.
  void Begin(ElementSelectionEntry* head);

  bool SkipEdge() override;
  elementrec* NextElement() override;

 private:
  ElementSelectionEntry* m_entry = nullptr;
};

}  // namespace uvo
