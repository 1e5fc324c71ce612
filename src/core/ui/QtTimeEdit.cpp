#include "core/ui/QtTimeEdit.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <charconv>
#include <climits>
#include <optional>
#include <string>
#include <system_error>

#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QStringList>

#include "core/time/DateUtil.h"
#include "core/time/TimeFormat.h"
#include "core/time/TimeRef.h"
#include "core/time/TimeUnits.h"
#include "core/ui/QTimeValidator.h"
#include "platform/win/Cp1252.h"

namespace uvo {

namespace {

bool IsClockFormat(int relFormat) { return relFormat >= 0 && relFormat <= 3; }

// A whole number of digits only; nothing else, not even blanks around it.
std::optional<int> ReadWhole(const QString& piece) {
  if (piece.isEmpty()) return std::nullopt;
  const std::string text = piece.toStdString();
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Days, hours, minutes and seconds of a clock-format text. A leading "-" (as
// the formats write a negative duration) makes the whole duration negative.
std::optional<boost::posix_time::time_duration> ReadClock(QString text) {
  text = text.trimmed();
  bool negative = false;
  if (text.startsWith(QLatin1Char('-'))) {
    negative = true;
    text.remove(0, 1);
  }
  int days = 0;
  const int blank = text.indexOf(QLatin1Char(' '));
  if (blank >= 0) {
    const auto value = ReadWhole(text.left(blank));
    if (!value) return std::nullopt;
    days = *value;
    text.remove(0, blank + 1);
  }
  const QStringList pieces = text.split(QLatin1Char(':'));
  if (pieces.size() < 2) return std::nullopt;
  const auto hours = ReadWhole(pieces[0]);
  const auto minutes = ReadWhole(pieces[1]);
  std::optional<int> seconds = 0;
  if (pieces.size() >= 3) seconds = ReadWhole(pieces[2]);
  if (!hours || !minutes || !seconds) return std::nullopt;
  // Beyond what the parts can add up to without overflow, not a duration.
  if (static_cast<long long>(days) * 24 + *hours > INT_MAX / 2) return std::nullopt;
  const int sign = negative ? -1 : 1;
  return duMakeDuration(sign * days, sign * *hours, sign * *minutes, sign * *seconds, 0);
}

std::optional<double> ReadDecimal(const QString& text) {
  const std::string number = text.trimmed().toStdString();
  if (number.empty()) return std::nullopt;
  const char* begin = number.data();
  if (*begin == '+') ++begin;  // the form stNumberText writes for +INF
  double value = 0.0;
  const auto [end, ec] = std::from_chars(begin, number.data() + number.size(), value);
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace

QtTimeEdit::QtTimeEdit(QWidget* parent)
    : QLineEdit(parent),
      m_format(std::make_unique<TimeFormat>()),
      m_time(std::make_unique<TimeRef>()) {}

QtTimeEdit::~QtTimeEdit() = default;

void QtTimeEdit::SetTimeFormat(const TimeFormat& format) {
  *m_format = format;
  const int relFormat = m_format->GetRelTimeFormat();
  // The editor owns its validator (child object); the old one goes with it.
  QObject* old = const_cast<QValidator*>(validator());
  if (IsClockFormat(relFormat)) {
    setValidator(new QTimeValidator(relFormat, this));
  } else {
    setValidator(nullptr);
  }
  if (old != nullptr && old->parent() == this) delete old;
  SetTime(*m_time);
}

void QtTimeEdit::SetTime(const TimeRef& time) {
  const std::u16string text = win::Cp1252ToUtf16(m_format->FormatString(time));
  setText(QString::fromUtf16(text.data(), static_cast<int>(text.size())));
  *m_time = time;
}

TimeRef QtTimeEdit::GetTime() const {
  const int relFormat = m_format->GetRelTimeFormat();
  const TimeRef fallback = m_time->GetType() == RT_RELATIVE ? *m_time : TimeRef();
  const QString entry = text();
  if (IsClockFormat(relFormat)) {
    auto duration = ReadClock(entry);
    if (!duration) {
      QString repaired = entry;
      QTimeValidator(relFormat, nullptr).fixup(repaired);
      duration = ReadClock(repaired);
    }
    return duration ? TimeRef(*duration) : fallback;
  }
  const auto value = ReadDecimal(entry);
  if (!value) return fallback;
  TimeUnitConverter converter;
  converter.SetFromUnit(TimeFormat::GetDecimalTimeUnits(*m_format));
  return TimeRef(converter.ToDuration(*value));
}

bool QtTimeEdit::IsOverwritable(const QString& text, int pos) const {
  if (pos < 0 || pos >= text.size() || text.at(pos) == QLatin1Char(':')) return false;
  const int relFormat = m_format->GetRelTimeFormat();
  if (relFormat == 1 || relFormat == 3) {
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon >= 0 && pos > colon;
  }
  const int blank = text.indexOf(QLatin1Char(' '));
  return blank < 0 || pos > blank;
}

bool QtTimeEdit::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && IsClockFormat(m_format->GetRelTimeFormat())) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const QString current = text();
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9 && !current.isEmpty()) {
      bool overwrite = true;
      if (hasSelectedText()) {
        const int start = selectionStart();
        if (selectedText().size() < current.size() && IsOverwritable(current, start)) {
          deselect();
          setCursorPosition(start);
        } else {
          overwrite = false;  // the line editor replaces the selection
        }
      }
      const int pos = cursorPosition();
      if (overwrite && pos < current.size() && IsOverwritable(current, pos)) setSelection(pos, 1);
    }
  }
  return QLineEdit::event(e);
}

}  // namespace uvo
