#pragma once
// The side of the main graphics window that the core services see. The
// window class of the native controls derives from it, registers itself with
// guSetMainGraphicsWindow when it is created and routes its two private
// messages to OnRedrawRequest and OnRunDeferredCalls.

#include "platform/win/WinDef.h"   // HWND, LRESULT, UINT
#include "platform/win/WinUser.h"  // WM_USER

// Posted to the main graphics window only; no data, any number of queued
// copies asks for one redraw.
constexpr UINT WM_GRAPHICS_REDRAW = WM_USER + 308;  // 1332
// Posted to the main graphics window: run the deferred calls.
constexpr UINT WM_GRAPHICS_RUNDEFERRED = WM_USER + 309;  // 1333

namespace uvo {

class GraphicsWindowBase {
 public:
  virtual ~GraphicsWindowBase();

  // The window's handle; null while the window has none.
  virtual HWND GetWindowHandle() const = 0;
  // While paused the window draws neither on redraw requests nor on paint
  // messages.
  virtual void SetRefreshPaused(bool paused) = 0;
  virtual bool IsRefreshPaused() const = 0;
  // Validates the whole client area (so no paint message draws again) and
  // draws the scene once.
  virtual void RedrawNow() = 0;

  // Handler of WM_GRAPHICS_REDRAW: while paused the request is kept for the
  // end of the pause; otherwise every further queued request is removed and
  // the scene is drawn once. Returns 0.
  LRESULT OnRedrawRequest();
  // Handler of WM_GRAPHICS_RUNDEFERRED: runs guRunDeferredCalls. Returns 0.
  LRESULT OnRunDeferredCalls();
};

}  // namespace uvo

// The main graphics window, or null before it is created and after it is
// destroyed.
uvo::GraphicsWindowBase* guMainGraphicsWindow();
// Registers the main graphics window (null clears the registration).
void guSetMainGraphicsWindow(uvo::GraphicsWindowBase* window);
// Clears the registration when `window` is the registered window; called by a
// graphics window when it is destroyed.
void guReleaseMainGraphicsWindow(const uvo::GraphicsWindowBase* window);
