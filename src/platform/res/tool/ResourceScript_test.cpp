#include "ResourceScript.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TableWriter.h"

namespace kyr::rc {
namespace {

namespace fs = std::filesystem;

TEST(ResourceScript, SymbolsMayBeUsedBeforeTheirDefinition) {
  const ResourceSet set = CompileText("a.krc",
                                      "dialog IDD_LATER\n"
                                      "  size 10 10\n"
                                      "  edit IDC_LATER at 0 0 5 5\n"
                                      "end\n"
                                      "id IDD_LATER 300\n"
                                      "dialog NOT_A_SYMBOL\n"
                                      "  size 10 10\n"
                                      "  edit IDC_LATER=1201\n"
                                      "end\n");
  ASSERT_EQ(set.dialogs.size(), 2u);
  EXPECT_EQ(set.dialogs[0].key, (Key{300, ""}));
  EXPECT_EQ(set.dialogs[0].controls[0].id, 1201);
  EXPECT_EQ(set.dialogs[1].key, (Key{0, "NOT_A_SYMBOL"}));
  ASSERT_EQ(set.symbols.size(), 2u);
  EXPECT_EQ(set.symbols[0].name, "IDD_LATER");  // in order of definition
  EXPECT_EQ(set.symbols[1].name, "IDC_LATER");
}

TEST(ResourceScript, StylesApplyInOrderAndTypeWordsReplaceTheType) {
  const ResourceSet set =
      CompileText("s.krc",
                  "dialog 1\n"
                  "  size 50 50\n"
                  "  style WS_THICKFRAME | not WS_SYSMENU\n"
                  "  exstyle WS_EX_TOOLWINDOW\n"
                  "  checkbox 10 \"Tri\" at 0 0 1 1 style BS_AUTO3STATE not WS_TABSTOP\n"
                  "  ltext -1 \"line\" at 0 0 1 1 style SS_ETCHEDHORZ SS_NOPREFIX\n"
                  "  custom 11 class \"MFCGridCtrl\" at 0 0 1 1 style 0x30 WS_BORDER\n"
                  "end\n");
  const Dialog& d = set.dialogs.at(0);
  EXPECT_EQ(d.style, 0x80C000C0u | 0x00040000u);  // default without WS_SYSMENU, with WS_THICKFRAME
  EXPECT_EQ(d.exStyle, 0x80u);
  EXPECT_EQ(d.controls[0].style, 0x50000006u);  // BS_AUTO3STATE replaced BS_AUTOCHECKBOX
  EXPECT_EQ(d.controls[1].style, 0x50020090u);  // SS_ETCHEDHORZ | SS_NOPREFIX | WS_GROUP
  EXPECT_EQ(d.controls[2].className, "MFCGridCtrl");
  EXPECT_EQ(d.controls[2].style, 0x50800030u);
}

TEST(ResourceScript, TextsBecomeWindows1252WithEscapes) {
  const ResourceSet set = CompileText(
      "t.krc",
      "string 1 \"45\xC2\xB0 \\\"q\\\" a\\\\b\\tc\\n\\xB0 \xE2\x82\xAC\"  # comment \"x\"\n"
      "string 2 \"# not a comment\" // comment\n");
  ASSERT_EQ(set.strings.size(), 2u);
  EXPECT_EQ(set.strings[0].text, "45\xB0 \"q\" a\\b\tc\n\xB0 \x80");
  EXPECT_EQ(set.strings[1].text, "# not a comment");
}

TEST(ResourceScript, IdHeaderHoldsOnlyOwnSymbols) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kyr_rc_import";
  fs::create_directories(dir);
  {
    std::ofstream(dir / "lower.krc") << "id ID_LOWER 500\n";
    std::ofstream(dir / "upper.krc") << "import \"lower.krc\"\n"
                                        "id ID_LOWER 500\n"
                                        "string ID_LOWER \"x\"\n"
                                        "id ID_UPPER 501\n"
                                        "id IDOK 1\n";
  }
  const ResourceSet set = CompileFiles({(dir / "upper.krc").string()});
  const std::string header = WriteIdHeader(set, {(dir / "upper.krc").string()});
  EXPECT_NE(header.find("inline constexpr int ID_UPPER = 501;"), std::string::npos) << header;
  EXPECT_EQ(header.find("ID_LOWER"), std::string::npos) << header;
  EXPECT_EQ(header.find("IDOK"), std::string::npos) << header;
  ASSERT_EQ(set.strings.size(), 1u);
  EXPECT_EQ(set.strings[0].id, 500);
  EXPECT_EQ(set.inputs.size(), 2u);  // the file and its import
  fs::remove_all(dir);
}

TEST(ResourceScript, DuplicateControlIdIsAWarning) {
  const ResourceSet set = CompileText("w.krc",
                                      "dialog 1\n"
                                      "  size 50 50\n"
                                      "  edit 7 at 0 0 1 1\n"
                                      "  edit 7 at 0 0 1 1\n"
                                      "  ltext -1 \"a\" at 0 0 1 1\n"
                                      "  ltext -1 \"b\" at 0 0 1 1\n"
                                      "end\n");
  ASSERT_EQ(set.warnings.size(), 1u);
  EXPECT_EQ(set.warnings[0], "w.krc:4: warning: control id 7 is used at line 3 too");
}

struct BadCase {
  const char* name;
  const char* text;
  int line;
  const char* message;  // part of the message
};

void PrintTo(const BadCase& row, std::ostream* os) { *os << row.name; }

class MalformedScript : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedScript, IsRefusedWithFileAndLine) {
  const BadCase& c = GetParam();
  try {
    CompileText("bad.krc", c.text);
    FAIL() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.Where().file, "bad.krc");
    EXPECT_EQ(e.Where().line, c.line) << e.what();
    EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).rfind("bad.krc:" + std::to_string(c.line) + ": error: ", 0), 0u)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScript,
    ::testing::Values(
        BadCase{"UnknownStatement", "\n\nwindow 1\n", 3, "unknown statement \"window\""},
        BadCase{"UnclosedBlock", "# x\ndialog 5\n  size 1 1\n", 2, "not closed"},
        BadCase{"EndWithoutBlock", "end\n", 1, "without a block"},
        BadCase{"UnclosedPopup", "menu 1\n popup \"a\"\n  popup \"b\"\n  end\n", 2,
                "popup is not closed"},
        BadCase{"NoSize", "dialog 5\nend\n", 1, "has no size"},
        BadCase{"UndefinedSymbol", "dialog 5\n size 9 9\n edit IDC_NOPE\nend\n", 3,
                "undefined symbol IDC_NOPE"},
        BadCase{"UnknownStyle", "dialog 5\n size 9 9\n edit 1 style ES_SHOUTING\nend\n", 3,
                "unknown style"},
        BadCase{"StyleOfAnotherClass", "dialog 5\n size 9 9\n edit 1 style BS_FLAT\nend\n", 3,
                "does not apply"},
        BadCase{"ExtendedStyleAsStyle", "dialog 5\n size 9 9\n style WS_EX_TOPMOST\nend\n", 3,
                "cannot take"},
        BadCase{"UnclosedText", "string 1 \"abc\n", 1, "not closed"},
        BadCase{"NotCp1252", "string 1 \"\xE2\x88\x9E\"\n", 1, "Windows-1252"},
        BadCase{"BadEscape", "string 1 \"\\q\"\n", 1, "unknown escape"},
        BadCase{"SizeOutOfRange", "dialog 5\n size 0 9\nend\n", 2, "outside 1 to 32767"},
        BadCase{"KeyOutOfRange", "menu 70000\nend\n", 1, "outside 1 to 65535"},
        BadCase{"Redefinition", "id A 1\nid B 2\nid A 3\n", 3, "redefined"},
        BadCase{"PredefinedChanged", "id IDOK 5\n", 1, "predefined"},
        BadCase{"BadSymbolName", "id 9x 5\n", 1, "not a valid symbol name"},
        BadCase{"DuplicateDialog", "dialog 5\n size 9 9\nend\ndialog 5\n size 9 9\nend\n", 4,
                "dialog 5 is defined at bad.krc:1 already"},
        BadCase{"DuplicateString", "string 3 \"a\"\nstring 3 \"b\"\n", 2, "string 3 is defined"},
        BadCase{"UnknownKey", "accelerators 1\n Ctrl+Banana 5\nend\n", 2, "unknown key \"Banana\""},
        BadCase{"ModifierAfterKey", "accelerators 1\n O+Ctrl 5\nend\n", 2, "must come last"},
        BadCase{"CommandIdZero", "menu 1\n item \"x\" 0\nend\n", 2, "outside 1 to 65535"},
        BadCase{"UnknownMenuFlag", "menu 1\n item \"x\" 4 bold\nend\n", 2, "unknown menu flag"},
        BadCase{"CustomWithoutClass", "dialog 5\n size 9 9\n custom 1\nend\n", 3, "needs class"},
        BadCase{"ClassOnStandardControl", "dialog 5\n size 9 9\n edit 1 class \"X\"\nend\n", 3,
                "only a custom"},
        BadCase{"RectTwice", "dialog 5\n size 9 9\n edit 1 at 1 1 1 1 at 2 2 2 2\nend\n", 3,
                "given twice"},
        BadCase{"MissingBitmap", "bitmap 4 \"no/such.bmp\"\n", 1, "cannot read file"},
        BadCase{"ImportMissing", "import \"no_such.krc\"\n", 1, "cannot read file"},
        BadCase{"TrailingWords", "toolbar 1 16 15 extra\nend\n", 1, "unexpected \"extra\""}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(ResourceScript, ErrorInAnImportedFileNamesThatFile) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kyr_rc_bad_import";
  fs::create_directories(dir);
  std::ofstream(dir / "lower.krc") << "id GOOD 1\nid BAD\n";
  std::ofstream(dir / "upper.krc") << "import \"lower.krc\"\n";
  try {
    CompileFiles({(dir / "upper.krc").string()});
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(fs::path(e.Where().file).filename(), "lower.krc");
    EXPECT_EQ(e.Where().line, 2);
  }
  std::ofstream(dir / "lower.krc") << "import \"upper.krc\"\n";
  EXPECT_THROW(CompileFiles({(dir / "upper.krc").string()}), ScriptError);  // a cycle
  fs::remove_all(dir);
}

