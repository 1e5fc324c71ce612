#include "widgets/DateConversions.h"

#include <QDate>
#include <QTime>

#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

const char* const kDayFirst = "dd/MM/yyyy hh:mm";
const char* const kMonthFirst = "MM/dd/yyyy hh:mm";

struct ParseCase {
  const char* name;
  const char* text;
  const char* format;
  // Expected date and time; year kNoDateYear stands for "no date" (1 January,
  // 12:00:00).
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

void PrintTo(const ParseCase& row, std::ostream* os) {
  *os << row.name << " \"" << row.text << '"';
}

constexpr int N = kNoDateYear;

const ParseCase kParseCases[] = {
    // Month names with "-" parts, either order.
    {"DayMonthYear", "15-Jan-2010", kMonthFirst, 2010, 1, 15, 12, 0, 0},
    {"YearMonthDay", "2010-Jan-15", kMonthFirst, 2010, 1, 15, 12, 0, 0},
    // A known year below 32 is taken for the day: these read year first.
    {"ShortYearReadsYearFirst", "15-jan-10", kDayFirst, 2015, 1, 10, 12, 0, 0},
    {"LastCenturyYear", "15-JAN-99", kDayFirst, 1999, 1, 15, 12, 0, 0},
    {"YearFifteen", "15-Jan-15", kDayFirst, 2015, 1, 15, 12, 0, 0},
    {"YearSixteenReadsYearFirst", "15-Jan-16", kDayFirst, 2015, 1, 16, 12, 0, 0},
    {"LastCenturyShortYear", "20-Jan-45", kDayFirst, 1945, 1, 20, 12, 0, 0},
    {"MonthNameWithoutNumbers", "xyz-Jan-abc", kDayFirst, N, 1, 1, 12, 0, 0},
    {"MonthNameBetweenSlashes", "15/Jan/2010", kDayFirst, N, 1, 1, 12, 0, 0},
    // Month names as words, with comma days and times.
    {"AmericanWithAfternoon", "Jan 15, 2010 10:30pm", kDayFirst, 2010, 1, 15, 22, 30, 0},
    {"TimeFirst", "10:30pm Jan 15, 2010", kDayFirst, 2010, 1, 15, 22, 30, 0},
    {"FullMonthName", "15 January 2010", kDayFirst, 2010, 1, 15, 12, 0, 0},
    {"FullMonthWithComma", "December 25, 2010", kMonthFirst, 2010, 12, 25, 12, 0, 0},
    {"YearBeforeMonth", "2010 Jan 15", kDayFirst, 2010, 1, 15, 12, 0, 0},
    {"ExtraSpaces", "  Mar   3,   2012  ", kDayFirst, 2012, 3, 3, 12, 0, 0},
    {"LowerCaseMay", "may 5 2013", kDayFirst, 2013, 5, 5, 12, 0, 0},
    {"Morning", "15 Jan 2010 10:30am", kDayFirst, 2010, 1, 15, 10, 30, 0},
    {"NoonPm", "15 Jan 2010 12:15pm", kDayFirst, 2010, 1, 15, 12, 15, 0},
    {"SeparatePm", "15 Jan 2010 10:30 pm", kDayFirst, 2010, 1, 15, 22, 30, 0},
    {"Seconds", "15 Jan 2010 10:30:45", kDayFirst, 2010, 1, 15, 10, 30, 45},
    {"SecondsWithPm", "Dec 25, 2010 11:59:59pm", kDayFirst, 2010, 12, 25, 23, 59, 59},
    {"EveningShortHour", "15-Jan-2010 7:05pm", kDayFirst, 2010, 1, 15, 19, 5, 0},
    {"LateEvening", "Sep 1, 2011 23:59", kDayFirst, 2011, 9, 1, 23, 59, 0},
    {"HourWithoutMinutes", "15 Jan 2010 10pm", kDayFirst, 2010, 1, 15, 12, 0, 0},
    {"ImpossibleTime", "15-Jan-2010 25:00", kDayFirst, 2010, 1, 15, 12, 0, 0},
    {"StrayWord", "15-Jan-2010 garbage", kDayFirst, 2010, 1, 15, 12, 0, 0},
    // Numeric dates: the format decides the order; a month above 12 swaps.
    {"DayFirstSwapped", "12/25/2010", kDayFirst, 2010, 12, 25, 12, 0, 0},
    {"MonthFirstSwappedMonthLost", "25/12/2010", kMonthFirst, N, 1, 1, 12, 0, 0},
    {"MonthFirst", "12/25/2010", kMonthFirst, 2010, 12, 25, 12, 0, 0},
    {"DayFirst", "25/12/2010", kDayFirst, 2010, 12, 25, 12, 0, 0},
    {"AmbiguousDayFirst", "03/04/2010", kDayFirst, 2010, 4, 3, 12, 0, 0},
    {"AmbiguousMonthFirst", "03/04/2010 08:15", kMonthFirst, 2010, 3, 4, 8, 15, 0},
    {"ShortYear", "1/2/03", kMonthFirst, 2003, 1, 2, 12, 0, 0},
    {"LeapDay", "2/29/2012", kMonthFirst, 2012, 2, 29, 12, 0, 0},
    // Incomplete and impossible dates.
    {"Empty", "", kDayFirst, N, 1, 1, 12, 0, 0},
    {"Blanks", "   ", kDayFirst, N, 1, 1, 12, 0, 0},
    {"Garbage", "garbage", kDayFirst, N, 1, 1, 12, 0, 0},
    {"Words", "hello world foo", kMonthFirst, N, 1, 1, 12, 0, 0},
    {"NoMonth", "15 2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"NoDay", "Jan 2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"NoYear", "Jan 15", kDayFirst, N, 1, 1, 12, 0, 0},
    {"TimeOnly", "10pm", kDayFirst, N, 1, 1, 12, 0, 0},
    {"NotALeapYear", "2/29/2011", kMonthFirst, N, 1, 1, 12, 0, 0},
    {"ThirtyFirstOfFebruary", "31-Feb-2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"DayThirtyTwo", "32-Jan-2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"DayZero", "0/12/2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"MonthAndDayBothAboveTwelve", "13/40/2010", kDayFirst, N, 1, 1, 12, 0, 0},
    {"OnlySeparators", "/ : , -", kDayFirst, N, 1, 1, 12, 0, 0},
};

class ParseDateTimeTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeTest, ReadsTheTextAsTheRulesSay) {
  const ParseCase& c = GetParam();
  QDateTime parsed;
  ASSERT_NO_THROW(parsed =
                      ParseDateTime(QString::fromLatin1(c.text), QString::fromLatin1(c.format)));
  EXPECT_EQ(parsed.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(parsed.date(), QDate(c.year, c.month, c.day));
  EXPECT_EQ(parsed.time(), QTime(c.hour, c.minute, c.second));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseDateTimeTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ParseDateTimeFormatTest, DayComesFirstOnlyWhenItsLetterPrecedesTheMonth) {
  const QString text = QStringLiteral("03/04/2010");
  EXPECT_EQ(ParseDateTime(text, QStringLiteral("d MMM yyyy")).date(), QDate(2010, 4, 3));
  EXPECT_EQ(ParseDateTime(text, QStringLiteral("yyyy-MM-dd")).date(), QDate(2010, 3, 4));
  // "d" alone, without "MM", still puts the day first; neither means month first.
  EXPECT_EQ(ParseDateTime(text, QStringLiteral("d.M.yy")).date(), QDate(2010, 4, 3));
  EXPECT_EQ(ParseDateTime(text, QString()).date(), QDate(2010, 3, 4));
}

struct MonthTokenCase {
  const char* name;
  const char* token;
  int dayIn;
  int yearIn;
  int day;
  int year;
};

void PrintTo(const MonthTokenCase& row, std::ostream* os) { *os << row.name; }

class ParseMonthTokenTest : public ::testing::TestWithParam<MonthTokenCase> {};

TEST_P(ParseMonthTokenTest, SetsDayAndYear) {
  const MonthTokenCase& c = GetParam();
  int day = c.dayIn;
  int year = c.yearIn;
  ParseMonthToken(QString::fromLatin1(c.token), QStringLiteral("jan"), day, year);
  EXPECT_EQ(day, c.day);
  EXPECT_EQ(year, c.year);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, ParseMonthTokenTest,
    ::testing::Values(MonthTokenCase{"DayFirst", "15-Jan-2010", -1, -1, 15, 2010},
                      MonthTokenCase{"YearFirstSwaps", "2010-JAN-15", -1, -1, 15, 2010},
                      MonthTokenCase{"NoDashChangesNothing", "Jan15", 3, 1999, 3, 1999},
                      MonthTokenCase{"DayOnlyKeepsYear", "15-Jan", -1, 2001, 15, 2001},
                      MonthTokenCase{"LoneYearMovesToTheYear", "Jan-2010", 5, -1, -1, 2010},
                      MonthTokenCase{"LastNumberIsTheYear", "1-Jan-2-2011", -1, -1, 1, 2011},
                      MonthTokenCase{"SmallKnownYearSwapsBack", "Jan-5", -1, 7, 7, 5}),
    [](const ::testing::TestParamInfo<MonthTokenCase>& info) {
      return std::string(info.param.name);
    });

TEST(JulianTest, CalendarDatesAndFractions) {
  EXPECT_DOUBLE_EQ(QDateTimeToJulian(QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC)),
                   2451545.0);
  EXPECT_DOUBLE_EQ(QDateTimeToJulian(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)),
                   2451544.5);
  EXPECT_DOUBLE_EQ(QDateTimeToJulian(QDateTime(QDate(2024, 2, 29), QTime(6, 30, 15), Qt::UTC)),
                   2460369.5 + 6.0 / 24 + 30.25 / 1440);
  // Parts of a second are not kept.
  EXPECT_DOUBLE_EQ(QDateTimeToJulian(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1, 999), Qt::UTC)),
                   2451544.5 + 1.0 / 86400);
  EXPECT_EQ(QDateTimeToJulian(QDateTime()), 0.0);

  const QDateTime noon = JulianToQDateTime(2451545.0);
  EXPECT_EQ(noon, QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC));
  EXPECT_EQ(noon.timeSpec(), Qt::UTC);
  EXPECT_EQ(JulianToQDateTime(2451544.5 + 0.25 + 0.0004 / 86400),
            QDateTime(QDate(2000, 1, 1), QTime(6, 0), Qt::UTC));
  EXPECT_EQ(JulianToQDateTime(2451544.5 + 0.0006 / 86400),
            QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 1), Qt::UTC));
  // Rounding up to a whole day wraps to midnight of the same date.
  EXPECT_EQ(JulianToQDateTime(2451545.5 - 2e-9),
            QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(JulianTest, RoundTripsWholeSeconds) {
  for (const QDateTime& value : {QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC),
                                 QDateTime(QDate(2010, 1, 15), QTime(22, 30, 45), Qt::UTC),
                                 QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC)}) {
    EXPECT_EQ(JulianToQDateTime(QDateTimeToJulian(value)), value) << value.toString().toStdString();
  }
}

