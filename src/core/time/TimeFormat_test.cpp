#include "core/time/TimeFormat.h"

#include "core/time/TimeRef.h"
#include "platform/win/OleDate.h"

#include <QDateTime>
#include <QLocale>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::minutes;
using boost::posix_time::ptime;
using boost::posix_time::seconds;
using boost::posix_time::time_duration;
using uvo::TimeFormat;

const ptime kExampleTime(date(2000, 5, 25), hours(15) + minutes(22) + seconds(30));
const time_duration kExampleDuration = hours(10 * 24 + 20) + minutes(30) + seconds(40);

TimeFormat Absolute(int dateFormat, int timeFormat) {
  TimeFormat format;
  format.SetAbsDateTimeFormat(dateFormat, timeFormat);
  return format;
}

TimeFormat Relative(int relFormat, int precision = -1) {
  TimeFormat format;
  format.SetRelTimeFormat(relFormat, precision);
  return format;
}

// The regional forms follow the default locale; each test pins its own.
class LocalePin {
 public:
  explicit LocalePin(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~LocalePin() { QLocale::setDefault(saved_); }
  LocalePin(const LocalePin&) = delete;
  LocalePin& operator=(const LocalePin&) = delete;

 private:
  QLocale saved_;
};

// --- settings ----------------------------------------------------------------

TEST(TimeFormatSettings, DefaultIsRegionalDaysClockWithoutPrecision) {
  const TimeFormat format;
  EXPECT_EQ(format.GetAbsDateFormat(), 0);
  EXPECT_EQ(format.GetAbsTimeFormat(), 0);
  EXPECT_EQ(format.GetRelTimeFormat(), 0);
  EXPECT_EQ(format.GetPrecision(), -1);
  EXPECT_EQ(format.GetFacetPattern(0), "");
  EXPECT_EQ(format.GetQtPattern(0), "");
}

TEST(TimeFormatSettings, OneRegionalHalfIsRefusedAndChangesNothing) {
  TimeFormat format = Absolute(3, 2);
  EXPECT_THROW(format.SetAbsDateTimeFormat(3, 0), TimeFormat::InconsistentSettings);
  EXPECT_THROW(format.SetAbsDateTimeFormat(0, 4), TimeFormat::InconsistentSettings);
  EXPECT_EQ(format.GetAbsDateFormat(), 3);
  EXPECT_EQ(format.GetAbsTimeFormat(), 2);
  format.SetAbsDateTimeFormat(0, 0);
  EXPECT_EQ(format.GetAbsDateFormat(), 0);
  EXPECT_EQ(format.GetAbsTimeFormat(), 0);
  try {
    format.SetAbsDateTimeFormat(0, 1);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Inconsistent settings");
  }
}

TEST(TimeFormatSettings, RelativeFormatAndPrecisionStoredAsGiven) {
  TimeFormat format = Relative(9, 42);
  EXPECT_EQ(format.GetRelTimeFormat(), 9);
  EXPECT_EQ(format.GetPrecision(), 42);
}

TEST(TimeFormatSettings, DecimalFormatsAndTheirUnits) {
  const uvo::TimeUnits_enum units[] = {uvo::TU_SECONDS, uvo::TU_SECONDS, uvo::TU_SECONDS,
                                       uvo::TU_SECONDS, uvo::TU_DAYS,    uvo::TU_HOURS,
                                       uvo::TU_MINUTES, uvo::TU_SECONDS};
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(TimeFormat::IsDecimalFormat(Relative(f)), f >= 4) << f;
    EXPECT_EQ(TimeFormat::GetDecimalTimeUnits(Relative(f)), units[f]) << f;
  }
  EXPECT_FALSE(TimeFormat::IsDecimalFormat(Relative(8)));
  EXPECT_EQ(TimeFormat::GetDecimalTimeUnits(Relative(8)), uvo::TU_SECONDS);
}

