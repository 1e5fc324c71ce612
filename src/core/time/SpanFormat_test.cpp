#include "core/time/SpanFormat.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using boost::posix_time::hours;
using boost::posix_time::microseconds;
using boost::posix_time::minutes;
using boost::posix_time::seconds;
using boost::posix_time::time_duration;

const time_duration kTenDays = hours(10 * 24 + 20) + minutes(30) + seconds(40);

struct SpanCase {
  const char* name;
  time_duration duration;
  const char* pattern;
  const char* text;
  std::int64_t wholeHours;
};

void PrintTo(const SpanCase& row, std::ostream* os) { *os << row.name; }

class TmFormatSpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TmFormatSpanTest, TextAndWholeHours) {
  const SpanCase& c = GetParam();
  EXPECT_EQ(tmFormatSpan(c.duration, c.pattern), c.text);
  EXPECT_EQ(tmWholeHours(c.duration), c.wholeHours);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TmFormatSpanTest,
    ::testing::Values(
        SpanCase{"DaysClock", kTenDays, "%D %H:%M:%S", "10 20:30:40", 260},
        SpanCase{"DaysClockNoSeconds", kTenDays, "%D %H:%M", "10 20:30", 260},
        SpanCase{"MinutesAndSecondsOnly", kTenDays, ":%M:%S", ":30:40", 260},
        SpanCase{"Zero", time_duration(0, 0, 0), "%D %H:%M:%S", "0 00:00:00", 0},
        SpanCase{"HalfSecondRoundsUp", microseconds(59500000), "%D %H:%M:%S", "0 00:01:00", 0},
        SpanCase{"JustBelowHalfSecondRoundsDown", microseconds(59499999), "%D %H:%M:%S",
                 "0 00:00:59", 0},
        SpanCase{"RoundingCarriesIntoTheHour", microseconds(3599500000LL), "%D %H:%M:%S",
                 "0 01:00:00", 1},
        SpanCase{"RoundingCarriesIntoTheDay", hours(24) - microseconds(400000), "%D %H:%M:%S",
                 "1 00:00:00", 24},
        SpanCase{"NegativeShowsItsSignOnTheDays", -(hours(26) + minutes(3)), "%D %H:%M:%S",
                 "-1 02:03:00", -26},
        SpanCase{"NegativeBelowOneHour", -minutes(30), "%D %H:%M", "-0 00:30", 0},
        SpanCase{"NegativeRoundingToZeroHasNoSign", -microseconds(300000), "%D %H:%M:%S",
                 "0 00:00:00", 0},
        SpanCase{"NegativeHalfSecondAwayFromZero", -microseconds(3599500000LL), "%D %H:%M:%S",
                 "-0 01:00:00", -1},
        SpanCase{"ManyDays", hours(24 * 50000) + seconds(1), "%D %H:%M:%S", "50000 00:00:01",
                 1200000},
        SpanCase{"OtherCharactersCopied", kTenDays, "%D days, %X 100%", "10 days, %X 100%", 260},
        SpanCase{"NotADateTime", time_duration(boost::posix_time::not_a_date_time), "%D %H:%M:%S",
                 "not-a-date-time", 0},
        SpanCase{"PlusInfinity", time_duration(boost::posix_time::pos_infin), "%D", "+infinity", 0},
        SpanCase{"MinusInfinity", time_duration(boost::posix_time::neg_infin), "%D", "-infinity",
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
