#include "controls/ui/ColorStatusBar.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

namespace uvo {

namespace {

constexpr COLORREF kDisabledPaneText = RGB(128, 128, 128);

void StatusLine(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

CFont* StatusBarFont(CWnd& bar, CFont& fallback) {
  if (bar.GetSafeHwnd()) {
    if (auto font = reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT))) {
      return CFont::FromHandle(font);
    }
  }
  if (!fallback.GetSafeHandle()) fallback.CreateStockObject(DEFAULT_GUI_FONT);
  return &fallback;
}

}  // namespace

void CColorStatusBar::SetPaneTextColor(int index, COLORREF color) {
  if (index < 0) return;
  if (static_cast<std::size_t>(index) >= m_colors.size()) {
    m_colors.resize(static_cast<std::size_t>(index) + 1, RGB(0, 0, 0));
  }
  m_colors[static_cast<std::size_t>(index)] = color;
  // The bar's own drawing of its live panes takes the same colour.
  if (index < GetCount()) CStatusBar::SetPaneTextColor(index, color);
}

COLORREF CColorStatusBar::GetPaneTextColor(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_colors.size()) return RGB(0, 0, 0);
  return m_colors[static_cast<std::size_t>(index)];
}

std::string CColorStatusBar::PadText(const std::string& text) {
  return text + std::string(kPadding, ' ');
}

void CColorStatusBar::DrawPane(int index, CDC* dc, CFont* font) {
  if (!dc || index < 0 || index >= GetCount()) return;
  CRect pane;
  GetItemRect(index, &pane);
  pane.DeflateRect(1, 1);
  if (pane.Width() <= 0 || pane.Height() <= 0) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(dc, pane.Width(), pane.Height());
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, pane.Width(), pane.Height(), GetSysColor(COLOR_BTNFACE));
  CFont* oldFont = font ? memory.SelectObject(font) : nullptr;
  memory.SetBkMode(TRANSPARENT);
  memory.SetTextColor((GetPaneStyle(index) & SBPS_DISABLED) ? kDisabledPaneText
                                                            : GetPaneTextColor(index));
  CRect text(1, 0, pane.Width(), pane.Height());
  const std::string content = static_cast<const char*>(GetPaneText(index));
  memory.DrawText(content, &text, DT_VCENTER | DT_SINGLELINE);
  dc->BitBlt(pane.left, pane.top, pane.Width(), pane.Height(), &memory, 0, 0, SRCCOPY);
  if (oldFont) memory.SelectObject(oldFont);
  memory.SelectObject(oldBitmap);
}

void CColorStatusBar::PaintBar(CDC* dc, bool frameMaximised) {
  if (!dc || !GetSafeHwnd()) return;
  CFont fallback;
  CFont* font = StatusBarFont(*this, fallback);
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, client.Width(), client.Height(), GetSysColor(COLOR_BTNFACE));
  const COLORREF background = dc->GetBkColor();

  CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen white;
  white.CreateStockObject(WHITE_PEN);
  CPen* oldPen = memory.SelectObject(&shadow);
  for (int i = 0; i < GetCount(); ++i) {
    CRect r;
    GetItemRect(i, &r);
    const UINT style = GetPaneStyle(i);
    if (!(style & SBPS_NOBORDERS)) {
      // Sunken: shadow above and left, white below and right.
      r.bottom -= 1;
      memory.SelectObject(&shadow);
      StatusLine(&memory, r.left, r.top, r.left, r.bottom);
      StatusLine(&memory, r.left, r.top, r.right, r.top);
      memory.SelectObject(&white);
      StatusLine(&memory, r.left, r.bottom, r.right, r.bottom);
      StatusLine(&memory, r.right, r.bottom, r.right, r.top);
    } else if (style & SBPS_POPOUT) {
      r.bottom -= 1;
      memory.SelectObject(&highlight);
      StatusLine(&memory, r.left, r.top, r.left, r.bottom);
      StatusLine(&memory, r.left, r.top, r.right, r.top);
      memory.SelectObject(&shadow);
      StatusLine(&memory, r.left, r.bottom, r.right, r.bottom);
      StatusLine(&memory, r.right, r.bottom, r.right, r.top);
    }
    DrawPane(i, &memory, font);
  }
  if (!frameMaximised) {
    const int right = client.right;
    const int bottom = client.bottom;
    memory.SelectObject(&highlight);
    for (int d : {15, 11, 7, 3}) StatusLine(&memory, right - d, bottom, right, bottom - d);
    memory.SelectObject(&shadow);
    for (int d : {14, 10, 6, 2, 13, 9, 5, 1}) {
      StatusLine(&memory, right - d, bottom, right, bottom - d);
    }
  }
  memory.SelectObject(oldPen);
  dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(oldBitmap);
  dc->SetBkColor(background);
}

void CColorStatusBar::OnPaint() {
  CPaintDC dc(this);
  const CFrameWnd* frame = AfxGetParentFrame(this);
  PaintBar(&dc, frame && frame->IsZoomed());
}

LRESULT CColorStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CStatusBar::WindowProc(message, wParam, lParam);
}

}  // namespace uvo
