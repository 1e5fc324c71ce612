#include "qorf/dset/RoundingHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct SignificantCase {
  std::string name;
  double value;
  int digits;
  double expected;
};

void PrintTo(const SignificantCase& row, std::ostream* os) { *os << row.name; }

class RoundToSignificant : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(RoundToSignificant, Rounds) {
  const SignificantCase& c = GetParam();
  EXPECT_DOUBLE_EQ(gnRoundToSignificant(c.value, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundToSignificant,
                         ::testing::Values(SignificantCase{"Thousands", 1234.5, 3, 1230.0},
                                           SignificantCase{"Small", 0.0012345, 2, 0.0012},
                                           SignificantCase{"Negative", -987.6, 2, -990.0},
                                           SignificantCase{"Zero", 0.0, 5, 0.0},
                                           SignificantCase{"HalfAwayFromZero", 2.5, 1, 3.0},
                                           SignificantCase{"ExactlyTen", 10.0, 2, 10.0},
                                           SignificantCase{"CarriesToNextDecade", 9.96, 2, 10.0}),
                         [](const auto& info) { return info.param.name; });

TEST(RoundToSignificantSpecial, NonFiniteValuesComeBackUnchanged) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(gnRoundToSignificant(inf, 3), inf);
  EXPECT_EQ(gnRoundToSignificant(-inf, 3), -inf);
  EXPECT_TRUE(std::isnan(gnRoundToSignificant(std::nan(""), 3)));
}

struct DecimalsCase {
  std::string name;
  double value;
  int decimals;
  double expected;
};

void PrintTo(const DecimalsCase& row, std::ostream* os) { *os << row.name; }

class RoundToDecimals : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(RoundToDecimals, Rounds) {
  const DecimalsCase& c = GetParam();
  double value = c.value;
  gnRoundToDecimals(value, c.decimals);
  EXPECT_DOUBLE_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundToDecimals,
                         ::testing::Values(DecimalsCase{"HalfUp", 2.5, 0, 3.0},
                                           DecimalsCase{"HalfDownNegative", -2.5, 0, -3.0},
                                           DecimalsCase{"OneDecimal", 0.25, 1, 0.3},
                                           DecimalsCase{"Tens", 1234.0, -1, 1230.0},
                                           DecimalsCase{"Hundreds", 1250.0, -2, 1300.0}),
                         [](const auto& info) { return info.param.name; });

TEST(NumberHelpers, OddAndRandom) {
  EXPECT_TRUE(gnIsOdd(-3));
  EXPECT_TRUE(gnIsOdd(7));
  EXPECT_FALSE(gnIsOdd(0));
  EXPECT_FALSE(gnIsOdd(-4));
  for (int i = 0; i < 1000; ++i) ASSERT_NE(gnRandNonZero(), 0);
}

}  // namespace
