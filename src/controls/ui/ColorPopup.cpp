#include "controls/ui/ColorPopup.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include "controls/ui/NumberEdits.h"
#include "platform/gdi/CGdiObject.h"

namespace uvo {

namespace {

const ColourTableEntry kBuiltInColours[kBuiltInColourCount] = {
    {RGB(36, 36, 36), "Black"},
    {RGB(165, 42, 0), "Brown"},
    {RGB(0, 64, 64), "Dark Olive Green"},
    {RGB(0, 85, 0), "Dark Green"},
    {RGB(0, 0, 94), "Dark Teal"},
    {RGB(0, 0, 139), "Dark blue"},
    {RGB(75, 0, 130), "Indigo"},
    {RGB(40, 40, 40), "Dark grey"},
    {RGB(139, 0, 0), "Dark red"},
    {RGB(255, 104, 32), "Orange"},
    {RGB(139, 139, 0), "Dark yellow"},
    {RGB(0, 147, 0), "Green"},
    {RGB(56, 142, 142), "Teal"},
    {RGB(0, 0, 255), "Blue"},
    {RGB(123, 123, 192), "Blue-grey"},
    {RGB(102, 102, 102), "Grey - 40"},
    {RGB(255, 0, 0), "Red"},
    {RGB(255, 173, 91), "Light orange"},
    {RGB(50, 205, 50), "Lime"},
    {RGB(60, 179, 113), "Sea green"},
    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Light blue"},
    {RGB(128, 0, 128), "Violet"},
    {RGB(127, 127, 127), "Grey - 50"},
    {RGB(255, 192, 203), "Pink"},
    {RGB(255, 215, 0), "Gold"},
    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 255, 0), "Bright green"},
    {RGB(64, 224, 208), "Turquoise"},
    {RGB(192, 255, 255), "Skyblue"},
    {RGB(72, 0, 72), "Plum"},
    {RGB(192, 192, 192), "Light grey"},
    {RGB(255, 228, 225), "Rose"},
    {RGB(210, 180, 140), "Tan"},
    {RGB(255, 255, 224), "Light yellow"},
    {RGB(152, 251, 152), "Pale green "},
    {RGB(175, 238, 238), "Pale turquoise"},
    {RGB(104, 131, 139), "Pale blue"},
    {RGB(230, 230, 250), "Lavender"},
    {RGB(255, 255, 255), "White"},
};

bool PopupRectHolds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr int kCustomRedId = 39011;
constexpr int kCustomGreenId = 39012;
constexpr int kCustomBlueId = 39013;

}  // namespace

const ColourTableEntry* BuiltInColourTable() { return kBuiltInColours; }

RECT ColourPopupLayout::CellRect(int index) const {
  const int row = index / columns;
  const int column = index % columns;
  RECT r;
  r.left = column * boxSize + margin;
  r.top = row * boxSize + margin;
  if (hasDefault) r.top += (defaultRect.bottom - defaultRect.top) + margin;
  r.right = r.left + boxSize;
  r.bottom = r.top + boxSize;
  return r;
}

int ColourPopupLayout::HitTest(POINT point) const {
  if (hasCustom && PopupRectHolds(customRect, point)) return kColourCustomBox;
  if (hasDefault && PopupRectHolds(defaultRect, point)) return kColourDefaultBox;
  if (count <= 0) return kColourNone;
  const RECT first = CellRect(0);
  if (point.x < first.left || point.y < first.top) return kColourNone;
  const int column = (point.x - first.left) / boxSize;
  const int row = (point.y - first.top) / boxSize;
  if (column >= columns) return kColourNone;
  const int index = row * columns + column;
  return index < count ? index : kColourNone;
}

