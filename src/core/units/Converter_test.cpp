#include "core/units/Converter.h"
#include "core/units/StandardConverters.h"
#include "core/units/UnitKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace uvo::units {
namespace {

// Sizes of each kind's units in its base unit: the exact values, written
// out from the definitions of the foot (0.3048 m), the pound (0.45359237 kg)
// and standard gravity (9.80665 m/s²).
struct KindSizes {
  std::string name;
  int kind;
  std::vector<double> sizes;
};

void PrintTo(const KindSizes& r, std::ostream* os) { *os << r.name; }

const std::vector<KindSizes> kKindSizes = {
    {"Angle", UNIT_KIND_ANGLE, {1, 57.29577951308232}},
    {"Area",
     UNIT_KIND_AREA,
     {1, 10000, 100000000, 10000000000, 6.4516, 929.0304, 8361.2736, 40468564.224, 25899881103.36}},
    {"MassPerVolume", UNIT_KIND_MASS_PER_VOL, {1, 1000, 1000, 1000000, 16018.46337396014}},
    {"ConcUnitless", UNIT_KIND_CONC_UNITLESS, {1, 1.0 / 1000, 1.0 / 1000000, 1.0 / 1000000000}},
    {"Density", UNIT_KIND_DENSITY, {1, 1000, 1000, 1000000, 16018.46337396014}},
    {"FlowRate",
     UNIT_KIND_FLOW_RATE,
     {1, 0.0002777777777777778, 0.028316846592000004, 7.86579072e-06, 0.764554857984,
      0.00021237634944}},
    {"Length",
     UNIT_KIND_LENGTH,
     {1, 10, 100, 1000, 1000000, 25.4, 3.048, 30.48, 304.8, 914.4, 1609344, 0.001}},
    {"Mass", UNIT_KIND_MASS, {1, 1000, 1000000, 14593902.937206365, 453592.37}},
    {"Meteorologic",
     UNIT_KIND_METEOROLOGIC,
     {1, 0.016666666666666666, 0.0002777777777777778, 1.1574074074074073e-05, 100,
      1.6666666666666667, 0.027777777777777776, 0.0011574074074074073, 2.54, 0.042333333333333334,
      0.0007055555555555555, 2.939814814814815e-05, 30.48, 0.508, 0.008466666666666667,
      0.00035277777777777776}},
    {"Revolutions", UNIT_KIND_REVOLUTIONS, {1}},
    {"Stress", UNIT_KIND_STRESS, {1, 1000, 47.880258980335846}},
    {"Time", UNIT_KIND_TIME, {1, 60, 3600, 86400, 604800}},
    {"UnitFlowRate",
     UNIT_KIND_UNIT_FLOW_RATE,
     {1, 0.0002777777777777778, 0.09290304, 2.58064e-05, 0.83612736, 0.0002322576}},
    {"Velocity",
     UNIT_KIND_VELOCITY,
     {1, 0.2777777777777778, 0.3048, 0.44704, 0.5144444444444445, 0.01, 0.001}},
    {"Viscosity", UNIT_KIND_VISCOSITY, {1, 47.880258980335846}},
    {"Volume",
     UNIT_KIND_VOLUME,
     {1, 10000, 0.028316846592000004, 0.764554857984, 1233.48183754752}},
    {"Force", UNIT_KIND_FORCE, {1, 1000, 4.4482216152605}},
    {"ForceVolume", UNIT_KIND_FORCE_VOLUME, {1, 1000}},
    {"Weir", UNIT_KIND_WEIR, {1, 0.5519586806018576}},
};

class LinearKind : public ::testing::TestWithParam<KindSizes> {};

TEST_P(LinearKind, ConvertsWithTheExactSizes) {
  const KindSizes& k = GetParam();
  const auto conv = GetConverter(k.kind);
  ASSERT_TRUE(conv);
  const int n = static_cast<int>(k.sizes.size());
  for (int u = 0; u < n; ++u) {
    // Row 0 holds the sizes themselves; column 0 their reciprocals. A size
    // derived from the definitions may round in its last place.
    EXPECT_DOUBLE_EQ(conv->Convert(1.0, u, 0), k.sizes[u]) << "unit " << u;
    EXPECT_DOUBLE_EQ(conv->Convert(1.0, 0, u), 1.0 / k.sizes[u]) << "unit " << u;
    for (int v = 0; v < n; ++v)
      EXPECT_DOUBLE_EQ(conv->Convert(1.0, u, v), k.sizes[u] / k.sizes[v])
          << "from " << u << " to " << v;
  }
}

TEST_P(LinearKind, RoundTripsEveryUnitPair) {
  const KindSizes& k = GetParam();
  const auto conv = GetConverter(k.kind);
  ASSERT_TRUE(conv);
  const int n = static_cast<int>(k.sizes.size());
  for (double value : {1.0, -2.5, 123456.789, 1e-9, 0.0}) {
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b) {
        const double there = conv->Convert(value, a, b);
        EXPECT_DOUBLE_EQ(conv->Convert(there, b, a), value)
            << value << " from " << a << " to " << b << " and back";
      }
    }
  }
}

