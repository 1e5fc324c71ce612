#pragma once
// Frames read back from OpenGL into DIB sections, image files from DIBs, and
// an offscreen draw target (frame buffer object) for images drawn at a size
// of their own.

#include "platform/gl/WinGL.h"

#include <memory>
#include <string>

class QOpenGLFramebufferObject;

namespace kyr::gl {

// Reads width x height pixels with their lower left corner at (x, y) of
// `buffer` (GL_FRONT, GL_BACK, or a colour attachment of a bound frame
// buffer) of the current context into a new 32-bit bottom-up DIB section
// (rows as OpenGL gives them, B G R x bytes). Null without a current context
// or for an empty size. The caller deletes it with DeleteObject.
HBITMAP ReadPixelsToDib(unsigned buffer, int x, int y, int width, int height);

// Writes a bitmap as an image file of the type its extension names (".png",
// ".jpg"/".jpeg", ".bmp"); `quality` (0 to 100) applies to JPEG. The file is
// written beside its final name and renamed into place, so a failed save
// leaves an existing file as it was. On failure answers false and says why
// in `error`.
bool SaveBitmapImage(HBITMAP bitmap, const std::string& path, int quality, std::string* error);

// A frame buffer object of the current context: colour (RGBA, 8 bits each),
// depth 24 and stencil 8, optionally multisampled. Bind directs drawing and
// reading to it; Unbind gives the window's buffers back.
class OffscreenBuffer {
 public:
  OffscreenBuffer(int width, int height, int samples = 0);
  ~OffscreenBuffer();
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;

  bool IsValid() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const;
  // Binds the buffer for drawing and reading and sets the viewport over it;
  // Unbind restores the binding and viewport found by Bind.
  bool Bind();
  void Unbind();
  // The whole image (multisampled buffers resolved first) as a DIB section,
  // or null on failure.
  HBITMAP ReadDib();

 private:
  int width_;
  int height_;
  std::unique_ptr<QOpenGLFramebufferObject> fbo_;
  std::unique_ptr<QOpenGLFramebufferObject> resolved_;
  unsigned previousDraw_ = 0;
  unsigned previousRead_ = 0;
  int previousViewport_[4] = {0, 0, 0, 0};
  bool bound_ = false;
};

}  // namespace kyr::gl
