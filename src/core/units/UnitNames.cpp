#include "core/units/UnitNames.h"

#include <cstddef>

namespace uvo::units {

// Windows-1252 bytes, split from the next character so that no escape runs
// on into a following hexadecimal digit.
#define KYR_SQ "\xB2"   // superscript two
#define KYR_CU "\xB3"   // superscript three
#define KYR_DEG "\xB0"  // degree sign
#define KYR_MICRO "\xB5"

AngleUnitNames::AngleUnitNames() {
  Add(ANGLE_DEGREES, "degrees");
  Add(ANGLE_RADIANS, "radians");
  Add(ANGLE_UNKNOWN, "Unknown");
  SetUnknown(ANGLE_UNKNOWN);
}

AreaUnitNames::AreaUnitNames() {
  Add(AREA_CM2, "cm" KYR_SQ);
  Add(AREA_M2, "m" KYR_SQ);
  Add(AREA_HECTARES, "hectares");
  Add(AREA_KM2, "km" KYR_SQ);
  Add(AREA_IN2, "in" KYR_SQ);
  Add(AREA_FT2, "ft" KYR_SQ);
  Add(AREA_YD2, "yd" KYR_SQ);
  Add(AREA_ACRES, "acres");
  Add(AREA_MI2, "mi" KYR_SQ);
  Add(AREA_UNKNOWN, "Unknown");
  SetUnknown(AREA_UNKNOWN);
}

ConcUnitlessUnitNames::ConcUnitlessUnitNames() {
  Add(CONC_PPTH, "ppth");
  Add(CONC_PPM, "ppm");
  Add(CONC_PPB, "ppb");
  Add(CONC_PPT, "ppt");
  Add(CONC_UNKNOWN, "Unknown");
  SetUnknown(CONC_UNKNOWN);
}

MassPerVolumeUnitNames::MassPerVolumeUnitNames() {
  Add(MASS_PER_VOL_MG_L, "mg/L");
  Add(MASS_PER_VOL_G_L, "g/L");
  Add(MASS_PER_VOL_KG_M3, "kg/m" KYR_CU);
  Add(MASS_PER_VOL_G_CM3, "g/cm" KYR_CU);
  Add(MASS_PER_VOL_LB_FT3, "lb/ft" KYR_CU);
  Add(MASS_PER_VOL_UNKNOWN, "Unknown");
  SetUnknown(MASS_PER_VOL_UNKNOWN);
}

FlowRateUnitNames::FlowRateUnitNames() {
  Add(FLOW_RATE_M3_S, "m" KYR_CU "/s");
  Add(FLOW_RATE_M3_HR, "m" KYR_CU "/hr");
  Add(FLOW_RATE_FT3_S, "ft" KYR_CU "/s");
  Add(FLOW_RATE_FT3_HR, "ft" KYR_CU "/hr");
  Add(FLOW_RATE_YD3_S, "yd" KYR_CU "/s");
  Add(FLOW_RATE_YD3_HR, "yd" KYR_CU "/hr");
  Add(FLOW_RATE_UNKNOWN, "Unknown");
  SetUnknown(FLOW_RATE_UNKNOWN);
}

LengthUnitNames::LengthUnitNames() {
  Add(LENGTH_MM, "mm");
  Add(LENGTH_CM, "cm");
  Add(LENGTH_M, "m");
  Add(LENGTH_KM, "km");
  Add(LENGTH_IN, "in");
  Add(LENGTH_FT, "ft");
  Add(LENGTH_YD, "yd");
  Add(LENGTH_MI, "mi");
  Add(LENGTH_UM, KYR_MICRO "m");
  Add(LENGTH_UNKNOWN, "Unknown");
  SetUnknown(LENGTH_UNKNOWN);
}

MassUnitNames::MassUnitNames() {
  Add(MASS_MG, "mg");
  Add(MASS_G, "g");
  Add(MASS_KG, "kg");
  Add(MASS_SLUG, "slug");
  Add(MASS_LB, "lb");
  Add(MASS_UNKNOWN, "Unknown");
  SetUnknown(MASS_UNKNOWN);
}

MeteorologicUnitNames::MeteorologicUnitNames() {
  Add(METEOROLOGIC_CM_S, "cm/s");
  Add(METEOROLOGIC_CM_MIN, "cm/min");
  Add(METEOROLOGIC_CM_HR, "cm/hr");
  Add(METEOROLOGIC_CM_DAY, "cm/day");
  Add(METEOROLOGIC_M_S, "m/s");
  Add(METEOROLOGIC_M_MIN, "m/min");
  Add(METEOROLOGIC_M_HR, "m/hr");
  Add(METEOROLOGIC_M_DAY, "m/day");
  Add(METEOROLOGIC_IN_S, "in/s");
  Add(METEOROLOGIC_IN_MIN, "in/min");
  Add(METEOROLOGIC_IN_HR, "in/hr");
  Add(METEOROLOGIC_IN_DAY, "in/day");
  Add(METEOROLOGIC_FT_S, "ft/s");
  Add(METEOROLOGIC_FT_MIN, "ft/min");
  Add(METEOROLOGIC_FT_HR, "ft/hr");
  Add(METEOROLOGIC_FT_DAY, "ft/day");
  Add(METEOROLOGIC_UNKNOWN, "Unknown");
  SetUnknown(METEOROLOGIC_UNKNOWN);
}

RevolutionsUnitNames::RevolutionsUnitNames() {
  Add(REVOLUTIONS_REV_S, "rev/s");
  Add(REVOLUTIONS_UNKNOWN, "Unknown");
  SetUnknown(REVOLUTIONS_UNKNOWN);
}

StressUnitNames::StressUnitNames() {
  Add(STRESS_PA, "Pa or N/m" KYR_SQ);
  Add(STRESS_KPA, "KPa or KN/m" KYR_SQ);
  Add(STRESS_LBF_FT2, "lbf/ft" KYR_SQ);
  Add(STRESS_UNKNOWN, "Unknown");
  SetUnknown(STRESS_UNKNOWN);
}

TemperatureUnitNames::TemperatureUnitNames() {
  Add(TEMPERATURE_KELVIN, "Kelvin");
  Add(TEMPERATURE_CELSIUS, KYR_DEG "C");
  Add(TEMPERATURE_FAHRENHEIT, KYR_DEG "F");
  Add(TEMPERATURE_UNKNOWN, "Unknown");
  SetUnknown(TEMPERATURE_UNKNOWN);
}

TimeUnitNames::TimeUnitNames() {
  Add(TIME_SECOND, "second");
  Add(TIME_MINUTE, "minute");
  Add(TIME_HOUR, "hour");
  Add(TIME_DAY, "day");
  Add(TIME_WEEK, "week");
  Add(TIME_UNKNOWN, "Unknown");
  SetUnknown(TIME_UNKNOWN);
}

UnitFlowRateUnitNames::UnitFlowRateUnitNames() {
  Add(UNIT_FLOW_RATE_M2_S, "m" KYR_SQ "/s");
  Add(UNIT_FLOW_RATE_M2_HR, "m" KYR_SQ "/hr");
  Add(UNIT_FLOW_RATE_FT2_S, "ft" KYR_SQ "/s");
  Add(UNIT_FLOW_RATE_FT2_HR, "ft" KYR_SQ "/hr");
  Add(UNIT_FLOW_RATE_YD2_S, "yd" KYR_SQ "/s");
  Add(UNIT_FLOW_RATE_YD2_HR, "yd" KYR_SQ "/hr");
  Add(UNIT_FLOW_RATE_UNKNOWN, "Unknown");
  SetUnknown(UNIT_FLOW_RATE_UNKNOWN);
}

VelocityUnitNames::VelocityUnitNames() {
  Add(VELOCITY_M_S, "m/s");
  Add(VELOCITY_KM_H, "km/h");
  Add(VELOCITY_FT_S, "ft/s");
  Add(VELOCITY_MPH, "mph");
  Add(VELOCITY_KTS, "kts");
  Add(VELOCITY_CM_S, "cm/s");
  Add(VELOCITY_MM_S, "mm/s");
  Add(VELOCITY_UNKNOWN, "Unknown");
  SetUnknown(VELOCITY_UNKNOWN);
}

ViscosityUnitNames::ViscosityUnitNames() {
  Add(VISCOSITY_NS_M2, "Ns/m" KYR_SQ);
  Add(VISCOSITY_LB_S_FT2, "lb-s/ft" KYR_SQ);
  Add(VISCOSITY_UNKNOWN, "Unknown");
  SetUnknown(VISCOSITY_UNKNOWN);
}

VolumeUnitNames::VolumeUnitNames() {
  Add(VOLUME_M3, "m" KYR_CU);
  Add(VOLUME_HECTARE_M, "hectare-m");
  Add(VOLUME_FT3, "ft" KYR_CU);
  Add(VOLUME_YD3, "yd" KYR_CU);
  Add(VOLUME_ACRE_FT, "acre-ft");
  Add(VOLUME_UNKNOWN, "Unknown");
  SetUnknown(VOLUME_UNKNOWN);
}

#undef KYR_SQ
#undef KYR_CU
#undef KYR_DEG
#undef KYR_MICRO

namespace {

const char* const kTextName = "Text";
const char* const kNoneName = "none";
const char* const kPercentName = "%";
const char* const kUnknownName = "Unknown";

// Each call builds its own table, so these share no state between threads.
template <class Table, class E>
std::string NameOf(int unit) {
  return Table().Text(static_cast<E>(unit));
}

template <class Table, class E>
void AppendNames(int count, std::vector<std::string>& out) {
  const Table table;
  for (int unit = 0; unit < count; ++unit) out.emplace_back(table.Text(static_cast<E>(unit)));
}

struct KindTexts {
  int kind;
  int count;  // units 0 to count-1 are listed
  std::string (*name)(int unit);
  void (*append)(int count, std::vector<std::string>& out);
};

// In the order of the complete list; kind 6 (density) reads as kind 4.
constexpr KindTexts kKindTexts[] = {
    {UNIT_KIND_ANGLE, 2, &NameOf<AngleUnitNames, ANGLE_UNITS_enum>,
     &AppendNames<AngleUnitNames, ANGLE_UNITS_enum>},
    {UNIT_KIND_AREA, 9, &NameOf<AreaUnitNames, AREA_UNITS_enum>,
     &AppendNames<AreaUnitNames, AREA_UNITS_enum>},
    {UNIT_KIND_CONC_UNITLESS, 4, &NameOf<ConcUnitlessUnitNames, CONC_UNITLESS_UNITS_enum>,
     &AppendNames<ConcUnitlessUnitNames, CONC_UNITLESS_UNITS_enum>},
    {UNIT_KIND_MASS_PER_VOL, 5, &NameOf<MassPerVolumeUnitNames, MASS_PER_VOL_UNITS_enum>,
     &AppendNames<MassPerVolumeUnitNames, MASS_PER_VOL_UNITS_enum>},
    {UNIT_KIND_FLOW_RATE, 6, &NameOf<FlowRateUnitNames, FLOW_RATE_UNITS_enum>,
     &AppendNames<FlowRateUnitNames, FLOW_RATE_UNITS_enum>},
    {UNIT_KIND_LENGTH, 13, &NameOf<LengthUnitNames, LENGTH_UNITS_enum>,
     &AppendNames<LengthUnitNames, LENGTH_UNITS_enum>},
    {UNIT_KIND_MASS, 5, &NameOf<MassUnitNames, MASS_UNITS_enum>,
     &AppendNames<MassUnitNames, MASS_UNITS_enum>},
    {UNIT_KIND_METEOROLOGIC, 16, &NameOf<MeteorologicUnitNames, METEOROLOGIC_UNITS_enum>,
     &AppendNames<MeteorologicUnitNames, METEOROLOGIC_UNITS_enum>},
    {UNIT_KIND_REVOLUTIONS, 1, &NameOf<RevolutionsUnitNames, REVOLUTIONS_UNITS_enum>,
     &AppendNames<RevolutionsUnitNames, REVOLUTIONS_UNITS_enum>},
    {UNIT_KIND_STRESS, 3, &NameOf<StressUnitNames, STRESS_UNITS_enum>,
     &AppendNames<StressUnitNames, STRESS_UNITS_enum>},
    {UNIT_KIND_TEMPERATURE, 3, &NameOf<TemperatureUnitNames, TEMPERATURE_UNITS_enum>,
     &AppendNames<TemperatureUnitNames, TEMPERATURE_UNITS_enum>},
    {UNIT_KIND_TIME, 5, &NameOf<TimeUnitNames, TIME_UNITS_enum>,
     &AppendNames<TimeUnitNames, TIME_UNITS_enum>},
    {UNIT_KIND_UNIT_FLOW_RATE, 6, &NameOf<UnitFlowRateUnitNames, UNIT_FLOW_RATE_UNITS_enum>,
     &AppendNames<UnitFlowRateUnitNames, UNIT_FLOW_RATE_UNITS_enum>},
    {UNIT_KIND_VELOCITY, 7, &NameOf<VelocityUnitNames, VELOCITY_UNITS_enum>,
     &AppendNames<VelocityUnitNames, VELOCITY_UNITS_enum>},
    {UNIT_KIND_VISCOSITY, 2, &NameOf<ViscosityUnitNames, VISCOSITY_UNITS_enum>,
     &AppendNames<ViscosityUnitNames, VISCOSITY_UNITS_enum>},
    {UNIT_KIND_VOLUME, 5, &NameOf<VolumeUnitNames, VOLUME_UNITS_enum>,
     &AppendNames<VolumeUnitNames, VOLUME_UNITS_enum>},
};

const KindTexts* FindKindTexts(int kind) {
  if (kind == UNIT_KIND_DENSITY) kind = UNIT_KIND_MASS_PER_VOL;
  for (const KindTexts& entry : kKindTexts)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace

std::string UnitName(int kind, int unit) {
  switch (kind) {
    case UNIT_KIND_TEXT:
      return kTextName;
    case UNIT_KIND_NONE:
      return kNoneName;
    case UNIT_KIND_PERCENT:
      return kPercentName;
    default:
      break;
  }
  if (const KindTexts* entry = FindKindTexts(kind)) return entry->name(unit);
  return kUnknownName;
}

std::vector<std::string> UnitNameList(int kind) {
  std::vector<std::string> names;
  switch (kind) {
    case UNIT_KIND_TEXT:
    case UNIT_KIND_NONE:
    case UNIT_KIND_PERCENT:
      names.push_back(UnitName(kind, 0));
      return names;
    case UNIT_KIND_ALL:
      for (const KindTexts& entry : kKindTexts) entry.append(entry.count, names);
      names.emplace_back(kTextName);
      names.emplace_back(kNoneName);
      names.emplace_back(kPercentName);
      return names;
    case UNIT_KIND_PLACEHOLDER:
      names.emplace_back(kUnknownName);
      return names;
    default:
      break;
  }
  if (const KindTexts* entry = FindKindTexts(kind)) entry->append(entry->count, names);
  return names;
}

bool FindUnitName(int kind, const std::string& text, int& position) {
  const std::vector<std::string> names = UnitNameList(kind);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) {
      position = static_cast<int>(i);
      return true;
    }
  }
  position = static_cast<int>(names.size());
  return false;
}

}  // namespace uvo::units
