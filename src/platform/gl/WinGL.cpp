#include "platform/gl/WinGL.h"

#include "platform/gl/GlHost.h"
#include "platform/gl/detail/Counts.h"
#include "platform/win/WinUser.h"

#include <QEvent>
#include <QObject>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string_view>

namespace {

// The formats offered. Every one is RGBA with 8 bits of alpha, 24 depth and
// 8 stencil bits, which every system that runs the toolkit gives; they differ
// in buffering and sample count. ChoosePixelFormat never picks a
// multisampled one (as on the original platform); the ARB chooser does.
struct FormatSpec {
  DWORD flags;
  int samples;
};
constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI;
constexpr std::array<FormatSpec, 5> kFormats{{
    {kWindowGl | PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE, 0},
    {kWindowGl, 0},
    {kWindowGl | PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE, 2},
    {kWindowGl | PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE, 4},
    {kWindowGl | PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE, 8},
}};
constexpr int kColorBits = 24;
constexpr int kAlphaBits = 8;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

bool ValidFormat(int format) { return format >= 1 && format <= static_cast<int>(kFormats.size()); }
const FormatSpec& Spec(int format) { return kFormats[static_cast<std::size_t>(format - 1)]; }

PIXELFORMATDESCRIPTOR Describe(int format) {
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  d.nVersion = 1;
  d.dwFlags = Spec(format).flags;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = kColorBits;
  d.cRedBits = 8;
  d.cRedShift = 16;
  d.cGreenBits = 8;
  d.cGreenShift = 8;
  d.cBlueBits = 8;
  d.cBlueShift = 0;
  d.cAlphaBits = kAlphaBits;
  d.cAlphaShift = 24;
  d.cDepthBits = kDepthBits;
  d.cStencilBits = kStencilBits;
  d.iLayerType = PFD_MAIN_PLANE;
  return d;
}

QSurfaceFormat ToolkitFormat(int format) {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  // No version asked for: the system then gives its highest compatibility
  // context, where fixed-function calls work beside the toolkit's renderers
  // (which need 3.2). Asking for 3.2 by attributes gives a core context on
  // some systems; CreateToolkitContext asks that way only as a fallback.
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setAlphaBufferSize(kAlphaBits);
  f.setDepthBufferSize(kDepthBits);
  f.setStencilBufferSize(kStencilBits);
  f.setSamples(Spec(format).samples > 0 ? Spec(format).samples : -1);
  f.setSwapBehavior((Spec(format).flags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                            : QSurfaceFormat::SingleBuffer);
  f.setSwapInterval(0);
  return f;
}

kyr::gl::HostResolver gResolver = nullptr;

// Keeps the surface's container the size of the host's client area.
class HostFilter final : public QObject {
 public:
  HostFilter(QWidget* host, QWidget* container) : QObject(host), container_(container) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize && container_) {
      container_->setGeometry(static_cast<QWidget*>(watched)->rect());
    }
    return false;
  }

 private:
  QPointer<QWidget> container_;
};

// What a context handle stands for.
struct ContextRecord {
  std::unique_ptr<QOpenGLContext> context;
  int format = 0;
  bool everCurrent = false;
};

struct Surface {
  HWND hwnd = nullptr;
  int format = 0;
  QPointer<QWidget> host;
  QPointer<QWidget> container;
  QPointer<QWindow> window;
  QPointer<HostFilter> filter;
  ContextRecord* lastContext = nullptr;  // the context last made current on it
};

std::map<HWND, std::unique_ptr<Surface>>& Surfaces() {
  static std::map<HWND, std::unique_ptr<Surface>> surfaces;
  return surfaces;
}
std::set<ContextRecord*>& Contexts() {
  static std::set<ContextRecord*> contexts;
  return contexts;
}
// The record of a live handle, null for any other value.
ContextRecord* Record(HGLRC handle) {
  auto* record = reinterpret_cast<ContextRecord*>(handle);
  return handle && Contexts().count(record) ? record : nullptr;
}
HGLRC Handle(ContextRecord* record) { return reinterpret_cast<HGLRC>(record); }
int gFramebuffers = 0;
int gRenderWindows = 0;

struct Current {
  HDC dc = nullptr;
  ContextRecord* context = nullptr;
};
thread_local Current tCurrent;

Surface* SurfaceOf(HWND hwnd) {
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end()) return nullptr;
  Surface* s = it->second.get();
  if (!s->window || !s->container) {
    // The host widget went (and the container with it).
    Surfaces().erase(it);
    return nullptr;
  }
  return s;
}

