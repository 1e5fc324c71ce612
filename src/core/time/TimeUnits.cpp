#include "core/time/TimeUnits.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/diag/UvLog.h"
#include "core/time/DateUtil.h"

#include <cmath>

namespace uvo {

TimeUnitsText::TimeUnitsText() {
  Add(TU_SECONDS, "seconds");
  Add(TU_MINUTES, "minutes");
  Add(TU_HOURS, "hours");
  Add(TU_DAYS, "days");
  Add(TU_WEEKS, "weeks");
  SetUnknown(TU_SECONDS);
}

TimeUnitConverter::TimeUnitConverter() = default;

TimeUnitConverter::TimeUnitConverter(TimeUnits_enum fromUnit, TimeUnits_enum toUnit)
    : m_fromUnit(fromUnit), m_toUnit(toUnit) {
  ComputeFactor();
}

void TimeUnitConverter::SetFromUnit(TimeUnits_enum unit) {
  m_fromUnit = unit;
  ComputeFactor();
}

void TimeUnitConverter::SetToUnit(TimeUnits_enum unit) {
  m_toUnit = unit;
  ComputeFactor();
}

void TimeUnitConverter::ComputeFactor() {
  m_factor =
      m_fromUnit == m_toUnit ? 1.0 : tuSecondsPerUnit(m_fromUnit) / tuSecondsPerUnit(m_toUnit);
}

double TimeUnitConverter::Convert(double value) const {
  return m_fromUnit == m_toUnit ? value : m_factor * value;
}

double TimeUnitConverter::ToValue(const boost::posix_time::time_duration& duration) const {
  if (m_toUnit == TU_DAYS) return duDurationToDays(duration);
  if (duration.is_special())
    return duDurationToDays(duration) * 86400.0 / tuSecondsPerUnit(m_toUnit);
  // One rounding from the exact microsecond count, so whole steps of a unit
  // come back as the numbers they were made from.
  return static_cast<double>(duration.total_microseconds()) / (1e6 * tuSecondsPerUnit(m_toUnit));
}

boost::posix_time::time_duration TimeUnitConverter::ToDuration(double value) {
  m_toUnit = TU_DAYS;
  m_factor = m_fromUnit == TU_DAYS ? 1.0 : tuSecondsPerUnit(m_fromUnit) / 86400.0;
  // The span constructor marks a day count beyond its range invalid.
  return tuDurationFromDays(COleDateTimeSpan(m_factor * value));
}

}  // namespace uvo

double tuSecondsPerUnit(uvo::TimeUnits_enum unit) {
  switch (unit) {
    case uvo::TU_SECONDS:
      return 1.0;
    case uvo::TU_MINUTES:
      return 60.0;
    case uvo::TU_HOURS:
      return 3600.0;
    case uvo::TU_DAYS:
      return 86400.0;
    case uvo::TU_WEEKS:
      return 604800.0;
  }
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, "Error converting time units.");
  return 1.0;
}

boost::posix_time::time_duration tuDurationFromDays(const COleDateTimeSpan& span) {
  // A NaN day count is no time at all, whatever its status says.
  if (std::isnan(static_cast<double>(span))) {
    return boost::posix_time::time_duration(boost::posix_time::not_a_date_time);
  }
  return duSpanToDuration(span);
}
