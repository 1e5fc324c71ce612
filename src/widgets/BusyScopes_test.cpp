#include "widgets/BusyScopes.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/feedback/BusyCount.h"
#include "core/feedback/BusySignal.h"

namespace busy_scopes_test {

using uvo::feedback::BusyActionList;
using uvo::feedback::BusyPause;
using uvo::feedback::BusyScope;
using uvo::feedback::BusySignal;

// A busy signal that records the count at every notification; the busy
// count is put back after each test.
class BusyPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = fbBusyCount;
    fbBusyCount = 0;
    m_signal->begin.connect([this](BusyActionList) { m_begins.push_back(fbBusyCount); });
    m_signal->end.connect([this](BusyActionList) { m_ends.push_back(fbBusyCount); });
  }
  void TearDown() override { fbBusyCount = m_saved; }

  std::shared_ptr<BusySignal> m_signal = std::make_shared<BusySignal>();
  std::vector<int> m_begins;  // the count when `begin` came
  std::vector<int> m_ends;    // the count when `end` came
  int m_saved = 0;
};

TEST_F(BusyPauseTest, EndsTheBusyStateAndRestoresTheCountAfterwards) {
  {
    BusyScope outer(false, false, m_signal);
    BusyScope inner(false, false, m_signal);
    ASSERT_EQ(fbBusyCount, 2);
    m_begins.clear();
    {
      BusyPause pause(m_signal);
      EXPECT_EQ(pause.SavedCount(), 2);
      EXPECT_EQ(fbBusyCount, 0);
      // One uncounted scope: begin and end, both at count 0.
      EXPECT_EQ(m_begins, (std::vector<int>{0}));
      EXPECT_EQ(m_ends, (std::vector<int>{0}));

      // Work inside the pause is busy on its own and ends its own feedback.
      {
        BusyScope work(false, false, m_signal);
        EXPECT_EQ(fbBusyCount, 1);
      }
      EXPECT_EQ(fbBusyCount, 0);
      EXPECT_EQ(m_ends, (std::vector<int>{0, 0}));
      m_begins.clear();
    }
    // Two scopes that keep the count: two begins, no end.
    EXPECT_EQ(fbBusyCount, 2);
    EXPECT_EQ(m_begins, (std::vector<int>{1, 2}));
    EXPECT_EQ(m_ends, (std::vector<int>{0, 0}));
  }
  // The original scopes then end the busy state once.
  EXPECT_EQ(fbBusyCount, 0);
  EXPECT_EQ(m_ends, (std::vector<int>{0, 0, 0}));
}

TEST_F(BusyPauseTest, APauseWhileIdleRestoresNothing) {
  {
    BusyPause pause(m_signal);
    EXPECT_EQ(pause.SavedCount(), 0);
    EXPECT_EQ(fbBusyCount, 0);
  }
  EXPECT_EQ(fbBusyCount, 0);
  EXPECT_EQ(m_begins, (std::vector<int>{0}));
  EXPECT_EQ(m_ends, (std::vector<int>{0}));
}

TEST_F(BusyPauseTest, ToolkitScopeCountsOnTheProgramSignal) {
  std::vector<int> begins;
  std::vector<int> ends;
  auto begin = fbGetBusySignal()->begin.connect(
      [&begins](BusyActionList) { begins.push_back(fbBusyCount); });
  auto end =
      fbGetBusySignal()->end.connect([&ends](BusyActionList) { ends.push_back(fbBusyCount); });
  {
    uvo::feedback::QtBusyScope outer;
    {
      uvo::feedback::QtBusyScope inner;
      EXPECT_EQ(fbBusyCount, 2);
    }
    EXPECT_EQ(fbBusyCount, 1);
    EXPECT_TRUE(ends.empty());
  }
  EXPECT_EQ(fbBusyCount, 0);
  EXPECT_EQ(begins, (std::vector<int>{1, 2}));
  EXPECT_EQ(ends, (std::vector<int>{0}));
  begin.disconnect();
  end.disconnect();
}

}  // namespace busy_scopes_test
