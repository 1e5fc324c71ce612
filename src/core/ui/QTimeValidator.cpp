#include "core/ui/QTimeValidator.h"

#include <QRegExp>
#include <QString>

namespace uvo {

namespace {

int Normalised(int relFormat) { return relFormat >= 0 && relFormat <= 3 ? relFormat : 0; }

bool HasDaysField(int relFormat) { return relFormat == 0 || relFormat == 2; }

}  // namespace

QTimeValidator::QTimeValidator(int relFormat, QObject* parent)
    : QRegExpValidator(QRegExp(Expression(relFormat)), parent), m_format(Normalised(relFormat)) {}

QTimeValidator::~QTimeValidator() = default;

QString QTimeValidator::Expression(int relFormat) {
  switch (Normalised(relFormat)) {
    case 1:
      return QStringLiteral("\\d*:\\d\\d:\\d\\d");
    case 2:
      return QStringLiteral("\\d* \\d\\d:\\d\\d");
    case 3:
      return QStringLiteral("\\d*:\\d\\d");
    default:
      return QStringLiteral("\\d* \\d\\d:\\d\\d:\\d\\d");
  }
}

int QTimeValidator::ClockDigits(int relFormat) {
  const int format = Normalised(relFormat);
  return format == 0 || format == 1 ? 6 : 4;
}

void QTimeValidator::fixup(QString& input) const {
  const int n = ClockDigits(m_format);
  QString text = input;
  text.remove(QLatin1Char(':'));

  // A number that does not read (none given) counts as 0 days.
  int days = 0;
  const int blank = text.indexOf(QLatin1Char(' '));
  if (blank >= 0) {
    days = text.left(blank).toInt();
    text.remove(0, blank + 1);
  }

  if (text.size() < n) text = QString(n - text.size(), QLatin1Char('0')) + text;
  if (n == 6) text.insert(text.size() - 4, QLatin1Char(':'));
  text.insert(text.size() - 2, QLatin1Char(':'));

  if (HasDaysField(m_format)) {
    const int clockWidth = n == 6 ? 8 : 5;
    if (text.size() > clockWidth) {
      const int surplus = text.size() - clockWidth;
      if (days == 0) days = text.left(surplus).toInt();
      text.remove(0, surplus);
    }
    text = QString::number(days) + QLatin1Char(' ') + text;
  }
  input = text;
}

}  // namespace uvo
