#include "core/shell/WindowUtilities.h"

#include "core/Services.h"

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/shell/GraphicsServices.h"
#include "core/shell/MainFrameHandle.h"
#include "core/shell/detail/ShellState.h"
#include "platform/win/WindowBackend.h"
#include "testing/RecordingWindow.h"
#include "testing/TestGraphicsWindow.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using uvo::testing::RecordingWindow;

// A main frame that records what it is sent, and a recording message box.
class MainFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::detail::ResetShellState();
    wgSetMainFrameHandle(frame_.Handle());
    frame_.readTextOf = wgAddRecentFileMessage;
    previousBox_ = wgSetMessageBox(
        [this](HWND owner, const std::string& text, const std::string& caption, UINT style) {
          boxes_.emplace_back(owner, text, caption, style);
          return 1;
        });
  }
  void TearDown() override {
    wgSetMessageBox(previousBox_);
    wgSetMainFrameHandle(nullptr);
    uvo::detail::ResetShellState();
  }

  std::vector<UINT> Sent() const {
    std::vector<UINT> messages;
    for (const auto& m : frame_.Messages()) messages.push_back(m.message);
    return messages;
  }

  RecordingWindow frame_{"KYR - harbour.kyr"};
  std::vector<std::tuple<HWND, std::string, std::string, UINT>> boxes_;
  WgMessageBox previousBox_;
};

TEST_F(MainFrame, RecentFileRebuildsTheListThenAddsThePath) {
  frame_.answer = [](UINT message, WPARAM) { return message == wgAddRecentFileMessage ? 5 : 9; };
  EXPECT_EQ(wgAddRecentFile("/data/harbour.kyr"), 5);
  const auto messages = frame_.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, 1085u);
  EXPECT_EQ(messages[0].wParam, 0u);
  EXPECT_EQ(messages[1].message, 1084u);
  EXPECT_EQ(messages[1].text, "/data/harbour.kyr");
}

TEST_F(MainFrame, SameMenuIsSentOnceUnlessForced) {
  EXPECT_EQ(wgSetMainMenu(3, false), 0);
  EXPECT_EQ(wgSetMainMenu(3, false), 0);
  EXPECT_EQ(Sent(), std::vector<UINT>{1130});
  EXPECT_EQ(wgSetMainMenu(3, true), 0);
  EXPECT_EQ(Sent(), (std::vector<UINT>{1130, 1130}));
  EXPECT_EQ(frame_.Messages()[1].wParam, 3u);
}

TEST_F(MainFrame, RefusedMenuKeepsTheCurrentNumber) {
  EXPECT_EQ(wgSetMainMenu(2, false), 0);
  frame_.answer = [](UINT, WPARAM) { return 1; };
  EXPECT_EQ(wgSetMainMenu(1000, false), 1);
  frame_.answer = nullptr;
  EXPECT_EQ(wgSetMainMenu(2, false), 0);
  EXPECT_EQ(Sent(), (std::vector<UINT>{1130, 1130}));  // 2 was still current
}

TEST_F(MainFrame, DynamicToolbarAnswerIsPassedBack) {
  frame_.answer = [](UINT, WPARAM wParam) { return static_cast<LRESULT>(wParam) * 10; };
  EXPECT_EQ(wgSetDynamicToolbar(4), 40);
  EXPECT_EQ(Sent(), std::vector<UINT>{1131});
}

TEST_F(MainFrame, TitleIsReadBeforeItIsSet) {
  char buffer[64];
  wgMainFrameTitle("KYR - estuary.kyr", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "KYR - harbour.kyr");
  wgMainFrameTitle(nullptr, buffer, 4);
  EXPECT_STREQ(buffer, "KYR");
  wgMainFrameTitle("KYR", nullptr, 0);
  char title[16];
  GetWindowText(frame_.Handle(), title, sizeof title);
  EXPECT_STREQ(title, "KYR");
}

TEST_F(MainFrame, ErrorBoxIsOwnedByTheFrameWithTheTitleUpToItsDash) {
  EXPECT_EQ(wgApplicationError("Printer not found."), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], std::make_tuple(frame_.Handle(), std::string("Printer not found."),
                                       std::string("KYR "), MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(MainFrame, ErrorBoxWithoutFrameHasNoOwner) {
  wgSetMainFrameHandle(nullptr);
  wgApplicationError("Printer not found.");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(std::get<0>(boxes_[0]), nullptr);
  EXPECT_EQ(std::get<2>(boxes_[0]), "Application Error");
}

TEST_F(MainFrame, ErrorBoxInQuietModeIsLoggedNotShown) {
  uvo::testing::ScratchFolder logFolder;
  uvo::UvLog::SetFileNameProvider([&] { return logFolder / "debug.log"; });
  uvo::detail::ResetUvLogInstance();
  uvo::QuietModeOn(1);
  EXPECT_EQ(wgApplicationError("Printer not found."), 1);
  uvo::QuietModeOff();
  EXPECT_TRUE(boxes_.empty());
  const auto collected = uvo::UvLog::Instance()->TakeCollected();
  uvo::detail::ResetUvLogInstance();
  uvo::UvLog::SetFileNameProvider(nullptr);
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].second, "Printer not found.");
}

TEST_F(MainFrame, ExitHidesTheFrameAndSetsTheShutDownFlagForGood) {
  ShowWindow(frame_.Handle(), SW_SHOW);
  EXPECT_FALSE(guIsShuttingDown());
  wgHideMainFrameForExit();
  EXPECT_TRUE(guIsShuttingDown());
  EXPECT_FALSE(IsWindowVisible(frame_.Handle()));
  wgSetMainMenu(1, true);
  EXPECT_TRUE(guIsShuttingDown());
}

TEST_F(MainFrame, ClosingSetsTheFlagAndReleasesPaletteAndFonts) {
  std::vector<std::string> steps;
  GuShellHooks hooks;
  hooks.releasePalette = [&] { steps.push_back("palette"); };
  hooks.freeSavedFonts = [&] { steps.push_back("fonts"); };
  {
    kyr::ScopedServices<uvo::core::Services> services;
    guSetShellHooks(hooks);
    wgMainFrameClosing();
  }
  EXPECT_TRUE(guIsShuttingDown());
  EXPECT_EQ(steps, (std::vector<std::string>{"palette", "fonts"}));
}

TEST(GraphicsWindowTitle, SetOnlyWhenTheWindowExists) {
  EXPECT_EQ(guSetGraphicsWindowTitle("ignored"), 0);
  uvo::graphics::test::TestGraphicsWindow window;
  EXPECT_EQ(guSetGraphicsWindowTitle("Plan view"), 0);
  char title[32];
  GetWindowText(window.GetWindowHandle(), title, sizeof title);
  EXPECT_STREQ(title, "Plan view");
}

TEST(EscapeKey, PressedOnlyWhileHeld) {
  win::SetAsyncKeyState(VK_ESCAPE, true);
  EXPECT_TRUE(guEscapePressed());
  win::SetAsyncKeyState(VK_ESCAPE, false);
  EXPECT_FALSE(guEscapePressed());
}

}  // namespace
