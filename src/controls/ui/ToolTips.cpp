#include "controls/ui/ToolTips.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/WindowBackend.h"

namespace uvo {

namespace {

constexpr char kSpace[] = " \t\n\f\r\v";
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// How far the current cursor image reaches below its hot spot: the lowest
// row with a pixel that is not the magenta background. `fallback` when no
// cursor is drawn.
int CursorReach(int fallback) {
  HCURSOR cursor = ::GetCursor();
  if (cursor == nullptr) return fallback;
  ICONINFO info{};
  if (!::GetIconInfo(cursor, &info)) return fallback;
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  const int width = ::GetSystemMetrics(SM_CXCURSOR);
  const int height = ::GetSystemMetrics(SM_CYCURSOR);
  CClientDC screen(nullptr);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, width, height);
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, width, height, kMagenta);
  memory.DrawIcon(0, 0, cursor);
  int offset = fallback;
  for (int row = height - 1; row >= 0 && offset == fallback; --row) {
    for (int column = width - 1; column >= 0; --column) {
      if ((memory.GetPixel(column, row) & 0xFFFFFF) != kMagenta) {
        offset = row - static_cast<int>(info.yHotspot) - 1;
        break;
      }
    }
  }
  memory.SelectObject(old);
  return std::max(offset, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CToolTipUDAK, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CToolTipUDAK::Create(CWnd* owner, int maxWidth) {
  m_owner = owner;
  m_maxWidth = maxWidth;
  // A pop-up rather than a child so that the tip can reach past the
  // control and its dialog.
  return CWnd::CreateEx(0, nullptr, "", WS_POPUP | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), owner, 0);
}

int CToolTipUDAK::OnCreate(LPCREATESTRUCT /*cs*/) { return static_cast<int>(Default()); }

bool CToolTipUDAK::ShowText(const std::string& text, CPoint point, CFont* font) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(kSpace);
  m_text = text.substr(first, last - first + 1);
  m_x = point.x;
  m_y = point.y;
  m_font = font;
  if (m_hWnd == nullptr) return true;
  CClientDC dc(this);
  LayoutAndPaint(dc);
  return true;
}

std::vector<std::string> CToolTipUDAK::SplitLines(
    std::string text, int limit, const std::function<int(const std::string&)>& width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t cut = text.find('\n');
    if (cut == std::string::npos) {
      text += '\n';
      cut = text.size() - 1;
    }
    std::string line = text.substr(0, cut);
    while (width(line) > limit) {
      std::size_t at = line.rfind(' ');
      if (at == std::string::npos) at = line.rfind('\\');
      if (at == std::string::npos) break;  // one word too wide stays whole
      line.resize(at);
      cut = at;
    }
    lines.push_back(line);
    text.erase(0, cut + 1);
  }
  return lines;
}

CRect CToolTipUDAK::KeepInWorkArea(CRect box, const RECT& workArea, int cursorOffset) {
  if (box.right > workArea.right) box.OffsetRect(-(box.right - workArea.right + 1), 0);
  if (box.left < workArea.left) box.OffsetRect(workArea.left - box.left + 1, 0);
  if (box.bottom >= workArea.bottom) box.OffsetRect(0, -(box.Height() + cursorOffset));
  return box;
}

CFont* CToolTipUDAK::DrawingFont() const {
  if (m_font != nullptr) return m_font;
  if (m_owner != nullptr && m_owner->m_hWnd != nullptr && m_owner->GetFont() != nullptr) {
    return CFont::FromHandle(m_owner->GetFont());
  }
  return nullptr;
}

void CToolTipUDAK::LayoutAndPaint(HDC hdc) {
  CDC* dc = CDC::FromHandle(hdc);
  CBrush brush(::GetSysColor(COLOR_INFOBK));
  CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* font = DrawingFont();
  CFont* oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;

  int cursorOffset = ::GetSystemMetrics(SM_CYCURSOR);
  CPoint screenPoint(m_x, m_y);
  if (m_owner != nullptr && m_owner->m_hWnd != nullptr) m_owner->ClientToScreen(&screenPoint);
  const CRect area = win::WorkAreaNear(screenPoint);
  const int limit = std::min(static_cast<int>(area.Width()) - 9, m_maxWidth);

  m_lines = SplitLines(m_text, limit, [dc](const std::string& line) {
    return static_cast<int>(dc->GetTextExtent(line).cx);
  });
  int widest = 0;
  for (const std::string& line : m_lines) {
    const CSize size = dc->GetTextExtent(line.empty() ? std::string(" ") : line);
    widest = std::max(widest, line.empty() ? 0 : static_cast<int>(size.cx));
    m_lineHeight = static_cast<int>(size.cy);
  }
  const int count = static_cast<int>(m_lines.size());
  CRect box(m_x, m_y, m_x + widest + 7, m_y + (m_lineHeight + 2) * count + 5);

  // Paint what the window shows now; a move repaints it.
  CRect client;
  GetClientRect(&client);
  dc->SetBkMode(TRANSPARENT);
  dc->Rectangle(&client);
  dc->SetTextColor(::GetSysColor(COLOR_INFOTEXT));
  for (int i = 0; i < count; ++i) {
    dc->TextOut(3, 3 + i * (m_lineHeight + 2), m_lines[static_cast<std::size_t>(i)]);
  }

  cursorOffset = CursorReach(cursorOffset);
  box.OffsetRect(0, cursorOffset);
  if (m_owner != nullptr && m_owner->m_hWnd != nullptr) m_owner->ClientToScreen(&box);
  box = KeepInWorkArea(box, area, cursorOffset);

  CRect now;
  GetWindowRect(&now);
  if (now != box || !IsWindowVisible()) {
    SetWindowPos(&wndTop, box.left, box.top, box.Width(), box.Height(),
                 SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  }

  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  if (oldFont != nullptr) dc->SelectObject(oldFont);
}

void CToolTipUDAK::OnPaint() {
  CPaintDC dc(this);
  LayoutAndPaint(dc);
}

}  // namespace uvo
