#include "core/messages/StatusText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinUser.h"

namespace {

struct Received {
  UINT message;
  WPARAM wParam;
  std::string text;  // "(null)" for lParam 0
};

std::vector<Received>& Inbox() {
  static std::vector<Received> inbox;
  return inbox;
}

LRESULT StatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == gnStatusTextMessage || message == gnStatusTextSecondPaneMessage) {
    const char* text = reinterpret_cast<const char*>(lParam);
    Inbox().push_back({message, wParam, text == nullptr ? "(null)" : text});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class StatusTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &StatusProc;
      wc.lpszClassName = "KyrStatusTextTest";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowEx(0, "KyrStatusTextTest", "frame", WS_OVERLAPPED, 0, 0, 100, 100,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    Inbox().clear();
  }
  void TearDown() override {
    gnSetStatusWindow(nullptr);
    DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(StatusTextTest, NothingIsSentBeforeAWindowIsStored) {
  gnSetStatusText("Reading...", 1);
  gnClearStatusText();
  EXPECT_TRUE(Inbox().empty());
  EXPECT_EQ(gnGetStatusWindow(), nullptr);
}

TEST_F(StatusTextTest, TextsReachTheirPanesWithTheColourFlag) {
  gnSetStatusWindow(window_);
  gnSetStatusText("Reading 5\xB0 grid...", 1);
  gnSetStatusText("No projection", 2, 1);
  gnClearStatusText();
  ASSERT_EQ(Inbox().size(), 3u);
  EXPECT_EQ(Inbox()[0].message, 1324u);
  EXPECT_EQ(Inbox()[0].wParam, 1u);
  EXPECT_EQ(Inbox()[0].text, "Reading 5\xB0 grid...");
  EXPECT_EQ(Inbox()[1].message, 1336u);
  EXPECT_EQ(Inbox()[1].wParam, 2u);
  EXPECT_EQ(Inbox()[1].text, "No projection");
  EXPECT_EQ(Inbox()[2].message, 1324u);
  EXPECT_EQ(Inbox()[2].wParam, 0u);
  EXPECT_EQ(Inbox()[2].text, "(null)");
}

}  // namespace
