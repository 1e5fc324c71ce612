#include "platform/afx/CTabCtrl.h"

#include "platform/afx/detail/CommonControls.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  kyr::afx::detail::RegisterCommonControlClasses();
  return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(text);
  return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM param) {
  TCITEM item{};
  item.mask = mask;
  item.pszText = const_cast<LPSTR>(text);
  item.iImage = image;
  item.lParam = param;
  return InsertItem(index, &item);
}
