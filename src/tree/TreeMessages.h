#pragma once
// The messages by which items talk to the project explorer window. Items
// never touch the tree control: every structural question or change is a
// synchronous message to the window whose handle is published here, and the
// window answers it over its tree control (tree/TreeMessageHandler.h).
// Results travel in the message's LRESULT; items travel as ETreeItem* in
// wParam or lParam, nodes as HTREEITEM.

#include "platform/afx/CommCtrl.h"  // HTREEITEM
#include "platform/win/WinUser.h"   // WM_USER, HWND, WPARAM, LPARAM

#include <boost/signals2/signal.hpp>

#include <cstdint>

class CWnd;

namespace uvo {

class ETreeItem;

// Messages answered by the project explorer window.
inline constexpr UINT WM_ETREE_INIT = WM_USER + 401;                 // 1425
inline constexpr UINT WM_ETREE_INSERTITEM = WM_USER + 402;           // 1426
inline constexpr UINT WM_ETREE_REMOVEITEM = WM_USER + 403;           // 1427
inline constexpr UINT WM_ETREE_GETNEXTSIBLING = WM_USER + 404;       // 1428
inline constexpr UINT WM_ETREE_GETPREVSIBLING = WM_USER + 405;       // 1429
inline constexpr UINT WM_ETREE_GETPARENT = WM_USER + 406;            // 1430
inline constexpr UINT WM_ETREE_GETFIRSTCHILD = WM_USER + 407;        // 1431
inline constexpr UINT WM_ETREE_SETITEMTEXT = WM_USER + 408;          // 1432
inline constexpr UINT WM_ETREE_MAKECURRENT = WM_USER + 410;          // 1434
inline constexpr UINT WM_ETREE_ISCURRENT = WM_USER + 411;            // 1435
inline constexpr UINT WM_ETREE_CURRENTCHANGED = WM_USER + 412;       // 1436
inline constexpr UINT WM_ETREE_SETCHECK = WM_USER + 413;             // 1437
inline constexpr UINT WM_ETREE_GETCHECK = WM_USER + 414;             // 1438
inline constexpr UINT WM_ETREE_UPDATEICON = WM_USER + 415;           // 1439
inline constexpr UINT WM_ETREE_EXPAND = WM_USER + 416;               // 1440
inline constexpr UINT WM_ETREE_MOVEITEM = WM_USER + 417;             // 1441
inline constexpr UINT WM_ETREE_GETWINDOWRECT = WM_USER + 418;        // 1442
inline constexpr UINT WM_ETREE_TIMESTEPQUERY = WM_USER + 419;        // 1443 (time-step window)
inline constexpr UINT WM_ETREE_ISSELECTED = WM_USER + 421;           // 1445
inline constexpr UINT WM_ETREE_ISEXPANDED = WM_USER + 422;           // 1446
inline constexpr UINT WM_ETREE_GETINDEX = WM_USER + 423;             // 1447
inline constexpr UINT WM_ETREE_GETROOTFORCODE = WM_USER + 427;       // 1451
inline constexpr UINT WM_ETREE_GETROOTOFTYPE = WM_USER + 428;        // 1452
inline constexpr UINT WM_ETREE_GETORCREATEROOT = WM_USER + 429;      // 1453
inline constexpr UINT WM_ETREE_SETCURRENTFORMODULE = WM_USER + 430;  // 1454
inline constexpr UINT WM_ETREE_PAUSEREFRESH = WM_USER + 431;         // 1455
inline constexpr UINT WM_ETREE_GETCURRENTITEM = WM_USER + 432;       // 1456
inline constexpr UINT WM_ETREE_ENSUREVISIBLE = WM_USER + 433;        // 1457
inline constexpr UINT WM_ETREE_QUERY1458 = WM_USER + 434;            // 1458
inline constexpr UINT WM_ETREE_QUERY1459 = WM_USER + 435;            // 1459
inline constexpr UINT WM_ETREE_GETSELECTEDITEMS = WM_USER + 436;     // 1460
inline constexpr UINT WM_ETREE_QUERY1461 = WM_USER + 437;            // 1461
inline constexpr UINT WM_ETREE_GETFIRSTTOPITEM = WM_USER + 438;      // 1462
inline constexpr UINT WM_ETREE_GETITEMTEXT = WM_USER + 470;          // 1494
inline constexpr UINT WM_ETREE_GETPAUSECOUNT = WM_USER + 481;        // 1505
inline constexpr UINT WM_ETREE_COLLAPSEBELOWFIRST = WM_USER + 482;   // 1506
inline constexpr UINT WM_ETREE_COLLAPSESELECTED = WM_USER + 483;     // 1507
inline constexpr UINT WM_ETREE_EXPANDSELECTED = WM_USER + 484;       // 1508
inline constexpr UINT WM_ETREE_EXPANDALL = WM_USER + 485;            // 1509
inline constexpr UINT WM_ETREE_REDRAW = WM_USER + 487;               // 1511
inline constexpr UINT WM_ETREE_COLLAPSEALL = WM_USER + 488;          // 1512
inline constexpr UINT WM_ETREE_GETROOTPARENT = WM_USER + 489;        // 1513

// The first and last number of the range the tree window answers.
inline constexpr UINT WM_ETREE_FIRST = WM_ETREE_INIT;
inline constexpr UINT WM_ETREE_LAST = WM_ETREE_GETROOTPARENT;

// The three values of 1441, passed by address in lParam.
struct TreeMoveRequest {
  ETreeItem* item = nullptr;         // the item to move
  ETreeItem* newParent = nullptr;    // its new parent
  ETreeItem* insertAfter = nullptr;  // null: first position
};

}  // namespace uvo

