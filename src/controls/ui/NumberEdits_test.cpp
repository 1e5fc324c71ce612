#include "controls/ui/NumberEdits.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDataExchange.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinBase.h"

namespace {

using kyr::controls::testing::CommaLocale;
using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;
namespace ne = uvo::number_edit;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ----- the text rules -------------------------------------------------------------

TEST(NumberEditRules, RefusedCharactersAreTheBlankLettersAndMarks) {
  const std::string& refused = ne::RejectedChars();
  EXPECT_EQ(refused.size(), 81U);
  for (char c : std::string("0123456789+-.eE")) {
    EXPECT_EQ(refused.find(c), std::string::npos) << c;
  }
  for (char c : std::string(" aZ,;/\\:?\"'")) EXPECT_NE(refused.find(c), std::string::npos) << c;
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '/'), 2);
}

TEST(NumberEditRules, NumberShape) {
  const struct {
    const char* text;
    bool passes;
  } cases[] = {
      {"", true},      {"1.5", true},    {"-1.5", true}, {"+2", true},     {"1.5-", false},
      {"1-", false},   {"1e-5", true},   {"1E+5", true}, {"1e", true},     {"1..5", false},
      {"1.5.", false}, {"1e5.", false},  {"1e.", false}, {"1e5e", false},  {"1eE", false},
      {"--1", false},  {"1e--5", false}, {".5", true},   {"-.5e-3", true}, {"1e5-", false},
      {"12abc", true},  // letters are the keystroke filter's business, not the shape's
  };
  for (const auto& c : cases) EXPECT_EQ(ne::HasNumberShape(c.text), c.passes) << c.text;
}

TEST(NumberEditRules, SelectionReplacement) {
  EXPECT_EQ(ne::ReplaceSelection("1.5", 3, 3, "-"), "1.5-");
  EXPECT_EQ(ne::ReplaceSelection("1.5", 0, 3, "2"), "2");
  EXPECT_EQ(ne::ReplaceSelection("1.5", 3, 0, "7"), "7");  // a backward selection
  EXPECT_EQ(ne::ReplaceSelection("12", 1, 1, "e"), "1e2");
  EXPECT_EQ(ne::ReplaceSelection("12", 5, 9, "3"), "123");  // out of range sticks to the end
}

