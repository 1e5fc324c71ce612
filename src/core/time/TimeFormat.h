#pragma once
// How times are shown: for absolute times a date format and a clock format
// (or the user's regional form), for relative times one of eight duration
// formats with an optional number of decimals. Turns the choice into text
// and into the patterns of the date-time picker and the toolkit widgets.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

#include "core/time/TimeUnits.h"  // the unit of the decimal relative formats

class QDateTime;

namespace uvo {

class TimeRef;

class TimeFormat {
 public:
  // SetAbsDateTimeFormat with exactly one of its two values 0.
  class InconsistentSettings : public std::exception {
   public:
    const char* what() const noexcept override;
  };
  // A format value outside its table met by a pattern or formatting call.
  class UnknownFormat : public std::exception {
   public:
    const char* what() const noexcept override;
  };

  // Pattern parts.
  enum Part : int { PART_DATE_TIME = 0, PART_DATE = 1, PART_TIME = 2 };

  // Regional date and time, relative "days hh:mm:ss", precision unset.
  TimeFormat() = default;

  // Both 0 (regional setting) or both from their tables; exactly one 0
  // throws InconsistentSettings and changes nothing.
  void SetAbsDateTimeFormat(int dateFormat, int timeFormat);
  // Stored as given; the precision (-1 for none) counts only for the
  // decimal formats 4 to 7.
  void SetRelTimeFormat(int format, int precision);

  int GetAbsDateFormat() const { return m_absDateFormat; }
  int GetAbsTimeFormat() const { return m_absTimeFormat; }
  int GetRelTimeFormat() const { return m_relTimeFormat; }
  int GetPrecision() const { return m_precision; }

  // Relative formats 4 to 7.
  static bool IsDecimalFormat(const TimeFormat& format);
  // 4 days, 5 hours, 6 minutes, any other seconds.
  static TimeUnits_enum GetDecimalTimeUnits(const TimeFormat& format);

  // The texts the user picks from, indexed by format value: index 0 of the
  // absolute lists is the regional setting.
  static std::vector<std::string> AbsDateFormatTexts();
  static std::vector<std::string> AbsTimeFormatTexts();
  static std::vector<std::string> RelTimeFormatTexts();

  // Time facet pattern ("%m/%d/%y %#H:%M"); "" with the regional setting.
  std::string GetFacetPattern(int part) const;
  void GetFacetPattern(std::string& pattern, int part) const;
  // Date-time picker pattern ("MM/dd/yy HH:mm"); with the regional setting
  // the user's short-date and time patterns.
  std::string GetPattern(int part) const;
  void GetPattern(std::string& pattern, int part) const;
  // Toolkit date-time pattern ("MM/dd/yy hh:mm"); "" with the regional setting.
  std::string GetQtPattern(int part) const;
  void GetQtPattern(std::string& pattern, int part) const;
  // Picker pattern with callback fields for relative times ("X HH:mm:ss").
  std::string GetRelativePattern() const;
  void GetRelativePattern(std::string& pattern) const;

  // The date-time as text; special values as the library names them.
  std::string FormatTime(const boost::posix_time::ptime& time) const;
  void FormatTime(const boost::posix_time::ptime& time, std::string& text) const;
  // The duration as text in the relative format; special values as the
  // library names them.
  std::string FormatDuration(const boost::posix_time::time_duration& duration) const;
  void FormatDuration(const boost::posix_time::time_duration& duration, std::string& text) const;
  // FormatDuration of a relative reference, FormatTime of an absolute one.
  std::string FormatString(const TimeRef& time) const;
  void FormatString(const TimeRef& time, std::string& text) const;
  // The toolkit's text of the date-time with the toolkit pattern of
  // part 0, or the regional short date-time form with the regional setting.
  std::string FormatQDateTime(const QDateTime& time) const;
  void FormatQDateTime(const QDateTime& time, std::string& text) const;

 private:
  bool IsRegional() const { return m_absDateFormat == 0 || m_absTimeFormat == 0; }

  // Stored as four 32-bit integers in this order.
  std::int32_t m_absDateFormat = 0;
  std::int32_t m_absTimeFormat = 0;
  std::int32_t m_relTimeFormat = 0;
  std::int32_t m_precision = -1;
};

}  // namespace uvo
