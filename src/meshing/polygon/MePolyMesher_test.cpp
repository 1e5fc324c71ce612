#include "meshing/polygon/MePolyMesher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/diag/UvLog.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/detail/MePolyMesherImpl.h"
#include "meshing/polygon/detail/MeTestPolygons.h"
#include "testing/LogScratchTest.h"

namespace uvo {
namespace {

using uvo::MeRegion;

// 4 x 2 clockwise rectangle from (0, 0) with corners at 2, 6 and 8.
std::vector<Pt3d> PatchRectangle() {
  return {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0},
          {4, 2, 0}, {4, 1, 0}, {4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}};
}

MeMeshingPolygon PolygonOf(const MeRegion& a_region) {
  return MeMeshingPolygon(a_region.outer, a_region.holes, 1.0, nullptr, {}, nullptr);
}

class MePolyMesherTest : public testing::LogScratchTest {
 protected:
  bool Mesh(const MeMeshingInput& a_input, int a_idx) {
    return MePolyMesher::Create()->MeshPolygon(a_input, a_idx, pts, tris, cells);
  }
  std::vector<Pt3d> pts;
  std::vector<int> tris, cells;
};

TEST_F(MePolyMesherTest, PatchGivesCellsOnlyAndElevationsFromFunction) {
  MeMeshingInput input;
  const float z[4] = {1.0f, 2.0f, 3.3f, 4.0f};
  input.m_polygons.emplace_back(PatchRectangle(), std::vector<std::vector<Pt3d>>{}, 1.0, nullptr,
                                std::vector<int>{2, 6, 8},
                                detail::meTestPlaneFunction(0, 0, 4, 2, z));
  BSHP<InterpBase> elev = input.m_polygons[0].m_elevFunc;
  ASSERT_TRUE(Mesh(input, 0));
  EXPECT_TRUE(tris.empty());
  EXPECT_EQ(cells.size(), 8u * 6u);
  ASSERT_EQ(pts.size(), 15u);
  // Not rotated: the patch starts at the polygon's own top-left corner.
  EXPECT_EQ(pts[0].x, 0.0);
  EXPECT_EQ(pts[0].y, 2.0);
  for (const Pt3d& p : pts) EXPECT_EQ(p.z, static_cast<double>(elev->InterpolateToPoint(p)));
  EXPECT_TRUE(uvo::meCheckMesh(pts, cells, {{PatchRectangle(), {}}}).valid);
}

TEST_F(MePolyMesherTest, RefusedPatchFailsWithOutputsUntouched) {
  MeMeshingInput input;
  std::vector<Pt3d> ccw = PatchRectangle();
  std::reverse(ccw.begin() + 1, ccw.end());
  input.m_polygons.emplace_back(ccw, std::vector<std::vector<Pt3d>>{}, 1.0, nullptr,
                                std::vector<int>{4, 6, 10}, nullptr);
  pts = {{7, 7, 7}};
  EXPECT_FALSE(Mesh(input, 0));
  EXPECT_EQ(pts.size(), 1u);
  const auto msgs = UvLog::Instance()->TakeCollected();
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs.back().first, uvlog::error);
  EXPECT_EQ(msgs.back().second, "Polygon point not in mesh points.");
}

struct MesherShapeCase {
  const char* name;
  MeRegion (*region)();
};

void PrintTo(const MesherShapeCase& row, std::ostream* os) { *os << row.name; }

class MePolyMesherShapes : public MePolyMesherTest,
                           public ::testing::WithParamInterface<MesherShapeCase> {};

TEST_P(MePolyMesherShapes, PavedMeshIsValid) {
  MeMeshingInput input;
  const MeRegion region = GetParam().region();
  input.m_polygons.push_back(PolygonOf(region));
  ASSERT_TRUE(Mesh(input, 0)) << UvLog::Instance()->CollectedText();
  EXPECT_TRUE(cells.empty());
  const std::vector<int> stream = uvo::meTrianglesToCells(tris);
  const uvo::MeValidity v = uvo::meCheckMesh(pts, stream, {region});
  EXPECT_TRUE(v.valid) << v.problem;
  EXPECT_GT(uvo::meMeshQuality(pts, stream).meanMinAngle, 40.0);
}

