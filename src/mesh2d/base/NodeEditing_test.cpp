#include "mesh2d/base/NodeEditing.h"

#include <gtest/gtest.h>

#include <random>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/messages/MessageBoxes.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/RecordChecks.h"
#include "testing/TestScratch.h"

namespace {

using uvo::mesh2d::InsertPoint;
using uvo::mesh2d::RemoveDuplicateNodes;

// Empty when the mesh is sound, else the first problem the mesh check of
// the records finds.
std::string Problems(const meshrec& mesh) {
  std::string why;
  return uvo::meshIsValid(mesh, &why) ? std::string() : why;
}

double Area(const meshrec& mesh) {
  double area = 0.0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    // Straight-sided: the corners alone give the area.
    const int n = e->type == 1 || e->type == 2 ? 3 : e->type == 3 ? 4 : 0;
    const int step = e->type == 2 ? 2 : 1;
    for (int i = 0; i < n; ++i) {
      const noderec* a = e->nodes[step * i];
      const noderec* b = e->nodes[step * ((i + 1) % n)];
      area += 0.5 * (a->x * b->y - b->x * a->y);
    }
  }
  return area;
}

// True when no corner of a triangle lies clearly inside the circumcircle of
// a neighbouring triangle.
bool IsDelaunay(const meshrec& mesh) {
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    if (e->type != 1 && e->type != 2) continue;
    const int step = e->type == 2 ? 2 : 1;
    const noderec* c[3] = {e->nodes[0], e->nodes[step], e->nodes[2 * step]};
    for (int k = 0; k < 3; ++k) {
      const elementrec* f = uvo::elNeighborAcrossEdge(e, step * k);
      if (!f || f->type != e->type) continue;
      const noderec* d = nullptr;
      for (int j = 0; j < 3; ++j) {
        const noderec* x = f->nodes[step * j];
        if (x != c[0] && x != c[1] && x != c[2]) d = x;
      }
      if (!d) continue;
      double m[3][3];
      for (int i = 0; i < 3; ++i) {
        const double dx = c[i]->x - d->x, dy = c[i]->y - d->y;
        m[i][0] = dx;
        m[i][1] = dy;
        m[i][2] = dx * dx + dy * dy;
      }
      const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
      if (det > 1e-9) return false;
    }
  }
  return true;
}

int ElementsAt(const noderec* n) {
  int count = 0;
  for (const elementptrrec* l = n->elements; l; l = l->next) ++count;
  return count;
}

class NodeEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string scratch = ::testing::TempDir() + "kyr-node-editing";
    std::filesystem::create_directories(scratch);
    diagDir_.emplace("KYR_DIAG_DIR", scratch.c_str());
    configDir_.emplace("KYR_CONFIG_DIR", scratch.c_str());
    previous_ = gnMessageBoxFunction;
    // The box's first line is the message; the log's collected output may follow.
    gnMessageBoxFunction = [this](HWND, const std::string& text, UINT style) {
      messages_.emplace_back(style & 0xF0u, text.substr(0, text.find('\n')));
      return 1;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = previous_;
    configDir_.reset();
    diagDir_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(::testing::TempDir() + "kyr-node-editing", ignored);
  }

  noderec* Node(double x, double y, int kind = 0) {
    noderec* n = nullptr;
    EXPECT_TRUE(uvo::NewMeshNode(&mesh_.nodes, n));
    n->x = x;
    n->y = y;
    n->kind = static_cast<std::int16_t>(kind);
    return n;
  }
  elementrec* Element(int type, std::vector<noderec*> nodes) {
    elementrec* e = nullptr;
    EXPECT_TRUE(mesh_.elements.NewElement(e));
    e->type = type;
    e->node_count = static_cast<int>(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) e->nodes[i] = nodes[i];
    uvo::meshLinkElementAdjacency(e);
    return e;
  }
  nodestringrec* Nodestring(std::vector<noderec*> nodes) {
    auto* ns = new nodestringrec();
    nodecellrec** tail = &ns->nodes;
    for (noderec* n : nodes) {
      *tail = new nodecellrec{n, nullptr};
      tail = &(*tail)->next;
      ++n->nodestring_refs;
      ++ns->count;
    }
    ns->next = mesh_.nodestrings.first;
    mesh_.nodestrings.first = ns;
    ++mesh_.nodestrings.count;
    return ns;
  }
  bool Listed(const noderec* n) const {
    for (const noderec* m = mesh_.nodes.first; m; m = m->next)
      if (m == n) return true;
    return false;
  }

  meshrec mesh_;
  std::vector<std::pair<unsigned, std::string>> messages_;  // icon bits, first line
  GnMessageBoxFunction previous_;
  std::optional<uvo::testing::EnvGuard> diagDir_;
  std::optional<uvo::testing::EnvGuard> configDir_;
};

