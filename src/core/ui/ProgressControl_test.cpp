// The progress display driving the class library's progress bar control.

#include "core/progress/EProgressBar.h"
#include "core/progress/ProgressDisplay.h"
#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/ModalDriverTestApp.h"

#include <gtest/gtest.h>

namespace {

class ProgressControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    // As in the status bar: a hidden child control of a frame.
    ASSERT_TRUE(frame_.CreateEx(0, nullptr, "Frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 60,
                                nullptr, nullptr));
    ASSERT_TRUE(control_.Create(WS_CHILD, CRect(0, 0, 200, 16), &frame_, 1));
    control_.SetRange(0, 10);
    control_.SetPos(7);
    gnSetProgressWindow(control_.GetSafeHwnd());
  }
  void TearDown() override {
    gnSetProgressWindow(nullptr);
    control_.DestroyWindow();
    frame_.DestroyWindow();
  }

  int Lower() const {
    int lower = 0, upper = 0;
    control_.GetRange(lower, upper);
    return lower;
  }
  int Upper() const {
    int lower = 0, upper = 0;
    control_.GetRange(lower, upper);
    return upper;
  }

  CWnd frame_;
  CProgressCtrl control_;
};

TEST_F(ProgressControlTest, BarSetsRangePositionAndVisibility) {
  ASSERT_FALSE(::IsWindowVisible(control_.GetSafeHwnd()));
  {
    uvo::EProgressBar bar;
    bar.BeginStage("Interpolating...", 0.01, 0.25);
    EXPECT_EQ(Lower(), 0);
    EXPECT_EQ(Upper(), 100);
    EXPECT_EQ(control_.GetPos(), 25);
    EXPECT_TRUE(::IsWindowVisible(control_.GetSafeHwnd()));
    bar.SetPosition(0.429);
    EXPECT_EQ(control_.GetPos(), 42);
  }
  EXPECT_FALSE(::IsWindowVisible(control_.GetSafeHwnd()));
}

}  // namespace
