#include "meshing/feature/PavingRefine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geom/records/MeshRecords.h"
#include "geom/tin/TrTriangulatorMesh.h"
#include "testing/MeshTestSupport.h"

namespace {

using uvo::meshtest::TestMesh;

double RefineSmallestAngle(const elementrec* e) {
  double best = 180.0;
  for (int k = 0; k < 3; ++k) {
    const noderec* p = e->nodes[k];
    const noderec* a = e->nodes[(k + 1) % 3];
    const noderec* b = e->nodes[(k + 2) % 3];
    const double ux = a->x - p->x, uy = a->y - p->y, vx = b->x - p->x, vy = b->y - p->y;
    best = std::min(best, std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy)) * 180.0 /
                              std::numbers::pi);
  }
  return best;
}

// Signed area of a triangle relative to its first corner.
double SignedTriangleArea(const elementrec* e) {
  const noderec *a = e->nodes[0], *b = e->nodes[1], *c = e->nodes[2];
  return 0.5 * ((b->x - a->x) * (c->y - a->y) - (c->x - a->x) * (b->y - a->y));
}

struct RefineSummary {
  int thin = 0;
  double smallest = 180.0;
  double area = 0.0;
  bool folded = false;
  // Edges with one triangle, as coordinate pairs (the nodes are never
  // moved, so their coordinates name them).
  std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> freeEdges;
};

RefineSummary SummariseRefined(const meshrec& mesh) {
  RefineSummary s;
  std::map<std::pair<const noderec*, const noderec*>, int> edges;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const double a = RefineSmallestAngle(e);
    s.smallest = std::min(s.smallest, a);
    if (a < 30.0) ++s.thin;
    const double area = SignedTriangleArea(e);
    if (!(area > 0.0)) s.folded = true;
    s.area += area;
    for (int k = 0; k < 3; ++k) {
      const noderec* p = e->nodes[k];
      const noderec* q = e->nodes[(k + 1) % 3];
      ++edges[{std::min(p, q), std::max(p, q)}];
    }
  }
  for (const auto& [e, n] : edges) {
    if (n != 1) continue;
    std::pair<double, double> a{e.first->x, e.first->y}, b{e.second->x, e.second->y};
    s.freeEdges.insert({std::min(a, b), std::max(a, b)});
  }
  return s;
}

// A rectangle whose bottom edge has a short segment under a far interior
// point: the Delaunay triangles over that segment and around it are thin,
// and their circumcentres lie inside. At scale s and offset (x0, y0).
void BuildThinRefineMesh(TestMesh& m, double s, double x0, double y0) {
  const double pts[][2] = {{0, 0}, {1, 0}, {2, 0}, {2.3, 0}, {3, 0},      {4, 0},
                           {4, 1}, {4, 2}, {4, 3}, {3, 3},   {2, 3},      {1, 3},
                           {0, 3}, {0, 2}, {0, 1}, {1, 1.5}, {2.15, 1.5}, {3, 1.5}};
  for (const auto& p : pts) m.Node(x0 + s * p[0], y0 + s * p[1]);
  uvo::TrTriangulatorMesh triangulator(&m.mesh, &m.mesh.elements);
  triangulator.Triangulate();
}

struct RefineScaleCase {
  const char* name;
  double scale;
  double x0, y0;
};

void PrintTo(const RefineScaleCase& c, std::ostream* os) { *os << c.name; }

class RefineThin : public ::testing::TestWithParam<RefineScaleCase> {};

