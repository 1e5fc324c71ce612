#include "core/feedback/TreeItemNotifier.h"

namespace uvo {

boost::signals2::connection TreeItemNotifier::ConnectItemRemoved(
    const ItemSignal::slot_type& slot) {
  return itemRemoved.connect(slot, boost::signals2::at_back);
}

void TreeItemNotifier::EmitItemRemoved(ETreeItem* item) { itemRemoved(item); }

void TreeItemNotifier::EmitSelectionChanged(ETreeItem* item) { selectionChanged(item); }

}  // namespace uvo

uvo::TreeItemNotifier& etTreeItemNotifier() {
  static uvo::TreeItemNotifier notifier;
  return notifier;
}
