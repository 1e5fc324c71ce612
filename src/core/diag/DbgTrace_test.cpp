#include "core/diag/DbgTrace.h"

#include "core/diag/DbgConsole.h"
#include "core/diag/FileExists.h"
#include "core/diag/detail/DbgState.h"
#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <regex>
#include <thread>

using uvo::testing::EnvGuard;
using uvo::testing::ReadFile;
using uvo::testing::ScratchFolder;
using uvo::testing::SplitLines;
using uvo::testing::WriteFile;
namespace dbg = uvo::dbg;
namespace fs = std::filesystem;

namespace kyrtest {

int g_entryLine = 0;

void EntryTraced() {
  g_entryLine = __LINE__ + 1;
  DbgTraceEntry(dbg::kTraceMarker);
}

void TracedBeforeMarker() { DbgTrace(dbg::kTraceMarker, DbgElapsed() ^ "early"); }
void TracedAfterMarker() { DbgTrace(dbg::kTraceMarker, DbgElapsed() ^ "late"); }

}  // namespace kyrtest

namespace {

class DbgTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbg::detail::ResetWriter();
    dbg::detail::ResetElapsed();
  }
  void TearDown() override {
    dbg::detail::ResetWriter();
    dbg::detail::ResetElapsed();
  }

  void Marker(const char* name) { WriteFile(dbg::MarkerPath(name), ""); }
  std::string TraceFileName() const { return scratch_ / "DebugLog.txt"; }
  std::string TraceFile() const { return ReadFile(TraceFileName()); }

  ScratchFolder scratch_;
  EnvGuard diag_{"KYR_DIAG_DIR", scratch_.Path().c_str()};
};

TEST_F(DbgTraceTest, MarkersAreFilesOrFoldersInTheDiagnosticsFolder) {
  EXPECT_EQ(dbg::MarkerPath("debug_uvo_trace"), scratch_ / "debug_uvo_trace.dbg");
  WriteFile(scratch_ / "a.dbg", "");
  fs::create_directory(scratch_ / "b.dbg");
  EXPECT_TRUE(gnFileExists(scratch_ / "a.dbg"));
  EXPECT_TRUE(gnFileExists(scratch_ / "b.dbg"));
  EXPECT_FALSE(gnFileExists(scratch_ / "c.dbg"));
  EXPECT_FALSE(gnFileExists(""));
  EXPECT_TRUE(gnFileExists("c:\\temp\\a.dbg"));
  EXPECT_TRUE(gnFileExists("C:/Temp/b.dbg"));
  std::string backslashed = scratch_ / "a.dbg";
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  EXPECT_TRUE(gnFileExists(backslashed));
}

TEST_F(DbgTraceTest, ElapsedIsNotADateTimeFirstThenTheTimeSinceThePreviousCall) {
  EXPECT_EQ(DbgElapsed(), "not-a-date-time");
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string text = DbgElapsed();
  std::smatch m;
  ASSERT_TRUE(std::regex_match(text, m, std::regex(R"(00:00:00\.(\d{6}))"))) << text;
  const int micros = std::stoi(m[1]);
  EXPECT_GE(micros, 20000);
  EXPECT_LT(micros, 900000);
}

TEST_F(DbgTraceTest, EntryTraceWritesContextAndValueOfTheStandardForm) {
  Marker(dbg::kTraceMarker);
  Marker(dbg::kLogChannelMarker);
  kyrtest::EntryTraced();
  kyrtest::EntryTraced();
  const auto lines = SplitLines(TraceFile());
  ASSERT_EQ(lines.size(), 2u) << TraceFile();
  const std::string context = std::string(" ") + __FILE__ + "(" +
                              std::to_string(kyrtest::g_entryLine) +
                              "): kyrtest::EntryTraced()DbgElapsed() ^ __FUNCTION__";
  EXPECT_EQ(lines[0], context + " = not-a-date-time^kyrtest::EntryTraced");
  EXPECT_TRUE(
      std::regex_match(lines[1], std::regex(R"(.* = 00:00:00(\.\d{6})?\^kyrtest::EntryTraced)")))
      << lines[1];
}

TEST_F(DbgTraceTest, DisabledPointReadsNoTimeAndWritesNothing) {
  Marker(dbg::kLogChannelMarker);
  DbgTrace(dbg::kTraceMarker, DbgElapsed() ^ "off");
  EXPECT_FALSE(fs::exists(TraceFileName()));
  EXPECT_EQ(DbgElapsed(), "not-a-date-time");
}

