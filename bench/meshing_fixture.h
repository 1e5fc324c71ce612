#pragma once
// Polygon fixtures of the meshing demonstration and benchmark (format in
// tests/data/meshing/make_fixtures.py), their size functions, the respacing
// of their rings to the target size (every mesher gets the same rings), the
// meshing of a fixture as one paved feature polygon, and a VTU writer for the
// meshes made from them.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geom/interp/InterpLinear.h"
#include "geom/primitives/Pt3.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "geom/tin/TrTriangulatorTin.h"
#include "interp/base/EInterpolate.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingLoops.h"

namespace kyrbench {

struct MeshFixture {
  std::string name;
  double size = -1.0;                         // constant size, or -1
  std::vector<uvo::Pt3d> sizePts;             // x, y, size; empty for a constant size
  std::vector<uvo::Pt3d> outer;               // clockwise
  std::vector<std::vector<uvo::Pt3d>> holes;  // counter-clockwise
  BSHP<uvo::InterpBase> sizeFunc;             // linear over sizePts, or null

  double SizeAt(double a_x, double a_y) const {
    return sizeFunc ? sizeFunc->InterpolateToPoint(uvo::Pt3d(a_x, a_y, 0.0)) : size;
  }
};

inline BSHP<uvo::InterpBase> MakeSizeFunction(const std::vector<uvo::Pt3d>& a_pts) {
  auto pts = std::make_shared<std::vector<uvo::Pt3d>>(a_pts);
  auto tris = std::make_shared<std::vector<int>>();
  uvo::TrTriangulatorPoints tri(*pts, *tris);
  if (!tri.Triangulate()) throw std::runtime_error("size points cannot be triangulated");
  auto scalars = std::make_shared<std::vector<float>>();
  for (const auto& p : a_pts) scalars->push_back(static_cast<float>(p.z));
  BSHP<uvo::InterpLinear> interp = uvo::InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  interp->SetScalars(scalars);
  return interp;
}

// Splits every edge of a closed ring so that its pieces follow the size
// function: the number of pieces is the edge's integral of 1 / size,
// rounded, and the points sit at equal shares of that integral. Corners stay
// where they are. Meshers keep the boundary points they are given, so the
// boundary is respaced before meshing, as the application does for arcs.
inline std::vector<uvo::Pt3d> RespaceRing(const MeshFixture& a_f,
                                          const std::vector<uvo::Pt3d>& a_ring) {
  const int kSamples = 16;
  std::vector<uvo::Pt3d> out;
  for (size_t i = 0; i < a_ring.size(); ++i) {
    const uvo::Pt3d& a = a_ring[i];
    const uvo::Pt3d& b = a_ring[(i + 1) % a_ring.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    std::vector<double> cum(kSamples + 1, 0.0);  // integral of 1 / size up to sample s
    for (int s = 0; s < kSamples; ++s) {
      const double t = (s + 0.5) / kSamples;
      const double h = a_f.SizeAt(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
      cum[s + 1] = cum[s] + len / kSamples / std::max(h, 1e-12);
    }
    const int n = std::max(1, static_cast<int>(std::lround(cum[kSamples])));
    out.push_back(a);
    int s = 0;
    for (int k = 1; k < n; ++k) {
      const double target = cum[kSamples] * k / n;
      while (s < kSamples - 1 && cum[s + 1] < target) ++s;
      const double t = (s + (target - cum[s]) / (cum[s + 1] - cum[s])) / kSamples;
      out.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
    }
  }
  return out;
}

inline MeshFixture ReadFixture(const std::string& a_path) {
  std::ifstream in(a_path);
  if (!in) throw std::runtime_error("cannot open " + a_path);
  MeshFixture f;
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& a_what) {
    throw std::runtime_error(a_what + " at line " + std::to_string(lineNo) + " of " + a_path);
  };
  auto readPts = [&](int a_n, std::vector<uvo::Pt3d>& a_out) {
    for (int i = 0; i < a_n; ++i) {
      if (!std::getline(in, line)) fail("premature end of file");
      ++lineNo;
      std::istringstream ls(line);
      ls.imbue(std::locale::classic());
      uvo::Pt3d p;
      if (!(ls >> p.x >> p.y >> p.z)) fail("bad point");
      a_out.push_back(p);
    }
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    ls.imbue(std::locale::classic());
    std::string tag;
    ls >> tag;
    int n = 0;
    if (tag == "name") {
      ls >> f.name;
    } else if (tag == "size") {
      if (!(ls >> f.size) || !(f.size > 0)) fail("bad size");
    } else if (tag == "sizepoints" || tag == "outer" || tag == "hole") {
      if (!(ls >> n) || n < 1) fail("bad count");
      if (tag == "sizepoints") {
        readPts(n, f.sizePts);
      } else if (tag == "outer") {
        readPts(n, f.outer);
      } else {
        f.holes.emplace_back();
        readPts(n, f.holes.back());
      }
    } else {
      fail("unknown tag '" + tag + "'");
    }
  }
  if (f.outer.size() < 3) fail("no outer polygon");
  if (f.sizePts.empty() && f.size <= 0) fail("no size");
  if (!f.sizePts.empty()) f.sizeFunc = MakeSizeFunction(f.sizePts);
  f.outer = RespaceRing(f, f.outer);
  for (auto& h : f.holes) h = RespaceRing(f, h);
  return f;
}

// Writes points and a cell stream (5 = triangle, 9 = quadrilateral) as an
// ASCII VTK unstructured grid.
inline void WriteVtu(const std::string& a_path, const std::vector<uvo::Pt3d>& a_pts,
                     const std::vector<int>& a_cells) {
  std::ofstream os(a_path);
  if (!os) throw std::runtime_error("cannot write " + a_path);
  os.imbue(std::locale::classic());
  os.precision(17);
  std::vector<int> conn, offsets, types;
  for (size_t i = 0; i + 1 < a_cells.size();) {
    const int type = a_cells[i], n = a_cells[i + 1];
    types.push_back(type);
    conn.insert(conn.end(), a_cells.begin() + i + 2, a_cells.begin() + i + 2 + n);
    offsets.push_back(static_cast<int>(conn.size()));
    i += 2 + n;
  }
  os << "<?xml version=\"1.0\"?>\n<VTKFile type=\"UnstructuredGrid\" version=\"0.1\">\n"
     << "<UnstructuredGrid><Piece NumberOfPoints=\"" << a_pts.size() << "\" NumberOfCells=\""
     << types.size() << "\">\n<Points><DataArray type=\"Float64\" NumberOfComponents=\"3\" "
     << "format=\"ascii\">\n";
  for (const auto& p : a_pts) os << p.x << ' ' << p.y << ' ' << p.z << '\n';
  os << "</DataArray></Points>\n<Cells>\n<DataArray type=\"Int64\" Name=\"connectivity\" "
     << "format=\"ascii\">\n";
  for (int c : conn) os << c << '\n';
  os << "</DataArray>\n<DataArray type=\"Int64\" Name=\"offsets\" format=\"ascii\">\n";
  for (int o : offsets) os << o << '\n';
  os << "</DataArray>\n<DataArray type=\"UInt8\" Name=\"types\" format=\"ascii\">\n";
  for (int t : types) os << t << '\n';
  os << "</DataArray>\n</Cells>\n</Piece></UnstructuredGrid>\n</VTKFile>\n";
}

// The smallest triangle angle (degrees) over the triangles that do not touch
// a sharp input corner: a ring vertex whose angle inside the region is below
// 60 degrees, where no mesher can be expected to keep 30 degrees. 180 when
// there is no such triangle.
inline double MinAngleAwayFromSharpCorners(const MeshFixture& a_f,
                                           const std::vector<uvo::Pt3d>& a_pts,
                                           const std::vector<int>& a_cells) {
  const double toDeg = 180.0 / 3.14159265358979323846;
  struct Hash {
    size_t operator()(const std::pair<double, double>& a_p) const {
      return std::hash<double>()(a_p.first) * 31 + std::hash<double>()(a_p.second);
    }
  };
  std::unordered_set<std::pair<double, double>, Hash> sharp;
  auto addRing = [&](const std::vector<uvo::Pt3d>& a_ring) {
    const size_t n = a_ring.size();
    for (size_t i = 0; i < n; ++i) {
      const uvo::Pt3d &prev = a_ring[(i + n - 1) % n], &p = a_ring[i], &next = a_ring[(i + 1) % n];
      // The region lies to the right of travel (clockwise outer rings,
      // counter-clockwise holes): its angle at p runs from next round to prev.
      const double ax = next.x - p.x, ay = next.y - p.y, bx = prev.x - p.x, by = prev.y - p.y;
      double ang = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * toDeg;
      if (ang < 0) ang += 360.0;
      if (ang < 60.0) sharp.insert({p.x, p.y});
    }
  };
  addRing(a_f.outer);
  for (const auto& h : a_f.holes) addRing(h);
  double minAng = 180.0;
  for (size_t i = 0; i + 1 < a_cells.size(); i += 2 + static_cast<size_t>(a_cells[i + 1])) {
    if (a_cells[i + 1] != 3) continue;
    const int* c = &a_cells[i + 2];
    bool touches = false;
    for (int k = 0; k < 3; ++k) touches = touches || sharp.count({a_pts[c[k]].x, a_pts[c[k]].y});
    if (touches) continue;
    for (int k = 0; k < 3; ++k) {
      const uvo::Pt3d &p = a_pts[c[k]], &a = a_pts[c[(k + 1) % 3]], &b = a_pts[c[(k + 2) % 3]];
      const double ux = a.x - p.x, uy = a.y - p.y, vx = b.x - p.x, vy = b.y - p.y;
      minAng =
          std::min(minAng, std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) * toDeg);
    }
  }
  return minAng;
}

// Paving sizes a polygon of meshing type 2 from its boundary spacing, so a
// large domain drawn with a fine coast is paved at the coast's spacing
// everywhere. The number of paving points that gives, roughly: the area over
// the area of one node of an equilateral mesh at the mean boundary spacing.
// Fixtures with size points are paved with their size field (meshing type
// 3), which this estimate does not describe: 0 for them.
inline double PavedPointEstimate(const MeshFixture& a_f) {
  if (!a_f.sizePts.empty()) return 0.0;
  auto ringArea = [](const std::vector<uvo::Pt3d>& r) {
    double a = 0.0;
    for (size_t i = 0; i < r.size(); ++i) {
      const uvo::Pt3d& p = r[i];
      const uvo::Pt3d& q = r[(i + 1) % r.size()];
      a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2.0;
  };
  double area = ringArea(a_f.outer), length = 0.0;
  size_t segments = 0;
  auto addRing = [&](const std::vector<uvo::Pt3d>& r) {
    for (size_t i = 0; i < r.size(); ++i) {
      const uvo::Pt3d& q = r[(i + 1) % r.size()];
      length += std::hypot(q.x - r[i].x, q.y - r[i].y);
    }
    segments += r.size();
  };
  addRing(a_f.outer);
  for (const auto& h : a_f.holes) {
    area -= ringArea(h);
    addRing(h);
  }
  const double h = segments ? length / segments : 0.0;
  return h > 0.0 ? area / (0.866 * h * h) : 0.0;
}

// Paved rows leave out fixtures whose paving at the boundary spacing would
// make more points than this (their size dataset is not set up here).
inline constexpr double kPavedPointLimit = 2.0e6;

// The size points of a fixture as a size dataset: a triangulated scatter set
// and one dataset with a value per vertex.
struct PavingSizeSource {
  std::shared_ptr<scatterrec> scatter;
  std::shared_ptr<EInterpDataset> dataset;
};

inline PavingSizeSource MakePavingSizeSource(const std::vector<uvo::Pt3d>& a_sizePts) {
  PavingSizeSource source;
  source.scatter = std::make_shared<scatterrec>();
  for (const uvo::Pt3d& p : a_sizePts) {
    vertexrec* v = nullptr;
    source.scatter->vertices.NewVertex(v);
    if (!v) throw std::runtime_error("out of memory for the size points");
    v->x = p.x;
    v->y = p.y;
    v->z = p.z;  // the size, read back into the dataset below
  }
  uvo::TrTriangulatorTin tin(&source.scatter->vertices, &source.scatter->triangles);
  if (!tin.Triangulate() || source.scatter->triangles.count == 0)
    throw std::runtime_error("size points cannot be triangulated");
  source.dataset = std::make_shared<EInterpDataset>();
  source.dataset->name = "size";
  source.dataset->times = {0.0};
  source.dataset->values.assign(
      1, std::vector<double>(static_cast<std::size_t>(source.scatter->vertices.count), 0.0));
  for (const vertexrec* v = source.scatter->vertices.head; v; v = v->next) {
    source.dataset->values[0].at(static_cast<std::size_t>(v->id - 1)) = v->z;
  }
  return source;
}

// Meshes the fixture as one paved feature polygon through the feature
// polygon pipeline and gives the work mesh as points and a cell stream.
// With size points the polygon is of meshing type 3 (sizes from the size
// points as a size dataset), otherwise of type 2 (sizes from the spacing of
// its respaced rings).
inline bool MeshPavedFeaturePolygon(const MeshFixture& a_f, std::vector<uvo::Pt3d>& a_pts,
                                    std::vector<int>& a_cells) {
  struct PavedGetter : uvo::meshing::MeshParameterGetter {
    uvo::meshing::MeshPolyParameters params;
    uvo::meshing::MeshNodeParameters* NodeParameters(uvo::coveragerec*, uvo::fpointrec*) override {
      return nullptr;
    }
    uvo::meshing::MeshArcParameters* ArcParameters(uvo::coveragerec*, uvo::farcrec*) override {
      return nullptr;
    }
    uvo::meshing::MeshPolyParameters* PolyParameters(uvo::coveragerec*, uvo::fpolyrec*) override {
      return &params;
    }
  };
  const bool sized = !a_f.sizePts.empty();
  // The size options hold their source weakly; this keeps it alive.
  PavingSizeSource source;
  uvo::meshing::MeshSizeOptions sizeOptions;
  double dataMin = 0.0, dataMax = 0.0;
  if (sized) {
    source = MakePavingSizeSource(a_f.sizePts);
    source.dataset->ValueRange(dataMin, dataMax);
    sizeOptions.interpolation.SetSource(source.scatter, source.dataset);
    // The size points cover the fixture; outside them, the largest size.
    sizeOptions.interpolation.SetExtrapolationValue(dataMax);
  }
  auto getter = std::make_shared<PavedGetter>();
  getter->params.meshingType = sized ? 3 : 2;
  getter->params.bias = 1.0;
  const auto previous = meshSetParameterGetter(getter);
  // The polygon lives in a map coverage of its own (one closed arc per
  // ring), which paving works on as the active coverage.
  uvo::coveragerec cov;
  auto ringArc = [&cov](const std::vector<uvo::Pt3d>& ring) {
    uvo::fpointrec* node = nullptr;
    uvo::feNewFeaturePointRef(&cov, node, 'n', ring.front());
    uvo::farcrec* arc = uvo::feNewFeatureArc(&cov, node, node);
    fvertexrec* last = nullptr;
    for (std::size_t i = 1; i < ring.size(); ++i) uvo::feInsertVertex(&cov, arc, last, ring[i]);
    return arc;
  };
  auto* poly = new uvo::fpolyrec;
  poly->id = 1;
  poly->coverage = &cov;
  cov.polygons.first = cov.polygons.last = poly;
  cov.polygons.count = 1;
  fpolyholerec** tail = &poly->holes;
  std::vector<std::vector<uvo::Pt3d>> rings{a_f.outer};
  rings.insert(rings.end(), a_f.holes.begin(), a_f.holes.end());
  for (std::size_t r = 0; r < rings.size(); ++r) {
    uvo::farcrec* arc = ringArc(rings[r]);
    farcsiderec* loop = &arc->sides[0];
    loop->polygon = poly;
    loop->reversed = 0;
    loop->next = loop;
    if (r == 0) {
      poly->outer = loop;
    } else {
      *tail = new fpolyholerec{loop, nullptr};
      tail = &(*tail)->next;
    }
  }
  if (sized) {
    uvo::meshing::meshSetSizeOptionsGetter(
        [&sizeOptions](uvo::coveragerec*, uvo::fpolyrec*) { return &sizeOptions; });
  }
  uvo::feSetActiveCoverage(&cov);
  meshrec& mesh = meshGetWorkMesh();
  mesh.elements.Clear();
  mesh.nodes.Clear(true);
  const bool ok = myiMeshPolygon(poly, -1.0, 0, nullptr);
  myiResetPipeline();
  if (sized) uvo::meshing::meshSetSizeOptionsGetter(nullptr);
  uvo::feSetActiveCoverage(nullptr);
  meshSetParameterGetter(previous);
  a_pts.clear();
  a_cells.clear();
  if (!ok) return false;
  std::unordered_map<const noderec*, int> index;
  for (const noderec* n = mesh.nodes.first; n; n = n->next) {
    index[n] = static_cast<int>(a_pts.size());
    a_pts.emplace_back(n->x, n->y, n->z);
  }
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    a_cells.push_back(n == 3 ? 5 : 9);
    a_cells.push_back(n);
    for (int k = 0; k < n; ++k) a_cells.push_back(index[e->nodes[k]]);
  }
  return true;
}

inline const char* kFixtureNames[] = {"square",  "lshape",    "twoholes",
                                      "channel", "coastline", "thinbend"};

// One polygon file to mesh and the name its results go by.
struct FixtureInput {
  std::string path;
  std::string label;  // the file's name without its extension, made unique
};

// The polygon files given (a folder gives its .txt files, in name order),
// or the built-in fixtures of `a_folder` when none is. Each is labelled by
// its file name without the extension; a name met again gets "_2", "_3",
// ... so that no output overwrites another.
inline std::vector<FixtureInput> FixtureInputs(const std::vector<std::string>& a_files,
                                               const std::string& a_folder) {
  std::vector<std::string> paths;
  for (const std::string& file : a_files) {
    std::error_code ec;
    if (!std::filesystem::is_directory(file, ec)) {
      paths.push_back(file);
      continue;
    }
    std::vector<std::string> inFolder;
    for (const auto& entry : std::filesystem::directory_iterator(file, ec)) {
      if (entry.is_regular_file(ec) && entry.path().extension() == ".txt")
        inFolder.push_back(entry.path().string());
    }
    std::sort(inFolder.begin(), inFolder.end());
    // A folder without polygon files stays in the list, to fail when read.
    if (inFolder.empty()) inFolder.push_back(file);
    paths.insert(paths.end(), inFolder.begin(), inFolder.end());
  }
  if (a_files.empty()) {
    for (const char* name : kFixtureNames) paths.push_back(a_folder + "/" + name + ".txt");
  }
  std::vector<FixtureInput> inputs;
  std::unordered_set<std::string> taken;
  for (const std::string& path : paths) {
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem.empty()) stem = "polygon";
    std::string label = stem;
    for (int n = 2; taken.count(label); ++n) label = stem + "_" + std::to_string(n);
    taken.insert(label);
    inputs.push_back({path, label});
  }
  return inputs;
}

