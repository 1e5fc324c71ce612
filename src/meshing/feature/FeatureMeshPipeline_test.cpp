#include "meshing/feature/FeatureMeshPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/MeshRecords.h"
#include "interp/base/EInterpolate.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingLoops.h"
#include "testing/PavingTestSupport.h"
#include "testing/TestScratch.h"

namespace {

using uvo::meshing::test::ClearWorkMesh;
using uvo::meshing::test::FixedGetter;

using uvo::Pt3d;

// Clockwise square of side `side` at (x0, y0), `perSide` points a side.
std::vector<Pt3d> Square(double x0, double y0, double side, int perSide, bool clockwise) {
  std::vector<Pt3d> ring;
  const double c[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
  for (int k = 0; k < 4; ++k) {
    const double* a = c[k];
    const double* b = c[(k + 1) % 4];
    for (int i = 0; i < perSide; ++i) {
      const double t = static_cast<double>(i) / perSide;
      ring.emplace_back(x0 + side * (a[0] + t * (b[0] - a[0])),
                        y0 + side * (a[1] + t * (b[1] - a[1])), 0.0);
    }
  }
  if (!clockwise) std::reverse(ring.begin() + 1, ring.end());
  return ring;
}

struct MeshArrays {
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  std::unordered_map<const noderec*, int> index;
};

MeshArrays ToArrays(meshrec& mesh) {
  MeshArrays out;
  for (noderec* n = mesh.nodes.first; n; n = n->next) {
    out.index[n] = static_cast<int>(out.pts.size());
    out.pts.emplace_back(n->x, n->y, n->z);
  }
  for (elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    out.cells.push_back(n == 3 ? 5 : 9);
    out.cells.push_back(n);
    for (int k = 0; k < n; ++k) out.cells.push_back(out.index[e->nodes[k]]);
  }
  return out;
}

std::string Dump(const MeshArrays& m) {
  std::ostringstream os;
  os << m.pts.size() << " nodes:";
  for (const Pt3d& p : m.pts) os << " (" << p.x << ' ' << p.y << ')';
  return os.str();
}

noderec* NodeAt(meshrec& mesh, double x, double y) {
  for (noderec* n = mesh.nodes.first; n; n = n->next) {
    if (std::hypot(n->x - x, n->y - y) < 1e-9) return n;
  }
  return nullptr;
}

int ElementsAround(const noderec* node) {
  int count = 0;
  for (const elementptrrec* l = node->elements; l; l = l->next) ++count;
  return count;
}

using uvo::meshing::test::FakeGenerator;
using uvo::meshing::test::FakeProgress;
using uvo::meshing::test::FakePrompt;
using uvo::meshing::test::ResetPavingState;

double SegmentDistance(const Pt3d& a, const Pt3d& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t =
      len2 > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Answers a cancel while the named stage is the innermost one shown.
class CancelInStage : public FakeProgress {
 public:
  explicit CancelInStage(std::string stage) : m_stage(std::move(stage)) {}
  void Begin(const std::string& message) override {
    FakeProgress::Begin(message);
    m_open.push_back(message);
  }
  void End() override {
    FakeProgress::End();
    if (!m_open.empty()) m_open.pop_back();
  }
  bool CancelRequested() override { return !m_open.empty() && m_open.back() == m_stage; }

 private:
  std::string m_stage;
  std::vector<std::string> m_open;
};

// Notes the paving state's bias when the paving flags the polygon.
class BiasAtPavingStart : public FakeGenerator {
 public:
  double seen = -1.0;
  void SetPolygonMeshing(uvo::fpolyrec* polygon) override {
    FakeGenerator::SetPolygonMeshing(polygon);
    seen = myiPavingState().bias;
  }
};

class FeatureMeshPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_getter = std::make_shared<FixedGetter>();
    m_getter->params.meshingType = 2;
    m_getter->params.bias = 1.0;
    m_oldGetter = meshSetParameterGetter(m_getter);
    ClearWorkMesh();
    ResetPavingState();
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    ResetPavingState();
    uvo::meshing::meshSetSizeOptionsGetter(nullptr);
    meshSetParameterGetter(m_oldGetter);
  }
  // Meshes the polygon and checks the work mesh against the rings.
  void MeshAndCheck(uvo::fpolyrec* poly, const std::vector<Pt3d>& outer,
                    const std::vector<std::vector<Pt3d>>& holes) {
    ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
    const MeshArrays m = ToArrays(meshGetWorkMesh());
    const uvo::MeValidity v = uvo::meCheckMesh(m.pts, m.cells, {uvo::MeRegion{outer, holes}});
    EXPECT_TRUE(v.valid) << v.problem << "\n" << Dump(m);
    // Every list of the run is freed, whatever the outcome.
    EXPECT_EQ(myiPavingState().boundaryLoops, nullptr);
    EXPECT_EQ(myiPavingState().interiorFeatures, nullptr);
  }

  // The node tolerance is read from the settings store; the program log
  // goes beside it.
  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  uvo::testing::EnvGuard m_diag{"KYR_DIAG_DIR", m_scratch.Path().c_str()};
  uvo::test::FeatureData m_data;
  std::shared_ptr<FixedGetter> m_getter;
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_oldGetter;
};

TEST_F(FeatureMeshPipelineTest, PolygonWithHoleGivesValidMesh) {
  const std::vector<Pt3d> outer = Square(0, 0, 10, 5, true);
  const std::vector<Pt3d> hole = Square(4, 4, 2, 2, false);
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {outer, hole});
  MeshAndCheck(poly, outer, {hole});
  // Boundary points become nodes once each; the closing copies add none.
  // (Other nodes split thin triangles of the boundary points' triangulation,
  // away from the boundary.)
  std::size_t onBoundary = 0;
  for (const noderec* n = meshGetWorkMesh().nodes.first; n; n = n->next) {
    for (const std::vector<Pt3d>* ring : {&outer, &hole}) {
      for (const Pt3d& p : *ring) onBoundary += n->x == p.x && n->y == p.y;
    }
  }
  EXPECT_EQ(onBoundary, outer.size() + hole.size());
}

