#include "core/time/SpanFormat.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdio>

namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;

// The magnitude in whole seconds, halves rounded up; exact in integers so
// that a value just below a minute or an hour never shows as 60.
std::int64_t RoundedSeconds(const boost::posix_time::time_duration& duration, bool& negative) {
  const std::int64_t micros = duration.total_microseconds();
  negative = micros < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
  return static_cast<std::int64_t>((magnitude + kMicrosPerSecond / 2) / kMicrosPerSecond);
}

std::string SpecialText(const boost::posix_time::time_duration& duration) {
  if (duration.is_pos_infinity()) return "+infinity";
  if (duration.is_neg_infinity()) return "-infinity";
  return "not-a-date-time";
}

std::string TwoDigits(std::int64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
  return buffer;
}

}  // namespace

std::string tmFormatSpan(const boost::posix_time::time_duration& duration,
                         const std::string& pattern) {
  if (duration.is_special()) return SpecialText(duration);
  bool negative = false;
  const std::int64_t total = RoundedSeconds(duration, negative);
  if (total == 0) negative = false;  // no "-0" for what rounds to nothing
  const std::int64_t days = total / 86400;
  const std::int64_t hours = total / 3600 % 24;
  const std::int64_t minutes = total / 60 % 60;
  const std::int64_t seconds = total % 60;

  std::string text;
  text.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char directive = pattern[i + 1];
      if (directive == 'D' || directive == 'H' || directive == 'M' || directive == 'S') {
        switch (directive) {
          case 'D':
            if (negative) text += '-';
            text += std::to_string(days);
            break;
          case 'H':
            text += TwoDigits(hours);
            break;
          case 'M':
            text += TwoDigits(minutes);
            break;
          default:
            text += TwoDigits(seconds);
            break;
        }
        ++i;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

std::int64_t tmWholeHours(const boost::posix_time::time_duration& duration) {
  if (duration.is_special()) return 0;
  bool negative = false;
  const std::int64_t hours = RoundedSeconds(duration, negative) / 3600;
  return negative ? -hours : hours;
}
