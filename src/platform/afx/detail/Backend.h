#pragma once
// The toolkit side of the window layer, inside the class library: widgets
// behind window handles, the event filter that turns toolkit input into
// messages, and the standard control classes. Not for use outside
// platform/afx.

#include "platform/win/WinUser.h"

#include <QPointer>
#include <QString>

#include <string>
#include <string_view>

class QEvent;
class QWidget;

namespace kyr::afx::detail {

// A window's style bits.
inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

enum class WidgetKind {
  Window,
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Label,
  Frame,
  LineEdit,
  TextEdit,
  ComboBox,
  ListBox,
  Progress,
  UpDown,
  Slider,
  DateTime,
  ScrollBar,
};

// What the toolkit side keeps per window.
struct NativeWindow {
  HWND hwnd = nullptr;
  QPointer<QWidget> widget;
  WidgetKind kind = WidgetKind::Window;
  UINT classStyle = 0;
  std::string text;  // the Win32 text where the widget does not keep it verbatim
  HFONT font = nullptr;
  HICON icons[2] = {nullptr, nullptr};
  bool modified = false;   // edit: EM_GETMODIFY
  int textLimit = 0;       // edit: EM_LIMITTEXT, 0 = none
  bool rich = false;       // a rich edit (EN_CHANGE only with ENM_CHANGE)
  DWORD eventMask = 0;     // rich edit: EM_SETEVENTMASK
  HANDLE image = nullptr;  // static and button pictures (STM_SETIMAGE, BM_SETIMAGE)
  int droppedWidth = 0;    // combo box: CB_SETDROPPEDWIDTH
  int notifying = 0;       // >0 while the window's own change is being announced
  // The widget that holds the child windows and stands for the client area
  // when it is not `widget` itself (a frame's central widget, an MDI
  // child's inner widget); null otherwise.
  QPointer<QWidget> client;
  // Toolkit paint events become WM_ERASEBKGND / WM_PAINT (windows of the
  // program's own classes).
  bool routesPaint = false;
};

// Makes the widget of a window class instead of the standard one (frames,
// MDI windows, control bars). `parent` is the parent window's client widget.
using WidgetFactory = QWidget* (*)(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
void RegisterWidgetFactory(const char* className, WidgetFactory factory);
// The widget holding a window's child windows (its client widget, else the
// window's widget); null for an unknown window.
QWidget* ClientWidgetOf(HWND hwnd);

// Installs the backend, the event filter and the standard window classes
// once; needs the toolkit application object.
void EnsureBackend();

NativeWindow* Native(HWND hwnd);
QWidget* WidgetOf(HWND hwnd);
// The window of a widget: the widget itself or its nearest ancestor inside
// the same top-level window that has a window handle.
HWND HwndOf(const QWidget* widget);

QString ToQt(std::string_view cp1252);
QString ToQt(const char* cp1252);
std::string FromQt(const QString& text);
// Win32 "&" mnemonics for a plain label: "&&" is one "&", a single "&" goes.
QString StripMnemonic(const QString& text);

// Sends WM_COMMAND with a notification code to the window's parent.
void NotifyParent(HWND hwnd, UINT code);
// Sends WM_NOTIFY with a bare header to the window's parent.
LRESULT NotifyParentHeader(HWND hwnd, UINT code);
LRESULT NotifyParent(HWND hwnd, NMHDR* header);

// Hands a toolkit event to a widget without turning it into a message again.
bool DeliverToToolkit(QObject* receiver, QEvent* event);
// The input token of the message being processed for this window, handed
// back to the toolkit at most once; false when there is none.
bool RedeliverCurrentInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers a window class whose procedure is `proc` and whose widgets are
// made by the backend for `kind` (used by the standard classes).
void RegisterControlClass(const char* name, WNDPROC proc, UINT style);

// Procedures of the standard classes (ControlProcs.cpp, DateTimeWidget.cpp).
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ProgressProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DateTimeProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);

// Widgets of the standard classes; `parent` is null for top-level windows.
QWidget* CreateControlWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
QWidget* CreateDateTimeWidget(NativeWindow& native, const CREATESTRUCT& cs, QWidget* parent);
// Connects the widget's signals to notifications of its parent.
void ConnectNotifications(NativeWindow& native);

}  // namespace kyr::afx::detail
