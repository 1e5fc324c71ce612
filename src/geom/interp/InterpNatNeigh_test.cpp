#include "geom/interp/InterpNatNeigh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geom/interp/detail/NatNeighNetwork.h"
#include "geom/search/GmTriSearch.h"
#include "geom/tin/TrTriangulatorPoints.h"

namespace uvo {
namespace {

class InterpNatNeighFixture : public ::testing::Test {
 protected:
  // Irregular Delaunay-like network: 5 x 5 jittered grid.
  void MakeGrid(double a, double b, double c) {
    m_pts = std::make_shared<std::vector<Pt3d>>();
    m_tris = std::make_shared<std::vector<int>>();
    const int n = 5;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        double x = i * 10.0 + ((i * 7 + j * 3) % 5) * 0.4;
        double y = j * 10.0 + ((i * 2 + j * 5) % 3) * 0.5;
        m_pts->emplace_back(x, y, a + b * x + c * y);
      }
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        int p = j * n + i;
        m_tris->insert(m_tris->end(), {p, p + 1, p + n + 1, p, p + n + 1, p + n});
      }
    Finish();
  }
  // Delaunay triangles of the points, z the scalar.
  void Triangulate(std::vector<Pt3d> a_pts) {
    m_pts = std::make_shared<std::vector<Pt3d>>(std::move(a_pts));
    m_tris = std::make_shared<std::vector<int>>();
    TrTriangulatorPoints tin(*m_pts, *m_tris);
    ASSERT_TRUE(tin.Triangulate());
    ASSERT_FALSE(m_tris->empty());
    Finish();
  }
  // The double precision weights of a target, from the same network.
  std::vector<std::pair<int, double>> Weights(const Pt3d& a_target) {
    NatNeighNetwork network(*m_pts, *m_tris);
    std::vector<std::pair<int, double>> w;
    network.Weights(a_target, m_search->FindTriangle(a_target), w);
    return w;
  }
  void Finish() {
    m_scalar.clear();
    for (const Pt3d& p : *m_pts) m_scalar.push_back(static_cast<float>(p.z));
    m_search = GmTriSearch::New();
    m_search->SetTriangles(m_pts, m_tris);
    m_nn = InterpNatNeigh::New(*m_pts, *m_tris, m_scalar, m_search.get());
  }
  BSHP<std::vector<Pt3d>> m_pts;
  BSHP<std::vector<int>> m_tris;
  std::vector<float> m_scalar;
  BSHP<GmTriSearch> m_search;
  BSHP<InterpNatNeigh> m_nn;
};

TEST_F(InterpNatNeighFixture, ReproducesPlaneInsideHull) {
  MakeGrid(2.5, 0.75, -1.25);
  for (double x = 2.3; x < 39; x += 3.1)
    for (double y = 1.9; y < 40; y += 2.7) {
      const double want = 2.5 + 0.75 * x - 1.25 * y;
      EXPECT_NEAR(m_nn->InterpolateToPoint(Pt3d(x, y, 0)), want, 1e-4) << x << ' ' << y;
    }
  EXPECT_EQ(m_nn->InterpolateToPoint(Pt3d(-100, -100, 0)), 0.0f);
}

TEST_F(InterpNatNeighFixture, EquilateralCentroidAndBlend) {
  m_pts = std::make_shared<std::vector<Pt3d>>(
      std::vector<Pt3d>{{0, 0, 3}, {2, 0, 6}, {1, std::sqrt(3.0), 12}});
  m_tris = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2});
  Finish();
  const Pt3d centroid(1, std::sqrt(3.0) / 3, 0);
  EXPECT_NEAR(m_nn->InterpolateToPoint(centroid), 7.0, 1e-5);
  m_nn->SetBlendWeights(true);
  EXPECT_NEAR(m_nn->InterpolateToPoint(centroid), 7.0, 1e-5);
  // Blending moves an off-centre target's weights towards 0 and 1.
  const Pt3d nearCorner(0.3, 0.2, 0);
  const float blended = m_nn->InterpolateToPoint(nearCorner);
  m_nn->SetBlendWeights(false);
  const float plain = m_nn->InterpolateToPoint(nearCorner);
  EXPECT_LT(std::fabs(blended - 3.0f), std::fabs(plain - 3.0f));
  std::vector<int> nb;
  m_nn->NaturalNeighbours(1, nb);
  EXPECT_EQ(nb, (std::vector<int>{0, 2}));
}

