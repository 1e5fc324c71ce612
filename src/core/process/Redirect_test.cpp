#include "core/process/Redirect.h"

#include "core/process/detail/TestChild.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using uvo::testing::ChildArguments;
using uvo::testing::ChildCommandLine;
using uvo::testing::ScratchFolder;

// Records every call with the time it came.
class Recorder : public uvo::CRedirect {
 public:
  struct Piece {
    std::string text;
    Clock::time_point at;
  };

  ~Recorder() override { Stop(true); }

  bool WaitEnded(int ms = 10000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return ended_ > 0; });
  }
  std::string Output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const Piece& p : output_) all += p.text;
    return all;
  }
  std::vector<Piece> OutputPieces() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
  }
  std::string ErrorOutput() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
  }
  int Ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
  }
  Clock::time_point EndedAt() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endedAt_;
  }
  std::vector<std::string> Started() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }
  bool OnStartingThread() const { return startedOnCaller_; }

 protected:
  void OnStarted(const char* commandLine) override {
    std::lock_guard<std::mutex> lock(mutex_);
    started_.push_back(commandLine);
    startedOnCaller_ = true;
  }
  void OnOutput(const char* text) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      output_.push_back({text, Clock::now()});
    }
    changed_.notify_all();
  }
  void OnErrorOutput(const char* text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ += text;
  }
  void OnEnded() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++ended_;
      endedAt_ = Clock::now();
    }
    changed_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Piece> output_;
  std::string error_;
  std::vector<std::string> started_;
  int ended_ = 0;
  Clock::time_point endedAt_;
  bool startedOnCaller_ = false;
};

bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

TEST(Redirect, OutputArrivesLineByLineWhileTheChildRuns) {
  Recorder run;
  const std::string command = ChildCommandLine("lines 3 300");
  ASSERT_TRUE(run.Start(command));
  EXPECT_TRUE(run.IsRunning());
  EXPECT_EQ(run.Started(), std::vector<std::string>{command});
  ASSERT_TRUE(run.WaitEnded());

  EXPECT_EQ(run.Output(), "line 0\nline 1\nline 2\n");
  const std::vector<Recorder::Piece> pieces = run.OutputPieces();
  ASSERT_EQ(pieces.size(), 3u);  // each line was written alone, 300 ms apart
  EXPECT_EQ(pieces[0].text, "line 0\n");
  EXPECT_GE(pieces[2].at - pieces[0].at, std::chrono::milliseconds(450));
  // The first line came while the child was still writing the others.
  EXPECT_LT(pieces[0].at, run.EndedAt() - std::chrono::milliseconds(450));
  EXPECT_EQ(run.Ended(), 1);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(run.GetExitCode(), 0);
}

TEST(Redirect, MissingProgramReportsUnableToStartAndStartsNothing) {
  for (const std::string& command : {std::string("/no/such/folder/model.exe -i input.dat"),
                                     std::string("kyr-no-such-model input.dat"), std::string("")}) {
    Recorder run;
    EXPECT_FALSE(run.Start(command));
    EXPECT_EQ(run.Output(), "Unable to start " + command + "\n");
    EXPECT_EQ(run.OutputPieces().size(), 1u);
    EXPECT_TRUE(run.Started().empty());
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(run.GetProcessId(), -1);
    run.Stop(false);
    EXPECT_EQ(run.Ended(), 0);
  }
}

TEST(Redirect, NothingRunsBeforeStart) {
  Recorder run;
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(run.GetProcessId(), -1);
  EXPECT_EQ(run.GetExitCode(), -1);
  EXPECT_EQ(run.WriteInput("text"), 0);
  run.Stop(true);
  EXPECT_EQ(run.Ended(), 0);
}

TEST(Redirect, ThousandBytesAtOnceArriveInPiecesOfAtMost256) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"bytes", "1000"})));
  ASSERT_TRUE(run.WaitEnded());
  EXPECT_EQ(run.Output(), std::string(1000, 'x'));
  const auto pieces = run.OutputPieces();
  EXPECT_GE(pieces.size(), 4u);
  for (const auto& piece : pieces) EXPECT_LE(piece.text.size(), 256u);
}

TEST(Redirect, ErrorOutputAndOutputAreKeptApart) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"streams"})));
  ASSERT_TRUE(run.WaitEnded());
  EXPECT_EQ(run.Output(), "out");
  EXPECT_EQ(run.ErrorOutput(), "err\n");
}

