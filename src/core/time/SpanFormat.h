#pragma once
// Durations as day-and-clock text, shared by the relative time display
// formats and the model interfaces that write elapsed times.

#include <cstdint>
#include <string>

namespace boost::posix_time {
class time_duration;
}

// The duration rounded to the nearest second (halves away from zero) with
// %D (whole days), %H (hours 00 to 23), %M and %S (two-digit minutes and
// seconds) expanded; every other character is copied. A negative duration
// writes its magnitude, with a "-" before each %D. The special values give
// "not-a-date-time", "+infinity" and "-infinity" whatever the pattern.
std::string tmFormatSpan(const boost::posix_time::time_duration& duration,
                         const std::string& pattern);

// The whole hours of the duration once rounded to the nearest second
// (halves away from zero), truncated toward zero: 59:59.5 gives 1, -1:30
// gives -1. 0 for the special values.
std::int64_t tmWholeHours(const boost::posix_time::time_duration& duration);
