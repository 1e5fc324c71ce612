#include "core/time/AvailTimes.h"

#include "core/time/detail/GlobalTimeGuard.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pt = boost::posix_time;
using uvo::AvailTimes;
using uvo::TimeRef;

namespace {

// Sources given as lists of times; GetTimes appends, as the tree items do.
class ListSources : public uvo::AvailTimeSourcesIterator {
 public:
  explicit ListSources(std::vector<std::vector<TimeRef>> sources) : sources_(std::move(sources)) {}
  void Next() override { ++at_; }
  void First() override { at_ = 0; }
  bool IsDone() override { return at_ >= sources_.size(); }
  void GetTimes(std::vector<TimeRef>& times) override {
    times.insert(times.end(), sources_[at_].begin(), sources_[at_].end());
  }

 private:
  std::vector<std::vector<TimeRef>> sources_;
  std::size_t at_ = 0;
};

TimeRef ListHours(double hours) {
  return TimeRef(pt::microseconds(static_cast<std::int64_t>(hours * 3600e6)));
}
TimeRef Date(const char* text) { return TimeRef(pt::time_from_string(text)); }

std::string Dump(const AvailTimes& list) {
  std::vector<TimeRef> times;
  list.GetTimes(times);
  std::string text;
  for (const TimeRef& t : times) text += t.ToString() + "; ";
  return text;
}

const std::string kNoSource =
    "Coding error: Time sources not setup correctly.(uvo::AvailTimes::Refresh)\nCoding error "
    "encountered.";

TEST(AvailTimes, RefreshWithoutASourceFailsAndEmptiesTheList) {
  AvailTimes list;
  std::string error = "untouched";
  EXPECT_FALSE(list.Refresh(error));
  EXPECT_EQ(error, kNoSource);
  EXPECT_EQ(list.GetNumTimes(), 0u);

  list.SetSource(std::make_shared<ListSources>(std::vector<std::vector<TimeRef>>{{ListHours(1)}}));
  ASSERT_TRUE(list.Refresh(error));
  EXPECT_EQ(list.GetNumTimes(), 1u);
  list.SetSource(nullptr);
  error.clear();
  EXPECT_FALSE(list.Refresh(error));
  EXPECT_EQ(error, kNoSource);
  EXPECT_EQ(list.GetNumTimes(), 0u);
}

TEST(AvailTimes, SortsAndDropsTimesWithinAMillisecond) {
  AvailTimes list;
  // 0.5 ms apart in two datasets, and the sources in no particular order.
  list.SetSource(std::make_shared<ListSources>(std::vector<std::vector<TimeRef>>{
      {ListHours(3), ListHours(1), TimeRef(pt::hours(2) + pt::microseconds(500))},
      {},
      {ListHours(2), ListHours(-1), ListHours(3)}}));
  std::string error;
  ASSERT_TRUE(list.Refresh(error));
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(list.GetNumTimes(), 4u) << Dump(list);
  EXPECT_EQ(list.GetTime(0).GetRelative(), pt::hours(-1));
  EXPECT_EQ(list.GetTime(1).GetRelative(), pt::hours(1));
  EXPECT_EQ(list.GetTime(2), ListHours(2));
  EXPECT_EQ(list.GetTime(3).GetRelative(), pt::hours(3));

  // A refresh starts from nothing: the batches are not carried over.
  ASSERT_TRUE(list.Refresh(error));
  EXPECT_EQ(list.GetNumTimes(), 4u) << Dump(list);
}

TEST(AvailTimes, ConvertsEveryTimeToTheListsKind) {
  AvailTimes list;
  list.SetZeroTime(pt::time_from_string("2000-01-01 00:00:00"));
  EXPECT_EQ(list.GetZeroTime(), pt::time_from_string("2000-01-01 00:00:00"));
  list.SetSource(std::make_shared<ListSources>(std::vector<std::vector<TimeRef>>{
      {Date("2000-01-01 06:00:00"), ListHours(12)}, {ListHours(6), Date("1999-12-31 00:00:00")}}));
  std::string error;

  ASSERT_TRUE(list.Refresh(error));
  ASSERT_EQ(list.GetNumTimes(), 3u) << Dump(list);
  EXPECT_EQ(list.GetTime(0).GetRelative(), pt::hours(-24));
  EXPECT_EQ(list.GetTime(1).GetRelative(), pt::hours(6));
  EXPECT_EQ(list.GetTime(2).GetRelative(), pt::hours(12));

  list.SetReferenceType(uvo::RT_ABSOLUTE);
  ASSERT_TRUE(list.Refresh(error));
  ASSERT_EQ(list.GetNumTimes(), 3u) << Dump(list);
  EXPECT_EQ(list.GetTime(0).GetAbsolute(), pt::time_from_string("1999-12-31 00:00:00"));
  EXPECT_EQ(list.GetTime(1).GetAbsolute(), pt::time_from_string("2000-01-01 06:00:00"));
  EXPECT_EQ(list.GetTime(2).GetAbsolute(), pt::time_from_string("2000-01-01 12:00:00"));
}

TEST(AvailTimes, SpecialTimesSortToTheEndsWithoutBreakingTheOrder) {
  AvailTimes list;
  list.SetSource(std::make_shared<ListSources>(std::vector<std::vector<TimeRef>>{
      {TimeRef(pt::time_duration(pt::not_a_date_time)), ListHours(2),
       TimeRef(pt::time_duration(pt::neg_infin)), ListHours(1),
       TimeRef(pt::time_duration(pt::pos_infin)), ListHours(0)}}));
  std::string error;
  ASSERT_TRUE(list.Refresh(error));
  ASSERT_EQ(list.GetNumTimes(), 6u) << Dump(list);
  EXPECT_TRUE(list.GetTime(0).GetRelative().is_neg_infinity());
  EXPECT_EQ(list.GetTime(1).GetRelative(), pt::hours(0));
  EXPECT_EQ(list.GetTime(3).GetRelative(), pt::hours(2));
  EXPECT_TRUE(list.GetTime(4).GetRelative().is_pos_infinity());
  EXPECT_TRUE(list.GetTime(5).GetRelative().is_not_a_date_time());
}

TEST(AvailTimes, IndexOutsideTheListThrowsAndGetTimesReplaces) {
  AvailTimes list;
  list.SetSource(std::make_shared<ListSources>(
      std::vector<std::vector<TimeRef>>{{ListHours(1), ListHours(2)}}));
  std::string error;
  ASSERT_TRUE(list.Refresh(error));
  EXPECT_THROW((void)list.GetTime(2), std::out_of_range);
  std::vector<TimeRef> times{ListHours(9), ListHours(8), ListHours(7)};
  list.GetTimes(times);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0].GetRelative(), pt::hours(1));
}

TEST(AvailTimes, ProgramWideListHasNoSourceBeforeStartUp) {
  const uvo::testing::GlobalTimeGuard guard;
  ASSERT_TRUE(gtGetAvailTimes());
  EXPECT_EQ(gtGetAvailTimes().get(), gtGetAvailTimes().get());
  std::string error;
  EXPECT_FALSE(gtGetAvailTimes()->Refresh(error));
  EXPECT_EQ(error, kNoSource);
}

}  // namespace
