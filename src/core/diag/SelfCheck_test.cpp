#include "core/diag/SelfCheck.h"

#include "core/diag/QuietMode.h"
#include "core/diag/SelfCheckGTest.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/diag/detail/ReferenceFolder.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using uvo::UvLog;
using uvo::testing::ScratchFolder;
using uvo::testing::WriteFile;
namespace fs = std::filesystem;

namespace {

struct Failure {
  std::string file;
  int line;
  std::string message;
  bool operator==(const Failure&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Failure& f) {
  return os << f.file << "(" << f.line << "): " << f.message;
}

// Records failed checks instead of failing the test, and gives each test a
// log of its own with the log-check switch and quiet mode off.
class SelfCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UvLog::SetFileNameProvider([this] { return scratch_ / "debug.log"; });
    uvo::detail::ResetUvLogInstance();
    uvo::SetCheckFailureReporter([this](const char* file, int line, const std::string& message) {
      failures_.push_back({file, line, message});
    });
    uvo::SetLogCheckEnabled(false);
    uvo::QuietModeOff();
  }
  void TearDown() override {
    uvo::SetCheckFailureReporter(&uvo::ReportCheckFailureToGTest);
    uvo::SetLogCheckEnabled(false);
    uvo::QuietModeOff();
    uvo::detail::ResetUvLogInstance();
    UvLog::SetFileNameProvider(nullptr);
  }

  void LogWarning(const std::string& text) {
    UvLog::Instance()->Log("x.cpp", 1, uvlog::warning, text);
  }

  ScratchFolder scratch_;
  std::vector<Failure> failures_;
};

TEST_F(SelfCheckTest, QuietModeOffKeepsTheAnswerAndTheLoggingSwitch) {
  uvo::SetLogAutoAnswered(true);
  uvo::QuietModeOn(6);
  EXPECT_TRUE(uvo::IsQuiet());
  EXPECT_TRUE(uvo::QuietState().autoAnswer);
  EXPECT_EQ(uvo::QuietState().answer, 6);
  uvo::QuietModeOff();
  EXPECT_FALSE(uvo::IsQuiet());
  EXPECT_FALSE(uvo::QuietState().popupsSuppressed);
  EXPECT_FALSE(uvo::QuietState().autoAnswer);
  EXPECT_EQ(uvo::QuietAnswer(), 6);
  EXPECT_TRUE(uvo::LogAutoAnswered());
  uvo::SetLogAutoAnswered(false);
  EXPECT_FALSE(uvo::QuietState().logAutoAnswered);
}

TEST_F(SelfCheckTest, CheckLogWithTheSwitchOffLeavesTheCollectionAlone) {
  LogWarning("w");
  uvo::CheckLog("t.cpp", 5, "something else");
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 1u);
}

TEST_F(SelfCheckTest, CheckLogComparesAndEmptiesTheCollection) {
  uvo::SetLogCheckEnabled(true);
  LogWarning("w");
  uvo::CheckLog("t.cpp", 5, "---w\n\n");
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 0u);

  LogWarning("w2");
  uvo::CheckLog("t.cpp", 9, "");
  const std::vector<Failure> expected{{"t.cpp", 9, "Expected: \"\" Found: \"---w2\n\n\""}};
  EXPECT_EQ(failures_, expected);
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 0u);
}

TEST_F(SelfCheckTest, FixtureWithTheSwitchOnRunsInQuietModeAndReportsLeftovers) {
  uvo::SetLogCheckEnabled(true);
  uvo::CheckUvLogFixture fixture;
  LogWarning("left over");
  EXPECT_FALSE(fixture.setUp());
  EXPECT_TRUE(uvo::IsQuiet());
  EXPECT_EQ(uvo::QuietAnswer(), 1);
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 0u);
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0].line, 78);
  EXPECT_EQ(fs::path(failures_[0].file).filename(), "SelfCheck.cpp");
  EXPECT_EQ(failures_[0].message, "Expected: \"\" Found: \"---left over\n\n\"");

  EXPECT_TRUE(fixture.setUp());
  LogWarning("during");
  EXPECT_FALSE(fixture.tearDown());
  EXPECT_FALSE(uvo::IsQuiet());
  ASSERT_EQ(failures_.size(), 2u);
  EXPECT_EQ(failures_[1].line, 96);
  EXPECT_TRUE(fixture.tearDown());
}

TEST_F(SelfCheckTest, FixtureWithTheSwitchOffOnlyEmptiesTheCollection) {
  uvo::CheckUvLogFixture fixture;
  LogWarning("w");
  EXPECT_TRUE(fixture.setUp());
  EXPECT_FALSE(uvo::IsQuiet());
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 0u);
  LogWarning("w");
  EXPECT_TRUE(fixture.tearDown());
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), 0u);
  EXPECT_TRUE(failures_.empty());
}

TEST_F(SelfCheckTest, ListenerRunsTheFixtureAroundEachTest) {
  struct Counting : uvo::CheckUvLogFixture {
    int* setUps;
    int* tearDowns;
    Counting(int* s, int* t) : setUps(s), tearDowns(t) {}
    bool setUp() override { return ++*setUps, true; }
    bool tearDown() override { return ++*tearDowns, true; }
  };
  int setUps = 0;
  int tearDowns = 0;
  uvo::CheckUvLogListener listener(std::make_unique<Counting>(&setUps, &tearDowns));
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  listener.OnTestStart(*info);
  listener.OnTestEnd(*info);
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(tearDowns, 1);
}

TEST_F(SelfCheckTest, BaseAndOutFileNames) {
  const auto names = uvo::BaseAndOutFileNames("files_uvong/Test/", "mesh", ".2dm");
  EXPECT_EQ(names.first, "files_uvong/Test/mesh_base.2dm");
  EXPECT_EQ(names.second, "files_uvong/Test/mesh_out.2dm");
}

