#pragma once

// Unit kinds and the unit enumerations of each kind. Kinds and units are
// stored in project files and passed around as plain ints, so every value
// below is fixed. Each enumeration ends with an "Unknown" value that has no
// size. The fixed underlying type keeps any int a valid value of the type.

namespace uvo::units {

enum UNIT_KIND_enum : int {
  UNIT_KIND_TEXT = 0,  // not a number
  UNIT_KIND_NONE = 1,
  UNIT_KIND_ANGLE = 2,
  UNIT_KIND_AREA = 3,
  UNIT_KIND_MASS_PER_VOL = 4,
  UNIT_KIND_CONC_UNITLESS = 5,
  UNIT_KIND_DENSITY = 6,  // mass per volume again, its own converter
  UNIT_KIND_FLOW_RATE = 7,
  UNIT_KIND_LENGTH = 8,
  UNIT_KIND_MASS = 9,
  UNIT_KIND_METEOROLOGIC = 10,  // depth per time (rain, evaporation)
  UNIT_KIND_PERCENT = 11,
  UNIT_KIND_REVOLUTIONS = 12,
  UNIT_KIND_STRESS = 13,
  UNIT_KIND_TEMPERATURE = 14,
  UNIT_KIND_TIME = 15,
  UNIT_KIND_UNIT_FLOW_RATE = 16,  // flow rate per unit width
  UNIT_KIND_VELOCITY = 17,
  UNIT_KIND_VISCOSITY = 18,  // dynamic viscosity
  UNIT_KIND_VOLUME = 19,
  UNIT_KIND_FORCE = 20,  // units by number only
  UNIT_KIND_NOT_ASSIGNED = 21,
  UNIT_KIND_FORCE_VOLUME = 22,  // units by number only
  UNIT_KIND_WEIR = 23,          // weir coefficient, units by number only
  UNIT_KIND_ALL = 24,           // selects the complete name list
  UNIT_KIND_PLACEHOLDER = 25    // its name list holds only "Unknown"
};

enum ANGLE_UNITS_enum : int { ANGLE_DEGREES = 0, ANGLE_RADIANS = 1, ANGLE_UNKNOWN = 2 };

// Base unit cm2.
enum AREA_UNITS_enum : int {
  AREA_CM2 = 0,
  AREA_M2 = 1,
  AREA_HECTARES = 2,
  AREA_KM2 = 3,
  AREA_IN2 = 4,
  AREA_FT2 = 5,
  AREA_YD2 = 6,
  AREA_ACRES = 7,
  AREA_MI2 = 8,
  AREA_UNKNOWN = 9
};

// Base unit part per thousand.
enum CONC_UNITLESS_UNITS_enum : int {
  CONC_PPTH = 0,
  CONC_PPM = 1,
  CONC_PPB = 2,
  CONC_PPT = 3,
  CONC_UNKNOWN = 4
};

// Base unit mg/L; used by the mass-per-volume and the density kinds.
enum MASS_PER_VOL_UNITS_enum : int {
  MASS_PER_VOL_MG_L = 0,
  MASS_PER_VOL_G_L = 1,
  MASS_PER_VOL_KG_M3 = 2,
  MASS_PER_VOL_G_CM3 = 3,
  MASS_PER_VOL_LB_FT3 = 4,
  MASS_PER_VOL_UNKNOWN = 5
};

// Base unit m3/s.
enum FLOW_RATE_UNITS_enum : int {
  FLOW_RATE_M3_S = 0,
  FLOW_RATE_M3_HR = 1,
  FLOW_RATE_FT3_S = 2,
  FLOW_RATE_FT3_HR = 3,
  FLOW_RATE_YD3_S = 4,
  FLOW_RATE_YD3_HR = 5,
  FLOW_RATE_UNKNOWN = 6
};

// Base unit mm. Values 2, 6, 7 and 12 have no text of their own.
enum LENGTH_UNITS_enum : int {
  LENGTH_MM = 0,
  LENGTH_CM = 1,
  LENGTH_DM = 2,
  LENGTH_M = 3,
  LENGTH_KM = 4,
  LENGTH_IN = 5,
  LENGTH_HUNDREDTH_FT = 6,
  LENGTH_TENTH_FT = 7,
  LENGTH_FT = 8,
  LENGTH_YD = 9,
  LENGTH_MI = 10,
  LENGTH_UM = 11,
  LENGTH_INTL_FT = 12,  // where coordinate systems in international feet land
  LENGTH_UNKNOWN = 13
};

// Base unit mg.
enum MASS_UNITS_enum : int {
  MASS_MG = 0,
  MASS_G = 1,
  MASS_KG = 2,
  MASS_SLUG = 3,
  MASS_LB = 4,
  MASS_UNKNOWN = 5
};

// Base unit cm/s.
enum METEOROLOGIC_UNITS_enum : int {
  METEOROLOGIC_CM_S = 0,
  METEOROLOGIC_CM_MIN = 1,
  METEOROLOGIC_CM_HR = 2,
  METEOROLOGIC_CM_DAY = 3,
  METEOROLOGIC_M_S = 4,
  METEOROLOGIC_M_MIN = 5,
  METEOROLOGIC_M_HR = 6,
  METEOROLOGIC_M_DAY = 7,
  METEOROLOGIC_IN_S = 8,
  METEOROLOGIC_IN_MIN = 9,
  METEOROLOGIC_IN_HR = 10,
  METEOROLOGIC_IN_DAY = 11,
  METEOROLOGIC_FT_S = 12,
  METEOROLOGIC_FT_MIN = 13,
  METEOROLOGIC_FT_HR = 14,
  METEOROLOGIC_FT_DAY = 15,
  METEOROLOGIC_UNKNOWN = 16
};

enum REVOLUTIONS_UNITS_enum : int { REVOLUTIONS_REV_S = 0, REVOLUTIONS_UNKNOWN = 1 };

// Base unit Pa.
enum STRESS_UNITS_enum : int {
  STRESS_PA = 0,
  STRESS_KPA = 1,
  STRESS_LBF_FT2 = 2,
  STRESS_UNKNOWN = 3
};

// Converted by formulas, not by sizes.
enum TEMPERATURE_UNITS_enum : int {
  TEMPERATURE_KELVIN = 0,
  TEMPERATURE_CELSIUS = 1,
  TEMPERATURE_FAHRENHEIT = 2,
  TEMPERATURE_UNKNOWN = 3
};

// Base unit second. Separate from the time-unit list of the time services.
enum TIME_UNITS_enum : int {
  TIME_SECOND = 0,
  TIME_MINUTE = 1,
  TIME_HOUR = 2,
  TIME_DAY = 3,
  TIME_WEEK = 4,
  TIME_UNKNOWN = 5
};

// Base unit m2/s.
enum UNIT_FLOW_RATE_UNITS_enum : int {
  UNIT_FLOW_RATE_M2_S = 0,
  UNIT_FLOW_RATE_M2_HR = 1,
  UNIT_FLOW_RATE_FT2_S = 2,
  UNIT_FLOW_RATE_FT2_HR = 3,
  UNIT_FLOW_RATE_YD2_S = 4,
  UNIT_FLOW_RATE_YD2_HR = 5,
  UNIT_FLOW_RATE_UNKNOWN = 6
};

// Base unit m/s.
enum VELOCITY_UNITS_enum : int {
  VELOCITY_M_S = 0,
  VELOCITY_KM_H = 1,
  VELOCITY_FT_S = 2,
  VELOCITY_MPH = 3,
  VELOCITY_KTS = 4,
  VELOCITY_CM_S = 5,
  VELOCITY_MM_S = 6,
  VELOCITY_UNKNOWN = 7
};

// Base unit N s/m2.
enum VISCOSITY_UNITS_enum : int {
  VISCOSITY_NS_M2 = 0,
  VISCOSITY_LB_S_FT2 = 1,
  VISCOSITY_UNKNOWN = 2
};

// Base unit m3.
enum VOLUME_UNITS_enum : int {
  VOLUME_M3 = 0,
  VOLUME_HECTARE_M = 1,
  VOLUME_FT3 = 2,
  VOLUME_YD3 = 3,
  VOLUME_ACRE_FT = 4,
  VOLUME_UNKNOWN = 5
};

}  // namespace uvo::units
