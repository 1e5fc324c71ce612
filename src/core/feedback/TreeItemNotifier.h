#pragma once
// Program-wide notifications about project-explorer items: the selection
// changed, or an item is going away (so that plots and dialogs drop it).

#include <boost/signals2/signal.hpp>

namespace uvo {

class ETreeItem;

class TreeItemNotifier {
 public:
  using ItemSignal = boost::signals2::signal<void(ETreeItem*)>;

  TreeItemNotifier() = default;
  TreeItemNotifier(const TreeItemNotifier&) = delete;
  TreeItemNotifier& operator=(const TreeItemNotifier&) = delete;

  // The newly selected item, or null when the selection was cleared.
  ItemSignal selectionChanged;
  // An item shown in the project explorer is being destroyed.
  ItemSignal itemRemoved;

  boost::signals2::connection ConnectItemRemoved(const ItemSignal::slot_type& slot);
  void EmitItemRemoved(ETreeItem* item);
  void EmitSelectionChanged(ETreeItem* item);
};

}  // namespace uvo

// The process-wide notifier; lives until the program exits.
uvo::TreeItemNotifier& etTreeItemNotifier();