Surface* SurfaceOfDc(HDC dc) { return dc ? SurfaceOf(WindowFromDC(dc)) : nullptr; }

void ForgetContextUse(ContextRecord* context) {
  for (auto& [hwnd, surface] : Surfaces()) {
    if (surface->lastContext == context) surface->lastContext = nullptr;
  }
}

void DropSurface(HWND hwnd) {
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end()) return;
  std::unique_ptr<Surface> surface = std::move(it->second);
  Surfaces().erase(it);
  if (tCurrent.context && tCurrent.dc && WindowFromDC(tCurrent.dc) == hwnd) {
    tCurrent.context->context->doneCurrent();
    tCurrent = {};
  }
  delete surface->filter.data();
  // The window belongs to the container.
  delete surface->container.data();
}

// One format's match against a descriptor: lower is better; -1 when the
// format lacks a required flag.
int Mismatch(const PIXELFORMATDESCRIPTOR& want, int format) {
  const DWORD have = Spec(format).flags;
  for (DWORD flag : {PFD_DRAW_TO_WINDOW, PFD_DRAW_TO_BITMAP, PFD_SUPPORT_OPENGL, PFD_STEREO}) {
    if (flag == PFD_STEREO && (want.dwFlags & PFD_STEREO_DONTCARE)) continue;
    if ((want.dwFlags & flag) && !(have & flag)) return -1;
  }
  int score = 0;
  if (!(want.dwFlags & PFD_DOUBLEBUFFER_DONTCARE)) {
    const bool wantDouble = (want.dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool hasDouble = (have & PFD_DOUBLEBUFFER) != 0;
    if (wantDouble && !hasDouble) return -1;
    if (wantDouble != hasDouble) score += 100;
  }
  if (!(want.dwFlags & PFD_DEPTH_DONTCARE) && want.cDepthBits > 0) {
    score += std::abs(static_cast<int>(want.cDepthBits) - kDepthBits);
  }
  if (want.cStencilBits > kStencilBits) score += want.cStencilBits - kStencilBits;
  if (want.cAlphaBits > kAlphaBits) score += want.cAlphaBits - kAlphaBits;
  score += 1000 * Spec(format).samples;
  return score;
}

// Values of an ARB attribute for a format; false for an unknown attribute.
bool FormatAttribute(int format, int attribute, int* value) {
  const FormatSpec& spec = Spec(format);
  switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
      *value = static_cast<int>(kFormats.size());
      return true;
    case WGL_DRAW_TO_WINDOW_ARB:
      *value = (spec.flags & PFD_DRAW_TO_WINDOW) ? 1 : 0;
      return true;
    case WGL_DRAW_TO_BITMAP_ARB:
      *value = (spec.flags & PFD_DRAW_TO_BITMAP) ? 1 : 0;
      return true;
    case WGL_ACCELERATION_ARB:
      *value = WGL_FULL_ACCELERATION_ARB;
      return true;
    case WGL_SUPPORT_OPENGL_ARB:
      *value = (spec.flags & PFD_SUPPORT_OPENGL) ? 1 : 0;
      return true;
    case WGL_DOUBLE_BUFFER_ARB:
      *value = (spec.flags & PFD_DOUBLEBUFFER) ? 1 : 0;
      return true;
    case WGL_STEREO_ARB:
      *value = 0;
      return true;
    case WGL_PIXEL_TYPE_ARB:
      *value = WGL_TYPE_RGBA_ARB;
      return true;
    case WGL_COLOR_BITS_ARB:
      *value = kColorBits;
      return true;
    case WGL_ALPHA_BITS_ARB:
      *value = kAlphaBits;
      return true;
    case WGL_DEPTH_BITS_ARB:
      *value = kDepthBits;
      return true;
    case WGL_STENCIL_BITS_ARB:
      *value = kStencilBits;
      return true;
    case WGL_SAMPLE_BUFFERS_ARB:
      *value = spec.samples > 0 ? 1 : 0;
      return true;
    case WGL_SAMPLES_ARB:
      *value = spec.samples;
      return true;
    default:
      return false;
  }
}

// Attributes whose value is a least amount rather than an exact value.
bool IsMinimumAttribute(int attribute) {
  switch (attribute) {
    case WGL_COLOR_BITS_ARB:
    case WGL_ALPHA_BITS_ARB:
    case WGL_DEPTH_BITS_ARB:
    case WGL_STENCIL_BITS_ARB:
    case WGL_SAMPLES_ARB:
      return true;
    default:
      return false;
  }
}