TEST_P(LinearKind, SameUnitAndUnitsWithoutSizeKeepTheValue) {
  const KindSizes& k = GetParam();
  const auto conv = GetConverter(k.kind);
  ASSERT_TRUE(conv);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int unknown =
      k.kind == UNIT_KIND_LENGTH ? LENGTH_UNKNOWN : static_cast<int>(k.sizes.size());
  for (int u : {0, unknown, -1, 1000}) {
    EXPECT_EQ(conv->Convert(42.5, u, u), 42.5) << "unit " << u;
    EXPECT_TRUE(std::isnan(conv->Convert(nan, u, u))) << "unit " << u;
  }
  // Outside the table nothing is read and nothing is lost.
  EXPECT_EQ(conv->Convert(42.5, unknown, 0), 42.5);
  EXPECT_EQ(conv->Convert(42.5, 0, unknown), 42.5);
  EXPECT_EQ(conv->Convert(42.5, -1, 0), 42.5);
  EXPECT_EQ(conv->Convert(42.5, 0, -7), 42.5);
}

INSTANTIATE_TEST_SUITE_P(Units, LinearKind, ::testing::ValuesIn(kKindSizes),
                         [](const ::testing::TestParamInfo<KindSizes>& info) {
                           return info.param.name;
                         });

struct ConversionCase {
  std::string name;
  int kind;
  double value;
  int from;
  int to;
  double expected;
};

