#pragma once
// A moment of the program's time axis: absolute (a calendar date-time) or
// relative (a duration from the project's zero time). Comparisons work on day
// values (days from 1899-12-30 00:00:00 for absolute references, the duration
// in days for relative ones) with a tolerance of one millisecond; ordering and
// subtraction refuse references of different kinds, equality just answers
// "not equal". Converting between kinds needs the zero time and is done by
// the time reference converter, not here.

#include <exception>
#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

namespace uvo {

enum ReferenceType_enum : int { RT_ABSOLUTE = 0, RT_RELATIVE = 1 };

class TimeRef {
 public:
  // Ordering, difference or interpolation weight of references of different kinds.
  class InconsistentTypes : public std::exception {
   public:
    const char* what() const noexcept override;
  };
  // The absolute member of a relative reference or the other way round.
  class IncorrectType : public std::exception {
   public:
    const char* what() const noexcept override;
  };

  // Days (one millisecond) within which two day values are equal.
  static constexpr double kTolerance = 1.1574074074074e-08;

  // Relative, zero duration (absolute member 1899-12-30 00:00:00).
  TimeRef();
  explicit TimeRef(const boost::posix_time::ptime& absolute);
  explicit TimeRef(const boost::posix_time::time_duration& relative);

  ReferenceType_enum GetType() const { return m_type; }
  void SetAbsolute(const boost::posix_time::ptime& absolute);
  void SetRelative(const boost::posix_time::time_duration& relative);
  // Throw IncorrectType when the reference is of the other kind.
  boost::posix_time::ptime GetAbsolute() const;
  boost::posix_time::time_duration GetRelative() const;

  // False (true for !=) for different kinds; never throw.
  bool operator==(const TimeRef& other) const;
  bool operator!=(const TimeRef& other) const;
  // Throw InconsistentTypes for different kinds.
  bool operator<(const TimeRef& other) const;
  bool operator>(const TimeRef& other) const;
  bool operator<=(const TimeRef& other) const;
  bool operator>=(const TimeRef& other) const;

  // This minus other; throws InconsistentTypes for different kinds.
  boost::posix_time::time_duration operator-(const TimeRef& other) const;
  // A reference of this kind moved back (or forward) by the duration.
  TimeRef operator-(const boost::posix_time::time_duration& duration) const;
  TimeRef& operator+=(const boost::posix_time::time_duration& duration);

  // "<type> <day value>", e.g. "0 36526.5"; the day value is written with as
  // many digits as reading it back needs.
  std::string ToString() const;
  // Reads an integer and a number. 0 makes an absolute reference from the
  // day value; any other integer a relative one of that many days (the
  // not-a-date-time duration beyond +/-3,615,897 days). Returns false and
  // leaves the reference unchanged when the text does not hold both numbers.
  bool FromString(const std::string& text);

 private:
  double DayValue() const;

  ReferenceType_enum m_type = RT_RELATIVE;
  kyr::ValueBox<boost::posix_time::ptime> m_absolute;
  kyr::ValueBox<boost::posix_time::time_duration> m_relative;
};

}  // namespace uvo

// The weight of the earlier of two bracketing steps for a value at `time`:
// days(later - time) / days(later - earlier), clamped to 0..1 (1 when the
// two steps are equal within the tolerance). Throws
// uvo::TimeRef::InconsistentTypes when the kinds differ.
double trInterpolationWeight(const uvo::TimeRef& earlier, const uvo::TimeRef& later,
                             const uvo::TimeRef& time);
