#pragma once

#include "core/units/EnumText.h"   // base of the unit text tables
#include "core/units/UnitKinds.h"  // the enumerations they map

#include <string>
#include <vector>

// Unit texts as shown to users, Windows-1252 bytes ("\xB2" is the superscript
// two, "\xB3" three, "\xB0" the degree sign, "\xB5" the micro sign). Every
// table falls back to its "Unknown" value.

namespace uvo::units {

class AngleUnitNames : public EnumText<ANGLE_UNITS_enum> {
 public:
  AngleUnitNames();
};

class AreaUnitNames : public EnumText<AREA_UNITS_enum> {
 public:
  AreaUnitNames();
};

class ConcUnitlessUnitNames : public EnumText<CONC_UNITLESS_UNITS_enum> {
 public:
  ConcUnitlessUnitNames();
};

class MassPerVolumeUnitNames : public EnumText<MASS_PER_VOL_UNITS_enum> {
 public:
  MassPerVolumeUnitNames();
};

class FlowRateUnitNames : public EnumText<FLOW_RATE_UNITS_enum> {
 public:
  FlowRateUnitNames();
};

// Values 2, 6, 7 and 12 have no text of their own and read "Unknown".
class LengthUnitNames : public EnumText<LENGTH_UNITS_enum> {
 public:
  LengthUnitNames();
};

class MassUnitNames : public EnumText<MASS_UNITS_enum> {
 public:
  MassUnitNames();
};

class MeteorologicUnitNames : public EnumText<METEOROLOGIC_UNITS_enum> {
 public:
  MeteorologicUnitNames();
};

class RevolutionsUnitNames : public EnumText<REVOLUTIONS_UNITS_enum> {
 public:
  RevolutionsUnitNames();
};

class StressUnitNames : public EnumText<STRESS_UNITS_enum> {
 public:
  StressUnitNames();
};

class TemperatureUnitNames : public EnumText<TEMPERATURE_UNITS_enum> {
 public:
  TemperatureUnitNames();
};

class TimeUnitNames : public EnumText<TIME_UNITS_enum> {
 public:
  TimeUnitNames();
};

class UnitFlowRateUnitNames : public EnumText<UNIT_FLOW_RATE_UNITS_enum> {
 public:
  UnitFlowRateUnitNames();
};

class VelocityUnitNames : public EnumText<VELOCITY_UNITS_enum> {
 public:
  VelocityUnitNames();
};

class ViscosityUnitNames : public EnumText<VISCOSITY_UNITS_enum> {
 public:
  ViscosityUnitNames();
};

class VolumeUnitNames : public EnumText<VOLUME_UNITS_enum> {
 public:
  VolumeUnitNames();
};

// The text of one unit of a kind: "Text", "none" and "%" for kinds 0, 1 and
// 11 whatever the unit; "Unknown" for a unit without text and for kinds
// without unit texts (20 and above, negative).
std::string UnitName(int kind, int unit);

// The texts of units 0 to count-1 of a kind, in unit order. Kind 24 lists
// every kind with units (mass per volume once), then "Text", "none", "%";
// kind 25 gives "Unknown" alone; kinds 20 to 23 and unknown kinds give none.
std::vector<std::string> UnitNameList(int kind);

// Position of the exact text in UnitNameList(kind) (the unit value for a
// single kind). When absent, false, with position set to the list's size.
bool FindUnitName(int kind, const std::string& text, int& position);

}  // namespace uvo::units
