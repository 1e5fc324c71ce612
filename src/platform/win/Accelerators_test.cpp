#include "platform/win/WindowBackend.h"
#include "platform/win/detail/TestWindows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// The key state of the thread follows the key messages it takes from its
// queue, as it does for real typing.
void Press(HWND hwnd, const Modifiers& m) {
  const std::pair<int, bool> keys[] = {
      {VK_SHIFT, m.shift}, {VK_CONTROL, m.control}, {VK_MENU, m.alt}};
  for (const auto& [key, down] : keys) {
    MSG input{};
    input.hwnd = hwnd;
    input.message = down ? WM_KEYDOWN : WM_KEYUP;
    input.wParam = static_cast<WPARAM>(key);
    win::PostInputMessage(input);
  }
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class Accelerators : public ::testing::Test {
 protected:
  void SetUp() override {
    hwnd = wintest::MakeTopWindow();
    wintest::SetHandler(hwnd,
                        [this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
                          if (message != WM_COMMAND) return false;
                          commands.push_back(wParam);
                          EXPECT_EQ(lParam, 0);
                          *result = 0;
                          return true;
                        });
    const ACCEL entries[] = {
        {FVIRTKEY | FCONTROL, 'O', 101},
        {FVIRTKEY | FCONTROL | FSHIFT, 'O', 102},
        {FVIRTKEY, VK_F1, 103},
        {FVIRTKEY | FALT, 'X', 104},
        {0, 'q', 105},  // a character entry
    };
    table = CreateAcceleratorTable(entries, 5);
  }
  void TearDown() override {
    Press(hwnd, {});
    DestroyAcceleratorTable(table);
    DestroyWindow(hwnd);
  }
  int Translate(UINT message, WPARAM key, const Modifiers& m) {
    Press(hwnd, m);
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    return TranslateAccelerator(hwnd, table, &msg);
  }
  HWND hwnd{};
  HACCEL table{};
  std::vector<WPARAM> commands;
};

TEST_F(Accelerators, ModifiersMustMatchExactly) {
  struct Case {
    UINT message;
    WPARAM key;
    Modifiers mods;
    int command;  // 0: not translated
  };
  const Case cases[] = {
      {WM_KEYDOWN, 'O', {false, true, false}, 101},
      {WM_KEYDOWN, 'O', {true, true, false}, 102},
      {WM_KEYDOWN, 'O', {false, false, false}, 0},
      {WM_KEYDOWN, 'O', {false, true, true}, 0},
      {WM_KEYUP, 'O', {false, true, false}, 0},
      {WM_KEYDOWN, VK_F1, {}, 103},
      {WM_KEYDOWN, VK_F1, {true, false, false}, 0},
      {WM_SYSKEYDOWN, 'X', {}, 104},  // a system key carries Alt
      {WM_KEYDOWN, 'X', {}, 0},
      {WM_CHAR, 'q', {}, 105},
      {WM_KEYDOWN, 'Q', {}, 0},  // a character entry does not match the key
  };
  for (const Case& c : cases) {
    commands.clear();
    const int translated = Translate(c.message, c.key, c.mods);
    EXPECT_EQ(translated != 0, c.command != 0) << "key " << c.key << " message " << c.message;
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(LOWORD(commands[0]), c.command);
      EXPECT_EQ(HIWORD(commands[0]), 1) << "accelerator commands say so";
    } else {
      EXPECT_TRUE(commands.empty());
    }
  }
}

TEST_F(Accelerators, DisabledWindowUsesTheKeyWithoutACommand) {
  EnableWindow(hwnd, FALSE);
  EXPECT_NE(Translate(WM_KEYDOWN, VK_F1, {}), 0);
  EXPECT_TRUE(commands.empty());
}

TEST_F(Accelerators, TablesCopyAndDie) {
  EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 5);
  ACCEL copy[2]{};
  EXPECT_EQ(CopyAcceleratorTable(table, copy, 2), 2);
  EXPECT_EQ(copy[1].cmd, 102);
  HACCEL other = CreateAcceleratorTable(copy, 1);
  EXPECT_NE(other, table);
  EXPECT_TRUE(DestroyAcceleratorTable(other));
  EXPECT_FALSE(DestroyAcceleratorTable(other)) << "gone";
  EXPECT_EQ(CopyAcceleratorTable(other, nullptr, 0), 0);
  EXPECT_EQ(CreateAcceleratorTable(copy, 0), nullptr);
  MSG msg{hwnd, WM_KEYDOWN, VK_F1, 0, 0, {}, 0};
  EXPECT_EQ(TranslateAccelerator(hwnd, other, &msg), 0) << "a dead table translates nothing";
}

TEST(DropFiles, QueryFilesPointAndFinish) {
  HDROP drop = win::CreateDropFiles({"C:\\a.grd", "C:\\long name.14"}, POINT{5, 7}, true);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 15u) << "length without the terminator";
  char buffer[8];
  EXPECT_EQ(DragQueryFile(drop, 1, buffer, sizeof buffer), 7u) << "cut to the buffer";
  EXPECT_STREQ(buffer, "C:\\long");
  EXPECT_EQ(DragQueryFile(drop, 2, buffer, sizeof buffer), 0u);
  POINT p{};
  EXPECT_TRUE(DragQueryPoint(drop, &p));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 7);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "freed";
}

TEST(DropFiles, GoToTheNearestAcceptingWindow) {
  HWND top = wintest::MakeTopWindow();
  HWND child = CreateWindowEx(0, wintest::ClassName(), "child", WS_CHILD | WS_VISIBLE, 10, 20, 50,
                              40, top, nullptr, nullptr, nullptr);
  EXPECT_FALSE(win::PostDropFiles(child, {"x.txt"}, POINT{1, 1})) << "nobody accepts files";
  DragAcceptFiles(top, TRUE);
  EXPECT_TRUE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  std::vector<std::string> received;
  POINT where{};
  wintest::SetHandler(top, [&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    if (message != WM_DROPFILES) return false;
    auto drop = reinterpret_cast<HDROP>(wParam);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      char name[64];
      DragQueryFile(drop, i, name, sizeof name);
      received.push_back(name);
    }
    DragQueryPoint(drop, &where);
    DragFinish(drop);
    *result = 0;
    return true;
  });
  EXPECT_TRUE(win::PostDropFiles(child, {"x.txt", "y.txt"}, POINT{1, 2}));
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(received, (std::vector<std::string>{"x.txt", "y.txt"}));
  POINT expected{1, 2};
  MapWindowPoints(child, top, &expected, 1);
  EXPECT_EQ(where.x, expected.x);
  EXPECT_EQ(where.y, expected.y);
  DragAcceptFiles(top, FALSE);
  EXPECT_FALSE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  DestroyWindow(top);
}

}  // namespace
