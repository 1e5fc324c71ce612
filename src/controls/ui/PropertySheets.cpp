#include "controls/ui/PropertySheets.h"

#include "controls/ui/PropertyPages.h"
#include "controls/ui/Services.h"
#include "platform/afx/CDataExchange.h"

namespace uvo {

namespace {

// Room the sheet adds around the toolkit's layout, and the gaps of its own.
constexpr int kGrowSides = 5;
constexpr int kGrowTopBottom = 8;
constexpr CPoint kTabCorner{11, 13};
constexpr int kButtonsBelowTabs = 12;
constexpr int kButtonGap = 11;

CRect ChildRect(CWnd* parent, CWnd* child) {
  CRect rect;
  child->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  return rect;
}

// Moves `button` so that its right edge is `right` and its top `top`.
void PlaceButton(CWnd* parent, CWnd* button, int right, int top) {
  const CRect rect = ChildRect(parent, button);
  button->MoveWindow(right - rect.Width(), top, rect.Width(), rect.Height());
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropertySheetUDAK, CPropertySheet)
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertySheetUDAK::CPropertySheetUDAK(LPCTSTR caption, UINT options, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage),
      m_withHelp((options & kWithHelp) != 0),
      m_position(std::make_shared<DlgPosKeeper>(this, caption ? caption : "", -1,
                                                DlgPosKeeper::kKeepPositionAndSize)) {
  if (!(options & kWithApply)) m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CPropertySheetUDAK::~CPropertySheetUDAK() = default;

std::string CPropertySheetUDAK::ButtonPrompt(int controlId) {
  switch (controlId) {
    case kHelpCommand:
      return "Click to get help";
    case IDOK:
      return "Click to accept all changes";
    case IDCANCEL:
      return "Click to ignore all changes";
    default:
      return {};
  }
}

INT_PTR CPropertySheetUDAK::DoModal() {
  guSendStatusMessage("");
  if (m_lastPage >= 0 && m_lastPage < GetPageCount()) {
    m_psh.nStartPage = static_cast<UINT>(m_lastPage);
  }
  const INT_PTR result = CPropertySheet::DoModal();
  guSendStatusMessage("");
  return result;
}

void CPropertySheetUDAK::DoDataExchange(CDataExchange* pDX) {
  CPropertySheet::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  if (!m_okButton.GetSafeHwnd() && GetDlgItem(IDOK) != nullptr) {
    DDX_Control(pDX, IDOK, m_okButton);
  }
  if (!m_cancelButton.GetSafeHwnd() && GetDlgItem(IDCANCEL) != nullptr) {
    DDX_Control(pDX, IDCANCEL, m_cancelButton);
  }
}

BOOL CPropertySheetUDAK::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  UpdateData(FALSE);
  LayOut();
  m_position->Restore();
  return FALSE;
}

void CPropertySheetUDAK::LayOut() {
  CTabCtrl* tab = GetTabControl();
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (!IsWizard() && tab != nullptr && tab->GetSafeHwnd()) {
    CRect window;
    GetWindowRect(&window);
    window.InflateRect(kGrowSides, kGrowTopBottom);
    MoveWindow(window.left, window.top, window.Width(), window.Height());
    CRect tabRect = ChildRect(this, tab);
    tab->MoveWindow(kTabCorner.x, kTabCorner.y, tabRect.Width(), tabRect.Height());
    tabRect = ChildRect(this, tab);
    const int top = tabRect.bottom + kButtonsBelowTabs;
    int right = tabRect.right;
    // A kept Apply button takes the right edge, so that it does not end up
    // under Cancel.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) {
      PlaceButton(this, apply, right, top);
      right = ChildRect(this, apply).left - kButtonGap;
    }
    if (cancel != nullptr) {
      PlaceButton(this, cancel, right, top);
      right = ChildRect(this, cancel).left - kButtonGap;
    }
    if (CWnd* ok = GetDlgItem(IDOK)) PlaceButton(this, ok, right, top);
    // The page is laid out again in the moved tab control.
    SetActivePage(GetActiveIndex());
  }
  if (m_withHelp && cancel != nullptr && !m_helpButton.GetSafeHwnd()) {
    const CRect cancelRect = ChildRect(this, cancel);
    // At the left edge of the tabs (of the page area in a wizard).
    int left = kTabCorner.x;
    if (tab != nullptr && tab->GetSafeHwnd()) left = ChildRect(this, tab).left;
    const CRect helpRect(left, cancelRect.top, left + cancelRect.Width(),
                         cancelRect.top + cancelRect.Height());
    m_helpButton.Create("&Help", WS_CHILD | WS_VISIBLE | WS_TABSTOP, helpRect, this,
                        static_cast<UINT>(kHelpCommand));
    m_helpButton.SetFont(cancel->GetFont());
  }
}

BOOL CPropertySheetUDAK::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == UDAKN_MOUSEOVER) {
    guSendStatusMessage(ButtonPrompt(static_cast<int>(LOWORD(wParam))));
    return TRUE;
  }
  if (LOWORD(wParam) == kHelpCommand && HIWORD(wParam) == BN_CLICKED) {
    if (auto* page = dynamic_cast<CPropertyPageUDAK*>(GetActivePage())) page->OnHelp();
    return TRUE;
  }
  return CPropertySheet::OnCommand(wParam, lParam);
}

void CPropertySheetUDAK::OnMouseMove(UINT flags, CPoint point) {
  guSendStatusMessage("");
  CPropertySheet::OnMouseMove(flags, point);
}

void CPropertySheetUDAK::OnDestroy() {
  m_position->Save();
  CPropertySheet::OnDestroy();
}

}  // namespace uvo
