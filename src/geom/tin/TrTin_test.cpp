#include "geom/tin/TrTin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geom/primitives/detail/GmTestLog.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "geom/tin/detail/TinTestSupport.h"

namespace uvo {
namespace {

using testing::LogLineCounter;
using tintest::CheckDelaunay;
using tintest::MakeTin;
using tintest::TriangulatedTin;

// Empty when every point's list holds exactly the triangles that use it.
std::string CheckAdjacency(const TrTin& a_tin) {
  const auto& adj = a_tin.TrisAdjToPts();
  if (adj.size() != static_cast<std::size_t>(a_tin.NumPoints()))
    return "one list per point expected";
  std::vector<std::vector<int>> expected(adj.size());
  const auto& t = a_tin.Triangles();
  for (int tri = 0; tri < a_tin.NumTriangles(); ++tri) {
    for (int k = 0; k < 3; ++k) expected[t[3 * tri + k]].push_back(tri);
  }
  for (std::size_t p = 0; p < adj.size(); ++p) {
    std::vector<int> got = adj[p];
    std::sort(got.begin(), got.end());
    if (got != expected[p]) return "wrong list of point " + std::to_string(p);
  }
  return "";
}

// Convex quadrilateral (0,0) (4,0) (5,3) (0,2), split along 0 - 2.
const std::vector<Pt3d> kQuad = {Pt3d(0, 0, 1), Pt3d(4, 0, 2), Pt3d(5, 3, 3), Pt3d(0, 2, 4)};
const std::vector<int> kQuadTris = {0, 1, 2, 0, 2, 3};

TEST(TrTin, NewTinIsEmpty) {
  BSHP<TrTin> tin = TrTin::New();
  EXPECT_EQ(tin->NumPoints(), 0);
  EXPECT_EQ(tin->NumTriangles(), 0);
  Pt3d mn(7, 7, 7), mx(8, 8, 8);
  EXPECT_FALSE(tin->GetBounds(mn, mx));
  EXPECT_EQ(mn, Pt3d(7, 7, 7));
  std::vector<int> pts{5};
  tin->GetBoundaryPoints(pts);
  EXPECT_TRUE(pts.empty());
  std::vector<std::vector<int>> loops{{1}};
  tin->GetBoundaryLoops(loops);
  EXPECT_TRUE(loops.empty());
}

TEST(TrTin, SingleTriangleBoundary) {
  BSHP<TrTin> tin = MakeTin({Pt3d(0, 0), Pt3d(1, 0), Pt3d(0, 1)}, {0, 1, 2});
  std::vector<int> pts;
  tin->GetBoundaryPoints(pts);
  EXPECT_EQ(pts, (std::vector<int>{0, 1, 2}));
  std::vector<std::vector<int>> loops;
  tin->GetBoundaryLoops(loops);
  EXPECT_EQ(loops, (std::vector<std::vector<int>>{{0, 2, 1, 0}}));
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(0), 2);
  EXPECT_EQ(tin->CounterClockwiseBoundaryPoint(0), 1);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(tin->AdjacentTriangle(0, e), -1);
  EXPECT_DOUBLE_EQ(tin->TriangleArea(0), 0.5);
  EXPECT_EQ(tin->TriangleCenter(0), Pt3d(1.0 / 3.0, 1.0 / 3.0, 0));
}

TEST(TrTin, TopologicalQueries) {
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  int tri = -2, la = -2, lb = -2;
  EXPECT_TRUE(tin->TriangleLeftOfEdge(2, 0, tri, la, lb));
  EXPECT_EQ(tri, 0);
  EXPECT_EQ(la, 2);
  EXPECT_EQ(lb, 0);
  EXPECT_TRUE(tin->TriangleLeftOfEdge(0, 2, tri, la, lb));
  EXPECT_EQ(tri, 1);
  EXPECT_EQ(la, 0);
  EXPECT_EQ(lb, 1);
  EXPECT_FALSE(tin->TriangleLeftOfEdge(1, 0, tri, la, lb));
  EXPECT_EQ(tri, -1);
  EXPECT_EQ(tin->TriangleRightOfEdge(0, 2), 0);  // holds 2 -> 0
  EXPECT_EQ(tin->TriangleRightOfEdge(2, 0), 1);
  EXPECT_EQ(tin->TriangleRightOfEdge(0, 1), -1);
  EXPECT_EQ(tin->LocalIndex(1, 3), 2);
  EXPECT_EQ(tin->LocalIndex(1, 1), -1);
  EXPECT_EQ(tin->GlobalIndex(1, 2), 3);
  EXPECT_TRUE(tin->PointsShareTriangle(1, 2));
  EXPECT_FALSE(tin->PointsShareTriangle(1, 3));
  EXPECT_EQ(tin->SharedEdgeIndex(0, 1), 2);
  EXPECT_EQ(tin->SharedEdgeIndex(1, 0), 0);
  EXPECT_EQ(tin->AdjacentTriangle(0, 2), 1);
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(0), 3);
  EXPECT_EQ(tin->CounterClockwiseBoundaryPoint(0), 1);
  Pt3d mn, mx;
  ASSERT_TRUE(tin->GetBounds(mn, mx));
  EXPECT_EQ(mn, Pt3d(0, 0, 1));
  EXPECT_EQ(mx, Pt3d(5, 3, 4));
}

