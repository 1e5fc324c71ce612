#include "platform/afx/CButton.h"
#include "platform/afx/CCmdUI.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kyr::afx::testing::PumpAll;

namespace {

constexpr UINT kPrivate = WM_USER + 5;
constexpr int kButton = 101;
constexpr int kSpin = 102;
constexpr int kEdit = 103;

// A spin control that handles its own UDN_DELTAPOS; with passOn it lets the
// parent see the notification as well.
class ReflectingSpin : public CSpinButtonCtrl {
 public:
  int reflected = 0;
  bool passOn = false;

 protected:
  BOOL OnDeltaPos(NMHDR*, LRESULT* result) {
    ++reflected;
    *result = 0;
    return passOn ? FALSE : TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingSpin, CSpinButtonCtrl)
  ON_NOTIFY_REFLECT_EX(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

// An edit that takes its own EN_CHANGE: the parent never hears of it.
class ReflectingEdit : public CEdit {
 public:
  int changes = 0;

 protected:
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingEdit, CEdit)
  ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

class Host : public CWnd {
 public:
  std::vector<std::string> events;
  int parentDeltaPos = 0;
  int parentEditChanges = 0;
  bool rangeEnabled = true;
  CButton button;
  ReflectingSpin spin;
  ReflectingEdit edit;

  BOOL Build() {
    if (!CreateEx(0, nullptr, "Host", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, nullptr,
                  nullptr)) {
      return FALSE;
    }
    button.Create("&Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, CRect(10, 10, 90, 35),
                  this, kButton);
    spin.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 120, 40), this, kSpin);
    edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(10, 50, 200, 75), this,
                kEdit);
    return TRUE;
  }

 protected:
  void OnGo() { events.push_back("clicked"); }
  LRESULT OnPrivate(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w) + l; }
  void OnRange(UINT id) { events.push_back("range " + std::to_string(id)); }
  void OnUpdateRange(CCmdUI* ui) { ui->Enable(rangeEnabled && ui->m_nID != 207); }
  void OnSpin(NMHDR*, LRESULT*) { ++parentDeltaPos; }
  void OnEditChange() { ++parentEditChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
  ON_BN_CLICKED(kButton, OnGo)
  ON_MESSAGE(kPrivate, OnPrivate)
  ON_COMMAND_RANGE(200, 209, OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(200, 209, OnUpdateRange)
  ON_NOTIFY(UDN_DELTAPOS, kSpin, OnSpin)
  ON_EN_CHANGE(kEdit, OnEditChange)
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::detail::EnsureBackend();
    ASSERT_TRUE(host.Build());
    host.ShowWindow(SW_SHOW);
    PumpAll();
  }
  void TearDown() override {
    host.DestroyWindow();
    PumpAll();
  }
  Host host;
};

TEST_F(MessageMap, AMouseClickOnAButtonReachesTheParentsHandler) {
  auto* widget = qobject_cast<QPushButton*>(kyr::afx::detail::WidgetOf(host.button.m_hWnd));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), QStringLiteral("&Go"));
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_TRUE(host.events.empty()) << "input goes through the queue first";
  PumpAll();
  EXPECT_EQ(host.events, (std::vector<std::string>{"clicked"}));
  host.button.Click();
  EXPECT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.GetDlgItem(kButton), &host.button);
  EXPECT_EQ(host.button.GetClassName(), CString("Button"));
}

TEST_F(MessageMap, APrivateMessageIsAnsweredWithTheHandlersValue) {
  EXPECT_EQ(host.SendMessage(kPrivate, 40, 2), 42);
  EXPECT_EQ(host.SendMessage(kPrivate + 1, 40, 2), 0) << "no entry: default processing";
}

TEST_F(MessageMap, ACommandRangeCallsOneHandlerWithTheIdUnlessDisabled) {
  host.PostMessage(WM_COMMAND, 203);
  host.PostMessage(WM_COMMAND, 207);  // disabled by its update handler
  host.PostMessage(WM_COMMAND, 210);  // outside the range
  PumpAll();
  EXPECT_EQ(host.events, (std::vector<std::string>{"range 203"}));
}

TEST_F(MessageMap, ANotificationIsReflectedToTheControlFirst) {
  QWidget* spin = kyr::afx::detail::WidgetOf(host.spin.m_hWnd);
  ASSERT_NE(spin, nullptr);
  auto arrows = spin->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  PumpAll();
  EXPECT_EQ(host.spin.reflected, 1);
  EXPECT_EQ(host.parentDeltaPos, 0) << "the control kept its notification";
  host.spin.passOn = true;
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  PumpAll();
  EXPECT_EQ(host.spin.reflected, 2);
  EXPECT_EQ(host.parentDeltaPos, 1) << "passed on after the control";

  host.edit.SetWindowText("abc");  // a set text is announced like typing
  EXPECT_EQ(host.edit.changes, 1);
  EXPECT_EQ(host.parentEditChanges, 0);
}

// The dialog-like host sees keys before its controls do and may keep them.
class KeyFilter : public Host {
 public:
  std::vector<UINT> seen;

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      seen.push_back(static_cast<UINT>(msg->wParam));
      if (msg->wParam == 'X') return TRUE;
    }
    return Host::PreTranslateMessage(msg);
  }
};

TEST(PreTranslate, TheParentSeesAKeyBeforeTheControlAndCanSwallowIt) {
  kyr::afx::detail::EnsureBackend();
  KeyFilter host;
  ASSERT_TRUE(host.Build());
  host.ShowWindow(SW_SHOW);
  auto* edit = qobject_cast<QLineEdit*>(kyr::afx::detail::WidgetOf(host.edit.m_hWnd));
  ASSERT_NE(edit, nullptr);
  QTest::keyClick(edit, Qt::Key_X);
  QTest::keyClick(edit, Qt::Key_Y);
  EXPECT_EQ(edit->text(), QString()) << "nothing reaches the edit before the pump";
  PumpAll();
  EXPECT_EQ(edit->text(), QStringLiteral("y"));
  EXPECT_EQ(host.seen, (std::vector<UINT>{'X', 'Y'}));
  EXPECT_EQ(host.edit.changes, 1);
  host.DestroyWindow();
  PumpAll();
}

}  // namespace
