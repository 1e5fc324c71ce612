#pragma once
// A render window of the visualisation toolkit that draws with an OpenGL
// context of this layer, so that its renderers and fixed-function drawing
// share one frame. The toolkit never swaps buffers: the caller's SwapBuffers
// shows the frame.

#include "platform/gl/WinGL.h"

class vtkGenericOpenGLRenderWindow;

namespace kyr::gl {

// Saves the fixed-function state of the current context (attribute and
// client attribute stacks, the three matrix stacks) and the bindings that
// the toolkit's renderers change (program, vertex array, buffers, frame
// buffers, active texture unit); restores them when it goes.
class ScopedGlState {
 public:
  ScopedGlState();
  ~ScopedGlState();
  ScopedGlState(const ScopedGlState&) = delete;
  ScopedGlState& operator=(const ScopedGlState&) = delete;

 private:
  struct Saved;
  Saved* saved_;
};

class GlVtkWindow {
 public:
  // Binds a new render window to `context` on `dc`'s window. The context and
  // the DC must outlive the object.
  GlVtkWindow(HDC dc, HGLRC context);
  ~GlVtkWindow();
  GlVtkWindow(const GlVtkWindow&) = delete;
  GlVtkWindow& operator=(const GlVtkWindow&) = delete;

  // Add renderers here; they draw in layer order as usual.
  vtkGenericOpenGLRenderWindow* RenderWindow() const { return window_; }

  // Renders the renderers into the draw buffer bound now (the window's back
  // buffer, or a frame buffer object), sized to the current viewport's far
  // corner, with the caller's OpenGL state saved around the render.
  // `overDrawing`: what is drawn already stays beneath the renderers (none of
  // them erases); otherwise each renderer erases as it is set to. Makes the
  // context current when it is not; false when that fails.
  bool Render(bool overDrawing = false);

  // Frees the render window's resources in the context (call before the
  // context is deleted); Render afterwards sets them up again.
  void ReleaseGraphicsResources();

 private:
  bool MakeCurrent();

  HDC dc_;
  HGLRC context_;
  vtkGenericOpenGLRenderWindow* window_ = nullptr;
  unsigned long observers_[3] = {0, 0, 0};
  bool initialised_ = false;
};

}  // namespace kyr::gl