TEST_F(DbgTraceTest, EachPlaceTestsItsMarkerOnceOnItsFirstPass) {
  Marker(dbg::kLogChannelMarker);
  kyrtest::TracedBeforeMarker();
  Marker(dbg::kTraceMarker);
  kyrtest::TracedBeforeMarker();  // decided off on its first pass
  kyrtest::TracedAfterMarker();   // first reached with the marker present
  fs::remove(dbg::MarkerPath(dbg::kTraceMarker));
  kyrtest::TracedAfterMarker();  // stays on
  const auto lines = SplitLines(TraceFile());
  ASSERT_EQ(lines.size(), 2u) << TraceFile();
  EXPECT_NE(lines[0].find("^late"), std::string::npos);
  EXPECT_NE(lines[1].find("^late"), std::string::npos);
}

TEST_F(DbgTraceTest, PartsJoinWithCaretsAndValueDumpsNeedNoTopic) {
  Marker(dbg::kLogChannelMarker);
  DbgTrace(DbgElapsed() ^ " LoadFrame" ^ 3 ^ std::string("done"));
  const bool m_shader_supported = true;
  DbgTrace(m_shader_supported);
  const auto lines = SplitLines(TraceFile());
  ASSERT_EQ(lines.size(), 2u) << TraceFile();
  EXPECT_NE(lines[0].find("()DbgElapsed() ^ \" LoadFrame\" ^ 3 ^ std::string(\"done\") = "
                          "not-a-date-time^ LoadFrame^3^done"),
            std::string::npos)
      << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(.*\(\d+\): .*\(\)m_shader_supported = +1)")))
      << lines[1];
}

TEST_F(DbgTraceTest, ValuesLineUpWithTheWidestContextSoFar) {
  Marker(dbg::kLogChannelMarker);
  DbgWrite("abc", "v1");
  DbgWrite("abcdefgh", "v2");
  DbgWrite("ab", "v3");
  EXPECT_EQ(TraceFile(), "abc = v1\nabcdefgh = v2\nab =       v3\n");
}

TEST_F(DbgTraceTest, WithoutAChannelNothingIsWritten) {
  Marker(dbg::kTraceMarker);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DbgTrace(dbg::kTraceMarker, DbgElapsed() ^ "quiet");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(TraceFileName()));
}

TEST_F(DbgTraceTest, DebugChannelWritesToStandardErrorAndOutput) {
  fs::create_directory(dbg::MarkerPath(dbg::kDebugChannelMarker));  // a folder serves as marker
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  DbgWrite(" ctx", "value");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " ctx = value\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), " ctx = value\n");
  EXPECT_FALSE(fs::exists(TraceFileName()));
}

TEST_F(DbgTraceTest, OnlyTheFirstFileWriteOfTheRunTruncates) {
  Marker(dbg::kLogChannelMarker);
  WriteFile(TraceFileName(), "earlier run\n");
  DbgWrite("a", "1");
  DbgWrite("a", "2");
  EXPECT_EQ(TraceFile(), "a = 1\na = 2\n");
}

TEST_F(DbgTraceTest, LineThatCannotBeWrittenIsDroppedAndStillEndsTheFirstWrite) {
  Marker(dbg::kLogChannelMarker);
  fs::create_directory(TraceFileName());  // the trace file cannot be opened
  DbgWrite("a", "lost");
  fs::remove(TraceFileName());
  WriteFile(TraceFileName(), "earlier run\n");
  DbgWrite("a", "kept");
  EXPECT_EQ(TraceFile(), "earlier run\na = kept\n");
}

TEST_F(DbgTraceTest, PerThreadFilesTruncateOnlyTheFileOfTheFirstWriter) {
  Marker(dbg::kLogChannelMarker);
  Marker(dbg::kThreadFilesMarker);
  const std::string mine = scratch_ / ("DebugLog_" + std::to_string(::gettid()) + ".txt");
  WriteFile(mine, "earlier run\n");
  DbgWrite("main", "first");
  std::string theirs;
  std::thread worker([&] {
    theirs = scratch_ / ("DebugLog_" + std::to_string(::gettid()) + ".txt");
    WriteFile(theirs, "earlier run\n");
    DbgWrite("work", "second");
  });
  worker.join();
  EXPECT_EQ(ReadFile(mine), "main = first\n");
  EXPECT_EQ(ReadFile(theirs), "earlier run\nwork = second\n");
  EXPECT_FALSE(fs::exists(TraceFileName()));
}

TEST_F(DbgTraceTest, LinesFromManyThreadsStayWhole) {
  Marker(dbg::kLogChannelMarker);
  constexpr int kThreads = 8;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      const std::string context = "ctx" + std::to_string(t) + std::string(t, '.');
      for (int i = 0; i < kLines; ++i)
        DbgWrite(context, "v" + std::to_string(t) + "-" + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  const auto lines = SplitLines(TraceFile());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  const std::regex whole(R"(ctx(\d)\.* = +v\1-\d+)");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, whole)) << line;
}