void PrintTo(const ConversionCase& r, std::ostream* os) { *os << r.name; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheExactResult) {
  const ConversionCase& c = GetParam();
  const auto conv = GetConverter(c.kind);
  ASSERT_TRUE(conv);
  EXPECT_EQ(conv->Convert(c.value, c.from, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Units, Conversion,
    ::testing::Values(
        ConversionCase{"MetreToMillimetre", UNIT_KIND_LENGTH, 1, LENGTH_M, LENGTH_MM, 1000},
        ConversionCase{"MillimetreToMetre", UNIT_KIND_LENGTH, 1, LENGTH_MM, LENGTH_M, 0.001},
        ConversionCase{"FootToMetre", UNIT_KIND_LENGTH, 1, LENGTH_FT, LENGTH_M, 0.3048},
        ConversionCase{"MetreToFoot", UNIT_KIND_LENGTH, 1, LENGTH_M, LENGTH_FT, 3.280839895013123},
        ConversionCase{"InternationalFootToMetre", UNIT_KIND_LENGTH, 1, LENGTH_INTL_FT, LENGTH_M,
                       0.3048},
        ConversionCase{"RadianToDegree", UNIT_KIND_ANGLE, 1, ANGLE_RADIANS, ANGLE_DEGREES,
                       57.29577951308232},
        ConversionCase{"DegreeToRadian", UNIT_KIND_ANGLE, 1, ANGLE_DEGREES, ANGLE_RADIANS,
                       0.017453292519943295},
        ConversionCase{"KiloPascalToPascal", UNIT_KIND_STRESS, 1, STRESS_KPA, STRESS_PA, 1000},
        ConversionCase{"PpthToPpm", UNIT_KIND_CONC_UNITLESS, 1, CONC_PPTH, CONC_PPM, 1000},
        ConversionCase{"PpbToPpm", UNIT_KIND_CONC_UNITLESS, 1, CONC_PPB, CONC_PPM, 0.001},
        ConversionCase{"RevolutionsToItself", UNIT_KIND_REVOLUTIONS, 5, REVOLUTIONS_REV_S,
                       REVOLUTIONS_REV_S, 5},
        ConversionCase{"CelsiusZeroToFahrenheit", UNIT_KIND_TEMPERATURE, 0, TEMPERATURE_CELSIUS,
                       TEMPERATURE_FAHRENHEIT, 32},
        ConversionCase{"FahrenheitBoilingToCelsius", UNIT_KIND_TEMPERATURE, 212,
                       TEMPERATURE_FAHRENHEIT, TEMPERATURE_CELSIUS, 100},
        ConversionCase{"MinusFortyCelsiusToFahrenheit", UNIT_KIND_TEMPERATURE, -40,
                       TEMPERATURE_CELSIUS, TEMPERATURE_FAHRENHEIT, -40},
        ConversionCase{"KelvinToCelsius", UNIT_KIND_TEMPERATURE, 273.15, TEMPERATURE_KELVIN,
                       TEMPERATURE_CELSIUS, 0},
        ConversionCase{"CelsiusToKelvin", UNIT_KIND_TEMPERATURE, 0, TEMPERATURE_CELSIUS,
                       TEMPERATURE_KELVIN, 273.15},
        ConversionCase{"KelvinToFahrenheit", UNIT_KIND_TEMPERATURE, 0, TEMPERATURE_KELVIN,
                       TEMPERATURE_FAHRENHEIT, -459.67},
        ConversionCase{"FahrenheitToKelvin", UNIT_KIND_TEMPERATURE, -459.67, TEMPERATURE_FAHRENHEIT,
                       TEMPERATURE_KELVIN, 0},
        ConversionCase{"TemperatureFromUnknown", UNIT_KIND_TEMPERATURE, 12.5, TEMPERATURE_UNKNOWN,
                       TEMPERATURE_CELSIUS, 12.5},
        ConversionCase{"TemperatureToNegativeUnit", UNIT_KIND_TEMPERATURE, 12.5, TEMPERATURE_KELVIN,
                       -1, 12.5}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Conversions between units of different systems against their exact
// values, to the last place or two of a double.
const ConversionCase kExactCases[] = {
    {"PoundToKilogram", UNIT_KIND_MASS, 1, MASS_LB, MASS_KG, 0.45359237},
    {"KilogramToPound", UNIT_KIND_MASS, 1, MASS_KG, MASS_LB, 1 / 0.45359237},
    {"PoundToGram", UNIT_KIND_MASS, 10, MASS_LB, MASS_G, 4535.9237},
    {"SlugToPound", UNIT_KIND_MASS, 1, MASS_SLUG, MASS_LB, 9.80665 / 0.3048},
    {"PoundPerCubicFootToKgPerCubicMetre", UNIT_KIND_MASS_PER_VOL, 1, MASS_PER_VOL_LB_FT3,
     MASS_PER_VOL_KG_M3, 16.018463373960138},
    {"PoundPerCubicFootToMilligramPerLitre", UNIT_KIND_MASS_PER_VOL, 1, MASS_PER_VOL_LB_FT3,
     MASS_PER_VOL_MG_L, 16018.463373960138},
    {"WaterDensityToPoundPerCubicFoot", UNIT_KIND_DENSITY, 1000, MASS_PER_VOL_KG_M3,
     MASS_PER_VOL_LB_FT3, 62.42796057614461},
    {"AcreToSquareMetre", UNIT_KIND_AREA, 1, AREA_ACRES, AREA_M2, 4046.8564224},
    {"AcreToSquareFoot", UNIT_KIND_AREA, 1, AREA_ACRES, AREA_FT2, 43560},
    {"SquareMileToAcre", UNIT_KIND_AREA, 1, AREA_MI2, AREA_ACRES, 640},
    {"HectareToAcre", UNIT_KIND_AREA, 1, AREA_HECTARES, AREA_ACRES, 10000 / 4046.8564224},
    {"AcreFootToCubicMetre", UNIT_KIND_VOLUME, 1, VOLUME_ACRE_FT, VOLUME_M3, 1233.48183754752},
    {"AcreFootToCubicFoot", UNIT_KIND_VOLUME, 1, VOLUME_ACRE_FT, VOLUME_FT3, 43560},
    {"CubicYardToCubicFoot", UNIT_KIND_VOLUME, 1, VOLUME_YD3, VOLUME_FT3, 27},
    {"CubicFootPerSecondToCubicMetre", UNIT_KIND_FLOW_RATE, 1, FLOW_RATE_FT3_S, FLOW_RATE_M3_S,
     0.028316846592},
    {"PoundForceToNewton", UNIT_KIND_FORCE, 1, 2, 0, 4.4482216152605},
    {"PoundForcePerSquareFootToPascal", UNIT_KIND_STRESS, 1, STRESS_LBF_FT2, STRESS_PA,
     47.880258980335843},
    {"PoundSecondPerSquareFootToPascalSecond", UNIT_KIND_VISCOSITY, 1, VISCOSITY_LB_S_FT2,
     VISCOSITY_NS_M2, 47.880258980335843},
    {"MileToFoot", UNIT_KIND_LENGTH, 1, LENGTH_MI, LENGTH_FT, 5280},
};

class ExactConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ExactConversion, MatchesTheDefinitions) {
  const ConversionCase& c = GetParam();
  const auto conv = GetConverter(c.kind);
  ASSERT_TRUE(conv);
  const double got = conv->Convert(c.value, c.from, c.to);
  EXPECT_NEAR(got, c.expected, 1e-15 * std::fabs(c.expected)) << got - c.expected;
}

INSTANTIATE_TEST_SUITE_P(Units, ExactConversion, ::testing::ValuesIn(kExactCases),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) {
                           return info.param.name;
                         });

TEST(TemperatureConverter, RoundTripsEveryUnitPair) {
  const auto conv = GetConverter(UNIT_KIND_TEMPERATURE);
  ASSERT_TRUE(conv);
  for (double value : {-40.0, 0.0, 15.5, 273.15, 1000.0}) {
    for (int a = TEMPERATURE_KELVIN; a <= TEMPERATURE_FAHRENHEIT; ++a) {
      for (int b = TEMPERATURE_KELVIN; b <= TEMPERATURE_FAHRENHEIT; ++b) {
        const double there = conv->Convert(value, a, b);
        EXPECT_NEAR(conv->Convert(there, b, a), value, 1e-9)
            << value << " from " << a << " to " << b << " and back";
      }
    }
  }
}

TEST(StandardConverters, HasConvertersExactlyForTheKindsWithUnits) {
  for (int kind = -2; kind <= 30; ++kind) {
    const bool expected =
        (kind >= UNIT_KIND_ANGLE && kind <= UNIT_KIND_FORCE && kind != UNIT_KIND_PERCENT) ||
        kind == UNIT_KIND_FORCE_VOLUME || kind == UNIT_KIND_WEIR;
    EXPECT_EQ(static_cast<bool>(GetConverter(kind)), expected) << "kind " << kind;
    EXPECT_EQ(static_cast<bool>(StandardConverters::Instance()->Find(kind)), expected)
        << "kind " << kind;
  }
}

TEST(StandardConverters, SharesOneConverterPerKind) {
  EXPECT_EQ(StandardConverters::Instance(), StandardConverters::Instance());
  const auto length = GetConverter(UNIT_KIND_LENGTH);
  EXPECT_EQ(length, GetConverter(UNIT_KIND_LENGTH));
  EXPECT_EQ(length, StandardConverters::Instance()->Find(UNIT_KIND_LENGTH));
  EXPECT_NE(GetConverter(UNIT_KIND_TIME), length);
}

TEST(StandardConverters, MassPerVolumeAndDensityAreSeparateButEqual) {
  const auto massPerVolume = GetConverter(UNIT_KIND_MASS_PER_VOL);
  const auto density = GetConverter(UNIT_KIND_DENSITY);
  ASSERT_TRUE(massPerVolume);
  ASSERT_TRUE(density);
  EXPECT_NE(massPerVolume, density);
  for (int from = MASS_PER_VOL_MG_L; from < MASS_PER_VOL_UNKNOWN; ++from)
    for (int to = MASS_PER_VOL_MG_L; to < MASS_PER_VOL_UNKNOWN; ++to)
      EXPECT_EQ(massPerVolume->Convert(3.75, from, to), density->Convert(3.75, from, to));
}

}  // namespace
}  // namespace uvo::units
