#include "meshing/feature/BkBreaklines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "geom/primitives/geoms.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorMesh.h"
#include "meshing/CoreProgress.h"
#include "meshing/Services.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowBackend.h"
#include "testing/PavingTestSupport.h"

namespace uvo {
namespace {

namespace fs = std::filesystem;

// ---- padding ---------------------------------------------------------------

struct PadCase {
  const char* name;
  double in[4];  // xmin, ymin, xmax, ymax
  double out[4];
};

void PrintTo(const PadCase& r, std::ostream* os) { *os << r.name; }

class MeshPadExtents : public ::testing::TestWithParam<PadCase> {};

TEST_P(MeshPadExtents, WidensAsExpected) {
  const PadCase& c = GetParam();
  double b[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
  meshPadExtents(b[0], b[1], b[2], b[3]);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], c.out[i], 1e-15) << "bound " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MeshPadExtents,
    ::testing::Values(
        PadCase{"PointBoxUnchanged", {3, 4, 3, 4}, {3, 4, 3, 4}},
        PadCase{"ZeroWidthWidenedThenPadded", {2, 0, 2, 10}, {2 - 5.5e-7, -0.5, 2 + 5.5e-7, 10.5}},
        PadCase{"ExactMinimumOnlyPadded", {0, 0, 1e-6, 20}, {-5e-8, -1, 1e-6 + 5e-8, 21}},
        PadCase{"OrdinaryBox", {-10, 0, 10, 4}, {-11, -0.2, 11, 4.2}}),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.name); });

// ---- mesh fixtures -------------------------------------------------------------

// Every element counter-clockwise, no directed edge used twice, and the
// elements cover `area`. Returns the first problem, empty when valid.
std::string MeshProblem(const meshrec& mesh, double area) {
  std::set<std::pair<const noderec*, const noderec*>> edges;
  double sum = 0.0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = elCornerCount(e);
    if (elIsIllFormed(e)) return "element " + std::to_string(e->id) + " inverted or flat";
    for (int i = 0; i < n; ++i) {
      const noderec* a = e->nodes[i];
      const noderec* b = e->nodes[(i + 1) % n];
      if (!edges.insert({a, b}).second) return "directed edge used twice";
      sum += a->x * b->y - b->x * a->y;
      bool linked = false;
      for (const elementptrrec* l = a->elements; l; l = l->next) linked |= l->element == e;
      if (!linked) return "element missing from a node's list";
    }
  }
  if (std::fabs(sum / 2.0 - area) > 1e-9) return "area " + std::to_string(sum / 2.0);
  return "";
}

struct MeshBuilder {
  meshrec mesh;
  std::map<std::pair<int, int>, noderec*> grid;  // nodes at integer points

  noderec* Node(double x, double y, double z = 0.0) {
    noderec* n = nullptr;
    NewMeshNode(&mesh.nodes, n);
    n->x = x;
    n->y = y;
    n->z = z;
    return n;
  }
  void Element(std::initializer_list<noderec*> corners) {
    elementrec* e = nullptr;
    mesh.elements.NewElement(e);
    e->type = corners.size() == 3 ? 1 : 3;
    e->node_count = static_cast<int>(corners.size());
    int i = 0;
    for (noderec* n : corners) e->nodes[i++] = n;
    meshLinkElementAdjacency(e);
  }
  // Nodes at 0..nx by 0..ny; cells as quadrilaterals, or as two triangles
  // split along "/" (rising) or "\" (falling) diagonals. `skip` leaves cells out.
  void Grid(int nx, int ny, char cells, const std::set<std::pair<int, int>>& skip = {}) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) grid[{i, j}] = Node(i, j, i + 10.0 * j);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        if (skip.count({i, j})) continue;
        noderec* a = grid[{i, j}];
        noderec* b = grid[{i + 1, j}];
        noderec* c = grid[{i + 1, j + 1}];
        noderec* d = grid[{i, j + 1}];
        if (cells == 'q') {
          Element({a, b, c, d});
        } else if (cells == '/') {
          Element({a, b, c});
          Element({a, c, d});
        } else {
          Element({a, b, d});
          Element({b, c, d});
        }
      }
  }
  nodestringrec* Line(const std::vector<noderec*>& nodes) {
    auto* line = new nodestringrec();
    nodecellrec** at = &line->nodes;
    for (noderec* n : nodes) {
      *at = new nodecellrec();
      (*at)->node = n;
      at = &(*at)->next;
      ++n->nodestring_refs;
      ++line->count;
    }
    line->next = mesh.nodestrings.first;
    mesh.nodestrings.first = line;
    ++mesh.nodestrings.count;
    return line;
  }
};

