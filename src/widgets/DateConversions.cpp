#include "widgets/DateConversions.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <exception>
#include <utility>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

namespace {

constexpr int kUnknown = -1;

// The integer value of a text, or kUnknown when it is not a whole number:
// stray words in pasted text must not become a day or a year.
int ReadInt(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : kUnknown;
}

// Cuts an "am" or "pm" suffix off a time part; a "pm" marks the afternoon.
QString CutMeridiem(QString part, bool& afternoon) {
  if (part.endsWith(QLatin1String("am"), Qt::CaseInsensitive)) {
    part.chop(2);
  } else if (part.endsWith(QLatin1String("pm"), Qt::CaseInsensitive)) {
    part.chop(2);
    afternoon = true;
  }
  return part;
}

QDateTime NoDate() { return QDateTime(QDate(kNoDateYear, 1, 1), QTime(12, 0, 0), Qt::LocalTime); }

QDateTime ParseDateTimeImpl(const QString& text, const QString& format) {
  int day = kUnknown;
  int month = kUnknown;
  int year = kUnknown;
  int hour = kUnknown;
  int minute = kUnknown;
  int second = 0;
  bool afternoon = false;

  const int dayAt = format.indexOf(QLatin1Char('d'));
  const int monthAt = format.indexOf(QLatin1String("MM"));
  const bool dayFirst = dayAt >= 0 && (monthAt < 0 || dayAt < monthAt);

  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};

  const QStringList tokens = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& token : tokens) {
    if (token.contains(QLatin1Char(':'))) {
      const QStringList parts = token.split(QLatin1Char(':'));
      // The hour is read before its suffix is cut: "10pm:30" has no hour.
      hour = ReadInt(parts[0]);
      for (int i = 0; i < parts.size(); ++i) {
        const int value = ReadInt(CutMeridiem(parts[i], afternoon));
        if (i == 1) minute = value;
        if (i == 2) second = value < 0 ? 0 : value;
      }
      continue;
    }
    if (token.contains(QLatin1String("pm"), Qt::CaseInsensitive)) {
      afternoon = true;
      continue;
    }
    if (token.contains(QLatin1String("am"), Qt::CaseInsensitive)) continue;

    int monthIndex = -1;
    for (int i = 0; i < 12 && monthIndex < 0; ++i) {
      if (token.contains(QLatin1String(kMonths[i]), Qt::CaseInsensitive)) monthIndex = i;
    }
    if (monthIndex >= 0) {
      month = monthIndex + 1;
      ParseMonthToken(token, QLatin1String(kMonths[monthIndex]), day, year);
      continue;
    }
    if (token.contains(QLatin1Char(','))) {
      day = ReadInt(token.left(token.indexOf(QLatin1Char(','))));
      continue;
    }
    if (token.contains(QLatin1Char('/'))) {
      const QStringList parts = token.split(QLatin1Char('/'));
      int m = month;
      for (int i = 0; i < parts.size() && i < 3; ++i) {
        const int value = ReadInt(parts[i]);
        if (i == 0) (dayFirst ? day : m) = value;
        if (i == 1) (dayFirst ? m : day) = value;
        if (i == 2) year = value;
        // A month above 12 beside a day that could be a month was typed the
        // other way round.
        if (m > 12 && day < 13) std::swap(m, day);
      }
      month = m;
      continue;
    }
    const int value = ReadInt(token);
    if (value < 0) continue;
    if (day == kUnknown) {
      if (value <= 31) {
        day = value;
      } else if (year == kUnknown) {
        year = value;
      }
    } else if (year == kUnknown) {
      year = value;
    }
  }

  if (afternoon && hour >= 0 && hour < 12) hour += 12;
  // Two-digit years: 00 to 15 are this century, 16 to 99 the last one.
  if (year >= 0 && year < 16) {
    year += 2000;
  } else if (year >= 16 && year <= 99) {
    year += 1900;
  }

  QTime time(12, 0, 0);
  if (hour >= 0 && minute >= 0) {
    const QTime typed(hour, minute, second);
    if (typed.isValid()) time = typed;
  }
  if (day == kUnknown || month == kUnknown || year == kUnknown) return NoDate();
  const QDate date(year, month, day);
  if (!date.isValid()) return NoDate();
  return QDateTime(date, time, Qt::LocalTime);
}

}  // namespace

double QDateTimeToJulian(const QDateTime& value) {
  if (!value.isValid()) return 0.0;
  const QDate date = value.date();
  const QTime time = value.time();
  // Julian day number of the civil day, which starts half a day after the
  // Julian day of the same number.
  return static_cast<double>(date.toJulianDay()) - 0.5 + time.hour() / 24.0 +
         (time.minute() + time.second() / 60.0) / 1440.0;
}

QDateTime JulianToQDateTime(double julian) {
  const double v = julian + 0.5;
  const double d = std::floor(v);
  const QDate date = QDate::fromJulianDay(static_cast<qint64>(d));
  const double ms = std::floor((v - d) * 86400.0 * 1000.0 + 0.5);
  // addMSecs wraps at midnight, so a fraction rounding up to a whole day
  // stays on the same date.
  const QTime time = QTime(0, 0).addMSecs(static_cast<int>(ms));
  return QDateTime(date, time, Qt::UTC);
}

QDateTime PtimeToQDateTime(const boost::posix_time::ptime& value) {
  if (value.is_special()) return QDateTime();
  const boost::gregorian::date date = value.date();
  const long long t = value.time_of_day().total_microseconds();
  const int hour = static_cast<int>(t / 3600000000LL);
  const int minute = static_cast<int>((t / 60000000LL) % 60);
  const int second = static_cast<int>((t / 1000000LL) % 60);
  return QDateTime(QDate(date.year(), date.month(), date.day()), QTime(hour, minute, second, 0),
                   Qt::LocalTime);
}

boost::posix_time::ptime QDateTimeToPtime(const QDateTime& value) {
  if (!value.isValid()) return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  const QDate date = value.date();
  const QTime time = value.time();
  if (date.year() < 1400 || date.year() > 9999) {
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  }
  try {
    return boost::posix_time::ptime(
        boost::gregorian::date(static_cast<unsigned short>(date.year()),
                               static_cast<unsigned short>(date.month()),
                               static_cast<unsigned short>(date.day())),
        boost::posix_time::time_duration(time.hour(), time.minute(), time.second()));
  } catch (const std::exception&) {
    // Years a ptime cannot hold (before 1400, after 9999).
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
  }
}

QDateTime ParseDateTime(const QString& text, const QString& format) {
  try {
    return ParseDateTimeImpl(text, format);
  } catch (...) {
    // Pasted text is never a reason to fail the caller.
    return NoDate();
  }
}

void ParseMonthToken(const QString& token, const QString& monthName, int& day, int& year) {
  if (!token.contains(QLatin1Char('-'))) return;
  bool first = true;
  for (const QString& part : token.split(QLatin1Char('-'))) {
    if (part.contains(monthName, Qt::CaseInsensitive)) continue;
    const int value = ReadInt(part);
    if (value < 0) continue;  // empty or not a number: nothing typed there
    if (first) {
      day = value;
      first = false;
    } else {
      year = value;
    }
  }
  if (day >= 32 || (year != kUnknown && year < 32)) std::swap(day, year);
}
