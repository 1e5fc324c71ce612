// The tab control ("SysTabControl32"): a row of tabs over a framed display
// area. A user's change of tab is announced with TCN_SELCHANGING (which the
// parent may refuse) and TCN_SELCHANGE; changes made by the program are not.

#include "platform/afx/detail/CommonControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

namespace kyr::afx::detail {
namespace {

class TabBarOfControl : public QTabBar {
 public:
  TabBarOfControl(HWND hwnd, QWidget* parent) : QTabBar(parent), hwnd_(hwnd) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::NoFocus);
  }

  // The user's choice of a tab, refused when the parent says so.
  void Choose(int index) {
    if (index < 0 || index >= count() || index == currentIndex()) return;
    if (NotifyParentHeader(hwnd_, TCN_SELCHANGING) != 0) return;
    if (!IsWindow(hwnd_)) return;
    setCurrentIndex(index);
    NotifyParentHeader(hwnd_, TCN_SELCHANGE);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    Choose(tabAt(event->pos()));
  }
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseMoveEvent(QMouseEvent*) override {}
  void wheelEvent(QWheelEvent*) override {}

 private:
  HWND hwnd_;
};

class TabControlWidget : public QWidget {
 public:
  TabControlWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    bar = new TabBarOfControl(hwnd, this);
  }

  TabBarOfControl* bar;

  int BarHeight() const { return bar->count() > 0 ? bar->sizeHint().height() : 0; }

  // The display area inside the frame, in the control's coordinates.
  QRect DisplayRect() const {
    return QRect(0, BarHeight(), width(), height() - BarHeight()).adjusted(2, 2, -2, -2);
  }

  void Relayout() { bar->setGeometry(0, 0, width(), BarHeight()); }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Left) {
      bar->Choose(bar->currentIndex() - 1);
    } else if (event->key() == Qt::Key_Right) {
      bar->Choose(bar->currentIndex() + 1);
    } else {
      QWidget::keyPressEvent(event);
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Relayout(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, BarHeight() - 1, width(), height() - BarHeight() + 1);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
  }

 private:
  HWND hwnd_;
};

TabControlWidget* TabOf(HWND hwnd) { return dynamic_cast<TabControlWidget*>(WidgetOf(hwnd)); }

void ReadTabItem(QTabBar* bar, int index, TCITEM* item) {
  if (!item) return;
  if (item->mask & TCIF_TEXT) {
    CopyTextOut(FromQt(bar->tabText(index)), item->pszText, item->cchTextMax);
  }
  if (item->mask & TCIF_PARAM) {
    item->lParam = static_cast<LPARAM>(bar->tabData(index).toLongLong());
  }
  if (item->mask & TCIF_IMAGE) item->iImage = -1;
  if (item->mask & TCIF_STATE) item->dwState = 0;
}

void WriteTabItem(QTabBar* bar, int index, const TCITEM* item) {
  if (!item) return;
  if ((item->mask & TCIF_TEXT) && item->pszText) bar->setTabText(index, ToQt(item->pszText));
  if (item->mask & TCIF_PARAM) bar->setTabData(index, QVariant::fromValue<qlonglong>(item->lParam));
}

}  // namespace

QWidget* CreateTabControlWidget(NativeWindow& n, const CREATESTRUCT& cs, QWidget* parent) {
  auto* tab = new TabControlWidget(n.hwnd, parent);
  tab->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  n.kind = WidgetKind::Window;
  return tab;
}

LRESULT TabControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TabControlWidget* tab = TabOf(hwnd);
  if (!tab) return DefWindowProc(hwnd, message, wParam, lParam);
  QTabBar* bar = tab->bar;
  const int count = bar->count();
  const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
  const bool valid = index >= 0 && index < count;
  switch (message) {
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_INSERTITEM: {
      const auto* item = reinterpret_cast<const TCITEM*>(lParam);
      const int at = index < 0 ? -1 : std::min(index, count);
      if (at < 0) return -1;
      const bool wasEmpty = count == 0;
      const QSignalBlocker quiet(bar);
      bar->insertTab(at, QString());
      WriteTabItem(bar, at, item);
      // The first tab becomes the current one.
      if (wasEmpty) bar->setCurrentIndex(0);
      tab->Relayout();
      tab->update();
      return at;
    }
    case TCM_DELETEITEM: {
      if (!valid) return FALSE;
      const QSignalBlocker quiet(bar);
      bar->removeTab(index);
      if (bar->count() == 0) bar->setCurrentIndex(-1);
      tab->Relayout();
      return TRUE;
    }
    case TCM_DELETEALLITEMS: {
      const QSignalBlocker quiet(bar);
      while (bar->count() > 0) bar->removeTab(0);
      tab->Relayout();
      return TRUE;
    }
    case TCM_GETITEM:
      if (!valid) return FALSE;
      ReadTabItem(bar, index, reinterpret_cast<TCITEM*>(lParam));
      return TRUE;
    case TCM_SETITEM:
      if (!valid) return FALSE;
      WriteTabItem(bar, index, reinterpret_cast<const TCITEM*>(lParam));
      return TRUE;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
      return bar->currentIndex();
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      if (!valid) return -1;
      const int previous = bar->currentIndex();
      const QSignalBlocker quiet(bar);
      bar->setCurrentIndex(index);
      return previous;
    }
    case TCM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!valid || !rect) return FALSE;
      const QRect r = bar->tabRect(index).translated(bar->pos());
      *rect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      return TRUE;
    }
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      const int hit = bar->tabAt(QPoint(info->pt.x, info->pt.y) - bar->pos());
      info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
      return hit;
    }
    case TCM_GETROWCOUNT:
      return count > 0 ? 1 : 0;
    case TCM_ADJUSTRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      const int top = tab->BarHeight() + 2;
      if (wParam) {
        // From a display rectangle to the window rectangle around it.
        rect->left -= 2;
        rect->right += 2;
        rect->top -= top;
        rect->bottom += 2;
      } else {
        rect->left += 2;
        rect->right -= 2;
        rect->top += top;
        rect->bottom -= 2;
      }
      return 0;
    }
    case TCM_SETIMAGELIST:
    case TCM_GETIMAGELIST:
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
