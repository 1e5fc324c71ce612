#include "platform/afx/CDialog.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"
#include "platform/res/Resources.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

// The test dialogs compiled from tests/data/afx/dialogs.krc.
#include "platform/afx/TestDialogIds.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

class SettingsDialog : public CDialog {
 public:
  SettingsDialog() : CDialog(IDD_AFX_SETTINGS) {}

  CString name = "start";
  int keep = 0;
  int kind = 0;
  int count = 5;
  int choice = 0;

 protected:
  BOOL OnInitDialog() override {
    for (const char* text : {"River", "Estuary", "Coast"}) {
      SendDlgItemMessage(IDC_AFX_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    return CDialog::OnInitDialog();
  }

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_AFX_NAME, name);
    DDX_Check(pDX, IDC_AFX_KEEP, keep);
    DDX_CBIndex(pDX, IDC_AFX_KIND, kind);
    DDX_Text(pDX, IDC_AFX_COUNT, count);
    DDV_MinMaxInt(pDX, count, 1, 10);
    DDX_Radio(pDX, IDC_AFX_FIRST, choice);
  }
};

class ModalDialog : public ::testing::Test {
 protected:
  void SetUp() override { kyr::afx::detail::EnsureBackend(); }
  void TearDown() override {
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }
  ModalDriver::Scope driver;
  SettingsDialog dialog;
};

TEST_F(ModalDialog, TypedTextCheckAndComboChoiceComeBackAfterOk) {
  driver.Push([](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "dialog");
    EXPECT_EQ(box.Caption(), "Test Settings");
    // The controls show the members when the dialog opens.
    EXPECT_EQ(box.GetText(IDC_AFX_NAME), "start");
    EXPECT_EQ(box.GetText(IDC_AFX_COUNT), "5");
    EXPECT_EQ(box.GetChosenItem(IDC_AFX_KIND), 0);
    EXPECT_EQ(box.GetCheck(IDC_AFX_FIRST), 1);
    EXPECT_TRUE(box.SetText(IDC_AFX_NAME, "Mouth at 12\xB0"));
    EXPECT_TRUE(box.SetCheck(IDC_AFX_KEEP, 1));
    EXPECT_TRUE(box.ChooseItem(IDC_AFX_KIND, 2));
    EXPECT_TRUE(box.SetText(IDC_AFX_COUNT, "7"));
    EXPECT_TRUE(box.SetCheck(IDC_AFX_SECOND, 1));
    EXPECT_EQ(box.GetCheck(IDC_AFX_FIRST), 0) << "one radio button of a group is checked";
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, CString("Mouth at 12\xB0"));
  EXPECT_EQ(dialog.keep, 1);
  EXPECT_EQ(dialog.kind, 2);
  EXPECT_EQ(dialog.count, 7);
  EXPECT_EQ(dialog.choice, 1);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// A dialog with an owner disables the owner, not itself: its controls answer
// the user while the owner waits, and the owner comes back afterwards.
TEST_F(ModalDialog, AnOwnedDialogStaysUsableWhileItsOwnerIsDisabled) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
  CButton inOwner;
  ASSERT_TRUE(inOwner.Create("Apply", WS_CHILD | WS_VISIBLE, CRect(5, 5, 80, 30), &owner, 7));
  CDialog owned(IDD_AFX_SETTINGS, &owner);
  for (int round = 0; round < 2; ++round) {
    driver.Push([&](ModalContext& box) {
      EXPECT_FALSE(::IsWindowEnabled(owner.m_hWnd)) << "the owner waits";
      EXPECT_FALSE(kyr::afx::ClientWidget(inOwner.m_hWnd)->isEnabled());
      EXPECT_TRUE(box.SetText(IDC_AFX_NAME, "typed"));
      EXPECT_TRUE(box.PressButton(IDCANCEL)) << "the dialog's own buttons answer";
    });
    EXPECT_EQ(owned.DoModal(), IDCANCEL);
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    EXPECT_TRUE(kyr::afx::ClientWidget(inOwner.m_hWnd)->isEnabled());
  }
  owner.DestroyWindow();
}

