#include <gtest/gtest.h>

#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "testing/MeshTestSupport.h"

namespace {

// A fresh arc's two side cells are free and already name the arc, and its
// node links name it too, so that loops and node arc lists can take them
// as they are.
TEST(GeomRecords, FreshArcCellsReferToTheArc) {
  const uvo::farcrec arc;
  for (const farcsiderec& side : arc.sides) {
    EXPECT_EQ(side.polygon, nullptr);
    EXPECT_EQ(side.arc, &arc);
    EXPECT_EQ(side.reversed, 255);
    EXPECT_EQ(side.next, nullptr);
  }
  for (const farclinkrec& link : arc.links) EXPECT_EQ(link.arc, &arc);
}

// The pools reset records to these values and the scatter code reads them
// (display byte 16, triangle id -1 until numbered, attribute -1, flag 1).
TEST(GeomRecords, FreshScatterRecords) {
  const vertexrec v;
  EXPECT_EQ(v.display, 16);
  EXPECT_EQ(v.triangles, nullptr);
  const trianglerec t;
  EXPECT_EQ(t.id, -1);
  EXPECT_EQ(t.attribute, -1);
  EXPECT_EQ(t.flag, 1);
}

// New elements and nodes go to the head with the next id; an element takes
// the module's default material.
TEST(GeomRecords, NewMeshRecordsAreNumberedAtTheHead) {
  meshrec mesh;
  uvo::meshModuleSettings().defaultMaterial = 7;
  elementrec* a = nullptr;
  elementrec* b = nullptr;
  ASSERT_TRUE(mesh.elements.NewElement(a));
  ASSERT_TRUE(mesh.elements.NewElement(b));
  uvo::meshModuleSettings().defaultMaterial = 1;
  EXPECT_EQ(mesh.elements.first, b);
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(a->prev, b);
  EXPECT_EQ(b->id, 2);
  EXPECT_EQ(b->material, 7);
  EXPECT_EQ(b->type, 0);
  mesh.elements.DeleteElement(b);
  elementrec* c = nullptr;
  mesh.elements.NewElement(c);
  EXPECT_EQ(c->id, 3);  // ids are never given twice
  EXPECT_EQ(mesh.elements.count, 2);

  noderec* n = nullptr;
  ASSERT_TRUE(uvo::NewMeshNode(&mesh.nodes, n));
  EXPECT_EQ(n->id, 1);
  EXPECT_EQ(mesh.nodes.first, n);
  EXPECT_FALSE(uvo::NewMeshNode(nullptr, n));
  EXPECT_EQ(n, nullptr);
}

// Deleting an element that is still linked at its nodes leaves no node
// pointing at it.
TEST(GeomRecords, DeletingALinkedElementUnlinksIt) {
  uvo::meshtest::TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  elementrec* e = m.Element(1, {0, 1, 2});
  EXPECT_EQ(uvo::meshLinkElementAdjacency(e), &e->links[2]);  // already there: no duplicates
  EXPECT_EQ(m.nodes[0]->elements->next, nullptr);
  m.mesh.elements.DeleteElement(e);
  for (const noderec* n : m.nodes) EXPECT_EQ(n->elements, nullptr);
  EXPECT_EQ(m.Check(), "");
}

TEST(GeomRecords, NeighboursFacingEdgesAndIllFormedElements) {
  uvo::meshtest::TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  m.Node(1, 1);
  m.Node(5, 5);
  elementrec* a = m.Element(1, {0, 1, 2});
  elementrec* b = m.Element(1, {1, 3, 2});
  m.Element(14, {3, 4});  // a line element is no neighbour
  EXPECT_EQ(uvo::elNeighborAcrossEdge(a, 1), b);
  EXPECT_EQ(uvo::elNeighborAcrossEdge(a, 0), nullptr);
  EXPECT_EQ(uvo::elNeighborAcrossEdge(b, 0), nullptr);
  EXPECT_EQ(uvo::elFacingEdge(a, b), 1);
  EXPECT_EQ(uvo::elFacingEdge(b, a), 2);
  EXPECT_FALSE(uvo::elIsIllFormed(a));
  std::swap(a->nodes[1], a->nodes[2]);  // clockwise
  EXPECT_TRUE(uvo::elIsIllFormed(a));
  std::swap(a->nodes[1], a->nodes[2]);

  elementrec probe;
  for (auto [type, corners] : std::vector<std::pair<int, int>>{{1, 3},
                                                               {2, 3},
                                                               {3, 4},
                                                               {4, 4},
                                                               {9, 4},
                                                               {13, 4},
                                                               {10, 2},
                                                               {12, 2},
                                                               {14, 2},
                                                               {15, 2},
                                                               {6, 0}}) {
    probe.type = type;
    EXPECT_EQ(uvo::elCornerCount(&probe), corners) << "type " << type;
  }
  probe.type = 11;
  probe.node_count = 5;
  EXPECT_EQ(uvo::elCornerCount(&probe), 5);
}

TEST(GeomRecords, LabelPartsNumbersConnectedRegions) {
  uvo::meshtest::TestMesh m;
  for (int i = 0; i < 6; ++i) m.Node(i % 3 + (i / 3) * 10, i / 3);
  m.Element(1, {0, 1, 2});  // id 1
  m.Element(1, {3, 4, 5});  // id 2, apart
  m.Element(1, {1, 2, 0});  // id 3, shares nodes with id 1
  std::vector<int> labels;
  EXPECT_EQ(uvo::meshLabelParts(&m.mesh, labels), 2);
  EXPECT_EQ(m.mesh.partCount, 2);
  // Parts are numbered in list order of their first element (newest first).
  EXPECT_EQ(labels[3], 1);
  EXPECT_EQ(labels[1], 1);
  EXPECT_EQ(labels[2], 2);
}

// Three vertices, two triangles over the edge 1 - 2.
class ScatterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const double xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& p : xy) {
      vertexrec* v = nullptr;
      set.vertices.NewVertex(v);
      v->x = p[0];
      v->y = p[1];
      v->value = 2.0f;
      verts.push_back(v);
    }
    a = Triangle(0, 1, 2);
    b = Triangle(1, 3, 2);
  }
  trianglerec* Triangle(int i, int j, int k) {
    trianglerec* t = nullptr;
    EXPECT_TRUE(uvo::trisNewTriangle(&set.triangles, t));
    t->vertex[0] = verts[i];
    t->vertex[1] = verts[j];
    t->vertex[2] = verts[k];
    EXPECT_TRUE(uvo::trisLinkToVertices(t, true));
    return t;
  }
  scatterrec set;
  std::vector<vertexrec*> verts;
  trianglerec* a = nullptr;
  trianglerec* b = nullptr;
};

