#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/detail/TestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

SYSTEMTIME Time(int y, int mo, int d, int h, int mi, int s) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  st.wHour = static_cast<WORD>(h);
  st.wMinute = static_cast<WORD>(mi);
  st.wSecond = static_cast<WORD>(s);
  return st;
}

// The parent serves the callback fields as an elapsed-days control does:
// the field shows the day of the month, a digit key sets it.
class Parent : public CWnd {
 public:
  std::vector<SYSTEMTIME> changes;
  std::string lastFormatField;
  std::vector<std::string> userStrings;

  BOOL Build() {
    kyr::afx::detail::EnsureBackend();
    return CreateEx(0, nullptr, "Parent", WS_OVERLAPPED, 0, 0, 300, 100, nullptr, nullptr);
  }

 protected:
  void OnChange(NMHDR* header, LRESULT* result) {
    changes.push_back(reinterpret_cast<NMDATETIMECHANGE*>(header)->st);
    *result = 0;
  }
  void OnFormat(NMHDR* header, LRESULT* result) {
    auto* request = reinterpret_cast<NMDATETIMEFORMAT*>(header);
    lastFormatField = request->pszFormat;
    std::snprintf(request->szDisplay, sizeof request->szDisplay, "%6d", request->st.wDay);
    *result = 0;
  }
  void OnKey(NMHDR* header, LRESULT* result) {
    auto* key = reinterpret_cast<NMDATETIMEWMKEYDOWN*>(header);
    if (key->nVirtKey >= '1' && key->nVirtKey <= '9')
      key->st.wDay = static_cast<WORD>(key->nVirtKey - '0');
    *result = 0;
  }
  // "today" parses as 1 January 2024; anything else is not understood.
  void OnUserString(NMHDR* header, LRESULT* result) {
    auto* parse = reinterpret_cast<NMDATETIMESTRING*>(header);
    userStrings.emplace_back(parse->pszUserString);
    if (std::strcmp(parse->pszUserString, "today") == 0) {
      parse->st = Time(2024, 1, 1, 0, 0, 0);
      parse->dwFlags = GDT_VALID;
    }
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_NOTIFY(DTN_USERSTRING, 7, OnUserString)
  ON_NOTIFY(DTN_DATETIMECHANGE, 7, OnChange)
  ON_NOTIFY(DTN_FORMAT, 7, OnFormat)
  ON_NOTIFY(DTN_WMKEYDOWN, 7, OnKey)
END_MESSAGE_MAP()

class DateTime : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(parent.Build());
  }
  void TearDown() override {
    parent.DestroyWindow();
    kyr::afx::testing::PumpAll();
  }
  std::string Text() const {
    CString text;
    picker.GetWindowText(text);
    return text.GetString();
  }
  Parent parent;
  CDateTimeCtrl picker;
};

TEST_F(DateTime, FieldsFollowTheFormatAndTheArrowKeys) {
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 200, 24), &parent, 7));
  picker.SetFormat("dd-MMM-yyyy HH:mm:ss");
  const SYSTEMTIME start = Time(2000, 5, 25, 15, 22, 30);
  ASSERT_TRUE(picker.SetTime(&start));
  EXPECT_EQ(Text(), "25-May-2000 15:22:30");
  EXPECT_TRUE(parent.changes.empty()) << "a time set by the program is not announced";

  picker.SendMessage(WM_KEYDOWN, VK_UP);  // the day field is selected first
  picker.SendMessage(WM_KEYDOWN, VK_RIGHT);
  picker.SendMessage(WM_KEYDOWN, VK_DOWN);  // April
  picker.SendMessage(WM_KEYDOWN, VK_RIGHT);
  picker.SendMessage(WM_CHAR, '1');
  picker.SendMessage(WM_CHAR, '9');
  picker.SendMessage(WM_CHAR, '9');
  picker.SendMessage(WM_CHAR, '9');
  EXPECT_EQ(Text(), "26-Apr-1999 15:22:30");
  SYSTEMTIME now{};
  ASSERT_EQ(picker.GetTime(&now), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(now.wYear, 1999);
  EXPECT_EQ(now.wDayOfWeek, 1) << "26 April 1999 was a Monday";
  ASSERT_FALSE(parent.changes.empty());
  EXPECT_EQ(parent.changes.front().wDay, 26);

  picker.SendMessage(WM_KEYDOWN, VK_LEFT);
  picker.SendMessage(WM_KEYDOWN, VK_LEFT);
  picker.SendMessage(WM_KEYDOWN, VK_UP);
  picker.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(Text(), "28-Apr-1999 15:22:30");
  const SYSTEMTIME leap = Time(2000, 2, 29, 0, 0, 0);
  picker.SetTime(&leap);
  picker.SendMessage(WM_KEYDOWN, VK_HOME);
  picker.SendMessage(WM_KEYDOWN, VK_RIGHT);
  picker.SendMessage(WM_KEYDOWN, VK_RIGHT);
  picker.SendMessage(WM_KEYDOWN, VK_UP);  // 2001 has no 29 February
  EXPECT_EQ(Text(), "28-Feb-2001 00:00:00");
}

