// One frame with fixed-function drawing and the toolkit's renderers, the
// drawing modes the graphics windows rely on (stipples, exclusive-or, display
// lists) and the offscreen target, checked on the read-back pixels.

#include "platform/gl/GlHost.h"
#include "platform/gl/GlImages.h"
#include "platform/gl/GlVtkWindow.h"
#include "platform/gl/WinGL.h"
#include "platform/gl/detail/TestWindow.h"

#include <QOpenGLContext>

#include <vtkActor.h>
#include <vtkConeSource.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using kyr::gl::testing::DibPixels;
using kyr::gl::testing::TestWindow;
using Rgb = std::array<int, 3>;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A green cone seen from its side, filling the middle of the view, on a blue
// background.
struct ConeScene {
  ConeScene() {
    cone->SetResolution(32);
    mapper->SetInputConnection(cone->GetOutputPort());
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0, 1, 0);
    actor->GetProperty()->SetAmbient(1.0);
    actor->GetProperty()->SetDiffuse(0.0);
    renderer->AddActor(actor);
    renderer->SetBackground(0, 0, 1);
    renderer->ResetCamera();
  }
  vtkNew<vtkConeSource> cone;
  vtkNew<vtkPolyDataMapper> mapper;
  vtkNew<vtkActor> actor;
  vtkNew<vtkRenderer> renderer;
};

void RedTriangleInLowerLeft() {
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(2, 2);
  glVertex2f(40, 2);
  glVertex2f(2, 40);
  glEnd();
}

bool IsRed(const Rgb& c) { return c[0] > 200 && c[1] < 50 && c[2] < 50; }
bool IsGreen(const Rgb& c) { return c[1] > 200 && c[0] < 50 && c[2] < 50; }
bool IsBlue(const Rgb& c) { return c[2] > 200 && c[0] < 50 && c[1] < 50; }

// Where the frame goes: the window's back buffer or an offscreen buffer.
enum class Target { Window, Offscreen };

struct MixedCase {
  const char* name;
  Target target;
  bool trianglesFirst;  // the triangle is drawn, then the renderers over it
};

TEST(GlDrawing, TriangleAndConeShareOneFrame) {
  const MixedCase cases[] = {
      {"window, renderers then triangle", Target::Window, false},
      {"window, triangle then renderers", Target::Window, true},
      {"offscreen, renderers then triangle", Target::Offscreen, false},
      {"offscreen, triangle then renderers", Target::Offscreen, true},
  };
  for (const MixedCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestWindow window(kWidth, kHeight);
    ConeScene scene;
    if (c.trianglesFirst) scene.renderer->SetBackground(0, 0, 0);
    kyr::gl::GlVtkWindow vtk(window.dc, window.context);
    vtk.RenderWindow()->AddRenderer(scene.renderer);
    std::unique_ptr<kyr::gl::OffscreenBuffer> offscreen;
    if (c.target == Target::Offscreen) {
      offscreen = std::make_unique<kyr::gl::OffscreenBuffer>(kWidth, kHeight);
      ASSERT_TRUE(offscreen->Bind());
    }
    window.PixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (c.trianglesFirst) {
      glDisable(GL_DEPTH_TEST);
      RedTriangleInLowerLeft();
      ASSERT_TRUE(vtk.Render(true));
    } else {
      ASSERT_TRUE(vtk.Render());
      glDisable(GL_DEPTH_TEST);
      RedTriangleInLowerLeft();
    }
    glFinish();
    HBITMAP dib = c.target == Target::Window
                      ? kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, kWidth, kHeight)
                      : offscreen->ReadDib();
    DibPixels pixels(dib);
    ASSERT_TRUE(pixels.Valid());
    EXPECT_TRUE(IsRed(pixels.At(8, 8))) << "triangle";
    EXPECT_TRUE(IsGreen(pixels.At(kWidth / 2, kHeight / 2))) << "cone";
    const Rgb corner = pixels.At(kWidth - 3, kHeight - 3);
    if (c.trianglesFirst) {
      EXPECT_EQ(corner, (Rgb{0, 0, 0})) << "renderers kept what was there";
    } else {
      EXPECT_TRUE(IsBlue(corner)) << "renderer background";
    }
    if (offscreen) offscreen->Unbind();
  }
}

