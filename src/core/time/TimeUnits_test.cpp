#include "core/time/TimeUnits.h"

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "platform/win/OleDate.h"
#include "testing/TestScratch.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::seconds;
using boost::posix_time::time_duration;
using uvo::TimeUnitConverter;
using uvo::TimeUnits_enum;

const TimeUnits_enum kBadUnit = static_cast<TimeUnits_enum>(9);

// Each test that may log gets a log of its own in a scratch folder.
class TimeUnitsLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = scratch_ / "debug.log";
    uvo::UvLog::SetFileNameProvider([path] { return path; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }
  static uvo::UvLog::Messages Logged() { return uvo::UvLog::Instance()->TakeCollected(); }

  uvo::testing::ScratchFolder scratch_;
};

// --- names and sizes ---------------------------------------------------------

struct UnitCase {
  TimeUnits_enum unit;
  const char* text;
  double seconds;
};

void PrintTo(const UnitCase& row, std::ostream* os) { *os << row.text; }

class TimeUnitTableTest : public ::testing::TestWithParam<UnitCase> {};

TEST_P(TimeUnitTableTest, TextBothWaysAndSeconds) {
  const UnitCase& c = GetParam();
  const uvo::TimeUnitsText names;
  EXPECT_STREQ(names.Text(c.unit), c.text);
  EXPECT_EQ(names.Enum(c.text), c.unit);
  EXPECT_EQ(tuSecondsPerUnit(c.unit), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeUnitTableTest,
                         ::testing::Values(UnitCase{uvo::TU_SECONDS, "seconds", 1},
                                           UnitCase{uvo::TU_MINUTES, "minutes", 60},
                                           UnitCase{uvo::TU_HOURS, "hours", 3600},
                                           UnitCase{uvo::TU_DAYS, "days", 86400},
                                           UnitCase{uvo::TU_WEEKS, "weeks", 604800}),
                         [](const auto& info) { return std::string(info.param.text); });

TEST(TimeUnitsText, UnknownValuesAndTextsFallBackToSeconds) {
  const uvo::TimeUnitsText names;
  EXPECT_STREQ(names.Text(kBadUnit), "seconds");
  EXPECT_EQ(names.Enum("fortnights"), uvo::TU_SECONDS);
  EXPECT_EQ(names.Enum("Hours"), uvo::TU_SECONDS);  // texts are lower case
  EXPECT_EQ(names.Enum(""), uvo::TU_SECONDS);
}

TEST_F(TimeUnitsLogTest, UnknownUnitLogsAndCountsAsOneSecond) {
  EXPECT_EQ(tuSecondsPerUnit(kBadUnit), 1.0);
  const auto messages = Logged();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, uvlog::error);
  EXPECT_EQ(messages[0].second, "Error converting time units.");

  // A converter with such a unit goes on as if it were seconds.
  TimeUnitConverter converter(kBadUnit, uvo::TU_MINUTES);
  EXPECT_DOUBLE_EQ(converter.Convert(120), 2.0);
  EXPECT_FALSE(Logged().empty());
}

// --- converting numbers ----------------------------------------------------

struct UnitConvertCase {
  const char* name;
  TimeUnits_enum from;
  TimeUnits_enum to;
  double value;
  double expected;
};

void PrintTo(const UnitConvertCase& row, std::ostream* os) { *os << row.name; }

class TimeUnitConvertTest : public ::testing::TestWithParam<UnitConvertCase> {};

