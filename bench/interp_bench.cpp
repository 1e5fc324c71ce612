// Interpolation from 10^6 scattered points (fixed seed) onto a 1000 x 1000
// grid of targets, in one process on the same points: our inverse distance
// (nearest 16, power 2) against CGAL's kd-tree k-nearest search with the same
// weights, single-threaded and threaded; our linear interpolation on our
// Delaunay triangulation against CGAL's Delaunay triangulation with hinted
// location and barycentric weights; GDAL's grid interpolation (inverse
// distance to a power with nearest neighbours) as a further reference; and
// our gradient-plane nodal functions against plain inverse distance. Closes
// with a table of times, ratios and goals, and the largest difference of
// each result from its reference.
//
// Usage: interp_bench [points] [grid side] [runs] [parts]
//   (defaults 1000000 1000 3 all; parts: a comma-separated choice of idw,
//   gdal, nodal, linear, for profiling one of them alone)
// Ours and the reference run in turn and each time is the best of the runs;
// the IDW index and the kd-tree are built once. The linear rows time the whole
// task (triangulation, index, queries) in every run.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Kd_tree.h>
#include <CGAL/Orthogonal_k_neighbor_search.h>
#include <CGAL/Search_traits_2.h>
#include <CGAL/Search_traits_adapter.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cpl_conv.h>
#include <gdal_alg.h>

#include "geom/interp/InterpIdw.h"
#include "geom/interp/InterpLinear.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrTriangulatorPoints.h"

namespace {

constexpr int kNearest = 16;
constexpr double kPower = 2.0;
constexpr double kExtrap = -9999999.0;
constexpr double kExtent = 1000.0;

double Now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Times one call in seconds.
double Time(const std::function<void()>& a_f) {
  const double t0 = Now();
  a_f();
  return Now() - t0;
}

// The best of a few runs: on a shared machine the others only add noise.
int g_repeats = 3;
double Best(const std::function<void()>& a_f) {
  double best = Time(a_f);
  for (int i = 1; i < g_repeats; ++i) best = std::min(best, Time(a_f));
  return best;
}

// Ours and the reference in turn, the best of each: a load that comes and
// goes during the runs then falls on both alike.
std::pair<double, double> BestOfPair(const std::function<void()>& a_ours,
                                     const std::function<void()>& a_ref) {
  double ours = 1e300, ref = 1e300;
  for (int i = 0; i < g_repeats; ++i) {
    ours = std::min(ours, Time(a_ours));
    ref = std::min(ref, Time(a_ref));
  }
  return {ours, ref};
}

// A smooth surface with some relief, so that the methods differ visibly if
// they pick different neighbours or triangles.
double Surface(double a_x, double a_y) {
  return 0.02 * a_x - 0.01 * a_y + 5.0 * std::sin(a_x / 37.0) * std::cos(a_y / 53.0);
}

int WorkerCount() {
  // As the worker threads of the core: one fewer than the processors.
  const int hw = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, hw - 1);
}

// ---- CGAL kd-tree ---------------------------------------------------------

using SimpleK = CGAL::Simple_cartesian<double>;
using SimplePt = SimpleK::Point_2;

// Looks up the position of an indexed point.
struct PointMap {
  using key_type = std::uint32_t;
  using value_type = SimplePt;
  using reference = const SimplePt&;
  using category = boost::readable_property_map_tag;
  const std::vector<SimplePt>* pts = nullptr;
  friend reference get(const PointMap& a_m, key_type a_i) { return (*a_m.pts)[a_i]; }
};

using BaseTraits = CGAL::Search_traits_2<SimpleK>;
using KdTraits = CGAL::Search_traits_adapter<std::uint32_t, PointMap, BaseTraits>;
using KnnSearch = CGAL::Orthogonal_k_neighbor_search<KdTraits>;
using KdTree = KnnSearch::Tree;
using KdDistance = KnnSearch::Distance;

// Same rule as ours: a target within the tolerance of its nearest point takes
// that point's value; otherwise weights 1/d^2 over the 16 nearest.
float CgalIdwAt(const KdTree& a_tree, const KdDistance& a_dist, const std::vector<float>& a_scalar,
                const SimplePt& a_q) {
  KnnSearch search(a_tree, a_q, kNearest, 0, true, a_dist);
  double sum = 0.0, wsum = 0.0, nearestD2 = 1e300;
  std::uint32_t nearest = 0;
  for (const auto& n : search) {
    if (n.second < nearestD2) {
      nearestD2 = n.second;
      nearest = n.first;
    }
  }
  if (std::sqrt(nearestD2) < uvo::gmTolerance()) return a_scalar[nearest];
  for (const auto& n : search) {
    const double w = 1.0 / n.second;
    sum += w * a_scalar[n.first];
    wsum += w;
  }
  return static_cast<float>(sum / wsum);
}