ColourPopupLayout ComputeColourPopupLayout(int count, int margin, SIZE textSize, bool hasDefault,
                                           bool hasCustom) {
  ColourPopupLayout layout;
  layout.count = std::clamp(count, 0, kMaxPopupColours);
  layout.margin = margin;
  if (layout.boxSize - 2 * margin < 7) layout.boxSize = 2 * margin + 7;
  layout.rows = (layout.count + layout.columns - 1) / layout.columns;
  layout.hasDefault = hasDefault;
  layout.hasCustom = hasCustom;
  int width = 2 * margin + layout.columns * layout.boxSize;
  int height = 2 * margin + layout.rows * layout.boxSize;
  if (hasDefault || hasCustom) {
    const int boxHeight = textSize.cy + 4 * margin + 2;
    width = std::max<int>(width, textSize.cx + 2 * margin);
    const int inner = width - 2 * margin;
    if (hasDefault) {
      layout.defaultRect = {margin, margin, margin + inner, margin + boxHeight};
      height += 2 * margin + boxHeight;
    }
    if (hasCustom) {
      int top = margin + layout.rows * layout.boxSize + margin;
      if (hasDefault) top += boxHeight + margin;
      layout.customRect = {margin, top, margin + inner, top + boxHeight};
      height += 2 * margin + boxHeight;
    }
  }
  layout.window = {width, height};
  return layout;
}

int NextColourItem(int hot, UINT key, int count, bool hasDefault, bool hasCustom) {
  const int last = std::max(count - 1, 0);
  // The choices after the cells, and before them, in their order.
  const int afterCells = hasCustom ? kColourCustomBox : hasDefault ? kColourDefaultBox : 0;
  const int beforeCells = hasDefault ? kColourDefaultBox : hasCustom ? kColourCustomBox : last;
  if (hot >= count) hot = hasCustom ? kColourCustomBox : kColourNone;
  switch (key) {
    case VK_RIGHT:
    case VK_DOWN: {
      if (hot == kColourDefaultBox || hot == kColourNone) return 0;
      if (hot == kColourCustomBox) return hasDefault ? kColourDefaultBox : 0;
      const int next = hot + (key == VK_RIGHT ? 1 : 8);
      return next < count ? next : afterCells;
    }
    case VK_LEFT:
    case VK_UP: {
      if (hot == kColourDefaultBox || hot == kColourNone)
        return hasCustom ? kColourCustomBox : last;
      if (hot == kColourCustomBox) return last;
      const int previous = hot - (key == VK_LEFT ? 1 : 8);
      return previous >= 0 ? previous : beforeCells;
    }
    default:
      return hot;
  }
}

int ChosenColourItem(COLORREF colour, const std::vector<ColourTableEntry>& table, int count,
                     bool hasDefault, bool hasCustom) {
  if (colour == kDefaultColour && hasDefault) return kColourDefaultBox;
  const int n = std::min<int>(count, static_cast<int>(table.size()));
  for (int i = 0; i < n; ++i) {
    if (table[static_cast<std::size_t>(i)].colour == colour) return i;
  }
  return hasCustom ? kColourCustomBox : kColourNone;
}

RECT PlaceColourPopup(RECT window, const RECT& workArea, int buttonHeight) {
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  if (window.right > workArea.right) {
    window.left = workArea.right - width;
  } else if (window.left < workArea.left) {
    window.left = workArea.left;
  }
  if (window.bottom > workArea.bottom) window.top -= height + buttonHeight;
  window.right = window.left + width;
  window.bottom = window.top + height;
  return window;
}

// --- the custom colour dialog ---------------------------------------------------

CDlgCustomColour::CDlgCustomColour(COLORREF value, CWnd* parent)
    : CDialogUDAK(kTemplateId, parent), colour(value == kDefaultColour ? RGB(0, 0, 0) : value) {}

BOOL CDlgCustomColour::OnInitDialog() {
  CDialogUDAK::OnInitDialog();
  const int parts[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  const int ids[] = {kCustomRedId, kCustomGreenId, kCustomBlueId};
  for (int i = 0; i < 3; ++i) SetDlgItemInt(ids[i], static_cast<UINT>(parts[i]), FALSE);
  return TRUE;
}

void CDlgCustomColour::OnOK() {
  int parts[3] = {};
  const int ids[] = {kCustomRedId, kCustomGreenId, kCustomBlueId};
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(ids[i], &ok, TRUE));
    parts[i] = ok ? std::clamp(value, 0, 255) : 0;
  }
  colour = RGB(parts[0], parts[1], parts[2]);
  CDialogUDAK::OnOK();
}

// --- the popup --------------------------------------------------------------------

