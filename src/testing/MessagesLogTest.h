#pragma once
// Test fixture base of the message tests: the program log in a scratch folder
// (see LogScratchTest), the message texts it received, and the quiet and
// auto-answer switches turned off again after each test.

#include <string>
#include <vector>

#include "core/diag/QuietMode.h"
#include "testing/LogScratchTest.h"
#include "testing/TestScratch.h"

namespace uvo::testing {

class MessagesLogTest : public LogScratchTest {
 protected:
  void TearDown() override {
    uvo::QuietModeOff();
    uvo::SetLogAutoAnswered(false);
    LogScratchTest::TearDown();
  }

  // The message texts written to the log, without the start record.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    for (const std::string& line : SplitLines(ReadFile(LogFile()))) {
      const auto pos = line.find("]: ");
      if (pos == std::string::npos) continue;
      const std::string text = line.substr(pos + 3);
      if (text != "Start Log") texts.push_back(text);
    }
    return texts;
  }
};

}  // namespace uvo::testing