// ---- duplicate nodes ---------------------------------------------------------

struct DuplicateCase {
  const char* name;
  std::vector<std::pair<double, double>> points;
  double tol;
  int expected;         // result of the pass
  const char* message;  // empty: none shown
};

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

class DuplicateCount : public NodeEditingTest,
                       public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateCount, CountsDeletesAndReports) {
  const DuplicateCase& c = GetParam();
  for (const auto& [x, y] : c.points) Node(x, y);
  const int result = RemoveDuplicateNodes(
      &mesh_.nodes, &mesh_, c.tol, uvo::mesh2d::kDuplicatesDelete | uvo::mesh2d::kDuplicatesReport);
  EXPECT_EQ(result, c.expected);
  if (*c.message) {
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, 0x40u);  // information icon
    EXPECT_EQ(messages_[0].second, c.message);
    EXPECT_EQ(mesh_.nodes.count, static_cast<int>(c.points.size()) - c.expected);
  } else {
    EXPECT_TRUE(messages_.empty());
  }
  // No two nodes left within the tolerance.
  for (const noderec* a = mesh_.nodes.first; a; a = a->next)
    for (const noderec* b = a->next; b; b = b->next)
      EXPECT_GT(std::hypot(a->x - b->x, a->y - b->y), c.tol) << "nodes " << a->id << ", " << b->id;
  EXPECT_EQ(Problems(mesh_), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateCount,
    ::testing::Values(
        DuplicateCase{"SingleNode", {{0, 0}}, 0.01, -1, ""},
        DuplicateCase{"NoneFound", {{0, 0}, {1, 0}}, 0.01, 0, "No duplicate nodes were found."},
        DuplicateCase{"WithinTolerance",
                      {{0, 0}, {0.005, 0}, {1, 0}},
                      0.01,
                      1,
                      "1 duplicate node was found."},
        DuplicateCase{
            "BeyondTolerance", {{0, 0}, {0.02, 0}}, 0.01, 0, "No duplicate nodes were found."},
        DuplicateCase{"Several",
                      {{0, 0}, {0, 0.001}, {5, 5}, {5.002, 5}, {9, 9}, {9, 9}, {20, 0}},
                      0.01,
                      3,
                      "3 duplicate nodes were found."}),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return info.param.name; });

TEST_F(NodeEditingTest, SeamDuplicatesAreMergedIntoOneMesh) {
  // The right square first, so the left square's nodes come earlier in the
  // list and are the ones kept.
  noderec* r0 = Node(1.001, 0);
  noderec* r1 = Node(2, 0);
  noderec* r2 = Node(2, 1);
  noderec* r3 = Node(1.001, 1);
  Element(1, {r0, r1, r2});
  Element(1, {r0, r2, r3});
  noderec* l0 = Node(0, 0);
  noderec* l1 = Node(1, 0);
  noderec* l2 = Node(1, 1);
  noderec* l3 = Node(0, 1);
  Element(1, {l0, l1, l2});
  Element(1, {l0, l2, l3});
  nodestringrec* seam = Nodestring({r0, r3, r2});

  EXPECT_EQ(RemoveDuplicateNodes(&mesh_.nodes, &mesh_, 0.01, 10), 2);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Problems(mesh_), "");
  EXPECT_EQ(mesh_.nodes.count, 6);
  EXPECT_EQ(mesh_.elements.count, 4);
  EXPECT_NEAR(Area(mesh_), 2.0, 1e-12);
  std::vector<int> parts;
  EXPECT_EQ(uvo::meshLabelParts(&mesh_, parts), 1);
  ASSERT_EQ(seam->count, 3);
  EXPECT_EQ(seam->nodes->node, l1);
  EXPECT_EQ(seam->nodes->next->node, l2);
  EXPECT_EQ(l1->nodestring_refs, 1);
}

