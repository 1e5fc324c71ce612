// Paving of a polygon sized by a size dataset (meshing type 3) through the
// whole pipeline: a rectangle whose wanted size varies along x, given as a
// triangulated scatter set with one dataset.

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
#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorTin.h"
#include "interp/base/EInterpolate.h"
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "testing/PavingTestSupport.h"
#include "testing/TestScratch.h"

namespace {

using uvo::meshing::test::ClearWorkMesh;
using uvo::meshing::test::FixedGetter;
using uvo::meshing::test::ResetPavingState;

using uvo::Pt3d;

constexpr double kLength = 100.0;
constexpr double kWidth = 20.0;

struct SizeCase {
  const char* name;
  double (*size)(double x, double y);  // the dataset's values
  double limitMax;                     // upper size limit of the polygon; 0 for none
  double bandA[2];                     // x ranges of the two bands compared
  double bandB[2];
};

void PrintTo(const SizeCase& r, std::ostream* os) { *os << r.name; }

double Growing(double x, double) { return 1.0 + 4.0 * x / kLength; }
double Shrinking(double x, double) { return 5.0 - 4.0 * x / kLength; }
// Fine in a disc at the centre, coarse elsewhere: the boundary spacing alone
// does not tell the centre's size.
double CentreBump(double x, double y) {
  const double d = std::hypot(x - kLength / 2.0, y - kWidth / 2.0);
  return 4.0 - 3.0 * std::max(0.0, 1.0 - d / 15.0);
}

// The size the paving should follow at (x, y): the dataset within the
// polygon's limit.
double WantedSize(const SizeCase& c, double x, double y) {
  const double h = c.size(x, y);
  return c.limitMax > 0.0 ? std::min(h, c.limitMax) : h;
}

// Points from a to b (b excluded) spaced by the wanted size: the number of
// pieces is the integral of 1 / size, and the points sit at equal shares of
// it, as arcs are respaced before meshing.
void AppendRespaced(const SizeCase& c, const Pt3d& a, const Pt3d& b, std::vector<Pt3d>& out) {
  const int kSamples = 400;
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  std::vector<double> cum(kSamples + 1, 0.0);
  for (int s = 0; s < kSamples; ++s) {
    const double t = (s + 0.5) / kSamples;
    cum[s + 1] =
        cum[s] + len / kSamples / WantedSize(c, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
  }
  const int n = std::max(1, static_cast<int>(std::lround(cum[kSamples])));
  out.push_back(a);
  int s = 0;
  for (int k = 1; k < n; ++k) {
    const double target = cum[kSamples] * k / n;
    while (s < kSamples - 1 && cum[s + 1] < target) ++s;
    const double t = (s + (target - cum[s]) / (cum[s + 1] - cum[s])) / kSamples;
    out.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0);
  }
}

// The clockwise rectangle ring, first point not repeated.
std::vector<Pt3d> RespacedRectangle(const SizeCase& c) {
  const Pt3d corners[4] = {{0, 0, 0}, {0, kWidth, 0}, {kLength, kWidth, 0}, {kLength, 0, 0}};
  std::vector<Pt3d> ring;
  for (int k = 0; k < 4; ++k) AppendRespaced(c, corners[k], corners[(k + 1) % 4], ring);
  return ring;
}

class PavingSizeDataset : public ::testing::TestWithParam<SizeCase> {
 protected:
  void SetUp() override {
    m_getter = std::make_shared<FixedGetter>();
    m_getter->params.meshingType = 3;
    m_getter->params.bias = 1.0;
    m_oldGetter = meshSetParameterGetter(m_getter);
    ClearWorkMesh();
    ResetPavingState();
    uvo::meshing::meshSetSizeOptionsGetter(
        [this](uvo::coveragerec*, uvo::fpolyrec*) { return &m_options; });
    uvo::feSetActiveCoverage(&m_cov);
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    ResetPavingState();
    uvo::meshing::meshSetSizeOptionsGetter(nullptr);
    uvo::feSetActiveCoverage(nullptr);
    meshSetParameterGetter(m_oldGetter);
  }

  // The size dataset: a triangulated scatter set over a grid a little larger
  // than the rectangle, with the case's size at every vertex.
  void MakeSizeSource(const SizeCase& c) {
    m_scatter = std::make_shared<scatterrec>();
    for (double x = -10.0; x <= kLength + 10.0; x += 2.5) {
      for (double y = -5.0; y <= kWidth + 5.0; y += 2.5) {
        vertexrec* v = nullptr;
        m_scatter->vertices.NewVertex(v);
        v->x = x;
        v->y = y;
      }
    }
    uvo::TrTriangulatorTin tin(&m_scatter->vertices, &m_scatter->triangles);
    ASSERT_TRUE(tin.Triangulate());
    ASSERT_GT(m_scatter->triangles.count, 0);
    m_dataset = std::make_shared<EInterpDataset>();
    m_dataset->name = "size";
    m_dataset->times = {0.0};
    m_dataset->values.assign(
        1, std::vector<double>(static_cast<std::size_t>(m_scatter->vertices.count)));
    for (const vertexrec* v = m_scatter->vertices.head; v; v = v->next) {
      m_dataset->values[0][static_cast<std::size_t>(v->id - 1)] = c.size(v->x, v->y);
    }
    m_options.interpolation.SetSource(m_scatter, m_dataset);
    m_options.limitSizes = c.limitMax > 0.0;
    m_options.maxSize = c.limitMax;
  }

