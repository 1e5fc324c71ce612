// Compares the multi-polygon mesher (and the same rings paved as one feature
// polygon, "kyr-paved") with the 2-D meshers of Gmsh
// (frontal-Delaunay and Delaunay) and CGAL (Delaunay_mesher_2) on the
// polygon fixtures and their target sizes. Each run happens in a forked
// child so that its peak memory is its own: the child resets its peak
// resident size, meshes, and reports elements, time, memory and angle
// quality through a pipe.
//
// Usage: meshing_bench [--fixtures folder] [--repeats n] [--meshers a,b,...]
//                      [polygon file ...]
// Without polygon files the built-in fixtures of the fixture folder are run
// (default: tests/data/meshing of the source tree); rows are labelled by
// the file's name without its extension. Of `n` repeats (default 1) the
// best time is kept; repeats of the meshers alternate, so that a change of
// load on the machine reaches all of them alike. --meshers runs only the
// meshers named (kyr, kyr-paved, gmsh-frontal, gmsh-delaunay, cgal). The exit status is 1 when a
// polygon file given on the command line cannot be read, or one of this program's own meshers fails
// on it or makes an invalid mesh (the peers are only compared with); the
// built-in fixtures only report. 2 on a bad command line.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <gmsh.h>

#include "core/diag/UvLog.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/MeMultiPolyMesher.h"
#include "meshing_fixture.h"

#ifndef KYR_MESHING_FIXTURES
#define KYR_MESHING_FIXTURES "tests/data/meshing"
#endif

namespace {

using kyrbench::MeshFixture;
using uvo::Pt3d;

struct RunResult {
  int ok = 0;
  double seconds = 0.0;
  double elements = 0.0;
  double minAngle = 0.0;
  double minAngleAway = 0.0;  // away from sharp input corners
  double meanMinAngle = 0.0;
  double shareBelow30 = 0.0;
  double shareBelow20 = 0.0;
  double peakKb = 0.0;  // peak resident growth during the run
  int valid = 0;
  char problem[200] = {};  // first validity problem
};

long StatusKb(const char* a_key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(a_key);
  while (std::getline(in, line))
    if (line.compare(0, n, a_key) == 0) return std::atol(line.c_str() + n + 1);
  return 0;
}

// Mesh of one run: points and a cell stream.
struct Mesh {
  std::vector<Pt3d> pts;
  std::vector<int> cells;
};

bool MeshKyr(const MeshFixture& a_f, Mesh& a_mesh) {
  uvo::MeMeshingInput input;
  uvo::MeMeshingPolygon poly(a_f.outer, a_f.holes, 1.0, a_f.sizeFunc, {}, nullptr);
  if (!a_f.sizeFunc) poly.m_constantSize = a_f.size;
  input.m_polygons.push_back(poly);
  return uvo::MeMultiPolyMesher::Create()->MeshPolygons(input, a_mesh.pts, a_mesh.cells);
}

bool MeshGmsh(const MeshFixture& a_f, int a_algorithm, Mesh& a_mesh) {
  gmsh::model::add("fixture");
  std::vector<int> loops;
  auto addRing = [&](const std::vector<Pt3d>& a_ring) {
    std::vector<int> ptTags, lineTags;
    for (const auto& p : a_ring) ptTags.push_back(gmsh::model::geo::addPoint(p.x, p.y, 0.0));
    for (size_t i = 0; i < ptTags.size(); ++i)
      lineTags.push_back(gmsh::model::geo::addLine(ptTags[i], ptTags[(i + 1) % ptTags.size()]));
    loops.push_back(gmsh::model::geo::addCurveLoop(lineTags));
  };
  addRing(a_f.outer);
  for (const auto& h : a_f.holes) addRing(h);
  gmsh::model::geo::addPlaneSurface(loops);
  gmsh::model::geo::synchronize();
  gmsh::option::setNumber("Mesh.Algorithm", a_algorithm);
  gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
  gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
  gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
  gmsh::model::mesh::setSizeCallback(
      [&a_f](int, int, double x, double y, double) { return a_f.SizeAt(x, y); });
  gmsh::model::mesh::generate(2);

  std::vector<std::size_t> nodeTags;
  std::vector<double> coords, param;
  gmsh::model::mesh::getNodes(nodeTags, coords, param, -1, -1, false, false);
  std::unordered_map<std::size_t, int> index;
  for (size_t i = 0; i < nodeTags.size(); ++i) {
    index[nodeTags[i]] = static_cast<int>(i);
    a_mesh.pts.emplace_back(coords[3 * i], coords[3 * i + 1], 0.0);
  }
  std::vector<std::size_t> elemTags, elemNodes;
  gmsh::model::mesh::getElementsByType(2, elemTags, elemNodes);
  for (size_t e = 0; e + 2 < elemNodes.size(); e += 3) {
    int a = index[elemNodes[e]], b = index[elemNodes[e + 1]], c = index[elemNodes[e + 2]];
    // Gmsh orients plane-surface triangles by the surface normal; keep CCW.
    const Pt3d &pa = a_mesh.pts[a], &pb = a_mesh.pts[b], &pc = a_mesh.pts[c];
    if ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x) < 0) std::swap(b, c);
    a_mesh.cells.insert(a_mesh.cells.end(), {5, 3, a, b, c});
  }
  return !elemTags.empty();
}

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_2<K>;
using Fb = CGAL::Delaunay_mesh_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, Tds>;

