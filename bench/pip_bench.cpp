// Point-in-polygon classification: the strip-and-cluster classifier against a
// plain crossing-number test over every edge, on wavy polygons with two wavy
// holes and 10^2 to 10^5 edges, 10^4 random query points per iteration. The
// time to build the classifier is measured separately. A closing table gives
// the time per query of each and the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "geom/pip/EFastPointInPoly.h"
#include "geom/pip/detail/PipTestShapes.h"

namespace {

constexpr int kQueries = 10000;
enum Method : int { kFast = 0, kPlain = 1, kBuild = 2 };

struct Input {
  pipshapes::Loops loops;
  std::vector<uvo::Pt3d> queries;
  std::size_t edges = 0;
};

// Outer loop of `n` vertices and two holes of n / 4 each.
const Input& GetInput(long n) {
  static std::map<long, Input> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  Input in;
  std::mt19937 rng(static_cast<unsigned>(n));
  in.loops = pipshapes::MakeShape(pipshapes::WAVY_WITH_HOLES, static_cast<int>(n), rng);
  for (const auto& l : in.loops) in.edges += l.size();
  std::uniform_real_distribution<double> u(-11.0, 11.0);
  for (int i = 0; i < kQueries; ++i) in.queries.emplace_back(u(rng), u(rng), 0.0);
  return cache.emplace(n, std::move(in)).first->second;
}

void BM_Pip(benchmark::State& state) {
  const long n = state.range(0);
  const int method = static_cast<int>(state.range(1));
  const Input& in = GetInput(n);
  if (method == kBuild) {
    for (auto _ : state) {
      EFastPointInPoly pip;
      pip.SetupFromLoops(in.loops);
      benchmark::DoNotOptimize(pip.GetStrips().data());
    }
    state.counters["edges"] = static_cast<double>(in.edges);
    return;
  }
  EFastPointInPoly pip;
  pip.SetupFromLoops(in.loops);
  long inside = 0;
  long mismatches = 0;
  for (auto _ : state) {
    inside = 0;
    for (const uvo::Pt3d& q : in.queries) {
      const bool r =
          method == kFast ? pip.ClassifyPoint(q) != 0 : pipshapes::PlainInside(in.loops, q.x, q.y);
      inside += r;
    }
    benchmark::DoNotOptimize(inside);
  }
  // The two must agree on these points (none lies on the boundary).
  for (const uvo::Pt3d& q : in.queries)
    mismatches += (pip.ClassifyPoint(q) != 0) != pipshapes::PlainInside(in.loops, q.x, q.y);
  if (mismatches) state.SkipWithError("classifiers disagree");
  state.counters["edges"] = static_cast<double>(in.edges);
  state.counters["inside"] = static_cast<double>(inside);
  state.SetItemsProcessed(state.iterations() * kQueries);
}

BENCHMARK(BM_Pip)
    ->ArgNames({"n", "method"})
    ->ArgsProduct({{100, 1000, 10000, 100000}, {kFast, kPlain, kBuild}})
    ->Unit(benchmark::kMillisecond);

// Keeps the real time of every run for the closing table.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& a_runs) override {
    for (const Run& run : a_runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      long n = 0;
      int method = 0;
      if (std::sscanf(run.run_name.args.c_str(), "n:%ld/method:%d", &n, &method) == 2)
        seconds[std::make_tuple(n, method)] = run.GetAdjustedRealTime() / 1e3;
    }
    ConsoleReporter::ReportRuns(a_runs);
  }
  std::map<std::tuple<long, int>, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-8s %-8s | %12s %12s | %10s | %10s\n", "vertices", "edges", "fast us/q",
              "plain us/q", "plain/fast", "build ms");
  for (long n : {100L, 1000L, 10000L, 100000L}) {
    auto f = reporter.seconds.find(std::make_tuple(n, static_cast<int>(kFast)));
    auto p = reporter.seconds.find(std::make_tuple(n, static_cast<int>(kPlain)));
    auto b = reporter.seconds.find(std::make_tuple(n, static_cast<int>(kBuild)));
    if (f == reporter.seconds.end() || p == reporter.seconds.end()) continue;
    const double build = b == reporter.seconds.end() ? 0.0 : b->second * 1e3;
    std::printf("%-8ld %-8zu | %12.4f %12.4f | %10.1f | %10.3f\n", n, GetInput(n).edges,
                f->second / kQueries * 1e6, p->second / kQueries * 1e6, p->second / f->second,
                build);
  }
  benchmark::Shutdown();
  return 0;
}
