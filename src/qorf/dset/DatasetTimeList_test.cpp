#include "qorf/dset/DatasetTimeList.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "core/time/GlobalTime.h"
#include "qorf/Services.h"

namespace pt = boost::posix_time;
using uvo::TimeRef;

namespace {

// The global kind decides the frame of union and text; keep it relative.
class TimeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gtGetGlobalTime()->GetReferenceType();
    gtGetGlobalTime()->SetReferenceType(uvo::RT_RELATIVE);
  }
  void TearDown() override { gtGetGlobalTime()->SetReferenceType(saved_); }

  static void AddHours(DatasetTimeList& list, std::initializer_list<int> hours) {
    for (int h : hours) list.AppendNew()->SetTime(pt::hours(h));
  }
  uvo::ReferenceType_enum saved_ = uvo::RT_RELATIVE;
};

struct SearchCase {
  std::string name;
  int targetHours;
  int nearestHours;
  int atOrBeforeHours;
};

void PrintTo(const SearchCase& row, std::ostream* os) { *os << row.name; }

class TimeListSearch : public TimeListTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(TimeListSearch, NearestAndAtOrBefore) {
  const SearchCase& c = GetParam();
  DatasetTimeList list;
  AddHours(list, {0, 10, 20, 30});
  const TimeRef target(pt::hours(c.targetHours));
  ASSERT_NE(list.FindNearest(target), nullptr);
  EXPECT_EQ(list.FindNearest(target)->GetTime(), pt::hours(c.nearestHours));
  EXPECT_EQ(list.FindAtOrBefore(target)->GetTime(), pt::hours(c.atOrBeforeHours));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeListSearch,
    ::testing::Values(SearchCase{"Near20", 22, 20, 20}, SearchCase{"Near30", 26, 30, 20},
                      SearchCase{"TieTakesEarlier", 25, 20, 20}, SearchCase{"OnStep", 20, 20, 20},
                      SearchCase{"BeforeFirst", -5, 0, 0}, SearchCase{"AfterLast", 40, 30, 30}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimeListTest, SearchesAllowOneMillisecond) {
  DatasetTimeList list;
  AddHours(list, {0, 10});
  const TimeRef justShort(pt::hours(10) - pt::microseconds(900));
  EXPECT_EQ(list.FindAtOrBefore(justShort)->GetTime(), pt::hours(10));
  const TimeRef tooShort(pt::hours(10) - pt::milliseconds(2));
  EXPECT_EQ(list.FindAtOrBefore(tooShort)->GetTime(), pt::hours(0));
  EXPECT_EQ(list.FindNearest(justShort)->GetTime(), pt::hours(10));
}

TEST_F(TimeListTest, EmptyListFindsNothing) {
  DatasetTimeList list;
  EXPECT_EQ(list.FindNearest(TimeRef()), nullptr);
  EXPECT_EQ(list.FindAtOrBefore(TimeRef()), nullptr);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetStep(0), nullptr);
}

TEST_F(TimeListTest, NearestWithReferenceAgainstAbsoluteTarget) {
  DatasetTimeList list;
  list.SetReferenceTime(pt::ptime(boost::gregorian::date(2010, 5, 1)));
  AddHours(list, {0, 10, 20});
  ASSERT_TRUE(list.HasReferenceTime());
  const TimeRef target(pt::ptime(boost::gregorian::date(2010, 5, 1), pt::hours(14)));
  EXPECT_EQ(list.FindNearest(target), list.GetStep(1));
  // The same step through the program's zero time, as a relative target.
  const pt::ptime zero = gtGetGlobalTime()->GetZeroTime();
  const TimeRef relative(target.GetAbsolute() - zero);
  EXPECT_EQ(list.FindNearest(relative), list.GetStep(1));
  EXPECT_EQ(list.StepTimeRef(*list.GetStep(2)).GetAbsolute(),
            pt::ptime(boost::gregorian::date(2010, 5, 1), pt::hours(20)));
  EXPECT_EQ(list.StepGlobalTimeDefault(*list.GetStep(0)).GetRelative(),
            pt::ptime(boost::gregorian::date(2010, 5, 1)) - zero);
  list.ResetReferenceTime();
  EXPECT_FALSE(list.HasReferenceTime());
}

