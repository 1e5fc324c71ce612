#include "controls/ui/Toolbars.h"

#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "controls/ui/Services.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalDriver;

namespace toolbars_test {

// The background of the test strip.
constexpr COLORREF kMask = RGB(192, 192, 192);

class ToolStatus : public uvo::controls::StatusMessageSink {
 public:
  bool SendStatusMessage(const std::string& text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

class ToolbarBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    ASSERT_TRUE(host.Create(IDD_SHEET_CONTROL_PAGE));
  }
  void TearDown() override {
    if (host.GetSafeHwnd()) host.DestroyWindow();
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR toolbar test"};
  ModalDriver::Scope driver;
  CDialog host;
};

// A dialog toolbar over the test strip.
void MakeDialogBar(CDialog& host, uvo::CToolBarInDialog& bar) {
  ASSERT_TRUE(bar.Create(&host));
  ASSERT_TRUE(bar.LoadToolBar(IDR_SHEET_TOOLS));
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(IDR_SHEET_TOOLS));
  bar.SetToolbarImages(&strip, 2, kMask);
}

TEST_F(ToolbarBase, DialogToolbarShowsHotAndDisabledImages) {
  uvo::CToolBarInDialog bar;
  MakeDialogBar(host, bar);
  const int size = uvo::CToolBarInDialog::ImageSizeForScreen();
  for (const CImageList* list : {&bar.Images().normal, &bar.Images().hot, &bar.Images().disabled}) {
    EXPECT_EQ(list->GetImageCount(), 2);
    IMAGEINFO info{};
    ASSERT_TRUE(list->GetImageInfo(0, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, size);
    EXPECT_EQ(info.rcImage.bottom - info.rcImage.top, size);
  }
  EXPECT_EQ(bar.GetImageList(), &bar.Images().normal);
  EXPECT_EQ(bar.GetHotImageList(), &bar.Images().hot);
  EXPECT_EQ(bar.GetDisabledImageList(), &bar.Images().disabled);

  const QImage normal = bar.ButtonPixmap(0).toImage();
  bar.SetHotButton(0);
  const QImage hot = bar.ButtonPixmap(0).toImage();
  bar.SetButtonStyle(1, bar.GetButtonStyle(1) | TBBS_DISABLED);
  const QImage disabled = bar.ButtonPixmap(1).toImage();
  ASSERT_FALSE(normal.isNull());
  // The corner has the mask colour: transparent in every look.
  for (const QImage* image : {&normal, &hot, &disabled}) {
    EXPECT_EQ(image->pixelColor(0, 0).alpha(), 0);
  }
  ASSERT_EQ(normal.size(), hot.size());
  int lighter = 0;
  for (int y = 0; y < normal.height(); ++y) {
    for (int x = 0; x < normal.width(); ++x) {
      const QColor before = normal.pixelColor(x, y);
      const QColor after = hot.pixelColor(x, y);
      if (before.alpha() == 0) continue;
      EXPECT_GE(after.lightness(), before.lightness()) << x << "," << y;
      if (after.lightness() > before.lightness()) ++lighter;
    }
  }
  EXPECT_GT(lighter, 0) << "the hot image is lighter";
  int grey = 0;
  for (int y = 0; y < disabled.height(); ++y) {
    for (int x = 0; x < disabled.width(); ++x) {
      const QColor pixel = disabled.pixelColor(x, y);
      if (pixel.alpha() == 0) continue;
      EXPECT_TRUE(pixel.red() == pixel.green() && pixel.green() == pixel.blue()) << x << "," << y;
      ++grey;
    }
  }
  EXPECT_GT(grey, 0);
  if (bar.GetSafeHwnd()) bar.DestroyWindow();
}

TEST_F(ToolbarBase, DialogToolbarPromptsGoToStatusLineAndTips) {
  ToolStatus status;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, status);
  uvo::CToolBarInDialog bar;
  MakeDialogBar(host, bar);
  EXPECT_EQ(uvo::gnToolPrompt(ID_SHEET_TOOL_TWO), "Erase");
  EXPECT_EQ(uvo::gnToolPrompt(0), "");
  CRect first;
  bar.GetItemRect(0, &first);
  const CPoint inside = first.CenterPoint();
  EXPECT_EQ(bar.PromptAt(inside), "Draw a line") << "the text before the line break";
  EXPECT_EQ(bar.PromptAt(CPoint(-50, -50)), "");
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(inside.x, inside.y));
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5000, 5000));
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Draw a line", ""}));

  // Tips are asked for where the pointer rests (the bar stands in for its
  // tip window).
  CPoint screen = inside;
  bar.ClientToScreen(&screen);
  ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
  uvo::ToolTipTextA narrow{};
  narrow.hdr = NMHDR{bar.GetSafeHwnd(), ID_SHEET_TOOL_ONE, uvo::kToolTipNeedTextA};
  bar.SendMessage(WM_NOTIFY, ID_SHEET_TOOL_ONE, reinterpret_cast<LPARAM>(&narrow));
  ASSERT_NE(narrow.lpszText, nullptr);
  EXPECT_STREQ(narrow.lpszText, "Draw a line");
  uvo::ToolTipTextW wide{};
  wide.hdr = NMHDR{bar.GetSafeHwnd(), ID_SHEET_TOOL_ONE, uvo::kToolTipNeedTextW};
  bar.SendMessage(WM_NOTIFY, ID_SHEET_TOOL_ONE, reinterpret_cast<LPARAM>(&wide));
  ASSERT_NE(wide.lpszText, nullptr);
  EXPECT_EQ(std::wstring(wide.lpszText), L"Draw a line");
  if (bar.GetSafeHwnd()) bar.DestroyWindow();
}

