// Cost of a trace point: disabled (its topic marker absent), next to the same
// function without one, and enabled with no output channel (time read, text
// built). Each function keeps its argument across a call, as the handlers
// that open with a trace point do, so both pay the same frame.
#include "core/diag/DbgTrace.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A scratch diagnostics folder holding only the markers a benchmark makes.
class DiagFolder {
 public:
  DiagFolder() {
    char pattern[] = "/tmp/kyr_trace_bench_XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    ::setenv("KYR_DIAG_DIR", path_.c_str(), 1);
  }
  ~DiagFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  void AddMarker(const char* name) {
    if (std::FILE* f = std::fopen(uvo::dbg::MarkerPath(name).c_str(), "w")) std::fclose(f);
  }

 private:
  std::string path_;
};

DiagFolder& Folder() {
  static DiagFolder folder;
  return folder;
}

[[gnu::noinline]] int Work(int x) {
  benchmark::ClobberMemory();
  return x & 7;
}

[[gnu::noinline]] int Untraced(int x) { return Work(x) + x; }

[[gnu::noinline]] int TracedOff(int x) {
  DbgTrace(uvo::dbg::kTraceMarker, DbgElapsed() ^ __FUNCTION__);
  return Work(x) + x;
}

[[gnu::noinline]] int TracedOn(int x) {
  DbgTrace(uvo::dbg::kDmiMarker, DbgElapsed() ^ __FUNCTION__);
  return Work(x) + x;
}

void BM_CallWithoutTracePoint(benchmark::State& state) {
  Folder();
  int x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(x = Untraced(x));
}
BENCHMARK(BM_CallWithoutTracePoint);

void BM_DisabledTracePoint(benchmark::State& state) {
  Folder();
  int x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(x = TracedOff(x));
}
BENCHMARK(BM_DisabledTracePoint);

void BM_EnabledTracePointWithoutChannel(benchmark::State& state) {
  Folder().AddMarker(uvo::dbg::kDmiMarker);
  int x = 0;
  for (auto _ : state) benchmark::DoNotOptimize(x = TracedOn(x));
}
BENCHMARK(BM_EnabledTracePointWithoutChannel);

}  // namespace
