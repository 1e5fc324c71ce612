#include "geom/grid/QuadGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "geom/grid/QuadTreeGeometry.h"
#include "geom/grid/TransformerPoints.h"
#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

TEST(QuadGrid, SplitEncodingAndLookups) {
  QuadGrid q;
  q.SetMaxLevel(1);
  q.Init(1, 1, 0, 1);
  EXPECT_EQ(q.GetNumK(), 1);
  q.SetId(0, 0, 0, 7);
  q.Refine(0, 0, 0, 1);
  EXPECT_EQ(q.GetTree(), (std::vector<int>{-2, 0, 7, 7, 7, 7}));
  q.Refine(0, 0, 0, 1);  // already there
  EXPECT_EQ(q.GetTree().size(), 6u);
  q.SetId(1, 0, 0, 9);  // numbering 1: fine (1, 0) is slot 1
  EXPECT_EQ(q.GetTree()[3], 9);
  EXPECT_EQ(q.ChildSlot(1, 0, 0), 1);
  EXPECT_EQ(q.LevelAt(1, 1, 0), 1);
  EXPECT_EQ(q.LevelAt(2, 0, 0), 0);  // outside
  EXPECT_EQ(q.IdAt(2, 0, 0), -1);
  EXPECT_EQ(q.IdAtLevel(1, 0, 0, 2), -1);
  int fi, fj, k;
  ASSERT_TRUE(q.Locate(9, fi, fj, k));
  EXPECT_EQ(fi, 1);
  EXPECT_EQ(fj, 0);
  EXPECT_FALSE(q.Locate(3, fi, fj, k));
  EXPECT_FALSE(q.Locate(QuadGrid::kEmpty, fi, fj, k));
  int sib[4];
  EXPECT_TRUE(q.Siblings(9, sib));
  EXPECT_EQ(sib[1], 9);
  EXPECT_EQ(sib[0], 7);

  QuadGrid copy = q;
  copy.ClearCell(0, 0, 0);
  EXPECT_FALSE(copy.HasCell(0, 0, 0));
  EXPECT_TRUE(q.HasCell(0, 0, 0));
  copy.ClearIds();
  EXPECT_EQ(copy.GetTree()[2], QuadGrid::kUnassigned);  // the empty mark too
  EXPECT_EQ(copy.GetTree()[1], 0);                      // the block header stays
  EXPECT_TRUE(copy.HasCell(0, 0, 0));
  EXPECT_EQ(copy.IdAt(0, 0, 0), -1);
}

TEST(QuadGrid, LocateRoundTripsEveryLeafOverBothNumberings) {
  for (int numbering = 0; numbering < 2; ++numbering) {
    QuadGrid q;
    q.SetMaxLevel(3);
    q.Init(3, 2, 2, numbering);
    q.Refine(9, 3, 1, 3);
    q.Refine(0, 15, 0, 2);
    q.Refine(20, 0, 1, 1);
    QuadGridIterator it(q);
    int fi, fj, k, level, id = 0;
    std::vector<std::array<int, 4>> leaves;
    while (it.Next(fi, fj, k, level)) {
      q.SetId(fi, fj, k, id++);
      leaves.push_back({fi, fj, k, level});
    }
    int area = 0;
    for (std::size_t n = 0; n < leaves.size(); ++n) {
      int a, b, c, l;
      ASSERT_TRUE(q.Locate(static_cast<int>(n), a, b, c));
      EXPECT_EQ(a, leaves[n][0]);
      EXPECT_EQ(b, leaves[n][1]);
      EXPECT_EQ(c, leaves[n][2]);
      ASSERT_TRUE(q.LevelOfId(static_cast<int>(n), l));
      EXPECT_EQ(l, leaves[n][3]);
      area += q.CellSize(l) * q.CellSize(l);
    }
    EXPECT_EQ(area, q.GetFineI() * q.GetFineJ() * q.GetNumK());
  }
}