TEST_F(FeatureMeshPipelineTest, PointsOutsideThePolygonAreNotKept) {
  // A point left in the work mesh outside the polygon is triangulated with
  // the rest, but no element of the polygon keeps it.
  noderec* stray = nullptr;
  ASSERT_TRUE(uvo::NewMeshNode(&meshGetWorkMesh().nodes, stray));
  stray->x = 30.0;
  stray->y = 5.0;
  const std::vector<Pt3d> outer = Square(0, 0, 10, 5, true);
  MeshAndCheck(m_data.RingPolygon(1, {outer}), outer, {});
  EXPECT_EQ(NodeAt(meshGetWorkMesh(), 30.0, 5.0), nullptr);
}

// A drawing's scale and offset: (x, y) is drawn at (x * scale + dx, y * scale + dy).
struct Placement {
  const char* name;
  double scale;
  double dx;
  double dy;
  Pt3d Place(const Pt3d& p) const { return Pt3d(p.x * scale + dx, p.y * scale + dy, p.z); }
};

void PrintTo(const Placement& r, std::ostream* os) { *os << r.name; }

class FeatureMeshPipelineFeature : public FeatureMeshPipelineTest,
                                   public ::testing::WithParamInterface<Placement> {};

TEST_P(FeatureMeshPipelineFeature, InteriorFeatureBecomesElementEdges) {
  const Placement& at = GetParam();
  // The polygon and the feature are in the working coverage; the interior
  // is paved at the boundary spacing of 1 (before placing).
  std::vector<Pt3d> outer = Square(0, 0, 10, 10, true);
  for (Pt3d& p : outer) p = at.Place(p);
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, {outer});
  // A bent feature at about the boundary spacing (its sliver sizes the
  // rows around it), so that the paving points crowd its segments.
  std::vector<Pt3d> feature;
  for (const auto& [a, b] :
       {std::pair{Pt3d(2, 2, 0), Pt3d(5, 8, 0)}, std::pair{Pt3d(5, 8, 0), Pt3d(8, 2, 0)}}) {
    for (int i = feature.empty() ? 0 : 1; i <= 7; ++i)
      feature.push_back(
          at.Place(Pt3d(a.x + (b.x - a.x) * i / 7.0, a.y + (b.y - a.y) * i / 7.0, 0.0)));
  }
  cov.Arc(cov.Node(feature.front().x, feature.front().y),
          std::vector<Pt3d>(feature.begin() + 1, feature.end() - 1),
          cov.Node(feature.back().x, feature.back().y));

  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  meshrec& mesh = meshGetWorkMesh();
  const MeshArrays m = ToArrays(mesh);
  const uvo::MeValidity v = uvo::meCheckMesh(m.pts, m.cells, {uvo::MeRegion{outer, {}}});
  EXPECT_TRUE(v.valid) << v.problem << "\n" << Dump(m);
  // The sliver around the feature gives no nodes of its own: no node but
  // the feature's own points lies within the node tolerance of it.
  for (const noderec* n = mesh.nodes.first; n; n = n->next) {
    bool own = false;
    for (const Pt3d& f : feature) own = own || (n->x == f.x && n->y == f.y);
    if (own) continue;
    for (std::size_t i = 1; i < feature.size(); ++i) {
      EXPECT_GT(SegmentDistance(feature[i - 1], feature[i], n->x, n->y), 0.1 * at.scale)
          << n->x << ' ' << n->y;
    }
  }
  for (const Pt3d& f : feature) EXPECT_NE(NodeAt(mesh, f.x, f.y), nullptr);
  for (std::size_t i = 1; i < feature.size(); ++i) {
    noderec* p = NodeAt(mesh, feature[i - 1].x, feature[i - 1].y);
    noderec* q = NodeAt(mesh, feature[i].x, feature[i].y);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(uvo::nodeIsJoinedTo(p, q)) << "segment " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FeatureMeshPipelineFeature,
    ::testing::Values(Placement{"Unit", 1.0, 0.0, 0.0}, Placement{"Milli", 1e-3, 0.0, 0.0},
                      Placement{"Mega", 1e6, 0.0, 0.0}, Placement{"MilliOff", 1e-3, 100.0, -100.0},
                      Placement{"FarOff", 1.0, 1e7, -1e7}, Placement{"MegaFarOff", 1e6, 1e7, 1e7}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefineCase {
  const char* name;
  bool hexagon;
  int elementsAtCentre;  // elements around the refine point's node (0: no node)
};

void PrintTo(const RefineCase& r, std::ostream* os) { *os << r.name; }

class FeatureMeshPipelineRefine : public FeatureMeshPipelineTest,
                                  public ::testing::WithParamInterface<RefineCase> {};

TEST_P(FeatureMeshPipelineRefine, RefineLoopIsFilled) {
  const RefineCase& c = GetParam();
  const std::vector<Pt3d> outer = Square(0, 0, 10, 5, true);
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {outer});
  uvo::meshing::test::TestCoverage cov;
  uvo::fpointrec* refine = nullptr;
  uvo::feNewFeaturePointRef(&cov.cov, refine, 'p', Pt3d(5.0, 5.0, 2.5));
  uvo::meshing::MeshPointAttributes attributes;
  attributes.refine = true;
  attributes.refineSize = 1.0;
  attributes.createNode = c.hexagon;
  uvo::meshing::meshSetPointAttributesGetter(
      [refine, &attributes](uvo::coveragerec*, uvo::fpointrec* p) {
        return p == refine ? &attributes : nullptr;
      });
  MeshAndCheck(poly, outer, {});
  meshrec& mesh = meshGetWorkMesh();
  noderec* centre = NodeAt(mesh, 5.0, 5.0);
  if (c.elementsAtCentre == 0) {
    EXPECT_EQ(centre, nullptr);
    // The triangle around the point is one element of its three corners.
    const Pt3d corners[3] = {
        {5.0, 5.0 + 0.57735, 0}, {5.5, 5.0 - 0.288675, 0}, {4.5, 5.0 - 0.288675, 0}};
    int found = 0;
    for (elementrec* e = mesh.elements.first; e; e = e->next) {
      int hits = 0;
      for (int k = 0; k < e->node_count; ++k) {
        for (const Pt3d& p : corners) {
          hits += std::hypot(e->nodes[k]->x - p.x, e->nodes[k]->y - p.y) < 1e-6;
        }
      }
      found += hits == 3;
    }
    EXPECT_EQ(found, 1);
  } else {
    ASSERT_NE(centre, nullptr);
    EXPECT_DOUBLE_EQ(centre->z, 2.5);
    EXPECT_EQ(ElementsAround(centre), c.elementsAtCentre);
  }
  uvo::meshing::meshSetPointAttributesGetter(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Loops, FeatureMeshPipelineRefine,
                         ::testing::Values(RefineCase{"Hexagon", true, 6},
                                           RefineCase{"Triangle", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureMeshPipelineTest, EscapeDuringPointStepFailsAndFreesLists) {
  const std::vector<Pt3d> outer = Square(0, 0, 10, 5, true);  // 20 points: bar shown
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {outer});
  FakeGenerator generator;
  generator.showsProgress = true;
  FakePrompt prompt;
  // Escape is pressed once the boundary points are forced in.
  CancelInStage progress("Forcing boundary points into mesh...");
  kyr::ScopedServices<uvo::meshing::Services> guard;
  guard->generator = &generator;
  guard->prompt = &prompt;
  guard->progress = &progress;
  EXPECT_FALSE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  EXPECT_FALSE(prompt.texts.empty());
  EXPECT_EQ(progress.begun.back(), "Forcing boundary points into mesh...");
  EXPECT_EQ(progress.ended, static_cast<int>(progress.begun.size()));
  EXPECT_EQ(myiPavingState().boundaryLoops, nullptr);
  EXPECT_EQ(myiPavingState().interiorFeatures, nullptr);
  // Stopped in the boundary step: no triangulation happened.
  EXPECT_EQ(meshGetWorkMesh().elements.count, 0);
}

struct RefusalCase {
  const char* name;
  bool hasParameters;
  int meshingType;
};

void PrintTo(const RefusalCase& r, std::ostream* os) { *os << r.name; }

class FeatureMeshPipelineRefusal : public FeatureMeshPipelineTest,
                                   public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FeatureMeshPipelineRefusal, PolygonIsNotMeshed) {
  const RefusalCase& c = GetParam();
  if (!c.hasParameters) meshSetParameterGetter(nullptr);
  m_getter->params.meshingType = c.meshingType;
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {Square(0, 0, 10, 2, true)});
  EXPECT_FALSE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  EXPECT_EQ(meshGetWorkMesh().elements.count, 0);
  EXPECT_EQ(myiPavingState().boundaryLoops, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureMeshPipelineRefusal,
                         ::testing::Values(RefusalCase{"NoParameters", false, 2},
                                           RefusalCase{"PatchType", true, 1},
                                           RefusalCase{"SizeDatasetWithoutOptions", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeatureMeshPipelineTest, BiasFromCallerOrPolygon) {
  m_getter->params.bias = 0.25;
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {Square(0, 0, 10, 2, true)});
  // The bias is in place before the paving starts.
  BiasAtPavingStart generator;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::MeshGenerator> guard(
      &uvo::meshing::Services::generator, generator);
  double& seen = generator.seen;
  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  EXPECT_DOUBLE_EQ(seen, 0.25);
  ClearWorkMesh();
  ASSERT_TRUE(myiMeshPolygon(poly, 0.75, 0, nullptr));
  EXPECT_DOUBLE_EQ(seen, 0.75);
}

TEST_F(FeatureMeshPipelineTest, SizeOptionsAreCopiedIntoSharedInterpolator) {
  m_getter->params.meshingType = 3;
  uvo::meshing::MeshSizeOptions options;
  options.interpolation.SetExtrapolationValue(4.0);
  const uvo::meshing::test::SizeSource source =
      uvo::meshing::test::MakeSizeSource(-2, -2, 12, 12, 2.0, [](double, double) { return 4.0; });
  options.interpolation.SetSource(source.scatter, source.dataset);
  uvo::meshing::meshSetSizeOptionsGetter(
      [&options](uvo::coveragerec*, uvo::fpolyrec*) { return &options; });
  const std::vector<Pt3d> outer = Square(0, 0, 10, 2, true);
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {outer});
  MeshAndCheck(poly, outer, {});
  std::shared_ptr<EInterpolate> shared = myiGetSizeInterpolator();
  EXPECT_DOUBLE_EQ(shared->GetExtrapolationValue(), 4.0);

  // A reset drops the shared object; a holder keeps its copy alive.
  myiResetPipeline();
  EXPECT_EQ(myiPavingState().meshingType, 0);
  std::shared_ptr<EInterpolate> fresh = myiGetSizeInterpolator();
  EXPECT_NE(fresh, shared);
  EXPECT_EQ(fresh->GetKind(), 3);
  EXPECT_DOUBLE_EQ(shared->GetExtrapolationValue(), 4.0);
}

TEST(FeatureMeshPipelineNodestrings, FreeReleasesNodeReferences) {
  NodeList nodes;
  noderec* a = nullptr;
  ASSERT_TRUE(uvo::NewMeshNode(&nodes, a));
  NodeStringList list;
  for (int i = 0; i < 2; ++i) {
    auto* line = new nodestringrec();
    line->nodes = new nodecellrec{a, new nodecellrec{a, nullptr}};
    line->count = 2;
    a->nodestring_refs += 2;
    line->next = list.first;
    list.first = line;
    ++list.count;
  }
  myiFreeNodestringList(list);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(a->nodestring_refs, 0);
  nodes.Clear(true);
  EXPECT_FALSE(myiPavingDisabled());
}

// ---- meshing at any scale ------------------------------------------------

// Counter-clockwise circle of `n` points from the angle pi (its leftmost
// point first).
std::vector<Pt3d> Circle(double cx, double cy, double r, int n) {
  std::vector<Pt3d> ring;
  for (int i = 0; i < n; ++i) {
    const double a = 3.14159265358979323846 * (1.0 + 2.0 * i / n);
    ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 0.0);
  }
  return ring;
}

// The closed corner polygon with each edge split into pieces of about `h`.
std::vector<Pt3d> Resampled(const std::vector<Pt3d>& corners, double h) {
  std::vector<Pt3d> ring;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Pt3d& a = corners[i];
    const Pt3d& b = corners[(i + 1) % corners.size()];
    const int n = std::max(1, static_cast<int>(std::lround(std::hypot(b.x - a.x, b.y - a.y) / h)));
    for (int k = 0; k < n; ++k)
      ring.emplace_back(a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n, 0.0);
  }
  return ring;
}

