#pragma once

#include <vector>

namespace uvo::units {

// Converts values between the units of one unit kind. Converters are shared
// through the registry (StandardConverters.h) and never change after
// construction, so they may be used from any thread.
class Converter {
 public:
  virtual ~Converter() = default;

  // Returns the value unchanged when from equals to, without consulting the
  // converter's data (so also for NaN and for units without a size).
  double Convert(double value, int from, int to) const;

  virtual double DoConvert(double value, int from, int to) const = 0;
};

// A kind whose units are multiples of its base unit (value 0). Each derived
// kind writes the sizes of its units into row 0 and calls BuildTable, after
// which entry [to][from] turns a value in unit `from` into unit `to` with one
// multiplication.
class LinearConverter : public Converter {
 public:
  // A unit outside the table (an "Unknown" value, a negative value) cannot
  // be converted; the value comes back unchanged so no stored data is lost.
  double DoConvert(double value, int from, int to) const override;

 protected:
  LinearConverter();

  // Size of `unit` in base units; row 0 grows with 1.0 to reach the position.
  void SetSize(int unit, double size);
  void BuildTable();

 private:
  std::vector<std::vector<double>> m_table;
};

}  // namespace uvo::units
