#include "platform/gridctrl/CInPlaceEdit.h"

#include "platform/gridctrl/CGridCell.h"

namespace uvo {

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(CWnd* parent, const CRect& rect, DWORD style, UINT id, int row, int col,
                           const std::string& initialText, UINT key)
    : m_nRow(row),
      m_nColumn(col),
      m_sInitText(initialText),
      m_nLastChar(0),
      // Opened by typing: the arrows leave the cell, as in a spreadsheet.
      m_bExitOnArrows(key != VK_LBUTTON && key != VK_RETURN && key != VK_F2) {
  if (!Create(style | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, parent, id)) return;
  if (parent) SetFont(parent->GetFont(), FALSE);
  const bool typed = key >= 32 && key < 256 && key != 127;
  if (typed) {
    const char text[2] = {static_cast<char>(key), 0};
    SetWindowText(text);
    SetSel(1, 1);
  } else {
    SetWindowText(m_sInitText.c_str());
    SetSel(0, -1);
  }
  SetFocus();
}

void CInPlaceEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const int len = GetWindowTextLength();
  int start = 0;
  int end = 0;
  GetSel(start, end);
  bool leave = false;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      leave = true;
      break;
    case VK_LEFT:
      leave = m_bExitOnArrows || (start == 0 && end == 0);
      break;
    case VK_RIGHT:
      leave = m_bExitOnArrows || (start == len && end == len);
      break;
    case VK_HOME:
    case VK_END:
      leave = m_bExitOnArrows;
      break;
    default:
      break;
  }
  if (leave) {
    m_nLastChar = key;
    EndEdit();
    return;
  }
  CWnd::OnKeyDown(key, repeat, flags);
}

void CInPlaceEdit::OnChar(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB || key == VK_RETURN) {
    m_nLastChar = key;
    EndEdit();
    return;
  }
  if (key == VK_ESCAPE) {
    SetWindowText(m_sInitText.c_str());
    m_nLastChar = key;
    EndEdit();
    return;
  }
  CWnd::OnChar(key, repeat, flags);
}

void CInPlaceEdit::OnKillFocus(CWnd* newWnd) {
  CWnd::OnKillFocus(newWnd);
  EndEdit();
}

UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceEdit::EndEdit() {
  if (m_bEnded || !m_hWnd) return;
  m_bEnded = true;
  CString text;
  GetWindowText(text);
  GV_DISPINFO info;
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.hdr.code = GVN_ENDLABELEDIT;
  info.item.mask = GVIF_TEXT | GVIF_PARAM;
  info.item.row = m_nRow;
  info.item.col = m_nColumn;
  info.item.strText = text.Std();
  info.item.lParam = static_cast<LPARAM>(m_nLastChar);
  CWnd* owner = GetOwner();
  if (!owner) owner = GetParent();
  // The window goes first, so that the grid may start the next edit at once.
  const HWND self = m_hWnd;
  ShowWindow(SW_HIDE);
  if (owner && owner->m_hWnd)
    owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  if (::IsWindow(self)) DestroyWindow();
}

void CInPlaceEdit::Cancel() {
  m_bEnded = true;
  if (m_hWnd) DestroyWindow();
}

void CInPlaceEdit::PostNcDestroy() { delete this; }

}  // namespace uvo
