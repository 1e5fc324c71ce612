#include "core/files/MakeFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class MakeFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "kyr-makefolder-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(scratch_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(scratch_, ignored);
  }
  fs::path scratch_;
};

TEST_F(MakeFolder, MakesOneFolderThenReportsItExists) {
  const std::string folder = (scratch_ / "out").string();
  EXPECT_EQ(gnMakeFolder(folder.c_str()), gnFolderMade);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(gnMakeFolder(folder.c_str()), gnFolderExists);
  EXPECT_EQ(gnMakeFolder((folder + "/").c_str()), gnFolderExists);
}

TEST_F(MakeFolder, AcceptsBackslashes) {
  const std::string folder = scratch_.string() + "\\sub\\";
  EXPECT_EQ(gnMakeFolder(folder.c_str()), gnFolderMade);
  EXPECT_TRUE(fs::is_directory(scratch_ / "sub"));
}

TEST_F(MakeFolder, MissingParentMakesNothing) {
  const fs::path folder = scratch_ / "missing" / "child";
  EXPECT_EQ(gnMakeFolder(folder.string().c_str()), gnFolderNoParent);
  EXPECT_FALSE(fs::exists(scratch_ / "missing"));
  EXPECT_EQ(gnMakeFolder(""), gnFolderNoParent);
  EXPECT_EQ(gnMakeFolder(nullptr), gnFolderNoParent);
}

TEST_F(MakeFolder, FileInTheWayIsAFailureNotSuccess) {
  const fs::path file = scratch_ / "taken";
  std::ofstream(file) << "x";
  const int result = gnMakeFolder(file.string().c_str());
  EXPECT_EQ(result, ENOTDIR);
  EXPECT_NE(result, gnFolderMade);
  EXPECT_NE(result, gnFolderExists);
}

TEST_F(MakeFolder, ReadOnlyParentIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const fs::path locked = scratch_ / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(gnMakeFolder((locked / "child").string().c_str()), gnFolderAccessDenied);
}

TEST_F(MakeFolder, TempFolderTextMapsToTheDiagnosticsFolder) {
  const char* old = std::getenv("KYR_DIAG_DIR");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("KYR_DIAG_DIR", scratch_.string().c_str(), 1);
  EXPECT_EQ(gnMakeFolder("c:\\temp\\diag"), gnFolderMade);
  if (saved)
    setenv("KYR_DIAG_DIR", saved->c_str(), 1);
  else
    unsetenv("KYR_DIAG_DIR");
  EXPECT_TRUE(fs::is_directory(scratch_ / "diag"));
}

}  // namespace