INSTANTIATE_TEST_SUITE_P(Polygons, MePolyMesherShapes,
                         ::testing::Values(MesherShapeCase{"Square", detail::meTestSquare},
                                           MesherShapeCase{"LShape", detail::meTestLShape},
                                           MesherShapeCase{"TwoHoles", detail::meTestTwoHoles},
                                           MesherShapeCase{"Channel", detail::meTestChannel}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

// A thin channel whose hairpin bend is drawn finer than the constant size:
// the points near the bend follow its spacing and the relaxation keeps them
// from being squashed (the size jumped straight to the constant one before,
// with angles of 11 degrees in the bend).
struct HairpinCase {
  const char* name;
  double reachSpacing, bendSpacing, size;
};

void PrintTo(const HairpinCase& row, std::ostream* os) { *os << row.name; }

class MePolyMesherHairpin : public MePolyMesherTest,
                            public ::testing::WithParamInterface<HairpinCase> {};

TEST_P(MePolyMesherHairpin, FineBendKeepsAnglesOfTheSize) {
  const HairpinCase& c = GetParam();
  const MeRegion region = detail::meTestHairpin(60.0, c.reachSpacing, c.bendSpacing);
  MeMeshingPolygon poly = PolygonOf(region);
  poly.m_constantSize = c.size;
  MeMeshingInput input;
  input.m_polygons.push_back(poly);
  ASSERT_TRUE(Mesh(input, 0)) << UvLog::Instance()->CollectedText();
  const std::vector<int> stream = uvo::meTrianglesToCells(tris);
  const uvo::MeValidity v = uvo::meCheckMesh(pts, stream, {region});
  EXPECT_TRUE(v.valid) << v.problem;
  const uvo::MeQuality q = uvo::meMeshQuality(pts, stream);
  EXPECT_GT(q.minAngle, 25.0);
  EXPECT_LT(q.shareBelow30, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Bends, MePolyMesherHairpin,
                         ::testing::Values(HairpinCase{"FineBend", 2.0, 0.5, 2.0},
                                           HairpinCase{"FineEverywhere", 0.5, 0.5, 2.0},
                                           HairpinCase{"AtTheSize", 2.0, 2.0, 2.0}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

TEST_F(MePolyMesherTest, StartingPointDoesNotChangeThePavedMesh) {
  MeRegion square = detail::meTestLShape();
  MeMeshingInput input;
  input.m_polygons.push_back(PolygonOf(square));
  std::rotate(square.outer.begin(), square.outer.begin() + 7, square.outer.end());
  input.m_polygons.push_back(PolygonOf(square));
  BSHP<MePolyMesher> mesher = MePolyMesher::Create();
  std::vector<Pt3d> pts2;
  std::vector<int> tris2, cells2;
  ASSERT_TRUE(mesher->MeshPolygon(input, 0, pts, tris, cells));
  ASSERT_TRUE(mesher->MeshPolygon(input, 1, pts2, tris2, cells2));
  EXPECT_EQ(pts, pts2);
  EXPECT_EQ(tris, tris2);
}

TEST_F(MePolyMesherTest, LowerLeftStartTakesTheLowerOfNearlyEqualX) {
  // (1e-12, 0) comes after (0, 5) and lies within the tolerance of its x, so
  // its lower y makes it the start, which paving keeps as the first point.
  const std::vector<Pt3d> ring = detail::meTestRing(
      {{0, 5, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {1e-12, 0, 0}, {1e-12, 4, 0}}, 1.0);
  ASSERT_TRUE(std::make_shared<MePolyMesherImpl>()->MeshSinglePolygon(ring, {}, 1.0, pts, tris));
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts[0], Pt3d(1e-12, 0, 0));
  const uvo::MeValidity v = uvo::meCheckMesh(pts, uvo::meTrianglesToCells(tris), {{ring, {}}});
  EXPECT_TRUE(v.valid) << v.problem;
}

TEST_F(MePolyMesherTest, RefinePointsOfOnePolygonDoNotReachTheNext) {
  MeMeshingInput input;
  input.m_polygons.push_back(PolygonOf(detail::meTestSquare()));
  MeRegion right = detail::meTestSquare();
  for (Pt3d& p : right.outer) p.x += 20.0;
  input.m_polygons.push_back(PolygonOf(right));
  input.m_refinePts.emplace_back(Pt3d(5.0, 5.0, 0.0), 0.5, true);

  BSHP<MePolyMesher> mesher = MePolyMesher::Create();
  ASSERT_TRUE(mesher->MeshPolygon(input, 0, pts, tris, cells));
  std::vector<Pt3d> taken;
  mesher->RefinePtsTakenIn(taken);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], Pt3d(5.0, 5.0, 0.0));
  EXPECT_NE(std::find(pts.begin(), pts.end(), Pt3d(5.0, 5.0, 0.0)), pts.end());

  std::vector<Pt3d> afterPts, alonePts;
  std::vector<int> afterTris, aloneTris, unused;
  ASSERT_TRUE(mesher->MeshPolygon(input, 1, afterPts, afterTris, unused));
  mesher->RefinePtsTakenIn(taken);
  EXPECT_TRUE(taken.empty());
  ASSERT_TRUE(MePolyMesher::Create()->MeshPolygon(input, 1, alonePts, aloneTris, unused));
  EXPECT_EQ(afterPts, alonePts);
  EXPECT_EQ(afterTris, aloneTris);
}

}  // namespace
}  // namespace uvo