TEST_F(ScatterFixture, ListsAndNeighbours) {
  EXPECT_EQ(set.vertices.count, 4);
  EXPECT_EQ(set.vertices.head, verts[3]);
  EXPECT_EQ(verts[3]->id, 4);
  EXPECT_EQ(set.triangles.count, 2);
  EXPECT_EQ(uvo::trisTriangleWithEdge(verts[1], verts[2]), a);
  EXPECT_EQ(uvo::trisTriangleWithEdge(verts[2], verts[1]), b);
  EXPECT_EQ(uvo::trisTriangleWithEdge(verts[0], nullptr), nullptr);
  EXPECT_TRUE(uvo::trisVerticesJoined(verts[0], verts[2]));
  EXPECT_FALSE(uvo::trisVerticesJoined(verts[0], verts[3]));
  EXPECT_EQ(uvo::geoTriEdgeNeighbor(a, 1), b);
  EXPECT_EQ(uvo::geoTriEdgeNeighbor(b, 2), a);
  EXPECT_EQ(uvo::geoTriEdgeNeighbor(a, 0), nullptr);
  EXPECT_EQ(uvo::geoTriEdgeNeighbor(a, 3), nullptr);

  trianglerec* twin = nullptr;
  uvo::trisNewTriangle(&set.triangles, twin);
  twin->vertex[0] = verts[2];
  twin->vertex[1] = verts[0];
  twin->vertex[2] = verts[1];
  EXPECT_FALSE(uvo::trisLinkToVertices(twin, true));
  uvo::trisDeleteTriangle(&set, twin);

  uvo::trisDeleteTriangle(&set, b);
  EXPECT_EQ(set.triangles.count, 1);
  EXPECT_EQ(uvo::geoTriEdgeNeighbor(a, 1), nullptr);
  EXPECT_EQ(verts[3]->triangles, nullptr);
  trianglerec* none = nullptr;
  EXPECT_FALSE(uvo::trisNewTriangle(nullptr, none));
}

