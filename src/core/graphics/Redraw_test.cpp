#include "core/graphics/Redraw.h"
#include "core/graphics/CurrentDisplayList.h"
#include "core/graphics/DeferredCalls.h"
#include "core/graphics/RefreshPauser.h"
#include "testing/TestGraphicsWindow.h"

#include "platform/win/WindowBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using uvo::EGraphicsWindowRefreshPauser;
using uvo::graphics::test::PumpAll;
using uvo::graphics::test::TakeQueued;
using uvo::graphics::test::TestGraphicsWindow;

namespace {

class RedrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PumpAll();
    window.emplace();
    hwnd = window->GetWindowHandle();
  }
  void TearDown() override {
    PumpAll();
    window.reset();
    PumpAll();
  }

  int QueuedRedraws() { return TakeQueued(hwnd, WM_GRAPHICS_REDRAW); }

  std::optional<TestGraphicsWindow> window;
  HWND hwnd = nullptr;
};

TEST_F(RedrawTest, ABurstOfRequestsIsOneRedraw) {
  for (int i = 0; i < 10; ++i) guRequestRedraw();
  EXPECT_EQ(window->redraws, 0) << "a request never draws at once";
  PumpAll();
  EXPECT_EQ(window->redraws, 1);
}

TEST_F(RedrawTest, NothingIsPostedWhileADisplayListRecords) {
  // The list type belongs to the graphics core; any non-null reference counts.
  int stand_in = 0;
  guCurrentDisplayList = std::shared_ptr<uvo::DISPLIST>(reinterpret_cast<uvo::DISPLIST*>(&stand_in),
                                                        [](uvo::DISPLIST*) {});
  guRequestRedraw();
  guCurrentDisplayList.reset();
  EXPECT_EQ(QueuedRedraws(), 0);
  guRequestRedraw();
  EXPECT_EQ(QueuedRedraws(), 1);
}

TEST_F(RedrawTest, WithoutAMainWindowRequestsAndPausesDoNothing) {
  window.reset();
  guRequestRedraw();
  {
    EGraphicsWindowRefreshPauser pauser;
    pauser.Pause();
  }
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD));
}

TEST_F(RedrawTest, PauseTakesQueuedRequestsAndItsEndPostsOne) {
  for (int i = 0; i < 3; ++i) guRequestRedraw();
  {
    EGraphicsWindowRefreshPauser pauser;
    EXPECT_FALSE(window->IsRefreshPaused()) << "construction alone does not pause";
    pauser.Pause();
    EXPECT_TRUE(window->IsRefreshPaused());
    EXPECT_EQ(QueuedRedraws(), 0);
  }
  EXPECT_FALSE(window->IsRefreshPaused());
  EXPECT_EQ(QueuedRedraws(), 1);
}

TEST_F(RedrawTest, NestedGuardsShareOnePauseThatEndsWithTheOuter) {
  guRequestRedraw();
  {
    EGraphicsWindowRefreshPauser outer;
    outer.Pause();
    {
      EGraphicsWindowRefreshPauser inner;
      inner.Pause();
    }
    EXPECT_TRUE(window->IsRefreshPaused());
    PumpAll();
    EXPECT_EQ(window->redraws, 0);
  }
  EXPECT_EQ(window->pauseCalls, (std::vector<bool>{true, true, false})) << "end steps ran once";
  PumpAll();
  EXPECT_EQ(window->redraws, 1);
}

TEST_F(RedrawTest, AGuardNeverPausedClearsTheFlagAndPostsNothing) {
  { EGraphicsWindowRefreshPauser pauser; }
  EXPECT_EQ(window->pauseCalls, (std::vector<bool>{false}));
  EXPECT_EQ(QueuedRedraws(), 0);
}

TEST_F(RedrawTest, ARedrawAskedForWhileABoxPumpsFollowsThePauseOnce) {
  {
    EGraphicsWindowRefreshPauser pauser;  // what a message box holds
    pauser.Pause();
    guRequestRedraw();
    guRequestRedraw();
    PumpAll();  // the box's own loop hands the requests to the paused window
    EXPECT_EQ(window->redraws, 0);
  }
  PumpAll();
  EXPECT_EQ(window->redraws, 1);
  PumpAll();
  EXPECT_EQ(window->redraws, 1);
}

TEST_F(RedrawTest, HoldingPumpDispatchesOtherMessagesAndPostsOneRedraw) {
  guRequestRedraw();
  guRequestRedraw();
  MSG click{};
  click.hwnd = hwnd;
  click.message = WM_LBUTTONDOWN;
  click.lParam = 0x00140010;
  ASSERT_TRUE(win::PostInputMessage(click));
  win::SetAsyncKeyState(VK_LBUTTON, false);

  guPumpMessagesHoldingRedraws();

  EXPECT_EQ(window->events, (std::vector<std::string>{"click"}));
  EXPECT_FALSE(window->IsRefreshPaused());
  EXPECT_EQ(QueuedRedraws(), 1);
}

TEST_F(RedrawTest, HoldingPumpClearsTheFlagEvenInsideAPause) {
  EGraphicsWindowRefreshPauser pauser;
  pauser.Pause();
  guPumpMessagesHoldingRedraws();
  EXPECT_FALSE(window->IsRefreshPaused());
}

TEST_F(RedrawTest, PumpMessagesKeepsAQuitForTheMainLoop) {
  PostMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
  PostQuitMessage(3);
  guPumpMessages();
  EXPECT_EQ(window->events, (std::vector<std::string>{"click"}));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

// A change-notification receiver written with the connected-check idiom.
struct Receiver {
  void Notify() {
    if (pending.connected()) return;
    pending = guCallAfterQueuedMessages([this] {
      pending.disconnect();
      ++updates;
      if (window) window->events.push_back("update");
    });
  }
  boost::signals2::connection pending;
  int updates = 0;
  TestGraphicsWindow* window = nullptr;
};

TEST_F(RedrawTest, NotificationsBeforeTheDeferredMessageCostOneUpdate) {
  Receiver receiver;
  for (int i = 0; i < 3; ++i) receiver.Notify();
  EXPECT_EQ(receiver.updates, 0);
  PumpAll();
  EXPECT_EQ(receiver.updates, 1);
  receiver.Notify();
  PumpAll();
  EXPECT_EQ(receiver.updates, 2);
}

TEST_F(RedrawTest, DeferredCallsRunBeforeAQueuedRedraw) {
  Receiver receiver;
  receiver.window = &*window;
  guRequestRedraw();
  receiver.Notify();
  PumpAll();
  EXPECT_EQ(window->events, (std::vector<std::string>{"deferred", "update", "redraw"}));
}

TEST_F(RedrawTest, ACallThatStaysConnectedRunsAtEveryDeferredMessage) {
  int runs = 0;
  boost::signals2::scoped_connection kept = guCallAfterQueuedMessages([&runs] { ++runs; });
  PumpAll();
  auto tracked = std::make_shared<int>(0);
  guCallAfterQueuedMessages(
      GuDeferredCallSignal::slot_type([&runs] { runs += 100; }).track_foreign(tracked));
  tracked.reset();  // its callable is skipped from now on
  PumpAll();
  EXPECT_EQ(runs, 2);
}

}  // namespace