CColourPopup::CColourPopup(int x, int y, COLORREF colour, CWnd* owner, const char* defaultText,
                           const char* customText, const ColourTableEntry* table, int entryCount)
    : m_defaultText(defaultText ? defaultText : ""),
      m_customText(customText ? customText : ""),
      m_openingColour(colour),
      m_currentColour(colour),
      m_owner(owner) {
  if (table && entryCount > 0) {
    m_colours.assign(table, table + entryCount);
    m_userTable = true;
  } else {
    m_colours.assign(kBuiltInColours, kBuiltInColours + kBuiltInColourCount);
  }
  const int margin = ::GetSystemMetrics(SM_CXEDGE);
  const bool hasDefault = !m_defaultText.empty();
  const bool hasCustom = !m_customText.empty();

  if (!CreateEx(0, nullptr, "", WS_POPUP, x, y, 100, 100, owner ? owner->GetSafeHwnd() : nullptr,
                nullptr)) {
    return;
  }
  SIZE text{0, 0};
  {
    CClientDC dc(this);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    for (const std::string* s : {&m_defaultText, &m_customText}) {
      if (s->empty()) continue;
      const CSize extent = dc.GetTextExtent(*s);
      text.cx = std::max<LONG>(text.cx, extent.cx);
      text.cy = std::max<LONG>(text.cy, extent.cy);
    }
  }
  m_layout = ComputeColourPopupLayout(static_cast<int>(m_colours.size()), margin, text, hasDefault,
                                      hasCustom);
  RECT place{x, y, x + m_layout.window.cx, y + m_layout.window.cy};
  RECT work = place;
  if (QScreen* screen = QGuiApplication::screenAt(QPoint(x, y))
                            ? QGuiApplication::screenAt(QPoint(x, y))
                            : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    work = {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  }
  int buttonHeight = 0;
  if (owner && owner->GetSafeHwnd()) {
    CRect button;
    owner->GetWindowRect(&button);
    buttonHeight = button.Height();
  }
  place = PlaceColourPopup(place, work, buttonHeight);
  SetWindowPos(nullptr, place.left, place.top, m_layout.window.cx, m_layout.window.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  m_chosenIndex = ChosenColourItem(colour, m_colours, m_layout.count, hasDefault, hasCustom);
  if (!m_userTable) {
    m_tip = std::make_unique<CToolTipUDAK>();
    if (!m_tip->Create(this)) m_tip.reset();
  }
  ShowWindow(SW_SHOW);
  SetFocus();
  SetCapture();
}

COLORREF CColourPopup::ItemColour(int index) const {
  if (index == kColourCustomBox) return m_openingColour;
  if (index == kColourDefaultBox) return kDefaultColour;
  if (index >= 0 && index < m_layout.count)
    return m_colours[static_cast<std::size_t>(index)].colour;
  return m_openingColour;
}

const CToolTipUDAK* CColourPopup::ShownTip() const {
  return m_tip && m_tip->GetSafeHwnd() && m_tip->IsWindowVisible() ? m_tip.get() : nullptr;
}

void CColourPopup::ShowTip(int index, POINT client) {
  if (!m_tip || !m_tip->GetSafeHwnd()) return;
  const std::string name = CellTip(index);
  if (name.empty() || !m_tip->ShowText(name, CPoint(client.x, client.y), nullptr)) {
    m_tip->ShowWindow(SW_HIDE);
  }
}

std::string CColourPopup::CellTip(int index) const {
  if (m_userTable || index < 0 || index >= m_layout.count) return {};
  const char* name = m_colours[static_cast<std::size_t>(index)].name;
  return name ? name : "";
}

void CColourPopup::ChangeHot(int index) {
  if (index >= m_layout.count && index >= 0)
    index = m_layout.hasCustom ? kColourCustomBox : kColourNone;
  if (index == m_hotIndex) return;
  m_hotIndex = index;
  Invalidate(FALSE);
  m_currentColour = ItemColour(index);
  if (m_owner) {
    m_owner->SendMessage(CPN_SELCHANGE, m_currentColour,
                         static_cast<LPARAM>(m_owner->GetDlgCtrlID()));
  }
}

void CColourPopup::Finish(UINT message, COLORREF colour) {
  if (m_done) return;
  m_done = true;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  if (m_tip && m_tip->GetSafeHwnd()) m_tip->DestroyWindow();
  CWnd* owner = m_owner;
  if (owner) owner->SendMessage(message, colour, static_cast<LPARAM>(owner->GetDlgCtrlID()));
  DestroyWindow();
}

void CColourPopup::Accept() {
  if (m_done) return;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  COLORREF colour = m_currentColour;
  if (m_hotIndex == kColourCustomBox) {
    m_dialogOpen = true;
    CDlgCustomColour dialog(m_openingColour, this);
    const bool ok = dialog.DoModal() == IDOK;
    m_dialogOpen = false;
    if (!ok) {
      Finish(CPN_SELENDCANCEL, m_openingColour);
      return;
    }
    colour = dialog.colour;
  }
  Finish(CPN_SELENDOK, colour);
}

void CColourPopup::Cancel() { Finish(CPN_SELENDCANCEL, m_openingColour); }

LRESULT CColourPopup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(dc);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      const int index = m_layout.HitTest(p);
      if (index != kColourNone) ChangeHot(index);
      ShowTip(index, p);
      return 0;
    }
    case WM_LBUTTONUP: {
      // The release point decides: inside the popup accepts.
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(&p);
      CRect window;
      GetWindowRect(&window);
      if (PopupRectHolds(window, p)) {
        Accept();
      } else {
        Cancel();
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (static_cast<int>(wParam)) {
        case VK_RETURN:
        case VK_SPACE:
          Accept();
          return 0;
        case VK_ESCAPE:
          Cancel();
          return 0;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          ChangeHot(NextColourItem(m_hotIndex, static_cast<UINT>(wParam), m_layout.count,
                                   m_layout.hasDefault, m_layout.hasCustom));
          return 0;
        default:
          break;
      }
      break;
    case WM_KILLFOCUS:
      if (CWnd::GetCapture() == this) ::ReleaseCapture();
      break;
    case WM_ACTIVATEAPP:
      if (!wParam && !m_dialogOpen) {
        Cancel();
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // Take the mouse back from any other window while open.
      if (!m_done && !m_dialogOpen && reinterpret_cast<HWND>(lParam) != GetSafeHwnd()) {
        ::SetCapture(GetSafeHwnd());
      }
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CColourPopup::PostNcDestroy() { delete this; }

void CColourPopup::PaintBox(CDC& dc, int index, const RECT& box, const std::string& text) {
  RECT r = box;
  dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
  const int m = m_layout.margin;
  if (index == kColourCustomBox) {
    CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* old = dc.SelectObject(&shadow);
    dc.MoveTo(r.left + 2 * m, r.top);
    dc.LineTo(r.right - 2 * m, r.top);
    dc.SelectObject(&light);
    dc.MoveTo(r.left + 2 * m, r.top + 1);
    dc.LineTo(r.right - 2 * m, r.top + 1);
    dc.SelectObject(old);
    r.top += 2 * m;
  }
  if (index == m_chosenIndex && index != m_hotIndex) {
    dc.FillSolidRect(&r, ::GetSysColor(COLOR_3DLIGHT));
  }
  if (index == m_hotIndex) dc.DrawEdge(&r, BDR_RAISEDINNER, BF_RECT);
  if (index == m_chosenIndex) dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
  if (index == kColourDefaultBox) {
    RECT frame = r;
    ::InflateRect(&frame, -2 * m, -2 * m);
    CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
    dc.FrameRect(&frame, &shadow);
  }
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CColourPopup::PaintCell(CDC& dc, int index) {
  RECT r = m_layout.CellRect(index);
  const bool chosen = index == m_chosenIndex;
  const bool hot = index == m_hotIndex;
  dc.FillSolidRect(&r, ::GetSysColor(chosen && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  if (hot) dc.DrawEdge(&r, BDR_RAISEDINNER, BF_RECT);
  if (chosen) dc.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
  ::InflateRect(&r, -(m_layout.margin + 1), -(m_layout.margin + 1));
  CBrush fill(m_colours[static_cast<std::size_t>(index)].colour);
  CPen outline(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CBrush* oldBrush = dc.SelectObject(&fill);
  CPen* oldPen = dc.SelectObject(&outline);
  dc.Rectangle(&r);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
}

void CColourPopup::Paint(CDC& dc) {
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  if (m_layout.hasDefault) PaintBox(dc, kColourDefaultBox, m_layout.defaultRect, m_defaultText);
  for (int i = 0; i < m_layout.count; ++i) PaintCell(dc, i);
  if (m_layout.hasCustom) PaintBox(dc, kColourCustomBox, m_layout.customRect, m_customText);
  CRect client;
  GetClientRect(&client);
  dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
}

}  // namespace uvo
