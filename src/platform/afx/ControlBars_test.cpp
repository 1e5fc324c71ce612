// Tool bars, status bars and owner-drawn menu items on a plain frame.

#include "platform/afx/CControlBar.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/TestDialogIds.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/TestSupport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiQt.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

using kyr::afx::testing::PumpAll;

// A status bar whose owner-drawn panes are filled with a colour per pane.
class BarColourStatusBar : public CStatusBar {
 public:
  int drawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    ++drawn;
    const auto colour = static_cast<COLORREF>(draw->itemData);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(draw->hDC, &draw->rcItem, brush);
    DeleteObject(brush);
  }
};

class BarFrame : public CFrameWnd {
 public:
  bool gridOn = false;

 protected:
  void OnGrid() { gridOn = !gridOn; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
  ON_COMMAND(ID_TEST_GRID, OnGrid)
END_MESSAGE_MAP()

class ControlBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    frame = new BarFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
    hwnd = frame->m_hWnd;
    frame->ShowWindow(SW_SHOWNORMAL);
  }
  void TearDown() override {
    if (IsWindow(hwnd)) ::DestroyWindow(hwnd);
    PumpAll();
  }
  BarFrame* frame = nullptr;
  HWND hwnd = nullptr;
};

QRgb BarPixelOf(const QPixmap& pixmap, int x, int y) { return pixmap.toImage().pixel(x, y); }

TEST_F(ControlBarTest, ToolBarImagesComeFromTheStripAsTheyAre) {
  struct Case {
    int resource;
    CSize image;
    CSize button;
    int images;
    QRgb inside;  // the first image's colour inside its grey frame
  };
  const Case cases[] = {
      {IDR_TEST_FRAME, CSize(16, 15), CSize(23, 22), 4, qRgb(255, 0, 0)},
      {IDR_TEST_BIG, CSize(32, 31), CSize(39, 38), 2, qRgb(128, 0, 128)},
  };
  for (const Case& c : cases) {
    CToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.LoadToolBar(static_cast<UINT>(c.resource)));
    EXPECT_EQ(bar.GetImageSize(), c.image);
    EXPECT_EQ(bar.GetButtonSize(), c.button);
    EXPECT_EQ(LOWORD(bar.SendMessage(TB_GETBUTTONSIZE)), c.button.cx);
    ASSERT_NE(bar.GetImageList(), nullptr);
    EXPECT_EQ(bar.GetImageList()->GetImageCount(), c.images);
    const QPixmap first = bar.ButtonPixmap(0);
    ASSERT_EQ(first.size(), QSize(c.image.cx, c.image.cy));
    EXPECT_EQ(BarPixelOf(first, 0, 0), qRgb(192, 192, 192)) << "the mask colour stays";
    EXPECT_EQ(qAlpha(first.toImage().pixel(0, 0)), 255) << "and is not transparent";
    EXPECT_EQ(BarPixelOf(first, c.image.cx / 2, c.image.cy / 2), c.inside);
    bar.DestroyWindow();
  }
}

TEST_F(ControlBarTest, HotAndDisabledImages) {
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame));
  ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_FRAME));
  const int grid = bar.CommandToIndex(ID_TEST_GRID);
  ASSERT_EQ(grid, 3) << "after New, Open and the separator";
  const QRgb normal = BarPixelOf(bar.ButtonPixmap(grid), 8, 7);
  EXPECT_EQ(normal, qRgb(0, 0, 255));
  bar.SetButtonStyle(grid, bar.GetButtonStyle(grid) | TBBS_DISABLED);
  EXPECT_NE(BarPixelOf(bar.ButtonPixmap(grid), 8, 7), normal) << "greyed without a disabled list";
  // Lists of their own for hot and disabled images: the strip of the big bar.
  CImageList hot;
  ASSERT_TRUE(hot.Create(static_cast<UINT>(IDR_TEST_FRAME), 16, 0, CLR_NONE));
  CImageList disabled;
  ASSERT_TRUE(disabled.Create(16, 15, ILC_COLOR32, 0, 4));
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(static_cast<UINT>(IDR_TEST_FRAME)));
  disabled.Add(&strip, CLR_NONE);
  // Disabled images shifted by one so that their source is visible.
  disabled.Remove(0);
  bar.SetDisabledImageList(&disabled);
  EXPECT_EQ(BarPixelOf(bar.ButtonPixmap(grid), 8, 7), qRgb(255, 200, 0))
      << "image 2 of the disabled list (the strip's fourth)";
  bar.SetButtonStyle(grid, bar.GetButtonStyle(grid) & ~TBBS_DISABLED);
  hot.Remove(0);
  bar.SetHotImageList(&hot);
  EXPECT_EQ(BarPixelOf(bar.ButtonPixmap(grid), 8, 7), normal) << "not hot";
  bar.SetHotButton(grid);
  EXPECT_EQ(BarPixelOf(bar.ButtonPixmap(grid), 8, 7), qRgb(255, 200, 0)) << "hot";
  bar.DestroyWindow();
}

