#include "controls/ui/ColorStyleButtons.h"

#include <algorithm>
#include <cmath>

#include "controls/ui/StyleChoiceDialogs.h"
#include "platform/gdi/CGdiObject.h"

namespace uvo {

IMPLEMENT_DYNCREATE(CColorButton, CButton)
IMPLEMENT_DYNCREATE(CColorButtonLine, CColorButton)
IMPLEMENT_DYNCREATE(CColorButtonPoint, CColorButton)

namespace {
// The point sizes a display draws; the graphics layers offer no query of
// the device, so the common range of round points is used.
constexpr int kSmallestPointSize = 1;
constexpr int kLargestPointSize = 64;
}  // namespace

void guPointSizeRange(int* minimum, int* maximum) {
  if (minimum) *minimum = kSmallestPointSize;
  if (maximum) *maximum = kLargestPointSize;
}

CColorButton::CColorButton() : m_defaultColour(::GetSysColor(COLOR_APPWORKSPACE)) {}

CColorButton::~CColorButton() = default;

int CColorButton::ArrowWidth() { return 2 * ::GetSystemMetrics(SM_CXEDGE) + 8; }

void CColorButton::Show(bool show) {
  if (GetSafeHwnd()) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CColorButton::PreSubclassWindow() {
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void CColorButton::RedrawNow() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void CColorButton::ctlSetValueAndRedraw(COLORREF value) {
  m_colour = value;
  RedrawNow();
}

void CColorButton::Notify(UINT message, COLORREF colour, LPARAM lParam) {
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr) {
    parent->SendMessage(message, colour, lParam);
  }
}

void CColorButton::NotifyId(UINT message, COLORREF colour) {
  Notify(message, colour, static_cast<LPARAM>(GetSafeHwnd() ? GetDlgCtrlID() : 0));
}

bool CColorButton::InArrow(POINT client) const {
  CRect rect;
  GetClientRect(&rect);
  return client.x >= rect.right - ArrowWidth() && client.x < rect.right && client.y >= rect.top &&
         client.y < rect.bottom;
}

void CColorButton::AcceptColour(COLORREF colour) {
  const COLORREF old = m_colour;
  m_popupOpen = false;
  m_colour = colour;
  RedrawNow();
  if (m_userColours) Notify(CPN_USERTABLEOK, colour, 0);
  NotifyId(CPN_CLOSEUP, colour);
  NotifyId(CPN_SELENDOK, colour);
  if (colour != old) NotifyId(CPN_SELCHANGE, colour);
}

void CColorButton::OnClicked() {
  if (m_pressedOnArrow) {
    m_pressedOnArrow = false;
    if (!m_popupEnabled) return;
    m_popupOpen = true;
    CRect rect;
    GetWindowRect(&rect);
    // The popup deletes itself when its window goes.
    new CColourPopup(rect.left, rect.bottom, m_colour, this, m_defaultText.c_str(),
                     m_customText.c_str(), m_userColours, m_userColourCount);
    NotifyId(CPN_DROPDOWN, m_colour);
    RedrawNow();
    return;
  }
  EditValue();
}

void CColorButton::EditValue() {
  CDlgCustomColour dialog(m_colour, GetParent());
  if (dialog.DoModal() == IDOK) AcceptColour(dialog.colour);
}

BOOL CColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OnClicked();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const bool over = InArrow(p);
      if (over != m_overArrow) {
        m_overArrow = over;
        if (wParam & MK_LBUTTON) Invalidate(FALSE);
      }
      break;
    }
    case WM_LBUTTONDOWN:
      m_pressedOnArrow = m_overArrow;
      break;
    case WM_KEYDOWN:
    case WM_CHAR:
      // A keyboard click edits the value.
      if (wParam == VK_SPACE) m_overArrow = m_pressedOnArrow = false;
      break;
    case CPN_SELCHANGE:
      if (m_trackSelection) {
        m_colour = static_cast<COLORREF>(wParam);
        RedrawNow();
        NotifyId(CPN_SELCHANGE, m_colour);
      }
      return 1;
    case CPN_SELENDOK:
      AcceptColour(static_cast<COLORREF>(wParam));
      return 1;
    case CPN_SELENDCANCEL:
      m_popupOpen = false;
      m_colour = static_cast<COLORREF>(wParam);
      RedrawNow();
      NotifyId(CPN_CLOSEUP, m_colour);
      NotifyId(CPN_SELENDCANCEL, m_colour);
      return 1;
    case CPN_DROPDOWN:
    case CPN_CLOSEUP:
      return 1;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  CDC* dc = CDC::FromHandle(draw->hDC);
  UINT state = draw->itemState;
  if (m_popupOpen) state |= ODS_SELECTED | ODS_FOCUS;
  const bool disabled = (state & ODS_DISABLED) != 0;
  const bool selected = (state & ODS_SELECTED) != 0;

