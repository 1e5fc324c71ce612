#include "geom/mesh/ElementHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/MeshTestSupport.h"

namespace uvo {
namespace {

using meshtest::TestMesh;

struct StepCase {
  std::string name;
  int type;
  int count;
  int k;
  int nextCorner;
  int previousCorner;
  int nextIndex;
  int previousNode;
};

void PrintTo(const StepCase& row, std::ostream* os) { *os << row.name; }

class ElementStepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(ElementStepping, StepsAroundTheElement) {
  const StepCase& c = GetParam();
  elementrec e;
  e.type = c.type;
  e.node_count = c.count;
  EXPECT_EQ(elNextCorner(&e, c.k), c.nextCorner);
  EXPECT_EQ(elPreviousCorner(&e, c.k), c.previousCorner);
  EXPECT_EQ(meshNextEdgeIndex(&e, c.k), c.nextIndex);
  EXPECT_EQ(elPreviousNode(&e, c.k), c.previousNode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementStepping,
                         ::testing::Values(StepCase{"Tri3Wraps", 1, 3, 2, 0, 1, 0, 1},
                                           StepCase{"Quad4Start", 3, 4, 0, 1, 3, 1, 3},
                                           StepCase{"Tri6Last", 2, 6, 5, 1, 3, 0, 4},
                                           StepCase{"Tri6Corner", 2, 6, 4, 0, 2, 5, 3},
                                           StepCase{"Quad8Corner", 4, 8, 6, 0, 4, 7, 5},
                                           // The centre slot is never reached by stepping.
                                           StepCase{"Quad9Start", 9, 9, 0, 2, 6, 1, 7},
                                           StepCase{"Quad9Last", 9, 9, 7, 1, 5, 0, 6},
                                           StepCase{"Quad9Corner", 9, 9, 6, 0, 4, 7, 5},
                                           StepCase{"TransitionEnd", 10, 3, 2, 0, 0, 0, 1},
                                           StepCase{"Line2", 14, 2, 0, 1, 1, 1, 1},
                                           StepCase{"Line3", 15, 3, 0, 2, 2, 1, 2}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           return info.param.name;
                         });

TEST(ElementHelpers, NodeSlotAndTriangleTest) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  noderec* other = m.Node(5, 5);
  elementrec* e = m.Element(1, {0, 1, 2});
  EXPECT_EQ(elNodeSlot(e, m.nodes[2]), 2);
  EXPECT_EQ(elNodeSlot(e, other), 8);
  EXPECT_EQ(elNodeSlot(nullptr, other), 8);
  EXPECT_TRUE(elIsTriangle(e));
  e->type = 3;
  EXPECT_FALSE(elIsTriangle(e));
  EXPECT_FALSE(elIsTriangle(nullptr));
}

// Quadratic rules put the centroid of a straight-sided element at its
// geometric centre, so bent mid-side nodes show the weights.
TEST(ElementHelpers, CentroidRulesByType) {
  TestMesh m;
  // Tri6 with corners (0,0) (6,0) (0,6) and mid-side nodes moved.
  for (auto [x, y, z] : std::vector<std::array<double, 3>>{
           {0, 0, 1}, {3, -1, 2}, {6, 0, 3}, {3, 3, 4}, {0, 6, 5}, {-1, 3, 6}}) {
    m.Node(x, y, z);
  }
  elementrec* tri6 = m.Element(2, {0, 1, 2, 3, 4, 5});
  elComputeCentroid(tri6, &m.mesh.nodes, true);
  EXPECT_DOUBLE_EQ(tri6->centroid[0], (4.0 * (3 + 3 - 1) - (0 + 6 + 0)) / 9.0);
  EXPECT_DOUBLE_EQ(tri6->centroid[1], (4.0 * (-1 + 3 + 3) - (0 + 0 + 6)) / 9.0);
  EXPECT_FLOAT_EQ(tri6->value, static_cast<float>((4.0 * (2 + 4 + 6) - (1 + 3 + 5)) / 9.0));

  elementrec* tri3 = m.Element(1, {0, 2, 4});
  elComputeCentroid(tri3, &m.mesh.nodes, true);
  EXPECT_DOUBLE_EQ(tri3->centroid[0], 2.0);
  EXPECT_DOUBLE_EQ(tri3->centroid[2], 3.0);
  EXPECT_FLOAT_EQ(tri3->value, 3.0f);

  // Junction: node 0's x and y, z 0, mean of the node values.
  elementrec* junction = m.Element(11, {1, 3, 5});
  elComputeCentroid(junction, &m.mesh.nodes, true);
  EXPECT_DOUBLE_EQ(junction->centroid[0], 3.0);
  EXPECT_DOUBLE_EQ(junction->centroid[1], -1.0);
  EXPECT_DOUBLE_EQ(junction->centroid[2], 0.0);
  EXPECT_FLOAT_EQ(junction->value, 4.0f);

  elementrec* unknown = m.Element(7, {0, 1, 2});
  unknown->centroid[0] = 5;
  unknown->value = 5;
  elComputeCentroid(unknown, &m.mesh.nodes, true);
  EXPECT_DOUBLE_EQ(unknown->centroid[0], 0.0);
  EXPECT_FLOAT_EQ(unknown->value, 0.0f);
}

class Quad9Centre : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}) {
      m.Node(x, y, x + y);
    }
    centre = m.Node(0.5, 0.25, 7.0);
    centre->value = 9.0;
    quad = m.Element(9, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  }
  TestMesh m;
  noderec* centre = nullptr;
  elementrec* quad = nullptr;
};

