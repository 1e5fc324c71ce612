// The scripted frame: a multiple-document frame loaded from resources with
// its menu, accelerators, tool bars, status bar and a dialog bar, driven
// through the toolkit as a user would drive it.

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/TestDialogIds.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/TestSupport.h"
#include "platform/gdi/CDC.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kyr::afx::testing::PumpAll;

class FramesTestChild : public CMDIChildWnd {
 public:
  std::vector<UINT> commands;

 protected:
  void OnCopy() { commands.push_back(ID_TEST_COPY); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesTestChild, CMDIChildWnd)
  ON_COMMAND(ID_TEST_COPY, OnCopy)
END_MESSAGE_MAP()

class FramesTestFrame : public CMDIFrameWnd {
 public:
  CToolBar toolBar;
  CToolBar secondBar;
  CToolBar bigBar;
  CStatusBar statusBar;
  CDialogBar dialogBar;
  std::vector<UINT> commands;
  bool newEnabled = true;
  bool gridOn = false;
  int enterSizeMove = 0;
  int exitSizeMove = 0;
  BOOL inSizeMoveAtSize = FALSE;
  std::vector<std::string> dropped;
  POINT dropPoint{};

 protected:
  int OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
    static const UINT indicators[] = {ID_SEPARATOR, static_cast<UINT>(ID_TEST_PANE)};
    if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 2)) return -1;
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                          CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_TEST_FRAME)) {
      return -1;
    }
    if (!secondBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 10) ||
        !secondBar.LoadToolBar(IDR_TEST_SECOND)) {
      return -1;
    }
    if (!bigBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 11) ||
        !bigBar.LoadToolBar(IDR_TEST_BIG)) {
      return -1;
    }
    if (!dialogBar.Create(this, IDD_TEST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                          AFX_IDW_DIALOGBAR)) {
      return -1;
    }
    EnableDocking(CBRS_ALIGN_ANY);
    for (CControlBar* bar :
         {static_cast<CControlBar*>(&toolBar), static_cast<CControlBar*>(&secondBar),
          static_cast<CControlBar*>(&bigBar), static_cast<CControlBar*>(&dialogBar)}) {
      bar->EnableDocking(CBRS_ALIGN_ANY);
      DockControlBar(bar);
    }
    return 0;
  }
  void OnNew() { commands.push_back(ID_TEST_NEW); }
  void OnGrid() {
    gridOn = !gridOn;
    commands.push_back(ID_TEST_GRID);
  }
  void OnApply() { commands.push_back(IDC_TEST_BAR_APPLY); }
  void OnUpdateNew(CCmdUI* ui) { ui->Enable(newEnabled); }
  void OnUpdateGrid(CCmdUI* ui) { ui->SetCheck(gridOn ? 1 : 0); }
  void OnUpdatePane(CCmdUI* ui) { ui->Enable(gridOn); }
  void OnEnterSizeMove() {
    ++enterSizeMove;
    CMDIFrameWnd::OnEnterSizeMove();
  }
  void OnExitSizeMove() {
    ++exitSizeMove;
    CMDIFrameWnd::OnExitSizeMove();
  }
  void OnSize(UINT type, int cx, int cy) {
    inSizeMoveAtSize = IsInSizeMove();
    CMDIFrameWnd::OnSize(type, cx, cy);
  }
  void OnDropFiles(HDROP drop) {
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char name[260];
      DragQueryFile(drop, i, name, sizeof name);
      dropped.emplace_back(name);
    }
    DragQueryPoint(drop, &dropPoint);
    DragFinish(drop);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FramesTestFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ENTERSIZEMOVE()
  ON_WM_EXITSIZEMOVE()
  ON_WM_DROPFILES()
  ON_COMMAND(ID_TEST_NEW, OnNew)
  ON_COMMAND(ID_TEST_GRID, OnGrid)
  ON_COMMAND(IDC_TEST_BAR_APPLY, OnApply)
  ON_UPDATE_COMMAND_UI(ID_TEST_NEW, OnUpdateNew)
  ON_UPDATE_COMMAND_UI(ID_TEST_GRID, OnUpdateGrid)
  ON_UPDATE_COMMAND_UI(ID_TEST_PANE, OnUpdatePane)
END_MESSAGE_MAP()

QMenuBar* FrameMenuBarOf(CFrameWnd* frame) {
  auto* main = qobject_cast<QMainWindow*>(kyr::afx::detail::WidgetOf(frame->m_hWnd));
  return main ? main->menuBar() : nullptr;
}

