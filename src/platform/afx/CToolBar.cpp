#include "platform/afx/CCmdUI.h"
#include "platform/afx/CControlBar.h"
#include "platform/afx/detail/Backend.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

constexpr const char* kToolBarClass = "ToolbarWindow32";
constexpr int kToolBarSeparatorWidth = 8;

CToolBar* ToolBarOf(HWND hwnd) {
  return DYNAMIC_DOWNCAST(CToolBar, CWnd::FromHandlePermanent(hwnd));
}

// Draws the buttons the bar describes and turns clicks into presses; the
// bar keeps the buttons, their states and their images.
class ToolBarWidget : public QWidget {
 public:
  ToolBarWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    setAutoFillBackground(true);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    CToolBar* bar = ToolBarOf(hwnd_);
    if (!bar) return;
    QPainter painter(this);
    const auto& buttons = bar->Buttons();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      const CToolBar::Button& b = buttons[static_cast<std::size_t>(i)];
      if (b.style & TBBS_HIDDEN) continue;
      CRect r;
      bar->GetItemRect(i, r);
      const QRect rect(r.left, r.top, r.Width(), r.Height());
      if (b.style & TBBS_SEPARATOR) {
        painter.setPen(palette().color(QPalette::Mid));
        if (rect.width() >= rect.height()) {
          painter.drawLine(rect.left() + 2, rect.center().y(), rect.right() - 2, rect.center().y());
        } else {
          painter.drawLine(rect.center().x(), rect.top() + 2, rect.center().x(), rect.bottom() - 2);
        }
        continue;
      }
      const bool down = (b.style & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
      if (down || (i == bar->HotButton() && !(b.style & TBBS_DISABLED))) {
        painter.setPen(palette().color(down ? QPalette::Dark : QPalette::Light));
        painter.setBrush(down ? palette().color(QPalette::Midlight) : Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
      }
      const QPixmap pixmap = bar->ButtonPixmap(i);
      if (!pixmap.isNull()) {
        const QPoint at(rect.left() + (rect.width() - pixmap.width()) / 2 + (down ? 1 : 0),
                        rect.top() + (rect.height() - pixmap.height()) / 2 + (down ? 1 : 0));
        painter.drawPixmap(at, pixmap);
      }
    }
  }

  void mousePressEvent(QMouseEvent* e) override {
    CToolBar* bar = ToolBarOf(hwnd_);
    if (!bar || e->button() != Qt::LeftButton) return;
    pressed_ = bar->HitTest(CPoint(e->pos().x(), e->pos().y()));
    update();
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    CToolBar* bar = ToolBarOf(hwnd_);
    if (!bar || e->button() != Qt::LeftButton) return;
    const int index = bar->HitTest(CPoint(e->pos().x(), e->pos().y()));
    const int pressed = pressed_;
    pressed_ = -1;
    if (index >= 0 && index == pressed) bar->PressButton(index);
    update();
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (CToolBar* bar = ToolBarOf(hwnd_))
      bar->SetHotButton(bar->HitTest(CPoint(e->pos().x(), e->pos().y())));
  }

  void leaveEvent(QEvent*) override {
    if (CToolBar* bar = ToolBarOf(hwnd_)) bar->SetHotButton(-1);
  }

 private:
  HWND hwnd_;
  int pressed_ = -1;
};

QWidget* MakeToolBarWidget(kyr::afx::detail::NativeWindow& n, const CREATESTRUCT&,
                           QWidget* parent) {
  n.kind = kyr::afx::detail::WidgetKind::Window;
  return new ToolBarWidget(n.hwnd, parent);
}

void EnsureToolBarClass() {
  static bool done = false;
  kyr::afx::detail::EnsureBackend();
  if (done) return;
  done = true;
  kyr::afx::detail::RegisterControlClass(kToolBarClass, &DefWindowProc, CS_DBLCLKS);
  kyr::afx::detail::RegisterWidgetFactory(kToolBarClass, &MakeToolBarWidget);
}

