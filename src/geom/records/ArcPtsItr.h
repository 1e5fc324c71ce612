#pragma once
// Walks the points of one feature arc: first node, vertices in order, last
// node. A plain copyable value; points are the arc's own records, compared
// by identity.

struct fvertexrec;

namespace uvo {
struct farcrec;
struct fpointrec;
}  // namespace uvo

class ArcPtsItr {
 public:
  // Stands at the end; SeekTo(nullptr) starts the walk.
  explicit ArcPtsItr(const uvo::farcrec* arc = nullptr) : m_arc(arc) {}

  // Replaces the arc and keeps the position as it was.
  void SetArc(const uvo::farcrec* arc) { m_arc = arc; }
  const uvo::farcrec* Arc() const { return m_arc; }

  // Restarts at the first node (at the end without an arc) and, when `pt` is
  // given, advances until standing on it or at the end.
  void SeekTo(const uvo::fpointrec* pt);
  // First node, vertices, last node, end; stays at the end.
  void Next();

  // Null at the end.
  uvo::fpointrec* Current() const;
  // Throws std::out_of_range("ArcPtsItr") at the end.
  uvo::fpointrec* CurrentChecked() const;

  bool AtEnd() const { return !m_node && !m_vertex; }
  bool AtFirstNode() const;
  bool AtLastNode() const;

 private:
  const uvo::farcrec* m_arc = nullptr;
  uvo::fpointrec* m_node = nullptr;      // set while standing on a node
  const fvertexrec* m_vertex = nullptr;  // set on a vertex, and kept at the last node after them
};
