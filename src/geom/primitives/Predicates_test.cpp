#include "geom/primitives/Predicates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>

namespace uvo {
namespace {

using Rational = boost::multiprecision::cpp_rational;

int Sign(double v) { return (v > 0) - (v < 0); }
int Sign(const Rational& v) { return v.sign(); }

// Exact references: doubles convert to rationals without rounding.
int ExactOrient(const Pt3d& a, const Pt3d& b, const Pt3d& c) {
  const Rational ax(a.x), ay(a.y), bx(b.x), by(b.y), cx(c.x), cy(c.y);
  return Sign(Rational((ax - cx) * (by - cy) - (ay - cy) * (bx - cx)));
}

int ExactInCircle(const Pt3d& a, const Pt3d& b, const Pt3d& c, const Pt3d& d) {
  const Rational adx = Rational(a.x) - d.x, ady = Rational(a.y) - d.y;
  const Rational bdx = Rational(b.x) - d.x, bdy = Rational(b.y) - d.y;
  const Rational cdx = Rational(c.x) - d.x, cdy = Rational(c.y) - d.y;
  const Rational det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                       (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                       (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return Sign(det);
}

TEST(Predicates, SignConventions) {
  const Pt3d a(0, 0), b(1, 0), c(0, 1);
  EXPECT_GT(orient2d(a, b, c), 0);  // counterclockwise
  EXPECT_LT(orient2d(a, c, b), 0);
  EXPECT_EQ(orient2d(a, b, Pt3d(7, 0)), 0);
  EXPECT_DOUBLE_EQ(orient2d(a, b, c), 1.0);  // twice the signed area

  EXPECT_GT(incircle(a, b, c, Pt3d(0.5, 0.5)), 0);  // inside, ccw triangle
  EXPECT_LT(incircle(a, b, c, Pt3d(2, 2)), 0);
  EXPECT_EQ(incircle(a, b, c, Pt3d(1, 1)), 0);      // cocircular
  EXPECT_LT(incircle(a, c, b, Pt3d(0.5, 0.5)), 0);  // clockwise flips the sign
  EXPECT_EQ(orient2dSign(a, b, c), 1);
  EXPECT_EQ(incircleSign(a, c, b, Pt3d(0.5, 0.5)), -1);
}

// Points a few ulps off a line through far-apart points: plain floating
// point gets the sign wrong for many of them.
TEST(Predicates, Orient2dNearCollinearIsExact) {
  const Pt3d b(12, 12), c(24, 24);
  int checked = 0, zeros = 0;
  for (int i = 0; i < 64; ++i) {
    for (int j = 0; j < 64; ++j) {
      const Pt3d a(0.5 + i * std::ldexp(1.0, -53), 0.5 + j * std::ldexp(1.0, -53));
      const int expected = ExactOrient(a, b, c);
      ASSERT_EQ(Sign(orient2d(a, b, c)), expected) << i << " " << j;
      ASSERT_EQ(Sign(orient2d(b, c, a)), expected) << i << " " << j;
      ASSERT_EQ(Sign(orient2d(c, a, b)), expected) << i << " " << j;
      zeros += expected == 0;
      ++checked;
    }
  }
  EXPECT_GT(zeros, 0);
  EXPECT_EQ(checked, 64 * 64);
}

// Collinear points whose coordinate differences are not representable.
TEST(Predicates, Orient2dCollinearFarFromOrigin) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int k = 0; k < 2000; ++k) {
    const double x0 = 1e6 + u(rng), y0 = -3e5 + u(rng);
    const double dx = u(rng) - 0.5, dy = u(rng) - 0.5;
    const Pt3d a(x0, y0), b(x0 + dx, y0 + dy);
    const double s = u(rng) * 3 - 1;
    const Pt3d c(x0 + s * dx, y0 + s * dy);  // nearly on the line, rounded
    ASSERT_EQ(Sign(orient2d(a, b, c)), ExactOrient(a, b, c)) << k;
  }
}

// Cocircular and nearly cocircular points: integer points on circles, the
// same shifted far from the origin (inexact differences), and points a few
// ulps off the circle.
TEST(Predicates, InCircleNearCocircularIsExact) {
  const std::vector<Pt3d> ring{{5, 0}, {3, 4}, {0, 5}, {-4, 3}, {-5, 0}, {-3, -4}, {4, -3}};
  const std::vector<Pt3d> offsets{{0, 0}, {1e6 + 0.1, 2e6 + 0.3}, {0.1, 0.7}, {-7.3e3, 1e-3}};
  int zeros = 0, checked = 0;
  for (const Pt3d& off : offsets) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      for (std::size_t j = 0; j < ring.size(); ++j) {
        const Pt3d a = ring[0] + off, b = ring[2] + off, c = ring[4] + off;
        Pt3d d = ring[i] + off;
        for (int u = -3; u <= 3; ++u) {
          // Steps of an ulp of the larger of |x| and 1 (no denormals: the
          // predicates do not claim exactness under underflow).
          Pt3d dd = d;
          dd.x += u * std::ldexp(std::fmax(std::fabs(d.x), 1.0), -52);
          dd.y += static_cast<double>(j) * std::ldexp(std::fabs(d.y) + 1, -52) * u;
          const int expected = ExactInCircle(a, b, c, dd);
          ASSERT_EQ(Sign(incircle(a, b, c, dd)), expected)
              << off.x << " " << i << " " << j << " " << u;
          ASSERT_EQ(Sign(incircle(b, c, a, dd)), expected);
          zeros += expected == 0;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(zeros, 0);
  EXPECT_GT(checked, 0);
}

TEST(Predicates, RandomAgreesWithExact) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int k = 0; k < 3000; ++k) {
    // Small spread around a large offset stresses the error bounds.
    const double scale = k % 3 == 0 ? 1.0 : k % 3 == 1 ? 1e-9 : 1e-13;
    const Pt3d base(123456.789, -98765.4321);
    auto pick = [&] { return base + Pt3d(u(rng), u(rng)) * scale; };
    const Pt3d a = pick(), b = pick(), c = pick(), d = pick();
    ASSERT_EQ(Sign(orient2d(a, b, c)), ExactOrient(a, b, c)) << k;
    ASSERT_EQ(Sign(incircle(a, b, c, d)), ExactInCircle(a, b, c, d)) << k;
  }
}

TEST(Predicates, DuplicatePointsAreDegenerate) {
  const Pt3d a(0.1, 0.3), b(0.7, 0.9), c(2.3, 0.1);
  EXPECT_EQ(orient2d(a, a, b), 0);
  EXPECT_EQ(incircle(a, b, c, a), 0);
  EXPECT_EQ(incircle(a, a, b, c), 0);
}

}  // namespace
}  // namespace uvo