TEST_F(ToolbarBase, FrameToolbarSideStyles) {
  const struct {
    int side;
    DWORD style;
  } cases[] = {{1, 0x50001434}, {2, 0x50004134}, {3, 0x50008234}, {0, 0x50002834}, {7, 0x50002834}};
  for (const auto& c : cases) {
    EXPECT_EQ(uvo::CToolBarUDAK::SideStyle(c.side), c.style) << c.side;
  }
}

TEST_F(ToolbarBase, FrameToolbarLoadsCheckButtonsAndFloatsInColumns) {
  uvo::CToolBarUDAK bar;
  ASSERT_TRUE(bar.CreateToolBar(&host, MAKEINTRESOURCE(IDR_SHEET_TOOLS), "Tools", 1, TRUE, TRUE, 3,
                                FALSE, TRUE));
  CString title;
  bar.GetWindowText(title);
  EXPECT_EQ(std::string(title.GetString()), "Tools");
  ASSERT_EQ(bar.GetCount(), 2);
  for (int i = 0; i < bar.GetCount(); ++i) {
    EXPECT_EQ(bar.GetButtonStyle(i) & TBBS_CHECKGROUP, TBBS_CHECKGROUP) << i;
  }
  EXPECT_TRUE(bar.HasCheckButtons());
  const int buttonWidth = LOWORD(static_cast<DWORD>(bar.SendMessage(TB_GETBUTTONSIZE)));
  EXPECT_EQ(bar.m_nMRUWidth, 3 * (buttonWidth > 0 ? buttonWidth : bar.GetButtonSize().cx));
  // Docked at a side, the bar keeps its floating layout.
  const CSize floating = bar.CalcDynamicLayout(-1, LM_MRUWIDTH | LM_COMMIT);
  EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_VERTDOCK), floating);
  CBitmap strip;
  ASSERT_TRUE(strip.LoadBitmap(IDR_SHEET_TOOLS));
  bar.SetImageSize(16);
  bar.SetToolbarImages(&strip, 2, kMask);
  EXPECT_EQ(bar.Images().hot.GetImageCount(), 2);
  bar.DestroyWindow();

  uvo::CToolBarUDAK missing;
  EXPECT_FALSE(missing.CreateToolBar(&host, MAKEINTRESOURCE(34998), "Gone", 0, FALSE, FALSE, 0,
                                     FALSE, TRUE));
  if (missing.GetSafeHwnd()) missing.DestroyWindow();
  uvo::CToolBarUDAK plain;
  EXPECT_TRUE(plain.CreateToolBar(&host, nullptr, nullptr, 1, FALSE, FALSE, 0, FALSE, TRUE));
  EXPECT_EQ(plain.GetCount(), 0);
  plain.DestroyWindow();
}

