#include "core/progress/ProgressBarStack.h"

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/progress/Observer.h"
#include "core/progress/StackableObserverProgressBar.h"
#include "testing/ProgressTestWindows.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Events = std::vector<std::string>;
using uvo::ProgressBarStack;

namespace {

class ProgressBarStackTest : public ::testing::Test {
 protected:
  ProgressBarStack& Stack() { return *ProgressBarStack::Instance(); }
  uvo::testing::ProgressWindows windows_;
};

TEST_F(ProgressBarStackTest, TextListsEveryStageWithItsRoundedPercent) {
  const int a = Stack().Push("A");
  const int b = Stack().Push("B");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  Stack().SetPosition(a, 0.5);
  Stack().SetPosition(b, 0.255);
  EXPECT_EQ(Stack().Text(), "A (50%) | B (26%)");
  EXPECT_EQ(windows_.StatusText(), "A (50%) | B (26%)");
}

TEST_F(ProgressBarStackTest, InnerStageShowsInTheTextButOnlyTheOuterMovesTheControl) {
  const int outer = Stack().Push("Meshing");
  EXPECT_EQ(windows_.Take(), (Events{"range 0-100", "pos 0", "show", "status1: Meshing"}));
  EXPECT_TRUE(Stack().SetPosition(outer, 0.3));
  const int inner = Stack().Push("Paving", 0.01);
  EXPECT_EQ(windows_.Take(), (Events{"pos 30", "status1: Meshing (30%)",  //
                                     "pos 30", "status1: Meshing (30%) | Paving (0%)"}));

  EXPECT_TRUE(Stack().SetPosition(inner, 0.5));
  EXPECT_FALSE(Stack().SetPosition(inner, 0.01));  // below the next threshold, 0.02
  Stack().SetMessage(inner, "Relaxing");
  EXPECT_EQ(windows_.Take(), (Events{"pos 30", "status1: Meshing (30%) | Paving (50%)",  //
                                     "pos 30", "status1: Meshing (30%) | Relaxing (50%)"}));

  Stack().Pop(inner);
  EXPECT_EQ(windows_.Take(), (Events{"pos 30", "status1: Meshing (30%)"}));
  EXPECT_TRUE(::IsWindowVisible(windows_.Control()));
  Stack().Pop(outer);
  EXPECT_EQ(windows_.Take(), (Events{"hide", "clear"}));
  EXPECT_EQ(Stack().Size(), 0);
}

TEST_F(ProgressBarStackTest, StageHandlePopsItsStage) {
  {
    ProgressStackStage outer("Converting", 0.0, 0.1);
    EXPECT_EQ(outer.Index(), 0);
    {
      ProgressStackStage inner("Triangulating");
      EXPECT_EQ(inner.Index(), 1);
      EXPECT_TRUE(inner.SetPosition(0.75));
      EXPECT_EQ(windows_.StatusText(), "Converting (10%) | Triangulating (75%)");
      EXPECT_EQ(windows_.Position(), 10);
    }
    EXPECT_EQ(windows_.StatusText(), "Converting (10%)");
    EXPECT_EQ(Stack().Size(), 1);
  }
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_EQ(windows_.StatusText(), "");
}

// Refused stage indices: one debug line in the program log, nothing else.
struct RefusalCase {
  const char* name;
  std::function<void(ProgressBarStack&)> call;
  const char* logged;
};

void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.name; }

class ProgressBarStackRefusalTest : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }
  uvo::testing::ScratchFolder scratch_;
};

TEST_P(ProgressBarStackRefusalTest, LogsAndChangesNothing) {
  uvo::testing::ProgressWindows windows;
  ProgressBarStack& stack = *ProgressBarStack::Instance();
  if (std::string(GetParam().name) != "TextOfEmptyStack") {
    stack.Push("A");
    stack.Push("B");
  }
  const int size = stack.Size();
  windows.Take();

  GetParam().call(stack);

  EXPECT_EQ(stack.Size(), size);
  EXPECT_TRUE(windows.Take().empty());
  const auto lines = uvo::testing::SplitLines(uvo::testing::ReadFile(scratch_ / "debug.log"));
  ASSERT_EQ(lines.size(), 2u);  // "Start Log", then the refusal
  EXPECT_NE(lines[1].find("[  debug]"), std::string::npos) << lines[1];
  const std::string logged = GetParam().logged;
  ASSERT_GE(lines[1].size(), logged.size());
  EXPECT_EQ(lines[1].substr(lines[1].size() - logged.size()), logged) << lines[1];
}

constexpr char kVoidRefusal[] =
    "]: UV_ENSURE_TRUE_VOID(static_cast<int>(m_stack.size()) > a_idx) failed";

