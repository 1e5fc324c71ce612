#include "geom/mesh/MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom/primitives/geoms.h"

namespace uvo {
namespace {

// 3 x 3 unit squares, each split into two counter-clockwise triangles.
struct GridMesh {
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  GridMesh(bool a_skipCentre) {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) pts.emplace_back(i, j, 0.0);
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (a_skipCentre && i == 1 && j == 1) continue;
        const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
        cells.insert(cells.end(), {5, 3, a, b, c, 5, 3, a, c, d});
      }
    }
  }
};

std::vector<Pt3d> Ring(std::vector<Pt3d> a_corners) {
  std::vector<Pt3d> r;
  for (std::size_t i = 0; i < a_corners.size(); ++i) {
    const Pt3d a = a_corners[i], b = a_corners[(i + 1) % a_corners.size()];
    const int n = static_cast<int>(std::lround(gmDistance2D(a, b)));
    for (int k = 0; k < n; ++k) r.push_back(a + (b - a) * (static_cast<double>(k) / n));
  }
  return r;
}

MeRegion Square() { return {Ring({{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}}), {}}; }
MeRegion SquareWithHole() {
  MeRegion r = Square();
  r.holes.push_back({{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}});
  return r;
}

struct ValidityCase {
  const char* name;
  bool hole;        // the region has the centre square as a hole
  bool skipCentre;  // the mesh leaves the centre square out
  void (*corrupt)(GridMesh&);
  const char* problem;  // part of the expected problem; empty when valid
};

void PrintTo(const ValidityCase& row, std::ostream* os) { *os << row.name; }

class MeshCheckTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(MeshCheckTest, FindsTheFault) {
  const ValidityCase& c = GetParam();
  GridMesh m(c.skipCentre);
  if (c.corrupt) c.corrupt(m);
  const MeValidity v = meCheckMesh(m.pts, m.cells, {c.hole ? SquareWithHole() : Square()});
  if (*c.problem) {
    EXPECT_FALSE(v.valid);
    EXPECT_NE(v.problem.find(c.problem), std::string::npos) << v.problem;
  } else {
    EXPECT_TRUE(v.valid) << v.problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshCheckTest,
    ::testing::Values(
        ValidityCase{"Valid", false, false, nullptr, ""},
        ValidityCase{"ValidWithHole", true, true, nullptr, ""},
        ValidityCase{"Inverted", false, false,
                     [](GridMesh& m) { std::swap(m.cells[3], m.cells[4]); }, "inverted"},
        ValidityCase{"Folded", false, false, [](GridMesh& m) { m.pts[5] = Pt3d(2.5, 2.5, 0); },
                     "inverted"},
        ValidityCase{"DuplicateNode", false, false,
                     [](GridMesh& m) {
                       m.pts.push_back(m.pts[5]);
                       m.cells[2] = static_cast<int>(m.pts.size()) - 1;
                     },
                     "coincide"},
        ValidityCase{"Overlap", false, false,
                     [](GridMesh& m) {
                       m.cells.insert(m.cells.end(), {5, 3, 1, 5, 0});
                     },
                     "used twice"},
        ValidityCase{"CellInHole", true, false, nullptr, "in a hole"},
        ValidityCase{"Gap", false, false,
                     [](GridMesh& m) { m.cells.erase(m.cells.begin() + 40, m.cells.begin() + 45); },
                     "boundary edge"},
        ValidityCase{"NodeOutside", false, false, [](GridMesh& m) { m.pts.emplace_back(9, 9, 0); },
                     "node 16 lies outside"},
        ValidityCase{"BoundaryVertexMissing", false, false,
                     [](GridMesh& m) {
                       // Node 1 moves inside: the ring vertex (1, 0) is no node.
                       m.pts[1] = Pt3d(1.0, 0.2, 0);
                     },
                     "boundary edge"},
        ValidityCase{"TruncatedStream", false, false, [](GridMesh& m) { m.cells.pop_back(); },
                     "ends inside a cell"},
        ValidityCase{"UnknownCellType", false, false, [](GridMesh& m) { m.cells[0] = 7; },
                     "cell of type 7"},
        ValidityCase{"IndexOutOfRange", false, false, [](GridMesh& m) { m.cells[2] = 16; },
                     "out of range"},
        ValidityCase{"RepeatedPoint", false, false, [](GridMesh& m) { m.cells[3] = m.cells[2]; },
                     "repeats a point"},
        ValidityCase{"NodeInHole", true, true, [](GridMesh& m) { m.pts.emplace_back(1.5, 1.5, 0); },
                     "node 16 lies outside the polygons or in a hole"},
        ValidityCase{"Empty", false, false, [](GridMesh& m) { m.cells.clear(); }, "no cells"},
        ValidityCase{"HoleVertexMissing", true, true,
                     [](GridMesh& m) {
                       // The hole's corner (2, 2) moves off the ring: its edges no
                       // longer lie on the hole and the vertex is no node.
                       m.pts[10] = Pt3d(2.2, 2.2, 0);
                     },
                     "boundary edge"}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

TEST(MeshCheck, TrianglesBecomeACellStream) {
  EXPECT_EQ(meTrianglesToCells({0, 1, 2, 2, 1, 3, 9}),
            (std::vector<int>{5, 3, 0, 1, 2, 5, 3, 2, 1, 3}));
  std::vector<std::vector<int>> cells;
  std::string problem;
  ASSERT_TRUE(meCellsFromStream({5, 3, 0, 1, 2, 9, 4, 0, 1, 3, 2}, 4, cells, problem)) << problem;
  EXPECT_EQ(cells, (std::vector<std::vector<int>>{{0, 1, 2}, {0, 1, 3, 2}}));
}

TEST(MeshQuality, AnglesOfRightTriangles) {
  GridMesh m(false);
  const MeQuality q = meMeshQuality(m.pts, m.cells);
  EXPECT_EQ(q.cells, 18u);
  EXPECT_NEAR(q.minAngle, 45.0, 1e-9);
  EXPECT_NEAR(q.meanMinAngle, 45.0, 1e-9);
  EXPECT_EQ(q.shareBelow30, 0.0);
}

}  // namespace
}  // namespace uvo