TEST_F(ToolbarBase, DockedFrameToolbarFloatsWithoutACloseBox) {
  auto* frame = new CFrameWnd;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(10, 10, 610, 410)));
  const HWND frameWindow = frame->GetSafeHwnd();
  frame->ShowWindow(SW_SHOWNORMAL);
  {
    uvo::CToolBarUDAK bar;
    ASSERT_TRUE(bar.CreateToolBar(frame, MAKEINTRESOURCE(IDR_SHEET_TOOLS), "Tools", 0, FALSE, TRUE,
                                  0, TRUE, TRUE));
    EXPECT_FALSE(bar.IsFloating()) << "docked";
    EXPECT_NE(bar.m_pDockBar, nullptr);
    frame->FloatControlBar(&bar, CPoint(100, 100));
    ASSERT_TRUE(bar.IsFloating());
    CWnd* floating = bar.GetTopLevelParent();
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(floating->GetSafeHwnd(), frameWindow);
    EXPECT_FALSE(floating->GetStyle() & WS_SYSMENU);
    bar.DestroyWindow();
  }
  ::DestroyWindow(frameWindow);
}

class FixedCallbacks : public uvo::mfc::Callbacks {
 public:
  void GetToolImage(CDC*, uvo::mfc::ToolImage* image, int) override { image->transparent = 7; }
};

TEST(ToolbarCallbacks, OneInstanceIsKeptUntilCleared) {
  uvo::mfc::SetCallbacks(nullptr, TRUE);
  auto first = std::make_shared<FixedCallbacks>();
  auto second = std::make_shared<FixedCallbacks>();
  EXPECT_EQ(uvo::mfc::SetCallbacks(nullptr), nullptr) << "none held at first";
  EXPECT_EQ(uvo::mfc::SetCallbacks(first), first);
  EXPECT_EQ(uvo::mfc::SetCallbacks(second), first) << "the first one stays";
  EXPECT_EQ(uvo::mfc::SetCallbacks(nullptr), first);
  EXPECT_EQ(uvo::mfc::SetCallbacks(second, TRUE), nullptr) << "clearing stores nothing";
  EXPECT_EQ(uvo::mfc::SetCallbacks(second), second);
  EXPECT_EQ(second->GetBrowseImageIndex(), -1);
  uvo::mfc::SetCallbacks(nullptr, TRUE);
}

TEST(ToolbarCallbacks, InstallerKeepsAnInstanceAlreadyThere) {
  uvo::mfc::SetCallbacks(nullptr, TRUE);
  gnInstallWindowCallbacks();
  const auto installed = uvo::mfc::SetCallbacks(nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<uvo::mfc_ns::KYRCallbacks>(installed), nullptr);
  gnInstallWindowCallbacks();
  EXPECT_EQ(uvo::mfc::SetCallbacks(nullptr), installed);
  uvo::mfc::SetCallbacks(nullptr, TRUE);
}

TEST_F(ToolbarBase, ProgramCallbacksDrawSquareToolImages) {
  uvo::mfc_ns::KYRCallbacks callbacks;
  EXPECT_EQ(callbacks.GetBrowseImageIndex(), 139);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const struct {
    int index;
    bool drawn;
  } cases[] = {{-1, false}, {0, true}, {139, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    uvo::mfc::ToolImage image;
    image.transparent = 5;
    callbacks.GetToolImage(&dc, &image, c.index);
    EXPECT_EQ(image.transparent, static_cast<int>(RGB(240, 240, 240)));
    ASSERT_EQ(image.bitmap.GetSafeHandle() != nullptr, c.drawn);
    if (c.drawn) {
      BITMAP info{};
      ASSERT_NE(image.bitmap.GetBitmap(&info), 0);
      EXPECT_EQ(info.bmWidth, uvo::CToolBarInDialog::ImageSizeForScreen());
      EXPECT_EQ(info.bmHeight, info.bmWidth);
    }
  }
}

}  // namespace toolbars_test
