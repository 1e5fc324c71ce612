#pragma once
// Bounded real-number entry for toolkit dialogs: a stricter validator, an
// object that turns a plain line edit into a number field tidying its text
// when editing ends, and the checked position of a radio-button group.

#include <QDoubleValidator>
#include <QObject>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace uvo {

class QvDoubleValidator : public QDoubleValidator {
  Q_OBJECT

 public:
  QvDoubleValidator(double bottom, double top, int decimals, QObject* parent = nullptr);
  ~QvDoubleValidator() override;

  State validate(QString& text, int& position) const override;
};

class QwDoubleLineEdit : public QObject {
  Q_OBJECT

 public:
  // Gives the edit a validator (bottom, top, 8 decimals) owned by the edit.
  QwDoubleLineEdit(QLineEdit* edit, double bottom, double top);
  ~QwDoubleLineEdit() override;

  // Shows the value in the standard form (15 significant digits, at least
  // one digit after the point).
  void SetValue(double value);
  // The text read as a number; 0 when it is not one.
  double GetValue() const;

 public slots:
  void EditingFinished();

 private:
  QLineEdit* m_edit;  // not owned
};

// The text of a value as the number fields show it.
QString QwDoubleText(double value);

}  // namespace uvo

// Position of the first checked radio button among the group's radio
// buttons in creation order (nested ones included); -1 when none is checked
// or there is no group.
int GetCheckedRadioIndex(QWidget* group);
