#include "core/program/ProductVersion.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

struct TextCase {
  const char* name;
  std::string text;
  std::string expected;  // ToString(false)
};

void PrintTo(const TextCase& row, std::ostream* os) { *os << row.name; }

class ProductVersionText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProductVersionText, ReadsThreeComponents) {
  EXPECT_EQ(uvo::ProductVersion(GetParam().text).ToString(false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProductVersionText,
    ::testing::Values(TextCase{"Full", "5.1.1", "5.1.1"},
                      TextCase{"ExtraPartIgnored", "5.1.1.7", "5.1.1"},
                      TextCase{"NonNumberPartIsZero", "5.x.1", "5.0.1"},
                      TextCase{"MajorOnly", "5", "5.0.0"}, TextCase{"MajorMinor", "5.1", "5.1.0"},
                      TextCase{"Empty", "", "0.0.0"}, TextCase{"EmptyPart", "5..2", "5.0.2"},
                      TextCase{"TrailingDot", "5.", "5.0.0"},
                      TextCase{"DigitsThenLetters", "5.1abc.3", "5.1.3"},
                      TextCase{"MultiDigit", "12.10.305", "12.10.305"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(ProductVersion, TextsWithAndWithoutPlatform) {
  const uvo::ProductVersion v(5, 1, 1);
  EXPECT_EQ(v.ToString(false), "5.1.1");
  EXPECT_EQ(v.ToString(true), "5.1.1 (64-bit)");
  EXPECT_EQ(v.ToStringMajorMinorPatch(false), "5.1.1");
  EXPECT_EQ(v.ToStringMajorMinorPatch(true), "5.1.1 (64-bit)");
  EXPECT_EQ(v.ToStringMajorMinor(false), "5.1");
  EXPECT_EQ(v.ToStringMajorMinor(true), "5.1 (64-bit)");
  EXPECT_EQ(v.Major(), 5);
  EXPECT_EQ(v.Minor(), 1);
}

TEST(ProductVersion, PlatformTextOfThisBuild) {
  EXPECT_EQ(uvo::ProductVersion::PlatformText(), "(64-bit)");
  EXPECT_TRUE(uvo::ProductVersion::Is64Bit());
}

TEST(ProductVersion, RunningProgramHasThreeNonNegativeNumbers) {
  const uvo::ProductVersion v(uvo::ProductVersion::kProductNumber);
  EXPECT_TRUE(std::regex_match(v.ToString(false), std::regex(R"(\d+\.\d+\.\d+)")))
      << v.ToString(false);
  EXPECT_EQ(uvo::ProductVersion(v.ToString(false)).ToString(false), v.ToString(false));
}

TEST(ProductVersion, CopiesCompareEqualToTheirSource) {
  const uvo::ProductVersion a("7.2.3");
  const uvo::ProductVersion b = a;
  EXPECT_EQ(b.ToString(false), "7.2.3");
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);
}

struct LessCase {
  const char* name;
  std::string a;
  std::string b;
  bool less;
};

void PrintTo(const LessCase& row, std::ostream* os) { *os << row.name; }

class ProductVersionLess : public ::testing::TestWithParam<LessCase> {};

TEST_P(ProductVersionLess, ComparesMajorThenMinorThenPatch) {
  const auto& c = GetParam();
  EXPECT_EQ(uvo::ProductVersion(c.a) < uvo::ProductVersion(c.b), c.less);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ProductVersionLess,
    ::testing::Values(LessCase{"PatchSmaller", "5.1.0", "5.1.1", true},
                      LessCase{"MinorNumericNotText", "5.1.0", "5.10.0", true},
                      LessCase{"NineBelowTen", "5.9.0", "5.10.0", true},
                      LessCase{"EqualIsNotLess", "5.1.1", "5.1.1", false},
                      LessCase{"PatchLarger", "5.1.1", "5.1.0", false},
                      LessCase{"MajorDecides", "4.9.9", "5.0.0", true},
                      LessCase{"MajorDecidesOver", "5.0.0", "4.9.9", false},
                      LessCase{"IgnoredFourthPart", "5.1.1.9", "5.1.1.1", false}),
    [](const ::testing::TestParamInfo<LessCase>& info) { return info.param.name; });

struct DateCase {
  const char* name;
  std::string text;
  int year;
  int month;
  int day;
};

void PrintTo(const DateCase& row, std::ostream* os) { *os << row.name; }

class BuildDateParts : public ::testing::TestWithParam<DateCase> {};

TEST_P(BuildDateParts, ReadsMonthDayYear) {
  const auto& c = GetParam();
  int year = -1, month = -1, day = -1;
  uvo::gnBuildDateParts(c.text, year, month, day);
  EXPECT_EQ(year, c.year);
  EXPECT_EQ(month, c.month);
  EXPECT_EQ(day, c.day);
}

INSTANTIATE_TEST_SUITE_P(Dates, BuildDateParts,
                         ::testing::Values(DateCase{"Feb", "Feb 12 2018", 2018, 2, 12},
                                           DateCase{"Jan", "Jan  1 2020", 2020, 1, 1},
                                           DateCase{"Jun", "Jun 30 2019", 2019, 6, 30},
                                           DateCase{"Sep", "Sep  9 2009", 2009, 9, 9},
                                           DateCase{"Dec", "Dec 31 1999", 1999, 12, 31},
                                           DateCase{"UnknownMonth", "Foo 3 2001", 2001, 0, 3},
                                           DateCase{"WrongCase", "feb 3 2001", 2001, 0, 3},
                                           DateCase{"Empty", "", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<DateCase>& info) {
                           return info.param.name;
                         });

TEST(BuildDate, HasTheCompilerDateFormAndReadsBack) {
  const std::string date = uvo::gnBuildDate();
  EXPECT_TRUE(std::regex_match(date, std::regex(R"([A-Z][a-z]{2} [ 123]\d \d{4})"))) << date;
  EXPECT_EQ(uvo::gnBuildDate(), date);

  int year = 0, month = 0, day = 0;
  uvo::gnBuildDateParts(year, month, day);
  EXPECT_GE(year, 2000);
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
  EXPECT_EQ(uvo::gnIsoDateText(year, month, day).size(), 10u);
}

TEST(BuildDate, IsoTextPadsMonthAndDay) {
  EXPECT_EQ(uvo::gnIsoDateText(2018, 2, 12), "2018-02-12");
  EXPECT_EQ(uvo::gnIsoDateText(2018, 11, 5), "2018-11-05");
  EXPECT_EQ(uvo::gnIsoDateText(2018, 10, 10), "2018-10-10");
  EXPECT_EQ(uvo::gnIsoDateText(2018, 0, 0), "2018-00-00");
}

}  // namespace