// Restores the context current before a toolkit call that may change it.
class KeepCurrent {
 public:
  KeepCurrent() : context_(QOpenGLContext::currentContext()) {
    if (context_) surface_ = context_->surface();
  }
  ~KeepCurrent() {
    if (context_ && surface_) {
      context_->makeCurrent(surface_);
    } else if (QOpenGLContext* now = QOpenGLContext::currentContext()) {
      now->doneCurrent();
    }
  }
  KeepCurrent(const KeepCurrent&) = delete;
  KeepCurrent& operator=(const KeepCurrent&) = delete;

 private:
  QPointer<QOpenGLContext> context_;
  QSurface* surface_ = nullptr;
};

// True when the system gives window surfaces of a format with the format's
// samples per pixel; found once per format with a hidden window.
bool SamplesAvailable(int pixelFormat) {
  const int samples = Spec(pixelFormat).samples;
  if (samples <= 0) return true;
  static std::map<int, bool> known;
  auto it = known.find(pixelFormat);
  if (it != known.end()) return it->second;
  bool available = false;
  {
    KeepCurrent keep;
    const QSurfaceFormat format = ToolkitFormat(pixelFormat);
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.setFormat(format);
    window.create();
    QOpenGLContext context;
    context.setFormat(format);
    if (context.create() && context.makeCurrent(&window)) {
      GLint sampleBuffers = 0;
      GLint got = 0;
      glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
      glGetIntegerv(GL_SAMPLES, &got);
      available = sampleBuffers > 0 && got >= samples;
      context.doneCurrent();
    }
  }
  known[pixelFormat] = available;
  return available;
}

// Code reads the shown image from GL_FRONT after a swap (printing, image
// export), which some systems do not keep readable; the back buffer is
// copied to the front first, so the front holds the frame however the
// system swaps.
void CopyBackToFront(const Surface& surface) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  QOpenGLExtraFunctions* f = context->extraFunctions();
  const GLuint defaultFbo = context->defaultFramebufferObject();
  const qreal ratio = surface.window->devicePixelRatio();
  const int w = static_cast<int>(surface.window->width() * ratio);
  const int h = static_cast<int>(surface.window->height() * ratio);
  GLint draw = 0;
  GLint read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_SCISSOR_BIT);
  glDisable(GL_SCISSOR_TEST);
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFbo);
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, defaultFbo);
  glReadBuffer(GL_BACK);
  glDrawBuffer(GL_FRONT);
  f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glPopAttrib();
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

bool CreateToolkitContext(QOpenGLContext* context, QSurfaceFormat format, QOpenGLContext* share) {
  context->setFormat(format);
  context->setShareContext(share);
  if (!context->create()) return false;
  const QSurfaceFormat got = context->format();
  if (got.majorVersion() > 3 || (got.majorVersion() == 3 && got.minorVersion() >= 2)) return true;
  format.setVersion(3, 2);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  context->setFormat(format);
  return context->create();
}

}  // namespace

// ---------------------------------------------------------------------------
// Pixel formats
// ---------------------------------------------------------------------------

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
  if (!dc || !descriptor) return 0;
  if (descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
  int best = 0;
  int bestScore = 0;
  for (int format = 1; ValidFormat(format); ++format) {
    const int score = Mismatch(*descriptor, format);
    if (score < 0) continue;
    if (best == 0 || score < bestScore) {
      best = format;
      bestScore = score;
    }
  }
  return best;
}

int DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor) {
  (void)dc;
  if (!ValidFormat(format)) return 0;
  if (descriptor && bytes >= sizeof(PIXELFORMATDESCRIPTOR)) *descriptor = Describe(format);
  return static_cast<int>(kFormats.size());
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
  (void)descriptor;
  if (!dc || !ValidFormat(format)) return FALSE;
  HWND hwnd = WindowFromDC(dc);
  if (!hwnd || !IsWindow(hwnd)) return FALSE;
  if (Surface* existing = SurfaceOf(hwnd)) return existing->format == format ? TRUE : FALSE;
  QWidget* host = gResolver ? gResolver(hwnd) : nullptr;
  if (!host) return FALSE;

  auto surface = std::make_unique<Surface>();
  surface->hwnd = hwnd;
  surface->format = format;
  surface->host = host;
  auto* window = new QWindow();
  window->setSurfaceType(QSurface::OpenGLSurface);
  window->setFormat(ToolkitFormat(format));
  // Input goes to the window's own widget, where the message layer sees it.
  window->setFlag(Qt::WindowTransparentForInput, true);
  QWidget* container = QWidget::createWindowContainer(window, host);
  container->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  container->setFocusPolicy(Qt::NoFocus);
  container->setGeometry(host->rect());
  container->show();
  window->create();
  surface->window = window;
  surface->container = container;
  auto* filter = new HostFilter(host, container);
  host->installEventFilter(filter);
  surface->filter = filter;
  Surfaces()[hwnd] = std::move(surface);
  return TRUE;
}