TEST_F(DateTime, CallbackFieldsAreShownAndTypedByTheParent) {
  ASSERT_TRUE(
      picker.Create(WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT, CRect(0, 0, 200, 24), &parent, 7));
  HWND arrows = ::GetWindow(picker.m_hWnd, GW_CHILD);
  ASSERT_NE(arrows, nullptr) << "the arrows are a child window";
  char name[32];
  ::GetClassName(arrows, name, sizeof name);
  EXPECT_STREQ(name, "msctls_updown32");

  picker.SetFormat("XXX' days'");
  const SYSTEMTIME start = Time(2010, 1, 3, 12, 0, 0);
  picker.SetTime(&start);
  EXPECT_EQ(Text(), "     3 days");
  EXPECT_EQ(parent.lastFormatField, "XXX");
  picker.SendMessage(WM_KEYDOWN, '5');
  EXPECT_EQ(Text(), "     5 days");
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_EQ(parent.changes.back().wDay, 5);
  EXPECT_EQ(parent.changes.back().wHour, 12) << "the parent changed only what its field shows";
}

TEST_F(DateTime, AShowNonePickerCanHoldNoTime) {
  ASSERT_TRUE(
      picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, CRect(0, 0, 200, 24), &parent, 7));
  EXPECT_TRUE(picker.SetTime(static_cast<const SYSTEMTIME*>(nullptr)));
  SYSTEMTIME st{};
  EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_NONE));
  COleDateTime value;
  EXPECT_FALSE(picker.GetTime(value));
  EXPECT_EQ(value.GetStatus(), COleDateTime::null);
  const COleDateTime noon(2001, 2, 3, 12, 0, 0);
  EXPECT_TRUE(picker.SetTime(noon));
  ASSERT_TRUE(picker.GetTime(value));
  EXPECT_DOUBLE_EQ(value.m_dt, noon.m_dt);
  SYSTEMTIME range[2] = {Time(2001, 1, 1, 0, 0, 0), Time(2001, 12, 31, 0, 0, 0)};
  picker.SetRange(GDTR_MIN | GDTR_MAX, range);
  const SYSTEMTIME late = Time(2005, 1, 1, 0, 0, 0);
  picker.SetTime(&late);
  picker.GetTime(&st);
  EXPECT_EQ(st.wYear, 2001) << "held inside the range";
}

TEST_F(DateTime, TypedTextGoesToTheParentWithAppCanParse) {
  ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_APPCANPARSE,
                            CRect(0, 0, 200, 24), &parent, 7));
  picker.SetFormat("yyyy-MM-dd");
  const SYSTEMTIME start = Time(2010, 6, 15, 0, 0, 0);
  picker.SetTime(&start);
  struct Case {
    const char* typed;
    WPARAM endKey;
    const char* shown;
    std::size_t strings;
  };
  const Case cases[] = {
      {"today", VK_RETURN, "2024-01-01", 1},    // understood: the picker takes it
      {"someday", VK_RETURN, "2024-01-01", 2},  // not understood: nothing changes
      {"today", VK_ESCAPE, "2024-01-01", 2},    // cancelled: the parent hears nothing
  };
  for (const Case& c : cases) {
    // A letter starts the text with itself.
    picker.SendMessage(WM_CHAR, static_cast<WPARAM>(c.typed[0]));
    HWND edit = ::GetWindow(picker.m_hWnd, GW_CHILD);
    ASSERT_NE(edit, nullptr) << c.typed;
    char first[8] = {};
    ::GetWindowText(edit, first, sizeof first);
    EXPECT_EQ(std::string(first), std::string(1, c.typed[0]));
    ::SetWindowText(edit, c.typed);
    ::SendMessage(edit, WM_KEYDOWN, c.endKey, 0);
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_EQ(Text(), c.shown) << c.typed;
    EXPECT_EQ(parent.userStrings.size(), c.strings) << c.typed;
  }
  EXPECT_EQ(parent.userStrings, (std::vector<std::string>{"today", "someday"}));
  EXPECT_EQ(parent.changes.size(), 1u) << "only the understood text changed the time";
  // F2 starts with the text shown.
  picker.SendMessage(WM_KEYDOWN, VK_F2);
  HWND edit = ::GetWindow(picker.m_hWnd, GW_CHILD);
  ASSERT_NE(edit, nullptr);
  char shown[32] = {};
  ::GetWindowText(edit, shown, sizeof shown);
  EXPECT_STREQ(shown, "2024-01-01");
  ::SendMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
