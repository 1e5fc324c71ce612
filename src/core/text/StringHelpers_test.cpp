#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(StringCase, MapsAsciiBytesAndLeavesOthers) {
  std::string text = "Abc\xC4z9";
  EXPECT_EQ(&stToUpper(text), &text);
  EXPECT_EQ(text, "ABC\xC4Z9");
  EXPECT_EQ(stToLowerCopy("MiXeD_1"), "mixed_1");
  EXPECT_EQ(stToUpperCopy("m\xB2/s"), "M\xB2/S");

  EXPECT_TRUE(stEqualNoCase("Coverage", "cOVERAGE"));
  EXPECT_FALSE(stEqualNoCase("Cover", "Coverage"));
  EXPECT_TRUE(stEqualNoCase("", ""));

  EXPECT_TRUE(stContainsNoCase("Mesh Module", "h mOD"));
  EXPECT_TRUE(stContainsNoCase("", ""));
  EXPECT_TRUE(stContainsNoCase("abc", ""));
  EXPECT_FALSE(stContainsNoCase("abc", "abcd"));
}

TEST(StringTrim, RemovesSetBytesAtTheEnds) {
  std::string spaces = "  ";
  EXPECT_EQ(stTrim(spaces, " "), "");
  std::string text = "xxaxx";
  EXPECT_EQ(stTrimLeft(text, "x"), "axx");
  text = "xxaxx";
  EXPECT_EQ(stTrimRight(text, "x"), "xxa");
  EXPECT_EQ(stTrimCopy(" \t a b \n", " \t\n"), "a b");
  EXPECT_EQ(stTrimCopy("abc", ""), "abc");
  std::string all = "xyx";
  EXPECT_EQ(stTrimRight(all, "xy"), "");
}

TEST(StringReplace, ReplacesCharactersAndTexts) {
  std::string aaa = "aaa";
  EXPECT_EQ(stReplaceAll(aaa, "a", "aa"), "aaaaaa");  // inserted text is not searched again
  EXPECT_EQ(stReplaceAllCopy("one two one", "one", "1"), "1 two 1");
  EXPECT_EQ(stReplaceAllCopy("abc", "", "x"), "abc");
  EXPECT_EQ(stReplaceAllCopy("abab", "ab", "ab"), "abab");
  EXPECT_EQ(stReplaceAllCopy("a--b", "--", ""), "ab");

  EXPECT_EQ(stReplaceCharCopy("a\\b\\c", '\\', '/'), "a/b/c");
  EXPECT_EQ(stReplaceCharCopy("aba", 'a', 'a'), "aba");
  EXPECT_EQ(stRemoveCharCopy("a,b,,c", ','), "abc");
  std::string text = "xax";
  EXPECT_EQ(stRemoveChar(text, 'x'), "a");
}

TEST(StringParts, KeepLeftAndRight) {
  EXPECT_EQ(stLeft("abc", -1), "");
  EXPECT_EQ(stLeft("abc", 5), "abc");
  EXPECT_EQ(stLeft("abc", 2), "ab");
  EXPECT_EQ(stLeft("abc", 0), "");
  // A failed search's npos means "not found", not "everything".
  EXPECT_EQ(stLeft("abc", static_cast<std::ptrdiff_t>(std::string("abc").find('z'))), "");
  std::string text = "abcdef";
  EXPECT_EQ(stKeepRight(text, 2), "ef");
  EXPECT_EQ(stRight("abc", 3), "abc");
  EXPECT_EQ(stRight("abc", 7), "abc");
  EXPECT_EQ(stRight("abc", 0), "");
  EXPECT_EQ(stRight("abc", -1), "");
}

struct StringSplitCase {
  const char* name;
  std::string text;
  std::string separator;
  Pieces expected;
};

void PrintTo(const StringSplitCase& row, std::ostream* os) { *os << row.name; }

class StringSplit : public ::testing::TestWithParam<StringSplitCase> {};

