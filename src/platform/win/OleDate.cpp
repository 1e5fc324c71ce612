#include "platform/win/OleDate.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/win/Cp1252.h"

namespace {

// Half a second in days: OLE values above minus this count as continuous.
constexpr double kHalfSecondDays = 5.787037037037037e-6;

// Day numbers of 1899-12-30, 0100-01-01 and 10000-01-01 from 1970-01-01.
constexpr std::int64_t kEpochDay = -25569;
constexpr double kMinDate = -657434.0;  // 0100-01-01 00:00:00
constexpr double kMaxDate = 2958466.0;  // 10000-01-01 00:00:00, excluded

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second) {
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

DATE MakeDate(int year, int month, int day, int hour, int minute, int second) {
  const double days = static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDay);
  const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  return days >= 0.0 ? days + time : days - time;
}

// ---------------------------------------------------------------------------
// Locale forms

const char* const kEnglishMonths[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
const char* const kEnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

struct Form {
  bool regional = false;
  QLocale locale = QLocale::c();
  QString datePattern = QStringLiteral("MM/dd/yyyy");
  QString timePattern = QStringLiteral("HH:mm:ss");

  QString MonthName(int month, bool shortName) const {
    if (!regional) {
      const QString name = QString::fromLatin1(kEnglishMonths[month - 1]);
      return shortName ? name.left(3) : name;
    }
    return locale.monthName(month, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
  }
  QString DayName(int dayOfWeek, bool shortName) const {
    if (!regional) {
      const QString name = QString::fromLatin1(kEnglishDays[dayOfWeek]);
      return shortName ? name.left(3) : name;
    }
    // QLocale counts Monday as 1 and Sunday as 7.
    const int qtDay = dayOfWeek == 0 ? 7 : dayOfWeek;
    return locale.dayName(qtDay, shortName ? QLocale::ShortFormat : QLocale::LongFormat);
  }
  QString AmText() const { return regional ? locale.amText() : QStringLiteral("AM"); }
  QString PmText() const { return regional ? locale.pmText() : QStringLiteral("PM"); }
};

// A toolkit date or time format in the picker's format characters: the hour
// letters follow the presence of an AM/PM marker, time zones and
// milliseconds are dropped.
QString PickerFromQtFormat(const QString& qt) {
  bool twelveHour = false;
  for (int i = 0; i < qt.size(); ++i) {
    if (qt[i] == '\'') {
      for (++i; i < qt.size() && qt[i] != '\''; ++i) {
      }
    } else if (qt[i] == 'a' || qt[i] == 'A') {
      twelveHour = true;
    }
  }
  QString out;
  for (int i = 0; i < qt.size();) {
    const QChar c = qt[i];
    if (c == '\'') {
      int j = i + 1;
      while (j < qt.size()) {
        if (qt[j] == '\'') {
          if (j + 1 < qt.size() && qt[j + 1] == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      out += qt.mid(i, j - i + 1);
      i = j + 1;
      continue;
    }
    int run = 1;
    while (i + run < qt.size() && qt[i + run] == c) ++run;
    switch (c.unicode()) {
      case 'h':
      case 'H':
        out += QString(std::min(run, 2), QChar(twelveHour ? 'h' : 'H'));
        break;
      case 'a':
      case 'A':
        out += QStringLiteral("tt");
        if (i + run < qt.size() && (qt[i + run] == 'p' || qt[i + run] == 'P')) ++run;
        break;
      case 't':
      case 'z':
        break;
      default:
        out += qt.mid(i, run);
    }
    i += run;
  }
  out = out.simplified();
  while (out.endsWith('.') || out.endsWith(',')) out.chop(1);
  return out;
}

Form FormFor(LCID lcid) {
  Form form;
  if (lcid != LOCALE_USER_DEFAULT) return form;
  const QLocale locale;
  if (locale.language() == QLocale::C) return form;
  form.regional = true;
  form.locale = locale;
  form.datePattern = PickerFromQtFormat(locale.dateFormat(QLocale::ShortFormat));
  form.timePattern = PickerFromQtFormat(locale.timeFormat(QLocale::LongFormat));
  return form;
}

// ---------------------------------------------------------------------------
// Writing

QString Padded(int value, int width) {
  return QStringLiteral("%1").arg(value, width, 10, QChar('0'));
}

QString FormatPicker(const QString& pattern, const SYSTEMTIME& t, const Form& form) {
  QString out;
  for (int i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (c == '\'') {
      int j = i + 1;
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
    int run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    const int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (c.unicode()) {
      case 'd':
        if (run <= 2) {
          out += Padded(t.wDay, run);
        } else {
          out += form.DayName(t.wDayOfWeek, run == 3);
        }
        break;
      case 'M':
        if (run <= 2) {
          out += Padded(t.wMonth, run);
        } else {
          out += form.MonthName(t.wMonth, run == 3);
        }
        break;
      case 'y':
        if (run <= 2) {
          out += Padded(t.wYear % 100, run);
        } else {
          out += Padded(t.wYear, 4);
        }
        break;
      case 'h':
        out += Padded(hour12, std::min(run, 2));
        break;
      case 'H':
        out += Padded(t.wHour, std::min(run, 2));
        break;
      case 'm':
        out += Padded(t.wMinute, std::min(run, 2));
        break;
      case 's':
        out += Padded(t.wSecond, std::min(run, 2));
        break;
      case 't': {
        const QString marker = t.wHour < 12 ? form.AmText() : form.PmText();
        out += run == 1 ? marker.left(1) : marker;
        break;
      }
      default:
        out += pattern.mid(i, run);
    }
    i += run;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Reading

struct Token {
  enum Kind { Number, Word, Separator } kind;
  QString text;
};

bool IsAsciiDigit(QChar c) { return c >= '0' && c <= '9'; }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString WithoutDot(QString name) {
  while (name.endsWith('.')) name.chop(1);
  return name;
}

// 1 to 12 for a full or abbreviated month name of the form or in English, else 0.
int MonthOfWord(const QString& word, const Form& form) {
  for (int m = 1; m <= 12; ++m) {
    const QString english = QString::fromLatin1(kEnglishMonths[m - 1]);
    if (SameText(word, english) || SameText(word, english.left(3))) return m;
    if (form.regional) {
      for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        if (SameText(word, WithoutDot(form.locale.monthName(m, format))) ||
            SameText(word, WithoutDot(form.locale.standaloneMonthName(m, format)))) {
          return m;
        }
      }
    }
  }
  return 0;
}

// 1 for AM, 2 for PM, 0 for any other word.
int MarkerOfWord(const QString& word, const Form& form) {
  if (SameText(word, QStringLiteral("AM")) || SameText(word, WithoutDot(form.AmText()))) return 1;
  if (SameText(word, QStringLiteral("PM")) || SameText(word, WithoutDot(form.PmText()))) return 2;
  return 0;
}

bool Tokenize(const QString& text, std::vector<Token>& tokens) {
  for (int i = 0; i < text.size();) {
    const QChar c = text[i];
    int j = i + 1;
    if (IsAsciiDigit(c)) {
      while (j < text.size() && IsAsciiDigit(text[j])) ++j;
      tokens.push_back({Token::Number, text.mid(i, j - i)});
    } else if (c.isLetter()) {
      while (j < text.size() && text[j].isLetter()) ++j;
      tokens.push_back({Token::Word, text.mid(i, j - i)});
    } else if (c.isSpace()) {
      while (j < text.size() && text[j].isSpace()) ++j;
      tokens.push_back({Token::Separator, QStringLiteral(" ")});
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ':') {
      tokens.push_back({Token::Separator, QString(c)});
    } else {
      return false;
    }
    i = j;
  }
  return true;
}

int CurrentYear() { return QDate::currentDate().year(); }

// A year of one or two digits: 20yy, or 19yy when that lies more than 20
// years after the current year.
int FullYear(const QString& digits) {
  const int value = digits.toInt();
  if (digits.size() > 2) return value;
  const int year = 2000 + value;
  return year <= CurrentYear() + 20 ? year : year - 100;
}

enum class Order { MDY, DMY, YMD };

Order OrderOf(const QString& datePattern) {
  int d = -1, m = -1, y = -1;
  for (int i = 0; i < datePattern.size(); ++i) {
    const QChar c = datePattern[i];
    if (c == '\'') {
      for (++i; i < datePattern.size() && datePattern[i] != '\''; ++i) {
      }
      continue;
    }
    if (c == 'd' && d < 0) d = i;
    if (c == 'M' && m < 0) m = i;
    if (c == 'y' && y < 0) y = i;
  }
  if (y >= 0 && y < m && y < d) return Order::YMD;
  if (d >= 0 && d < m) return Order::DMY;
  return Order::MDY;
}

struct Parsed {
  bool hasDate = false;
  bool hasTime = false;
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

bool ParseTime(std::vector<Token>& tokens, const Form& form, Parsed& out) {
  // Find the one group "n:n" or "n:n:n".
  std::size_t start = tokens.size();
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind == Token::Number && tokens[i + 1].text == ":" &&
        tokens[i + 2].kind == Token::Number) {
      start = i;
      break;
    }
  }
  if (start == tokens.size()) {
    for (const Token& t : tokens) {
      if (t.text == ":" || (t.kind == Token::Word && MarkerOfWord(t.text, form) != 0)) return false;
    }
    return true;
  }
  std::vector<int> fields;
  std::size_t end = start;
  while (true) {
    if (tokens[end].text.size() > 2) return false;
    fields.push_back(tokens[end].text.toInt());
    ++end;
    if (end + 1 < tokens.size() && tokens[end].text == ":" &&
        tokens[end + 1].kind == Token::Number && fields.size() < 3) {
      ++end;
      continue;
    }
    break;
  }
  // Fractions of a second are left to the readers that keep them exactly.
  if (end + 1 < tokens.size() && (tokens[end].text == "." || tokens[end].text == ",") &&
      tokens[end + 1].kind == Token::Number) {
    return false;
  }
  if (end < tokens.size() && tokens[end].text == ":") return false;
  int marker = 0;
  std::size_t markerEnd = end;
  std::size_t k = end;
  if (k < tokens.size() && tokens[k].text == " ") ++k;
  if (k < tokens.size() && tokens[k].kind == Token::Word) {
    marker = MarkerOfWord(tokens[k].text, form);
    if (marker != 0) markerEnd = k + 1;
  }
  int hour = fields[0];
  if (marker != 0) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (marker == 2 ? 12 : 0);
  }
  out.hasTime = true;
  out.hour = hour;
  out.minute = fields[1];
  out.second = fields.size() > 2 ? fields[2] : 0;
  if (out.hour > 23 || out.minute > 59 || out.second > 59) return false;
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(start),
               tokens.begin() + static_cast<std::ptrdiff_t>(markerEnd));
  // A second time group or a stray marker is refused.
  for (const Token& t : tokens) {
    if (t.text == ":" || (t.kind == Token::Word && MarkerOfWord(t.text, form) != 0)) return false;
  }
  return true;
}

bool ParseDate(const std::vector<Token>& tokens, const Form& form, Parsed& out) {
  std::vector<QString> numbers;
  int month = 0;
  int monthIndex = -1;
  Token::Kind previous = Token::Separator;
  for (const Token& t : tokens) {
    if (t.kind == Token::Separator) {
      previous = Token::Separator;
      continue;
    }
    // Fields must be apart: "39Jan02" is no form of this reader.
    if (previous != Token::Separator) return false;
    previous = t.kind;
    if (t.kind == Token::Number) {
      if (t.text.size() > 4) return false;
      numbers.push_back(t.text);
    } else {
      if (month != 0) return false;
      month = MonthOfWord(t.text, form);
      if (month == 0) return false;
      monthIndex = static_cast<int>(numbers.size());
    }
  }
  if (numbers.empty() && month == 0) return true;
  QString y, m, d;
  if (month != 0) {
    if (numbers.size() != 2) return false;
    if (numbers[0].size() >= 3 && monthIndex > 0) {
      y = numbers[0];
      d = numbers[1];
    } else {
      d = numbers[0];
      y = numbers[1];
    }
    m = QString::number(month);
  } else {
    if (numbers.size() != 3) return false;
    Order order = OrderOf(form.datePattern);
    if (numbers[0].size() >= 3) order = Order::YMD;
    switch (order) {
      case Order::YMD:
        y = numbers[0], m = numbers[1], d = numbers[2];
        break;
      case Order::DMY:
        d = numbers[0], m = numbers[1], y = numbers[2];
        break;
      case Order::MDY:
        m = numbers[0], d = numbers[1], y = numbers[2];
        break;
    }
  }
  if (d.size() > 2 || m.size() > 2) return false;
  out.hasDate = true;
  out.year = FullYear(y);
  out.month = m.toInt();
  out.day = d.toInt();
  return true;
}

}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* out) {
  if (time == nullptr || out == nullptr) return FALSE;
  if (!ValidFields(time->wYear, time->wMonth, time->wDay, time->wHour, time->wMinute,
                   time->wSecond)) {
    return FALSE;
  }
  *out = MakeDate(time->wYear, time->wMonth, time->wDay, time->wHour, time->wMinute, time->wSecond);
  return TRUE;
}

INT VariantTimeToSystemTime(DATE value, SYSTEMTIME* time) {
  if (time == nullptr || !(value >= kMinDate && value < kMaxDate)) return FALSE;
  const double whole = std::trunc(value);
  std::int64_t day = static_cast<std::int64_t>(whole);
  auto seconds = static_cast<std::int64_t>(std::floor(std::fabs(value - whole) * 86400.0 + 0.5));
  if (seconds >= 86400) {
    seconds -= 86400;
    ++day;
  }
  int year = 0, month = 0, dayOfMonth = 0;
  CivilFromDays(day + kEpochDay, year, month, dayOfMonth);
  if (year < 100 || year > 9999) return FALSE;
  const std::int64_t z = day + kEpochDay;  // days from 1970-01-01, a Thursday
  time->wYear = static_cast<WORD>(year);
  time->wMonth = static_cast<WORD>(month);
  time->wDay = static_cast<WORD>(dayOfMonth);
  time->wDayOfWeek = static_cast<WORD>(((z % 7) + 11) % 7);
  time->wHour = static_cast<WORD>(seconds / 3600);
  time->wMinute = static_cast<WORD>(seconds / 60 % 60);
  time->wSecond = static_cast<WORD>(seconds % 60);
  time->wMilliseconds = 0;
  return TRUE;
}

HRESULT VarDateFromStr(const WCHAR* text, LCID lcid, ULONG flags, DATE* out) {
  if (text == nullptr || out == nullptr) return E_INVALIDARG;
  const QString input = QString::fromUtf16(text).trimmed();
  if (input.isEmpty()) return DISP_E_TYPEMISMATCH;
  const Form form = FormFor(lcid);
  std::vector<Token> tokens;
  if (!Tokenize(input, tokens)) return DISP_E_TYPEMISMATCH;
  Parsed parsed;
  if (!ParseTime(tokens, form, parsed) || !ParseDate(tokens, form, parsed))
    return DISP_E_TYPEMISMATCH;
  if (!parsed.hasDate && !parsed.hasTime) return DISP_E_TYPEMISMATCH;
  if (parsed.year < 100 || parsed.year > 9999) return DISP_E_OVERFLOW;
  if (parsed.month < 1 || parsed.month > 12 || parsed.day < 1 ||
      parsed.day > DaysInMonth(parsed.year, parsed.month)) {
    return DISP_E_TYPEMISMATCH;
  }
  if (flags & VAR_DATEVALUEONLY) parsed.hour = parsed.minute = parsed.second = 0;
  if (flags & VAR_TIMEVALUEONLY) parsed.year = 1899, parsed.month = 12, parsed.day = 30;
  *out = MakeDate(parsed.year, parsed.month, parsed.day, parsed.hour, parsed.minute, parsed.second);
  return 0;
}

HRESULT VarBstrFromDate(DATE value, LCID lcid, ULONG flags, std::u16string* out) {
  if (out == nullptr) return E_INVALIDARG;
  SYSTEMTIME t{};
  if (!VariantTimeToSystemTime(value, &t)) return DISP_E_OVERFLOW;
  const Form form = FormFor(lcid);
  const bool midnight = t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0;
  const bool epochDay = t.wYear == 1899 && t.wMonth == 12 && t.wDay == 30;
  bool writeDate = true;
  bool writeTime = true;
  if (flags & VAR_DATEVALUEONLY) {
    writeTime = false;
  } else if (flags & VAR_TIMEVALUEONLY) {
    writeDate = false;
  } else if (epochDay) {
    writeDate = false;  // a time alone, midnight included
  } else if (midnight) {
    writeTime = false;
  }
  QString text;
  if (writeDate) text = FormatPicker(form.datePattern, t, form);
  if (writeTime) {
    if (!text.isEmpty()) text += ' ';
    text += FormatPicker(form.timePattern, t, form);
  }
  *out = text.toStdU16String();
  return 0;
}

namespace win {

double OleDateToContinuous(DATE value) {
  if (value > -kHalfSecondDays) return value;
  const double day = std::ceil(value);
  return day - (value - day);
}

DATE ContinuousToOleDate(double days) {
  if (days > -kHalfSecondDays) return days;
  const double day = std::floor(days);
  return day + (day - days);
}

std::string RegionalShortDatePattern(LCID lcid) {
  return Utf16ToCp1252(FormFor(lcid).datePattern.toStdU16String());
}

std::string RegionalTimePattern(LCID lcid) {
  return Utf16ToCp1252(FormFor(lcid).timePattern.toStdU16String());
}

}  // namespace win

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (ValidFields(year, month, day, hour, minute, second)) {
    m_dt = MakeDate(year, month, day, hour, minute, second);
  } else {
    m_status = invalid;
  }
}

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days) {
  if (!(days >= -kMaxDays && days <= kMaxDays)) m_status = invalid;
}

COleDateTime operator+(const COleDateTime& date, const COleDateTimeSpan& span) {
  COleDateTime result;
  if (date.GetStatus() == COleDateTime::invalid || span.GetStatus() == COleDateTimeSpan::invalid) {
    result.SetStatus(COleDateTime::invalid);
    return result;
  }
  if (date.GetStatus() == COleDateTime::null || span.GetStatus() == COleDateTimeSpan::null) {
    result.SetStatus(COleDateTime::null);
    return result;
  }
  result.m_dt = win::ContinuousToOleDate(win::OleDateToContinuous(date.m_dt) + span.m_span);
  return result;
}
