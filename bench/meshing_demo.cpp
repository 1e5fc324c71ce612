// Meshes polygon files with the multi-polygon mesher and as paved feature
// polygons, writes each mesh as <output folder>/<label>.vtu (paved:
// <label>_paved.vtu, the label being the file's name without its extension)
// and prints its size, angle quality, validity and time.
//
// Usage: meshing_demo [--out folder] [--fixtures folder] [polygon file ...]
// Without polygon files the built-in fixtures of the fixture folder are
// meshed (default: tests/data/meshing of the source tree); the output folder
// defaults to the current one. The exit status is 1 when a polygon file
// given on the command line cannot be read, a mesher fails on it or makes an
// invalid mesh; the built-in fixtures only report. 2 on a bad command line.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/MeMultiPolyMesher.h"
#include "meshing_fixture.h"

#ifndef KYR_MESHING_FIXTURES
#define KYR_MESHING_FIXTURES "tests/data/meshing"
#endif

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  kyrbench::CommandLine line;
  std::string error;
  if (!kyrbench::ParseCommandLine(argc, argv, {"--out", "--fixtures"}, line, error) || line.help) {
    if (!line.help) std::fprintf(stderr, "meshing_demo: %s\n", error.c_str());
    std::fprintf(line.help ? stdout : stderr,
                 "usage: meshing_demo [--out folder] [--fixtures folder] [polygon file ...]\n");
    return line.help ? 0 : 2;
  }
  const fs::path fixtures =
      line.values.count("--fixtures") ? line.values["--fixtures"] : KYR_MESHING_FIXTURES;
  const fs::path output = line.values.count("--out") ? line.values["--out"] : ".";
  try {
    fs::create_directories(output);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "meshing_demo: %s\n", e.what());
    return 2;
  }
  // The mesher's messages go beside the meshes.
  const std::string logPath = (output / "meshing_demo.log").string();
  uvo::UvLog::SetFileNameProvider([logPath] { return logPath; });

  // The multi-polygon mesher, and the same rings as one paved feature
  // polygon through the feature polygon pipeline.
  struct Mesher {
    const char* name;
    bool (*mesh)(const kyrbench::MeshFixture&, std::vector<uvo::Pt3d>&, std::vector<int>&);
  };
  const Mesher meshers[] = {
      {"multi",
       [](const kyrbench::MeshFixture& f, std::vector<uvo::Pt3d>& pts, std::vector<int>& cells) {
         uvo::MeMeshingInput input;
         uvo::MeMeshingPolygon poly(f.outer, f.holes, 1.0, f.sizeFunc, {}, nullptr);
         if (!f.sizeFunc) poly.m_constantSize = f.size;
         input.m_polygons.push_back(poly);
         return uvo::MeMultiPolyMesher::Create()->MeshPolygons(input, pts, cells);
       }},
      {"paved", kyrbench::MeshPavedFeaturePolygon},
  };

  std::printf("%-10s %-6s %9s %9s %9s %9s %10s %8s %9s  %s\n", "fixture", "mesher", "nodes",
              "elements", "min ang", "min ang*", "mean min", "<30 %", "time s", "valid");
  int failures = 0;
  for (const kyrbench::FixtureInput& input :
       kyrbench::FixtureInputs(line.files, fixtures.string())) {
    const char* name = input.label.c_str();
    kyrbench::MeshFixture f;
    try {
      f = kyrbench::ReadFixture(input.path);
    } catch (const std::exception& e) {
      std::printf("%-10s error: %s\n", name, e.what());
      ++failures;
      continue;
    }
    for (const Mesher& m : meshers) {
      if (m.mesh == kyrbench::MeshPavedFeaturePolygon &&
          kyrbench::PavedPointEstimate(f) > kyrbench::kPavedPointLimit) {
        std::printf(
            "%-10s %-6s left out: about %.1f million points when paved at the boundary "
            "spacing\n",
            name, m.name, kyrbench::PavedPointEstimate(f) / 1e6);
        continue;
      }
      try {
        std::vector<uvo::Pt3d> pts;
        std::vector<int> cells;
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = m.mesh(f, pts, cells);
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) {
          std::printf("%-10s %-6s meshing failed (see the program log)\n", name, m.name);
          ++failures;
          continue;
        }
        const uvo::MeQuality q = uvo::meMeshQuality(pts, cells);
        const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {uvo::MeRegion{f.outer, f.holes}});
        const std::string file = input.label + (m.name == std::string("multi") ? "" : "_paved");
        kyrbench::WriteVtu((output / (file + ".vtu")).string(), pts, cells);
        std::printf("%-10s %-6s %9zu %9zu %9.2f %9.2f %10.2f %8.3f %9.3f  %s\n", name, m.name,
                    pts.size(), q.cells, q.minAngle,
                    kyrbench::MinAngleAwayFromSharpCorners(f, pts, cells), q.meanMinAngle,
                    100.0 * q.shareBelow30, secs, v.valid ? "yes" : ("NO: " + v.problem).c_str());
        if (!v.valid) ++failures;
      } catch (const std::exception& e) {
        std::printf("%-10s %-6s error: %s\n", name, m.name, e.what());
        ++failures;
      }
    }
  }
  std::printf(
      "angles in degrees; min ang*: away from input corners sharper than 60 degrees; "
      "mean min: mean of each triangle's smallest angle; <30 %%: share of triangles with "
      "an angle under 30 degrees\n");
  std::printf("meshes and the program log are in %s\n", output.string().c_str());
  // The built-in fixtures show how the meshers do; only files asked for
  // can fail the run.
  return failures == 0 || line.files.empty() ? 0 : 1;
}