TEST(NumberEditRules, ReadingRealsAsCDoes) {
  const struct {
    const char* text;
    bool read;
    double value;
  } cases[] = {
      {"12", true, 12.0},       {"  1.5", true, 1.5},  {"1e3", true, 1000.0}, {"1,5", true, 1.0},
      {"-2.5e-1", true, -0.25}, {"+.5", true, 0.5},    {"1e", true, 1.0},     {"7.", true, 7.0},
      {"", false, 0.0},         {"-", false, 0.0},     {"abc", false, 0.0},   {"nan", false, 0.0},
      {"inf", false, 0.0},      {"1e-999", true, 0.0}, {".", false, 0.0},
  };
  for (const auto& c : cases) {
    double value = -99.0;
    EXPECT_EQ(ne::ScanDouble(c.text, value), c.read) << c.text;
    if (c.read) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  double huge = 0.0;
  ASSERT_TRUE(ne::ScanDouble("1e999", huge));
  EXPECT_TRUE(std::isinf(huge) && huge > 0);
}

TEST(NumberEditRules, ReadingWholeNumbersAsCDoes) {
  const struct {
    const char* text;
    bool read;
    int value;
  } cases[] = {
      {"42", true, 42},
      {"1e3", true, 1},
      {"-7x", true, -7},
      {" +3", true, 3},
      {"2.9", true, 2},
      {"x", false, 0},
      {"", false, 0},
      {"99999999999", true, 2147483647},
      {"-99999999999", true, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    int value = -99;
    EXPECT_EQ(ne::ScanInt(c.text, value), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumberEditRules, NumberTexts) {
  EXPECT_EQ(ne::NumberText(10.0, -1), "10.0");
  EXPECT_EQ(ne::NumberText(1.5, -1), "1.5");
  EXPECT_EQ(ne::NumberText(1.5, 3), "1.500");
  EXPECT_EQ(ne::NumberText(-0.0, -1), "0.0");
  EXPECT_EQ(ne::NumberText(-0.0001, 2), "0.00");
  EXPECT_NE(ne::NumberText(1e-7, -1).find('e'), std::string::npos);
  EXPECT_EQ(ne::NumberText(1.23456, 2, true), "1.23");
  EXPECT_EQ(ne::NumberText(kNaN, -1), "NaN");
}

TEST(NumberEditRules, ReadingAndWritingIgnoreTheUsersLocale) {
  CommaLocale german;
  if (!german.Active()) GTEST_SKIP() << "no comma-decimal locale available";
  ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
  double value = 0.0;
  ASSERT_TRUE(ne::ScanDouble("2.5", value));
  EXPECT_EQ(value, 2.5);
  ASSERT_TRUE(ne::ScanDouble("3,5", value));
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(ne::NumberText(2.5, -1), "2.5");
  EXPECT_EQ(ne::NumberText(1.26, 1, true), "1.3");
}

// ----- the edits in a dialog ------------------------------------------------------

class NumberEdits : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_NUMBERS));
    real.SubclassDlgItem(IDC_CTL_FLOAT, &dialog);
    mirror.SubclassDlgItem(IDC_CTL_FLOAT_MIRROR, &dialog);
    whole.SubclassDlgItem(IDC_CTL_INT, &dialog);
  }
  void TearDown() override {
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }

  static std::string TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.GetString();
  }
  // Gives the edit the focus as the user would (WM_SETFOCUS reaches it).
  void Focus(CWnd& wnd) {
    wnd.SetFocus();
    if (!Focused(wnd)) wnd.SendMessage(WM_SETFOCUS);
  }
  void Leave(CWnd& wnd) {
    dialog.GetDlgItem(IDC_CTL_PLAIN)->SetFocus();
    if (Focused(wnd)) wnd.SendMessage(WM_KILLFOCUS);
  }
  static bool Focused(CWnd& wnd) {
    if (auto* edit = dynamic_cast<uvo::CEditUDAK*>(&wnd)) return edit->HasFocus();
    return CWnd::GetFocus() == &wnd;
  }
  static void Type(CWnd& wnd, const std::string& keys) {
    for (char c : keys) wnd.SendMessage(WM_CHAR, static_cast<unsigned char>(c));
  }
  static MSG KeyDown(const CWnd& wnd, UINT key) {
    MSG msg{};
    msg.hwnd = wnd.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  }
  static void PutOnClipboard(const std::string& text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(::GlobalLock(block), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_TEXT, block);
    ::CloseClipboard();
  }

  RecordingDialog dialog{IDD_CTL_NUMBERS};
  uvo::CEditUDAKFloat real;
  uvo::CEditUDAKFloat mirror;
  uvo::CEditUDAKInt whole;
};

TEST_F(NumberEdits, TypedValueIsClampedWhenTheFieldIsLeft) {
  real.SetRange(0.0, 10.0);
  real.SetValue(4.0, -1);
  EXPECT_EQ(TextOf(real), "4.0");
  Focus(real);
  real.SetSel(0, -1);
  Type(real, "12");
  EXPECT_EQ(TextOf(real), "12");
  // While typing the reading is clamped but the stored value stays.
  EXPECT_EQ(real.GetValue(), 10.0);
  EXPECT_EQ(real.m_value, 4.0);
  Leave(real);
  EXPECT_EQ(TextOf(real), "10.0");
  EXPECT_EQ(real.GetValue(), 10.0);
}

TEST_F(NumberEdits, UnreadableTextKeepsTheStoredValue) {
  real.SetValue(3.0, -1);
  Focus(real);
  real.SetSel(0, -1);
  Type(real, "-");
  EXPECT_EQ(real.GetValue(), 3.0);  // nothing to read while typing
  Leave(real);
  EXPECT_EQ(real.m_value, 3.0);
  EXPECT_EQ(TextOf(real), "3.0");
}

