#include "core/base/PlatformPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(PlatformPaths, DiagnosticsFolderPrefersKyrDiagDir) {
  EnvGuard diag("KYR_DIAG_DIR", "/scratch/diag");
  EXPECT_EQ(uvo::paths::DiagnosticsFolder(), "/scratch/diag/");
}

TEST(PlatformPaths, DiagnosticsFolderFallsBackToSystemTemp) {
  EnvGuard diag("KYR_DIAG_DIR", nullptr);
  {
    EnvGuard tmp("TMPDIR", "/var/tmp2/");
    EXPECT_EQ(uvo::paths::DiagnosticsFolder(), "/var/tmp2/");
  }
  EnvGuard tmp("TMPDIR", nullptr);
  EXPECT_EQ(uvo::paths::DiagnosticsFolder(), "/tmp/");
}

TEST(PlatformPaths, ConfigFolderOverridesAndDefaults) {
  {
    EnvGuard cfg("KYR_CONFIG_DIR", "/scratch/cfg");
    EXPECT_EQ(uvo::paths::ConfigFolder(), "/scratch/cfg/");
    EXPECT_EQ(uvo::paths::IniStorePath(), "/scratch/cfg/kyr.ini");
    EXPECT_EQ(uvo::paths::PreferencesFolder(), "/scratch/cfg/preferences/");
  }
  EnvGuard cfg("KYR_CONFIG_DIR", nullptr);
  EnvGuard xdg("XDG_CONFIG_HOME", nullptr);
  EnvGuard home("HOME", "/home/eng");
  EXPECT_EQ(uvo::paths::ConfigFolder(), "/home/eng/.config/kyr/");
}

TEST(PlatformPaths, ExecutableFolderHoldsThisTestProgram) {
  std::string exe = uvo::paths::ExecutablePath();
  std::string folder = uvo::paths::ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(exe.rfind(folder, 0), 0u);
  EXPECT_NE(exe.find("kyr_core_base_tests"), std::string::npos);
}

struct MapCase {
  const char* name;
  const char* input;
  const char* expected;  // "$D" stands for the diagnostics folder
};

static void PrintTo(const MapCase& row, std::ostream* os) { *os << row.name; }

class MapWindowsPathTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapWindowsPathTest, Maps) {
  EnvGuard diag("KYR_DIAG_DIR", "/d");
  std::string expected = GetParam().expected;
  if (expected.rfind("$D", 0) == 0) expected = "/d/" + expected.substr(2);
  EXPECT_EQ(uvo::paths::MapWindowsPath(GetParam().input), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapWindowsPathTest,
    ::testing::Values(MapCase{"MarkerFile", "c:\\temp\\debug_uvo_trace.dbg",
                              "$Ddebug_uvo_trace.dbg"},
                      MapCase{"UpperCase", "C:\\Temp\\DebugLog1.txt", "$DDebugLog1.txt"},
                      MapCase{"ForwardSlashes", "c:/temp/a/b.txt", "$Da/b.txt"},
                      MapCase{"FolderAlone", "c:\\temp", "$D"},
                      MapCase{"SimilarPrefix", "c:\\temporary\\x", "c:/temporary/x"},
                      MapCase{"Relative", "data\\mesh.2dm", "data/mesh.2dm"},
                      MapCase{"Absolute", "/abs/path", "/abs/path"}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

TEST(PlatformPaths, TrailingSeparator) {
  EXPECT_EQ(uvo::paths::WithTrailingSeparator(""), "");
  EXPECT_EQ(uvo::paths::WithTrailingSeparator("a\\b"), "a/b/");
  EXPECT_EQ(uvo::paths::WithTrailingSeparator("a/b/"), "a/b/");
}
