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
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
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

// Square ring of side `side` at (x0, y0), `perSide` points a side, first
// point not repeated.
std::vector<Pt3d> SquareRing(double x0, double y0, double side, int perSide, bool clockwise) {
  std::vector<Pt3d> ring;
  const double c[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < perSide; ++i) {
      const double t = static_cast<double>(i) / perSide;
      const double* a = c[k];
      const double* b = c[(k + 1) % 4];
      ring.emplace_back(x0 + side * (a[0] + t * (b[0] - a[0])),
                        y0 + side * (a[1] + t * (b[1] - a[1])), 0.0);
    }
  }
  if (!clockwise) std::reverse(ring.begin() + 1, ring.end());
  return ring;
}

// A closed arc of the coverage through the ring's points.
uvo::farcrec* RingArc(uvo::coveragerec& cov, const std::vector<Pt3d>& ring) {
  uvo::fpointrec* node = nullptr;
  uvo::feNewFeaturePointRef(&cov, node, 'n', ring.front());
  uvo::farcrec* arc = uvo::feNewFeatureArc(&cov, node, node);
  fvertexrec* last = nullptr;
  for (std::size_t i = 1; i < ring.size(); ++i) uvo::feInsertVertex(&cov, arc, last, ring[i]);
  return arc;
}

farcsiderec* OneArcLoop(uvo::fpolyrec* poly, uvo::farcrec* arc) {
  farcsiderec* cell = &arc->sides[0];
  cell->polygon = poly;
  cell->reversed = 0;
  cell->next = cell;
  return cell;
}

class PavingEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    m_getter = std::make_shared<FixedGetter>();
    m_getter->params.meshingType = 2;
    m_getter->params.bias = 1.0;
    m_oldGetter = meshSetParameterGetter(m_getter);
    ClearWorkMesh();
    ResetPavingState();
    uvo::feSetActiveCoverage(&m_cov);
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    ResetPavingState();
    uvo::feSetActiveCoverage(nullptr);
    meshSetParameterGetter(m_oldGetter);
  }
  // A polygon of the coverage from an outer ring and holes.
  uvo::fpolyrec* Polygon(const std::vector<std::vector<Pt3d>>& rings) {
    auto* poly = new uvo::fpolyrec;
    poly->id = 1;
    poly->coverage = &m_cov;
    poly->prev = m_cov.polygons.last;
    if (m_cov.polygons.last)
      m_cov.polygons.last->next = poly;
    else
      m_cov.polygons.first = poly;
    m_cov.polygons.last = poly;
    ++m_cov.polygons.count;
    fpolyholerec** tail = &poly->holes;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      farcsiderec* loop = OneArcLoop(poly, RingArc(m_cov, rings[r]));
      if (r == 0) {
        poly->outer = loop;
      } else {
        *tail = new fpolyholerec{loop, nullptr};
        tail = &(*tail)->next;
      }
    }
    return poly;
  }

  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  uvo::testing::EnvGuard m_diag{"KYR_DIAG_DIR", m_scratch.Path().c_str()};
  uvo::coveragerec m_cov;
  std::shared_ptr<FixedGetter> m_getter;
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_oldGetter;
};

// An L-shaped clockwise ring of unit spacing (a concave corner at (6, 6)).
std::vector<Pt3d> LShape() {
  std::vector<Pt3d> ring;
  const double c[6][2] = {{0, 0}, {0, 10}, {6, 10}, {6, 6}, {10, 6}, {10, 0}};
  for (int k = 0; k < 6; ++k) {
    const double* a = c[k];
    const double* b = c[(k + 1) % 6];
    const int n = static_cast<int>(std::lround(std::hypot(b[0] - a[0], b[1] - a[1])));
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      ring.emplace_back(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), 0.0);
    }
  }
  return ring;
}

struct PaveCase {
  const char* name;
  std::vector<std::vector<Pt3d>> rings;  // outer first, then holes
  int minInterior;                       // interior nodes at least
  int maxInterior;
};

void PrintTo(const PaveCase& r, std::ostream* os) { *os << r.name; }

class PavingEndToEndCases : public PavingEndToEnd,
                            public ::testing::WithParamInterface<PaveCase> {};

