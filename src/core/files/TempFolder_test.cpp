#include "core/files/TempFolder.h"

#include "core/diag/CustomMessageException.h"
#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/files/TempFolderState.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;
using uvo::testing::WriteFile;

// TEMP in a scratch folder, a log of the test's own, and prompts that record
// what the user would see and answer from a script.
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    uvo::UvLog::SetFileNameProvider([this] { return logFolder_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
    uvo::detail::ResetTempFolderState();
    GnTempFolderPrompts prompts;
    prompts.showError = [this](const std::string& text, const std::string& title) {
      errors_.push_back(title + ": " + text);
    };
    prompts.browseForFolder = [this](const std::string& title, std::string& folder) {
      browsed_.emplace_back(title, folder);
      if (answers_.empty()) return false;
      folder = answers_.front();
      answers_.erase(answers_.begin());
      return true;
    };
    saved_ = gnSetTempFolderPrompts(std::move(prompts));
  }
  void TearDown() override {
    gnSetTempFolderPrompts(std::move(saved_));
    uvo::detail::ResetTempFolderState();
    uvo::QuietModeOff();
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }

  std::string Base() {
    std::string base;
    EXPECT_TRUE(gnGetBaseTempFolder(base));
    return base;
  }

  std::string RunFolder(const std::string& base) const {
    return base + "KYR_" + std::to_string(::getpid()) + "/";
  }

  std::vector<std::string> CollectedTexts() {
    std::vector<std::string> texts;
    for (const auto& [severity, text] : uvo::UvLog::Instance()->TakeCollected())
      texts.push_back(text);
    return texts;
  }

  ScratchFolder temp_;
  ScratchFolder logFolder_;
  EnvGuard tempVariable_{"TEMP", temp_.Path().c_str()};
  std::vector<std::string> errors_;
  std::vector<std::pair<std::string, std::string>> browsed_;
  std::vector<std::string> answers_;
  GnTempFolderPrompts saved_;
};

TEST_F(TempFolder, RunFolderIsMadeBelowTempAndNamedAfterProgramAndProcess) {
  std::string folder;
  EXPECT_TRUE(gnGetTempFolder(folder));
  EXPECT_EQ(folder, RunFolder(temp_.Path()));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(gnGetTempFolder(), folder);

  char buffer[16];
  EXPECT_TRUE(gnGetTempFolder(buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), folder.substr(0, 15));
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(browsed_.empty());
}

TEST_F(TempFolder, TempWithoutTrailingSeparatorGetsOne) {
  std::string bare = temp_.Path();
  bare.pop_back();
  EnvGuard temp("TEMP", bare.c_str());
  EXPECT_EQ(Base(), temp_.Path());
}

TEST_F(TempFolder, PathsInTheRunFolderAndBelowAreInIt) {
  const std::string run = gnGetTempFolder();
  EXPECT_TRUE(gnIsInTempFolder(run + "video.avi"));
  EXPECT_TRUE(gnIsInTempFolder(run + "kmz/doc.kml"));
  std::string windowsForm = run + "sims.db3";
  for (char& c : windowsForm)
    if (c == '/') c = '\\';
  EXPECT_TRUE(gnIsInTempFolder(windowsForm));

  std::string sibling = run;
  sibling.insert(sibling.size() - 1, "0");
  EXPECT_FALSE(gnIsInTempFolder(sibling + "a.txt"));
  EXPECT_FALSE(gnIsInTempFolder(temp_ / "a.txt"));
  EXPECT_FALSE(gnIsInTempFolder("a.txt"));
}

TEST_F(TempFolder, UserSettingIsUsedAndGetsItsTrailingSeparator) {
  ScratchFolder chosen;
  std::string setting = chosen.Path();
  setting.pop_back();
  gnSetUserTempFolder(setting);
  EXPECT_EQ(Base(), chosen.Path());
  EXPECT_EQ(gnUserTempFolder(), chosen.Path());
  EXPECT_EQ(gnGetTempFolder(), RunFolder(chosen.Path()));
}

TEST_F(TempFolder, UserSettingKeepsAtMost199Characters) {
  EXPECT_EQ(gnUserTempFolder(), gnTempFolderNotDefined);
  const std::string longText(250, 'a');
  EXPECT_EQ(gnUserTempFolder(longText.c_str()), std::string(199, 'a'));
  EXPECT_EQ(gnUserTempFolder(), std::string(199, 'a'));
}