TEST(PtimeTest, ConvertsWholeSecondsBothWays) {
  using boost::posix_time::ptime;
  const ptime when = boost::posix_time::time_from_string("2010-01-15 22:30:45.123");
  const QDateTime shown = PtimeToQDateTime(when);
  EXPECT_EQ(shown.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(shown.date(), QDate(2010, 1, 15));
  EXPECT_EQ(shown.time(), QTime(22, 30, 45, 0));

  const QDateTime typed(QDate(2010, 1, 15), QTime(22, 30, 45, 678), Qt::LocalTime);
  EXPECT_EQ(QDateTimeToPtime(typed), boost::posix_time::time_from_string("2010-01-15 22:30:45"));

  EXPECT_FALSE(PtimeToQDateTime(ptime(boost::posix_time::not_a_date_time)).isValid());
  EXPECT_FALSE(PtimeToQDateTime(ptime(boost::posix_time::pos_infin)).isValid());
  EXPECT_TRUE(QDateTimeToPtime(QDateTime()).is_not_a_date_time());
  EXPECT_TRUE(QDateTimeToPtime(QDateTime(QDate(1200, 1, 1), QTime(0, 0))).is_not_a_date_time());
  // The value a parse gives for "no date" is not a ptime either.
  EXPECT_TRUE(QDateTimeToPtime(ParseDateTime(QString(), QString())).is_not_a_date_time());
}

}  // namespace
