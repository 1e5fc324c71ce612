#pragma once
// Test support: the program log of the geometry tests goes to a scratch
// folder, and a test can count the failed-check lines an operation wrote.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/diag/UvLog.h"

namespace uvo::testing {

class GmScratchLogEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kyr_gm_log_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return;
    folder_ = buffer.data();
    const std::string path = folder_ + "/debug.log";
    UvLog::SetFileNameProvider([path] { return path; });
  }
  void TearDown() override {
    if (!folder_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
  }

 private:
  std::string folder_;
};

inline const bool kGmScratchLogInstalled =
    (::testing::AddGlobalTestEnvironment(new GmScratchLogEnvironment), true);

// Lines of the program log file that contain `text`.
inline std::size_t CountLogLines(const std::string& text) {
  UvLog::Instance();  // the file exists from the first use on
  std::ifstream in(UvLog::FileName());
  std::size_t count = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

// Counts the lines containing `text` that an operation adds to the log.
class LogLineCounter {
 public:
  explicit LogLineCounter(std::string text)
      : text_(std::move(text)), start_(CountLogLines(text_)) {}
  std::size_t Added() const { return CountLogLines(text_) - start_; }

 private:
  std::string text_;
  std::size_t start_;
};

}  // namespace uvo::testing
