#include "controls/Processes.h"

#include <gtest/gtest.h>

#include "core/process/ChildProcess.h"
#include "core/process/ProcessPriority.h"

namespace {

// Waits for the slot's process (or the program slot's) to end.
void WaitForEnd(const GnProcessHandle& process) {
  ASSERT_TRUE(process);
  ASSERT_TRUE(process->Wait(10000)) << "the child should end within seconds";
}

struct SlotCase {
  const char* name;
  bool ownSlot;
};

class PollProcess : public ::testing::TestWithParam<SlotCase> {};

TEST_P(PollProcess, RunningThenEndedOnceThenEmpty) {
  GnProcessHandle own;
  GnProcessHandle* slot = GetParam().ownSlot ? &own : nullptr;
  const int id = gnLaunchProcess("sh -c \"sleep 0.3; exit 7\"", "", false, true, nullptr, -1, slot);
  ASSERT_GT(id, 0);
  const GnProcessHandle process = slot ? own : gnLastLaunchedProcess();

  int code = -5;
  EXPECT_EQ(gnPollProcess(&code, slot), 0);
  EXPECT_EQ(code, uvo::ChildProcess::kStillActive);

  WaitForEnd(process);
  code = -5;
  EXPECT_EQ(gnPollProcess(&code, slot), 1);
  EXPECT_EQ(code, 7);
  if (slot) {
    EXPECT_FALSE(own) << "the slot is emptied";
  }

  code = -5;
  EXPECT_EQ(gnPollProcess(&code, slot), -1);
  EXPECT_EQ(gnPollProcess(nullptr, slot), -1);
  EXPECT_EQ(code, -5) << "an empty slot leaves the exit code alone";
}

TEST_P(PollProcess, KillEndsTheProgramWithTheCode) {
  GnProcessHandle own;
  GnProcessHandle* slot = GetParam().ownSlot ? &own : nullptr;
  ASSERT_GT(gnLaunchProcess("sleep 30", "", false, true, nullptr, -1, slot), 0);
  const GnProcessHandle process = slot ? own : gnLastLaunchedProcess();
  ASSERT_TRUE(process);
  EXPECT_EQ(gnPollProcess(nullptr, slot), 0);
  EXPECT_TRUE(gnKillProcess(3, slot));
  EXPECT_FALSE(process->IsRunning());
  EXPECT_EQ(process->ExitCode(), 3);
  EXPECT_EQ(gnPollProcess(nullptr, slot), -1) << "killing empties the slot";
  EXPECT_FALSE(gnKillProcess(3, slot)) << "nothing left to kill";
}

INSTANTIATE_TEST_SUITE_P(Slots, PollProcess,
                         ::testing::Values(SlotCase{"OwnSlot", true},
                                           SlotCase{"ProgramSlot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PollProcess, ANewLaunchRefillsTheProgramSlotAfterItWasPolledEmpty) {
  ASSERT_GT(gnLaunchProcess("sh -c \"exit 0\"", "", false, true), 0);
  WaitForEnd(gnLastLaunchedProcess());
  EXPECT_EQ(gnPollProcess(nullptr), 1);
  EXPECT_EQ(gnPollProcess(nullptr), -1);
  ASSERT_GT(gnLaunchProcess("sleep 30", "", false, true), 0);
  EXPECT_EQ(gnPollProcess(nullptr), 0) << "the new program is in the slot";
  EXPECT_TRUE(gnKillProcess(1));
}

TEST(KillProcess, AProgramThatHadEndedIsNotKilledButLeavesTheSlot) {
  GnProcessHandle slot;
  ASSERT_GT(gnLaunchProcess("sh -c \"exit 4\"", "", false, true, nullptr, -1, &slot), 0);
  const GnProcessHandle process = slot;
  WaitForEnd(process);
  EXPECT_FALSE(gnKillProcess(9, &slot));
  EXPECT_FALSE(slot);
  EXPECT_EQ(process->ExitCode(), 4) << "the real exit code stays";
}

TEST(StartProcess, StartsWithoutKeepingTheHandle) {
  GnProcessHandle kept;
  ASSERT_GT(gnLaunchProcess("sleep 30", "", false, true, nullptr, -1, nullptr), 0);
  kept = gnLastLaunchedProcess();
  const int id = gnStartProcess("sh -c \"exit 0\"", false);
  EXPECT_GT(id, 0);
  EXPECT_EQ(gnLastLaunchedProcess(), kept) << "the program slot keeps the earlier program";
  EXPECT_EQ(gnStartProcess("kyr-no-such-program --flag", false), 0);
  EXPECT_TRUE(gnKillProcess(1));
}

TEST(RunPriorityClass, FollowsTheRunPrioritySetting) {
  const int saved = gnGetProcessPriority();
  const struct {
    int setting;
    unsigned long priorityClass;
  } cases[] = {{0, gnRealtimePriorityClass},
               {1, gnHighPriorityClass},
               {2, gnAboveNormalPriorityClass},
               {3, gnNormalPriorityClass},
               {4, gnBelowNormalPriorityClass},
               {5, gnIdlePriorityClass},
               {6, 0},
               {-1, 0}};
  for (const auto& c : cases) {
    gnSetProcessPriority(c.setting);
    EXPECT_EQ(gnRunPriorityClass(), c.priorityClass) << c.setting;
  }
  gnSetProcessPriority(saved);
}

}  // namespace
