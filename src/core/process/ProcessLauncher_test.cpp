#include "core/process/ProcessLauncher.h"

#include "core/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

class ProcessLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "kyr-launcher-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  static bool AppearsSoon(const fs::path& path) {
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(path)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path scratch_;
};

TEST_F(ProcessLauncher, ArgumentsReachTheProgramUnchanged) {
  // Blanks, quotes and shell characters must not be interpreted by anyone.
  const fs::path file = scratch_ / "a b; \"c\" $(x)";
  GnLaunchRequest request{"touch", {file.string()}, ""};
  EXPECT_GT(gnLaunchRequest(request), 0L);
  EXPECT_TRUE(AppearsSoon(file));
  EXPECT_FALSE(fs::exists(scratch_ / "a"));
}

TEST_F(ProcessLauncher, RunsInTheWorkingFolder) {
  GnLaunchRequest request{"touch", {"made-here"}, scratch_.string()};
  EXPECT_GT(gnLaunchRequest(request), 0L);
  EXPECT_TRUE(AppearsSoon(scratch_ / "made-here"));
}

TEST_F(ProcessLauncher, FailuresStartNothing) {
  EXPECT_EQ(gnLaunchRequest({"kyr-no-such-program-here", {}, ""}), 0L);
  EXPECT_EQ(gnLaunchRequest({"", {}, ""}), 0L);
  EXPECT_EQ(gnLaunchRequest({"touch", {"x"}, (scratch_ / "missing").string()}), 0L);
}

TEST_F(ProcessLauncher, InstalledLauncherTakesOverUntilRemoved) {
  int calls = 0;
  const fs::path file = scratch_ / "hooked";
  {
    kyr::ScopedServices<uvo::core::Services> services;
    gnSetLauncher([&](const GnLaunchRequest&) {
      ++calls;
      return 99L;
    });
    EXPECT_EQ(gnLaunchRequest({"touch", {file.string()}, ""}), 99L);
    EXPECT_EQ(calls, 1);
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_GT(gnLaunchRequest({"touch", {file.string()}, ""}), 0L);
  EXPECT_TRUE(AppearsSoon(file));
  EXPECT_EQ(calls, 1);
}

}  // namespace
