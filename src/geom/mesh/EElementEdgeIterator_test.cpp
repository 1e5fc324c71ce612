#include "geom/mesh/EElementEdgeIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/MeshTestSupport.h"

namespace uvo {
namespace {

using meshtest::TestMesh;

enum class Option { kNone, kEachOnce, kBoundary, kSpecial };

struct WalkCase {
  std::string name;
  std::function<void(TestMesh&)> build;
  Option option;
  int segments;
};

void PrintTo(const WalkCase& row, std::ostream* os) { *os << row.name; }

// Two Tri3 sharing the edge (1, 0) - (0, 1).
void TwoTriangles(TestMesh& m) {
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0, 1);
  m.Node(1, 1);
  m.Element(1, {0, 1, 2});
  m.Element(1, {1, 3, 2});
}

void OneQuad8(TestMesh& m) {
  for (auto [x, y] : std::vector<std::pair<double, double>>{
           {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}) {
    m.Node(x, y);
  }
  m.Element(4, {0, 1, 2, 3, 4, 5, 6, 7});
}

// A Tri3 beside a Line2, a transition and a four-sided control element.
void TriangleAndSpecials(TestMesh& m) {
  TwoTriangles(m);
  m.Node(2, 0);
  m.Node(2, 1);
  m.Element(14, {3, 4});
  m.Element(10, {3, 5, 4});
  m.Element(13, {0, 1, 3, 2, 4, 5, 4, 5});
}

int Walk(TestMesh& m, Option option) {
  EElementEdgeIterator it;
  if (option == Option::kEachOnce) it.SetEachEdgeOnce();
  if (option == Option::kBoundary) it.SetBoundaryOnly();
  it.SetIncludeSpecial(option == Option::kSpecial);
  int n = 0;
  for (it.Begin(m.mesh.elements.first); !it.IsDone(); it.Advance()) {
    const auto [a, b] = it.GetEdgeNodes();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ++n;
  }
  return n;
}

class ElementEdgeWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ElementEdgeWalk, VisitsTheExpectedSegments) {
  TestMesh m;
  GetParam().build(m);
  EXPECT_EQ(Walk(m, GetParam().option), GetParam().segments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementEdgeWalk,
    ::testing::Values(WalkCase{"TwoTri3Every", TwoTriangles, Option::kNone, 6},
                      WalkCase{"TwoTri3EachOnce", TwoTriangles, Option::kEachOnce, 5},
                      WalkCase{"TwoTri3Boundary", TwoTriangles, Option::kBoundary, 4},
                      WalkCase{"Quad8Every", OneQuad8, Option::kNone, 8},
                      WalkCase{"Quad8Boundary", OneQuad8, Option::kBoundary, 8},
                      WalkCase{"SpecialsPassedOver", TriangleAndSpecials, Option::kNone, 6},
                      // Line2 one segment, transition two halves, control 8.
                      WalkCase{"SpecialsIncluded", TriangleAndSpecials, Option::kSpecial, 17},
                      WalkCase{"EmptyList", [](TestMesh&) {}, Option::kNone, 0}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(ElementEdgeIterator, QuadraticEdgesComeInHalvesAroundTheMidsideNode) {
  TestMesh m;
  OneQuad8(m);
  EElementEdgeIterator it;
  it.Begin(m.mesh.elements.first);
  std::vector<std::pair<int, int>> ids;
  for (; !it.IsDone(); it.Advance()) {
    const auto [a, b] = it.GetEdgeNodes();
    ids.emplace_back(a->id, b->id);
    EXPECT_TRUE(it.IsBoundaryEdge());
  }
  // Node ids run 1 .. 8 in creation order, slot k holds id k + 1.
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {3, 4}, {4, 5},
                                                     {5, 6}, {6, 7}, {7, 8}, {8, 1}};
  EXPECT_EQ(ids, expected);
}

TEST(ElementEdgeIterator, EdgePointsAndNodesWhenDone) {
  EElementEdgeIterator it;
  it.Begin(nullptr);
  EXPECT_TRUE(it.IsDone());
  const auto [a, b] = it.GetEdgeNodes();
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  const auto [p, q] = it.GetEdgePoints();
  EXPECT_EQ(p, Pt3d(-999, -999, -999));
  EXPECT_EQ(q, Pt3d(-999, -999, -999));
  EXPECT_FALSE(it.IsBoundaryEdge());
}

TEST(ElementEdgeIterator, SharedEdgeIsVisitedFromTheSmallerId) {
  TestMesh m;
  TwoTriangles(m);
  EElementEdgeIterator it;
  it.SetEachEdgeOnce();
  int shared = 0;
  for (it.Begin(m.mesh.elements.first); !it.IsDone(); it.Advance()) {
    if (!it.IsBoundaryEdge()) {
      ++shared;
      EXPECT_EQ(it.Element()->id, 1);
      const auto [p, q] = it.GetEdgePoints();
      EXPECT_EQ(p, Pt3d(1, 0, 0));
      EXPECT_EQ(q, Pt3d(0, 1, 0));
    }
  }
  EXPECT_EQ(shared, 1);
}

// A and B selected and sharing an edge; C unselected beside B.
TEST(SelectedElementEdgeIterator, SharedEdgesOnceAndEdgesToUnselectedFromTheSelectedSide) {
  TestMesh m;
  TwoTriangles(m);
  m.Node(2, 1);
  elementrec* c = m.Element(1, {1, 4, 3});
  elementrec* b = c->next;
  elementrec* a = b->next;
  a->flags |= 4;
  b->flags |= 4;
  ElementSelectionEntry second{b, nullptr};
  ElementSelectionEntry first{a, &second};

  for (bool once : {false, true}) {
    ESelectedElementEdgeIterator it;
    if (once) it.SetEachEdgeOnce();
    int segments = 0;
    int towardsC = 0;
    for (it.Begin(&first); !it.IsDone(); it.Advance()) {
      ++segments;
      EXPECT_NE(it.Element(), c);
      if (elNeighborAcrossEdge(it.Element(), it.StartPosition()) == c) ++towardsC;
    }
    EXPECT_EQ(segments, once ? 5 : 6) << "each edge once: " << once;
    EXPECT_EQ(towardsC, 1);
  }
}

}  // namespace
}  // namespace uvo
