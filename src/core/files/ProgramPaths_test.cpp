#include "core/files/ProgramPaths.h"

#include "core/files/FileIsReadable.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ReadFile;
using uvo::testing::ScratchFolder;
using uvo::testing::WriteFile;

std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

TEST(ProgramPaths, PathFolderAndShortNameOfTheRunningProgram) {
  EXPECT_EQ(gnGetProgramPath(), SelfPath());
  const std::string folder = gnGetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(folder + "kyr_core_tests", SelfPath());
  EXPECT_EQ(gnExecutableFolder(), folder);
  // The test program's name starts like the workbench's own.
  EXPECT_EQ(gnGetProgramShortName(), "KYR");
}

// Restores the current folder the tests change.
class CurrentFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gnGetCurrentFolder(saved_), 0); }
  void TearDown() override { ASSERT_EQ(::chdir(saved_.c_str()), 0); }
  std::string saved_;
  ScratchFolder scratch_;
};

TEST_F(CurrentFolder, SetThenGetGivesTheFolderWithOneTrailingSeparator) {
  EXPECT_EQ(saved_.back(), '/');
  EXPECT_EQ(gnSetCurrentFolder(scratch_.Path()), 0);
  std::string folder;
  EXPECT_EQ(gnGetCurrentFolder(folder), 0);
  EXPECT_EQ(folder, std::filesystem::canonical(scratch_.Path()).string() + "/");

  // Backslashes are separators too; a missing folder is refused.
  std::filesystem::create_directory(scratch_ / "sub");
  std::string windowsForm = scratch_ / "sub";
  for (char& c : windowsForm)
    if (c == '/') c = '\\';
  EXPECT_EQ(gnSetCurrentFolder(windowsForm), 0);
  EXPECT_EQ(gnSetCurrentFolder(scratch_ / "missing"), 1);
  EXPECT_EQ(gnSetCurrentFolder(""), 1);
}

TEST_F(CurrentFolder, BufferFormIsCutToFitAndTerminated) {
  ASSERT_EQ(gnSetCurrentFolder(scratch_.Path()), 0);
  std::string folder;
  ASSERT_EQ(gnGetCurrentFolder(folder), 0);
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(gnGetCurrentFolder(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), folder.substr(0, 7));
  EXPECT_EQ(gnGetCurrentFolder(nullptr, 10), 1);
}

class Documents : public ::testing::Test {
 protected:
  ScratchFolder scratch_;
  EnvGuard home_{"HOME", scratch_.Path().c_str()};
  EnvGuard config_{"XDG_CONFIG_HOME", (scratch_ / "config").c_str()};
};

TEST_F(Documents, DesktopEntryWithHomeIsMadeAndGiven) {
  std::filesystem::create_directory(scratch_ / "config");
  WriteFile(scratch_ / "config/user-dirs.dirs",
            "# written by the "
            "desktop\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\n");
  std::string folder = "old";
  EXPECT_EQ(gnGetMyDocumentsFolder(folder), 0);
  EXPECT_EQ(folder, scratch_.Path() + "My Docs/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(Documents, WithoutAnEntryTheDocumentsFolderOfHome) {
  std::string folder;
  EXPECT_EQ(gnGetMyDocumentsFolder(folder), 0);
  EXPECT_EQ(folder, scratch_.Path() + "Documents/");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(Documents, AFolderThatCannotBeMadeGivesOneAndAnEmptyText) {
  WriteFile(scratch_ / "Documents", "a file where the folder should be");
  std::string folder = "old";
  EXPECT_EQ(gnGetMyDocumentsFolder(folder), 1);
  EXPECT_EQ(folder, "");
}

TEST(CanWriteToFolder, WritableFolderLeavesNothingBehind) {
  ScratchFolder scratch;
  std::string noSeparator = scratch.Path();
  noSeparator.pop_back();
  EXPECT_TRUE(gnCanWriteToFolder(scratch.Path()));
  EXPECT_TRUE(gnCanWriteToFolder(noSeparator));
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

TEST(CanWriteToFolder, MissingOrEmptyFolderIsNotWritable) {
  ScratchFolder scratch;
  EXPECT_FALSE(gnCanWriteToFolder(scratch / "missing/"));
  EXPECT_FALSE(gnCanWriteToFolder(""));
}

TEST(CanWriteToFolder, ReadOnlyFolderIsNotWritable) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes anywhere";
  ScratchFolder scratch;
  ::chmod(scratch.Path().c_str(), 0500);
  EXPECT_FALSE(gnCanWriteToFolder(scratch.Path()));
  ::chmod(scratch.Path().c_str(), 0700);
}

TEST(CanWriteToFolder, AFileWithTheProbeNameIsNeverOpened) {
  ScratchFolder scratch;
  std::srand(4711);
  const std::string taken = scratch / std::to_string(std::rand());
  WriteFile(taken, "keep me");
  std::srand(4711);
  EXPECT_TRUE(gnCanWriteToFolder(scratch.Path()));
  EXPECT_EQ(ReadFile(taken), "keep me");
}

TEST(FileIsReadable, OnlyAFileWithAByteToReadIsReadable) {
  ScratchFolder scratch;
  WriteFile(scratch / "data.txt", "x");
  WriteFile(scratch / "empty.txt", "");
  EXPECT_TRUE(fuFileIsReadable(scratch / "data.txt"));
  std::string windowsForm = scratch / "data.txt";
  for (char& c : windowsForm)
    if (c == '/') c = '\\';
  EXPECT_TRUE(fuFileIsReadable(windowsForm));
  EXPECT_FALSE(fuFileIsReadable(scratch / "empty.txt"));
  EXPECT_FALSE(fuFileIsReadable(scratch / "missing.txt"));
  EXPECT_FALSE(fuFileIsReadable(scratch.Path()));
  EXPECT_FALSE(fuFileIsReadable(""));
}

TEST(FileIsReadable, APipeWithoutWriterDoesNotHang) {
  ScratchFolder scratch;
  const std::string fifo = scratch / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(fuFileIsReadable(fifo));
}

}  // namespace
