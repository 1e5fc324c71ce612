// Paving of mesh generation coverage polygons through the installed
// meshing coverage services: the kernel reads the polygon's meshing type,
// bias and size options from the coverage, not from a test getter.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"
#include "map/meshcov/CoverProperties.h"
#include "map/meshcov/MeshingCoverageServices.h"
#include "map/meshcov/MeshingCoverages.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/MeshingServices.h"
#include "testing/MeshCoverageTestData.h"
#include "testing/TestScratch.h"

namespace {

using uvo::Pt3d;
using namespace uvo::feature::meshcov;

constexpr double kLength = 60.0;
constexpr double kWidth = 20.0;

double Growing(double x, double) { return 1.0 + 4.0 * x / kLength; }

// Boundary points stepped by the wanted size, as arcs are respaced before
// scalar paving: from each corner, steps of the size at the current point,
// the last step into the next corner between half and one and a half sizes.
std::vector<Pt3d> SizedRectangle(double (*size)(double, double)) {
  const Pt3d corners[4] = {{0, 0, 0}, {0, kWidth, 0}, {kLength, kWidth, 0}, {kLength, 0, 0}};
  std::vector<Pt3d> ring;
  for (int k = 0; k < 4; ++k) {
    const Pt3d& a = corners[k];
    const Pt3d& b = corners[(k + 1) % 4];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    std::vector<double> at{0.0};
    while (true) {
      const double t = at.back();
      const double step = size(a.x + t / len * (b.x - a.x), a.y + t / len * (b.y - a.y));
      if (len - t - step < 0.5 * step) break;
      at.push_back(t + step);
    }
    for (double t : at)
      ring.emplace_back(a.x + t / len * (b.x - a.x), a.y + t / len * (b.y - a.y), 0.0);
  }
  return ring;
}

double SignedArea(const std::vector<Pt3d>& pts) {
  double a = 0.0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Pt3d& p = pts[i];
    const Pt3d& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2.0;
}

// Distance from a point to the ring's boundary.
double BoundaryDistance(const std::vector<Pt3d>& ring, double x, double y) {
  double best = 1e300;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Pt3d& a = ring[i];
    const Pt3d& b = ring[(i + 1) % ring.size()];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, std::hypot(x - a.x - t * dx, y - a.y - t * dy));
  }
  return best;
}

// A valid mesh of the polygon: every element turns the same way with a
// positive area, no edge is used twice in one direction (no fold or
// overlap), an edge used once lies on the polygon's boundary (no gap), and
// the elements cover exactly the polygon's area.
std::string CheckMesh(const meshrec& mesh, const std::vector<Pt3d>& ring) {
  std::map<std::pair<const noderec*, const noderec*>, int> edges;
  double total = 0.0;
  int sign = 0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    if (n < 3) return "element " + std::to_string(e->id) + " has fewer than three corners";
    std::vector<Pt3d> pts;
    for (int k = 0; k < n; ++k) pts.emplace_back(e->nodes[k]->x, e->nodes[k]->y, 0.0);
    const double a = SignedArea(pts);
    if (std::fabs(a) < 1e-9) return "element " + std::to_string(e->id) + " is degenerate";
    const int s = a > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return "element " + std::to_string(e->id) + " is inverted";
    total += std::fabs(a);
    for (int k = 0; k < n; ++k) {
      if (++edges[{e->nodes[k], e->nodes[(k + 1) % n]}] > 1)
        return "an edge of element " + std::to_string(e->id) + " is shared the same way twice";
    }
  }
  if (edges.empty()) return "no elements";
  for (const auto& [edge, count] : edges) {
    if (edges.count({edge.second, edge.first})) continue;
    for (const noderec* p : {edge.first, edge.second}) {
      if (BoundaryDistance(ring, p->x, p->y) > 1e-6) {
        std::ostringstream s;
        s << "a free edge ends inside the polygon at (" << p->x << ", " << p->y << ")";
        return s.str();
      }
    }
  }
  const double area = std::fabs(SignedArea(ring));
  if (std::fabs(total - area) > 1e-6 * area) {
    std::ostringstream s;
    s << "elements cover " << total << " of the polygon's " << area;
    return s.str();
  }
  return "";
}

