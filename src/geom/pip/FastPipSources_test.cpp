#include <gtest/gtest.h>

#include <vector>

#include "geom/pip/EFastPointInPoly.h"
#include "geom/pip/PointInPolyComposite.h"
#include "geom/pip/detail/TinTestSupport.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "testing/MeshTestSupport.h"

using uvo::Pt3d;

namespace {

bool Holds(const SurfaceTri& t, const Pt3d& p) {
  return uvo::gmTriangleContains(Pt3d(t.x[0], t.y[0], 0), Pt3d(t.x[1], t.y[1], 0),
                                 Pt3d(t.x[2], t.y[2], 0), p.x, p.y, 1e-9);
}

// ---- TIN boundary --------------------------------------------------------------

TEST(FastPipTin, BoundaryFromTrianglesWithoutNeighbours) {
  piptest::GridTin tin(4, 4);  // 3 x 3 squares, 18 triangles, 12 boundary edges
  EFastPointInPoly pip;
  ASSERT_TRUE(pip.SetupFromTin(&tin.set));
  EXPECT_EQ(pip.GetKind(), EFastPointInPoly::TIN_BOUNDARY);
  EXPECT_EQ(pip.GetEdges().size(), 12u);
  EXPECT_EQ(pip.GetPoints().size(), 24u);
  for (const PipPoint& p : pip.GetPoints()) {
    ASSERT_NE(p.vertex, nullptr);
    EXPECT_EQ(p.x, p.vertex->x);
  }
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(1.5, 1.5, 0)), 1);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(3, 1.5, 0)), 2);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(3.5, 1.5, 0)), 0);
}

TEST(FastPipTin, ClassifyWithRecordReportsTheBoundaryTriangle) {
  piptest::GridTin tin(4, 4);
  EFastPointInPoly pip;
  pip.SetupFromTin(&tin.set);

  struct Row {
    Pt3d p;
    int expected;
  };
  for (const Row& r : {Row{{0.2, 0.7, 0}, 1}, Row{{2.6, 2.9, 0}, 1}, Row{{0.0, 2.5, 0}, 2},
                       Row{{3.0, 3.0, 0}, 2}, Row{{-0.5, 1.0, 0}, 0}}) {
    SurfaceTri tri;
    uvo::geoIterInit(tri);
    ASSERT_EQ(pip.ClassifyPoint(r.p, &tri), r.expected) << r.p.x << " " << r.p.y;
    if (r.expected == 0) continue;
    EXPECT_EQ(tri.kind, 2);
    ASSERT_NE(tri.Triangle(), nullptr);
    EXPECT_TRUE(Holds(tri, r.p)) << r.p.x << " " << r.p.y;
    // Corner values are the vertices' single-precision values.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(tri.value[k], static_cast<double>(tri.Triangle()->vertex[k]->value));
  }
  // Deep inside: no boundary triangle holds the point.
  SurfaceTri tri;
  uvo::geoIterInit(tri);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(1.6, 1.4, 0), &tri), 0);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(1.6, 1.4, 0)), 1);

  std::vector<SurfaceTri> tris;
  std::vector<int> results;
  pip.ClassifyPointAndCollect(Pt3d(0.2, 0.7, 0), tris, results);
  pip.ClassifyPointAndCollect(Pt3d(1.6, 1.4, 0), tris, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], 1);
  EXPECT_TRUE(Holds(tris[0], Pt3d(0.2, 0.7, 0)));
}

TEST(FastPipTin, NearestPointQueries) {
  piptest::GridTin tin(3, 3);
  EFastPointInPoly pip;
  pip.SetupFromTin(&tin.set);
  SurfaceTri tri;
  uvo::geoIterInit(tri);
  ASSERT_TRUE(pip.NearestPointSurface(Pt3d(2.1, 2.2, 0), tri));
  ASSERT_NE(tri.Triangle(), nullptr);
  const vertexrec* corner = tin.At(2, 2);
  EXPECT_TRUE(tri.Triangle()->vertex[0] == corner || tri.Triangle()->vertex[1] == corner ||
              tri.Triangle()->vertex[2] == corner);
  EXPECT_TRUE(pip.NearestPointContaining(Pt3d(1.9, 1.95, 0), tri));
  EXPECT_TRUE(Holds(tri, Pt3d(1.9, 1.95, 0)));
  // Deep inside a larger TIN no triangle at the nearest boundary point holds it.
  piptest::GridTin big(4, 4);
  EFastPointInPoly deep;
  deep.SetupFromTin(&big.set);
  EXPECT_FALSE(deep.NearestPointContaining(Pt3d(1.6, 1.4, 0), tri));
}

