#pragma once

#include "core/units/Converter.h"  // base class

namespace uvo::units {

// Kelvin, degrees Celsius and degrees Fahrenheit, converted by formulas.
// Any pair outside those three units gives the value unchanged.
class TemperatureConverter : public Converter {
 public:
  double DoConvert(double value, int from, int to) const override;
};

}  // namespace uvo::units
