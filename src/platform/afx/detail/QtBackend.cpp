// The toolkit backend of the window layer: widgets behind window handles,
// the one event filter that turns toolkit input on those widgets into
// messages, default processing that hands an input event back to its widget,
// popup menus, and the system clipboard.

#include "platform/afx/detail/Backend.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/CommonControls.h"
#include "platform/afx/detail/KeyMap.h"
#include "platform/afx/detail/PaintRouting.h"
#include "platform/gdi/ClipboardImages.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cp1252.h"
#include "platform/win/WindowBackend.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>
#include <QWidgetAction>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kyr::afx::detail {
namespace {

std::unordered_map<HWND, std::unique_ptr<NativeWindow>>& Natives() {
  static auto* natives = new std::unordered_map<HWND, std::unique_ptr<NativeWindow>>;
  return *natives;
}

QHash<const QWidget*, NativeWindow*>& ByWidget() {
  static auto* byWidget = new QHash<const QWidget*, NativeWindow*>;
  return *byWidget;
}

thread_local int t_passThrough = 0;
thread_local int t_settingRect = 0;

std::map<std::string, WidgetFactory>& Factories() {
  static auto* factories = new std::map<std::string, WidgetFactory>;
  return *factories;
}

std::string LowerName(const char* name) {
  std::string out = name ? name : "";
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A top-level window moved or resized by the toolkit (the user dragging its
// frame) is in a size-move loop until the changes stop: WM_ENTERSIZEMOVE at
// the first change, WM_EXITSIZEMOVE once none came for a while.
constexpr int kSizeMoveSettleMs = 250;

struct SizeMoveTracker {
  QPointer<QTimer> timer;
};

std::unordered_map<HWND, SizeMoveTracker>& SizeMoves() {
  static auto* moves = new std::unordered_map<HWND, SizeMoveTracker>;
  return *moves;
}

void EndSizeMove(HWND hwnd) {
  auto it = SizeMoves().find(hwnd);
  if (it == SizeMoves().end()) return;
  if (it->second.timer) it->second.timer->deleteLater();
  SizeMoves().erase(it);
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

void NoteToolkitSizeMove(HWND hwnd) {
  auto it = SizeMoves().find(hwnd);
  if (it == SizeMoves().end()) {
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setInterval(kSizeMoveSettleMs);
    QObject::connect(timer, &QTimer::timeout, [hwnd] { EndSizeMove(hwnd); });
    SizeMoves()[hwnd].timer = timer;
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    it = SizeMoves().find(hwnd);
    if (it == SizeMoves().end() || !it->second.timer) return;
  }
  it->second.timer->start();
}

// The window that takes files dropped on a widget: the nearest one with
// WS_EX_ACCEPTFILES.
HWND DropTarget(QWidget* widget, const QPoint& pos, QPoint* clientPos) {
  QWidget* under = widget->childAt(pos);
  if (!under) under = widget;
  HWND hwnd = HwndOf(under);
  for (HWND h = hwnd; h; h = GetParent(h)) {
    if (static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) {
      QWidget* target = ClientWidgetOf(h);
      if (clientPos && target)
        *clientPos = target->mapFrom(widget->window(), widget->mapTo(widget->window(), pos));
      return h;
    }
    if (!(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & WS_CHILD)) break;
  }
  return nullptr;
}

std::vector<std::string> DroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) paths.push_back(FromQt(url.toLocalFile()));
  }
  return paths;
}

// A toolkit event kept for default processing, with the object it was meant for.
struct HeldInput {
  std::unique_ptr<QEvent> event;
  QPointer<QObject> receiver;
  bool delivered = false;
};

void DeleteHeld(void* held) { delete static_cast<HeldInput*>(held); }

void Forget(NativeWindow* native) {
  if (!native) return;
  if (native->widget) ByWidget().remove(native->widget.data());
  win::SetNativeObject(native->hwnd, nullptr);
  Natives().erase(native->hwnd);
}

// Forgets a widget and every window widget below it.
void ForgetTree(QWidget* widget) {
  if (!widget) return;
  const auto children = widget->findChildren<QWidget*>();
  for (QWidget* child : children) {
    if (NativeWindow* n = ByWidget().value(child, nullptr)) Forget(n);
  }
  if (NativeWindow* n = ByWidget().value(widget, nullptr)) Forget(n);
}

NativeWindow* NearestNative(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (NativeWindow* n = ByWidget().value(w, nullptr)) return n;
    if (w->isWindow()) break;
  }
  return nullptr;
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (buttons & Qt::XButton1) flags |= MK_XBUTTON1;
  if (buttons & Qt::XButton2) flags |= MK_XBUTTON2;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

LPARAM PackPoint(const QPoint& p) {
  return MAKELPARAM(static_cast<unsigned>(p.x()) & 0xFFFF, static_cast<unsigned>(p.y()) & 0xFFFF);
}

DWORD Token(QEvent* copy, QObject* receiver, unsigned charCode) {
  auto* held = new HeldInput;
  held->event.reset(copy);
  held->receiver = receiver;
  win::InputToken token;
  token.event = held;
  token.deleter = &DeleteHeld;
  token.charCode = charCode;
  return win::RegisterInputToken(token);
}

// Input goes to the input queue of the window's thread, after posted
// messages, with the toolkit event behind it.
void PostInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD token) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.lPrivate = token;
  POINT cursor{};
  GetCursorPos(&cursor);
  msg.pt = cursor;
  win::PostInputMessage(msg);
}

class InputFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (t_passThrough > 0 || !watched->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return Key(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return Mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
      case QEvent::Wheel:
        return Wheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
      case QEvent::ContextMenu:
        return ContextMenu(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event));
      case QEvent::Close:
        return Close(static_cast<QWidget*>(watched), event);
      case QEvent::DragEnter:
      case QEvent::DragMove:
        return DragOver(static_cast<QWidget*>(watched), static_cast<QDropEvent*>(event));
      case QEvent::Drop:
        return Drop(static_cast<QWidget*>(watched), static_cast<QDropEvent*>(event));
      case QEvent::Paint:
        return Paint(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event));
      case QEvent::Move:
      case QEvent::Resize:
        Geometry(static_cast<QWidget*>(watched));
        return false;
      default:
        return false;
    }
  }

 private:
  bool Key(QWidget* widget, QKeyEvent* e) {
    NativeWindow* native = NearestNative(widget);
    if (!native) return false;
    const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
    const bool press = e->type() == QEvent::KeyPress;
    UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    const int vk = VirtualKeyOf(e->key(), e->modifiers());
    if (vk == VK_MENU) message = press ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    const unsigned repeat = static_cast<unsigned>(std::max(1, e->count()));
    DWORD flags = (e->nativeScanCode() & 0xFF) << 16;
    if (e->modifiers() & Qt::KeypadModifier) flags |= 1u << 24;
    if (alt) flags |= 1u << 29;
    if (!press || e->isAutoRepeat()) flags |= 1u << 30;
    if (!press) flags |= 1u << 31;
    unsigned charCode = 0;
    if (press && !e->text().isEmpty()) {
      const std::string bytes = FromQt(e->text().left(1));
      if (!bytes.empty() && (bytes[0] != '?' || e->text().at(0) == QLatin1Char('?'))) {
        charCode = static_cast<unsigned char>(bytes[0]);
      }
    }
    const DWORD token = Token(new QKeyEvent(*e), widget, charCode);
    PostInput(native->hwnd, message, static_cast<WPARAM>(vk),
              static_cast<LPARAM>(static_cast<LONG>((repeat & 0xFFFF) | flags)), token);
    e->accept();
    return true;
  }

  bool Mouse(QWidget* widget, QMouseEvent* e) {
    NativeWindow* native = NearestNative(widget);
    win::SetTrackedCursorPos(POINT{e->globalPos().x(), e->globalPos().y()});
    if (!native) return false;
    HWND target = native->hwnd;
    QWidget* targetWidget = native->widget;
    HWND capture = GetCapture();
    if (capture && capture != target) {
      if (QWidget* captured = WidgetOf(capture)) {
        target = capture;
        targetWidget = captured;
      }
    }
    if (!targetWidget) return false;
    const QPoint local = targetWidget->mapFromGlobal(e->globalPos());
    UINT message = WM_MOUSEMOVE;
    const bool dblclk = e->type() == QEvent::MouseButtonDblClick &&
                        (Native(target) && (Native(target)->classStyle & CS_DBLCLKS));
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (e->button() == Qt::LeftButton)
          message = dblclk ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        else if (e->button() == Qt::RightButton)
          message = dblclk ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        else if (e->button() == Qt::MiddleButton)
          message = dblclk ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        else
          message = dblclk ? WM_XBUTTONDBLCLK : WM_XBUTTONDOWN;
        break;
      case QEvent::MouseButtonRelease:
        if (e->button() == Qt::LeftButton)
          message = WM_LBUTTONUP;
        else if (e->button() == Qt::RightButton)
          message = WM_RBUTTONUP;
        else if (e->button() == Qt::MiddleButton)
          message = WM_MBUTTONUP;
        else
          message = WM_XBUTTONUP;
        break;
      default:
        break;
    }
    const DWORD token = Token(new QMouseEvent(*e), widget, 0);
    PostInput(target, message, MouseKeyFlags(e->buttons(), e->modifiers()), PackPoint(local),
              token);
    e->accept();
    return true;
  }

  bool Wheel(QWidget* widget, QWheelEvent* e) {
    NativeWindow* native = NearestNative(widget);
    if (!native) return false;
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    const UINT keys = MouseKeyFlags(e->buttons(), e->modifiers());
    const QPoint global = e->globalPosition().toPoint();
    const DWORD token = Token(new QWheelEvent(*e), widget, 0);
    PostInput(native->hwnd, WM_MOUSEWHEEL,
              MAKEWPARAM(keys, static_cast<unsigned>(static_cast<short>(delta)) & 0xFFFF),
              PackPoint(global), token);
    e->accept();
    return true;
  }

  bool ContextMenu(QWidget* widget, QContextMenuEvent* e) {
    NativeWindow* native = NearestNative(widget);
    if (!native) return false;
    const LPARAM where = e->reason() == QContextMenuEvent::Keyboard ? static_cast<LPARAM>(-1)
                                                                    : PackPoint(e->globalPos());
    const DWORD token = Token(new QContextMenuEvent(*e), widget, 0);
    PostInput(native->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(native->hwnd), where, token);
    e->accept();
    return true;
  }

  // Windows of the program's own classes (and plain class-library windows)
  // paint through WM_ERASEBKGND / WM_PAINT.
  bool Paint(QWidget* widget, QPaintEvent* e) {
    NativeWindow* native = ByWidget().value(widget, nullptr);
    if (!native || !native->routesPaint || !IsWindow(native->hwnd)) return false;
    return RoutePaintEvent(native->hwnd, widget, e);
  }

  bool DragOver(QWidget* widget, QDropEvent* e) {
    if (!ByWidget().contains(widget) && !widget->isWindow()) return false;
    if (DroppedPaths(e->mimeData()).empty() || !DropTarget(widget, e->pos(), nullptr)) {
      return false;
    }
    e->acceptProposedAction();
    return true;
  }

  bool Drop(QWidget* widget, QDropEvent* e) {
    const std::vector<std::string> paths = DroppedPaths(e->mimeData());
    QPoint client;
    HWND target = paths.empty() ? nullptr : DropTarget(widget, e->pos(), &client);
    if (!target) return false;
    win::PostDropFiles(target, paths, POINT{client.x(), client.y()});
    e->acceptProposedAction();
    return true;
  }

  bool Close(QWidget* widget, QEvent* e) {
    NativeWindow* native = ByWidget().value(widget, nullptr);
    // An MDI child's close box closes the window as a top-level one's does.
    if (!native || !(widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget))) return false;
    // The window's own close handling decides (a dialog cancels).
    e->ignore();
    SendMessage(native->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }

  void Geometry(QWidget* widget) {
    NativeWindow* native = ByWidget().value(widget, nullptr);
    if (!native || t_settingRect > 0) return;
    // A hidden window's position as the toolkit reports it leaves out the
    // frame it will get: the table keeps what was asked for.
    if (widget->isWindow() && !widget->isVisible()) return;
    RECT rect{};
    if (widget->isWindow()) {
      rect = RECT{widget->x(), widget->y(), widget->x() + widget->width(),
                  widget->y() + widget->height()};
    } else {
      const QRect g = widget->geometry();
      rect = RECT{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
    }
    if (widget->isWindow() && widget->isVisible()) {
      // A change this layer did not ask for (the table has what it asked).
      RECT known{};
      GetWindowRect(native->hwnd, &known);
      if (!EqualRect(&known, &rect)) NoteToolkitSizeMove(native->hwnd);
    }
    if (IsWindow(native->hwnd)) win::NotifyRectChanged(native->hwnd, rect);
  }
};