std::vector<noderec*> LineNodes(const nodestringrec* line) {
  std::vector<noderec*> out;
  for (const nodecellrec* c = line->nodes; c; c = c->next) out.push_back(c->node);
  return out;
}

std::string Describe(const std::vector<noderec*>& nodes) {
  std::ostringstream s;
  for (const noderec* n : nodes) s << "(" << n->x << "," << n->y << ") ";
  return s.str();
}

// Every consecutive pair of the nodestring is an element edge.
void ExpectForced(const nodestringrec* line) {
  const auto nodes = LineNodes(line);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i)
    EXPECT_TRUE(nodeIsJoinedTo(nodes[i], nodes[i + 1]))
        << "pair " << i << " of " << Describe(nodes);
}

// ---- mesh side -------------------------------------------------------------------

struct MeshCase {
  const char* name;
  char cells;
  int from[2];
  int to[2];
};

void PrintTo(const MeshCase& r, std::ostream* os) { *os << r.name; }

class ForceMeshBreakline : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ForceMeshBreakline, SegmentsBecomeElementEdges) {
  const MeshCase& c = GetParam();
  MeshBuilder b;
  b.Grid(5, 4, c.cells);
  nodestringrec* line = b.Line({b.grid[{c.from[0], c.from[1]}], b.grid[{c.to[0], c.to[1]}]});
  EXPECT_TRUE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  ExpectForced(line);
  EXPECT_EQ(MeshProblem(b.mesh, 20.0), "");
  EXPECT_EQ(b.mesh.nodes.count, 30) << "forcing adds no node";
  int quads = 0;
  for (const elementrec* e = b.mesh.elements.first; e; e = e->next) quads += e->type == 3;
  if (c.cells == 'q') {
    EXPECT_GT(quads, 0) << "quadrilaterals away from the line stay";
    EXPECT_LT(quads, 20) << "crossed quadrilaterals are split";
  } else {
    EXPECT_EQ(quads, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ForceMeshBreakline,
    ::testing::Values(MeshCase{"LongDiagonalAcrossTriangles", '/', {0, 1}, {5, 3}},
                      MeshCase{"FallingLineAcrossTriangles", '\\', {0, 3}, {5, 0}},
                      MeshCase{"DiagonalAcrossQuadrilaterals", 'q', {0, 0}, {5, 2}}),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

TEST(ForceMeshBreaklineEdges, ExistingEdgeIsLeftAlone) {
  MeshBuilder b;
  b.Grid(3, 3, '/');
  nodestringrec* line = b.Line({b.grid[{0, 0}], b.grid[{1, 1}], b.grid[{1, 2}]});
  std::vector<std::vector<noderec*>> before;
  for (const elementrec* e = b.mesh.elements.first; e; e = e->next)
    before.push_back({e->nodes[0], e->nodes[1], e->nodes[2]});
  EXPECT_TRUE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  std::vector<std::vector<noderec*>> after;
  for (const elementrec* e = b.mesh.elements.first; e; e = e->next)
    after.push_back({e->nodes[0], e->nodes[1], e->nodes[2]});
  EXPECT_EQ(before, after);
  EXPECT_EQ(line->count, 3);
}

TEST(ForceMeshBreaklineEdges, NodesOnTheSegmentAreTakenIntoTheBreakline) {
  MeshBuilder b;
  b.Grid(3, 3, '\\');
  noderec* n11 = b.grid[{1, 1}];
  nodestringrec* line = b.Line({b.grid[{0, 0}], b.grid[{3, 3}]});
  EXPECT_TRUE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  const auto nodes = LineNodes(line);
  ASSERT_EQ(nodes.size(), 4u) << Describe(nodes);
  EXPECT_EQ(nodes[1], n11);
  EXPECT_EQ(nodes[2], (b.grid[{2, 2}]));
  EXPECT_EQ(line->count, 4);
  EXPECT_EQ(n11->nodestring_refs, 1);
  ExpectForced(line);
  EXPECT_EQ(MeshProblem(b.mesh, 9.0), "");
}

TEST(ForceMeshBreaklineEdges, WhileMeshingNodesOnTheSegmentAreRemoved) {
  MeshBuilder b;
  b.Grid(3, 3, '\\');
  nodestringrec* line = b.Line({b.grid[{0, 0}], b.grid[{3, 3}]});
  uvo::meshing::test::FakeGenerator generator;
  generator.meshing = true;
  {
    kyr::ScopedService<uvo::meshing::Services, uvo::meshing::MeshGenerator> guard(
        &uvo::meshing::Services::generator, generator);
    EXPECT_TRUE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  }
  EXPECT_EQ(b.mesh.nodes.count, 14);
  EXPECT_EQ(line->count, 2);
  ExpectForced(line);
  for (const noderec* n = b.mesh.nodes.first; n; n = n->next)
    EXPECT_FALSE(n->x == n->y && n->x > 0.5 && n->x < 2.5) << "node on the line kept";
  EXPECT_EQ(MeshProblem(b.mesh, 9.0), "");
}

TEST(ForceMeshBreaklineEdges, PointVertexBecomesANode) {
  MeshBuilder b;
  b.Grid(4, 4, '/');
  noderec* vertex = b.Node(1.5, 2.25, 7.0);  // not yet part of the mesh
  vertex->kind = 1;
  nodestringrec* line = b.Line({b.grid[{0, 0}], vertex, b.grid[{4, 4}]});
  EXPECT_TRUE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  const auto nodes = LineNodes(line);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_NE(nodes[1], vertex);
  EXPECT_EQ(nodes[1]->kind, 0);
  EXPECT_DOUBLE_EQ(nodes[1]->x, 1.5);
  EXPECT_DOUBLE_EQ(nodes[1]->y, 2.25);
  EXPECT_DOUBLE_EQ(nodes[1]->z, 7.0);
  EXPECT_NE(nodes[1]->elements, nullptr);
  ExpectForced(line);
  EXPECT_EQ(MeshProblem(b.mesh, 16.0), "");
}

TEST(ForceMeshBreaklineEdges, SuspendedMeshKeepsPointVertices) {
  MeshBuilder b;
  b.Grid(2, 2, '/');
  noderec* vertex = b.Node(0.5, 1.25);
  vertex->kind = 1;
  b.mesh.suspendBreaklinePoints = true;
  nodestringrec* line = b.Line({b.grid[{0, 0}], vertex});
  EXPECT_FALSE(bkForceBreaklines(line, false, &b.mesh.elements, &b.mesh.nodes, &b.mesh));
  EXPECT_EQ(LineNodes(line)[1], vertex);
  EXPECT_EQ(b.mesh.elements.count, 8);
}

TEST(InsertSelectedBreaklines, LeavingAndReenteringGainsBoundaryNodes) {
  MeshBuilder b;
  b.Grid(4, 3, '/', {{1, 2}, {2, 2}});  // a notch in the top edge, x 1..3, y 2..3
  nodestringrec* line = b.Line({b.grid[{0, 3}], b.grid[{4, 2}]});
  bkInsertSelectedBreaklines(line, false, false, false, true, &b.mesh.elements, &b.mesh.nodes,
                             &b.mesh);
  const auto nodes = LineNodes(line);
  ASSERT_EQ(nodes.size(), 4u) << Describe(nodes);
  EXPECT_NEAR(nodes[1]->x, 1.0, 1e-12);
  EXPECT_NEAR(nodes[1]->y, 2.75, 1e-12);
  EXPECT_NEAR(nodes[2]->x, 3.0, 1e-12);
  EXPECT_NEAR(nodes[2]->y, 2.25, 1e-12);
  EXPECT_TRUE(nodeIsJoinedTo(nodes[0], nodes[1]));
  EXPECT_TRUE(nodeIsJoinedTo(nodes[2], nodes[3]));
  EXPECT_FALSE(nodeIsJoinedTo(nodes[1], nodes[2])) << "the void stays a void";
  EXPECT_EQ(MeshProblem(b.mesh, 10.0), "");
}

TEST(InsertSelectedBreaklines, EncroachedSegmentIsSplitAtTheFoot) {
  MeshBuilder b;
  noderec* w = b.Node(0, 0, 0);
  noderec* e = b.Node(4, 0, 8);
  b.Node(1.5, 0.5, 0);  // nearest to W-E among the crowding nodes
  b.Node(2.6, -0.6, 0);
  b.Node(2, 3, 0);
  b.Node(2, -3, 0);
  TrTriangulatorMesh triangulator(&b.mesh, &b.mesh.elements);
  ASSERT_TRUE(triangulator.Triangulate());
  ASSERT_FALSE(nodeIsJoinedTo(w, e));
  nodestringrec* line = b.Line({w, e});
  bkInsertSelectedBreaklines(line, true, false, false, false, &b.mesh.elements, &b.mesh.nodes,
                             &b.mesh);
  const auto nodes = LineNodes(line);
  ASSERT_EQ(nodes.size(), 4u) << Describe(nodes);
  EXPECT_DOUBLE_EQ(nodes[1]->x, 1.5);
  EXPECT_DOUBLE_EQ(nodes[1]->y, 0.0);
  EXPECT_DOUBLE_EQ(nodes[1]->z, 3.0) << "z along W-E";
  EXPECT_NEAR(nodes[2]->x, 2.6, 1e-12);
  EXPECT_NEAR(nodes[2]->y, 0.0, 1e-12);
  ExpectForced(line);
  EXPECT_EQ(MeshProblem(b.mesh, 12.0), "");
}

TEST(MeshEdgeSwap, RefusesNonConvexPair) {
  MeshBuilder b;
  noderec* a = b.Node(0, 0);
  noderec* c = b.Node(2, 0);
  noderec* d = b.Node(0.5, 0.2);  // pulls the quadrilateral in
  noderec* e = b.Node(1, 2);
  b.Element({a, c, d});
  b.Element({c, e, d});
  elementrec* second = b.mesh.elements.first;
  elementrec* first = second->next;
  EXPECT_FALSE(elSwapEdge(first, second, false, &b.mesh.elements));
  EXPECT_EQ(first->nodes[0], a);
}

// ---- scatter side ------------------------------------------------------------------

struct TinBuilder {
  scatterrec set;
  std::map<std::pair<int, int>, vertexrec*> grid;

  vertexrec* Vertex(double x, double y) {
    vertexrec* v = nullptr;
    set.vertices.NewVertex(v);
    v->x = x;
    v->y = y;
    return v;
  }
  void Triangle(vertexrec* a, vertexrec* b, vertexrec* c) {
    trianglerec* t = nullptr;
    trisNewTriangle(&set.triangles, t);
    t->vertex[0] = a;
    t->vertex[1] = b;
    t->vertex[2] = c;
    trisLinkToVertices(t, false);
  }
  void Grid(int nx, int ny, char diagonal, const std::set<std::pair<int, int>>& skip = {}) {
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) grid[{i, j}] = Vertex(i, j);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        if (skip.count({i, j})) continue;
        vertexrec* a = grid[{i, j}];
        vertexrec* b = grid[{i + 1, j}];
        vertexrec* c = grid[{i + 1, j + 1}];
        vertexrec* d = grid[{i, j + 1}];
        if (diagonal == '/') {
          Triangle(a, b, c);
          Triangle(a, c, d);
        } else {
          Triangle(a, b, d);
          Triangle(b, c, d);
        }
      }
  }
  ScatterBreakline& Breakline(int id, const std::vector<std::pair<int, int>>& points) {
    ScatterBreakline& line = set.breaklines[id];
    for (const auto& p : points) {
      line.vertices.push_back(grid[p]);
      line.members.insert(grid[p]);
    }
    return line;
  }
};

std::string TinProblem(const scatterrec& set, double area) {
  std::set<std::pair<const vertexrec*, const vertexrec*>> edges;
  double sum = 0.0;
  for (const trianglerec* t = set.triangles.first; t; t = t->next) {
    const vertexrec* const* v = t->vertex;
    const double twice =
        (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x);
    if (!(twice > 0.0)) return "triangle inverted or flat";
    sum += twice / 2.0;
    for (int k = 0; k < 3; ++k) {
      if (!edges.insert({v[k], v[(k + 1) % 3]}).second) return "directed edge used twice";
      if (trisTriangleWithEdge(v[k], v[(k + 1) % 3]) != t) return "vertex links out of date";
    }
  }
  if (std::fabs(sum - area) > 1e-9) return "area " + std::to_string(sum);
  return "";
}

void ExpectJoined(const std::list<vertexrec*>& chain) {
  for (auto it = chain.begin(); std::next(it) != chain.end(); ++it)
    EXPECT_TRUE(trisVerticesJoined(*it, *std::next(it)))
        << "(" << (*it)->x << "," << (*it)->y << ")-(" << (*std::next(it))->x << ","
        << (*std::next(it))->y << ")";
}

// Captures the texts of message boxes.
class ScatterBreaklineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_scratch = fs::temp_directory_path() / ("kyr_bkbreak_" + std::to_string(::getpid()));
    fs::create_directories(s_scratch);
    UvLog::SetFileNameProvider([] { return (s_scratch / "debug.log").string(); });
  }
  static void TearDownTestSuite() {
    UvLog::SetFileNameProvider(nullptr);
    std::error_code ec;
    fs::remove_all(s_scratch, ec);
  }
  void SetUp() override {
    m_saved = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT) {
      m_boxes.push_back(text);
      return 1;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = m_saved;
    win::SetAsyncKeyState(VK_ESCAPE, false);
  }
  std::vector<std::string> m_boxes;
  GnMessageBoxFunction m_saved;
  static fs::path s_scratch;
};
fs::path ScatterBreaklineTest::s_scratch;