TEST(TimeFormatSettings, TextsTheUserPicksFrom) {
  const auto dates = TimeFormat::AbsDateFormatTexts();
  ASSERT_EQ(dates.size(), 8u);
  EXPECT_EQ(dates[0], "Regional setting (sets date & time format)");
  EXPECT_EQ(dates[1], "mm/dd/yy");
  EXPECT_EQ(dates[7], "mmm dd, yyyy");
  const auto times = TimeFormat::AbsTimeFormatTexts();
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(times[0], "Regional setting (sets date & time format)");
  EXPECT_EQ(times[1], "hh:mm am/pm");
  EXPECT_EQ(times[4], "HH:mm:ss");
  const auto relative = TimeFormat::RelTimeFormatTexts();
  EXPECT_EQ(relative, (std::vector<std::string>{"days hh:mm:ss", "hours:mm:ss", "days hh:mm",
                                                "hours:mm", "days (decimal)", "hours (decimal)",
                                                "minutes (decimal)", "seconds"}));
}

// --- absolute patterns -------------------------------------------------------

struct PatternCase {
  int value;
  const char* facet;
  const char* picker;
  const char* toolkit;
};

void PrintTo(const PatternCase& row, std::ostream* os) { *os << row.value << " " << row.picker; }

class DatePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DatePatternTest, DatePartOfEachConsumer) {
  const PatternCase& c = GetParam();
  const TimeFormat format = Absolute(c.value, 2);
  EXPECT_EQ(format.GetFacetPattern(1), c.facet);
  EXPECT_EQ(format.GetPattern(1), c.picker);
  EXPECT_EQ(format.GetQtPattern(1), c.toolkit);
  std::string filled = "old";
  format.GetPattern(filled, 0);
  EXPECT_EQ(filled, std::string(c.picker) + " HH:mm");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DatePatternTest,
    ::testing::Values(PatternCase{1, "%m/%d/%y", "MM/dd/yy", "MM/dd/yy"},
                      PatternCase{2, "%d/%m/%y", "dd/MM/yy", "dd/MM/yy"},
                      PatternCase{3, "%m/%d/%Y", "MM/dd/yyyy", "MM/dd/yyyy"},
                      PatternCase{4, "%d/%m/%Y", "dd/MM/yyyy", "dd/MM/yyyy"},
                      PatternCase{5, "%d-%b-%y", "dd-MMM-yy", "dd-MMM-yy"},
                      PatternCase{6, "%d-%b-%Y", "dd-MMM-yyyy", "dd-MMM-yyyy"},
                      PatternCase{7, "%b %d, %Y", "MMM dd, yyyy", "MMM d, yyyy"}),
    [](const auto& info) { return "Date" + std::to_string(info.param.value); });

class TimePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TimePatternTest, TimePartOfEachConsumer) {
  const PatternCase& c = GetParam();
  const TimeFormat format = Absolute(1, c.value);
  EXPECT_EQ(format.GetFacetPattern(2), c.facet);
  EXPECT_EQ(format.GetPattern(2), c.picker);
  EXPECT_EQ(format.GetQtPattern(2), c.toolkit);
  std::string filled = "old";
  format.GetFacetPattern(filled, 0);
  EXPECT_EQ(filled, std::string("%m/%d/%y ") + c.facet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimePatternTest,
    ::testing::Values(PatternCase{1, "%#I:%M %p", "hh:mm tt", "h:mm ap"},
                      PatternCase{2, "%#H:%M", "HH:mm", "hh:mm"},
                      PatternCase{3, "%#I:%M:%S %p", "hh:mm:ss tt", "h:mm:ss ap"},
                      PatternCase{4, "%#H:%M:%S", "HH:mm:ss", "hh:mm:ss"}),
    [](const auto& info) { return "Time" + std::to_string(info.param.value); });

TEST(TimeFormatPatterns, DateAndTimeJoinedByOneBlank) {
  const TimeFormat format = Absolute(7, 4);
  EXPECT_EQ(format.GetFacetPattern(0), "%b %d, %Y %#H:%M:%S");
  EXPECT_EQ(format.GetPattern(0), "MMM dd, yyyy HH:mm:ss");
  EXPECT_EQ(format.GetQtPattern(0), "MMM d, yyyy hh:mm:ss");
  EXPECT_EQ(format.GetPattern(2), "HH:mm:ss");
  EXPECT_EQ(format.GetPattern(5), "MMM dd, yyyy HH:mm:ss");  // any other part: both
}

TEST(TimeFormatPatterns, UnknownAbsoluteFormatThrows) {
  for (const TimeFormat& format : {Absolute(8, 1), Absolute(1, 5), Absolute(-1, 2)}) {
    EXPECT_THROW(format.GetFacetPattern(0), TimeFormat::UnknownFormat);
    EXPECT_THROW(format.GetPattern(1), TimeFormat::UnknownFormat);
    EXPECT_THROW(format.GetQtPattern(2), TimeFormat::UnknownFormat);
    EXPECT_THROW(format.FormatTime(kExampleTime), TimeFormat::UnknownFormat);
  }
}

TEST(TimeFormatPatterns, RegionalPickerPatternIsTheUsersShortDateAndTime) {
  {
    LocalePin pin(QLocale::c());
    const TimeFormat format;
    EXPECT_EQ(format.GetPattern(1), "MM/dd/yyyy");
    EXPECT_EQ(format.GetPattern(2), "HH:mm:ss");
    EXPECT_EQ(format.GetPattern(0), "MM/dd/yyyy HH:mm:ss");
  }
  {
    LocalePin pin(QLocale(QLocale::German, QLocale::Germany));
    const TimeFormat format;
    const std::string date = win::RegionalShortDatePattern(LOCALE_USER_DEFAULT);
    const std::string time = win::RegionalTimePattern(LOCALE_USER_DEFAULT);
    EXPECT_NE(date, "MM/dd/yyyy");
    EXPECT_EQ(format.GetPattern(1), date);
    EXPECT_EQ(format.GetPattern(0), date + " " + time);
  }
}

// --- relative patterns and durations ----------------------------------------

struct RelativeCase {
  int format;
  const char* picker;
  const char* example;  // kExampleDuration, automatic decimals
};

void PrintTo(const RelativeCase& row, std::ostream* os) { *os << row.format << " " << row.picker; }

class RelativeFormatTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeFormatTest, PickerPatternAndExampleText) {
  const RelativeCase& c = GetParam();
  const TimeFormat format = Relative(c.format);
  EXPECT_EQ(format.GetRelativePattern(), c.picker);
  EXPECT_EQ(format.FormatDuration(kExampleDuration), c.example);
  EXPECT_EQ(format.FormatString(uvo::TimeRef(kExampleDuration)), c.example);
}

INSTANTIATE_TEST_SUITE_P(Table, RelativeFormatTest,
                         ::testing::Values(RelativeCase{0, "X HH:mm:ss", "10 20:30:40"},
                                           RelativeCase{1, "XX:mm:ss", "260:30:40"},
                                           RelativeCase{2, "X HH:mm", "10 20:30"},
                                           RelativeCase{3, "XX:mm", "260:30"},
                                           RelativeCase{4, "XXX' days'", "10.85462962963"},
                                           RelativeCase{5, "XXXX' hours'", "260.51111111111"},
                                           RelativeCase{6, "XXXXX' minutes'", "15630.666666667"},
                                           RelativeCase{7, "XXXXXX' seconds'", "937840.0"}),
                         [](const auto& info) {
                           return "Format" + std::to_string(info.param.format);
                         });

struct DurationCase {
  const char* name;
  int format;
  int precision;
  time_duration duration;
  const char* text;
};