TEST_F(Quad9Centre, CentreNodeGivesCentroidWithoutRecompute) {
  elComputeCentroid(quad, &m.mesh.nodes, false);
  EXPECT_DOUBLE_EQ(quad->centroid[0], 0.5);
  EXPECT_DOUBLE_EQ(quad->centroid[1], 0.25);
  EXPECT_FLOAT_EQ(quad->value, 9.0f);
}

TEST_F(Quad9Centre, RecomputeMovesTheCentreNode) {
  for (int datasets : {0, 1}) {
    m.mesh.nodes.datasetCount = datasets;
    centre->value = 9.0;
    elComputeCentroid(quad, &m.mesh.nodes, true);
    EXPECT_DOUBLE_EQ(centre->x, 1.0);
    EXPECT_DOUBLE_EQ(centre->y, 1.0);
    EXPECT_DOUBLE_EQ(centre->z, 2.0);  // the Quad8 rule on z = x + y
    // Without datasets of their own the values follow the elevations.
    EXPECT_FLOAT_EQ(quad->value, datasets == 0 ? 2.0f : 9.0f);
    EXPECT_DOUBLE_EQ(centre->value, datasets == 0 ? 2.0 : 9.0);
  }
}

TEST(ElementHelpers, ValueFromNodeValues) {
  const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 100};
  EXPECT_FLOAT_EQ(elValueFromNodeValues(nullptr, values), -999.0f);
  elementrec e;
  e.type = 3;
  e.node_count = 4;
  EXPECT_FLOAT_EQ(elValueFromNodeValues(&e, values), 2.5f);
  e.type = 4;
  e.node_count = 8;
  EXPECT_FLOAT_EQ(elValueFromNodeValues(&e, values),
                  0.5f * (2 + 4 + 6 + 8) - 0.25f * (1 + 3 + 5 + 7));
  e.type = 16;
  EXPECT_FLOAT_EQ(elValueFromNodeValues(&e, values), 0.0f);
}

TEST(ElementHelpers, DeleteElementTakesOnlyMarkedOrphanNodes) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  m.Node(1, 1);
  elementrec* a = m.Element(1, {0, 1, 2});
  m.Element(1, {1, 3, 2});
  m.nodes[0]->flags = 1;  // marked, used only by a: goes
  m.nodes[1]->flags = 1;  // marked, still used by the other element: stays
  elDeleteElement(&m.mesh.nodes, &m.mesh.elements, a);
  EXPECT_EQ(m.mesh.elements.count, 1);
  EXPECT_EQ(m.mesh.nodes.count, 3);
  EXPECT_EQ(m.Check(), "");
}

TEST(ElementHelpers, MergeTwoTri3GivesACounterClockwiseQuad4) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  m.Node(1, 1);
  elementrec* a = m.Element(1, {0, 1, 2});
  elementrec* b = m.Element(1, {1, 3, 2});
  a->material = 5;
  ASSERT_TRUE(elMergeTwoTriangles(a, b, &m.mesh.elements, &m.mesh.nodes));
  ASSERT_EQ(m.mesh.elements.count, 1);
  const elementrec* q = m.mesh.elements.first;
  EXPECT_EQ(q->type, 3);
  EXPECT_EQ(q->node_count, 4);
  EXPECT_EQ(q->material, 5);
  EXPECT_EQ(q->mark, 0);
  // From the corner after a's shared-edge start: 2, 0, 1, 3.
  const noderec* expected[4] = {m.nodes[2], m.nodes[0], m.nodes[1], m.nodes[3]};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(q->nodes[k], expected[k]) << "slot " << k;
  EXPECT_DOUBLE_EQ(q->centroid[0], 0.5);
  EXPECT_EQ(m.Check(), "");
}