TEST_F(ScatterFixture, SurfaceRecords) {
  SurfaceTri tri;
  uvo::geoIterInit(tri);
  EXPECT_EQ(tri.kind, 3);
  EXPECT_EQ(tri.source, nullptr);

  uvo::meshtest::TestMesh m;
  m.Node(0, 0, 1);
  m.Node(2, 0, 1);
  m.Node(2, 2, 1);
  m.Node(0, 2, 1);
  elementrec* quad = m.Element(3, {0, 1, 2, 3});
  quad->centroid[0] = 1;
  quad->centroid[1] = 1;
  quad->value = 4;
  uvo::geoIterSetElement(tri, quad, 2);
  EXPECT_EQ(tri.kind, 1);
  EXPECT_EQ(tri.Element(), quad);
  EXPECT_DOUBLE_EQ(tri.x[0], 2);  // corner 2, corner 3, then the centre
  EXPECT_DOUBLE_EQ(tri.x[1], 0);
  EXPECT_DOUBLE_EQ(tri.y[2], 1);
  EXPECT_DOUBLE_EQ(tri.value[2], 4);
  // The test covers the whole element, not only the sub-triangle.
  EXPECT_TRUE(uvo::geoIterContainsPoint(1.9, 0.1, tri));
  EXPECT_TRUE(uvo::geoIterHoldsPoint(2.0, 1.0, tri));
  EXPECT_FALSE(uvo::geoIterContainsPoint(2.1, 1.0, tri));

  uvo::geoIterReset(tri);
  EXPECT_EQ(tri.kind, 0);
  EXPECT_DOUBLE_EQ(tri.x[0], 0);
  EXPECT_FALSE(uvo::geoIterContainsPoint(0.5, 0.5, tri));

  uvo::geoSetSearchTargetMesh(&set.vertices, &set.triangles);
  EXPECT_EQ(uvo::geoSearchTargetMode(), 2);
  uvo::geoSetSearchTargetTin(&m.mesh.nodes, &m.mesh.elements);
  EXPECT_EQ(uvo::geoSearchTargetMode(), 1);
}

}  // namespace

namespace {

// Which corners (by creation index) an element holds at its corner slots.
std::vector<int> CornerIndices(const uvo::meshtest::TestMesh& m, const elementrec* e) {
  std::vector<int> out;
  const int step = e->type == 2 ? 2 : 1;
  for (int k = 0; k < 3; ++k)
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
      if (m.nodes[i] == e->nodes[k * step]) out.push_back(static_cast<int>(i));
  return out;
}

// Splitting quadrilaterals: the shorter diagonal first, C1-C3 on a tie, the
// other one when the shorter would invert a triangle; quadratic elements
// give six-node triangles with one new mid-side node, a nine-node one loses
// its centre.
TEST(GeomRecords, SplitQuadrilateral) {
  {
    uvo::meshtest::TestMesh m;
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(1, 1);
    m.Node(0, 1);
    elementrec* q = m.Element(3, {0, 1, 2, 3});
    q->material = 5;
    ASSERT_TRUE(uvo::elSplitQuadrilateral(q, 0, &m.mesh.elements, &m.mesh.nodes));
    EXPECT_EQ(CornerIndices(m, q), (std::vector<int>{0, 1, 3}));
    elementrec* second = m.mesh.elements.first;
    EXPECT_EQ(CornerIndices(m, second), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second->material, 5);
    EXPECT_EQ(m.Check(), "");
  }
  {
    // Reflex at C1: the shorter diagonal C0-C2 runs outside, so C1-C3 it is.
    uvo::meshtest::TestMesh m;
    m.Node(0, 0);
    m.Node(1, 0.5);
    m.Node(2, 0);
    m.Node(1, 5);
    elementrec* q = m.Element(3, {0, 1, 2, 3});
    ASSERT_TRUE(uvo::elSplitQuadrilateral(q, 0, &m.mesh.elements, &m.mesh.nodes));
    EXPECT_EQ(CornerIndices(m, q), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(CornerIndices(m, m.mesh.elements.first), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.Check(), "");
  }
  {
    uvo::meshtest::TestMesh m;
    const double xy[9][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2},
                             {1, 2}, {0, 2}, {0, 1}, {1, 1}};
    for (const auto& p : xy) m.Node(p[0], p[1]);
    elementrec* q = m.Element(9, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    const int before = m.mesh.nodes.count;
    ASSERT_TRUE(uvo::elSplitQuadrilateral(q, 0, &m.mesh.elements, &m.mesh.nodes));
    EXPECT_EQ(m.mesh.nodes.count, before);  // one new mid-side node, the centre gone
    EXPECT_EQ(q->type, 2);
    EXPECT_EQ(q->node_count, 6);
    EXPECT_EQ(q->nodes[8], nullptr);
    const noderec* mid = q->nodes[3];
    EXPECT_EQ(mid->kind, 1);
    EXPECT_DOUBLE_EQ(mid->x, 1.0);
    EXPECT_DOUBLE_EQ(mid->y, 1.0);
    elementrec* second = m.mesh.elements.first;
    EXPECT_EQ(second->type, 2);
    EXPECT_EQ(second->nodes[5], mid);
    EXPECT_EQ(m.Check(), "");
  }
}

}  // namespace
