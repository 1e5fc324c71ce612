#include "core/text/NumberText.h"
#include "core/text/StringHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct NumberCase {
  const char* name;
  double value;
  int precision;
  int width;
  int flags;
  const char* expected;
  int exponentDigits = 3;
};

void PrintTo(const NumberCase& row, std::ostream* os) { *os << row.name; }

class NumberTextTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTable, WritesTheExpectedText) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(stNumberText(c.value, c.precision, c.width, c.flags, c.exponentDigits), c.expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const NumberCase kNumberCases[] = {
    // Automatic decimals, width 15, no flags.
    {"Zero", 0.0, -1, 15, 0, "0.0"},
    {"NegativeZero", -0.0, -1, 15, 0, "0.0"},
    {"One", 1.0, -1, 15, 0, "1.0"},
    {"TwoAndAHalf", 2.5, -1, 15, 0, "2.5"},
    {"Hundred", 100.0, -1, 15, 0, "100.0"},
    {"Tenth", 0.1, -1, 15, 0, "0.1"},
    {"Third", 1.0 / 3.0, -1, 15, 0, "0.3333333333333"},
    {"NegativeThird", -1.0 / 3.0, -1, 15, 0, "-0.333333333333"},
    {"Pi", 3.14159265358979, -1, 15, 0, "3.1415926535898"},
    {"ThreeDecimals", 123.456, -1, 15, 0, "123.456"},
    {"SixIntegerDigits", 123456.789, -1, 15, 0, "123456.789"},
    {"SixIntegerDigitsSingle", 123456.789, -1, 15, stSinglePrecision, "123456.8"},
    {"SmallFixed", 0.00012345, -1, 15, 0, "0.00012345"},
    {"LargestFixed", 999999999999.0, -1, 15, 0, "999999999999.0"},
    {"TenToTwelve", 1e12, -1, 15, 0, "1.0e+012"},
    {"MicroExponent", 1e-6, -1, 15, 0, "1.0e-006"},
    {"TinyExponent", 2.5e-7, -1, 15, 0, "2.5e-007"},
    {"TenToFifteen", 1e15, -1, 15, 0, "1.0e+015"},
    {"ExponentFillsWidth", 1.23456789012345e20, -1, 15, 0, "1.23456789e+020"},
    {"NegativeExponent", -1.5e20, -1, 15, 0, "-1.5e+020"},
    {"TenToTwenty", 1e20, -1, 15, 0, "1.0e+020"},
    {"IntegerPartTooLargeForFixed", 1e20, -1, 25, 0, ""},
    // A field with no room left still gets one decimal.
    {"NoRoomExponent", -1.5e12, -1, 8, 0, "-1.5e+012"},
    {"NoRoomFixed", 12345.67, -1, 5, 0, "12345.7"},
    {"NoRoomForcedExponent", 0.0015, -1, 2, stExponentForm, "1.5e-003"},
    // A fixed precision is not trimmed.
    {"PrecisionFour", 2.5, 4, 15, 0, "2.5000"},
    {"PrecisionFourNegativeZero", -0.0, 4, 15, 0, "-0.0000"},
    {"PrecisionEightHundredIsAutomatic", 2.5, 800, 15, 0, "2.5"},
    {"NegativePrecisionCountsAsMagnitude", 2.5, -3, 15, 0, "2.500"},
    // Limited decimals.
    {"LimitPi", 3.14159265358979, 4, 15, stLimitDecimals, "3.1416"},
    {"LimitRoundsAwayTiny", -0.00006, 4, 15, stLimitDecimals, "-0.0001"},
    {"LimitRoundsToZero", -0.00004, 4, 15, stLimitDecimals, "0.0"},
    {"LimitMicro", 1e-6, 4, 15, stLimitDecimals, "0.0"},
    {"LimitKeepsFewerDecimals", 2.5, 4, 15, stLimitDecimals, "2.5"},
    // Right alignment.
    {"RightAlign", 2.5, -1, 10, stRightAlign, "       2.5"},
    {"RightAlignNegativeZeroStays", -0.0, -1, 6, stRightAlign, "  -0.0"},
    {"RightAlignLongerTextUnchanged", 123.456, -1, 3, stRightAlign, "123.5"},
    // Values that are not finite, whatever the flags.
    {"PositiveInfinity", kInf, -1, 15, 0, "+INF"},
    {"NegativeInfinity", -kInf, 4, 15, stRightAlign | stExponentForm, "-INF"},
    {"NotANumber", kNaN, -1, 10, stRightAlign | stLimitDecimals, "NaN"},
    // Two-digit exponents for fixed-column files; the saved character is room.
    {"TwoDigitExponent", 1e12, -1, 15, 0, "1.0e+12", 2},
    {"TwoDigitTinyExponent", 2.5e-7, -1, 15, 0, "2.5e-07", 2},
    {"TwoDigitExponentRoom", 1.23456789012345e20, -1, 13, 0, "1.2345679e+20", 2},
};

INSTANTIATE_TEST_SUITE_P(Values, NumberTextTable, ::testing::ValuesIn(kNumberCases),
                         [](const ::testing::TestParamInfo<NumberCase>& info) {
                           return info.param.name;
                         });

TEST(NumberText, FloatShowsItsWidenedDigitsUnlessSinglePrecision) {
  EXPECT_EQ(stNumberText(0.1f), "0.1000000014901");
  EXPECT_EQ(stNumberText(0.1f, -1, 15, stSinglePrecision), "0.1");
  EXPECT_EQ(stNumberText(2.5f), "2.5");
  // An int picks the double form.
  EXPECT_EQ(stNumberText(7), "7.0");
}

TEST(NumberText, WildPrecisionsStayBounded) {
  // A precision of 800 or more is automatic; a huge magnitude is capped.
  EXPECT_EQ(stNumberText(0.5, 2000000000, 15, 0), "0.5");
  for (const int precision : {-2000000000, INT_MIN}) {
    const std::string text = stNumberText(0.5, precision, 15, 0);
    EXPECT_LT(text.size(), 2000u);
    EXPECT_EQ(text.substr(0, 6), "0.5000");
  }
  EXPECT_EQ(stNumberText(2.5e-5, 500, 15, stLimitDecimals), "0.000025");
}

TEST(DecimalsNeeded, SetsExponentFlagOnlyWhenTheValueDoesNotFit) {
  int flags = 0;
  EXPECT_EQ(stDecimalsNeeded(1e12, flags, 15), 1);
  EXPECT_EQ(flags, stExponentForm);
  flags = stRightAlign;
  EXPECT_EQ(stDecimalsNeeded(123.456, flags, 15), 3);
  EXPECT_EQ(flags, stRightAlign);
  flags = 0;
  EXPECT_EQ(stDecimalsNeeded(kInf, flags, 15), 0);
  // Below width 8 the size never forces the exponent form.
  flags = 0;
  EXPECT_EQ(stDecimalsNeeded(1e-9, flags, 7), 1);
  EXPECT_EQ(flags, 0);
}

TEST(DecimalsNeeded, FailsWhenTheIntegerPartDoesNotFit64Bits) {
  int flags = 0;
  EXPECT_THROW(stDecimalsNeeded(1e20, flags, 25), std::range_error);
  EXPECT_THROW(stDecimalsNeeded(-9223372036854775808.0, flags, 25), std::range_error);
  EXPECT_NO_THROW(stDecimalsNeeded(9.2e18, flags, 25));
}

TEST(FormatReal, WritesLikeTheCFormattingWithTheAskedExponentWidth) {
  EXPECT_EQ(stFormatReal(1234.56, 'e', 3), "1.235e+003");
  EXPECT_EQ(stFormatReal(1234.56, 'e', 3, 2), "1.235e+03");
  EXPECT_EQ(stFormatReal(1.5e20, 'E', 3), "1.500E+020");
  EXPECT_EQ(stFormatReal(1e300, 'e', 1, 2), "1.0e+300");
  EXPECT_EQ(stFormatReal(1e-5, 'g', 6), "1e-005");
  EXPECT_EQ(stFormatReal(0.5, 'g', 6), "0.5");
  EXPECT_EQ(stFormatReal(-2.25, 'f', 3), "-2.250");
  EXPECT_EQ(stFormatReal(2.0 / 3.0, 'f', 0), "1");
  EXPECT_EQ(stFormatReal(kInf, 'f', 2), "inf");
  EXPECT_EQ(stFormatReal(-kInf, 'E', 2), "-INF");
  EXPECT_EQ(stFormatReal(kNaN, 'g', 2), "nan");
  EXPECT_THROW(stFormatReal(1.0, 'd', 2), std::invalid_argument);
}

// A locale whose decimal separator is a comma: an installed one, else one
// generated into a scratch folder. Absent when neither works.
class CommaLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_ALL, candidate)) {
        name_ = candidate;
        break;
      }
    }
    if (!name_) GenerateLocale();
    std::setlocale(LC_ALL, "C");
  }

  static void TearDownTestSuite() {
    if (!scratch_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_, ignored);
      unsetenv("LOCPATH");
      // The generated locale is gone: a repeated run must make it again.
      name_.reset();
      scratch_.clear();
    }
  }

  void SetUp() override {
    if (!name_) GTEST_SKIP() << "no comma-decimal locale available";
    const char* oldAll = std::getenv("LC_ALL");
    if (oldAll) oldLcAll_ = oldAll;
    setenv("LC_ALL", name_->c_str(), 1);
    std::setlocale(LC_ALL, name_->c_str());
    std::locale::global(std::locale(name_->c_str()));
  }

  void TearDown() override {
    if (!name_) return;
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    if (oldLcAll_)
      setenv("LC_ALL", oldLcAll_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  static void GenerateLocale() {
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "kyr-numbertext-XXXXXX";
    std::string pattern = dir.string();
    if (!mkdtemp(pattern.data())) return;
    scratch_ = pattern;
    const std::string target = scratch_ + "/de_DE.UTF-8";
    std::vector<std::string> args = {"localedef", "-i", "de_DE", "-f", "UTF-8", target};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
    setenv("LOCPATH", scratch_.c_str(), 1);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) name_ = "de_DE.UTF-8";
  }

  static inline std::optional<std::string> name_;
  static inline std::string scratch_;
  std::optional<std::string> oldLcAll_;
};

