#include "core/time/GlobalTimeCards.h"

#include "core/time/GlobalTime.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/signals2/connection.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pt = boost::posix_time;
using uvo::GlobalTime;
using uvo::GlobalTimeCard;
using uvo::TimeRef;

namespace {

std::string Text(const std::vector<GlobalTimeCard>& cards) {
  std::string text;
  for (const auto& card : cards) text += card.keyword + " " + card.value + "\n";
  return text;
}

// Reads the cards one command after another, as the project reader does.
void ReadAll(const std::vector<GlobalTimeCard>& cards, GlobalTime& time) {
  for (std::size_t i = 0; i < cards.size();) {
    const std::size_t taken = gtReadTimeCard(cards, i, time);
    i += taken == 0 ? 1 : taken;
  }
}

TEST(GlobalTimeCards, WritesTheRelativeState) {
  GlobalTime time;
  uvo::TimeFormat format;
  format.SetRelTimeFormat(5, 3);
  time.SetTimeFormat(format);
  time.SetTime(TimeRef(pt::hours(36)));
  EXPECT_EQ(Text(gtWriteTimeCards(time)),
            "ZERO_TIME 18264.000000\n"
            "DISPLAY_REFTYPE 1\n"
            "RELTIME_DISPLAY_FORMAT 5\n"
            "TIMEREF_TYPE 1\n"
            "TIME_REL 1.500000\n");
}

TEST(GlobalTimeCards, WritesTheAbsoluteState) {
  GlobalTime time;
  time.SetReferenceType(uvo::RT_ABSOLUTE);
  uvo::TimeFormat format;
  format.SetAbsDateTimeFormat(3, 2);
  time.SetTimeFormat(format);
  time.SetZeroTime(pt::time_from_string("1899-12-29 06:00:00"));
  time.SetTime(TimeRef(pt::time_from_string("2000-01-01 12:00:00")));
  EXPECT_EQ(Text(gtWriteTimeCards(time)),
            "ZERO_TIME -0.750000\n"
            "DISPLAY_REFTYPE 0\n"
            "ABSDATE_DISPLAY_FORMAT 3\n"
            "ABSTIME_DISPLAY_FORMAT 2\n"
            "TIMEREF_TYPE 0\n"
            "TIME_ABS 36526.500000\n");
}

// Times that six decimals of a day (86.4 ms) would move.
struct RoundTripCase {
  const char* name;
  bool absolute;
  const char* zero;
  TimeRef current;
};

std::ostream& operator<<(std::ostream& out, const RoundTripCase& c) { return out << c.name; }

class GlobalTimeCardsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GlobalTimeCardsRoundTrip, ReadsBackWhatWasWritten) {
  const RoundTripCase& c = GetParam();
  GlobalTime written;
  written.SetReferenceType(c.absolute ? uvo::RT_ABSOLUTE : uvo::RT_RELATIVE);
  uvo::TimeFormat format;
  format.SetAbsDateTimeFormat(c.absolute ? 2 : 1, c.absolute ? 4 : 3);
  format.SetRelTimeFormat(6, 4);
  written.SetTimeFormat(format);
  written.SetZeroTime(pt::time_from_string(c.zero));
  written.SetTime(c.current);
  const auto cards = gtWriteTimeCards(written);

