#include "core/process/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  const char* name;
  std::string commandLine;
  std::vector<std::string> arguments;
};

void PrintTo(const SplitCase& row, std::ostream* os) { *os << row.name; }

class SplitCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, GivesTheArgumentsTheProgramWouldSee) {
  EXPECT_EQ(gnSplitCommandLine(GetParam().commandLine), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLine,
    ::testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", " \t ", {}},
        SplitCase{"BlanksAndTabsSeparate", "  model\t-i  run.dat ", {"model", "-i", "run.dat"}},
        SplitCase{"QuotedPathWithBlanks",
                  "\"C:\\Program Files\\KYR\\adcirc.exe\" \"fort 15\"",
                  {"C:\\Program Files\\KYR\\adcirc.exe", "fort 15"}},
        SplitCase{"QuotesInsideAnArgument", "a\"b c\"d", {"ab cd"}},
        SplitCase{"EmptyQuotedArgument", "prog \"\" x", {"prog", "", "x"}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "prog \"a b", {"prog", "a b"}},
        SplitCase{
            "BackslashesWithoutQuoteStay", "C:\\models\\\\run.exe", {"C:\\models\\\\run.exe"}},
        SplitCase{"EscapedQuote", "say \\\"hi\\\"", {"say", "\"hi\""}},
        SplitCase{"EvenBackslashesBeforeQuote", "\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        SplitCase{"DoubledQuoteInsideQuotes", "\"a\"\"b\"", {"a\"b"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
