#include "core/shell/RegisteredProgram.h"

#include "testing/TestScratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;
using uvo::testing::WriteFile;

// A desktop of its own: the shared MIME database, the default applications
// and the application entries, all in a scratch folder.
class RegisteredProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder :
         {"data/mime", "data/applications/kyr", "system/applications", "config", "etc"})
      std::filesystem::create_directories(scratch_ / folder);
    WriteFile(scratch_ / "data/mime/globs2",
              "# comment\n50:application/x-kyr-mesh:*.2dm\n"
              "10:text/x-kyr-low:*.kyrt\n60:text/x-kyr-high:*.kyrt\n"
              "50:text/x-kyr-case:*.KyrC:cs\n");
    WriteFile(scratch_ / "config/mimeapps.list",
              "[Added Associations]\napplication/x-kyr-mesh=other.desktop;\n"
              "[Default Applications]\napplication/x-kyr-mesh=missing.desktop;kyr-viewer.desktop;\n"
              "text/x-kyr-high=kyr-editor.desktop\n");
    WriteFile(scratch_ / "data/applications/kyr/viewer.desktop",
              "[Desktop Entry]\nName=Mesh Viewer Application\nName[de]=Netzbetrachter\n"
              "Exec=\"/opt/kyr tools/viewer\" --open %F\n");
    WriteFile(scratch_ / "system/applications/kyr-editor.desktop",
              "[Desktop Entry]\nName=Caf\xC3\xA9 Editor version 2\nExec=kyredit %U\n"
              "[Desktop Action New]\nName=New Window\nExec=kyredit --new\n");
    WriteFile(scratch_ / "system/applications/mimeinfo.cache",
              "[MIME Cache]\ntext/x-kyr-case=kyr-editor.desktop;\n");
  }

  ScratchFolder scratch_;
  EnvGuard home_{"HOME", scratch_.Path().c_str()};
  EnvGuard dataHome_{"XDG_DATA_HOME", (scratch_ / "data").c_str()};
  EnvGuard dataDirs_{"XDG_DATA_DIRS", (scratch_ / "system").c_str()};
  EnvGuard configHome_{"XDG_CONFIG_HOME", (scratch_ / "config").c_str()};
  EnvGuard configDirs_{"XDG_CONFIG_DIRS", (scratch_ / "etc").c_str()};
};

TEST_F(RegisteredProgram, ExtensionGivesTheDefaultCommandWithoutPlaceholders) {
  std::string path = "old";
  std::string description = "old";
  EXPECT_EQ(wgFindRegisteredProgram(path, ".2dm", &description), 0);
  EXPECT_EQ(path, "\"/opt/kyr tools/viewer\" --open");
  EXPECT_EQ(description, "Mesh Viewer");

  EXPECT_EQ(wgFindRegisteredProgram(path, "2DM", nullptr), 0);
  EXPECT_EQ(path, "\"/opt/kyr tools/viewer\" --open");
}

TEST_F(RegisteredProgram, HeaviestPatternWinsAndNamesBecomeWindows1252) {
  std::string path;
  std::string description;
  EXPECT_EQ(wgFindRegisteredProgram(path, ".kyrt", &description), 0);
  EXPECT_EQ(path, "kyredit");
  EXPECT_EQ(description, "Caf\xE9 Editor");
}

TEST_F(RegisteredProgram, InstalledApplicationsAnswerWhenNothingIsChosen) {
  std::string path;
  EXPECT_EQ(wgFindRegisteredProgram(path, ".KyrC", nullptr), 0);
  EXPECT_EQ(path, "kyredit");
  EXPECT_EQ(wgFindRegisteredProgram(path, ".kyrc", nullptr), 1);  // the pattern is case-sensitive
}

TEST_F(RegisteredProgram, MimeTypeKeysAreTakenAsTheyAre) {
  std::string path;
  EXPECT_EQ(wgFindRegisteredProgram(path, "text/x-kyr-high", nullptr), 0);
  EXPECT_EQ(path, "kyredit");
}

TEST_F(RegisteredProgram, UnknownTypeOrNoProgramGivesOneAndAnEmptyPath) {
  std::string path = "old";
  std::string description = "old";
  EXPECT_EQ(wgFindRegisteredProgram(path, ".kyrnosuchtype", &description), 1);
  EXPECT_EQ(path, "");
  EXPECT_EQ(description, "");
  path = "old";
  EXPECT_EQ(wgFindRegisteredProgram(path, "text/x-kyr-low", nullptr), 1);
  EXPECT_EQ(path, "");
  EXPECT_EQ(wgFindRegisteredProgram(path, ".", nullptr), 1);
}

