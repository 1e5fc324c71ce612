// A mesh of 10^6 triangles drawn in an OpenGL window, frames per second:
// fixed-function drawing from client vertex arrays (32-bit floats relative to
// a double origin, the origin taken up by the model-view matrix), the same
// arrays compiled into a display list, and the same mesh through the
// toolkit's poly-data mapper in the same context. Each frame ends with
// glFinish so that the time is the drawing's, not the queue's. Runs under a
// virtual frame buffer when there is no display (Mesa's software renderer).

#include "platform/gdi/WinGdi.h"
#include "platform/gl/GlHost.h"
#include "platform/gl/GlVtkWindow.h"
#include "platform/gl/WinGL.h"
#include "platform/win/WinUser.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkIdTypeArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTypeInt64Array.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCellsX = 1000;
constexpr int kCellsY = 500;  // 2 triangles per cell: 10^6 triangles
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// A projected coordinate system's magnitudes (metres).
constexpr double kOriginX = 512345.25;
constexpr double kOriginY = 4187654.75;
constexpr double kCell = 10.0;

// The mesh: positions relative to the origin as floats, triangle indices.
struct Mesh {
  Mesh() {
    const int nx = kCellsX + 1;
    const int ny = kCellsY + 1;
    xyz.reserve(static_cast<std::size_t>(nx) * ny * 3);
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const double x = kOriginX + i * kCell;
        const double y = kOriginY + j * kCell;
        const double z = 5.0 * std::sin(i * 0.05) * std::cos(j * 0.07);
        xyz.push_back(static_cast<float>(x - kOriginX));
        xyz.push_back(static_cast<float>(y - kOriginY));
        xyz.push_back(static_cast<float>(z));
      }
    }
    triangles.reserve(static_cast<std::size_t>(kCellsX) * kCellsY * 6);
    for (int j = 0; j < kCellsY; ++j) {
      for (int i = 0; i < kCellsX; ++i) {
        const unsigned a = static_cast<unsigned>(j * nx + i);
        const unsigned b = a + 1;
        const unsigned c = a + static_cast<unsigned>(nx);
        const unsigned d = c + 1;
        triangles.insert(triangles.end(), {a, b, d, a, d, c});
      }
    }
  }
  std::size_t TriangleCount() const { return triangles.size() / 3; }
  std::vector<float> xyz;
  std::vector<unsigned> triangles;
};

const Mesh& TheMesh() {
  static const Mesh mesh;
  return mesh;
}

QWidget* gHost = nullptr;
QWidget* ResolveHost(HWND) { return gHost; }

// One window with a current context for the whole run.
struct Window {
  Window() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "kyrglbenchwindow";
    RegisterClass(&wc);
    hwnd = CreateWindowEx(0, "kyrglbenchwindow", "", WS_OVERLAPPED, 0, 0, kWidth, kHeight, nullptr,
                          nullptr, nullptr, nullptr);
    host = std::make_unique<QWidget>();
    host->resize(kWidth, kHeight);
    host->show();
    (void)QTest::qWaitForWindowExposed(host.get());
    gHost = host.get();
    kyr::gl::SetHostResolver(&ResolveHost);
    dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    (void)QTest::qWaitFor([this] { return kyr::gl::SurfaceExposed(dc); });
    context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
  }
  ~Window() {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    kyr::gl::SetHostResolver(nullptr);
    gHost = nullptr;
  }
  bool Ok() const { return context != nullptr; }
  // The whole mesh in view, the origin taken up by the model-view matrix as
  // the graphics views do (doubles on the CPU side, floats on the card).
  void View() const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kCellsX * kCell, 0, kCellsY * kCell, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  HWND hwnd = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
  std::unique_ptr<QWidget> host;
};

Window* gWindow = nullptr;

void EndFrame(benchmark::State& state) {
  glFinish();
  SwapBuffers(gWindow->dc);
  state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void ReportTriangles(benchmark::State& state) {
  state.counters["triangles"] = static_cast<double>(TheMesh().TriangleCount());
}

// What showing a frame costs by itself (a cleared frame and the swap): the
// share of the window hosting in the figures below.
void BM_PresentFrame(benchmark::State& state) {
  for (auto _ : state) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EndFrame(state);
  }
}

void BM_ImmediateVertexArrays(benchmark::State& state) {
  const Mesh& mesh = TheMesh();
  gWindow->View();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.xyz.data());
  for (auto _ : state) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.2f, 0.5f, 0.8f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                   mesh.triangles.data());
    EndFrame(state);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  ReportTriangles(state);
}

// The same with the index range given, which spares the driver a scan of
// the indices for their range every frame.
void BM_ImmediateVertexArraysRange(benchmark::State& state) {
  const Mesh& mesh = TheMesh();
  gWindow->View();
  using DrawRange = void (*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*);
  auto drawRange = reinterpret_cast<DrawRange>(wglGetProcAddress("glDrawRangeElements"));
  if (!drawRange) {
    state.SkipWithError("no glDrawRangeElements");
    return;
  }
  const auto last = static_cast<GLuint>(mesh.xyz.size() / 3 - 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.xyz.data());
  for (auto _ : state) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.2f, 0.5f, 0.8f);
    drawRange(GL_TRIANGLES, 0, last, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
              mesh.triangles.data());
    EndFrame(state);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  ReportTriangles(state);
}

