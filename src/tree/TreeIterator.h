#pragma once
// Walks the items of the project tree, or of one subtree, in the order the
// explorer shows them fully expanded (depth first, a parent before its
// children). Each step asks the explorer window through the item's
// navigation operations and nothing is cached, so every step sees the tree
// as it is; the part of the tree being walked must not change meanwhile.

#include "core/ids/UvUuid.h"  // the uuid test holds one
#include "tree/ETreeItem.h"   // the filtered iterators cast to item classes

#include <utility>

namespace uvo {

class ETreeIterator {
 public:
  // At the end until Reset.
  ETreeIterator() = default;
  virtual ~ETreeIterator();
  ETreeIterator(const ETreeIterator&) = default;
  ETreeIterator& operator=(const ETreeIterator&) = default;

  // Starts at root, which is visited first with all its descendants and
  // nothing else; a null root walks the whole tree from its first top-level
  // item (at the end at once when the tree is empty).
  void Reset(ETreeItem* root = nullptr);
  // Moves on; at the end it stays there.
  void Next();
  ETreeItem* Current() const { return m_current; }
  bool AtEnd() const { return m_current == nullptr; }
  ETreeItem* Root() const { return m_root; }

 private:
  ETreeItem* m_current = nullptr;
  ETreeItem* m_root = nullptr;  // null: the whole tree
};

// An iterator that stops only at the items that pass a test: a callable
// object taking an ETreeItem* and answering bool. A test that throws counts
// as a failed test.
template <class Test>
class ETreeIteratorIf {
 public:
  explicit ETreeIteratorIf(Test test = Test()) : m_test(std::move(test)) {}
  virtual ~ETreeIteratorIf() = default;

  void Reset(ETreeItem* root = nullptr) {
    m_inner.Reset(root);
    SkipFailures();
  }
  void Next() {
    m_inner.Next();
    SkipFailures();
  }
  ETreeItem* Current() const { return m_inner.Current(); }
  bool AtEnd() const { return m_inner.AtEnd(); }

  Test& GetTest() { return m_test; }

 private:
  bool Passes(ETreeItem* item) {
    try {
      return m_test(item);
    } catch (...) {
      return false;
    }
  }
  void SkipFailures() {
    while (!m_inner.AtEnd() && !Passes(m_inner.Current())) m_inner.Next();
  }

  Test m_test;
  ETreeIterator m_inner;
};

// The test of ETreeIteratorDerived: the item's dynamic type is T or derives
// from it.
template <class T>
struct TreeItemIsA {
  bool operator()(ETreeItem* item) const { return dynamic_cast<T*>(item) != nullptr; }
};

// Visits only the items of class T (or of classes derived from it).
template <class T>
class ETreeIteratorDerived {
 public:
  virtual ~ETreeIteratorDerived() = default;

  void Reset(ETreeItem* root = nullptr) { m_inner.Reset(root); }
  void Next() { m_inner.Next(); }
  // Null at the end, else an item of class T.
  T* Current() const { return dynamic_cast<T*>(m_inner.Current()); }
  bool AtEnd() const { return m_inner.AtEnd(); }

 private:
  ETreeIteratorIf<TreeItemIsA<T>> m_inner;
};

}  // namespace uvo

namespace etreeuvo {

// Passes the items whose uuid (GetUuid) equals the one held, compared
// through their text form (link items included).
struct TreeItemHasGuid {
  uvo::UvUuid uuid;
  bool operator()(uvo::ETreeItem* item) const;
};

template <class Test>
using IteratorIf = uvo::ETreeIteratorIf<Test>;

}  // namespace etreeuvo
