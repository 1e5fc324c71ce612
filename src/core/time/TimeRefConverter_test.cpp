#include "core/time/TimeRefConverter.h"

#include "core/time/GlobalTime.h"
#include "core/time/detail/GlobalTimeGuard.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pt = boost::posix_time;
using uvo::TimeRef;
using uvo::TimeRefConverter;

namespace {

const pt::ptime kReference = pt::time_from_string("2000-01-01 00:00:00");

TimeRefConverter Converter(uvo::ReferenceType_enum kind) {
  TimeRefConverter converter;
  converter.SetTargetKind(kind);
  converter.SetReference(kReference);
  return converter;
}

struct RefConvertCase {
  const char* name;
  TimeRef input;
  uvo::ReferenceType_enum target;
  std::function<void(const TimeRef&)> check;
};

std::ostream& operator<<(std::ostream& out, const RefConvertCase& c) { return out << c.name; }

class TimeRefConverterCases : public ::testing::TestWithParam<RefConvertCase> {};

TEST_P(TimeRefConverterCases, Converts) {
  TimeRef time = GetParam().input;
  Converter(GetParam().target).Convert(time);
  EXPECT_EQ(time.GetType(), GetParam().target);
  GetParam().check(time);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TimeRefConverterCases,
    ::testing::Values(
        RefConvertCase{
            "ReferenceItselfIsZero", TimeRef(kReference), uvo::RT_RELATIVE,
            [](const TimeRef& t) { EXPECT_EQ(t.GetRelative(), pt::time_duration(0, 0, 0)); }},
        RefConvertCase{"ZeroIsTheReference", TimeRef(pt::time_duration(0, 0, 0)), uvo::RT_ABSOLUTE,
                       [](const TimeRef& t) { EXPECT_EQ(t.GetAbsolute(), kReference); }},
        RefConvertCase{"EarlierDateIsNegative",
                       TimeRef(pt::time_from_string("1999-12-31 18:00:00")), uvo::RT_RELATIVE,
                       [](const TimeRef& t) { EXPECT_EQ(t.GetRelative(), pt::hours(-6)); }},
        RefConvertCase{"DurationToDateKeepsMicroseconds",
                       TimeRef(pt::hours(49) + pt::microseconds(7)), uvo::RT_ABSOLUTE,
                       [](const TimeRef& t) {
                         EXPECT_EQ(t.GetAbsolute(),
                                   pt::time_from_string("2000-01-03 01:00:00.000007"));
                       }},
        RefConvertCase{"NotADateTimeToDuration", TimeRef(pt::ptime(pt::not_a_date_time)),
                       uvo::RT_RELATIVE,
                       [](const TimeRef& t) { EXPECT_TRUE(t.GetRelative().is_not_a_date_time()); }},
        RefConvertCase{"NotADateTimeToDate", TimeRef(pt::time_duration(pt::not_a_date_time)),
                       uvo::RT_ABSOLUTE,
                       [](const TimeRef& t) { EXPECT_TRUE(t.GetAbsolute().is_not_a_date_time()); }},
        RefConvertCase{"SameKindSpecialUntouched", TimeRef(pt::ptime(pt::pos_infin)),
                       uvo::RT_ABSOLUTE,
                       [](const TimeRef& t) { EXPECT_TRUE(t.GetAbsolute().is_pos_infinity()); }},
        RefConvertCase{"SameKindUntouched", TimeRef(pt::hours(3)), uvo::RT_RELATIVE,
                       [](const TimeRef& t) { EXPECT_EQ(t.GetRelative(), pt::hours(3)); }}),
    [](const ::testing::TestParamInfo<RefConvertCase>& info) {
      return std::string(info.param.name);
    });

TEST(TimeRefConverter, ConvertAllConvertsEveryElementAndReturnsTheList) {
  std::vector<TimeRef> none;
  const TimeRefConverter converter = Converter(uvo::RT_RELATIVE);
  EXPECT_EQ(&converter.ConvertAll(none), &none);
  EXPECT_TRUE(none.empty());

  std::vector<TimeRef> times{TimeRef(pt::time_from_string("2000-01-02 00:00:00")),
                             TimeRef(pt::hours(5)),
                             TimeRef(pt::time_from_string("1999-12-31 00:00:00"))};
  converter.ConvertAll(times);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0].GetRelative(), pt::hours(24));
  EXPECT_EQ(times[1].GetRelative(), pt::hours(5));
  EXPECT_EQ(times[2].GetRelative(), pt::hours(-24));
}

TEST(TimeRefConverter, StartsFromTheProgramWideTime) {
  const uvo::testing::GlobalTimeGuard guard;
  const TimeRefConverter initial;
  EXPECT_EQ(initial.GetTargetKind(), uvo::RT_RELATIVE);
  EXPECT_EQ(initial.GetReference(), pt::time_from_string("1950-01-01 00:00:00"));

  gtGetGlobalTime()->SetReferenceType(uvo::RT_ABSOLUTE);
  gtGetGlobalTime()->SetZeroTime(kReference);
  TimeRef time(pt::hours(12));
  TimeRefConverter().Convert(time);
  EXPECT_EQ(time.GetAbsolute(), pt::time_from_string("2000-01-01 12:00:00"));

  TimeRefConverter other = Converter(uvo::RT_RELATIVE);
  other.SetReference(pt::time_from_string("1990-01-01 00:00:00"));
  gtInitTimeRefConverter(other);
  EXPECT_EQ(other.GetTargetKind(), uvo::RT_ABSOLUTE);
  EXPECT_EQ(other.GetReference(), kReference);
}

}  // namespace