TEST_F(InterpNatNeighFixture, NaturalNeighboursSortedWithoutSelf) {
  MakeGrid(0, 0, 0);
  std::vector<int> nb;
  m_nn->NaturalNeighbours(12, nb);  // an inner point
  ASSERT_GE(nb.size(), 6u);
  for (size_t i = 0; i < nb.size(); ++i) {
    EXPECT_NE(nb[i], 12);
    if (i) {
      EXPECT_LT(nb[i - 1], nb[i]);
    }
  }
  for (int expected : {7, 11, 13, 17})
    EXPECT_TRUE(std::find(nb.begin(), nb.end(), expected) != nb.end()) << expected;
  // All scalars equal: every inside target gets that value.
  for (const Pt3d& t : {Pt3d(5, 5, 0), Pt3d(23, 31, 0)})
    EXPECT_NEAR(m_nn->InterpolateToPoint(t), 0.0, 1e-6);
}

// Three close points inside a unit square, with a target among them: the
// circles of the slim triangles decide which triangles the target opens.
TEST_F(InterpNatNeighFixture, ClusterInSquareReproducesPlane) {
  auto f = [](double x, double y) { return 3 * x - 2 * y + 5; };
  std::vector<Pt3d> pts{{-0.41552734375, 1.8768310546875},
                        {-0.41534423828125, 1.87677001953125},
                        {-0.41424560546875, 1.8759765625},
                        {-1, 1},
                        {0, 1},
                        {-1, 2},
                        {0, 2}};
  for (Pt3d& p : pts) p.z = f(p.x, p.y);
  Triangulate(pts);
  const Pt3d target(-0.415473637148714, 1.876806932100151, 0);
  const double want = f(target.x, target.y);
  const auto w = Weights(target);
  ASSERT_FALSE(w.empty());
  double sum = 0, value = 0;
  for (const auto& [k, v] : w) {
    EXPECT_GE(v, -1e-12) << k;
    sum += v;
    value += v * (*m_pts)[k].z;
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  // The data span 5 units; the value sought is near zero.
  EXPECT_NEAR(value, want, 5e-9);
  EXPECT_NEAR(m_nn->InterpolateToPoint(target), want, 5e-9);
}

// Natural neighbour weights reproduce any linear function exactly; in
// floating point they must do so to rounding whatever the size of the
// region and however far it lies from the coordinate origin.
struct NatNeighPlaneCase {
  std::string name;
  double scale;   // width of the region
  double x0, y0;  // its lower left corner
  bool cluster;   // the three-close-points layout, else a jittered grid
};

void PrintTo(const NatNeighPlaneCase& r, std::ostream* os) { *os << r.name; }

class NatNeighPlane : public InterpNatNeighFixture,
                      public ::testing::WithParamInterface<NatNeighPlaneCase> {
 protected:
  // Unit-box coordinates of the layout.
  static std::vector<std::pair<double, double>> Layout(bool a_cluster) {
    if (a_cluster) {
      // The square and its cluster, moved into [0, 1]^2.
      return {{0.58447265625, 0.8768310546875},
              {0.58465576171875, 0.87677001953125},
              {0.58575439453125, 0.8759765625},
              {0, 0},
              {1, 0},
              {0, 1},
              {1, 1}};
    }
    std::vector<std::pair<double, double>> uv;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const int n = 9;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const bool edgeX = i == 0 || i == n - 1, edgeY = j == 0 || j == n - 1;
        uv.emplace_back((i + (edgeX ? 0.0 : jitter(rng))) / (n - 1),
                        (j + (edgeY ? 0.0 : jitter(rng))) / (n - 1));
      }
    return uv;
  }
  static std::vector<std::pair<double, double>> Targets(bool a_cluster) {
    std::vector<std::pair<double, double>> uv{
        {0.5, 0.5}, {0.01, 0.02}, {0.99, 0.5}, {0.3, 0.999}, {0.123456, 0.654321}};
    if (a_cluster) {
      uv.emplace_back(0.584526362851286, 0.876806932100151);
      uv.emplace_back(0.5851, 0.8763);
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < 40; ++k) uv.emplace_back(u(rng), u(rng));
    return uv;
  }
};

