#include "core/graphics/GraphicsWindowBase.h"

#include "core/graphics/DeferredCalls.h"
#include "core/graphics/detail/RedrawState.h"

namespace {

uvo::GraphicsWindowBase* g_mainGraphicsWindow = nullptr;

}  // namespace

namespace uvo {

GraphicsWindowBase::~GraphicsWindowBase() { guReleaseMainGraphicsWindow(this); }

LRESULT GraphicsWindowBase::OnRedrawRequest() {
  if (IsRefreshPaused()) {
    // Dropping it would lose a redraw asked for while a message box was up.
    graphics::detail::NoteHeldRedraw();
    return 0;
  }
  graphics::detail::RemoveQueuedRedraws(GetWindowHandle());
  RedrawNow();
  return 0;
}

LRESULT GraphicsWindowBase::OnRunDeferredCalls() {
  guRunDeferredCalls();
  return 0;
}

}  // namespace uvo

uvo::GraphicsWindowBase* guMainGraphicsWindow() { return g_mainGraphicsWindow; }

void guSetMainGraphicsWindow(uvo::GraphicsWindowBase* window) { g_mainGraphicsWindow = window; }

void guReleaseMainGraphicsWindow(const uvo::GraphicsWindowBase* window) {
  if (window && g_mainGraphicsWindow == window) g_mainGraphicsWindow = nullptr;
}