TEST_F(TimeListTest, UnionMergesSortsAndDropsDuplicates) {
  DatasetTimeList a;
  DatasetTimeList b;
  AddHours(a, {0, 10, 20});
  AddHours(b, {10, 15});
  std::vector<TimeRef> out{TimeRef(pt::hours(99))};
  dsUnionOfTimes({&a, &b}, out, true);
  ASSERT_EQ(out.size(), 4u);
  const int expected[] = {0, 10, 15, 20};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(out[i].GetRelative(), pt::hours(expected[i])) << i;

  // Without clearing, what the output held joins the union.
  out = {TimeRef(pt::hours(5)), TimeRef(pt::hours(15))};
  dsUnionOfTimes({&b}, out, false);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].GetRelative(), pt::hours(5));
  EXPECT_EQ(out[2].GetRelative(), pt::hours(15));
}

TEST_F(TimeListTest, UnionInAbsoluteKind) {
  gtGetGlobalTime()->SetReferenceType(uvo::RT_ABSOLUTE);
  DatasetTimeList a;
  a.SetReferenceTime(pt::ptime(boost::gregorian::date(2001, 1, 1)));
  AddHours(a, {24, 0});
  DatasetTimeList b;
  b.SetReferenceTime(pt::ptime(boost::gregorian::date(2001, 1, 2)));
  AddHours(b, {0});
  std::vector<TimeRef> out;
  dsUnionOfTimes({&a, &b}, out, true);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].GetAbsolute(), pt::ptime(boost::gregorian::date(2001, 1, 1)));
  EXPECT_EQ(out[1].GetAbsolute(), pt::ptime(boost::gregorian::date(2001, 1, 2)));
}

