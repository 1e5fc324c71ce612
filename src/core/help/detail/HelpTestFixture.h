#pragma once
// Fixture of the help tests: the profile in memory, the programs started and
// the message boxes shown recorded instead of happening, a program log in a
// scratch folder, and the program-wide help state reset around each test.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/help/HelpHandler.h"
#include "core/help/HelpHandlerChm.h"
#include "core/help/HelpHandlerDialogKnown.h"
#include "core/help/HelpInstall.h"
#include "core/messages/MessageBoxes.h"
#include "core/process/ProcessLauncher.h"
#include "core/settings/ProfileAccess.h"
#include "testing/TestScratch.h"

namespace uvo::testing {

class FakeHelpDialog : public HelpDialog {
 public:
  FakeHelpDialog(int id, std::string title) : id_(id), title_(std::move(title)) {}
  int GetHelpId() override { return id_; }
  std::string GetTitleText() override { return title_; }

 private:
  int id_;
  std::string title_;
};

class FakeHelpPage : public HelpPropertyPage {
 public:
  FakeHelpPage(int id, std::string title) : id_(id), title_(std::move(title)) {}
  int GetHelpId() override { return id_; }
  std::string GetHelpTitle() override { return title_; }

 private:
  int id_;
  std::string title_;
};

class HelpTest : public ::testing::Test {
 public:
  static void ResetHelpState() {
    huDialogHelpHandler.reset();
    huQtHelpHandler.reset();
    huChmIdTable.clear();
    huChmNameTable.clear();
    huSetHelpFolder("");
    huSetHelpCallbackRegistrar(nullptr);
  }

 protected:
  void SetUp() override {
    ResetHelpState();
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
    savedBox_ = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT) {
      boxes_.push_back(text);
      return 1;
    };
    gnSetLauncher([this](const GnLaunchRequest& request) {
      launched_.push_back(request);
      return 4242L;
    });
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
    savedProfile_ = settings::InstallProfileAccess(access);
  }

  void TearDown() override {
    settings::InstallProfileAccess(savedProfile_);
    gnMessageBoxFunction = savedBox_;
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
    ResetHelpState();
  }

  // The single argument of each program started (all through the opener).
  std::vector<std::string> Opened() const {
    std::vector<std::string> opened;
    for (const GnLaunchRequest& request : launched_) {
      EXPECT_EQ(request.program, "xdg-open");
      EXPECT_EQ(request.arguments.size(), 1u);
      opened.push_back(request.arguments.empty() ? std::string() : request.arguments.front());
    }
    return opened;
  }

  // Launcher and dialog help table fetcher of each test go with it.
  kyr::ScopedServices<uvo::core::Services> services_;
  ScratchFolder scratch_;
  std::map<std::string, std::string> profile_;
  std::vector<GnLaunchRequest> launched_;
  std::vector<std::string> boxes_;

 private:
  GnMessageBoxFunction savedBox_;
  settings::ProfileAccess savedProfile_;
};

}  // namespace uvo::testing