TEST_F(NumberEdits, KeystrokeFilter) {
  const struct {
    const char* before;
    int caret;
    char key;
    const char* after;
  } cases[] = {
      {"1.5", 3, '-', "1.5"}, {"1e", 2, '-', "1e-"}, {"1.5", 3, '.', "1.5"},
      {"1e", 2, '.', "1e"},   {"1", 1, 'e', "1e"},   {"1e5", 3, 'E', "1e5"},
      {"1", 1, ',', "1"},     {"1", 1, ' ', "1"},    {"1", 1, 'x', "1"},
      {"1", 1, '2', "12"},    {"12", 0, '-', "-12"}, {"-12", 0, '+', "-12"},
  };
  Focus(real);
  for (const auto& c : cases) {
    real.SetWindowText(c.before);
    ASSERT_EQ(TextOf(real), c.before);
    real.SetSel(c.caret, c.caret);
    Type(real, std::string(1, c.key));
    EXPECT_EQ(TextOf(real), c.after) << c.before << " + " << c.key;
  }
}

TEST_F(NumberEdits, IntEditRefusesThePoint) {
  Focus(whole);
  whole.SetWindowText("12");
  whole.SetSel(2, 2);
  Type(whole, ".5");
  EXPECT_EQ(TextOf(whole), "125");
}

TEST_F(NumberEdits, PasteOnlyWhatCanFormANumber) {
  Focus(real);
  real.SetWindowText("7");
  real.SetSel(0, -1);
  PutOnClipboard("1,5");
  real.Paste();
  EXPECT_EQ(TextOf(real), "7");
  PutOnClipboard("2.5");
  real.Paste();
  EXPECT_EQ(TextOf(real), "2.5");
  // A second point would break the shape.
  real.SetSel(3, 3);
  PutOnClipboard(".1");
  real.Paste();
  EXPECT_EQ(TextOf(real), "2.5");
}

TEST_F(NumberEdits, SetTextFilter) {
  real.SetWindowText("1.5");
  for (const char* refused : {"NaN", "+INF", "1,5", "1 5", "abc", "1.5.5"}) {
    real.SetWindowText(refused);
    EXPECT_EQ(TextOf(real), "1.5") << refused;
  }
  real.SetWindowText("-3.5e2");
  EXPECT_EQ(TextOf(real), "-3.5e2");
  real.SetWindowText("");
  EXPECT_EQ(TextOf(real), "");
}

TEST_F(NumberEdits, TextSetFromOutsideBecomesTheValue) {
  // A spin button writes its buddy's text; the value follows what is shown.
  whole.SetRange(1, 10);
  whole.SetValue(4);
  dialog.SetDlgItemText(IDC_CTL_INT, "7");
  EXPECT_EQ(whole.GetValue(), 7);
  dialog.SetDlgItemText(IDC_CTL_INT, "70");
  EXPECT_EQ(whole.GetValue(), 10);
  real.SetRange(0.0, 1.0);
  gnSetDlgItemText(&dialog, IDC_CTL_FLOAT, "0.25");
  EXPECT_EQ(real.GetValue(), 0.25);
  gnSetDlgItemText(&dialog, IDC_CTL_FLOAT, "x");  // refused: the value stays
  EXPECT_EQ(real.GetValue(), 0.25);
}

TEST_F(NumberEdits, IntEditTruncatesTowardZero) {
  whole.SetValue(2.9, 3);
  EXPECT_EQ(whole.m_intValue, 2);
  EXPECT_EQ(TextOf(whole), "2");
  whole.SetValue(-2.9, 3);
  EXPECT_EQ(whole.m_intValue, -2);
  EXPECT_EQ(TextOf(whole), "-2");
}

TEST_F(NumberEdits, NaNStoresTheMinimum) {
  real.SetRange(10.0, 0.0);
  real.SetValue(kNaN, -1);
  EXPECT_EQ(real.m_value, 0.0);
  EXPECT_EQ(TextOf(real), "0.0");
  whole.SetRange(-5, 5);
  whole.SetValue(kNaN, -1);
  EXPECT_EQ(whole.m_intValue, -5);
}

