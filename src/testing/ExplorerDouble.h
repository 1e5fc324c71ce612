#pragma once
// Stand-ins for the project explorer window and the time-step window in
// tests: a small window of the class library with a tree control that
// answers the tree messages through the window-side handler, and a window
// that counts the time-step notifications. Each publishes its handle while
// it lives and puts the previous one back when it goes. Tests run with the
// toolkit application on the offscreen platform.

#include "platform/afx/CTreeCtrl.h"
#include "platform/afx/CWnd.h"
#include "tree/ETreeItem.h"
#include "tree/TreeMessageHandler.h"
#include "tree/TreeMessages.h"
#include "tree/TreeRemoval.h"

#include <string>
#include <vector>

namespace uvo::testing {

// A plain item for tests: a kind, a name, images 5 and 6, and switches for
// the answers other Parts' items give. Each call of the hooks that tests
// watch is written to `log` (when set) as "<name>:<hook>".
class FakeTreeItem : public ETreeItem {
 public:
  FakeTreeItem(int kind, const std::string& name, std::vector<std::string>* log = nullptr)
      : ETreeItem(kind), m_log(log) {
    SetStoredName(name);
  }
  ~FakeTreeItem() override { Note("destroyed"); }

  void GetImages(int& image, int& currentImage) override {
    image = 5;
    currentImage = 6;
  }
  std::string GetClassKey() override { return "TESTITEM"; }
  void DeleteObject() override { Note("DeleteObject"); }
  void MarkDeleting() override {
    Note("MarkDeleting");
    ETreeItem::MarkDeleting();
  }
  void OnChildRemoved(ETreeItem* child) override {
    Note("OnChildRemoved " + child->GetName());
    ETreeItem::OnChildRemoved(child);
  }
  void OnChildrenChanged() override { Note("OnChildrenChanged"); }
  void Activate() override { Note("Activate"); }
  void OnCheckChanged(int state) override { Note("OnCheckChanged " + std::to_string(state)); }
  void Rename(const std::string& name) override {
    Note("Rename " + name);
    ETreeItem::Rename(name);
  }
  int GetModule() override { return module >= 0 ? module : ETreeItem::GetModule(); }
  UvUuid GetUuid() override { return uuid; }
  bool CanBeLinked() override { return canBeLinked; }
  bool IsLinkItem() override { return linkItem; }
  bool IsDataOwner() override { return dataOwner; }
  bool HasCheckBox() override { return checkBox; }
  bool IsRemovedWhenEmpty() override { return removedWhenEmpty; }
  bool CanDelete() override { return true; }
  bool SkipParentCheckUpdate() override { return skipParentCheck; }

  int module = -1;  // -1: the parent's module
  UvUuid uuid;
  bool canBeLinked = false;
  bool linkItem = false;
  bool dataOwner = false;
  bool checkBox = true;
  bool removedWhenEmpty = false;
  bool skipParentCheck = false;

 private:
  void Note(const std::string& what) {
    if (m_log) m_log->push_back(GetStoredName() + ":" + what);
  }
  std::vector<std::string>* m_log;
};

// The explorer window. Items inserted through it are deleted with it,
// through the tree's removal routine, as the real window does.
template <class Handler = TreeMessageHandler>
class BasicExplorerDouble : public CWnd {
 public:
  static constexpr UINT kTreeId = 6030;

  BasicExplorerDouble() {
    CreateEx(0, nullptr, "Project Explorer", WS_OVERLAPPED, 0, 0, 240, 400, nullptr, nullptr);
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                      TVS_EDITLABELS | TVS_CHECKBOXES | TVS_SHOWSELALWAYS,
                  CRect(0, 0, 240, 400), this, kTreeId);
    handler.SetTreeCtrl(&m_tree);
    m_previousHandle = etSetTreeWindowHandle(m_hWnd);
    m_previousObject = etSetTreeWindowObject(this);
  }
  ~BasicExplorerDouble() override {
    Clear();
    etSetTreeWindowHandle(m_previousHandle);
    etSetTreeWindowObject(m_previousObject);
    m_tree.DestroyWindow();
    DestroyWindow();
  }
  BasicExplorerDouble(const BasicExplorerDouble&) = delete;
  BasicExplorerDouble& operator=(const BasicExplorerDouble&) = delete;

  CTreeCtrl& Tree() { return m_tree; }

  // Deletes every item, top-level item by top-level item.
  void Clear() {
    while (HTREEITEM top = m_tree.GetRootItem()) {
      auto* item = reinterpret_cast<ETreeItem*>(m_tree.GetItemData(top));
      if (!item) {
        m_tree.DeleteItem(top);
        continue;
      }
      etRemoveTreeItem(item, false);
    }
  }

  // Inserts a top-level item (as modules insert their roots).
  template <class Item>
  Item* AddTop(Item* item) {
    etSendTreeMessage(1426, item, 0, nullptr, nullptr);
    return item;
  }

  // The texts of the nodes below `parent` (null: the top level), in order.
  std::vector<std::string> NodeTexts(HTREEITEM parent = nullptr) const {
    std::vector<std::string> texts;
    HTREEITEM node = parent ? m_tree.GetChildItem(parent) : m_tree.GetRootItem();
    for (; node; node = m_tree.GetNextSiblingItem(node))
      texts.emplace_back(static_cast<const char*>(m_tree.GetItemText(node)));
    return texts;
  }

  // Messages of the tree range this window was sent, in order.
  std::vector<UINT> received;

  Handler handler;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_ETREE_FIRST && message <= WM_ETREE_LAST) {
      received.push_back(message);
      LRESULT result = 0;
      if (handler.Handle(message, wParam, lParam, &result)) return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CTreeCtrl m_tree;
  HWND m_previousHandle = nullptr;
  CWnd* m_previousObject = nullptr;
};

using ExplorerDouble = BasicExplorerDouble<>;

// The time-step window: keeps its own refresh pause count as the explorer
// does (1455: a resume without a pause answers -1 and leaves the count at 0)
// and counts the refreshes it was asked for (1436 while not paused, and the
// end of the last pause).
class TimeStepDouble : public CWnd {
 public:
  TimeStepDouble() {
    CreateEx(0, nullptr, "Time Steps", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    m_previous = etSetTimeStepWindowHandle(m_hWnd);
  }
  ~TimeStepDouble() override {
    etSetTimeStepWindowHandle(m_previous);
    DestroyWindow();
  }
  TimeStepDouble(const TimeStepDouble&) = delete;
  TimeStepDouble& operator=(const TimeStepDouble&) = delete;

  int pauseCount = 0;
  int refreshes = 0;
  // lParam of every 1436 received.
  std::vector<ETreeItem*> notices;
  // Answers of the 1455 messages received, in order.
  std::vector<LRESULT> pauseAnswers;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ETREE_CURRENTCHANGED) {
      notices.push_back(reinterpret_cast<ETreeItem*>(lParam));
      if (pauseCount <= 0) ++refreshes;
      return 1;
    }
    if (message == WM_ETREE_PAUSEREFRESH) {
      LRESULT answer = 0;
      if (lParam != 0) {
        ++pauseCount;
      } else if (pauseCount <= 0) {
        answer = -1;
      } else if (--pauseCount == 0) {
        ++refreshes;
        answer = 1;
      }
      pauseAnswers.push_back(answer);
      return answer;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  HWND m_previous = nullptr;
};

}  // namespace uvo::testing