void CgalIdw(const KdTree& a_tree, const std::vector<float>& a_scalar,
             const std::vector<uvo::Pt3d>& a_targets, std::vector<float>& a_out,
             const PointMap& a_map, int a_threads) {
  a_out.assign(a_targets.size(), 0.0f);
  const KdDistance dist(a_map);
  auto block = [&](std::size_t a_begin, std::size_t a_end) {
    for (std::size_t i = a_begin; i < a_end; ++i) {
      a_out[i] = CgalIdwAt(a_tree, dist, a_scalar, SimplePt(a_targets[i].x, a_targets[i].y));
    }
  };
  if (a_threads <= 1) {
    block(0, a_targets.size());
    return;
  }
  std::vector<std::thread> threads;
  const std::size_t n = a_targets.size();
  for (int t = 0; t < a_threads; ++t) {
    threads.emplace_back(block, n * t / a_threads, n * (t + 1) / a_threads);
  }
  for (std::thread& t : threads) t.join();
}

// ---- CGAL Delaunay ----------------------------------------------------------

using Epick = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Epick>;
using Tds = CGAL::Triangulation_data_structure_2<Vb>;
using CgalDelaunay = CGAL::Delaunay_triangulation_2<Epick, Tds>;

void CgalLinear(const CgalDelaunay& a_dt, const std::vector<float>& a_scalar,
                const std::vector<uvo::Pt3d>& a_targets, std::vector<float>& a_out) {
  a_out.assign(a_targets.size(), static_cast<float>(kExtrap));
  CgalDelaunay::Face_handle hint;
  for (std::size_t i = 0; i < a_targets.size(); ++i) {
    const Epick::Point_2 q(a_targets[i].x, a_targets[i].y);
    CgalDelaunay::Locate_type lt;
    int li;
    const CgalDelaunay::Face_handle f = a_dt.locate(q, lt, li, hint);
    if (f == CgalDelaunay::Face_handle()) continue;
    hint = f;
    if (lt == CgalDelaunay::OUTSIDE_CONVEX_HULL || lt == CgalDelaunay::OUTSIDE_AFFINE_HULL ||
        a_dt.is_infinite(f)) {
      continue;
    }
    const Epick::Point_2& a = f->vertex(0)->point();
    const Epick::Point_2& b = f->vertex(1)->point();
    const Epick::Point_2& c = f->vertex(2)->point();
    const double area = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    const double wa =
        ((b.x() - q.x()) * (c.y() - q.y()) - (b.y() - q.y()) * (c.x() - q.x())) / area;
    const double wb =
        ((c.x() - q.x()) * (a.y() - q.y()) - (c.y() - q.y()) * (a.x() - q.x())) / area;
    const double wc = 1.0 - wa - wb;
    a_out[i] = static_cast<float>(wa * a_scalar[f->vertex(0)->info()] +
                                  wb * a_scalar[f->vertex(1)->info()] +
                                  wc * a_scalar[f->vertex(2)->info()]);
  }
}

// ---- comparison -----------------------------------------------------------

struct Diff {
  double maxAbs = 0.0;
  std::size_t mismatched = 0;  // one side extrapolated or no data, the other not
};

Diff Compare(const std::vector<float>& a_a, const std::vector<float>& a_b, double a_noData) {
  Diff d;
  for (std::size_t i = 0; i < a_a.size(); ++i) {
    const bool na = a_a[i] == static_cast<float>(a_noData);
    const bool nb = a_b[i] == static_cast<float>(a_noData);
    if (na || nb) {
      if (na != nb) ++d.mismatched;
      continue;
    }
    d.maxAbs = std::max(d.maxAbs, std::fabs(static_cast<double>(a_a[i]) - a_b[i]));
  }
  return d;
}

struct Row {
  std::string name;
  double ours;
  std::string refName;
  double ref;
  double goal;  // at most this ratio; 0: no goal
};

}  // namespace