TEST(FastPipTin, CrossingReportsTriangleAndLocalEdge) {
  piptest::GridTin tin(4, 4);
  EFastPointInPoly pip;
  pip.SetupFromTin(&tin.set);
  SurfaceTri tri;
  uvo::geoIterInit(tri);
  Pt3d x;
  int edge = -1;
  ASSERT_TRUE(pip.FirstCrossing(Pt3d(1.5, 1.4, 0), Pt3d(5.0, 1.4, 0), x, &tri, &edge));
  EXPECT_NEAR(x.x, 3.0, 1e-12);
  EXPECT_NEAR(x.y, 1.4, 1e-12);
  EXPECT_NEAR(x.z, 3.0 + 14.0, 1e-9);  // z along the boundary edge
  const trianglerec* t = tri.Triangle();
  ASSERT_NE(t, nullptr);
  ASSERT_GE(edge, 0);
  ASSERT_LT(edge, 3);
  // The reported local edge is the crossed boundary edge (3, 1) - (3, 2).
  const vertexrec* a = t->vertex[edge];
  const vertexrec* b = t->vertex[(edge + 1) % 3];
  EXPECT_EQ(a->x, 3.0);
  EXPECT_EQ(b->x, 3.0);
  EXPECT_EQ(std::min(a->y, b->y), 1.0);
  EXPECT_EQ(std::max(a->y, b->y), 2.0);
}

// ---- mesh boundary ---------------------------------------------------------------

// Quads over the unit squares of [x0, x0 + n] x [0, n].
void QuadBlock(uvo::meshtest::TestMesh& m, double x0, int n) {
  const int base = static_cast<int>(m.nodes.size());
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) m.Node(x0 + i, j, i + j);
  auto at = [&](int i, int j) { return base + j * (n + 1) + i; };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      m.Element(3, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
}

TEST(FastPipMesh, SinglePartMeshClassifiesAndFindsElements) {
  uvo::meshtest::TestMesh m;
  QuadBlock(m, 0, 3);
  std::vector<int> labels;
  ASSERT_EQ(uvo::meshLabelParts(&m.mesh, labels), 1);
  auto pip = NewPointInPoly(&m.mesh);
  ASSERT_NE(dynamic_cast<EFastPointInPoly*>(pip.get()), nullptr);
  pip->SetupFromMesh(&m.mesh, nullptr);
  auto* fast = static_cast<EFastPointInPoly*>(pip.get());
  EXPECT_EQ(fast->GetKind(), EFastPointInPoly::MESH_BOUNDARY);
  EXPECT_EQ(fast->GetEdges().size(), 12u);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(1.5, 1.5, 0)), 1);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(0, 1.5, 0)), 2);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(-1, 1.5, 0)), 0);

  SurfaceTri tri;
  uvo::geoIterInit(tri);
  ASSERT_EQ(pip->ClassifyPoint(Pt3d(2.7, 0.3, 0), &tri), 1);
  ASSERT_NE(tri.Element(), nullptr);
  EXPECT_EQ(tri.Element()->nodes[0]->x, 2.0);  // the corner quad
  EXPECT_EQ(tri.Element()->nodes[0]->y, 0.0);

  Pt3d x;
  int edge = -1;
  uvo::geoIterInit(tri);
  ASSERT_TRUE(pip->FirstCrossing(Pt3d(1.5, 2.5, 0), Pt3d(1.5, 9, 0), x, &tri, &edge));
  EXPECT_NEAR(x.y, 3.0, 1e-12);
  ASSERT_NE(tri.Element(), nullptr);
  EXPECT_EQ(tri.Element()->nodes[0]->x, 1.0);
  EXPECT_EQ(tri.Element()->nodes[0]->y, 2.0);
  EXPECT_EQ(tri.index, 2);  // the quad's edge from corner 2 to corner 3
  EXPECT_EQ(edge, 0);
}