TEST_P(StringSplit, CutsAtTheSeparator) {
  EXPECT_EQ(stSplit(GetParam().text, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringSplit,
    ::testing::Values(StringSplitCase{"TrailingSeparator", "a,b,", ",", {"a", "b", ""}},
                      StringSplitCase{"EmptyText", "", ",", {}},
                      StringSplitCase{"NoSeparator", "abc", ",", {"abc"}},
                      StringSplitCase{"OnlySeparator", ",", ",", {"", ""}},
                      StringSplitCase{"NeighbouringSeparators", "a,,b", ",", {"a", "", "b"}},
                      StringSplitCase{"LongSeparator", "a, b, c", ", ", {"a", "b", "c"}},
                      StringSplitCase{"OverlappingSeparator", "a---b", "--", {"a", "-b"}},
                      StringSplitCase{"EmptySeparator", "abc", "", {"abc"}}),
    [](const ::testing::TestParamInfo<StringSplitCase>& info) { return info.param.name; });

TEST(StringSplitAny, TrimsThenCutsAtEveryDelimiter) {
  EXPECT_EQ(stSplitAny("  a b\t\tc ", " \t"), (Pieces{"a", "b", "", "c"}));
  EXPECT_EQ(stSplitAny("a;b", ",;"), (Pieces{"a", "b"}));
  EXPECT_EQ(stSplitAny("abc", ","), (Pieces{"abc"}));
  EXPECT_EQ(stSplitAny(" , ", " ,"), Pieces{});
  EXPECT_EQ(stSplitAny("", ","), Pieces{});
}

TEST(StringJoin, JoinsAndCounts) {
  EXPECT_EQ(stJoin({"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(stJoin({}, ","), "");
  EXPECT_EQ(stJoin({"", ""}, ","), ",");
  EXPECT_EQ(stJoin(stSplit("a,b,", ","), ","), "a,b,");
  EXPECT_EQ(stCountChar("a,b,,c", ','), 3u);
  EXPECT_EQ(stCountChar("", ','), 0u);
}

TEST(StringToNumber, IntegerReading) {
  int value = -7;
  EXPECT_TRUE(stToInt(" -12", value));
  EXPECT_EQ(value, -12);
  EXPECT_FALSE(stToInt("12 ", value));  // stored, but bytes are left over
  EXPECT_EQ(value, 12);
  EXPECT_TRUE(stToInt("ff", value, 16));
  EXPECT_EQ(value, 255);
  EXPECT_TRUE(stToInt("+17", value));
  EXPECT_EQ(value, 17);

  value = 5;
  EXPECT_FALSE(stToInt("", value));
  EXPECT_FALSE(stToInt("abc", value));
  EXPECT_FALSE(stToInt("2147483648", value));
  EXPECT_FALSE(stToInt("-99999999999999999999", value));
  EXPECT_FALSE(stToInt("12", value, 1));
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(stToInt("2147483647", value));
  EXPECT_EQ(value, INT_MAX);
}

TEST(StringToNumber, DoubleReading) {
  double value = -1;
  EXPECT_TRUE(stToDouble("  2.5e3", value));
  EXPECT_EQ(value, 2500.0);
  EXPECT_FALSE(stToDouble("1.5x", value));
  EXPECT_EQ(value, 1.5);
  value = 9;
  EXPECT_FALSE(stToDouble("", value));
  EXPECT_FALSE(stToDouble("x1", value));
  EXPECT_FALSE(stToDouble("1e999", value));
  EXPECT_EQ(value, 9.0);
}

TEST(StringIsNumber, WholeTextIsOneNumber) {
  EXPECT_TRUE(stIsNumber(" 1e5 "));
  EXPECT_TRUE(stIsNumber("-0.25"));
  EXPECT_TRUE(stIsNumber("\t7\r\n"));
  EXPECT_FALSE(stIsNumber("12a"));
  EXPECT_FALSE(stIsNumber(""));
  EXPECT_FALSE(stIsNumber("   "));
  EXPECT_FALSE(stIsNumber("1 2"));

  EXPECT_TRUE(stIsExponentNumber("1.5E3", true));
  EXPECT_FALSE(stIsExponentNumber("15", true));
  EXPECT_FALSE(stIsExponentNumber("east", true));
  EXPECT_TRUE(stIsExponentNumber("east", false));
}

TEST(StringUniqueName, CountsUpInParentheses) {
  std::string name = "Map";
  EXPECT_TRUE(stMakeUniqueName({"Map", "Map (2)"}, name));
  EXPECT_EQ(name, "Map (3)");

  name = "Coverage";
  EXPECT_TRUE(stMakeUniqueName({"Coverage"}, name));
  EXPECT_EQ(name, "Coverage (2)");

  name = "Run (x)";
  EXPECT_TRUE(stMakeUniqueName({"Run (x)"}, name));
  EXPECT_EQ(name, "Run (x) (2)");

  name = "Other";
  EXPECT_FALSE(stMakeUniqueName({"Map"}, name));
  EXPECT_EQ(name, "Other");

  // The largest int does not overflow into a negative number.
  name = "A (2147483647)";
  EXPECT_TRUE(stMakeUniqueName({"A (2147483647)"}, name));
  EXPECT_EQ(name, "A (2147483647) (2)");
}

TEST(StringSymbols, RoundTripBetweenSymbolsAndAscii) {
  std::string text =
      "m\xB2/s, m\xB3, 20\xB0"
      "C";
  EXPECT_EQ(stSymbolsToAscii(text, false), "m^2/s, m^3, 20deg_C");
  EXPECT_EQ(stSymbolsToAscii(text, true),
            "m\xB2/s, m\xB3, 20\xB0"
            "C");
}

}  // namespace
