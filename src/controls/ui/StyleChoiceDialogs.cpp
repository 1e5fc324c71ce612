#include "controls/ui/StyleChoiceDialogs.h"

#include <cmath>

namespace uvo {

// --- line style ----------------------------------------------------------------

CDlgChooseLineStyle::CDlgChooseLineStyle(float w, int s, COLORREF c, CWnd* parent)
    : CDialogUDAK(kTemplateId, parent), width(w), style(s), colour(c) {}

void CDlgChooseLineStyle::EnableWidth(bool enable) {
  if (CWnd* edit = GetDlgItem(kWidthId)) edit->EnableWindow(enable);
  if (CWnd* label = GetDlgItem(kWidthLabelId)) label->EnableWindow(enable);
  if (CWnd* spin = GetDlgItem(kSpinId)) spin->EnableWindow(enable);
}

BOOL CDlgChooseLineStyle::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  m_width.SubclassDlgItem(kWidthId, this);
  m_colour.SubclassDlgItem(kColourId, this);
  m_colour.SetDefaultText("");  // no default box in the popup
  m_width.SetRange(1.0, 50.0);
  m_width.SetValue(static_cast<double>(width), -1);
  if (GetDlgItem(kSpinId)) {
    m_spin.SubclassDlgItem(kSpinId, this);
    m_spin.SetRange(1, 50);
    m_spin.SetPos(static_cast<int>(width));
  }
  m_colour.ctlSetValueAndRedraw(colour);
  const bool dashed = style == 1;
  CheckDlgButton(kDashedId, dashed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSolidId, dashed ? BST_UNCHECKED : BST_CHECKED);
  EnableWidth(!dashed);
  return TRUE;
}

BOOL CDlgChooseLineStyle::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kDashedId) EnableWidth(false);
    if (LOWORD(wParam) == kSolidId) EnableWidth(true);
  }
  return CDialogUDAK::OnCommand(wParam, lParam);
}

void CDlgChooseLineStyle::OnOK() {
  style = IsDlgButtonChecked(kDashedId) == BST_CHECKED ? 1 : 0;
  // A dotted pen draws one pixel wide whatever the width.
  width = style == 1 ? 1.0f : static_cast<float>(m_width.GetValue());
  colour = m_colour.GetColour();
  CDialogUDAK::OnOK();
}

// --- point size ---------------------------------------------------------------------

CDlgChoosePointRadius::CDlgChoosePointRadius(int size, COLORREF c, CWnd* parent)
    : CDialogUDAK(kTemplateId, parent), pointSize(size), colour(c) {}

BOOL CDlgChoosePointRadius::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  m_size.SubclassDlgItem(kSizeId, this);
  m_colour.SubclassDlgItem(kColourId, this);
  m_colour.SetDefaultText("");
  int low = 0, high = 0;
  guPointSizeRange(&low, &high);
  m_size.SetRange(low, high);
  m_size.SetValue(pointSize);
  if (GetDlgItem(kSpinId)) {
    m_spin.SubclassDlgItem(kSpinId, this);
    m_spin.SetRange32(low, high);
    m_spin.SetPos32(m_size.GetValue());
  }
  m_colour.ctlSetValueAndRedraw(colour);
  return TRUE;
}

void CDlgChoosePointRadius::OnOK() {
  pointSize = m_size.GetValue();
  colour = m_colour.GetColour();
  CDialogUDAK::OnOK();
}

}  // namespace uvo
