#include "geom/interp/InterpLinear.h"

#include <gtest/gtest.h>

#include <boost/dynamic_bitset.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geom/primitives/detail/GmTestLog.h"

namespace uvo {
namespace {

using testing::LogLineCounter;

// An n x n grid of points with two triangles per cell; z from a_f.
template <typename F>
void MakeGrid(F a_f, BSHP<std::vector<Pt3d>>& a_pts, BSHP<std::vector<int>>& a_tris, int n = 4) {
  a_pts = std::make_shared<std::vector<Pt3d>>();
  a_tris = std::make_shared<std::vector<int>>();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      double x = i * 10.0 + (j % 2) * 1.5, y = j * 8.0 + (i % 2) * 1.0;
      a_pts->emplace_back(x, y, a_f(x, y));
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      int p = j * n + i;
      a_tris->insert(a_tris->end(), {p, p + 1, p + n + 1, p, p + n + 1, p + n});
    }
}

std::vector<Pt3d> Targets() {
  std::vector<Pt3d> out;
  for (double x = 1.7; x < 31; x += 2.9)
    for (double y = 1.3; y < 25; y += 2.3) out.emplace_back(x, y, 0);
  return out;
}

struct PlaneCase {
  const char* name;
  double a, b, c;
};

void PrintTo(const PlaneCase& r, std::ostream* os) { *os << r.name; }

class InterpLinearPlane : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(InterpLinearPlane, ReproducesPlaneExactly) {
  const PlaneCase pc = GetParam();
  auto plane = [&](double x, double y) { return pc.a + pc.b * x + pc.c * y; };
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid(plane, pts, tris);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  std::vector<float> out;
  const std::vector<Pt3d> targets = Targets();
  double scale = 1;
  for (const Pt3d& p : *pts) scale = std::max(scale, std::fabs(p.z));
  interp->InterpolateToPoints(targets, out);
  ASSERT_EQ(out.size(), targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    const Pt3d& t = targets[i];
    if (interp->FindTriangle(t) < 0)
      EXPECT_EQ(out[i], -9999999.0f);
    else  // exact up to the float rounding of the scalars
      EXPECT_NEAR(out[i], plane(t.x, t.y), 4e-7 * scale) << t.x << ' ' << t.y;
  }
  // Clough-Tocher with fitted gradients also keeps a plane.
  interp->SetCloughTocher(true, nullptr);
  for (const Pt3d& t : targets) {
    if (interp->FindTriangle(t) >= 0) {
      const double want = plane(t.x, t.y);
      EXPECT_NEAR(interp->InterpolateToPoint(t), want, 1e-4 * (1 + std::fabs(want)));
    }
  }
}

TEST_P(InterpLinearPlane, NaturalNeighbourReproducesPlaneInsideHull) {
  const PlaneCase pc = GetParam();
  auto plane = [&](double x, double y) { return pc.a + pc.b * x + pc.c * y; };
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid(plane, pts, tris, 8);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  // No nodal function, then gradient planes fitted to the natural neighbours
  // and to the nearest points. Points on the hull have too few natural
  // neighbours for a fit, so the fitted cases are checked two cells inside.
  for (auto [kind, source] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
    interp->SetNaturalNeighbour(true, kind, source, 8, false, nullptr);
    for (double x = 0.3; x < 71; x += 2.9) {
      for (double y = 0.2; y < 57; y += 2.3) {
        const bool inner = x > 22 && x < 49 && y > 18 && y < 39;
        if (interp->FindTriangle(Pt3d(x, y, 0)) < 0 || (kind != 0 && !inner)) continue;
        const double want = plane(x, y);
        EXPECT_NEAR(interp->InterpolateToPoint(Pt3d(x, y, 0)), want, 1e-4 * (1 + std::fabs(want)))
            << kind << ' ' << source << ' ' << x << ' ' << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Planes, InterpLinearPlane,
                         ::testing::Values(PlaneCase{"Flat", 3.25, 0, 0},
                                           PlaneCase{"Tilted", -2, 0.5, -0.25},
                                           PlaneCase{"Steep", 1000, 37.5, 12.125}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterpLinear, NaturalNeighbourNodalFunctionsOnWorkerThreads) {
  // Over 500 points: the nodal functions are fitted on worker threads that
  // ask the natural neighbour interpolator for neighbours concurrently.
  auto curved = [](double x, double y) { return 0.002 * x * x + 0.5 * y; };
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid(curved, pts, tris, 30);
  ASSERT_GT(pts->size(), 500u);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  interp->SetNaturalNeighbour(true, 2, 1, 12, false, nullptr);
  std::vector<Pt3d> targets;
  // Away from the hull, where every point has enough neighbours for its fit.
  for (double x = 31.1; x < 260; x += 13.7)
    for (double y = 25.9; y < 200; y += 11.3) targets.emplace_back(x, y, 0);
  std::vector<float> first, second;
  interp->InterpolateToPoints(targets, first);
  for (size_t i = 0; i < targets.size(); ++i) {
    const double want = curved(targets[i].x, targets[i].y);
    EXPECT_NEAR(first[i], want, 1e-3 * (1 + std::fabs(want)))
        << targets[i].x << ' ' << targets[i].y;
  }
  // Recomputed nodal functions give the same results again.
  std::vector<float> same(pts->size());
  for (size_t i = 0; i < pts->size(); ++i) same[i] = static_cast<float>((*pts)[i].z);
  interp->SetScalars(same.data(), same.size());
  interp->InterpolateToPoints(targets, second);
  EXPECT_EQ(first, second);

  // Natural neighbours as the fit source, asked from the worker threads:
  // the same results on every run.
  interp->SetNaturalNeighbour(true, 1, 0, 8, false, nullptr);
  interp->InterpolateToPoints(targets, first);
  interp->SetNaturalNeighbour(true, 1, 0, 8, false, nullptr);
  interp->InterpolateToPoints(targets, second);
  EXPECT_EQ(first, second);
}

TEST(InterpLinear, FitFailuresOnWorkerThreadsLeaveOtherPointsFitted) {
  // The hull points of a 900-point grid have too few natural neighbours for
  // a fit and fail on the worker threads; every other point must still get
  // its quadratic, as it does when the points are fitted one after another.
  // (Natural neighbour weights alone already reproduce a plane.)
  auto curved = [](double x, double y) { return 4.0 - 0.75 * x + 0.01 * x * y + 0.002 * y * y; };
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid(curved, pts, tris, 30);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  LogLineCounter fitErrors("Error computing nodal functions");
  interp->SetNaturalNeighbour(true, 2, 0, 8, false, nullptr);
  EXPECT_GT(fitErrors.Added(), 0u);
  for (double x = 22.3; x < 270; x += 9.1) {
    for (double y = 18.1; y < 215; y += 7.7) {
      const double want = curved(x, y);
      ASSERT_NEAR(interp->InterpolateToPoint(Pt3d(x, y, 0)), want, 1e-4 * (1 + std::fabs(want)))
          << x << ' ' << y;
    }
  }
}

TEST(InterpLinear, ExtrapolationAndTruncation) {
  BSHP<InterpLinear> interp = InterpLinear::New();
  EXPECT_EQ(interp->InterpolateToPoint(Pt3d(1, 1, 0)), -9999999.0f);
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid([](double x, double y) { return x + y; }, pts, tris);
  interp->SetPointsAndTriangles(pts, tris);
  const Pt3d outside(-50, -50, 0);
  interp->SetExtrapolationValue(5);
  EXPECT_EQ(interp->InterpolateToPoint(outside), 5.0f);
  interp->SetExtrapolationValue(-9999999.0);
  interp->SetTruncation(10, 0);  // maximum first
  EXPECT_EQ(interp->InterpolateToPoint(outside), 0.0f);
  EXPECT_EQ(interp->InterpolateToPoint(Pt3d(20, 16, 0)), 10.0f);
  EXPECT_NE(interp->AsText().find("1=trunc 10=truncMax 0=truncMin -9999999=extrap \n"),
            std::string::npos);
}

TEST(InterpLinear, ScalarsFollowPointsAndWrongCountIsRefused) {
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  MakeGrid([](double x, double) { return x; }, pts, tris);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  const Pt3d target(12, 9, 0);
  const float before = interp->InterpolateToPoint(target);
  EXPECT_FLOAT_EQ(before, 12.0f);
  {
    LogLineCounter failed("a_scalar->size() == m_pts->size() failed");
    interp->SetScalars(std::make_shared<std::vector<float>>(pts->size() + 1, 3.0f));
    EXPECT_EQ(failed.Added(), 1u);
  }
  {
    std::vector<float> few(pts->size() - 1, 3.0f);
    LogLineCounter failed("a_n == m_pts->size() failed");
    interp->SetScalars(few.data(), few.size());
    EXPECT_EQ(failed.Added(), 1u);
  }
  EXPECT_EQ(interp->InterpolateToPoint(target), before);
  std::vector<float> s(pts->size(), 3.0f);
  interp->SetScalars(s.data(), s.size());
  EXPECT_EQ(interp->InterpolateToPoint(target), 3.0f);
}

TEST(InterpLinear, CloughTocherVertexAndEqualScalars) {
  BSHP<std::vector<Pt3d>> pts;
  BSHP<std::vector<int>> tris;
  auto curved = [](double x, double y) { return 0.01 * x * x - 0.02 * x * y + y; };
  MakeGrid(curved, pts, tris);
  BSHP<InterpLinear> interp = InterpLinear::New();
  interp->SetPointsAndTriangles(pts, tris);
  interp->SetCloughTocher(true, nullptr);
  EXPECT_NE(interp->AsText().find("=nodal \n"), std::string::npos);
  for (const Pt3d& p : *pts) EXPECT_EQ(interp->InterpolateToPoint(p), static_cast<float>(p.z));
  // Inside a triangle the element differs from the linear value.
  const Pt3d inside(13, 11, 0);
  const float ct = interp->InterpolateToPoint(inside);
  interp->SetCloughTocher(false, nullptr);
  EXPECT_NE(interp->InterpolateToPoint(inside), ct);

  // With both options on, the element gives the values.
  interp->SetNaturalNeighbour(true, 0, 0, 8, false, nullptr);
  const float nn = interp->InterpolateToPoint(inside);
  interp->SetCloughTocher(true, nullptr);
  EXPECT_EQ(interp->InterpolateToPoint(inside), ct);
  EXPECT_NE(nn, ct);
  EXPECT_NE(interp->AsText().find("=nn \n"), std::string::npos);
  interp->SetNaturalNeighbour(false, 0, 0, 8, false, nullptr);

  // All corners equal: no nodal function, flat element.
  for (Pt3d& p : *pts) p.z = 4.5;
  interp->SetPointsAndTriangles(pts, tris);
  interp->SetCloughTocher(true, nullptr);
  EXPECT_EQ(interp->AsText().find("=nodal \n"), std::string::npos);
  for (const Pt3d& t : Targets()) {
    if (interp->FindTriangle(t) >= 0) {
      EXPECT_FLOAT_EQ(interp->InterpolateToPoint(t), 4.5f);
    }
  }
}

}  // namespace
}  // namespace uvo