TEST_F(NumberEdits, RangeMovesAStoredValueIn) {
  real.SetValue(50.0, -1);
  real.SetRange(10, 0);
  EXPECT_EQ(real.GetMin(), 0.0);
  EXPECT_EQ(real.GetMax(), 10.0);
  EXPECT_EQ(real.m_value, 10.0);
  EXPECT_EQ(TextOf(real), "10.0");
  real.SetRange(20.0, 30.0);
  EXPECT_EQ(real.m_value, 20.0);
  whole.SetValue(7);
  whole.SetRange(1.9, 5.9);  // whole bounds, truncated
  EXPECT_EQ(whole.GetMin(), 1);
  EXPECT_EQ(whole.GetMax(), 5);
  EXPECT_EQ(whole.m_intValue, 5);
}

TEST_F(NumberEdits, PrecisionAndRounding) {
  real.SetValue(1.5, 3);
  EXPECT_EQ(TextOf(real), "1.500");
  real.SetPrecision(-1);
  EXPECT_EQ(TextOf(real), "1.5");
  real.SetValue(1e-7, -1);
  EXPECT_NE(TextOf(real).find('e'), std::string::npos) << TextOf(real);
  real.SetValue(1.23456, -1);
  EXPECT_EQ(real.m_value, 1.23456);
  real.SetRounding(2);
  EXPECT_EQ(TextOf(real), "1.23");
  EXPECT_EQ(real.m_value, 1.23);
  // An int edit shows no decimals whatever the precision.
  whole.SetPrecision(4);
  whole.SetValue(3);
  EXPECT_EQ(TextOf(whole), "3");
}

TEST_F(NumberEdits, EscapeRestoresTheTextOfTheFocusMoment) {
  real.SetValue(2.0, -1);
  Focus(real);
  EXPECT_EQ(real.FocusText(), "2.0");
  real.SetSel(0, -1);
  Type(real, "9");
  MSG escape = KeyDown(real, VK_ESCAPE);
  // The first Escape stays in the field and undoes the typing...
  EXPECT_TRUE(real.PreTranslateMessage(&escape));
  EXPECT_EQ(TextOf(real), "2.0");
  // ...a second one goes on to the dialog.
  EXPECT_FALSE(real.PreTranslateMessage(&escape));
  Leave(real);
  EXPECT_EQ(real.m_value, 2.0);
}

TEST_F(NumberEdits, OtherKeysNeverReachTheDialog) {
  Focus(real);
  MSG left = KeyDown(real, VK_LEFT);
  EXPECT_TRUE(real.PreTranslateMessage(&left));
  MSG tab = KeyDown(real, VK_TAB);
  EXPECT_FALSE(real.PreTranslateMessage(&tab));
}

TEST_F(NumberEdits, EnterCommitsBeforeTheDialogActs) {
  real.SetRange(0.0, 10.0);
  real.SetValue(1.0, -1);
  Focus(real);
  real.SetSel(0, -1);
  Type(real, "25");
  MSG enter = KeyDown(real, VK_RETURN);
  real.PreTranslateMessage(&enter);
  if (real.HasFocus()) GTEST_SKIP() << "the offscreen platform gave no focus change";
  EXPECT_EQ(real.m_value, 10.0);
  EXPECT_EQ(TextOf(real), "10.0");
}

TEST_F(NumberEdits, LinkedFieldsMirrorEachKeystrokeWithoutBouncing) {
  mirror.SetPrecision(2);
  ASSERT_TRUE(gnLinkDlgItems(&dialog, IDC_CTL_FLOAT, IDC_CTL_FLOAT_MIRROR));
  EXPECT_EQ(real.m_linkId, IDC_CTL_FLOAT_MIRROR);
  EXPECT_EQ(mirror.m_linkId, IDC_CTL_FLOAT);
  Focus(real);
  real.SetSel(0, -1);
  Type(real, "2");
  EXPECT_EQ(mirror.m_value, 2.0);
  Type(real, ".5");
  EXPECT_EQ(mirror.m_value, 2.5);
  // The sender's automatic precision (-1) leaves the partner's own.
  EXPECT_EQ(TextOf(mirror), "2.50");
  // The partner's update did not come back into the field being typed in.
  EXPECT_EQ(TextOf(real), "2.5");
  EXPECT_EQ(real.m_linkId, IDC_CTL_FLOAT_MIRROR);
  EXPECT_EQ(mirror.m_linkId, IDC_CTL_FLOAT);
  Leave(real);
  EXPECT_EQ(real.m_value, 2.5);
}

