#include "meshing/polygon/MePolyPatcher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/diag/UvLog.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "testing/LogScratchTest.h"

namespace uvo {
namespace {

using Poly = std::vector<Pt3d>;

Pt3d P(double a_x, double a_y) { return Pt3d(a_x, a_y, a_x + 2.0 * a_y); }

// 4 x 2 rectangle, clockwise from (0, 0): sides of 3, 5, 3 and 5 points.
Poly Rectangle() {
  return {P(0, 0), P(0, 1), P(0, 2), P(1, 2), P(2, 2), P(3, 2),
          P(4, 2), P(4, 1), P(4, 0), P(3, 0), P(2, 0), P(1, 0)};
}

// 3 x 8 rectangle, clockwise from (0, 0): left side 9 points, top 4, right 5, bottom 4.
Poly UnevenRectangle() {
  Poly p;
  for (int y = 0; y <= 8; ++y) p.push_back(P(0, y));
  for (int x = 1; x <= 3; ++x) p.push_back(P(x, 8));
  for (int y = 6; y >= 0; y -= 2) p.push_back(P(3, y));
  p.push_back(P(2, 0));
  p.push_back(P(1, 0));
  return p;
}

Poly Rotated(const Poly& a_poly, int a_start) {
  Poly r(a_poly);
  std::rotate(r.begin(), r.begin() + a_start, r.end());
  return r;
}

struct CellCounts {
  int tris = 0, quads = 0;
};

CellCounts Count(const std::vector<int>& a_cells) {
  CellCounts c;
  for (std::size_t p = 0; p + 1 < a_cells.size();
       p += 2 + static_cast<std::size_t>(a_cells[p + 1])) {
    (a_cells[p] == 5 ? c.tris : c.quads)++;
  }
  return c;
}

class MePolyPatcherTest : public testing::LogScratchTest {
 protected:
  bool Patch(const Poly& a_poly, const std::vector<int>& a_corners) {
    return MePolyPatcher::Create()->MeshPatch(a_poly, a_corners, 1e-9, pts, cells);
  }
  void ExpectValid(const Poly& a_poly) {
    const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {{a_poly, {}}});
    EXPECT_TRUE(v.valid) << v.problem;
  }
  std::vector<Pt3d> pts;
  std::vector<int> cells;
};

TEST_F(MePolyPatcherTest, EvenRectangleGivesQuadsWithInterpolatedElevations) {
  ASSERT_TRUE(Patch(Rectangle(), {2, 6, 8}));
  const CellCounts c = Count(cells);
  EXPECT_EQ(c.quads, 8);
  EXPECT_EQ(c.tris, 0);
  EXPECT_EQ(pts.size(), 15u);
  ExpectValid(Rectangle());
  // Transfinite interpolation reproduces the plane of the boundary.
  for (const Pt3d& p : pts) EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-12);
  EXPECT_TRUE(std::count_if(pts.begin(), pts.end(), [](const Pt3d& p) {
                return p.y == 1.0 && p.x > 0.5 && p.x < 3.5;
              }) == 3);
}

TEST_F(MePolyPatcherTest, StartingCornerDoesNotChangeThePatch) {
  ASSERT_TRUE(Patch(Rectangle(), {2, 6, 8}));
  const std::vector<Pt3d> firstPts = pts;
  const std::vector<int> firstCells = cells;
  pts.clear();
  cells.clear();
  ASSERT_TRUE(Patch(Rotated(Rectangle(), 2), {4, 6, 10}));
  EXPECT_EQ(pts, firstPts);
  EXPECT_EQ(cells, firstCells);
}

TEST_F(MePolyPatcherTest, UnevenSidesAddTrianglesWhereColumnsGainNodes) {
  ASSERT_TRUE(Patch(UnevenRectangle(), {8, 11, 15}));
  // Columns of 5, 7, 9 and 9 nodes: 18 boundary points and 12 inside; a
  // column that gains two nodes adds two triangles.
  EXPECT_EQ(pts.size(), 30u);
  const CellCounts c = Count(cells);
  EXPECT_EQ(c.tris, 4);
  EXPECT_EQ(c.quads, 18);
  ExpectValid(UnevenRectangle());
  for (const Pt3d& p : pts) EXPECT_NEAR(p.z, p.x + 2.0 * p.y, 1e-9);
}

