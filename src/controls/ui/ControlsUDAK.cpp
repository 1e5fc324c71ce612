#include "controls/ui/ControlsUDAK.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/afx/CDataExchange.h"
#include "platform/afx/CString.h"

namespace uvo {

void CEditUDAKInt::SetRange(int first, int second) {
  m_min = std::min(first, second);
  m_max = std::max(first, second);
}

int CEditUDAKInt::Clamp(int value) const { return std::clamp(value, m_min, m_max); }

int CEditUDAKInt::GetValue() const {
  CString text;
  GetWindowText(text);
  const std::string s = text.GetString();
  const char* begin = s.c_str();
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(number)) return m_min;
  // Out-of-range text clamps rather than wrapping.
  if (number <= m_min) return m_min;
  if (number >= m_max) return m_max;
  return Clamp(static_cast<int>(std::trunc(number)));
}

void CEditUDAKInt::SetValue(int value) { SetWindowText(std::to_string(Clamp(value)).c_str()); }

}  // namespace uvo

void DDX_TextUDAK(CDataExchange* pDX, int id, int& value) {
  HWND hwnd = pDX->PrepareEditCtrl(id);
  auto* edit = dynamic_cast<uvo::CEditUDAKInt*>(CWnd::FromHandlePermanent(hwnd));
  if (!edit) {
    DDX_Text(pDX, id, value);
    return;
  }
  if (pDX->m_bSaveAndValidate) {
    value = edit->GetValue();
  } else {
    edit->SetValue(value);
  }
}

bool gnShowDlgItem(CWnd* dialog, int id, bool show) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item) return false;
  item->ShowWindow(show ? SW_SHOW : SW_HIDE);
  return true;
}

bool gnEnableDlgItem(CWnd* dialog, int id, bool enable) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  if (!item) return false;
  if (static_cast<bool>(item->IsWindowEnabled()) != enable) {
    item->EnableWindow(enable ? TRUE : FALSE);
    item->Invalidate();
  }
  return true;
}
