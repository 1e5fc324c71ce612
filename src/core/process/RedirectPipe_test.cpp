#include "core/process/RedirectPipe.h"

#include "core/process/detail/TestChild.h"
#include "testing/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

using uvo::testing::ChildArguments;
using uvo::testing::PumpUntil;
using uvo::testing::RecordingWindow;

// Feeds pieces as the reader threads would.
class FedPipe : public uvo::CRedirectPipe {
 public:
  void FeedOutput(const char* text) { OnOutput(text); }
  void FeedError(const char* text) { OnErrorOutput(text); }
  void End() { OnEnded(); }
};

std::vector<std::string> TakeAll(uvo::CRedirectPipe& pipe) {
  std::vector<std::string> lines;
  std::string line;
  while (pipe.TakeLine(line)) lines.push_back(line);
  return lines;
}

bool EndPosted(const RecordingWindow& window) {
  for (const auto& m : window.Messages())
    if (m.wParam == 2) return true;
  return false;
}

TEST(RedirectPipe, PiecesAreCutIntoLinesWithCarriageReturnsAsBlanks) {
  RecordingWindow window;
  FedPipe pipe;
  pipe.SetWindow(window.Handle());
  pipe.FeedOutput("ab");
  EXPECT_EQ(pipe.QueuedLineCount(), 0u);
  pipe.FeedOutput("c\r\nd");
  EXPECT_EQ(TakeAll(pipe), std::vector<std::string>{"abc "});
  EXPECT_EQ(window.WParams(), std::vector<WPARAM>{3});
  EXPECT_EQ(window.Messages()[0].message, uvo::CRedirectPipe::kDefaultMessage);

  pipe.FeedError("e1\ne2\n");
  EXPECT_EQ(TakeAll(pipe), (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{3, 4, 4}));
}

TEST(RedirectPipe, WithoutAWindowLinesAreSplitButNotQueued) {
  FedPipe pipe;
  pipe.FeedOutput("lost\nd");
  EXPECT_EQ(pipe.QueuedLineCount(), 0u);
  RecordingWindow window;
  pipe.SetWindow(window.Handle());
  pipe.FeedOutput("one\n");
  EXPECT_EQ(TakeAll(pipe), std::vector<std::string>{"done"});
}

TEST(RedirectPipe, TheLastPartWithoutLineFeedIsDeliveredAtTheEnd) {
  RecordingWindow window;
  FedPipe pipe;
  pipe.SetWindow(window.Handle());
  pipe.SetMessage(1586);
  pipe.FeedOutput("Run complete");
  pipe.FeedError("warning");
  pipe.End();
  EXPECT_EQ(TakeAll(pipe), (std::vector<std::string>{"Run complete", "warning"}));
  EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{3, 4}));
  PumpUntil([&] { return EndPosted(window); }, 1000);
  EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{3, 4, 2}));
  EXPECT_EQ(window.Messages().back().message, 1586u);

  // Both remainders are empty afterwards.
  pipe.FeedOutput("next\n");
  EXPECT_EQ(TakeAll(pipe), std::vector<std::string>{"next"});
}

TEST(RedirectPipe, AChildRunIsReportedToItsWindowInOrder) {
  RecordingWindow window;
  std::vector<std::string> lines;
  uvo::CRedirectPipe pipe;
  // The window takes each line when it is told, as a run dialog does.
  window.onReceived = [&](const RecordingWindow::Received& r) {
    std::string line;
    if ((r.wParam == 3 || r.wParam == 4) && pipe.TakeLine(line)) lines.push_back(line);
  };
  pipe.SetWindow(window.Handle());
  ASSERT_TRUE(pipe.Start(ChildArguments({"lines", "3", "20"})));
  ASSERT_TRUE(PumpUntil([&] { return EndPosted(window); }));
  EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{1, 3, 3, 3, 2}));
  EXPECT_EQ(lines, (std::vector<std::string>{"line 0", "line 1", "line 2"}));
}

TEST(RedirectPipe, StopWhileAReaderWaitsForTheWindowDoesNotHang) {
  RecordingWindow window;
  uvo::CRedirectPipe pipe;
  pipe.SetWindow(window.Handle());
  ASSERT_TRUE(pipe.Start(ChildArguments({"lines", "50", "0"})));
  // Not pumping: the reader is left waiting in its send to this thread once
  // the child's first line has arrived (however slowly a loaded machine
  // starts the child).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (pipe.QueuedLineCount() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_GE(pipe.QueuedLineCount(), 1u);
  const auto before = std::chrono::steady_clock::now();
  pipe.Stop(false);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
  EXPECT_FALSE(pipe.IsRunning());
  EXPECT_GE(pipe.QueuedLineCount(), 1u);
}

TEST(RedirectPipe, MissingProgramQueuesTheStartFailureAndNoEnd) {
  RecordingWindow window;
  uvo::CRedirectPipe pipe;
  pipe.SetWindow(window.Handle());
  EXPECT_FALSE(pipe.Start("/no/such/model.exe run.dat"));
  EXPECT_EQ(TakeAll(pipe), std::vector<std::string>{"Unable to start /no/such/model.exe run.dat"});
  EXPECT_EQ(window.WParams(), std::vector<WPARAM>{3});
}

TEST(RedirectPipe, KillProcessEndsARunningChildOnlyOnce) {
  uvo::CRedirectPipe pipe;
  ASSERT_TRUE(pipe.Start(ChildArguments({"sleep"})));
  const long pid = pipe.GetProcessId();
  EXPECT_TRUE(uvo::CRedirectPipe::KillProcess(pid));
  EXPECT_FALSE(pipe.IsRunning());
  EXPECT_EQ(pipe.GetExitCode(), 0);
  EXPECT_FALSE(uvo::CRedirectPipe::KillProcess(pid));
  EXPECT_FALSE(uvo::CRedirectPipe::KillProcess(0));
}

}  // namespace
