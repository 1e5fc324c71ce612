#include "core/shell/CommandLineArguments.h"

#include "core/files/ProgramPaths.h"
#include "core/shell/detail/ShellState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ArgumentsCase {
  const char* name;
  const char* commandLine;
  std::vector<std::string> afterProgram;
};

void PrintTo(const ArgumentsCase& row, std::ostream* os) { *os << row.name; }

class TranslateArguments : public ::testing::TestWithParam<ArgumentsCase> {
 protected:
  void SetUp() override { uvo::detail::ResetShellState(); }
  void TearDown() override { uvo::detail::ResetShellState(); }
};

TEST_P(TranslateArguments, ProgramPathThenTheTokens) {
  wgTranslateCommandLineArguments(GetParam().commandLine);
  std::vector<std::string> expected{gnGetProgramPath()};
  expected.insert(expected.end(), GetParam().afterProgram.begin(), GetParam().afterProgram.end());
  std::vector<std::string> got;
  for (int i = 0; i < wgArgumentCount(); ++i) got.push_back(wgArgument(i));
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateArguments,
    ::testing::Values(
        ArgumentsCase{"QuotesGroupBlanksSeparate", "  a \"b c\"  d ", {"a", "b c", "d"}},
        ArgumentsCase{"UnclosedQuoteRunsToTheEnd", "\"x", {"x"}}, ArgumentsCase{"Empty", "", {}},
        ArgumentsCase{"OnlyWhiteSpace", " \t\r\n", {}},
        ArgumentsCase{"EmptyQuotedToken", "a \"\" b", {"a", "", "b"}},
        ArgumentsCase{"TabsDoNotSeparate", "a\tb c", {"a\tb", "c"}},
        ArgumentsCase{"QuoteDirectlyAfterToken", "\"b c\"d", {"b c", "d"}},
        ArgumentsCase{"ProjectFile", "\"/home/u/my project.kyr\"", {"/home/u/my project.kyr"}}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) {
      return std::string(info.param.name);
    });

class Arguments : public ::testing::Test {
 protected:
  void SetUp() override { uvo::detail::ResetShellState(); }
  void TearDown() override { uvo::detail::ResetShellState(); }
};

TEST_F(Arguments, NoneBeforeTranslationAndOutOfRangeIsEmpty) {
  EXPECT_EQ(wgArgumentCount(), 0);
  EXPECT_EQ(wgArgument(0), "");
  wgTranslateCommandLineArguments(nullptr);
  EXPECT_EQ(wgArgumentCount(), 0);

  wgTranslateCommandLineArguments("one two");
  EXPECT_EQ(wgArgumentCount(), 3);
  EXPECT_EQ(wgArgument(-1), "");
  EXPECT_EQ(wgArgument(3), "");
}

TEST_F(Arguments, OnlyTheFirstTranslationCounts) {
  wgTranslateCommandLineArguments("first");
  wgTranslateCommandLineArguments("second third");
  EXPECT_EQ(wgArgumentCount(), 2);
  EXPECT_EQ(wgArgument(1), "first");
}

TEST(Destructing2DCharArray, KeepsCopiesOfTheStrings) {
  uvo::Destructing2DCharArray array;
  std::string text = "abc";
  array.Append(text);
  text[0] = 'x';
  array.Append("");
  EXPECT_EQ(array.Count(), 2);
  EXPECT_STREQ(array.At(0), "abc");
  EXPECT_STREQ(array.At(1), "");
  EXPECT_EQ(array.At(2), nullptr);
  array.Clear();
  EXPECT_EQ(array.Count(), 0);
}

}  // namespace
