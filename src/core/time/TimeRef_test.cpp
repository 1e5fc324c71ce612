#include "core/time/TimeRef.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pt = boost::posix_time;
using uvo::TimeRef;

namespace {

TimeRef Absolute(const std::string& text) { return TimeRef(pt::time_from_string(text)); }
TimeRef Relative(const pt::time_duration& d) { return TimeRef(d); }

TEST(TimeRef, DefaultIsRelativeZero) {
  const TimeRef t;
  EXPECT_EQ(t.GetType(), uvo::RT_RELATIVE);
  EXPECT_EQ(t.GetRelative(), pt::time_duration(0, 0, 0));
  // Equal within a millisecond.
  EXPECT_TRUE(t == Relative(pt::microseconds(400)));
  EXPECT_FALSE(t != Relative(pt::microseconds(400)));
  EXPECT_FALSE(t == Relative(pt::milliseconds(2)));
  EXPECT_TRUE(t != Relative(pt::milliseconds(2)));
  try {
    (void)t.GetAbsolute();
    FAIL() << "GetAbsolute of a relative reference";
  } catch (const TimeRef::IncorrectType& e) {
    EXPECT_STREQ(e.what(), "The time reference type is incorrect.");
  }
}

TEST(TimeRef, SettersChooseTheKind) {
  TimeRef t;
  t.SetAbsolute(pt::time_from_string("2003-01-02 03:04:05"));
  EXPECT_EQ(t.GetType(), uvo::RT_ABSOLUTE);
  EXPECT_EQ(t.GetAbsolute(), pt::time_from_string("2003-01-02 03:04:05"));
  EXPECT_THROW((void)t.GetRelative(), TimeRef::IncorrectType);
  t.SetRelative(pt::hours(5));
  EXPECT_EQ(t.GetType(), uvo::RT_RELATIVE);
  EXPECT_EQ(t.GetRelative(), pt::hours(5));
}

TEST(TimeRef, MixedKindsAreUnequalButCannotBeOrdered) {
  const TimeRef a = Absolute("1899-12-30 00:00:00");  // day value 0, like the relative zero
  const TimeRef r;
  EXPECT_FALSE(a == r);
  EXPECT_TRUE(a != r);
  EXPECT_THROW((void)(a < r), TimeRef::InconsistentTypes);
  EXPECT_THROW((void)(a > r), TimeRef::InconsistentTypes);
  EXPECT_THROW((void)(a <= r), TimeRef::InconsistentTypes);
  EXPECT_THROW((void)(a >= r), TimeRef::InconsistentTypes);
  EXPECT_THROW((void)(a - r), TimeRef::InconsistentTypes);
  try {
    (void)(r < a);
    FAIL() << "ordering of mixed kinds";
  } catch (const TimeRef::InconsistentTypes& e) {
    EXPECT_STREQ(e.what(), "The time reference types are inconsistent.");
  }
}

TEST(TimeRef, OrderingUsesTheMillisecondTolerance) {
  const TimeRef a = Absolute("2003-01-02 03:04:05");
  const TimeRef b = Absolute("2003-01-02 03:04:05.0009");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b > a);
  EXPECT_TRUE(a <= b && a >= b && b <= a && b >= a);

  const TimeRef c = Absolute("2003-01-02 03:04:05.002");
  EXPECT_TRUE(a < c);
  EXPECT_TRUE(c > a);
  EXPECT_FALSE(a >= c);
  EXPECT_FALSE(c <= a);
  EXPECT_TRUE(Relative(pt::hours(-1)) < Relative(pt::hours(1)));
  // Before the epoch the day values stay continuous.
  EXPECT_TRUE(Absolute("1899-12-29 06:00:00") < Absolute("1899-12-29 18:00:00"));
}

TEST(TimeRef, Arithmetic) {
  const TimeRef a = Absolute("2003-01-02 03:04:05");
  EXPECT_EQ(Absolute("2003-01-03 04:04:05") - a, pt::hours(25));
  EXPECT_EQ(Relative(pt::hours(2)) - Relative(pt::minutes(30)), pt::minutes(90));
  const TimeRef earlier = a - pt::hours(3);
  EXPECT_EQ(earlier.GetType(), uvo::RT_ABSOLUTE);
  EXPECT_EQ(earlier.GetAbsolute(), pt::time_from_string("2003-01-02 00:04:05"));
  EXPECT_EQ((Relative(pt::hours(2)) - pt::hours(3)).GetRelative(), pt::hours(-1));
  TimeRef moved = a;
  moved += pt::minutes(56);
  EXPECT_EQ(moved.GetAbsolute(), pt::time_from_string("2003-01-02 04:00:05"));
  TimeRef r;
  r += pt::seconds(90);
  EXPECT_EQ(r.GetRelative(), pt::seconds(90));
}

// ---------------------------------------------------------------------------
// Text form

