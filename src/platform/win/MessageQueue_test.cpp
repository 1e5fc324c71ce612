#include "platform/win/WindowBackend.h"
#include "platform/win/detail/TestWindows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using wintest::MakeTopWindow;
using wintest::Pump;
using wintest::SetHandler;

namespace {

constexpr UINT kRedraw = WM_USER + 308;
constexpr UINT kOther = WM_USER + 309;

class Queue : public ::testing::Test {
 protected:
  void SetUp() override {
    Pump();  // nothing left over from earlier tests
    window = MakeTopWindow();
  }
  void TearDown() override {
    DestroyWindow(window);
    Pump();
  }
  HWND window{};
};

TEST_F(Queue, RepeatedPostsAreDroppedBeforeTheyAreHandled) {
  // The handler of a redraw request takes the other waiting requests out of
  // the queue first, so a burst of requests is one redraw.
  int redraws = 0;
  int dropped = 0;
  std::vector<UINT> order;
  SetHandler(window, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == kRedraw) {
      ++redraws;
      MSG extra;
      while (PeekMessage(&extra, h, kRedraw, kRedraw, PM_REMOVE)) ++dropped;
    }
    if (m == kRedraw || m == kOther) order.push_back(m);
    return m == kRedraw || m == kOther;
  });
  for (int i = 0; i < 5; ++i) PostMessage(window, kRedraw, 0, 0);
  PostMessage(window, kOther, 0, 0);
  PostMessage(window, kRedraw, 0, 0);
  Pump();
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(dropped, 5);
  EXPECT_EQ(order, (std::vector<UINT>{kRedraw, kOther}));
}

TEST_F(Queue, FiltersByRangeWindowAndThreadMessages) {
  HWND other = MakeTopWindow();
  PostMessage(window, WM_USER + 1, 1, 0);
  PostMessage(other, WM_USER + 2, 2, 0);
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 3, 3, 0);
  MSG msg{};
  // Looking without removing leaves the message where it is.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 3, PM_NOREMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_USER + 3u) << "thread messages only";
  EXPECT_EQ(msg.hwnd, nullptr);
  ASSERT_TRUE(PeekMessage(&msg, other, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_FALSE(PeekMessage(&msg, window, WM_USER + 2, WM_USER + 9, PM_REMOVE | PM_NOYIELD));
  ASSERT_TRUE(GetMessage(&msg, window, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  DestroyWindow(other);
}

TEST_F(Queue, QuitEndsGetMessageWithItsCodeAndPassesAnyFilter) {
  PostMessage(window, WM_USER + 5, 0, 0);
  PostQuitMessage(7);
  MSG msg{};
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0)) << "posted messages come first";
  EXPECT_EQ(msg.message, WM_USER + 5u);
  PostQuitMessage(7);
  EXPECT_FALSE(GetMessage(&msg, window, WM_USER, WM_USER + 10));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(Queue, PostedMessagesComeBeforeInputAndMouseMovesCoalesce) {
  MSG move{};
  move.hwnd = window;
  move.message = WM_MOUSEMOVE;
  for (int x = 0; x < 4; ++x) {
    move.lParam = MAKELPARAM(x, 0);
    ASSERT_TRUE(win::PostInputMessage(move));
  }
  PostMessage(window, WM_USER + 1, 0, 0);
  std::vector<std::pair<UINT, LPARAM>> seen;
  SetHandler(window, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
    if (m == WM_MOUSEMOVE || m == WM_USER + 1) seen.emplace_back(m, l);
    return false;
  });
  Pump();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, WM_USER + 1u);
  EXPECT_EQ(seen[1].first, WM_MOUSEMOVE);
  EXPECT_EQ(GET_X_LPARAM(seen[1].second), 3) << "only the last move is left";
}

TEST_F(Queue, SendMessageFromAWorkerRunsTheHandlerOnTheWindowThread) {
  const DWORD guiThread = GetCurrentThreadId();
  std::atomic<DWORD> handlerThread{0};
  SetHandler(window, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* result) {
    if (m != WM_USER + 40) return false;
    handlerThread = GetCurrentThreadId();
    *result = static_cast<LRESULT>(w * 2);
    return true;
  });
  auto answer = std::async(std::launch::async, [this] {
    const LRESULT result = SendMessage(window, WM_USER + 40, 21, 0);
    PostMessage(window, WM_USER + 41, 0, 0);
    return result;
  });
  // The window's thread answers while it waits in GetMessage; a timer ends
  // the wait should the answer never come.
  SetTimer(window, 99, 10000, nullptr);
  MSG msg{};
  while (GetMessage(&msg, window, 0, 0)) {
    if (msg.message == WM_USER + 41 || (msg.message == WM_TIMER && msg.wParam == 99)) break;
    DispatchMessage(&msg);
  }
  KillTimer(window, 99);
  EXPECT_EQ(msg.message, WM_USER + 41u);
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(1)), std::future_status::ready);
  EXPECT_EQ(answer.get(), 42);
  EXPECT_EQ(handlerThread.load(), guiThread);
}

