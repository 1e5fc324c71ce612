#include "controls/ui/TabDialog.h"

#include <algorithm>

namespace uvo {

namespace {

// A page is built from its template as a child of the tab control; the
// dialog layer keeps these steps to itself, so they are reached through a
// derived class.
struct PageBuilder : CDialog {
  static const kyr::res::DialogTemplate* Template(const CDialog& page) {
    return (page.*&PageBuilder::FindTemplate)();
  }
  static BOOL CreateChild(CDialog& page, const kyr::res::DialogTemplate* tpl, HWND parent,
                          POINT origin) {
    return (page.*&PageBuilder::CreateChildIndirect)(tpl, parent, origin);
  }
};

bool HasFocusWithin(CWnd* window) {
  CWnd* focus = CWnd::GetFocus();
  if (window == nullptr || !window->GetSafeHwnd() || focus == nullptr) return false;
  return focus->GetSafeHwnd() == window->GetSafeHwnd() || window->IsChild(focus);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTabDialogUDAK, CTabCtrl)
  ON_NOTIFY_REFLECT_EX(TCN_SELCHANGING, OnSelChanging)
  ON_NOTIFY_REFLECT_EX(TCN_SELCHANGE, OnSelChange)
  ON_WM_SIZE()
  ON_MESSAGE(WM_UDAK_VALIDATETAB, OnValidateTab)
  ON_MESSAGE(WM_UDAK_APPLYTAB, OnApplyTab)
  ON_MESSAGE(WM_UDAK_CANCELTAB, OnCancelTab)
END_MESSAGE_MAP()

CTabDialogUDAK::CTabDialogUDAK(int initialPage) : m_initialPage(initialPage) {}

CTabDialogUDAK::~CTabDialogUDAK() = default;

void CTabDialogUDAK::AddPage(CPropertyPage* page) {
  if (page != nullptr) m_pages.push_back(page);
}

CPropertyPage* CTabDialogUDAK::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<std::size_t>(index)];
}

CPropertyPage* CTabDialogUDAK::GetActivePage() const { return GetPage(GetCurSel()); }

void CTabDialogUDAK::PreSubclassWindow() {
  CTabCtrl::PreSubclassWindow();
  GetWindowRect(&m_lastRect);
  m_templates.clear();
  m_templates.reserve(m_pages.size());
  for (CPropertyPage* page : m_pages) {
    const kyr::res::DialogTemplate* own = PageBuilder::Template(*page);
    kyr::res::DialogTemplate child{};
    if (own != nullptr) child = *own;
    child.style = WS_CHILD | DS_SETFONT;
    m_templates.push_back(child);
  }
  const CRect window = m_lastRect;
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    CPropertyPage* page = m_pages[i];
    if (m_templates[i].caption == nullptr) continue;  // no template: no tab
    if (!page->GetSafeHwnd() &&
        !PageBuilder::CreateChild(*page, &m_templates[i], m_hWnd, POINT{kPageLeft, kPageTop})) {
      continue;
    }
    page->SetWindowPos(nullptr, kPageLeft, kPageTop, window.Width() - kPageWidthLess,
                       window.Height() - kPageHeightLess, SWP_FRAMECHANGED | SWP_NOZORDER);
    CString text;
    page->GetWindowText(text);
    InsertItem(TCIF_TEXT | TCIF_PARAM, GetItemCount(), text.GetString(), 0, 0);
  }
  const int count = GetItemCount();
  int initial = m_initialPage;
  if (initial < 0 || initial >= count - 1) initial = count - 1;
  if (initial >= 0) {
    SetCurSel(initial);
    m_previousPage = -1;
    LRESULT ignored = 0;
    OnSelChange(nullptr, &ignored);
  }
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)));
  }
}

CWnd* CTabDialogUDAK::PageTabStop(CPropertyPage* page, bool last) const {
  if (page == nullptr || !page->GetSafeHwnd()) return nullptr;
  CWnd* stop = page->GetNextDlgTabItem(nullptr, last ? TRUE : FALSE);
  if (stop == nullptr || !(stop->GetStyle() & WS_TABSTOP)) return nullptr;
  return stop;
}

BOOL CTabDialogUDAK::FocusPageControl(BOOL last) {
  CWnd* stop = PageTabStop(GetActivePage(), last != FALSE);
  if (stop == nullptr) return FALSE;
  stop->SetFocus();
  return TRUE;
}