TEST_F(ModalDialog, CancelLeavesTheMembersAsTheyWere) {
  driver.Push([](ModalContext& box) {
    box.SetText(IDC_AFX_NAME, "changed");
    box.SetCheck(IDC_AFX_KEEP, 1);
    box.ChooseItem(IDC_AFX_KIND, 1);
    box.SetText(IDC_AFX_COUNT, "99");
    EXPECT_TRUE(box.PressButton(IDCANCEL));
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.name, CString("start"));
  EXPECT_EQ(dialog.keep, 0);
  EXPECT_EQ(dialog.kind, 0);
  EXPECT_EQ(dialog.count, 5);
}

TEST_F(ModalDialog, AnOutOfRangeNumberIsRefusedWithAMessageAndTheDialogStaysOpen) {
  std::string message;
  driver.Push([&message](ModalContext& box) {
    EXPECT_TRUE(box.SetText(IDC_AFX_COUNT, "42"));
    EXPECT_TRUE(box.PressButton(IDOK));  // the message box below answers first
    EXPECT_TRUE(box.IsOpen()) << "the refused value keeps the dialog open";
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_AFX_COUNT) << "the focus goes to the refused field";
    EXPECT_TRUE(box.SetText(IDC_AFX_COUNT, "3"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  driver.Push([&message](ModalContext& box) {
    EXPECT_EQ(box.Kind(), "messagebox");
    message = box.GetText(kyr::afx::kMessageTextId);
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(message, "Please enter an integer between 1 and 10.");
  EXPECT_EQ(dialog.count, 3);
}

TEST_F(ModalDialog, EscapeCancelsAndEnterPressesTheDefaultButton) {
  driver.Push([](ModalContext& box) { box.PressEscape(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  driver.Push([](ModalContext& box) {
    box.SetText(IDC_AFX_COUNT, "8");
    MSG enter{};
    enter.hwnd = GetFocus();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(AfxPreTranslateMessage(&enter)) << "the dialog manager takes Enter";
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 8);
}

TEST_F(ModalDialog, TextTypedIntoAnEditIsTheUsersTyping) {
  driver.Push([](ModalContext& box) {
    auto* edit = qobject_cast<QLineEdit*>(box.Control(IDC_AFX_NAME));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(box.SetText(IDC_AFX_NAME, "typed"));
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    EXPECT_TRUE(SendDlgItemMessage(GetParent(GetFocus()), IDC_AFX_NAME, EM_GETMODIFY, 0, 0))
        << "typing marks the edit modified";
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace

namespace {

TEST(ModelessDialog, CreateShowsTheControlsOkHidesAndDestroyCleansUp) {
  kyr::afx::detail::EnsureBackend();
  SettingsDialog dialog;
  dialog.count = 9;
  ASSERT_TRUE(dialog.Create(IDD_AFX_SETTINGS));
  ASSERT_NE(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.GetClassName(), CString("#32770"));
  CString text;
  dialog.GetDlgItemText(IDC_AFX_COUNT, text);
  EXPECT_EQ(text, CString("9")) << "WM_INITDIALOG filled the controls";
  EXPECT_EQ(dialog.GetDlgItem(IDC_AFX_NAME)->GetClassName(), CString("Edit"));
  CRect rect;
  dialog.GetDlgItem(IDC_AFX_COUNT)->GetWindowRect(rect);
  dialog.ScreenToClient(rect);
  EXPECT_EQ(rect.left, 75) << "50 dialog units at 1.5 pixels";
  EXPECT_EQ(rect.top, 94) << "58 dialog units at 1.625 pixels";
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 1);
  dialog.SetDlgItemText(IDC_AFX_COUNT, "4");
  dialog.SendDlgItemMessage(IDOK, BM_CLICK);
  EXPECT_FALSE(dialog.IsWindowVisible()) << "ending a modeless dialog hides it";
  EXPECT_EQ(dialog.count, 4);
  HWND hwnd = dialog.m_hWnd;
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(IsWindow(hwnd));
  kyr::afx::testing::PumpAll();
  EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
}

}  // namespace