struct ContextCase {
  const char* name;
  bool threadId;
  bool noLineNumber;
  const char* expected;  // "{tid}" stands for the calling thread's id
};

void PrintTo(const ContextCase& row, std::ostream* os) { *os << row.name; }

class DbgContextTest : public DbgTraceTest, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(DbgContextTest, BuildsTheContextText) {
  const ContextCase& c = GetParam();
  if (c.threadId) Marker(dbg::kThreadIdMarker);
  if (c.noLineNumber) Marker(dbg::kNoLineNumberMarker);
  std::string expected = c.expected;
  const auto at = expected.find("{tid}");
  if (at != std::string::npos) expected.replace(at, 5, std::to_string(::gettid()));
  EXPECT_EQ(DbgContext("src/app/MainFrm.cpp", 412, "uvo::CMainFrame::OnFileOpen", "label"),
            expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, DbgContextTest,
    ::testing::Values(
        ContextCase{"Plain", false, false,
                    " src/app/MainFrm.cpp(412): uvo::CMainFrame::OnFileOpen()label"},
        ContextCase{"NoLineNumber", false, true,
                    " src/app/MainFrm.cpp(0): uvo::CMainFrame::OnFileOpen()label"},
        ContextCase{"ThreadId", true, false,
                    " src/app/MainFrm.cpp(412): uvo::CMainFrame::OnFileOpen(){tid} label"},
        ContextCase{"Both", true, true,
                    " src/app/MainFrm.cpp(0): uvo::CMainFrame::OnFileOpen(){tid} label"}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

struct NameCase {
  const char* name;
  const char* signature;
  const char* expected;
};

void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }

class QualifiedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(QualifiedNameTest, TakesTheNameOutOfTheSignature) {
  EXPECT_EQ(dbg::QualifiedName(GetParam().signature), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, QualifiedNameTest,
    ::testing::Values(
        NameCase{"Member", "void uvo::CMdiApp::InitInstance()", "uvo::CMdiApp::InitInstance"},
        NameCase{"Constructor", "uvo::A::A()", "uvo::A::A"}, NameCase{"Free", "int main()", "main"},
        NameCase{"ConstWithParameters", "bool uvo::A::Has(const std::string&, int) const",
                 "uvo::A::Has"},
        NameCase{"TemplateReturn", "std::vector<std::pair<int, int> > uvo::Pairs(int)",
                 "uvo::Pairs"},
        NameCase{"Template",
                 "std::string uvo::A::g(T) [with T = int; std::string = std::basic_string<char>]",
                 "uvo::A::g"},
        NameCase{"LessOperator", "bool uvo::A::operator<(const uvo::A&) const",
                 "uvo::A::operator<"},
        NameCase{"CallOperator", "void uvo::A::operator()()", "uvo::A::operator()"},
        NameCase{"Conversion", "uvo::A::operator bool() const", "uvo::A::operator bool"},
        NameCase{"Lambda", "uvo::A::Run()::<lambda(int)>", "uvo::A::Run()::<lambda(int)>"},
        NameCase{"Anonymous", "void uvo::{anonymous}::Step()", "uvo::{anonymous}::Step"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

class DbgConsoleTest : public DbgTraceTest {
 protected:
  void SetUp() override {
    DbgTraceTest::SetUp();
    dbg::detail::ResetConsole();
    savedFlags_ = std::cout.flags();
    std::cout.unsetf(std::ios::unitbuf);
  }
  void TearDown() override {
    std::cout.flags(savedFlags_);
    dbg::detail::ResetConsole();
    DbgTraceTest::TearDown();
  }
  std::ios::fmtflags savedFlags_{};
};

TEST_F(DbgConsoleTest, WithoutTheMarkerTheStreamsStayAsTheyAre) {
  DbgOpenConsole();
  EXPECT_FALSE(std::cout.flags() & std::ios::unitbuf);
  Marker(dbg::kDebugChannelMarker);
  DbgOpenConsole();  // the marker was tested once
  EXPECT_FALSE(std::cout.flags() & std::ios::unitbuf);
}

TEST_F(DbgConsoleTest, WithTheMarkerTheStreamsBecomeUnbufferedOnce) {
  Marker(dbg::kDebugChannelMarker);
  DbgOpenConsole();
  EXPECT_TRUE(std::cout.flags() & std::ios::unitbuf);
  std::cout.unsetf(std::ios::unitbuf);
  DbgOpenConsole();  // acts at most once per process
  EXPECT_FALSE(std::cout.flags() & std::ios::unitbuf);
}

}  // namespace
