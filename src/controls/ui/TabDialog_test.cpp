#include "controls/ui/TabDialog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/PropertyPages.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace tab_dialog_test {

class NamePage : public uvo::CPropertyPageUDAK {
 public:
  NamePage() : CPropertyPageUDAK(IDD_SHEET_GENERAL) {}
  CString name = "Delta";
  bool refuseToLeave = false;
  int cancels = 0;

  BOOL OnKillActive() override { return refuseToLeave ? FALSE : CPropertyPageUDAK::OnKillActive(); }
  void OnCancel() override {
    ++cancels;
    CPropertyPageUDAK::OnCancel();
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SHEET_NAME, name); }
};

class ScalePage : public uvo::CPropertyPageUDAK {
 public:
  ScalePage() : CPropertyPageUDAK(IDD_SHEET_UNITS) {}
  CString scale = "1.5";

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SHEET_SCALE, scale); }
};

class ExtraPage : public uvo::CPropertyPageUDAK {
 public:
  ExtraPage() : CPropertyPageUDAK(IDD_SHEET_EXTRA) {}
};

// A dialog with a tabbed area of three pages; it records the tab
// notifications it hears.
class TabHost : public uvo::CDialogUDAK {
 public:
  explicit TabHost(int initialPage) : CDialogUDAK(IDD_SHEET_TABS), tab(initialPage) {
    tab.AddPage(&name);
    tab.AddPage(&scale);
    tab.AddPage(&extra);
  }
  uvo::CTabDialogUDAK tab;
  NamePage name;
  ScalePage scale;
  ExtraPage extra;
  std::vector<std::string> heard;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogUDAK::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET_TAB, tab);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == tab.GetSafeHwnd()) {
      if (header->code == TCN_SELCHANGING) heard.push_back("changing");
      if (header->code == TCN_SELCHANGE) heard.push_back("change");
    }
    return CDialogUDAK::OnNotify(wParam, lParam, pResult);
  }
};

bool Visible(CWnd& window) { return (window.GetStyle() & WS_VISIBLE) != 0; }

CRect RectIn(CWnd& parent, CWnd& child) {
  CRect rect;
  child.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

// The key as the modal loop hands it on: to the windows from the focused
// control up to the dialog, which moves the focus when no one takes it.
void PressTab(CDialog& dialog) {
  CWnd* focus = CWnd::GetFocus();
  ASSERT_NE(focus, nullptr);
  MSG msg{};
  msg.hwnd = focus->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  CWnd::WalkPreTranslateTree(dialog.GetSafeHwnd(), &msg);
}

// Types into a control of a page (the driver finds the dialog's own
// controls only).
void Type(CWnd& page, int id, const char* text) {
  CWnd* control = page.GetDlgItem(id);
  ASSERT_NE(control, nullptr);
  control->SetWindowText(text);
}

std::string TextOf(CWnd& page, int id) {
  CString text;
  page.GetDlgItemText(id, text);
  return text.GetString();
}

int FocusId() {
  CWnd* focus = CWnd::GetFocus();
  return focus ? focus->GetDlgCtrlID() : 0;
}

class TabDialogBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR tab dialog test"};
  ModalDriver::Scope driver;
};

TEST_F(TabDialogBase, InitialPageIsClampedToTheLastTab) {
  const struct {
    int initial;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {40, 2}, {-1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initial);
    TabHost host(c.initial);
    driver.Push([&](ModalContext& box) {
      EXPECT_EQ(host.tab.GetItemCount(), 3);
      EXPECT_EQ(host.tab.GetCurSel(), c.shown);
      EXPECT_EQ(host.tab.GetActivePage(), host.tab.GetPage(c.shown));
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Visible(*host.tab.GetPage(i)), i == c.shown) << "page " << i;
      }
      EXPECT_EQ(host.tab.PreviousPage(), -1);
      box.PressButton(IDCANCEL);
    });
    host.DoModal();
  }
}

