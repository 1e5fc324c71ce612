#include "platform/win/WindowBackend.h"
#include "platform/win/detail/TestWindows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using wintest::MakeChild;
using wintest::MakeTopWindow;
using wintest::SetHandler;

namespace {

TEST(WindowHandles, DestroyedHandleStaysInvalidWhenItsSlotIsReused) {
  HWND first = MakeTopWindow();
  ASSERT_TRUE(IsWindow(first));
  ASSERT_TRUE(DestroyWindow(first));
  EXPECT_FALSE(IsWindow(first));
  std::vector<HWND> later;
  for (int i = 0; i < 50; ++i) later.push_back(MakeTopWindow());
  for (HWND w : later) EXPECT_NE(w, first);
  EXPECT_FALSE(IsWindow(first));
  // Messages to the old handle reach nobody.
  EXPECT_EQ(SendMessage(first, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
  for (HWND w : later) DestroyWindow(w);
  EXPECT_FALSE(DestroyWindow(first));
}

TEST(WindowHandles, CreationSendsNcCreateCreateSizeAndFailsOnMinusOne) {
  // A class whose WM_CREATE refuses: the window never becomes valid.
  static std::vector<UINT> seen;
  seen.clear();
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    seen.push_back(m);
    if (m == WM_CREATE) return -1;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "KyrRefusingWindow";
  ASSERT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0) << "a class name is registered once";
  HWND w = CreateWindowEx(0, "kyrrefusingwindow", "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                          nullptr, nullptr, nullptr);
  EXPECT_EQ(w, nullptr);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], WM_NCCREATE);
  EXPECT_EQ(seen[1], WM_CREATE);
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_NCDESTROY), seen.end());
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST(WindowHandles, DestroySendsDestroyTopDownAndNcDestroyBottomUp) {
  HWND top = MakeTopWindow();
  HWND child = MakeChild(top, 10);
  HWND grandchild = MakeChild(child, 11);
  std::vector<std::pair<HWND, UINT>> order;
  for (HWND w : {top, child, grandchild}) {
    SetHandler(w, [&order](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == WM_DESTROY || m == WM_NCDESTROY) order.emplace_back(h, m);
      return false;
    });
  }
  ASSERT_TRUE(DestroyWindow(top));
  const std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY},          {child, WM_DESTROY},   {grandchild, WM_DESTROY},
      {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST(WindowHandles, OwnedPopupGoesWithItsOwner) {
  HWND owner = MakeTopWindow();
  HWND popup = CreateWindowEx(0, wintest::ClassName(), "popup", WS_POPUP, 0, 0, 10, 10, owner,
                              nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(popup));
  EXPECT_EQ(GetParent(popup), owner);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_EQ(GetWindow(owner, GW_CHILD), nullptr) << "an owned popup is no child";
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
}

class WindowTree : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = MakeTopWindow("dialog");
    a = MakeChild(dialog, 100, WS_VISIBLE | WS_TABSTOP | WS_GROUP);
    b = MakeChild(dialog, 101, WS_VISIBLE | WS_TABSTOP);
    hidden = MakeChild(dialog, 102, WS_TABSTOP);
    disabled = MakeChild(dialog, 103, WS_VISIBLE | WS_TABSTOP | WS_DISABLED);
    c = MakeChild(dialog, 104, WS_VISIBLE | WS_TABSTOP | WS_GROUP);
    inner = MakeChild(c, 200);
  }
  void TearDown() override { DestroyWindow(dialog); }

  HWND dialog{}, a{}, b{}, hidden{}, disabled{}, c{}, inner{};
};

TEST_F(WindowTree, ItemsByIdClassAndRelation) {
  EXPECT_EQ(GetDlgItem(dialog, 101), b);
  EXPECT_EQ(GetDlgItem(dialog, 200), nullptr) << "only direct children are items";
  EXPECT_EQ(GetDlgItem(c, 200), inner);
  EXPECT_EQ(GetDlgCtrlID(c), 104);
  char name[64];
  EXPECT_EQ(GetClassName(a, name, sizeof name), 13);
  EXPECT_STREQ(name, "KyrTestWindow");
  EXPECT_EQ(GetClassName(a, name, 4), 3);
  EXPECT_STREQ(name, "Kyr");
  EXPECT_EQ(GetParent(inner), c);
  EXPECT_EQ(GetParent(dialog), nullptr);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), dialog);
  EXPECT_TRUE(IsChild(dialog, inner));
  EXPECT_FALSE(IsChild(c, a));
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);

  std::vector<HWND> all;
  EnumChildWindows(
      dialog,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  EXPECT_EQ(all, (std::vector<HWND>{a, b, hidden, disabled, c, inner}));
}

