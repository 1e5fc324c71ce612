#pragma once
// Validator of the clock-like relative time formats 0 to 3 ("days hh:mm:ss",
// "hours:mm:ss", "days hh:mm", "hours:mm"): the regular expression of the
// format does the checking; fixup repairs a run of digits typed without
// separators into the format's fields.

#include <QRegExpValidator>  // base class

class QString;

namespace uvo {

class QTimeValidator : public QRegExpValidator {
 public:
  // `relFormat` is one of the relative formats 0 to 3; any other value gets
  // the expression of format 0.
  QTimeValidator(int relFormat, QObject* parent);
  ~QTimeValidator() override;

  int GetFormat() const { return m_format; }

  // "\d* \d\d:\d\d:\d\d", "\d*:\d\d:\d\d", "\d* \d\d:\d\d" or "\d*:\d\d".
  static QString Expression(int relFormat);
  // 6 for the formats with seconds, 4 for the others.
  static int ClockDigits(int relFormat);

  void fixup(QString& input) const override;

 private:
  int m_format;
};

}  // namespace uvo
