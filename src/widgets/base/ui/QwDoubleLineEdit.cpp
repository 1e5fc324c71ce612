#include "widgets/base/ui/QwDoubleLineEdit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "core/diag/UvLog.h"
#include "core/text/NumberText.h"

namespace uvo {

QvDoubleValidator::QvDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent) {}

QvDoubleValidator::~QvDoubleValidator() = default;

QValidator::State QvDoubleValidator::validate(QString& text, int& /*position*/) const {
  if (text.contains(QLatin1Char(' '))) return Invalid;
  if (bottom() >= 0.0 && text.startsWith(QLatin1Char('-'))) return Invalid;
  static const QRegularExpression partial(QStringLiteral("\\A-?\\.?\\z"));
  if (partial.match(text).hasMatch()) return Intermediate;

  bool ok = false;
  double value = text.toDouble(&ok);
  if (!ok) value = 0.0;
  const bool hasExponent = text.contains(QLatin1Char('e'), Qt::CaseInsensitive);

  const QChar separator = text.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.');
  const int at = text.indexOf(separator);
  if (at >= 0 && !hasExponent) {
    int digits = 0;
    for (int i = at + 1; i < text.size() && text[i].isDigit(); ++i) ++digits;
    if (digits > decimals()) return Invalid;
  }
  return (bottom() <= value && value <= top()) ? Acceptable : Invalid;
}

QString QwDoubleText(double value) {
  std::string text = stFormatReal(value, 'g', 15);
  // Fixed-form whole numbers keep one decimal so that they read as reals.
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return QString::fromStdString(text);
}

QwDoubleLineEdit::QwDoubleLineEdit(QLineEdit* edit, double bottom, double top) : m_edit(edit) {
  if (!m_edit) return;
  m_edit->setValidator(new QvDoubleValidator(bottom, top, 8, m_edit));
  connect(m_edit, &QLineEdit::editingFinished, this, &QwDoubleLineEdit::EditingFinished);
}

QwDoubleLineEdit::~QwDoubleLineEdit() = default;

void QwDoubleLineEdit::SetValue(double value) {
  if (m_edit) m_edit->setText(QwDoubleText(value));
}

double QwDoubleLineEdit::GetValue() const {
  if (!m_edit) return 0.0;
  bool ok = false;
  const double value = m_edit->text().toDouble(&ok);
  return ok ? value : 0.0;
}

void QwDoubleLineEdit::EditingFinished() { SetValue(GetValue()); }

}  // namespace uvo

int GetCheckedRadioIndex(QWidget* group) {
  if (!group) {
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                                "XM_ENSURE_TRUE(a_group, -1) failed");
    return -1;
  }
  // findChildren walks depth first in child order, nested buttons included.
  const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
  for (int i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->isChecked()) return i;
  }
  return -1;
}