TEST(TimeRefText, WritesTypeAndDayValue) {
  EXPECT_EQ(Absolute("2000-01-01 12:00:00").ToString(), "0 36526.5");
  EXPECT_EQ(Relative(pt::hours(60)).ToString(), "1 2.5");
  EXPECT_EQ(TimeRef().ToString(), "1 0");
}

struct FromTextCase {
  const char* name;
  const char* text;
  uvo::ReferenceType_enum type;
  const char* expected;  // time_from_string text for absolute, to_simple_string form for relative
};

void PrintTo(const FromTextCase& c, std::ostream* os) { *os << c.name; }

class TimeRefFromString : public ::testing::TestWithParam<FromTextCase> {};

TEST_P(TimeRefFromString, Reads) {
  const FromTextCase& c = GetParam();
  TimeRef t(pt::time_from_string("2010-01-01 00:00:00"));
  ASSERT_TRUE(t.FromString(c.text));
  ASSERT_EQ(t.GetType(), c.type);
  if (c.type == uvo::RT_ABSOLUTE) {
    EXPECT_EQ(t.GetAbsolute(), pt::time_from_string(c.expected));
  } else {
    EXPECT_EQ(pt::to_simple_string(t.GetRelative()), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimeRefFromString,
    ::testing::Values(
        FromTextCase{"RelativeDays", "1 2.5", uvo::RT_RELATIVE, "60:00:00"},
        FromTextCase{"AnyOtherTypeIsRelative", "7 1", uvo::RT_RELATIVE, "24:00:00"},
        FromTextCase{"BeyondTheSpanRange", "1 4000000", uvo::RT_RELATIVE, "not-a-date-time"},
        // Spans are read with a bias toward +infinity of about 0.01 microsecond.
        FromTextCase{"NegativeRelative", "1 -0.25", uvo::RT_RELATIVE, "-05:59:59.999999"},
        FromTextCase{"Absolute", "0 36526.5", uvo::RT_ABSOLUTE, "2000-01-01 12:00:00"},
        // A continuous day count: 1899-12-29 06:00, not 1899-12-30 18:00.
        FromTextCase{"AbsoluteBeforeEpoch", "0 -0.75", uvo::RT_ABSOLUTE, "1899-12-29 06:00:00"},
        FromTextCase{"ExtraBlanks", "  0\t2.25  ", uvo::RT_ABSOLUTE, "1900-01-01 06:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeRefText, MalformedTextLeavesTheReferenceUnchanged) {
  for (const char* text : {"", "0", "x 1.5", "0 abc", "0 1.5x", "1.5 2", "1x 2"}) {
    TimeRef t(pt::hours(3));
    EXPECT_FALSE(t.FromString(text)) << text;
    EXPECT_EQ(t.GetRelative(), pt::hours(3)) << text;
  }
}

TEST(TimeRefText, RoundTripsToTheMicrosecond) {
  for (const TimeRef& t :
       {Absolute("2003-01-02 03:04:05.123456"), Absolute("1899-12-29 06:00:00.25"),
        Absolute("9000-06-30 23:59:59"), Relative(pt::time_duration(26, 3, 4, 5)),
        Relative(pt::time_duration(pt::not_a_date_time))}) {
    TimeRef back;
    ASSERT_TRUE(back.FromString(t.ToString())) << t.ToString();
    ASSERT_EQ(back.GetType(), t.GetType()) << t.ToString();
    if (t.GetType() == uvo::RT_ABSOLUTE) {
      EXPECT_LE(std::abs((back.GetAbsolute() - t.GetAbsolute()).total_microseconds()), 1)
          << t.ToString();
    } else if (t.GetRelative().is_special()) {
      EXPECT_TRUE(back.GetRelative().is_not_a_date_time());
    } else {
      EXPECT_EQ(back.GetRelative(), t.GetRelative()) << t.ToString();
    }
  }
}

// ---------------------------------------------------------------------------
// Interpolation weight

TEST(TrInterpolationWeight, WeightOfTheEarlierStep) {
  const TimeRef earlier = Relative(pt::hours(10));
  const TimeRef later = Relative(pt::hours(20));
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, earlier), 1.0);
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, later), 0.0);
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, Relative(pt::hours(15))), 0.5);
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, Relative(pt::hours(12))), 0.8);
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, Relative(pt::hours(5))), 1.0);
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, later, Relative(pt::hours(25))), 0.0);
  EXPECT_DOUBLE_EQ(
      trInterpolationWeight(Absolute("2003-01-01 00:00:00"), Absolute("2003-01-03 00:00:00"),
                            Absolute("2003-01-02 12:00:00")),
      0.25);
  // Equal steps: all on the earlier one rather than a division by zero.
  EXPECT_DOUBLE_EQ(trInterpolationWeight(earlier, earlier, Relative(pt::hours(12))), 1.0);
  EXPECT_THROW(trInterpolationWeight(earlier, Absolute("2003-01-01 00:00:00"), later),
               TimeRef::InconsistentTypes);
  EXPECT_THROW(trInterpolationWeight(earlier, later, Absolute("2003-01-01 00:00:00")),
               TimeRef::InconsistentTypes);
}

}  // namespace