BOOL CTabDialogUDAK::OnSelChanging(NMHDR*, LRESULT* result) {
  CPropertyPage* page = GetActivePage();
  if (page != nullptr && page->GetSafeHwnd()) {
    if (!page->OnKillActive()) {
      // The tab stays, and the parent does not hear of the attempt.
      *result = 1;
      return TRUE;
    }
    m_previousPage = GetCurSel();
  } else {
    m_previousPage = -1;
  }
  *result = 0;
  return FALSE;
}

BOOL CTabDialogUDAK::OnSelChange(NMHDR*, LRESULT* result) {
  CPropertyPage* previous = GetPage(m_previousPage);
  CPropertyPage* current = GetActivePage();
  bool focusWasInPage = false;
  if (previous != nullptr && previous != current && previous->GetSafeHwnd()) {
    focusWasInPage = HasFocusWithin(previous);
    previous->ShowWindow(SW_HIDE);
  }
  if (current != nullptr && current->GetSafeHwnd()) {
    current->ShowWindow(SW_SHOW);
    if (focusWasInPage) {
      if (CWnd* first = PageTabStop(current, false)) {
        first->SetFocus();
      } else {
        ::SetFocus(nullptr);
      }
    }
    current->OnSetActive();
  }
  *result = 0;
  return FALSE;
}

LRESULT CTabDialogUDAK::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return 0;
  NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&header));
}

BOOL CTabDialogUDAK::SetActivePage(int index) {
  if (index < 0 || index >= GetItemCount() || index == GetCurSel()) return FALSE;
  if (NotifyParent(TCN_SELCHANGING) != 0) return FALSE;
  SetCurSel(index);
  NotifyParent(TCN_SELCHANGE);
  return TRUE;
}

LRESULT CTabDialogUDAK::OnValidateTab(WPARAM, LPARAM) {
  return NotifyParent(TCN_SELCHANGING) == 0 ? 1 : 0;
}

LRESULT CTabDialogUDAK::OnApplyTab(WPARAM, LPARAM) {
  for (CPropertyPage* page : m_pages) {
    if (page->GetSafeHwnd()) page->OnOK();
  }
  return 0;
}

LRESULT CTabDialogUDAK::OnCancelTab(WPARAM, LPARAM) {
  for (CPropertyPage* page : m_pages) {
    if (page->GetSafeHwnd()) page->OnCancel();
  }
  return 0;
}

void CTabDialogUDAK::OnSize(UINT type, int cx, int cy) {
  CTabCtrl::OnSize(type, cx, cy);
  CRect now;
  GetWindowRect(&now);
  const bool known = m_lastRect.left != -1 || m_lastRect.top != -1 || m_lastRect.right != -1 ||
                     m_lastRect.bottom != -1;
  const int dx = known ? now.Width() - m_lastRect.Width() : 0;
  const int dy = known ? now.Height() - m_lastRect.Height() : 0;
  m_lastRect = now;
  if (dx == 0 && dy == 0) return;
  for (CPropertyPage* page : m_pages) {
    if (!page->GetSafeHwnd()) continue;
    CRect rect;
    page->GetWindowRect(&rect);
    ScreenToClient(&rect);
    page->MoveWindow(rect.left, rect.top, rect.Width() + dx, rect.Height() + dy, TRUE);
  }
}

BOOL CTabDialogUDAK::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && pMsg->message == WM_KEYDOWN &&
      pMsg->wParam == static_cast<WPARAM>(VK_TAB) && GetItemCount() > 0) {
    CPropertyPage* page = GetActivePage();
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    CWnd* boundary = PageTabStop(page, !shift);
    CWnd* focus = GetFocus();
    if (boundary != nullptr && focus != nullptr && page->IsChild(focus)) {
      if (focus->GetSafeHwnd() != boundary->GetSafeHwnd()) {
        // Inside the page Tab walks the page's own stops.
        CWnd* control = focus;
        while (control->GetParent() != nullptr &&
               control->GetParent()->GetSafeHwnd() != page->GetSafeHwnd()) {
          control = control->GetParent();
        }
        if (CWnd* next = page->GetNextDlgTabItem(control, shift ? TRUE : FALSE)) {
          next->SetFocus();
          return TRUE;
        }
      } else if (CWnd* dialog = GetParent()) {
        // At the page's last (first) stop the focus leaves the page: to the
        // dialog's stop after the tabbed area, or back onto the tabs. The
        // dialog manager walks only the dialog's own children, so the step
        // is taken here.
        CWnd* next = shift ? this : dialog->GetNextDlgTabItem(this, FALSE);
        if (next != nullptr) {
          next->SetFocus();
          return TRUE;
        }
      }
    }
  }
  return CTabCtrl::PreTranslateMessage(pMsg);
}

}  // namespace uvo
