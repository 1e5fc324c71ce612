#include "core/settings/TempFolderPreference.h"

#include "core/files/TempFolder.h"
#include "core/files/TempFolderState.h"
#include "core/settings/ProfileAccess.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;

struct PreferenceCase {
  const char* name;
  std::optional<std::string> flag;
  bool folderStored;      // a folder text is stored (the custom folder)
  bool customFolderKept;  // the custom folder is the result
  const char* flagWritten;
};

void PrintTo(const PreferenceCase& row, std::ostream* os) { *os << row.name; }

// The profile in memory, TEMP in a scratch folder, and a custom folder.
class ProfileInMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::detail::ResetTempFolderState();
    settings::ProfileAccess access;
    access.getString = [this](const std::string& section, const std::string& key,
                              const std::string& fallback) {
      const auto it = profile_.find(section + "/" + key);
      return it == profile_.end() ? fallback : it->second;
    };
    access.writeString = [this](const std::string& section, const std::string& key,
                                const std::string& value) {
      profile_[section + "/" + key] = value;
      return true;
    };
    saved_ = settings::InstallProfileAccess(access);
  }
  void TearDown() override {
    settings::InstallProfileAccess(saved_);
    uvo::detail::ResetTempFolderState();
  }

  std::map<std::string, std::string> profile_;
  settings::ProfileAccess saved_;
  ScratchFolder temp_;
  ScratchFolder custom_;
  EnvGuard tempVariable_{"TEMP", temp_.Path().c_str()};
};

class TempFolderPreference : public ProfileInMemory,
                             public ::testing::WithParamInterface<PreferenceCase> {};

TEST_P(TempFolderPreference, FolderFlagAndSettingFollowTheStoredValues) {
  const PreferenceCase& c = GetParam();
  if (c.flag) profile_["General_Preferences/Temp_Directory_Specified"] = *c.flag;
  if (c.folderStored) profile_["General_Preferences/User_Defined_Temp_Directory"] = custom_.Path();

  const std::string expected = c.customFolderKept ? custom_.Path() : temp_.Path();
  EXPECT_EQ(prLoadTempFolderPreference(), expected);
  EXPECT_EQ(gnUserTempFolder(), expected);
  EXPECT_EQ(profile_["General_Preferences/User_Defined_Temp_Directory"], expected);
  EXPECT_EQ(profile_["General_Preferences/Temp_Directory_Specified"], c.flagWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TempFolderPreference,
    ::testing::Values(PreferenceCase{"FlagMissing", std::nullopt, true, false, "0"},
                      PreferenceCase{"FlagOnWithFolder", "1", true, true, "1"},
                      PreferenceCase{"FlagOnFolderMissing", "1", false, false, "0"},
                      PreferenceCase{"FlagOff", "0", true, false, "0"},
                      PreferenceCase{"FlagNotANumber", "yes", true, false, "0"}),
    [](const ::testing::TestParamInfo<PreferenceCase>& info) {
      return std::string(info.param.name);
    });

using TempFolderPreferenceSweep = ProfileInMemory;

TEST_F(TempFolderPreferenceSweep, AnotherFolderThanTempSweepsEndedRuns) {
  const std::string ended = temp_ / "KYR_999999999/";
  fs::create_directories(ended);
  profile_["General_Preferences/Temp_Directory_Specified"] = "1";
  profile_["General_Preferences/User_Defined_Temp_Directory"] = custom_.Path();
  prLoadTempFolderPreference();
  EXPECT_FALSE(fs::exists(ended));
}

TEST_F(TempFolderPreferenceSweep, TempInOtherLetterCaseDoesNotSweep) {
  const std::string ended = temp_ / "KYR_999999999/";
  fs::create_directories(ended);
  std::string upper = temp_.Path();
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  profile_["General_Preferences/Temp_Directory_Specified"] = "1";
  profile_["General_Preferences/User_Defined_Temp_Directory"] = upper;
  prLoadTempFolderPreference();
  EXPECT_TRUE(fs::exists(ended));
}

}  // namespace
