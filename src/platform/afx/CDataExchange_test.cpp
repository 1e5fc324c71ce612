#include "platform/afx/CDataExchange.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/TestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;

namespace {

// A window with one edit, one combo box and a radio group, exchanged by hand.
class Form : public CWnd {
 public:
  BOOL Build() {
    kyr::afx::detail::EnsureBackend();
    if (!CreateEx(0, nullptr, "Form", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr))
      return FALSE;
    edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), this, 1);
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 100, 100), this, 2);
    for (const char* t : {"alpha", "beta"}) combo.AddString(t);
    for (int i = 0; i < 3; ++i) {
      radios[i].Create("r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                       CRect(120, 20 * i, 170, 20 * i + 18), this, 10 + static_cast<UINT>(i));
    }
    after.Create("after", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP,
                 CRect(120, 80, 170, 98), this, 20);
    return TRUE;
  }
  CEdit edit;
  CComboBox combo;
  CButton radios[3];
  CButton after;
};

// Runs one exchange of the edit's text into a value; answers the message the
// user saw ("" for none).
template <typename T>
std::string Exchange(Form& form, const char* text, T& value, bool refusal) {
  form.edit.SetWindowText(text);
  ModalDriver::Scope driver;
  std::string message;
  if (refusal) {
    driver.Push([&message](ModalContext& box) {
      message = box.GetText(kyr::afx::kMessageTextId);
      box.PressButton(IDOK);
    });
  }
  CDataExchange dx(&form, TRUE);
  try {
    DDX_Text(&dx, 1, value);
  } catch (const CUserException&) {
  }
  EXPECT_TRUE(driver.Finish().empty());
  return message;
}

struct TextCase {
  const char* name;
  const char* text;
  bool isDouble;
  double expected;  // when accepted
  const char* message;
};

void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

class DdxText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DdxText, ReadsNumbersInTheCLocaleAndRefusesTheRest) {
  // A decimal comma locale must not change how numbers read.
  QLocale::setDefault(QLocale(QLocale::German));
  Form form;
  ASSERT_TRUE(form.Build());
  const TextCase& c = GetParam();
  std::string message;
  if (c.isDouble) {
    double value = -1.0;
    message = Exchange(form, c.text, value, *c.message != 0);
    if (!*c.message) {
      EXPECT_DOUBLE_EQ(value, c.expected);
    } else {
      EXPECT_DOUBLE_EQ(value, -1.0) << "a refused text leaves the member";
    }
  } else {
    int value = -1;
    message = Exchange(form, c.text, value, *c.message != 0);
    if (!*c.message) {
      EXPECT_EQ(value, static_cast<int>(c.expected));
    } else {
      EXPECT_EQ(value, -1);
    }
  }
  EXPECT_EQ(message, c.message);
  if (*c.message) {
    EXPECT_EQ(GetFocus(), form.edit.m_hWnd) << "the refused field has the focus";
  }
  QLocale::setDefault(QLocale::c());
  form.DestroyWindow();
  kyr::afx::testing::PumpAll();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DdxText,
    ::testing::Values(TextCase{"Integer", " 42 ", false, 42, ""},
                      TextCase{"NegativeInteger", "-7", false, -7, ""},
                      TextCase{"IntegerWithFraction", "4.5", false, 0, "Please enter an integer."},
                      TextCase{"IntegerOverflow", "3000000000", false, 0,
                               "Please enter an integer."},
                      TextCase{"EmptyInteger", "", false, 0, "Please enter an integer."},
                      TextCase{"Double", "1.5e3", true, 1500, ""},
                      TextCase{"DoubleWithPlus", "+0.25", true, 0.25, ""},
                      TextCase{"DecimalComma", "1,5", true, 0, "Please enter a number."},
                      TextCase{"NotANumber", "nan", true, 0, "Please enter a number."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(Ddx, DoublesAreShownWithFifteenDigitsAndRadioGroupsEndAtTheNextGroup) {
  Form form;
  ASSERT_TRUE(form.Build());
  CDataExchange load(&form, FALSE);
  double value = 0.1;
  DDX_Text(&load, 1, value);
  CString text;
  form.edit.GetWindowText(text);
  EXPECT_EQ(text, CString("0.1"));
  value = 1e20;
  DDX_Text(&load, 1, value);
  form.edit.GetWindowText(text);
  EXPECT_EQ(text, CString("1e+20"));

  int choice = 2;
  DDX_Radio(&load, 10, choice);
  EXPECT_EQ(form.radios[2].GetCheck(), BST_CHECKED);
  EXPECT_EQ(form.radios[0].GetCheck(), BST_UNCHECKED);
  form.radios[1].Click();
  CDataExchange save(&form, TRUE);
  DDX_Radio(&save, 10, choice);
  EXPECT_EQ(choice, 1);
  form.radios[1].SetCheck(BST_UNCHECKED);
  DDX_Radio(&save, 10, choice);
  EXPECT_EQ(choice, -1) << "no button checked";

  CString kind = "bet";
  DDX_CBString(&load, 2, kind);
  EXPECT_EQ(form.combo.GetCurSel(), 1) << "selected by prefix";
  CString exact = "gamma";
  DDX_CBStringExact(&load, 2, exact);
  form.combo.GetWindowText(text);
  EXPECT_EQ(text, CString("gamma")) << "an editable box takes an unlisted text";
  form.DestroyWindow();
  kyr::afx::testing::PumpAll();
}

}  // namespace
