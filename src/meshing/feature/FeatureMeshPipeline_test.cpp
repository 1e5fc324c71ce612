#include "meshing/feature/FeatureMeshPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
  EXPECT_EQ(meshGetWorkMesh().nodes.count, static_cast<int>(outer.size() + hole.size()));
}

TEST_F(FeatureMeshPipelineTest, InteriorFeatureBecomesElementEdges) {
  // The polygon and the feature are in the working coverage; the interior
  // is paved at the boundary spacing of 1.
  const std::vector<Pt3d> outer = Square(0, 0, 10, 10, true);
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, {outer});
  // A bent feature at about the boundary spacing (its sliver sizes the
  // rows around it), so that the paving points crowd its segments.
  std::vector<Pt3d> feature;
  for (const auto& [a, b] :
       {std::pair{Pt3d(2, 2, 0), Pt3d(5, 8, 0)}, std::pair{Pt3d(5, 8, 0), Pt3d(8, 2, 0)}}) {
    for (int i = feature.empty() ? 0 : 1; i <= 7; ++i)
      feature.emplace_back(a.x + (b.x - a.x) * i / 7.0, a.y + (b.y - a.y) * i / 7.0, 0.0);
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
    for (const Pt3d& f : feature) own = own || std::hypot(n->x - f.x, n->y - f.y) < 1e-9;
    if (own) continue;
    for (std::size_t i = 1; i < feature.size(); ++i) {
      EXPECT_GT(SegmentDistance(feature[i - 1], feature[i], n->x, n->y), 0.1)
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

struct RefineCase {
  const char* name;
  bool hexagon;
  int elementsAtCentre;  // elements around the refine point's node (0: no node)
};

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

}  // namespace