TEST(TrTin, GlobalIndexPastTheEndLogsAFailedCheck) {
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  LogLineCounter failed(" failed");
  EXPECT_EQ(tin->GlobalIndex(2, 0), -1);
  EXPECT_EQ(failed.Added(), 1u);
}

TEST(TrTin, BoundaryWalkOfInteriorAndIsolatedPoints) {
  // A fan of four triangles around point 4, and point 5 without triangles.
  BSHP<TrTin> tin =
      MakeTin({Pt3d(0, 0), Pt3d(2, 0), Pt3d(2, 2), Pt3d(0, 2), Pt3d(1, 1), Pt3d(9, 9)},
              {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
  LogLineCounter failed(" failed");
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(4), -1);
  EXPECT_EQ(tin->CounterClockwiseBoundaryPoint(4), -1);
  EXPECT_EQ(failed.Added(), 0u);
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(5), -1);
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(6), -1);
  EXPECT_EQ(tin->CounterClockwiseBoundaryPoint(-1), -1);
  EXPECT_EQ(failed.Added(), 3u);
  EXPECT_EQ(tin->ClockwiseBoundaryPoint(1), 0);
  EXPECT_EQ(tin->CounterClockwiseBoundaryPoint(1), 2);
}

TEST(TrTin, BoundaryLoopsOfATinWithAHole) {
  // A 4 x 4 grid of points; the middle square (points 5, 6, 10, 9) is cut out.
  std::vector<Pt3d> pts = tintest::GridPoints(4, 4);
  std::vector<int> tris;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const int a = j * 4 + i;
      tris.insert(tris.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  }
  BSHP<TrTin> tin = MakeTin(pts, tris);
  std::vector<int> boundary;
  tin->GetBoundaryPoints(boundary);
  EXPECT_EQ(boundary, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  std::vector<std::vector<int>> loops;
  tin->GetBoundaryLoops(loops);
  EXPECT_EQ(loops, (std::vector<std::vector<int>>{{0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 0},
                                                  {5, 6, 10, 9, 5}}));
}

TEST(TrTin, SwapEdgeInConvexQuadrilateral) {
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  ASSERT_TRUE(tin->SwapEdge(0, 1, true));
  EXPECT_EQ(tin->Triangles(), (std::vector<int>{0, 1, 3, 1, 2, 3}));
  EXPECT_GT(tin->TriangleArea(0), 0.0);
  EXPECT_GT(tin->TriangleArea(1), 0.0);
  EXPECT_TRUE(tin->PointsShareTriangle(1, 3));
  EXPECT_FALSE(tin->PointsShareTriangle(0, 2));
  EXPECT_EQ(CheckAdjacency(*tin), "");
}

TEST(TrTin, SwapEdgeRefusals) {
  // Not adjacent, and a negative index (logged).
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  EXPECT_FALSE(tin->SwapEdge(0, 0, false));
  LogLineCounter failed(" failed");
  EXPECT_FALSE(tin->SwapEdge(-1, 0, false));
  EXPECT_EQ(failed.Added(), 1u);

  // Point 2 on the line from 1 to 3: the quadrilateral is not strictly
  // convex and nothing changes.
  BSHP<TrTin> flat = MakeTin({Pt3d(0, 0), Pt3d(2, 0), Pt3d(1, 1), Pt3d(0, 2)}, {0, 1, 2, 0, 2, 3});
  EXPECT_FALSE(flat->SwapEdge(0, 1, false));
  EXPECT_EQ(flat->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));

  // The new diagonal from (0, -1) to (0, 1) would pass within 1e-6 of
  // point 0: an angle under 0.01 degree at its ends. Refused with the
  // check, done without it.
  const std::vector<Pt3d> thin = {Pt3d(-1e-6, 0), Pt3d(0, -1), Pt3d(5, 0), Pt3d(0, 1)};
  BSHP<TrTin> sliver = MakeTin(thin, {2, 0, 1, 0, 2, 3});
  EXPECT_FALSE(sliver->SwapEdge(0, 1, true));
  EXPECT_EQ(sliver->Triangles(), (std::vector<int>{2, 0, 1, 0, 2, 3}));
  EXPECT_TRUE(sliver->SwapEdge(0, 1, false));
  EXPECT_EQ(CheckAdjacency(*sliver), "");
}

