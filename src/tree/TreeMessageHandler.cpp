#include "tree/TreeMessageHandler.h"

#include "platform/afx/CString.h"
#include "platform/afx/CTreeCtrl.h"
#include "tree/ETreeItem.h"
#include "tree/TreeMessages.h"

#include <functional>
#include <string>

namespace uvo {

namespace {

// Characters a node text may not hold (path separators and the characters
// file names cannot take).
constexpr const char kNodeInvalidChars[] = "/\\!*?\"<>|";
constexpr const char* kNodeWhiteSpace = " \t\n\f\r\v";

ETreeItem* NodeItemParam(LPARAM lParam) { return reinterpret_cast<ETreeItem*>(lParam); }

LRESULT NodeItemResult(ETreeItem* item) { return reinterpret_cast<LRESULT>(item); }

// Pre-order over the nodes below `first` and its following siblings;
// `visit` answers false to stop.
bool WalkTreeNodes(const CTreeCtrl& tree, HTREEITEM first,
                   const std::function<bool(HTREEITEM)>& visit) {
  for (HTREEITEM node = first; node; node = tree.GetNextSiblingItem(node)) {
    if (!visit(node)) return false;
    if (!WalkTreeNodes(tree, tree.GetChildItem(node), visit)) return false;
  }
  return true;
}

}  // namespace

ETreeItem* TreeMessageHandler::ItemOf(HTREEITEM node) const {
  if (!node || !m_tree) return nullptr;
  return reinterpret_cast<ETreeItem*>(m_tree->GetItemData(node));
}

HTREEITEM TreeMessageHandler::FindNode(ETreeItem* item) const {
  if (!item || !m_tree) return nullptr;
  HTREEITEM found = nullptr;
  WalkTreeNodes(*m_tree, m_tree->GetRootItem(), [&](HTREEITEM node) {
    if (ItemOf(node) != item) return true;
    found = node;
    return false;
  });
  return found;
}

int TreeMessageHandler::NodeCheck(HTREEITEM node) const {
  if (!node || !m_tree) return -1;
  const UINT image = (m_tree->GetItemState(node, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
  return static_cast<int>(image) - 1;
}

void TreeMessageHandler::SetNodeCheck(HTREEITEM node, int state) {
  if (!node || !m_tree) return;
  m_tree->SetItemState(node, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(state + 1)),
                       TVIS_STATEIMAGEMASK);
}

void TreeMessageHandler::UpdateParentChecks(HTREEITEM node) {
  if (!m_tree || !node) return;
  for (HTREEITEM parent = m_tree->GetParentItem(node); parent;
       parent = m_tree->GetParentItem(parent)) {
    if (NodeCheck(parent) == -1) return;
    int state = -1;
    for (HTREEITEM child = m_tree->GetChildItem(parent); child;
         child = m_tree->GetNextSiblingItem(child)) {
      const int childState = NodeCheck(child);
      if (childState == -1) continue;
      if (state == -1) {
        state = childState;
      } else if (childState != state) {
        state = 2;
        break;
      }
    }
    if (state == -1 || state == NodeCheck(parent)) return;
    SetNodeCheck(parent, state);
  }
}

HTREEITEM TreeMessageHandler::InsertItemNode(ETreeItem* item, HTREEITEM parent,
                                             HTREEITEM insertAfter) {
  if (!item || !m_tree) return nullptr;
  // Text, item data, check box and images go in with the node in one
  // insertion: large projects insert their items one by one.
  const std::string name = item->GetName();
  const bool checkBox = item->HasCheckBox();
  int image = 0;
  int currentImage = 0;
  item->GetImages(image, currentImage);
  TVINSERTSTRUCT insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = insertAfter ? insertAfter : TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  insert.item.pszText = const_cast<char*>(name.c_str());
  insert.item.lParam = reinterpret_cast<LPARAM>(item);
  insert.item.stateMask = TVIS_STATEIMAGEMASK;
  insert.item.state = INDEXTOSTATEIMAGEMASK(checkBox ? 2 : 0);
  if (image > 0) {
    insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
  }
  const HTREEITEM node = m_tree->InsertItem(&insert);
  if (!node) return nullptr;
  item->SetTreeHandle(node);
  item->SetTreeCtrl(m_tree);
  if (checkBox && parent) {
    // A checked child changes nothing below a checked or partly checked
    // parent, which spares a scan of the siblings for most insertions.
    const int parentState = NodeCheck(parent);
    if (parentState != 1 && parentState != 2) UpdateParentChecks(node);
  }
  m_tree->Invalidate();
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_CURRENTCHANGED, 0, 0);
  return node;
}

HTREEITEM TreeMessageHandler::GetCurrentItemNode(int module, ETreeItem* /*item*/) {
  const auto found = m_currentNodes.find(module);
  return found == m_currentNodes.end() ? nullptr : found->second;
}

void TreeMessageHandler::SetCurrentItem(int module, ETreeItem* item, HTREEITEM node, bool notify) {
  if (!node && item) node = item->GetTreeHandle();
  if (m_tree) {
    if (HTREEITEM previous = GetCurrentItemNode(module, item))
      m_tree->SetItemState(previous, 0, TVIS_BOLD);
    if (node) m_tree->SetItemState(node, TVIS_BOLD, TVIS_BOLD);
  }
  if (node)
    m_currentNodes[module] = node;
  else
    m_currentNodes.erase(module);
  if (notify) NotifyCurrentItemChanged(item);
}

void TreeMessageHandler::OnItemRemoved(ETreeItem* item) {
  if (!item || !item->GetTreeHandle()) return;
  for (auto at = m_currentNodes.begin(); at != m_currentNodes.end();) {
    if (at->second == item->GetTreeHandle())
      at = m_currentNodes.erase(at);
    else
      ++at;
  }
}

int TreeMessageHandler::OnDropDone(HTREEITEM node) {
  if (ETreeItem* item = ItemOf(node)) item->OnDropCompleted();
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_PAUSEREFRESH, 0, 0);
  return 1;
}