TEST_P(PavingEndToEndCases, PavedMeshIsValid) {
  const PaveCase& c = GetParam();
  uvo::fpolyrec* poly = Polygon(c.rings);
  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));

  meshrec& mesh = meshGetWorkMesh();
  std::vector<Pt3d> pts;
  std::vector<int> cells;
  std::unordered_map<const noderec*, int> index;
  for (noderec* n = mesh.nodes.first; n; n = n->next) {
    index[n] = static_cast<int>(pts.size());
    pts.emplace_back(n->x, n->y, n->z);
  }
  for (elementrec* e = mesh.elements.first; e; e = e->next) {
    const int n = uvo::elCornerCount(e);
    cells.push_back(n == 3 ? 5 : 9);
    cells.push_back(n);
    for (int k = 0; k < n; ++k) cells.push_back(index[e->nodes[k]]);
  }
  const std::vector<std::vector<Pt3d>> holes(c.rings.begin() + 1, c.rings.end());
  const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {uvo::MeRegion{c.rings.front(), holes}});
  std::ostringstream dump;
  for (const Pt3d& p : pts) dump << " (" << p.x << ' ' << p.y << ')';
  EXPECT_TRUE(v.valid) << v.problem << "\n" << dump.str();

  // Paving filled the polygon with interior nodes at roughly the boundary
  // spacing.
  int boundary = 0;
  for (const auto& ring : c.rings) boundary += static_cast<int>(ring.size());
  EXPECT_GE(mesh.nodes.count - boundary, c.minInterior) << dump.str();
  EXPECT_LE(mesh.nodes.count - boundary, c.maxInterior) << dump.str();
  // The polygon's own arcs are kept as they were; the fronts are gone.
  std::size_t arcs = 0, arcPoints = 0, ringPoints = 0;
  for (uvo::farcrec* a = m_cov.arcs.first; a; a = a->next) {
    ++arcs;
    arcPoints += static_cast<std::size_t>(a->PointCount());
  }
  for (const auto& ring : c.rings) ringPoints += ring.size() + 1;
  EXPECT_EQ(c.rings.size(), arcs);
  EXPECT_EQ(ringPoints, arcPoints);
}

// Interior node counts: the area over that of an equilateral triangle of
// unit side, less the boundary, within a broad margin.
INSTANTIATE_TEST_SUITE_P(
    Polygons, PavingEndToEndCases,
    ::testing::Values(PaveCase{"SquareWithHole",
                               {SquareRing(0, 0, 10, 10, true), SquareRing(4, 4, 2, 2, false)},
                               30,
                               120},
                      PaveCase{"LShape", {LShape()}, 20, 100},
                      PaveCase{"TwoHoles",
                               {SquareRing(0, 0, 12, 12, true), SquareRing(2, 2, 2, 2, false),
                                SquareRing(7, 7, 2, 2, false)},
                               40,
                               200}),
    [](const auto& info) { return std::string(info.param.name); });

// An interior feature of three points inside a 10 x 10 square of unit
// spacing.
struct FeatureCase {
  const char* name;
  std::vector<Pt3d> feature;
};

void PrintTo(const FeatureCase& c, std::ostream* os) { *os << c.name; }

class InteriorArc : public PavingEndToEnd, public ::testing::WithParamInterface<FeatureCase> {};

// The feature's segments become element edges, every node lies inside the
// square, and the coverage's arcs come out as they went in.
TEST_P(InteriorArc, BecomesElementEdges) {
  const std::vector<Pt3d> outer = SquareRing(0, 0, 10, 10, true);
  uvo::fpolyrec* poly = Polygon({outer});
  const std::vector<Pt3d>& feature = GetParam().feature;
  uvo::fpointrec* a = nullptr;
  uvo::fpointrec* b = nullptr;
  uvo::feNewFeaturePointRef(&m_cov, a, 'n', feature.front());
  uvo::feNewFeaturePointRef(&m_cov, b, 'n', feature.back());
  uvo::farcrec* arc = uvo::feNewFeatureArc(&m_cov, a, b);
  fvertexrec* last = nullptr;
  uvo::feInsertVertex(&m_cov, arc, last, feature[1]);
  ASSERT_TRUE(myiMeshPolygon(poly, -1.0, 0, nullptr));

  meshrec& mesh = meshGetWorkMesh();
  auto nodeAt = [&mesh](const Pt3d& p) -> noderec* {
    for (noderec* n = mesh.nodes.first; n; n = n->next)
      if (std::hypot(n->x - p.x, n->y - p.y) < 1e-9) return n;
    return nullptr;
  };
  EXPECT_GT(mesh.nodes.count, static_cast<int>(outer.size() + feature.size()));
  for (std::size_t i = 1; i < feature.size(); ++i) {
    noderec* p = nodeAt(feature[i - 1]);
    noderec* q = nodeAt(feature[i]);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(uvo::nodeIsJoinedTo(p, q)) << "segment " << i;
  }
  for (const noderec* n = mesh.nodes.first; n; n = n->next)
    EXPECT_GE(uvo::gmPointInPolygon(outer.data(), outer.size(), n->x, n->y, 1e-9), 0)
        << n->x << ' ' << n->y;
  // Fronts that crossed the polygon's arc cut it while paving; it is whole
  // again, and the feature arc is untouched.
  std::vector<int> counts;
  for (uvo::farcrec* x = m_cov.arcs.first; x; x = x->next) counts.push_back(x->PointCount());
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ((std::vector<int>{3, static_cast<int>(outer.size()) + 1}), counts);
}

INSTANTIATE_TEST_SUITE_P(
    Features, InteriorArc,
    ::testing::Values(FeatureCase{"Bent", {{3, 3, 0}, {5, 6, 0}, {7, 3, 0}}},
                      // Segments about nine times the boundary spacing: the
                      // rows around them are as high.
                      FeatureCase{"LongSegments", {{1, 1, 0}, {5, 9, 0}, {9, 1, 0}}}),
    [](const ::testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.name); });

}  // namespace
