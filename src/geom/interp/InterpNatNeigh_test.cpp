#include "geom/interp/InterpNatNeigh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geom/search/GmTriSearch.h"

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

}  // namespace
}  // namespace uvo
