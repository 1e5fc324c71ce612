#include "core/graphics/DeferredCalls.h"

#include "core/graphics/GraphicsWindowBase.h"
#include "core/graphics/detail/RedrawState.h"

GuDeferredCallSignal& guDeferredCalls() {
  static GuDeferredCallSignal signal;
  return signal;
}

boost::signals2::connection guCallAfterQueuedMessages(const GuDeferredCallSignal::slot_type& call) {
  boost::signals2::connection connection =
      guDeferredCalls().connect(call, boost::signals2::at_back);
  uvo::GraphicsWindowBase* window = guMainGraphicsWindow();
  const HWND hwnd = window ? window->GetWindowHandle() : nullptr;
  if (!hwnd) return connection;
  const bool hadRedraw = uvo::graphics::detail::RemoveQueuedRedraws(hwnd) > 0;
  PostMessage(hwnd, WM_GRAPHICS_RUNDEFERRED, 0, 0);
  if (hadRedraw) PostMessage(hwnd, WM_GRAPHICS_REDRAW, 0, 0);
  return connection;
}

void guRunDeferredCalls() { guDeferredCalls()(); }