// ----- text -----------------------------------------------------------------

std::string CrLf(const std::string& lf) {
  std::string out;
  for (std::size_t i = 0; i < lf.size(); ++i) {
    if (lf[i] == '\n' && (i == 0 || lf[i - 1] != '\r')) out += '\r';
    out += lf[i];
  }
  return out;
}

QString WithoutCr(const QString& text) {
  QString out = text;
  out.remove(QLatin1Char('\r'));
  return out;
}

bool SetWidgetText(NativeWindow& n, const std::string& text) {
  QWidget* w = n.widget;
  if (!w) return false;
  const DWORD style = static_cast<DWORD>(GetWindowLong(n.hwnd, GWL_STYLE));
  ++n.notifying;
  struct Done {
    NativeWindow& n;
    ~Done() { --n.notifying; }
  } done{n};
  switch (n.kind) {
    case WidgetKind::Window:
      n.text = text;
      if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) w->setWindowTitle(ToQt(text));
      return true;
    case WidgetKind::PushButton:
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton:
      n.text = text;
      static_cast<QAbstractButton*>(w)->setText(ToQt(text));
      return true;
    case WidgetKind::GroupBox:
      n.text = text;
      static_cast<QGroupBox*>(w)->setTitle(ToQt(text));
      return true;
    case WidgetKind::Label:
      n.text = text;
      static_cast<QLabel*>(w)->setText((style & SS_NOPREFIX) ? ToQt(text)
                                                             : StripMnemonic(ToQt(text)));
      return true;
    case WidgetKind::LineEdit: {
      auto* edit = static_cast<QLineEdit*>(w);
      QString value = ToQt(text);
      if (n.textLimit > 0) value = value.left(n.textLimit);
      edit->setText(value);
      n.modified = false;
      return true;
    }
    case WidgetKind::TextEdit:
      static_cast<QPlainTextEdit*>(w)->setPlainText(WithoutCr(ToQt(text)));
      n.modified = false;
      return true;
    case WidgetKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      if (!combo->isEditable()) return false;
      combo->setEditText(ToQt(text));
      return true;
    }
    default:
      n.text = text;
      return true;
  }
}

std::string GetWidgetText(const NativeWindow& n) {
  QWidget* w = n.widget;
  if (!w) return n.text;
  switch (n.kind) {
    case WidgetKind::LineEdit:
      return FromQt(static_cast<QLineEdit*>(w)->text());
    case WidgetKind::TextEdit:
      return CrLf(FromQt(static_cast<QPlainTextEdit*>(w)->toPlainText()));
    case WidgetKind::ComboBox:
      return FromQt(static_cast<QComboBox*>(w)->currentText());
    case WidgetKind::Window:
      return w->isWindow() ? FromQt(w->windowTitle()) : n.text;
    default:
      return n.text;
  }
}

// ----- synthesized input ------------------------------------------------------

