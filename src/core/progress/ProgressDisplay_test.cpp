#include "core/progress/ProgressDisplay.h"

#include "core/progress/EProgressBar.h"
#include "core/progress/EProgressStep.h"
#include "core/progress/ProgressDisplayState.h"
#include "core/progress/Round.h"
#include "testing/ProgressTestWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Events = std::vector<std::string>;
using uvo::EProgressBar;

namespace {

// ---------------------------------------------------------------------------
// Step counter
// ---------------------------------------------------------------------------

struct AdvanceCase {
  const char* name;
  EProgressStep start;
  std::vector<double> positions;
  std::vector<bool> accepted;
};

void PrintTo(const AdvanceCase& row, std::ostream* os) { *os << row.name; }

class AdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceTest, AcceptsPositionsAtTheThresholds) {
  const AdvanceCase& c = GetParam();
  EProgressStep step = c.start;
  double lastAccepted = step.position;
  for (std::size_t i = 0; i < c.positions.size(); ++i) {
    const double x = c.positions[i];
    EXPECT_EQ(step.Advance(x), c.accepted[i]) << "position " << i << " = " << x;
    if (c.accepted[i]) lastAccepted = x;
    EXPECT_EQ(step.position, lastAccepted) << "position " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AdvanceTest,
    ::testing::Values(
        // First position always; then the first at or above 0.02 (within 2^-23
        // relative), 0.03, ...; a jump passes one threshold only.
        AdvanceCase{"HundredthSteps",
                    EProgressStep(0.01, 0.0, 1, 0.0),
                    {0.0, 0.01, 0.0199, 0.0199999999, 0.025, 0.03, 0.5, 0.045, 0.05},
                    {true, false, false, true, false, true, true, false, true}},
        AdvanceCase{"ZeroStepReportsAll",
                    EProgressStep(),
                    {0.0, 0.001, 0.001, 0.5, 0.2},
                    {true, true, true, true, true}},
        AdvanceCase{"GivenCountAndNext",
                    EProgressStep(0.1, 0.3, 4, 0.4),
                    {0.35, 0.4, 0.45, 0.52},
                    {false, true, false, true}}),
    [](const ::testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

TEST(EProgressStepTest, DefaultsAndThresholdAfterFirstPosition) {
  EProgressStep step;
  EXPECT_EQ(step.step, 0.0);
  EXPECT_EQ(step.count, 1);
  EXPECT_EQ(step.next, 0.0);
  EXPECT_EQ(step.position, 0.0);

  EProgressStep hundredths(0.01, 0.0, 1, 0.0);
  ASSERT_TRUE(hundredths.Advance(0.0));
  EXPECT_EQ(hundredths.count, 2);
  EXPECT_DOUBLE_EQ(hundredths.next, 0.02);
}

// ---------------------------------------------------------------------------
// Rounding
// ---------------------------------------------------------------------------

struct RoundCase {
  const char* name;
  double value;
  double rounded;
};

void PrintTo(const RoundCase& row, std::ostream* os) { *os << row.name; }

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, Rounds) {
  const double r = gnRound(GetParam().value);
  EXPECT_EQ(r, GetParam().rounded);
  EXPECT_FALSE(std::signbit(r) && r == 0.0) << "negative zero";
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundTest,
    ::testing::Values(RoundCase{"Zero", 0.0, 0.0}, RoundCase{"SmallNegative", -0.4, 0.0},
                      RoundCase{"HalfUp", 0.5, 1.0}, RoundCase{"HalfDown", -0.5, -1.0},
                      RoundCase{"TwoAndAHalf", 2.5, 3.0}, RoundCase{"Percent", 25.5, 26.0},
                      RoundCase{"BelowHalf", 49.49, 49.0},
                      // From 2147483647 up, halves go to the even neighbour.
                      RoundCase{"LargeHalfToEvenUp", 2147483647.5, 2147483648.0},
                      RoundCase{"LargeHalfToEvenDown", 2147483648.5, 2147483648.0},
                      RoundCase{"LargeNegative", -2147483649.5, -2147483650.0},
                      RoundCase{"LargeFraction", 3e9 + 0.75, 3e9 + 1.0}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Display and progress bars
// ---------------------------------------------------------------------------

class ProgressDisplayTest : public ::testing::Test {
 protected:
  uvo::testing::ProgressWindows windows_;
};

TEST_F(ProgressDisplayTest, BarShowsControlAndTextWithPercent) {
  {
    EProgressBar bar;
    EXPECT_FALSE(bar.Active());
    bar.BeginStage("Interpolating...", 0.01);
    EXPECT_TRUE(bar.Active());
    EXPECT_EQ(windows_.Take(),
              (Events{"range 0-100", "pos 0", "show", "status1: Interpolating... (0%)"}));
    EXPECT_TRUE(::IsWindowVisible(windows_.Control()));

    EXPECT_TRUE(bar.SetPosition(0.0));    // first position of a stage
    EXPECT_FALSE(bar.SetPosition(0.01));  // below the threshold 0.02
    EXPECT_TRUE(bar.SetPosition(0.41));
    EXPECT_TRUE(bar.SetPosition(0.999));  // truncated to 99
    EXPECT_EQ(windows_.Take(), (Events{"pos 41", "status1: Interpolating... (41%)", "pos 99",
                                       "status1: Interpolating... (99%)"}));
  }
  // The destructor ends the stage.
  EXPECT_EQ(windows_.Take(), (Events{"hide", "clear"}));
  EXPECT_FALSE(::IsWindowVisible(windows_.Control()));
  EXPECT_EQ(uvo::detail::ProgressDisplayDepth(), 0);
}

TEST_F(ProgressDisplayTest, PositionWithinTheSamePercentChangesNothing) {
  ASSERT_TRUE(gnReportProgress(0.0, "Reading", progressBegin, false, true));
  ASSERT_TRUE(gnReportProgress(0.41, "Reading", progressPosition, false, true));
  windows_.Take();
  EXPECT_TRUE(gnReportProgress(0.415, "Reading", progressPosition, false, true));
  EXPECT_TRUE(gnReportProgress(0.3, "Reading", progressPosition, false, true));
  EXPECT_TRUE(windows_.Take().empty());
  EXPECT_EQ(windows_.StatusText(), "Reading (41%)");
  // A message event always shows, whatever the percent.
  EXPECT_TRUE(gnReportProgress(0.3, "Writing", progressMessage, false, false));
  EXPECT_EQ(windows_.Take(), (Events{"pos 30", "status1: Writing"}));
  EXPECT_TRUE(gnReportProgress(0.31, "Writing", progressPosition, false, false));
  EXPECT_EQ(windows_.Take(), (Events{"pos 31", "status1: Writing"}));
}

TEST_F(ProgressDisplayTest, NestedBarsShowOnceAndHideWithTheOuterEnd) {
  EProgressBar outer;
  outer.BeginStage("Outer");
  {
    EProgressBar inner;
    inner.BeginStage("Inner", 0.0, 0.25);
    EXPECT_EQ(uvo::detail::ProgressDisplayDepth(), 2);
    inner.EndStage();
    EXPECT_FALSE(inner.Active());
  }  // the destructor of an ended bar reports nothing more
  EXPECT_EQ(uvo::detail::ProgressDisplayDepth(), 1);
  EXPECT_TRUE(::IsWindowVisible(windows_.Control()));
  EXPECT_EQ(windows_.StatusText(), "Inner (25%)");
  outer.EndStage();
  EXPECT_EQ(windows_.Take(), (Events{"range 0-100", "pos 0", "show", "status1: Outer (0%)",  //
                                     "range 0-100", "pos 25", "status1: Inner (25%)",        //
                                     "hide", "clear"}));
}

TEST_F(ProgressDisplayTest, ControlVisibleBeforeStaysVisible) {
  ::ShowWindow(windows_.Control(), SW_SHOW);
  windows_.Take();
  {
    EProgressBar bar;
    bar.BeginStage("Meshing");
  }
  EXPECT_EQ(windows_.Take(), (Events{"range 0-100", "pos 0", "status1: Meshing (0%)", "clear"}));
  EXPECT_TRUE(::IsWindowVisible(windows_.Control()));
}

TEST_F(ProgressDisplayTest, SetMessageShowsTheCurrentPosition) {
  EProgressBar bar;
  bar.BeginStage("Removing duplicate arcs...");
  bar.SetPosition(0.5);
  windows_.Take();
  bar.SetMessage("Paving interior...");
  EXPECT_EQ(windows_.Take(), (Events{"pos 50", "status1: Paving interior... (50%)"}));
  EXPECT_EQ(bar.Stage().message, "Paving interior...");
}

TEST_F(ProgressDisplayTest, WithoutAControlNothingIsTaken) {
  gnSetProgressWindow(nullptr);
  EXPECT_FALSE(gnReportProgress(0.0, "Reading", progressBegin, false, true));
  EXPECT_EQ(uvo::detail::ProgressDisplayDepth(), 0);
  {
    EProgressBar bar;
    bar.BeginStage("Reading");
    EXPECT_TRUE(bar.Active());
  }
  EXPECT_TRUE(windows_.Take().empty());
  // The end that follows a refused begin is ignored as well.
  gnSetProgressWindow(windows_.Control());
  EXPECT_FALSE(gnReportProgress(1.0, "Reading", progressEnd, false, true));
  EXPECT_TRUE(windows_.Take().empty());
}

TEST_F(ProgressDisplayTest, EventsOutsideABeginAreIgnored) {
  EXPECT_FALSE(gnReportProgress(0.5, "x", progressPosition, false, true));
  EXPECT_FALSE(gnReportProgress(0.5, "x", progressMessage, false, true));
  EXPECT_FALSE(gnReportProgress(1.0, "x", progressEnd, false, true));
  EXPECT_TRUE(gnReportProgress(0.0, "x", progressBegin, false, true));
  EXPECT_FALSE(gnReportProgress(0.5, "x", 4, false, true));
  EXPECT_FALSE(gnReportProgress(0.5, "x", -1, false, true));
  windows_.Take();
  // An inactive bar's reports reach the reporter, which takes them while a
  // begin is open.
  EProgressBar idle;
  EXPECT_TRUE(idle.SetPosition(0.6));
  EXPECT_EQ(windows_.Take(), (Events{"pos 60", "status1:  (60%)"}));  // its message is empty
  EXPECT_TRUE(gnReportProgress(1.0, "x", progressEnd, false, true));
}

TEST_F(ProgressDisplayTest, OnlyABeginWithThePumpFlagWorksOffWaitingMessages) {
  constexpr UINT kWaiting = WM_USER + 50;
  ::PostMessage(windows_.Control(), kWaiting, 0, 0);
  EXPECT_TRUE(gnReportProgress(0.0, "a", progressBegin, false, false));
  EXPECT_TRUE(gnReportProgress(0.5, "a", progressPosition, true, false));
  EXPECT_TRUE(gnReportProgress(0.6, "a", progressMessage, true, false));
  EXPECT_TRUE(gnReportProgress(1.0, "a", progressEnd, true, false));
  Events events = windows_.Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "msg " + std::to_string(kWaiting)), 0);

  EProgressBar bar;
  bar.SetPumpMessages(true);
  bar.BeginStage("Pumped");
  EXPECT_EQ(windows_.Take(), (Events{"msg " + std::to_string(kWaiting), "range 0-100", "pos 0",
                                     "show", "status1: Pumped (0%)"}));
}

TEST_F(ProgressDisplayTest, FractionsOutsideZeroToOneAreClamped) {
  ASSERT_TRUE(gnReportProgress(-0.5, "a", progressBegin, false, true));
  EXPECT_EQ(windows_.Position(), 0);
  EXPECT_EQ(windows_.StatusText(), "a (0%)");
  ASSERT_TRUE(gnReportProgress(std::nan(""), "a", progressMessage, false, true));
  EXPECT_EQ(windows_.Position(), 0);
  ASSERT_TRUE(gnReportProgress(1.0000000000000007, "a", progressPosition, false, true));
  EXPECT_EQ(windows_.Position(), 100);
  EXPECT_TRUE(gnReportProgress(1.0, "a", progressEnd, false, true));
}

}  // namespace