  uvo::fpolyrec* Polygon(const std::vector<Pt3d>& ring) {
    uvo::fpointrec* node = nullptr;
    uvo::feNewFeaturePointRef(&m_cov, node, 'n', ring.front());
    uvo::farcrec* arc = uvo::feNewFeatureArc(&m_cov, node, node);
    fvertexrec* last = nullptr;
    for (std::size_t i = 1; i < ring.size(); ++i) uvo::feInsertVertex(&m_cov, arc, last, ring[i]);
    auto* poly = new uvo::fpolyrec;
    poly->id = 1;
    poly->coverage = &m_cov;
    m_cov.polygons.first = m_cov.polygons.last = poly;
    m_cov.polygons.count = 1;
    farcsiderec* cell = &arc->sides[0];
    cell->polygon = poly;
    cell->reversed = 0;
    cell->next = cell;
    poly->outer = cell;
    return poly;
  }

  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  uvo::testing::EnvGuard m_diag{"KYR_DIAG_DIR", m_scratch.Path().c_str()};
  uvo::coveragerec m_cov;
  std::shared_ptr<FixedGetter> m_getter;
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_oldGetter;
  // The options hold their source weakly; the fixture keeps it alive.
  std::shared_ptr<scatterrec> m_scatter;
  std::shared_ptr<EInterpDataset> m_dataset;
  uvo::meshing::MeshSizeOptions m_options;
};

// Mean edge length and mean wanted size over the elements whose centroid
// lies in a range of x.
struct Band {
  double edge = 0.0;
  double wanted = 0.0;
  int elements = 0;
};

TEST_P(PavingSizeDataset, MeshIsValidAndFollowsTheSizes) {
  const SizeCase& c = GetParam();
  MakeSizeSource(c);
  const std::vector<Pt3d> ring = RespacedRectangle(c);
  uvo::fpolyrec* poly = Polygon(ring);
  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));

  meshrec& mesh = meshGetWorkMesh();
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  std::unordered_map<const noderec*, int> index;
  for (noderec* n = mesh.nodes.first; n; n = n->next) {
    index[n] = static_cast<int>(pts.size());
    pts.emplace_back(n->x, n->y, n->z);
  }
  Band bandA, bandB;
  for (elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    cells.push_back(n == 3 ? 5 : 9);
    cells.push_back(n);
    double cx = 0.0, cy = 0.0, edges = 0.0;
    for (int k = 0; k < n; ++k) {
      const noderec* a = e->nodes[k];
      const noderec* b = e->nodes[(k + 1) % n];
      cells.push_back(index[a]);
      cx += a->x / n;
      cy += a->y / n;
      edges += std::hypot(b->x - a->x, b->y - a->y) / n;
    }
    for (auto [band, range] : {std::pair{&bandA, c.bandA}, std::pair{&bandB, c.bandB}}) {
      if (cx < range[0] || cx >= range[1]) continue;
      band->edge += edges;
      band->wanted += WantedSize(c, cx, cy);
      ++band->elements;
    }
  }
  const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {uvo::MeRegion{ring, {}}});
  ASSERT_TRUE(v.valid) << v.problem;
  ASSERT_GT(bandA.elements, 0);
  ASSERT_GT(bandB.elements, 0);

  const double edgeA = bandA.edge / bandA.elements, wantedA = bandA.wanted / bandA.elements;
  const double edgeB = bandB.edge / bandB.elements, wantedB = bandB.wanted / bandB.elements;
  std::ostringstream report;
  report << "nodes " << mesh.nodes.count << "; band A: " << bandA.elements
         << " elements, mean edge " << edgeA << " wanted " << wantedA
         << "; band B: " << bandB.elements << " elements, mean edge " << edgeB << " wanted "
         << wantedB;
  // Graded the way the dataset asks: the bands' edges differ by at least
  // half as much as their wanted sizes.
  const double wantedRatio = wantedB / wantedA;
  const double edgeRatio = edgeB / edgeA;
  if (wantedRatio > 1.0) {
    EXPECT_GT(edgeRatio, 1.0 + (wantedRatio - 1.0) / 2.0) << report.str();
  } else {
    EXPECT_LT(edgeRatio, 1.0 - (1.0 - wantedRatio) / 2.0) << report.str();
  }
  // Each band near its wanted size.
  for (auto [edge, wanted] : {std::pair{edgeA, wantedA}, std::pair{edgeB, wantedB}}) {
    EXPECT_GT(edge, 0.75 * wanted) << report.str();
    EXPECT_LT(edge, 1.35 * wanted) << report.str();
  }
  // Roughly as many nodes as the size field asks for: the integral of the
  // node density of an equilateral mesh, 1 / (0.866 h^2), over the area.
  double expected = 0.0;
  for (double x = 0.25; x < kLength; x += 0.5)
    for (double y = 0.25; y < kWidth; y += 0.5)
      expected += 0.25 / (0.866 * std::pow(WantedSize(c, x, y), 2));
  EXPECT_GT(mesh.nodes.count, 0.7 * expected) << report.str();
  EXPECT_LT(mesh.nodes.count, 1.5 * expected) << report.str();
}

// Band A is the finer band: a tenth at one end, or the centre (where type 2
// paving, sized by the boundary, would be coarse).
INSTANTIATE_TEST_SUITE_P(
    Sizes, PavingSizeDataset,
    ::testing::Values(SizeCase{"GrowingAlongX", Growing, 0.0, {0, 10}, {90, 100}},
                      SizeCase{"ShrinkingAlongX", Shrinking, 0.0, {90, 100}, {0, 10}},
                      SizeCase{"GrowingWithUpperLimit", Growing, 3.0, {0, 10}, {90, 100}},
                      SizeCase{"FineCentre", CentreBump, 0.0, {45, 55}, {0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
