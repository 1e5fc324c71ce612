#include "platform/win/WindowBackend.h"
#include "platform/win/detail/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

class Menu : public ::testing::Test {
 protected:
  void SetUp() override {
    popup = CreatePopupMenu();
    sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 201, "Deep");
    AppendMenu(popup, MF_STRING, 101, "&Open");
    AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    AppendMenu(popup, MF_STRING | MF_GRAYED | MF_CHECKED, 102, "E&xit");
  }
  void TearDown() override { DestroyMenu(popup); }
  HMENU popup{};
  HMENU sub{};
};

TEST_F(Menu, ItemsByPositionAndByCommandIncludingSubmenus) {
  EXPECT_EQ(GetMenuItemCount(popup), 4);
  EXPECT_EQ(GetMenuItemID(popup, 0), 101u);
  EXPECT_EQ(GetMenuItemID(popup, 1), 0u) << "separator";
  EXPECT_EQ(GetMenuItemID(popup, 2), static_cast<UINT>(-1)) << "submenu";
  EXPECT_EQ(GetSubMenu(popup, 2), sub);
  EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION), MF_POPUP | (1u << 8));
  EXPECT_EQ(GetMenuState(popup, 102, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
  EXPECT_EQ(Text(popup, 201, MF_BYCOMMAND), "Deep") << "found in the submenu";
  EXPECT_EQ(Text(popup, 2, MF_BYPOSITION), "&More");

  EXPECT_EQ(EnableMenuItem(popup, 102, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(popup, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(CheckMenuItem(popup, 3, MF_BYPOSITION | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(GetMenuState(popup, 102, MF_BYCOMMAND), 0u);
  EXPECT_TRUE(ModifyMenu(popup, 0, MF_BYPOSITION | MF_STRING, 103, "&Save"));
  EXPECT_EQ(GetMenuItemID(popup, 0), 103u);
  EXPECT_TRUE(InsertMenu(popup, static_cast<UINT>(-1), MF_BYPOSITION, 104, "Last"));
  EXPECT_EQ(GetMenuItemID(popup, 4), 104u);
}

TEST_F(Menu, RemoveKeepsTheSubmenuDeleteDestroysIt) {
  ASSERT_TRUE(RemoveMenu(popup, 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  EXPECT_EQ(GetMenuItemCount(popup), 3);
  AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Again");
  ASSERT_TRUE(DeleteMenu(popup, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_FALSE(RemoveMenu(popup, 9, MF_BYPOSITION));
}

// A backend that "chooses" a fixed command when a popup is tracked.
class ChoosingBackend : public win::WindowBackend {
 public:
  explicit ChoosingBackend(UINT choice) : choice_(choice) {}
  bool CreateNative(HWND, const CREATESTRUCT&) override { return true; }
  void DestroyNative(HWND) override {}
  bool DefaultProcessing(HWND, UINT, WPARAM, LPARAM, LRESULT*) override { return false; }
  void ShowNative(HWND, int) override {}
  void StyleChanged(HWND, DWORD, DWORD) override {}
  void SetNativeRect(HWND, const RECT&) override {}
  bool GetNativeClientRect(HWND, RECT*) override { return false; }
  bool GetClientOrigin(HWND, POINT*) override { return false; }
  void SetNativeParent(HWND, HWND) override {}
  void SetNativeZOrder(HWND, HWND) override {}
  void SetNativeFocus(HWND) override {}
  void SetNativeCapture(HWND) override {}
  void ActivateNative(HWND) override {}
  void Invalidate(HWND, const RECT*, bool) override {}
  void Update(HWND) override {}
  void SetNativeCursor(HCURSOR) override {}
  void SetNativeCursorPos(POINT) override {}
  HWND WindowAtPoint(POINT) override { return nullptr; }
  void Beep(UINT) override {}
  UINT TrackPopup(HMENU, UINT, POINT, HWND) override { return choice_; }
  void MenuBarChanged(HWND) override {}
  bool WorkArea(POINT, RECT*) override { return false; }

 private:
  UINT choice_;
};

TEST_F(Menu, TrackingAnswersOrPostsTheChosenCommand) {
  HWND owner = wintest::MakeTopWindow();
  std::vector<std::pair<UINT, WPARAM>> seen;
  wintest::SetHandler(owner, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == WM_INITMENUPOPUP || m == WM_COMMAND) seen.emplace_back(m, w);
    return false;
  });
  ChoosingBackend backend(101);
  win::InstallWindowBackend(&backend);
  EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, owner, nullptr), 101);
  EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr));
  win::InstallWindowBackend(nullptr);
  const size_t beforePump = seen.size();
  wintest::Pump();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(beforePump, 2u) << "the command arrives after tracking, through the queue";
  EXPECT_EQ(seen[0].first, WM_INITMENUPOPUP);
  EXPECT_EQ(seen[0].second, reinterpret_cast<WPARAM>(popup));
  EXPECT_EQ(seen[2].first, WM_COMMAND);
  EXPECT_EQ(LOWORD(seen[2].second), 101);
  DestroyWindow(owner);
}

}  // namespace
