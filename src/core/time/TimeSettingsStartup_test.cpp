#include "core/time/TimeSettingsStartup.h"

#include "core/diag/UvLog.h"
#include "core/settings/detail/SettingsTestSupport.h"
#include "core/time/AvailTimeSources.h"
#include "core/time/AvailTimes.h"
#include "core/time/GlobalTime.h"
#include "core/time/detail/GlobalTimeGuard.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/signals2/connection.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pt = boost::posix_time;
using uvo::TimeRef;

namespace {

struct StartupCase {
  const char* name;
  std::map<std::string, std::string> profile;  // "Time_Preferences" values present
  int date, clock, relative, precision;        // the display format afterwards
  bool allItems;                               // source: all items (else active datasets)
  const char* warning;                         // part of the logged warning; "" none
};

std::ostream& operator<<(std::ostream& out, const StartupCase& c) { return out << c.name; }

// One tree item with times and no active data object: only the all-items
// source finds something.
struct OneItemProject {
  std::vector<TimeRef> times{TimeRef(pt::hours(5))};

  class Walk : public uvo::ProjectTreeIterator {
   public:
    explicit Walk(OneItemProject* p) : p_(p) {}
    void Reset(uvo::ETreeItem*) override { done_ = false; }
    void Next() override { done_ = true; }
    bool IsDone() const override { return done_; }
    uvo::ETreeItem* Current() const override { return reinterpret_cast<uvo::ETreeItem*>(p_); }

   private:
    OneItemProject* p_;
    bool done_ = false;
  };

  uvo::TimeSourceHooks Hooks() {
    uvo::TimeSourceHooks hooks;
    hooks.makeTreeIterator = [this] { return std::make_unique<Walk>(this); };
    hooks.hasTimes = [](uvo::ETreeItem*) { return true; };
    hooks.getTimes = [this](uvo::ETreeItem*, std::vector<TimeRef>& out) {
      out.insert(out.end(), times.begin(), times.end());
    };
    return hooks;
  }
};

class TimeSettingsStartup : public settings::testing::SettingsTest,
                            public ::testing::WithParamInterface<StartupCase> {
 protected:
  void TearDown() override {
    uvo::InstallTimeSourceHooks(previousHooks_);
    settings::testing::SettingsTest::TearDown();
  }

  uvo::testing::GlobalTimeGuard guard_;
  OneItemProject project_;
  uvo::TimeSourceHooks previousHooks_ = uvo::InstallTimeSourceHooks(project_.Hooks());
};

TEST_P(TimeSettingsStartup, AppliesThePreferences) {
  const StartupCase& c = GetParam();
  for (const auto& [key, value] : c.profile) profile_.values[{"Time_Preferences", key}] = value;
  uvo::UvLog::Instance()->TakeCollected();

  int formatSignals = 0;
  const boost::signals2::scoped_connection connection =
      gtGetGlobalTime()->ConnectTimeFormatChanged([&formatSignals] { ++formatSignals; });
  gtInitTimeSettings();

  const uvo::TimeFormat format = gtGetGlobalTime()->GetTimeFormat();
  EXPECT_EQ(format.GetAbsDateFormat(), c.date);
  EXPECT_EQ(format.GetAbsTimeFormat(), c.clock);
  EXPECT_EQ(format.GetRelTimeFormat(), c.relative);
  EXPECT_EQ(format.GetPrecision(), c.precision);
  EXPECT_EQ(formatSignals, 1);

  std::string error;
  ASSERT_TRUE(gtGetAvailTimes()->Refresh(error)) << error;
  EXPECT_EQ(gtGetAvailTimes()->GetNumTimes(), c.allItems ? 1u : 0u);

  const auto collected = uvo::UvLog::Instance()->TakeCollected();
  if (*c.warning == '\0') {
    EXPECT_TRUE(collected.empty());
  } else {
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].first, uvlog::warning);
    EXPECT_NE(collected[0].second.find(c.warning), std::string::npos) << collected[0].second;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, TimeSettingsStartup,
    ::testing::Values(
        StartupCase{"NothingStored", {}, 0, 0, 0, -1, true, ""},
        StartupCase{"AllValues",
                    {{"AbsoluteDateFormat", "2"},
                     {"AbsoluteTimeFormat", "4"},
                     {"RelativeFormat", "5"},
                     {"RelativeFormatPrecision", "3"},
                     {"AvailableTimes", "1"}},
                    2,
                    4,
                    5,
                    3,
                    false,
                    ""},
        StartupCase{
            "AnyOtherAvailableTimesValue", {{"AvailableTimes", "7"}}, 0, 0, 0, -1, false, ""},
        StartupCase{
            "RegionalDateWithFixedTime",
            {{"AbsoluteDateFormat", "0"}, {"AbsoluteTimeFormat", "3"}, {"RelativeFormat", "2"}},
            0,
            0,
            2,
            -1,
            true,
            "date format 0 with time format 3"},
        StartupCase{"UnknownDateFormat",
                    {{"AbsoluteDateFormat", "99"}, {"AbsoluteTimeFormat", "1"}},
                    0,
                    0,
                    0,
                    -1,
                    true,
                    "date format 99 with time format 1"},
        StartupCase{"UnknownRelativeFormat",
                    {{"RelativeFormat", "8"}, {"RelativeFormatPrecision", "4"}},
                    0,
                    0,
                    0,
                    4,
                    true,
                    "relative format 8"}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

TEST(TimePreferencesReader, AnInstalledReaderReplacesTheProfile) {
  const uvo::testing::GlobalTimeGuard guard;
  uvo::TimePreferences prefs;
  prefs.absoluteDateFormat = 1;
  prefs.absoluteTimeFormat = 2;
  prefs.relativeFormat = 6;
  const uvo::TimePreferencesReader previous =
      uvo::InstallTimePreferencesReader([prefs] { return prefs; });
  gtInitTimeSettings();
  EXPECT_EQ(gtGetGlobalTime()->GetTimeFormat().GetAbsDateFormat(), 1);
  EXPECT_EQ(gtGetGlobalTime()->GetTimeFormat().GetAbsTimeFormat(), 2);
  EXPECT_EQ(gtGetGlobalTime()->GetTimeFormat().GetRelTimeFormat(), 6);
  uvo::InstallTimePreferencesReader(previous);
}

}  // namespace
