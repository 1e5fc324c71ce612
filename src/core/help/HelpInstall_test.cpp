#include "core/help/HelpInstall.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/help/detail/HelpTestFixture.h"

namespace {

class HelpInstallTest : public uvo::testing::HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    huSetHelpCallbackRegistrar([this](std::shared_ptr<uvo::QDialogUvoCallback> callback) {
      registered_.push_back(std::move(callback));
    });
  }
  std::vector<std::shared_ptr<uvo::QDialogUvoCallback>> registered_;
};

struct OptionCase {
  const char* name;
  int option;
  bool online;
};

void PrintTo(const OptionCase& row, std::ostream* os) { *os << row.name; }

class InstallOption : public HelpInstallTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(InstallOption, BothReferencesGetOneNewHandlerAndTheCallbackIsRegistered) {
  huInstallHelpHandler(GetParam().option);
  ASSERT_TRUE(huDialogHelpHandler);
  EXPECT_EQ(huDialogHelpHandler, huQtHelpHandler);
  EXPECT_EQ(dynamic_cast<uvo::HelpHandlerDialogKnown*>(huDialogHelpHandler.get()) != nullptr,
            GetParam().online);
  EXPECT_EQ(dynamic_cast<uvo::HelpHandlerChm*>(huDialogHelpHandler.get()) != nullptr,
            !GetParam().online);
  ASSERT_EQ(registered_.size(), 1u);
  EXPECT_NE(dynamic_cast<uvo::HuQDialogUvoCallback*>(registered_[0].get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Options, InstallOption,
                         ::testing::Values(OptionCase{"Online", 1, true},
                                           OptionCase{"AnyNonZero", -7, true},
                                           OptionCase{"HelpFolder", 0, false}),
                         [](const ::testing::TestParamInfo<OptionCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HelpInstallTest, InstallingAgainReleasesThePreviousHandler) {
  huInstallHelpHandler(1);
  const std::weak_ptr<uvo::HelpHandler> first = huDialogHelpHandler;
  huInstallHelpHandler(0);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(registered_.size(), 2u);
  EXPECT_NE(registered_[0], registered_[1]);
}

TEST_F(HelpInstallTest, CallbackPassesTheHelpKeyToTheToolkitHandler) {
  uvo::HuQDialogUvoCallback callback;
  callback.OnHelp("Intro.htm");  // no handler: nothing happens
  EXPECT_TRUE(launched_.empty());

  uvo::testing::ScratchFolder help;
  huSetHelpFolder(help.Path());
  huInstallHelpHandler(0);
  huDialogHelpHandler.reset();  // the toolkit reference alone keeps it
  registered_.at(0)->OnHelp("Intro.htm");
  EXPECT_EQ(Opened(), (std::vector<std::string>{help.Path() + "Documents/intro.htm"}));
}

TEST_F(HelpInstallTest, WithoutRegistrarTheCallbackIsKept) {
  huSetHelpCallbackRegistrar(nullptr);
  huInstallHelpHandler(1);
  EXPECT_NE(dynamic_cast<uvo::HuQDialogUvoCallback*>(huKeptHelpCallback().get()), nullptr);
}

struct FirstTimeCase {
  const char* name;
  const char* firstTime;  // stored value, null when absent
  const char* option;     // stored value, null when absent
  bool installs;
  bool online;
};

void PrintTo(const FirstTimeCase& row, std::ostream* os) { *os << row.name; }

class FirstHelpRequest : public HelpInstallTest,
                         public ::testing::WithParamInterface<FirstTimeCase> {};

TEST_P(FirstHelpRequest, InstallsTheStoredOptionOnce) {
  const FirstTimeCase& c = GetParam();
  if (c.firstTime) profile_["Preferences/Help First Time"] = c.firstTime;
  if (c.option) profile_["Preferences/Help Option"] = c.option;
  const std::map<std::string, std::string> before = profile_;
  huHelpFirstTime();
  EXPECT_EQ(huDialogHelpHandler != nullptr, c.installs);
  if (!c.installs) {
    EXPECT_EQ(profile_, before) << "nothing is written";
    return;
  }
  EXPECT_EQ(dynamic_cast<uvo::HelpHandlerDialogKnown*>(huDialogHelpHandler.get()) != nullptr,
            c.online);
  EXPECT_EQ(profile_["Preferences/Help First Time"], "0");
  EXPECT_EQ(profile_["Preferences/Help Option"], c.option ? c.option : "1")
      << "the option is written back";

  // Later requests leave the handler alone.
  const std::shared_ptr<uvo::HelpHandler> installed = huDialogHelpHandler;
  huHelpFirstTime();
  EXPECT_EQ(huDialogHelpHandler, installed);
  EXPECT_EQ(registered_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, FirstHelpRequest,
    ::testing::Values(FirstTimeCase{"NothingStored", nullptr, nullptr, true, true},
                      FirstTimeCase{"StoredLocalOption", nullptr, "0", true, false},
                      FirstTimeCase{"FirstTimeSetExplicitly", "1", "0", true, false},
                      FirstTimeCase{"AnyNonZeroFirstTime", "5", "1", true, true},
                      FirstTimeCase{"AlreadyAsked", "0", "0", false, false}),
    [](const ::testing::TestParamInfo<FirstTimeCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
