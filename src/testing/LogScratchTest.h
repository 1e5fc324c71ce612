#pragma once
// Test fixture base: the program log goes to debug.log in a scratch folder of
// the test's own, so tests can read what was logged and leave no trace.

#include <gtest/gtest.h>

#include <string>

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "testing/TestScratch.h"

namespace uvo::testing {

class LogScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string logFile = LogFile();
    uvo::UvLog::SetFileNameProvider([logFile] { return logFile; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider({});
  }

  std::string LogFile() const { return scratch_ / "debug.log"; }

  ScratchFolder scratch_;
};

}  // namespace uvo::testing