QStringList FrameTopTitles(CFrameWnd* frame) {
  QStringList titles;
  if (QMenuBar* bar = FrameMenuBarOf(frame)) {
    for (QAction* action : bar->actions()) titles << action->text();
  }
  return titles;
}

// The popup of the menu bar with this title, opened as the user would.
QMenu* FrameOpenPopup(CFrameWnd* frame, const QString& title) {
  QMenuBar* bar = FrameMenuBarOf(frame);
  if (!bar) return nullptr;
  for (QAction* action : bar->actions()) {
    if (action->text() == title && action->menu()) {
      emit action->menu()->aboutToShow();
      return action->menu();
    }
  }
  return nullptr;
}

QAction* FrameItemOf(QMenu* menu, const QString& prefix) {
  if (!menu) return nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(prefix)) return action;
  }
  return nullptr;
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    frame = new FramesTestFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
    hwnd = frame->m_hWnd;
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->RecalcLayout();
    PumpAll();
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (IsWindow(hwnd)) ::DestroyWindow(hwnd);
    PumpAll();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }))
        << "no window is left open";
  }
  QWidget* Widget(HWND h) const { return kyr::afx::detail::WidgetOf(h); }
  void Idle() { app.OnIdle(0); }
  void Click(CToolBar& bar, UINT id) {
    CRect r;
    bar.GetItemRect(bar.CommandToIndex(id), r);
    QTest::mouseClick(Widget(bar.m_hWnd), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.CenterPoint().x, r.CenterPoint().y));
    PumpAll();
  }
  FramesTestChild* NewChild(bool ownMenu, const char* title = "Plain") {
    auto* child = new FramesTestChild;
    const BOOL made =
        ownMenu
            ? child->LoadFrame(IDR_TEST_CHILD, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame)
            : child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                            CFrameWnd::rectDefault, frame);
    EXPECT_TRUE(made);
    PumpAll();
    return child;
  }

  CWinApp app{"FramesTest"};
  FramesTestFrame* frame = nullptr;
  HWND hwnd = nullptr;
};

TEST_F(FrameTest, LoadsMenuTitleAndLaysOutBars) {
  char title[64];
  GetWindowText(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Frame Test") << "the resource string up to its first line end";
  EXPECT_EQ(FrameTopTitles(frame), (QStringList{"&File", "&View", "&Window"}));
  ASSERT_NE(frame->m_hWndMDIClient, nullptr);
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_STATUS_BAR), &frame->statusBar);
  // Status bar along the bottom, tool bars on top, the MDI client between.
  CRect client, status, tool, mdi;
  frame->GetClientRect(client);
  frame->statusBar.GetWindowRect(status);
  frame->toolBar.GetWindowRect(tool);
  ::GetWindowRect(frame->m_hWndMDIClient, mdi);
  frame->ScreenToClient(status);
  frame->ScreenToClient(tool);
  frame->ScreenToClient(mdi);
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_EQ(status.left, 0);
  EXPECT_EQ(status.right, client.right);
  EXPECT_EQ(tool.top, 0);
  EXPECT_EQ(mdi.bottom, status.top);
  EXPECT_GE(mdi.top, tool.bottom);
  EXPECT_EQ(mdi.Width(), client.Width());
  // Each bar got its own row in the order docked.
  CDockBar* top = frame->GetDockBar(AFX_IDW_DOCKBAR_TOP);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->m_rows.size(), 4u);
  EXPECT_EQ(frame->toolBar.m_pDockBar, top);
}

TEST_F(FrameTest, PopupsAreUpdatedWhenTheyOpen) {
  frame->newEnabled = false;
  frame->gridOn = true;
  QMenu* file = FrameOpenPopup(frame, "&File");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(FrameItemOf(file, "&New"), nullptr);
  EXPECT_FALSE(FrameItemOf(file, "&New")->isEnabled()) << "its update handler disabled it";
  EXPECT_FALSE(FrameItemOf(file, "E&xit")->isEnabled()) << "no handler: disabled";
  QMenu* view = FrameOpenPopup(frame, "&View");
  ASSERT_NE(FrameItemOf(view, "&Grid"), nullptr);
  EXPECT_TRUE(FrameItemOf(view, "&Grid")->isChecked());
  EXPECT_TRUE(FrameItemOf(view, "&Tool Bar")->isChecked()) << "the bar is shown";
  frame->newEnabled = true;
  frame->gridOn = false;
  file = FrameOpenPopup(frame, "&File");
  EXPECT_TRUE(FrameItemOf(file, "&New")->isEnabled());
  view = FrameOpenPopup(frame, "&View");
  EXPECT_FALSE(FrameItemOf(view, "&Grid")->isChecked());
}