TEST_F(TimeListTest, ListOwnsStepsAndKeepsOrder) {
  DatasetTimeList list;
  AddHours(list, {0, 1, 2});
  EXPECT_EQ(list.Count(), 3);
  DatasetTime* second = list.GetStep(1);
  EXPECT_EQ(list.IndexOf(second), 1);
  EXPECT_EQ(second->GetSelf().get(), second);
  DatasetTimeList other;
  EXPECT_EQ(other.IndexOf(second), -1);
  std::vector<pt::time_duration> times;
  list.GetTimes(times);
  EXPECT_EQ(times, (std::vector<pt::time_duration>{pt::hours(0), pt::hours(1), pt::hours(2)}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetFirst(), nullptr);
}

TEST_F(TimeListTest, StepRange) {
  DatasetTimeList list;
  DatasetTime* step = list.AppendNew();
  double lo = 0;
  double hi = 0;
  EXPECT_FALSE(step->GetMinMax(lo, hi)) << "empty until set or extended";
  EXPECT_EQ(lo, std::numeric_limits<double>::max());
  float flo = 0;
  float fhi = 0;
  EXPECT_FALSE(step->GetMinMax(flo, fhi));
  step->ExtendRange(4.0);
  EXPECT_TRUE(step->GetMinMax(lo, hi));
  EXPECT_EQ(lo, 4.0);
  EXPECT_EQ(hi, 4.0);
  step->ExtendRange(-1.5);
  EXPECT_TRUE(step->GetMinMax(flo, fhi));
  EXPECT_EQ(flo, -1.5f);
  EXPECT_EQ(fhi, 4.0f);
  // Within the tolerance a reversed range still counts as valid.
  step->SetMinMax(2.0, 2.0 - 5e-7);
  EXPECT_TRUE(step->GetMinMax(lo, hi));
  step->SetMinMax(2.0, 1.0);
  EXPECT_FALSE(step->GetMinMax(lo, hi));

  DatasetTime* copy = list.AppendNew();
  step->SetFilePosition(77);
  step->SetTime(pt::minutes(3));
  copy->CopyValues(*step);
  EXPECT_EQ(copy->GetFilePosition(), 77u);
  EXPECT_EQ(copy->GetTime(), pt::minutes(3));
}

TEST(DatasetTimeUnit, ConvertsBothWays) {
  EXPECT_EQ(DatasetTimeUnit(2).ToDuration(36), pt::hours(36));
  EXPECT_EQ(DatasetTimeUnit(0).ToDuration(1.5), pt::milliseconds(1500));
  EXPECT_EQ(DatasetTimeUnit(1).ToDuration(-90), -pt::minutes(90));
  EXPECT_DOUBLE_EQ(DatasetTimeUnit(3).ToValue(pt::hours(36)), 1.5);
  EXPECT_DOUBLE_EQ(DatasetTimeUnit(1).ToValue(pt::hours(2)), 120.0);
  EXPECT_TRUE(DatasetTimeUnit(3).ToDuration(3615898.0).is_not_a_date_time());
  EXPECT_FALSE(DatasetTimeUnit(3).ToDuration(3615897.0).is_special());
}

TEST(DatasetTimeUnit, UnknownCodeThrows) {
  for (int code : {-1, 4, 7}) {
    try {
      DatasetTimeUnit unit(code);
      FAIL() << code;
    } catch (const DatasetTimeList::UnknownTimeUnit& e) {
      EXPECT_STREQ(e.what(), "Unknown time unit");
    }
  }
}

// The dialog answers with the given script.
class ScriptedTimeInfoDialog final : public qorf::DatasetTimeInfoDialog {
 public:
  explicit ScriptedTimeInfoDialog(std::function<bool(DatasetTimeInfoDlgParams&)> script)
      : m_script(std::move(script)) {}
  bool Run(DatasetTimeInfoDlgParams& params) override { return m_script(params); }

 private:
  std::function<bool(DatasetTimeInfoDlgParams&)> m_script;
};

TEST(DatasetTimeUnitsPrompt, AsksOnceAndTakesAnswers) {
  int shown = 0;
  const pt::ptime chosen(boost::gregorian::date(2020, 2, 2));
  ScriptedTimeInfoDialog confirm([&](DatasetTimeInfoDlgParams& p) {
    ++shown;
    EXPECT_EQ(p.unit, 3) << "preset with the prompt's unit";
    p.unit = 2;
    p.useReferenceTime = true;
    p.referenceTime = chosen;
    return true;
  });
  kyr::ScopedServices<qorf::Services> services;
  services->timeInfoDialog = &confirm;
  DatasetTimeUnitsPrompt prompt;
  prompt.SetUnit(3);
  prompt.Ask();
  prompt.Ask();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(prompt.WillAsk());
  EXPECT_EQ(prompt.GetUnit(), 2);
  EXPECT_TRUE(prompt.GetUseReferenceTime());
  EXPECT_EQ(prompt.GetReferenceTime(), chosen);

  // Cancelled: nothing taken, and still asked only once.
  ScriptedTimeInfoDialog cancel([&](DatasetTimeInfoDlgParams& p) {
    ++shown;
    p.unit = 1;
    return false;
  });
  services->timeInfoDialog = &cancel;
  DatasetTimeUnitsPrompt cancelled;
  cancelled.Ask();
  cancelled.Ask();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(cancelled.GetUnit(), 0);
  EXPECT_FALSE(cancelled.GetUseReferenceTime());
}

TEST(DatasetTimeUnitsPrompt, WithoutDialogTheAnswerIsCancelled) {
  ASSERT_TRUE(kyr::IsNeutral(qorf::CurrentServices().timeInfoDialog));
  DatasetTimeUnitsPrompt prompt;
  prompt.SetUnit(2);
  prompt.Ask();
  EXPECT_FALSE(prompt.WillAsk());
  EXPECT_EQ(prompt.GetUnit(), 2);
  EXPECT_FALSE(prompt.GetUseReferenceTime());
}

}  // namespace
