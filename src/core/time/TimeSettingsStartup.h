#pragma once
// The start-up step of the program-wide time: the time preferences choose
// the source of the available times and the display format.

#include <functional>

namespace uvo {

// The values of the profile section "Time_Preferences" that start-up uses.
struct TimePreferences {
  int absoluteDateFormat = 0;        // "AbsoluteDateFormat"; 0 regional
  int absoluteTimeFormat = 0;        // "AbsoluteTimeFormat"; 0 regional
  int relativeFormat = 0;            // "RelativeFormat"
  int availableTimes = 0;            // "AvailableTimes": 0 all items, else active datasets
  int relativeFormatPrecision = -1;  // "RelativeFormatPrecision"; -1 none
};

// Reads the values from the application's profile; a value that is absent
// keeps its default.
TimePreferences ReadTimePreferences();

// The preferences module may install its own reader (an empty function
// restores ReadTimePreferences); returns the one installed before.
using TimePreferencesReader = std::function<TimePreferences()>;
TimePreferencesReader InstallTimePreferencesReader(TimePreferencesReader reader);

}  // namespace uvo

// Called once by the main frame's initialisation: installs the source of the
// available times that "AvailableTimes" chooses and gives the program-wide
// display format the preferred date, time and relative formats. A format
// value outside its table, or a date format and a time format of which
// exactly one is the regional setting, gives the regional date and time (or
// relative format 0) and a warning in the program log.
void gtInitTimeSettings();
