#include "platform/afx/CPropertySheet.h"

#include "platform/afx/CDataExchange.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test dialogs compiled from tests/data/afx/controls.krc.
#include "platform/afx/TestDialogIds.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

// Every call a page gets, in order, for the tests that check the protocol.
std::vector<std::string>& SheetCalls() {
  static std::vector<std::string> calls;
  return calls;
}

class NamePage : public CPropertyPage {
 public:
  NamePage() : CPropertyPage(IDD_CTL_PAGE_NAME) {}
  CString name = "Delta";
  LRESULT nextAnswer = 0;

  BOOL OnSetActive() override {
    SheetCalls().push_back("name:set");
    if (CPropertySheet* sheet = GetSheet(); sheet && sheet->IsWizard()) {
      sheet->SetWizardButtons(PSWIZB_NEXT);
    }
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    SheetCalls().push_back("name:kill");
    return CPropertyPage::OnKillActive();
  }
  LRESULT OnWizardNext() override {
    SheetCalls().push_back("name:next");
    return nextAnswer;
  }
  BOOL OnApply() override {
    SheetCalls().push_back("name:apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { SheetCalls().push_back("name:reset"); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_CTL_NAME, name); }
};

class CountPage : public CPropertyPage {
 public:
  CountPage() : CPropertyPage(IDD_CTL_PAGE_COUNT) {}
  int count = 4;
  BOOL refuseCancel = FALSE;

  BOOL OnSetActive() override {
    SheetCalls().push_back("count:set");
    if (CPropertySheet* sheet = GetSheet(); sheet && sheet->IsWizard()) {
      sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    }
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    SheetCalls().push_back("count:kill");
    return CPropertyPage::OnKillActive();
  }
  LRESULT OnWizardBack() override {
    SheetCalls().push_back("count:back");
    return 0;
  }
  BOOL OnQueryCancel() override { return !refuseCancel; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_CTL_COUNT, count);
    DDV_MinMaxInt(pDX, count, 1, 10);
  }
};

class FlagsPage : public CPropertyPage {
 public:
  FlagsPage() : CPropertyPage(IDD_CTL_PAGE_FLAGS) {}
  int keep = 0;
  BOOL finishAnswer = TRUE;

  BOOL OnSetActive() override {
    SheetCalls().push_back("flags:set");
    if (CPropertySheet* sheet = GetSheet(); sheet && sheet->IsWizard()) {
      sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    }
    return CPropertyPage::OnSetActive();
  }
  BOOL OnWizardFinish() override {
    SheetCalls().push_back("flags:finish");
    return finishAnswer;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_CTL_KEEP, keep); }
  // Query 24 asks whether the page keeps anything.
  LRESULT OnQuerySiblings(WPARAM wParam, LPARAM) { return wParam == 24 ? 7 : 0; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FlagsPage, CPropertyPage)
  ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    SheetCalls().clear();
    sheet.AddPage(&name);
    sheet.AddPage(&count);
    sheet.AddPage(&flags);
  }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
    EXPECT_EQ(sheet.m_hWnd, nullptr);
  }

  ModalDriver::Scope driver;
  CPropertySheet sheet{"Options"};
  NamePage name;
  CountPage count;
  FlagsPage flags;
};

TEST_F(PropertySheetTest, PageDataIsExchangedOnOkForEveryPageThatWasShown) {
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "propertysheet");
    EXPECT_EQ(box.Caption(), "Options");
    ASSERT_EQ(box.PageCount(), 3);
    EXPECT_EQ(box.PageTitle(0), "Name");
    EXPECT_EQ(box.PageTitle(2), "Flags");
    EXPECT_EQ(box.ActivePage(), 0);
    // The page shows its member when it opens.
    EXPECT_EQ(box.GetText(IDC_CTL_NAME), "Delta");
    EXPECT_FALSE(box.HasControl(IDC_CTL_COUNT)) << "only the shown page's controls are found";
    EXPECT_TRUE(box.SetText(IDC_CTL_NAME, "Estuary"));
    EXPECT_TRUE(box.ShowPageTitled("Flags"));
    EXPECT_EQ(box.ActivePage(), 2);
    EXPECT_TRUE(box.SetCheck(IDC_CTL_KEEP, 1));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(name.name, CString("Estuary"));
  EXPECT_EQ(flags.keep, 1);
  EXPECT_EQ(count.count, 4) << "a page never shown keeps its data";
  // The name page was left (saved) before the flags page showed; OK applied
  // the pages that have windows, and only those.
  const std::vector<std::string> expected{"name:set", "name:kill", "flags:set", "name:apply"};
  EXPECT_EQ(SheetCalls(), expected);
}