// Mean edge length of the elements whose centroid's x lies in [x0, x1).
double MeanEdge(const meshrec& mesh, double x0, double x1, int& count) {
  double sum = 0.0;
  count = 0;
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    double cx = 0.0, edge = 0.0;
    for (int k = 0; k < n; ++k) {
      const noderec* a = e->nodes[k];
      const noderec* b = e->nodes[(k + 1) % n];
      cx += a->x / n;
      edge += std::hypot(b->x - a->x, b->y - a->y) / n;
    }
    if (cx < x0 || cx >= x1) continue;
    sum += edge;
    ++count;
  }
  return count ? sum / count : 0.0;
}

class MeshingCoveragePaving : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = meshSetParameterGetter(nullptr);
    InstallMeshingCoverageServices(m_table);
    ClearWorkMesh();
    uvo::feSetActiveCoverage(&m_cov);
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    uvo::feSetActiveCoverage(nullptr);
    uvo::meshing::meshSetPointAttributesGetter(nullptr);
    uvo::meshing::meshSetSizeOptionsGetter(nullptr);
    meshSetParameterGetter(m_previous);
  }
  static void ClearWorkMesh() {
    meshrec& mesh = meshGetWorkMesh();
    mesh.elements.Clear();
    mesh.nodes.Clear(true);
  }

  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  uvo::testing::EnvGuard m_diag{"KYR_DIAG_DIR", m_scratch.Path().c_str()};
  MeshingCoverages m_table;
  uvo::coveragerec m_cov{"Mesh Generator"};
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_previous;
};

TEST_F(MeshingCoveragePaving, PavingPolygonGivesAValidMesh) {
  const std::vector<Pt3d> ring = test::Rectangle(0, 0, 30, 20, 2.0);
  uvo::fpolyrec* poly = test::AddRingPolygon(m_cov, 1, ring);
  m_table.Add(&m_cov).Polygon(poly->id).parameters.meshingType = 2;

  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  const meshrec& mesh = meshGetWorkMesh();
  EXPECT_EQ(CheckMesh(mesh, ring), "");
  // The interior was paved, not only the boundary triangulated.
  EXPECT_GT(mesh.nodes.count, static_cast<int>(ring.size()) + 50);
  int count = 0;
  const double edge = MeanEdge(mesh, 0.0, 30.0, count);
  EXPECT_GT(edge, 1.2);
  EXPECT_LT(edge, 3.0);
}

TEST_F(MeshingCoveragePaving, ScalarPavingFollowsTheSizeDataset) {
  const std::vector<Pt3d> ring = SizedRectangle(Growing);
  uvo::fpolyrec* poly = test::AddRingPolygon(m_cov, 1, ring);
  test::ScatterSource source =
      test::MakeScatterSource(-10, -5, kLength + 10, kWidth + 5, 2.5, "size", Growing);
  PolyAtts& atts = m_table.Add(&m_cov).Polygon(poly->id);
  atts.parameters.meshingType = 3;
  atts.size.interpolation.SetSource(source.scatter, source.dataset);

  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));
  const meshrec& mesh = meshGetWorkMesh();
  EXPECT_EQ(CheckMesh(mesh, ring), "");
  int fineCount = 0, coarseCount = 0;
  const double fine = MeanEdge(mesh, 0.0, 10.0, fineCount);
  const double coarse = MeanEdge(mesh, 50.0, 60.0, coarseCount);
  ASSERT_GT(fineCount, 0);
  ASSERT_GT(coarseCount, 0);
  // Wanted about 1.3 against 4.7: the edges grade the same way.
  EXPECT_GT(coarse / fine, 2.0) << "fine " << fine << ", coarse " << coarse;
}

// Polygons the kernel must leave alone: no meshing type it paves, or a
// polygon of a coverage that is not a meshing coverage.
TEST_F(MeshingCoveragePaving, PolygonsWithoutPavingAreNotMeshed) {
  const std::vector<Pt3d> ring = test::Rectangle(0, 0, 10, 10, 2.0);
  uvo::fpolyrec* poly = test::AddRingPolygon(m_cov, 1, ring);
  EXPECT_FALSE(myiMeshPolygon(poly, -1.0, 0, nullptr)) << "not yet a meshing coverage";
  m_table.Add(&m_cov).Polygon(poly->id).parameters.meshingType = 0;
  EXPECT_FALSE(myiMeshPolygon(poly, -1.0, 0, nullptr)) << "meshing type none";
  myiResetPipeline();
  // Scalar paving without a size dataset.
  m_table.Add(&m_cov).Polygon(poly->id).parameters.meshingType = 3;
  EXPECT_FALSE(myiMeshPolygon(poly, -1.0, 0, nullptr)) << "no size dataset";
  EXPECT_EQ(meshGetWorkMesh().elements.count, 0);
}

}  // namespace
