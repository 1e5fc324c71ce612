// Focus, activation, capture and cursor. The program has one user interface
// thread, so these are kept once for the process.

#include "platform/win/WindowBackend.h"
#include "platform/win/detail/WinState.h"

#include <mutex>

namespace {

std::mutex g_focusMutex;
HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
HCURSOR g_cursor = nullptr;
int g_cursorShowCount = 0;

HWND Read(HWND& slot) {
  std::lock_guard<std::mutex> lock(g_focusMutex);
  return slot;
}

void Write(HWND& slot, HWND value) {
  std::lock_guard<std::mutex> lock(g_focusMutex);
  slot = value;
}

// WM_KILLFOCUS to the old window, WM_SETFOCUS to the new one; a handler of
// WM_KILLFOCUS that moves the focus elsewhere wins.
void ChangeFocus(HWND old, HWND focus, bool toToolkit) {
  Write(g_focus, focus);
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(focus), 0);
  if (Read(g_focus) != focus) return;
  if (toToolkit) {
    if (win::WindowBackend* backend = win::GetWindowBackend()) backend->SetNativeFocus(focus);
  }
  if (focus && IsWindow(focus)) SendMessage(focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

}  // namespace

namespace win {

RECT WorkAreaNear(POINT nearPoint) {
  RECT area{0, 0, 1280, 1024};
  if (WindowBackend* backend = GetWindowBackend()) {
    RECT answer{};
    if (backend->WorkArea(nearPoint, &answer)) area = answer;
  }
  return area;
}

void NotifyFocusChanged(HWND newFocus) {
  if (newFocus && !IsWindow(newFocus)) newFocus = nullptr;
  HWND old = Read(g_focus);
  if (old == newFocus) return;
  ChangeFocus(old, newFocus, false);
}

}  // namespace win

namespace win::detail {

void ForgetFocusAndCapture(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_focusMutex);
  if (g_focus == hwnd) g_focus = nullptr;
  if (g_active == hwnd) g_active = nullptr;
  if (g_capture == hwnd) g_capture = nullptr;
}

}  // namespace win::detail

HWND SetFocus(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  HWND old = Read(g_focus);
  if (old == hwnd) return old;
  ChangeFocus(old, hwnd, true);
  return old;
}

HWND GetFocus() {
  HWND focus = Read(g_focus);
  return IsWindow(focus) ? focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
  HWND old = Read(g_active);
  if (old == top) return old;
  Write(g_active, top);
  if (old && IsWindow(old)) {
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  }
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->ActivateNative(top);
  if (top) SendMessage(top, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
  return old;
}

HWND GetActiveWindow() {
  HWND active = Read(g_active);
  return IsWindow(active) ? active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetCapture(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  HWND old = Read(g_capture);
  if (old == hwnd) return old;
  Write(g_capture, hwnd);
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->SetNativeCapture(hwnd);
  return old;
}

BOOL ReleaseCapture() {
  HWND old = Read(g_capture);
  Write(g_capture, nullptr);
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->SetNativeCapture(nullptr);
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  HWND capture = Read(g_capture);
  return IsWindow(capture) ? capture : nullptr;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  // The system cursors are named by their numbers; the toolkit maps them.
  if (!instance && IS_INTRESOURCE(name)) {
    const auto id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
    if ((id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651)) {
      return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(id));
    }
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_focusMutex);
    old = g_cursor;
    g_cursor = cursor;
  }
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->SetNativeCursor(cursor);
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lock(g_focusMutex);
  return g_cursor;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  // The tracked position is the last one the toolkit reported.
  *point = win::detail::TrackedCursor();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  const POINT p{x, y};
  win::SetTrackedCursorPos(p);
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->SetNativeCursorPos(p);
  return TRUE;
}

int ShowCursor(BOOL show) {
  std::lock_guard<std::mutex> lock(g_focusMutex);
  g_cursorShowCount += show ? 1 : -1;
  return g_cursorShowCount;
}

BOOL MessageBeep(UINT type) {
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->Beep(type);
  return TRUE;
}
