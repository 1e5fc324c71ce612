// Pixel formats, contexts, sharing, entry points and buffer swaps of window
// surfaces, and what the layer leaves alive.

#include "platform/gl/WinGL.h"

#include "platform/gl/GlHost.h"
#include "platform/gl/GlImages.h"
#include "platform/gl/GlVtkWindow.h"
#include "platform/gl/detail/TestWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QWindow>

#include <vtkActor.h>
#include <vtkConeSource.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderer.h>
#include <vtkWeakPointer.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

using kyr::gl::testing::DibPixels;
using kyr::gl::testing::StandardDescriptor;
using kyr::gl::testing::TestWindow;

TEST(WinGL, ContextIsCompatibilityProfileOfAtLeast32) {
  TestWindow window;
  kyr::gl::ContextInfo info;
  ASSERT_TRUE(kyr::gl::DescribeContext(window.context, &info));
  EXPECT_GE(info.major * 10 + info.minor, 32);
  EXPECT_TRUE(info.compatibility);
  EXPECT_TRUE(info.doubleBuffered);
  EXPECT_GE(info.depthBits, 24);
  // What the context itself says, not what was asked for.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_GE(std::atof(version), 3.2);
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_NE(mask & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0);
  // Fixed-function calls are accepted.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(1, 0);
  glVertex2f(0, 1);
  glEnd();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct ChoiceCase {
  const char* name;
  DWORD flags;
  BYTE pixelType;
  BYTE depth;
  bool found;
  bool doubleBuffered;
};

TEST(WinGL, ChoosePixelFormatMatchesTheRequiredFlags) {
  TestWindow window(64, 48, 0, false);
  const DWORD gl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  const ChoiceCase cases[] = {
      {"double, 32 depth bits", gl | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 32, true, true},
      {"single", gl, PFD_TYPE_RGBA, 24, true, false},
      {"double don't care", gl | PFD_DOUBLEBUFFER_DONTCARE, PFD_TYPE_RGBA, 16, true, true},
      {"colour index", gl | PFD_DOUBLEBUFFER, PFD_TYPE_COLORINDEX, 24, false, false},
      {"bitmap", PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, PFD_TYPE_RGBA, 24, false, false},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    PIXELFORMATDESCRIPTOR want = StandardDescriptor();
    want.dwFlags = c.flags;
    want.iPixelType = c.pixelType;
    want.cDepthBits = c.depth;
    const int format = ChoosePixelFormat(window.dc, &want);
    EXPECT_EQ(format != 0, c.found);
    if (format == 0) continue;
    PIXELFORMATDESCRIPTOR got{};
    EXPECT_GT(DescribePixelFormat(window.dc, format, sizeof got, &got), 0);
    EXPECT_EQ((got.dwFlags & PFD_DOUBLEBUFFER) != 0, c.doubleBuffered);
    EXPECT_TRUE(got.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_EQ(got.cDepthBits, 24);
    // The plain chooser never gives a multisampled format.
    const int samplesAttribute = WGL_SAMPLES_ARB;
    int samples = -1;
    EXPECT_TRUE(wglGetPixelFormatAttribivARB(window.dc, format, 0, 1, &samplesAttribute, &samples));
    EXPECT_EQ(samples, 0);
  }
}

TEST(WinGL, DescribeAndSetPixelFormatFollowTheSystemRules) {
  TestWindow window(64, 48, 0, false);
  const int count = DescribePixelFormat(window.dc, 1, 0, nullptr);
  EXPECT_GT(count, 1);
  PIXELFORMATDESCRIPTOR pfd{};
  EXPECT_EQ(DescribePixelFormat(window.dc, 0, sizeof pfd, &pfd), 0);
  EXPECT_EQ(DescribePixelFormat(window.dc, count + 1, sizeof pfd, &pfd), 0);

  const int set = GetPixelFormat(window.dc);
  ASSERT_GT(set, 0);
  const int other = set == 1 ? 2 : 1;
  EXPECT_TRUE(SetPixelFormat(window.dc, set, nullptr)) << "the same format again";
  EXPECT_FALSE(SetPixelFormat(window.dc, other, nullptr)) << "a window's format is set once";
  EXPECT_EQ(GetPixelFormat(window.dc), set);
}

TEST(WinGL, WindowsWithoutAHostOrFormatGetNoContext) {
  // A window the resolver does not know has no surface.
  TestWindow known(64, 48, 0, false);
  HWND bare = CreateWindowEx(0, "kyrgltestwindow", "", WS_OVERLAPPED, 0, 0, 32, 32, nullptr,
                             nullptr, nullptr, nullptr);
  HDC dc = GetDC(bare);
  const PIXELFORMATDESCRIPTOR pfd = StandardDescriptor();
  EXPECT_FALSE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
  EXPECT_EQ(GetPixelFormat(dc), 0);
  EXPECT_EQ(wglCreateContext(dc), nullptr);
  EXPECT_FALSE(SwapBuffers(dc));
  ReleaseDC(bare, dc);
  DestroyWindow(bare);
}

TEST(WinGL, MakeCurrentBindsAndUnbinds) {
  TestWindow a;
  TestWindow b;
  EXPECT_EQ(wglGetCurrentContext(), b.context);
  EXPECT_EQ(wglGetCurrentDC(), b.dc);
  ASSERT_TRUE(wglMakeCurrent(a.dc, a.context));
  EXPECT_EQ(wglGetCurrentContext(), a.context);
  EXPECT_EQ(QOpenGLContext::currentContext(), kyr::gl::ToolkitContext(a.context));
  // Both windows have the same format, so a context serves either.
  EXPECT_TRUE(wglMakeCurrent(b.dc, a.context));
  EXPECT_EQ(wglGetCurrentDC(), b.dc);
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_EQ(wglGetCurrentDC(), nullptr);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
}

TEST(WinGL, MakeCurrentRefusesForeignFormatsAndDeadContexts) {
  PIXELFORMATDESCRIPTOR single = StandardDescriptor();
  single.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  TestWindow doubled;
  TestWindow plain(64, 48, ChoosePixelFormat(doubled.dc, &single));
  ASSERT_NE(GetPixelFormat(plain.dc), GetPixelFormat(doubled.dc));
  EXPECT_FALSE(wglMakeCurrent(plain.dc, doubled.context));

  HGLRC extra = wglCreateContext(doubled.dc);
  ASSERT_NE(extra, nullptr);
  ASSERT_TRUE(wglMakeCurrent(doubled.dc, extra));
  EXPECT_TRUE(wglDeleteContext(extra));
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "deleting the current context unbinds it";
  EXPECT_FALSE(wglMakeCurrent(doubled.dc, extra));
  EXPECT_FALSE(wglDeleteContext(extra));
}

TEST(WinGL, ShareListsSharesDisplayListsBeforeFirstUse) {
  TestWindow window;
  HGLRC shared = wglCreateContext(window.dc);
  HGLRC alone = wglCreateContext(window.dc);
  ASSERT_TRUE(shared && alone);
  EXPECT_TRUE(wglShareLists(window.context, shared));

  ASSERT_TRUE(wglMakeCurrent(window.dc, window.context));
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_POINTS);
  glVertex2f(0, 0);
  glEnd();
  glEndList();
  ASSERT_TRUE(glIsList(list));

  ASSERT_TRUE(wglMakeCurrent(window.dc, shared));
  EXPECT_TRUE(glIsList(list));
  ASSERT_TRUE(wglMakeCurrent(window.dc, alone));
  EXPECT_FALSE(glIsList(list));
  // A context already used has objects of its own: sharing is refused.
  EXPECT_FALSE(wglShareLists(window.context, alone));
  EXPECT_FALSE(wglShareLists(window.context, window.context));

  wglMakeCurrent(window.dc, window.context);
  glDeleteLists(list, 1);
  EXPECT_TRUE(wglDeleteContext(shared));
  EXPECT_TRUE(wglDeleteContext(alone));
}

TEST(WinGL, GetProcAddressAnswersForTheCurrentContextOnly) {
  TestWindow window;
  wglMakeCurrent(nullptr, nullptr);
  EXPECT_EQ(wglGetProcAddress("glBindFramebuffer"), nullptr);
  ASSERT_TRUE(wglMakeCurrent(window.dc, window.context));
  EXPECT_EQ(wglGetProcAddress(nullptr), nullptr);
  EXPECT_EQ(wglGetProcAddress("NotAnEntryPoint"), nullptr);
  EXPECT_EQ(wglGetProcAddress("wglChoosePixelFormatARB"),
            reinterpret_cast<PROC>(&wglChoosePixelFormatARB));

  // A later entry point fetched at run time works like the linked one.
  using GetStringi = const GLubyte* (*)(GLenum, GLuint);
  auto getStringi = reinterpret_cast<GetStringi>(wglGetProcAddress("glGetStringi"));
  ASSERT_NE(getStringi, nullptr);
  GLint extensions = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
  ASSERT_GT(extensions, 0);
  const auto* first = reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(first, 3), "GL_");
}

