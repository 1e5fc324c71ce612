#pragma once
// Form parts shared by the interpolation method dialogs: the truncation group
// and the bottom button row. Widget texts are translated in the context of
// the dialog that owns them.

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

#include <initializer_list>

namespace uvo::interpform {

// "Truncate values": the dataset's min/max or a specified range.
struct TruncateForm {
  QGroupBox* m_grpTruncate = nullptr;
  QRadioButton* m_rbtTruncateMinMax = nullptr;
  QRadioButton* m_rbtTruncateSpecified = nullptr;
  QFrame* m_minMaxFrame = nullptr;
  QLabel* m_txtMin = nullptr;
  QLineEdit* m_edtTruncateMin = nullptr;
  QLabel* m_txtMax = nullptr;
  QLineEdit* m_edtTruncateMax = nullptr;

  // Creates the group as a child of the dialog and appends it to the layout.
  void SetupTruncate(QDialog* dialog, QBoxLayout* layout);
  void RetranslateTruncate(const char* context);
};

// "Help...", "Advanced...", a spacer and OK/Cancel.
struct BottomRowForm {
  QPushButton* m_helpPushButton = nullptr;
  QPushButton* m_advancedPushButton = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

  // Without an advanced-button name the row has no "Advanced..." button.
  void SetupBottomRow(QDialog* dialog, QBoxLayout* layout, const char* helpName,
                      const char* advancedName);
  void RetranslateBottomRow(const char* context);
};

// Checks the button at `position` of a radio group and unchecks the others.
void CheckPosition(std::initializer_list<QRadioButton*> buttons, int position);

}  // namespace uvo::interpform