TEST(GlDrawing, RenderersLeaveTheFixedFunctionStateAsItWas) {
  TestWindow window(kWidth, kHeight);
  ConeScene scene;
  kyr::gl::GlVtkWindow vtk(window.dc, window.context);
  vtk.RenderWindow()->AddRenderer(scene.renderer);
  window.PixelProjection();
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(3, 4, 0);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glLineWidth(3);
  glEnable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(2, 0x0F0F);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glMatrixMode(GL_PROJECTION);

  auto snapshot = [] {
    std::vector<float> s(40, 0.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, &s[0]);
    glGetFloatv(GL_CURRENT_COLOR, &s[16]);
    glGetFloatv(GL_LINE_WIDTH, &s[20]);
    GLint ints[8] = {};
    glGetIntegerv(GL_MATRIX_MODE, &ints[0]);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &ints[1]);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &ints[2]);
    glGetIntegerv(GL_POLYGON_MODE, &ints[3]);
    glGetIntegerv(GL_CURRENT_PROGRAM, &ints[5]);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &ints[6]);
    glGetIntegerv(GL_VIEWPORT, reinterpret_cast<GLint*>(&s[30]));
    for (int i = 0; i < 8; ++i) s[21 + i] = static_cast<float>(ints[i]);
    s[29] = glIsEnabled(GL_LIGHTING) * 1.0f + glIsEnabled(GL_DEPTH_TEST) * 2.0f +
            glIsEnabled(GL_LINE_STIPPLE) * 4.0f + glIsEnabled(GL_VERTEX_ARRAY) * 8.0f;
    return s;
  };
  const std::vector<float> before = snapshot();
  ASSERT_TRUE(vtk.Render());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Reads the whole back buffer.
std::vector<std::uint8_t> Frame() {
  glFinish();
  DibPixels pixels(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, kWidth, kHeight));
  return pixels.Rgb();
}

TEST(GlDrawing, LineStippleDrawsTheDashPattern) {
  TestWindow window(kWidth, kHeight);
  window.PixelProjection();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x00FF);  // 8 pixels on, 8 off
  glColor3f(1, 1, 1);
  glBegin(GL_LINES);
  glVertex2f(0, 10.5f);
  glVertex2f(64, 10.5f);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glFinish();
  DibPixels pixels(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, kWidth, kHeight));
  for (int x = 0; x < 64; ++x) {
    const bool on = (x / 8) % 2 == 0;
    EXPECT_EQ(pixels.At(x, 10)[0] > 128, on) << "x = " << x;
  }
}

TEST(GlDrawing, PolygonStippleDrawsThePattern) {
  TestWindow window(kWidth, kHeight);
  window.PixelProjection();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Rows alternate between 0xAA and 0x55 bytes: a checkerboard.
  GLubyte pattern[128];
  for (int row = 0; row < 32; ++row) {
    for (int b = 0; b < 4; ++b) pattern[row * 4 + b] = (row % 2 == 0) ? 0xAA : 0x55;
  }
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(pattern);
  glColor3f(1, 1, 1);
  glRectf(0, 0, 64, 64);
  glDisable(GL_POLYGON_STIPPLE);
  glFinish();
  DibPixels pixels(kyr::gl::ReadPixelsToDib(GL_BACK, 0, 0, kWidth, kHeight));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Bit 7 of a byte is its leftmost pixel.
      const int byte = pattern[(y % 32) * 4 + (x % 32) / 8];
      const bool on = (byte >> (7 - x % 8)) & 1;
      ASSERT_EQ(pixels.At(x, y)[0] > 128, on) << x << ", " << y;
    }
  }
  EXPECT_EQ(pixels.At(100, 100)[0], 0) << "nothing outside the rectangle";
}

TEST(GlDrawing, ExclusiveOrLineDrawnTwiceRestoresTheImage) {
  TestWindow window(kWidth, kHeight);
  window.PixelProjection();
  glClearColor(0.2f, 0.4f, 0.6f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  RedTriangleInLowerLeft();
  const std::vector<std::uint8_t> before = Frame();

  auto rubberBand = [] {
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_XOR);
    glColor3f(1, 1, 1);
    glBegin(GL_LINE_LOOP);
    glVertex2f(1.5f, 1.5f);
    glVertex2f(120.5f, 1.5f);
    glVertex2f(120.5f, 90.5f);
    glVertex2f(1.5f, 90.5f);
    glEnd();
    glDisable(GL_COLOR_LOGIC_OP);
  };
  rubberBand();
  const std::vector<std::uint8_t> drawn = Frame();
  EXPECT_NE(drawn, before) << "the band shows";
  rubberBand();
  EXPECT_EQ(Frame(), before);
}

