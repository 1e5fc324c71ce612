#pragma once
// Conversions between the toolkit's date-times, Julian days and the data
// model's ptime values, and a tolerant reader of dates typed as free text.

#include <QDateTime>
#include <QString>

namespace boost::posix_time {
class ptime;
}  // namespace boost::posix_time

// Julian day of the value, the time of day as fraction (seconds kept, parts
// of a second dropped). An invalid value gives 0.
double QDateTimeToJulian(const QDateTime& value);

// The UTC date-time of a Julian day, rounded to the millisecond. A fraction
// that rounds up to a whole day gives midnight of the same date.
QDateTime JulianToQDateTime(double julian);

// The same calendar date and time, whole seconds, in local time. A special
// value (no date, infinity) gives an invalid date-time.
QDateTime PtimeToQDateTime(const boost::posix_time::ptime& value);

// The same calendar date and time with whole seconds; an invalid value, or
// one outside the range a ptime can hold, gives not_a_date_time.
boost::posix_time::ptime QDateTimeToPtime(const QDateTime& value);

// Year of the date that ParseDateTime gives when the text holds no complete
// date (1 January of this year).
constexpr int kNoDateYear = -999;

// Reads a date and time from free text such as "15-Jan-2010", "Jan 15, 2010
// 10:30pm" or "25/12/2010 08:00". The display format decides whether a
// numeric date "a/b/c" is read day first (its "d" comes before its "MM").
// Without hour and minute the time is 12:00:00. Without a day, month and
// year (or with an impossible date) the result is 1 January kNoDateYear.
// Never throws.
QDateTime ParseDateTime(const QString& text, const QString& format);

// Reads the day and year from the "-"-separated parts of a token that holds
// the month name (such as "15-Jan-2010" or "2010-Jan-15"): the first numeric
// part is the day, later ones the year. When the day is 32 or more, or a
// known year is below 32, the two are swapped. A token without "-" changes
// nothing. Unknown values are -1.
void ParseMonthToken(const QString& token, const QString& monthName, int& day, int& year);
