#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/CListBox.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CRichEditCtrl.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CStatic.h"
#include "platform/afx/detail/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kyr::afx::testing::PumpAll;

namespace {

// A parent that records the notifications its controls send.
class ControlsParent : public CWnd {
 public:
  std::vector<std::pair<int, UINT>> commands;
  std::vector<UINT> scrolls;

  BOOL Build() {
    kyr::afx::detail::EnsureBackend();
    return CreateEx(0, nullptr, "Parent", WS_OVERLAPPED, 0, 0, 400, 300, nullptr, nullptr);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  void OnHScroll(UINT code, UINT, CScrollBar*) { scrolls.push_back(code); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ControlsParent, CWnd)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(parent.Build()); }
  void TearDown() override {
    parent.DestroyWindow();
    PumpAll();
  }
  std::vector<UINT> CodesFor(int id) const {
    std::vector<UINT> codes;
    for (const auto& [from, code] : parent.commands) {
      if (from == id) codes.push_back(code);
    }
    return codes;
  }
  ControlsParent parent;
};

TEST_F(Controls, ComboBoxListsSortsFindsAndSelects) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT,
                           CRect(0, 0, 100, 80), &parent, 10));
  EXPECT_EQ(combo.AddString("pear"), 0);
  EXPECT_EQ(combo.AddString("Apple"), 0) << "sorted without regard to case";
  EXPECT_EQ(combo.AddString("banana"), 1);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.FindString(-1, "BAN"), 1);
  EXPECT_EQ(combo.FindStringExact(-1, "ban"), CB_ERR);
  EXPECT_EQ(combo.FindString(1, "pe"), 2) << "the search starts after the index given";
  EXPECT_EQ(combo.SetCurSel(2), 2);
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, CString("pear"));
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.GetItemData(2), 77u);
  EXPECT_EQ(combo.SelectString(-1, "b"), 1);
  EXPECT_EQ(combo.DeleteString(9), CB_ERR);
  EXPECT_EQ(combo.DeleteString(0), 2);
  EXPECT_TRUE(CodesFor(10).empty()) << "changes by the program are not announced";
  EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(Controls, ListBoxSelectionNotifiesOnlyTheUser) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 80), &parent, 11));
  for (const char* text : {"one", "two", "three"}) list.AddString(text);
  EXPECT_EQ(list.SetCurSel(1), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
  CString text;
  list.GetText(1, text);
  EXPECT_EQ(text, CString("two"));
  EXPECT_EQ(list.GetSelCount(), LB_ERR) << "single selection";
  EXPECT_TRUE(CodesFor(11).empty());

  CListBox multi;
  ASSERT_TRUE(
      multi.Create(WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, CRect(0, 100, 100, 180), &parent, 12));
  for (const char* t : {"a", "b", "c", "d"}) multi.AddString(t);
  multi.SetSel(-1, TRUE);
  multi.SetSel(2, FALSE);
  int items[4] = {};
  ASSERT_EQ(multi.GetSelItems(4, items), 3);
  EXPECT_EQ(items[2], 3);
}

TEST_F(Controls, CheckBoxesAndRadioButtonsFollowTheirStyles) {
  CButton autoBox;
  CButton plainBox;
  CButton tri;
  autoBox.Create("Auto", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 20);
  plainBox.Create("Plain", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 20, 80, 40), &parent, 21);
  tri.Create("Three", WS_CHILD | WS_VISIBLE | BS_AUTO3STATE, CRect(0, 40, 80, 60), &parent, 22);
  autoBox.Click();
  plainBox.Click();
  EXPECT_EQ(autoBox.GetCheck(), BST_CHECKED);
  EXPECT_EQ(plainBox.GetCheck(), BST_UNCHECKED) << "the program checks a plain box";
  EXPECT_EQ(CodesFor(21), (std::vector<UINT>{BN_CLICKED}));
  std::vector<int> cycle;
  for (int i = 0; i < 3; ++i) {
    tri.Click();
    cycle.push_back(tri.GetCheck());
  }
  EXPECT_EQ(cycle, (std::vector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));

  // Two radio groups on one parent: a click changes its own group only.
  CButton a1, a2, b1;
  a1.Create("a1", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(100, 0, 150, 20),
            &parent, 30);
  a2.Create("a2", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(100, 20, 150, 40), &parent, 31);
  b1.Create("b1", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(100, 40, 150, 60),
            &parent, 32);
  a1.Click();
  b1.Click();
  a2.Click();
  EXPECT_EQ(a1.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(a2.GetCheck(), BST_CHECKED);
  EXPECT_EQ(b1.GetCheck(), BST_CHECKED);
  EXPECT_EQ(parent.GetCheckedRadioButton(30, 31), 31);
}