TEST_F(SelfCheckTest, FileReadable) {
  WriteFile(scratch_ / "a.txt", "a");
  fs::create_directory(scratch_ / "folder");
  EXPECT_TRUE(uvo::FileReadable(scratch_ / "a.txt"));
  EXPECT_FALSE(uvo::FileReadable(scratch_ / "missing.txt"));
  EXPECT_FALSE(uvo::FileReadable(scratch_ / "folder"));
}

struct FilesCase {
  const char* name;
  const char* first;   // null: the file does not exist
  const char* second;  // null: the file does not exist
  bool equal;
  const char* message;  // {1} and {2} stand for the two paths
};

void PrintTo(const FilesCase& row, std::ostream* os) { *os << row.name; }

class FilesEqualTest : public SelfCheckTest, public ::testing::WithParamInterface<FilesCase> {};

TEST_P(FilesEqualTest, ComparesLineByLine) {
  const FilesCase& c = GetParam();
  const std::string first = scratch_ / "first.txt";
  const std::string second = scratch_ / "second.txt";
  if (c.first) WriteFile(first, c.first);
  if (c.second) WriteFile(second, c.second);
  std::string expected = c.message;
  for (auto [key, value] : {std::pair{"{1}", first}, std::pair{"{2}", second}}) {
    for (auto at = expected.find(key); at != std::string::npos; at = expected.find(key)) {
      expected.replace(at, 3, value);
    }
  }
  std::string message;
  EXPECT_EQ(uvo::FilesEqual(first, second, message), c.equal);
  EXPECT_EQ(message, expected);

  uvo::CheckFilesEqual("t.cpp", 3, first, second);
  if (c.equal) {
    EXPECT_TRUE(failures_.empty());
  } else {
    const std::vector<Failure> reported{{"t.cpp", 3, expected}};
    EXPECT_EQ(failures_, reported);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FilesEqualTest,
    ::testing::Values(
        FilesCase{"Same", "a\nb\n", "a\nb\n", true, ""},
        FilesCase{"PrefixOfTheOther", "a\n", "a\nb\nc\n", true, ""},
        FilesCase{"CrLfAgainstLf", "a\r\nb\r\n", "a\nb", true, ""},
        FilesCase{"BothEmpty", "", "", true, ""},
        FilesCase{"SecondLineDiffers", "a\r\nb\r\n", "a\nc\n", false,
                  "Files different on line 2.\nFile: {1}.\nb\nFile: {2}.\nc\n"},
        FilesCase{"FirstMissing", nullptr, "a\n", false, "Unable to open file: \n{1}"},
        FilesCase{"SecondMissing", "a\n", nullptr, false, "Unable to open file: \n{2}"}),
    [](const ::testing::TestParamInfo<FilesCase>& info) { return std::string(info.param.name); });

TEST_F(SelfCheckTest, StreamsReportEveryDifferenceFromTheirBeginning) {
  std::istringstream first("a\nb\nc\nd\n");
  std::istringstream second("a\nB\nc\nD\n");
  std::string consumed;
  std::getline(first, consumed);  // compared from the beginning all the same
  uvo::CheckStreamsEqual("t.cpp", 4, first, second);
  const std::vector<Failure> expected{
      {"t.cpp", 4, "Streams different on line 2.\nStream1:  \"b\"\nStream2:  \"B\"\n"},
      {"t.cpp", 4, "Streams different on line 4.\nStream1:  \"d\"\nStream2:  \"D\"\n"}};
  EXPECT_EQ(failures_, expected);
}

TEST_F(SelfCheckTest, StreamsOfDifferentLengthsAndLineEndsDiffer) {
  std::istringstream shorter("a\n");
  std::istringstream longer("a\nb\n");
  uvo::CheckStreamsEqual("t.cpp", 4, shorter, longer);
  std::istringstream crlf("a\r\n");
  std::istringstream lf("a\n");
  uvo::CheckStreamsEqual("t.cpp", 5, crlf, lf);
  std::istringstream same1("x\ny");
  std::istringstream same2("x\ny");
  uvo::CheckStreamsEqual("t.cpp", 6, same1, same2);
  const std::vector<Failure> expected{
      {"t.cpp", 4, "Streams of different lengths"},
      {"t.cpp", 5, "Streams different on line 1.\nStream1:  \"a\r\"\nStream2:  \"a\"\n"}};
  EXPECT_EQ(failures_, expected);
}

TEST_F(SelfCheckTest, ReferenceFolderIsTheNearestFoundClimbingUp) {
  const std::string start = scratch_ / "a/b/c/";
  fs::create_directories(start);
  fs::create_directories(scratch_ / "a/files_uvong/Test");
  EXPECT_EQ(uvo::detail::FindReferenceFolder(start), scratch_ / "a/files_uvong/Test/");
  fs::create_directories(scratch_ / "a/b/files_uvong/Test");
  EXPECT_EQ(uvo::detail::FindReferenceFolder(start), scratch_ / "a/b/files_uvong/Test/");
  EXPECT_EQ(uvo::detail::FindReferenceFolder(scratch_ / "a/b/c"),
            scratch_ / "a/b/files_uvong/Test/");
}

TEST_F(SelfCheckTest, ReferenceFolderNotFoundIsTheRootsCandidate) {
  EXPECT_EQ(uvo::detail::FindReferenceFolder(scratch_.Path()), "/files_uvong/Test/");
  const std::string found = uvo::ReferenceDataFolder();
  EXPECT_TRUE(fs::path(found).is_absolute()) << found;
  EXPECT_TRUE(found.ends_with("/files_uvong/Test/")) << found;
}

}  // namespace
