#include "interp/base/InterpEnums.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// One reader under test, type-erased: reads text into a variable that starts
// at `start` and gives the variable's value afterwards.
struct EnumCase {
  std::string name;
  int largest;
  std::function<int(std::istream&, int start)> read;
};

void PrintTo(const EnumCase& row, std::ostream* os) { *os << row.name; }

template <class E>
EnumCase Case(const std::string& name, int largest) {
  return {name, largest, [](std::istream& is, int start) {
            E value = static_cast<E>(start);
            std::istream& returned = uvo::inReadEnum(is, value);
            EXPECT_EQ(&returned, &is);
            return static_cast<int>(value);
          }};
}

class InReadEnum : public testing::TestWithParam<EnumCase> {};

TEST_P(InReadEnum, ReadsEveryValueOfTheEnumeration) {
  const EnumCase& c = GetParam();
  for (int v = 0; v <= c.largest; ++v) {
    const int start = v == 0 ? c.largest : 0;
    std::istringstream is(" " + std::to_string(v) + " 7");
    EXPECT_EQ(c.read(is, start), v);
    int next = 0;
    is >> next;
    EXPECT_EQ(next, 7) << "only the number is consumed";
  }
}

TEST_P(InReadEnum, OutOfRangeThrowsWithTheTypesNameAndKeepsTheValue) {
  const EnumCase& c = GetParam();
  for (const std::string& text :
       {std::to_string(c.largest + 1), std::string("-1"), std::string("2147483647")}) {
    std::istringstream is(text);
    try {
      c.read(is, 1);
      ADD_FAILURE() << "no exception for " << text;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid value for type " + c.name) << text;
    }
  }
}

TEST_P(InReadEnum, TextThatIsNoNumberLeavesTheValueAndFailsTheStream) {
  const EnumCase& c = GetParam();
  for (const char* text : {"x", "", "99999999999999999999"}) {
    std::istringstream is(text);
    EXPECT_EQ(c.read(is, 1), 1) << '"' << text << '"';
    EXPECT_TRUE(is.fail()) << '"' << text << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(
    Enums, InReadEnum,
    testing::Values(Case<uvo::InterpMethodEnum>("InterpMethodEnum", 2),
                    Case<uvo::InTruncateEnum>("InTruncateEnum", 1),
                    Case<uvo::InterpIdw::NodalFuncEnum>("InterpIdw::NodalFuncEnum", 2),
                    Case<uvo::InCoeffPointsEnum>("InCoeffPointsEnum", 1),
                    Case<uvo::InWeightPointsEnum>("InWeightPointsEnum", 1),
                    Case<uvo::InNnNodalFuncEnum>("InNnNodalFuncEnum", 2),
                    Case<uvo::InNnNodalPointsEnum>("InNnNodalPointsEnum", 2)),
    [](const testing::TestParamInfo<EnumCase>& info) {
      std::string name = info.param.name;
      std::erase(name, ':');
      return name;
    });

}  // namespace