  RECT body = draw->rcItem;
  RECT arrow = body;
  arrow.left = arrow.right - ArrowWidth();
  body.right = arrow.left;

  UINT bodyState = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  UINT arrowState = DFCS_SCROLLDOWN | DFCS_ADJUSTRECT;
  bool bodyPushed = false;
  if (selected) {
    if (m_pressedOnArrow || m_popupOpen) {
      if ((m_overArrow || m_popupOpen) && m_popupEnabled) arrowState |= DFCS_PUSHED;
    } else if (!m_overArrow) {
      bodyState |= DFCS_PUSHED;
      bodyPushed = true;
    }
  }
  if (disabled) {
    bodyState |= DFCS_INACTIVE;
    arrowState |= DFCS_INACTIVE;
  }
  dc->DrawFrameControl(&body, DFC_BUTTON, bodyState);
  dc->DrawFrameControl(&arrow, DFC_SCROLL, arrowState);
  if (bodyPushed) ::OffsetRect(&body, 1, 1);
  if (state & ODS_FOCUS) {
    RECT focus = body;
    focus.right -= 1;
    dc->DrawFocusRect(&focus);
  }
  if (disabled) return;
  ::InflateRect(&body, -::GetSystemMetrics(SM_CXEDGE), -::GetSystemMetrics(SM_CYEDGE));
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&body);
  DrawValue(dc, body);
  dc->RestoreDC(saved);
}

void CColorButton::DrawValue(CDC* dc, const RECT& body) {
  RECT r = body;
  dc->FillSolidRect(&r, DrawingColour());
  CBrush* black = CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  dc->FrameRect(&r, black);
}

// --- line ---------------------------------------------------------------------------

void CColorButtonLine::DrawValue(CDC* dc, const RECT& body) {
  const int height = body.bottom - body.top;
  const int width = std::clamp(static_cast<int>(m_lineWidth), 1, std::max(height, 1));
  CPen pen(m_lineStyle == 1 ? PS_DOT : PS_SOLID, width, DrawingColour());
  CPen* old = dc->SelectObject(&pen);
  const int y = (body.top + body.bottom) / 2;
  dc->MoveTo(body.left, y);
  dc->LineTo(body.right, y);
  dc->SelectObject(old);
}

void CColorButtonLine::EditValue() {
  CDlgChooseLineStyle dialog(m_lineWidth, m_lineStyle, m_colour, GetParent());
  if (dialog.DoModal() != IDOK) return;
  m_lineWidth = dialog.width;
  m_lineStyle = dialog.style;
  m_colour = dialog.colour;
  Invalidate();
  NotifyId(CPN_SELCHANGE, m_colour);
}

// --- point --------------------------------------------------------------------------

void CColorButtonPoint::SetPointSize(int size) {
  int low = 0, high = 0;
  guPointSizeRange(&low, &high);
  m_pointSize = std::clamp(size, low, high);
}

RECT CColorButtonPoint::PointBounds(const RECT& body) const {
  const double cx = (body.left + body.right) / 2.0;
  const double cy = (body.top + body.bottom) / 2.0;
  RECT r;
  if (m_exactSize) {
    const double half = m_pointSize / 2.0;
    r.left = static_cast<LONG>(std::lround(cx - half));
    r.top = static_cast<LONG>(std::lround(cy - half));
    r.right = static_cast<LONG>(std::lround(cx + half));
    r.bottom = static_cast<LONG>(std::lround(cy + half));
  } else {
    r.left = static_cast<LONG>(cx) - m_pointSize;
    r.top = static_cast<LONG>(cy) - m_pointSize;
    r.right = static_cast<LONG>(cx) + m_pointSize + 1;
    r.bottom = static_cast<LONG>(cy) + m_pointSize + 1;
  }
  return r;
}

void CColorButtonPoint::DrawValue(CDC* dc, const RECT& body) {
  const COLORREF colour = DrawingColour();
  const RECT r = PointBounds(body);
  if (r.right - r.left < 2) {
    dc->SetPixel(r.left, r.top, colour);
    return;
  }
  CPen pen(PS_SOLID, 1, colour);
  CBrush brush(colour);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Ellipse(&r);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CColorButtonPoint::EditValue() {
  CDlgChoosePointRadius dialog(m_pointSize, m_colour, GetParent());
  if (dialog.DoModal() != IDOK) return;
  m_pointSize = dialog.pointSize;
  m_colour = dialog.colour;
  Invalidate();
  NotifyId(CPN_SELCHANGE, m_colour);
}

}  // namespace uvo

void DDX_ColorButton(CDataExchange* dx, int id, COLORREF& colour) {
  const HWND hwnd = dx->PrepareCtrl(id);
  auto* button = dynamic_cast<uvo::CColorButton*>(CWnd::FromHandlePermanent(hwnd));
  if (!button) return;
  if (dx->m_bSaveAndValidate) {
    colour = button->GetColour();
  } else {
    button->ctlSetValueAndRedraw(colour);
  }
}