TEST_F(ScatterBreaklineTest, BreaklinesBecomeTriangleEdges) {
  TinBuilder b;
  b.Grid(6, 5, '/');
  ScatterBreakline& first = b.Breakline(1, {{0, 1}, {6, 3}});
  ScatterBreakline& second = b.Breakline(2, {{0, 4}, {4, 5}, {6, 4}});
  bkForceScatterBreaklines(&b.set);
  EXPECT_TRUE(m_boxes.empty());
  ExpectJoined(first.vertices);
  ExpectJoined(second.vertices);
  EXPECT_EQ(TinProblem(b.set, 30.0), "");
  EXPECT_EQ(b.set.triangles.count, 60);
}

TEST_F(ScatterBreaklineTest, VertexOnTheSegmentIsTakenIntoTheBreakline) {
  TinBuilder b;
  b.Grid(3, 3, '\\');
  ScatterBreakline& line = b.Breakline(1, {{0, 0}, {3, 3}});
  bkForceScatterBreaklines(&b.set);
  const std::vector<vertexrec*> got(line.vertices.begin(), line.vertices.end());
  const std::vector<vertexrec*> want{b.grid[{0, 0}], b.grid[{1, 1}], b.grid[{2, 2}],
                                     b.grid[{3, 3}]};
  EXPECT_EQ(got, want);
  EXPECT_TRUE(line.Contains(b.grid[{2, 2}]));
  ExpectJoined(line.vertices);
  EXPECT_EQ(TinProblem(b.set, 9.0), "");
}

