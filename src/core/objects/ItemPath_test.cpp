#include "core/objects/ItemPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

Names NamesOf(const uvo::ItemPath& path) { return Names(path.begin(), path.end()); }

struct SplitCase {
  const char* name;
  std::string text;
  Names appended;   // AppendText on an empty path
  Names prepended;  // PrependText on an empty path
};

void PrintTo(const SplitCase& row, std::ostream* os) { *os << row.name; }

class ItemPathSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ItemPathSplit, AppendAndPrependSplitAsDocumented) {
  const auto& c = GetParam();
  uvo::ItemPath appended;
  appended.AppendText(c.text);
  EXPECT_EQ(NamesOf(appended), c.appended);

  uvo::ItemPath prepended;
  prepended.PrependText(c.text);
  EXPECT_EQ(NamesOf(prepended), c.prepended);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ItemPathSplit,
    ::testing::Values(SplitCase{"ThreeNames",
                                "Map Data\\Coverage 1\\Arcs",
                                {"Map Data", "Coverage 1", "Arcs"},
                                {"Map Data", "Coverage 1", "Arcs"}},
                      SplitCase{"OneName", "a", {"a"}, {"a"}}, SplitCase{"Empty", "", {}, {""}},
                      SplitCase{"TrailingBackslash", "a\\", {"a"}, {"a", ""}},
                      SplitCase{"LeadingBackslash", "\\a", {"", "a"}, {"", "a"}},
                      SplitCase{"DoubledBackslash", "a\\\\b", {"a", "", "b"}, {"a", "", "b"}},
                      SplitCase{"OnlyBackslash", "\\", {""}, {"", ""}},
                      SplitCase{"KeepsBlanksAndCase", " A \\b ", {" A ", "b "}, {" A ", "b "}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST(ItemPath, PrependPutsNamesBeforeExistingOnes) {
  uvo::ItemPath path;
  path.AssignNames({"y", "z"});
  path.PrependText("x");
  EXPECT_EQ(NamesOf(path), (Names{"x", "y", "z"}));

  path.PrependText("v\\w");
  EXPECT_EQ(NamesOf(path), (Names{"v", "w", "x", "y", "z"}));
}

TEST(ItemPath, AppendPutsNamesAfterExistingOnes) {
  uvo::ItemPath path("a");
  path.AppendText("b\\c");
  EXPECT_EQ(NamesOf(path), (Names{"a", "b", "c"}));
}

TEST(ItemPath, BuildingFromTreeItemsBottomUpGivesTopDownText) {
  // How the project explorer builds a path: the item first, then each
  // ancestor, each put in front.
  uvo::ItemPath path("stale");
  path.Clear();
  for (const char* name : {"Arcs", "Coverage 1", "Map Data"}) path.PrependText(name);
  EXPECT_EQ(path.ToString(), "Map Data\\Coverage 1\\Arcs");
}

TEST(ItemPath, ToStringJoinsNamesWithSingleBackslashes) {
  const std::string text = "Map Data\\Coverage 1\\Arcs";
  EXPECT_EQ(uvo::ItemPath(text).ToString(), text);

  uvo::ItemPath path;
  EXPECT_EQ(path.ToString(), "");
  path.push_back("");
  EXPECT_EQ(path.ToString(), "") << "one empty name";
  path.push_back("a");
  EXPECT_EQ(path.ToString(), "\\a");
  path.push_back("");
  EXPECT_EQ(path.ToString(), "\\a\\");
}

TEST(ItemPath, AssignReplacesTheNames) {
  uvo::ItemPath path("old\\names\\here");
  path.Assign("new\\one");
  EXPECT_EQ(NamesOf(path), (Names{"new", "one"}));
  path.AssignNames({"x"});
  EXPECT_EQ(NamesOf(path), (Names{"x"}));
  path.Assign("");
  EXPECT_TRUE(path.empty());
}

TEST(ItemPath, DequeOperationsEditTheNames) {
  uvo::ItemPath path("a\\b\\c\\d");
  path.pop_back();
  path.erase(path.begin());
  EXPECT_EQ(path.ToString(), "b\\c");
  path.push_front("z");
  EXPECT_EQ(path.ToString(), "z\\b\\c");
}

struct PrefixCase {
  const char* name;
  Names a;
  Names b;
  Names common;
};

void PrintTo(const PrefixCase& row, std::ostream* os) { *os << row.name; }

class ItemPathCommonPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ItemPathCommonPrefix, KeepsTheSharedLeadingNames) {
  const auto& c = GetParam();
  uvo::ItemPath a, b;
  a.AssignNames(c.a);
  b.AssignNames(c.b);
  EXPECT_EQ(NamesOf(a.CommonPrefix(b)), c.common);
  EXPECT_EQ(NamesOf(b.CommonPrefix(a)), c.common);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ItemPathCommonPrefix,
    ::testing::Values(PrefixCase{"DifferInLastName", {"a", "b", "c"}, {"a", "b", "d"}, {"a", "b"}},
                      PrefixCase{"CaseCounts", {"a", "b"}, {"A", "b"}, {}},
                      PrefixCase{"OneIsPrefixOfOther", {"a", "b"}, {"a", "b", "c"}, {"a", "b"}},
                      PrefixCase{"Equal", {"a", "b"}, {"a", "b"}, {"a", "b"}},
                      PrefixCase{"OneEmpty", {}, {"a"}, {}},
                      PrefixCase{"SharedEmptyName", {"", "x"}, {"", "y"}, {""}},
                      PrefixCase{"LengthCounts", {"ab"}, {"ab "}, {}}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return info.param.name; });

}  // namespace