TEST_F(FrameTest, IdleUpdatesToolBarButtonsAndStatusPanes) {
  CToolBar& bar = frame->toolBar;
  const int newIndex = bar.CommandToIndex(ID_TEST_NEW);
  const int gridIndex = bar.CommandToIndex(ID_TEST_GRID);
  const int openIndex = bar.CommandToIndex(ID_TEST_OPEN);
  const int pane = frame->statusBar.CommandToIndex(ID_TEST_PANE);
  ASSERT_GE(newIndex, 0);
  ASSERT_EQ(pane, 1);
  struct Case {
    bool newEnabled;
    bool gridOn;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    frame->newEnabled = c.newEnabled;
    frame->gridOn = c.gridOn;
    Idle();
    EXPECT_EQ((bar.GetButtonStyle(newIndex) & TBBS_DISABLED) == 0, c.newEnabled);
    EXPECT_EQ((bar.GetButtonStyle(gridIndex) & TBBS_CHECKED) != 0, c.gridOn);
    EXPECT_EQ((frame->statusBar.GetPaneStyle(pane) & SBPS_DISABLED) == 0, c.gridOn);
  }
  EXPECT_TRUE(bar.GetButtonStyle(openIndex) & TBBS_DISABLED) << "no handler anywhere";
  // A floating bar lives in a frame of its own and is updated all the same.
  frame->FloatControlBar(&frame->secondBar, CPoint(400, 300));
  const int floatingOpen = frame->secondBar.CommandToIndex(ID_TEST_OPEN);
  frame->secondBar.SetButtonStyle(floatingOpen, TBBS_BUTTON);
  Idle();
  EXPECT_TRUE(frame->secondBar.GetButtonStyle(floatingOpen) & TBBS_DISABLED);
  // A disabled button does nothing when clicked.
  frame->newEnabled = false;
  Idle();
  Click(bar, ID_TEST_NEW);
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(FrameTest, MenuAcceleratorAndToolBarReachTheSameHandler) {
  QMenu* file = FrameOpenPopup(frame, "&File");
  FrameItemOf(file, "&New")->trigger();
  PumpAll();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_TEST_NEW})) << "menu";
  QTest::keyClick(Widget(hwnd), Qt::Key_N, Qt::ControlModifier);
  PumpAll();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_TEST_NEW, ID_TEST_NEW})) << "Ctrl+N";
  Idle();
  Click(frame->toolBar, ID_TEST_NEW);
  EXPECT_EQ(frame->commands.size(), 3u) << "tool bar";
  QTest::keyClick(Widget(hwnd), Qt::Key_N);
  QTest::keyClick(Widget(hwnd), Qt::Key_F5);
  PumpAll();
  EXPECT_EQ(frame->commands,
            (std::vector<UINT>{ID_TEST_NEW, ID_TEST_NEW, ID_TEST_NEW, ID_TEST_GRID}))
      << "N without Ctrl is no accelerator; F5 is";
  // A command whose update handler disables it does not run, by any way in.
  frame->newEnabled = false;
  frame->commands.clear();
  QTest::keyClick(Widget(hwnd), Qt::Key_N, Qt::ControlModifier);
  PumpAll();
  EXPECT_TRUE(frame->commands.empty());
}

TEST_F(FrameTest, DialogBarControlsAreUpdatedAndCommandTheFrame) {
  CWnd* apply = frame->dialogBar.GetDlgItem(IDC_TEST_BAR_APPLY);
  ASSERT_NE(apply, nullptr);
  Idle();
  EXPECT_TRUE(apply->IsWindowEnabled()) << "the frame handles its command";
  CWnd* edit = frame->dialogBar.GetDlgItem(IDC_TEST_BAR_X);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->IsWindowEnabled()) << "nothing handles its id";
  apply->SendMessage(BM_CLICK);
  PumpAll();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{static_cast<UINT>(IDC_TEST_BAR_APPLY)}));
}

