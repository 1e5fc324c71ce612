#include "geom/grid/QuadTreeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geom/grid/GridGeometry.h"
#include "geom/grid/QuadGrid.h"
#include "geom/grid/QuadTreeGeometry.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

GridGeometry MakeGrid2d(int numI, int numJ, int numbering, int dirI, int dirJ) {
  GridGeometry g(true);
  std::vector<double> xs, ys;
  for (int n = 0; n <= numI; ++n) xs.push_back(n * 10.0);
  for (int n = 0; n <= numJ; ++n) ys.push_back(n * 10.0);
  g.SetCoordinates(std::abs(dirI), xs);
  g.SetCoordinates(std::abs(dirJ), ys);
  g.SetAxisDirection(0, dirI);
  g.SetAxisDirection(1, dirJ);
  g.SetNumbering(numbering);
  g.SetOrigin(Pt3d(1000, 2000, 0));
  g.SetAngle(30);
  return g;
}

QuadGrid MakeCells(const GridGeometry& g, int maxLevel) {
  QuadGrid q;
  q.SetMaxLevel(maxLevel);
  q.Init(g.NumCellsAlong(0), g.NumCellsAlong(1), g.Is3d() ? g.NumCellsAlong(2) : 0,
         g.GetNumbering());
  QuadGridIterator it(q);
  int fi, fj, k, level, id = 0;
  while (it.Next(fi, fj, k, level)) q.SetId(fi, fj, k, id++);
  return q;
}

std::vector<std::vector<int>> Polygons(const std::vector<int>& stream) {
  std::vector<std::vector<int>> polys;
  for (std::size_t p = 0; p < stream.size();) {
    EXPECT_EQ(stream[p], QuadTreeBuilder::kPolygon);
    const int n = stream[p + 1];
    polys.emplace_back(stream.begin() + static_cast<long>(p) + 2,
                       stream.begin() + static_cast<long>(p) + 2 + n);
    p += static_cast<std::size_t>(n) + 2;
  }
  return polys;
}

// A valid two-dimensional grid: distinct points, every point used, each
// polygon counter-clockwise with distinct points, and every inner edge
// matched by the reverse edge of its neighbour (no hanging point left
// unshared), and the polygons' areas add up to the grid's.
void ExpectValid2d(const QuadTreeBuilder& b, const GridGeometry& grid, double gridArea) {
  const auto& pts = b.GetPoints();
  std::set<std::pair<long long, long long>> seen;
  for (const Pt3d& p : pts) {
    EXPECT_TRUE(seen.insert({std::llround(p.x * 1e6), std::llround(p.y * 1e6)}).second)
        << "duplicate point " << p.x << " " << p.y;
  }
  const auto polys = Polygons(b.GetCellStream());
  std::map<std::pair<int, int>, int> edges;
  std::set<int> used;
  double total = 0;
  for (const auto& poly : polys) {
    double area = 0;
    std::set<int> own(poly.begin(), poly.end());
    EXPECT_EQ(own.size(), poly.size());
    for (std::size_t n = 0; n < poly.size(); ++n) {
      const int a = poly[n], c = poly[(n + 1) % poly.size()];
      ASSERT_GE(a, 1);
      ASSERT_LE(a, static_cast<int>(pts.size()));
      used.insert(a);
      const Pt3d& p = pts[a - 1];
      const Pt3d& q = pts[c - 1];
      area += p.x * q.y - q.x * p.y;
      ++edges[{a, c}];
    }
    EXPECT_GT(area, 0) << "clockwise polygon";
    total += area / 2;
  }
  EXPECT_EQ(used.size(), pts.size());
  EXPECT_NEAR(total, gridArea, 1e-6);
  for (const auto& [e, count] : edges) {
    EXPECT_EQ(count, 1);
    // An edge inside the grid must be matched by the reverse edge of its
    // neighbour; only edges on the grid's outline stand alone.
    const Pt3d mid = grid.WorldToLocal((pts[e.first - 1] + pts[e.second - 1]) * 0.5);
    const bool outline = std::fabs(mid.x) < 1e-6 || std::fabs(mid.y) < 1e-6 ||
                         std::fabs(mid.x - grid.GetLastCoordinate(1)) < 1e-6 ||
                         std::fabs(mid.y - grid.GetLastCoordinate(2)) < 1e-6;
    EXPECT_EQ(edges.count({e.second, e.first}) > 0, !outline)
        << "edge " << e.first << "-" << e.second << " at " << mid.x << " " << mid.y;
  }
}

TEST(QuadTreeBuilder, HangingPointOnSideSharedWithFinerCell) {
  const GridGeometry g = MakeGrid2d(2, 1, 1, 1, 2);
  QuadGrid cells = MakeCells(g, 1);
  cells.Refine(2, 0, 0, 1);
  QuadTreeBuilder b(cells, g);
  b.Build();
  const auto& s = b.GetCellStream();
  ASSERT_GE(s.size(), 7u);
  EXPECT_EQ(std::vector<int>(s.begin(), s.begin() + 7), (std::vector<int>{7, 5, 1, 2, 3, 4, 5}));
  const auto polys = Polygons(s);
  ASSERT_EQ(polys.size(), 5u);
  for (std::size_t n = 1; n < 5; ++n) EXPECT_EQ(polys[n].size(), 4u);
  EXPECT_EQ(b.GetPoints().size(), 11u);
  // The third point of the first cell is the midpoint of its east side.
  const Pt3d mid = g.LocalToWorld(Pt3d(10, 5, 0));
  EXPECT_NEAR(b.GetPoints()[2].x, mid.x, 1e-9);
  EXPECT_NEAR(b.GetPoints()[2].y, mid.y, 1e-9);
  EXPECT_EQ(b.GetCellLevels(), (std::vector<int>{0, 1, 1, 1, 1}));
  EXPECT_EQ(b.GetPreviousIds(), (std::vector<int>{0, 1, 1, 1, 1}));
  ExpectValid2d(b, g, 200);
  // Cells are renumbered in build order.
  int fi, fj, k;
  ASSERT_TRUE(cells.Locate(4, fi, fj, k));
  EXPECT_EQ(fi, 3);
  EXPECT_EQ(fj, 1);
  // The node index finds every built point.
  QuadTreeGeometry qt(g, cells, b.GetNodeIndex());
  for (int n = 0; n < static_cast<int>(b.GetPoints().size()); ++n) {
    EXPECT_NEAR(qt.NodeLocation(n).x, b.GetPoints()[n].x, 1e-9) << n;
    EXPECT_NEAR(qt.NodeLocation(n).y, b.GetPoints()[n].y, 1e-9) << n;
  }
}