TEST_F(RegisteredProgram, WithoutKeyTheGivenCommandIsDescribed) {
  std::string path = "kyredit /readonly";
  std::string description;
  EXPECT_EQ(wgFindRegisteredProgram(path, nullptr, &description), 0);
  EXPECT_EQ(path, "kyredit /readonly");
  EXPECT_EQ(description, "Caf\xE9 Editor");

  path = "\"/opt/kyr tools/viewer\" x.2dm";
  EXPECT_EQ(wgFindRegisteredProgram(path, nullptr, &description), 0);
  EXPECT_EQ(description, "Mesh Viewer");

  path = "/usr/bin/unknown-tool";
  EXPECT_EQ(wgFindRegisteredProgram(path, nullptr, &description), 0);
  EXPECT_EQ(description, "");
}

TEST_F(RegisteredProgram, BufferFormCutsToFit) {
  char path[wgPathBufferSize] = "";
  char description[5];
  EXPECT_EQ(wgFindRegisteredProgram(path, ".2dm", description, sizeof description), 0);
  EXPECT_STREQ(path, "\"/opt/kyr tools/viewer\" --open");
  EXPECT_STREQ(description, "Mesh");
  EXPECT_EQ(wgFindRegisteredProgram(path, ".2dm", nullptr, 0), 0);
}

struct CleanCase {
  const char* name;
  const char* command;
  const char* expected;
};

void PrintTo(const CleanCase& row, std::ostream* os) { *os << row.name; }

class CleanRegisteredCommand : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanRegisteredCommand, FoldersAreFilledInAndPlaceholdersCut) {
  EXPECT_EQ(wgCleanRegisteredCommand(GetParam().command, "C:\\Windows\\System32", "C:\\Windows"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanRegisteredCommand,
    ::testing::Values(
        CleanCase{"DoubledSystemFolderRepaired", "%SystemRoot%\\system32\\NOTEPAD.EXE %1",
                  "C:\\Windows\\System32\\NOTEPAD.EXE"},
        CleanCase{"WindowsFolder", "%windir%\\hh.exe \"%1\"", "C:\\Windows\\hh.exe"},
        CleanCase{"OnlyTheFirstOccurrence", "%WINDIR%\\a.exe %WINDIR%\\b", "C:\\Windows\\a.exe"},
        CleanCase{"QuotedProgram", "\"C:\\Tools\\view.exe\" /dde \"%1\"",
                  "\"C:\\Tools\\view.exe\" /dde"},
        CleanCase{"NoPlaceholder", "kyredit --new", "kyredit --new"},
        CleanCase{"PercentWithoutBlankBefore", "prog%1", "prog"}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return std::string(info.param.name); });

TEST(CleanRegisteredCommandWithoutFolders, FolderPlaceholdersStayAndCutTheCommand) {
  EXPECT_EQ(wgCleanRegisteredCommand("%SystemRoot%\\x.exe", "", ""), "");
  EXPECT_EQ(wgCleanRegisteredCommand("viewer %SystemRoot%\\x.exe", "", ""), "viewer");
}

TEST(CommandProgram, OptionsCutAndQuotesRemoved) {
  EXPECT_EQ(wgCommandProgram("C:\\Tools\\view.exe  /dde"), "C:\\Tools\\view.exe");
  EXPECT_EQ(wgCommandProgram("\"C:\\Program Files\\view.exe\" -x"), "C:\\Program Files\\view.exe");
  EXPECT_EQ(wgCommandProgram("\"unclosed"), "unclosed");
  EXPECT_EQ(wgCommandProgram(""), "");
}

TEST(TrimFileDescription, TrailingKindWordsGo) {
  EXPECT_EQ(wgTrimFileDescription("Notepad application"), "Notepad");
  EXPECT_EQ(wgTrimFileDescription("Viewer Executable for meshes"), "Viewer");
  EXPECT_EQ(wgTrimFileDescription("Editor version 2.1"), "Editor");
  EXPECT_EQ(wgTrimFileDescription("Help MFC Application"), "Help");
  EXPECT_EQ(wgTrimFileDescription("Applications"), "Applications");
}

TEST(ReplaceFirst, OnlyTheFirstOccurrenceAndTheResultFitsTheBuffer) {
  char text[wgPathBufferSize] = "a-b-c";
  wgReplaceFirst(text, "-", "+");
  EXPECT_STREQ(text, "a+b-c");
  wgReplaceFirst(text, "x", "y");
  EXPECT_STREQ(text, "a+b-c");
  wgReplaceFirst(text, "", "y");
  EXPECT_STREQ(text, "a+b-c");

  std::string longText(1000, 'a');
  std::strcpy(text, longText.c_str());
  wgReplaceFirst(text, "a", std::string(100, 'b').c_str());
  EXPECT_EQ(std::strlen(text), 1023u);
  EXPECT_EQ(std::string(text, 100), std::string(100, 'b'));
}

}  // namespace