TEST_F(FrameTest, ChildActivationSwitchesMenusAndTheWindowList) {
  HMENU frameMenu = ::GetMenu(hwnd);
  ASSERT_EQ(frameMenu, frame->m_hMenuDefault);
  FramesTestChild* sheet = NewChild(true);
  EXPECT_EQ(::GetMenu(hwnd), sheet->m_hMenuShared) << "the active child's menu";
  EXPECT_EQ(FrameTopTitles(frame), (QStringList{"&File", "&Edit", "&Window"}));
  EXPECT_EQ(frame->MDIGetActive(), sheet);
  FramesTestChild* plain = NewChild(false, "Plain");
  EXPECT_EQ(frame->MDIGetActive(), plain);
  EXPECT_EQ(::GetMenu(hwnd), frameMenu) << "a child without a menu shows the frame's";
  EXPECT_EQ(FrameTopTitles(frame), (QStringList{"&File", "&View", "&Window"}));

  // The window list names the children, the active one checked.
  QMenu* window = FrameOpenPopup(frame, "&Window");
  ASSERT_NE(FrameItemOf(window, "&1 Sheet"), nullptr);
  ASSERT_NE(FrameItemOf(window, "&2 Plain"), nullptr);
  EXPECT_FALSE(FrameItemOf(window, "&1 Sheet")->isChecked());
  EXPECT_TRUE(FrameItemOf(window, "&2 Plain")->isChecked());
  FrameItemOf(window, "&1 Sheet")->trigger();
  PumpAll();
  EXPECT_EQ(frame->MDIGetActive(), sheet);
  EXPECT_EQ(::GetMenu(hwnd), sheet->m_hMenuShared);
  char title[64];
  GetWindowText(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Frame Test - Sheet");

  // The child's accelerators and commands while it is active; the frame's
  // commands still reach the frame.
  QTest::keyClick(Widget(hwnd), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(Widget(hwnd), Qt::Key_N, Qt::ControlModifier);
  PumpAll();
  EXPECT_EQ(sheet->commands, (std::vector<UINT>{ID_TEST_COPY}));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{ID_TEST_NEW}));
  Idle();
  EXPECT_FALSE(frame->toolBar.GetButtonStyle(frame->toolBar.CommandToIndex(ID_TEST_COPY)) &
               TBBS_DISABLED)
      << "the active child handles Copy";

  frame->MDINext();
  PumpAll();
  EXPECT_EQ(frame->MDIGetActive(), plain);
  plain->MDIDestroy();
  PumpAll();
  EXPECT_EQ(frame->MDIGetActive(), sheet) << "the other child takes over";
  EXPECT_EQ(::GetMenu(hwnd), sheet->m_hMenuShared);
  sheet->SendMessage(WM_CLOSE);
  PumpAll();
  EXPECT_EQ(frame->MDIGetActive(), nullptr);
  EXPECT_EQ(::GetMenu(hwnd), frameMenu) << "no child: the frame's own menu again";
  window = FrameOpenPopup(frame, "&Window");
  EXPECT_EQ(FrameItemOf(window, "&1"), nullptr) << "the list is empty";
  Idle();
  EXPECT_TRUE(frame->toolBar.GetButtonStyle(frame->toolBar.CommandToIndex(ID_TEST_COPY)) &
              TBBS_DISABLED);
}

TEST_F(FrameTest, BarStateIsRestoredExactlyInANewFrame) {
  // The arrangement: the big bar before the tool bar in one bottom row, the
  // dialog bar on the left, the second bar floating, the status bar hidden.
  frame->DockControlBar(&frame->toolBar, AFX_IDW_DOCKBAR_BOTTOM);
  frame->RecalcLayout();
  CRect beside;
  frame->toolBar.GetWindowRect(beside);
  beside.OffsetRect(-beside.Width() - 1, 0);
  beside.right = beside.left + 10;
  frame->DockControlBar(&frame->bigBar, AFX_IDW_DOCKBAR_BOTTOM, beside);
  frame->DockControlBar(&frame->dialogBar, AFX_IDW_DOCKBAR_LEFT);
  frame->FloatControlBar(&frame->secondBar, CPoint(321, 234));
  frame->ShowControlBar(&frame->statusBar, FALSE, FALSE);
  PumpAll();
  CDockBar* bottom = frame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_EQ(bottom->m_rows.size(), 1u);
  ASSERT_EQ(bottom->m_rows[0], (std::vector<CControlBar*>{&frame->bigBar, &frame->toolBar}));
  EXPECT_TRUE(frame->secondBar.IsFloating());

  CDockState saved;
  frame->GetDockState(saved);
  frame->SaveBarState("TestBars");
  ::DestroyWindow(hwnd);
  PumpAll();
  EXPECT_FALSE(IsWindow(hwnd));

  frame = new FramesTestFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME));
  hwnd = frame->m_hWnd;
  app.m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOWNORMAL);
  CDockState fresh;
  frame->GetDockState(fresh);
  EXPECT_NE(fresh.m_arrBarInfo, saved.m_arrBarInfo) << "a new frame starts in its own layout";
  frame->LoadBarState("TestBars");
  PumpAll();
  CDockState restored;
  frame->GetDockState(restored);
  EXPECT_EQ(restored.m_arrBarInfo, saved.m_arrBarInfo);

  EXPECT_FALSE(frame->statusBar.IsVisible());
  EXPECT_TRUE(frame->secondBar.IsFloating());
  CRect floating;
  frame->secondBar.m_pDockBar->GetParent()->GetWindowRect(floating);
  EXPECT_EQ(floating.TopLeft(), CPoint(321, 234));
  EXPECT_EQ(frame->dialogBar.m_pDockBar, frame->GetDockBar(AFX_IDW_DOCKBAR_LEFT));
  bottom = frame->GetDockBar(AFX_IDW_DOCKBAR_BOTTOM);
  ASSERT_EQ(bottom->m_rows.size(), 1u);
  EXPECT_EQ(bottom->m_rows[0], (std::vector<CControlBar*>{&frame->bigBar, &frame->toolBar}));
  CRect big, tool;
  frame->bigBar.GetWindowRect(big);
  frame->toolBar.GetWindowRect(tool);
  EXPECT_EQ(big.top, tool.top);
  EXPECT_LE(big.right, tool.left);
  EXPECT_TRUE(frame->GetDockBar(AFX_IDW_DOCKBAR_TOP)->m_rows.empty());

  // The View menu's toggles show and hide bars by id.
  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->statusBar.IsVisible());
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
  EXPECT_FALSE(frame->toolBar.IsVisible());
}