void TreeMessageHandler::GetSelectedItems(std::vector<ETreeItem*>& out) {
  out.clear();
  if (!m_tree) return;
  WalkTreeNodes(*m_tree, m_tree->GetRootItem(), [&](HTREEITEM node) {
    if ((m_tree->GetItemState(node, TVIS_SELECTED) & TVIS_SELECTED) != 0)
      if (ETreeItem* item = ItemOf(node)) out.push_back(item);
    return true;
  });
}

LRESULT TreeMessageHandler::NotifyCurrentItemChanged(ETreeItem* item) {
  if (IsShuttingDown() || m_pauseCount > 0) return 1;
  if (item) {
    const HTREEITEM node = item->GetTreeHandle();
    if (!node || node != GetCurrentItemNode(item->GetModule(), item)) return 1;
  }
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_CURRENTCHANGED, 0, reinterpret_cast<LPARAM>(item));
  etCurrentItemChangedSignal()(item);
  return 1;
}

LRESULT TreeMessageHandler::PauseRefresh(bool pause) {
  if (pause) {
    ++m_pauseCount;
    return 0;
  }
  // A resume without a pause is a caller's slip: answered -1, and the count
  // stays at 0 so that the next pause still holds the refreshes back.
  if (m_pauseCount <= 0) {
    m_pauseCount = 0;
    return -1;
  }
  if (--m_pauseCount != 0) return 0;
  if (!IsShuttingDown()) NotifyCurrentItemChanged(nullptr);
  return 1;
}

LRESULT TreeMessageHandler::SetItemText(CString* text, ETreeItem* item) {
  if (!text || !item) return 0;
  std::string cleaned(static_cast<const char*>(*text));
  std::erase_if(cleaned, [](char c) {
    return c != '\0' && std::string_view(kNodeInvalidChars).find(c) != std::string_view::npos;
  });
  if (cleaned.find_first_not_of(kNodeWhiteSpace) == std::string::npos) return 0;
  *text = cleaned;
  if (!item->AllowsDuplicateName()) {
    item->MakeNameUnique(item, cleaned, true, false, true);
    *text = cleaned;
  }
  const HTREEITEM node = item->GetTreeHandle();
  if (!node || !m_tree) return 0;
  m_tree->SetItemText(node, cleaned.c_str());
  return 1;
}