// A message that has no toolkit event behind it (sent by the program) still
// reaches the widget as input.
void SynthesizeInput(NativeWindow& n, UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* w = n.widget;
  if (!w) return;
  QWidget* target = w->focusProxy() ? w->focusProxy() : w;
  switch (message) {
    case WM_CHAR: {
      const char byte = static_cast<char>(wParam & 0xFF);
      const QString text = ToQt(std::string_view(&byte, 1));
      int key = Qt::Key_unknown;
      if (byte == 8)
        key = Qt::Key_Backspace;
      else if (byte == '\r')
        key = Qt::Key_Return;
      else if (byte == 27)
        key = Qt::Key_Escape;
      else if (byte == '\t')
        key = Qt::Key_Tab;
      else if (byte >= 'a' && byte <= 'z')
        key = Qt::Key_A + (byte - 'a');
      else if (byte >= 0x20 && byte < 0x7F)
        key = QChar(byte).toUpper().unicode();
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
      DeliverToToolkit(target, &press);
      return;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const int key = QtKeyOf(static_cast<int>(wParam));
      QKeyEvent event(message == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease, key,
                      Qt::NoModifier);
      DeliverToToolkit(target, &event);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      const QPoint local(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const QEvent::Type type = message == WM_LBUTTONUP     ? QEvent::MouseButtonRelease
                                : message == WM_LBUTTONDOWN ? QEvent::MouseButtonPress
                                                            : QEvent::MouseButtonDblClick;
      QMouseEvent event(type, local, w->mapToGlobal(local), Qt::LeftButton,
                        message == WM_LBUTTONUP ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
      DeliverToToolkit(w, &event);
      return;
    }
    default:
      return;
  }
}

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// ----- popup menus -------------------------------------------------------------

void FillMenu(QMenu* menu, HMENU source, HWND owner, QHash<QAction*, UINT>* ids);

// An owner-drawn menu item (MF_OWNERDRAW): its size comes from the owner's
// WM_MEASUREITEM, its picture from WM_DRAWITEM on a DC over the item's image.
class OwnerDrawMenuItem : public QWidget {
 public:
  OwnerDrawMenuItem(QWidgetAction* action, HWND owner, UINT id, ULONG_PTR data, HMENU menu,
                    bool enabled, bool checked)
      : action_(action),
        owner_(owner),
        id_(id),
        data_(data),
        menu_(menu),
        enabled_(enabled),
        checked_(checked) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = id;
    measure.itemData = data;
    if (IsWindow(owner)) SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    size_ = QSize(std::max<int>(static_cast<int>(measure.itemWidth), 1),
                  std::max<int>(static_cast<int>(measure.itemHeight), 1));
    setMouseTracking(true);
  }
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    HBITMAP bitmap = kyr::gdi::BitmapFromImage(image);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_MENU;
    draw.itemID = id_;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = (enabled_ ? 0 : (ODS_GRAYED | ODS_DISABLED)) | (checked_ ? ODS_CHECKED : 0) |
                     (underMouse() && enabled_ ? ODS_SELECTED : 0);
    draw.hwndItem = reinterpret_cast<HWND>(menu_);
    draw.hDC = dc;
    draw.rcItem = RECT{0, 0, width(), height()};
    draw.itemData = data_;
    if (IsWindow(owner_)) SendMessage(owner_, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    const QImage drawn = kyr::gdi::DcImage(dc);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    QPainter painter(this);
    painter.drawImage(0, 0, drawn);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && enabled_ && rect().contains(e->pos())) action_->trigger();
  }
  void enterEvent(QEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QWidgetAction* action_;
  HWND owner_;
  UINT id_;
  ULONG_PTR data_;
  HMENU menu_;
  bool enabled_;
  bool checked_;
  QSize size_;
};

void AddItems(QMenu* menu, HMENU source, HWND owner, QHash<QAction*, UINT>* ids) {
  const int count = GetMenuItemCount(source);
  for (int i = 0; i < count; ++i) {
    const UINT state = GetMenuState(source, static_cast<UINT>(i), MF_BYPOSITION);
    char text[512];
    GetMenuString(source, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      menu->addSeparator();
      continue;
    }
    const bool enabled = !(state & (MF_GRAYED | MF_DISABLED));
    if (HMENU sub = GetSubMenu(source, i)) {
      QMenu* child = menu->addMenu(ToQt(text));
      child->setEnabled(enabled);
      // Filled as it opens, after the owner has had WM_INITMENUPOPUP.
      QObject::connect(child, &QMenu::aboutToShow, child, [child, sub, owner, ids, i] {
        if (IsWindow(owner)) {
          SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                      MAKELPARAM(static_cast<unsigned>(i), FALSE));
        }
        FillMenu(child, sub, owner, ids);
      });
      continue;
    }
    if (state & MF_OWNERDRAW) {
      MENUITEMINFO info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_DATA;
      GetMenuItemInfo(source, static_cast<UINT>(i), TRUE, &info);
      auto* action = new QWidgetAction(menu);
      const UINT id = GetMenuItemID(source, i);
      action->setDefaultWidget(new OwnerDrawMenuItem(action, owner, id, info.dwItemData, source,
                                                     enabled, (state & MF_CHECKED) != 0));
      action->setEnabled(enabled);
      menu->addAction(action);
      ids->insert(action, id);
      continue;
    }
    QAction* action = menu->addAction(ToQt(text));
    action->setEnabled(enabled);
    if (state & MF_CHECKED) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    ids->insert(action, GetMenuItemID(source, i));
  }
}

void FillMenu(QMenu* menu, HMENU source, HWND owner, QHash<QAction*, UINT>* ids) {
  for (QAction* action : menu->actions()) ids->remove(action);
  menu->clear();
  AddItems(menu, source, owner, ids);
}

// The command ids of a menu bar's actions, owned by the bar.
class ActionIds : public QObject {
 public:
  explicit ActionIds(QObject* owner) : QObject(owner) {}
  QHash<QAction*, UINT> ids;
};