// Sample buffers of a window of `format`.
GLint SampleBuffersOf(int format) {
  TestWindow window(64, 48, format);
  GLint sampleBuffers = -1;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  return sampleBuffers;
}

TEST(WinGL, ArbChooserOffersOnlyWhatTheSystemGives) {
  TestWindow plain(64, 48, 0, false);
  int formats[8] = {};
  UINT count = 0;
  const int anyFormat[] = {WGL_DRAW_TO_WINDOW_ARB, 1, WGL_SUPPORT_OPENGL_ARB, 1, 0};
  ASSERT_TRUE(wglChoosePixelFormatARB(plain.dc, anyFormat, nullptr, 8, formats, &count));
  ASSERT_GT(count, 0u);
  const int samplesQuery[] = {WGL_SAMPLES_ARB};
  int samples = -1;
  ASSERT_TRUE(wglGetPixelFormatAttribivARB(plain.dc, formats[0], 0, 1, samplesQuery, &samples));
  EXPECT_EQ(samples, 0) << "the least format comes first";
  const int unknown[] = {0x7777, 1, 0};
  EXPECT_FALSE(wglChoosePixelFormatARB(plain.dc, unknown, nullptr, 8, formats, &count));

  const int multisampled[] = {WGL_DRAW_TO_WINDOW_ARB,
                              1,
                              WGL_SUPPORT_OPENGL_ARB,
                              1,
                              WGL_DOUBLE_BUFFER_ARB,
                              1,
                              WGL_SAMPLE_BUFFERS_ARB,
                              1,
                              WGL_SAMPLES_ARB,
                              4,
                              0};
  ASSERT_TRUE(wglChoosePixelFormatARB(plain.dc, multisampled, nullptr, 8, formats, &count));
  if (count > 0) {
    const int query[] = {WGL_SAMPLES_ARB, WGL_DOUBLE_BUFFER_ARB};
    int values[2] = {};
    ASSERT_TRUE(wglGetPixelFormatAttribivARB(plain.dc, formats[0], 0, 2, query, values));
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(SampleBuffersOf(formats[0]), 1) << "an offered format draws multisampled";
  } else {
    // Nothing offered: then a window of the table's 4-sample format indeed
    // gets no sample buffers here.
    int fourSamples = 0;
    const int total = DescribePixelFormat(plain.dc, 1, 0, nullptr);
    for (int f = 1; f <= total && fourSamples == 0; ++f) {
      ASSERT_TRUE(wglGetPixelFormatAttribivARB(plain.dc, f, 0, 1, samplesQuery, &samples));
      if (samples == 4) fourSamples = f;
    }
    ASSERT_NE(fourSamples, 0);
    EXPECT_EQ(SampleBuffersOf(fourSamples), 0);
  }
}