TEST_F(WindowTree, TabAndGroupOrderSkipHiddenAndDisabledItems) {
  EXPECT_EQ(GetNextDlgTabItem(dialog, a, FALSE), b);
  EXPECT_EQ(GetNextDlgTabItem(dialog, b, FALSE), c);
  EXPECT_EQ(GetNextDlgTabItem(dialog, c, FALSE), a) << "wraps around";
  EXPECT_EQ(GetNextDlgTabItem(dialog, a, TRUE), c);
  EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), a);
  // Group of a runs to the next WS_GROUP window (c).
  EXPECT_EQ(GetNextDlgGroupItem(dialog, a, FALSE), b);
  EXPECT_EQ(GetNextDlgGroupItem(dialog, b, FALSE), a);
  EXPECT_EQ(GetNextDlgGroupItem(dialog, c, FALSE), c) << "a group of one";
  EnableWindow(disabled, TRUE);
  EXPECT_EQ(GetNextDlgTabItem(dialog, b, FALSE), disabled);
}

TEST_F(WindowTree, VisibilityFollowsAncestors) {
  EXPECT_FALSE(IsWindowVisible(a)) << "the dialog itself is hidden";
  ShowWindow(dialog, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  EXPECT_FALSE(IsWindowVisible(hidden));
  ShowWindow(c, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(inner));
  EXPECT_TRUE(GetWindowLong(inner, GWL_STYLE) & WS_VISIBLE);
}

TEST(WindowText, SetTextGoesThroughTheProcedureSoASubclassCanRefuseIt) {
  HWND w = MakeTopWindow("start");
  char buffer[32];
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 5);
  EXPECT_STREQ(buffer, "start");
  EXPECT_EQ(GetWindowTextLength(w), 5);

  static WNDPROC original = nullptr;
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      w, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_SETTEXT &&
            std::string(reinterpret_cast<const char*>(lp)).find(',') != std::string::npos) {
          return FALSE;  // refuses texts with a comma
        }
        return CallWindowProc(original, h, m, wp, lp);
      })));
  ASSERT_EQ(original, &wintest::TestProc);
  EXPECT_FALSE(SetWindowText(w, "1,5"));
  GetWindowText(w, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "start");
  EXPECT_TRUE(SetWindowText(w, "1.5"));
  GetWindowText(w, buffer, 3);
  EXPECT_STREQ(buffer, "1.") << "the text is cut to the buffer";
  DestroyWindow(w);
}

struct DlgIntCase {
  const char* name;
  const char* text;
  BOOL isSigned;
  BOOL translated;
  UINT value;
};

void PrintTo(const DlgIntCase& row, std::ostream* os) { *os << row.name; }

class DialogItemInt : public ::testing::TestWithParam<DlgIntCase> {};

TEST_P(DialogItemInt, ReadsWholeNumbersOnly) {
  const DlgIntCase& c = GetParam();
  HWND dialog = MakeTopWindow();
  MakeChild(dialog, 7);
  SetDlgItemText(dialog, 7, c.text);
  BOOL translated = 2;
  const UINT value = GetDlgItemInt(dialog, 7, &translated, c.isSigned);
  EXPECT_EQ(translated, c.translated);
  if (c.translated) {
    EXPECT_EQ(value, c.value);
  }
  DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DialogItemInt,
    ::testing::Values(DlgIntCase{"Plain", "42", FALSE, TRUE, 42},
                      DlgIntCase{"Blanks", "  42 ", FALSE, TRUE, 42},
                      DlgIntCase{"Negative", "-7", TRUE, TRUE, static_cast<UINT>(-7)},
                      DlgIntCase{"NegativeUnsigned", "-7", FALSE, FALSE, 0},
                      DlgIntCase{"Decimal", "1.5", TRUE, FALSE, 0},
                      DlgIntCase{"Empty", "", TRUE, FALSE, 0},
                      DlgIntCase{"Overflow", "4294967296", FALSE, FALSE, 0},
                      DlgIntCase{"SignedOverflow", "2147483648", TRUE, FALSE, 0}),
    [](const ::testing::TestParamInfo<DlgIntCase>& info) { return std::string(info.param.name); });

TEST(WindowState, EnableAndMoveSendTheirMessages) {
  HWND w = MakeTopWindow();
  std::vector<UINT> seen;
  std::vector<LPARAM> sizes;
  SetHandler(w, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
    seen.push_back(m);
    if (m == WM_SIZE) sizes.push_back(l);
    return false;
  });
  EnableWindow(w, FALSE);
  EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_ENABLE), 1);
  EnableWindow(w, FALSE);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_ENABLE), 1) << "no change, no message";
  MoveWindow(w, 10, 20, 300, 150, FALSE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(LOWORD(sizes[0]), 300);
  EXPECT_EQ(HIWORD(sizes[0]), 150);
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 170);
  HWND child = MakeChild(w, 5);
  MoveWindow(child, 3, 4, 20, 20, FALSE);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 13);
  EXPECT_EQ(p.y, 24);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 13);
  DestroyWindow(w);
}

}  // namespace
