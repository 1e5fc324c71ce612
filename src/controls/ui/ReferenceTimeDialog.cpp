#include "controls/ui/ReferenceTimeDialog.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <QLocale>

#include "core/time/DateUtil.h"
#include "platform/win/Cp1252.h"
#include "platform/win/OleDate.h"
#include "platform/win/WinReg.h"

namespace pt = boost::posix_time;

namespace uvo {

CDlgRefTime::CDlgRefTime(const pt::ptime& value, CWnd* parent)
    : CDialogUDAK(kTemplateId, parent), m_value(std::make_unique<pt::ptime>(value)) {}

CDlgRefTime::~CDlgRefTime() = default;

const pt::ptime& CDlgRefTime::Value() const { return *m_value; }

BOOL CDlgRefTime::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  m_date.SubclassDlgItem(kDateId, this);
  m_time.SubclassDlgItem(kTimeId, this);
  if (!m_value->is_special()) {
    const auto date = m_value->date();
    const auto clock = m_value->time_of_day();
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.year());
    st.wMonth = static_cast<WORD>(date.month().as_number());
    st.wDay = static_cast<WORD>(date.day());
    st.wHour = static_cast<WORD>(clock.hours());
    st.wMinute = static_cast<WORD>(clock.minutes());
    st.wSecond = static_cast<WORD>(clock.seconds());
    m_date.SetTime(&st);
    m_time.SetTime(&st);
  }
  return TRUE;
}

void CDlgRefTime::OnOK() {
  // A part that a picker cannot deliver counts as -1, which the calendar
  // refuses; the date helpers then give their documented fallback.
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  SYSTEMTIME st{};
  if (m_date.GetSafeHwnd() && m_date.GetTime(&st) == GDT_VALID) {
    year = st.wYear;
    month = st.wMonth;
    day = st.wDay;
  }
  st = SYSTEMTIME{};
  if (m_time.GetSafeHwnd() && m_time.GetTime(&st) == GDT_VALID) {
    hour = st.wHour;
    minute = st.wMinute;
    second = st.wSecond;
  }
  *m_value = duMakePtime(year, month, day, hour, minute, second, 0);
  CDialogUDAK::OnOK();
}

}  // namespace uvo

void guEditReferenceTime(pt::ptime& t, CWnd* parent) {
  const pt::ptime start = t.is_not_a_date_time() ? pt::second_clock::local_time() : t;
  uvo::CDlgRefTime dialog(start, parent);
  if (dialog.DoModal() == IDOK) t = dialog.Value();
}

int guCurrentDate(int* month, int* day, int* year) {
  const auto today = boost::gregorian::day_clock::local_day();
  if (month) *month = today.month().as_number();
  if (day) *day = today.day();
  if (year) *year = today.year();
  return 1;
}

namespace {

// Fliegel and Van Flandern, integer arithmetic with truncating division.
long JulianDayNumber(long y, long m, long d) {
  const long c = m - 14;
  const long q = c / 12;
  return d + (367 * (c % 12) + 4404) / 12 + 1461 * (y + q + 4800) / 4 -
         3 * ((y + q + 4900) / 100) / 4 - 32075;
}

void CalendarDate(long n, long& year, long& month, long& day) {
  long l = n + 68569;
  const long k = 4 * l / 146097;
  l = l - (146097 * k + 3) / 4;
  const long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long j = 80 * l / 2447;
  day = l - 2447 * j / 80;
  l = j / 11;
  month = j + 2 - 12 * l;
  year = 100 * (k - 49) + i + l;
}

}  // namespace

bool guJulianDate(bool toJulian, double* julian, pt::ptime& t) {
  if (!julian) return false;
  if (toJulian) {
    if (t.is_special()) return false;
    const auto date = t.date();
    *julian =
        static_cast<double>(JulianDayNumber(date.year(), date.month().as_number(), date.day())) +
        static_cast<double>(t.time_of_day().hours()) / 24.0;
    return true;
  }
  const double value = *julian;
  if (!std::isfinite(value)) return false;
  const double whole = std::trunc(value);
  const long hour = std::lround((value - whole) * 24.0);  // half away from zero
  long year = 0, month = 0, day = 0;
  CalendarDate(static_cast<long>(whole), year, month, day);
  int minute = 0, second = 0;
  if (!t.is_special()) {
    minute = static_cast<int>(t.time_of_day().minutes());
    second = static_cast<int>(t.time_of_day().seconds());
  }
  // An hour of 24 carries into the next day.
  t = duMakePtime(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                  static_cast<int>(hour), minute, second, 0);
  return true;
}