TEST_F(FrameTest, DroppedFilesReachAWindowThatAcceptsThem) {
  QWidget* widget = Widget(hwnd);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/model one.grd"), QUrl::fromLocalFile("/tmp/b.14")});
  // A drag enters the window, then drops: the toolkit delivers the drop to
  // the widget that accepted the drag.
  auto drop = [&] {
    QDragEnterEvent enter(QPoint(40, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (enter.isAccepted()) {
      QDropEvent event(QPointF(40, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    }
    PumpAll();
  };
  drop();
  EXPECT_TRUE(frame->dropped.empty()) << "the frame does not accept files yet";
  frame->DragAcceptFiles();
  drop();
  EXPECT_EQ(frame->dropped, (std::vector<std::string>{"/tmp/model one.grd", "/tmp/b.14"}));
  QWidget* client = kyr::afx::detail::ClientWidgetOf(hwnd);
  const QPoint expected = client->mapFrom(widget, QPoint(40, 200));
  EXPECT_EQ(frame->dropPoint.x, expected.x());
  EXPECT_EQ(frame->dropPoint.y, expected.y());
}

TEST_F(FrameTest, ToolkitResizeIsASizeMoveProgramMovesAreNot) {
  frame->SetWindowPos(nullptr, 50, 60, 640, 480, SWP_NOZORDER);
  PumpAll();
  EXPECT_EQ(frame->enterSizeMove, 0);
  QWidget* widget = Widget(hwnd);
  widget->resize(700, 520);
  QApplication::processEvents();
  PumpAll();
  EXPECT_EQ(frame->enterSizeMove, 1);
  EXPECT_TRUE(frame->inSizeMoveAtSize) << "WM_SIZE came inside the size-move";
  widget->resize(720, 530);
  PumpAll();
  EXPECT_EQ(frame->enterSizeMove, 1) << "still the same size-move";
  EXPECT_EQ(frame->exitSizeMove, 0);
  QTest::qWait(600);
  PumpAll();
  EXPECT_EQ(frame->exitSizeMove, 1);
  EXPECT_FALSE(frame->IsInSizeMove());
  CRect window;
  frame->GetWindowRect(window);
  EXPECT_EQ(window.Width(), 720);
  // The layout followed: the status bar is at the new bottom.
  CRect client, status;
  frame->GetClientRect(client);
  frame->statusBar.GetWindowRect(status);
  frame->ScreenToClient(status);
  EXPECT_EQ(status.bottom, client.bottom);
}

// A window of the program's own class paints through WM_PAINT.
LRESULT FrameSwatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r{0, 0, 20, 20};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(FrameTest, WindowsOfRegisteredClassesPaintThroughWmPaint) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &FrameSwatchProc;
  wc.lpszClassName = "KyrFrameTestSwatch";
  static const bool registered = RegisterClass(&wc) != 0;
  ASSERT_TRUE(registered);
  HWND view = CreateWindowEx(0, "KyrFrameTestSwatch", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 40,
                             frame->m_hWndMDIClient, nullptr, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  const QImage shown = Widget(view)->grab().toImage();
  EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_NE(shown.pixel(30, 30), qRgb(0, 0, 255));
  DestroyWindow(view);
}

}  // namespace
