#include "core/time/TimeFormat.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/text/NumberText.h"
#include "core/time/DateUtil.h"
#include "core/time/SpanFormat.h"
#include "core/time/TimeRef.h"
#include "platform/win/Cp1252.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <string_view>

namespace uvo {

namespace {

// One absolute format: the text shown to the user and the patterns made for
// the time facet, the date-time picker and the toolkit widgets.
struct AbsFormat {
  const char* text;
  const char* facet;
  const char* picker;
  const char* toolkit;
};

const char kRegionalText[] = "Regional setting (sets date & time format)";

constexpr std::array<AbsFormat, 7> kDateFormats = {{
    {"mm/dd/yy", "%m/%d/%y", "MM/dd/yy", "MM/dd/yy"},
    {"dd/mm/yy", "%d/%m/%y", "dd/MM/yy", "dd/MM/yy"},
    {"mm/dd/yyyy", "%m/%d/%Y", "MM/dd/yyyy", "MM/dd/yyyy"},
    {"dd/mm/yyyy", "%d/%m/%Y", "dd/MM/yyyy", "dd/MM/yyyy"},
    {"dd-mmm-yy", "%d-%b-%y", "dd-MMM-yy", "dd-MMM-yy"},
    {"dd-mmm-yyyy", "%d-%b-%Y", "dd-MMM-yyyy", "dd-MMM-yyyy"},
    {"mmm dd, yyyy", "%b %d, %Y", "MMM dd, yyyy", "MMM d, yyyy"},
}};

constexpr std::array<AbsFormat, 4> kTimeFormats = {{
    {"hh:mm am/pm", "%#I:%M %p", "hh:mm tt", "h:mm ap"},
    {"HH:mm", "%#H:%M", "HH:mm", "hh:mm"},
    {"hh:mm:ss am/pm", "%#I:%M:%S %p", "hh:mm:ss tt", "h:mm:ss ap"},
    {"HH:mm:ss", "%#H:%M:%S", "HH:mm:ss", "hh:mm:ss"},
}};

struct RelFormat {
  const char* text;
  const char* picker;
};

constexpr std::array<RelFormat, 8> kRelFormats = {{
    {"days hh:mm:ss", "X HH:mm:ss"},
    {"hours:mm:ss", "XX:mm:ss"},
    {"days hh:mm", "X HH:mm"},
    {"hours:mm", "XX:mm"},
    {"days (decimal)", "XXX' days'"},
    {"hours (decimal)", "XXXX' hours'"},
    {"minutes (decimal)", "XXXXX' minutes'"},
    {"seconds", "XXXXXX' seconds'"},
}};

template <std::size_t N>
const AbsFormat& Lookup(const std::array<AbsFormat, N>& table, int value) {
  if (value < 1 || value > static_cast<int>(N)) throw TimeFormat::UnknownFormat();
  return table[static_cast<std::size_t>(value - 1)];
}

std::string Join(const std::string& date, const std::string& time, int part) {
  if (part == TimeFormat::PART_DATE) return date;
  if (part == TimeFormat::PART_TIME) return time;
  return date + " " + time;
}

// The pattern of the chosen column for the part; "" with the regional
// setting. Both values are checked whatever the part.
std::string TablePattern(int date, int time, int part, const char* AbsFormat::*column) {
  if (date == 0 || time == 0) return std::string();
  const AbsFormat& d = Lookup(kDateFormats, date);
  const AbsFormat& t = Lookup(kTimeFormats, time);
  return Join(d.*column, t.*column, part);
}

std::string SpecialText(const boost::posix_time::ptime& time) {
  if (time.is_pos_infinity()) return "+infinity";
  if (time.is_neg_infinity()) return "-infinity";
  return "not-a-date-time";
}

std::string SpecialText(const boost::posix_time::time_duration& duration) {
  if (duration.is_pos_infinity()) return "+infinity";
  if (duration.is_neg_infinity()) return "-infinity";
  return "not-a-date-time";
}

std::vector<std::string> Texts(const char* first, const auto& table) {
  std::vector<std::string> texts;
  if (first) texts.emplace_back(first);
  for (const auto& entry : table) texts.emplace_back(entry.text);
  return texts;
}

}  // namespace

const char* TimeFormat::InconsistentSettings::what() const noexcept {
  return "Inconsistent settings";
}

const char* TimeFormat::UnknownFormat::what() const noexcept {
  return "The display format is for an unknown type.";
}

void TimeFormat::SetAbsDateTimeFormat(int dateFormat, int timeFormat) {
  if ((dateFormat == 0) != (timeFormat == 0)) throw InconsistentSettings();
  m_absDateFormat = dateFormat;
  m_absTimeFormat = timeFormat;
}

void TimeFormat::SetRelTimeFormat(int format, int precision) {
  m_relTimeFormat = format;
  m_precision = precision;
}

bool TimeFormat::IsDecimalFormat(const TimeFormat& format) {
  return format.m_relTimeFormat >= 4 && format.m_relTimeFormat <= 7;
}

TimeUnits_enum TimeFormat::GetDecimalTimeUnits(const TimeFormat& format) {
  switch (format.m_relTimeFormat) {
    case 4:
      return TU_DAYS;
    case 5:
      return TU_HOURS;
    case 6:
      return TU_MINUTES;
    default:
      return TU_SECONDS;
  }
}

std::vector<std::string> TimeFormat::AbsDateFormatTexts() {
  return Texts(kRegionalText, kDateFormats);
}

std::vector<std::string> TimeFormat::AbsTimeFormatTexts() {
  return Texts(kRegionalText, kTimeFormats);
}

std::vector<std::string> TimeFormat::RelTimeFormatTexts() { return Texts(nullptr, kRelFormats); }

std::string TimeFormat::GetFacetPattern(int part) const {
  return TablePattern(m_absDateFormat, m_absTimeFormat, part, &AbsFormat::facet);
}

void TimeFormat::GetFacetPattern(std::string& pattern, int part) const {
  pattern = GetFacetPattern(part);
}

std::string TimeFormat::GetPattern(int part) const {
  if (IsRegional()) {
    return Join(win::RegionalShortDatePattern(LOCALE_USER_DEFAULT),
                win::RegionalTimePattern(LOCALE_USER_DEFAULT), part);
  }
  return TablePattern(m_absDateFormat, m_absTimeFormat, part, &AbsFormat::picker);
}

void TimeFormat::GetPattern(std::string& pattern, int part) const { pattern = GetPattern(part); }

std::string TimeFormat::GetQtPattern(int part) const {
  return TablePattern(m_absDateFormat, m_absTimeFormat, part, &AbsFormat::toolkit);
}

void TimeFormat::GetQtPattern(std::string& pattern, int part) const {
  pattern = GetQtPattern(part);
}

std::string TimeFormat::GetRelativePattern() const {
  std::string pattern;
  GetRelativePattern(pattern);
  return pattern;
}

void TimeFormat::GetRelativePattern(std::string& pattern) const {
  pattern.clear();
  if (m_relTimeFormat < 0 || m_relTimeFormat >= static_cast<int>(kRelFormats.size()))
    throw UnknownFormat();
  pattern = kRelFormats[static_cast<std::size_t>(m_relTimeFormat)].picker;
}

std::string TimeFormat::FormatTime(const boost::posix_time::ptime& time) const {
  const std::string pattern = GetFacetPattern(PART_DATE_TIME);
  if (!pattern.empty()) return duFormatPtime(time, pattern);
  // The regional form would show a special value as the OLE epoch.
  if (time.is_special()) return SpecialText(time);
  std::string timeText = duFormatOle(time, VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT);
  if (timeText.empty()) {
    timeText = duFormatOle(duMakePtimeReal(1899, 12, 30, 0, 0, 0.0), VAR_TIMEVALUEONLY,
                           LOCALE_USER_DEFAULT);
  }
  return duFormatOle(time, VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT) + " " + timeText;
}

void TimeFormat::FormatTime(const boost::posix_time::ptime& time, std::string& text) const {
  text = FormatTime(time);
}

std::string TimeFormat::FormatDuration(const boost::posix_time::time_duration& duration) const {
  if (m_relTimeFormat < 0 || m_relTimeFormat >= static_cast<int>(kRelFormats.size()))
    throw UnknownFormat();
  if (duration.is_special()) return SpecialText(duration);
  switch (m_relTimeFormat) {
    case 0:
      return tmFormatSpan(duration, "%D %H:%M:%S");
    case 2:
      return tmFormatSpan(duration, "%D %H:%M");
    case 1:
    case 3: {
      // The hours carry the sign; a duration that rounds to -0 h still shows it.
      const bool negative = duration.total_microseconds() <= -500000;
      const std::int64_t hours = tmWholeHours(duration);
      const std::string sign = negative ? "-" : "";
      return sign + std::to_string(hours < 0 ? -hours : hours) +
             tmFormatSpan(duration, m_relTimeFormat == 1 ? ":%M:%S" : ":%M");
    }
    default: {
      static constexpr std::array<double, 4> kPerDay = {1.0, 24.0, 24.0 * 60.0, 24.0 * 60.0 * 60.0};
      const double value =
          duDurationToDays(duration) * kPerDay[static_cast<std::size_t>(m_relTimeFormat - 4)];
      return stNumberText(value, m_precision, 15, 0);
    }
  }
}

void TimeFormat::FormatDuration(const boost::posix_time::time_duration& duration,
                                std::string& text) const {
  text = FormatDuration(duration);
}

std::string TimeFormat::FormatString(const TimeRef& time) const {
  if (time.GetType() == RT_RELATIVE) return FormatDuration(time.GetRelative());
  return FormatTime(time.GetAbsolute());
}

void TimeFormat::FormatString(const TimeRef& time, std::string& text) const {
  text = FormatString(time);
}

std::string TimeFormat::FormatQDateTime(const QDateTime& time) const {
  const std::string pattern = GetQtPattern(PART_DATE_TIME);
  // A chosen pattern writes English names, as FormatTime does; only the
  // regional setting follows the user's locale.
  const QString text = pattern.empty()
                           ? QLocale().toString(time, QLocale::ShortFormat)
                           : QLocale::c().toString(time, QString::fromLatin1(pattern.c_str()));
  return win::Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())));
}

void TimeFormat::FormatQDateTime(const QDateTime& time, std::string& text) const {
  text = FormatQDateTime(time);
}

}  // namespace uvo