TEST(WinGL, SwapBuffersShowsTheBackBuffer) {
  TestWindow window(64, 48);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(window.dc));
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  DibPixels front(kyr::gl::ReadPixelsToDib(GL_FRONT, 0, 0, 64, 48));
  DibPixels back(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, 64, 48));
  ASSERT_TRUE(front.Valid() && back.Valid());
  EXPECT_EQ(front.At(10, 10), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(back.At(10, 10), (std::array<int, 3>{0, 255, 0}));
}

TEST(WinGL, SingleBufferedWindowsDrawToTheFront) {
  PIXELFORMATDESCRIPTOR single = StandardDescriptor();
  single.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  TestWindow probe(16, 16, 0, false);
  TestWindow window(64, 48, ChoosePixelFormat(probe.dc, &single));
  kyr::gl::ContextInfo info;
  ASSERT_TRUE(kyr::gl::DescribeContext(window.context, &info));
  EXPECT_FALSE(info.doubleBuffered);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(SwapBuffers(window.dc));
  DibPixels front(kyr::gl::ReadPixelsToDib(GL_FRONT, 0, 0, 64, 48));
  ASSERT_TRUE(front.Valid());
  EXPECT_EQ(front.At(30, 30), (std::array<int, 3>{255, 0, 0}));
}

TEST(WinGL, PointerInputReachesTheWindowsWidget) {
  TestWindow window(100, 80);
  const QPoint centre = window.host->mapToGlobal(QPoint(50, 40));
  EXPECT_EQ(QApplication::widgetAt(centre), window.host.get())
      << "the surface lets the pointer through to the widget the message layer watches";
  bool transparent = false;
  for (QWindow* w : QGuiApplication::allWindows()) {
    if (w->surfaceType() == QSurface::OpenGLSurface && w->parent() != nullptr) {
      transparent = w->flags().testFlag(Qt::WindowTransparentForInput);
    }
  }
  EXPECT_TRUE(transparent);
}