// ----- the backend ---------------------------------------------------------------

class QtBackend : public win::WindowBackend {
 public:
  bool CreateNative(HWND hwnd, const CREATESTRUCT& cs) override {
    auto native = std::make_unique<NativeWindow>();
    native->hwnd = hwnd;
    char className[128] = {};
    GetClassName(hwnd, className, sizeof className);
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, className, &wc)) native->classStyle = wc.style;
    const bool child = (cs.style & WS_CHILD) != 0;
    QWidget* parent = nullptr;
    if (child) {
      parent = ClientWidgetOf(cs.hwndParent);
    } else if (cs.hwndParent) {
      parent = WidgetOf(GetAncestor(cs.hwndParent, GA_ROOT));
    }
    if (child && !parent) return false;
    auto factory = Factories().find(LowerName(className));
    QWidget* widget = factory != Factories().end() ? factory->second(*native, cs, parent)
                                                   : CreateControlWidget(*native, cs, parent);
    native->routesPaint =
        factory == Factories().end() && native->kind == WidgetKind::Window &&
        (!(native->classStyle & CS_GLOBALCLASS) || LowerName(className) == LowerName(kAfxWndClass));
    if (!widget) return false;
    native->widget = widget;
    if (!child) {
      Qt::WindowFlags flags = parent ? Qt::Dialog : Qt::Window;
      const auto style = static_cast<DWORD>(cs.style);
      if ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION) {
        flags = Qt::Tool | Qt::FramelessWindowHint;
      }
      if (cs.dwExStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
      if (cs.dwExStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
      widget->setWindowFlags(flags);
      // Files dropped on the window go to whichever of its windows accepts them.
      widget->setAcceptDrops(true);
      widget->move(cs.x, cs.y);
      widget->resize(std::max(cs.cx, 0), std::max(cs.cy, 0));
    } else {
      widget->setGeometry(cs.x, cs.y, std::max(cs.cx, 0), std::max(cs.cy, 0));
      widget->setProperty(kControlIdProperty,
                          static_cast<int>(reinterpret_cast<std::intptr_t>(cs.hMenu)));
    }
    widget->setMouseTracking(true);
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->setMouseTracking(true);
    if (cs.style & static_cast<LONG>(WS_DISABLED)) {
      widget->setEnabled(false);
    } else if (widget->isWindow() && !widget->isEnabled()) {
      // An owned window starts enabled even while its owner is disabled (a
      // modal dialog disables its owner before it is created); the toolkit
      // would have it inherit the owner's state.
      widget->setEnabled(true);
    }
    if (child && !(cs.style & static_cast<LONG>(WS_VISIBLE))) widget->hide();
    NativeWindow* raw = native.get();
    ByWidget().insert(widget, raw);
    Natives()[hwnd] = std::move(native);
    win::SetNativeObject(hwnd, raw);
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName)) SetWidgetText(*raw, cs.lpszName);
    // A widget deleted by the toolkit takes its window with it.
    QObject::connect(widget, &QObject::destroyed, [hwnd] {
      auto it = Natives().find(hwnd);
      if (it == Natives().end()) return;
      Forget(it->second.get());
      if (IsWindow(hwnd)) win::DestroyWindowFromNative(hwnd);
    });
    ConnectNotifications(*raw);
    return true;
  }

  void DestroyNative(HWND hwnd) override {
    kyr::gdi::DropWindowSurface(hwnd);
    auto moving = SizeMoves().find(hwnd);
    if (moving != SizeMoves().end()) {
      if (moving->second.timer) moving->second.timer->deleteLater();
      SizeMoves().erase(moving);
    }
    NativeWindow* native = Native(hwnd);
    if (!native) return;
    QPointer<QWidget> widget = native->widget;
    // The widget and the windows inside it are forgotten together.
    if (widget) ForgetTree(widget);
    if (NativeWindow* left = Native(hwnd)) Forget(left);
    if (widget) {
      widget->hide();
      // Later, so that a widget whose own signal ended its window survives
      // the rest of that signal.
      widget->deleteLater();
    }
  }

  bool DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* result) override {
    NativeWindow* n = Native(hwnd);
    if (!n || !n->widget) return false;
    switch (message) {
      case WM_SETTEXT:
        *result = SetWidgetText(*n, lParam ? reinterpret_cast<const char*>(lParam) : "")
                      ? TRUE
                      : (n->kind == WidgetKind::ComboBox ? CB_ERR : FALSE);
        return true;
      case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) {
          *result = 0;
          return true;
        }
        const std::string text = GetWidgetText(*n);
        const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        *result = static_cast<LRESULT>(count);
        return true;
      }
      case WM_GETTEXTLENGTH:
        *result = static_cast<LRESULT>(GetWidgetText(*n).size());
        return true;
      case WM_SETFONT:
        n->font = reinterpret_cast<HFONT>(wParam);
        *result = 0;
        return true;
      case WM_GETFONT:
        *result = reinterpret_cast<LRESULT>(n->font);
        return true;
      case WM_SETICON: {
        const int which = wParam == ICON_BIG ? 1 : 0;
        *result = reinterpret_cast<LRESULT>(n->icons[which]);
        n->icons[which] = reinterpret_cast<HICON>(lParam);
        return true;
      }
      case WM_GETICON:
        *result = reinterpret_cast<LRESULT>(n->icons[wParam == ICON_BIG ? 1 : 0]);
        return true;
      case WM_SETREDRAW:
        n->widget->setUpdatesEnabled(wParam != 0);
        *result = 0;
        return true;
      default:
        break;
    }
    if (IsInput(message)) {
      *result = 0;
      if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        // A key that types a character goes to the widget with its WM_CHAR.
        const MSG* current = win::CurrentMessage();
        const win::InputToken* token =
            current && current->hwnd == hwnd && current->message == message
                ? win::FindInputToken(current->lPrivate)
                : nullptr;
        if (token && token->charCode != 0) return true;
      }
      if (!RedeliverCurrentInput(hwnd, message, wParam, lParam)) {
        SynthesizeInput(*n, message, wParam, lParam);
      }
      return true;
    }
    return false;
  }

  void ShowNative(HWND hwnd, int command) override {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    switch (command) {
      case SW_HIDE:
        w->hide();
        return;
      case SW_SHOWMAXIMIZED:
        w->showMaximized();
        return;
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
        if (w->isWindow()) {
          w->showMinimized();
        } else {
          w->show();
        }
        return;
      case SW_SHOWNA:
      case SW_SHOWNOACTIVATE:
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        return;
      case SW_RESTORE:
      case SW_SHOWNORMAL:
        if (w->isWindow()) {
          w->showNormal();
        } else {
          w->show();
        }
        return;
      default:
        w->show();
        return;
    }
  }

  void StyleChanged(HWND hwnd, DWORD oldStyle, DWORD newStyle) override {
    NativeWindow* n = Native(hwnd);
    if (!n || !n->widget) return;
    QWidget* w = n->widget;
    if ((oldStyle ^ newStyle) & WS_DISABLED) {
      w->setEnabled(!(newStyle & WS_DISABLED));
      // Disabling a window leaves the windows it owns as they are (a modal
      // dialog disables its owner, not itself); the toolkit passes the state
      // down to every child widget, owned windows included.
      if (newStyle & WS_DISABLED) {
        for (QWidget* owned : w->findChildren<QWidget*>()) {
          if (!owned->isWindow()) continue;
          HWND ownedHwnd = HwndOf(owned);
          if (ownedHwnd && ::IsWindowEnabled(ownedHwnd)) owned->setEnabled(true);
        }
      }
    }
    if ((oldStyle ^ newStyle) & WS_VISIBLE) w->setVisible((newStyle & WS_VISIBLE) != 0);
    if ((oldStyle ^ newStyle) & WS_TABSTOP) {
      if (w->focusPolicy() != Qt::NoFocus) {
        w->setFocusPolicy((newStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
      }
    }
    if (n->kind == WidgetKind::LineEdit && ((oldStyle ^ newStyle) & ES_READONLY)) {
      static_cast<QLineEdit*>(w)->setReadOnly((newStyle & ES_READONLY) != 0);
    }
    if (n->kind == WidgetKind::TextEdit && ((oldStyle ^ newStyle) & ES_READONLY)) {
      static_cast<QPlainTextEdit*>(w)->setReadOnly((newStyle & ES_READONLY) != 0);
    }
  }

  void SetNativeRect(HWND hwnd, const RECT& rect) override {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    // The toolkit's events about this change tell the table nothing new
    // (and half-done states, moved but not yet resized, are no user's doing).
    ++t_settingRect;
    struct Done {
      ~Done() { --t_settingRect; }
    } done;
    const int width = std::max<int>(rect.right - rect.left, 0);
    const int height = std::max<int>(rect.bottom - rect.top, 0);
    if (w->isWindow()) {
      w->move(rect.left, rect.top);
      w->resize(width, height);
    } else {
      w->setGeometry(rect.left, rect.top, width, height);
    }
  }

  bool GetNativeClientRect(HWND hwnd, RECT* client) override {
    QWidget* w = ClientWidgetOf(hwnd);
    if (!w) return false;
    *client = RECT{0, 0, w->width(), w->height()};
    return true;
  }

  bool GetClientOrigin(HWND hwnd, POINT* screen) override {
    QWidget* w = ClientWidgetOf(hwnd);
    if (!w) return false;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *screen = POINT{origin.x(), origin.y()};
    return true;
  }

  void SetNativeParent(HWND hwnd, HWND parent) override {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    const bool visible = w->isVisibleTo(w->parentWidget());
    w->setParent(ClientWidgetOf(parent), w->windowFlags());
    if (visible) w->show();
  }

  void SetNativeZOrder(HWND hwnd, HWND insertAfter) override {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    if (insertAfter == HWND_BOTTOM) {
      w->lower();
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
               insertAfter == HWND_NOTOPMOST) {
      w->raise();
    } else if (QWidget* above = WidgetOf(insertAfter)) {
      w->stackUnder(above);
    }
  }

  void SetNativeFocus(HWND hwnd) override {
    if (!hwnd) {
      if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
      return;
    }
    if (QWidget* w = WidgetOf(hwnd)) w->setFocus(Qt::OtherFocusReason);
  }

  void SetNativeCapture(HWND hwnd) override {
    if (captured_) captured_->releaseMouse();
    captured_ = nullptr;
    QWidget* w = WidgetOf(hwnd);
    if (w && w->isVisible()) {
      w->grabMouse();
      captured_ = w;
    }
  }

  void ActivateNative(HWND hwnd) override {
    if (QWidget* w = WidgetOf(hwnd)) {
      w->raise();
      w->activateWindow();
    }
  }

  void Invalidate(HWND hwnd, const RECT* rect, bool) override {
    QWidget* w = WidgetOf(hwnd);
    if (!w) return;
    if (rect) {
      w->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    } else {
      w->update();
    }
  }

  void Update(HWND hwnd) override {
    if (QWidget* w = WidgetOf(hwnd)) {
      if (w->isVisible()) w->repaint();
    }
  }

  void SetNativeCursor(HCURSOR cursor) override {
    const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(cursor));
    const bool wait = id == 32514 || id == 32650;
    if (wait && !waitOverride_) {
      QApplication::setOverrideCursor(QCursor(id == 32514 ? Qt::WaitCursor : Qt::BusyCursor));
      waitOverride_ = true;
      return;
    }
    if (!wait && waitOverride_) {
      QApplication::restoreOverrideCursor();
      waitOverride_ = false;
    }
    if (wait) return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
      case 32513:
        shape = Qt::IBeamCursor;
        break;
      case 32515:
        shape = Qt::CrossCursor;
        break;
      case 32516:
        shape = Qt::UpArrowCursor;
        break;
      case 32642:
        shape = Qt::SizeFDiagCursor;
        break;
      case 32643:
        shape = Qt::SizeBDiagCursor;
        break;
      case 32644:
        shape = Qt::SizeHorCursor;
        break;
      case 32645:
        shape = Qt::SizeVerCursor;
        break;
      case 32646:
        shape = Qt::SizeAllCursor;
        break;
      case 32648:
        shape = Qt::ForbiddenCursor;
        break;
      case 32649:
        shape = Qt::PointingHandCursor;
        break;
      case 32651:
        shape = Qt::WhatsThisCursor;
        break;
      default: {
        // Cursors of the resources carry their own picture and hot spot.
        if (QWidget* under = QApplication::widgetAt(QCursor::pos())) {
          under->setCursor(kyr::gdi::CursorOf(cursor));
        }
        return;
      }
    }
    if (QWidget* under = QApplication::widgetAt(QCursor::pos())) under->setCursor(shape);
  }

  void SetNativeCursorPos(POINT screen) override { QCursor::setPos(screen.x, screen.y); }

  HWND WindowAtPoint(POINT screen) override {
    return HwndOf(QApplication::widgetAt(screen.x, screen.y));
  }

  void Beep(UINT) override { QApplication::beep(); }

  UINT TrackPopup(HMENU menu, UINT, POINT screen, HWND owner) override {
    QMenu popup(WidgetOf(owner));
    QHash<QAction*, UINT> ids;
    AddItems(&popup, menu, owner, &ids);
    QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    return chosen ? ids.value(chosen, 0) : 0;
  }

  void MenuBarChanged(HWND hwnd) override {
    auto* main = qobject_cast<QMainWindow*>(WidgetOf(hwnd));
    if (!main) return;
    HMENU menu = GetMenu(hwnd);
    if (!IsMenu(menu)) {
      if (QWidget* old = main->menuWidget()) old->hide();
      return;
    }
    // A new bar each time: the old one (and the ids of its actions) goes.
    auto* bar = new QMenuBar;
    auto* ids = new ActionIds(bar);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      char text[512];
      GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      if (state & MF_SEPARATOR) continue;
      const bool enabled = !(state & (MF_GRAYED | MF_DISABLED));
      if (HMENU sub = GetSubMenu(menu, i)) {
        QMenu* popup = bar->addMenu(ToQt(text));
        popup->setEnabled(enabled);
        QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, sub, hwnd, ids, i] {
          if (!IsWindow(hwnd) || !IsMenu(sub)) return;
          SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub),
                      MAKELPARAM(static_cast<unsigned>(i), FALSE));
          FillMenu(popup, sub, hwnd, &ids->ids);
        });
        // Filled now as well, so that keyboard shortcuts of the toolkit and
        // tests see the items before the popup first opens.
        FillMenu(popup, sub, hwnd, &ids->ids);
      } else {
        QAction* action = bar->addAction(ToQt(text));
        action->setEnabled(enabled);
        ids->ids.insert(action, GetMenuItemID(menu, i));
      }
    }
    QObject::connect(bar, &QMenuBar::triggered, bar, [hwnd, ids](QAction* action) {
      const UINT id = ids->ids.value(action, 0);
      if (id != 0 && IsWindow(hwnd)) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    });
    main->setMenuBar(bar);
    bar->show();
  }

  bool WorkArea(POINT nearPoint, RECT* area) override {
    QScreen* screen = QGuiApplication::screenAt(QPoint(nearPoint.x, nearPoint.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    const QRect r = screen->availableGeometry();
    *area = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
  }

 private:
  QPointer<QWidget> captured_;
  bool waitOverride_ = false;
};

class QtClipboard : public win::ClipboardBackend {
 public:
  bool HasText() override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
  }
  std::u16string Text() override {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return {};
    return clipboard->text().toStdU16String();
  }
  void SetText(const std::u16string& text) override {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
      clipboard->setText(QString::fromStdU16String(text));
    }
  }
};