// Thin triangles are split at any scale and offset: a larger smallest
// angle, the same area and boundary, nothing folded.
TEST_P(RefineThin, SplitsThinTrianglesKeepingTheBoundary) {
  const RefineScaleCase& c = GetParam();
  TestMesh m;
  BuildThinRefineMesh(m, c.scale, c.x0, c.y0);
  const RefineSummary before = SummariseRefined(m.mesh);
  ASSERT_GT(before.thin, 0);
  ASSERT_FALSE(before.folded);
  const int boundaryNodes = static_cast<int>(m.nodes.size());

  const int inserted = myiRefineThinTriangles(m.mesh, 30.0, 3, 1e-12 * c.scale);
  EXPECT_GT(inserted, 0);
  EXPECT_EQ(m.mesh.nodes.count, boundaryNodes + inserted);
  EXPECT_EQ(m.Check(), "");
  const RefineSummary after = SummariseRefined(m.mesh);
  EXPECT_FALSE(after.folded);
  // The triangles under 20 degrees are all split; what is left near the
  // boundary has centres that would crowd a boundary edge.
  EXPECT_GT(after.smallest, std::max(before.smallest, 20.0));
  EXPECT_NEAR(after.area, before.area, 1e-9 * before.area);
  EXPECT_EQ(after.freeEdges, before.freeEdges);
  // The given nodes stay where they were.
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    EXPECT_NE(m.nodes[i]->elements, nullptr) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, RefineThin,
                         ::testing::Values(RefineScaleCase{"Micro", 1e-6, 0, 0},
                                           RefineScaleCase{"Unit", 1, 0, 0},
                                           RefineScaleCase{"UnitInUtm", 1, 512345.5, 5271234.25},
                                           RefineScaleCase{"Mega", 1e6, 0, 0},
                                           RefineScaleCase{"MegaFarOut", 1e6, 1e7, -1e7}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

// A centre across a nodestring's edge is not used: the boundary and the
// features keep their edges. The thin triangle A B P (about 8.5 degrees,
// the only one under 10) has its centre in the triangle A B D across A-B;
// a ring of points well away closes the mesh around them.
struct RefineBlockedCase {
  const char* name;
  bool held;  // A and B are nodestring nodes
};

void PrintTo(const RefineBlockedCase& c, std::ostream* os) { *os << c.name; }

class RefineBlocked : public ::testing::TestWithParam<RefineBlockedCase> {};

TEST_P(RefineBlocked, CentreAcrossHeldEdgeIsSkipped) {
  const RefineBlockedCase& c = GetParam();
  const double halfBase = 2.0, height = 0.3;
  TestMesh m;
  noderec* a = m.Node(0, 0);
  noderec* b = m.Node(2 * halfBase, 0);
  m.Node(halfBase, height);
  m.Node(halfBase, -14);
  for (int k = 0; k < 12; ++k) {
    const double t = 2.0 * std::numbers::pi * k / 12.0;
    m.Node(halfBase + 30.0 * std::cos(t), -7.0 + 30.0 * std::sin(t));
  }
  uvo::TrTriangulatorMesh triangulator(&m.mesh, &m.mesh.elements);
  triangulator.Triangulate();
  if (c.held) a->nodestring_refs = b->nodestring_refs = 1;
  // A B P's circumcentre: on the perpendicular bisector of A-B, as far from
  // A as from P.
  const double cx = halfBase, cy = (height * height - halfBase * halfBase) / (2.0 * height);
  myiRefineThinTriangles(m.mesh, 10.0, 1, 1e-12);
  bool atCentre = false;
  for (const noderec* n = m.mesh.nodes.first; n; n = n->next) {
    atCentre = atCentre || std::hypot(n->x - cx, n->y - cy) < 1e-9;
  }
  EXPECT_EQ(atCentre, !c.held);
  EXPECT_EQ(m.Check(), "");
  EXPECT_FALSE(SummariseRefined(m.mesh).folded);
}

INSTANTIATE_TEST_SUITE_P(Edges, RefineBlocked,
                         ::testing::Values(RefineBlockedCase{"OpenEdge", false},
                                           RefineBlockedCase{"HeldEdge", true}),
                         [](const auto& a_info) { return std::string(a_info.param.name); });

TEST(RefineOutside, CentreBeyondTheBoundaryIsSkipped) {
  TestMesh m;
  // A lone thin triangle: its circumcentre lies below its long edge, outside.
  m.Node(0, 0);
  m.Node(1, 0);
  m.Node(0.5, 0.1);
  m.Element(kElemTri3, {0, 1, 2});
  EXPECT_EQ(myiRefineThinTriangles(m.mesh, 30.0, 3, 1e-12), 0);
  EXPECT_EQ(m.mesh.nodes.count, 3);
  EXPECT_EQ(m.mesh.elements.count, 1);
  EXPECT_EQ(m.Check(), "");
}

}  // namespace