// The enable/check requests of one button.
class ToolCmdUI : public CCmdUI {
 public:
  CToolBar* bar = nullptr;
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    UINT style = bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
    if (!on) style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  void SetCheck(int check) override {
    UINT style =
        bar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (check == 1) style |= TBBS_CHECKED;
    if (check == 2) style |= TBBS_INDETERMINATE;
    // A button that shows a check becomes a check button.
    bar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
  }
  void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
  void SetText(LPCTSTR) override {}
};

}  // namespace

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CToolBar::CToolBar() {
  m_cxLeftBorder = 2;
  m_cyTopBorder = 2;
  m_cyBottomBorder = 2;
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id) {
  EnsureToolBarClass();
  if (!parent) return FALSE;
  ctrlStyle_ = ctrlStyle;
  if (borders.left || borders.top || borders.right || borders.bottom) {
    m_cxLeftBorder = borders.left;
    m_cyTopBorder = borders.top;
    m_cxRightBorder = borders.right;
    m_cyBottomBorder = borders.bottom;
  }
  if (!CWnd::CreateEx(0, kToolBarClass, nullptr, style, CRect(0, 0, 0, 0), parent, id)) {
    return FALSE;
  }
  AttachToFrame(parent);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
  return LoadToolBar(MAKEINTRESOURCE(resourceId & 0xFFFF));
}

BOOL CToolBar::LoadToolBar(LPCTSTR resourceName) {
  if (!resourceName) return FALSE;
  const kyr::res::ToolBarTemplate* tpl =
      IS_INTRESOURCE(resourceName)
          ? kyr::res::FindToolBar(static_cast<int>(reinterpret_cast<std::uintptr_t>(resourceName)))
          : kyr::res::FindToolBar(kyr::res::ResourceKey(resourceName));
  if (!tpl) return FALSE;
  std::vector<UINT> ids;
  for (int item : tpl->Items()) ids.push_back(static_cast<UINT>(item));
  const CSize image(tpl->buttonWidth, tpl->buttonHeight);
  SetSizes(CSize(image.cx + 7, image.cy + 7), image);
  if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
  return LoadBitmap(resourceName);
}

BOOL CToolBar::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }

BOOL CToolBar::LoadBitmap(LPCTSTR resourceName) {
  ownImages_.DeleteImageList();
  // The strip's colours are shown as they are: no colour is made transparent.
  const BOOL made =
      IS_INTRESOURCE(resourceName)
          ? ownImages_.Create(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(resourceName)),
                              m_sizeImage.cx, 0, CLR_NONE)
          : ownImages_.Create(resourceName, m_sizeImage.cx, 0, CLR_NONE);
  if (!made) return FALSE;
  images_[0] = &ownImages_;
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CToolBar::SetBitmap(HBITMAP bitmap) {
  if (!bitmap) return FALSE;
  ownImages_.DeleteImageList();
  if (!ownImages_.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32, 0, 4)) return FALSE;
  CBitmap* wrapped = CBitmap::FromHandle(bitmap);
  if (ownImages_.Add(wrapped, static_cast<CBitmap*>(nullptr)) < 0) return FALSE;
  images_[0] = &ownImages_;
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  buttons_.clear();
  int image = 0;
  for (int i = 0; i < count; ++i) {
    Button b;
    b.id = ids ? ids[i] : 0;
    if (ids && b.id == ID_SEPARATOR) {
      b.style = TBBS_SEPARATOR;
      b.image = kToolBarSeparatorWidth;
    } else {
      b.style = TBBS_BUTTON;
      b.image = image++;
    }
    buttons_.push_back(b);
  }
  if (m_pDockBar) m_pDockBar->LayoutBars();
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_sizeButton = button;
  m_sizeImage = image;
}

void CToolBar::SetHeight(int height) {
  m_cyTopBorder = std::max(0, (height - static_cast<int>(m_sizeButton.cy)) / 2);
  m_cyBottomBorder = std::max(0, height - static_cast<int>(m_sizeButton.cy) - m_cyTopBorder);
}

