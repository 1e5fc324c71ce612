#include "core/diag/UvLog.h"

#include "core/diag/UvLogState.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <thread>

using uvo::UvLog;
using uvo::testing::EnvGuard;
using uvo::testing::ReadFile;
using uvo::testing::ScratchFolder;
using uvo::testing::SplitLines;
namespace fs = std::filesystem;

namespace {

// Every test gets a log of its own, in its scratch folder.
class UvLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UvLog::SetFileNameProvider([this] { return LogPath(); });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    UvLog::SetFileNameProvider(nullptr);
  }

  std::string LogPath() const { return scratch_ / "debug.log"; }
  std::vector<std::string> LogLines() const { return SplitLines(ReadFile(LogPath())); }

  // "[severity][YYYY-MM-DD hh:mm:ss][kyr_core_tests:file:line]: " as a pattern.
  static std::string Prefix(const std::string& severity, const std::string& file,
                            const std::string& line) {
    return R"(\[)" + severity + R"(\]\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]\[kyr_core_tests:)" + file +
           ":" + line + R"(\]: )";
  }
  static std::string Prefix(const std::string& severity, const std::string& file, int line) {
    return Prefix(severity, file, std::to_string(line));
  }

  ScratchFolder scratch_;
};

TEST_F(UvLogTest, LogMadeButUnusedLeavesAnEmptyFile) {
  auto log = UvLog::Instance();
  EXPECT_EQ(log, UvLog::Instance());
  EXPECT_TRUE(fs::exists(LogPath()));
  EXPECT_EQ(ReadFile(LogPath()), "");
}

TEST_F(UvLogTest, StartLogRecordPrecedesTheFirstMessageOnce) {
  uvo::testing::WriteFile(LogPath(), "last run\n");
  auto log = UvLog::Instance();
  log->Log("src/mesh/Reader.cpp", 42, uvlog::error, "Premature EOF");
  log->Log("src/mesh/Reader.cpp", 43, uvlog::info, "second");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 3u) << ReadFile(LogPath());
  const std::regex startLog(Prefix("  debug", ".*/diag/UvLog\\.cpp", 203) + "Start Log");
  EXPECT_TRUE(std::regex_match(lines[0], startLog)) << lines[0];
  EXPECT_TRUE(std::regex_match(
      lines[1], std::regex(Prefix("  error", "src/mesh/Reader\\.cpp", 42) + "Premature EOF")))
      << lines[1];
  EXPECT_TRUE(std::regex_match(
      lines[2], std::regex(Prefix("   info", "src/mesh/Reader\\.cpp", 43) + "second")))
      << lines[2];
}

struct SeverityCase {
  const char* name;
  int severity;
  const char* written;
  bool collected;
};

void PrintTo(const SeverityCase& row, std::ostream* os) { *os << row.name; }

class UvLogSeverityTest : public UvLogTest, public ::testing::WithParamInterface<SeverityCase> {};

TEST_P(UvLogSeverityTest, NamesTheSeverityAndCollectsAllButDebug) {
  const SeverityCase& c = GetParam();
  auto log = UvLog::Instance();
  log->Log("f.cpp", 7, static_cast<uvlog::MessageTypeEnum>(c.severity), "text");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(Prefix(c.written, "f\\.cpp", 7) + "text")))
      << lines[1];
  EXPECT_EQ(log->CollectedCount(), c.collected ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Severities, UvLogSeverityTest,
                         ::testing::Values(SeverityCase{"Info", 0, "   info", true},
                                           SeverityCase{"Warning", 1, "warning", true},
                                           SeverityCase{"Error", 2, "  error", true},
                                           SeverityCase{"Debug", 3, "  debug", false},
                                           SeverityCase{"Four", 4, "4", true},
                                           SeverityCase{"Twelve", 12, "12", true}),
                         [](const ::testing::TestParamInfo<SeverityCase>& info) {
                           return info.param.name;
                         });

TEST_F(UvLogTest, MessagesWithLineFeedsAreWrittenUnchanged) {
  auto log = UvLog::Instance();
  log->Log("a.cpp", 1, uvlog::warning, "first\nsecond [x]");
  log->Log("a.cpp", 2, uvlog::warning, "ends with a line feed\n");
  log->Log("a.cpp", 3, uvlog::warning, "after");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 6u) << ReadFile(LogPath());
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(Prefix("warning", "a\\.cpp", 1) + "first")));
  EXPECT_EQ(lines[2], "second [x]");
  EXPECT_TRUE(std::regex_match(
      lines[3], std::regex(Prefix("warning", "a\\.cpp", 2) + "ends with a line feed")));
  EXPECT_EQ(lines[4], "");
  EXPECT_TRUE(std::regex_match(lines[5], std::regex(Prefix("warning", "a\\.cpp", 3) + "after")));
}

