#include "platform/afx/CHeaderCtrl.h"

#include "platform/afx/detail/CommonControls.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  kyr::afx::detail::RegisterCommonControlClasses();
  return CWnd::Create(WC_HEADER, nullptr, style, rect, parent, id);
}
