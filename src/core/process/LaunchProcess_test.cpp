#include "core/process/LaunchProcess.h"

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/process/ChildProcess.h"
#include "core/process/ProcessLauncher.h"
#include "core/process/ProcessPriority.h"
#include "core/process/detail/TestChild.h"
#include "core/shell/MainFrameHandle.h"
#include "testing/RecordingWindow.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/resource.h>

namespace {

using uvo::testing::ChildCommandLine;
using uvo::testing::ReadFile;
using uvo::testing::ScratchFolder;

TEST(LaunchProcess, WaitingGivesTheExitCode) {
  int exitCode = -1;
  const int pid = gnLaunchProcess(ChildCommandLine("exit 7"), "", false, false, &exitCode);
  EXPECT_GT(pid, 0);
  EXPECT_EQ(exitCode, 7);
}

TEST(LaunchProcess, MissingProgramGivesZeroAndLeavesTheExitCode) {
  ScratchFolder logFolder;
  uvo::UvLog::SetFileNameProvider([&] { return logFolder / "debug.log"; });
  uvo::detail::ResetUvLogInstance();
  int exitCode = -1;
  EXPECT_EQ(gnLaunchProcess("/no/such/viewer.exe file.txt", "", false, false, &exitCode), 0);
  EXPECT_EQ(exitCode, -1);
  EXPECT_EQ(gnLaunchProcess("", "", false, true), 0);
  uvo::detail::ResetUvLogInstance();
  uvo::UvLog::SetFileNameProvider(nullptr);
  // Nothing is shown, but the log keeps the trace.
  EXPECT_NE(ReadFile(logFolder / "debug.log").find("Unable to start /no/such/viewer.exe file.txt"),
            std::string::npos);
}

TEST(LaunchProcess, NoWaitKeepsTheHandleInTheSlotAndReplacesTheOldOne) {
  GnProcessHandle slot;
  const int first =
      gnLaunchProcess(ChildCommandLine("exit 2"), "", false, true, nullptr, -1, &slot);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->Id(), first);
  EXPECT_TRUE(slot->Wait(10000));
  EXPECT_EQ(slot->ExitCode(), 2);

  const int second =
      gnLaunchProcess(ChildCommandLine("exit 3"), "", false, true, nullptr, -1, &slot);
  EXPECT_NE(second, first);
  EXPECT_EQ(slot->Id(), second);

  const int own = gnLaunchProcess(ChildCommandLine("exit 4"), "", false, true);
  ASSERT_TRUE(gnLastLaunchedProcess());
  EXPECT_EQ(gnLastLaunchedProcess()->Id(), own);
  EXPECT_TRUE(gnLastLaunchedProcess()->Wait(10000));
  EXPECT_EQ(gnLastLaunchedProcess()->ExitCode(), 4);
}

TEST(LaunchProcess, RunsInTheWorkingFolderAtTheRunPriority) {
  ScratchFolder scratch;
  gnSetProcessPriority(5);
  int exitCode = -1;
  gnLaunchProcess(ChildCommandLine("nice niceness.txt"), scratch.Path(), false, false, &exitCode);
  gnSetProcessPriority(6);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ReadFile(scratch / "niceness.txt"), "19");

  gnLaunchProcess(ChildCommandLine("nice inherited.txt"), scratch.Path(), false, false);
  EXPECT_EQ(ReadFile(scratch / "inherited.txt"), std::to_string(::getpriority(PRIO_PROCESS, 0)));
}

TEST(LaunchProcess, MinimiseFlagMinimisesTheMainFrame) {
  uvo::testing::RecordingWindow frame("KYR");
  wgSetMainFrameHandle(frame.Handle());
  gnLaunchProcess(ChildCommandLine("exit 0"), "", true, false);
  wgSetMainFrameHandle(nullptr);
  EXPECT_TRUE(IsIconic(frame.Handle()));
}

// The program's own launcher is the default process starter.
TEST(LaunchProcess, DefaultLauncherStartsRequestsIntoTheProgramSlot) {
  ScratchFolder scratch;
  GnLaunchRequest request;
  request.program = uvo::testing::TestProgram();
  request.arguments = {uvo::testing::kTestChildFlag, "touch", "made by launcher.txt"};
  request.workingFolder = scratch.Path();
  const long pid = gnLaunchRequest(request);

  ASSERT_GT(pid, 0);
  ASSERT_TRUE(gnLastLaunchedProcess());
  EXPECT_EQ(gnLastLaunchedProcess()->Id(), pid);
  EXPECT_TRUE(gnLastLaunchedProcess()->Wait(10000));
  EXPECT_EQ(ReadFile(scratch / "made by launcher.txt"), "made");
}

}  // namespace
