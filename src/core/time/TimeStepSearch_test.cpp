#include "core/time/TimeStepSearch.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace pt = boost::posix_time;

namespace {

// A time-step record as the dataset time information keeps it.
struct Step {
  pt::time_duration elapsed;
  double min = 0.0;
  double max = 0.0;
};

pt::time_duration Us(long long microseconds) { return pt::microseconds(microseconds); }

class TimeStepSearch : public ::testing::Test {
 protected:
  // Index of the first step not earlier than the key.
  std::ptrdiff_t Find(const pt::time_duration& key) const {
    const auto it = tiLowerBoundTimeStep(steps_.begin(), steps_.end(), key,
                                         [](const Step& s) { return s.elapsed; });
    return it - steps_.begin();
  }

  std::vector<Step> steps_{{Us(0)},        {pt::hours(1)}, {pt::hours(2)},
                           {pt::hours(2)}, {pt::hours(2)}, {pt::hours(5)}};
};

TEST_F(TimeStepSearch, FindsTheFirstStepNotEarlier) {
  EXPECT_EQ(Find(-pt::hours(1)), 0);
  EXPECT_EQ(Find(Us(0)), 0);
  EXPECT_EQ(Find(pt::minutes(30)), 1);
  EXPECT_EQ(Find(pt::hours(1)), 1);
  // Of several steps at the key, the first.
  EXPECT_EQ(Find(pt::hours(2)), 2);
  EXPECT_EQ(Find(pt::hours(3)), 5);
  EXPECT_EQ(Find(pt::hours(5)), 5);
  EXPECT_EQ(Find(pt::hours(5) + Us(9)), 6);
}

TEST_F(TimeStepSearch, StepsJustBeforeTheKeyCountAsReached) {
  // 8 microseconds are about 9.26e-11 days, below the 1e-10 tolerance; 9 are above it.
  EXPECT_EQ(Find(pt::hours(1) + Us(8)), 1);
  EXPECT_EQ(Find(pt::hours(1) + Us(9)), 2);
  EXPECT_EQ(Find(pt::hours(5) + Us(8)), 5);
  // A step after the key is never earlier, however close.
  EXPECT_EQ(Find(pt::hours(1) - Us(1)), 1);
  EXPECT_TRUE(tiStepIsEarlier(Us(0), Us(9)));
  EXPECT_FALSE(tiStepIsEarlier(Us(1), Us(9)));
  EXPECT_FALSE(tiStepIsEarlier(Us(10), Us(9)));
}

TEST(TimeStepSearchEmpty, EmptyRangeGivesTheEnd) {
  const std::vector<Step> none;
  EXPECT_EQ(tiLowerBoundTimeStep(none.begin(), none.end(), pt::hours(1),
                                 [](const Step& s) { return s.elapsed; }),
            none.end());
  const Step* first = nullptr;
  EXPECT_EQ(tiLowerBoundTimeStep(first, first, Us(0), [](const Step& s) { return s.elapsed; }),
            first);
}

}  // namespace
