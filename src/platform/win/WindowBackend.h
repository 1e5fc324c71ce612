#pragma once
// The seam between window handles and the toolkit. The handle table, the
// message queues and the window tree live in this library; the widgets behind
// the windows belong to the class library, which installs a WindowBackend at
// start-up. Without a backend, windows are plain table entries: text, styles
// and rectangles are kept in the table, which is what the tests of this
// library run on.

#include "platform/win/WinUser.h"

namespace win {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // Builds the toolkit side of a new window before WM_NCCREATE; false makes
  // CreateWindowEx fail.
  virtual bool CreateNative(HWND hwnd, const CREATESTRUCT& cs) = 0;
  // The window and its children have had WM_NCDESTROY; the toolkit side goes.
  virtual void DestroyNative(HWND hwnd) = 0;
  // Default processing of a message no window procedure took. Answers true
  // with *result when the toolkit side handled it (input handed back to the
  // widget, text kept by the widget); false leaves it to the generic handling.
  virtual bool DefaultProcessing(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* result) = 0;
  // Show state changes (ShowWindow command already applied to WS_VISIBLE).
  virtual void ShowNative(HWND hwnd, int command) = 0;
  virtual void StyleChanged(HWND hwnd, DWORD oldStyle, DWORD newStyle) = 0;
  // Window rectangle in the parent's client coordinates (screen for
  // top-level windows).
  virtual void SetNativeRect(HWND hwnd, const RECT& rect) = 0;
  // Client rectangle in window coordinates (frame excluded); false when the
  // toolkit has nothing better than the table's rectangle.
  virtual bool GetNativeClientRect(HWND hwnd, RECT* client) = 0;
  // Screen position of the client area's origin.
  virtual bool GetClientOrigin(HWND hwnd, POINT* screen) = 0;
  virtual void SetNativeParent(HWND hwnd, HWND parent) = 0;
  virtual void SetNativeZOrder(HWND hwnd, HWND insertAfter) = 0;
  virtual void SetNativeFocus(HWND hwnd) = 0;
  virtual void SetNativeCapture(HWND hwnd) = 0;  // null releases
  virtual void ActivateNative(HWND hwnd) = 0;
  virtual void Invalidate(HWND hwnd, const RECT* rect, bool erase) = 0;
  virtual void Update(HWND hwnd) = 0;
  virtual void SetNativeCursor(HCURSOR cursor) = 0;
  virtual void SetNativeCursorPos(POINT screen) = 0;
  virtual HWND WindowAtPoint(POINT screen) = 0;
  virtual void Beep(UINT type) = 0;
  // Shows a popup menu and answers the chosen command (0: none). Submenus
  // are announced to the owner with WM_INITMENUPOPUP as they open.
  virtual UINT TrackPopup(HMENU menu, UINT flags, POINT screen, HWND owner) = 0;
  // The menu bar of a window changed (SetMenu, DrawMenuBar).
  virtual void MenuBarChanged(HWND hwnd) = 0;
  // Work area (screen minus task bars) of the screen nearest to a point.
  virtual bool WorkArea(POINT nearPoint, RECT* area) = 0;
};

// Work area of the screen nearest to a point: the backend's answer, else a
// 1280 x 1024 screen.
RECT WorkAreaNear(POINT nearPoint);

// Installs the backend (null removes it). Installed once, on the user
// interface thread, before the first window is created.
void InstallWindowBackend(WindowBackend* backend);
WindowBackend* GetWindowBackend();

// Opaque toolkit object of a window, set by the backend in CreateNative.
void SetNativeObject(HWND hwnd, void* object);
void* GetNativeObject(HWND hwnd);

// Called by CreateWindowEx on the creating thread right after the handle
// exists and before WM_NCCREATE, so that the class library can attach its
// window object and subclass the window. One hook per thread; null removes.
using CreationHook = void (*)(HWND hwnd, const CREATESTRUCT& cs, void* context);
void SetCreationHook(CreationHook hook, void* context);

// The toolkit's widget went away on its own (a toolkit parent deleted it):
// the window and its children get WM_DESTROY / WM_NCDESTROY and their handles
// become invalid; DestroyNative is not called.
void DestroyWindowFromNative(HWND hwnd);

// The toolkit moved the focus by itself (a click, the Tab key): WM_KILLFOCUS
// and WM_SETFOCUS are sent as SetFocus would, without touching the toolkit.
void NotifyFocusChanged(HWND newFocus);
// The toolkit moved or resized a window by itself: the table follows and
// WM_MOVE / WM_SIZE are sent when the rectangle changed.
void NotifyRectChanged(HWND hwnd, const RECT& rect);
// The toolkit showed or hid a window by itself.
void NotifyVisibilityChanged(HWND hwnd, bool visible);

// Input from the toolkit. An input token carries the toolkit event behind a
// key or mouse message so that default processing can hand exactly that
// event back; TranslateMessage takes the character of a key from it.
struct InputToken {
  void* event = nullptr;             // owned toolkit event
  void (*deleter)(void*) = nullptr;  // frees event
  void* receiver = nullptr;          // toolkit object the event was meant for
  unsigned charCode = 0;             // Windows-1252 character a key press types, 0 none
};
// Registers a token and answers its number for MSG::lPrivate. Tokens live
// until 4096 newer tokens of the same thread exist.
DWORD RegisterInputToken(const InputToken& token);
// The token of a number, or null when it has expired or is 0.
const InputToken* FindInputToken(DWORD number);

// Places a key or mouse message on the input queue of the window's thread,
// after posted messages (mouse moves to the same window are coalesced); the
// asynchronous key state follows at once.
BOOL PostInputMessage(const MSG& msg);

// Tracked input state written by the toolkit side.
void SetAsyncKeyState(int virtualKey, bool down);
void SetTrackedCursorPos(POINT screen);

// True while this thread waits for messages inside GetMessage (the toolkit
// loop runs then on GetMessage's behalf).
bool InMessageWait();

// The message being dispatched on this thread (null outside DispatchMessage
// and SendMessage).
const MSG* CurrentMessage();

}  // namespace win