// The build runs kyr_rc; a malformed file must stop it with file and line.
TEST(ResourceCompiler, MalformedFileFailsWithFileAndLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kyr_rc_process";
  fs::create_directories(dir);
  const fs::path bad = dir / "broken.krc";
  std::ofstream(bad) << "dialog 5\n  size 10 10\n  button 1 \"x\"\nend\n";
  const std::string command = std::string(KYR_RC_PATH) + " --module m --cpp " +
                              (dir / "o.cpp").string() + " --header " + (dir / "o.h").string() +
                              " " + bad.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), pipe) != nullptr) output += buf.data();
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(output, bad.string() + ":3: error: unknown dialog statement \"button\"\n");
  EXPECT_FALSE(fs::exists(dir / "o.cpp"));
  fs::remove_all(dir);
}

TEST(ResourceCompiler, GoodFileGivesTablesHeaderAndDependencies) {
  const fs::path dir = fs::path(::testing::TempDir()) / "kyr_rc_good";
  fs::create_directories(dir);
  const std::string sample = KYR_TEST_DATA_DIR "/res/sample.krc";
  const std::string imports = KYR_TEST_DATA_DIR "/res/shared_ids.krc";
  const std::string command = std::string(KYR_RC_PATH) + " --module m --cpp " +
                              (dir / "o.cpp").string() + " --header " + (dir / "o.h").string() +
                              " --depfile " + (dir / "o.d").string() + " --import " + imports +
                              " " + sample;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream dep(dir / "o.d");
  const std::string depText((std::istreambuf_iterator<char>(dep)),
                            std::istreambuf_iterator<char>());
  EXPECT_NE(depText.find("toolbar.bmp"), std::string::npos) << depText;
  EXPECT_NE(depText.find("shared_ids.krc"), std::string::npos) << depText;
  const auto stamp = fs::last_write_time(dir / "o.h");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(fs::last_write_time(dir / "o.h"), stamp);  // unchanged output is not rewritten
  fs::remove_all(dir);
}

TEST(TableWriter, LiteralsKeepEveryByte) {
  EXPECT_EQ(CppLiteral("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(CppLiteral("\xB0"
                       "1\n??"),
            "\"\\2601\\012\\077\\077\"");
}

}  // namespace
}  // namespace kyr::rc