TEST(GlDrawing, DisplayListsReplayTheDirectCalls) {
  TestWindow window(kWidth, kHeight);
  window.PixelProjection();
  auto scene = [] {
    RedTriangleInLowerLeft();
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x3333);
    glColor3f(1, 1, 0);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 10; ++i) glVertex2f(50.0f + 10 * i, 20.0f + (i % 2) * 30);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    glPointSize(5);
    glColor3f(0, 1, 1);
    glBegin(GL_POINTS);
    glVertex2f(140, 100);
    glEnd();
    glPointSize(1);
  };
  auto clear = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };

  clear();
  scene();
  const std::vector<std::uint8_t> direct = Frame();

  const GLuint lists = glGenLists(2);
  ASSERT_NE(lists, 0u);
  clear();
  glNewList(lists, GL_COMPILE);
  scene();
  glEndList();
  EXPECT_EQ(Frame(), std::vector<std::uint8_t>(direct.size(), 0)) << "compiling draws nothing";
  glCallList(lists);
  EXPECT_EQ(Frame(), direct);

  clear();
  glNewList(lists + 1, GL_COMPILE_AND_EXECUTE);
  scene();
  glEndList();
  EXPECT_EQ(Frame(), direct);
  clear();
  glCallList(lists + 1);
  EXPECT_EQ(Frame(), direct);
  glDeleteLists(lists, 2);
  EXPECT_FALSE(glIsList(lists));
}

TEST(GlDrawing, OffscreenBufferRestoresTheBindingsItFound) {
  TestWindow window(kWidth, kHeight);
  GLint viewport[4] = {};
  glViewport(5, 6, 70, 50);
  kyr::gl::OffscreenBuffer buffer(40, 30);
  ASSERT_TRUE(buffer.IsValid());
  ASSERT_TRUE(buffer.Bind());
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 40);
  EXPECT_EQ(viewport[3], 30);
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_NE(bound, 0);
  buffer.Unbind();
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound),
            QOpenGLContext::currentContext()->defaultFramebufferObject());
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
            (std::array<GLint, 4>{5, 6, 70, 50}));
}

TEST(GlDrawing, OffscreenBufferNeedsAContextAndASize) {
  TestWindow window(kWidth, kHeight);
  const int live = kyr::gl::CountLiveObjects().framebuffers;
  struct Case {
    int width;
    int height;
    bool current;
  };
  const Case cases[] = {{0, 10, true}, {10, -1, true}, {16, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " current " << c.current);
    if (!c.current) wglMakeCurrent(nullptr, nullptr);
    kyr::gl::OffscreenBuffer buffer(c.width, c.height);
    EXPECT_FALSE(buffer.IsValid());
    EXPECT_FALSE(buffer.Bind());
    EXPECT_EQ(buffer.ReadDib(), nullptr);
    EXPECT_EQ(kyr::gl::CountLiveObjects().framebuffers, live);
    wglMakeCurrent(window.dc, window.context);
  }
}

TEST(GlDrawing, MultisampledOffscreenBufferIsResolvedOnRead) {
  TestWindow window(kWidth, kHeight);
  kyr::gl::OffscreenBuffer buffer(64, 64, 4);
  ASSERT_TRUE(buffer.IsValid());
  EXPECT_GE(buffer.Samples(), 2);
  ASSERT_TRUE(buffer.Bind());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 64, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(64, 0);
  glVertex2f(0, 64);
  glEnd();
  DibPixels pixels(buffer.ReadDib());
  buffer.Unbind();
  ASSERT_TRUE(pixels.Valid());
  EXPECT_EQ(pixels.Width(), 64);
  EXPECT_TRUE(IsRed(pixels.At(5, 5)));
  EXPECT_EQ(pixels.At(60, 60), (Rgb{0, 0, 0}));
  // The edge is smoothed: some pixel along the diagonal is neither colour.
  bool blended = false;
  for (int x = 0; x < 64 && !blended; ++x) {
    const int red = pixels.At(x, 63 - x)[0];
    blended = red > 20 && red < 235;
  }
  EXPECT_TRUE(blended);
}

}  // namespace