TEST_P(TimeUnitConvertTest, MultipliesByTheFactor) {
  const UnitConvertCase& c = GetParam();
  const TimeUnitConverter converter(c.from, c.to);
  EXPECT_DOUBLE_EQ(converter.Convert(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeUnitConvertTest,
    ::testing::Values(UnitConvertCase{"HoursToMinutes", uvo::TU_HOURS, uvo::TU_MINUTES, 1.5, 90},
                      UnitConvertCase{"DaysToWeeks", uvo::TU_DAYS, uvo::TU_WEEKS, 14, 2},
                      UnitConvertCase{"MinutesToHours", uvo::TU_MINUTES, uvo::TU_HOURS, 90, 1.5},
                      UnitConvertCase{"WeeksToSeconds", uvo::TU_WEEKS, uvo::TU_SECONDS, 1, 604800},
                      UnitConvertCase{"SecondsToDays", uvo::TU_SECONDS, uvo::TU_DAYS, 43200, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeUnitConverter, EqualUnitsLeaveTheNumberAsItIs) {
  const TimeUnitConverter plain;
  EXPECT_EQ(plain.GetFromUnit(), uvo::TU_SECONDS);
  EXPECT_EQ(plain.GetToUnit(), uvo::TU_SECONDS);
  EXPECT_EQ(plain.GetFactor(), 1.0);
  const TimeUnitConverter days(uvo::TU_DAYS, uvo::TU_DAYS);
  EXPECT_EQ(days.GetFactor(), 1.0);
  EXPECT_EQ(days.Convert(0.1), 0.1);
  EXPECT_TRUE(std::isinf(days.Convert(std::numeric_limits<double>::infinity())));
}

TEST(TimeUnitConverter, SettingAUnitComputesTheFactorAgain) {
  TimeUnitConverter converter(uvo::TU_HOURS, uvo::TU_MINUTES);
  EXPECT_DOUBLE_EQ(converter.GetFactor(), 60.0);
  converter.SetToUnit(uvo::TU_DAYS);
  EXPECT_DOUBLE_EQ(converter.Convert(36), 1.5);
  converter.SetFromUnit(uvo::TU_WEEKS);
  EXPECT_DOUBLE_EQ(converter.Convert(2), 14.0);
  converter.SetFromUnit(uvo::TU_DAYS);
  EXPECT_EQ(converter.GetFactor(), 1.0);
}

// --- durations ---------------------------------------------------------------

TEST(TimeUnitConverter, ToDurationLeavesTheConverterInDays) {
  TimeUnitConverter converter(uvo::TU_HOURS, uvo::TU_MINUTES);
  EXPECT_EQ(converter.ToDuration(2), hours(2));
  EXPECT_EQ(converter.GetFromUnit(), uvo::TU_HOURS);
  EXPECT_EQ(converter.GetToUnit(), uvo::TU_DAYS);
  EXPECT_DOUBLE_EQ(converter.Convert(12), 0.5);

  TimeUnitConverter days(uvo::TU_DAYS, uvo::TU_SECONDS);
  EXPECT_EQ(days.ToDuration(1.5), hours(36));
  EXPECT_EQ(days.GetFactor(), 1.0);
}

struct ToValueCase {
  const char* name;
  TimeUnits_enum to;
  double expected;
};

void PrintTo(const ToValueCase& row, std::ostream* os) { *os << row.name; }

class TimeUnitToValueTest : public ::testing::TestWithParam<ToValueCase> {};

TEST_P(TimeUnitToValueTest, ThirtySixHoursInTheToUnit) {
  // The from unit plays no part.
  const TimeUnitConverter converter(uvo::TU_WEEKS, GetParam().to);
  EXPECT_DOUBLE_EQ(converter.ToValue(hours(36)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeUnitToValueTest,
                         ::testing::Values(ToValueCase{"Seconds", uvo::TU_SECONDS, 129600},
                                           ToValueCase{"Minutes", uvo::TU_MINUTES, 2160},
                                           ToValueCase{"Hours", uvo::TU_HOURS, 36},
                                           ToValueCase{"Days", uvo::TU_DAYS, 1.5},
                                           ToValueCase{"Weeks", uvo::TU_WEEKS, 36.0 / 168.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeUnitConverter, SpecialDurationsGiveNoNumber) {
  const TimeUnitConverter minutes(uvo::TU_SECONDS, uvo::TU_MINUTES);
  EXPECT_TRUE(std::isnan(minutes.ToValue(time_duration(boost::posix_time::not_a_date_time))));
  EXPECT_TRUE(std::isinf(minutes.ToValue(time_duration(boost::posix_time::pos_infin))));
}

TEST(TimeUnitConverter, DayCountsBeyondTheSpanRangeGiveNotADateTime) {
  TimeUnitConverter days(uvo::TU_DAYS, uvo::TU_DAYS);
  EXPECT_EQ(days.ToDuration(3615897), hours(24 * 3615897LL));
  EXPECT_EQ(days.ToDuration(-3615897), -hours(24 * 3615897LL));
  EXPECT_TRUE(days.ToDuration(3615898).is_not_a_date_time());
  EXPECT_TRUE(days.ToDuration(-3615898).is_not_a_date_time());
  TimeUnitConverter weeks(uvo::TU_WEEKS, uvo::TU_DAYS);
  EXPECT_TRUE(weeks.ToDuration(516557).is_not_a_date_time());  // 3,615,899 days
  EXPECT_TRUE(weeks.ToDuration(std::nan("")).is_not_a_date_time());
}

// Ten thousand steps of 0.1 s, through every unit, must land on whole
// multiples of 100 ms and come back as the numbers they were made from.
TEST(TimeUnitConverter, TenThousandTenthsOfASecondDoNotDrift) {
  const TimeUnits_enum units[] = {uvo::TU_SECONDS, uvo::TU_MINUTES, uvo::TU_HOURS, uvo::TU_DAYS,
                                  uvo::TU_WEEKS};
  TimeUnitConverter fromSeconds;
  time_duration sum = seconds(0);
  for (int k = 1; k <= 10000; ++k) {
    sum += fromSeconds.ToDuration(0.1);
    const time_duration exact = milliseconds(100LL * k);
    ASSERT_EQ(sum, exact) << k;
    ASSERT_EQ(fromSeconds.ToDuration(k * 0.1), exact) << k;
    for (TimeUnits_enum unit : units) {
      TimeUnitConverter there(uvo::TU_SECONDS, unit);
      const double value = there.ToValue(exact);
      ASSERT_DOUBLE_EQ(value, k / 10.0 / tuSecondsPerUnit(unit)) << k << " in unit " << unit;
      TimeUnitConverter back(unit, uvo::TU_SECONDS);
      ASSERT_DOUBLE_EQ(back.Convert(value), k / 10.0) << k << " in unit " << unit;
      ASSERT_EQ(back.ToDuration(value), exact) << k << " in unit " << unit;
    }
  }
  EXPECT_EQ(sum, seconds(1000));
}

TEST(TuDurationFromDays, ValidSpansOnlyGiveDurations) {
  EXPECT_EQ(tuDurationFromDays(COleDateTimeSpan(1.5)), hours(36));
  EXPECT_EQ(tuDurationFromDays(COleDateTimeSpan(0.0)), seconds(0));
  COleDateTimeSpan invalid(1.0);
  invalid.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_TRUE(tuDurationFromDays(invalid).is_not_a_date_time());
  EXPECT_TRUE(tuDurationFromDays(COleDateTimeSpan(4000000.0)).is_not_a_date_time());
  EXPECT_TRUE(tuDurationFromDays(COleDateTimeSpan(std::nan(""))).is_not_a_date_time());
}

}  // namespace
