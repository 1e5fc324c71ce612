#include "meshing/feature/FeaturePatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/messages/MessageBoxes.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/RectPatchBuilder.h"

namespace {

using uvo::farcrec;
using uvo::fpointrec;
using uvo::fpolyrec;
using uvo::Pt3d;
namespace ms = uvo::meshing;

class MapGetter : public ms::MeshParameterGetter {
 public:
  ms::MeshNodeParameters* NodeParameters(uvo::coveragerec*, fpointrec* p) override {
    auto it = nodes.find(p);
    return it == nodes.end() ? nullptr : &it->second;
  }
  ms::MeshArcParameters* ArcParameters(uvo::coveragerec*, farcrec* a) override {
    auto it = arcs.find(a);
    return it == arcs.end() ? nullptr : &it->second;
  }
  ms::MeshPolyParameters* PolyParameters(uvo::coveragerec*, fpolyrec* p) override {
    auto it = polys.find(p);
    return it == polys.end() ? nullptr : &it->second;
  }
  std::map<fpointrec*, ms::MeshNodeParameters> nodes;
  std::map<farcrec*, ms::MeshArcParameters> arcs;
  std::map<fpolyrec*, ms::MeshPolyParameters> polys;
};

// Feature nodes, arcs and polygons linked as the feature geometry links
// them, with the meshing parameters of a meshing coverage.
class Features {
 public:
  explicit Features(MapGetter& getter) : m_getter(getter) {}

  fpointrec* Node(double x, double y, int option = ms::nodeSplit, double z = 0.0) {
    fpointrec& p = m_points.emplace_back();
    p.x = x;
    p.y = y;
    p.z = z;
    p.kind = 'n';
    p.node = &m_nodeParts.emplace_back();
    p.node->id = static_cast<int>(m_nodeParts.size());
    m_getter.nodes[&p].nodeOption = option;
    m_options[&p] = option;
    return &p;
  }

  // A straight arc split into `segments` even segments.
  farcrec* Arc(fpointrec* from, fpointrec* to, int segments) {
    m_arcs.push_back(std::make_unique<farcrec>());
    farcrec* arc = m_arcs.back().get();
    arc->id = static_cast<int>(m_arcs.size());
    uvo::feAttachArcToNode(from, arc, 0);
    uvo::feAttachArcToNode(to, arc, 1);
    fvertexrec* prev = nullptr;
    for (int k = 1; k < segments; ++k) {
      const double t = double(k) / segments;
      fpointrec& v = m_points.emplace_back();
      v.kind = 'v';
      v.x = from->x + t * (to->x - from->x);
      v.y = from->y + t * (to->y - from->y);
      v.z = from->z + t * (to->z - from->z);
      fvertexrec& cell = m_vertices.emplace_back();
      cell.vertex = &v;
      cell.prev = prev;
      (prev ? prev->next : arc->vertices) = &cell;
      prev = &cell;
    }
    return arc;
  }

  // A polygon of meshing type `type` whose outer loop is the arcs in order.
  fpolyrec* Polygon(int id, const std::vector<farcrec*>& arcs, int type = 1) {
    fpolyrec& poly = m_polys.emplace_back();
    poly.id = id;
    farcsiderec* prev = nullptr;
    for (farcrec* arc : arcs) {
      farcsiderec* cell = &arc->sides[0];
      cell->polygon = &poly;
      cell->reversed = 0;
      (prev ? prev->next : poly.outer) = cell;
      prev = cell;
      ms::MeshArcParameters& ap = m_getter.arcs[arc];
      ap.sides[0].polygon = &poly;
      ap.sides[0].nodeOption[0] = m_options[arc->firstNode];
      ap.sides[0].nodeOption[1] = m_options[arc->lastNode];
    }
    if (prev) prev->next = poly.outer;
    m_getter.polys[&poly].meshingType = type;
    return &poly;
  }