TEST(QuadGrid, NeighborsOnEdgeAndNodeLevels) {
  QuadGrid q;
  q.SetMaxLevel(1);
  q.Init(2, 2, 1, 0);
  QuadGridIterator it(q);
  int fi, fj, k, level, id = 0;
  while (it.Next(fi, fj, k, level)) q.SetId(fi, fj, k, id++);
  int nb[12];
  const int corner = q.IdAt(0, 0, 0);
  q.Neighbors(corner, nb);
  const int expected[12] = {-1,
                            -1,
                            -1,
                            -1,
                            q.IdAt(2, 0, 0),
                            q.IdAt(2, 1, 0),
                            q.IdAt(2, 2, 0),
                            q.IdAt(1, 2, 0),
                            q.IdAt(0, 2, 0),
                            -1,
                            -1,
                            -1};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(nb[n], expected[n]) << n;
  q.Neighbors(99, nb);
  for (int n = 0; n < 12; ++n) EXPECT_EQ(nb[n], -1);

  QuadGrid nodes(1);
  nodes.SetMaxLevel(2);
  EXPECT_EQ(nodes.NodeLevel(0, 0), 0);
  EXPECT_EQ(nodes.NodeLevel(2, 0), 1);
  EXPECT_EQ(nodes.NodeLevel(1, 0), 2);
  EXPECT_EQ(nodes.NodeIdAt(0, 0, 0), -1);  // empty index
  nodes.Init(2, 2, 1, 0);
  nodes.SetNode(0, 0, 0, 5);
  nodes.SetNode(1, 0, 0, 6);
  EXPECT_EQ(nodes.NodeIdAt(0, 0, 0), 5);
  EXPECT_EQ(nodes.NodeIdAt(1, 0, 0), 6);
  EXPECT_EQ(nodes.NodeIdAt(2, 0, 0), -1);
}

TEST(QuadTreeSmoother, BaseCellNextToLevelTwoSplitsOnce) {
  QuadGrid q;
  q.SetMaxLevel(2);
  q.Init(2, 1, 1, 0);
  for (int i = 0; i < 8; i += 4) q.SetId(i, 0, 0, i);
  q.Refine(4, 0, 0, 2);
  QuadTreeSmoother(q).Smooth();
  EXPECT_EQ(q.LevelAt(0, 0, 0), 1);
  EXPECT_EQ(q.LevelAt(2, 0, 0), 1);
  EXPECT_EQ(q.LevelAt(4, 0, 0), 2);
  // Every edge neighbour now differs by at most one level.
  QuadGridIterator it(q);
  int fi, fj, k, level;
  while (it.Next(fi, fj, k, level)) {
    const int s = q.CellSize(level);
    const int probes[4][2] = {{fi - 1, fj}, {fi + s, fj}, {fi, fj - 1}, {fi, fj + s}};
    for (const auto& p : probes) {
      if (q.InLattice(p[0], p[1], 0)) {
        EXPECT_LE(std::abs(q.LevelAt(p[0], p[1], 0) - level), 1);
      }
    }
  }
}

TEST(QuadTreeSmoother, GapOfOneCoarserCellIsFilled) {
  // Row of four level-1 blocks: fine cells at both ends of a coarse cell.
  QuadGrid q;
  q.SetMaxLevel(2);
  q.Init(3, 1, 1, 0);
  q.Refine(0, 0, 0, 1);
  q.Refine(2, 0, 0, 2);  // finest cells in the second block of base cell 0
  q.Refine(8, 0, 0, 2);  // and in base cell 2
  QuadTreeSmoother(q).Smooth(true, true);
  EXPECT_EQ(q.LevelAt(4, 0, 0), 1);
  EXPECT_EQ(q.LevelAt(6, 0, 0), 1);
}

class Shift : public transformer::Points {
 public:
  explicit Shift(Pt3d d) : d_(d) {}
  Pt3d& Transform(Pt3d& p) override { return p += d_; }
  Pt3d d_;
};

