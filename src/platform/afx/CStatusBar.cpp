#include "platform/afx/CCmdUI.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/detail/Backend.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kStatusBarClass = "msctls_statusbar32";
constexpr int kStatusPaneGap = 2;
constexpr int kStatusPaneMargin = 3;
constexpr int kStatusSeparatorWidth = 100;

CStatusBar* StatusBarOf(HWND hwnd) {
  return DYNAMIC_DOWNCAST(CStatusBar, CWnd::FromHandlePermanent(hwnd));
}

// Draws the panes the bar describes; owner-drawn panes are drawn by the bar
// (DrawItem) on a DC over an image of the pane.
class StatusBarWidget : public QWidget {
 public:
  StatusBarWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAutoFillBackground(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    CStatusBar* bar = StatusBarOf(hwnd_);
    if (!bar) return;
    QPainter painter(this);
    const std::vector<CRect> rects = bar->PaneRects(width());
    const auto& panes = bar->Panes();
    for (std::size_t i = 0; i < panes.size() && i < rects.size(); ++i) {
      const CStatusBar::Pane& pane = panes[i];
      const QRect r(rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height());
      if (!(pane.style & SBPS_NOBORDERS)) {
        const bool out = (pane.style & SBPS_POPOUT) != 0;
        painter.setPen(palette().color(out ? QPalette::Light : QPalette::Mid));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette().color(out ? QPalette::Mid : QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
      }
      if (pane.style & SBPS_OWNERDRAW) {
        DrawOwnerPane(bar, static_cast<int>(i), r, painter);
        continue;
      }
      if (pane.style & SBPS_DISABLED) continue;
      painter.setPen(pane.color == 0xFFFFFFFF ? palette().color(QPalette::WindowText)
                                              : kyr::gdi::ToQColor(pane.color));
      painter.drawText(r.adjusted(kStatusPaneMargin, 0, -kStatusPaneMargin, 0),
                       Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                       kyr::afx::detail::ToQt(static_cast<const char*>(pane.text)));
    }
  }

 private:
  void DrawOwnerPane(CStatusBar* bar, int index, const QRect& r, QPainter& painter) {
    if (r.width() <= 2 || r.height() <= 2) return;
    const QRect inner = r.adjusted(1, 1, -1, -1);
    QImage image(inner.size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    HBITMAP bitmap = kyr::gdi::BitmapFromImage(image);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT draw{};
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = hwnd_;
    draw.hDC = dc;
    draw.rcItem = RECT{0, 0, inner.width(), inner.height()};
    draw.itemData = bar->Panes()[static_cast<std::size_t>(index)].data;
    bar->DrawItem(&draw);
    const QImage drawn = kyr::gdi::DcImage(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    painter.drawImage(inner.topLeft(), drawn);
  }

  HWND hwnd_;
};

QWidget* MakeStatusBarWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT&,
                             QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  return new StatusBarWidget(n.hwnd, parent);
}

void EnsureStatusBarClass() {
  static bool done = false;
  kyr::afx::detail::EnsureBackend();
  if (done) return;
  done = true;
  kyr::afx::detail::RegisterControlClass(kStatusBarClass, &DefWindowProc, CS_DBLCLKS);
  kyr::afx::detail::RegisterWidgetFactory(kStatusBarClass, &MakeStatusBarWidget);
}

int StatusTextWidth(HWND hwnd, const CString& text) {
  QWidget* widget = kyr::afx::detail::WidgetOf(hwnd);
  const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
  return metrics.horizontalAdvance(kyr::afx::detail::ToQt(static_cast<const char*>(text)));
}

// The enable/check/text requests of one pane.
class StatusCmdUI : public CCmdUI {
 public:
  CStatusBar* bar = nullptr;
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
    bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style : (style | SBPS_DISABLED));
  }
  void SetCheck(int check) override {
    // A checked pane stands out.
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
    bar->SetPaneStyle(static_cast<int>(m_nIndex), check ? (style | SBPS_POPOUT) : style);
  }
  void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
  void SetText(LPCTSTR text) override { bar->SetPaneText(static_cast<int>(m_nIndex), text); }
};

}  // namespace

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CStatusBar::CStatusBar() {
  m_cxLeftBorder = 0;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD, DWORD style, UINT id) {
  EnsureStatusBarClass();
  if (!parent) return FALSE;
  if (!CWnd::CreateEx(0, kStatusBarClass, nullptr, style, CRect(0, 0, 0, 0), parent, id)) {
    return FALSE;
  }
  AttachToFrame(parent);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  panes_.clear();
  for (int i = 0; i < count; ++i) {
    Pane pane;
    pane.id = ids ? ids[i] : ID_SEPARATOR;
    if (pane.id != ID_SEPARATOR) {
      std::string text;
      if (!kyr::res::LoadString(static_cast<int>(pane.id), text)) return FALSE;
      pane.text = text.c_str();
      pane.width = StatusTextWidth(m_hWnd, pane.text);
    } else {
      pane.width = kStatusSeparatorWidth;
      pane.style = SBPS_NOBORDERS;
    }
    panes_.push_back(pane);
  }
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].id : 0;
}