// A command line of options with a value ("--name value" or "--name=value",
// only the names in `a_valued`), "-h" / "--help", and polygon files; "--"
// ends the options. False with `a_error` set on an unknown option or a
// missing value.
struct CommandLine {
  std::unordered_map<std::string, std::string> values;
  std::vector<std::string> files;
  bool help = false;
};

inline bool ParseCommandLine(int a_argc, char** a_argv, const std::vector<std::string>& a_valued,
                             CommandLine& a_line, std::string& a_error) {
  bool options = true;
  for (int i = 1; i < a_argc; ++i) {
    const std::string arg = a_argv[i];
    if (!options || arg.size() < 2 || arg[0] != '-') {
      a_line.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options = false;
    } else if (arg == "-h" || arg == "--help") {
      a_line.help = true;
    } else {
      const std::size_t eq = arg.find('=');
      const std::string name = arg.substr(0, eq);
      if (std::find(a_valued.begin(), a_valued.end(), name) == a_valued.end()) {
        a_error = "unknown option " + name;
        return false;
      }
      if (eq != std::string::npos) {
        a_line.values[name] = arg.substr(eq + 1);
      } else if (i + 1 < a_argc) {
        a_line.values[name] = a_argv[++i];
      } else {
        a_error = "option " + name + " needs a value";
        return false;
      }
    }
  }
  return true;
}

}  // namespace kyrbench