int GetPixelFormat(HDC dc) {
  Surface* surface = SurfaceOfDc(dc);
  return surface ? surface->format : 0;
}

BOOL wglChoosePixelFormatARB(HDC dc, const int* intAttributes, const FLOAT* floatAttributes,
                             UINT maxFormats, int* formats, UINT* count) {
  (void)dc;
  (void)floatAttributes;
  if (!count || (maxFormats > 0 && !formats)) return FALSE;
  struct Candidate {
    int format;
    int samples;
  };
  std::vector<Candidate> matches;
  for (int format = 1; ValidFormat(format); ++format) {
    bool ok = true;
    for (const int* a = intAttributes; a && a[0] != 0 && ok; a += 2) {
      int have = 0;
      if (!FormatAttribute(format, a[0], &have)) return FALSE;
      ok = IsMinimumAttribute(a[0]) ? have >= a[1] : have == a[1];
    }
    // Only what the system can give is offered.
    if (ok && SamplesAvailable(format)) {
      matches.push_back({format, Spec(format).samples});
    }
  }
  // Fewest samples first: the least format that satisfies the request.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const Candidate& a, const Candidate& b) { return a.samples < b.samples; });
  *count = static_cast<UINT>(std::min<std::size_t>(matches.size(), maxFormats));
  for (UINT i = 0; i < *count; ++i) formats[i] = matches[i].format;
  return TRUE;
}

BOOL wglGetPixelFormatAttribivARB(HDC dc, int format, int layer, UINT count, const int* attributes,
                                  int* values) {
  (void)dc;
  if (layer != 0 || !attributes || !values) return FALSE;
  for (UINT i = 0; i < count; ++i) {
    if (attributes[i] == WGL_NUMBER_PIXEL_FORMATS_ARB) {
      values[i] = static_cast<int>(kFormats.size());
      continue;
    }
    if (!ValidFormat(format) || !FormatAttribute(format, attributes[i], &values[i])) return FALSE;
  }
  return TRUE;
}

const char* wglGetExtensionsStringARB(HDC dc) {
  (void)dc;
  return "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_multisample";
}

// ---------------------------------------------------------------------------
// Contexts
// ---------------------------------------------------------------------------

HGLRC wglCreateContext(HDC dc) {
  Surface* surface = SurfaceOfDc(dc);
  if (!surface) return nullptr;
  KeepCurrent keep;
  auto rc = std::make_unique<ContextRecord>();
  rc->format = surface->format;
  rc->context = std::make_unique<QOpenGLContext>();
  if (!CreateToolkitContext(rc->context.get(), surface->window->requestedFormat(), nullptr)) {
    return nullptr;
  }
  ContextRecord* record = rc.release();
  Contexts().insert(record);
  return Handle(record);
}

BOOL wglDeleteContext(HGLRC handle) {
  ContextRecord* context = Record(handle);
  if (!context) return FALSE;
  if (tCurrent.context == context) {
    context->context->doneCurrent();
    tCurrent = {};
  }
  ForgetContextUse(context);
  Contexts().erase(context);
  {
    KeepCurrent keep;
    delete context;
  }
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC handle) {
  if (!handle) {
    if (tCurrent.context) tCurrent.context->context->doneCurrent();
    tCurrent = {};
    return TRUE;
  }
  ContextRecord* context = Record(handle);
  if (!context) return FALSE;
  Surface* surface = SurfaceOfDc(dc);
  if (!surface || surface->format != context->format) return FALSE;
  if (!context->context->makeCurrent(surface->window)) return FALSE;
  context->everCurrent = true;
  surface->lastContext = context;
  tCurrent = {dc, context};
  return TRUE;
}

HGLRC wglGetCurrentContext() {
  if (tCurrent.context && QOpenGLContext::currentContext() != tCurrent.context->context.get()) {
    // Someone else (the toolkit) took the thread's binding.
    tCurrent = {};
  }
  return Handle(tCurrent.context);
}

HDC wglGetCurrentDC() { return wglGetCurrentContext() ? tCurrent.dc : nullptr; }

