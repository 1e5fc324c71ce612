#include "tree/TreeIterator.h"

#include "tree/TreeAccess.h"

namespace uvo {

ETreeIterator::~ETreeIterator() = default;

void ETreeIterator::Reset(ETreeItem* root) {
  m_root = root;
  m_current = root ? root : etGetRootTreeItem();
}

void ETreeIterator::Next() {
  if (!m_current) return;
  if (ETreeItem* child = m_current->FirstChild()) {
    m_current = child;
    return;
  }
  // A subtree whose root has no children ends with its root.
  if (m_current == m_root) {
    m_current = nullptr;
    return;
  }
  if (ETreeItem* sibling = m_current->NextSibling()) {
    m_current = sibling;
    return;
  }
  // Climb until an ancestor below the root has a next sibling.
  for (ETreeItem* item = m_current;;) {
    ETreeItem* parent = item->Parent();
    if (!parent || parent == m_root) break;
    if (ETreeItem* sibling = parent->NextSibling()) {
      m_current = sibling;
      return;
    }
    item = parent;
  }
  m_current = nullptr;
}

}  // namespace uvo

namespace etreeuvo {

bool TreeItemHasGuid::operator()(uvo::ETreeItem* item) const {
  return item && item->GetUuid().ToString() == uuid.ToString();
}

}  // namespace etreeuvo
