#include "controls/ui/ReferenceTimeDialog.h"

#include <cmath>
#include <cstring>
#include <string>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/posix_time/time_formatters.hpp>

#include <QLocale>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/ControlsIds.h"
#include "platform/win/WinReg.h"

namespace {

namespace pt = boost::posix_time;
namespace bg = boost::gregorian;
using kyr::afx::ModalContext;
using kyr::controls::testing::WindowTest;

pt::ptime RefAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  return pt::ptime(bg::date(y, mo, d),
                   pt::hours(h) + pt::minutes(mi) + pt::seconds(s) + pt::microseconds(us));
}

// The regional forms follow the default locale; each test pins its own.
class RefLocalePin {
 public:
  explicit RefLocalePin(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~RefLocalePin() { QLocale::setDefault(saved_); }
  RefLocalePin(const RefLocalePin&) = delete;
  RefLocalePin& operator=(const RefLocalePin&) = delete;

 private:
  QLocale saved_;
};

// --- Julian day numbers -------------------------------------------------------

TEST(JulianDate, KnownDaysAndTheHourAsFraction) {
  const struct {
    pt::ptime t;
    double julian;
  } cases[] = {
      {RefAt(2000, 1, 1, 12), 2451545.5},           // the usual reference noon
      {RefAt(1970, 1, 1), 2440588.0},               // the Unix epoch
      {RefAt(1858, 11, 17), 2400001.0},             // day after the modified Julian origin
      {RefAt(2024, 2, 29, 6, 45, 59), 2460370.25},  // minutes and seconds not counted
      {RefAt(1600, 3, 1, 23), 2305508.0 + 23.0 / 24.0},
  };
  for (const auto& c : cases) {
    pt::ptime t = c.t;
    double julian = 0.0;
    ASSERT_TRUE(guJulianDate(true, &julian, t)) << pt::to_simple_string(c.t);
    EXPECT_DOUBLE_EQ(julian, c.julian) << pt::to_simple_string(c.t);
    EXPECT_EQ(t, c.t) << "the date-time is only read";
  }
}

TEST(JulianDate, BackTakesDateAndWholeHourAndKeepsMinutesAndSeconds) {
  const struct {
    double julian;
    pt::ptime before;
    pt::ptime after;
  } cases[] = {
      {2451545.5, RefAt(1999, 5, 5, 3, 37, 12, 500000), RefAt(2000, 1, 1, 12, 37, 12)},
      {2460370.25, RefAt(2001, 1, 1), RefAt(2024, 2, 29, 6)},
      {2440588.0, RefAt(1980, 7, 7, 22, 1, 2), RefAt(1970, 1, 1, 0, 1, 2)},
      // 0.99 of a day rounds to hour 24, which is the next midnight.
      {2451544.99, RefAt(1999, 1, 1, 5, 10), RefAt(2000, 1, 1, 0, 10)},
      // 0.52 of a day is 12.48 hours: to the nearest hour.
      {2451544.52, RefAt(1999, 1, 1), RefAt(1999, 12, 31, 12)},
      // A special value has no minutes to keep.
      {2451545.5, pt::ptime(pt::not_a_date_time), RefAt(2000, 1, 1, 12)},
  };
  for (const auto& c : cases) {
    pt::ptime t = c.before;
    double julian = c.julian;
    ASSERT_TRUE(guJulianDate(false, &julian, t)) << c.julian;
    EXPECT_EQ(t, c.after) << c.julian;
    EXPECT_EQ(julian, c.julian) << "the Julian value is only read";
  }
}

TEST(JulianDate, RoundTripsEveryDayOverCenturies) {
  for (pt::ptime t = RefAt(1700, 1, 1, 7); t < RefAt(2300, 1, 1); t += pt::hours(24 * 97 + 5)) {
    double julian = 0.0;
    ASSERT_TRUE(guJulianDate(true, &julian, t));
    pt::ptime back = RefAt(1900, 1, 1);
    ASSERT_TRUE(guJulianDate(false, &julian, back));
    EXPECT_EQ(back.date(), t.date()) << pt::to_simple_string(t);
    EXPECT_EQ(back.time_of_day().hours(), t.time_of_day().hours()) << pt::to_simple_string(t);
  }
}

TEST(JulianDate, RefusesWhatHasNoDay) {
  double julian = -7.0;
  for (pt::ptime t :
       {pt::ptime(pt::not_a_date_time), pt::ptime(pt::pos_infin), pt::ptime(pt::neg_infin)}) {
    EXPECT_FALSE(guJulianDate(true, &julian, t));
    EXPECT_EQ(julian, -7.0);
  }
  pt::ptime t = RefAt(2010, 10, 10, 10, 10, 10);
  for (double bad : {std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(guJulianDate(false, &bad, t));
    EXPECT_EQ(t, RefAt(2010, 10, 10, 10, 10, 10));
  }
  EXPECT_FALSE(guJulianDate(true, nullptr, t));
}

TEST(CurrentDate, IsTodaysLocalDate) {
  const bg::date before = bg::day_clock::local_day();
  int month = 0, day = 0, year = 0;
  EXPECT_EQ(guCurrentDate(&month, &day, &year), 1);
  const bg::date after = bg::day_clock::local_day();
  const bg::date got(year, month, day);
  EXPECT_TRUE(got == before || got == after);
  EXPECT_GE(year, 1000);
}

// --- texts --------------------------------------------------------------------

TEST(PickerPattern, WritesEachFieldLetter) {
  RefLocalePin pin(QLocale::c());
  const pt::ptime t = RefAt(2007, 3, 4, 15, 6, 9);  // a Sunday afternoon
  const pt::ptime morning = RefAt(2011, 12, 25, 0, 30, 0);
  const struct {
    const char* pattern;
    pt::ptime t;
    const char* text;
  } cases[] = {
      {"d/M/y", t, "4/3/7"},
      {"dd-MM-yy", t, "04-03-07"},
      {"yyyy.MM.dd", t, "2007.03.04"},
      {"ddd, d MMM yyyy", t, "Sun, 4 Mar 2007"},
      {"dddd MMMM", t, "Sunday March"},
      {"H:m:s", t, "15:6:9"},
      {"HH:mm:ss", t, "15:06:09"},
      {"h:mm tt", t, "3:06 PM"},
      {"hh t", morning, "12 A"},
      {"'Day' d 'o''clock' ''", t, "Day 4 o'clock '"},
      {"yyyy/MM/dd", pt::ptime(pt::not_a_date_time), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(guFormatPickerPattern(c.t, c.pattern), c.text) << c.pattern;
  }
}

class DateText : public ::testing::Test {
 protected:
  // The user's short date pattern as the registry holds it.
  static void SetShortDate(const char* pattern) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "sShortDate", 0, REG_SZ, reinterpret_cast<const BYTE*>(pattern),
                            static_cast<DWORD>(std::strlen(pattern) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  kyr::testing::ScratchConfig config;
  RefLocalePin pin{QLocale::c()};
};

TEST_F(DateText, TheYearAlwaysHasFourDigits) {
  const pt::ptime t = RefAt(2024, 3, 5, 13, 7, 9);
  const struct {
    const char* registry;
    const char* pattern;
    const char* date;
  } cases[] = {
      {"dd.MM.yy", "dd.MM.yyyy", "05.03.2024"},
      {"yy-M-d", "yyyy-M-d", "2024-3-5"},
      {"d/M/yyyy", "d/M/yyyy", "5/3/2024"},
      {"dd/MM/yyyy 'yy'", "dd/MM/yyyy 'yy'", "05/03/2024 yy"},
  };
  for (const auto& c : cases) {
    SetShortDate(c.registry);
    EXPECT_EQ(guShortDatePattern(), c.pattern) << c.registry;
    EXPECT_EQ(guDateTimeString(&t, 1), c.date) << c.registry;
    EXPECT_EQ(std::string(guDateTimeText(&t, 1)), c.date) << c.registry;
  }
}

TEST_F(DateText, WithoutARegistryValueTheRegionalFormHolds) {
  // The C locale's short date is month/day/year.
  const pt::ptime t = RefAt(1999, 12, 31, 23, 59, 58);
  EXPECT_EQ(guDateTimeString(&t, 1), "12/31/1999");
  EXPECT_EQ(guDateTimeString(&t, 2), "23:59:58");
  EXPECT_EQ(guDateTimeString(&t, 3), "12/31/1999 23:59:58");
}

TEST_F(DateText, NoPartsOrNoDateGiveNothing) {
  SetShortDate("d.M.yyyy");
  const pt::ptime t = RefAt(2020, 6, 7, 8, 9, 10);
  EXPECT_EQ(guDateTimeString(&t, 0), "");
  EXPECT_EQ(guDateTimeString(&t, 4), "");
  EXPECT_EQ(guDateTimeString(&t, 2), "08:09:10");
  EXPECT_EQ(guDateTimeString(&t, 3), "7.6.2020 08:09:10");
  for (pt::ptime special : {pt::ptime(pt::not_a_date_time), pt::ptime(pt::pos_infin)}) {
    EXPECT_EQ(guDateTimeString(&special, 3), "");
  }
  EXPECT_EQ(guDateTimeString(nullptr, 3), "");
  EXPECT_EQ(std::string(guDateTimeText(nullptr, 3)), "");
}

// --- the dialog -----------------------------------------------------------------

class ReferenceTime : public WindowTest {
 protected:
  static SYSTEMTIME Shown(CWnd& dialog, int id) {
    SYSTEMTIME st{};
    auto* picker = static_cast<CDateTimeCtrl*>(dialog.GetDlgItem(id));
    if (picker) picker->GetTime(&st);
    return st;
  }
};

TEST_F(ReferenceTime, ShowsTheValueAndSelectTakesThePickers) {
  uvo::CDlgRefTime dialog(RefAt(2015, 8, 9, 10, 11, 12, 345));
  std::string caption;
  SYSTEMTIME date{}, time{};
  driver.Push([&](ModalContext& box) {
    caption = box.Caption();
    date = Shown(dialog, IDC_REFTIME_DATE);
    time = Shown(dialog, IDC_REFTIME_TIME);
    EXPECT_FALSE(box.HasControl(IDCANCEL));
    SYSTEMTIME st{};
    st.wYear = 2001;
    st.wMonth = 2;
    st.wDay = 3;
    st.wHour = 4;
    st.wMinute = 5;
    st.wSecond = 6;
    static_cast<CDateTimeCtrl*>(dialog.GetDlgItem(IDC_REFTIME_DATE))->SetTime(&st);
    st.wYear = 1990;  // the time picker's date is not used
    st.wHour = 21;
    static_cast<CDateTimeCtrl*>(dialog.GetDlgItem(IDC_REFTIME_TIME))->SetTime(&st);
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Reference Time");
  EXPECT_EQ(date.wYear, 2015);
  EXPECT_EQ(date.wMonth, 8);
  EXPECT_EQ(date.wDay, 9);
  EXPECT_EQ(time.wHour, 10);
  EXPECT_EQ(time.wMinute, 11);
  EXPECT_EQ(time.wSecond, 12);
  EXPECT_EQ(dialog.Value(), RefAt(2001, 2, 3, 21, 5, 6));
}

TEST_F(ReferenceTime, EditKeepsTheValueUnlessSelected) {
  pt::ptime t = RefAt(2015, 8, 9, 10, 11, 12, 345);
  driver.Push([](ModalContext& box) { box.PressEscape(); });
  guEditReferenceTime(t);
  EXPECT_EQ(t, RefAt(2015, 8, 9, 10, 11, 12, 345));

  driver.Push([](ModalContext& box) { box.PressButton(IDOK); });
  guEditReferenceTime(t);
  EXPECT_EQ(t, RefAt(2015, 8, 9, 10, 11, 12)) << "whole seconds come back";
}

TEST_F(ReferenceTime, NotADateTimeStartsFromNow) {
  pt::ptime t(pt::not_a_date_time);
  const pt::ptime before = pt::second_clock::local_time();
  driver.Push([](ModalContext& box) { box.PressButton(IDOK); });
  guEditReferenceTime(t);
  const pt::ptime after = pt::second_clock::local_time();
  ASSERT_FALSE(t.is_special());
  EXPECT_GE(t, before);
  EXPECT_LE(t, after);
}

}  // namespace
