#pragma once
// The in-house controls of the native dialogs: combo box, check box and the
// integer edit with its range, and the small helpers that show, hide and
// enable dialog controls.

#include "platform/afx/CButton.h"
#include "platform/afx/CComboBox.h"
#include "platform/afx/CEdit.h"

class CDataExchange;

namespace uvo {

class CComboBoxUDAK : public CComboBox {
 public:
  CComboBoxUDAK() = default;
};

class CToggleBoxUDAK : public CButton {
 public:
  CToggleBoxUDAK() = default;
  bool IsChecked() const { return GetCheck() == BST_CHECKED; }
};

// An edit holding a whole number within a range (given in either order).
class CEditUDAKInt : public CEdit {
 public:
  CEditUDAKInt() = default;

  void SetRange(int first, int second);
  int GetMin() const { return m_min; }
  int GetMax() const { return m_max; }
  // The text read as a whole number (leading and trailing blanks allowed,
  // digits after a decimal point dropped), clamped to the range; text that
  // holds no number gives the range minimum.
  int GetValue() const;
  // Shows the value clamped to the range.
  void SetValue(int value);
  int Clamp(int value) const;

 private:
  int m_min = 0;
  int m_max = 100;
};

}  // namespace uvo

// Exchanges an int with an edit control. With an in-house integer edit the
// value is clamped to its range both ways; with a plain edit this is
// DDX_Text.
void DDX_TextUDAK(CDataExchange* pDX, int id, int& value);

// Shows or hides the dialog's control; false when the control is missing.
bool gnShowDlgItem(CWnd* dialog, int id, bool show);
// Enables or disables the dialog's control, repainting it only when its
// state changes; false when the control is missing.
bool gnEnableDlgItem(CWnd* dialog, int id, bool enable = true);