TEST_F(MePolyPatcherTest, SingleCellIsNotValidated) {
  // A lone cell shares no edge, which the overlap check would refuse.
  const Poly square{P(0, 0), P(0, 1), P(1, 1), P(1, 0)};
  ASSERT_TRUE(Patch(square, {1, 2, 3}));
  EXPECT_EQ(pts.size(), 4u);
  EXPECT_EQ(cells.size(), 6u);
  ExpectValid(square);
}

TEST_F(MePolyPatcherTest, NodesCloserThanAMicronMerge) {
  // The top side's middle point lies 1e-7 from a corner, so the first
  // interior column starts on that corner and shares its node.
  const Poly poly{P(0, 0), P(0, 1), P(1e-7, 1), P(2, 1), P(2, 0), P(1, 0)};
  ASSERT_TRUE(Patch(poly, {1, 3, 4}));
  for (std::size_t i = 0; i < pts.size(); ++i) {
    for (std::size_t j = i + 1; j < pts.size(); ++j) {
      EXPECT_GT(gmDistance2D(pts[i], pts[j]), 1e-6) << i << " " << j;
    }
  }
  EXPECT_EQ(pts.size(), 5u);
  const CellCounts c = Count(cells);
  EXPECT_EQ(c.tris, 1);
  EXPECT_EQ(c.quads, 1);
}

struct BadCornersCase {
  const char* name;
  std::vector<int> corners;
};

void PrintTo(const BadCornersCase& row, std::ostream* os) { *os << row.name; }

class MePolyPatcherBadCorners : public MePolyPatcherTest,
                                public ::testing::WithParamInterface<BadCornersCase> {};

TEST_P(MePolyPatcherBadCorners, RefusedWithOutputsUntouched) {
  pts = {P(9, 9)};
  cells = {1, 2, 3};
  EXPECT_FALSE(Patch(Rectangle(), GetParam().corners));
  EXPECT_EQ(pts.size(), 1u);
  EXPECT_EQ(cells.size(), 3u);
  const auto msgs = UvLog::Instance()->TakeCollected();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].first, uvlog::error);
  EXPECT_EQ(msgs[0].second,
            "Polygon corners incorrectly specified. Aborting patch mesh generation.");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MePolyPatcherBadCorners,
                         ::testing::Values(BadCornersCase{"None", {}}, BadCornersCase{"One", {6}},
                                           BadCornersCase{"Four", {2, 6, 8, 10}}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

struct PatcherRefusedCase {
  const char* name;
  Poly poly;
  std::vector<int> corners;
  const char* message;  // collected message, or empty
};

void PrintTo(const PatcherRefusedCase& row, std::ostream* os) { *os << row.name; }

class MePolyPatcherRefused : public MePolyPatcherTest,
                             public ::testing::WithParamInterface<PatcherRefusedCase> {};

TEST_P(MePolyPatcherRefused, TrueWithEmptyOutputs) {
  pts = {P(9, 9)};
  cells = {1, 2, 3};
  EXPECT_TRUE(Patch(GetParam().poly, GetParam().corners));
  EXPECT_TRUE(pts.empty());
  EXPECT_TRUE(cells.empty());
  const auto msgs = UvLog::Instance()->TakeCollected();
  if (*GetParam().message) {
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].second, GetParam().message);
  } else {
    EXPECT_TRUE(msgs.empty());
  }
}

Poly Reversed(Poly a_poly) {
  std::reverse(a_poly.begin() + 1, a_poly.end());
  return a_poly;
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, MePolyPatcherRefused,
    ::testing::Values(PatcherRefusedCase{"CounterClockwise",
                                         Reversed(Rectangle()),
                                         {4, 6, 10},
                                         "Non-convex corner detected in polygon. Aborting patch."},
                      PatcherRefusedCase{"StraightCorner",
                                         Rectangle(),
                                         {1, 6, 8},
                                         "Non-convex corner detected in polygon. Aborting patch."},
                      PatcherRefusedCase{"ReflexCorner",
                                         {P(0, 0), P(0, 2), P(1, 1), P(2, 2), P(2, 0)},
                                         {2, 3, 4},
                                         "Non-convex corner detected in polygon. Aborting patch."},
                      PatcherRefusedCase{"ThreeSides", Rectangle(), {6, 8}, ""},
                      PatcherRefusedCase{"OnePoint", {P(0, 0)}, {1, 2, 3}, ""}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