TEST(Redirect, StopEndsAChildThatDoesNotEndWithExitCodeOne) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"sleep"})));
  const long pid = run.GetProcessId();
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(run.IsRunning());
  run.Stop(false);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(run.GetExitCode(), 1);
  EXPECT_TRUE(ProcessGone(pid));
  EXPECT_EQ(run.Ended(), 1);
}

TEST(Redirect, AChildIgnoringThePoliteRequestIsKilled) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"stubborn"})));
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (run.Output() != "ready\n" && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(run.Output(), "ready\n");
  const long pid = run.GetProcessId();
  const auto before = Clock::now();
  run.Stop(false);
  EXPECT_GE(Clock::now() - before, std::chrono::milliseconds(400));  // the grace it was given
  EXPECT_EQ(run.GetExitCode(), 1);
  EXPECT_TRUE(ProcessGone(pid));
}

TEST(Redirect, InputReachesTheChildAndItsEndIsAnErrorNotASignal) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"echo"})));
  EXPECT_EQ(run.WriteInput(""), 1);
  EXPECT_EQ(run.WriteInput("first\n"), 1);
  EXPECT_EQ(run.WriteInput(std::string("second")), 1);
  // Closing the input ends the echo; Stop with waiting lets it end by itself.
  run.Stop(true);
  EXPECT_EQ(run.GetExitCode(), 3);
  EXPECT_EQ(run.WriteInput("late"), 0);

  Recorder quick;
  ASSERT_TRUE(quick.Start(ChildArguments({"exit", "0"})));
  ASSERT_TRUE(quick.WaitEnded());
  EXPECT_EQ(quick.WriteInput("nobody reads this"), EPIPE);
}

TEST(Redirect, EchoedInputComesBackAsOutput) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"echo"})));
  EXPECT_EQ(run.WriteInput("abc\n"), 1);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (run.Output() != "abc\n" && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(run.Output(), "abc\n");
}

TEST(Redirect, ExitCodeAndProcessIdOfAFinishedChild) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"exit", "7"})));
  const long pid = run.GetProcessId();
  ASSERT_TRUE(run.WaitEnded());
  EXPECT_FALSE(run.IsRunning());
  EXPECT_EQ(run.GetExitCode(), 7);
  run.Stop(false);
  EXPECT_EQ(run.GetExitCode(), 7);
  EXPECT_EQ(run.GetProcessId(), pid);
}

class WorkingFolder : public ::testing::Test {
 protected:
  std::string ChildFolder(const std::string& folder) {
    Recorder run;
    EXPECT_TRUE(run.Start(ChildArguments({"cwd"}), folder));
    EXPECT_TRUE(run.WaitEnded());
    std::string text = run.Output();
    if (!text.empty()) text.pop_back();
    return text;
  }
  ScratchFolder scratch_;
};

TEST_F(WorkingFolder, TwoCharactersOrMoreAreUsedOneIsIgnored) {
  const std::string here = std::filesystem::current_path().string();
  ASSERT_NE(here, "/");
  EXPECT_EQ(ChildFolder(scratch_.Path()), std::filesystem::canonical(scratch_.Path()).string());
  EXPECT_EQ(ChildFolder("/"), here);
  EXPECT_EQ(ChildFolder(""), here);
}

TEST_F(WorkingFolder, QuotedProgramPathWithBlanksIsOneArgument) {
  const std::string link = scratch_ / "model dir/run model";
  std::filesystem::create_directories(scratch_ / "model dir");
  std::filesystem::create_symlink(uvo::testing::TestProgram(), link);
  Recorder run;
  ASSERT_TRUE(run.Start("\"" + link + "\" " + uvo::testing::kTestChildFlag + " exit 5"));
  ASSERT_TRUE(run.WaitEnded());
  EXPECT_EQ(run.GetExitCode(), 5);
}

TEST(Redirect, ASecondStartReleasesTheFirstChild) {
  Recorder run;
  ASSERT_TRUE(run.Start(ChildArguments({"sleep"})));
  const long first = run.GetProcessId();
  ASSERT_TRUE(run.Start(ChildArguments({"exit", "4"})));
  EXPECT_TRUE(ProcessGone(first));
  EXPECT_NE(run.GetProcessId(), first);
  ASSERT_TRUE(run.WaitEnded());
}

}  // namespace
