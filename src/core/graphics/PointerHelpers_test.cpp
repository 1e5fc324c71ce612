#include "core/graphics/PointerHelpers.h"

#include "core/Services.h"

#include "core/shell/MainFrameHandle.h"
#include "testing/TestGraphicsWindow.h"

#include "platform/win/WindowBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using uvo::graphics::test::PumpAll;
using uvo::graphics::test::TestGraphicsWindow;

namespace {

void ReleaseButtons() {
  for (int key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_ESCAPE}) win::SetAsyncKeyState(key, false);
}

bool PostInput(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  return win::PostInputMessage(msg) != FALSE;
}

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PumpAll();
    ReleaseButtons();
    window.emplace();
    hwnd = window->GetWindowHandle();
    MoveWindow(hwnd, 50, 60, 200, 100, FALSE);
  }
  void TearDown() override {
    ReleaseButtons();
    PumpAll();
    window.reset();
    PumpAll();
  }

  kyr::ScopedServices<uvo::core::Services> services_;  // queries and bands of each test
  std::optional<TestGraphicsWindow> window;
  HWND hwnd = nullptr;
};

struct ButtonCase {
  const char* label;
  bool swapped;
  int code;
  int key;  // the physical key that must be read
};

void PrintTo(const ButtonCase& row, std::ostream* os) { *os << row.label; }

class MouseButtonTest : public PointerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MouseButtonTest, ReadsTheKeyOfTheLogicalButton) {
  const ButtonCase& c = GetParam();
  gnSetSwapButtonsQuery([swapped = c.swapped] { return swapped; });
  win::SetAsyncKeyState(c.key, true);
  EXPECT_TRUE(gnMouseButtonDown(c.code, false));
  for (int key : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON}) win::SetAsyncKeyState(key, key != c.key);
  EXPECT_FALSE(gnMouseButtonDown(c.code, true));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtonTest,
                         ::testing::Values(ButtonCase{"Left", false, 1, VK_LBUTTON},
                                           ButtonCase{"LeftSwapped", true, 1, VK_RBUTTON},
                                           ButtonCase{"OtherCodeIsLeft", false, 0, VK_LBUTTON},
                                           ButtonCase{"Right", false, 3, VK_RBUTTON},
                                           ButtonCase{"RightSwapped", true, 3, VK_LBUTTON},
                                           ButtonCase{"Middle", false, 2, VK_MBUTTON},
                                           ButtonCase{"MiddleSwapped", true, 2, VK_MBUTTON}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                           return std::string(info.param.label);
                         });

struct DragCase {
  const char* label;
  POINT next;    // where the pointer goes after a pass at (104, 104)
  bool release;  // the button is released instead
  bool dragged;
};

void PrintTo(const DragCase& row, std::ostream* os) { *os << row.label; }

class PointerDraggedTest : public PointerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PointerDraggedTest, CountsMoreThanFourPixelsInXOrY) {
  const DragCase& c = GetParam();
  SetCursorPos(50 + 104, 60 + 104);  // within 4 pixels of the start: keeps waiting
  win::SetAsyncKeyState(VK_LBUTTON, true);
  int ticks = 0;
  window->onMessage = [&](UINT message, WPARAM) {
    if (message != WM_TIMER || ++ticks != 1) return;
    if (c.release) {
      win::SetAsyncKeyState(VK_LBUTTON, false);
    } else {
      SetCursorPos(50 + c.next.x, 60 + c.next.y);
    }
  };
  SetTimer(hwnd, 7, 1, nullptr);
  const bool dragged = gnPointerDragged(POINT{100, 100}, 1, true);
  KillTimer(hwnd, 7);
  EXPECT_EQ(dragged, c.dragged);
  EXPECT_GE(ticks, 1) << "returned while the pointer was still at (104, 104)";
}

