#pragma once
// Fixture of the message dialog tests: the toolkit application, the modal
// driver answering the boxes, the message services wired as at start-up and
// a program log of the test's own in a scratch folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/diag/detail/TestScratch.h"
#include "core/diag/detail/UvLogState.h"
#include "core/messages/CollectedOutput.h"
#include "core/messages/MessageBoxes.h"
#include "core/ui/MessagesUi.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"

namespace uvo::testing {

class MessagesUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    uvo::UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
    savedBox_ = gnMessageBoxFunction;
    savedMessage_ = gnSetToolkitMessageFunction(nullptr);
    savedCollected_ = gnSetToolkitCollectedFunction(nullptr);
    gnInstallMessageBoxUi();
  }
  void TearDown() override {
    EXPECT_TRUE(driver_.Finish().empty());
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0);
    gnMessageBoxFunction = savedBox_;
    gnSetToolkitMessageFunction(savedMessage_);
    gnSetToolkitCollectedFunction(savedCollected_);
    uvo::QuietModeOff();
    uvo::SetLogAutoAnswered(false);
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider(nullptr);
  }

  // The message texts written to the log, without the start record.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const std::string& line : SplitLines(ReadFile(scratch_ / "debug.log"))) {
      const auto pos = line.find("]: ");
      if (pos == std::string::npos) continue;
      const std::string text = line.substr(pos + 3);
      if (text != "Start Log") texts.push_back(text);
    }
    return texts;
  }

  ScratchFolder scratch_;
  kyr::afx::ModalDriver::Scope driver_;
  GnMessageBoxFunction savedBox_;
  GnToolkitMessageFunction savedMessage_;
  GnToolkitCollectedFunction savedCollected_;
};

}  // namespace uvo::testing