TEST_F(NumberEdits, PartnerTakesOverAGivenPrecision) {
  ASSERT_TRUE(gnLinkDlgItems(&dialog, IDC_CTL_FLOAT, IDC_CTL_FLOAT_MIRROR));
  real.SetValue(1.25, 3);
  EXPECT_EQ(TextOf(mirror), "1.250");
  EXPECT_EQ(mirror.GetPrecision(), 3);
}

TEST_F(NumberEdits, APlainPartnerGetsTheText) {
  ASSERT_TRUE(gnLinkDlgItems(&dialog, IDC_CTL_INT, IDC_CTL_PLAIN));
  whole.SetValue(17);
  EXPECT_EQ(TextOf(*dialog.GetDlgItem(IDC_CTL_PLAIN)), "17");
}

TEST_F(NumberEdits, LinkValueRecordsOfEveryKind) {
  uvo::LinkValue text = uvo::LinkValue::Text("6.75");
  real.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&text));
  EXPECT_EQ(real.m_value, 6.75);
  whole.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&text));
  EXPECT_EQ(whole.m_intValue, 6);
  uvo::LinkValue number = uvo::LinkValue::Int(-4);
  real.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&number));
  EXPECT_EQ(real.m_value, -4.0);
  uvo::LinkValue real2 = uvo::LinkValue::Double(-3.99, 2);
  whole.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&real2));
  EXPECT_EQ(whole.m_intValue, -3);
}

TEST_F(NumberEdits, HoverTellsTheDialog) {
  real.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  whole.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 2));
  EXPECT_EQ(dialog.Count(IDC_CTL_FLOAT, UDAKN_MOUSEOVER), 1);
  EXPECT_EQ(dialog.Count(IDC_CTL_INT, UDAKN_MOUSEOVER), 1);
}

TEST_F(NumberEdits, ExchangeWithDialogMembers) {
  double realValue = 2.5;
  int wholeValue = 7;
  double plainValue = 1.25;
  CDataExchange load(&dialog, FALSE);
  DDX_TextUDAK(&load, IDC_CTL_FLOAT, realValue, 2);
  DDX_TextUDAK(&load, IDC_CTL_INT, wholeValue);
  DDX_TextUDAK(&load, IDC_CTL_PLAIN, plainValue, 2);
  EXPECT_EQ(TextOf(real), "2.50");
  EXPECT_EQ(TextOf(whole), "7");
  EXPECT_FALSE(TextOf(*dialog.GetDlgItem(IDC_CTL_PLAIN)).empty());

  real.SetValue(9.75, -1);
  whole.SetValue(-3);
  int truncated = 0;
  double widened = 0.0;
  CDataExchange save(&dialog, TRUE);
  DDX_TextUDAK(&save, IDC_CTL_FLOAT, truncated);
  DDX_TextUDAK(&save, IDC_CTL_INT, widened, 2);
  DDX_TextUDAK(&save, IDC_CTL_FLOAT, realValue, 2);
  EXPECT_EQ(truncated, 9);
  EXPECT_EQ(widened, -3.0);
  EXPECT_EQ(realValue, 9.75);
}

TEST_F(NumberEdits, ExchangeWithCheckBoxes) {
  bool flag = true;
  BYTE three = 1;
  CDataExchange load(&dialog, FALSE);
  DDX_CheckBool(&load, IDC_CTL_FLAG, flag);
  DDX_CheckByte(&load, IDC_CTL_THREE, three);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_CTL_FLAG), 1U);
  dialog.CheckDlgButton(IDC_CTL_FLAG, 0);
  dialog.CheckDlgButton(IDC_CTL_THREE, 2);
  CDataExchange save(&dialog, TRUE);
  DDX_CheckBool(&save, IDC_CTL_FLAG, flag);
  DDX_CheckByte(&save, IDC_CTL_THREE, three);
  EXPECT_FALSE(flag);
  EXPECT_EQ(three, 2);
}

