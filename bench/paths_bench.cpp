#include "core/base/PlatformPaths.h"

#include <benchmark/benchmark.h>

static void BM_MapWindowsPath(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(uvo::paths::MapWindowsPath("c:\\temp\\debug_uvo_trace.dbg"));
  }
}
BENCHMARK(BM_MapWindowsPath);