  GlobalTime read;
  read.SetReferenceType(c.absolute ? uvo::RT_RELATIVE : uvo::RT_ABSOLUTE);
  ReadAll(cards, read);
  EXPECT_EQ(read.GetZeroTime(), written.GetZeroTime()) << Text(cards);
  EXPECT_EQ(read.GetReferenceType(), written.GetReferenceType());
  const TimeRef time = read.GetTime();
  ASSERT_EQ(time.GetType(), c.current.GetType());
  if (time.GetType() == uvo::RT_ABSOLUTE) {
    EXPECT_EQ(time.GetAbsolute(), c.current.GetAbsolute()) << Text(cards);
  } else {
    EXPECT_EQ(time.GetRelative(), c.current.GetRelative()) << Text(cards);
  }
  const uvo::TimeFormat back = read.GetTimeFormat();
  if (c.absolute) {
    EXPECT_EQ(back.GetAbsDateFormat(), 2);
    EXPECT_EQ(back.GetAbsTimeFormat(), 4);
  } else {
    // The precision is not stored.
    EXPECT_EQ(back.GetRelTimeFormat(), 6);
    EXPECT_EQ(back.GetPrecision(), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, GlobalTimeCardsRoundTrip,
    ::testing::Values(RoundTripCase{"WholeSeconds", false, "2000-01-01 00:00:01",
                                    TimeRef(pt::seconds(12))},
                      RoundTripCase{"TenthsOfSeconds", false, "1950-01-01 00:00:00",
                                    TimeRef(pt::milliseconds(12300))},
                      RoundTripCase{"Microseconds", false, "2021-06-30 23:59:59.999999",
                                    TimeRef(pt::microseconds(-7))},
                      RoundTripCase{"AbsoluteBeforeTheEpoch", true, "1899-12-29 06:00:00.5",
                                    TimeRef(pt::time_from_string("1850-03-04 05:06:07.25"))},
                      RoundTripCase{"AbsoluteLate", true, "2100-01-01 00:00:00",
                                    TimeRef(pt::time_from_string("2099-12-31 23:59:59"))},
                      RoundTripCase{"MixedKinds", true, "1990-01-01 00:00:00",
                                    TimeRef(pt::hours(10) + pt::seconds(1))}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
      return std::string(info.param.name);
    });

TEST(GlobalTimeCards, DisplayTypeTakesTheFollowingCommandsWhateverTheirKeywords) {
  GlobalTime time;
  int types = 0;
  int formats = 0;
  const boost::signals2::scoped_connection a = time.ConnectReferenceTypeChanged(
      [&types](uvo::ReferenceType_enum, uvo::ReferenceType_enum) { ++types; });
  const boost::signals2::scoped_connection b =
      time.ConnectTimeFormatChanged([&formats] { ++formats; });

  const std::vector<GlobalTimeCard> cards{
      {"display_reftype", "0"}, {"ANYTHING", "4"}, {"TIME_REL", "1"}, {"ZERO_TIME", "2.5"}};
  EXPECT_EQ(gtReadTimeCard(cards, 0, time), 3u);
  EXPECT_EQ(time.GetReferenceType(), uvo::RT_ABSOLUTE);
  EXPECT_EQ(time.GetTimeFormat().GetAbsDateFormat(), 4);
  EXPECT_EQ(time.GetTimeFormat().GetAbsTimeFormat(), 1);
  EXPECT_EQ(types, 1);
  EXPECT_EQ(formats, 1);

  EXPECT_EQ(gtReadTimeCard(cards, 3, time), 1u);
  EXPECT_EQ(time.GetZeroTime(), pt::time_from_string("1900-01-01 12:00:00"));
  // A format card standing alone is not a time card to lead with.
  EXPECT_EQ(gtReadTimeCard(cards, 1, time), 0u);
  EXPECT_EQ(gtReadTimeCard(cards, 4, time), 0u);
}

// A value that is missing or not a number leaves its setting unchanged.
struct BadCase {
  const char* name;
  std::vector<GlobalTimeCard> cards;
  std::size_t taken;
  uvo::ReferenceType_enum type;  // afterwards (starts relative)
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }

class GlobalTimeCardsBadValues : public ::testing::TestWithParam<BadCase> {};

TEST_P(GlobalTimeCardsBadValues, LeaveTheTimeUnchanged) {
  GlobalTime time;
  uvo::TimeFormat format;
  format.SetAbsDateTimeFormat(1, 1);
  format.SetRelTimeFormat(2, 5);
  time.SetTimeFormat(format);
  time.SetTime(TimeRef(pt::hours(3)));
  EXPECT_EQ(gtReadTimeCard(GetParam().cards, 0, time), GetParam().taken);
  EXPECT_EQ(time.GetReferenceType(), GetParam().type);
  EXPECT_EQ(time.GetZeroTime(), pt::time_from_string("1950-01-01 00:00:00"));
  EXPECT_EQ(time.GetTime(), TimeRef(pt::hours(3)));
  EXPECT_EQ(time.GetTimeFormat().GetAbsDateFormat(), 1);
  EXPECT_EQ(time.GetTimeFormat().GetAbsTimeFormat(), 1);
  EXPECT_EQ(time.GetTimeFormat().GetRelTimeFormat(), 2);
  EXPECT_EQ(time.GetTimeFormat().GetPrecision(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, GlobalTimeCardsBadValues,
    ::testing::Values(
        BadCase{"ZeroTimeEmpty", {{"ZERO_TIME", ""}}, 1, uvo::RT_RELATIVE},
        BadCase{"ZeroTimeText", {{"ZERO_TIME", "yesterday"}}, 1, uvo::RT_RELATIVE},
        BadCase{"ZeroTimeNaN", {{"ZERO_TIME", "nan"}}, 1, uvo::RT_RELATIVE},
        BadCase{"ZeroTimeBeyondTheCalendar", {{"ZERO_TIME", "9e9"}}, 1, uvo::RT_RELATIVE},
        BadCase{"ZeroTimeAfterYear9999", {{"ZERO_TIME", "3000000"}}, 1, uvo::RT_RELATIVE},
        BadCase{"ZeroTimeBeforeYear1400", {{"ZERO_TIME", "-200000"}}, 1, uvo::RT_RELATIVE},
        BadCase{"DisplayTypeText",
                {{"DISPLAY_REFTYPE", "x"}, {"RELTIME_DISPLAY_FORMAT", "4"}},
                1,
                uvo::RT_RELATIVE},
        BadCase{"RelativeFormatMissing", {{"DISPLAY_REFTYPE", "1"}}, 1, uvo::RT_RELATIVE},
        BadCase{"RelativeFormatUnknown",
                {{"DISPLAY_REFTYPE", "1"}, {"RELTIME_DISPLAY_FORMAT", "8"}},
                2,
                uvo::RT_RELATIVE},
        BadCase{"AbsoluteFormatsCutShort",
                {{"DISPLAY_REFTYPE", "0"}, {"ABSDATE_DISPLAY_FORMAT", "2"}},
                2,
                uvo::RT_ABSOLUTE},
        BadCase{"AbsoluteFormatsInconsistent",
                {{"DISPLAY_REFTYPE", "0"},
                 {"ABSDATE_DISPLAY_FORMAT", "0"},
                 {"ABSTIME_DISPLAY_FORMAT", "2"}},
                3,
                uvo::RT_ABSOLUTE},
        BadCase{"TimeTypeText", {{"TIMEREF_TYPE", "?"}, {"TIME_REL", "1.0"}}, 1, uvo::RT_RELATIVE},
        BadCase{"TimeMissing", {{"TIMEREF_TYPE", "1"}}, 1, uvo::RT_RELATIVE},
        BadCase{"TimeText", {{"TIMEREF_TYPE", "0"}, {"TIME_ABS", "noon"}}, 2, uvo::RT_RELATIVE},
        BadCase{
            "TimeSpanTooLong", {{"TIMEREF_TYPE", "1"}, {"TIME_REL", "4e6"}}, 2, uvo::RT_RELATIVE}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