TEST_F(PropertySheetTest, CancelLeavesTheDataOfTheShownPageUnchanged) {
  driver.Push([](ModalContext& box) {
    EXPECT_TRUE(box.SetText(IDC_CTL_NAME, "typed and dropped"));
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(name.name, CString("Delta"));
  const std::vector<std::string> expected{"name:set", "name:reset"};
  EXPECT_EQ(SheetCalls(), expected);
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsTheSheetOnIt) {
  std::string message;
  driver.Push([](ModalContext& box) {
    ASSERT_TRUE(box.ShowPage(1));
    EXPECT_TRUE(box.SetText(IDC_CTL_COUNT, "42"));
    // The out-of-range value is refused with a message (answered below) and
    // the tab does not change.
    EXPECT_FALSE(box.ShowPage(2));
    EXPECT_EQ(box.ActivePage(), 1);
    EXPECT_TRUE(box.HasControl(IDC_CTL_COUNT));
    // OK is refused the same way.
    EXPECT_TRUE(box.PressButton(IDOK));
    EXPECT_TRUE(box.IsOpen());
    EXPECT_TRUE(box.SetText(IDC_CTL_COUNT, "9"));
    EXPECT_TRUE(box.ShowPage(2));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  for (int i = 0; i < 2; ++i) {
    driver.Push([&message](ModalContext& box) {
      EXPECT_EQ(box.Kind(), "messagebox");
      message = box.GetText(kyr::afx::kMessageTextId);
      box.PressButton(IDOK);
    });
  }
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(message, "Please enter an integer between 1 and 10.");
  EXPECT_EQ(count.count, 9);
}

TEST_F(PropertySheetTest, QueryCancelRefusedKeepsTheSheetOpen) {
  count.refuseCancel = TRUE;
  sheet.SetActivePage(1);
  driver.Push([this](ModalContext& box) {
    EXPECT_EQ(box.ActivePage(), 1) << "the sheet opens on the chosen page";
    EXPECT_TRUE(box.PressButton(IDCANCEL));
    EXPECT_TRUE(box.IsOpen());
    count.refuseCancel = FALSE;
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, ApplyFollowsSetModifiedAndAppliesWithoutClosing) {
  driver.Push([this](ModalContext& box) {
    EXPECT_TRUE(box.HasControl(ID_APPLY_NOW));
    EXPECT_FALSE(box.IsEnabled(ID_APPLY_NOW)) << "nothing changed yet";
    EXPECT_TRUE(box.SetText(IDC_CTL_NAME, "Bay"));
    name.SetModified();
    EXPECT_TRUE(box.IsEnabled(ID_APPLY_NOW));
    EXPECT_TRUE(box.PressButton(ID_APPLY_NOW));
    EXPECT_TRUE(box.IsOpen());
    EXPECT_EQ(name.name, CString("Bay")) << "Apply saved the page";
    EXPECT_FALSE(box.IsEnabled(ID_APPLY_NOW)) << "applied pages are unchanged again";
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(name.name, CString("Bay"));
}

TEST_F(PropertySheetTest, NoApplyButtonWithPshNoApplyNow) {
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  driver.Push([](ModalContext& box) {
    EXPECT_FALSE(box.HasControl(ID_APPLY_NOW));
    EXPECT_TRUE(box.HasControl(IDOK));
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, WizardWalksNextAndBackAndFinishesWithTheData) {
  sheet.SetWizardMode();
  driver.Push([this](ModalContext& box) {
    EXPECT_EQ(box.ActivePage(), 0);
    EXPECT_FALSE(box.IsEnabled(ID_WIZBACK)) << "the first page allows only Next";
    EXPECT_TRUE(box.IsEnabled(ID_WIZNEXT));
    EXPECT_FALSE(box.ShowPage(1)) << "a wizard has no tabs";
    EXPECT_TRUE(box.SetText(IDC_CTL_NAME, "Lagoon"));
    EXPECT_TRUE(box.PressButton(ID_WIZNEXT));
    EXPECT_EQ(box.ActivePage(), 1);
    EXPECT_EQ(name.name, CString("Lagoon")) << "Next saved the page it left";
    EXPECT_TRUE(box.PressButton(ID_WIZBACK));
    EXPECT_EQ(box.ActivePage(), 0);
    EXPECT_EQ(box.GetText(IDC_CTL_NAME), "Lagoon") << "coming back reloads the member";
    EXPECT_TRUE(box.PressButton(ID_WIZNEXT));
    EXPECT_TRUE(box.SetText(IDC_CTL_COUNT, "6"));
    EXPECT_TRUE(box.PressButton(ID_WIZNEXT));
    EXPECT_EQ(box.ActivePage(), 2);
    // Finish takes the place of Next on the last page.
    EXPECT_FALSE(box.Control(ID_WIZNEXT)->isVisible());
    EXPECT_TRUE(box.Control(ID_WIZFINISH)->isVisible());
    EXPECT_TRUE(box.IsEnabled(ID_WIZFINISH));
    EXPECT_TRUE(box.SetCheck(IDC_CTL_KEEP, 1));
    EXPECT_TRUE(box.PressButton(ID_WIZFINISH));
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(name.name, CString("Lagoon"));
  EXPECT_EQ(count.count, 6);
  EXPECT_EQ(flags.keep, 1) << "Finish saved the last page";
  const std::vector<std::string> expected{
      "name:set",  "name:next", "name:kill", "count:set",  "count:back", "count:kill",  "name:set",
      "name:next", "name:kill", "count:set", "count:kill", "flags:set",  "flags:finish"};
  EXPECT_EQ(SheetCalls(), expected);
}

TEST_F(PropertySheetTest, WizardPagesDecideWhereNextGoesAndWhetherFinishCloses) {
  sheet.SetWizardMode();
  // Next from the first page jumps over the count page; Finish is refused
  // once.
  name.nextAnswer = IDD_CTL_PAGE_FLAGS;
  flags.finishAnswer = FALSE;
  driver.Push([this](ModalContext& box) {
    EXPECT_TRUE(box.PressButton(ID_WIZNEXT));
    EXPECT_EQ(box.ActivePage(), 2);
    EXPECT_TRUE(box.PressButton(ID_WIZFINISH));
    EXPECT_TRUE(box.IsOpen()) << "OnWizardFinish said no";
    flags.finishAnswer = TRUE;
    EXPECT_TRUE(box.PressButton(ID_WIZFINISH));
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_EQ(count.m_hWnd, nullptr);
  name.nextAnswer = -1;
  driver.Push([](ModalContext& box) {
    EXPECT_TRUE(box.PressButton(ID_WIZNEXT));
    EXPECT_EQ(box.ActivePage(), 0) << "-1 stays on the page";
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, ProgramChangesPagesAndEachRunStartsOnTheStartPage) {
  driver.Push([this](ModalContext& box) {
    EXPECT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActivePage(), &flags);
    EXPECT_EQ(box.ActivePage(), 2);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 2) << "the tab follows";
    EXPECT_EQ(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)),
              sheet.GetTabControl()->m_hWnd);
    EXPECT_FALSE(sheet.SetActivePage(7));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.GetActiveIndex(), 0) << "without a window the start page is the active one";
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.ActivePage(), 0);
    EXPECT_EQ(box.GetText(IDC_CTL_NAME), "Delta");
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetTest, QuerySiblingsAsksTheOtherPagesUntilOneAnswers) {
  driver.Push([this](ModalContext& box) {
    // Only pages with windows hear the query.
    EXPECT_EQ(name.QuerySiblings(24, 0), 0);
    ASSERT_TRUE(box.ShowPage(2));
    ASSERT_TRUE(box.ShowPage(1));
    EXPECT_EQ(name.QuerySiblings(24, 0), 7) << "the flags page answers";
    EXPECT_EQ(name.QuerySiblings(25, 0), 0) << "nobody answers";
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// A sheet that moves its tab control while it initialises, then shows the
// page again so that it sits in the moved tabs.
class MovedTabsSheet : public CPropertySheet {
 public:
  explicit MovedTabsSheet(LPCTSTR caption) : CPropertySheet(caption) {}
  BOOL OnInitDialog() override {
    CPropertySheet::OnInitDialog();
    CTabCtrl* tab = GetTabControl();
    CRect rect;
    tab->GetWindowRect(rect);
    ScreenToClient(rect);
    tab->MoveWindow(11, 13, rect.Width(), rect.Height());
    SetActivePage(GetActiveIndex());
    return FALSE;
  }
};

TEST(PropertySheetLayout, PagesFollowATabControlMovedInOnInitDialog) {
  kyr::afx::detail::EnsureBackend();
  ModalDriver::Scope driver;
  NamePage name;
  MovedTabsSheet sheet("Moved");
  sheet.AddPage(&name);
  driver.Push([&](ModalContext& box) {
    CTabCtrl* tab = sheet.GetTabControl();
    CRect tabRect;
    tab->GetWindowRect(tabRect);
    sheet.ScreenToClient(tabRect);
    EXPECT_EQ(tabRect.TopLeft(), CPoint(11, 13));
    CRect display(0, 0, tabRect.Width(), tabRect.Height());
    tab->AdjustRect(FALSE, display);
    CRect page;
    name.GetWindowRect(page);
    sheet.ScreenToClient(page);
    EXPECT_EQ(page.TopLeft(), CPoint(11 + display.left, 13 + display.top));
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(driver.Finish().empty());
}

TEST(PropertySheetModeless, CreateShowsTheFirstPageAndOkDestroysTheWindow) {
  kyr::afx::detail::EnsureBackend();
  NamePage name;
  CountPage count;
  CPropertySheet sheet("Modeless");
  sheet.AddPage(&name);
  sheet.AddPage(&count);
  ASSERT_TRUE(sheet.Create());
  EXPECT_TRUE(sheet.IsWindowVisible());
  ASSERT_NE(name.m_hWnd, nullptr);
  EXPECT_EQ(count.m_hWnd, nullptr) << "a page's window is made when it is first shown";
  EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
  name.SetDlgItemText(IDC_CTL_NAME, "Sound");
  EXPECT_TRUE(sheet.PressButton(PSBTN_OK));
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(name.name, CString("Sound"));
  kyr::afx::testing::PumpAll();
  EXPECT_EQ(ModalDriver::OpenWindowCount(), 0);
}

}  // namespace
