#pragma once
// Puts a numeric line edit back to a number its double validator accepts
// when the edit loses the focus or its window closes, so that a dialog never
// keeps a text it cannot read as a number in range.

#include <QObject>

class QDoubleValidator;
class QString;

class NumberCorrector : public QObject {
  Q_OBJECT

 public:
  explicit NumberCorrector(QObject* parent = nullptr);

  // Looks at focus-out and close events of line edits with a double
  // validator; never consumes the event.
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void TextCorrected();
};

// The text that replaces an unacceptable one: a number below the range gives
// the bottom, above it the top, one in range with too many decimals is
// rounded to the validator's decimals, and no number gives the bottom.
QString ncCorrectedText(const QDoubleValidator& validator, const QString& text);
