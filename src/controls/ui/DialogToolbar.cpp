#include "controls/ui/DialogToolbar.h"

#include "controls/ui/GreyBitmap.h"
#include "core/diag/UvLog.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace uvo {

namespace {

// Toolbar strips are drawn on the button face; that colour stays as it is.
constexpr COLORREF kToolStripBackground = RGB(192, 192, 192);

void RegisterToolbarClass() {
  WNDCLASS existing{};
  if (GetClassInfo(AfxGetInstanceHandle(), CDialogToolBar::kClassName, &existing)) return;
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = CDialogToolBar::kClassName;
  if (!RegisterClass(&wc)) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                           "The window class DialogToolbarCls could not be registered.");
  }
}

// A copy of the strip with every pixel but the background lightened.
bool MakeHotToolStrip(CDC& screen, CBitmap& source, CBitmap& out) {
  BITMAP info{};
  if (!source.GetSafeHandle() || !source.GetBitmap(&info) || info.bmWidth <= 0) return false;
  if (!bitmaps::MakeCopy(screen, source, out)) return false;
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap* old = dc.SelectObject(&out);
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF pixel = dc.GetPixel(x, y);
      if (pixel != kToolStripBackground) dc.SetPixelV(x, y, bitmaps::Lightened(pixel, 0.2));
    }
  }
  dc.SelectObject(old);
  return true;
}

}  // namespace

CDialogToolBar::CDialogToolBar() { RegisterToolbarClass(); }

void CDialogToolBar::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR)) return;
  m_toolBar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
  m_toolBar.ShowWindow(SW_SHOW);
  m_toolBar.m_cxLeftBorder = 0;
  m_toolBar.m_cxRightBorder = 0;
  m_toolBar.m_cyTopBorder = 0;
  m_toolBar.m_cyBottomBorder = 0;
}

void CDialogToolBar::PlaceToolBar() {
  if (!m_toolBar.GetSafeHwnd()) return;
  const CSize size = m_toolBar.CalcFixedLayout(FALSE, TRUE);
  m_toolBar.MoveWindow(0, 0, size.cx, size.cy, TRUE);
}

void CDialogToolBar::MakeStateImages(UINT toolbarId) {
  CBitmap strip;
  if (!strip.LoadBitmap(toolbarId)) return;
  const CSize image = m_toolBar.GetImageSize();
  CClientDC screen(nullptr);
  CBitmap hot;
  CBitmap grey;
  m_hotImages.DeleteImageList();
  m_disabledImages.DeleteImageList();
  if (MakeHotToolStrip(screen, strip, hot) &&
      m_hotImages.Create(image.cx, image.cy, ILC_COLOR32, 0, 4) &&
      m_hotImages.Add(&hot, static_cast<CBitmap*>(nullptr)) >= 0) {
    m_toolBar.SetHotImageList(&m_hotImages);
  }
  if (bitmaps::MakeGreyedCopy(screen, strip, kToolStripBackground, grey) &&
      m_disabledImages.Create(image.cx, image.cy, ILC_COLOR32, 0, 4) &&
      m_disabledImages.Add(&grey, static_cast<CBitmap*>(nullptr)) >= 0) {
    m_toolBar.SetDisabledImageList(&m_disabledImages);
  }
}

void CDialogToolBar::LoadAndLayout(UINT toolbarId, bool radio, int pressedIndex) {
  if (!GetSafeHwnd() || !m_toolBar.GetSafeHwnd()) return;
  ShowWindow(SW_HIDE);
  m_toolBar.LoadToolBar(toolbarId);
  MakeStateImages(toolbarId);
  PlaceToolBar();
  const bool enabled = IsWindowEnabled() != FALSE;
  CRect all(0, 0, 0, 0);
  for (int i = 0; i < m_toolBar.GetCount(); ++i) {
    CRect item;
    m_toolBar.GetItemRect(i, &item);
    all.UnionRect(&all, &item);
    UINT style = m_toolBar.GetButtonStyle(i);
    style = enabled ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED);
    if (radio && !(style & TBBS_SEPARATOR)) style |= TBBS_CHECKGROUP;
    m_toolBar.SetButtonStyle(i, style);
  }
  // The toolbar sits at this window's top-left corner: the union of its
  // buttons, in the parent's coordinates, is where this window goes.
  ClientToScreen(&all);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&all);
  MoveWindow(&all, TRUE);
  PlaceToolBar();
  if (radio) SetPressed(pressedIndex);
  ShowWindow(SW_SHOW);
}

int CDialogToolBar::GetPressed() const {
  for (int i = 0; i < m_toolBar.GetCount(); ++i) {
    if (m_toolBar.GetButtonStyle(i) & TBBS_CHECKED) return i;
  }
  return -1;
}

void CDialogToolBar::SetPressed(int index) {
  for (int i = 0; i < m_toolBar.GetCount(); ++i) {
    const UINT style = m_toolBar.GetButtonStyle(i);
    m_toolBar.SetButtonStyle(i, i == index ? (style | TBBS_CHECKED) : (style & ~TBBS_CHECKED));
  }
}

BOOL CDialogToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // The bar reports its buttons with its own handle, or none at all.
  const bool fromBar = lParam == reinterpret_cast<LPARAM>(m_toolBar.GetSafeHwnd()) ||
                       (lParam == 0 && m_toolBar.CommandToIndex(id) >= 0);
  if (HIWORD(wParam) == 0 && fromBar) {
    if (CWnd* parent = GetParent()) {
      parent->SendMessage(WM_DIALOG_TOOLBAR_COMMAND,
                          MAKEWPARAM(id, static_cast<unsigned>(GetDlgCtrlID())),
                          reinterpret_cast<LPARAM>(this));
    }
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CDialogToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_ENABLE) {
    for (int i = 0; i < m_toolBar.GetCount(); ++i) {
      const UINT style = m_toolBar.GetButtonStyle(i);
      m_toolBar.SetButtonStyle(i, wParam ? (style & ~TBBS_DISABLED) : (style | TBBS_DISABLED));
    }
  }
  return result;
}

}  // namespace uvo
