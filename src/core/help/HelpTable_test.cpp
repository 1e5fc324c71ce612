#include "core/help/HelpTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHelpRoot = "http://help.example/";

struct LineCase {
  const char* name;
  const char* line;
  bool online;
  uvo::HelpLineResult result;
  bool hasId;
  int id;
  const char* dialogName;
  const char* page;
};

void PrintTo(const LineCase& row, std::ostream* os) { *os << row.name; }

class DialogHelpLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(DialogHelpLine, ParsesAsTheTableRulesSay) {
  const LineCase& c = GetParam();
  uvo::HelpTableEntry entry;
  entry.page = "untouched";
  ASSERT_EQ(huParseDialogHelpLine(c.line, c.online, kHelpRoot, entry), c.result);
  if (c.result != uvo::HelpLineResult::Entry) {
    EXPECT_EQ(entry.page, "untouched") << "a line without a row leaves the entry alone";
    return;
  }
  EXPECT_EQ(entry.hasId, c.hasId);
  if (c.hasId) {
    EXPECT_EQ(entry.id, c.id);
  }
  EXPECT_EQ(entry.name, c.dialogName);
  EXPECT_EQ(entry.page, c.page);
}

using R = uvo::HelpLineResult;

INSTANTIATE_TEST_SUITE_P(
    Rows, DialogHelpLine,
    ::testing::Values(
        LineCase{"OnlineIdPageMadeAbsolute",
                 "<li><a href=\"/KYR:Some_Page\" title=\"x\">Some page</a> | 1234</li>", true,
                 R::Entry, true, 1234, "", "http://help.example/KYR:Some_Page"},
        LineCase{"OnlinePageWithoutLeadingSlash",
                 "<li><a href=\"KYR:Some_Page\">Some</a> | 1234</li>", true, R::Entry, true, 1234,
                 "", "http://help.example/KYR:Some_Page"},
        LineCase{"OnlineHttpPageKept", "<li><a href=\"https://other.example/p\">P</a> | 77</li>",
                 true, R::Entry, true, 77, "", "https://other.example/p"},
        LineCase{"OnlineClassName",
                 "<li><a href=\"/KYR:Scatter\">S</a> | QDlgScatterOptions</li></ol>", true,
                 R::Entry, false, 0, "QDlgScatterOptions", "http://help.example/KYR:Scatter"},
        LineCase{"OnlineEmptyTargetEndsLoading", "<li><a href=\"\">Nothing</a> | 12</li>", true,
                 R::EmptyPage, false, 0, "", ""},
        LineCase{"LocalPageKeptAsWritten", "<li><a href=\"/KYR:Mesh_Module\">M</a> | 130</li>",
                 false, R::Entry, true, 130, "", "/KYR:Mesh_Module"},
        LineCase{"LocalEmptyTargetIsARow", "<li><a href=\"\">M</a> | 5</li>", false, R::Entry, true,
                 5, "", ""},
        LineCase{"Hexadecimal", "<a href=\"p\">x</a> | 0x1F", false, R::Entry, true, 31, "", "p"},
        LineCase{"Octal", "<a href=\"p\">x</a> | 017", false, R::Entry, true, 15, "", "p"},
        LineCase{"Negative", "<a href=\"p\">x</a> | -3", false, R::Entry, true, -3, "", "p"},
        LineCase{"DigitsThenLettersAreAName", "<a href=\"p\">x</a> | 12ab", false, R::Entry, false,
                 0, "12ab", "p"},
        LineCase{"BeyondIntIsAName", "<a href=\"p\">x</a> | 4294967296", false, R::Entry, false, 0,
                 "4294967296", "p"},
        LineCase{"OnlyFirstWordCounts", "<a href=\"p\">x</a> |   Word and more | 9", false,
                 R::Entry, false, 0, "Word", "p"},
        LineCase{"NothingAfterBar", "<a href=\"p\">x</a> |", false, R::Entry, false, 0, "", "p"},
        LineCase{"NoBar", "<li><a href=\"/KYR:Page\">Page</a> 130</li>", false, R::NoEntry, false,
                 0, "", ""},
        LineCase{"NoLink", "<li>Page | 130</li>", true, R::NoEntry, false, 0, "", ""},
        LineCase{"NoClosingQuote", "<li><a href=\"/KYR:Page | 130</li>", true, R::NoEntry, false, 0,
                 "", ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(DialogHelpTable, FirstRowOfAKeyWinsAndNamelessRowsGoNowhere) {
  uvo::HelpIdTable ids;
  uvo::HelpNameTable names;
  huAddDialogHelpEntry({true, 7, "", "first"}, ids, names);
  huAddDialogHelpEntry({true, 7, "", "second"}, ids, names);
  huAddDialogHelpEntry({false, 0, "QDlgA", "a1"}, ids, names);
  huAddDialogHelpEntry({false, 0, "QDlgA", "a2"}, ids, names);
  huAddDialogHelpEntry({false, 0, "", "nameless"}, ids, names);
  EXPECT_EQ(ids, (uvo::HelpIdTable{{7, "first"}}));
  EXPECT_EQ(names, (uvo::HelpNameTable{{"QDlgA", "a1"}}));
}

TEST(DialogHelpTable, LocalParagraphsJoinAndAnOpenOneEndsWithTheText) {
  const std::string text =
      "<li><a href=\"KYR:Before\">before header</a> | 1</li>\r\n"
      "<p>Wiki Page | Dialog ID</p>\r\n"
      "<p><a href=\"KYR:Two_Lines\">two\r\n"
      "lines</a>\r\n"
      "| 20 </p>\r\n"
      "<li><a href=\"KYR:Plain\">plain</a> | 21</li>\r"
      "<p><a href=\"KYR:Open\">open</a> | Open \n"
      "<a href=\"KYR:Swallowed\">swallowed</a> | 22";
  const std::vector<uvo::HelpTableEntry> rows = huParseLocalDialogHelpTable(text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].page, "KYR:Two_Lines");
  EXPECT_TRUE(rows[0].hasId);
  EXPECT_EQ(rows[0].id, 20);
  EXPECT_EQ(rows[1].id, 21) << "a lone CR ends a line";
  EXPECT_EQ(rows[2].page, "KYR:Open") << "the open paragraph runs to the end of the text";
  EXPECT_EQ(rows[2].name, "Open");
}

TEST(DialogHelpTable, WithoutAHeaderThereAreNoRows) {
  EXPECT_TRUE(huParseLocalDialogHelpTable("<li><a href=\"KYR:A\">a</a> | 1</li>\n").empty());
  EXPECT_TRUE(huParseLocalDialogHelpTable("").empty());
}

TEST(DialogHelpTable, SplitLinesTakesEveryLineEnd) {
  EXPECT_EQ(huSplitHelpLines("a\r\nb\rc\n\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(huSplitHelpLines("a\n"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(huSplitHelpLines("").empty());
}

struct DocumentCase {
  const char* name;
  const char* page;
  const char* document;
};

void PrintTo(const DocumentCase& row, std::ostream* os) { *os << row.name; }

class ChmDocumentName : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(ChmDocumentName, MapsSitePagesToDocuments) {
  EXPECT_EQ(huChmDocumentName(GetParam().page), GetParam().document);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChmDocumentName,
    ::testing::Values(DocumentCase{"Module", "KYR:Mesh_Module", "meshmodule.htm"},
                      DocumentCase{"LastMarkerCounts", "/uvo/KYR:Old/KYR:New-Page", "newpage.htm"},
                      DocumentCase{"CutAtPercent", "KYR:Time_Settings%23Format_x",
                                   "timesettings.htm"},
                      DocumentCase{"Punctuation", "KYR:A/b\\c:d,e.f", "abcdef.htm"},
                      DocumentCase{"NoMarker", "Mesh_Module", ""},
                      DocumentCase{"MarkerIsCaseSensitive", "kyr:Mesh", ""}),
    [](const ::testing::TestParamInfo<DocumentCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