// Outer ring first (clockwise), then the holes (counter-clockwise).
using Rings = std::vector<std::vector<Pt3d>>;

// A square of side 200 paved at 2, with a round hole whose leftmost point is
// 0.04 from an outer vertex and a square hole 0.04 above the bottom side.
Rings CloseHoles() {
  return {Square(0, 0, 200, 100, true), Circle(30.04, 100, 30, 94),
          Square(120, 0.04, 40, 20, false)};
}

// Boundary points closer together than a tenth of a unit.
Rings FineSquare() { return {Square(0, 0, 2, 40, true)}; }

Rings HoledSquare() { return {Square(0, 0, 1, 20, true), Circle(0.5, 0.5, 0.2, 25)}; }

// Four teeth of width 1 and gaps of width 1 on a base of height 1.
Rings Comb() {
  std::vector<Pt3d> corners = {{0, 0, 0}, {7, 0, 0}, {7, 4, 0}, {6, 4, 0}, {6, 1, 0}, {5, 1, 0},
                               {5, 4, 0}, {4, 4, 0}, {4, 1, 0}, {3, 1, 0}, {3, 4, 0}, {2, 4, 0},
                               {2, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}};  // counter-clockwise
  std::vector<Pt3d> ring = Resampled(corners, 0.25);
  std::reverse(ring.begin() + 1, ring.end());
  return {ring};
}

