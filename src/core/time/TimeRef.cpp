#include "core/time/TimeRef.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/time/DateUtil.h"

namespace pt = boost::posix_time;

namespace uvo {

const char* TimeRef::InconsistentTypes::what() const noexcept {
  return "The time reference types are inconsistent.";
}

const char* TimeRef::IncorrectType::what() const noexcept {
  return "The time reference type is incorrect.";
}

TimeRef::TimeRef() : m_absolute(duMakeOleEpoch()), m_relative(pt::time_duration(0, 0, 0)) {}

TimeRef::TimeRef(const pt::ptime& absolute)
    : m_type(RT_ABSOLUTE), m_absolute(absolute), m_relative(pt::time_duration(0, 0, 0)) {}

TimeRef::TimeRef(const pt::time_duration& relative)
    : m_type(RT_RELATIVE), m_absolute(duMakeOleEpoch()), m_relative(relative) {}

void TimeRef::SetAbsolute(const pt::ptime& absolute) {
  m_type = RT_ABSOLUTE;
  m_absolute = absolute;
}

void TimeRef::SetRelative(const pt::time_duration& relative) {
  m_type = RT_RELATIVE;
  m_relative = relative;
}

pt::ptime TimeRef::GetAbsolute() const {
  if (m_type != RT_ABSOLUTE) throw IncorrectType();
  return m_absolute;
}

pt::time_duration TimeRef::GetRelative() const {
  if (m_type != RT_RELATIVE) throw IncorrectType();
  return m_relative;
}

double TimeRef::DayValue() const {
  return m_type == RT_ABSOLUTE ? duPtimeToOleDays(m_absolute) : duDurationToDays(m_relative);
}

bool TimeRef::operator==(const TimeRef& other) const {
  return m_type == other.m_type && std::fabs(DayValue() - other.DayValue()) <= kTolerance;
}

bool TimeRef::operator!=(const TimeRef& other) const {
  return m_type != other.m_type || std::fabs(DayValue() - other.DayValue()) > kTolerance;
}

bool TimeRef::operator<(const TimeRef& other) const {
  if (m_type != other.m_type) throw InconsistentTypes();
  return other.DayValue() - DayValue() > kTolerance;
}

bool TimeRef::operator>(const TimeRef& other) const {
  if (m_type != other.m_type) throw InconsistentTypes();
  return DayValue() - other.DayValue() > kTolerance;
}

bool TimeRef::operator<=(const TimeRef& other) const { return !(*this > other); }

bool TimeRef::operator>=(const TimeRef& other) const { return !(*this < other); }

pt::time_duration TimeRef::operator-(const TimeRef& other) const {
  if (m_type != other.m_type) throw InconsistentTypes();
  return m_type == RT_ABSOLUTE ? m_absolute.Get() - other.m_absolute.Get()
                               : m_relative.Get() - other.m_relative.Get();
}

TimeRef TimeRef::operator-(const pt::time_duration& duration) const {
  TimeRef result(*this);
  if (m_type == RT_ABSOLUTE) {
    result.m_absolute = m_absolute.Get() - duration;
  } else {
    result.m_relative = m_relative.Get() - duration;
  }
  return result;
}

TimeRef& TimeRef::operator+=(const pt::time_duration& duration) {
  if (m_type == RT_ABSOLUTE) {
    m_absolute = m_absolute.Get() + duration;
  } else {
    m_relative = m_relative.Get() + duration;
  }
  return *this;
}

std::string TimeRef::ToString() const {
  // The shortest text that reads back as the same double: six significant
  // digits would keep an absolute time only to about a tenth of a day.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, DayValue());
  return std::to_string(static_cast<int>(m_type)) + " " + std::string(buffer, result.ptr);
}

bool TimeRef::FromString(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  std::string typeText;
  std::string number;
  if (!(in >> typeText >> number)) return false;
  int type = 0;
  const auto typeResult = std::from_chars(typeText.data(), typeText.data() + typeText.size(), type);
  if (typeResult.ec != std::errc() || typeResult.ptr != typeText.data() + typeText.size())
    return false;
  // Locale-free; also takes "nan" and "inf", which ToString writes for
  // special values.
  const char* first = number.c_str();
  const char* last = first + number.size();
  if (*first == '+') ++first;
  double days = 0.0;
  const auto result = std::from_chars(first, last, days);
  if (result.ec != std::errc() || result.ptr != last) return false;
  if (type == RT_ABSOLUTE) {
    // The text holds a continuous day count (ToString writes one); before
    // 1899-12-30 it differs from an OLE date, so it is mapped to one first.
    COleDateTime date(win::ContinuousToOleDate(days));
    if (!std::isfinite(days)) date.SetStatus(COleDateTime::invalid);
    SetAbsolute(duOleToPtime(date));
  } else {
    SetRelative(duSpanToDuration(COleDateTimeSpan(days)));
  }
  return true;
}

}  // namespace uvo

double trInterpolationWeight(const uvo::TimeRef& earlier, const uvo::TimeRef& later,
                             const uvo::TimeRef& time) {
  const double interval = duDurationToDays(later - earlier);
  const double remaining = duDurationToDays(later - time);
  if (std::fabs(interval) <= uvo::TimeRef::kTolerance) return 1.0;
  return std::clamp(remaining / interval, 0.0, 1.0);
}
