#include "core/process/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CommandSplitCase {
  const char* name;
  std::string commandLine;
  std::vector<std::string> arguments;
};

void PrintTo(const CommandSplitCase& row, std::ostream* os) { *os << row.name; }

class SplitCommandLine : public ::testing::TestWithParam<CommandSplitCase> {};

TEST_P(SplitCommandLine, GivesTheArgumentsTheProgramWouldSee) {
  EXPECT_EQ(gnSplitCommandLine(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLine,
    ::testing::Values(
        CommandSplitCase{"Empty", "", {}}, CommandSplitCase{"OnlyBlanks", " \t ", {}},
        CommandSplitCase{
            "BlanksAndTabsSeparate", "  model\t-i  run.dat ", {"model", "-i", "run.dat"}},
        CommandSplitCase{"QuotedPathWithBlanks",
                         "\"C:\\Program Files\\KYR\\adcirc.exe\" \"fort 15\"",
                         {"C:\\Program Files\\KYR\\adcirc.exe", "fort 15"}},
        CommandSplitCase{"QuotesInsideAnArgument", "a\"b c\"d", {"ab cd"}},
        CommandSplitCase{"EmptyQuotedArgument", "prog \"\" x", {"prog", "", "x"}},
        CommandSplitCase{"UnclosedQuoteRunsToTheEnd", "prog \"a b", {"prog", "a b"}},
        CommandSplitCase{
            "BackslashesWithoutQuoteStay", "C:\\models\\\\run.exe", {"C:\\models\\\\run.exe"}},
        CommandSplitCase{"EscapedQuote", "say \\\"hi\\\"", {"say", "\"hi\""}},
        CommandSplitCase{
            "EvenBackslashesBeforeQuote", "\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        CommandSplitCase{"DoubledQuoteInsideQuotes", "\"a\"\"b\"", {"a\"b"}}),
    [](const ::testing::TestParamInfo<CommandSplitCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