std::string guShortDatePattern() {
  std::string pattern;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\International", 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    std::vector<BYTE> buffer(256);
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD type = 0;
    if (RegQueryValueEx(key, "sShortDate", nullptr, &type, buffer.data(), &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
      pattern.assign(reinterpret_cast<const char*>(buffer.data()), size);
      pattern = pattern.c_str();  // drop the terminator and anything after it
    }
    RegCloseKey(key);
  }
  if (pattern.empty()) pattern = win::RegionalShortDatePattern(LOCALE_USER_DEFAULT);
  if (pattern.empty()) pattern = "M/d/yyyy";
  if (pattern.find("yyyy") == std::string::npos) {
    const auto at = pattern.find("yy");
    if (at != std::string::npos) pattern.replace(at, 2, "yyyy");
  }
  return pattern;
}

namespace {

std::string PaddedDateNumber(long value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld", width, value);
  return text;
}

std::string RegionalText(const QString& text) { return win::Utf16ToCp1252(text.toStdU16String()); }

}  // namespace

std::string guFormatPickerPattern(const pt::ptime& t, const std::string& pattern) {
  if (t.is_special()) return {};
  const auto date = t.date();
  const auto clock = t.time_of_day();
  const QLocale locale;
  const long hour = clock.hours();
  const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      // Quoted text; '' inside or outside quotes is one quote.
      std::size_t j = i + 1;
      if (j < pattern.size() && pattern[j] == '\'') {
        out += '\'';
        i = j + 1;
        continue;
      }
      while (j < pattern.size()) {
        if (pattern[j] == '\'') {
          if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
            out += '\'';
            j += 2;
            continue;
          }
          break;
        }
        out += pattern[j++];
      }
      i = j + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'd':
        if (run == 1)
          out += PaddedDateNumber(date.day(), 1);
        else if (run == 2)
          out += PaddedDateNumber(date.day(), 2);
        else
          out += RegionalText(locale.dayName(
              date.day_of_week().as_number() == 0 ? 7 : date.day_of_week().as_number(),
              run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
        break;
      case 'M':
        if (run <= 2)
          out += PaddedDateNumber(date.month().as_number(), static_cast<int>(run));
        else
          out += RegionalText(locale.monthName(
              date.month().as_number(), run == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
        break;
      case 'y':
        if (run == 1)
          out += PaddedDateNumber(date.year() % 100, 1);
        else if (run == 2)
          out += PaddedDateNumber(date.year() % 100, 2);
        else
          out += PaddedDateNumber(date.year(), 4);
        break;
      case 'h':
        out += PaddedDateNumber(hour12, run >= 2 ? 2 : 1);
        break;
      case 'H':
        out += PaddedDateNumber(hour, run >= 2 ? 2 : 1);
        break;
      case 'm':
        out += PaddedDateNumber(clock.minutes(), run >= 2 ? 2 : 1);
        break;
      case 's':
        out += PaddedDateNumber(clock.seconds(), run >= 2 ? 2 : 1);
        break;
      case 't': {
        const std::string marker = RegionalText(hour < 12 ? locale.amText() : locale.pmText());
        out += run == 1 ? marker.substr(0, 1) : marker;
        break;
      }
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

std::string guDateTimeString(const pt::ptime* t, int parts) {
  if (!t || t->is_special()) return {};
  std::string text;
  if (parts & 1) text = guFormatPickerPattern(*t, guShortDatePattern());
  if (parts & 2) {
    if (parts & 1) text += ' ';
    text += guFormatPickerPattern(*t, win::RegionalTimePattern(LOCALE_USER_DEFAULT));
  }
  return text;
}

CString guDateTimeText(const pt::ptime* t, int parts) {
  return CString(guDateTimeString(t, parts));
}