QWidget* OwnerWidget(HWND hwnd) {
  if (!hwnd) return nullptr;
  return WidgetOf(GetAncestor(hwnd, GA_ROOT));
}

// Messages posted while a toolkit loop of its own runs (a popup menu, a
// toolkit dialog) are handled as they would be by the program's loop.
void PumpForeignLoop() {
  static int depth = 0;
  if (depth > 0 || win::InMessageWait()) return;
  ++depth;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!AfxPreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  --depth;
}

}  // namespace

NativeWindow* Native(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto it = Natives().find(hwnd);
  return it == Natives().end() ? nullptr : it->second.get();
}

QWidget* WidgetOf(HWND hwnd) {
  NativeWindow* n = Native(hwnd);
  return n ? n->widget.data() : nullptr;
}

QWidget* ClientWidgetOf(HWND hwnd) {
  NativeWindow* n = Native(hwnd);
  if (!n) return nullptr;
  if (n->client) {
    // The client's size follows the frame's layout, which may not have run
    // yet (the frame's own resize is being handled).
    if (n->widget && n->widget->layout()) {
      QLayout* layout = n->widget->layout();
      layout->activate();
      if (layout->geometry() != n->widget->rect()) layout->setGeometry(n->widget->rect());
    }
    return n->client.data();
  }
  return n->widget.data();
}

