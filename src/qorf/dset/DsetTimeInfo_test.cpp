#include "qorf/dset/DsetTimeInfo.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/time/Callback.h"

namespace pt = boost::posix_time;
using uvo::DsetTimeInfo;
using uvo::TimeRef;
using uvo::TimeStepInfo;

namespace {

constexpr double kLargestFloat = 3.4028234663852886e38;

DsetTimeInfo HourlySteps() {
  DsetTimeInfo info;
  for (int h = 0; h < 3; ++h) info.AddTimeStep(TimeStepInfo{pt::hours(h), 10.0 * h, 10.0 * h + 5});
  return info;
}

// Zero time six hours after the reference used below.
class FixedZero : public uvo::Callback {
 public:
  pt::time_duration TimeSinceZero(const pt::ptime& time) override {
    return time - pt::ptime(boost::gregorian::date(2000, 1, 1), pt::hours(6));
  }
};

struct FindCase {
  std::string name;
  pt::time_duration sought;
  unsigned index;
  bool interpolate;
  unsigned next;  // checked when interpolating
  double factor;  // checked when not -1
};

void PrintTo(const FindCase& row, std::ostream* os) { *os << row.name; }

class DsetTimeInfoFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(DsetTimeInfoFind, FindsStepOrBracketingPair) {
  const FindCase& c = GetParam();
  const DsetTimeInfo info = HourlySteps();
  unsigned index = 99;
  unsigned next = 77;
  bool interpolate = !c.interpolate;
  double factor = -1.0;
  info.FindTimeIndex(TimeRef(c.sought), index, interpolate, next, factor);
  EXPECT_EQ(index, c.index);
  EXPECT_EQ(interpolate, c.interpolate);
  if (c.interpolate) {
    EXPECT_EQ(next, c.next);
  } else {
    EXPECT_EQ(next, 77u) << "next is written only when interpolating";
  }
  EXPECT_NEAR(factor, c.factor, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DsetTimeInfoFind,
    ::testing::Values(
        FindCase{"Between", pt::minutes(90), 1, true, 2, 0.5},
        FindCase{"ExactlyOnStep", pt::hours(1), 1, false, 0, 1.0},
        FindCase{"AfterLast", pt::hours(3), 2, false, 0, -1.0},
        FindCase{"BeforeFirst", -pt::hours(1), 0, false, 0, -1.0},
        // A few microseconds short of a step still counts as the step.
        FindCase{"JustShortOfStep", pt::hours(2) - pt::microseconds(3), 2, false, 0, 1.0},
        FindCase{"JustPastStep", pt::hours(1) + pt::microseconds(2), 1, false, 0, 1.0}),
    [](const auto& info) { return info.param.name; });

TEST(DsetTimeInfo, FindTimeRangeTakesLaterStepOfPair) {
  const DsetTimeInfo info = HourlySteps();
  unsigned first = 9;
  unsigned last = 9;
  info.FindTimeRange(TimeRef(pt::minutes(30)), TimeRef(pt::minutes(90)), first, last);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 2u);
  info.FindTimeRange(TimeRef(pt::hours(1)), TimeRef(pt::hours(5)), first, last);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(last, 2u);
}

TEST(DsetTimeInfo, FindTimeIndexConvertsThroughReferenceAndZeroTime) {
  std::shared_ptr<uvo::Callback> saved;
  uvo::GetTimeCallback(saved);
  std::shared_ptr<uvo::Callback> held;
  uvo::GetTimeCallback(held, nullptr, true);
  EXPECT_FALSE(held);
  uvo::GetTimeCallback(held, std::make_shared<FixedZero>());
  ASSERT_TRUE(held);

  DsetTimeInfo info = HourlySteps();
  info.SetReferenceTime(pt::ptime(boost::gregorian::date(2000, 1, 1), pt::hours(6)));
  unsigned index = 0;
  unsigned next = 0;
  bool interpolate = false;
  double factor = 0.0;
  // Absolute with a reference: 07:30 is 1.5 hours into the steps.
  info.FindTimeIndex(TimeRef(pt::ptime(boost::gregorian::date(2000, 1, 1), pt::minutes(450))),
                     index, interpolate, next, factor);
  EXPECT_TRUE(interpolate);
  EXPECT_EQ(index, 1u);
  EXPECT_NEAR(factor, 0.5, 1e-12);
  // Relative with a reference: the reference equals the zero time, so 2 h is step 2.
  info.FindTimeIndex(TimeRef(pt::hours(2)), index, interpolate, next, factor);
  EXPECT_FALSE(interpolate);
  EXPECT_EQ(index, 2u);
  // Absolute without a reference: measured from the zero time.
  info.ClearReferenceTime();
  info.FindTimeIndex(TimeRef(pt::ptime(boost::gregorian::date(2000, 1, 1), pt::minutes(390))),
                     index, interpolate, next, factor);
  EXPECT_TRUE(interpolate);
  EXPECT_EQ(index, 0u);
  EXPECT_NEAR(factor, 0.5, 1e-12);

  uvo::GetTimeCallback(held, nullptr, true);
  uvo::GetTimeCallback(held, saved);
  EXPECT_EQ(held, saved);
}

TEST(DsetTimeInfo, NewObjectAndEmptyRanges) {
  DsetTimeInfo info;
  EXPECT_EQ(info.NumTimeSteps(), 0u);
  EXPECT_EQ(info.GetCurrentIndex(), 0u);
  EXPECT_FALSE(info.HasReferenceTime());
  EXPECT_FALSE(info.HasMultipleTimeSteps());
  double lo = 0;
  double hi = 0;
  info.GetOverallMinMax(lo, hi);
  EXPECT_EQ(lo, kLargestFloat);
  EXPECT_EQ(hi, -kLargestFloat);
  info.GetMinMax(4, lo, hi);
  EXPECT_EQ(lo, kLargestFloat);
  EXPECT_EQ(hi, -kLargestFloat);
}

TEST(DsetTimeInfo, CurrentIndexIsClamped) {
  DsetTimeInfo info;
  info.SetCurrentIndex(7);
  EXPECT_EQ(info.GetCurrentIndex(), 0u);
  info = HourlySteps();
  info.SetCurrentIndex(7);
  EXPECT_EQ(info.GetCurrentIndex(), 2u);
  info.SetCurrentIndex(1);
  info.SetTimeSteps({TimeStepInfo{pt::hours(0), 0, 0}});
  EXPECT_EQ(info.GetCurrentIndex(), 0u);
}

TEST(DsetTimeInfo, StepsRangesAndBadIndices) {
  DsetTimeInfo info = HourlySteps();
  EXPECT_TRUE(info.HasMultipleTimeSteps());
  double lo = -1;
  double hi = -1;
  info.GetMinMax(5, lo, hi);
  EXPECT_EQ(lo, -1.0) << "an index past the end leaves the outputs";
  info.SetMinMax(5, 100, 200);  // ignored
  info.SetMinMax(1, -3, 99);
  info.GetMinMax(1, lo, hi);
  EXPECT_EQ(lo, -3.0);
  EXPECT_EQ(hi, 99.0);
  info.GetOverallMinMax(lo, hi);
  EXPECT_EQ(lo, -3.0);
  EXPECT_EQ(hi, 99.0);

  EXPECT_EQ(info.GetTimeStepAt(2).elapsed.Get(), pt::hours(2));
  try {
    info.GetTimeStep(3);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
  }
  EXPECT_THROW(info.GetTimeRef(3), std::out_of_range);
}

TEST(DsetTimeInfo, TimeRefIsAbsoluteOnlyWithReference) {
  DsetTimeInfo info;
  info.AddTimeStep(TimeStepInfo{pt::hours(24), 0, 0});
  EXPECT_EQ(info.GetTimeRef(0).GetRelative(), pt::hours(24));
  EXPECT_THROW(info.GetTimeRef(0).GetAbsolute(), TimeRef::IncorrectType);

  const pt::ptime reference(boost::gregorian::date(2000, 1, 1));
  info.SetReferenceTime(reference);
  EXPECT_EQ(info.GetTimeRef(0).GetAbsolute(), pt::ptime(boost::gregorian::date(2000, 1, 2)));
  std::vector<TimeRef> refs{TimeRef(), TimeRef()};
  info.GetTimeRefs(refs);
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].GetType(), uvo::RT_ABSOLUTE);

  info.ClearReferenceTime();
  EXPECT_FALSE(info.HasReferenceTime());
  EXPECT_EQ(info.GetReferenceTime(), reference) << "the date-time stays";
  EXPECT_EQ(info.GetTimeRef(0).GetType(), uvo::RT_RELATIVE);
}

}  // namespace