INSTANTIATE_TEST_SUITE_P(Drags, PointerDraggedTest,
                         ::testing::Values(DragCase{"FiveRight", {105, 100}, false, true},
                                           DragCase{"FiveUp", {100, 95}, false, true},
                                           DragCase{"Released", {}, true, false}),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(PointerTest, PointerDraggedWithoutPumpingSeesTheRelease) {
  SetCursorPos(50 + 100, 60 + 100);
  win::SetAsyncKeyState(VK_RBUTTON, true);
  PostMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
  std::thread user([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    win::SetAsyncKeyState(VK_RBUTTON, false);
  });
  EXPECT_FALSE(gnPointerDragged(POINT{100, 100}, 3, false));
  user.join();
  EXPECT_TRUE(window->events.empty()) << "nothing was dispatched";
}

TEST_F(PointerTest, CursorPositionInTheFrameAndTheGraphicsWindow) {
  const HWND frame = CreateWindowEx(0, "KyrTestGraphicsWindow", "frame", WS_OVERLAPPED, 10, 20, 400,
                                    300, nullptr, nullptr, nullptr, nullptr);
  wgSetMainFrameHandle(frame);
  SetCursorPos(70, 90);
  int frameX = -1;
  int frameY = -1;
  int x = -1;
  int y = -1;
  gnCursorPosition(&frameX, nullptr, x, y);
  EXPECT_EQ(frameX, 60);
  EXPECT_EQ(frameY, -1) << "an output not given is left alone";
  gnCursorPosition(nullptr, &frameY, x, y);
  EXPECT_EQ(frameY, 70);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
  wgSetMainFrameHandle(nullptr);
  DestroyWindow(frame);
}

TEST_F(PointerTest, WaitForClickTakesOnlyALeftClickInTheGraphicsWindow) {
  TestGraphicsWindow other;
  guSetMainGraphicsWindow(&*window);
  const HWND otherHwnd = other.GetWindowHandle();
  PostMessage(otherHwnd, WM_COMMAND, 100, 0);
  ASSERT_TRUE(PostInput(hwnd, WM_RBUTTONDOWN, 0, MAKELPARAM(1, 1)));
  ASSERT_TRUE(PostInput(otherHwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2)));
  ASSERT_TRUE(PostInput(hwnd, WM_KEYDOWN, 'A'));
  ASSERT_TRUE(PostInput(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(-5, 300)));
  std::vector<UINT> otherMessages;
  other.onMessage = [&otherMessages](UINT message, WPARAM) { otherMessages.push_back(message); };

  POINT click{};
  ASSERT_TRUE(gnWaitForClick(&click));
  EXPECT_EQ(click.x, -5);
  EXPECT_EQ(click.y, 300);
  EXPECT_EQ(GetFocus(), hwnd);
  EXPECT_TRUE(window->events.empty());
  for (UINT message : otherMessages) {
    EXPECT_NE(message, static_cast<UINT>(WM_COMMAND)) << "menu commands are refused";
    EXPECT_NE(message, static_cast<UINT>(WM_LBUTTONDOWN));
  }
  MSG left;
  EXPECT_FALSE(PeekMessage(&left, hwnd, 0, 0, PM_NOREMOVE | PM_NOYIELD));
}

TEST_F(PointerTest, EscapeCancelsTheWaitAndLeavesNoKeyMessage) {
  ASSERT_TRUE(PostInput(hwnd, WM_KEYDOWN, VK_ESCAPE));
  ASSERT_TRUE(PostInput(hwnd, WM_KEYUP, VK_ESCAPE));
  ASSERT_TRUE(PostInput(hwnd, WM_KEYDOWN, 'B'));
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  std::vector<UINT> dispatched;
  window->onMessage = [&dispatched](UINT message, WPARAM) { dispatched.push_back(message); };
  POINT click{7, 7};
  EXPECT_FALSE(gnWaitForClick(&click));
  EXPECT_EQ(click.x, 7);
  EXPECT_NE(std::find(dispatched.begin(), dispatched.end(), WM_USER + 1), dispatched.end())
      << "other messages are dispatched";
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD));
}

TEST_F(PointerTest, LosingTheFocusCancelsTheWait) {
  PostMessage(hwnd, WM_KILLFOCUS, 0, 0);
  POINT click{};
  EXPECT_FALSE(gnWaitForClick(&click));
}

struct RectCase {
  const char* label;
  RECT rect;
  bool tiny;
};

void PrintTo(const RectCase& row, std::ostream* os) { *os << row.label; }

class TinyRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(TinyRectTest, CountsAsAClickUpToTwoPixels) {
  EXPECT_EQ(gnTinyRect(GetParam().rect), GetParam().tiny);
}

INSTANTIATE_TEST_SUITE_P(Rects, TinyRectTest,
                         ::testing::Values(RectCase{"TwoByTwo", {10, 10, 12, 12}, true},
                                           RectCase{"ThreeWide", {10, 10, 13, 10}, false},
                                           RectCase{"ThreeHigh", {10, 10, 10, 13}, false},
                                           RectCase{"Point", {5, 5, 5, 5}, true}),
                         [](const ::testing::TestParamInfo<RectCase>& info) {
                           return std::string(info.param.label);
                         });

TEST(NormalizedRectTest, OrdersTheCorners) {
  RECT rect{};
  gnNormalizedRect(&rect, 30, 5, -10, 40);
  EXPECT_EQ(rect.left, -10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right, 30);
  EXPECT_EQ(rect.bottom, 40);
}

// Answers what it is told and records what it was given.
class FakeBands : public uvo::graphics::RubberBandService {
 public:
  bool Box(POINT start, bool allowEscape, POINT* smaller, POINT* larger) override {
    starts.push_back(start);
    escapes.push_back(allowEscape);
    *smaller = POINT{1, 2};
    *larger = POINT{30, 40};
    return !cancel;
  }
  bool Arrow(POINT start, bool allowEscape, POINT* from, POINT* to) override {
    starts.push_back(start);
    escapes.push_back(allowEscape);
    *from = POINT{start.x + 1, start.y};
    *to = POINT{9, 9};
    return !cancel;
  }
  bool PolyLine(int option, std::vector<POINT>* points) override {
    options.push_back(option);
    seeds.push_back(points->size());
    points->push_back(POINT{5, 5});
    return !cancel;
  }
  bool cancel = false;
  std::vector<POINT> starts;
  std::vector<bool> escapes;
  std::vector<int> options;
  std::vector<std::size_t> seeds;
};

TEST_F(PointerTest, RubberBandsPassTheirResultsOnlyWhenFinished) {
  auto bands = std::make_shared<FakeBands>();
  guSetRubberBands(bands);

  RECT rect{-1, -1, -1, -1};
  gnRubberBandRect(POINT{3, 4}, &rect);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.bottom, 40);
  EXPECT_FALSE(bands->escapes.back()) << "the rectangle band offers no Escape";

  POINT first{3, 4};
  POINT second{};
  EXPECT_TRUE(gnRubberBandBox(&first, &second, true));
  EXPECT_EQ(first.x, 1);
  EXPECT_EQ(second.y, 40);
  EXPECT_TRUE(bands->escapes.back());

  POINT start{10, 10};
  POINT end{};
  EXPECT_TRUE(gnRubberBandArrow(&start, &end, false));
  EXPECT_EQ(start.x, 11);
  EXPECT_EQ(end.x, 9);

  std::vector<POINT> line{{0, 0}, {1, 1}};
  EXPECT_TRUE(gnRubberBandPolyline(&line, 6));
  EXPECT_EQ(line.size(), 3u);
  EXPECT_EQ(bands->options.back(), 6);
  EXPECT_EQ(bands->seeds.back(), 2u);

  bands->cancel = true;
  rect = RECT{-1, -1, -1, -1};
  gnRubberBandRect(POINT{3, 4}, &rect);
  EXPECT_EQ(rect.left, -1) << "a cancelled band leaves the rectangle alone";
  first = POINT{3, 4};
  EXPECT_FALSE(gnRubberBandBox(&first, &second, true));
  EXPECT_EQ(first.x, 3);
  start = POINT{10, 10};
  EXPECT_FALSE(gnRubberBandArrow(&start, &end, true));
  EXPECT_EQ(start.x, 10);
  line = {{0, 0}};
  EXPECT_FALSE(gnRubberBandPolyline(&line, 6));
  EXPECT_EQ(line.size(), 1u);

  guSetRubberBands(nullptr);
  EXPECT_FALSE(gnRubberBandBox(&first, &second, true)) << "no rubber bands: cancelled";
}

}  // namespace
