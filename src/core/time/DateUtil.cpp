#include "core/time/DateUtil.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "core/diag/UvLog.h"
#include "core/time/detail/DateUtilDetail.h"
#include "platform/win/Cp1252.h"

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

constexpr double kMicrosecondsPerDay = 86400000000.0;
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;

void LogRangeError(int line, const std::exception& e) {
  uvo::UvLog::Instance()->Log(__FILE__, line, uvlog::error, e.what());
}

pt::ptime EarliestPtime() { return pt::ptime(gr::date(1400, 1, 1)); }

// The calendar date; a field out of range throws the library's range error
// (also for values an unsigned short cannot hold).
gr::date CheckedDate(int year, int month, int day) {
  if (year < 0 || year > USHRT_MAX) throw gr::bad_year();
  if (month < 0 || month > USHRT_MAX) throw gr::bad_month();
  if (day < 0 || day > USHRT_MAX) throw gr::bad_day_of_month();
  return gr::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                  static_cast<unsigned short>(day));
}

double SpecialDays(bool notADateTime, bool negative) {
  if (notADateTime) return std::numeric_limits<double>::quiet_NaN();
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The input facet steps over one character of the text for every separator
// of the pattern, whatever that character is. Where it would step over a
// digit, the fields have slipped ("20030102 030405" read with
// "%Y-%m-%d ..." gives October), so such a pattern does not fit the text.
// Follows the facet's reading: numeric fields take their full width of
// digits, month names their letters, "%f" a point and its digits.
bool SeparatorsFit(const std::string& text, const std::string& pattern) {
  std::size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  const auto takeDigits = [&](std::size_t width) {
    for (std::size_t n = 0; n < width && pos < text.size() && IsDigit(text[pos]); ++n) ++pos;
  };
  for (std::size_t i = 0; i < pattern.size() && pos < text.size(); ++i) {
    if (pattern[i] != '%') {
      if (IsDigit(text[pos])) return false;
      ++pos;
      continue;
    }
    if (++i >= pattern.size()) break;
    switch (pattern[i]) {
      case 'Y':
        takeDigits(4);
        break;
      case 'j':
        takeDigits(3);
        break;
      case 'y':
      case 'm':
      case 'd':
      case 'e':
      case 'H':
      case 'M':
      case 'S':
        takeDigits(2);
        break;
      case 'b':
      case 'B':
      case 'a':
      case 'A':
        while (pos < text.size() && IsLetter(text[pos])) ++pos;
        break;
      case 'f':
      case 'F':
      case 's':
        if (pattern[i] == 's') takeDigits(2);
        if (pos < text.size() && text[pos] == '.') {
          ++pos;
          while (pos < text.size() && IsDigit(text[pos])) ++pos;
        }
        break;
      case '%':
        ++pos;
        break;
      default:
        break;
    }
  }
  return true;
}

// time_from_string takes the digits before the first colon as hours, so a
// time written as one run of digits ("030405") would become 30405 hours.
bool IsoTimeFits(const std::string& text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return true;
  std::size_t digits = 0;
  for (std::size_t i = blank + 1; i < text.size() && text[i] != ':' && text[i] != '.'; ++i) {
    if (IsDigit(text[i])) ++digits;
  }
  return digits <= 2;
}

// Reads the text through a fresh stream imbued with the locale; a failed
// read leaves not-a-date-time.
pt::ptime ReadWith(const std::string& text, const std::locale& locale) {
  pt::ptime value(pt::not_a_date_time);
  std::istringstream in(text);
  in.imbue(locale);
  in >> value;
  return value;
}

std::locale InputLocale(const std::locale& base, const std::string& pattern) {
  return std::locale(base, new pt::time_input_facet(pattern));
}

// A value read with a two-digit year lies at most 20 years after the
// current year; later ones belong to the century before.
pt::ptime PivotYear(const pt::ptime& value, int currentYear) {
  const gr::date date = value.date();
  if (date.year() <= currentYear + 20) return value;
  return pt::ptime(gr::date(date.year() - 100, date.month(), date.day()), value.time_of_day());
}

bool HasAmPm(const std::string& padded) {
  std::string lower(padded);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* marker : {"a.m.", "p.m.", "am", "pm"}) {
    if (lower.find(marker) != std::string::npos) return true;
  }
  return false;
}