INSTANTIATE_TEST_SUITE_P(
    Indices, ProgressBarStackRefusalTest,
    ::testing::Values(
        RefusalCase{"PopPastTheEnd", [](ProgressBarStack& s) { s.Pop(5); }, kVoidRefusal},
        RefusalCase{"PopNegative", [](ProgressBarStack& s) { s.Pop(-1); }, kVoidRefusal},
        RefusalCase{"SetMessagePastTheEnd", [](ProgressBarStack& s) { s.SetMessage(2, "x"); },
                    kVoidRefusal},
        RefusalCase{"SetPositionPastTheEnd",
                    [](ProgressBarStack& s) { EXPECT_FALSE(s.SetPosition(7, 0.5)); },
                    "]: UV_ENSURE_TRUE(static_cast<int>(m_stack.size()) > a_idx, false) failed"},
        RefusalCase{"TextOfEmptyStack", [](ProgressBarStack& s) { EXPECT_EQ(s.Text(), ""); },
                    "]: UV_ENSURE_TRUE(!m_stack.empty(), \"\") failed"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Observer
// ---------------------------------------------------------------------------

// Records every call, in order.
class RecordingObserver : public uvo::Observer {
 public:
  struct Call {
    std::string what;
    double value = 0.0;
  };
  bool OnProgress(double fraction) override {
    calls.push_back({"progress", fraction});
    return true;
  }
  void OnBeginOperation(const std::string& text) override { calls.push_back({"begin " + text}); }
  void OnEndOperation() override { calls.push_back({"end"}); }
  void OnMessage(const std::string& text) override { calls.push_back({"message " + text}); }
  void OnRemainingSeconds(double seconds) override { calls.push_back({"remaining", seconds}); }
  void OnElapsedSeconds(double seconds) override { calls.push_back({"elapsed", seconds}); }
  std::vector<Call> calls;
};

TEST(ObserverTest, PassesOnFractionsThatGrewByMoreThanTwoHundredths) {
  RecordingObserver observer;
  observer.BeginOperation("Paving");
  observer.Progress(0.02);
  observer.Progress(std::nan(""));
  ASSERT_EQ(observer.calls.size(), 1u);
  EXPECT_EQ(observer.calls[0].what, "begin Paving");

  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  observer.Progress(0.021);
  ASSERT_EQ(observer.calls.size(), 4u);
  EXPECT_EQ(observer.calls[1].what, "progress");
  EXPECT_EQ(observer.calls[1].value, 0.021);
  EXPECT_EQ(observer.calls[2].what, "elapsed");
  const double elapsed = observer.calls[2].value;
  EXPECT_GE(elapsed, 0.005);
  EXPECT_LT(elapsed, 5.0);
  EXPECT_EQ(observer.calls[3].what, "remaining");
  EXPECT_DOUBLE_EQ(observer.calls[3].value, (1.0 - 0.021) * elapsed / 0.021);

  observer.Progress(0.041);  // not more than 0.02 above 0.021
  EXPECT_EQ(observer.calls.size(), 4u);
  observer.Progress(0.5);
  EXPECT_EQ(observer.calls.size(), 7u);
  observer.SetMessage("Smoothing");
  EXPECT_EQ(observer.calls.back().what, "message Smoothing");
}

TEST(ObserverTest, EndStopsTheClockAndBeginRestartsTheThrottle) {
  RecordingObserver observer;
  auto lastElapsed = [&observer] {
    EXPECT_EQ(observer.calls[observer.calls.size() - 2].what, "elapsed");
    return observer.calls[observer.calls.size() - 2].value;
  };
  observer.BeginOperation("Triangulating");
  observer.Progress(0.5);
  observer.EndOperation();
  EXPECT_EQ(observer.calls.back().what, "end");
  observer.Progress(0.6);
  const double atEnd = lastElapsed();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  observer.Progress(0.7);
  EXPECT_EQ(lastElapsed(), atEnd);

  // A new operation runs the clock again from zero and passes on 0.03 again.
  const auto beforeBegin = std::chrono::steady_clock::now();
  observer.BeginOperation("Again");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  observer.Progress(0.03);
  const std::chrono::duration<double> sinceBegin = std::chrono::steady_clock::now() - beforeBegin;
  ASSERT_EQ(observer.calls[observer.calls.size() - 3].what, "progress");
  EXPECT_EQ(observer.calls[observer.calls.size() - 3].value, 0.03);
  EXPECT_GE(lastElapsed(), 0.02);
  EXPECT_LE(lastElapsed(), sinceBegin.count());
}

// ---------------------------------------------------------------------------
// Stackable observer
// ---------------------------------------------------------------------------

TEST_F(ProgressBarStackTest, ObserverOperationsBecomeStages) {
  auto mesher = std::make_shared<uvo::StackableObserverProgressBar>();
  auto triangulator = std::make_shared<uvo::StackableObserverProgressBar>();

  mesher->BeginOperation("Meshing");
  mesher->Progress(0.03);
  EXPECT_EQ(windows_.Take(), (Events{"range 0-100", "pos 0", "show", "status1: Meshing",  //
                                     "pos 3", "status1: Meshing (3%)"}));

  triangulator->BeginOperation("Triangulating");
  triangulator->Progress(0.4);
  triangulator->SetMessage("Adding breaklines");
  EXPECT_EQ(windows_.Take(), (Events{"pos 3", "status1: Meshing (3%) | Triangulating (0%)",   //
                                     "pos 3", "status1: Meshing (3%) | Triangulating (40%)",  //
                                     "pos 3", "status1: Meshing (3%) | Adding breaklines (40%)"}));
  triangulator->EndOperation();
  triangulator->EndOperation();  // no stage left: nothing
  EXPECT_FALSE(triangulator->OnProgress(0.9));
  triangulator->OnMessage("ignored");
  EXPECT_EQ(windows_.Take(), (Events{"pos 3", "status1: Meshing (3%)"}));

  mesher->EndOperation();
  EXPECT_EQ(windows_.Take(), (Events{"hide", "clear"}));
}

TEST_F(ProgressBarStackTest, DestroyedObserverLeavesItsStagesOpen) {
  {
    auto observer = std::make_shared<uvo::StackableObserverProgressBar>();
    observer->BeginOperation("Reading");
  }
  EXPECT_EQ(Stack().Size(), 1);
  EXPECT_TRUE(::IsWindowVisible(windows_.Control()));
}

}  // namespace