struct ScaleCase {
  const char* name;
  Rings (*shape)();
  double scale;
  double dx;
  double dy;
};

void PrintTo(const ScaleCase& r, std::ostream* os) { *os << r.name; }

class FeatureMeshPipelineScale : public FeatureMeshPipelineTest,
                                 public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FeatureMeshPipelineScale, MeshCoversPolygonWithEveryBoundaryPoint) {
  const ScaleCase& c = GetParam();
  // The node count of the drawing at scale 1 and no offset.
  std::size_t unitNodes = 0;
  {
    const Rings unit = c.shape();
    uvo::meshing::test::TestCoverage cov;
    ASSERT_TRUE(myiMeshPolygon(cov.RingPolygon(1, unit), -1.0, 0, nullptr));
    unitNodes = static_cast<std::size_t>(meshGetWorkMesh().nodes.count);
    myiResetPipeline();
    ClearWorkMesh();
  }
  const Placement at{c.name, c.scale, c.dx, c.dy};
  Rings rings = c.shape();
  for (auto& ring : rings) {
    for (Pt3d& p : ring) p = at.Place(p);
  }
  // In the working coverage, so that the interior is paved.
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, rings);
  const Rings holes(rings.begin() + 1, rings.end());
  MeshAndCheck(poly, rings.front(), holes);
  // Every boundary point is a node exactly where it was drawn.
  std::set<std::pair<double, double>> nodes;
  for (const noderec* n = meshGetWorkMesh().nodes.first; n; n = n->next) nodes.insert({n->x, n->y});
  std::size_t missing = 0;
  for (const auto& ring : rings) {
    for (const Pt3d& p : ring) missing += nodes.count({p.x, p.y}) == 0;
  }
  EXPECT_EQ(missing, 0u);
  // The paving is that of the unit drawing at every scale and offset: the
  // tolerances went with the scale.
  EXPECT_NEAR(static_cast<double>(nodes.size()), static_cast<double>(unitNodes),
              0.02 * static_cast<double>(unitNodes));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FeatureMeshPipelineScale,
    ::testing::Values(ScaleCase{"CloseHoles", CloseHoles, 1.0, 0.0, 0.0},
                      ScaleCase{"CloseHolesMilli", CloseHoles, 1e-3, 0.0, 0.0},
                      ScaleCase{"CloseHolesFarOff", CloseHoles, 1.0, 1e7, 1e7},
                      ScaleCase{"FineSquare", FineSquare, 1.0, 0.0, 0.0},
                      ScaleCase{"FineSquareMilli", FineSquare, 1e-3, 0.0, 0.0},
                      ScaleCase{"FineSquareProjected", FineSquare, 1.0, 5e5, 5e6},
                      ScaleCase{"FineSquareMegaFarOff", FineSquare, 1e6, 1e7, -1e7},
                      ScaleCase{"HoledSquare", HoledSquare, 1.0, 0.0, 0.0},
                      ScaleCase{"HoledSquareMilliFarOff", HoledSquare, 1e-3, 1e7, 1e7},
                      ScaleCase{"HoledSquareMega", HoledSquare, 1e6, 0.0, 0.0},
                      ScaleCase{"HoledSquareKiloFarOff", HoledSquare, 1e3, -1e7, 1e7},
                      // The hole's fronts are cleaned at a tolerance that
                      // follows the drawing: a fixed one took whole rows
                      // for crossings at these scales.
                      ScaleCase{"HoledSquareMicro", HoledSquare, 1e-6, 0.0, 0.0},
                      ScaleCase{"HoledSquareGiga", HoledSquare, 1e9, 0.0, 0.0},
                      ScaleCase{"CloseHolesMicro", CloseHoles, 1e-5, 0.0, 0.0},
                      ScaleCase{"CombTenth", Comb, 0.1, 0.0, 0.0},
                      ScaleCase{"CombMilli", Comb, 1e-3, 0.0, 0.0},
                      ScaleCase{"CombMilliOff", Comb, 1e-3, 1e5, 1e5},
                      ScaleCase{"CombMega", Comb, 1e6, 0.0, 0.0},
                      ScaleCase{"CombFarOff", Comb, 1.0, 1e7, 1e7},
                      ScaleCase{"CombKiloFarOff", Comb, 1e3, 1e7, -1e7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the coverage check --------------------------------------------------

enum class Fault {
  kNone,
  kRepeatedCorner,  // the outer loop gives a corner twice (one node): no fault
  kMovedCorner,
  kLostPoint,
  kOverlap,
  kInverted,
  kOutsideTriangle
};

struct CoverageCase {
  const char* name;
  bool holeLoop;  // the polygon has the hole (1,1)-(2,2)
  bool fillHole;  // the mesh fills it
  Fault fault;
  bool covered;
};

void PrintTo(const CoverageCase& r, std::ostream* os) { *os << r.name; }

class FeatureMeshPipelineCoverage : public ::testing::TestWithParam<CoverageCase> {
 protected:
  void TearDown() override {
    myiFreeNodestringList(m_strings);
    myiFreePavingPolys(m_state);
    m_mesh.elements.Clear();
    m_mesh.nodes.Clear(true);
  }

  noderec* Node(double x, double y) {
    noderec*& n = m_nodes[{x, y}];
    if (!n) {
      EXPECT_TRUE(uvo::NewMeshNode(&m_mesh.nodes, n));
      n->x = x;
      n->y = y;
    }
    return n;
  }
  void Triangle(std::array<double, 6> c) {
    elementrec* e = nullptr;
    ASSERT_TRUE(m_mesh.elements.NewElement(e));
    e->type = 1;
    e->node_count = 3;
    for (int k = 0; k < 3; ++k) e->nodes[k] = Node(c[2 * k], c[2 * k + 1]);
    uvo::meshLinkElementAdjacency(e);
  }
  // A closed loop of the corners with its nodestring.
  void Loop(const std::vector<std::pair<double, double>>& corners) {
    std::vector<Pt3d> pts;
    for (const auto& [x, y] : corners) pts.emplace_back(x, y, 0.0);
    PavingPoly* p = myiNewPoly(m_state, static_cast<int>(pts.size()), pts.data(), false);
    ASSERT_NE(p, nullptr);
    pts.push_back(pts.front());  // the nodestring closes the loop too
    auto* line = new nodestringrec();
    line->next = m_strings.first;
    m_strings.first = line;
    ++m_strings.count;
    nodecellrec** tail = &line->nodes;
    for (const Pt3d& q : pts) {
      noderec* n = Node(q.x, q.y);
      *tail = new nodecellrec{n, nullptr};
      tail = &(*tail)->next;
      ++line->count;
      ++n->nodestring_refs;
    }
    p->nodestring = line;
  }

  meshrec m_mesh;
  PavingState m_state;
  NodeStringList m_strings;
  std::map<std::pair<double, double>, noderec*> m_nodes;
};

TEST_P(FeatureMeshPipelineCoverage, FindsWhatTheMeshLacks) {
  const CoverageCase& c = GetParam();
  m_state.mesh = &m_mesh;
  // The square (0,0)-(3,3), clockwise, and the hole counter-clockwise.
  if (c.fault == Fault::kRepeatedCorner) {
    Loop({{0, 0}, {0, 3}, {3, 3}, {3, 3}, {3, 0}});
  } else {
    Loop({{0, 0}, {0, 3}, {3, 3}, {3, 0}});
  }
  if (c.holeLoop) Loop({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  // The ring between them, two triangles a side, and the hole's two.
  const double o[4][2] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
  const double in[4][2] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  for (int k = 0; k < 4; ++k) {
    const int j = (k + 1) % 4;
    if (k == 0 && c.fault == Fault::kInverted) {
      Triangle({o[k][0], o[k][1], in[j][0], in[j][1], o[j][0], o[j][1]});
    } else {
      Triangle({o[k][0], o[k][1], o[j][0], o[j][1], in[j][0], in[j][1]});
    }
    Triangle({o[k][0], o[k][1], in[j][0], in[j][1], in[k][0], in[k][1]});
  }
  if (c.fillHole) {
    Triangle({1, 1, 2, 1, 2, 2});
    Triangle({1, 1, 2, 2, 1, 2});
  }
  switch (c.fault) {
    case Fault::kMovedCorner:
      Node(3, 3)->x += 1e-6;
      break;
    case Fault::kLostPoint: {
      // The outer loop's nodestring lost its second point.
      nodecellrec* second = m_state.boundaryLoops->nodestring->nodes->next;
      m_state.boundaryLoops->nodestring->nodes->next = second->next;
      --m_state.boundaryLoops->nodestring->count;
      --second->node->nodestring_refs;
      delete second;
      break;
    }
    case Fault::kOverlap:
      Triangle({0, 0, 3, 0, 2, 1});
      break;
    case Fault::kOutsideTriangle:
      Triangle({3, 0, 0, 0, 1.5, -1});
      break;
    case Fault::kNone:
    case Fault::kRepeatedCorner:
    case Fault::kInverted:
      break;
  }
  const std::string problem = myiMeshCoverageProblem(m_state);
  EXPECT_EQ(problem.empty(), c.covered) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureMeshPipelineCoverage,
    ::testing::Values(CoverageCase{"FilledSquare", false, true, Fault::kNone, true},
                      CoverageCase{"SquareWithHole", true, false, Fault::kNone, true},
                      CoverageCase{"HoleFilledIn", true, true, Fault::kNone, false},
                      CoverageCase{"GapInSquare", false, false, Fault::kNone, false},
                      CoverageCase{"RepeatedCorner", false, true, Fault::kRepeatedCorner, true},
                      CoverageCase{"MovedCorner", false, true, Fault::kMovedCorner, false},
                      CoverageCase{"LostPoint", false, true, Fault::kLostPoint, false},
                      CoverageCase{"Overlap", false, true, Fault::kOverlap, false},
                      CoverageCase{"Inverted", false, true, Fault::kInverted, false},
                      CoverageCase{"OutsideTriangle", false, true, Fault::kOutsideTriangle, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