TEST_F(ControlBarTest, ButtonRectanglesStylesAndSeparatorWidths) {
  CToolBar bar;
  ASSERT_TRUE(bar.Create(frame));
  ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_FRAME));
  ASSERT_EQ(bar.GetCount(), 5);
  EXPECT_EQ(bar.GetItemID(2), ID_SEPARATOR);
  EXPECT_EQ(bar.CommandToIndex(ID_TEST_COPY), 4);
  EXPECT_EQ(bar.CommandToIndex(12345), -1);
  CRect first, open, grid;
  bar.GetItemRect(0, first);
  bar.GetItemRect(1, open);
  bar.GetItemRect(3, grid);
  EXPECT_EQ(first.Width(), 23);
  EXPECT_EQ(first.Height(), 22);
  EXPECT_EQ(open.left, first.right);
  EXPECT_EQ(grid.left, open.right + 8) << "a separator is 8 pixels";
  // A wider separator (room for a control) moves what follows.
  UINT id = 0, style = 0;
  int image = 0;
  bar.GetButtonInfo(2, id, style, image);
  EXPECT_EQ(style, TBBS_SEPARATOR);
  EXPECT_EQ(image, 8);
  bar.SetButtonInfo(2, 777, TBBS_SEPARATOR, 60);
  bar.GetItemRect(3, grid);
  EXPECT_EQ(grid.left, open.right + 60);
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cx, grid.right + 23);
  // Check groups: pressing one checks it and clears the others.
  bar.SetButtonStyle(0, TBBS_CHECKGROUP);
  bar.SetButtonStyle(1, TBBS_CHECKGROUP | TBBS_CHECKED);
  bar.PressButton(0);
  EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_CHECKED);
  EXPECT_FALSE(bar.GetButtonStyle(1) & TBBS_CHECKED);
  // A check box button toggles and sends its command to the frame.
  bar.SetButtonStyle(3, TBBS_CHECKBOX);
  bar.PressButton(3);
  EXPECT_TRUE(bar.GetButtonStyle(3) & TBBS_CHECKED);
  EXPECT_TRUE(frame->gridOn);
  bar.PressButton(3);
  EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_CHECKED);
  EXPECT_FALSE(frame->gridOn);
  bar.DestroyWindow();
}