struct Layout {
  const char* name;
  int numbering, dirI, dirJ;
};

void PrintTo(const Layout& row, std::ostream* os) { *os << row.name; }

class QuadTreeBuilderLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(QuadTreeBuilderLayouts, SmoothedQuadtreeGivesValidGrid) {
  const Layout& l = GetParam();
  const GridGeometry g = MakeGrid2d(3, 2, l.numbering, l.dirI, l.dirJ);
  QuadGrid cells = MakeCells(g, 3);
  cells.Refine(9, 9, 0, 3);
  cells.Refine(0, 0, 0, 2);
  cells.Refine(23, 15, 0, 3);
  QuadTreeSmoother(cells).Smooth();
  QuadTreeBuilder b(cells, g);
  b.Build();
  // Mirrored frames are built in the reverse order, so they come out
  // counter-clockwise in the world as well.
  ExpectValid2d(b, g, 600);
  EXPECT_EQ(b.GetCellLayers(), std::vector<int>(b.GetCellLevels().size(), 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadTreeBuilderLayouts,
                         ::testing::Values(Layout{"RightHandedJFastest", 0, 1, 2},
                                           Layout{"RightHandedIFastest", 1, 1, 2},
                                           Layout{"ReversedIRightHanded", 0, -2, 1},
                                           Layout{"Mirrored", 1, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuadTreeBuilder, FilterDropsCellsAndBoundaryKeepsNoHangingPoints) {
  const GridGeometry g = MakeGrid2d(2, 1, 0, 1, 2);
  QuadGrid cells = MakeCells(g, 1);
  cells.Refine(2, 0, 0, 1);
  // Keeps the cells whose corners all lie on the first base cell's side.
  QuadTreeBuilder b(cells, g, [&](const std::vector<Pt3d>& poly) {
    for (const Pt3d& p : poly) {
      if (g.WorldToLocal(p).x > 10 + 1e-9) return false;
    }
    return true;
  });
  b.Build();
  EXPECT_EQ(Polygons(b.GetCellStream()).size(), 1u);
  EXPECT_EQ(b.GetPreviousIds(), (std::vector<int>{-1}));  // ids were cleared
  EXPECT_FALSE(cells.HasCell(2, 0, 0));
}

TEST(QuadTreeBuilder, ThreeDimensionalCellUnderFinerLayerGetsFourTopFaces) {
  GridGeometry g(false);
  g.SetCoordinates(1, {0, 10});
  g.SetCoordinates(2, {0, 10});
  g.SetCoordinates(3, {0, 5, 10});
  g.SetAxisDirection(0, 1);
  g.SetAxisDirection(1, 2);
  g.SetAxisDirection(2, -3);
  QuadGrid cells = MakeCells(g, 1);
  cells.Refine(0, 0, 0, 1);  // the top layer is finer
  QuadTreeBuilder b(cells, g);
  b.Build();
  const auto& s = b.GetCellStream();
  // Four cells of layer 0 then one of layer 1.
  std::size_t p = 0;
  std::vector<int> faceCounts;
  std::vector<std::vector<int>> lastFaces;
  while (p < s.size()) {
    ASSERT_EQ(s[p], QuadTreeBuilder::kPolyhedron);
    const int faces = s[p + 1];
    faceCounts.push_back(faces);
    p += 2;
    lastFaces.clear();
    for (int f = 0; f < faces; ++f) {
      const int n = s[p];
      lastFaces.emplace_back(s.begin() + static_cast<long>(p) + 1,
                             s.begin() + static_cast<long>(p) + 1 + n);
      p += static_cast<std::size_t>(n) + 1;
    }
  }
  ASSERT_EQ(faceCounts.size(), 5u);
  EXPECT_EQ(b.GetCellLayers(), (std::vector<int>{1, 1, 1, 1, 2}));
  // The lower cell: four top faces, one bottom, four sides.
  EXPECT_EQ(faceCounts[4], 4 + 1 + 4);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(lastFaces[f].size(), 4u);
  // Its sides' top edges carry the hanging midpoints of the finer layer.
  for (int f = 5; f < 9; ++f) EXPECT_EQ(lastFaces[f].size(), 5u);
  // Points: 9 on the top point layer, 9 on the middle one (shared), 4 below.
  EXPECT_EQ(b.GetPoints().size(), 22u);
  std::set<std::tuple<double, double, double>> distinct;
  for (const Pt3d& q : b.GetPoints()) distinct.insert({q.x, q.y, q.z});
  EXPECT_EQ(distinct.size(), b.GetPoints().size());
  EXPECT_DOUBLE_EQ(b.GetTopElevations()[4], 5.0);
  EXPECT_DOUBLE_EQ(b.GetBottomElevations()[4], 0.0);
  EXPECT_DOUBLE_EQ(b.GetTopElevations()[0], 10.0);
}

}  // namespace
}  // namespace uvo