int main(int argc, char** argv) {
  const long nPts = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int side = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (argc > 3) g_repeats = std::max(1, std::atoi(argv[3]));
  const std::string parts = argc > 4 ? argv[4] : "all";
  auto runs = [&parts](const char* a_part) {
    return parts == "all" ||
           ("," + parts + ",").find(std::string(",") + a_part + ",") != std::string::npos;
  };
  const int threads = WorkerCount();
  std::printf("%ld scattered points, %d x %d targets, %d worker threads, best of %d runs\n", nPts,
              side, side, threads, g_repeats);

  // Points and scalars.
  auto pts = std::make_shared<std::vector<uvo::Pt3d>>();
  pts->reserve(static_cast<std::size_t>(nPts));
  {
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> u(0.0, kExtent);
    for (long i = 0; i < nPts; ++i) {
      const double x = u(rng), y = u(rng);
      pts->emplace_back(x, y, Surface(x, y));
    }
  }
  auto scalar = std::make_shared<std::vector<float>>();
  scalar->reserve(pts->size());
  for (const uvo::Pt3d& p : *pts) scalar->push_back(static_cast<float>(p.z));

  // Grid targets at cell centres, rows from the bottom (GDAL's layout).
  std::vector<uvo::Pt3d> targets;
  targets.reserve(static_cast<std::size_t>(side) * side);
  const double cell = kExtent / side;
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) targets.emplace_back((c + 0.5) * cell, (r + 0.5) * cell, 0.0);
  }

  std::vector<Row> rows;
  std::vector<std::string> diffs;
  auto noteDiff = [&](const char* a_what, const Diff& a_d) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "  %-44s max |diff| %.3g, extrapolated on one side only: %zu",
                  a_what, a_d.maxAbs, a_d.mismatched);
    diffs.push_back(buf);
  };
  auto noteCount = [&](const char* a_what, std::size_t a_count) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "  %-44s %zu targets differ", a_what, a_count);
    diffs.push_back(buf);
  };
  auto countDiffering = [](const std::vector<float>& a_a, const std::vector<float>& a_b) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a_a.size(); ++i) differ += a_a[i] != a_b[i];
    return differ;
  };

  // ---- inverse distance -------------------------------------------------
  BSHP<uvo::InterpIdw> idw = uvo::InterpIdw::New();
  double ourIdwBuild = 0.0, ourIdwSingle = 0.0, ourIdwThreaded = 0.0;
  std::vector<float> ourIdw1, ourIdwT;
  const bool needIdw = runs("idw") || runs("gdal") || runs("nodal");
  if (needIdw) {
    ourIdwBuild = Time([&] {
      idw->SetPoints(pts, true);
      idw->SetScalars(scalar);
    });
    idw->SetPower(kPower);
    idw->SetSearchOptions(kNearest, false);
    idw->SetModifiedShepardWeights(false);
  }
  if (runs("idw")) {
    std::vector<SimplePt> cgalPts;
    cgalPts.reserve(pts->size());
    for (const uvo::Pt3d& p : *pts) cgalPts.emplace_back(p.x, p.y);
    PointMap map{&cgalPts};
    std::vector<std::uint32_t> ids(pts->size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::uint32_t>(i);
    std::unique_ptr<KdTree> kd;
    const double cgalKdBuild = Time([&] {
      kd = std::make_unique<KdTree>(ids.begin(), ids.end(), KdTree::Splitter(), KdTraits(map));
      kd->build();
    });
    std::vector<float> cgalIdw1, cgalIdwT;
    const auto single = BestOfPair(
        [&] {
          idw->SetMultiThreading(false);
          idw->InterpolateToPoints(targets, ourIdw1);
        },
        [&] { CgalIdw(*kd, *scalar, targets, cgalIdw1, map, 1); });
    ourIdwSingle = single.first;
    std::printf("ours   IDW single      %8.3f s\n", single.first);
    std::printf("CGAL   IDW single      %8.3f s\n", single.second);
    const auto threaded = BestOfPair(
        [&] {
          idw->SetMultiThreading(true);
          idw->InterpolateToPoints(targets, ourIdwT);
        },
        [&] { CgalIdw(*kd, *scalar, targets, cgalIdwT, map, threads); });
    ourIdwThreaded = threaded.first;
    std::printf("ours   IDW threaded    %8.3f s\n", threaded.first);
    std::printf("CGAL   IDW threaded    %8.3f s\n", threaded.second);
    kd.reset();

    rows.push_back({"IDW single (query)", single.first, "CGAL kd-tree single", single.second, 1.0});
    rows.push_back({"IDW single (index + query)", ourIdwBuild + single.first,
                    "CGAL kd-tree build + single", cgalKdBuild + single.second, 1.0});
    rows.push_back(
        {"IDW threaded (query)", threaded.first, "CGAL kd-tree threaded", threaded.second, 1.0});
    std::printf("Index build: ours IDW %.3f s, CGAL kd-tree %.3f s\n", ourIdwBuild, cgalKdBuild);
    noteDiff("ours IDW single vs CGAL kd-tree IDW", Compare(ourIdw1, cgalIdw1, kExtrap));
    noteDiff("ours IDW threaded vs CGAL kd-tree threaded", Compare(ourIdwT, cgalIdwT, kExtrap));
    noteCount("ours IDW single vs threaded", countDiffering(ourIdw1, ourIdwT));
  } else if (needIdw) {
    idw->SetMultiThreading(false);
    ourIdwSingle = Best([&] { idw->InterpolateToPoints(targets, ourIdw1); });
    idw->SetMultiThreading(true);
    ourIdwThreaded = Best([&] { idw->InterpolateToPoints(targets, ourIdwT); });
  }

  // ---- GDAL ---------------------------------------------------------------
  if (runs("gdal")) {
    std::vector<double> gx, gy, gz;
    gx.reserve(pts->size());
    gy.reserve(pts->size());
    gz.reserve(pts->size());
    for (std::size_t i = 0; i < pts->size(); ++i) {
      gx.push_back((*pts)[i].x);
      gy.push_back((*pts)[i].y);
      gz.push_back((*scalar)[i]);
    }
    GDALGridInverseDistanceToAPowerNearestNeighborOptions opt = {};
    opt.nSizeOfStructure = sizeof(opt);
    opt.dfPower = kPower;
    // Wide enough that every target has 16 points within it at this density.
    opt.dfRadius = 4.0 * kExtent / std::sqrt(static_cast<double>(nPts));
    opt.dfSmoothing = 0.0;
    opt.nMaxPoints = kNearest;
    opt.nMinPoints = 0;
    opt.dfNoDataValue = kExtrap;
    std::vector<float> gdal(targets.size());
    CPLSetConfigOption("GDAL_NUM_THREADS", "1");
    const double gdalSingle = Time([&] {
      GDALGridCreate(GGA_InverseDistanceToAPowerNearestNeighbor, &opt,
                     static_cast<GUInt32>(gx.size()), gx.data(), gy.data(), gz.data(), 0.0, kExtent,
                     0.0, kExtent, static_cast<GUInt32>(side), static_cast<GUInt32>(side),
                     GDT_Float32, gdal.data(), nullptr, nullptr);
    });
    std::printf("GDAL   IDW single      %8.3f s (search radius %.3g)\n", gdalSingle, opt.dfRadius);
    rows.push_back({"IDW single (query)", ourIdwSingle, "GDAL invdistnn single", gdalSingle, 0.0});
    noteDiff("ours IDW single vs GDAL invdistnn", Compare(ourIdw1, gdal, kExtrap));
  }

  // ---- nodal functions ----------------------------------------------------
  if (runs("nodal")) {
    std::vector<float> nodal1, nodalT;
    const std::clock_t cpu0 = std::clock();
    const double nodalFit = Time([&] {
      idw->SetNodalFunction(uvo::InterpIdw::NodalGradientPlane, kNearest, false, nullptr);
    });
    std::printf("ours   nodal fit CPU   %8.3f s (all threads)\n",
                static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC);
    idw->SetMultiThreading(false);
    const double nodalSingle = Best([&] { idw->InterpolateToPoints(targets, nodal1); });
    idw->SetMultiThreading(true);
    const double nodalThreaded = Best([&] { idw->InterpolateToPoints(targets, nodalT); });
    std::printf("ours   nodal fit       %8.3f s, IDW single %.3f s, threaded %.3f s\n", nodalFit,
                nodalSingle, nodalThreaded);
    // Against the surface the points were sampled from: the nodal functions
    // should follow it more closely than plain weights.
    std::vector<float> truth;
    truth.reserve(targets.size());
    for (const uvo::Pt3d& t : targets) truth.push_back(static_cast<float>(Surface(t.x, t.y)));
    noteDiff("ours plain IDW vs sampled surface", Compare(ourIdw1, truth, kExtrap));
    noteDiff("ours nodal IDW vs sampled surface", Compare(nodal1, truth, kExtrap));
    noteCount("ours nodal IDW single vs threaded", countDiffering(nodal1, nodalT));
    rows.push_back({"nodal IDW fit + single", nodalFit + nodalSingle, "ours plain IDW single",
                    ourIdwSingle, 2.0});
    rows.push_back({"nodal IDW fit + threaded", nodalFit + nodalThreaded, "ours plain IDW threaded",
                    ourIdwThreaded, 2.0});
  }
  idw.reset();

  // ---- linear on the triangulation ----------------------------------------
  // The whole task on each side: triangulate the points, then interpolate to
  // every target; ours also builds its triangle index, CGAL walks from the
  // previous target's face.
  if (runs("linear")) {
    double ourTri = 1e300, ourIndex = 1e300, ourQuery = 1e300, ourWhole = 1e300;
    double cgalTri = 1e300, cgalQuery = 1e300, cgalWhole = 1e300;
    std::vector<float> ourLin, cgalLin;
    for (int run = 0; run < g_repeats; ++run) {
      {
        auto tris = std::make_shared<std::vector<int>>();
        BSHP<uvo::InterpLinear> lin = uvo::InterpLinear::New();
        lin->SetExtrapolationValue(kExtrap);
        const double t0 = Now();
        uvo::TrTriangulatorPoints tri(*pts, *tris);
        tri.Triangulate();
        const double t1 = Now();
        lin->SetPointsAndTriangles(pts, tris);
        const double t2 = Now();
        lin->InterpolateToPoints(targets, ourLin);
        const double t3 = Now();
        ourTri = std::min(ourTri, t1 - t0);
        ourIndex = std::min(ourIndex, t2 - t1);
        ourQuery = std::min(ourQuery, t3 - t2);
        ourWhole = std::min(ourWhole, t3 - t0);
      }
      {
        CgalDelaunay dt;
        const double t0 = Now();
        std::vector<std::pair<Epick::Point_2, std::uint32_t>> in;
        in.reserve(pts->size());
        for (std::size_t i = 0; i < pts->size(); ++i) {
          in.emplace_back(Epick::Point_2((*pts)[i].x, (*pts)[i].y), static_cast<std::uint32_t>(i));
        }
        dt.insert(in.begin(), in.end());
        const double t1 = Now();
        CgalLinear(dt, *scalar, targets, cgalLin);
        const double t2 = Now();
        cgalTri = std::min(cgalTri, t1 - t0);
        cgalQuery = std::min(cgalQuery, t2 - t1);
        cgalWhole = std::min(cgalWhole, t2 - t0);
      }
    }
    std::printf("ours   linear: triangulation %.3f s, index %.3f s, interpolation %.3f s\n", ourTri,
                ourIndex, ourQuery);
    std::printf("CGAL   linear: triangulation %.3f s, hinted locate and weights %.3f s\n", cgalTri,
                cgalQuery);
    rows.push_back({"linear whole task", ourWhole, "CGAL Delaunay + hinted walk", cgalWhole, 1.0});
    rows.push_back(
        {"linear index + query", ourIndex + ourQuery, "CGAL hinted walk", cgalQuery, 0.0});
    rows.push_back({"linear query only", ourQuery, "CGAL hinted walk", cgalQuery, 0.0});
    rows.push_back({"triangulation", ourTri, "CGAL Delaunay", cgalTri, 0.0});
    noteDiff("ours linear vs CGAL linear", Compare(ourLin, cgalLin, kExtrap));
  }

  // ---- table --------------------------------------------------------------
  std::printf("\n| %-28s | %9s | %-28s | %9s | %6s | %-10s |\n", "ours", "s", "reference", "s",
              "ratio", "goal");
  std::printf(
      "|------------------------------|-----------|------------------------------|"
      "-----------|--------|------------|\n");
  for (const Row& r : rows) {
    const double ratio = r.ref > 0.0 ? r.ours / r.ref : 0.0;
    char goal[32] = "-";
    if (r.goal > 0.0) {
      std::snprintf(goal, sizeof goal, "<= %.1f %s", r.goal, ratio <= r.goal ? "met" : "MISSED");
    }
    std::printf("| %-28s | %9.3f | %-28s | %9.3f | %6.2f | %-10s |\n", r.name.c_str(), r.ours,
                r.refName.c_str(), r.ref, ratio, goal);
  }
  std::printf("\nAgreement:\n");
  for (const std::string& s : diffs) std::printf("%s\n", s.c_str());
  return 0;
}
