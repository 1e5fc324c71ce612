// Delaunay triangulation of 10^4, 10^5 and 10^6 uniform and clustered
// points: ours (divide and conquer, adaptive predicates), CGAL's
// Delaunay_triangulation_2 (exact predicates, inexact constructions,
// spatially sorted insertion) and Qhull, in one process on the same points.
// After the timings a table gives the ratios and the extra peak memory per
// point of each method, each measured alone in a child process.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include "geom/tin/TrTriangulatorPoints.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<Kernel>;

enum Distribution { kUniform = 0, kClustered = 1 };
enum Method { kOurs = 0, kCgal = 1, kQhull = 2 };
const char* const kMethodNames[] = {"ours", "CGAL", "Qhull"};
const char* const kDistributionNames[] = {"uniform", "clustered"};

std::vector<uvo::Pt3d> MakePoints(long a_n, int a_distribution) {
  std::mt19937_64 rng(12345 + a_n * 2 + a_distribution);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<uvo::Pt3d> pts;
  pts.reserve(static_cast<std::size_t>(a_n));
  if (a_distribution == kUniform) {
    for (long i = 0; i < a_n; ++i) pts.emplace_back(u(rng), u(rng), 0.0);
    return pts;
  }
  // Gaussian clusters of 1000 points with spreads from 0.01 to 10.
  std::uniform_real_distribution<double> spread(-2.0, 1.0);
  std::normal_distribution<double> g(0.0, 1.0);
  while (static_cast<long>(pts.size()) < a_n) {
    const double cx = u(rng), cy = u(rng), s = std::pow(10.0, spread(rng));
    for (int k = 0; k < 1000 && static_cast<long>(pts.size()) < a_n; ++k) {
      pts.emplace_back(cx + s * g(rng), cy + s * g(rng), 0.0);
    }
  }
  return pts;
}

const std::vector<uvo::Pt3d>& Points(long a_n, int a_distribution) {
  static std::map<std::pair<long, int>, std::vector<uvo::Pt3d>> cache;
  auto key = std::make_pair(a_n, a_distribution);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MakePoints(a_n, a_distribution)).first;
  return it->second;
}

// Each run returns a count of triangles so that nothing is optimised away.
std::size_t RunOurs(const std::vector<uvo::Pt3d>& a_pts) {
  std::vector<int> tris;
  uvo::TrTriangulatorPoints tri(a_pts, tris);
  tri.Triangulate();
  return tris.size() / 3;
}

std::size_t RunCgal(const std::vector<uvo::Pt3d>& a_pts) {
  std::vector<Kernel::Point_2> pts;
  pts.reserve(a_pts.size());
  for (const uvo::Pt3d& p : a_pts) pts.emplace_back(p.x, p.y);
  CgalDelaunay dt;
  dt.insert(pts.begin(), pts.end());  // spatially sorted insertion
  return dt.number_of_faces();
}

std::size_t RunQhull(const std::vector<uvo::Pt3d>& a_pts) {
  std::vector<coordT> coords;
  coords.reserve(2 * a_pts.size());
  for (const uvo::Pt3d& p : a_pts) {
    coords.push_back(p.x);
    coords.push_back(p.y);
  }
  qhT qhStorage;
  qhT* qh = &qhStorage;
  qh_zero(qh, stderr);
  char flags[] = "qhull d Qt Qbb Qc Qz Q12";
  std::vector<int> tris;
  if (qh_new_qhull(qh, 2, static_cast<int>(a_pts.size()), coords.data(), False, flags, nullptr,
                   stderr) == 0) {
    facetT* facet;
    vertexT *vertex, **vertexp;
    FORALLfacets {
      if (facet->upperdelaunay) continue;
      FOREACHvertex_(facet->vertices) tris.push_back(qh_pointid(qh, vertex->point));
    }
  }
  qh_freeqhull(qh, !qh_ALL);
  int curlong, totlong;
  qh_memfreeshort(qh, &curlong, &totlong);
  return tris.size() / 3;
}

std::size_t Run(int a_method, const std::vector<uvo::Pt3d>& a_pts) {
  switch (a_method) {
    case kOurs:
      return RunOurs(a_pts);
    case kCgal:
      return RunCgal(a_pts);
    default:
      return RunQhull(a_pts);
  }
}