TEST_F(NumberEdits, FieldsWorkInTheCLocaleUnderACommaLocale) {
  CommaLocale german;
  if (!german.Active()) GTEST_SKIP() << "no comma-decimal locale available";
  real.SetValue(1.5, -1);
  EXPECT_EQ(TextOf(real), "1.5");
  Focus(real);
  real.SetSel(0, -1);
  Type(real, "2,5");  // the comma is refused as typed
  EXPECT_EQ(TextOf(real), "25");
  real.SetSel(0, -1);
  Type(real, "2.75");
  EXPECT_EQ(real.GetValue(), 2.75);
  Leave(real);
  EXPECT_EQ(real.m_value, 2.75);
  EXPECT_EQ(TextOf(real), "2.75");
}

TEST_F(NumberEdits, CutTextShowsInATipAfterARest) {
  uvo::CEditUDAKFloat narrow;
  narrow.SubclassDlgItem(IDC_CTL_NARROW, &dialog);
  narrow.SetValue(123456789.125, 3);
  CRect rect;
  narrow.GetWindowRect(&rect);
  ::SetCursorPos(rect.left + 1, rect.top + 1);
  narrow.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(dialog.Count(IDC_CTL_NARROW, UDAKN_MOUSEOVER), 1);
  EXPECT_FALSE(narrow.IsTipShown());
  kyr::controls::testing::PumpFor(1500);
  EXPECT_TRUE(narrow.IsTipShown());
  ::SetCursorPos(rect.right + 50, rect.bottom + 50);
  kyr::controls::testing::PumpFor(900);
  EXPECT_FALSE(narrow.IsTipShown());

  // A text that fits never gets a tip.
  real.SetValue(1.0, -1);
  real.GetWindowRect(&rect);
  ::SetCursorPos(rect.left + 1, rect.top + 1);
  real.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  kyr::controls::testing::PumpFor(1300);
  EXPECT_FALSE(real.IsTipShown());
}

// ----- a modal dialog answered by the test driver ---------------------------------

class NumbersDialog : public CDialog {
 public:
  NumbersDialog() : CDialog(IDD_CTL_NUMBERS) {}
  double length = 4.0;
  int count = 3;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CTL_FLOAT, m_length);
    DDX_Control(pDX, IDC_CTL_INT, m_count);
    if (!pDX->m_bSaveAndValidate) {
      m_length.SetRange(0.0, 10.0);
      m_count.SetRange(-5, 5);
    }
    DDX_TextUDAK(pDX, IDC_CTL_FLOAT, length, -1);
    DDX_TextUDAK(pDX, IDC_CTL_INT, count);
  }

 private:
  uvo::CEditUDAKFloat m_length;
  uvo::CEditUDAKInt m_count;
};

TEST_F(NumberEdits, ModalDialogStoresClampedValues) {
  NumbersDialog numbers;
  std::string shown;
  driver.Push([&](kyr::afx::ModalContext& box) {
    shown = box.GetText(IDC_CTL_FLOAT);
    box.SetText(IDC_CTL_FLOAT, "12");
    box.SetText(IDC_CTL_INT, "-9");
    box.PressButton(IDOK);
  });
  EXPECT_EQ(numbers.DoModal(), IDOK);
  EXPECT_EQ(shown, "4.0");
  EXPECT_EQ(numbers.length, 10.0);
  EXPECT_EQ(numbers.count, -5);
}

TEST_F(NumberEdits, FirstEscapeUndoesTheTypingSecondClosesTheDialog) {
  NumbersDialog numbers;
  bool openAfterFirst = false;
  std::string textAfterFirst;
  driver.Push([&](kyr::afx::ModalContext& box) {
    box.SetText(IDC_CTL_FLOAT, "7");
    box.PressEscape();
    openAfterFirst = box.IsOpen();
    textAfterFirst = box.GetText(IDC_CTL_FLOAT);
    box.PressEscape();
  });
  EXPECT_EQ(numbers.DoModal(), IDCANCEL);
  EXPECT_TRUE(openAfterFirst);
  EXPECT_EQ(textAfterFirst, "4.0");
  EXPECT_EQ(numbers.length, 4.0);
}

}  // namespace