 private:
  MapGetter& m_getter;
  std::map<fpointrec*, int> m_options;
  std::deque<fpointrec> m_points;
  std::deque<fpointnoderec> m_nodeParts;
  std::deque<fvertexrec> m_vertices;
  std::deque<std::unique_ptr<farcrec>> m_arcs;
  std::deque<fpolyrec> m_polys;
};

double signedArea(const elementrec* e) {
  const int n = uvo::elCornerCount(e);
  double a = 0.0;
  for (int i = 0; i < n; ++i) {
    const noderec* p = e->nodes[i];
    const noderec* q = e->nodes[(i + 1) % n];
    a += p->x * q->y - q->x * p->y;
  }
  return 0.5 * a;
}

std::string dump(const ElementList& elements) {
  std::ostringstream out;
  for (const elementrec* e = elements.first; e; e = e->next) {
    out << "type " << e->type << ":";
    for (int i = 0; i < e->node_count; ++i)
      out << " (" << e->nodes[i]->x << "," << e->nodes[i]->y << ")";
    out << "\n";
  }
  return out.str();
}

// Every element counter-clockwise, well formed and free of overlaps; the
// areas add up to the patch area.
void expectValidPatch(const ElementList& elements, double area) {
  double total = 0.0;
  for (const elementrec* e = elements.first; e; e = e->next) {
    EXPECT_GT(signedArea(e), 0.0) << dump(elements);
    EXPECT_FALSE(uvo::elIsIllFormed(e)) << dump(elements);
    EXPECT_FALSE(elOverlapsNeighbor(e)) << dump(elements);
    total += signedArea(e);
  }
  EXPECT_NEAR(total, area, 1e-9 * area) << dump(elements);
}

std::set<const noderec*> usedNodes(const ElementList& elements) {
  std::set<const noderec*> nodes;
  for (const elementrec* e = elements.first; e; e = e->next) {
    for (int i = 0; i < e->node_count; ++i) nodes.insert(e->nodes[i]);
  }
  return nodes;
}

class FeaturePatchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_scratch =
        std::filesystem::temp_directory_path() / ("kyr_fpatch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(s_scratch);
    uvo::UvLog::SetFileNameProvider([] { return (s_scratch / "debug.log").string(); });
  }
  static void TearDownTestSuite() {
    uvo::UvLog::SetFileNameProvider(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(s_scratch, ec);
  }
  void SetUp() override {
    m_getter = std::make_shared<MapGetter>();
    m_old = meshSetParameterGetter(m_getter);
    m_features = std::make_unique<Features>(*m_getter);
    fpFreePatch(true, 4);
    Messages();
    m_oldBox = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT) {
      m_boxes.push_back(text);
      return 1;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = m_oldBox;
    fpFreePatch(true, 4);
    meshSetParameterGetter(m_old);
  }
  // The log's collected messages since the last call, as "severity:text".
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& [severity, text] : uvo::UvLog::Instance()->TakeCollected()) {
      out.push_back(std::to_string(int(severity)) + ":" + text);
    }
    return out;
  }
  Features& F() { return *m_features; }
  meshrec& Work() { return meshGetWorkMesh(); }

  // Right triangle (0,0) (40,0) (0,40) with the given segments per side.
  fpolyrec* Triangle(int s0, int s1, int s2, bool clockwise, int id = 3) {
    fpointrec* a = F().Node(0, 0);
    fpointrec* b = F().Node(40, 0);
    fpointrec* c = F().Node(0, 40);
    if (clockwise) {
      return F().Polygon(id, {F().Arc(a, c, s2), F().Arc(c, b, s1), F().Arc(b, a, s0)});
    }
    return F().Polygon(id, {F().Arc(a, b, s0), F().Arc(b, c, s1), F().Arc(c, a, s2)});
  }

  static std::filesystem::path s_scratch;
  std::shared_ptr<MapGetter> m_getter;
  std::shared_ptr<ms::MeshParameterGetter> m_old;
  std::unique_ptr<Features> m_features;
  GnMessageBoxFunction m_oldBox;
  std::vector<std::string> m_boxes;
};
std::filesystem::path FeaturePatchTest::s_scratch;

// ---- triangular patch ------------------------------------------------------

struct TriangleCase {
  const char* name;
  int s0, s1, s2;
  bool clockwise;
  int elements;  // 0: refused
};

