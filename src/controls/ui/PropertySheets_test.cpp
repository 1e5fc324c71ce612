#include "controls/ui/PropertySheets.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/BasicControls.h"
#include "controls/ui/DlgItemPrompts.h"
#include "controls/ui/PropertyPages.h"
#include "controls/ui/Services.h"
#include "controls/ui/TestControlsIds.h"
#include "core/help/HelpInstall.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace property_sheets_test {

// A page with two edits bound to members.
class NamePage : public uvo::CPropertyPageUDAK {
 public:
  NamePage() : CPropertyPageUDAK(IDD_SHEET_GENERAL) {}
  NamePage(LPCTSTR name, int dialogId) : CPropertyPageUDAK(name, dialogId) {}
  CString name = "Delta";
  std::string labelRewrite;

  bool OnLabelText(int id, std::string& text) override {
    if (labelRewrite.empty() || id != IDC_SHEET_LABEL) return false;
    text = labelRewrite;
    return true;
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

class RecordingStatus : public uvo::controls::StatusMessageSink {
 public:
  bool SendStatusMessage(const std::string& text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

class RecordingHelp : public uvo::HelpHandler {
 public:
  bool ShowHelpByName(const std::string&) override { return false; }
  void ShowHelpForPage(uvo::HelpPropertyPage& page) override {
    pages.push_back(std::to_string(page.GetHelpId()) + " " + page.GetHelpTitle());
  }
  void ShowHelpForDialog(uvo::HelpDialog&) override { ++dialogs; }
  std::vector<std::string> pages;
  int dialogs = 0;
};

CRect ClientRectOf(CWnd& parent, CWnd* child) {
  CRect rect;
  child->GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

class PropertySheetBase : public ::testing::Test {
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
  CWinApp app{"KYR sheets test"};
  ModalDriver::Scope driver;
};

TEST_F(PropertySheetBase, TitleIsTheSheetCaptionThenADifferingPageCaption) {
  const struct {
    UINT pageTemplate;
    const char* title;
  } cases[] = {{IDD_SHEET_GENERAL, "Options General"}, {IDD_SHEET_SAME, "Options"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    uvo::CPropertyPageUDAK page(c.pageTemplate);
    uvo::CPropertySheetUDAK sheet("Options", 0);
    sheet.AddPage(&page);
    std::string title;
    std::string helpTitle;
    driver.Push([&](ModalContext& box) {
      title = page.GetTitle();
      helpTitle = page.GetHelpTitle();
      box.PressButton(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(helpTitle, c.title);
  }
}

TEST_F(PropertySheetBase, PageDataMovesOnlyWhenTheSheetIsAccepted) {
  const struct {
    int button;
    const char* kept;
  } cases[] = {{IDOK, "Echo"}, {IDCANCEL, "Delta"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    NamePage first;
    ScalePage second;
    uvo::CPropertySheetUDAK sheet("Options", 0);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    driver.Push([&](ModalContext& box) {
      ASSERT_TRUE(box.SetText(IDC_SHEET_NAME, "Echo"));
      ASSERT_TRUE(box.ShowPage(1)) << "leaving a page does not validate it";
      EXPECT_EQ(std::string(first.name.GetString()), "Delta") << "not saved on leaving";
      ASSERT_TRUE(box.SetText(IDC_SHEET_SCALE, "2.5"));
      ASSERT_TRUE(box.ShowPage(0));
      EXPECT_EQ(box.GetText(IDC_SHEET_NAME), "Echo") << "not reloaded on coming back";
      EXPECT_EQ(std::string(first.name.GetString()), "Delta");
      box.PressButton(c.button);
    });
    EXPECT_EQ(sheet.DoModal(), c.button);
    EXPECT_EQ(std::string(first.name.GetString()), c.kept);
    EXPECT_EQ(std::string(second.scale.GetString()), c.button == IDOK ? "2.5" : "1.5");
  }
}

TEST_F(PropertySheetBase, SheetReopensOnThePageActiveAtTheLastOk) {
  NamePage first;
  ScalePage second;
  ExtraPage third;
  uvo::CPropertySheetUDAK sheet("Options", 0);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  sheet.AddPage(&third);
  EXPECT_EQ(sheet.m_lastPage, -1);
  // Accepted on the third page; then cancelled on the second, which does
  // not count; then opened again.
  const struct {
    int showPage;
    int button;
    int openedOn;
    int remembered;
  } runs[] = {{2, IDOK, 0, 2}, {1, IDCANCEL, 2, 2}, {-1, IDCANCEL, 2, 2}};
  for (const auto& run : runs) {
    int openedOn = -1;
    driver.Push([&](ModalContext& box) {
      openedOn = box.ActivePage();
      if (run.showPage >= 0) {
        ASSERT_TRUE(box.ShowPage(run.showPage));
      }
      box.PressButton(run.button);
    });
    EXPECT_EQ(sheet.DoModal(), run.button);
    EXPECT_EQ(openedOn, run.openedOn);
    EXPECT_EQ(sheet.m_lastPage, run.remembered);
  }
}

TEST_F(PropertySheetBase, OptionsChooseTheApplyAndHelpButtons) {
  const struct {
    UINT options;
    bool apply;
    bool help;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    NamePage page;
    uvo::CPropertySheetUDAK sheet("Options", c.options);
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.HasHelp(), c.help);
    driver.Push([&](ModalContext& box) {
      EXPECT_EQ(box.HasControl(ID_APPLY_NOW), c.apply);
      EXPECT_EQ(box.HasControl(uvo::CPropertySheetUDAK::kHelpCommand), c.help);
      EXPECT_FALSE(box.HasControl(IDHELP)) << "the toolkit's own Help stays out";
      CTabCtrl* tab = sheet.GetTabControl();
      ASSERT_NE(tab, nullptr);
      const CRect tabRect = ClientRectOf(sheet, tab);
      EXPECT_EQ(tabRect.TopLeft(), CPoint(11, 13));
      const CRect ok = ClientRectOf(sheet, sheet.GetDlgItem(IDOK));
      const CRect cancel = ClientRectOf(sheet, sheet.GetDlgItem(IDCANCEL));
      EXPECT_EQ(cancel.top, tabRect.bottom + 12);
      EXPECT_EQ(ok.top, cancel.top);
      EXPECT_EQ(ok.right, cancel.left - 11);
      if (c.apply) {
        const CRect apply = ClientRectOf(sheet, sheet.GetDlgItem(ID_APPLY_NOW));
        EXPECT_EQ(apply.right, tabRect.right);
        EXPECT_LE(cancel.right, apply.left) << "Cancel and Apply do not overlap";
      } else {
        EXPECT_EQ(cancel.right, tabRect.right);
      }
      if (c.help) {
        const CRect help =
            ClientRectOf(sheet, sheet.GetDlgItem(uvo::CPropertySheetUDAK::kHelpCommand));
        EXPECT_EQ(help.left, tabRect.left);
        EXPECT_EQ(help.top, cancel.top);
        EXPECT_EQ(help.Size(), cancel.Size());
        EXPECT_EQ(box.GetText(uvo::CPropertySheetUDAK::kHelpCommand), "&Help");
      }
      box.PressButton(IDCANCEL);
    });
    sheet.DoModal();
  }
}

TEST_F(PropertySheetBase, WizardKeepsItsLayoutAndStillGetsHelp) {
  NamePage page;
  uvo::CPropertySheetUDAK sheet("Wizard", uvo::CPropertySheetUDAK::kWithHelp);
  sheet.AddPage(&page);
  sheet.SetWizardMode();
  driver.Push([&](ModalContext& box) {
    ASSERT_TRUE(box.HasControl(uvo::CPropertySheetUDAK::kHelpCommand));
    EXPECT_TRUE(box.HasControl(ID_WIZNEXT));
    const CRect cancel = ClientRectOf(sheet, sheet.GetDlgItem(IDCANCEL));
    const CRect help = ClientRectOf(sheet, sheet.GetDlgItem(uvo::CPropertySheetUDAK::kHelpCommand));
    EXPECT_EQ(help.top, cancel.top);
    EXPECT_EQ(help.left, ClientRectOf(sheet, sheet.GetTabControl()).left)
        << "at the left edge of the page area";
    EXPECT_EQ(help.Size(), cancel.Size());
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheetBase, HelpButtonAsksTheActiveProgramPage) {
  auto help = std::make_shared<RecordingHelp>();
  const auto saved = huDialogHelpHandler;
  huDialogHelpHandler = help;
  NamePage page;
  CPropertyPage plain(IDD_SHEET_UNITS);
  uvo::CPropertySheetUDAK sheet("Options", uvo::CPropertySheetUDAK::kWithHelp);
  sheet.AddPage(&page);
  sheet.AddPage(&plain);
  driver.Push([&](ModalContext& box) {
    EXPECT_TRUE(box.PressButton(uvo::CPropertySheetUDAK::kHelpCommand));
    ASSERT_TRUE(box.ShowPage(1));
    // A page that is not one of the program's gets no help.
    EXPECT_TRUE(box.PressButton(uvo::CPropertySheetUDAK::kHelpCommand));
    EXPECT_TRUE(box.IsOpen());
    box.PressButton(IDCANCEL);
  });
  sheet.DoModal();
  huDialogHelpHandler = saved;
  const std::vector<std::string> expected{std::to_string(IDD_SHEET_GENERAL) + " Options General"};
  EXPECT_EQ(help->pages, expected);
  EXPECT_EQ(help->dialogs, 0);
}

TEST_F(PropertySheetBase, StatusLineShowsButtonPromptsAndIsClearedAroundTheRun) {
  RecordingStatus status;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, status);
  NamePage page;
  uvo::CPropertySheetUDAK sheet("Options", uvo::CPropertySheetUDAK::kWithHelp);
  sheet.AddPage(&page);
  std::vector<std::string> shown;
  driver.Push([&](ModalContext& box) {
    EXPECT_EQ(status.texts, std::vector<std::string>{""}) << "cleared before the run";
    status.texts.clear();
    // The buttons report the mouse over them as the in-house buttons do.
    for (int id : {IDOK, IDCANCEL, uvo::CPropertySheetUDAK::kHelpCommand}) {
      gnNotifyMouseOver(sheet.GetDlgItem(id));
    }
    sheet.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    shown = status.texts;
    status.texts.clear();
    box.PressButton(IDCANCEL);
  });
  sheet.DoModal();
  const std::vector<std::string> expected{"Click to accept all changes",
                                          "Click to ignore all changes", "Click to get help", ""};
  EXPECT_EQ(shown, expected);
  ASSERT_FALSE(status.texts.empty());
  EXPECT_EQ(status.texts.back(), "") << "cleared after the run";
  EXPECT_EQ(uvo::CPropertySheetUDAK::ButtonPrompt(IDC_SHEET_NAME), "");
}

TEST_F(PropertySheetBase, PagePromptsFollowTheMouseAndAreDroppedWithThePage) {
  RecordingStatus status;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, status);
  // A page keyed 0 keeps 0 (where no prompt is kept); a negative key makes
  // every hover the empty prompt, which is already shown.
  const struct {
    int dialogId;
    std::vector<std::string> shown;
  } cases[] = {{34777, {"Type the name", ""}}, {0, {"", ""}}, {-3, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialogId);
    NamePage page("IDD_SHEET_NAMED", c.dialogId);
    EXPECT_EQ(page.GetDialogId(), c.dialogId);
    page.SetControlPrompt(IDC_SHEET_NAME, "Type the name");
    uvo::CPropertySheetUDAK sheet("Options", 0);
    sheet.AddPage(&page);
    std::vector<std::string> shown;
    driver.Push([&](ModalContext& box) {
      status.texts.clear();
      CWnd* edit = page.GetDlgItem(IDC_SHEET_NAME);
      gnNotifyMouseOver(edit);
      gnNotifyMouseOver(edit);  // the same control again shows nothing new
      page.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
      shown = status.texts;
      box.PressButton(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(gnGetDlgItemPrompt(c.dialogId, IDC_SHEET_NAME), "") << "dropped with the page";
  }
}

TEST_F(PropertySheetBase, CaptionIsTakenOnlyBeforeThePageExists) {
  NamePage page;
  page.SetCaption("Main");
  uvo::CPropertySheetUDAK sheet("Options", 0);
  sheet.AddPage(&page);
  std::string tab;
  driver.Push([&](ModalContext& box) {
    tab = box.PageTitle(0);
    page.SetCaption("Later");
    box.PressButton(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_EQ(tab, "Main");
  EXPECT_EQ(std::string(page.GetCaption().GetString()), "Main");
}

TEST_F(PropertySheetBase, LabelHookRewritesStaticTexts) {
  NamePage page;
  page.labelRewrite = "Model name";
  uvo::CPropertySheetUDAK sheet("Options", 0);
  sheet.AddPage(&page);
  std::string label;
  driver.Push([&](ModalContext& box) {
    label = box.GetText(IDC_SHEET_LABEL);
    box.PressButton(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_EQ(label, "Model name");
}

TEST_F(PropertySheetBase, SheetKeepsItsPlaceUnderItsCaption) {
  NamePage page;
  uvo::CPropertySheetUDAK sheet("Placed", 0);
  sheet.AddPage(&page);
  EXPECT_EQ(sheet.PositionKeeper().name, "Placed");
  EXPECT_EQ(sheet.PositionKeeper().mode, uvo::DlgPosKeeper::kKeepPositionAndSize);
  CRect moved;
  driver.Push([&](ModalContext& box) {
    sheet.SetWindowPos(nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.GetWindowRect(&moved);
    box.PressButton(IDOK);
  });
  sheet.DoModal();
  EXPECT_NE(app.GetProfileInt("DlgPos", "xPosPlaced", -99999), -99999);
  EXPECT_EQ(app.GetProfileInt("DlgPos", "xSizePlaced", -99999), moved.Width());
  CRect reopened;
  driver.Push([&](ModalContext& box) {
    sheet.GetWindowRect(&reopened);
    box.PressButton(IDCANCEL);
  });
  sheet.DoModal();
  EXPECT_EQ(reopened, moved) << "reopens where it was closed";
}

}  // namespace property_sheets_test
