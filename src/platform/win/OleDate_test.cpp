#include "platform/win/OleDate.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr double kSecond = 1.0 / 86400.0;

// Pins the default QLocale (the user's regional setting) for one test.
class LocaleGuard {
 public:
  explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(saved_); }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

 private:
  QLocale saved_;
};

SYSTEMTIME Fields(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(s);
  return t;
}

std::string Text(const SYSTEMTIME& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond);
  return buffer;
}

std::string TextOf(DATE value) {
  SYSTEMTIME t{};
  if (!VariantTimeToSystemTime(value, &t)) return "(out of range)";
  return Text(t);
}

// ---------------------------------------------------------------------------
// Calendar fields and DATE values

struct CalendarCase {
  const char* name;
  SYSTEMTIME fields;
  DATE value;
  int dayOfWeek;
};

void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.name; }

class OleCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(OleCalendar, ConvertsBothWays) {
  const CalendarCase& c = GetParam();
  DATE value = 123.0;
  ASSERT_TRUE(SystemTimeToVariantTime(&c.fields, &value));
  EXPECT_NEAR(value, c.value, 1e-9);
  SYSTEMTIME back{};
  ASSERT_TRUE(VariantTimeToSystemTime(c.value, &back));
  EXPECT_EQ(Text(back), Text(c.fields));
  EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek);
  EXPECT_EQ(back.wMilliseconds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, OleCalendar,
    ::testing::Values(CalendarCase{"Epoch", Fields(1899, 12, 30), 0.0, 6},
                      CalendarCase{"EpochNoon", Fields(1899, 12, 30, 12), 0.5, 6},
                      CalendarCase{"DayBeforeEpochMorning", Fields(1899, 12, 29, 6), -1.25, 5},
                      CalendarCase{"Year1900", Fields(1900, 1, 1), 2.0, 1},
                      CalendarCase{"Leap2000", Fields(2000, 2, 29, 18), 36585.75, 2},
                      CalendarCase{"Millennium", Fields(2000, 1, 1), 36526.0, 6},
                      CalendarCase{"FirstDay", Fields(100, 1, 1), -657434.0, 5},
                      CalendarCase{"LastSecond", Fields(9999, 12, 31, 23, 59, 59),
                                   2958465.0 + 86399.0 / 86400.0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OleCalendarFields, OutOfRangeFieldsAreRefused) {
  for (const SYSTEMTIME& t :
       {Fields(99, 12, 31), Fields(10000, 1, 1), Fields(2003, 13, 1), Fields(2003, 0, 1),
        Fields(2003, 2, 29), Fields(2003, 4, 31), Fields(2003, 1, 0), Fields(2003, 1, 1, 24),
        Fields(2003, 1, 1, 0, 60), Fields(2003, 1, 1, 0, 0, 60)}) {
    DATE value = 42.0;
    EXPECT_FALSE(SystemTimeToVariantTime(&t, &value)) << Text(t);
    EXPECT_EQ(value, 42.0) << Text(t);
  }
}

TEST(OleCalendarFields, BreakdownRoundsToTheNearestSecond) {
  EXPECT_EQ(TextOf(0.5 + 0.49 * kSecond), "1899-12-30 12:00:00");
  EXPECT_EQ(TextOf(0.5 + 0.5 * kSecond), "1899-12-30 12:00:01");
  // Rounding up at the end of a day carries into the next day, also below zero.
  EXPECT_EQ(TextOf(1.0 - 0.2 * kSecond), "1899-12-31 00:00:00");
  EXPECT_EQ(TextOf(-2.0 - (1.0 - 0.2 * kSecond)), "1899-12-29 00:00:00");
}

TEST(OleCalendarFields, ValuesOutsideTheCalendarAreRefused) {
  SYSTEMTIME t = Fields(2003, 1, 2);
  for (const double value : {-657434.5, 2958466.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(VariantTimeToSystemTime(value, &t)) << value;
  }
  EXPECT_EQ(Text(t), "2003-01-02 00:00:00");
}

// ---------------------------------------------------------------------------
// Continuous day counts and arithmetic

TEST(OleArithmetic, ContinuousCountCrossesTheEpochSmoothly) {
  const double pairs[][2] = {{-1.25, -0.75},
                             {-1.0, -1.0},
                             {-2.5, -1.5},
                             {0.25, 0.25},
                             {0.0, 0.0},
                             // Above minus half a second a value counts as continuous already.
                             {-5e-6, -5e-6}};
  for (const auto& pair : pairs) {
    EXPECT_DOUBLE_EQ(win::OleDateToContinuous(pair[0]), pair[1]) << pair[0];
    EXPECT_DOUBLE_EQ(win::ContinuousToOleDate(pair[1]), pair[0]) << pair[1];
  }
}

TEST(OleArithmetic, AddingASpanMovesThroughTheContinuousCount) {
  // 1899-12-29 06:00 plus 12 hours is 1899-12-29 18:00, and plus a day 1899-12-30 06:00.
  EXPECT_DOUBLE_EQ((COleDateTime(-1.25) + COleDateTimeSpan(0.5)).m_dt, -1.75);
  EXPECT_DOUBLE_EQ((COleDateTime(-1.25) + COleDateTimeSpan(1.0)).m_dt, 0.25);
  EXPECT_DOUBLE_EQ((COleDateTime(0.25) + COleDateTimeSpan(-0.5)).m_dt, -1.75);

  COleDateTime invalid(3.0);
  invalid.SetStatus(COleDateTime::invalid);
  COleDateTimeSpan null(1.0);
  null.SetStatus(COleDateTimeSpan::null);
  EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((COleDateTime(3.0) + null).GetStatus(), COleDateTime::null);
  EXPECT_EQ((invalid + null).GetStatus(), COleDateTime::invalid);
  EXPECT_EQ((COleDateTime(3.0) + COleDateTimeSpan(4e6)).GetStatus(), COleDateTime::invalid);
}

TEST(OleArithmetic, SpanValidityRange) {
  EXPECT_EQ(COleDateTimeSpan(3615897.0).GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(COleDateTimeSpan(-3615897.0).GetStatus(), COleDateTimeSpan::valid);
  EXPECT_EQ(COleDateTimeSpan(3615897.5).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(COleDateTimeSpan(-3615898.0).GetStatus(), COleDateTimeSpan::invalid);
  EXPECT_EQ(COleDateTimeSpan(std::numeric_limits<double>::quiet_NaN()).GetStatus(),
            COleDateTimeSpan::invalid);
}

TEST(OleArithmetic, DateFromFields) {
  const COleDateTime date(2000, 2, 29, 18, 0, 0);
  EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
  EXPECT_DOUBLE_EQ(date.m_dt, 36585.75);
  EXPECT_EQ(COleDateTime(2001, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
}

// ---------------------------------------------------------------------------
// Reading texts

int TwoDigitYear(int yy) {
  const int year = 2000 + yy;
  return year <= QDate::currentDate().year() + 20 ? year : year - 100;
}

struct ReadCase {
  const char* name;
  const char16_t* text;
  ULONG flags;
  const char* expected;  // nullptr: refused
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class OleRead : public ::testing::TestWithParam<ReadCase> {
 protected:
  LocaleGuard locale_{QLocale::c()};
};

TEST_P(OleRead, CForm) {
  const ReadCase& c = GetParam();
  DATE value = 777.0;
  const HRESULT result =
      VarDateFromStr(reinterpret_cast<const WCHAR*>(c.text), LOCALE_USER_DEFAULT, c.flags, &value);
  if (c.expected == nullptr) {
    EXPECT_NE(result, 0);
    EXPECT_EQ(value, 777.0);
  } else {
    ASSERT_EQ(result, 0);
    EXPECT_EQ(TextOf(value), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OleRead,
    ::testing::Values(
        ReadCase{"MonthDayYear", u"1/2/2003", 0, "2003-01-02 00:00:00"},
        ReadCase{"MonthDayYearDashes", u"01-02-2003", 0, "2003-01-02 00:00:00"},
        ReadCase{"DottedFollowsTheLocaleOrder", u"02.01.2003", 0, "2003-02-01 00:00:00"},
        ReadCase{"IsoDateTime", u"2003-01-02 03:04:05", 0, "2003-01-02 03:04:05"},
        ReadCase{"LeadingYear", u"2003/1/2 3:04", 0, "2003-01-02 03:04:00"},
        ReadCase{"TimeFirst", u"03:04:05 2003-01-02", 0, "2003-01-02 03:04:05"},
        ReadCase{"AfternoonMarker", u"1/2/2003 3:04:05 PM", 0, "2003-01-02 15:04:05"},
        ReadCase{"MarkerGlued", u"1/2/2003 3:04pm", 0, "2003-01-02 15:04:00"},
        ReadCase{"MidnightMarker", u"1/2/2003 12:30 am", 0, "2003-01-02 00:30:00"},
        ReadCase{"NoonMarker", u"1/2/2003 12:30 PM", 0, "2003-01-02 12:30:00"},
        ReadCase{"TimeAlone", u"15:30", 0, "1899-12-30 15:30:00"},
        ReadCase{"MonthNameFirst", u"Jan 2, 2003", 0, "2003-01-02 00:00:00"},
        ReadCase{"MonthNameMiddle", u"2-January-2003 10:00", 0, "2003-01-02 10:00:00"},
        ReadCase{"MonthNameYearFirst", u"2003-jan-02", 0, "2003-01-02 00:00:00"},
        ReadCase{"SurroundingBlanks", u"  1/2/2003  ", 0, "2003-01-02 00:00:00"},
        ReadCase{"DateOnlyFlag", u"1/2/2003 3:04:05", VAR_DATEVALUEONLY, "2003-01-02 00:00:00"},
        ReadCase{"TimeOnlyFlag", u"1/2/2003 3:04:05", VAR_TIMEVALUEONLY, "1899-12-30 03:04:05"},
        ReadCase{"Before1400", u"1/2/1300", 0, "1300-01-02 00:00:00"},
        ReadCase{"Empty", u"", 0, nullptr}, ReadCase{"Blanks", u"   ", 0, nullptr},
        ReadCase{"Words", u"garbage", 0, nullptr},
        ReadCase{"FractionOfASecond", u"2003-01-02 03:04:05.5", 0, nullptr},
        ReadCase{"GluedFields", u"39Jan02", 0, nullptr},
        ReadCase{"DigitRuns", u"20030102 030405", 0, nullptr},
        ReadCase{"TwoNumbers", u"1/2", 0, nullptr},
        ReadCase{"MonthThirteen", u"13/1/2003", 0, nullptr},
        ReadCase{"NoSuchDay", u"2/29/2003", 0, nullptr}, ReadCase{"Hour25", u"25:00", 0, nullptr},
        ReadCase{"HourThirteenPm", u"13:00 PM", 0, nullptr},
        ReadCase{"TwoTimes", u"3:04 4:05", 0, nullptr},
        ReadCase{"MarkerAlone", u"1/2/2003 PM", 0, nullptr},
        ReadCase{"YearBelow100", u"1/2/0050", 0, nullptr},
        ReadCase{"OtherSymbols", u"1/2/2003 #", 0, nullptr},
        ReadCase{"UnknownWord", u"1 Foo 2003", 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OleReadTwoDigitYears, CenturyFollowsTheCurrentYear) {
  LocaleGuard locale(QLocale::c());
  const int current = QDate::currentDate().year() % 100;
  const int stays = (current + 20) % 100;  // 20 years ahead: this century
  const int moves = (current + 21) % 100;  // 21 years ahead: the century before
  for (const int yy : {stays, moves, 0}) {
    const std::u16string text =
        u"2-Jan-" + QString("%1").arg(yy, 2, 10, QChar('0')).toStdU16String();
    DATE value = 0.0;
    ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(text.c_str()), LOCALE_USER_DEFAULT, 0,
                             &value),
              0);
    SYSTEMTIME t{};
    ASSERT_TRUE(VariantTimeToSystemTime(value, &t));
    EXPECT_EQ(t.wYear, TwoDigitYear(yy)) << yy;
  }
  EXPECT_GE(TwoDigitYear(stays), 2000);
  EXPECT_LT(TwoDigitYear(moves), 2000);
}

TEST(OleReadRegional, FollowsTheUserLocale) {
  DATE value = 0.0;
  {
    LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(u"02.01.2003 13:14:15"),
                             LOCALE_USER_DEFAULT, 0, &value),
              0);
    EXPECT_EQ(TextOf(value), "2003-01-02 13:14:15");
    ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(u"2. M\u00e4rz 2003"),
                             LOCALE_USER_DEFAULT, 0, &value),
              0);
    EXPECT_EQ(TextOf(value), "2003-03-02 00:00:00");
    // Any other locale id keeps the fixed C form.
    ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(u"02.01.2003"), LOCALE_SYSTEM_DEFAULT,
                             0, &value),
              0);
    EXPECT_EQ(TextOf(value), "2003-02-01 00:00:00");
  }
  {
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(u"01/02/2003"), LOCALE_USER_DEFAULT, 0,
                             &value),
              0);
    EXPECT_EQ(TextOf(value), "2003-02-01 00:00:00");
  }
}

// ---------------------------------------------------------------------------
// Writing texts

std::u16string Write(DATE value, ULONG flags, LCID lcid = LOCALE_USER_DEFAULT) {
  std::u16string text = u"unchanged";
  EXPECT_EQ(VarBstrFromDate(value, lcid, flags, &text), 0);
  return text;
}

TEST(OleWrite, CFormLeavesOutWhatIsZero) {
  LocaleGuard locale(QLocale::c());
  const DATE noon = 37623.5;  // 2003-01-02 12:00
  EXPECT_EQ(Write(noon, 0), u"01/02/2003 12:00:00");
  EXPECT_EQ(Write(noon, VAR_DATEVALUEONLY), u"01/02/2003");
  EXPECT_EQ(Write(noon, VAR_TIMEVALUEONLY), u"12:00:00");
  EXPECT_EQ(Write(37623.0, 0), u"01/02/2003");
  EXPECT_EQ(Write(37623.0, VAR_TIMEVALUEONLY), u"00:00:00");
  EXPECT_EQ(Write(0.75, 0), u"18:00:00");
  EXPECT_EQ(Write(0.0, 0), u"00:00:00");
  EXPECT_EQ(Write(-1.25, 0), u"12/29/1899 06:00:00");

  std::u16string text = u"unchanged";
  EXPECT_NE(VarBstrFromDate(3e6, LOCALE_USER_DEFAULT, 0, &text), 0);
  EXPECT_EQ(text, u"unchanged");
}

TEST(OleWrite, RegionalForms) {
  const DATE afternoon = 37623.0 + 14.0 / 24.0 + 5.0 / 1440.0;  // 2003-01-02 14:05
  {
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(win::RegionalShortDatePattern(LOCALE_USER_DEFAULT), "M/d/yy");
    EXPECT_EQ(win::RegionalTimePattern(LOCALE_USER_DEFAULT), "h:mm:ss tt");
    EXPECT_EQ(Write(afternoon, 0), u"1/2/03 2:05:00 PM");
  }
  {
    LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(win::RegionalTimePattern(LOCALE_USER_DEFAULT), "HH:mm:ss");
    EXPECT_EQ(Write(afternoon, 0), u"02.01.03 14:05:00");
    EXPECT_EQ(Write(afternoon, 0, LOCALE_INVARIANT), u"01/02/2003 14:05:00");
    EXPECT_EQ(win::RegionalShortDatePattern(LOCALE_SYSTEM_DEFAULT), "MM/dd/yyyy");
  }
}

TEST(OleWrite, WrittenTextsReadBack) {
  for (const QLocale& l :
       {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France)}) {
    LocaleGuard locale(l);
    for (const DATE value :
         {37623.0 + 14.0 / 24.0 + 5.0 / 1440.0 + 7.0 * kSecond, 40000.25, -1.25}) {
      const std::u16string text = Write(value, 0);
      DATE back = 0.0;
      ASSERT_EQ(VarDateFromStr(reinterpret_cast<const WCHAR*>(text.c_str()), LOCALE_USER_DEFAULT, 0,
                               &back),
                0)
          << l.name().toStdString() << " " << QString::fromStdU16String(text).toStdString();
      // Two-digit regional years come back through the century rule.
      SYSTEMTIME a{}, b{};
      ASSERT_TRUE(VariantTimeToSystemTime(value, &a));
      ASSERT_TRUE(VariantTimeToSystemTime(back, &b));
      EXPECT_EQ(a.wYear % 100, b.wYear % 100);
      a.wYear = b.wYear = 0;
      EXPECT_EQ(Text(a), Text(b)) << l.name().toStdString();
    }
  }
}

}  // namespace
