#include "core/time/TimeLists.h"

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum Unit { kSec = 0, kMin = 1, kHour = 2, kDay = 3, kWeek = 4, kMonth = 5, kYear = 6 };

std::string Join(const std::vector<double>& values) {
  std::ostringstream out;
  out.precision(17);
  for (std::size_t i = 0; i < values.size(); ++i) out << (i ? " " : "") << values[i];
  return out.str();
}

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << "got: " << Join(actual);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i << "; got: " << Join(actual);
  }
}

// --- unit conversion ---------------------------------------------------------

struct ConvertCase {
  const char* name;
  double value;
  int from;
  int to;
  double expected;
};

void PrintTo(const ConvertCase& row, std::ostream* os) { *os << row.name; }

class TlConvertTimeTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(TlConvertTimeTest, MultipliesByTheTableFactor) {
  const ConvertCase& c = GetParam();
  EXPECT_DOUBLE_EQ(tlConvertTime(c.value, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TlConvertTimeTest,
                         ::testing::Values(ConvertCase{"YearToMonths", 1, kYear, kMonth, 12},
                                           ConvertCase{"YearToDays", 1, kYear, kDay, 365},
                                           ConvertCase{"MonthToDays", 1, kMonth, kDay, 30},
                                           ConvertCase{"MonthsToYears", 24, kMonth, kYear, 2},
                                           ConvertCase{"HoursToMinutes", 1.5, kHour, kMin, 90},
                                           ConvertCase{"DaysToWeeks", 14, kDay, kWeek, 2},
                                           ConvertCase{"SecondsToHours", 5400, kSec, kHour, 1.5},
                                           ConvertCase{"WeekToSeconds", 1, kWeek, kSec, 604800},
                                           ConvertCase{"SameUnitUnchanged", 0.1, kMonth, kMonth,
                                                       0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TlConvertTime, MonthsAndYearsAreTwelveToOneNotByDays) {
  EXPECT_EQ(tlConvertTime(1, kMonth, kYear), 1.0 / 12.0);
  EXPECT_EQ(tlConvertTime(1, kYear, kMonth), 12.0);
  // Through days a year is 365/30 months; only the direct pair is 12.
  EXPECT_NEAR(tlConvertTime(tlConvertTime(1, kYear, kDay), kDay, kMonth), 365.0 / 30.0, 1e-12);
}

class TlLoggedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = scratch_ / "debug.log";
    uvo::UvLog::SetFileNameProvider([path] { return path; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }
  uvo::testing::ScratchFolder scratch_;
};

TEST_F(TlLoggedTest, UnknownUnitIsLoggedAndCountsAsSeconds) {
  EXPECT_DOUBLE_EQ(tlConvertTime(120, 9, kMin), 2.0);
  EXPECT_DOUBLE_EQ(tlConvertTime(2, kMin, -1), 120.0);
  const auto messages = uvo::UvLog::Instance()->TakeCollected();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].first, uvlog::error);
  EXPECT_EQ(messages[0].second, "Error converting time units.");
}

// --- one start-end-increment series ----------------------------------------

struct GenerateCase {
  const char* name;
  TimeListSpec spec;
  int code;
  std::vector<double> times;
};

void PrintTo(const GenerateCase& row, std::ostream* os) { *os << row.name; }

TimeListSpec Series(double start, double end, int startUnit, double increment, int incrementUnit,
                    int outputUnit) {
  TimeListSpec spec;
  spec.start = start;
  spec.end = end;
  spec.startUnit = startUnit;
  spec.increment = increment;
  spec.incrementUnit = incrementUnit;
  spec.outputUnit = outputUnit;
  return spec;
}

TimeListSpec Single(double time, int unit, int outputUnit) {
  TimeListSpec spec;
  spec.series = false;
  spec.singleTime = time;
  spec.singleUnit = unit;
  spec.outputUnit = outputUnit;
  spec.start = spec.end = 5;  // ignored for a single time
  return spec;
}

class TlGenerateTimesTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(TlGenerateTimesTest, CodeAndTimes) {
  const GenerateCase& c = GetParam();
  std::vector<double> times = {99.0, 98.0};  // emptied whatever the outcome
  EXPECT_EQ(tlGenerateTimes(c.spec, times), c.code);
  ExpectTimes(times, c.times);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TlGenerateTimesTest,
    ::testing::Values(
        GenerateCase{
            "HourInHalfHoursAsMinutes", Series(0, 1, kHour, 30, kMin, kMin), 0, {0, 30, 60}},
        GenerateCase{
            "EndOffTheGridNotAppended", Series(0, 10, kSec, 3, kSec, kSec), 0, {0, 3, 6, 9}},
        GenerateCase{"EndReachedThroughRoundingIncluded",
                     Series(0, 0.3, kSec, 0.1, kSec, kSec),
                     0,
                     {0, 0.1, 0.2, 0.3}},
        GenerateCase{"IncrementEqualToSpan", Series(2, 3, kDay, 24, kHour, kDay), 0, {2, 3}},
        GenerateCase{"EndEqualsStart", Series(4, 4, kSec, 1, kSec, kSec), 1, {}},
        GenerateCase{"EndBeforeStart", Series(4, 3, kSec, 1, kSec, kSec), 1, {}},
        GenerateCase{"ZeroIncrement", Series(0, 1, kHour, 0, kMin, kMin), 2, {}},
        GenerateCase{"NegativeIncrement", Series(0, 1, kHour, -5, kMin, kMin), 2, {}},
        GenerateCase{"IncrementLongerThanSpan", Series(0, 1, kHour, 2, kHour, kHour), 3, {}},
        GenerateCase{
            "IncrementLongerThanSpanInOtherUnit", Series(0, 1, kHour, 61, kMin, kMin), 3, {}},
        GenerateCase{"SingleTimeConverted", Single(2, kHour, kMin), 0, {120}},
        GenerateCase{"SingleTimeSkipsSeriesChecks", Single(-1, kDay, kHour), 0, {-24}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlGenerateTimes, LongSeriesHasNoDrift) {
  std::vector<double> times;
  ASSERT_EQ(tlGenerateTimes(Series(0, 1000, kSec, 0.1, kSec, kSec), times), 0);
  ASSERT_EQ(times.size(), 10001u);
  for (std::size_t k = 0; k < times.size(); ++k) {
    ASSERT_NEAR(times[k], static_cast<double>(k) / 10.0, 1e-12) << k;
  }
  EXPECT_EQ(times.back(), 1000.0);
}

TEST(TlSeriesMessage, TextsByCode) {
  EXPECT_EQ(tlSeriesMessage(1), "The end time must be greater\nthan the start time.");
  EXPECT_EQ(tlSeriesMessage(2), "The increment must be greater than 0.0");
  EXPECT_EQ(
      tlSeriesMessage(3),
      "The increment must be smaller than\nthe time span defined by the start\nand end times.");
  EXPECT_EQ(tlSeriesMessage(0), "");
  EXPECT_EQ(tlSeriesMessage(4), "");
}

// --- segments ----------------------------------------------------------------

std::vector<double> Expand(const TimeSegmentList& s, int outputUnit = kSec) {
  std::pair<std::vector<double>, std::vector<double>> out;
  tlExpandSegments(outputUnit, s.starts, s.ends, s.increments, s.units, out);
  EXPECT_EQ(out.second, std::vector<double>(out.first.size(), 0.0));
  return out.first;
}

TEST(TlExpandSegments, EachSegmentEndsWithItsEnd) {
  ExpectTimes(Expand({{0}, {10}, {3}, {kSec}}), {0, 3, 6, 9, 10});
}

TEST(TlExpandSegments, SegmentsInTheirOwnUnitsAreSortedTogether) {
  // 1 to 2 hours by half hours, then 0 to 30 minutes by 15, in minutes.
  ExpectTimes(Expand({{1, 0}, {2, 30}, {0.5, 15}, {kHour, kMin}}, kMin), {0, 15, 30, 60, 90, 120});
}

TEST(TlExpandSegments, NonPositiveIncrementGivesStartAndEndOnly) {
  ExpectTimes(Expand({{0, 50}, {10, 50}, {0, -1}, {kSec, kSec}}), {0, 10, 50});
}

TEST(TlExpandSegments, EmptyListsGiveNothing) {
  std::pair<std::vector<double>, std::vector<double>> out{{1.0}, {0.0}};
  tlExpandSegments(kSec, {}, {}, {}, {}, out);
  EXPECT_TRUE(out.first.empty());
  EXPECT_TRUE(out.second.empty());
}

struct Segment {
  double start, end, increment;
  int unit;
};

struct CompressCase {
  const char* name;
  std::vector<double> seconds;
  std::vector<Segment> segments;
  bool worth;
};

void PrintTo(const CompressCase& row, std::ostream* os) { *os << row.name; }

std::vector<double> Range(double from, double to, double step) {
  std::vector<double> values;
  for (double t = from; t <= to + 1e-9; t += step) values.push_back(t);
  return values;
}

class TlCompressTimesTest : public ::testing::TestWithParam<CompressCase> {};

TEST_P(TlCompressTimesTest, SegmentsAndRoundTrip) {
  const CompressCase& c = GetParam();
  TimeSegmentList segments{{7}, {7}, {7}, {7}};  // replaced
  EXPECT_EQ(tlCompressTimes(c.seconds, segments), c.worth);
  ASSERT_EQ(segments.starts.size(), c.segments.size());
  ASSERT_EQ(segments.ends.size(), c.segments.size());
  ASSERT_EQ(segments.increments.size(), c.segments.size());
  ASSERT_EQ(segments.units.size(), c.segments.size());
  for (std::size_t i = 0; i < c.segments.size(); ++i) {
    SCOPED_TRACE("segment " + std::to_string(i));
    EXPECT_DOUBLE_EQ(segments.starts[i], c.segments[i].start);
    EXPECT_DOUBLE_EQ(segments.ends[i], c.segments[i].end);
    EXPECT_DOUBLE_EQ(segments.increments[i], c.segments[i].increment);
    EXPECT_EQ(segments.units[i], c.segments[i].unit);
  }
  ExpectTimes(Expand(segments), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TlCompressTimesTest,
    ::testing::Values(
        CompressCase{"HourByMinutesBecomesMinutes", Range(0, 3600, 60), {{0, 60, 1, kMin}}, true},
        CompressCase{"ShorterStepClosesAfterIt",
                     {0, 10, 20, 30, 35, 40, 45},
                     {{0, 35, 10, kSec}, {40, 45, 5, kSec}},
                     true},
        CompressCase{"LongerStepClosesBeforeIt",
                     {0, 5, 10, 20, 30},
                     {{0, 10, 5, kSec}, {20, 30, 10, kSec}},
                     true},
        CompressCase{
            "ShorterLastStepStaysInTheSegment", {0, 10, 20, 25}, {{0, 25, 10, kSec}}, true},
        CompressCase{
            "TenHoursByHoursBecomesHours", Range(0, 36000, 3600), {{0, 10, 1, kHour}}, true},
        CompressCase{
            "TwoDaysBySixHoursBecomesDays", Range(0, 172800, 21600), {{0, 2, 0.25, kDay}}, true},
        CompressCase{"QuarterMinutes", Range(0, 120, 15), {{0, 2, 0.25, kMin}}, true},
        CompressCase{"LongerLastStepLeavesTheLastTimeAlone",
                     {0, 5, 10, 30},
                     {{0, 10, 5, kSec}, {30, 30, 20, kSec}},
                     true},
        CompressCase{"ShorterStepBeforeTheLastLeavesItAlone",
                     {0, 10, 20, 25, 31},
                     {{0, 25, 10, kSec}, {31, 31, 6, kSec}},
                     true},
        CompressCase{"TwoTimes", {7, 9}, {{7, 9, 2, kSec}}, true},
        CompressCase{"OneTime", {7}, {{7, 7, 0, kSec}}, false},
        CompressCase{"NoTimes", {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlMergeTimes, NearDuplicatesAreDropped) {
  std::vector<double> b = {2, 4};
  tlMergeTimes({1, 2.0000001, 3}, b);
  EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 4}));
}

TEST(TlMergeTimes, TheSmallerOfNearDuplicatesIsKeptFromEitherList) {
  std::vector<double> b = {1.0000005, 5};
  tlMergeTimes({1.0000001, 5.0000009}, b);
  EXPECT_EQ(b, (std::vector<double>{1.0000001, 5}));
  b = {3.0000009};
  tlMergeTimes({3}, b);
  EXPECT_EQ(b, (std::vector<double>{3}));
}

TEST(TlMergeTimes, EmptyListsAndDuplicatesWithinOneList) {
  std::vector<double> b;
  tlMergeTimes({1, 1, 2}, b);
  EXPECT_EQ(b, (std::vector<double>{1, 2}));
  tlMergeTimes({}, b);
  EXPECT_EQ(b, (std::vector<double>{1, 2}));
}

TEST(TlTimeLess, NeedsMoreThanTheTolerance) {
  EXPECT_TRUE(tlTimeLess(1.0, 1.0 + 2e-6));
  EXPECT_FALSE(tlTimeLess(1.0, 1.0 + 5e-7));
  EXPECT_FALSE(tlTimeLess(1.0, 1.0));
  EXPECT_FALSE(tlTimeLess(2.0, 1.0));
}

}  // namespace