TEST_F(NodeEditingTest, JoinedDuplicateCollapsesItsEdge) {
  noderec* a = Node(0, 0);
  noderec* b = Node(2, 0);
  noderec* c = Node(2, 2);
  noderec* d = Node(0, 2);
  noderec* p = Node(1, 1);
  noderec* q = Node(1.005, 1);  // later, so earlier in the list: kept
  Element(1, {a, b, q});
  Element(1, {b, c, q});
  Element(1, {c, d, p});
  Element(1, {d, a, p});
  Element(1, {a, q, p});
  Element(1, {c, p, q});

  EXPECT_EQ(RemoveDuplicateNodes(&mesh_.nodes, &mesh_, 0.01, 10), 1);
  EXPECT_EQ(Problems(mesh_), "");
  EXPECT_FALSE(Listed(p));
  EXPECT_EQ(mesh_.elements.count, 4);
  EXPECT_EQ(ElementsAt(q), 4);
  EXPECT_NEAR(Area(mesh_), 4.0, 1e-12);
}

TEST_F(NodeEditingTest, DuplicateThatCannotMergeIsDeletedAndItsHoleFilled) {
  noderec* a = Node(0, 0);
  noderec* b = Node(2, 0);
  noderec* c = Node(2, 2);
  noderec* d = Node(0, 2);
  noderec* centre = Node(1, 1, 1);  // midside kind against a corner: no merge
  Element(1, {a, b, centre});
  Element(1, {b, c, centre});
  Element(1, {c, d, centre});
  Element(1, {d, a, centre});
  noderec* loose = Node(1, 1.001);

  EXPECT_EQ(RemoveDuplicateNodes(&mesh_.nodes, &mesh_, 0.01, 10), 1);
  EXPECT_EQ(Problems(mesh_), "");
  EXPECT_FALSE(Listed(centre));
  EXPECT_TRUE(Listed(loose));
  EXPECT_EQ(mesh_.elements.count, 2);
  EXPECT_NEAR(Area(mesh_), 4.0, 1e-12);
}

TEST_F(NodeEditingTest, QuadraticMeshMatchesOnlyNodesOfTheSameKind) {
  noderec* c0 = Node(0, 0);
  noderec* m0 = Node(1, 0, 1);
  noderec* c1 = Node(2, 0);
  noderec* m1 = Node(1, 1, 1);
  noderec* c2 = Node(0, 2);
  noderec* m2 = Node(0, 1, 1);
  Element(2, {c0, m0, c1, m1, c2, m2});
  Node(0, 0, 1);  // a midside node on a corner: not a duplicate
  Node(2, 0, 0);  // a corner on a corner: a duplicate

  EXPECT_EQ(RemoveDuplicateNodes(&mesh_.nodes, &mesh_, 0.01, 0), 1);
  EXPECT_EQ(mesh_.nodes.count, 8);
  EXPECT_EQ(Problems(mesh_), "");
}

// ---- point insertion --------------------------------------------------------------

enum class Expect { kNewNode, kExistingNode, kNone };
enum class Shape { kTriangles, kQuadrilateral, kQuadraticTriangles, kQuadraticQuadrilateral };

struct InsertCase {
  const char* name;
  Shape shape;  // of the square (0, 0) - (2, 2)
  double x, y, tol;
  Expect expect;
  int elements, nodes;  // counts afterwards
  double nodeX, nodeY;  // where the returned node stands
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

// Empty when every midside node of the six-node triangles is marked 1 and
// stands at the middle of its edge, and every node is used by an element.
std::string QuadraticProblems(const meshrec& mesh) {
  std::ostringstream out;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    if (e->type != 2) continue;
    for (int k = 1; k < 6; k += 2) {
      const noderec* m = e->nodes[k];
      const noderec* a = e->nodes[k - 1];
      const noderec* b = e->nodes[(k + 1) % 6];
      if (m->kind != 1) out << "node " << m->id << " kind " << m->kind << "; ";
      if (std::hypot(m->x - 0.5 * (a->x + b->x), m->y - 0.5 * (a->y + b->y)) > 1e-12)
        out << "node " << m->id << " off its edge's middle; ";
    }
  }
  for (const noderec* n = mesh.nodes.first; n; n = n->next)
    if (!n->elements) out << "node " << n->id << " unused; ";
  return out.str();
}