int CToolBar::CommandToIndex(UINT id) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].id == id && !(buttons_[i].style & TBBS_SEPARATOR)) return static_cast<int>(i);
  }
  return -1;
}

UINT CToolBar::GetItemID(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  const Button& b = buttons_[static_cast<std::size_t>(index)];
  return (b.style & TBBS_SEPARATOR) ? ID_SEPARATOR : b.id;
}

bool CToolBar::Vertical() const {
  return !(m_dwStyle & CBRS_FLOATING) && (m_dwStyle & CBRS_ORIENT_VERT);
}

int CToolBar::ButtonExtent(const Button& b, bool vertical) const {
  if (b.style & TBBS_HIDDEN) return 0;
  if (b.style & TBBS_SEPARATOR) return b.image;
  return vertical ? m_sizeButton.cy : m_sizeButton.cx;
}

void CToolBar::GetItemRect(int index, LPRECT rect) const {
  if (!rect) return;
  *rect = RECT{0, 0, 0, 0};
  if (index < 0 || index >= GetCount()) return;
  const bool vertical = Vertical();
  int along = vertical ? m_cyTopBorder : m_cxLeftBorder;
  for (int i = 0; i < index; ++i)
    along += ButtonExtent(buttons_[static_cast<std::size_t>(i)], vertical);
  const int extent = ButtonExtent(buttons_[static_cast<std::size_t>(index)], vertical);
  if (vertical) {
    *rect = RECT{m_cxLeftBorder, along, m_cxLeftBorder + static_cast<int>(m_sizeButton.cx),
                 along + extent};
  } else {
    *rect = RECT{along, m_cyTopBorder, along + extent,
                 m_cyTopBorder + static_cast<int>(m_sizeButton.cy)};
  }
}

UINT CToolBar::GetButtonStyle(int index) const {
  if (index < 0 || index >= GetCount()) return 0;
  return buttons_[static_cast<std::size_t>(index)].style;
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  Button& b = buttons_[static_cast<std::size_t>(index)];
  if (b.style == style) return;
  const bool relayout = ((b.style ^ style) & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0;
  b.style = style;
  if (relayout && m_pDockBar) m_pDockBar->LayoutBars();
  if (m_hWnd) Invalidate();
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
  if (index < 0 || index >= GetCount()) {
    id = 0;
    style = 0;
    image = 0;
    return;
  }
  const Button& b = buttons_[static_cast<std::size_t>(index)];
  id = b.id;
  style = b.style;
  image = b.image;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  if (index < 0 || index >= GetCount()) return;
  Button& b = buttons_[static_cast<std::size_t>(index)];
  b.id = id;
  b.style = style;
  b.image = image;
  if (m_pDockBar) m_pDockBar->LayoutBars();
  if (m_pDockSite) m_pDockSite->RecalcLayout();
  if (m_hWnd) Invalidate();
}

BOOL CToolBar::SetButtonText(int index, LPCTSTR text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  buttons_[static_cast<std::size_t>(index)].text = text ? text : "";
  return TRUE;
}

CString CToolBar::GetButtonText(int index) const {
  if (index < 0 || index >= GetCount()) return CString();
  return buttons_[static_cast<std::size_t>(index)].text;
}

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  const bool vertical = !horz && !(m_dwStyle & CBRS_FLOATING);
  int length = 0;
  for (const Button& b : buttons_) length += ButtonExtent(b, vertical);
  CSize size;
  if (vertical) {
    size = CSize(m_cxLeftBorder + m_sizeButton.cx + m_cxRightBorder,
                 m_cyTopBorder + length + m_cyBottomBorder);
    if (stretch) size.cy = 32767;
  } else {
    size = CSize(m_cxLeftBorder + length + m_cxRightBorder,
                 m_cyTopBorder + m_sizeButton.cy + m_cyBottomBorder);
    if (stretch) size.cx = 32767;
  }
  return size;
}

