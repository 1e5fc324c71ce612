#pragma once
// Fixture of the message dialog tests: the toolkit application, the modal
// driver answering the boxes, the message services wired as at start-up and
// a program log of the test's own in a scratch folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages/CollectedOutput.h"
#include "core/messages/MessageBoxes.h"
#include "core/ui/MessagesUi.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/MessagesLogTest.h"

namespace uvo::testing {

class MessagesUiTest : public MessagesLogTest {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    MessagesLogTest::SetUp();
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
    MessagesLogTest::TearDown();
  }

  kyr::afx::ModalDriver::Scope driver_;
  GnMessageBoxFunction savedBox_;
  GnToolkitMessageFunction savedMessage_;
  GnToolkitCollectedFunction savedCollected_;
};

}  // namespace uvo::testing