// Answers one scatter set as the active one.
class ActiveSet : public uvo::meshing::ScatterSets {
 public:
  scatterrec* set = nullptr;
  scatterrec* ActiveScatterSet() override { return set; }
  void RebuildDisplay(scatterrec*) override {}
};

TEST_F(ScatterBreaklineTest, ActiveSetIsTakenWhenNoneIsGiven) {
  TinBuilder b;
  b.Grid(3, 2, '/');
  ScatterBreakline& line = b.Breakline(1, {{0, 2}, {3, 0}});
  ActiveSet scatter;
  scatter.set = &b.set;
  {
    kyr::ScopedService<uvo::meshing::Services, uvo::meshing::ScatterSets> guard(
        &uvo::meshing::Services::scatter, scatter);
    bkForceScatterBreaklines();
  }
  ExpectJoined(line.vertices);
}

TEST_F(ScatterBreaklineTest, BreaklineThroughAVoidIsRefused) {
  TinBuilder b;
  b.Grid(5, 3, '/', {{2, 1}});
  b.Breakline(1, {{0, 1}, {5, 2}});
  bkForceScatterBreaklines(&b.set);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0],
            "Breakline processing aborted because a breakline goes through a void in the "
            "scatterset. Please retriangulate or delete the invalid breakline.");
  EXPECT_EQ(TinProblem(b.set, 14.0), "");
}

