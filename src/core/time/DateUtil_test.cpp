#include "core/time/DateUtil.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <regex>
#include <string>

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/time/detail/DateUtilDetail.h"
#include "testing/TestScratch.h"

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

pt::ptime At(const std::string& text) { return pt::time_from_string(text); }

int CurrentYear() { return static_cast<int>(pt::second_clock::local_time().date().year()); }

// Two digits of the year `ahead` years after the current one.
std::string YearDigits(int ahead) {
  const int yy = (CurrentYear() + ahead) % 100;
  return (yy < 10 ? "0" : "") + std::to_string(yy);
}

// The C locale for the user's regional setting and the C library, and the
// program log in a scratch folder.
class DateUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    QLocale::setDefault(savedLocale_);
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }

  // The error messages written to the program log since the last call.
  uvo::UvLog::Messages TakeLogged() { return uvo::UvLog::Instance()->TakeCollected(); }

  uvo::testing::ScratchFolder scratch_;
  uvo::testing::EnvGuard cLibraryLocale_{"LC_ALL", "C"};
  QLocale savedLocale_;
};

// ---------------------------------------------------------------------------
// Padding

struct PadCase {
  const char* name;
  const char* text;
  const char* padded;
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

class DuPadNumbers : public ::testing::TestWithParam<PadCase> {};

TEST_P(DuPadNumbers, PadsOneDigitNumbers) {
  EXPECT_EQ(duPadNumbers(GetParam().text), GetParam().padded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DuPadNumbers,
    ::testing::Values(PadCase{"DateWithDashes", "2003-1-2", "2003-01-02"},
                      PadCase{"DateAndTime", "1/2/2003 3:04:05", "01/02/2003 03:04:05"},
                      PadCase{"LoneZero", "0", "00"}, PadCase{"TwoZeros", "00", "00"},
                      PadCase{"LeadingZero", "05", "05"}, PadCase{"Year", "2003", "2003"},
                      PadCase{"SignStays", "-5", "-05"},
                      PadCase{"MonthName", "Jan 2, 2003", "Jan 02, 2003"},
                      PadCase{"DottedDate", "2.1.2003", "02.01.2003"},
                      PadCase{"FractionStays", "12:30:45.5", "12:30:45.5"},
                      PadCase{"DottedDateAndFraction", "2.1.2003 3:4:5.5", "02.01.2003 03:04:05.5"},
                      PadCase{"NoDigits", "no digits", "no digits"}, PadCase{"Empty", "", ""},
                      PadCase{"SameDigitEarlier", "10 1", "10 01"},
                      // Too long for an int: the padding ends there.
                      PadCase{"Overflow", "1 99999999999 2", "01 99999999999 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Reading

struct DateParseCase {
  const char* name;
  const char* text;
  const char* pattern;
  const char* expected;  // time_from_string form
};

void PrintTo(const DateParseCase& c, std::ostream* os) { *os << c.name; }

class DuParseDateTime : public DateUtilTest, public ::testing::WithParamInterface<DateParseCase> {};

TEST_P(DuParseDateTime, ReadsTheForm) {
  const DateParseCase& c = GetParam();
  EXPECT_EQ(duParseDateTime(c.text, c.pattern), At(c.expected)) << c.text;
  EXPECT_TRUE(TakeLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DuParseDateTime,
    ::testing::Values(
        // Caller's pattern first, over the regional reader's month-first reading.
        DateParseCase{"CallerPattern", "01/02/2003", "%d/%m/%Y", "2003-02-01 00:00:00"},
        DateParseCase{"CallerPatternFailsOver", "2003-01-02", "%b", "2003-01-02 00:00:00"},
        // Regional reader (C form).
        DateParseCase{"Regional", "1/2/2003 3:04:05", "", "2003-01-02 03:04:05"},
        DateParseCase{"RegionalMonthName", "Jan 2, 2003 15:30", "", "2003-01-02 15:30:00"},
        DateParseCase{"RegionalTimeAlone", "3:04:05", "", "1899-12-30 03:04:05"},
        // ISO reader keeps the fraction.
        DateParseCase{"Iso", "2003-01-02 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"IsoOneDigitFields", "2003-1-2 3:4:5.123456", "",
                      "2003-01-02 03:04:05.123456"},
        // The four-digit-year list.
        DateParseCase{"SlashesYearFirst", "2003/01/02 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"DigitRuns", "20030102 030405", "", "2003-01-02 03:04:05"},
        DateParseCase{"MonthFirstSlashes", "01/02/2003 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"MonthFirstDashes", "01-02-2003 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"DayFirstDots", "13.01.2003 03:04:05.25", "", "2003-01-13 03:04:05.25"},
        DateParseCase{"AbbreviatedDashes", "2003-Jan-02 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"AbbreviatedSlashes", "2003/Jan/02 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"AbbreviatedRun", "2003Jan02 030405", "", "2003-01-02 03:04:05"},
        DateParseCase{"AbbreviatedFirstSlashes", "Jan/02/2003 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"AbbreviatedFirstDashes", "Jan-02-2003 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"AbbreviatedDots", "02.Jan.2003 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"FullNameDashes", "2003-January-02 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"FullNameSlashes", "2003/January/02 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"FullNameRun", "2003January02 030405", "", "2003-01-02 03:04:05"},
        DateParseCase{"FullNameFirstSlashes", "January/02/2003 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"FullNameFirstDashes", "January-02-2003 03:04:05.25", "",
                      "2003-01-02 03:04:05.25"},
        DateParseCase{"FullNameDots", "02.January.2003 03:04:05.25", "", "2003-01-02 03:04:05.25"},
        DateParseCase{"DateIso", "2003-01-02", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateMonthFirst", "01/02/2003", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateMonthFirstDashes", "1-2-2003", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateAbbreviated", "2003-jan-2", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateAbbreviatedRun", "2003Jan02", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateAbbreviatedFirst", "Jan/2/2003", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateFullName", "2003-January-02", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateFullNameRun", "2003January02", "", "2003-01-02 00:00:00"},
        DateParseCase{"DateFullNameFirst", "January-2-2003", "", "2003-01-02 00:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

class DuParseDateTimeRefused : public DateUtilTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(DuParseDateTimeRefused, ReadsNotADateTime) {
  EXPECT_TRUE(duParseDateTime(GetParam(), "").is_not_a_date_time()) << GetParam();
  EXPECT_TRUE(duParseDateTime(GetParam(), "%Y-%m-%d").is_not_a_date_time()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Texts, DuParseDateTimeRefused,
                         ::testing::Values("", "garbage", "2003-01-02 3:04 PM",
                                           "1/2/2003 3:04 a.m.", "1/2/2003 3:04 P.M.",
                                           "Sample 2003-01-02", "2003-01-02 AM", "Nothing: 42"),
                         [](const auto& info) {
                           std::string name = "Case" + std::to_string(info.index);
                           return name;
                         });

TEST_F(DateUtilTest, TwoDigitYearsLieAtMostTwentyYearsAhead) {
  const int y = CurrentYear();
  // "yyMonDD" is a form only the two-digit-year list reads.
  EXPECT_EQ(duParseDateTime(YearDigits(20) + "Jan02", ""), pt::ptime(gr::date(y + 20, 1, 2)));
  EXPECT_EQ(duParseDateTime(YearDigits(21) + "Jan02", ""), pt::ptime(gr::date(y + 21 - 100, 1, 2)));
  EXPECT_EQ(duParseDateTime(YearDigits(21) + "January02", ""),
            pt::ptime(gr::date(y + 21 - 100, 1, 2)));
  // The C-locale date and time form keeps the day and the time of day.
  EXPECT_EQ(
      duParseDateTime("01/02/" + YearDigits(21) + " 03:04:05.5", ""),
      pt::ptime(gr::date(y + 21 - 100, 1, 2), pt::time_duration(3, 4, 5) + pt::milliseconds(500)));
  EXPECT_EQ(duParseDateTime("01/02/" + YearDigits(20) + " 03:04:05.5", ""),
            pt::ptime(gr::date(y + 20, 1, 2), pt::time_duration(3, 4, 5) + pt::milliseconds(500)));
  // The regional reader applies the same rule.
  EXPECT_EQ(duParseDateTime("2-Jan-" + YearDigits(21), ""),
            pt::ptime(gr::date(y + 21 - 100, 1, 2)));
  EXPECT_EQ(duParseDateTime("1/2/" + YearDigits(20) + " 3:04", ""),
            pt::ptime(gr::date(y + 20, 1, 2), pt::time_duration(3, 4, 0)));
}

TEST_F(DateUtilTest, RegionalFormOfTheUserLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Day first in the regional reader...
  EXPECT_EQ(duParseDateTime("02.01.2003 13:14:15", ""), At("2003-01-02 13:14:15"));
  // ...and in the list entry of the user's date and time form, which keeps
  // the two-digit year in this century.
  EXPECT_EQ(duParseDateTime("13.01.03 03:04:05.5", ""), At("2003-01-13 03:04:05"));
}

TEST_F(DateUtilTest, RegionalDateBefore1400GivesTheEarliestDateTime) {
  EXPECT_EQ(duParseDateTime("1/2/1300", ""), At("1400-01-01 00:00:00"));
  const auto logged = TakeLogged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, uvlog::error);
}

TEST_F(DateUtilTest, ParseOleDateTimeLeavesTheOutputOnFailure) {
  pt::ptime value = At("2010-05-06 07:08:09");
  EXPECT_FALSE(duParseOleDateTime(value, "", 0, LOCALE_USER_DEFAULT));
  EXPECT_FALSE(duParseOleDateTime(value, "2003-01-02 03:04:05.5", 0, LOCALE_USER_DEFAULT));
  EXPECT_EQ(value, At("2010-05-06 07:08:09"));
  EXPECT_TRUE(duParseOleDateTime(value, "12/31/1899 18:00", 0, LOCALE_USER_DEFAULT));
  EXPECT_EQ(value, At("1899-12-31 18:00:00"));
}

TEST_F(DateUtilTest, FourDigitListHasThirtyTwoEntries) {
  const auto list = duDateTimePatterns();
  ASSERT_EQ(list.size(), 32u);
  EXPECT_EQ(list[4].pattern, "%m/%d/%Y %H:%M:%S");
  EXPECT_EQ(list[31].pattern, "%m/%d/%Y %H:%M:%S");  // the C form of the user's setting
  EXPECT_EQ(duShortYearPatterns().size(), 14u);
  EXPECT_EQ(duFacetPatternFromPicker("d. MMMM yyyy 'um' h:mm tt"), "%d. %B %Y um %H:%M");
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(DateUtilTest, FormatPtimeWithPatterns) {
  const pt::ptime t = At("2003-01-02 15:04:05.25");
  EXPECT_EQ(duFormatPtime(t, "%Y-%m-%d %H:%M:%S"), "2003-01-02 15:04:05");
  EXPECT_EQ(duFormatPtime(t, "%d-%b-%y %#H:%M"), "02-Jan-03 15:04");
  EXPECT_EQ(duFormatPtime(At("2003-01-02 03:04:05"), "%b %d, %Y %#H:%M:%S"),
            "Jan 02, 2003 3:04:05");
  EXPECT_EQ(duFormatPtime(t, "%#I:%M %p"), "3:04 PM");
  EXPECT_EQ(duFormatPtime(At("2003-01-02 00:30:00"), "%#I:%M %p"), "12:30 AM");
  EXPECT_EQ(duFormatPtime(t, "%H:%M:%S%F"), "15:04:05.250000");
  EXPECT_EQ(duFormatPtime(t, "100%% %#d/%#m"), "100% 2/1");
  EXPECT_EQ(duFormatPtime(pt::ptime(pt::not_a_date_time), "%Y"), "not-a-date-time");
}

TEST_F(DateUtilTest, FormatNowWritesTheWallClock) {
  const pt::ptime before = pt::second_clock::local_time();
  const std::string text = duFormatNow("%Y-%m-%d %H:%M:%S");
  const pt::ptime after = pt::second_clock::local_time();
  ASSERT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << text;
  const pt::ptime now = At(text);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST_F(DateUtilTest, FormatOleInTheRegionalForm) {
  const pt::ptime t = At("2003-01-02 03:04:05");
  EXPECT_EQ(duFormatOle(t, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT), "01/02/2003");
  EXPECT_EQ(duFormatOle(t, VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT), "03:04:05");
  EXPECT_EQ(duFormatOle(t, 0, LOCALE_USER_DEFAULT), "01/02/2003 03:04:05");
  // Special values count as the OLE epoch.
  EXPECT_EQ(duFormatOle(pt::ptime(pt::not_a_date_time), VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT),
            "12/30/1899");
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  EXPECT_EQ(duFormatOle(t, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT), "02/01/2003");
}

// ---------------------------------------------------------------------------
// OLE dates and day values

TEST_F(DateUtilTest, DayValuesAndOleDatesAroundTheEpoch) {
  const pt::ptime before = At("1899-12-29 06:00:00");
  EXPECT_DOUBLE_EQ(duPtimeToOleDays(before), -0.75);
  EXPECT_DOUBLE_EQ(duPtimeToOle(before).m_dt, -1.25);
  const pt::ptime noon = At("1899-12-30 12:00:00");
  EXPECT_DOUBLE_EQ(duPtimeToOleDays(noon), 0.5);
  EXPECT_DOUBLE_EQ(duPtimeToOle(noon).m_dt, 0.5);
  EXPECT_EQ(duPtimeToOle(noon).GetStatus(), COleDateTime::valid);
  EXPECT_EQ(duMakeOleEpoch(), At("1899-12-30 00:00:00"));
}

TEST_F(DateUtilTest, SpecialValues) {
  const COleDateTime ole = duPtimeToOle(pt::ptime(pt::not_a_date_time));
  EXPECT_EQ(ole.m_dt, 0.0);
  EXPECT_EQ(ole.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(duPtimeToOle(pt::ptime(pt::pos_infin)).m_dt, 0.0);
  COleDateTime invalid(5.0);
  invalid.SetStatus(COleDateTime::invalid);
  COleDateTime null(5.0);
  null.SetStatus(COleDateTime::null);
  EXPECT_TRUE(duOleToPtime(invalid).is_not_a_date_time());
  EXPECT_TRUE(duOleToPtime(null).is_not_a_date_time());
  EXPECT_EQ(duFormatOle(pt::ptime(pt::not_a_date_time), 0, LOCALE_USER_DEFAULT), "00:00:00");
  EXPECT_TRUE(std::isnan(duPtimeToOleDays(pt::ptime(pt::not_a_date_time))));
  EXPECT_EQ(duDurationToDays(pt::time_duration(pt::neg_infin)), -HUGE_VAL);
}

class DuOleRoundTrip : public DateUtilTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DuOleRoundTrip, KeepsTheMicroseconds) {
  const pt::ptime t = At(GetParam());
  const COleDateTime ole = duPtimeToOle(t);
  ASSERT_EQ(ole.GetStatus(), COleDateTime::valid);
  // A double holds day values near 9999 only to about 40 microseconds.
  const double resolution = std::max(1.0, std::fabs(ole.m_dt) * 2.3e-16 * 86400e6);
  const pt::time_duration error = duOleToPtime(ole) - t;
  EXPECT_LE(std::abs(error.total_microseconds()), resolution)
      << GetParam() << " came back as " << duOleToPtime(ole);
  EXPECT_TRUE(TakeLogged().empty());
}

// Fractions of half a second and more make the calendar breakdown round up.
INSTANTIATE_TEST_SUITE_P(Times, DuOleRoundTrip,
                         ::testing::Values("2003-01-02 03:04:05", "2003-01-02 03:04:05.25",
                                           "2003-01-02 03:04:05.7", "2003-01-02 23:59:59.999999",
                                           "1899-12-29 06:00:00.7", "1899-12-30 00:00:00.3",
                                           "1400-01-01 00:00:00.5", "9999-12-31 23:59:59.4"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(DateUtilTest, OleDateBefore1400GivesTheEarliestDateTime) {
  EXPECT_EQ(duOleToPtime(COleDateTime(1300, 6, 1, 12, 0, 0)), At("1400-01-01 00:00:00"));
  ASSERT_EQ(TakeLogged().size(), 1u);
  EXPECT_TRUE(duOleToPtime(COleDateTime(-700000.0)).is_not_a_date_time());
}

// ---------------------------------------------------------------------------
// Durations and spans

TEST_F(DateUtilTest, SpanToDurationAddsTheBiasBeforeTruncating) {
  const auto span = [](double seconds) { return COleDateTimeSpan(seconds / 86400.0); };
  EXPECT_EQ(duSpanToDuration(span(1.6)), pt::microseconds(1600000));
  EXPECT_EQ(duSpanToDuration(span(59.6)), pt::microseconds(59600000));
  EXPECT_EQ(duSpanToDuration(span(-1.6)), -pt::microseconds(1599999));
  EXPECT_EQ(duSpanToDuration(COleDateTimeSpan(2.5)), pt::hours(60));
  COleDateTimeSpan invalid(1.0);
  invalid.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_TRUE(duSpanToDuration(invalid).is_not_a_date_time());
  EXPECT_TRUE(duSpanToDuration(COleDateTimeSpan(4e6)).is_not_a_date_time());
}

TEST_F(DateUtilTest, DurationToSpan) {
  EXPECT_EQ(duDurationToSpan(pt::hours(24 * 3615897)).GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(duDurationToSpan(pt::hours(24 * 3615898)).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(duDurationToSpan(-pt::hours(24 * 3615898)).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_DOUBLE_EQ(duDurationToSpan(pt::time_duration(-1, 30, 0)).m_span, -0.0625);
  EXPECT_DOUBLE_EQ(duDurationToSpan(pt::time_duration(60, 0, 0)).m_span, 2.5);
  const COleDateTimeSpan special = duDurationToSpan(pt::time_duration(pt::not_a_date_time));
  EXPECT_EQ(special.m_span, 0.0);
  EXPECT_EQ(special.GetStatus(), COleDateTimeSpan::valid);
  // Back and forth through spans keeps positive durations to the
  // microsecond; the bias toward +infinity may cost negative ones one.
  for (const pt::time_duration d :
       {pt::time_duration(26, 3, 4, 5), pt::time_duration(24 * 1000, 0, 0, 999999),
        pt::time_duration(0, 0, 0, 1), pt::time_duration(24 * 3615897, 0, 0)}) {
    EXPECT_EQ(duSpanToDuration(duDurationToSpan(d)), d) << d;
    EXPECT_LE(std::abs((duSpanToDuration(duDurationToSpan(-d)) + d).total_microseconds()), 1) << -d;
    EXPECT_DOUBLE_EQ(duDurationToDays(d), static_cast<double>(d.total_microseconds()) / 86400e6);
  }
}

TEST_F(DateUtilTest, MakeDurationFromParts) {
  EXPECT_EQ(duMakeDuration(1, 2, 3, 4, 5), pt::time_duration(26, 3, 4, 5));
  // A negative part makes the whole duration negative.
  EXPECT_EQ(duMakeDuration(0, -1, 30, 0, 0), -pt::time_duration(1, 30, 0));
  EXPECT_EQ(duMakeDurationReal(0, 0, 1, 2.75), pt::time_duration(0, 1, 2, 750000));
  EXPECT_EQ(duMakeDurationReal(0, 0, 0, -1.5), -pt::time_duration(0, 0, 1, 500000));
}

// ---------------------------------------------------------------------------
// Date-times from fields

TEST_F(DateUtilTest, MakePtimeCarriesTheTimeOfDay) {
  EXPECT_EQ(duMakePtime(2018, 1, 1, 24, 0, 0, 0), At("2018-01-02 00:00:00"));
  EXPECT_EQ(duMakePtime(2018, 1, 1, 10, 60, 0, 0), At("2018-01-01 11:00:00"));
  EXPECT_EQ(duMakePtime(2018, 1, 1, 10, 20, 30, 40), At("2018-01-01 10:20:30.000040"));
  EXPECT_EQ(duMakePtimeReal(2018, 1, 1, 10, 20, 30.25), At("2018-01-01 10:20:30.25"));
  EXPECT_TRUE(TakeLogged().empty());
}

struct BadDateCase {
  const char* name;
  int year, month, day;
};

void PrintTo(const BadDateCase& c, std::ostream* os) { *os << c.name; }

class DuMakePtimeRefused : public DateUtilTest,
                           public ::testing::WithParamInterface<BadDateCase> {};

TEST_P(DuMakePtimeRefused, GivesTheEarliestDateTimeAndLogs) {
  const BadDateCase& c = GetParam();
  EXPECT_EQ(duMakePtime(c.year, c.month, c.day, 5, 0, 0, 0), At("1400-01-01 00:00:00"));
  const auto logged = TakeLogged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].first, uvlog::error);
  EXPECT_FALSE(logged[0].second.empty());

  pt::ptime value = At("2010-05-06 07:08:09");
  duSetDate(value, c.year, c.month, c.day);
  EXPECT_EQ(value, At("1400-01-01 00:00:00"));
  EXPECT_EQ(TakeLogged().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Dates, DuMakePtimeRefused,
                         ::testing::Values(BadDateCase{"Year1399", 1399, 12, 31},
                                           BadDateCase{"February30", 2018, 2, 30},
                                           BadDateCase{"Month13", 2018, 13, 1},
                                           BadDateCase{"Month0", 2018, 0, 1},
                                           BadDateCase{"Year10000", 10000, 1, 1},
                                           BadDateCase{"HugeMonth", 2018, 65537, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateUtilTest, SetDateKeepsTheTimeOfDay) {
  pt::ptime value = At("2010-05-06 07:08:09.5");
  duSetDate(value, 2020, 2, 29);
  EXPECT_EQ(value, At("2020-02-29 07:08:09.5"));
}

}  // namespace
