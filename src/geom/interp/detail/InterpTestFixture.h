#pragma once
// Test support: a fixture that points the diagnostics folder at a scratch
// folder for each test and empties the program log's collected messages
// before and after it, so a test sees only the messages it caused.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/diag/UvLog.h"

namespace uvo::testing {

class InterpScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "kyr_interp_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    const char* old = std::getenv("KYR_DIAG_DIR");
    m_hadOld = old != nullptr;
    if (old) m_old = old;
    setenv("KYR_DIAG_DIR", m_dir.c_str(), 1);
    UvLog::Instance()->TakeCollected();
  }
  void TearDown() override {
    UvLog::Instance()->TakeCollected();
    if (m_hadOld)
      setenv("KYR_DIAG_DIR", m_old.c_str(), 1);
    else
      unsetenv("KYR_DIAG_DIR");
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

 private:
  std::string m_dir;
  std::string m_old;
  bool m_hadOld = false;
};

}  // namespace uvo::testing
