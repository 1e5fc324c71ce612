#pragma once
// The window's side of the tree messages: what the project explorer window
// does for 1425 to 1513 over its tree control. The explorer window hands
// every message in that range to Handle(); the window operations the
// answers rely on are virtual here, with the base window's behaviour, so
// that the application's window overrides the same operations.

#include "platform/afx/CommCtrl.h"  // HTREEITEM
#include "platform/win/WinUser.h"   // UINT, WPARAM, LPARAM, LRESULT

#include <map>
#include <vector>

class CString;
class CTreeCtrl;

namespace uvo {

class ETreeItem;
struct TreeMoveRequest;

class TreeMessageHandler {
 public:
  explicit TreeMessageHandler(CTreeCtrl* tree = nullptr) : m_tree(tree) {}
  virtual ~TreeMessageHandler() = default;
  TreeMessageHandler(const TreeMessageHandler&) = delete;
  TreeMessageHandler& operator=(const TreeMessageHandler&) = delete;

  void SetTreeCtrl(CTreeCtrl* tree) { m_tree = tree; }
  CTreeCtrl* GetTreeCtrl() const { return m_tree; }

  // Answers a tree message into *result; false for a number the tree window
  // does not handle (the default window procedure answers those).
  bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // The refresh pause count of 1455 (may go below 0, see PauseRefresh).
  int GetPauseCount() const { return m_pauseCount; }

  // ---- operations of the window ----

  // The node for an item: text GetName(), under parent (null: top level)
  // after insertAfter (null: at the end); sets the item's handle and
  // control, the item data, the check box and the images, updates the
  // ancestors' check states and tells the time-step window. Null when the
  // control refused (the item is then untouched).
  virtual HTREEITEM InsertItemNode(ETreeItem* item, HTREEITEM parent, HTREEITEM insertAfter);
  virtual void OnInitTree() {}
  // The current node per module. The base keeps one current node for each
  // module and shows it bold; the application's window keeps one per data
  // family.
  virtual HTREEITEM GetCurrentItemNode(int module, ETreeItem* item);
  virtual void SetCurrentItem(int module, ETreeItem* item, HTREEITEM node, bool notify);
  // Before an item's node goes: the base forgets it as current item.
  virtual void OnItemRemoved(ETreeItem* item);
  virtual void OnRootRemoved(int /*rootKind*/) {}
  virtual void OnRootItemRemoved(int rootKind) { OnRootRemoved(rootKind); }
  // Null: module roots are top-level items.
  virtual ETreeItem* GetRootParentItem() { return nullptr; }
  virtual ETreeItem* GetRootOfModule(int /*module*/) { return nullptr; }
  virtual ETreeItem* GetRootItem(int /*rootKind*/) { return nullptr; }
  virtual ETreeItem* GetOrCreateRootItem(int /*rootKind*/) { return nullptr; }
  virtual bool IsModuleRootPresent(int /*module*/) { return true; }
  virtual bool IsRootPresent(int /*rootKind*/) { return true; }
  virtual LRESULT GetCurrentGeometryItem() { return 1; }
  // After a move: the item's OnDropCompleted, and the time-step window's
  // refresh resumes.
  virtual int OnDropDone(HTREEITEM node);
  // While the program shuts down, current-item changes are ignored.
  virtual bool IsShuttingDown() { return false; }
  // The items of all selected nodes, in display order.
  virtual void GetSelectedItems(std::vector<ETreeItem*>& out);

  // Depth-first search of the whole tree for the node of an item.
  HTREEITEM FindNode(ETreeItem* item) const;
  // The item stored in a node, null for none.
  ETreeItem* ItemOf(HTREEITEM node) const;
  // The current-item notification (1436): unless held back, tells the
  // time-step window and fires the current-item-changed signal.
  LRESULT NotifyCurrentItemChanged(ETreeItem* item);
  // The check value of a node: -1 none, 0, 1, 2 (state image index - 1).
  int NodeCheck(HTREEITEM node) const;
  void SetNodeCheck(HTREEITEM node, int state);
  // Sets the check values of the node's ancestors from their children.
  void UpdateParentChecks(HTREEITEM node);

 protected:
  LRESULT PauseRefresh(bool pause);

 private:
  LRESULT SetItemText(CString* text, ETreeItem* item);
  LRESULT MoveItem(const TreeMoveRequest* request);
  HTREEITEM CopyBranch(HTREEITEM node, HTREEITEM parent, HTREEITEM insertAfter);
  void ExpandBranch(HTREEITEM node, UINT code);

  CTreeCtrl* m_tree = nullptr;
  int m_pauseCount = 0;
  std::map<int, HTREEITEM> m_currentNodes;
};

}  // namespace uvo
