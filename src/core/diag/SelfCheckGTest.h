#pragma once
// GoogleTest side of the self-check services; include in test programs only.
//
// Including this header makes failed self-checks failures of the running
// test. To run the log check around every test, append the listener:
//   ::testing::UnitTest::GetInstance()->listeners().Append(new uvo::CheckUvLogListener);

#include "core/diag/SelfCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uvo {

inline void ReportCheckFailureToGTest(const char* file, int line, const std::string& message) {
  ADD_FAILURE_AT(file, line) << message;
}

inline const bool kGTestCheckReporterInstalled =
    (SetCheckFailureReporter(&ReportCheckFailureToGTest), true);

// Runs CheckUvLogFixture::setUp before and tearDown after every test.
class CheckUvLogListener : public ::testing::EmptyTestEventListener {
 public:
  CheckUvLogListener() : fixture_(std::make_unique<CheckUvLogFixture>()) {}
  explicit CheckUvLogListener(std::unique_ptr<CheckUvLogFixture> fixture)
      : fixture_(std::move(fixture)) {}

  void OnTestStart(const ::testing::TestInfo&) override { fixture_->setUp(); }
  void OnTestEnd(const ::testing::TestInfo&) override { fixture_->tearDown(); }

 private:
  std::unique_ptr<CheckUvLogFixture> fixture_;
};

}  // namespace uvo