// The usual shape bound (B = 0.125, about 20.7 degrees) with an edge-length
// bound taken from the fixture's size at the triangle's centroid.
class SizeFieldCriteria : public CGAL::Delaunay_mesh_size_criteria_2<CDT> {
  using Base = CGAL::Delaunay_mesh_size_criteria_2<CDT>;
  // The base measures lengths against this bound; rescaled below.
  static constexpr double kBig = 1e100;

 public:
  explicit SizeFieldCriteria(const MeshFixture* a_f)
      : CGAL::Delaunay_mesh_criteria_2<CDT>(0.125), Base(0.125, kBig), m_f(a_f) {}

  class Is_bad : public Base::Is_bad {
   public:
    Is_bad(double a_bound, const MeshFixture* a_f, const CDT::Geom_traits& a_traits)
        : Base::Is_bad(a_bound, kBig, a_traits), m_f(a_f) {}
    using Base::Is_bad::operator();
    CGAL::Mesh_2::Face_badness operator()(const CDT::Face_handle& a_fh, Base::Quality& a_q) const {
      Base::Is_bad::operator()(a_fh, a_q);
      const K::Point_2 &a = a_fh->vertex(0)->point(), &b = a_fh->vertex(1)->point(),
                       &c = a_fh->vertex(2)->point();
      const double h = m_f->SizeAt((a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0);
      a_q.second *= kBig * kBig / (h * h);
      return Base::Is_bad::operator()(a_q);
    }

   private:
    const MeshFixture* m_f;
  };

  Is_bad is_bad_object() const { return Is_bad(this->bound(), m_f, this->traits); }

 private:
  const MeshFixture* m_f;
};

// A point inside a hole: the vertex average (the fixtures' holes are convex).
K::Point_2 InsidePoint(const std::vector<Pt3d>& a_ring) {
  double x = 0, y = 0;
  for (const auto& p : a_ring) x += p.x, y += p.y;
  return K::Point_2(x / a_ring.size(), y / a_ring.size());
}

bool MeshCgal(const MeshFixture& a_f, Mesh& a_mesh) {
  CDT cdt;
  auto addRing = [&](const std::vector<Pt3d>& a_ring) {
    std::vector<CDT::Vertex_handle> vh;
    for (const auto& p : a_ring) vh.push_back(cdt.insert(K::Point_2(p.x, p.y)));
    for (size_t i = 0; i < vh.size(); ++i) cdt.insert_constraint(vh[i], vh[(i + 1) % vh.size()]);
  };
  addRing(a_f.outer);
  std::vector<K::Point_2> seeds;
  for (const auto& h : a_f.holes) {
    addRing(h);
    seeds.push_back(InsidePoint(h));
  }
  CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(), SizeFieldCriteria(&a_f), false);

  std::map<CDT::Vertex_handle, int> index;
  for (auto fit = cdt.finite_faces_begin(); fit != cdt.finite_faces_end(); ++fit) {
    if (!fit->is_in_domain()) continue;
    int ids[3];
    for (int k = 0; k < 3; ++k) {
      auto it = index.find(fit->vertex(k));
      if (it == index.end()) {
        it = index.emplace(fit->vertex(k), static_cast<int>(a_mesh.pts.size())).first;
        const K::Point_2& p = fit->vertex(k)->point();
        a_mesh.pts.emplace_back(p.x(), p.y(), 0.0);
      }
      ids[k] = it->second;
    }
    a_mesh.cells.insert(a_mesh.cells.end(), {5, 3, ids[0], ids[1], ids[2]});
  }
  return !a_mesh.cells.empty();
}