BOOL wglShareLists(HGLRC sourceHandle, HGLRC targetHandle) {
  ContextRecord* source = Record(sourceHandle);
  ContextRecord* target = Record(targetHandle);
  if (!source || !target || source == target) return FALSE;
  if (target->everCurrent) return FALSE;
  KeepCurrent keep;
  auto shared = std::make_unique<QOpenGLContext>();
  if (!CreateToolkitContext(shared.get(), target->context->format(), source->context.get()) ||
      !shared->shareContext()) {
    return FALSE;
  }
  target->context = std::move(shared);
  return TRUE;
}

PROC wglGetProcAddress(LPCSTR name) {
  if (!name || !wglGetCurrentContext()) return nullptr;
  const std::string_view n(name);
  if (n == "wglChoosePixelFormatARB") {
    return reinterpret_cast<PROC>(&wglChoosePixelFormatARB);
  }
  if (n == "wglGetPixelFormatAttribivARB") {
    return reinterpret_cast<PROC>(&wglGetPixelFormatAttribivARB);
  }
  if (n == "wglGetExtensionsStringARB") {
    return reinterpret_cast<PROC>(&wglGetExtensionsStringARB);
  }
  if (n.substr(0, 2) != "gl") return nullptr;
  return reinterpret_cast<PROC>(tCurrent.context->context->getProcAddress(name));
}

BOOL SwapBuffers(HDC dc) {
  Surface* surface = SurfaceOfDc(dc);
  if (!surface) return FALSE;
  ContextRecord* context = Record(Handle(surface->lastContext));
  if (!context) return FALSE;
  if (!(Spec(surface->format).flags & PFD_DOUBLEBUFFER)) {
    if (QOpenGLContext::currentContext() == context->context.get()) glFlush();
    return TRUE;
  }
  if (!surface->window->isExposed()) {
    // Nothing on screen to show (hidden or not yet mapped); what the
    // program drew stays readable until the next frame.
    if (QOpenGLContext::currentContext() == context->context.get()) glFlush();
    return TRUE;
  }
  if (QOpenGLContext::currentContext() == context->context.get()) CopyBackToFront(*surface);
  context->context->swapBuffers(surface->window);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Layer functions
// ---------------------------------------------------------------------------

namespace kyr::gl {

void SetHostResolver(HostResolver resolver) { gResolver = resolver; }
HostResolver GetHostResolver() { return gResolver; }

LiveObjects CountLiveObjects() {
  LiveObjects live;
  for (auto it = Surfaces().begin(); it != Surfaces().end();) {
    if (!it->second->window || !it->second->container) {
      it = Surfaces().erase(it);
    } else {
      ++live.surfaces;
      ++it;
    }
  }
  live.contexts = static_cast<int>(Contexts().size());
  live.framebuffers = gFramebuffers;
  live.renderWindows = gRenderWindows;
  return live;
}

void ReleaseWindowSurface(HWND hwnd) { DropSurface(hwnd); }

bool SurfaceSize(HDC dc, int* width, int* height) {
  Surface* surface = SurfaceOfDc(dc);
  if (!surface) return false;
  const qreal ratio = surface->window->devicePixelRatio();
  if (width) *width = static_cast<int>(surface->window->width() * ratio);
  if (height) *height = static_cast<int>(surface->window->height() * ratio);
  return true;
}

bool SurfaceExposed(HDC dc) {
  Surface* surface = SurfaceOfDc(dc);
  return surface && surface->window->isExposed();
}

bool DescribeContext(HGLRC handle, ContextInfo* info) {
  ContextRecord* context = Record(handle);
  if (!context || !info) return false;
  const QSurfaceFormat f = context->context->format();
  info->major = f.majorVersion();
  info->minor = f.minorVersion();
  // Before 3.2 there are no profiles: everything is available.
  info->compatibility = f.profile() == QSurfaceFormat::CompatibilityProfile ||
                        (f.majorVersion() < 3 || (f.majorVersion() == 3 && f.minorVersion() < 2));
  info->samples = std::max(f.samples(), 0);
  info->depthBits = f.depthBufferSize();
  info->stencilBits = f.stencilBufferSize();
  info->doubleBuffered = f.swapBehavior() != QSurfaceFormat::SingleBuffer;
  return true;
}

QOpenGLContext* ToolkitContext(HGLRC handle) {
  ContextRecord* context = Record(handle);
  return context ? context->context.get() : nullptr;
}

namespace detail {
void CountFramebuffer(int delta) { gFramebuffers += delta; }
void CountRenderWindow(int delta) { gRenderWindows += delta; }
}  // namespace detail

}  // namespace kyr::gl