// The same arrays kept in buffer objects (OpenGL 1.5, fixed function): the
// vertices and indices go to the driver once instead of every frame.
void BM_ImmediateBufferObjects(benchmark::State& state) {
  const Mesh& mesh = TheMesh();
  gWindow->View();
  auto genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(wglGetProcAddress("glGenBuffers"));
  auto bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(wglGetProcAddress("glBindBuffer"));
  auto bufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(wglGetProcAddress("glBufferData"));
  auto deleteBuffers =
      reinterpret_cast<PFNGLDELETEBUFFERSPROC>(wglGetProcAddress("glDeleteBuffers"));
  if (!genBuffers || !bindBuffer || !bufferData || !deleteBuffers) {
    state.SkipWithError("no buffer objects");
    return;
  }
  GLuint buffers[2] = {0, 0};
  genBuffers(2, buffers);
  bindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.xyz.size() * sizeof(float)),
             mesh.xyz.data(), GL_STATIC_DRAW);
  bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  bufferData(GL_ELEMENT_ARRAY_BUFFER,
             static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(unsigned)),
             mesh.triangles.data(), GL_STATIC_DRAW);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  for (auto _ : state) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.2f, 0.5f, 0.8f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                   nullptr);
    EndFrame(state);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  bindBuffer(GL_ARRAY_BUFFER, 0);
  bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  deleteBuffers(2, buffers);
  ReportTriangles(state);
}

void BM_ImmediateDisplayList(benchmark::State& state) {
  const Mesh& mesh = TheMesh();
  gWindow->View();
  const GLuint list = glGenLists(1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, mesh.xyz.data());
  glNewList(list, GL_COMPILE);
  glColor3f(0.2f, 0.5f, 0.8f);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.triangles.size()), GL_UNSIGNED_INT,
                 mesh.triangles.data());
  glEndList();
  glDisableClientState(GL_VERTEX_ARRAY);
  for (auto _ : state) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(list);
    EndFrame(state);
  }
  glDeleteLists(list, 1);
  ReportTriangles(state);
}

void BM_ToolkitPolyDataMapper(benchmark::State& state) {
  const Mesh& mesh = TheMesh();
  vtkNew<vtkFloatArray> coordinates;
  coordinates->SetNumberOfComponents(3);
  coordinates->SetNumberOfTuples(static_cast<vtkIdType>(mesh.xyz.size() / 3));
  std::copy(mesh.xyz.begin(), mesh.xyz.end(), coordinates->GetPointer(0));
  vtkNew<vtkPoints> points;
  points->SetData(coordinates);
  vtkNew<vtkTypeInt64Array> offsets;
  vtkNew<vtkTypeInt64Array> connectivity;
  const auto count = static_cast<vtkIdType>(mesh.TriangleCount());
  offsets->SetNumberOfValues(count + 1);
  connectivity->SetNumberOfValues(count * 3);
  for (vtkIdType t = 0; t <= count; ++t) offsets->SetValue(t, 3 * t);
  for (vtkIdType k = 0; k < count * 3; ++k) {
    connectivity->SetValue(k, mesh.triangles[static_cast<std::size_t>(k)]);
  }
  vtkNew<vtkCellArray> cells;
  cells->SetData(offsets, connectivity);
  vtkNew<vtkPolyData> poly;
  poly->SetPoints(points);
  poly->SetPolys(cells);
  vtkNew<vtkPolyDataMapper> mapper;
  mapper->SetInputData(poly);
  mapper->ScalarVisibilityOff();
  mapper->StaticOn();
  vtkNew<vtkActor> actor;
  actor->SetMapper(mapper);
  actor->GetProperty()->SetColor(0.2, 0.5, 0.8);
  actor->GetProperty()->LightingOff();
  vtkNew<vtkRenderer> renderer;
  renderer->AddActor(actor);
  renderer->SetBackground(1, 1, 1);
  renderer->ResetCamera();
  kyr::gl::GlVtkWindow vtk(gWindow->dc, gWindow->context);
  vtk.RenderWindow()->AddRenderer(renderer);
  glViewport(0, 0, kWidth, kHeight);
  vtk.Render();  // uploads the buffers once, outside the timing
  for (auto _ : state) {
    vtk.Render();
    EndFrame(state);
  }
  ReportTriangles(state);
}

BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_ImmediateVertexArrays)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ImmediateVertexArraysRange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ImmediateBufferObjects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ImmediateDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ToolkitPolyDataMapper)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if ((!display || !*display) && !std::getenv("KYR_GL_BENCH_RELAUNCHED")) {
    setenv("KYR_GL_BENCH_RELAUNCHED", "1", 1);
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", argv[0]};
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<char*> raw;
    for (std::string& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    std::fprintf(stderr, "gl_bench needs an X display, and xvfb-run could not be started\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Window window;
  if (!window.Ok()) {
    std::fprintf(stderr, "gl_bench: no OpenGL context\n");
    return 1;
  }
  gWindow = &window;
  TheMesh();
  benchmark::RunSpecifiedBenchmarks();
  gWindow = nullptr;
  return 0;
}