// strftime of the platform knows no "#" flag; numeric directives written
// with it become the number without leading zeros before the facet runs.
std::string ExpandNoPadFlags(const std::string& pattern, const pt::ptime& value) {
  if (value.is_special() || pattern.find("%#") == std::string::npos) return pattern;
  const gr::date date = value.date();
  const pt::time_duration time = value.time_of_day();
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += "%%";
      ++i;
      continue;
    }
    if (pattern[i + 1] != '#' || i + 2 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    long number = -1;
    const int hours = static_cast<int>(time.hours());
    switch (pattern[i + 2]) {
      case 'd':
        number = date.day();
        break;
      case 'H':
        number = hours;
        break;
      case 'I':
        number = hours % 12 == 0 ? 12 : hours % 12;
        break;
      case 'j':
        number = date.day_of_year();
        break;
      case 'm':
        number = date.month();
        break;
      case 'M':
        number = static_cast<long>(time.minutes());
        break;
      case 'S':
        number = static_cast<long>(time.seconds());
        break;
      case 'y':
        number = date.year() % 100;
        break;
      case 'Y':
        number = date.year();
        break;
      default:
        break;
    }
    if (number < 0) {
      // Any other "#" directive: the flag is dropped.
      out += '%';
      out += pattern[i + 2];
    } else {
      out += std::to_string(number);
    }
    i += 2;
  }
  return out;
}

std::string FormatWith(const pt::ptime& value, const std::string& pattern) {
  std::ostringstream out;
  out.imbue(std::locale(std::locale::classic(),
                        new pt::time_facet(ExpandNoPadFlags(pattern, value).c_str())));
  out << value;
  return out.str();
}

std::locale UserDefaultLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    // The environment names a locale the system lacks.
    return std::locale::classic();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading steps

std::string duPadNumbers(const std::string& text) {
  std::string out = text;
  if (text.find_first_of("0123456789") == std::string::npos) return out;
  std::size_t pos = 0;
  std::size_t lastStart = 0;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  while (true) {
    int n = 0;
    if (in >> n) {
      const long magnitude = std::labs(static_cast<long>(n));
      const std::string digits = std::to_string(magnitude);
      const std::size_t at = out.find(digits, pos);
      if (at == std::string::npos) break;
      pos = at;
      const bool zeroBefore = pos > 0 && out[pos - 1] == '0';
      const bool zeroAfter = pos + 1 < out.size() && out[pos + 1] == '0';
      // The digits after the point of a number that ends a time are a
      // fraction of a second: padding them would change the value.
      bool fraction = false;
      if (pos >= 2 && (out[pos - 1] == '.' || out[pos - 1] == ',') &&
          std::isdigit(static_cast<unsigned char>(out[pos - 2]))) {
        std::size_t k = pos - 2;
        while (k > 0 && std::isdigit(static_cast<unsigned char>(out[k - 1]))) --k;
        fraction = k > 0 && out[k - 1] == ':';
      }
      if (magnitude < 10 && !zeroBefore && !zeroAfter && !fraction) {
        out.insert(pos, 1, '0');
        pos += 2;
      } else {
        pos += digits.size();
      }
      continue;
    }
    if (pos >= out.size()) break;
    const std::size_t next = out.find_first_of("0123456789", pos);
    // A run of digits too long for an int fails at the same place again.
    if (next == std::string::npos || next == lastStart) break;
    lastStart = next;
    pos = next;
    in.clear();
    in.str(out.substr(pos));
  }
  return out;
}

std::string duFacetPatternFromPicker(const std::string& picker) {
  std::string out;
  for (std::size_t i = 0; i < picker.size();) {
    const char c = picker[i];
    if (c == '\'') {
      std::size_t j = i + 1;
      while (j < picker.size()) {
        if (picker[j] == '\'') {
          if (j + 1 < picker.size() && picker[j + 1] == '\'') {
            out += '\'';
            j += 2;
            continue;
          }
          break;
        }
        out += picker[j] == '%' ? std::string("%%") : std::string(1, picker[j]);
        ++j;
      }
      i = j + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < picker.size() && picker[i + run] == c) ++run;
    switch (c) {
      case 'd':
        out += run <= 2 ? "%d" : (run == 3 ? "%a" : "%A");
        break;
      case 'M':
        out += run <= 2 ? "%m" : (run == 3 ? "%b" : "%B");
        break;
      case 'y':
        out += run <= 2 ? "%y" : "%Y";
        break;
      case 'h':
      case 'H':
        out += "%H";
        break;
      case 'm':
        out += "%M";
        break;
      case 's':
        out += "%S";
        break;
      case 't':
        while (!out.empty() && out.back() == ' ') out.pop_back();
        break;
      case '%':
        out += std::string(run * 2, '%');
        break;
      default:
        out += picker.substr(i, run);
    }
    i += run;
  }
  return out;
}

