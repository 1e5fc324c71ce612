#include "core/time/TimeSettingsStartup.h"

#include "core/diag/UvLog.h"
#include "core/settings/SettingsValues.h"
#include "core/time/AvailTimeSources.h"
#include "core/time/AvailTimes.h"
#include "core/time/GlobalTime.h"
#include "core/time/TimeFormat.h"

#include <memory>
#include <utility>

namespace uvo {

namespace {

constexpr const char* kSection = "Time_Preferences";

TimePreferencesReader& Reader() {
  static TimePreferencesReader reader = ReadTimePreferences;
  return reader;
}

bool InTable(int value, std::size_t size) {
  return value >= 0 && static_cast<std::size_t>(value) < size;
}

void Warn(const std::string& message) {
  UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, message);
}

}  // namespace

TimePreferences ReadTimePreferences() {
  TimePreferences prefs;
  stgIoInt(kSection, "AbsoluteDateFormat", &prefs.absoluteDateFormat, false, true);
  stgIoInt(kSection, "AbsoluteTimeFormat", &prefs.absoluteTimeFormat, false, true);
  stgIoInt(kSection, "RelativeFormat", &prefs.relativeFormat, false, true);
  stgIoInt(kSection, "AvailableTimes", &prefs.availableTimes, false, true);
  stgIoInt(kSection, "RelativeFormatPrecision", &prefs.relativeFormatPrecision, false, true);
  return prefs;
}

TimePreferencesReader InstallTimePreferencesReader(TimePreferencesReader reader) {
  if (!reader) reader = ReadTimePreferences;
  return std::exchange(Reader(), std::move(reader));
}

}  // namespace uvo

void gtInitTimeSettings() {
  const uvo::TimePreferences prefs = uvo::Reader()();

  if (prefs.availableTimes == 0) {
    gtGetAvailTimes()->SetSource(std::make_shared<uvo::AvailTimeSourcesTreeAll>());
  } else {
    gtGetAvailTimes()->SetSource(std::make_shared<uvo::AvailTimeSourcesItrTree>());
  }

  const auto global = gtGetGlobalTime();
  uvo::TimeFormat format = global->GetTimeFormat();

  // A stored value the tables do not know would make every later formatting
  // fail, so it falls back to the regional form.
  const bool datesKnown =
      uvo::InTable(prefs.absoluteDateFormat, uvo::TimeFormat::AbsDateFormatTexts().size()) &&
      uvo::InTable(prefs.absoluteTimeFormat, uvo::TimeFormat::AbsTimeFormatTexts().size());
  try {
    if (!datesKnown) throw uvo::TimeFormat::InconsistentSettings();
    format.SetAbsDateTimeFormat(prefs.absoluteDateFormat, prefs.absoluteTimeFormat);
  } catch (const uvo::TimeFormat::InconsistentSettings&) {
    uvo::Warn("The time preferences hold date format " + std::to_string(prefs.absoluteDateFormat) +
              " with time format " + std::to_string(prefs.absoluteTimeFormat) +
              "; the regional date and time are used.");
    format.SetAbsDateTimeFormat(0, 0);
  }

  int relative = prefs.relativeFormat;
  if (!uvo::InTable(relative, uvo::TimeFormat::RelTimeFormatTexts().size())) {
    uvo::Warn("The time preferences hold relative format " + std::to_string(relative) + "; \"" +
              uvo::TimeFormat::RelTimeFormatTexts().front() + "\" is used.");
    relative = 0;
  }
  format.SetRelTimeFormat(relative, prefs.relativeFormatPrecision);
  global->SetTimeFormat(format);
}