std::vector<CRect> CStatusBar::PaneRects(int clientWidth) const {
  std::vector<CRect> rects;
  int total = 0;
  int stretch = -1;
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    total += panes_[i].width + 2 * kStatusPaneMargin + kStatusPaneGap;
    if ((panes_[i].style & SBPS_STRETCH) && stretch < 0) stretch = static_cast<int>(i);
  }
  const int extra = std::max(0, clientWidth - total);
  CRect client(0, 0, clientWidth, 0);
  if (m_hWnd) GetClientRect(client);
  int x = 0;
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    int w = panes_[i].width + 2 * kStatusPaneMargin;
    if (static_cast<int>(i) == stretch) w += extra;
    rects.emplace_back(x, m_cyTopBorder, x + w, std::max<int>(client.bottom, m_cyTopBorder + 1));
    x += w + kStatusPaneGap;
  }
  return rects;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  if (!rect) return;
  *rect = RECT{0, 0, 0, 0};
  if (index < 0 || index >= GetCount()) return;
  CRect client;
  if (m_hWnd) GetClientRect(client);
  *rect = PaneRects(client.Width())[static_cast<std::size_t>(index)];
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  if (index < 0 || index >= GetCount()) {
    id = 0;
    style = 0;
    width = 0;
    return;
  }
  const Pane& pane = panes_[static_cast<std::size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = panes_[static_cast<std::size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  if (m_hWnd) Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = panes_[static_cast<std::size_t>(index)];
  if (pane.style == style) return;
  pane.style = style;
  if (m_hWnd) Invalidate();
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].text
                                          : CString();
}

void CStatusBar::GetPaneText(int index, CString& text) const { text = GetPaneText(index); }

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = panes_[static_cast<std::size_t>(index)];
  const CString next(text ? text : "");
  if (pane.text == next) return TRUE;
  pane.text = next;
  if (m_hWnd) {
    Invalidate();
    if (update) UpdateWindow();
  }
  return TRUE;
}

BOOL CStatusBar::SetText(int index, LPCTSTR text, UINT type) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = panes_[static_cast<std::size_t>(index)];
  pane.style &= ~(SBPS_OWNERDRAW | SBPS_NOBORDERS | SBPS_POPOUT);
  pane.style |= type & (SBT_OWNERDRAW | SBT_NOBORDERS | SBT_POPOUT);
  if (type & SBT_OWNERDRAW) {
    pane.data = reinterpret_cast<ULONG_PTR>(text);
    if (m_hWnd) Invalidate();
    return TRUE;
  }
  return SetPaneText(index, text);
}

void CStatusBar::SetPaneData(int index, ULONG_PTR data) {
  if (index < 0 || index >= GetCount()) return;
  panes_[static_cast<std::size_t>(index)].data = data;
  if (m_hWnd) Invalidate();
}

BOOL CStatusBar::SetTipText(int index, LPCTSTR text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  panes_[static_cast<std::size_t>(index)].tip = text ? text : "";
  return TRUE;
}

CString CStatusBar::GetTipText(int index) const {
  return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].tip : CString();
}

void CStatusBar::SetPaneTextColor(int index, COLORREF color) {
  if (index < 0 || index >= GetCount()) return;
  panes_[static_cast<std::size_t>(index)].color = color;
  if (m_hWnd) Invalidate();
}

void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL) {
  QWidget* widget = m_hWnd ? kyr::afx::detail::WidgetOf(m_hWnd) : nullptr;
  const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
  const int height = std::max({minHeight_, metrics.height() + 6 + m_cyTopBorder, 20});
  int width = 0;
  for (const Pane& pane : panes_) width += pane.width + 2 * kStatusPaneMargin + kStatusPaneGap;
  return CSize(stretch ? 32767 : width, height);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  StatusCmdUI state;
  state.bar = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = panes_[state.m_nIndex].id;
    // Panes never disable themselves for want of a handler.
    state.DoUpdate(target, FALSE);
  }
  (void)disableIfNoHandler;
}
