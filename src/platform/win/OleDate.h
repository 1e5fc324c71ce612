#pragma once
// OLE Automation dates: the date values of the native date and time controls
// and of the regional date services. A DATE counts days from 1899-12-30 00:00;
// its whole part is the day (negative before that epoch) and its fraction the
// time of day, which is never negative, so -1.25 is 1899-12-29 06:00. Such
// values are not continuous below zero: arithmetic maps them to a continuous
// day count first (OleDateToContinuous).
//
// Locale ids: LOCALE_USER_DEFAULT follows the user's regional setting, which
// is the default QLocale (tests pin it with QLocale::setDefault); every other
// id, and a default QLocale of the C language, gives the fixed C form:
// short date "MM/dd/yyyy", time "HH:mm:ss", English month names.

#include <string>

#include "platform/win/WinDef.h"  // WORD, DWORD, ULONG, HRESULT, WCHAR

using DATE = double;
using LCID = DWORD;

constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

// Flags of VarDateFromStr and VarBstrFromDate.
constexpr ULONG VAR_TIMEVALUEONLY = 0x00000001;
constexpr ULONG VAR_DATEVALUEONLY = 0x00000002;

// Results of VarDateFromStr and VarBstrFromDate; 0 is success.
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday; filled by VariantTimeToSystemTime, ignored on input
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;  // always 0 from VariantTimeToSystemTime, ignored on input
};

// Calendar fields (years 100 to 9999, every field within its range) to a
// DATE. Returns FALSE, leaving *out unchanged, for a field out of range.
INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* out);

// A DATE to calendar fields, rounded to the nearest whole second (a half
// second rounds up, which may carry into the next minute, hour or day).
// Returns FALSE, leaving *time unchanged, outside 100-01-01 to 9999-12-31.
INT VariantTimeToSystemTime(DATE value, SYSTEMTIME* time);

// Reads a date and/or time text in the form of the locale (see above).
// Accepted: a date of three numbers in the locale's order (a leading number
// of three or four digits makes it year, month, day), or a day, a month name
// and a year; a time h:mm or h:mm:ss with an optional AM/PM marker; date and
// time in either order. Whole seconds only: a decimal fraction of the
// seconds is refused. Two-digit years are 20yy, or 19yy when that is more
// than 20 years after the current year. A time alone lies on 1899-12-30, a
// date alone at midnight. With VAR_DATEVALUEONLY the time is dropped, with
// VAR_TIMEVALUEONLY the date. On failure *out is unchanged.
HRESULT VarDateFromStr(const WCHAR* text, LCID lcid, ULONG flags, DATE* out);

// Writes a DATE in the locale's short date form and time form, separated by
// one blank. Without flags a midnight time is left out, and so is the date
// 1899-12-30 when the time is not midnight. VAR_DATEVALUEONLY writes the
// date alone, VAR_TIMEVALUEONLY the time alone.
HRESULT VarBstrFromDate(DATE value, LCID lcid, ULONG flags, std::u16string* out);

namespace win {

// Continuous days from 1899-12-30 00:00 (1899-12-29 06:00 is -0.75) and back.
// A DATE above minus half a second counts as continuous already.
double OleDateToContinuous(DATE value);
DATE ContinuousToOleDate(double days);

// The locale's short-date and time patterns in the format characters of the
// native date-time picker (d, dd, M, MM, MMM, MMMM, y, yy, yyyy, h, hh, H,
// HH, m, mm, s, ss, t, tt; quoted text is literal).
std::string RegionalShortDatePattern(LCID lcid);
std::string RegionalTimePattern(LCID lcid);

}  // namespace win

// A DATE with a status.
class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  explicit COleDateTime(DATE value) : m_dt(value) {}
  // Invalid (value 0) when a field is out of range.
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  operator DATE() const { return m_dt; }  // NOLINT

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;
};

// A continuous, signed number of days with a status. Valid only within
// -3,615,897 to 3,615,897 days: the constructor marks a value outside that
// range invalid.
class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };
  static constexpr double kMaxDays = 3615897.0;

  COleDateTimeSpan() = default;
  explicit COleDateTimeSpan(double days);

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  operator double() const { return m_span; }  // NOLINT

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;
};

// The date moved by the span through the continuous day count; a status
// other than valid on either side gives that status (invalid wins over null).
COleDateTime operator+(const COleDateTime& date, const COleDateTimeSpan& span);
