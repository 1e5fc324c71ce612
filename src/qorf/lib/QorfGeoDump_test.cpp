// The geometry groups as an independent reader (h5dump) sees them: types, shapes, chunking,
// compression and fill values of what the library writes.

#include <gtest/gtest.h>
#include <hdf5.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qorf/lib/QorfCoordinates.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfGrids.h"
#include "qorf/lib/QorfMeshes.h"
#include "qorf/lib/QorfPaths.h"
#include "qorf/lib/QorfXSections.h"

namespace {

namespace fs = std::filesystem;

struct DumpCase {
  const char* name;
  const char* path;
  bool attribute;
  std::vector<std::string> lines;  // each must appear, trimmed, in the dump
};

void PrintTo(const DumpCase& r, std::ostream* os) { *os << r.name; }

class QorfGeoDumpTest : public ::testing::TestWithParam<DumpCase> {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = ::testing::TempDir() + "kyr_qorf_geo_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/geo.h5";
    WriteFile(file_);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static void WriteFile(const std::string& a_Path) {
    hid_t file = -1, mesh = -1, grid = -1, coords = -1, set = -1, paths = -1;
    ASSERT_GT(xfCreateFile(a_Path.c_str(), &file, false), 0);

    ASSERT_GT(xfCreateMeshGroup(file, "Mesh", &mesh), 0);
    const int n = 5000;
    std::vector<double> x(n), y(n), z(n);
    std::vector<int> types(n, 5), ids(static_cast<size_t>(n) * 4, 1);
    for (int i = 0; i < n; ++i) x[i] = y[i] = z[i] = i;
    ASSERT_GE(xfSetNumberOfNodes(mesh, n), 0);
    ASSERT_GE(xfSetNumberOfElements(mesh, n), 0);
    ASSERT_GE(xfWriteXNodeLocations(mesh, n, x.data(), 6), 0);
    ASSERT_GE(xfWriteYNodeLocations(mesh, n, y.data()), 0);
    ASSERT_GE(xfWriteZNodeLocations(mesh, n, z.data()), 0);
    ASSERT_GE(xfWriteElemTypes(mesh, n, types.data(), 6), 0);
    ASSERT_GE(xfWriteElemNodeIds(mesh, n, 4, ids.data(), 6), 0);

    ASSERT_GT(xfCreateGridGroup(file, "Grid", &grid), 0);
    const double ci[3] = {0, 1, 2};
    ASSERT_GE(xfSetOrigin(grid, 1, 2, 3), 0);
    ASSERT_GE(xfSetGridCoordsI(grid, 3, ci), 0);

    ASSERT_EQ(xfCreateCoordinateGroup(file, &coords), 1);
    ASSERT_GE(xfSetWKT(coords, "LOCAL_CS[\"x\"]"), 0);

    ASSERT_GT(xfCreateCrossSectionGroup(file, "XSecs", &set), 0);
    ASSERT_GE(xfSetNumberOfXSecs(set, 3, -1), 0);
    std::vector<char> names(3 * 21, '\0');
    ASSERT_GE(xfWriteXSecStringField(set, XfXsField::CsName, 0, 3, 20, names.data()), 0);

    ASSERT_GE(xfCreateGeometricPathGroup(file, "Paths", "guid", 2, &paths, -999.0), 0);
    const double locs[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_GE(xfWriteParticleTimestep(paths, 3, 0.0, 2, locs), 0);
    ASSERT_GE(xfWriteParticleTimestep(paths, 3, 1.0, 2, locs), 0);

    for (hid_t g : {mesh, grid, coords, set, paths}) H5Gclose(g);
    xfCloseFile(file);
  }

  static std::vector<std::string> Dump(const DumpCase& a_Case) {
    const std::string command = std::string("h5dump -H -p ") + (a_Case.attribute ? "-a" : "-d") +
                                " '" + a_Case.path + "' '" + file_ + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::vector<std::string> lines;
    if (!pipe) return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
      std::string line(buffer);
      const auto first = line.find_first_not_of(" \t");
      const auto last = line.find_last_not_of(" \t\r\n");
      lines.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
    }
    return lines;
  }

