#include "geom/grid/GridDefinition.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace uvo {
namespace {

void ExpectCoords(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
  for (std::size_t n = 0; n < expected.size(); ++n) {
    EXPECT_NEAR(actual[n], expected[n], 1e-9) << "coordinate " << n;
  }
}

struct CountCase {
  std::string name;
  double length, bias;
  int count;
  std::vector<double> expected;
};

void PrintTo(const CountCase& row, std::ostream* os) { *os << row.name; }

class CoordinatesFromCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(CoordinatesFromCount, GivesCoordinates) {
  const CountCase& c = GetParam();
  std::vector<double> coords;
  gdCoordinatesFromCount(c.length, c.bias, c.count, coords);
  ExpectCoords(coords, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoordinatesFromCount,
                         ::testing::Values(CountCase{"Uniform", 10, 1, 4, {0, 2.5, 5, 7.5, 10}},
                                           CountCase{"Doubling", 7, 2, 3, {0, 1, 3, 7}},
                                           CountCase{"Halving", 7, 0.5, 3, {0, 4, 6, 7}},
                                           CountCase{"OneCell", 3, 1, 1, {0, 3}}),
                         [](const auto& info) { return info.param.name; });

struct SizeCase {
  std::string name;
  double length, first, bias, limit;
  std::vector<double> expected;
  double firstAfter;
};

void PrintTo(const SizeCase& row, std::ostream* os) { *os << row.name; }

class CoordinatesFromCellSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CoordinatesFromCellSize, GivesCoordinatesAndFirstSize) {
  const SizeCase& c = GetParam();
  std::vector<double> coords;
  double first = c.first;
  const int n = gdCoordinatesFromCellSize(c.length, first, c.bias, c.limit, coords);
  EXPECT_EQ(n, static_cast<int>(coords.size()));
  ExpectCoords(coords, c.expected);
  EXPECT_NEAR(first, c.firstAfter, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoordinatesFromCellSize,
    ::testing::Values(
        SizeCase{"FirstSizeBeyondLength", 3, 4, 1, 4, {0, 3}, 4},
        SizeCase{"WholeMultiple", 10, 2, 1, 2, {0, 2, 4, 6, 8, 10}, 2},
        SizeCase{"NotMultipleGivesEqualCells", 9, 2, 1, 2, {0, 1.8, 3.6, 5.4, 7.2, 9}, 1.8},
        SizeCase{"OnlyFirstFitsGivesTwoHalves", 8, 5, 1, 5, {0, 4, 8}, 4},
        // 1 + 2 + 4 = 7 fits exactly.
        SizeCase{"GrowthFillsLength", 7, 1, 2, 100, {0, 1, 3, 7}, 1},
        // Growth 1, 2, 4 (limit 4), rest 3 in one filler of 3 (not above 4).
        SizeCase{"GrowthThenFillerTakesBack", 10, 1, 2, 4, {0, 1, 3, 6.5, 10}, 1},
        // Growth 1, 2 then 4 passes the limit 3; rest 7 = 3 fillers of 7/3.
        SizeCase{"GrowthStopsAtLimitThenFillers",
                 10,
                 1,
                 2,
                 3,
                 {0, 1, 3, 3 + 7.0 / 3, 3 + 14.0 / 3, 10},
                 1}),
    [](const auto& info) { return info.param.name; });

TEST(CoordinatesFromCellSize, RefusesInputThatNeverEnds) {
  std::vector<double> coords;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double first, bias, limit;
  } bad[] = {{0, 1, 1}, {-1, 1, 1}, {1, 0.5, 0}, {1, 2, 0}, {1, 0.5, -2}, {1, 0, 1}, {nan, 1, 1}};
  for (const auto& b : bad) {
    double first = b.first;
    EXPECT_THROW(gdCoordinatesFromCellSize(10, first, b.bias, b.limit, coords),
                 std::invalid_argument)
        << b.first << " " << b.bias << " " << b.limit;
  }
  EXPECT_THROW(gdCoordinatesFromCount(10, 1, 0, coords), std::invalid_argument);
}

TEST(GridDefinition, DefaultBuildsUnitCube) {
  GridDefinition def;
  gdBuildAxisCoordinates(def);
  ExpectCoords(def.coords[0], {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0});
  ExpectCoords(def.coords[1], {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0});
  ExpectCoords(def.coords[2], {0, 1.0 / 3, 2.0 / 3, 1});
  EXPECT_EQ(def.cellCount[0], 10);
  EXPECT_EQ(def.cellCount[1], 10);
  EXPECT_EQ(def.cellCount[2], 3);
  EXPECT_EQ(def.axisDirection[0], -2);
  EXPECT_EQ(def.axisDirection[1], 1);
  EXPECT_EQ(def.axisDirection[2], -3);
}

TEST(GridDefinition, SizeGivenRewritesCountAndBiasOnlyWhenUsed) {
  GridDefinition def;
  def.length[0] = 9;
  def.firstSize[0] = 2;
  def.sizeGiven[0] = 1;
  def.bias[0] = 3;       // ignored: the bias is not used
  def.limitSize[0] = 0;  // ignored as well: the limit becomes the first size
  gdBuildAxisCoordinates(def);
  EXPECT_EQ(def.cellCount[0], 5);
  EXPECT_DOUBLE_EQ(def.firstSize[0], 1.8);

  // With the bias used: count 3, bias 2 on length 7.
  def.biasUsed[1] = 1;
  def.bias[1] = 2;
  def.length[1] = 7;
  def.cellCount[1] = 3;
  gdAxisCoordinates(def, 1);
  ExpectCoords(def.coords[1], {0, 1, 3, 7});
}

TEST(GridDefinition, GivenCoordinatesStay) {
  GridDefinition def;
  def.coordsGiven = true;
  def.coords[0] = {0, 5};
  def.cellCount[0] = 7;
  gdBuildAxisCoordinates(def);
  ExpectCoords(def.coords[0], {0, 5});
  EXPECT_TRUE(def.coords[1].empty());
  EXPECT_EQ(def.cellCount[0], 7);
}

TEST(GridDefinition, CopyIsDeepButSharesCoverage) {
  GridDefinition a;
  auto* cov = reinterpret_cast<coveragerec*>(&a);  // only compared, never used
  a.refinementCoverage = cov;
  a.pointLayerOption = 2;
  GridDefinition b = a;
  gdBuildAxisCoordinates(b);
  EXPECT_TRUE(a.coords[0].empty());
  EXPECT_EQ(b.coords[0].size(), 11u);
  EXPECT_EQ(b.refinementCoverage, cov);
  EXPECT_EQ(b.GetPointLayerOption(), 2);
}

}  // namespace
}  // namespace uvo