TEST_F(Controls, EditsKeepSelectionLimitsAndLineEnds) {
  CEdit line;
  line.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(0, 0, 100, 20), &parent, 40);
  line.SetWindowText("secret");
  auto* widget = qobject_cast<QLineEdit*>(kyr::afx::detail::WidgetOf(line.m_hWnd));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->echoMode(), QLineEdit::Password);
  line.SetSel(1, 3);
  int start = 0;
  int end = 0;
  line.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  line.ReplaceSel("EC");
  CString text;
  line.GetWindowText(text);
  EXPECT_EQ(text, CString("sECret"));
  EXPECT_TRUE(line.GetModify());
  line.LimitText(3);
  line.SetWindowText("abcdef");
  line.GetWindowText(text);
  EXPECT_EQ(text, CString("abc"));
  EXPECT_FALSE(line.GetModify()) << "a set text is no modification";
  line.SetReadOnly(TRUE);
  EXPECT_TRUE(widget->isReadOnly());
  EXPECT_TRUE(line.GetStyle() & ES_READONLY);

  CEdit multi;
  multi.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 30, 200, 100),
               &parent, 41);
  multi.SetWindowText("first\r\nsecond");
  EXPECT_EQ(multi.GetLineCount(), 2);
  EXPECT_EQ(multi.LineIndex(1), 7) << "a line end counts two characters";
  EXPECT_EQ(multi.LineLength(7), 6);
  multi.GetWindowText(text);
  EXPECT_EQ(text, CString("first\r\nsecond"));
  EXPECT_EQ(CodesFor(41), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));

  CRichEditCtrl rich;
  rich.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 110, 200, 200), &parent, 42);
  rich.SetWindowText("quiet");
  EXPECT_TRUE(CodesFor(42).empty()) << "a rich edit announces changes only when asked";
  rich.SetEventMask(ENM_CHANGE);
  rich.SetWindowText("loud");
  EXPECT_EQ(CodesFor(42), (std::vector<UINT>{EN_CHANGE}));
  rich.SetSel(1, 3);
  EXPECT_EQ(rich.GetSelText(), CString("ou"));
}

TEST_F(Controls, StaticTextsShowTheirMnemonicsAsPlainText) {
  CStatic label;
  label.Create("&Name && value:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 0, 120, 20), &parent);
  auto* widget = qobject_cast<QLabel*>(kyr::afx::detail::WidgetOf(label.m_hWnd));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), QStringLiteral("Name & value:"));
  CString text;
  label.GetWindowText(text);
  EXPECT_EQ(text, CString("&Name && value:")) << "the window text is kept as given";
}

TEST_F(Controls, ProgressSpinAndSliderKeepTheirRanges) {
  CProgressCtrl progress;
  progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 50);
  int low = -1;
  int high = -1;
  progress.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 100);
  EXPECT_EQ(progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 200)), MAKELRESULT(0, 100));
  EXPECT_EQ(progress.SetPos(250), 0);
  EXPECT_EQ(progress.GetPos(), 200) << "clamped to the range";
  EXPECT_EQ(progress.SetStep(60), 10);
  progress.SetPos(180);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 40) << "past the end the bar starts over";

  CEdit buddy;
  buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 20, 60, 40), &parent, 51);
  CSpinButtonCtrl spin;
  spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT,
              CRect(0, 0, 16, 20), &parent, 52);
  EXPECT_EQ(spin.GetBuddy(), &buddy);
  CRect buddyRect;
  buddy.GetWindowRect(buddyRect);
  EXPECT_EQ(buddyRect.Width(), 44) << "the arrows take their width from the buddy";
  spin.SetRange(1, 10);
  spin.SetPos(4);
  CString text;
  buddy.GetWindowText(text);
  EXPECT_EQ(text, CString("4"));
  buddy.SetWindowText("9");
  EXPECT_EQ(spin.GetPos(), 9) << "the buddy's text is the position";
  EXPECT_EQ(spin.SetPos(40), 9);
  EXPECT_EQ(spin.GetPos(), 10);

  CSliderCtrl slider;
  slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 200, 80), &parent, 53);
  slider.SetRange(0, 50);
  slider.SetPos(20);
  EXPECT_EQ(slider.GetPos(), 20);
  EXPECT_TRUE(parent.scrolls.empty()) << "a position set by the program is not announced";
  auto* widget = qobject_cast<QSlider*>(kyr::afx::detail::WidgetOf(slider.m_hWnd));
  ASSERT_NE(widget, nullptr);
  widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(parent.scrolls, (std::vector<UINT>{TB_LINEDOWN, TB_ENDTRACK}));
  EXPECT_EQ(slider.GetPos(), 21);
}

}  // namespace