TEST_F(ControlBarTest, StatusPanesStretchTakeTextAndDrawThemselves) {
  BarColourStatusBar bar;
  ASSERT_TRUE(bar.Create(frame));
  const UINT indicators[] = {ID_SEPARATOR, static_cast<UINT>(ID_TEST_PANE), ID_SEPARATOR};
  ASSERT_TRUE(bar.SetIndicators(indicators, 3));
  const UINT missing[] = {55555};
  CStatusBar other;
  ASSERT_TRUE(other.Create(frame, WS_CHILD | CBRS_BOTTOM, AFX_IDW_STATUS_BAR + 1));
  EXPECT_FALSE(other.SetIndicators(missing, 1)) << "an indicator needs its string";
  EXPECT_EQ(bar.GetPaneText(1), CString("GRID ON"));
  bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH | SBPS_NOBORDERS, 50);
  bar.SetPaneInfo(2, ID_SEPARATOR, SBPS_OWNERDRAW, 40);
  bar.SetText(2, reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(RGB(0, 200, 0))), SBT_OWNERDRAW);
  frame->RecalcLayout();
  PumpAll();
  CRect client;
  bar.GetClientRect(client);
  CRect first, last;
  bar.GetItemRect(0, first);
  bar.GetItemRect(2, last);
  EXPECT_GT(first.Width(), 50 + 6) << "the stretching pane takes the room left";
  EXPECT_EQ(last.right, client.right - 2) << "the panes fill the bar";
  UINT id = 0, style = 0;
  int width = 0;
  bar.GetPaneInfo(2, id, style, width);
  EXPECT_EQ(width, 40);
  EXPECT_TRUE(style & SBPS_OWNERDRAW);
  // The frame's prompts go to the first pane.
  frame->SetMessageText(static_cast<UINT>(ID_TEST_NEW));
  EXPECT_EQ(bar.GetPaneText(0), CString("Create a new model"));
  frame->SetMessageText("Ready");
  EXPECT_EQ(bar.GetPaneText(0), CString("Ready"));
  // The control's view of the panes: texts by type and tips.
  EXPECT_TRUE(bar.GetStatusBarCtrl().SetText("Plain", 1, SBT_POPOUT));
  EXPECT_EQ(bar.GetPaneText(1), CString("Plain"));
  EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_POPOUT);
  EXPECT_TRUE(bar.GetStatusBarCtrl().SetTipText(1, "Selection Info"));
  EXPECT_EQ(bar.GetStatusBarCtrl().GetTipText(1), CString("Selection Info"));
  EXPECT_FALSE(bar.GetStatusBarCtrl().SetTipText(9, "none"));
  // The owner-drawn pane shows what DrawItem drew.
  const QImage shown = kyr::afx::detail::WidgetOf(bar.m_hWnd)->grab().toImage();
  EXPECT_GT(bar.drawn, 0);
  EXPECT_EQ(shown.pixel(last.CenterPoint().x, last.CenterPoint().y), qRgb(0, 200, 0));
  EXPECT_NE(shown.pixel(first.CenterPoint().x, first.CenterPoint().y), qRgb(0, 200, 0));
  other.DestroyWindow();
  bar.DestroyWindow();
}

// A menu whose owner-drawn items are 50 x 18 and painted in their data's colour.
class BarSwatchMenu : public CMenu {
 public:
  int measured = 0;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override {
    ++measured;
    measure->itemWidth = 50;
    measure->itemHeight = 18;
  }
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(draw->itemData));
    FillRect(draw->hDC, &draw->rcItem, brush);
    DeleteObject(brush);
  }
};

TEST_F(ControlBarTest, OwnerDrawnMenuItemsAreMeasuredAndDrawnByTheirMenu) {
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  BarSwatchMenu swatches;
  ASSERT_TRUE(swatches.CreatePopupMenu());
  swatches.AppendMenu(MF_STRING, 301, "Plain");
  swatches.AppendMenu(MF_OWNERDRAW, 302,
                      reinterpret_cast<LPCTSTR>(static_cast<ULONG_PTR>(RGB(200, 0, 0))));
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_DATA;
  info.dwItemData = RGB(200, 0, 0);
  SetMenuItemInfo(swatches.m_hMenu, 1, TRUE, &info);
  bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(swatches.Detach()), "&Colour");
  // The popup's object is attached again so that it stays the menu's owner.
  ASSERT_TRUE(swatches.Attach(GetSubMenu(bar.m_hMenu, 0)));
  ASSERT_TRUE(frame->SetMenu(&bar));
  auto* main = qobject_cast<QMainWindow*>(kyr::afx::detail::WidgetOf(hwnd));
  ASSERT_NE(main, nullptr);
  QMenu* popup = main->menuBar()->actions().value(0)->menu();
  ASSERT_NE(popup, nullptr);
  emit popup->aboutToShow();
  QWidgetAction* swatch = nullptr;
  for (QAction* action : popup->actions()) {
    if (auto* widgetAction = qobject_cast<QWidgetAction*>(action)) swatch = widgetAction;
  }
  ASSERT_NE(swatch, nullptr);
  EXPECT_GT(swatches.measured, 0);
  QWidget* item = swatch->defaultWidget();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->sizeHint(), QSize(50, 18));
  item->resize(50, 18);
  const QImage shown = item->grab().toImage();
  EXPECT_EQ(shown.pixel(25, 9), qRgb(200, 0, 0));
  frame->SetMenu(nullptr);
  swatches.Detach();
}

}  // namespace