// The share of the triangles with an angle under `a_degrees`.
double ShareOfTrianglesBelow(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_cells,
                             double a_degrees) {
  const double limit = a_degrees * 3.14159265358979323846 / 180.0;
  std::size_t triangles = 0, below = 0;
  for (size_t i = 0; i + 1 < a_cells.size(); i += 2 + static_cast<size_t>(a_cells[i + 1])) {
    if (a_cells[i + 1] != 3) continue;
    ++triangles;
    const int* c = &a_cells[i + 2];
    for (int k = 0; k < 3; ++k) {
      const Pt3d &p = a_pts[c[k]], &a = a_pts[c[(k + 1) % 3]], &b = a_pts[c[(k + 2) % 3]];
      const double ux = a.x - p.x, uy = a.y - p.y, vx = b.x - p.x, vy = b.y - p.y;
      if (std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) < limit) {
        ++below;
        break;
      }
    }
  }
  return triangles ? static_cast<double>(below) / static_cast<double>(triangles) : 0.0;
}

// Runs one mesher in a forked child and collects its result.
RunResult RunInChild(const std::function<bool(Mesh&)>& a_mesher,
                     const std::function<void()>& a_setup, const MeshFixture& a_f) {
  int fds[2];
  RunResult r;
  if (pipe(fds) != 0) return r;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunResult c;
    a_setup();
    {
      std::ofstream reset("/proc/self/clear_refs");
      reset << "5";  // resets the peak resident size to the current one
    }
    const long baseKb = StatusKb("VmRSS:");
    Mesh mesh;
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = false;
    try {
      ok = a_mesher(mesh);
    } catch (...) {
      ok = false;
    }
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    c.peakKb = static_cast<double>(StatusKb("VmHWM:") - baseKb);
    if (ok) {
      const uvo::MeQuality q = uvo::meMeshQuality(mesh.pts, mesh.cells);
      c.ok = 1;
      c.elements = static_cast<double>(q.cells);
      c.minAngle = q.minAngle;
      c.minAngleAway = kyrbench::MinAngleAwayFromSharpCorners(a_f, mesh.pts, mesh.cells);
      c.meanMinAngle = q.meanMinAngle;
      c.shareBelow30 = q.shareBelow30;
      c.shareBelow20 = ShareOfTrianglesBelow(mesh.pts, mesh.cells, 20.0);
      const uvo::MeValidity v =
          uvo::meCheckMesh(mesh.pts, mesh.cells, {uvo::MeRegion{a_f.outer, a_f.holes}});
      c.valid = v.valid;
      std::snprintf(c.problem, sizeof c.problem, "%s", v.problem.c_str());
    }
    if (write(fds[1], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  if (pid > 0) {
    if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = RunResult();
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  kyrbench::CommandLine line;
  std::string error;
  if (!kyrbench::ParseCommandLine(argc, argv, {"--fixtures", "--repeats", "--meshers"}, line,
                                  error) ||
      line.help) {
    if (!line.help) std::fprintf(stderr, "meshing_bench: %s\n", error.c_str());
    std::fprintf(line.help ? stdout : stderr,
                 "usage: meshing_bench [--fixtures folder] [--repeats n] [--meshers a,b,...] "
                 "[polygon file ...]\n");
    return line.help ? 0 : 2;
  }
  const std::string fixtures =
      line.values.count("--fixtures") ? line.values["--fixtures"] : KYR_MESHING_FIXTURES;
  const int repeats =
      line.values.count("--repeats") ? std::max(1, std::atoi(line.values["--repeats"].c_str())) : 1;
  // One log file for every run, not a new randomly named one per child.
  const std::string logPath =
      (std::filesystem::temp_directory_path() / "kyr_meshing_bench.log").string();
  uvo::UvLog::SetFileNameProvider([logPath] { return logPath; });
  std::printf("program log: %s\n", logPath.c_str());

  struct Algo {
    const char* name;
    std::function<bool(const MeshFixture&, Mesh&)> mesh;
    std::function<void()> setup;
  };
  auto gmshSetup = [] {
    gmsh::initialize();
    gmsh::option::setNumber("General.Terminal", 0);
    gmsh::option::setNumber("General.NumThreads", 1);
  };
  const std::vector<Algo> algos = {
      {"kyr", MeshKyr, [] {}},
      {"kyr-paved",
       [](const MeshFixture& f, Mesh& m) {
         return kyrbench::MeshPavedFeaturePolygon(f, m.pts, m.cells);
       },
       [] {}},
      {"gmsh-frontal", [](const MeshFixture& f, Mesh& m) { return MeshGmsh(f, 6, m); }, gmshSetup},
      {"gmsh-delaunay", [](const MeshFixture& f, Mesh& m) { return MeshGmsh(f, 5, m); }, gmshSetup},
      {"cgal", MeshCgal, [] {}},
  };

  // Only the meshers named, in the program's order (all without --meshers).
  std::vector<std::string> chosen;
  if (line.values.count("--meshers")) {
    std::string list = line.values["--meshers"] + ",";
    for (std::size_t pos = 0, comma; (comma = list.find(',', pos)) != std::string::npos;
         pos = comma + 1) {
      if (comma > pos) chosen.push_back(list.substr(pos, comma - pos));
    }
    for (const std::string& name : chosen) {
      if (std::none_of(algos.begin(), algos.end(), [&](const Algo& a) { return name == a.name; })) {
        std::fprintf(stderr, "meshing_bench: unknown mesher %s\n", name.c_str());
        return 2;
      }
    }
  }
  auto wanted = [&chosen](const char* a_name) {
    return chosen.empty() || std::find(chosen.begin(), chosen.end(), a_name) != chosen.end();
  };

  std::printf("%-10s %-14s %9s %11s %9s %8s %8s %8s %9s %8s %8s %5s\n", "fixture", "mesher",
              "elements", "elem/s", "peak MB", "B/elem", "min ang", "min ang*", "mean min", "<30 %",
              "<20 %", "valid");
  int failures = 0;
  for (const kyrbench::FixtureInput& input : kyrbench::FixtureInputs(line.files, fixtures)) {
    const char* name = input.label.c_str();
    MeshFixture f;
    try {
      f = kyrbench::ReadFixture(input.path);
    } catch (const std::exception& e) {
      std::printf("%-10s error: %s\n", name, e.what());
      ++failures;
      continue;
    }
    std::map<std::string, RunResult> results;
    std::vector<const Algo*> running;
    for (const Algo& a : algos) {
      if (!wanted(a.name)) continue;
      if (a.name == std::string("kyr-paved") &&
          kyrbench::PavedPointEstimate(f) > kyrbench::kPavedPointLimit) {
        std::printf(
            "%-10s %-14s left out: about %.1f million points when paved at the boundary "
            "spacing\n",
            name, a.name, kyrbench::PavedPointEstimate(f) / 1e6);
        continue;
      }
      running.push_back(&a);
    }
    // Round after round of every mesher, the best time of each kept.
    for (int rep = 0; rep < repeats; ++rep) {
      for (const Algo* a : running) {
        const RunResult r = RunInChild([&](Mesh& m) { return a->mesh(f, m); }, a->setup, f);
        RunResult& best = results[a->name];
        if (rep == 0 || (r.ok && (!best.ok || r.seconds < best.seconds))) best = r;
      }
    }
    for (const Algo* a : running) {
      const RunResult& best = results[a->name];
      const bool own = std::strncmp(a->name, "kyr", 3) == 0;
      if (own && (!best.ok || !best.valid)) ++failures;
      if (!best.ok) {
        std::printf("%-10s %-14s failed\n", name, a->name);
        continue;
      }
      std::printf("%-10s %-14s %9.0f %11.0f %9.1f %8.0f %8.2f %8.2f %9.2f %8.3f %8.3f %5s\n", name,
                  a->name, best.elements, best.elements / best.seconds, best.peakKb / 1024.0,
                  best.peakKb * 1024.0 / best.elements, best.minAngle, best.minAngleAway,
                  best.meanMinAngle, 100.0 * best.shareBelow30, 100.0 * best.shareBelow20,
                  best.valid ? "yes" : "NO");
      if (!best.valid) std::printf("%-10s %-14s invalid: %s\n", name, a->name, best.problem);
    }
    const RunResult &k = results["kyr"], &g = results["gmsh-frontal"];
    if (k.ok && g.ok)
      std::printf(
          "%-10s kyr / gmsh-frontal: throughput x%.2f (goal >= 4), memory per element "
          "x%.2f (goal <= 0.5)\n",
          name, (k.elements / k.seconds) / (g.elements / g.seconds),
          (k.peakKb / k.elements) / std::max(g.peakKb / g.elements, 1e-12));
  }
  std::printf(
      "min ang*: smallest angle of the triangles that do not touch an input corner "
      "sharper than 60 degrees; angles in degrees, <30 %%: share of triangles with an "
      "angle under 30 degrees (<20 %%: under 20)\n");
  // The built-in fixtures show how the meshers do; only files asked for
  // can fail the run.
  return failures == 0 || line.files.empty() ? 0 : 1;
}
