#include "geom/interp/InterpCt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "geom/interp/NodalFunc.h"

namespace uvo {
namespace {

double Quad(double x, double y) {
  return 1 + 2 * x - 3 * y + 0.5 * x * x - 0.7 * x * y + 0.3 * y * y;
}
Pt3d QuadGrad(double x, double y) { return Pt3d(2 + x - 0.7 * y, -3 - 0.7 * x + 0.6 * y, 0); }

// Exact gradients of Quad at each point.
class ExactGradients : public NodalFunc {
 public:
  explicit ExactGradients(const std::vector<Pt3d>& a_pts) : m_pts(a_pts) {}
  double NodalValue(int, const Pt3d&) const override { return 0; }
  void NodalGradient(int a_idx, Pt3d& a_grad) const override {
    a_grad = QuadGrad(m_pts[a_idx].x, m_pts[a_idx].y);
  }
  void ComputeNodalFunctions() override {}
  std::string AsText() const override { return {}; }

 private:
  const std::vector<Pt3d>& m_pts;
};

class InterpCtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 1.0}, {1.0, 3.0}})
      m_pts.emplace_back(x, y, Quad(x, y));
  }
  // Points spread over the triangle, on the sub-triangle borders included.
  std::vector<Pt3d> Targets() const {
    std::vector<Pt3d> out;
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; a + b <= 10; ++b) {
        double l1 = a / 10.0, l2 = b / 10.0, l0 = 1 - l1 - l2;
        out.push_back(m_pts[0] * l0 + m_pts[1] * l1 + m_pts[2] * l2);
      }
    return out;
  }
  std::vector<Pt3d> m_pts;
};

TEST_F(InterpCtFixture, ReproducesQuadraticInEveryCornerOrder) {
  auto nodal = std::make_shared<ExactGradients>(m_pts);
  InterpCt ct(m_pts, nodal);
  std::array<int, 3> idx = {0, 1, 2};
  do {
    ASSERT_TRUE(ct.SetTriangle(idx[0], idx[1], idx[2]));
    for (const Pt3d& p : Targets())
      EXPECT_NEAR(ct.ValueAt(p), Quad(p.x, p.y), 1e-12) << p.x << ' ' << p.y;
  } while (std::next_permutation(idx.begin(), idx.end()));
}

TEST_F(InterpCtFixture, WithoutNodalFunctionCornersAreFlat) {
  InterpCt ct(m_pts, nullptr);
  ASSERT_TRUE(ct.SetTriangle(0, 1, 2));
  const double h = 1e-4;
  for (const Pt3d& c : m_pts) {
    EXPECT_NEAR(ct.ValueAt(c), c.z, 1e-12);
    // Step towards the centroid: a flat corner changes by O(h^2) only.
    Pt3d centroid = (m_pts[0] + m_pts[1] + m_pts[2]) / 3.0;
    Pt3d q = c + (centroid - c) * h;
    EXPECT_NEAR(ct.ValueAt(q), c.z, 1e-6);
  }
}

TEST_F(InterpCtFixture, SmoothAcrossInnerEdges) {
  // Non-polynomial data so that the three cubics differ.
  m_pts[0].z = 5, m_pts[1].z = -2, m_pts[2].z = 7;
  class Grads : public ExactGradients {
   public:
    using ExactGradients::ExactGradients;
    void NodalGradient(int a_idx, Pt3d& a_grad) const override {
      a_grad = Pt3d(1.5 * (a_idx + 1), -2.0 * a_idx + 0.3, 0);
    }
  };
  InterpCt ct(m_pts, std::make_shared<Grads>(m_pts));
  ASSERT_TRUE(ct.SetTriangle(0, 1, 2));
  Pt3d centroid = (m_pts[0] + m_pts[1] + m_pts[2]) / 3.0;
  const double h = 1e-6;
  for (const Pt3d& c : m_pts) {
    Pt3d onEdge = centroid + (c - centroid) * 0.4;
    Pt3d dir = c - centroid;
    Pt3d across(-dir.y, dir.x, 0);
    // One-sided slopes from each side of the inner edge agree.
    double f0 = ct.ValueAt(onEdge);
    double left = (f0 - ct.ValueAt(onEdge - across * h)) / h;
    double right = (ct.ValueAt(onEdge + across * h) - f0) / h;
    EXPECT_NEAR(left, right, 1e-4);
    EXPECT_NEAR(ct.ValueAt(onEdge + across * 1e-12), ct.ValueAt(onEdge - across * 1e-12), 1e-9);
  }
}

TEST_F(InterpCtFixture, NegativeIndexLeavesElement) {
  InterpCt ct(m_pts, nullptr);
  ASSERT_TRUE(ct.SetTriangle(0, 1, 2));
  const std::string before = ct.AsText();
  EXPECT_FALSE(ct.SetTriangle(0, -1, 2));
  EXPECT_EQ(ct.AsText(), before);
  EXPECT_NE(before.find("=x1 "), std::string::npos);
  EXPECT_NE(before.find("=d2 \n"), std::string::npos);
  EXPECT_EQ(before.find("0,0,1 4,1,"), 0u);
}

}  // namespace
}  // namespace uvo
