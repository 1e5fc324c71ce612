#include "main/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestScratch.h"

namespace {

KyrCommandLine Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "kyr");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return kyrParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, OptionsAndFiles) {
  uvo::testing::ScratchFolder scratch;
  const std::string existing = scratch.Path() + "/project.kyr";
  uvo::testing::WriteFile(existing, "");
  struct Case {
    std::vector<std::string> args;
    KyrCommandLine::Action action;
    std::string message;
  };
  const Case cases[] = {
      {{}, KyrCommandLine::kRun, ""},
      {{"--version"}, KyrCommandLine::kVersion, ""},
      {{"--help"}, KyrCommandLine::kHelp, ""},
      {{"-platform", "offscreen"}, KyrCommandLine::kRun, ""},
      {{existing}, KyrCommandLine::kRun, ""},
      {{"--frobnicate"},
       KyrCommandLine::kError,
       "unknown option --frobnicate (kyr --help lists the options)"},
      {{"-platform"}, KyrCommandLine::kError, "option -platform needs a platform name"},
      {{scratch.Path() + "/missing.kyr"},
       KyrCommandLine::kError,
       "no such file: " + scratch.Path() + "/missing.kyr"},
  };
  for (const Case& c : cases) {
    const KyrCommandLine line = Parse(c.args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.message, c.message);
  }
  EXPECT_EQ(Parse({"-platform", "offscreen"}).platform, "offscreen");
}

TEST(CommandLineTest, NoDisplayIsNamedOnlyWhenNothingCanShowWindows) {
  EXPECT_NE(kyrDisplayProblem("", nullptr, nullptr, nullptr), "");
  EXPECT_NE(kyrDisplayProblem("", "", "", ""), "");
  EXPECT_EQ(kyrDisplayProblem("offscreen", nullptr, nullptr, nullptr), "");
  EXPECT_EQ(kyrDisplayProblem("", "offscreen", nullptr, nullptr), "");
  EXPECT_EQ(kyrDisplayProblem("", nullptr, ":0", nullptr), "");
  EXPECT_EQ(kyrDisplayProblem("", nullptr, nullptr, "wayland-0"), "");
}

}  // namespace