void PrintTo(const DurationCase& row, std::ostream* os) { *os << row.name; }

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(FormatDurationTest, Text) {
  const DurationCase& c = GetParam();
  std::string text = "old";
  Relative(c.format, c.precision).FormatDuration(c.duration, text);
  EXPECT_EQ(text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatDurationTest,
    ::testing::Values(
        DurationCase{"HoursWithTwoDecimals", 5, 2, hours(36), "36.00"},
        DurationCase{"HoursAutomatic", 5, -1, hours(36), "36.0"},
        DurationCase{"DaysAutomatic", 4, -1, hours(36), "1.5"},
        DurationCase{"MinutesAutomatic", 6, -1, hours(36), "2160.0"},
        DurationCase{"SecondsAutomatic", 7, -1, hours(36), "129600.0"},
        DurationCase{"DaysThreeDecimals", 4, 3, kExampleDuration, "10.855"},
        DurationCase{"SecondsNoDecimals", 7, 0, kExampleDuration, "937840"},
        DurationCase{"PrecisionIgnoredByClockFormats", 0, 3, kExampleDuration, "10 20:30:40"},
        DurationCase{"ClockRoundsToTheSecond", 0, -1,
                     seconds(59) + boost::posix_time::milliseconds(500), "0 00:01:00"},
        DurationCase{"WholeHoursRoundToTheSecond", 1, -1,
                     hours(2) - boost::posix_time::milliseconds(400), "2:00:00"},
        DurationCase{"ZeroInHours", 3, -1, seconds(0), "0:00"},
        DurationCase{"NegativeDaysClock", 0, -1, -(hours(26) + minutes(3)), "-1 02:03:00"},
        DurationCase{"NegativeWholeHours", 3, -1, -(hours(26) + minutes(3)), "-26:03"},
        DurationCase{"NegativeBelowOneHour", 1, -1, -minutes(30), "-0:30:00"},
        DurationCase{"NegativeDecimal", 5, -1, -hours(36), "-36.0"},
        DurationCase{"NotADateTime", 5, 2, time_duration(boost::posix_time::not_a_date_time),
                     "not-a-date-time"},
        DurationCase{"NotADateTimeClock", 1, -1, time_duration(boost::posix_time::not_a_date_time),
                     "not-a-date-time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeFormatRelative, UnknownFormatThrowsAndClearsThePattern) {
  for (int bad : {8, -1}) {
    const TimeFormat format = Relative(bad);
    std::string pattern = "old";
    EXPECT_THROW(format.GetRelativePattern(pattern), TimeFormat::UnknownFormat);
    EXPECT_EQ(pattern, "");
    try {
      format.FormatDuration(hours(1));
      FAIL() << "no exception for " << bad;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "The display format is for an unknown type.");
    }
  }
}

// --- absolute texts ----------------------------------------------------------

struct TimeCase {
  const char* name;
  int date;
  int time;
  ptime value;
  const char* text;
};

void PrintTo(const TimeCase& row, std::ostream* os) { *os << row.name; }

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, Text) {
  const TimeCase& c = GetParam();
  LocalePin pin(QLocale::c());
  const TimeFormat format = c.date ? Absolute(c.date, c.time) : TimeFormat();
  EXPECT_EQ(format.FormatTime(c.value), c.text);
  std::string text;
  format.FormatString(uvo::TimeRef(c.value), text);
  EXPECT_EQ(text, c.text);
}

const ptime kMorning(date(2003, 1, 2), hours(9) + minutes(5) + seconds(7));

INSTANTIATE_TEST_SUITE_P(
    Table, FormatTimeTest,
    ::testing::Values(
        TimeCase{"MonthDayYear24h", 3, 4, kExampleTime, "05/25/2000 15:22:30"},
        TimeCase{"DayMonthShortYear", 2, 2, kMorning, "02/01/03 9:05"},
        TimeCase{"MonthName12h", 7, 1, kExampleTime, "May 25, 2000 3:22 PM"},
        TimeCase{"MonthNameShortYear12hSeconds", 5, 3, kMorning, "02-Jan-03 9:05:07 AM"},
        TimeCase{"RegionalC", 0, 0, kExampleTime, "05/25/2000 15:22:30"},
        TimeCase{"RegionalMidnight", 0, 0, ptime(date(2000, 5, 25)), "05/25/2000 00:00:00"},
        TimeCase{"RegionalNotADateTime", 0, 0, ptime(boost::posix_time::not_a_date_time),
                 "not-a-date-time"},
        TimeCase{"PatternNotADateTime", 3, 4, ptime(boost::posix_time::not_a_date_time),
                 "not-a-date-time"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeFormatQDateTime, ToolkitPatternOrRegionalShortForm) {
  const QDateTime value(QDate(2000, 5, 25), QTime(15, 22, 30));
  LocalePin pin(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Absolute(6, 2).FormatQDateTime(value), "25-May-2000 15:22");
  EXPECT_EQ(Absolute(7, 3).FormatQDateTime(value), "May 25, 2000 3:22:30 pm");
  std::string text;
  TimeFormat().FormatQDateTime(value, text);
  EXPECT_EQ(text, "5/25/00 3:22 PM");
}

}  // namespace
