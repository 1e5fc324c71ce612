#include "core/base/ValueBox.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// A value whose default is not all zero bits, as a date-time's
// not-a-date-time is not.
struct Pair {
  std::int32_t first = -7;
  std::int32_t second = 11;
};

struct Holder {
  kyr::ValueBox<Pair> pair;
  kyr::ValueBox<double> number;
};

TEST(ValueBox, DefaultIsTheTypesDefault) {
  const kyr::ValueBox<Pair> box;
  EXPECT_EQ(box.Get().first, -7);
  EXPECT_EQ(box.Get().second, 11);
  EXPECT_EQ(kyr::ValueBox<double>().Get(), 0.0);
}

TEST(ValueBox, SetAssignAndConvertAgree) {
  kyr::ValueBox<Pair> box(Pair{1, 2});
  EXPECT_EQ(box.Get().first, 1);
  box = Pair{3, 4};
  const Pair converted = box;
  EXPECT_EQ(converted.first, 3);
  EXPECT_EQ(converted.second, 4);
  box.Set(Pair{5, 6});
  EXPECT_EQ(static_cast<Pair>(box).second, 6);
}

// The box keeps every bit: special values must come back as they went in.
struct BitsCase {
  const char* name;
  double value;
};

void PrintTo(const BitsCase& row, std::ostream* os) { *os << row.name; }

class ValueBoxBits : public ::testing::TestWithParam<BitsCase> {};

TEST_P(ValueBoxBits, KeepsEveryBit) {
  const double value = GetParam().value;
  const kyr::ValueBox<double> box(value);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(box.Get()), std::bit_cast<std::uint64_t>(value));
}

INSTANTIATE_TEST_SUITE_P(
    Specials, ValueBoxBits,
    ::testing::Values(BitsCase{"Zero", 0.0}, BitsCase{"NegativeZero", -0.0},
                      BitsCase{"Ordinary", 1.5}, BitsCase{"HugeNegative", -1e300},
                      BitsCase{"Infinity", std::numeric_limits<double>::infinity()},
                      BitsCase{"MinusInfinity", -std::numeric_limits<double>::infinity()},
                      BitsCase{"NaN", std::numeric_limits<double>::quiet_NaN()},
                      BitsCase{"Denormal", std::numeric_limits<double>::denorm_min()}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

TEST(ValueBox, CopiesWithItsHolder) {
  Holder original;
  original.pair = Pair{21, 22};
  original.number = 2.25;
  Holder copy = original;
  original.pair = Pair{0, 0};
  EXPECT_EQ(copy.pair.Get().first, 21);
  EXPECT_EQ(copy.pair.Get().second, 22);
  EXPECT_EQ(copy.number.Get(), 2.25);
  copy = original;
  EXPECT_EQ(copy.pair.Get().first, 0);
}

}  // namespace