void BM_Delaunay(benchmark::State& a_state) {
  const long n = a_state.range(0);
  const int distribution = static_cast<int>(a_state.range(1));
  const int method = static_cast<int>(a_state.range(2));
  const std::vector<uvo::Pt3d>& pts = Points(n, distribution);
  std::size_t triangles = 0;
  for (auto _ : a_state) {
    triangles = Run(method, pts);
    benchmark::DoNotOptimize(triangles);
  }
  a_state.counters["triangles"] = static_cast<double>(triangles);
  a_state.SetLabel(std::string(kMethodNames[method]) + " " + kDistributionNames[distribution]);
}

BENCHMARK(BM_Delaunay)
    ->ArgsProduct({{10000, 100000, 1000000}, {kUniform, kClustered}, {kOurs, kCgal, kQhull}})
    ->ArgNames({"n", "clustered", "method"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();

// Peak resident memory of this process, in bytes.
long PeakRss() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}

// Extra peak memory of one run over the points: a fresh copy of this
// program makes the points, notes its peak resident size, runs the method
// and reports the growth of the peak, so that nothing of the timing runs
// counts.
constexpr const char* kMeasureFlag = "--measure-memory";

int MeasureMemory(int a_method, long a_n, int a_distribution) {
  const std::vector<uvo::Pt3d> pts = MakePoints(a_n, a_distribution);
  const long before = PeakRss();
  benchmark::DoNotOptimize(Run(a_method, pts));
  std::printf("%.1f\n", static_cast<double>(PeakRss() - before) / static_cast<double>(a_n));
  return 0;
}

double BytesPerPoint(int a_method, long a_n, int a_distribution) {
  int fds[2];
  if (pipe(fds) != 0) return -1.0;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string m = std::to_string(a_method), n = std::to_string(a_n),
                      d = std::to_string(a_distribution);
    char* const args[] = {const_cast<char*>("geom_delaunay_bench"),
                          const_cast<char*>(kMeasureFlag),
                          const_cast<char*>(m.c_str()),
                          const_cast<char*>(n.c_str()),
                          const_cast<char*>(d.c_str()),
                          nullptr};
    execv("/proc/self/exe", args);
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buffer[64];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return -1.0;
  return std::stod(out);
}

// Keeps the real time of every run for the closing table: the median when
// the runs are repeated, else the time of the run.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& a_runs) override {
    for (const Run& run : a_runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string& args = run.run_name.args;
      long n = 0;
      int clustered = 0, method = 0;
      if (std::sscanf(args.c_str(), "n:%ld/clustered:%d/method:%d", &n, &clustered, &method) == 3) {
        seconds[std::make_tuple(n, clustered, method)] = run.GetAdjustedRealTime() / 1e3;
      }
    }
    ConsoleReporter::ReportRuns(a_runs);
  }
  std::map<std::tuple<long, int, int>, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kMeasureFlag) == 0) {
    return MeasureMemory(std::atoi(argv[2]), std::atol(argv[3]), std::atoi(argv[4]));
  }
  // Large blocks come from the heap and stay there between iterations, so
  // that no method pays fresh page faults on every iteration just because
  // its blocks are large (the memory column measures fresh processes).
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n%-9s %-9s | %9s %9s %9s | %10s %11s | %s\n", "points", "set", "ours s", "CGAL s",
              "Qhull s", "CGAL/ours", "Qhull/ours", "extra peak bytes/point: ours CGAL Qhull");
  for (long n : {10000L, 100000L, 1000000L}) {
    for (int d : {kUniform, kClustered}) {
      double t[3];
      bool all = true;
      for (int m = 0; m < 3; ++m) {
        auto it = reporter.seconds.find(std::make_tuple(n, d, m));
        all = all && it != reporter.seconds.end();
        t[m] = all ? it->second : 0.0;
      }
      if (!all) continue;
      std::printf("%-9ld %-9s | %9.4f %9.4f %9.4f | %10.2f %11.2f |", n, kDistributionNames[d],
                  t[0], t[1], t[2], t[1] / t[0], t[2] / t[0]);
      for (int m = 0; m < 3; ++m) std::printf(" %6.0f", BytesPerPoint(m, n, d));
      std::printf("\n");
    }
  }
  benchmark::Shutdown();
  return 0;
}