std::vector<duInputPattern> duDateTimePatterns() {
  static const char* const kPatterns[] = {"%Y-%m-%d %H:%M:%S%f",
                                          "%Y/%m/%d %H:%M:%S%f",
                                          "%Y%m%d %H%M%S%f",
                                          "%m/%d/%Y %H:%M:%S%f",
                                          "%m/%d/%Y %H:%M:%S",
                                          "%m-%d-%Y %H:%M:%S%f",
                                          "%d.%m.%Y %H:%M:%S%f",
                                          "%Y-%b-%d %H:%M:%S%f",
                                          "%Y/%b/%d %H:%M:%S%f",
                                          "%Y%b%d %H%M%S%f",
                                          "%b/%d/%Y %H:%M:%S%f",
                                          "%b-%d-%Y %H:%M:%S%f",
                                          "%d.%b.%Y %H:%M:%S%f",
                                          "%Y-%B-%d %H:%M:%S%f",
                                          "%Y/%B/%d %H:%M:%S%f",
                                          "%Y%B%d %H%M%S%f",
                                          "%B/%d/%Y %H:%M:%S%f",
                                          "%B-%d-%Y %H:%M:%S%f",
                                          "%d.%B.%Y %H:%M:%S%f",
                                          "%Y-%m-%d",
                                          "%m/%d/%Y",
                                          "%m-%d-%Y",
                                          "%Y-%b-%d",
                                          "%Y%b%d",
                                          "%b/%d/%Y",
                                          "%b-%d-%Y",
                                          "%Y-%B-%d",
                                          "%Y%B%d",
                                          "%B/%d/%Y",
                                          "%B-%d-%Y"};
  std::vector<duInputPattern> list;
  list.reserve(32);
  const std::locale classic = std::locale::classic();
  for (const char* pattern : kPatterns)
    list.push_back({pattern, InputLocale(classic, pattern), false});
  // "%x %X": the library has no input rule for them (it would read every
  // text as 1400-01-01), so they stand for the locale's own forms.
  // A fraction of the seconds is kept where the text has one.
  const std::string posix = "%m/%d/%y %H:%M:%S%f";
  list.push_back({posix, InputLocale(classic, posix), true});
  const std::string regional =
      duFacetPatternFromPicker(win::RegionalShortDatePattern(LOCALE_USER_DEFAULT)) + " " +
      duFacetPatternFromPicker(win::RegionalTimePattern(LOCALE_USER_DEFAULT));
  list.push_back({regional, InputLocale(UserDefaultLocale(), regional),
                  regional.find("%y") != std::string::npos});
  return list;
}

std::vector<duInputPattern> duShortYearPatterns() {
  static const char* const kPatterns[] = {
      "%d-%B-%y", "%d-%b-%y", "%d/%B/%y", "%d/%b/%y", "%y-%b-%d", "%y%b%d",   "%b/%d/%y",
      "%b-%d-%y", "%y-%B-%d", "%y%B%d",   "%B/%d/%y", "%B-%d-%y", "%m/%d/%y", "%m-%d-%y"};
  std::vector<duInputPattern> list;
  list.reserve(14);
  for (const char* pattern : kPatterns) {
    list.push_back({pattern, InputLocale(std::locale::classic(), pattern), true});
  }
  return list;
}

// ---------------------------------------------------------------------------
// Reading and writing