  static std::string dir_;
  static std::string file_;
};

std::string QorfGeoDumpTest::dir_;
std::string QorfGeoDumpTest::file_;

TEST_P(QorfGeoDumpTest, ShowsTheLayout) {
  if (std::system("h5dump --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "h5dump missing";
  const std::vector<std::string> dump = Dump(GetParam());
  std::ostringstream all;
  for (const auto& l : dump) all << l << "\n";
  for (const std::string& expected : GetParam().lines) {
    EXPECT_NE(std::find(dump.begin(), dump.end(), expected), dump.end())
        << "missing \"" << expected << "\" in:\n"
        << all.str();
  }
}

const std::string kF64 = "DATATYPE  H5T_IEEE_F64LE";
const std::string kI32 = "DATATYPE  H5T_STD_I32LE";

INSTANTIATE_TEST_SUITE_P(
    Geometry, QorfGeoDumpTest,
    ::testing::Values(
        DumpCase{"MeshGroupType",
                 "/Mesh/Grouptype",
                 true,
                 {"STRSIZE 5;", "STRPAD H5T_STR_NULLTERM;", "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }"}},
        DumpCase{"NumNodes",
                 "/Mesh/Nodes/NumNodes",
                 true,
                 {kI32, "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }"}},
        DumpCase{"NodeLocs",
                 "/Mesh/Nodes/NodeLocs",
                 false,
                 {kF64, "DATASPACE  SIMPLE { ( 5000, 3 ) / ( 5000, 3 ) }", "CHUNKED ( 1000, 3 )",
                  "COMPRESSION DEFLATE { LEVEL 6 }"}},
        DumpCase{"Types",
                 "/Mesh/Elements/Types",
                 false,
                 {kI32, "DATASPACE  SIMPLE { ( 5000 ) / ( 5000 ) }", "CHUNKED ( 1000 )",
                  "COMPRESSION DEFLATE { LEVEL 6 }"}},
        DumpCase{"Nodeids",
                 "/Mesh/Elements/Nodeids",
                 false,
                 {kI32, "DATASPACE  SIMPLE { ( 5000, 4 ) / ( 5000, 4 ) }", "CHUNKED ( 1000, 4 )",
                  "COMPRESSION DEFLATE { LEVEL 6 }"}},
        DumpCase{"GridOrigin", "/Grid/Origin", true, {kF64, "DATASPACE  SIMPLE { ( 3 ) / ( 3 ) }"}},
        DumpCase{"CoordsI",
                 "/Grid/CoordsI",
                 false,
                 {kF64, "DATASPACE  SIMPLE { ( 3 ) / ( 3 ) }", "CONTIGUOUS"}},
        DumpCase{"CoordinatesVersion", "/Coordinates/Version", true, {kI32}},
        DumpCase{"Wkt", "/Coordinates/WKT", true, {"STRSIZE 14;", "STRPAD H5T_STR_NULLTERM;"}},
        DumpCase{"XsecCount",
                 "/XSecs/XSECS/XSECS",
                 false,
                 {kI32, "DATASPACE  SIMPLE { ( 1 ) / ( 1 ) }", "CONTIGUOUS"}},
        DumpCase{"CsName",
                 "/XSecs/XSECS/CS Name",
                 false,
                 {"STRSIZE 21;", "STRPAD H5T_STR_NULLTERM;", "CHUNKED ( 3 )",
                  "COMPRESSION DEFLATE { LEVEL 9 }"}},
        DumpCase{"PathTimes",
                 "/Paths/Times",
                 false,
                 {kF64, "DATASPACE  SIMPLE { ( 2 ) / ( H5S_UNLIMITED ) }", "CHUNKED ( 10 )",
                  "COMPRESSION DEFLATE { LEVEL 2 }"}},
        DumpCase{"PathLocations",
                 "/Paths/Locations",
                 false,
                 {kF64, "DATASPACE  SIMPLE { ( 2, 2, 3 ) / ( H5S_UNLIMITED, H5S_UNLIMITED, 3 ) }",
                  "CHUNKED ( 1, 20, 3 )", "COMPRESSION DEFLATE { LEVEL 2 }", "VALUE  -999"}},
        DumpCase{
            "PathMins", "/Paths/GeompathMins", true, {kF64, "DATASPACE  SIMPLE { ( 3 ) / ( 3 ) }"}},
        DumpCase{"PathCompression", "/Paths/GeompathCompression", true, {kI32}}),
    [](const ::testing::TestParamInfo<DumpCase>& info) { return std::string(info.param.name); });

}  // namespace