TEST_F(ScatterBreaklineTest, EscapeStopsWithTheGeneralWarning) {
  TinBuilder b;
  b.Grid(5, 3, '/');
  b.Breakline(1, {{0, 1}, {5, 2}});
  // The program's progress service reads the Escape key.
  uvo::meshing::CoreProgress progress;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::ProgressService> guard(
      &uvo::meshing::Services::progress, progress);
  win::SetAsyncKeyState(VK_ESCAPE, true);
  bkForceScatterBreaklines(&b.set);
  ASSERT_EQ(m_boxes.size(), 1u);
  EXPECT_EQ(m_boxes[0],
            "Breakline processing aborted. If processing the breaklines was not progressing, "
            "the algorithm may have gotten stuck. This generally happens when forming "
            "unrealisticly long skinny triangles. To avoid this problem set the duplicate "
            "vertex tolerance to a reasonable value, and delete duplicate vertices.");
  EXPECT_EQ(TinProblem(b.set, 15.0), "");
}

TEST_F(ScatterBreaklineTest, ChainListForcesGoodChainsAndLogsBadOnes) {
  TinBuilder b;
  b.Grid(5, 3, '/', {{2, 1}});
  std::list<std::list<vertexrec*>> chains{{b.grid[{0, 1}], b.grid[{5, 2}]},
                                          {b.grid[{0, 0}], b.grid[{5, 1}]}};
  UvLog::Instance()->TakeCollected();
  EXPECT_FALSE(bkForceScatterBreaklineList(chains, false));
  ExpectJoined(chains.back());
  EXPECT_FALSE(trisVerticesJoined(chains.front().front(), chains.front().back()));
  bool logged = false;
  for (const auto& m : UvLog::Instance()->TakeCollected())
    logged |= m.second == "Error: Invalid breaklines detected (cross empty space)";
  EXPECT_TRUE(logged);
  EXPECT_EQ(TinProblem(b.set, 14.0), "");

  std::list<std::list<vertexrec*>> good{{b.grid[{0, 3}], b.grid[{5, 2}]}};
  EXPECT_TRUE(bkForceScatterBreaklineList(good, false));
  ExpectJoined(good.front());
}