TEST(FastPipMesh, CompositeAsksEachPart) {
  uvo::meshtest::TestMesh m;
  QuadBlock(m, 10, 2);
  // An L over [0, 2] x [0, 3] with a notch at [1, 2] x [2, 3]; made last, so
  // it heads the element list and becomes the first part.
  QuadBlock(m, 0, 2);
  const int base = static_cast<int>(m.nodes.size()) - 9;
  m.Node(1, 3);
  m.Node(0, 3);
  m.Element(3, {base + 6, base + 7, base + 9, base + 10});
  std::vector<int> labels;
  ASSERT_EQ(uvo::meshLabelParts(&m.mesh, labels), 2);
  auto pip = NewPointInPoly(&m.mesh);
  auto* comp = dynamic_cast<PointInPolyComposite*>(pip.get());
  ASSERT_NE(comp, nullptr);
  pip->SetupFromMesh(&m.mesh, nullptr);
  ASSERT_EQ(comp->Members().size(), 2u);
  EXPECT_EQ(comp->Members()[0].GetEdges().size(), 10u);  // the L
  EXPECT_EQ(comp->Members()[1].GetEdges().size(), 8u);

  EXPECT_EQ(pip->ClassifyPoint(Pt3d(1, 1.5, 0)), 1);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(11, 1.5, 0)), 1);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(12, 1.5, 0)), 2);
  EXPECT_EQ(pip->ClassifyPoint(Pt3d(6, 1.5, 0)), 0);

  std::vector<SurfaceTri> tris;
  std::vector<int> results;
  pip->ClassifyPointAndCollect(Pt3d(11.5, 0.5, 0), tris, results);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(tris[0].kind, 1);

  // The first part computes a distance; the second returns before looking
  // at any edge. The computed distance is kept.
  double d = 0.0, len = 0.0;
  EXPECT_EQ(pip->ClassifyPointWithDistance(Pt3d(1.5, 2.5, 0), d, len), 0);
  EXPECT_NEAR(d, 0.5, 1e-12);
  EXPECT_NEAR(len, 1.0, 1e-12);
  EXPECT_EQ(pip->ClassifyPointWithDistance(Pt3d(-20, 1.5, 0), d, len), 0);
  EXPECT_EQ(d, -9999.0);

  // A segment from the first part through the gap ends at the nearer part's
  // far side, whichever member reports first.
  Pt3d x;
  SurfaceTri tri;
  int edge = -1;
  ASSERT_TRUE(pip->FirstCrossing(Pt3d(15, 1.5, 0), Pt3d(1, 1.5, 0), x, &tri, &edge));
  EXPECT_NEAR(x.x, 12.0, 1e-12);
  ASSERT_TRUE(pip->FirstCrossing(Pt3d(1, 1.5, 0), Pt3d(15, 1.5, 0), x, &tri, &edge));
  EXPECT_NEAR(x.x, 2.0, 1e-12);
  EXPECT_EQ(tri.kind, 1);
}

TEST(FastPipMesh, CompositeBuildsNothingWhenThePartCountIsStale) {
  uvo::meshtest::TestMesh m;
  QuadBlock(m, 0, 2);
  QuadBlock(m, 10, 2);
  m.mesh.partCount = 3;  // stale: a fresh count finds 2
  PointInPolyComposite comp(3);
  comp.SetupFromMesh(&m.mesh, nullptr);
  EXPECT_EQ(comp.ClassifyPoint(Pt3d(1, 1, 0)), 0);
  EXPECT_EQ(comp.ClassifyPoint(Pt3d(11, 1, 0)), 0);
  Pt3d x;
  EXPECT_FALSE(comp.FirstCrossing(Pt3d(1, 1, 0), Pt3d(20, 1, 0), x, nullptr, nullptr));
}

TEST(FastPipMesh, BaseCannotBeBuiltFromATin) {
  piptest::GridTin tin(2, 2);
  PointInPolyComposite comp(2);
  EXPECT_FALSE(comp.SetupFromTin(&tin.set));
  EXPECT_FALSE(comp.SetupFromTriangles(&tin.set.vertices, &tin.set.triangles));
}

}  // namespace
