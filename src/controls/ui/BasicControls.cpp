#include "controls/ui/BasicControls.h"

#include <algorithm>

#include "controls/ui/GreyBitmap.h"
#include "controls/ui/ToolTips.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

void gnNotifyMouseOver(CWnd* control) {
  if (control == nullptr || control->m_hWnd == nullptr) return;
  CWnd* parent = control->GetParent();
  if (parent == nullptr) return;
  parent->SendMessage(
      WM_COMMAND,
      MAKEWPARAM(static_cast<unsigned>(control->GetDlgCtrlID()) & 0xFFFF, UDAKN_MOUSEOVER),
      reinterpret_cast<LPARAM>(control->m_hWnd));
}

void gnReflectClick(CWnd* button) {
  if (button == nullptr || button->m_hWnd == nullptr) return;
  CWnd* target = button->GetOwner();
  if (target == nullptr) target = button->GetParent();
  if (target == nullptr) return;
  target->SendMessage(WM_UDAK_REFLECTCLICK, static_cast<WPARAM>(button->GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(button->m_hWnd));
}

namespace uvo {

namespace {

// Clip precision of the fixed font (the drawing layer names only the default).
constexpr BYTE kClipCharacterPrecis = 1;

int SwFor(bool show) { return show ? SW_SHOW : SW_HIDE; }

// Where a picture of `size` goes inside `room` by the button alignment bits,
// `margin` pixels in from the sides it is aligned to.
CPoint AlignIn(const CRect& room, SIZE size, DWORD style, int marginX, int marginY) {
  CPoint at;
  switch (style & BS_CENTER) {
    case BS_LEFT:
      at.x = room.left + marginX;
      break;
    case BS_RIGHT:
      at.x = room.right - marginX - size.cx;
      break;
    default:
      at.x = room.left + (room.Width() - size.cx) / 2;
      break;
  }
  switch (style & BS_VCENTER) {
    case BS_TOP:
      at.y = room.top + marginY;
      break;
    case BS_BOTTOM:
      at.y = room.bottom - marginY - size.cy;
      break;
    default:
      at.y = room.top + (room.Height() - size.cy) / 2;
      break;
  }
  return at;
}

CRect InnerRect(const RECT& item) {
  CRect inner(item);
  inner.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
  return inner;
}

}  // namespace

// ----- buttons ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CButtonUDAK, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CButtonUDAK::Show(bool show) { ShowWindow(SwFor(show)); }

void CButtonUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

BEGIN_MESSAGE_MAP(CButtonUDAKReflect, CButtonUDAK)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

void CButtonUDAKReflect::OnReflectedClick() { gnReflectClick(this); }

BEGIN_MESSAGE_MAP(CToggleBoxUDAK, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CToggleBoxUDAK::Show(bool show) { ShowWindow(SwFor(show)); }

void CToggleBoxUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

BEGIN_MESSAGE_MAP(CRadioButtonUDAK, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CRadioButtonUDAK::Show(bool show) { ShowWindow(SwFor(show)); }

void CRadioButtonUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

BEGIN_MESSAGE_MAP(CScrollBarUDAK, CScrollBar)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CScrollBarUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

// ----- combo box ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CComboBoxUDAK, CComboBox)
  ON_WM_MOUSEMOVE()
  ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

void CComboBoxUDAK::Show(bool show) { ShowWindow(SwFor(show)); }

int CComboBoxUDAK::AddString(const std::string& text) {
  m_listChanged = true;
  return CComboBox::AddString(text.c_str());
}

int CComboBoxUDAK::InsertString(int index, const std::string& text) {
  m_listChanged = true;
  return CComboBox::InsertString(index, text.c_str());
}

void CComboBoxUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CComboBoxUDAK::OnDropDown() {
  // The flag is never cleared: items may change behind our back, so the
  // width is measured at every drop-down.
  if (!m_listChanged) return;
  CClientDC dc(this);
  HFONT font = GetFont();
  HGDIOBJ old = font != nullptr ? dc.SelectObject(font) : nullptr;
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(std::string(text.GetString())).cx));
  }
  if (old != nullptr) dc.SelectObject(old);
  CRect client;
  GetClientRect(&client);
  const int wanted = widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
  SetDroppedWidth(static_cast<UINT>(std::max(static_cast<int>(client.Width()), wanted)));
}

// ----- list box -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CListBoxUDAK, CListBox)
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CListBoxUDAK::~CListBoxUDAK() = default;

void CListBoxUDAK::SetFixedFont(bool on) {
  if (on == m_fixedFont) return;
  if (m_hWnd != nullptr) {
    if (on) {
      m_fixedFontObject.DeleteObject();
      m_fixedFontObject.CreateFont(12, 7, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_TT_PRECIS, kClipCharacterPrecis, DRAFT_QUALITY,
                                   FIXED_PITCH | FF_SWISS, "");
      m_savedFont = GetFont();
      SetFont(m_fixedFontObject, TRUE);
    } else {
      SetFont(m_savedFont, TRUE);
      m_savedFont = nullptr;
      m_fixedFontObject.DeleteObject();
    }
  }
  m_fixedFont = on;
}

void CListBoxUDAK::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  if (m_fixedFont) {
    // Asked for before the window existed: apply it now.
    m_fixedFont = false;
    SetFixedFont(true);
  }
}

void CListBoxUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CListBoxUDAK::OnDestroy() {
  if (m_fixedFont) {
    SetFont(m_savedFont, FALSE);
    m_savedFont = nullptr;
    m_fixedFontObject.DeleteObject();
    m_fixedFont = false;
  }
  Default();
}

// ----- spin button ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSpinButtonCtrlUDAK, CSpinButtonCtrl)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CSpinButtonCtrlUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CSpinButtonCtrlUDAK::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF),
                        reinterpret_cast<LPARAM>(m_hWnd));
  }
  Default();
}

// ----- bitmap buttons -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBitmapButtonUDAK, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CBitmapButtonUDAK::SetBitmaps(int normalId, int pressedId, int disabledId) {
  if (normalId >= 0) m_normalBitmapId = static_cast<UINT>(normalId);
  if (pressedId >= 0) m_pressedBitmapId = static_cast<UINT>(pressedId);
  if (disabledId >= 0) m_disabledBitmapId = static_cast<UINT>(disabledId);
  if (m_hWnd != nullptr) {
    ModifyStyle(0x000F, BS_OWNERDRAW);
    Invalidate();
  }
}

void CBitmapButtonUDAK::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CBitmapButtonUDAK::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw == nullptr) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  const CRect item(draw->rcItem);
  const CRect inner = InnerRect(item);
  const int bx = ::GetSystemMetrics(SM_CXBORDER);
  const int by = ::GetSystemMetrics(SM_CYBORDER);
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const bool disabled = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;

  UINT id = m_normalBitmapId;
  bool dimmed = false;
  if (selected && m_pressedBitmapId != 0) {
    id = m_pressedBitmapId;
  } else if (disabled) {
    if (m_disabledBitmapId != 0) {
      id = m_disabledBitmapId;
    } else {
      dimmed = true;
    }
  }

  CRect frame = item;
  dc->DrawEdge(&frame, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_SOFT | BF_MIDDLE | BF_RECT);

  CBitmap bitmap;
  if (id != 0) {
    bitmap.Attach(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, 0));
  }
  BITMAP info{};
  if (bitmap.GetSafeHandle() != nullptr && bitmap.GetBitmap(&info) != 0) {
    const SIZE size{info.bmWidth, info.bmHeight};
    CPoint at = AlignIn(inner, size, GetStyle(), bx, by);
    if (selected) at.Offset(bx, by);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    if (dimmed) {
      // Stipple: every other pixel becomes the button face.
      const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
      for (int y = 0; y < info.bmHeight; ++y) {
        for (int x = (y % 2 == 0) ? 0 : 1; x < info.bmWidth; x += 2) memory.SetPixelV(x, y, face);
      }
    }
    // Clip to the inner rectangle: a picture too large is cut.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&inner);
    dc->BitBlt(at.x, at.y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    memory.SelectObject(old);
    if ((draw->itemState & ODS_FOCUS) != 0) {
      CRect focus(at, size);
      focus.IntersectRect(&focus, &inner);
      dc->DrawFocusRect(&focus);
    }
  } else if ((draw->itemState & ODS_FOCUS) != 0) {
    dc->DrawFocusRect(&inner);
  }
}

BEGIN_MESSAGE_MAP(CBitmapButtonUDAKReflect, CBitmapButtonUDAK)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

void CBitmapButtonUDAKReflect::OnReflectedClick() { gnReflectClick(this); }

BEGIN_MESSAGE_MAP(CBitmapButtonUDAKEX, CButton)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CBitmapButtonUDAKEX::SetBitmaps(CBitmap& normal, COLORREF mask, CBitmap* disabled) {
  BITMAP info{};
  if (normal.GetSafeHandle() == nullptr || normal.GetBitmap(&info) == 0) return;
  m_images.DeleteImageList();
  m_images.Create(info.bmWidth, info.bmHeight, ILC_COLORDDB | ILC_MASK, 2, 0);
  m_images.Add(&normal, mask);
  if (disabled != nullptr && disabled->GetSafeHandle() != nullptr) {
    m_images.Add(disabled, mask);
  } else {
    CClientDC screen(nullptr);
    CBitmap grey;
    if (bitmaps::MakeGreyedCopy(screen, normal, mask, grey)) m_images.Add(&grey, mask);
  }
  if (m_hWnd != nullptr) {
    ModifyStyle(0x000F, BS_OWNERDRAW);
    Invalidate();
  }
}