// ---- scatter records -------------------------------------------------------------

struct InsertCase {
  const char* name;
  int before;
  int after;
  bool inserted;
  std::vector<int> result;  // indices into the vertices 0..3, 9 the new one
};

void PrintTo(const InsertCase& r, std::ostream* os) { *os << r.name; }

class ScatterBreaklineInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(ScatterBreaklineInsert, PlacesTheNewVertex) {
  const InsertCase& c = GetParam();
  vertexrec v[4];
  vertexrec fresh;
  ScatterBreakline line;
  for (int i = 0; i < 3; ++i) {
    line.vertices.push_back(&v[i]);
    line.members.insert(&v[i]);
  }
  EXPECT_EQ(line.Insert(&v[c.before], &v[c.after], &fresh), c.inserted);
  std::vector<int> got;
  for (vertexrec* p : line.vertices) got.push_back(p == &fresh ? 9 : static_cast<int>(p - v));
  EXPECT_EQ(got, c.result);
  EXPECT_EQ(line.Contains(&fresh), c.inserted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScatterBreaklineInsert,
    ::testing::Values(InsertCase{"Adjacent", 1, 2, true, {0, 1, 9, 2}},
                      InsertCase{"AdjacentReversed", 1, 0, true, {0, 9, 1, 2}},
                      InsertCase{"OnlyFirstEndKnown", 0, 3, true, {9, 0, 1, 2}},
                      InsertCase{"OnlyLastEndKnown", 3, 2, true, {0, 1, 2, 9}},
                      InsertCase{"NotAdjacentInside", 0, 2, false, {0, 1, 2}},
                      InsertCase{"NeitherKnown", 3, 3, false, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

TEST(ScatterSwap, StrictModeRefusesNeedleAngles) {
  TinBuilder b;
  // a lies just off the line low-top, so the new diagonal leaves an angle
  // of almost 180 degrees at a.
  vertexrec* a = b.Vertex(1 - 1e-6, 0);
  vertexrec* c = b.Vertex(2, 0);
  vertexrec* top = b.Vertex(1, 1);
  vertexrec* low = b.Vertex(1, -1);
  b.Triangle(a, c, top);
  b.Triangle(c, a, low);
  trianglerec* second = b.set.triangles.first;
  trianglerec* first = second->next;
  EXPECT_FALSE(trisSwapEdge(first, second, true));
  EXPECT_TRUE(trisSwapEdge(first, second, false));
  EXPECT_TRUE(trisVerticesJoined(top, low));
  EXPECT_FALSE(trisVerticesJoined(a, c));
  EXPECT_EQ(TinProblem(b.set, 1.0 + 1e-6), "");
}

}  // namespace
}  // namespace uvo