TEST_F(UvLogTest, CollectedTextGivesOneBlockPerMessageAndEmptiesTheCollection) {
  auto log = UvLog::Instance();
  log->Log("a.cpp", 1, uvlog::error, "one");
  log->Log("a.cpp", 2, uvlog::debug, "file only");
  log->Log("a.cpp", 3, uvlog::warning, "two");
  log->Log("a.cpp", 4, uvlog::info, "three\n");
  EXPECT_EQ(log->CollectedCount(), 3u);
  EXPECT_EQ(log->CollectedText(), "---one\n\n---two\n\n---three\n\n\n");
  EXPECT_EQ(log->CollectedCount(), 0u);
  EXPECT_EQ(log->CollectedText(), "");
}

TEST_F(UvLogTest, TakeCollectedMovesThePairsInOrder) {
  auto log = UvLog::Instance();
  log->Log("a.cpp", 1, uvlog::warning, "w");
  log->Log("a.cpp", 2, uvlog::error, "e");
  const UvLog::Messages taken = log->TakeCollected();
  const UvLog::Messages expected{{uvlog::warning, "w"}, {uvlog::error, "e"}};
  EXPECT_EQ(taken, expected);
  EXPECT_TRUE(log->TakeCollected().empty());
}

TEST_F(UvLogTest, ProviderTakesEffectOnlyForALogMadeAfterwards) {
  auto log = UvLog::Instance();
  UvLog::SetFileNameProvider([this] { return scratch_ / "other.log"; });
  EXPECT_EQ(UvLog::FileName(), scratch_ / "other.log");
  log->Log("a.cpp", 1, uvlog::error, "stays");
  EXPECT_EQ(LogLines().size(), 2u);
  EXPECT_FALSE(fs::exists(scratch_ / "other.log"));
}

TEST_F(UvLogTest, WithoutProviderTheFileHasARandomNameInTheTemporaryFolder) {
  EnvGuard tmp("TMPDIR", scratch_.Path().c_str());
  UvLog::SetFileNameProvider(nullptr);
  const std::string name = UvLog::FileName();
  const std::regex pattern(scratch_.Path() +
                           R"([0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}debug\.log)");
  EXPECT_TRUE(std::regex_match(name, pattern)) << name;
  EXPECT_NE(name, UvLog::FileName());
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(UvLogTest, ProviderThatThrowsPropagatesAndMakesNoLog) {
  UvLog::SetFileNameProvider([]() -> std::string { throw std::runtime_error("no temp folder"); });
  EXPECT_THROW(UvLog::Instance(), std::runtime_error);
  UvLog::SetFileNameProvider([this] { return LogPath(); });
  EXPECT_NE(UvLog::Instance(), nullptr);
  EXPECT_TRUE(fs::exists(LogPath()));
}

TEST_F(UvLogTest, FileThatCannotBeOpenedDropsRecordsButStillCollects) {
  UvLog::SetFileNameProvider([this] { return scratch_ / "missing/folder/debug.log"; });
  auto log = UvLog::Instance();
  EXPECT_NO_THROW(log->Log("a.cpp", 1, uvlog::error, "kept in memory"));
  EXPECT_EQ(log->CollectedText(), "---kept in memory\n\n");
  EXPECT_FALSE(fs::exists(scratch_ / "missing"));
}

TEST_F(UvLogTest, RecordsFromManyThreadsStayWholeAfterTheStartRecord) {
  constexpr int kThreads = 8;
  constexpr int kMessages = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kMessages; ++i) {
        UvLog::Instance()->Log("t.cpp", t, uvlog::warning, "message " + std::to_string(i));
      }
    });
  }
  for (auto& th : threads) th.join();
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + kThreads * kMessages));
  EXPECT_NE(lines[0].find("]: Start Log"), std::string::npos) << lines[0];
  const std::regex whole(Prefix("warning", "t\\.cpp", "\\d") + R"(message \d+)");
  for (std::size_t i = 1; i < lines.size(); ++i)
    ASSERT_TRUE(std::regex_match(lines[i], whole)) << lines[i];
  EXPECT_EQ(UvLog::Instance()->CollectedCount(), static_cast<std::size_t>(kThreads * kMessages));
}

}  // namespace
