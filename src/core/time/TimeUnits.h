#pragma once
// The units in which durations are entered and shown as plain numbers, their
// texts, and the converter between such numbers and durations.

#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

#include "core/units/EnumText.h"  // base of the unit text table

class COleDateTimeSpan;

namespace uvo {

enum TimeUnits_enum : int {
  TU_SECONDS = 0,
  TU_MINUTES = 1,
  TU_HOURS = 2,
  TU_DAYS = 3,
  TU_WEEKS = 4
};

// "seconds", "minutes", "hours", "days", "weeks"; a value without a text
// reads "seconds" and a text not in the table reads TU_SECONDS.
class TimeUnitsText : public EnumText<TimeUnits_enum> {
 public:
  TimeUnitsText();
};

// Turns numbers in one time unit into another, and numbers into durations
// and back. The factor is seconds per from unit / seconds per to unit, and
// exactly 1 for equal units; conversions only multiply.
class TimeUnitConverter {
 public:
  // Seconds to seconds.
  TimeUnitConverter();
  TimeUnitConverter(TimeUnits_enum fromUnit, TimeUnits_enum toUnit);

  void SetFromUnit(TimeUnits_enum unit);
  void SetToUnit(TimeUnits_enum unit);
  TimeUnits_enum GetFromUnit() const { return m_fromUnit; }
  TimeUnits_enum GetToUnit() const { return m_toUnit; }
  double GetFactor() const { return m_factor; }

  // A number in the from unit as a number in the to unit.
  double Convert(double value) const;

  // The duration as a number in the to unit (the from unit plays no part).
  // The special durations give NaN or an infinity.
  double ToValue(const boost::posix_time::time_duration& duration) const;

  // A number in the from unit as a duration. Makes the to unit days for good
  // (the factor follows). Beyond +/-3,615,897 days: the not-a-date-time
  // duration.
  boost::posix_time::time_duration ToDuration(double value);

 private:
  void ComputeFactor();

  TimeUnits_enum m_fromUnit = TU_SECONDS;
  TimeUnits_enum m_toUnit = TU_SECONDS;
  double m_factor = 1.0;
};

}  // namespace uvo

// 1, 60, 3600, 86400 or 604800. Any other value writes "Error converting
// time units." to the program log and counts as one second.
double tuSecondsPerUnit(uvo::TimeUnits_enum unit);

// The span as a duration (duSpanToDuration); a span that is not valid gives
// the not-a-date-time duration, and so does a NaN day count.
boost::posix_time::time_duration tuDurationFromDays(const COleDateTimeSpan& span);