pt::ptime duParseDateTime(const std::string& text, const std::string& pattern) {
  const std::string padded = duPadNumbers(text);
  // This reader never reads 12-hour clock texts.
  if (HasAmPm(padded)) return pt::ptime(pt::not_a_date_time);

  if (!pattern.empty() && SeparatorsFit(padded, pattern)) {
    const pt::ptime value = ReadWith(padded, InputLocale(std::locale::classic(), pattern));
    if (!value.is_not_a_date_time()) return value;
  }

  pt::ptime value(pt::not_a_date_time);
  if (duParseOleDateTime(value, text, 0, LOCALE_USER_DEFAULT) && !value.is_not_a_date_time())
    return value;

  if (IsoTimeFits(padded)) {
    try {
      value = pt::time_from_string(padded);
      if (!value.is_not_a_date_time()) return value;
    } catch (const std::exception&) {
      // Not this form; the pattern lists follow.
    }
  }

  const int currentYear = static_cast<int>(pt::second_clock::local_time().date().year());
  for (const duInputPattern& entry : duDateTimePatterns()) {
    if (!SeparatorsFit(padded, entry.pattern)) continue;
    value = ReadWith(padded, entry.locale);
    if (!value.is_not_a_date_time()) return entry.shortYear ? PivotYear(value, currentYear) : value;
  }
  for (const duInputPattern& entry : duShortYearPatterns()) {
    if (!SeparatorsFit(padded, entry.pattern)) continue;
    value = ReadWith(padded, entry.locale);
    if (!value.is_not_a_date_time()) return PivotYear(value, currentYear);
  }
  return pt::ptime(pt::not_a_date_time);
}

bool duParseOleDateTime(pt::ptime& out, const std::string& text, ULONG flags, LCID lcid) {
  const std::u16string wide = win::Cp1252ToUtf16(text);
  DATE date = 0.0;
  if (VarDateFromStr(wide.c_str(), lcid, flags, &date) != 0) return false;
  out = duOleToPtime(COleDateTime(date));
  return true;
}

std::string duFormatPtime(const pt::ptime& value, const std::string& pattern) {
  return FormatWith(value, pattern);
}

std::string duFormatNow(const std::string& pattern) {
  return FormatWith(pt::second_clock::local_time(), pattern);
}

std::string duFormatOle(const pt::ptime& value, ULONG flags, LCID lcid) {
  const COleDateTime ole = duPtimeToOle(value);
  if (ole.GetStatus() == COleDateTime::null) return std::string();
  std::u16string text;
  if (ole.GetStatus() != COleDateTime::valid ||
      VarBstrFromDate(ole.m_dt, lcid, flags, &text) != 0) {
    return "Invalid DateTime";
  }
  return win::Utf16ToCp1252(text);
}

// ---------------------------------------------------------------------------
// Conversions

COleDateTime duPtimeToOle(const pt::ptime& value) {
  if (value.is_special()) return COleDateTime(0.0);
  const gr::date date = value.date();
  const pt::time_duration time = value.time_of_day();
  SYSTEMTIME fields{};
  fields.wYear = static_cast<WORD>(date.year());
  fields.wMonth = static_cast<WORD>(date.month());
  fields.wDay = static_cast<WORD>(date.day());
  fields.wHour = static_cast<WORD>(time.hours());
  fields.wMinute = static_cast<WORD>(time.minutes());
  fields.wSecond = static_cast<WORD>(time.seconds());
  COleDateTime result;
  SYSTEMTIME back{};
  if (!SystemTimeToVariantTime(&fields, &result.m_dt) ||
      !VariantTimeToSystemTime(result.m_dt, &back) || back.wYear != fields.wYear ||
      back.wMonth != fields.wMonth || back.wDay != fields.wDay || back.wHour != fields.wHour ||
      back.wMinute != fields.wMinute || back.wSecond != fields.wSecond) {
    COleDateTime bad(0.0);
    bad.SetStatus(COleDateTime::invalid);
    return bad;
  }
  const auto micro = time.fractional_seconds();
  if (micro != 0)
    result = result + COleDateTimeSpan(static_cast<double>(micro) / kMicrosecondsPerDay);
  return result;
}

pt::ptime duOleToPtime(const COleDateTime& value) {
  if (value.GetStatus() != COleDateTime::valid) return pt::ptime(pt::not_a_date_time);
  SYSTEMTIME fields{};
  if (!VariantTimeToSystemTime(value.m_dt, &fields)) return pt::ptime(pt::not_a_date_time);
  // The breakdown rounds to the nearest second; the remainder, taken as a
  // continuous difference, gives back the microseconds on either side.
  std::int64_t micro = 0;
  DATE whole = 0.0;
  if (SystemTimeToVariantTime(&fields, &whole)) {
    const double remainder = win::OleDateToContinuous(value.m_dt) - win::OleDateToContinuous(whole);
    micro = std::llround(remainder * kMicrosecondsPerDay);
  }
  try {
    return pt::ptime(
        gr::date(fields.wYear, fields.wMonth, fields.wDay),
        pt::time_duration(fields.wHour, fields.wMinute, fields.wSecond) + pt::microseconds(micro));
  } catch (const std::out_of_range& e) {
    LogRangeError(__LINE__, e);
    return EarliestPtime();
  }
}

