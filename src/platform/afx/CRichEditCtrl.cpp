#include "platform/afx/CRichEditCtrl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("RichEdit20A", nullptr, style, rect, parent, id);
}

CString CRichEditCtrl::GetSelText() const {
  CHARRANGE range{};
  GetSel(range);
  const int length = std::max<int>(range.cpMax - range.cpMin, 0);
  CString text;
  SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.GetBufferSetLength(length + 1)));
  text.ReleaseBuffer();
  return text;
}
