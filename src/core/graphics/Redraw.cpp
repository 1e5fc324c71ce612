#include "core/graphics/Redraw.h"

#include "core/graphics/CurrentDisplayList.h"
#include "core/graphics/GraphicsWindowBase.h"
#include "core/graphics/detail/RedrawState.h"

#include "platform/win/WinUser.h"

namespace {

// Takes the next waiting message; a WM_QUIT is put back for the loop that
// owns it, and ends the pumping.
bool NextMessage(MSG* msg) {
  if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg->message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg->wParam));
    return false;
  }
  return true;
}

}  // namespace

namespace uvo::graphics::detail {

int RemoveQueuedRedraws(HWND hwnd) {
  if (!hwnd) return 0;
  int removed = 0;
  MSG msg;
  while (PeekMessage(&msg, hwnd, WM_GRAPHICS_REDRAW, WM_GRAPHICS_REDRAW, PM_REMOVE | PM_NOYIELD))
    ++removed;
  return removed;
}

}  // namespace uvo::graphics::detail

void guRequestRedraw() {
  bool recording = false;
  {
    const auto list = guCurrentDisplayList;
    recording = static_cast<bool>(list);
  }
  if (recording) return;
  uvo::GraphicsWindowBase* window = guMainGraphicsWindow();
  if (!window) return;
  if (HWND hwnd = window->GetWindowHandle()) PostMessage(hwnd, WM_GRAPHICS_REDRAW, 0, 0);
}

void guPumpMessages() {
  MSG msg;
  while (NextMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void guPumpMessagesHoldingRedraws() {
  uvo::GraphicsWindowBase* window = guMainGraphicsWindow();
  if (!window) {
    guPumpMessages();
    return;
  }
  window->SetRefreshPaused(true);
  const HWND hwnd = window->GetWindowHandle();
  bool seen = false;
  MSG msg;
  while (NextMessage(&msg)) {
    // Only the window's own requests are held; the same number may mean
    // something else to another window.
    if (msg.message == WM_GRAPHICS_REDRAW && msg.hwnd == hwnd) {
      seen = true;
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // A nested loop may have handed a request to the paused window.
  if (uvo::graphics::detail::TakeHeldRedraw()) seen = true;
  // The dispatched messages may have destroyed the window.
  window = guMainGraphicsWindow();
  if (!window) return;
  if (seen) {
    if (HWND current = window->GetWindowHandle()) PostMessage(current, WM_GRAPHICS_REDRAW, 0, 0);
  }
  window->SetRefreshPaused(false);
}
