#pragma once
// How OpenGL surfaces find the widget of a window, and what the layer holds
// alive (for leak checks and diagnostics).

#include "platform/gl/WinGL.h"

class QWidget;
class QOpenGLContext;

namespace kyr::gl {

// Answers the widget that stands for a window's client area. The window
// layer installs it at start-up; without it, or when it answers null for a
// window, SetPixelFormat fails on that window.
using HostResolver = QWidget* (*)(HWND hwnd);
void SetHostResolver(HostResolver resolver);
HostResolver GetHostResolver();

// Installs a resolver for a scope and puts the previous one back.
class ScopedHostResolver {
 public:
  explicit ScopedHostResolver(HostResolver resolver) : previous_(GetHostResolver()) {
    SetHostResolver(resolver);
  }
  ~ScopedHostResolver() { SetHostResolver(previous_); }
  ScopedHostResolver(const ScopedHostResolver&) = delete;
  ScopedHostResolver& operator=(const ScopedHostResolver&) = delete;

 private:
  HostResolver previous_;
};

// Objects of the layer alive now. A window's OpenGL surface lives until the
// window's widget goes or ReleaseWindowSurface; contexts until
// wglDeleteContext; frame buffers and toolkit render windows until their
// owners go.
struct LiveObjects {
  int surfaces = 0;
  int contexts = 0;
  int framebuffers = 0;
  int renderWindows = 0;
  bool operator==(const LiveObjects&) const = default;
};
LiveObjects CountLiveObjects();

// Drops the OpenGL surface of a window (its pixel format with it); contexts
// made for it stay until deleted but can no longer be made current.
void ReleaseWindowSurface(HWND hwnd);

// The drawing size of the DC's window surface in pixels; false when the
// window has none.
bool SurfaceSize(HDC dc, int* width, int* height);

// True when the DC's window surface is on screen (mapped and not hidden);
// buffer swaps of a surface that is not show nothing.
bool SurfaceExposed(HDC dc);

// Version and profile of a context as the system made it.
struct ContextInfo {
  int major = 0;
  int minor = 0;
  bool compatibility = false;
  int samples = 0;
  int depthBits = 0;
  int stencilBits = 0;
  bool doubleBuffered = false;
};
bool DescribeContext(HGLRC context, ContextInfo* info);

// The toolkit context behind a handle (null for an unknown one), for code of
// this layer that needs the toolkit's function tables.
QOpenGLContext* ToolkitContext(HGLRC context);

}  // namespace kyr::gl