CSize CToolBar::CalcDynamicLayout(int length, DWORD mode) {
  if ((mode & LM_MRUWIDTH) && length > 0 && length < 32767) {
    // Floating with a chosen width: as many buttons per row as fit.
    const int perRow = std::max(
        1, (length - m_cxLeftBorder - m_cxRightBorder) / std::max<int>(1, m_sizeButton.cx));
    int buttons = 0;
    for (const Button& b : buttons_) buttons += (b.style & (TBBS_SEPARATOR | TBBS_HIDDEN)) ? 0 : 1;
    const int rows = std::max(1, (buttons + perRow - 1) / perRow);
    return CSize(
        m_cxLeftBorder + std::min(perRow, std::max(buttons, 1)) * m_sizeButton.cx + m_cxRightBorder,
        m_cyTopBorder + rows * m_sizeButton.cy + m_cyBottomBorder);
  }
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == TB_GETBUTTONSIZE) {
    return MAKELONG(static_cast<unsigned>(m_sizeButton.cx), static_cast<unsigned>(m_sizeButton.cy));
  }
  return CControlBar::WindowProc(message, wParam, lParam);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  ToolCmdUI state;
  state.bar = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const Button& b = buttons_[state.m_nIndex];
    if (b.style & TBBS_SEPARATOR) continue;
    state.m_nID = b.id;
    state.DoUpdate(target, disableIfNoHandler);
  }
  UpdateDialogControls(target, disableIfNoHandler);
}

int CToolBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i) {
    const Button& b = buttons_[static_cast<std::size_t>(i)];
    if (b.style & (TBBS_SEPARATOR | TBBS_HIDDEN)) continue;
    CRect r;
    GetItemRect(i, r);
    if (r.PtInRect(point)) return i;
  }
  return -1;
}

void CToolBar::SetHotButton(int index) {
  if (hot_ == index) return;
  hot_ = index;
  if (m_hWnd) Invalidate();
}

void CToolBar::PressButton(int index) {
  if (index < 0 || index >= GetCount()) return;
  Button& b = buttons_[static_cast<std::size_t>(index)];
  if (b.style & (TBBS_SEPARATOR | TBBS_DISABLED | TBBS_HIDDEN)) return;
  if ((b.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
    // One checked button per group: the group runs between separators.
    int first = index;
    while (first > 0 && (buttons_[static_cast<std::size_t>(first - 1)].style & TBBS_CHECKGROUP) ==
                            TBBS_CHECKGROUP) {
      --first;
    }
    for (int i = first; i < GetCount(); ++i) {
      Button& other = buttons_[static_cast<std::size_t>(i)];
      if ((other.style & TBBS_CHECKGROUP) != TBBS_CHECKGROUP) break;
      other.style &= ~TBBS_CHECKED;
    }
    b.style |= TBBS_CHECKED;
  } else if (b.style & TBBS_CHECKBOX) {
    b.style ^= TBBS_CHECKED;
  }
  if (m_hWnd) Invalidate();
  const UINT id = b.id;
  CWnd* owner = GetOwner();
  if (owner && owner->m_hWnd) owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

QPixmap CToolBar::ButtonPixmap(int index) const {
  if (index < 0 || index >= GetCount()) return QPixmap();
  const Button& b = buttons_[static_cast<std::size_t>(index)];
  if (b.style & TBBS_SEPARATOR) return QPixmap();
  CImageList* normal = images_[0];
  if (b.style & TBBS_DISABLED) {
    if (CImageList* disabled = images_[2]; disabled && b.image < disabled->GetImageCount()) {
      return disabled->Pixmap(b.image);
    }
    if (normal && b.image < normal->GetImageCount()) {
      const QIcon icon = normal->Icon(b.image);
      return icon.pixmap(QSize(m_sizeImage.cx, m_sizeImage.cy), QIcon::Disabled);
    }
    return QPixmap();
  }
  if (index == hot_) {
    if (CImageList* hot = images_[1]; hot && b.image < hot->GetImageCount())
      return hot->Pixmap(b.image);
  }
  if (normal && b.image >= 0 && b.image < normal->GetImageCount()) return normal->Pixmap(b.image);
  return QPixmap();
}