void RegisterWidgetFactory(const char* className, WidgetFactory factory) {
  if (!className) return;
  if (factory) {
    Factories()[LowerName(className)] = factory;
  } else {
    Factories().erase(LowerName(className));
  }
}

HWND HwndOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (NativeWindow* n = ByWidget().value(w, nullptr)) return n->hwnd;
    if (w->isWindow()) break;
  }
  return nullptr;
}

QString ToQt(std::string_view cp1252) {
  const std::u16string wide = win::Cp1252ToUtf16(cp1252);
  return QString::fromUtf16(wide.data(), static_cast<int>(wide.size()));
}

QString ToQt(const char* cp1252) { return ToQt(std::string_view(cp1252 ? cp1252 : "")); }

std::string FromQt(const QString& text) {
  return win::Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())));
}

QString StripMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(hwnd)), code),
              reinterpret_cast<LPARAM>(hwnd));
}

LRESULT NotifyParent(HWND hwnd, NMHDR* header) {
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  return SendMessage(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

LRESULT NotifyParentHeader(HWND hwnd, UINT code) {
  NMHDR header{};
  header.code = code;
  return NotifyParent(hwnd, &header);
}

bool DeliverToToolkit(QObject* receiver, QEvent* event) {
  if (!receiver) return false;
  ++t_passThrough;
  const bool handled = QCoreApplication::sendEvent(receiver, event);
  --t_passThrough;
  return handled;
}

bool RedeliverCurrentInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG* current = win::CurrentMessage();
  if (!current || current->hwnd != hwnd || current->message != message ||
      current->wParam != wParam || current->lParam != lParam) {
    return false;
  }
  const win::InputToken* token = win::FindInputToken(current->lPrivate);
  if (!token || !token->event) return false;
  auto* held = static_cast<HeldInput*>(token->event);
  if (held->delivered) return true;
  held->delivered = true;
  if (!held->receiver) return true;
  DeliverToToolkit(held->receiver, held->event.get());
  return true;
}

void RegisterControlClass(const char* name, WNDPROC proc, UINT style) {
  WNDCLASS wc{};
  if (GetClassInfo(nullptr, name, &wc)) return;
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void EnsureBackend() {
  static bool installed = false;
  if (installed) return;
  if (!QApplication::instance()) return;
  installed = true;
  static QtBackend backend;
  static QtClipboard clipboard;
  static InputFilter filter;
  win::InstallWindowBackend(&backend);
  win::InstallClipboardBackend(&clipboard);
  kyr::gdi::InstallClipboardImageSupport();
  qApp->installEventFilter(&filter);
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    win::NotifyFocusChanged(now ? HwndOf(now) : nullptr);
  });
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp->thread())) {
    static QTimer pump;
    pump.setSingleShot(true);
    pump.setInterval(0);
    QObject::connect(&pump, &QTimer::timeout, [] { PumpForeignLoop(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
      if (win::InMessageWait() || pump.isActive()) return;
      MSG probe;
      if (PeekMessage(&probe, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD)) pump.start();
    });
  }
  kyr::afx::SetOwnerResolver(&OwnerWidget);

  RegisterControlClass(kAfxWndClass, &DefWindowProc, CS_DBLCLKS);
  RegisterControlClass("#32770", &DialogProc, CS_DBLCLKS | CS_SAVEBITS);
  RegisterControlClass("Button", &ButtonProc, CS_DBLCLKS);
  RegisterControlClass("Edit", &EditProc, CS_DBLCLKS);
  RegisterControlClass("Static", &StaticProc, CS_DBLCLKS);
  RegisterControlClass("ComboBox", &ComboBoxProc, CS_DBLCLKS);
  RegisterControlClass("ListBox", &ListBoxProc, CS_DBLCLKS);
  RegisterControlClass("ScrollBar", &ScrollBarProc, CS_DBLCLKS);
  RegisterControlClass("msctls_progress32", &ProgressProc, 0);
  RegisterControlClass("msctls_updown32", &UpDownProc, 0);
  RegisterControlClass("msctls_trackbar32", &TrackBarProc, CS_DBLCLKS);
  RegisterControlClass("SysDateTimePick32", &DateTimeProc, CS_DBLCLKS);
  RegisterControlClass("RichEdit20A", &EditProc, CS_DBLCLKS);
  RegisterControlClass("RichEdit20W", &EditProc, CS_DBLCLKS);
  RegisterControlClass("RICHEDIT50W", &EditProc, CS_DBLCLKS);
  RegisterControlClass("RichEdit", &EditProc, CS_DBLCLKS);
  RegisterCommonControlClasses();
}

}  // namespace kyr::afx::detail

QWidget* kyr::afx::ClientWidget(HWND hwnd) { return kyr::afx::detail::ClientWidgetOf(hwnd); }