void CBitmapButtonUDAKEX::OnMouseMove(UINT /*flags*/, CPoint /*point*/) {
  gnNotifyMouseOver(this);
  Default();
}

void CBitmapButtonUDAKEX::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (draw == nullptr) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  const CRect item(draw->rcItem);
  const CRect inner = InnerRect(item);
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  const bool disabled = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  CRect frame = item;
  dc->DrawEdge(&frame, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_SOFT | BF_MIDDLE | BF_RECT);
  if (m_images.GetSafeHandle() != nullptr && m_images.GetImageCount() > 0) {
    SIZE size = m_images.ImageSize();
    size.cx = std::min<LONG>(size.cx, inner.Width());
    size.cy = std::min<LONG>(size.cy, inner.Height());
    CPoint at = AlignIn(inner, size, GetStyle(), 0, 0);
    if (selected) at.Offset(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    const int index = disabled && m_images.GetImageCount() > 1 ? 1 : 0;
    m_images.DrawEx(dc, index, at, size, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
  }
  if ((draw->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&inner);
}

BEGIN_MESSAGE_MAP(CBitmapButtonUDAKReflectEX, CBitmapButtonUDAKEX)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

void CBitmapButtonUDAKReflectEX::OnReflectedClick() { gnReflectClick(this); }

// ----- static text ----------------------------------------------------------------

namespace {

// The mouse position last seen over any such static, to tell a real move
// from a repeated one.
int g_staticMouseX = -1;
int g_staticMouseY = -1;

}  // namespace

BEGIN_MESSAGE_MAP(CStaticUDAK, CStatic)
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CStaticUDAK::CStaticUDAK() {
  g_staticMouseX = -1;
  g_staticMouseY = -1;
}

CStaticUDAK::~CStaticUDAK() { RemoveTip(); }

void CStaticUDAK::Show(bool show) { ShowWindow(SwFor(show)); }

int CStaticUDAK::SetText(const std::string& text) {
  m_text = text;
  if (m_hWnd != nullptr) SetWindowText(text.c_str());
  return 0;
}

void CStaticUDAK::RemoveTip() {
  if (m_tooltip == nullptr) return;
  if (m_tooltip->m_hWnd != nullptr) {
    m_tooltip->ShowWindow(SW_HIDE);
    m_tooltip->DestroyWindow();
  }
  delete m_tooltip;
  m_tooltip = nullptr;
}

void CStaticUDAK::OnMouseMove(UINT /*flags*/, CPoint point) {
  if (IsWindowEnabled()) {
    CClientDC dc(this);
    HFONT font = GetFont();
    HGDIOBJ old = font != nullptr ? dc.SelectObject(font) : nullptr;
    const int textWidth = static_cast<int>(dc.GetTextExtent(m_text).cx);
    if (old != nullptr) dc.SelectObject(old);
    CRect window;
    GetWindowRect(&window);
    if (window.Width() < textWidth) {
      if (point.x != g_staticMouseX || point.y != g_staticMouseY) {
        KillTimer(kTipTimer);
        RemoveTip();
        SetTimer(kTipTimer, kRestMs);
      }
      g_staticMouseX = point.x;
      g_staticMouseY = point.y;
    }
  }
  Default();
}

void CStaticUDAK::OnTimer(UINT_PTR id) {
  if (id != kTipTimer) return;
  KillTimer(kTipTimer);
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CRect window;
  GetWindowRect(&window);
  if (!window.PtInRect(cursor)) {
    RemoveTip();
    return;
  }
  if (m_tooltip != nullptr) {
    SetTimer(kTipTimer, kCheckMs);
    return;
  }
  auto* tip = new CToolTipUDAK;
  if (!tip->Create(this, CToolTipUDAK::kUnlimitedWidth)) {
    delete tip;
    return;
  }
  m_tooltip = tip;
  CPoint client = cursor;
  ScreenToClient(&client);
  m_tooltip->ShowText(m_text, client, CFont::FromHandle(GetFont()));
  SetTimer(kTipTimer, kCheckMs);
}

void CStaticUDAK::OnDestroy() {
  KillTimer(kTipTimer);
  RemoveTip();
  Default();
}

}  // namespace uvo