TEST_F(TempFolder, EmptyUserSettingCountsAsNotDefined) {
  gnSetUserTempFolder("");
  EXPECT_EQ(Base(), temp_.Path());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(TempFolder, UnwritableUserSettingIsReportedDroppedAndTempTakesOver) {
  const std::string missing = temp_ / "missing/";
  gnSetUserTempFolder(missing);
  EXPECT_EQ(Base(), temp_.Path());
  EXPECT_EQ(errors_,
            std::vector<std::string>{"Error: No write permissions in specified directory " +
                                     missing + " for temp files."});
  EXPECT_EQ(gnUserTempFolder(), gnTempFolderNotDefined);
  EXPECT_TRUE(browsed_.empty());
}

TEST_F(TempFolder, LostBaseIsReportedAndTheUserChoosesAnother) {
  ScratchFolder first;
  ScratchFolder second;
  {
    EnvGuard temp("TEMP", first.Path().c_str());
    EXPECT_EQ(Base(), first.Path());
  }
  EnvGuard temp("TEMP", (first / "gone").c_str());
  fs::remove_all(first.Path());
  answers_ = {second.Path()};

  EXPECT_EQ(Base(), second.Path());
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[0],
            "Error: Permission to write to " + first.Path() + " for temp files was lost.");
  EXPECT_EQ(errors_[1], "Error: You do not have write permissions in " + first.Path() +
                            "gone/.  Please select the path of a directory on your computer that "
                            "has read/write permissions.");
  ASSERT_EQ(browsed_.size(), 1u);
  EXPECT_EQ(browsed_[0],
            std::make_pair(std::string("Select a temp directory"), first.Path() + "gone/"));

  // The choice is remembered: the next search is quick and silent.
  EXPECT_EQ(Base(), second.Path());
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(TempFolder, CancelKeepsTheUnwritableFolderAndTheRunFolderCannotBeHad) {
  const std::string missing = temp_ / "missing/";
  EnvGuard temp("TEMP", missing.c_str());
  EXPECT_EQ(Base(), missing);
  EXPECT_EQ(browsed_.size(), 1u);

  std::string folder;
  EXPECT_FALSE(gnGetTempFolder(folder));
  EXPECT_EQ(folder, RunFolder(missing));
  try {
    gnGetTempFolder();
    FAIL() << "no exception";
  } catch (const uvo::CustomMessageException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Unable to create the temporary folder " + RunFolder(missing) + ".");
  }
  EXPECT_THROW(gnIsInTempFolder(missing + "a.txt"), uvo::CustomMessageException);
}

TEST_F(TempFolder, QuietModeShowsNothingAndLogsTheMessages) {
  uvo::QuietModeOn(1);
  const std::string missing = temp_ / "missing/";
  EnvGuard temp("TEMP", missing.c_str());
  EXPECT_EQ(Base(), missing);
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(browsed_.empty());
  EXPECT_EQ(CollectedTexts(), std::vector<std::string>{
                                  "You do not have write permissions in " + missing +
                                  ".  Please select the path of a directory on your computer that "
                                  "has read/write permissions."});
}

TEST_F(TempFolder, WithoutInstalledPromptsTheSearchLogsAndEndsAtOnce) {
  gnSetTempFolderPrompts(GnTempFolderPrompts{});
  const std::string missing = temp_ / "missing/";
  EnvGuard temp("TEMP", missing.c_str());
  EXPECT_EQ(Base(), missing);
  EXPECT_EQ(CollectedTexts().size(), 1u);
}

TEST_F(TempFolder, LogFileIsDebugLogInTheRunFolder) {
  gnSetLogFileLocation();
  EXPECT_EQ(uvo::UvLog::FileName(), RunFolder(temp_.Path()) + "debug.log");
}

TEST_F(TempFolder, LogOfAnUnusableFolderFailsWithoutPrompting) {
  const std::string missing = temp_ / "missing/";
  EnvGuard temp("TEMP", missing.c_str());
  gnSetLogFileLocation();
  uvo::detail::ResetUvLogInstance();
  EXPECT_THROW(uvo::UvLog::Instance(), uvo::CustomMessageException);
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(browsed_.empty());
}

TEST_F(TempFolder, SweepRemovesFoldersOfEndedRunsOnly) {
  const std::string base = temp_.Path();
  const std::string own = RunFolder(base);
  const std::string ended = base + "KYR_999999999/";
  const std::string endedOddName = base + "KYR_old_999999998/";
  fs::create_directories(own);
  fs::create_directories(ended + "sub");
  WriteFile(ended + "sub/data.txt", "x");
  fs::create_directories(endedOddName);
  fs::create_directories(base + "KYR_abc/");
  fs::create_directories(base + "XYZ_999999999/");
  WriteFile(base + "KYR_999999997", "a file, not a folder");
  ScratchFolder outside;
  WriteFile(outside / "precious.txt", "keep");
  fs::create_directory_symlink(outside.Path(), base + "KYR_999999996");

  gnRemoveStaleTempFolders();

  EXPECT_TRUE(fs::exists(own));
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_FALSE(fs::exists(endedOddName));
  EXPECT_TRUE(fs::exists(base + "KYR_abc/"));
  EXPECT_TRUE(fs::exists(base + "XYZ_999999999/"));
  EXPECT_TRUE(fs::exists(base + "KYR_999999997"));
  EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

}  // namespace