double duPtimeToOleDays(const pt::ptime& value) {
  if (value.is_special()) return SpecialDays(value.is_not_a_date_time(), value.is_neg_infinity());
  return static_cast<double>((value - duMakeOleEpoch()).ticks()) / kMicrosecondsPerDay;
}

double duDurationToDays(const pt::time_duration& value) {
  if (value.is_special()) return SpecialDays(value.is_not_a_date_time(), value.is_negative());
  return static_cast<double>(value.ticks()) / kMicrosecondsPerDay;
}

pt::time_duration duSpanToDuration(const COleDateTimeSpan& span) {
  if (span.GetStatus() != COleDateTimeSpan::valid) return pt::time_duration(pt::not_a_date_time);
  const double x = span.m_span * 86400.0 + 1.1574074074074e-08;
  const double whole = std::trunc(x);
  const double micro = std::trunc((x - whole) * 1e6);
  return pt::seconds(static_cast<long>(whole)) + pt::microseconds(static_cast<std::int64_t>(micro));
}

COleDateTimeSpan duDurationToSpan(const pt::time_duration& value) {
  if (value.is_special()) return COleDateTimeSpan(0.0);
  const std::int64_t ticks = value.ticks();
  const std::int64_t wholeSeconds = ticks / kMicrosecondsPerSecond;
  const std::int64_t hours = wholeSeconds / 3600;
  const std::int64_t minutes = wholeSeconds / 60 % 60;
  const std::int64_t seconds = wholeSeconds % 60;
  const double wholeDays =
      static_cast<double>(hours / 24) + static_cast<double>(hours % 24) / 24.0 +
      static_cast<double>(minutes) / 1440.0 + static_cast<double>(seconds) / 86400.0;
  const double days =
      wholeDays + static_cast<double>(ticks % kMicrosecondsPerSecond) / kMicrosecondsPerDay;
  COleDateTimeSpan span(days);
  if (wholeDays < -COleDateTimeSpan::kMaxDays || wholeDays > COleDateTimeSpan::kMaxDays) {
    span.SetStatus(COleDateTimeSpan::invalid);
  }
  return span;
}

void duSetDate(pt::ptime& value, int year, int month, int day) {
  try {
    const gr::date date = CheckedDate(year, month, day);
    value = pt::ptime(date, value.is_special() ? pt::time_duration() : value.time_of_day());
  } catch (const std::out_of_range& e) {
    LogRangeError(__LINE__, e);
    value = EarliestPtime();
  }
}

pt::ptime duMakePtime(int year, int month, int day, int hour, int minute, int second,
                      int microseconds) {
  try {
    const gr::date date = CheckedDate(year, month, day);
    return pt::ptime(date, pt::time_duration(hour, minute, second, microseconds));
  } catch (const std::out_of_range& e) {
    LogRangeError(__LINE__, e);
    return EarliestPtime();
  }
}

pt::ptime duMakePtimeReal(int year, int month, int day, int hour, int minute, double seconds) {
  const double whole = std::trunc(seconds);
  return duMakePtime(year, month, day, hour, minute, static_cast<int>(whole),
                     static_cast<int>(std::trunc((seconds - whole) * 1e6)));
}

pt::time_duration duMakeDuration(int days, int hours, int minutes, int seconds, int microseconds) {
  const auto allHours = static_cast<std::int32_t>(static_cast<std::int64_t>(days) * 24 + hours);
  return pt::time_duration(allHours, minutes, seconds, microseconds);
}

pt::time_duration duMakeDurationReal(int days, int hours, int minutes, double seconds) {
  const double whole = std::trunc(seconds);
  return duMakeDuration(days, hours, minutes, static_cast<int>(whole),
                        static_cast<int>(std::trunc((seconds - whole) * 1e6)));
}

pt::ptime duMakeOleEpoch() { return pt::ptime(gr::date(1899, 12, 30)); }
