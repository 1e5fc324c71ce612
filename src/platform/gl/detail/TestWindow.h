#pragma once
// Test support: a window of the window table with a toolkit widget standing
// for its client area, an OpenGL surface and a current context on it, and
// pixel access to read-back DIBs. Tests only.

#include "platform/gdi/WinGdi.h"
#include "platform/gl/GlHost.h"
#include "platform/gl/WinGL.h"
#include "platform/win/WinUser.h"

#include <QTest>
#include <QWidget>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace kyr::gl::testing {

inline std::map<HWND, QWidget*>& Hosts() {
  static std::map<HWND, QWidget*> hosts;
  return hosts;
}

inline QWidget* ResolveHost(HWND hwnd) {
  auto it = Hosts().find(hwnd);
  return it == Hosts().end() ? nullptr : it->second;
}

// The format most windows use: double-buffered, depth and stencil.
inline PIXELFORMATDESCRIPTOR StandardDescriptor() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

class TestWindow {
 public:
  // format 0: the one ChoosePixelFormat gives for StandardDescriptor.
  explicit TestWindow(int width = 160, int height = 120, int format = 0, bool makeContext = true)
      : resolver_(&ResolveHost) {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "kyrgltestwindow";
      return RegisterClass(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    hwnd = CreateWindowEx(0, "kyrgltestwindow", "", WS_OVERLAPPED, 0, 0, width, height, nullptr,
                          nullptr, nullptr, nullptr);
    host = std::make_unique<QWidget>();
    host->resize(width, height);
    host->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    Hosts()[hwnd] = host.get();
    dc = GetDC(hwnd);
    const PIXELFORMATDESCRIPTOR pfd = StandardDescriptor();
    if (format == 0) format = ChoosePixelFormat(dc, &pfd);
    formatSet = SetPixelFormat(dc, format, &pfd) != FALSE;
    EXPECT_TRUE(formatSet);
    EXPECT_TRUE(QTest::qWaitFor([this] { return SurfaceExposed(dc); }));
    if (makeContext) {
      context = wglCreateContext(dc);
      EXPECT_NE(context, nullptr);
      EXPECT_TRUE(wglMakeCurrent(dc, context));
      glViewport(0, 0, width, height);
    }
  }
  ~TestWindow() { Close(); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Deletes the context, gives the DC back, destroys the window and its
  // widget.
  void Close() {
    if (!hwnd) return;
    if (context) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context);
      context = nullptr;
    }
    ReleaseDC(hwnd, dc);
    Hosts().erase(hwnd);
    DestroyWindow(hwnd);
    host.reset();
    QCoreApplication::processEvents();
    hwnd = nullptr;
  }

  // Sets a pixel-for-pixel projection: (0, 0) is the lower left pixel's
  // corner, as window coordinates of OpenGL.
  void PixelProjection() const {
    int w = 0;
    int h = 0;
    SurfaceSize(dc, &w, &h);
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  HWND hwnd = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
  bool formatSet = false;
  std::unique_ptr<QWidget> host;

 private:
  ScopedHostResolver resolver_;
};

// Pixels of a 32-bit bottom-up DIB section, addressed as OpenGL window
// coordinates (row 0 at the bottom).
class DibPixels {
 public:
  explicit DibPixels(HBITMAP dib) : dib_(dib) {
    DIBSECTION ds{};
    if (dib && GetObject(dib, sizeof ds, &ds) == sizeof ds) {
      width_ = ds.dsBm.bmWidth;
      height_ = ds.dsBm.bmHeight;
      stride_ = ds.dsBm.bmWidthBytes;
      bits_ = static_cast<const std::uint8_t*>(ds.dsBm.bmBits);
    }
  }
  ~DibPixels() {
    if (dib_) DeleteObject(dib_);
  }
  DibPixels(const DibPixels&) = delete;
  DibPixels& operator=(const DibPixels&) = delete;

  bool Valid() const { return bits_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Red, green, blue of a pixel.
  std::array<int, 3> At(int x, int y) const {
    const std::uint8_t* p = bits_ + static_cast<std::ptrdiff_t>(y) * stride_ + x * 4;
    return {p[2], p[1], p[0]};
  }
  // The colour bytes of every pixel (the fourth byte left out).
  std::vector<std::uint8_t> Rgb() const {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const auto c = At(x, y);
        out.insert(out.end(), c.begin(), c.end());
      }
    }
    return out;
  }
  HBITMAP Handle() const { return dib_; }

 private:
  HBITMAP dib_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  const std::uint8_t* bits_ = nullptr;
};

}  // namespace kyr::gl::testing