void PrintTo(const TriangleCase& r, std::ostream* os) { *os << r.name; }

class TrianglePatchTest : public FeaturePatchTest,
                          public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TrianglePatchTest, BuildsRowsOfCounterClockwiseTriangles) {
  const TriangleCase& tc = GetParam();
  fpolyrec* poly = Triangle(tc.s0, tc.s1, tc.s2, tc.clockwise);
  fpolyrec* result = fpBuildTrianglePatch(poly, false);
  if (tc.elements == 0) {
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(Work().elements.count, 0);
    EXPECT_TRUE(Messages().empty());
    return;
  }
  ASSERT_EQ(result, poly) << ::testing::PrintToString(Messages());
  const int n = tc.s0;
  EXPECT_EQ(Work().elements.count, n * n);
  EXPECT_EQ(static_cast<int>(usedNodes(Work().elements).size()), (n + 1) * (n + 2) / 2);
  // Only interior nodes enter the work mesh; the boundary stays provisional.
  EXPECT_EQ(Work().nodes.count, (n - 1) * (n - 2) / 2);
  expectValidPatch(Work().elements, 800.0);
  // On a flat, evenly divided triangle every node sits on the lattice.
  const double step = 40.0 / n;
  for (const noderec* node : usedNodes(Work().elements)) {
    EXPECT_NEAR(node->x / step, std::round(node->x / step), 1e-9);
    EXPECT_NEAR(node->y / step, std::round(node->y / step), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TrianglePatchTest,
                         ::testing::Values(TriangleCase{"Four", 4, 4, 4, false, 16},
                                           TriangleCase{"FourClockwise", 4, 4, 4, true, 16},
                                           TriangleCase{"Five", 5, 5, 5, false, 25},
                                           TriangleCase{"Unequal", 4, 4, 5, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturePatchTest, OneSegmentTriangleIsCab) {
  fpolyrec* poly = Triangle(1, 1, 1, false);
  ASSERT_EQ(fpBuildTrianglePatch(poly, false), poly);
  ASSERT_EQ(Work().elements.count, 1);
  const elementrec* e = Work().elements.first;
  EXPECT_EQ(e->type, 1);
  EXPECT_EQ(e->nodes[0]->y, 40.0);  // C
  EXPECT_EQ(e->nodes[1]->x, 0.0);   // A
  EXPECT_EQ(e->nodes[1]->y, 0.0);
  EXPECT_EQ(e->nodes[2]->x, 40.0);  // B
  EXPECT_EQ(Work().nodes.count, 0);
}

TEST_F(FeaturePatchTest, ProvisionalNodesCarryBoundaryIdAndSinglePrecisionValue) {
  fpointrec* a = F().Node(0, 0, ms::nodeSplit, 0.1);
  fpointrec* b = F().Node(40, 0, ms::nodeSplit, 0.1);
  fpointrec* c = F().Node(0, 40, ms::nodeSplit, 0.1);
  fpolyrec* poly = F().Polygon(1, {F().Arc(a, b, 1), F().Arc(b, c, 1), F().Arc(c, a, 1)});
  ASSERT_EQ(fpBuildTrianglePatch(poly, false), poly);
  const elementrec* e = Work().elements.first;
  EXPECT_EQ(e->nodes[0]->id, c->node->id);
  EXPECT_EQ(e->nodes[0]->z, 0.1);
  EXPECT_EQ(e->nodes[0]->value, static_cast<double>(0.1f));
}

TEST_F(FeaturePatchTest, MergeNodeJoinsTwoArcsIntoOneSide) {
  fpointrec* a = F().Node(0, 0);
  fpointrec* m = F().Node(20, 0, ms::nodeMerge);
  fpointrec* b = F().Node(40, 0);
  fpointrec* c = F().Node(0, 40);
  fpolyrec* poly =
      F().Polygon(7, {F().Arc(a, m, 2), F().Arc(m, b, 2), F().Arc(b, c, 4), F().Arc(c, a, 4)});
  EXPECT_EQ(meshPatchSideCount(poly), 3);

  // Three sides are no rectangle: refused, and the user's meshing type kept.
  EXPECT_EQ(fpBuildRectanglePatch(poly, &Work().nodes, &Work().elements), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"2:Polygon #7 is corrupt. Unable to patch."});
  EXPECT_EQ(m_getter->polys[poly].meshingType, 1);

  ASSERT_EQ(fpBuildTrianglePatch(poly, false), poly);
  EXPECT_EQ(Work().elements.count, 16);
  expectValidPatch(Work().elements, 800.0);
}

TEST_F(FeaturePatchTest, NodeOptionsComeFromThePolygonsArcEnds) {
  // The node is a corner of this polygon although its own record says Merge.
  fpolyrec* poly = Triangle(2, 2, 2, false);
  for (auto& [point, params] : m_getter->nodes) params.nodeOption = ms::nodeMerge;
  EXPECT_EQ(meshPatchSideCount(poly), 3);
  for (auto& [point, params] : m_getter->nodes) EXPECT_EQ(params.nodeOption, ms::nodeSplit);
  m_getter->nodes.begin()->second.nodeOption = ms::nodeMerge;
  meshSyncNodeOptions(poly, true);
  int merged = 0;
  for (auto& [arc, params] : m_getter->arcs) {
    merged += (params.sides[0].nodeOption[0] == ms::nodeMerge) +
              (params.sides[0].nodeOption[1] == ms::nodeMerge);
  }
  EXPECT_EQ(merged, 2);  // both arc ends at that node
}

struct FailureCase {
  const char* name;
  bool keepGoing;
};

void PrintTo(const FailureCase& r, std::ostream* os) { *os << r.name; }

class TrianglePatchFailureTest : public FeaturePatchTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TrianglePatchFailureTest, OverlapRemovesEveryElementOfTheWorkMesh) {
  // A foreign element at an interior node of the patch overlaps it.
  NodeList& nodes = Work().nodes;
  noderec* p[3];
  const double xy[3][2] = {{4, 4}, {10, 4}, {10, 10}};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(uvo::NewMeshNode(&nodes, p[k]));
    p[k]->x = xy[k][0];
    p[k]->y = xy[k][1];
  }
  elementrec* e = nullptr;
  ASSERT_TRUE(Work().elements.NewElement(e));
  e->type = 1;
  e->node_count = 3;
  std::copy(p, p + 3, e->nodes);
  uvo::meshLinkElementAdjacency(e);

  fpolyrec* poly = Triangle(4, 4, 4, false);
  fpolyrec* result = fpBuildTrianglePatch(poly, GetParam().keepGoing);
  EXPECT_EQ(result, GetParam().keepGoing ? poly : nullptr);
  EXPECT_EQ(Work().elements.count, 0);
  EXPECT_EQ(Work().nodes.count, 3);  // the patch's own interior nodes are gone
  EXPECT_EQ(Messages(), (std::vector<std::string>{"1:Overlapping resulting elements",
                                                  "2:Unable to create patch."}));
}

INSTANTIATE_TEST_SUITE_P(Modes, TrianglePatchFailureTest,
                         ::testing::Values(FailureCase{"Preview", false},
                                           FailureCase{"KeepGoing", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturePatchTest, InteriorNodeWithinToleranceIsShared) {
  noderec* existing = nullptr;
  ASSERT_TRUE(uvo::NewMeshNode(&Work().nodes, existing));
  existing->x = 10.05;
  existing->y = 10.0;
  fpolyrec* poly = Triangle(4, 4, 4, false);
  ASSERT_EQ(fpBuildTrianglePatch(poly, false), poly);
  EXPECT_EQ(Work().nodes.count, 3);
  EXPECT_TRUE(usedNodes(Work().elements).count(existing));
}

// ---- refusals shared by both patch kinds -----------------------------------

TEST_F(FeaturePatchTest, StraightCornerIsRefused) {
  fpointrec* a = F().Node(0, 0);
  fpointrec* b = F().Node(20, 0);
  fpointrec* c = F().Node(40, 0);
  fpointrec* d = F().Node(20, 20);
  fpolyrec* poly =
      F().Polygon(5, {F().Arc(a, b, 1), F().Arc(b, c, 1), F().Arc(c, d, 1), F().Arc(d, a, 1)});
  EXPECT_EQ(fpBuildRectanglePatch(poly, &Work().nodes, &Work().elements), nullptr);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{
                "2:All patch corners must be convex. Cannot create patch from polygon number 5"});
  EXPECT_EQ(Work().elements.count, 0);
}

TEST_F(FeaturePatchTest, BoundaryThatDoesNotCloseIsRefused) {
  fpointrec* a = F().Node(0, 0);
  fpointrec* b = F().Node(40, 0);
  fpointrec* c = F().Node(0, 40);
  fpointrec* a2 = F().Node(0, 0);  // same place, another node
  fpolyrec* poly = F().Polygon(6, {F().Arc(a, b, 2), F().Arc(b, c, 2), F().Arc(c, a2, 2)});
  EXPECT_EQ(fpBuildTrianglePatch(poly, true), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"2:Boundary Curves don't close. Cannot create "
                                                 "patch from polygon number 6"});
}

TEST_F(FeaturePatchTest, WrongSideCountKeepsMeshingType) {
  fpolyrec* poly = Triangle(2, 2, 2, false, 12);
  EXPECT_EQ(fpBuildRectanglePatch(poly, &Work().nodes, &Work().elements), nullptr);
  EXPECT_EQ(Messages(), std::vector<std::string>{"2:Polygon #12 is corrupt. Unable to patch."});
  EXPECT_EQ(m_getter->polys[poly].meshingType, 1);
}

// ---- rectangular patch -----------------------------------------------------

struct RectCase {
  const char* name;
  bool clockwise;
  int across, along;  // segments of sides 0/2 and 1/3
};

void PrintTo(const RectCase& r, std::ostream* os) { *os << r.name; }

class RectanglePatchTest : public FeaturePatchTest,
                           public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectanglePatchTest, BuildsCounterClockwiseQuadrilaterals) {
  const RectCase& rc = GetParam();
  fpointrec* a = F().Node(0, 0, ms::nodeSplit, 5.0);
  fpointrec* b = F().Node(30, 0, ms::nodeSplit, 5.0);
  fpointrec* c = F().Node(30, 20, ms::nodeSplit, 5.0);
  fpointrec* d = F().Node(0, 20, ms::nodeSplit, 5.0);
  std::vector<farcrec*> arcs = {F().Arc(a, b, rc.across), F().Arc(b, c, rc.along),
                                F().Arc(c, d, rc.across), F().Arc(d, a, rc.along)};
  if (rc.clockwise) {
    arcs = {F().Arc(a, d, rc.along), F().Arc(d, c, rc.across), F().Arc(c, b, rc.along),
            F().Arc(b, a, rc.across)};
  }
  fpolyrec* poly = F().Polygon(2, arcs);
  NodeList nodes;
  ElementList elements;
  ASSERT_EQ(fpBuildRectanglePatch(poly, &nodes, &elements), poly)
      << ::testing::PrintToString(Messages());
  EXPECT_EQ(elements.count, rc.across * rc.along);
  EXPECT_EQ(nodes.count, (rc.across + 1) * (rc.along + 1));
  for (const elementrec* e = elements.first; e; e = e->next) EXPECT_EQ(e->type, 3);
  for (const noderec* n = nodes.first; n; n = n->next) EXPECT_EQ(n->z, 0.0);
  expectValidPatch(elements, 600.0);
  elements.Clear();
  nodes.Clear(false);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectanglePatchTest,
                         ::testing::Values(RectCase{"ThreeByTwo", false, 3, 2},
                                           RectCase{"Clockwise", true, 3, 2},
                                           RectCase{"OneByOne", false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- patches at any scale ---------------------------------------------------

struct PatchScaleCase {
  const char* name;
  double scale;
  double dx;
  double dy;
};

void PrintTo(const PatchScaleCase& r, std::ostream* os) { *os << r.name; }

class PatchScaleTest : public FeaturePatchTest,
                       public ::testing::WithParamInterface<PatchScaleCase> {};

// Rows and columns of a patch stay apart however small it is drawn: the
// nodes are shared only within a tenth of the patch's shortest side segment
// (the configured node tolerance of 0.1 would merge whole rows at 1e-3).
TEST_P(PatchScaleTest, RectangleKeepsEveryRow) {
  const PatchScaleCase& c = GetParam();
  auto at = [&c](double x, double y) { return std::pair{x * c.scale + c.dx, y * c.scale + c.dy}; };
  auto node = [&](double x, double y) {
    const auto [px, py] = at(x, y);
    return F().Node(px, py, ms::nodeSplit);
  };
  fpointrec* a = node(0, 0);
  fpointrec* b = node(30, 0);
  fpointrec* c2 = node(30, 20);
  fpointrec* d = node(0, 20);
  fpolyrec* poly =
      F().Polygon(2, {F().Arc(a, b, 6), F().Arc(b, c2, 4), F().Arc(c2, d, 6), F().Arc(d, a, 4)});
  NodeList nodes;
  ElementList elements;
  ASSERT_EQ(fpBuildRectanglePatch(poly, &nodes, &elements), poly)
      << ::testing::PrintToString(Messages());
  EXPECT_EQ(elements.count, 24);
  EXPECT_EQ(nodes.count, 35);
  expectValidPatch(elements, 600.0 * c.scale * c.scale);
  elements.Clear();
  nodes.Clear(false);
}

TEST_P(PatchScaleTest, TriangleKeepsEveryRow) {
  const PatchScaleCase& c = GetParam();
  auto node = [&](double x, double y) {
    return F().Node(x * c.scale + c.dx, y * c.scale + c.dy, ms::nodeSplit);
  };
  fpointrec* a = node(0, 0);
  fpointrec* b = node(40, 0);
  fpointrec* c2 = node(0, 40);
  fpolyrec* poly = F().Polygon(3, {F().Arc(a, b, 5), F().Arc(b, c2, 5), F().Arc(c2, a, 5)});
  ASSERT_EQ(fpBuildTrianglePatch(poly, false), poly) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Work().elements.count, 25);
  EXPECT_EQ(static_cast<int>(usedNodes(Work().elements).size()), 21);
  EXPECT_EQ(Work().nodes.count, 6);  // the interior nodes
  expectValidPatch(Work().elements, 800.0 * c.scale * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, PatchScaleTest,
                         ::testing::Values(PatchScaleCase{"Unit", 1.0, 0.0, 0.0},
                                           PatchScaleCase{"Milli", 1e-3, 0.0, 0.0},
                                           PatchScaleCase{"Micro", 1e-6, 0.0, 0.0},
                                           PatchScaleCase{"MegaFarOff", 1e6, 1e7, -1e7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FeaturePatchTolerance, TenthOfTheShortestSegmentAtMost) {
  // The configured tolerance (0.1 here) caps it; an unknown length gives it.
  EXPECT_DOUBLE_EQ(fpPatchNodeTolerance(5.0), 0.1);
  EXPECT_DOUBLE_EQ(fpPatchNodeTolerance(0.2), 0.02);
  EXPECT_DOUBLE_EQ(fpPatchNodeTolerance(2e-7), 2e-8);
  EXPECT_DOUBLE_EQ(fpPatchNodeTolerance(0.0), 0.1);
  EXPECT_DOUBLE_EQ(fpPatchNodeTolerance(HUGE_VAL), 0.1);
}

TEST_F(FeaturePatchTest, DegenerateEdgeNodeIsAOnePointSide) {
  fpointrec* p = F().Node(0, 0, ms::nodeDegenerateEdge);
  fpointrec* q = F().Node(30, 0);
  fpointrec* r = F().Node(0, 30);
  fpolyrec* poly = F().Polygon(4, {F().Arc(p, q, 3), F().Arc(q, r, 3), F().Arc(r, p, 3)});
  EXPECT_EQ(meshPatchSideCount(poly), 4);
  NodeList nodes;
  ElementList elements;
  ASSERT_EQ(fpBuildRectanglePatch(poly, &nodes, &elements), poly)
      << ::testing::PrintToString(Messages());
  int triangles = 0;
  int quads = 0;
  for (const elementrec* e = elements.first; e; e = e->next) {
    triangles += e->type == 1;
    quads += e->type == 3;
  }
  // The row at the one-point side collapses into triangles around it.
  EXPECT_EQ(triangles, 3);
  EXPECT_EQ(quads, 6);
  EXPECT_EQ(nodes.count, 13);
  expectValidPatch(elements, 450.0);
  elements.Clear();
  nodes.Clear(false);
}

TEST_F(FeaturePatchTest, RectangleBuilderFailureIsShownAndUndone) {
  // A foreign quadrilateral at the patch's corner overlaps the patch.
  NodeList nodes;
  ElementList elements;
  const double xy[4][2] = {{0, 0}, {25, 5}, {25, 25}, {5, 25}};
  elementrec* e = nullptr;
  ASSERT_TRUE(elements.NewElement(e));
  e->type = 3;
  e->node_count = 4;
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(uvo::NewMeshNode(&nodes, e->nodes[k]));
    e->nodes[k]->x = xy[k][0];
    e->nodes[k]->y = xy[k][1];
  }
  uvo::meshLinkElementAdjacency(e);
  fpointrec* a = F().Node(0, 0);
  fpointrec* b = F().Node(30, 0);
  fpointrec* c = F().Node(30, 30);
  fpointrec* d = F().Node(0, 30);
  fpolyrec* poly =
      F().Polygon(9, {F().Arc(a, b, 2), F().Arc(b, c, 2), F().Arc(c, d, 2), F().Arc(d, a, 2)});
  EXPECT_EQ(fpBuildRectanglePatch(poly, &nodes, &elements), nullptr);
  EXPECT_EQ(m_boxes, std::vector<std::string>{
                         "Error: Overlapping elements in poly 9. Repair and try again!"});
  EXPECT_EQ(elements.count, 1);
  EXPECT_EQ(nodes.count, 4);
  elements.Clear();
  nodes.Clear(false);
}

TEST_F(FeaturePatchTest, RectangleBuilderRefusesUnmatchedSides) {
  const Pt3d s0[] = {{0, 0}, {10, 0}, {20, 0}};
  const Pt3d s1[] = {{20, 0}, {20, 10}};
  const Pt3d s2[] = {{0, 10}, {20, 10}};
  const Pt3d s3[] = {{0, 0}, {0, 10}};
  NodeList nodes;
  ElementList elements;
  EXPECT_EQ(paBuildRectPatchElements(3, 2, 2, 2, s0, s1, s2, s3, &nodes, &elements, 5), 4);
  EXPECT_EQ(nodes.count, 0);
  EXPECT_EQ(elements.count, 0);
}

// ---- node reuse --------------------------------------------------------------

struct ReuseCase {
  const char* name;
  bool geographic;
  double offset;
  bool shared;
};

void PrintTo(const ReuseCase& r, std::ostream* os) { *os << r.name; }

class Display : public uvo::meshing::DisplayCoordinates {
 public:
  bool geographic = false;
  bool IsGeographic() override { return geographic; }
};

class FindOrCreateNodeTest : public FeaturePatchTest,
                             public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(FindOrCreateNodeTest, ReusesOnlyWithinTheTolerance) {
  const ReuseCase& rc = GetParam();
  Display display;
  display.geographic = rc.geographic;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::DisplayCoordinates> guard(
      &uvo::meshing::Services::display, display);
  NodeList nodes;
  noderec* first = fpFindOrCreateNode(&nodes, 1.0, 2.0, 0.3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, static_cast<double>(0.3f));
  noderec* second = fpFindOrCreateNode(&nodes, 1.0 + rc.offset, 2.0, 9.0);
  EXPECT_EQ(second == first, rc.shared);
  EXPECT_EQ(nodes.count, rc.shared ? 1 : 2);
  nodes.Clear(false);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindOrCreateNodeTest,
                         ::testing::Values(ReuseCase{"Within", false, 0.05, true},
                                           ReuseCase{"Beyond", false, 0.2, false},
                                           ReuseCase{"GeographicWithin", true, 5e-7, true},
                                           ReuseCase{"GeographicBeyond", true, 1e-5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
