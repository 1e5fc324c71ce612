#include "core/process/ProcessPriority.h"

#include <gtest/gtest.h>

namespace {

struct PriorityCase {
  int setting;
  unsigned long priorityClass;
  int niceness;  // meaningful when the class is not 0
};

void PrintTo(const PriorityCase& row, std::ostream* os) { *os << "setting " << row.setting; }

class ProcessPriority : public ::testing::TestWithParam<PriorityCase> {
 protected:
  void TearDown() override { gnSetProcessPriority(6); }
};

TEST_P(ProcessPriority, SettingGivesItsClassAndNiceness) {
  const PriorityCase& c = GetParam();
  gnSetProcessPriority(c.setting);
  EXPECT_EQ(gnGetProcessPriority(), c.setting);
  EXPECT_EQ(gnProcessPriorityClass(), c.priorityClass);
  int niceness = 1000;
  EXPECT_EQ(gnNicenessOfPriorityClass(c.priorityClass, &niceness), c.priorityClass != 0);
  if (c.priorityClass != 0) {
    EXPECT_EQ(niceness, c.niceness);
  } else {
    EXPECT_EQ(niceness, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, ProcessPriority,
                         ::testing::Values(PriorityCase{0, gnRealtimePriorityClass, -20},
                                           PriorityCase{1, gnHighPriorityClass, -10},
                                           PriorityCase{2, gnAboveNormalPriorityClass, -5},
                                           PriorityCase{3, gnNormalPriorityClass, 0},
                                           PriorityCase{4, gnBelowNormalPriorityClass, 5},
                                           PriorityCase{5, gnIdlePriorityClass, 19},
                                           PriorityCase{6, 0, 0}, PriorityCase{-1, 0, 0},
                                           PriorityCase{7, 0, 0}),
                         [](const ::testing::TestParamInfo<PriorityCase>& info) {
                           const int s = info.param.setting;
                           return s < 0 ? std::string("Minus") + std::to_string(-s)
                                        : std::to_string(s);
                         });

TEST(ProcessPriorityStart, NoneUntilSet) { EXPECT_EQ(gnGetProcessPriority(), 6); }

}  // namespace
