#include "geom/interp/InterpCt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geom/interp/NodalFunc.h"
#include "geom/search/GmPtSearch.h"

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

// A linear surface over points micrometres apart, near the origin or at
// projected or geographic coordinates: fitted corner gradients and the
// element together reproduce it.
struct SmallElementCase {
  const char* name;
  double spacing;
  double x0, y0;
};

void PrintTo(const SmallElementCase& r, std::ostream* os) { *os << r.name; }

class InterpCtSmall : public ::testing::TestWithParam<SmallElementCase> {};

TEST_P(InterpCtSmall, ReproducesLinearSurface) {
  const SmallElementCase c = GetParam();
  const int n = 6;
  const double width = (n - 1) * c.spacing;
  const double gx = 3 / width, gy = -2 / width;
  auto f = [&](const Pt3d& p) { return 5 + gx * (p.x - c.x0) + gy * (p.y - c.y0); };
  auto pts = std::make_shared<std::vector<Pt3d>>();
  std::vector<float> s;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      Pt3d p(c.x0 + (i + 0.2 * std::sin(i + 2.0 * j)) * c.spacing,
             c.y0 + (j + 0.2 * std::cos(3.0 * i - j)) * c.spacing, 0);
      s.push_back(static_cast<float>(f(p)));
      p.z = s.back();
      pts->push_back(p);
    }
  auto search = GmPtSearch::New(true);
  search->SetPoints(pts);
  auto nodal = NodalFunc::New(1, true, search, *pts, s, 16, false, 2.0, true, nullptr, nullptr);
  InterpCt ct(*pts, nodal);
  // Two triangles in the middle of the points.
  const int p0 = 2 * n + 2;
  for (const std::array<int, 3>& tri :
       {std::array<int, 3>{p0, p0 + 1, p0 + n + 1}, std::array<int, 3>{p0, p0 + n + 1, p0 + n}}) {
    ASSERT_TRUE(ct.SetTriangle(tri[0], tri[1], tri[2]));
    for (int a = 0; a <= 4; ++a)
      for (int b = 0; a + b <= 4; ++b) {
        const double l1 = a / 4.0, l2 = b / 4.0;
        const Pt3d& q0 = (*pts)[tri[0]];
        const Pt3d& q1 = (*pts)[tri[1]];
        const Pt3d& q2 = (*pts)[tri[2]];
        const Pt3d t(q0.x + l1 * (q1.x - q0.x) + l2 * (q2.x - q0.x),
                     q0.y + l1 * (q1.y - q0.y) + l2 * (q2.y - q0.y), 0);
        // Float corner values: about 1e-6 over values 3 to 8.
        EXPECT_NEAR(ct.ValueAt(t), f(t), 2e-5) << a << ' ' << b;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, InterpCtSmall,
    ::testing::Values(SmallElementCase{"MicrometresAtOrigin", 7e-6, 0, 0},
                      SmallElementCase{"MicrometresInUtm", 7e-6, 512345.5, 5271234.25},
                      SmallElementCase{"MicrodegreesGeographic", 7e-6, -123.456, 47.6062},
                      SmallElementCase{"Metres", 1, 0, 0},
                      SmallElementCase{"KilometresInUtm", 1000, 512345.5, 5271234.25}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