TEST(TrTin, DeleteTrianglesRenumbersTheLists) {
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  tin->DeleteTriangles({0});
  EXPECT_EQ(tin->Triangles(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(tin->TrisAdjToPts(), (std::vector<std::vector<int>>{{0}, {}, {0}, {0}}));

  // An index past the end: logged, nothing deleted.
  LogLineCounter failed(" failed");
  tin->DeleteTriangles({0, 1});
  EXPECT_EQ(failed.Added(), 1u);
  EXPECT_EQ(tin->NumTriangles(), 1);
}

TEST(TrTin, DeleteManyTrianglesKeepsTheRestConsistent) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(400, 3));
  const std::vector<int> before = tin->Triangles();
  std::set<int> dead;
  for (int t = 0; t < tin->NumTriangles(); t += 3) dead.insert(t);
  tin->DeleteTriangles(dead);
  std::vector<int> expected;
  for (int t = 0; t < static_cast<int>(before.size() / 3); ++t) {
    if (!dead.count(t)) expected.insert(expected.end(), &before[3 * t], &before[3 * t + 3]);
  }
  EXPECT_EQ(tin->Triangles(), expected);
  EXPECT_EQ(CheckAdjacency(*tin), "");
}

TEST(TrTin, DeletePointsRemovesTheirTrianglesAndRenumbers) {
  // Fan around point 4; deleting it leaves no triangle, deleting a corner
  // removes two triangles and lowers the higher indices.
  const std::vector<Pt3d> pts = {Pt3d(0, 0), Pt3d(2, 0), Pt3d(2, 2), Pt3d(0, 2), Pt3d(1, 1)};
  const std::vector<int> fan = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
  BSHP<TrTin> tin = MakeTin(pts, fan);
  tin->DeletePoints({1});
  EXPECT_EQ(tin->Points(), (std::vector<Pt3d>{Pt3d(0, 0), Pt3d(2, 2), Pt3d(0, 2), Pt3d(1, 1)}));
  EXPECT_EQ(tin->Triangles(), (std::vector<int>{1, 2, 3, 2, 0, 3}));
  EXPECT_EQ(CheckAdjacency(*tin), "");

  // Without adjacency only the points go.
  BSHP<TrTin> bare = TrTin::New();
  bare->SetPoints(std::make_shared<std::vector<Pt3d>>(pts));
  bare->SetTriangles(std::make_shared<std::vector<int>>(fan));
  bare->DeletePoints({4, 17});
  EXPECT_EQ(bare->NumPoints(), 4);
  EXPECT_EQ(bare->Triangles(), fan);
}

TEST(TrTin, WriteTinText) {
  BSHP<TrTin> tin = MakeTin({Pt3d(0, 0, 0), Pt3d(1.5, 0, -2.25), Pt3d(0, 100, 1e-3)}, {0, 1, 2});
  std::ostringstream os;
  tin->WriteTinText(os);
  EXPECT_EQ(os.str(),
            "TIN\nBEGT\nVERT 3\n"
            "0.0\t0.0\t0.0\n1.5\t0.0\t-2.25\n0.0\t100.0\t0.001\n"
            "TRI 1\n1\t2\t3\nENDT\n");
}

TEST(TrTin, SharedArraysAndClear) {
  auto pts = std::make_shared<std::vector<Pt3d>>(kQuad);
  auto tris = std::make_shared<std::vector<int>>(kQuadTris);
  auto adj = std::make_shared<std::vector<std::vector<int>>>();
  BSHP<TrTin> tin = TrTin::New();
  tin->SetArrays(pts, tris, adj);
  tin->BuildTrisAdjToPts();
  EXPECT_EQ(adj->size(), 4u);
  EXPECT_EQ(tin->PointsPtr(), pts);
  pts->push_back(Pt3d(9, 9));
  EXPECT_EQ(tin->NumPoints(), 5);
  tin->Clear();
  EXPECT_TRUE(pts->empty());
  EXPECT_TRUE(tris->empty());
  EXPECT_TRUE(adj->empty());
}

TEST(TrTin, FlipEdgesToDelaunayRepairsSwappedEdges) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(500, 7));
  ASSERT_EQ(CheckDelaunay(tin->Points(), tin->Triangles()), "");
  // Swap a scattering of convex pairs out of the Delaunay state.
  int swapped = 0;
  for (int t = 0; t < tin->NumTriangles(); t += 7) {
    const int n = tin->AdjacentTriangle(t, 0);
    if (n >= 0 && tin->SwapEdge(t, n, false)) ++swapped;
  }
  ASSERT_GT(swapped, 10);
  ASSERT_NE(CheckDelaunay(tin->Points(), tin->Triangles()), "");
  tin->FlipEdgesToDelaunay();
  EXPECT_EQ(CheckDelaunay(tin->Points(), tin->Triangles()), "");
  EXPECT_EQ(CheckAdjacency(*tin), "");
}

TEST(TrTin, BuildTrisAdjToPtsIsCompactAndOrdered) {
  BSHP<TrTin> tin = MakeTin(kQuad, kQuadTris);
  EXPECT_EQ(tin->TrisAdjToPts(), (std::vector<std::vector<int>>{{0, 1}, {0}, {0, 1}, {1}}));
  for (const auto& list : tin->TrisAdjToPts()) EXPECT_EQ(list.capacity(), list.size());
}

}  // namespace
}  // namespace uvo