TEST_P(NatNeighPlane, ReproducesLinearFunction) {
  const NatNeighPlaneCase c = GetParam();
  // Values 3 to 8 over the region, from unit-box coordinates taken from the
  // stored (rounded) point coordinates, so that the function is exactly
  // linear in what the interpolator sees.
  auto unit = [&](const Pt3d& p) {
    return std::make_pair((p.x - c.x0) / c.scale, (p.y - c.y0) / c.scale);
  };
  auto f = [&](const Pt3d& p) {
    const auto [u, v] = unit(p);
    return 5 + 3 * u - 2 * v;
  };
  std::vector<Pt3d> pts;
  for (const auto& [u, v] : Layout(c.cluster))
    pts.emplace_back(c.x0 + u * c.scale, c.y0 + v * c.scale, 0);
  for (Pt3d& p : pts) p.z = f(p);
  Triangulate(pts);
  const auto targets = Targets(c.cluster);
  size_t checked = 0;
  for (const auto& [tu, tv] : targets) {
    const Pt3d t(c.x0 + tu * c.scale, c.y0 + tv * c.scale, 0);
    if (m_search->FindTriangle(t) < 0) continue;  // rounded out of the hull
    ++checked;
    const auto w = Weights(t);
    ASSERT_FALSE(w.empty()) << tu << ' ' << tv;
    double sum = 0, value = 0, du = 0, dv = 0;
    const auto [ut, vt] = unit(t);
    for (const auto& [k, v] : w) {
      EXPECT_GE(v, -1e-12) << k;
      sum += v;
      value += v * (*m_pts)[k].z;
      const auto [uk, vk] = unit((*m_pts)[k]);
      du += v * (uk - ut);
      dv += v * (vk - vt);
    }
    EXPECT_NEAR(sum, 1.0, 1e-12) << tu << ' ' << tv;
    // The weighted centre of the neighbours is the target.
    EXPECT_NEAR(du, 0.0, 1e-9) << tu << ' ' << tv;
    EXPECT_NEAR(dv, 0.0, 1e-9) << tu << ' ' << tv;
    EXPECT_NEAR(value, f(t), 1e-9 * 8) << tu << ' ' << tv;
    // Through the float interface: float scalars and result.
    EXPECT_NEAR(m_nn->InterpolateToPoint(t), f(t), 8 * 4e-7) << tu << ' ' << tv;
  }
  // Only targets that rounding puts outside the points' hull are skipped.
  EXPECT_GE(checked, targets.size() - 2);
}

// A point's natural neighbours are the points it shares a triangle with
// (no four points of these layouts lie on one circle), at any scale and
// offset.
TEST_P(NatNeighPlane, NaturalNeighboursAreTheTriangleNeighbours) {
  const NatNeighPlaneCase c = GetParam();
  std::vector<Pt3d> pts;
  for (const auto& [u, v] : Layout(c.cluster))
    pts.emplace_back(c.x0 + u * c.scale, c.y0 + v * c.scale, 0);
  Triangulate(pts);
  for (int i = 0; i < static_cast<int>(m_pts->size()); ++i) {
    std::vector<int> want;
    for (size_t t = 0; t + 2 < m_tris->size(); t += 3) {
      if ((*m_tris)[t] != i && (*m_tris)[t + 1] != i && (*m_tris)[t + 2] != i) continue;
      for (size_t k = t; k < t + 3; ++k)
        if ((*m_tris)[k] != i) want.push_back((*m_tris)[k]);
    }
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    // A point rounded onto another one is left out of the triangles.
    if (want.empty()) continue;
    std::vector<int> got;
    m_nn->NaturalNeighbours(i, got);
    EXPECT_EQ(got, want) << i;
  }
}

