// Drawing through a memory DC: a 1000 x 1000 bitmap painted with 10^4 line
// segments (solid, dashed, XOR), and the copy of such a picture to another
// DC, as double-buffered window painting does. A paint must take well under
// 50 ms.

#include "platform/gdi/CDC.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int kSize = 1000;
constexpr int kSegments = 10000;

std::vector<POINT> SegmentEnds() {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1);
  std::vector<POINT> points(2 * kSegments);
  for (POINT& p : points) p = POINT{coordinate(random), coordinate(random)};
  return points;
}

struct Canvas {
  Canvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, kSize, kSize);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kSize, kSize, RGB(255, 255, 255));
  }
  ~Canvas() { dc.SelectObject(old); }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

void PaintSegments(benchmark::State& state, int penStyle, int mixMode) {
  const std::vector<POINT> ends = SegmentEnds();
  Canvas canvas;
  CPen pen(penStyle, 1, RGB(0, 64, 160));
  canvas.dc.SelectObject(&pen);
  canvas.dc.SetROP2(mixMode);
  for (auto _ : state) {
    for (int i = 0; i < kSegments; ++i) {
      canvas.dc.MoveTo(ends[2 * i]);
      canvas.dc.LineTo(ends[2 * i + 1]);
    }
    // The drawing is complete once the pixels can be read.
    benchmark::DoNotOptimize(canvas.dc.GetPixel(kSize / 2, kSize / 2));
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_SolidSegments(benchmark::State& state) { PaintSegments(state, PS_SOLID, R2_COPYPEN); }
void BM_DashedSegments(benchmark::State& state) { PaintSegments(state, PS_DASH, R2_COPYPEN); }
void BM_XorSegments(benchmark::State& state) { PaintSegments(state, PS_SOLID, R2_XORPEN); }

void BM_PolylineSegments(benchmark::State& state) {
  const std::vector<POINT> ends = SegmentEnds();
  Canvas canvas;
  for (auto _ : state) {
    canvas.dc.Polyline(ends.data(), kSegments + 1);
    benchmark::DoNotOptimize(canvas.dc.GetPixel(kSize / 2, kSize / 2));
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void BM_CopyToScreenBuffer(benchmark::State& state) {
  Canvas picture;
  Canvas screen;
  for (auto _ : state) {
    screen.dc.BitBlt(0, 0, kSize, kSize, &picture.dc, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(screen.dc.GetPixel(1, 1));
  }
}

BENCHMARK(BM_SolidSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashedSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XorSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylineSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToScreenBuffer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