HTREEITEM TreeMessageHandler::CopyBranch(HTREEITEM node, HTREEITEM parent, HTREEITEM insertAfter) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = insertAfter;
  const CString text = m_tree->GetItemText(node);
  int image = 0;
  int selectedImage = 0;
  m_tree->GetItemImage(node, image, selectedImage);
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  insert.item.pszText = const_cast<char*>(text.GetString());
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.lParam = static_cast<LPARAM>(m_tree->GetItemData(node));
  insert.item.stateMask = TVIS_STATEIMAGEMASK | TVIS_BOLD;
  insert.item.state = m_tree->GetItemState(node, insert.item.stateMask);
  const HTREEITEM copy = m_tree->InsertItem(&insert);
  if (!copy) return nullptr;
  if (ETreeItem* item = ItemOf(copy)) {
    item->SetTreeHandle(copy);
    item->SetTreeCtrl(m_tree);
  }
  for (auto& entry : m_currentNodes)
    if (entry.second == node) entry.second = copy;
  HTREEITEM last = TVI_FIRST;
  for (HTREEITEM child = m_tree->GetChildItem(node); child;
       child = m_tree->GetNextSiblingItem(child)) {
    if (HTREEITEM copied = CopyBranch(child, copy, last)) last = copied;
  }
  if ((m_tree->GetItemState(node, TVIS_EXPANDED) & TVIS_EXPANDED) != 0)
    m_tree->Expand(copy, TVE_EXPAND);
  return copy;
}

LRESULT TreeMessageHandler::MoveItem(const TreeMoveRequest* request) {
  if (!request || !request->item || !request->newParent || !m_tree) return 0;
  const HTREEITEM old = request->item->GetTreeHandle();
  const HTREEITEM newParent = request->newParent->GetTreeHandle();
  if (!old || !newParent) return 0;
  const HTREEITEM oldParent = m_tree->GetParentItem(old);
  const HTREEITEM after = request->insertAfter && request->insertAfter->GetTreeHandle()
                              ? request->insertAfter->GetTreeHandle()
                              : TVI_FIRST;
  // The drop's end resumes the time-step refresh; pause it so the pair
  // stays balanced, as a drag does.
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_PAUSEREFRESH, 0, 1);
  const int state = NodeCheck(old);
  const HTREEITEM copy = CopyBranch(old, newParent, after);
  if (!copy) {
    SendMessage(etTimeStepWindowHandle(), WM_ETREE_PAUSEREFRESH, 0, 0);
    return 0;
  }
  SetNodeCheck(copy, state);
  m_tree->DeleteItem(old);
  UpdateParentChecks(copy);
  if (oldParent) {
    if (HTREEITEM child = m_tree->GetChildItem(oldParent)) UpdateParentChecks(child);
  }
  OnDropDone(copy);
  return 1;
}

void TreeMessageHandler::ExpandBranch(HTREEITEM node, UINT code) {
  if (!node) return;
  if (m_tree->ItemHasChildren(node)) m_tree->Expand(node, code);
  for (HTREEITEM child = m_tree->GetChildItem(node); child;
       child = m_tree->GetNextSiblingItem(child))
    ExpandBranch(child, code);
}

