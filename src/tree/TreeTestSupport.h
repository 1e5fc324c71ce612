#pragma once
// Test support of the tree tests: the messages shown to the user, and a
// link lookup that finds links by uuid over the whole tree.

#include "core/messages/MessageBoxes.h"
#include "tree/ETreeItem.h"
#include "tree/Services.h"
#include "tree/TreeMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace uvo::testing {

// Records every message shown (type, text) instead of showing it.
class ShownMessages {
 public:
  ShownMessages() {
    m_previous =
        gnSetToolkitMessageFunction([this](int type, const std::string& message, bool*, HWND) {
          shown.emplace_back(type, message);
          return true;
        });
  }
  ~ShownMessages() { gnSetToolkitMessageFunction(m_previous); }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;

  std::vector<std::pair<int, std::string>> shown;

 private:
  GnToolkitMessageFunction m_previous;
};

// Every item of the tree in pre-order, top-level item by top-level item.
inline std::vector<ETreeItem*> AllTreeItems() {
  std::vector<ETreeItem*> all;
  auto* top = reinterpret_cast<ETreeItem*>(
      SendMessage(etTreeWindowHandle(), WM_ETREE_GETFIRSTTOPITEM, 0, 0));
  for (; top; top = top->NextSibling()) {
    all.push_back(top);
    top->CollectChildren(all, false);
  }
  return all;
}

// Links and their targets meet by uuid; any link item may stand for any
// kind.
class UuidLinkLookup : public tree::LinkLookupService {
 public:
  ETreeItem* FindLinkedItemByUuid(const UvUuid& uuid) override {
    if (uuid == UvUuid()) return nullptr;
    for (ETreeItem* item : AllTreeItems())
      if (!item->IsLinkItem() && item->GetUuid() == uuid) return item;
    return nullptr;
  }
  std::vector<ETreeItem*> FindLinksToUuid(const UvUuid& uuid, int /*kind*/) override {
    std::vector<ETreeItem*> links;
    if (uuid == UvUuid()) return links;
    for (ETreeItem* item : AllTreeItems())
      if (item->IsLinkItem() && item->GetUuid() == uuid) links.push_back(item);
    return links;
  }
};

}  // namespace uvo::testing
