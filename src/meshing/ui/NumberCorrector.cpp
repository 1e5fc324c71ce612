#include "meshing/ui/NumberCorrector.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRangeTolerance = 1e-6;

// A limit as "g" with ten digits, or with all digits when that shortened form
// is not acceptable itself (it may fall just outside the range).
QString LimitText(const QDoubleValidator& validator, double limit) {
  QString text = QString::number(limit, 'g', 10);
  int pos = 0;
  if (validator.validate(text, pos) != QValidator::Acceptable)
    text = QString::number(limit, 'g', 17);
  return text;
}

// The value rounded to `decimals` places, without trailing zeros.
QString RoundedText(double value, int decimals) {
  QString text = QString::number(value, 'f', std::clamp(decimals, 0, 17));
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace

NumberCorrector::NumberCorrector(QObject* parent) : QObject(parent) {}

bool NumberCorrector::eventFilter(QObject* watched, QEvent* event) {
  if (event && (event->type() == QEvent::FocusOut || event->type() == QEvent::Close)) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* validator =
        edit ? qobject_cast<const QDoubleValidator*>(edit->validator()) : nullptr;
    if (validator) {
      QString text = edit->text();
      int pos = 0;
      const QValidator::State state = validator->validate(text, pos);
      if (state == QValidator::Invalid || state == QValidator::Intermediate) {
        edit->setText(ncCorrectedText(*validator, edit->text()));
        edit->setModified(true);
        emit TextCorrected();
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

QString ncCorrectedText(const QDoubleValidator& validator, const QString& text) {
  const double bottom = validator.bottom();
  const double top = validator.top();
  bool ok = false;
  double value = text.trimmed().toDouble(&ok);
  if (!ok) value = validator.locale().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) {
    if (ok && value > 0) return LimitText(validator, top);
    return LimitText(validator, bottom);
  }
  if (bottom - value > kRangeTolerance) return LimitText(validator, bottom);
  if (value - top > kRangeTolerance) return LimitText(validator, top);

  // In range (or within the tolerance of a limit): too many decimals, or a
  // form the validator does not take. Rounding may cross a limit; the limit
  // then wins.
  const QString rounded = RoundedText(value, validator.decimals());
  const double roundedValue = rounded.toDouble();
  if (roundedValue < bottom) return LimitText(validator, bottom);
  if (roundedValue > top) return LimitText(validator, top);
  return rounded;
}