TEST_F(CommaLocale, NumbersAreWrittenAndReadInTheCLocale) {
  ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
  EXPECT_EQ(stNumberText(2.5), "2.5");
  EXPECT_EQ(stNumberText(1234567.25), "1234567.25");
  EXPECT_EQ(stNumberText(2.5e-7), "2.5e-007");
  EXPECT_EQ(stFormatReal(0.125, 'f', 3), "0.125");

  double value = 0;
  EXPECT_TRUE(stToDouble("2.5", value));
  EXPECT_EQ(value, 2.5);
  EXPECT_FALSE(stToDouble("3,5", value));
  EXPECT_EQ(value, 3.0);
  EXPECT_TRUE(stIsNumber(" 1.5e3 "));
  EXPECT_FALSE(stIsNumber("1,5"));
}

TEST_F(CommaLocale, UserLocaleFlagUsesItsSeparatorAndGrouping) {
  EXPECT_EQ(stNumberText(2.5, -1, 15, stUserLocale), "2,5");
  EXPECT_EQ(stNumberText(-1234567.25, -1, 15, stUserLocale), "-1.234.567,25");
  EXPECT_EQ(stNumberText(2.5e-7, -1, 15, stUserLocale), "2,5e-007");
  EXPECT_EQ(stNumberText(-0.0, -1, 15, stUserLocale), "0,0");
  EXPECT_EQ(stNumberText(2.5, -1, 6, stUserLocale | stRightAlign), "   2,5");
}

}  // namespace