std::vector<NatNeighPlaneCase> PlaneCases() {
  struct Place {
    const char* name;
    double x0, y0;
  };
  const Place places[] = {{"AtOrigin", 0, 0},
                          {"Geographic", -123.456789, 47.6062},
                          {"Utm", 512345.678, 5271234.5},
                          {"FarOff", 1e7, -1e7}};
  const std::pair<const char*, double> scales[] = {
      {"Micro", 1e-6}, {"Milli", 1e-3}, {"Unit", 1}, {"Kilo", 1e3}, {"Mega", 1e6}};
  std::vector<NatNeighPlaneCase> cases;
  for (bool cluster : {false, true})
    for (const auto& [sname, s] : scales)
      for (const Place& p : places)
        cases.push_back(
            {std::string(cluster ? "Cluster" : "Grid") + sname + p.name, s, p.x0, p.y0, cluster});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ScalesAndOffsets, NatNeighPlane, ::testing::ValuesIn(PlaneCases()),
                         [](const auto& a_info) { return a_info.param.name; });

// Targets at a point and on the outer edge take exact weights; a target on
// an inner edge is an ordinary one.
TEST_F(InterpNatNeighFixture, TargetsOnPointsAndEdges) {
  std::vector<Pt3d> pts{{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}, {1.5, 2.5, 5}};
  Triangulate(pts);
  struct Case {
    const char* name;
    Pt3d target;
    std::vector<std::pair<int, double>> weights;
  };
  const Case cases[] = {{"AtPoint", {1.5, 2.5, 0}, {{4, 1.0}}},
                        {"AtCorner", {4, 4, 0}, {{2, 1.0}}},
                        {"OnOuterEdge", {1, 0, 0}, {{0, 0.75}, {1, 0.25}}},
                        {"OnOuterEdgeMiddle", {4, 2, 0}, {{1, 0.5}, {2, 0.5}}}};
  for (const Case& c : cases) {
    const auto w = Weights(c.target);
    ASSERT_EQ(w.size(), c.weights.size()) << c.name;
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_EQ(w[i].first, c.weights[i].first) << c.name;
      EXPECT_NEAR(w[i].second, c.weights[i].second, 1e-15) << c.name;
    }
    double want = 0;
    for (const auto& [k, v] : c.weights) want += v * (*m_pts)[k].z;
    EXPECT_NEAR(m_nn->InterpolateToPoint(c.target), want, 1e-6) << c.name;
  }
  // The midpoint of every inner edge: weights centred on the target.
  NatNeighNetwork network(*m_pts, *m_tris);
  int inner = 0;
  for (const auto& [key, e] : network.Edges()) {
    if (e.second < 0) continue;
    ++inner;
    const Pt3d& a = (*m_pts)[key >> 32];
    const Pt3d& b = (*m_pts)[key & 0xffffffffu];
    const Pt3d mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    double sum = 0, x = 0, y = 0;
    for (const auto& [k, v] : Weights(mid)) {
      EXPECT_GE(v, -1e-15);
      sum += v;
      x += v * (*m_pts)[k].x;
      y += v * (*m_pts)[k].y;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(x, mid.x, 1e-12);
    EXPECT_NEAR(y, mid.y, 1e-12);
  }
  EXPECT_EQ(inner, 4);
}

}  // namespace
}  // namespace uvo
