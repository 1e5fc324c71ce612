#pragma once
// Date-times and durations: reading them from text, writing them with
// patterns or the regional form, and moving them to and from OLE date values.
// Date-times are Boost ptime values (years 1400 to 9999), durations Boost
// time_duration values, both in microseconds; not-a-date-time is what every
// failed reading gives. Day values count days from 1899-12-30 00:00:00.
// Stateless; every function may be called from any thread.

#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

#include "platform/win/OleDate.h"  // COleDateTime, COleDateTimeSpan, LCID, ULONG

// Reads a date and time text, trying in turn: the caller's pattern (when not
// empty), the regional parser (duParseOleDateTime), ISO "yyyy-mm-dd hh:mm:ss",
// a list of 32 fixed patterns and a list of 14 two-digit-year patterns. Texts
// containing "am", "pm", "a.m." or "p.m." in any letter case are refused.
// Not-a-date-time when nothing reads the text.
boost::posix_time::ptime duParseDateTime(const std::string& text, const std::string& pattern);

// Reads the text with the regional parser (VarDateFromStr) into `out`.
// Returns false and leaves `out` unchanged when the text is not read.
// Callers pass flags 0 and LOCALE_USER_DEFAULT.
bool duParseOleDateTime(boost::posix_time::ptime& out, const std::string& text, ULONG flags,
                        LCID lcid);

// Writes the value with a Boost time facet pattern on the classic locale;
// "%#H" and "%#I" write the hour without a leading zero. Special values are
// written as the library names them ("not-a-date-time", "+infinity", ...).
std::string duFormatPtime(const boost::posix_time::ptime& value, const std::string& pattern);

// The local wall-clock time, in whole seconds, written like duFormatPtime.
std::string duFormatNow(const std::string& pattern);

// The value in the regional form (VarBstrFromDate): flags VAR_DATEVALUEONLY
// for the date alone, VAR_TIMEVALUEONLY for the time alone. A null OLE date
// gives "", an invalid one "Invalid DateTime".
std::string duFormatOle(const boost::posix_time::ptime& value, ULONG flags, LCID lcid);

// A special value gives 0.0, status valid; a value the OLE calendar cannot
// hold gives status invalid.
COleDateTime duPtimeToOle(const boost::posix_time::ptime& value);

// A status other than valid gives not-a-date-time; a year below 1400 gives
// 1400-01-01 00:00:00 with an error in the program log.
boost::posix_time::ptime duOleToPtime(const COleDateTime& value);

// Continuous days from 1899-12-30 00:00:00 (1899-12-29 06:00 is -0.75).
// Not-a-date-time gives NaN, the infinities give +/-infinity.
double duPtimeToOleDays(const boost::posix_time::ptime& value);

// Microseconds / 86,400,000,000. Special values as duPtimeToOleDays.
double duDurationToDays(const boost::posix_time::time_duration& value);

// A status other than valid gives the not-a-date-time duration; otherwise
// the span in seconds plus 1.1574074074074e-08 s, truncated toward zero to
// whole microseconds.
boost::posix_time::time_duration duSpanToDuration(const COleDateTimeSpan& span);

// A special value gives 0.0, status valid; a duration beyond +/-3,615,897
// days gives status invalid.
COleDateTimeSpan duDurationToSpan(const boost::posix_time::time_duration& value);

// Gives the value a new date and keeps its time of day. A date the calendar
// refuses stores 1400-01-01 00:00:00 and logs the error.
void duSetDate(boost::posix_time::ptime& value, int year, int month, int day);

// The date plus the time of day taken as a duration, so an hour of 24 or a
// minute of 60 carries over. A date the calendar refuses gives 1400-01-01
// 00:00:00 and logs the error.
boost::posix_time::ptime duMakePtime(int year, int month, int day, int hour, int minute, int second,
                                     int microseconds);

// As duMakePtime with seconds and microseconds both truncated toward zero
// from `seconds`.
boost::posix_time::ptime duMakePtimeReal(int year, int month, int day, int hour, int minute,
                                         double seconds);

// days x 24 + hours, minutes, seconds, microseconds. When any part is
// negative the duration is minus the sum of the parts' magnitudes.
boost::posix_time::time_duration duMakeDuration(int days, int hours, int minutes, int seconds,
                                                int microseconds);

// As duMakeDuration with seconds and microseconds both truncated toward zero
// from `seconds`.
boost::posix_time::time_duration duMakeDurationReal(int days, int hours, int minutes,
                                                    double seconds);

// 1899-12-30 00:00:00: the origin of OLE dates and day values, and the
// initial value of date-times across the program.
boost::posix_time::ptime duMakeOleEpoch();
