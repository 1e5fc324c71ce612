#pragma once
// Removing items from the project tree: the one routine by which items leave
// the tree and are deleted (the window's Delete key and commands, modules
// deleting their objects, the window's own destruction).

namespace uvo {
class ETreeItem;
}

// Removes the item from the tree and deletes it; the pointer becomes null.
// A top-level item (or a child of the window's root parent item) deletes
// its children, loses its node and is deleted; any other item is removed by
// its parent (ETreeItem::RemoveChild). With deleteEmptiedParents, a parent
// left without children that IsRemovedWhenEmpty goes the same way, upwards.
void etRemoveTreeItem(uvo::ETreeItem*& item, bool deleteEmptiedParents);
void etRemoveTreeItemValue(uvo::ETreeItem* item, bool deleteEmptiedParents);
// MarkDeleting, DeleteObject, then etRemoveTreeItem; null does nothing.
void etDeleteTreeItem(uvo::ETreeItem*& item, bool deleteEmptiedParents);