bool TreeMessageHandler::Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT answer = 0;
  // lParam is an item except for these messages.
  const bool itemParam = message != WM_ETREE_MOVEITEM && message != WM_ETREE_GETWINDOWRECT &&
                         message != WM_ETREE_PAUSEREFRESH && message != WM_ETREE_GETSELECTEDITEMS;
  ETreeItem* item = itemParam ? NodeItemParam(lParam) : nullptr;
  const HTREEITEM node = item ? item->GetTreeHandle() : nullptr;
  const auto stateOf = [this](HTREEITEM n, UINT mask) {
    return n && m_tree && (m_tree->GetItemState(n, mask) & mask) != 0;
  };
  switch (message) {
    case WM_ETREE_INIT:
      OnInitTree();
      break;
    case WM_ETREE_INSERTITEM: {
      const auto* nodes = reinterpret_cast<const std::vector<HTREEITEM>*>(wParam);
      const HTREEITEM parent = nodes && !nodes->empty() ? (*nodes)[0] : nullptr;
      const HTREEITEM after = nodes && nodes->size() > 1 ? (*nodes)[1] : nullptr;
      answer = InsertItemNode(item, parent, after) ? 1 : 0;
      break;
    }
    case WM_ETREE_REMOVEITEM: {
      if (!item || !node || !m_tree) break;
      OnItemRemoved(item);
      ETreeItem* parent = ItemOf(m_tree->GetParentItem(node));
      if (!parent || parent == GetRootParentItem()) OnRootItemRemoved(item->GetRootKind());
      m_tree->DeleteItem(node);
      answer = 1;
      break;
    }
    case WM_ETREE_GETNEXTSIBLING:
      if (node && m_tree) answer = NodeItemResult(ItemOf(m_tree->GetNextSiblingItem(node)));
      break;
    case WM_ETREE_GETPREVSIBLING:
      if (node && m_tree) answer = NodeItemResult(ItemOf(m_tree->GetPrevSiblingItem(node)));
      break;
    case WM_ETREE_GETPARENT:
      if (node && m_tree) answer = NodeItemResult(ItemOf(m_tree->GetParentItem(node)));
      break;
    case WM_ETREE_GETFIRSTCHILD:
      if (node && m_tree) answer = NodeItemResult(ItemOf(m_tree->GetChildItem(node)));
      break;
    case WM_ETREE_SETITEMTEXT:
      answer = SetItemText(reinterpret_cast<CString*>(wParam), item);
      break;
    case WM_ETREE_MAKECURRENT:
      if (IsShuttingDown()) break;
      if (item) {
        SetCurrentItem(item->GetModule(), item, node, true);
        answer = 1;
      } else if (auto* withoutNode = reinterpret_cast<ETreeItem*>(wParam)) {
        SetCurrentItem(withoutNode->GetModule(), withoutNode, nullptr, true);
        answer = 1;
      }
      break;
    case WM_ETREE_ISCURRENT:
      answer = item && node && node == GetCurrentItemNode(item->GetModule(), item) ? 1 : 0;
      break;
    case WM_ETREE_CURRENTCHANGED:
      answer = NotifyCurrentItemChanged(item);
      break;
    case WM_ETREE_SETCHECK: {
      const auto* state = reinterpret_cast<const int*>(wParam);
      if (!state || !node) break;
      SetNodeCheck(node, *state);
      answer = 1;
      break;
    }
    case WM_ETREE_GETCHECK:
      answer = node ? NodeCheck(node) : -1;
      break;
    case WM_ETREE_UPDATEICON: {
      if (!node || !m_tree) break;
      int image = 0;
      int currentImage = 0;
      item->GetImages(image, currentImage);
      if (image > 0) {
        const int shown = item->IsCurrent() ? currentImage : image;
        m_tree->SetItemImage(node, shown, shown);
      }
      answer = 1;
      break;
    }
    case WM_ETREE_EXPAND:
      if (!node || !m_tree) break;
      m_tree->Expand(node, wParam ? TVE_EXPAND : TVE_COLLAPSE);
      answer = 1;
      break;
    case WM_ETREE_MOVEITEM:
      answer = MoveItem(reinterpret_cast<const TreeMoveRequest*>(lParam));
      break;
    case WM_ETREE_GETWINDOWRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) {
        answer = 1;
        break;
      }
      const CWnd* window = m_tree ? m_tree->GetParent() : nullptr;
      if (!window) window = m_tree;
      if (window) window->GetWindowRect(rect);
      break;
    }
    case WM_ETREE_ISSELECTED: {
      auto* asked = reinterpret_cast<ETreeItem*>(wParam);
      answer = asked && stateOf(asked->GetTreeHandle(), TVIS_SELECTED) ? 1 : 0;
      break;
    }
    case WM_ETREE_ISEXPANDED:
      answer = stateOf(node, TVIS_EXPANDED) ? 1 : 0;
      break;
    case WM_ETREE_GETINDEX: {
      if (!node || !m_tree) {
        answer = -1;
        break;
      }
      for (HTREEITEM at = m_tree->GetPrevSiblingItem(node); at; at = m_tree->GetPrevSiblingItem(at))
        ++answer;
      break;
    }
    case WM_ETREE_GETROOTFORCODE:
      answer = NodeItemResult(GetRootOfModule(static_cast<int>(wParam)));
      break;
    case WM_ETREE_GETROOTOFTYPE:
      answer = NodeItemResult(GetRootItem(static_cast<int>(wParam)));
      break;
    case WM_ETREE_GETORCREATEROOT:
      answer = NodeItemResult(GetOrCreateRootItem(static_cast<int>(wParam)));
      break;
    case WM_ETREE_SETCURRENTFORMODULE:
      if (!IsShuttingDown()) SetCurrentItem(static_cast<int>(wParam), item, nullptr, true);
      answer = 1;
      break;
    case WM_ETREE_PAUSEREFRESH:
      answer = PauseRefresh(lParam != 0);
      break;
    case WM_ETREE_GETCURRENTITEM:
      answer = NodeItemResult(ItemOf(GetCurrentItemNode(static_cast<int>(wParam), item)));
      break;
    case WM_ETREE_ENSUREVISIBLE:
      if (!node || !m_tree) break;
      m_tree->EnsureVisible(node);
      answer = 1;
      break;
    case WM_ETREE_QUERY1458:
      answer = IsModuleRootPresent(static_cast<int>(wParam)) ? 1 : 0;
      break;
    case WM_ETREE_QUERY1459:
      answer = IsRootPresent(static_cast<int>(wParam)) ? 1 : 0;
      break;
    case WM_ETREE_GETSELECTEDITEMS: {
      auto* out = reinterpret_cast<std::vector<ETreeItem*>*>(lParam);
      if (out) GetSelectedItems(*out);
      answer = 1;
      break;
    }
    case WM_ETREE_QUERY1461:
      answer = GetCurrentGeometryItem();
      break;
    case WM_ETREE_GETFIRSTTOPITEM:
      if (m_tree) answer = NodeItemResult(ItemOf(m_tree->GetRootItem()));
      break;
    case WM_ETREE_GETITEMTEXT: {
      auto* out = reinterpret_cast<CString*>(wParam);
      if (!out || !node || !m_tree) break;
      *out = m_tree->GetItemText(node);
      answer = 1;
      break;
    }
    case WM_ETREE_GETPAUSECOUNT:
      answer = m_pauseCount;
      break;
    case WM_ETREE_COLLAPSEBELOWFIRST:
      if (!m_tree) break;
      if (HTREEITEM first = m_tree->GetRootItem()) {
        for (HTREEITEM child = m_tree->GetChildItem(first); child;
             child = m_tree->GetNextSiblingItem(child))
          ExpandBranch(child, TVE_COLLAPSE);
      }
      break;
    case WM_ETREE_COLLAPSESELECTED:
      if (m_tree) ExpandBranch(m_tree->GetSelectedItem(), TVE_COLLAPSE);
      break;
    case WM_ETREE_EXPANDSELECTED:
      if (!m_tree) break;
      if (HTREEITEM caret = m_tree->GetSelectedItem()) {
        ExpandBranch(caret, TVE_EXPAND);
        m_tree->EnsureVisible(caret);
      }
      break;
    case WM_ETREE_EXPANDALL:
      if (!m_tree) break;
      for (HTREEITEM top = m_tree->GetRootItem(); top; top = m_tree->GetNextSiblingItem(top))
        ExpandBranch(top, TVE_EXPAND);
      if (HTREEITEM caret = m_tree->GetSelectedItem()) m_tree->EnsureVisible(caret);
      break;
    case WM_ETREE_REDRAW:
      if (m_tree)
        m_tree->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      break;
    case WM_ETREE_COLLAPSEALL:
      if (!m_tree) break;
      for (HTREEITEM top = m_tree->GetRootItem(); top; top = m_tree->GetNextSiblingItem(top))
        ExpandBranch(top, TVE_COLLAPSE);
      break;
    case WM_ETREE_GETROOTPARENT:
      answer = NodeItemResult(GetRootParentItem());
      break;
    default:
      return false;
  }
  if (result) *result = answer;
  return true;
}

}  // namespace uvo