TEST(WinGL, SurfaceFollowsTheWidgetSize) {
  TestWindow window(100, 80);
  int w = 0;
  int h = 0;
  ASSERT_TRUE(kyr::gl::SurfaceSize(window.dc, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 80);
  window.host->resize(140, 60);
  QCoreApplication::processEvents();
  ASSERT_TRUE(kyr::gl::SurfaceSize(window.dc, &w, &h));
  EXPECT_EQ(w, 140);
  EXPECT_EQ(h, 60);
}

// Draws a frame of both kinds at the surface's size.
void DrawMixedFrame(TestWindow& window, kyr::gl::GlVtkWindow& vtk) {
  int w = 0;
  int h = 0;
  kyr::gl::SurfaceSize(window.dc, &w, &h);
  glViewport(0, 0, w, h);
  ASSERT_TRUE(vtk.Render());
  window.PixelProjection();
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(10, 0);
  glVertex2f(0, 10);
  glEnd();
  ASSERT_TRUE(SwapBuffers(window.dc));
}

TEST(WinGL, ResizingAndClosingLeavesNothingAlive) {
  const kyr::gl::LiveObjects before = kyr::gl::CountLiveObjects();
  vtkWeakPointer<vtkGenericOpenGLRenderWindow> renderWindow;
  {
    TestWindow window(120, 90);
    {
      kyr::gl::GlVtkWindow vtk(window.dc, window.context);
      renderWindow = vtk.RenderWindow();
      vtkNew<vtkConeSource> cone;
      vtkNew<vtkPolyDataMapper> mapper;
      mapper->SetInputConnection(cone->GetOutputPort());
      vtkNew<vtkActor> actor;
      actor->SetMapper(mapper);
      vtkNew<vtkRenderer> renderer;
      renderer->AddActor(actor);
      vtk.RenderWindow()->AddRenderer(renderer);
      kyr::gl::OffscreenBuffer image(32, 32);
      EXPECT_TRUE(image.IsValid());
      for (int i = 0; i < 20; ++i) {
        window.host->resize(120 + 7 * i, 90 + 3 * (i % 5));
        QCoreApplication::processEvents();
        DrawMixedFrame(window, vtk);
      }
      kyr::gl::LiveObjects during = kyr::gl::CountLiveObjects();
      EXPECT_EQ(during.surfaces, before.surfaces + 1);
      EXPECT_EQ(during.contexts, before.contexts + 1);
      EXPECT_EQ(during.framebuffers, before.framebuffers + 1);
      EXPECT_EQ(during.renderWindows, before.renderWindows + 1);
    }
    EXPECT_EQ(renderWindow, nullptr) << "the render window is released with its binding";
  }
  EXPECT_EQ(kyr::gl::CountLiveObjects(), before);
}

TEST(WinGL, RenderWindowOutlivingItsContextLeavesOtherContextsAlone) {
  TestWindow other(64, 48);
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEndList();
  const kyr::gl::LiveObjects before = kyr::gl::CountLiveObjects();
  {
    TestWindow window(64, 48);
    auto vtk = std::make_unique<kyr::gl::GlVtkWindow>(window.dc, window.context);
    vtkNew<vtkConeSource> cone;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cone->GetOutputPort());
    vtkNew<vtkActor> actor;
    actor->SetMapper(mapper);
    vtkNew<vtkRenderer> renderer;
    renderer->AddActor(actor);
    vtk->RenderWindow()->AddRenderer(renderer);
    ASSERT_TRUE(vtk->Render());
    // The context goes first (a window closed under its device).
    wglMakeCurrent(nullptr, nullptr);
    ASSERT_TRUE(wglDeleteContext(window.context));
    window.context = nullptr;
    ASSERT_TRUE(wglMakeCurrent(other.dc, other.context));
    EXPECT_FALSE(vtk->Render());
    vtk.reset();
    EXPECT_EQ(wglGetCurrentContext(), other.context) << "the caller's binding stays";
  }
  EXPECT_EQ(kyr::gl::CountLiveObjects(), before);
  EXPECT_TRUE(glIsList(list));
  glDeleteLists(list, 1);
}

TEST(WinGL, ClosingTheWidgetDropsTheSurface) {
  const int surfaces = kyr::gl::CountLiveObjects().surfaces;
  TestWindow window(64, 48, 0, false);
  EXPECT_EQ(kyr::gl::CountLiveObjects().surfaces, surfaces + 1);
  window.host.reset();
  EXPECT_EQ(kyr::gl::CountLiveObjects().surfaces, surfaces);
  EXPECT_EQ(GetPixelFormat(window.dc), 0);
}

}  // namespace
