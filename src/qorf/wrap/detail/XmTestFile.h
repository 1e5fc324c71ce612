#pragma once
// A scratch folder and a fresh QORF file for the wrapper tests.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/diag/UvLog.h"
#include "qorf/lib/QorfFiles.h"

namespace uvo::xmtest {

class ScratchQorf : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = "kyr_xmwrap_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                       "_" + info->name();
    for (char& c : leaf)
      if (c == '/') c = '_';  // parameterised names hold "/"
    m_dir = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // A program log made during the test writes into the scratch folder.
    const std::string log = (m_dir / "kyr.log").string();
    uvo::UvLog::SetFileNameProvider([log] { return log; });
    ASSERT_GT(xfCreateFile(Path("t.h5").c_str(), &m_file, true), 0);
  }
  void TearDown() override {
    if (m_file > 0) xfCloseFile(m_file);
    uvo::UvLog::SetFileNameProvider({});
    std::filesystem::remove_all(m_dir);
  }
  std::string Path(const std::string& leaf) const { return (m_dir / leaf).string(); }

  std::filesystem::path m_dir;
  hid_t m_file = 0;
};

}  // namespace uvo::xmtest