TEST_F(TabDialogBase, PagesAreChildrenOfTheTabsTitledByTheirCaptions) {
  TabHost host(0);
  EXPECT_EQ(host.tab.GetPage(3), nullptr);
  EXPECT_EQ(host.tab.GetPage(-1), nullptr);
  driver.Push([&](ModalContext& box) {
    const std::vector<CWnd*> registered = host.TabControls();
    ASSERT_EQ(registered.size(), 1u) << "the tab control registers with its dialog";
    EXPECT_EQ(registered[0], static_cast<CWnd*>(&host.tab));
    CRect tabRect;
    host.tab.GetWindowRect(&tabRect);
    const char* titles[] = {"General", "Units", "Extra"};
    for (int i = 0; i < 3; ++i) {
      CPropertyPage* page = host.tab.GetPage(i);
      EXPECT_EQ(page->GetParent(), static_cast<CWnd*>(&host.tab));
      const CRect rect = RectIn(host.tab, *page);
      EXPECT_EQ(rect, CRect(10, 28, 10 + tabRect.Width() - 14, 28 + tabRect.Height() - 31));
      char text[64] = {};
      TCITEM item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = static_cast<int>(sizeof text);
      ASSERT_TRUE(host.tab.GetItem(i, &item));
      EXPECT_STREQ(text, titles[i]);
    }
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(TabDialogBase, ChangingTabsAsksTheParentAndKeepsTypedText) {
  TabHost host(0);
  driver.Push([&](ModalContext& box) {
    Type(host.name, IDC_SHEET_NAME, "Echo");
    EXPECT_FALSE(host.tab.SetActivePage(0)) << "already shown";
    EXPECT_FALSE(host.tab.SetActivePage(3));
    EXPECT_TRUE(host.heard.empty());
    EXPECT_TRUE(host.tab.SetActivePage(1));
    EXPECT_EQ((std::vector<std::string>{"changing", "change"}), host.heard);
    EXPECT_EQ(host.tab.PreviousPage(), 0);
    EXPECT_FALSE(Visible(host.name));
    EXPECT_TRUE(Visible(host.scale));
    Type(host.scale, IDC_SHEET_SCALE, "7");
    EXPECT_TRUE(host.tab.SetActivePage(0));
    EXPECT_EQ(TextOf(host.name, IDC_SHEET_NAME), "Echo");
    EXPECT_EQ(std::string(host.name.name.GetString()), "Delta") << "saved only at OK";
    box.PressButton(IDOK);
  });
  EXPECT_EQ(host.DoModal(), IDOK);
  EXPECT_EQ(std::string(host.name.name.GetString()), "Echo");
  EXPECT_EQ(std::string(host.scale.scale.GetString()), "7");
}

TEST_F(TabDialogBase, CancelCancelsEveryPageAndSavesNothing) {
  TabHost host(1);
  driver.Push([&](ModalContext& box) {
    Type(host.scale, IDC_SHEET_SCALE, "7");
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(host.DoModal(), IDCANCEL);
  EXPECT_EQ(std::string(host.scale.scale.GetString()), "1.5");
  EXPECT_EQ(host.name.cancels, 1);
}

TEST_F(TabDialogBase, APageThatRefusesToBeLeftKeepsItsTabAndTheDialog) {
  TabHost host(0);
  host.name.refuseToLeave = true;
  driver.Push([&](ModalContext& box) {
    EXPECT_FALSE(host.tab.SetActivePage(1));
    EXPECT_EQ(host.tab.GetCurSel(), 0);
    EXPECT_TRUE(Visible(host.name));
    EXPECT_EQ(host.tab.SendMessage(WM_UDAK_VALIDATETAB), 0);
    box.PressButton(IDOK);
    EXPECT_TRUE(box.IsOpen()) << "OK does nothing while the page refuses";
    host.name.refuseToLeave = false;
    EXPECT_EQ(host.tab.SendMessage(WM_UDAK_VALIDATETAB), 1);
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(host.DoModal(), IDCANCEL);
  EXPECT_EQ(std::string(host.name.name.GetString()), "Delta");
}

TEST_F(TabDialogBase, TabWalksIntoThroughAndOutOfThePage) {
  TabHost host(0);
  std::vector<int> walk;
  driver.Push([&](ModalContext& box) {
    host.GetDlgItem(IDC_SHEET_BEFORE)->SetFocus();
    ASSERT_EQ(FocusId(), IDC_SHEET_BEFORE);
    for (int i = 0; i < 3; ++i) {
      PressTab(host);
      walk.push_back(FocusId());
    }
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
  const std::vector<int> expected{IDC_SHEET_NAME, IDC_SHEET_TITLE, IDC_SHEET_AFTER};
  EXPECT_EQ(walk, expected);
}

TEST_F(TabDialogBase, FocusFollowsIntoTheNewPageAndPageFocusAnswersForEmptyPages) {
  TabHost host(0);
  driver.Push([&](ModalContext& box) {
    EXPECT_TRUE(host.tab.FocusPageControl(TRUE));
    EXPECT_EQ(FocusId(), IDC_SHEET_TITLE);
    EXPECT_TRUE(host.tab.FocusCurrentPage(false));
    EXPECT_EQ(FocusId(), IDC_SHEET_NAME);
    // The focus was in the page left: it goes to the new page's first stop.
    EXPECT_TRUE(host.tab.SetActivePage(1));
    EXPECT_EQ(FocusId(), IDC_SHEET_SCALE);
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

TEST_F(TabDialogBase, ResizingTheTabsResizesEveryPage) {
  TabHost host(0);
  driver.Push([&](ModalContext& box) {
    std::vector<CSize> before;
    for (int i = 0; i < 3; ++i) before.push_back(RectIn(host.tab, *host.tab.GetPage(i)).Size());
    const CRect tabRect = RectIn(host, host.tab);
    host.tab.MoveWindow(tabRect.left, tabRect.top, tabRect.Width() + 20, tabRect.Height() + 10);
    for (int i = 0; i < 3; ++i) {
      const CRect rect = RectIn(host.tab, *host.tab.GetPage(i));
      EXPECT_EQ(rect.TopLeft(), CPoint(10, 28)) << "page " << i;
      EXPECT_EQ(rect.Size(), before[static_cast<std::size_t>(i)] + CSize(20, 10)) << "page " << i;
    }
    box.PressButton(IDCANCEL);
  });
  host.DoModal();
}

}  // namespace tab_dialog_test
