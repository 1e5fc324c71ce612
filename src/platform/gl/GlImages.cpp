#include "platform/gl/GlImages.h"

#include "platform/gdi/GdiQt.h"
#include "platform/gl/detail/Counts.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QString>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kyr::gl {

namespace {

QString ToQt(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

// The image type of a file name, or null for one this layer does not write.
const char* ImageType(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png") return "PNG";
  if (ext == ".jpg" || ext == ".jpeg") return "JPEG";
  if (ext == ".bmp") return "BMP";
  return nullptr;
}

}  // namespace

HBITMAP ReadPixelsToDib(unsigned buffer, int x, int y, int width, int height) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context || width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as OpenGL reads rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib || !bits) {
    if (dib) DeleteObject(dib);
    return nullptr;
  }
  QOpenGLFunctions* f = context->functions();
  // Errors left by earlier calls are not this read's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  GLint packBuffer = 0;
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
  if (packBuffer != 0) f->glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glPushAttrib(GL_PIXEL_MODE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(buffer);
  glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bits);
  const GLenum failure = glGetError();
  glPopClientAttrib();
  glPopAttrib();
  if (packBuffer != 0) f->glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
  if (failure != GL_NO_ERROR) {
    DeleteObject(dib);
    return nullptr;
  }
  GdiFlush();
  return dib;
}

bool SaveBitmapImage(HBITMAP bitmap, const std::string& path, int quality, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const char* type = ImageType(path);
  if (!type) return fail("Unsupported image file type: " + path);
  QImage image = kyr::gdi::ImageOf(bitmap);
  if (image.isNull()) return fail("No image to save");
  image = image.convertToFormat(QImage::Format_RGB32);

  // Written beside the final name first, so a failure keeps the old file.
  const std::string temp = path + ".part";
  QImageWriter writer(ToQt(temp), type);
  if (std::string_view(type) == "JPEG") writer.setQuality(std::clamp(quality, 0, 100));
  if (!writer.write(image)) {
    std::remove(temp.c_str());
    return fail("Cannot write " + path + ": " + writer.errorString().toStdString());
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return fail("Cannot write " + path + ": " + ec.message());
  }
  return true;
}

// ---------------------------------------------------------------------------

OffscreenBuffer::OffscreenBuffer(int width, int height, int samples)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  if (!QOpenGLContext::currentContext() || width_ == 0 || height_ == 0) return;
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  format.setInternalTextureFormat(GL_RGBA8);
  format.setSamples(std::max(samples, 0));
  // Making the object binds it; what was bound stays bound.
  GLint draw = 0;
  GLint read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  fbo_ = std::make_unique<QOpenGLFramebufferObject>(width_, height_, format);
  QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  if (!fbo_->isValid()) {
    fbo_.reset();
    return;
  }
  detail::CountFramebuffer(1);
}

OffscreenBuffer::~OffscreenBuffer() {
  if (bound_) Unbind();
  if (fbo_) detail::CountFramebuffer(-1);
  if (resolved_) detail::CountFramebuffer(-1);
}

bool OffscreenBuffer::IsValid() const { return fbo_ != nullptr; }

int OffscreenBuffer::Samples() const { return fbo_ ? fbo_->format().samples() : 0; }

bool OffscreenBuffer::Bind() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!fbo_ || !context) return false;
  if (!bound_) {
    GLint draw = 0;
    GLint read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    previousDraw_ = static_cast<unsigned>(draw);
    previousRead_ = static_cast<unsigned>(read);
  }
  context->functions()->glBindFramebuffer(GL_FRAMEBUFFER, fbo_->handle());
  glViewport(0, 0, width_, height_);
  bound_ = true;
  return true;
}

void OffscreenBuffer::Unbind() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!bound_ || !context) return;
  QOpenGLFunctions* f = context->functions();
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previousDraw_);
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, previousRead_);
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
             previousViewport_[3]);
  bound_ = false;
}

HBITMAP OffscreenBuffer::ReadDib() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!fbo_ || !context) return nullptr;
  GLint draw = 0;
  GLint read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  QOpenGLFunctions* f = context->functions();
  QOpenGLFramebufferObject* source = fbo_.get();
  if (fbo_->format().samples() > 0) {
    if (!resolved_) {
      QOpenGLFramebufferObjectFormat format;
      format.setInternalTextureFormat(GL_RGBA8);
      resolved_ = std::make_unique<QOpenGLFramebufferObject>(width_, height_, format);
      if (!resolved_->isValid()) {
        resolved_.reset();
        return nullptr;
      }
      detail::CountFramebuffer(1);
    }
    QOpenGLFramebufferObject::blitFramebuffer(resolved_.get(), fbo_.get());
    source = resolved_.get();
  }
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, source->handle());
  HBITMAP dib = ReadPixelsToDib(GL_COLOR_ATTACHMENT0, 0, 0, width_, height_);
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  return dib;
}

}  // namespace kyr::gl
