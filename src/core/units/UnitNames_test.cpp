#include "core/units/UnitNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uvo::units {
namespace {

struct NameCase {
  std::string name;
  int kind;
  int unit;
  std::string expected;  // Windows-1252 bytes
};

void PrintTo(const NameCase& r, std::ostream* os) { *os << r.name; }

class UnitNameOf : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnitNameOf, GivesTheTextBytes) {
  const NameCase& c = GetParam();
  EXPECT_EQ(UnitName(c.kind, c.unit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitNameOf,
    ::testing::Values(
        NameCase{"TextKind", UNIT_KIND_TEXT, 5, "Text"},
        NameCase{"NoUnitKind", UNIT_KIND_NONE, -1, "none"},
        NameCase{"PercentKind", UNIT_KIND_PERCENT, 99, "%"},
        NameCase{"LengthWithoutOwnText", UNIT_KIND_LENGTH, LENGTH_HUNDREDTH_FT, "Unknown"},
        NameCase{"LengthIntlFootHasNoText", UNIT_KIND_LENGTH, LENGTH_INTL_FT, "Unknown"},
        NameCase{"Micrometre", UNIT_KIND_LENGTH, LENGTH_UM,
                 "\xB5"
                 "m"},
        NameCase{"LengthPastTheEnd", UNIT_KIND_LENGTH, 99, "Unknown"},
        NameCase{"LengthNegative", UNIT_KIND_LENGTH, -1, "Unknown"},
        NameCase{"Celsius", UNIT_KIND_TEMPERATURE, TEMPERATURE_CELSIUS,
                 "\xB0"
                 "C"},
        NameCase{"Fahrenheit", UNIT_KIND_TEMPERATURE, TEMPERATURE_FAHRENHEIT,
                 "\xB0"
                 "F"},
        NameCase{"SquareMetre", UNIT_KIND_AREA, AREA_M2, "m\xB2"},
        NameCase{"MassPerVolumeKgM3", UNIT_KIND_MASS_PER_VOL, MASS_PER_VOL_KG_M3, "kg/m\xB3"},
        NameCase{"DensityKgM3", UNIT_KIND_DENSITY, MASS_PER_VOL_KG_M3, "kg/m\xB3"},
        NameCase{"CubicMetresPerSecond", UNIT_KIND_FLOW_RATE, FLOW_RATE_M3_S, "m\xB3/s"},
        NameCase{"Pascal", UNIT_KIND_STRESS, STRESS_PA, "Pa or N/m\xB2"},
        NameCase{"SquareFeetPerSecond", UNIT_KIND_UNIT_FLOW_RATE, UNIT_FLOW_RATE_FT2_S, "ft\xB2/s"},
        NameCase{"ViscosityNs", UNIT_KIND_VISCOSITY, VISCOSITY_NS_M2, "Ns/m\xB2"},
        NameCase{"CubicMetre", UNIT_KIND_VOLUME, VOLUME_M3, "m\xB3"},
        NameCase{"Knots", UNIT_KIND_VELOCITY, VELOCITY_KTS, "kts"},
        NameCase{"Week", UNIT_KIND_TIME, TIME_WEEK, "week"},
        NameCase{"RevolutionsUnknown", UNIT_KIND_REVOLUTIONS, REVOLUTIONS_UNKNOWN, "Unknown"},
        NameCase{"ForceHasNoTexts", UNIT_KIND_FORCE, 0, "Unknown"},
        NameCase{"WeirHasNoTexts", UNIT_KIND_WEIR, 1, "Unknown"},
        NameCase{"AllKindsSelector", UNIT_KIND_ALL, 0, "Unknown"},
        NameCase{"PlaceholderKind", UNIT_KIND_PLACEHOLDER, 0, "Unknown"},
        NameCase{"NegativeKind", -1, 0, "Unknown"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(UnitName, DegreeCelsiusIsTwoWindows1252Bytes) {
  const std::string text = UnitName(UNIT_KIND_TEMPERATURE, TEMPERATURE_CELSIUS);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xB0);
  EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x43);
}

TEST(UnitNameList, LengthListsThirteenUnitsInValueOrder) {
  const std::vector<std::string> expected = {"mm",
                                             "cm",
                                             "Unknown",
                                             "m",
                                             "km",
                                             "in",
                                             "Unknown",
                                             "Unknown",
                                             "ft",
                                             "yd",
                                             "mi",
                                             "\xB5"
                                             "m",
                                             "Unknown"};
  EXPECT_EQ(UnitNameList(UNIT_KIND_LENGTH), expected);
}

struct KindCount {
  std::string name;
  int kind;
  int count;
};

void PrintTo(const KindCount& r, std::ostream* os) { *os << r.name; }

class UnitNameListOf : public ::testing::TestWithParam<KindCount> {};

TEST_P(UnitNameListOf, ListsEveryUnitAndFindsItsOwnTexts) {
  const KindCount& k = GetParam();
  const std::vector<std::string> names = UnitNameList(k.kind);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(k.count));
  for (int unit = 0; unit < k.count; ++unit) {
    EXPECT_EQ(names[unit], UnitName(k.kind, unit)) << "unit " << unit;
    if (names[unit] == "Unknown") continue;
    int position = -1;
    EXPECT_TRUE(FindUnitName(k.kind, names[unit], position)) << names[unit];
    EXPECT_EQ(position, unit) << names[unit];
  }
  // The value after the last unit is each table's fallback.
  EXPECT_EQ(UnitName(k.kind, k.count), "Unknown");
  EXPECT_EQ(UnitName(k.kind, 1000), "Unknown");
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitNameListOf,
    ::testing::Values(
        KindCount{"Angle", UNIT_KIND_ANGLE, 2}, KindCount{"Area", UNIT_KIND_AREA, 9},
        KindCount{"MassPerVolume", UNIT_KIND_MASS_PER_VOL, 5},
        KindCount{"ConcUnitless", UNIT_KIND_CONC_UNITLESS, 4},
        KindCount{"Density", UNIT_KIND_DENSITY, 5}, KindCount{"FlowRate", UNIT_KIND_FLOW_RATE, 6},
        KindCount{"Length", UNIT_KIND_LENGTH, 13}, KindCount{"Mass", UNIT_KIND_MASS, 5},
        KindCount{"Meteorologic", UNIT_KIND_METEOROLOGIC, 16},
        KindCount{"Revolutions", UNIT_KIND_REVOLUTIONS, 1},
        KindCount{"Stress", UNIT_KIND_STRESS, 3},
        KindCount{"Temperature", UNIT_KIND_TEMPERATURE, 3}, KindCount{"Time", UNIT_KIND_TIME, 5},
        KindCount{"UnitFlowRate", UNIT_KIND_UNIT_FLOW_RATE, 6},
        KindCount{"Velocity", UNIT_KIND_VELOCITY, 7},
        KindCount{"Viscosity", UNIT_KIND_VISCOSITY, 2}, KindCount{"Volume", UNIT_KIND_VOLUME, 5}),
    [](const ::testing::TestParamInfo<KindCount>& info) { return info.param.name; });

TEST(UnitNameList, KindsWithoutUnitTables) {
  using List = std::vector<std::string>;
  EXPECT_EQ(UnitNameList(UNIT_KIND_TEXT), List{"Text"});
  EXPECT_EQ(UnitNameList(UNIT_KIND_NONE), List{"none"});
  EXPECT_EQ(UnitNameList(UNIT_KIND_PERCENT), List{"%"});
  EXPECT_EQ(UnitNameList(UNIT_KIND_PLACEHOLDER), List{"Unknown"});
  for (int kind : {20, 21, 22, 23, 26, -1, 1000})
    EXPECT_TRUE(UnitNameList(kind).empty()) << "kind " << kind;
}

TEST(UnitNameList, AllKindsInTheirListOrder) {
  std::vector<std::string> expected;
  for (int kind :
       {UNIT_KIND_ANGLE, UNIT_KIND_AREA, UNIT_KIND_CONC_UNITLESS, UNIT_KIND_MASS_PER_VOL,
        UNIT_KIND_FLOW_RATE, UNIT_KIND_LENGTH, UNIT_KIND_MASS, UNIT_KIND_METEOROLOGIC,
        UNIT_KIND_REVOLUTIONS, UNIT_KIND_STRESS, UNIT_KIND_TEMPERATURE, UNIT_KIND_TIME,
        UNIT_KIND_UNIT_FLOW_RATE, UNIT_KIND_VELOCITY, UNIT_KIND_VISCOSITY, UNIT_KIND_VOLUME}) {
    const std::vector<std::string> names = UnitNameList(kind);
    expected.insert(expected.end(), names.begin(), names.end());
  }
  expected.insert(expected.end(), {"Text", "none", "%"});

  const std::vector<std::string> all = UnitNameList(UNIT_KIND_ALL);
  EXPECT_EQ(all.size(), 95u);
  EXPECT_EQ(all, expected);
  EXPECT_EQ(all.front(), "degrees");
  EXPECT_EQ(all[2], "cm\xB2");
  EXPECT_EQ(all[14], "ppt");
  EXPECT_EQ(all[15], "mg/L");
}

struct FindCase {
  std::string name;
  int kind;
  std::string text;
  bool found;
  int position;
};

void PrintTo(const FindCase& r, std::ostream* os) { *os << r.name; }

class FindUnitNameOf : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindUnitNameOf, GivesFlagAndPosition) {
  const FindCase& c = GetParam();
  int position = -99;
  EXPECT_EQ(FindUnitName(c.kind, c.text, position), c.found);
  EXPECT_EQ(position, c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Units, FindUnitNameOf,
    ::testing::Values(FindCase{"FirstUnknownLength", UNIT_KIND_LENGTH, "Unknown", true, 2},
                      FindCase{"UpperCaseMillimetre", UNIT_KIND_LENGTH, "MM", false, 13},
                      FindCase{"PrefixOnly", UNIT_KIND_LENGTH, "k", false, 13},
                      FindCase{"LongerText", UNIT_KIND_LENGTH, "mm ", false, 13},
                      FindCase{"Celsius", UNIT_KIND_TEMPERATURE,
                               "\xB0"
                               "C",
                               true, 1},
                      FindCase{"CelsiusInUtf8", UNIT_KIND_TEMPERATURE,
                               "\xC2\xB0"
                               "C",
                               false, 3},
                      FindCase{"DensityUsesMassPerVolume", UNIT_KIND_DENSITY, "lb/ft\xB3", true, 4},
                      FindCase{"PercentInAllKinds", UNIT_KIND_ALL, "%", true, 94},
                      FindCase{"FirstUnknownInAllKinds", UNIT_KIND_ALL, "Unknown", true, 28},
                      FindCase{"SharedTextFirstInAllKinds", UNIT_KIND_ALL, "ft/s", true, 56},
                      FindCase{"ForceHasNoTexts", UNIT_KIND_FORCE, "m", false, 0},
                      FindCase{"PlaceholderKind", UNIT_KIND_PLACEHOLDER, "Unknown", true, 0}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

TEST(UnitTextTables, FallBackToUnknownBothWays) {
  const LengthUnitNames length;
  EXPECT_EQ(length.Enum("furlong"), LENGTH_UNKNOWN);
  EXPECT_EQ(length.Enum("ft"), LENGTH_FT);
  EXPECT_STREQ(length.Text(LENGTH_TENTH_FT), "Unknown");

  const TemperatureUnitNames temperature;
  EXPECT_EQ(temperature.Enum("\xB0"
                             "F"),
            TEMPERATURE_FAHRENHEIT);
  EXPECT_EQ(temperature.Enum("F"), TEMPERATURE_UNKNOWN);

  const MassPerVolumeUnitNames massPerVolume;
  EXPECT_EQ(massPerVolume.Enum("g/cm\xB3"), MASS_PER_VOL_G_CM3);
  EXPECT_STREQ(massPerVolume.Text(static_cast<MASS_PER_VOL_UNITS_enum>(-4)), "Unknown");
}

}  // namespace
}  // namespace uvo::units
