#include "core/units/TemperatureConverter.h"

#include "core/units/UnitKinds.h"

namespace uvo::units {

namespace {
// The double nearest 5/9, applied by multiplication.
constexpr double kFiveNinths = 0.5555555555555556;
}  // namespace

double TemperatureConverter::DoConvert(double value, int from, int to) const {
  switch (from) {
    case TEMPERATURE_KELVIN:
      if (to == TEMPERATURE_CELSIUS) return value - 273.15;
      if (to == TEMPERATURE_FAHRENHEIT) return value * 1.8 - 459.67;
      break;
    case TEMPERATURE_CELSIUS:
      if (to == TEMPERATURE_KELVIN) return value + 273.15;
      if (to == TEMPERATURE_FAHRENHEIT) return value * 1.8 + 32.0;
      break;
    case TEMPERATURE_FAHRENHEIT:
      if (to == TEMPERATURE_KELVIN) return (value + 459.67) * kFiveNinths;
      if (to == TEMPERATURE_CELSIUS) return (value - 32.0) * kFiveNinths;
      break;
    default:
      break;
  }
  return value;
}

}  // namespace uvo::units