class InsertPointCase : public NodeEditingTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertPointCase, SplitsOrReuses) {
  const InsertCase& c = GetParam();
  noderec* a = Node(0, 0);
  noderec* b = Node(2, 0);
  noderec* cc = Node(2, 2);
  noderec* d = Node(0, 2);
  int elementType = 1;
  switch (c.shape) {
    case Shape::kTriangles:
      Element(1, {a, b, cc});
      Element(1, {a, cc, d});
      break;
    case Shape::kQuadrilateral:
      Element(3, {a, b, cc, d});
      break;
    case Shape::kQuadraticTriangles: {
      elementType = 2;
      noderec* diagonal = Node(1, 1, 1);
      Element(2, {a, Node(1, 0, 1), b, Node(2, 1, 1), cc, diagonal});
      Element(2, {a, diagonal, cc, Node(1, 2, 1), d, Node(0, 1, 1)});
      break;
    }
    case Shape::kQuadraticQuadrilateral:
      elementType = 2;  // split into six-node triangles first
      Element(4, {a, Node(1, 0, 1), b, Node(2, 1, 1), cc, Node(1, 2, 1), d, Node(0, 1, 1)});
      break;
  }
  const int before = mesh_.nodes.count;
  noderec* node = InsertPoint(c.x, c.y, 3.5, &mesh_.nodes, &mesh_.elements, &mesh_, c.tol);