TEST(QueueThreads, WorkerThreadQueueAnswersSendsAndThreadMessages) {
  // A worker with a window and a loop of its own; the test thread sends to
  // the worker's window and posts to its thread.
  std::promise<std::pair<HWND, DWORD>> ready;
  std::atomic<DWORD> handlerThread{0};
  std::atomic<int> threadMessages{0};
  std::thread worker([&] {
    HWND w = MakeTopWindow("worker");
    SetHandler(w, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* result) {
      if (m != WM_USER + 50) return false;
      handlerThread = GetCurrentThreadId();
      *result = l + 1;
      return true;
    });
    ready.set_value({w, GetCurrentThreadId()});
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      if (!msg.hwnd && msg.message == WM_USER + 51) ++threadMessages;
      DispatchMessage(&msg);
    }
    DestroyWindow(w);
  });
  auto [w, workerId] = ready.get_future().get();
  EXPECT_EQ(SendMessage(w, WM_USER + 50, 0, 99), 100);
  EXPECT_EQ(handlerThread.load(), workerId);
  EXPECT_NE(workerId, GetCurrentThreadId());
  EXPECT_TRUE(PostThreadMessage(workerId, WM_USER + 51, 0, 0));
  EXPECT_TRUE(PostThreadMessage(workerId, WM_QUIT, 0, 0));
  worker.join();
  EXPECT_EQ(threadMessages.load(), 1);
  EXPECT_FALSE(PostThreadMessage(workerId, WM_USER, 0, 0)) << "the thread has ended";
}

TEST_F(Queue, TimersFireThroughTheQueueUntilKilled) {
  int ticks = 0;
  SetHandler(window, [&](HWND h, UINT m, WPARAM id, LPARAM, LRESULT*) {
    if (m == WM_TIMER && id == 3) {
      if (++ticks == 2) KillTimer(h, 3);
      return true;
    }
    return false;
  });
  ASSERT_EQ(SetTimer(window, 3, 15, nullptr), 3u);
  const auto start = std::chrono::steady_clock::now();
  MSG msg;
  while (ticks < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    GetMessage(&msg, nullptr, 0, 0);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(ticks, 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(25));
  EXPECT_FALSE(KillTimer(window, 3));

  // A thread timer with a procedure: DispatchMessage calls the procedure.
  static int procCalls = 0;
  procCalls = 0;
  const UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++procCalls; });
  ASSERT_NE(id, 0u);
  while (procCalls == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    GetMessage(&msg, nullptr, 0, 0);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(procCalls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Queue, TranslateMessageTypesTheCharacterOfAKey) {
  std::vector<std::pair<UINT, WPARAM>> seen;
  SetHandler(window, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_KEYUP) seen.emplace_back(m, w);
    return false;
  });
  auto key = [this](UINT message, WPARAM vk, DWORD token = 0) {
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = vk;
    m.lPrivate = token;
    win::PostInputMessage(m);
  };
  key(WM_KEYDOWN, 'A');
  key(WM_KEYUP, 'A');
  key(WM_KEYDOWN, VK_SHIFT);
  key(WM_KEYDOWN, 'B');
  key(WM_KEYUP, VK_SHIFT);
  key(WM_KEYDOWN, VK_LEFT);
  // A toolkit event names its own character (a degree sign, byte B0).
  win::InputToken token;
  token.charCode = 0xB0;
  key(WM_KEYDOWN, VK_OEM_3, win::RegisterInputToken(token));
  Pump();
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, 'A'},      {WM_CHAR, 'a'}, {WM_KEYUP, 'A'},      {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, 'B'},      {WM_CHAR, 'B'}, {WM_KEYUP, VK_SHIFT}, {WM_KEYDOWN, VK_LEFT},
      {WM_KEYDOWN, VK_OEM_3}, {WM_CHAR, 0xB0}};
  EXPECT_EQ(seen, expected);
}

TEST_F(Queue, KeyStateFollowsRetrievedMessagesAsyncStateFollowsInput) {
  MSG down{};
  down.hwnd = window;
  down.message = WM_KEYDOWN;
  down.wParam = VK_CONTROL;
  win::PostInputMessage(down);
  EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0) << "pressed now";
  EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "not yet retrieved";
  SHORT seenInHandler = 0;
  SetHandler(window, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_KEYDOWN) seenInHandler = GetKeyState(VK_CONTROL);
    return false;
  });
  Pump();
  EXPECT_LT(seenInHandler, 0);
  MSG up = down;
  up.message = WM_KEYUP;
  win::PostInputMessage(up);
  Pump();
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(Queue, FocusMovesWithKillThenSetAndCaptureReportsItsLoss) {
  HWND a = wintest::MakeChild(window, 1);
  HWND b = wintest::MakeChild(window, 2);
  std::vector<std::tuple<HWND, UINT, WPARAM>> seen;
  for (HWND w : {a, b}) {
    SetHandler(w, [&](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT*) {
      if (m == WM_SETFOCUS || m == WM_KILLFOCUS) seen.emplace_back(h, m, wp);
      if (m == WM_CAPTURECHANGED) seen.emplace_back(h, m, static_cast<WPARAM>(lp));
      return false;
    });
  }
  SetFocus(a);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
  const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
      {a, WM_SETFOCUS, 0},
      {a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b)},
      {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a)},
      {b, WM_KILLFOCUS, 0}};
  EXPECT_EQ(seen, expected);
  seen.clear();
  SetCapture(a);
  SetCapture(b);
  EXPECT_EQ(GetCapture(), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<std::tuple<HWND, UINT, WPARAM>> captures = {
      {a, WM_CAPTURECHANGED, reinterpret_cast<WPARAM>(b)}, {b, WM_CAPTURECHANGED, 0}};
  EXPECT_EQ(seen, captures);
}

}  // namespace