// The project explorer window: its handle (null until the window exists;
// every tree message goes to it) and its window object. The window sets
// both when it is created and clears them when it goes; setting answers the
// value set before, so that a stand-in window can put it back.
HWND etSetTreeWindowHandle(HWND hwnd);
HWND etTreeWindowHandle();
CWnd* etSetTreeWindowObject(CWnd* window);
CWnd* etTreeWindowObject();

// The time-step window, which understands 1436 and 1455 with the same
// meanings (its pause count nests the refresh pauses of several callers).
HWND etSetTimeStepWindowHandle(HWND hwnd);
HWND etTimeStepWindowHandle();

// Sends one of the item messages to the project explorer window, with the
// parameters each message takes:
//   1426                 wParam = address of {parentNode, insertAfter}, lParam = item
//   1427, 1439, 1457     lParam = item; answers null
//   1428 to 1431, 1435, 1438, 1446, 1447
//                        lParam = item; answers the window's result
//   1432, 1437, 1440, 1494
//                        wParam = value, lParam = item; answers null
//   1434                 wParam = value, lParam = item; answers the result
// Any other number sends nothing and answers null. Results that are not
// items (check states, flags, indices) come back as the LRESULT cast to the
// pointer type; read them with etTreeResult.
uvo::ETreeItem* etSendTreeMessage(int message, uvo::ETreeItem* item, INT_PTR value = 0,
                                  HTREEITEM insertAfter = nullptr, HTREEITEM parentNode = nullptr);

// The LRESULT carried by a result of etSendTreeMessage.
inline LRESULT etTreeResult(uvo::ETreeItem* result) {
  return static_cast<LRESULT>(reinterpret_cast<std::intptr_t>(result));
}

// The program-wide item signals: the current item changed (the new current
// item, or null), and an item that had a node is being destroyed. Both are
// the signals of the process-wide tree item notifier.
boost::signals2::signal<void(uvo::ETreeItem*)>& etCurrentItemChangedSignal();
boost::signals2::signal<void(uvo::ETreeItem*)>& etItemDestroyedSignal();

namespace uvo {

// Pauses the time-step window's refresh for a scope. Making the guard sends
// nothing; Pause() sends 1455 with 1 once, Resume() (and the destructor)
// sends 1455 with 0 when paused, so a paused guard resumes on every exit.
class TimeStepRefreshPauser {
 public:
  TimeStepRefreshPauser() = default;
  ~TimeStepRefreshPauser();
  TimeStepRefreshPauser(const TimeStepRefreshPauser&) = delete;
  TimeStepRefreshPauser& operator=(const TimeStepRefreshPauser&) = delete;

  void Pause();
  void Resume();
  bool IsPaused() const { return m_paused; }

 private:
  bool m_paused = false;
};

}  // namespace uvo
