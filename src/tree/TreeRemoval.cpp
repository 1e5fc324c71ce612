#include "tree/TreeRemoval.h"

#include "tree/ETreeItem.h"
#include "tree/TreeMessages.h"

namespace {

uvo::ETreeItem* RootParentItem() {
  return reinterpret_cast<uvo::ETreeItem*>(
      SendMessage(etTreeWindowHandle(), uvo::WM_ETREE_GETROOTPARENT, 0, 0));
}

}  // namespace

void etRemoveTreeItem(uvo::ETreeItem*& item, bool deleteEmptiedParents) {
  if (!item) return;
  uvo::ETreeItem* parent = item->Parent();
  if (!parent || parent == RootParentItem()) {
    // A top-level item: no parent to remove it, and nothing above it to
    // empty.
    item->MarkDeleting();
    item->DeleteChildren(false);
    etSendTreeMessage(uvo::WM_ETREE_REMOVEITEM, item);
    delete item;
    item = nullptr;
    return;
  }
  parent->RemoveChild(item);
  if (item) return;  // the parent refused: the tree is left as it was
  if (deleteEmptiedParents && parent->IsRemovedWhenEmpty() && !parent->FirstChild())
    etRemoveTreeItem(parent, true);
}

void etRemoveTreeItemValue(uvo::ETreeItem* item, bool deleteEmptiedParents) {
  etRemoveTreeItem(item, deleteEmptiedParents);
}

void etDeleteTreeItem(uvo::ETreeItem*& item, bool deleteEmptiedParents) {
  if (!item) return;
  item->MarkDeleting();
  item->DeleteObject();
  etRemoveTreeItem(item, deleteEmptiedParents);
}
