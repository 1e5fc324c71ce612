#include "testing/TestMain.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "testing/TestScratch.h"

namespace {

namespace fs = std::filesystem;
using uvo::testing::EnvGuard;

// Every variable the scratch folder takes over, with the folder it names.
struct Redirect {
  const char* variable;
  const char* folder;
};

const Redirect kRedirects[] = {
    {"TMPDIR", "tmp"},
    {"TEST_TMPDIR", "tmp"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_RUNTIME_DIR", "runtime"},
    {"KYR_CONFIG_DIR", "kyr-config"},
    {"KYR_DIAG_DIR", "diag"},
};

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Puts back the environment a nested scratch folder changes.
class ProcessScratch : public ::testing::Test {
 protected:
  ProcessScratch() {
    for (const Redirect& r : kRedirects)
      guards_.push_back(std::make_unique<EnvGuard>(r.variable, std::getenv(r.variable)));
    guards_.push_back(std::make_unique<EnvGuard>("TEMP", std::getenv("TEMP")));
  }
  std::vector<std::unique_ptr<EnvGuard>> guards_;
};

TEST_F(ProcessScratch, EveryFolderIsMadeBelowTheCallersTemporaryFolder) {
  const std::string outer = Env("TMPDIR");
  std::string root;
  {
    kyr::testing::TestProcessScratch scratch("/some/where/kyr_x_tests");
    root = scratch.Root();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(fs::path(root).parent_path(),
              fs::path(outer.empty() ? "/tmp" : outer).lexically_normal());
    EXPECT_EQ(fs::path(root).filename().string().rfind("kyr-test-kyr_x_tests-", 0), 0u) << root;
    for (const Redirect& r : kRedirects) {
      SCOPED_TRACE(r.variable);
      EXPECT_EQ(Env(r.variable), root + "/" + r.folder);
      EXPECT_TRUE(fs::is_directory(Env(r.variable)));
    }
  }
  EXPECT_FALSE(fs::exists(root)) << "the folder goes with the object";
  EXPECT_EQ(Env("TMPDIR"), outer) << "and the environment is put back";
}

TEST_F(ProcessScratch, RuntimeFolderIsPrivate) {
  kyr::testing::TestProcessScratch scratch("kyr_x_tests");
  struct stat st {};
  ASSERT_EQ(::stat(Env("XDG_RUNTIME_DIR").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ProcessScratch, TempIsRedirectedOnlyWhenSet) {
  {
    EnvGuard unset("TEMP", nullptr);
    kyr::testing::TestProcessScratch scratch("kyr_x_tests");
    EXPECT_EQ(std::getenv("TEMP"), nullptr);
  }
  {
    EnvGuard set("TEMP", "/somewhere/else");
    kyr::testing::TestProcessScratch scratch("kyr_x_tests");
    EXPECT_EQ(Env("TEMP"), scratch.Root() + "/tmp");
  }
}

TEST_F(ProcessScratch, FilesLeftInsideAreRemovedWithIt) {
  std::string root;
  {
    kyr::testing::TestProcessScratch scratch("kyr_x_tests");
    root = scratch.Root();
    fs::create_directories(Env("TMPDIR") + "/KYR_4711/deeper");
    std::ofstream(Env("TMPDIR") + "/KYR_4711/deeper/debug.log") << "log";
    std::ofstream(Env("XDG_CONFIG_HOME") + "/QtProject.conf") << "[FileDialog]";
  }
  EXPECT_FALSE(fs::exists(root));
}

TEST_F(ProcessScratch, AForkedChildLeavesTheFolderToItsParent) {
  kyr::testing::TestProcessScratch scratch("kyr_x_tests");
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child's copy of the object goes out of scope here, as it would when
    // a death test's child ends.
    scratch.~TestProcessScratch();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(fs::is_directory(scratch.Root()));
}

TEST_F(ProcessScratch, ProgramNameKeepsOnlyPlainCharacters) {
  const struct {
    const char* argv0;
    const char* prefix;
  } cases[] = {
      {"/a/b/kyr_core_tests", "kyr-test-kyr_core_tests-"},
      {"./odd name;$(x)", "kyr-test-oddnamex-"},
      {"", "kyr-test-program-"},
      {nullptr, "kyr-test-program-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv0 ? c.argv0 : "(null)");
    kyr::testing::TestProcessScratch scratch(c.argv0);
    EXPECT_EQ(fs::path(scratch.Root()).filename().string().rfind(c.prefix, 0), 0u)
        << scratch.Root();
  }
}

}  // namespace
