#include "core/units/LinearConverters.h"

#include "core/units/UnitKinds.h"

namespace uvo::units {

namespace {

// Exact definitions, in SI units; every imperial size below is derived from
// them so that the units agree with each other (an acre is 43560 ft², an
// acre-foot an acre one foot deep, a slug a pound-force second squared per
// foot).
constexpr double kFootM = 0.3048;
constexpr double kPoundKg = 0.45359237;
constexpr double kStandardGravity = 9.80665;  // m/s²

constexpr double kFt2M2 = kFootM * kFootM;
constexpr double kFt3M3 = kFootM * kFootM * kFootM;
constexpr double kAcreM2 = 43560.0 * kFt2M2;
constexpr double kPoundForceN = kPoundKg * kStandardGravity;
constexpr double kSlugKg = kPoundForceN / kFootM;

}  // namespace

AngleConverter::AngleConverter() {
  SetSize(ANGLE_DEGREES, 1.0);
  SetSize(ANGLE_RADIANS, 57.29577951308232);
  BuildTable();
}

// Base cm2.
AreaConverter::AreaConverter() {
  SetSize(AREA_CM2, 1.0);
  SetSize(AREA_M2, 10000.0);
  SetSize(AREA_HECTARES, 100000000.0);
  SetSize(AREA_KM2, 10000000000.0);
  SetSize(AREA_IN2, 6.4516);
  SetSize(AREA_FT2, 929.0304);
  SetSize(AREA_YD2, 8361.2736);
  // The plain "acres" is the international acre, like every other imperial
  // unit here; the survey acre is 2 ppm larger.
  SetSize(AREA_ACRES, kAcreM2 * 1e4);
  SetSize(AREA_MI2, 25899881103.36);
  BuildTable();
}

// Base part per thousand.
ConcUnitlessConverter::ConcUnitlessConverter() {
  SetSize(CONC_PPTH, 1.0);
  SetSize(CONC_PPM, 1.0 / 1000.0);
  SetSize(CONC_PPB, 1.0 / 1000000.0);
  SetSize(CONC_PPT, 1.0 / 1000000000.0);
  BuildTable();
}

// Base mg/L.
MassPerVolumeConverter::MassPerVolumeConverter() {
  SetSize(MASS_PER_VOL_MG_L, 1.0);
  SetSize(MASS_PER_VOL_G_L, 1000.0);
  SetSize(MASS_PER_VOL_KG_M3, 1000.0);
  SetSize(MASS_PER_VOL_G_CM3, 1000000.0);
  SetSize(MASS_PER_VOL_LB_FT3, kPoundKg * 1e6 / (kFt3M3 * 1e3));
  BuildTable();
}

// Base m3/s.
FlowRateConverter::FlowRateConverter() {
  SetSize(FLOW_RATE_M3_S, 1.0);
  SetSize(FLOW_RATE_M3_HR, 0.0002777777777777778);
  SetSize(FLOW_RATE_FT3_S, kFt3M3);
  SetSize(FLOW_RATE_FT3_HR, 7.86579072e-06);
  SetSize(FLOW_RATE_YD3_S, 0.764554857984);
  SetSize(FLOW_RATE_YD3_HR, 0.00021237634944);
  BuildTable();
}

// Base mm.
LengthConverter::LengthConverter() {
  SetSize(LENGTH_MM, 1.0);
  SetSize(LENGTH_CM, 10.0);
  SetSize(LENGTH_DM, 100.0);
  SetSize(LENGTH_M, 1000.0);
  SetSize(LENGTH_KM, 1000000.0);
  SetSize(LENGTH_IN, 25.4);
  SetSize(LENGTH_HUNDREDTH_FT, 3.048);
  SetSize(LENGTH_TENTH_FT, 30.48);
  SetSize(LENGTH_FT, 304.8);
  SetSize(LENGTH_YD, 914.4);
  SetSize(LENGTH_MI, 1609344.0);
  SetSize(LENGTH_UM, 0.001);
  // Coordinate systems in international feet map to this value; converting
  // it as a foot keeps their stations and elevations right.
  SetSize(LENGTH_INTL_FT, 304.8);
  BuildTable();
}

// Base mg.
MassConverter::MassConverter() {
  SetSize(MASS_MG, 1.0);
  SetSize(MASS_G, 1000.0);
  SetSize(MASS_KG, 1000000.0);
  SetSize(MASS_SLUG, kSlugKg * 1e6);
  SetSize(MASS_LB, kPoundKg * 1e6);
  BuildTable();
}

// Base cm/s.
MeteorologicConverter::MeteorologicConverter() {
  SetSize(METEOROLOGIC_CM_S, 1.0);
  SetSize(METEOROLOGIC_CM_MIN, 0.016666666666666666);
  SetSize(METEOROLOGIC_CM_HR, 0.0002777777777777778);
  SetSize(METEOROLOGIC_CM_DAY, 1.1574074074074073e-05);
  SetSize(METEOROLOGIC_M_S, 100.0);
  SetSize(METEOROLOGIC_M_MIN, 1.6666666666666667);
  SetSize(METEOROLOGIC_M_HR, 0.027777777777777776);
  SetSize(METEOROLOGIC_M_DAY, 0.0011574074074074073);
  SetSize(METEOROLOGIC_IN_S, 2.54);
  SetSize(METEOROLOGIC_IN_MIN, 0.042333333333333334);
  SetSize(METEOROLOGIC_IN_HR, 0.0007055555555555555);
  SetSize(METEOROLOGIC_IN_DAY, 2.939814814814815e-05);
  SetSize(METEOROLOGIC_FT_S, 30.48);
  SetSize(METEOROLOGIC_FT_MIN, 0.508);
  SetSize(METEOROLOGIC_FT_HR, 0.008466666666666667);
  SetSize(METEOROLOGIC_FT_DAY, 0.00035277777777777776);
  BuildTable();
}

RevolutionsConverter::RevolutionsConverter() {
  SetSize(REVOLUTIONS_REV_S, 1.0);
  BuildTable();
}

// Base Pa.
StressConverter::StressConverter() {
  SetSize(STRESS_PA, 1.0);
  SetSize(STRESS_KPA, 1000.0);
  SetSize(STRESS_LBF_FT2, kPoundForceN / kFt2M2);
  BuildTable();
}

// Base second.
TimeConverter::TimeConverter() {
  SetSize(TIME_SECOND, 1.0);
  SetSize(TIME_MINUTE, 60.0);
  SetSize(TIME_HOUR, 3600.0);
  SetSize(TIME_DAY, 86400.0);
  SetSize(TIME_WEEK, 604800.0);
  BuildTable();
}

// Base m2/s.
UnitFlowRateConverter::UnitFlowRateConverter() {
  SetSize(UNIT_FLOW_RATE_M2_S, 1.0);
  SetSize(UNIT_FLOW_RATE_M2_HR, 0.0002777777777777778);
  SetSize(UNIT_FLOW_RATE_FT2_S, 0.09290304);
  SetSize(UNIT_FLOW_RATE_FT2_HR, 2.58064e-05);
  SetSize(UNIT_FLOW_RATE_YD2_S, 0.83612736);
  SetSize(UNIT_FLOW_RATE_YD2_HR, 0.0002322576);
  BuildTable();
}

// Base m/s.
VelocityConverter::VelocityConverter() {
  SetSize(VELOCITY_M_S, 1.0);
  SetSize(VELOCITY_KM_H, 0.2777777777777778);
  SetSize(VELOCITY_FT_S, 0.3048);
  SetSize(VELOCITY_MPH, 0.44704);
  SetSize(VELOCITY_KTS, 0.5144444444444445);
  SetSize(VELOCITY_CM_S, 0.01);
  SetSize(VELOCITY_MM_S, 0.001);
  BuildTable();
}

// Base N s/m2.
ViscosityConverter::ViscosityConverter() {
  SetSize(VISCOSITY_NS_M2, 1.0);
  SetSize(VISCOSITY_LB_S_FT2, kPoundForceN / kFt2M2);
  BuildTable();
}

// Base m3.
VolumeConverter::VolumeConverter() {
  SetSize(VOLUME_M3, 1.0);
  SetSize(VOLUME_HECTARE_M, 10000.0);
  SetSize(VOLUME_FT3, kFt3M3);
  SetSize(VOLUME_YD3, 0.764554857984);
  SetSize(VOLUME_ACRE_FT, kAcreM2 * kFootM);
  BuildTable();
}

ForceConverter::ForceConverter() {
  SetSize(0, 1.0);
  SetSize(1, 1000.0);
  SetSize(2, kPoundForceN);
  BuildTable();
}

ForceVolumeConverter::ForceVolumeConverter() {
  SetSize(0, 1.0);
  SetSize(1, 1000.0);
  BuildTable();
}

WeirConverter::WeirConverter() {
  SetSize(0, 1.0);
  SetSize(1, 0.5519586806018576);
  BuildTable();
}

}  // namespace uvo::units