  EXPECT_EQ(Problems(mesh_), "");
  EXPECT_EQ(QuadraticProblems(mesh_), "");
  EXPECT_NEAR(Area(mesh_), 4.0, 1e-12);
  EXPECT_EQ(mesh_.elements.count, c.elements);
  EXPECT_EQ(mesh_.nodes.count, c.nodes);
  switch (c.expect) {
    case Expect::kNone:
      EXPECT_EQ(node, nullptr);
      return;
    case Expect::kExistingNode:
      ASSERT_NE(node, nullptr);
      EXPECT_LE(node->id, before);
      break;
    case Expect::kNewNode:
      ASSERT_NE(node, nullptr);
      EXPECT_GT(node->id, before);
      EXPECT_EQ(node->z, 3.5);
      EXPECT_EQ(node->value, 3.5);
      for (const elementrec* e = mesh_.elements.first; e; e = e->next)
        EXPECT_EQ(e->type, elementType);
      EXPECT_TRUE(IsDelaunay(mesh_));
      break;
  }
  EXPECT_EQ(node->x, c.nodeX);
  EXPECT_EQ(node->y, c.nodeY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertPointCase,
    ::testing::Values(
        InsertCase{"InsideTriangle", Shape::kTriangles, 1.5, 0.5, 0.001, Expect::kNewNode, 4, 5,
                   1.5, 0.5},
        InsertCase{"OnSharedEdge", Shape::kTriangles, 1, 1, 0.001, Expect::kNewNode, 4, 5, 1, 1},
        InsertCase{"OnBoundaryEdge", Shape::kTriangles, 1, 0, 0.001, Expect::kNewNode, 3, 5, 1, 0},
        InsertCase{"JustOutsideBoundaryEdge", Shape::kTriangles, 1, -0.0004, 0.001,
                   Expect::kNewNode, 3, 5, 1, 0},
        InsertCase{"NearExistingNode", Shape::kTriangles, 2.0004, 0.0003, 0.001,
                   Expect::kExistingNode, 2, 4, 2, 0},
        InsertCase{"OutsideMesh", Shape::kTriangles, 5, 5, 0.001, Expect::kNone, 2, 4, 0, 0},
        InsertCase{"InsideQuadrilateral", Shape::kQuadrilateral, 0.5, 1.5, 0.001, Expect::kNewNode,
                   4, 5, 0.5, 1.5},
        InsertCase{"InsideQuadraticTriangle", Shape::kQuadraticTriangles, 1.5, 0.5, 0.001,
                   Expect::kNewNode, 4, 13, 1.5, 0.5},
        InsertCase{"OnQuadraticSharedEdge", Shape::kQuadraticTriangles, 0.6, 0.6, 0.001,
                   Expect::kNewNode, 4, 13, 0.6, 0.6},
        InsertCase{"OnQuadraticBoundaryEdge", Shape::kQuadraticTriangles, 1.4, 0, 0.001,
                   Expect::kNewNode, 3, 12, 1.4, 0},
        InsertCase{"InsideQuadraticQuadrilateral", Shape::kQuadraticQuadrilateral, 0.5, 1.5, 0.001,
                   Expect::kNewNode, 4, 13, 0.5, 1.5},
        InsertCase{"OnQuadraticMidsideNode", Shape::kQuadraticTriangles, 1, 1, 0.001,
                   Expect::kExistingNode, 2, 9, 1, 1}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

TEST_F(NodeEditingTest, NodeAtACornerIsDeletedAndTheMeshKept) {
  noderec* a = Node(0, 0);
  noderec* b = Node(2, 0);
  noderec* c = Node(2, 2);
  elementrec* tri = Element(1, {a, b, c});
  noderec* node = Node(2, 0);
  noInsertNodeInElement(&mesh_.nodes, &mesh_.elements, node, tri, 0.001);
  EXPECT_EQ(node, nullptr);
  EXPECT_EQ(mesh_.nodes.count, 3);
  EXPECT_EQ(mesh_.elements.count, 1);
  EXPECT_EQ(Problems(mesh_), "");
}

TEST_F(NodeEditingTest, VisitRangeItemsRecomputesCentroidAndValue) {
  noderec* a = Node(0, 0);
  noderec* b = Node(3, 0);
  noderec* c = Node(0, 3);
  elementrec* tri = Element(1, {a, b, c});
  a->x = 3;
  a->y = 3;
  a->z = 6;
  a->value = 9;
  uvo::mesh2d::VisitRangeItems(&mesh_, &mesh_.nodes);
  EXPECT_DOUBLE_EQ(tri->centroid[0], 2.0);
  EXPECT_DOUBLE_EQ(tri->centroid[1], 2.0);
  EXPECT_DOUBLE_EQ(tri->centroid[2], 2.0);
  EXPECT_FLOAT_EQ(tri->value, 3.0f);
}

// A run of insertions through a search context gives the same mesh as the
// same run without one: points inside, on edges, on existing nodes, near
// the boundary and outside.
TEST_F(NodeEditingTest, SearchContextGivesTheSameInsertions) {
  auto build = [](meshrec& mesh) {
    const int n = 12;
    std::vector<noderec*> grid;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        noderec* p = nullptr;
        uvo::NewMeshNode(&mesh.nodes, p);
        p->x = i;
        p->y = j + 0.01 * i;
        grid.push_back(p);
      }
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(j * (n + 1) + i)]; };
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        elementrec* a = nullptr;
        elementrec* b = nullptr;
        mesh.elements.NewElement(a);
        mesh.elements.NewElement(b);
        uvo::elSetLinearTriangle(a, at(i, j), at(i + 1, j), at(i + 1, j + 1));
        uvo::elSetLinearTriangle(b, at(i, j), at(i + 1, j + 1), at(i, j + 1));
      }
  };
  meshrec plain, searched;
  build(plain);
  build(searched);
  uvo::mesh2d::MeshSearch search(&searched.nodes);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-0.5, 12.5);
  std::vector<std::pair<double, double>> points{{3, 4.03}, {5.5, 0.055}, {0, 6}, {12.0005, 7.1}};
  for (int k = 0; k < 300; ++k) points.emplace_back(u(rng), u(rng));
  for (const auto& [x, y] : points) {
    noderec* a = InsertPoint(x, y, 1.0, &plain.nodes, &plain.elements, &plain, 0.001);
    noderec* b =
        InsertPoint(x, y, 1.0, &searched.nodes, &searched.elements, &searched, 0.001, &search);
    ASSERT_EQ(a == nullptr, b == nullptr) << x << " " << y;
    if (a) {
      EXPECT_EQ(a->id, b->id) << x << " " << y;
      EXPECT_EQ(a->x, b->x);
      EXPECT_EQ(a->y, b->y);
    }
  }
  EXPECT_EQ(plain.nodes.count, searched.nodes.count);
  EXPECT_EQ(plain.elements.count, searched.elements.count);
  EXPECT_EQ(Problems(searched), "");
  EXPECT_GT(searched.nodes.count, 13 * 13 + 200);
}

}  // namespace