class Failing : public transformer::Points {
 public:
  Pt3d& Transform(Pt3d&) override { throw std::runtime_error("no datum"); }
};

TEST(ReprojectGridGeometry, TranslationFailureAndEmptyGrid) {
  GridGeometry g(true);
  g.SetCoordinates(1, {0, 1, 2});
  g.SetCoordinates(2, {0, 3});
  g.SetAngle(-90);
  ReprojectGridGeometry(g, std::make_shared<Shift>(Pt3d(5, 6, 7)));
  EXPECT_NEAR(g.GetOrigin().x, 5, 1e-12);
  EXPECT_NEAR(g.GetOrigin().y, 6, 1e-12);
  EXPECT_NEAR(g.GetOrigin().z, 7, 1e-12);
  EXPECT_NEAR(g.GetAngle(), 270, 1e-9);
  EXPECT_NEAR(g.GetLastCoordinate(1), 2, 1e-12);
  EXPECT_NEAR(g.GetLastCoordinate(2), 3, 1e-12);

  testing::LogLineCounter log("Unable to reproject 3D grid. Error: no datum.");
  ReprojectGridGeometry(g, std::make_shared<Failing>());
  EXPECT_EQ(log.Added(), 1u);
  EXPECT_NEAR(g.GetOrigin().x, 5, 1e-12);

  GridGeometry empty(true);
  ReprojectGridGeometry(empty, std::make_shared<Failing>());
  EXPECT_EQ(log.Added(), 1u);
}

TEST(QuadTreeGeometry, FromFileArraysLocatesCellsAndNodes) {
  GridGeometry g(true);
  g.SetCoordinates(1, {0, 2, 6});
  g.SetCoordinates(2, {0, 4});
  g.SetAxisDirection(0, 1);
  g.SetAxisDirection(1, 2);
  g.SetOrigin(Pt3d(100, 0, 0));
  g.SetNumbering(1);
  // Base cell 1 whole, base cell 2 in four quarters (refine ids count j fastest).
  const std::vector<int> cellBase{1, 2, 2, 2, 2}, cellRef{0, 1, 1, 1, 1}, cellRid{1, 1, 2, 3, 4};
  const std::vector<int> nodeBase{1, 2, 2}, nodeRef{0, 0, 1}, nodeRid{1, 1, 4};
  QuadTreeGeometry qt(g, cellBase, cellRef, cellRid, nodeBase, nodeRef, nodeRid);
  EXPECT_EQ(qt.GetMaxRefinement(), 1);
  double dx, dy;
  ASSERT_TRUE(qt.CellSize(0, dx, dy));
  EXPECT_DOUBLE_EQ(dx, 2);
  EXPECT_DOUBLE_EQ(dy, 4);
  ASSERT_TRUE(qt.CellSize(3, dx, dy));
  EXPECT_DOUBLE_EQ(dx, 2);
  EXPECT_DOUBLE_EQ(dy, 2);
  int fi, fj, k;
  ASSERT_TRUE(qt.GetCells().Locate(3, fi, fj, k));
  EXPECT_EQ(fi, 3);  // refine id 3: second along i
  EXPECT_EQ(fj, 0);
  EXPECT_FALSE(qt.CellSize(9, dx, dy));
  EXPECT_EQ(dx, 0.0);
  const Pt3d n2 = qt.NodeLocation(2);  // centre of base cell 2
  EXPECT_DOUBLE_EQ(n2.x, 104);
  EXPECT_DOUBLE_EQ(n2.y, 2);
  EXPECT_DOUBLE_EQ(qt.NodeLocation(1).x, 102);
  EXPECT_EQ(qt.NodeLocation(7), Pt3d());
  EXPECT_THROW(QuadTreeGeometry(g, {}, {}, {}, {}, {}, {}), std::invalid_argument);
}

}  // namespace
}  // namespace uvo