TEST(ElementHelpers, MergeTwoTri6DeletesTheCommonMidsideNode) {
  TestMesh m;
  // 0 (0,0) 1 (1,0) 2 (2,0) 3 (1,1) 4 (0,2) 5 (0,1) 6 (2,1) 7 (2,2) 8 (1,2)
  for (auto [x, y] : std::vector<std::pair<double, double>>{
           {0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 1}, {2, 1}, {2, 2}, {1, 2}}) {
    m.Node(x, y);
  }
  elementrec* a = m.Element(2, {0, 1, 2, 3, 4, 5});
  elementrec* b = m.Element(2, {2, 6, 7, 8, 4, 3});
  noderec* mid = m.nodes[3];
  ASSERT_TRUE(elMergeTwoTriangles(a, b, &m.mesh.elements, &m.mesh.nodes));
  EXPECT_EQ(m.mesh.nodes.count, 8);
  const elementrec* q = m.mesh.elements.first;
  EXPECT_EQ(q->type, 4);
  EXPECT_EQ(q->node_count, 8);
  for (const noderec* n : q->nodes) EXPECT_NE(n, mid);
  EXPECT_FALSE(elIsIllFormed(q));
  EXPECT_EQ(m.Check(), "");
}

TEST(ElementHelpers, MergeRefusesANonConvexPairAndChangesNothing) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(2, 0);
  m.Node(0.2, 0.2);
  m.Node(0, 2);
  elementrec* a = m.Element(1, {0, 1, 2});
  elementrec* b = m.Element(1, {0, 2, 3});
  EXPECT_FALSE(elMergeTwoTriangles(a, b, &m.mesh.elements, &m.mesh.nodes));
  EXPECT_EQ(m.mesh.elements.count, 2);
  EXPECT_EQ(m.Check(), "");
}

TEST(ElementHelpers, MergeTrianglePairRespectsNodestringsAndMaterials) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  m.Node(1, 1);
  elementrec* a = m.Element(1, {0, 1, 2});
  elementrec* b = m.Element(1, {1, 3, 2});
  nodecellrec second{m.nodes[2], nullptr};
  nodecellrec first{m.nodes[1], &second};
  nodestringrec ns{2, &first, nullptr};
  NodeStringList strings{1, &ns};
  EXPECT_FALSE(m.mesh.elements.MergeTrianglePair(a, b, &m.mesh.nodes, &strings));
  b->material = 2;
  meshModuleSettings().materialMode = true;
  EXPECT_FALSE(m.mesh.elements.MergeTrianglePair(a, b, &m.mesh.nodes));
  meshModuleSettings().materialMode = false;
  a->mark = b->mark = 1;
  EXPECT_EQ(elMergeTrianglesToQuads(&m.mesh.elements, &m.mesh.nodes, 30.0, &strings), 0);
  EXPECT_TRUE(m.mesh.elements.MergeTrianglePair(a, b, &m.mesh.nodes));
  EXPECT_EQ(m.Check(), "");
}

struct AngleCase {
  std::string name;
  double apexY;  // apex height of two mirrored triangles over the base (0,0)-(2,0)
  double minAngle;
  int joins;
};

void PrintTo(const AngleCase& row, std::ostream* os) { *os << row.name; }

class MergeByAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(MergeByAngle, JoinsWhenTheSmallestAngleExceedsTheThreshold) {
  const AngleCase& c = GetParam();
  TestMesh m;
  m.Node(0, 0);
  m.Node(2, 0);
  m.Node(1, c.apexY);
  m.Node(1, -c.apexY);
  m.Element(1, {0, 1, 2});
  m.Element(1, {1, 0, 3});
  elSetMarks(&m.mesh.elements, 1);
  EXPECT_EQ(elMergeTrianglesToQuads(&m.mesh.elements, &m.mesh.nodes, c.minAngle), c.joins);
  EXPECT_EQ(m.mesh.elements.count, 2 - c.joins);
  EXPECT_EQ(m.Check(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeByAngle,
    ::testing::Values(AngleCase{"SquareJoins", 1.0, 30.0, 1},
                      // Step 0: every pass at 90, which no quadrilateral exceeds.
                      AngleCase{"NinetyNeverJoins", 1.0, 90.0, 0},
                      // Thin rhombus: smallest angle about 11.4 degrees.
                      AngleCase{"ThinRhombusStays", 0.1, 30.0, 0},
                      AngleCase{"ThinRhombusLowLimit", 0.1, 10.0, 1}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

TEST(ElementHelpers, ReverseAndSortById) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  for (int i = 0; i < 4; ++i) m.Element(1, {0, 1, 2});
  // New elements go to the head: ids 4 3 2 1.
  ASSERT_TRUE(elSortListById(&m.mesh.elements));
  std::vector<int> ids;
  for (const elementrec* e = m.mesh.elements.first; e; e = e->next) ids.push_back(e->id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(m.Check(), "");

  elReverseList(m.mesh.elements.first);
  ids.clear();
  for (const elementrec* e = m.mesh.elements.first; e; e = e->next) ids.push_back(e->id);
  EXPECT_EQ(ids, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(m.Check(), "");

  // Already ascending after a second sort: nothing moves.
  ASSERT_TRUE(elSortListById(&m.mesh.elements));
  const elementrec* head = m.mesh.elements.first;
  ASSERT_TRUE(elSortListById(&m.mesh.elements));
  EXPECT_EQ(m.mesh.elements.first, head);
}

}  // namespace
}  // namespace uvo
