#include "core/time/Callback.h"

#include "core/time/GlobalTime.h"
#include "core/time/detail/GlobalTimeGuard.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace pt = boost::posix_time;

namespace {

class FixedCallback : public uvo::Callback {
 public:
  pt::time_duration TimeSinceZero(const pt::ptime&) override { return pt::hours(1); }
};

// Leaves the slot empty, as the tests find it.
class CallbackSlot : public ::testing::Test {
 protected:
  void SetUp() override { uvo::Callback::Instance(nullptr, true); }
  void TearDown() override { uvo::Callback::Instance(nullptr, true); }
};

TEST_F(CallbackSlot, KeepsTheFirstInstanceUntilReset) {
  EXPECT_FALSE(uvo::Callback::Instance());
  EXPECT_FALSE(uvo::Callback::Instance(nullptr));  // an empty argument installs nothing

  const auto first = std::make_shared<FixedCallback>();
  EXPECT_EQ(uvo::Callback::Instance(first), first);
  EXPECT_EQ(uvo::Callback::Instance(std::make_shared<FixedCallback>()), first);
  EXPECT_EQ(uvo::Callback::Instance(), first);

  EXPECT_FALSE(uvo::Callback::Instance(std::make_shared<FixedCallback>(), true));
  EXPECT_FALSE(uvo::Callback::Instance());
}

TEST_F(CallbackSlot, InstallerKeepsAnInstalledCallback) {
  gnInstallKYRCallback();
  const auto installed = uvo::Callback::Instance();
  ASSERT_TRUE(std::dynamic_pointer_cast<uvo::KYRCallback>(installed));
  gnInstallKYRCallback();
  EXPECT_EQ(uvo::Callback::Instance(), installed);

  uvo::Callback::Instance(nullptr, true);
  const auto own = std::make_shared<FixedCallback>();
  uvo::Callback::Instance(own);
  gnInstallKYRCallback();
  EXPECT_EQ(uvo::Callback::Instance(), own);
}

TEST_F(CallbackSlot, TimeSinceZeroCountsFromTheProgramWideZeroTime) {
  const uvo::testing::GlobalTimeGuard guard;
  gnInstallKYRCallback();
  const auto callback = uvo::Callback::Instance();
  ASSERT_TRUE(callback);
  gtGetGlobalTime()->SetZeroTime(pt::time_from_string("1950-01-01 00:00:00"));
  EXPECT_EQ(callback->TimeSinceZero(pt::time_from_string("1950-01-02 12:00:00")), pt::hours(36));
  EXPECT_EQ(callback->TimeSinceZero(pt::time_from_string("1949-12-31 00:00:00")), pt::hours(-24));
  // The zero time is read at every call.
  gtGetGlobalTime()->SetZeroTime(pt::time_from_string("2020-02-29 00:00:00.5"));
  EXPECT_EQ(callback->TimeSinceZero(pt::time_from_string("2020-03-01 00:00:00")),
            pt::hours(24) - pt::milliseconds(500));
}

}  // namespace
