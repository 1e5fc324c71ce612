#include "core/time/GlobalTime.h"

#include "core/time/detail/GlobalTimeGuard.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/signals2/connection.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pt = boost::posix_time;
using uvo::GlobalTime;
using uvo::TimeRef;

namespace {

// Counts every signal of one GlobalTime.
struct TimeRecorder {
  explicit TimeRecorder(GlobalTime& time)
      : format(time.ConnectTimeFormatChanged([this] { ++formats; })),
        current(time.ConnectTimeChanged([this] { ++times; })),
        kind(time.ConnectReferenceTypeChanged(
            [this](uvo::ReferenceType_enum a, uvo::ReferenceType_enum b) {
              types.emplace_back(a, b);
            })) {}

  int formats = 0;
  int times = 0;
  std::vector<std::pair<uvo::ReferenceType_enum, uvo::ReferenceType_enum>> types;
  boost::signals2::scoped_connection format;
  boost::signals2::scoped_connection current;
  boost::signals2::scoped_connection kind;
};

TEST(GlobalTime, StartsRelativeAtZeroWithTheRegionalFormatAnd1950) {
  const GlobalTime time;
  EXPECT_EQ(time.GetReferenceType(), uvo::RT_RELATIVE);
  EXPECT_EQ(time.GetTime().GetType(), uvo::RT_RELATIVE);
  EXPECT_EQ(time.GetTime().GetRelative(), pt::time_duration(0, 0, 0));
  const uvo::TimeFormat format = time.GetTimeFormat();
  EXPECT_EQ(format.GetAbsDateFormat(), 0);
  EXPECT_EQ(format.GetAbsTimeFormat(), 0);
  EXPECT_EQ(format.GetRelTimeFormat(), 0);
  EXPECT_EQ(format.GetPrecision(), -1);
  EXPECT_EQ(time.GetZeroTime(), pt::time_from_string("1950-01-01 00:00:00"));
}

TEST(GlobalTime, ReferenceTypeSignalsOnlyAChange) {
  GlobalTime time;
  TimeRecorder recorder(time);
  time.SetReferenceType(uvo::RT_RELATIVE);
  EXPECT_TRUE(recorder.types.empty());
  time.SetReferenceType(uvo::RT_ABSOLUTE);
  ASSERT_EQ(recorder.types.size(), 1u);
  EXPECT_EQ(recorder.types[0], std::make_pair(uvo::RT_ABSOLUTE, uvo::RT_ABSOLUTE));
  EXPECT_EQ(time.GetReferenceType(), uvo::RT_ABSOLUTE);
  time.SetReferenceType(uvo::RT_ABSOLUTE);
  EXPECT_EQ(recorder.types.size(), 1u);
  EXPECT_EQ(recorder.formats + recorder.times, 0);
}

TEST(GlobalTime, SettersSignalTheirOwnChangeOnly) {
  GlobalTime time;
  TimeRecorder recorder(time);

  time.SetZeroTime(pt::time_from_string("2000-01-01 00:00:00"));
  EXPECT_EQ(recorder.formats + recorder.times, 0);
  EXPECT_TRUE(recorder.types.empty());

  time.SetTime(TimeRef(pt::hours(3)));
  EXPECT_EQ(recorder.times, 1);
  EXPECT_EQ(time.GetTime().GetRelative(), pt::hours(3));
  // Every store is announced, an equal time too.
  time.SetTime(TimeRef(pt::hours(3)));
  EXPECT_EQ(recorder.times, 2);

  uvo::TimeFormat format;
  format.SetRelTimeFormat(5, 2);
  time.SetTimeFormat(format);
  EXPECT_EQ(recorder.formats, 1);
  EXPECT_EQ(time.GetTimeFormat().GetRelTimeFormat(), 5);
  EXPECT_EQ(time.GetTimeFormat().GetPrecision(), 2);
  EXPECT_TRUE(recorder.types.empty());

  recorder.current.disconnect();
  time.SetTime(TimeRef(pt::hours(4)));
  EXPECT_EQ(recorder.times, 2);
}

TEST(GlobalTime, GetTimeInTheOtherKindGoesThroughTheZeroTime) {
  GlobalTime time;
  time.SetTime(TimeRef(pt::hours(48)));
  time.SetZeroTime(pt::time_from_string("2000-01-01 00:00:00"));
  const TimeRef absolute = time.GetTime(uvo::RT_ABSOLUTE);
  EXPECT_EQ(absolute.GetAbsolute(), pt::time_from_string("2000-01-03 00:00:00"));
  EXPECT_EQ(time.GetTime(uvo::RT_RELATIVE).GetRelative(), pt::hours(48));
  // The stored time keeps its kind.
  EXPECT_EQ(time.GetTime().GetType(), uvo::RT_RELATIVE);

  time.SetTime(TimeRef(pt::time_from_string("1999-12-31 12:00:00")));
  EXPECT_EQ(time.GetTime(uvo::RT_RELATIVE).GetRelative(), pt::hours(-12));
}

TEST(GlobalTime, OneProgramWideInstance) {
  const uvo::testing::GlobalTimeGuard guard;
  ASSERT_TRUE(gtGetGlobalTime());
  EXPECT_EQ(gtGetGlobalTime().get(), gtGetGlobalTime().get());
  gtGetGlobalTime()->SetZeroTime(pt::time_from_string("2010-05-06 07:08:09"));
  EXPECT_EQ(gtGetGlobalTime()->GetZeroTime(), pt::time_from_string("2010-05-06 07:08:09"));
}

}  // namespace
