#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/primitives/detail/GmTestLog.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorMesh.h"
#include "geom/tin/TrTriangulatorTin.h"
#include "testing/MeshTestSupport.h"

namespace uvo {
namespace {

using meshtest::TestMesh;

double SignedArea(const elementrec* e) {
  const noderec* a = e->nodes[0];
  const noderec* b = e->nodes[1];
  const noderec* c = e->nodes[2];
  return 0.5 * ((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x));
}

TEST(TrTriangulatorMesh, ClockwiseNodesGiveOneCounterClockwiseElement) {
  TestMesh m;
  m.Node(0, 0, 1);
  m.Node(0, 1, 2);
  m.Node(1, 0, 3);
  TrTriangulatorMesh tri(&m.mesh, &m.mesh.elements);
  ASSERT_TRUE(tri.Triangulate());
  ASSERT_EQ(m.mesh.elements.count, 1);
  const elementrec* e = m.mesh.elements.first;
  EXPECT_EQ(e->type, 1);
  EXPECT_EQ(e->node_count, 3);
  EXPECT_GT(SignedArea(e), 0.0);
  EXPECT_EQ(m.Check(), "");
}

TEST(TrTriangulatorMesh, FewerThanThreeNodesGiveNoElement) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  TrTriangulatorMesh tri(&m.mesh, &m.mesh.elements);
  EXPECT_TRUE(tri.Triangulate());
  EXPECT_EQ(m.mesh.elements.count, 0);
}

// A square with its centre and a coincident copy of one corner: only one of
// the two takes part; the other keeps its place in the node list.
TEST(TrTriangulatorMesh, CoincidentNodesTakePartOnce) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(2, 0);
  m.Node(2, 2);
  m.Node(0, 2);
  m.Node(1, 1);
  noderec* twin = m.Node(2, 2);
  const noderec* original = m.nodes[2];
  TrTriangulatorMesh tri(&m.mesh, &m.mesh.elements);
  ASSERT_TRUE(tri.Triangulate());
  EXPECT_EQ(m.mesh.elements.count, 4);
  EXPECT_EQ(m.mesh.nodes.count, 6);
  int withTwin = 0;
  int withOriginal = 0;
  double area = 0.0;
  for (const elementrec* e = m.mesh.elements.first; e; e = e->next) {
    for (int k = 0; k < 3; ++k) {
      withTwin += e->nodes[k] == twin;
      withOriginal += e->nodes[k] == original;
    }
    EXPECT_GT(SignedArea(e), 0.0);
    area += SignedArea(e);
  }
  EXPECT_TRUE((withTwin == 0) != (withOriginal == 0)) << withTwin << " " << withOriginal;
  EXPECT_DOUBLE_EQ(area, 4.0);
  EXPECT_EQ(m.Check(), "");
}

// Walking past the end answers the origin.
TEST(TrTriangulatorMesh, ReadsNodesInListOrder) {
  TestMesh m;
  m.Node(1, 2, 3);
  m.Node(4, 5, 6);  // the head of the list
  TrTriangulatorMesh tri(&m.mesh, &m.mesh.elements);
  EXPECT_EQ(tri.PointCount(), 2);
  EXPECT_EQ(tri.CurrentPointId(), 1);
  EXPECT_EQ(tri.CurrentPointLocation(), Pt3d(4, 5, 6));
  tri.NextPoint();
  EXPECT_EQ(tri.CurrentPointLocation(), Pt3d(1, 2, 3));
  tri.NextPoint();
  tri.NextPoint();
  EXPECT_EQ(tri.CurrentPointId(), 3);
  EXPECT_EQ(tri.CurrentPointLocation(), Pt3d(0, 0, 0));
}

TEST(TrTriangulatorTin, AddPointsPutsTheFirstPointAtTheHead) {
  scatterrec set;
  TrTriangulatorTin tri(&set.vertices, &set.triangles);
  tri.AddPoints({Pt3d(0, 0, 5), Pt3d(1, 0, 6)});
  ASSERT_EQ(set.vertices.count, 2);
  const vertexrec* head = set.vertices.head;
  EXPECT_DOUBLE_EQ(head->x, 0.0);
  EXPECT_DOUBLE_EQ(head->z, 0.0);
  EXPECT_FLOAT_EQ(head->value, 5.0f);
  EXPECT_EQ(head->id, 2);
}

// Three collinear vertices and one off the line: both delivered triangles
// have area and are kept, each linked at its three vertices.
TEST(TrTriangulatorTin, KeepsTrianglesWithAreaAndLinksThem) {
  scatterrec set;
  for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}}) {
    vertexrec* v = nullptr;
    set.vertices.NewVertex(v);
    v->x = x;
    v->y = y;
  }
  TrTriangulatorTin tri(&set.vertices, &set.triangles);
  ASSERT_TRUE(tri.Triangulate());
  ASSERT_EQ(set.triangles.count, 2);
  for (const trianglerec* t = set.triangles.first; t; t = t->next) {
    const Pt3d p[3] = {Pt3d(t->vertex[0]->x, t->vertex[0]->y),
                       Pt3d(t->vertex[1]->x, t->vertex[1]->y),
                       Pt3d(t->vertex[2]->x, t->vertex[2]->y)};
    EXPECT_GT(trArea(p[0], p[1], p[2]), 1e-12);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(trisTriangleWithEdge(t->vertex[k], t->vertex[(k + 1) % 3]), t);
  }
}

// The core never delivers a sliver; the adapter drops one given to it.
TEST(TrTriangulatorTin, DropsATriangleWithoutArea) {
  scatterrec set;
  TrTriangulatorTin tri(&set.vertices, &set.triangles);
  tri.AddPoints({Pt3d(0, 0), Pt3d(1, 0), Pt3d(2, 0), Pt3d(1, 1e-13), Pt3d(1, 1)});
  tri.BeginTriangles();
  tri.AddTriangle(1, 2, 3);  // collinear
  tri.AddTriangle(1, 3, 4);  // area 1e-13
  tri.AddTriangle(1, 2, 9);  // no such vertex
  EXPECT_EQ(set.triangles.count, 0);
  tri.AddTriangle(1, 2, 5);
  EXPECT_EQ(set.triangles.count, 1);
}

}  // namespace
}  // namespace uvo
