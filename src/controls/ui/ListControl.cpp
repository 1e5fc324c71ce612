#include "controls/ui/ListControl.h"

#include "controls/ui/BasicControls.h"
#include "core/messages/StatusText.h"

namespace uvo {

CListCtrlUDAK::~CListCtrlUDAK() = default;

bool CListCtrlUDAK::SingleSelection() const { return (GetStyle() & LVS_SINGLESEL) != 0; }

bool CListCtrlUDAK::CheckBoxMode() const { return (GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0; }

void CListCtrlUDAK::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  SetExtendedStyle((GetExtendedStyle() & ~LVS_EX_CHECKBOXES) | kLvsExLabelTip |
                   kLvsExTwoClickActivate);
  InsertColumn(0, "", LVCFMT_LEFT);
  SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  // The one column fills the control, whatever the (empty) header asks.
  CRect client;
  GetClientRect(&client);
  if (GetColumnWidth(0) < client.Width()) SetColumnWidth(0, client.Width());
  if (m_smallFont) ApplySmallFont(true);
}

BOOL CListCtrlUDAK::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd && ::GetFocus() != m_hWnd) {
    SetFocus();
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}

void CListCtrlUDAK::SetCheckboxes(bool on) {
  const DWORD style = GetExtendedStyle();
  SetExtendedStyle(on ? (style | LVS_EX_CHECKBOXES) : (style & ~LVS_EX_CHECKBOXES));
}

void CListCtrlUDAK::SetEditLabels(bool on) {
  ModifyStyle(on ? 0 : LVS_EDITLABELS, on ? LVS_EDITLABELS : 0);
}

int CListCtrlUDAK::GetFirstSelected() const { return GetNextItem(-1, LVNI_SELECTED); }

void CListCtrlUDAK::SelectOnly(int item, bool clearOthers) {
  if (!SingleSelection() && clearOthers) {
    for (int other = GetNextItem(-1, LVNI_SELECTED); other >= 0;
         other = GetNextItem(other, LVNI_SELECTED)) {
      if (other != item) SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
  }
  SetItemState(item, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrlUDAK::SetSmallFont(bool on) {
  if (on == m_smallFont) return;
  m_smallFont = on;
  if (GetSafeHwnd()) ApplySmallFont(on);
}

void CListCtrlUDAK::ApplySmallFont(bool on) {
  if (on) {
    if (!m_small.GetSafeHandle()) {
      m_small.CreateFont(12, 7, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, FF_SWISS | FIXED_PITCH, nullptr);
    }
    m_savedFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_small.GetSafeHandle()), TRUE);
    return;
  }
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_savedFont), TRUE);
  m_small.DeleteObject();
  m_savedFont = nullptr;
}

void CListCtrlUDAK::TrackHotItem(LPARAM point) {
  m_hotItem = HitTest(CPoint(GET_X_LPARAM(point), GET_Y_LPARAM(point)));
}

bool CListCtrlUDAK::OnItemChanged(const NMLISTVIEW& change) {
  changed();
  if (!SingleSelection() || !CheckBoxMode() || m_hotItem >= 0) return false;
  const bool lostSelection = (change.uChanged & LVIF_STATE) && (change.uOldState & LVIS_SELECTED) &&
                             !(change.uNewState & LVIS_SELECTED);
  if (!lostSelection || m_keptItem < 0) return false;
  SelectOnly(m_keptItem, true);
  return true;
}

BOOL CListCtrlUDAK::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_NOTIFY || lParam == 0) {
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  }
  const auto* header = reinterpret_cast<NMHDR*>(lParam);
  switch (header->code) {
    case LVN_ENDLABELEDIT: {
      gnClearStatusText();
      const auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      if (info->item.pszText)
        SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
      break;  // the owner still hears of the edit
    }
    case kLvnHotTrack: {
      auto* info = reinterpret_cast<NMLISTVIEW*>(lParam);
      m_hotItem = info->iItem;
      info->iItem = -1;  // hot tracking never selects
      if (pResult) *pResult = 0;
      return TRUE;
    }
    case LVN_ITEMACTIVATE:
      if (GetStyle() & LVS_EDITLABELS) {
        SendMessage(LVM_EDITLABEL,
                    static_cast<WPARAM>(reinterpret_cast<NMITEMACTIVATE*>(lParam)->iItem));
        if (pResult) *pResult = 1;
        return TRUE;
      }
      break;
    case LVN_ITEMCHANGED:
      if (OnItemChanged(*reinterpret_cast<NMLISTVIEW*>(lParam))) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      break;
    default:
      break;
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CListCtrlUDAK::OnLeftButtonDown(WPARAM wParam, LPARAM lParam) {
  m_keptItem = -1;
  if (!SingleSelection() || m_hotItem >= 0) {
    return CListCtrl::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
  }
  if (SendMessage(LVM_GETEDITCONTROL) != 0) {
    // The click ends the edit; the item keeps its selection.
    const int selected = GetFirstSelected();
    CListCtrl::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    if (selected >= 0) SelectOnly(selected, true);
  }
  if (!CheckBoxMode()) return 0;  // beside the items: the selection stays
  m_keptItem = GetFirstSelected();
  return CListCtrl::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT CListCtrlUDAK::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      TrackHotItem(lParam);
      gnNotifyMouseOver(this);
      break;
    case WM_LBUTTONDOWN:
      TrackHotItem(lParam);
      return OnLeftButtonDown(wParam, lParam);
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
      TrackHotItem(lParam);
      if (SingleSelection() && m_hotItem < 0) return 0;
      break;
    case WM_RBUTTONDOWN: {
      TrackHotItem(lParam);
      if (SingleSelection() && m_hotItem < 0) return 0;
      const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
      rightClicked(static_cast<unsigned>(wParam),
                   CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      return result;
    }
    default:
      break;
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

}  // namespace uvo
