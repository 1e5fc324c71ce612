#include "tree/TreeMessages.h"

#include "core/feedback/TreeItemNotifier.h"

#include <vector>

namespace {

// The published windows. They are the one place the items find the
// explorer: the window sets them at creation and clears them when it goes.
struct PublishedWindows {
  HWND tree = nullptr;
  CWnd* treeObject = nullptr;
  HWND timeSteps = nullptr;
};

PublishedWindows& Published() {
  static PublishedWindows windows;
  return windows;
}

LPARAM SentItemParam(uvo::ETreeItem* item) { return reinterpret_cast<LPARAM>(item); }

uvo::ETreeItem* ItemFromResult(LRESULT result) {
  return reinterpret_cast<uvo::ETreeItem*>(static_cast<std::intptr_t>(result));
}

}  // namespace

HWND etSetTreeWindowHandle(HWND hwnd) {
  HWND previous = Published().tree;
  Published().tree = hwnd;
  return previous;
}

HWND etTreeWindowHandle() { return Published().tree; }

CWnd* etSetTreeWindowObject(CWnd* window) {
  CWnd* previous = Published().treeObject;
  Published().treeObject = window;
  return previous;
}

CWnd* etTreeWindowObject() { return Published().treeObject; }

HWND etSetTimeStepWindowHandle(HWND hwnd) {
  HWND previous = Published().timeSteps;
  Published().timeSteps = hwnd;
  return previous;
}

HWND etTimeStepWindowHandle() { return Published().timeSteps; }

uvo::ETreeItem* etSendTreeMessage(int message, uvo::ETreeItem* item, INT_PTR value,
                                  HTREEITEM insertAfter, HTREEITEM parentNode) {
  const HWND window = etTreeWindowHandle();
  const auto number = static_cast<UINT>(message);
  switch (number) {
    case uvo::WM_ETREE_INSERTITEM: {
      std::vector<HTREEITEM> nodes{parentNode, insertAfter};
      SendMessage(window, number, reinterpret_cast<WPARAM>(&nodes), SentItemParam(item));
      return nullptr;
    }
    case uvo::WM_ETREE_REMOVEITEM:
    case uvo::WM_ETREE_UPDATEICON:
    case uvo::WM_ETREE_ENSUREVISIBLE:
      SendMessage(window, number, 0, SentItemParam(item));
      return nullptr;
    case uvo::WM_ETREE_GETNEXTSIBLING:
    case uvo::WM_ETREE_GETPREVSIBLING:
    case uvo::WM_ETREE_GETPARENT:
    case uvo::WM_ETREE_GETFIRSTCHILD:
    case uvo::WM_ETREE_ISCURRENT:
    case uvo::WM_ETREE_GETCHECK:
    case uvo::WM_ETREE_ISEXPANDED:
    case uvo::WM_ETREE_GETINDEX:
      return ItemFromResult(SendMessage(window, number, 0, SentItemParam(item)));
    case uvo::WM_ETREE_SETITEMTEXT:
    case uvo::WM_ETREE_SETCHECK:
    case uvo::WM_ETREE_EXPAND:
    case uvo::WM_ETREE_GETITEMTEXT:
      SendMessage(window, number, static_cast<WPARAM>(value), SentItemParam(item));
      return nullptr;
    case uvo::WM_ETREE_MAKECURRENT:
      return ItemFromResult(
          SendMessage(window, number, static_cast<WPARAM>(value), SentItemParam(item)));
    default:
      return nullptr;
  }
}

boost::signals2::signal<void(uvo::ETreeItem*)>& etCurrentItemChangedSignal() {
  return etTreeItemNotifier().selectionChanged;
}

boost::signals2::signal<void(uvo::ETreeItem*)>& etItemDestroyedSignal() {
  return etTreeItemNotifier().itemRemoved;
}

namespace uvo {

TimeStepRefreshPauser::~TimeStepRefreshPauser() { Resume(); }

void TimeStepRefreshPauser::Pause() {
  if (m_paused) return;
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_PAUSEREFRESH, 0, 1);
  m_paused = true;
}

void TimeStepRefreshPauser::Resume() {
  if (!m_paused) return;
  SendMessage(etTimeStepWindowHandle(), WM_ETREE_PAUSEREFRESH, 0, 0);
  m_paused = false;
}

}  // namespace uvo
