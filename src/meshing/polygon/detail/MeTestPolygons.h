#pragma once
// Small polygons for the meshing tests, built in code: rings through given
// corners with evenly spaced points on every edge.

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/interp/InterpLinear.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

namespace uvo::detail {

// The corners joined in order (closing edge included), each edge split into
// pieces of at most `a_spacing`; first point not repeated.
inline std::vector<Pt3d> meTestRing(const std::vector<Pt3d>& a_corners, double a_spacing) {
  std::vector<Pt3d> ring;
  for (std::size_t i = 0; i < a_corners.size(); ++i) {
    const Pt3d& a = a_corners[i];
    const Pt3d& b = a_corners[(i + 1) % a_corners.size()];
    const int n = std::max(1, static_cast<int>(std::ceil(gmDistance2D(a, b) / a_spacing - 1e-9)));
    for (int k = 0; k < n; ++k) ring.push_back(a + (b - a) * (static_cast<double>(k) / n));
  }
  return ring;
}

// Clockwise 10 x 10 square.
inline MeRegion meTestSquare() {
  return {meTestRing({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, 1.0), {}};
}

// Clockwise L of two 10 x 5 arms.
inline MeRegion meTestLShape() {
  return {meTestRing({{0, 0, 0}, {0, 10, 0}, {5, 10, 0}, {5, 5, 0}, {10, 5, 0}, {10, 0, 0}}, 1.0),
          {}};
}

// Clockwise 20 x 20 square with two counter-clockwise square holes.
inline MeRegion meTestTwoHoles() {
  return {meTestRing({{0, 0, 0}, {0, 20, 0}, {20, 20, 0}, {20, 0, 0}}, 1.0),
          {meTestRing({{4, 4, 0}, {8, 4, 0}, {8, 8, 0}, {4, 8, 0}}, 1.0),
           meTestRing({{12, 10, 0}, {16, 10, 0}, {16, 14, 0}, {12, 14, 0}}, 1.0)}};
}

// Clockwise 40 x 2 channel whose wanted size grows along it.
inline MeRegion meTestChannel() {
  std::vector<Pt3d> ring;
  const double ys[2] = {0.0, 2.0};
  for (int k = 0; k <= 4; ++k) ring.emplace_back(0.0, ys[0] + 0.5 * k, 0.0);
  for (double x = 0.5; x < 40.0;) {
    ring.emplace_back(x, 2.0, 0.0);
    x += 0.5 + x / 40.0;
  }
  const std::size_t top = ring.size();
  for (int k = 0; k <= 4; ++k) ring.emplace_back(40.0, 2.0 - 0.5 * k, 0.0);
  for (std::size_t i = top - 1; i > 4; --i) ring.emplace_back(ring[i].x, 0.0, 0.0);
  return {ring, {}};
}

// Clockwise thin channel 10 wide folded back in a hairpin bend of centre
// radius 10 round (a_reach, 10): straight reaches of length `a_reach`
// and ends spaced `a_reachSpacing`, both banks of the bend spaced
// `a_bendSpacing`.
inline MeRegion meTestHairpin(double a_reach, double a_reachSpacing, double a_bendSpacing) {
  const double kPi = 3.14159265358979323846;
  auto bank = [&](double a_r) {
    // From the lower reach (-90 degrees) round to the upper one (+90).
    std::vector<Pt3d> pts;
    const int n = std::max(2, static_cast<int>(std::ceil(kPi * a_r / a_bendSpacing)));
    for (int k = 0; k <= n; ++k) {
      const double t = -kPi / 2 + kPi * k / n;
      pts.emplace_back(a_reach + a_r * std::cos(t), 10.0 + a_r * std::sin(t), 0.0);
    }
    return pts;
  };
  auto straight = [&](const Pt3d a_from, const Pt3d a_to, std::vector<Pt3d>& a_ring) {
    // Points after `a_from` up to, not including, `a_to`.
    const double length = gmDistance2D(a_from, a_to);
    const int n = std::max(1, static_cast<int>(std::ceil(length / a_reachSpacing - 1e-9)));
    for (int k = 1; k < n; ++k) a_ring.push_back(a_from + (a_to - a_from) * (double(k) / n));
  };
  const std::vector<Pt3d> outerBank = bank(15.0), innerBank = bank(5.0);
  // Counter-clockwise first, then reversed.
  std::vector<Pt3d> ring{{0, -5, 0}};
  straight(ring.back(), outerBank.front(), ring);
  ring.insert(ring.end(), outerBank.begin(), outerBank.end());
  straight(outerBank.back(), {0, 25, 0}, ring);
  ring.push_back({0, 25, 0});
  straight(ring.back(), {0, 15, 0}, ring);
  ring.push_back({0, 15, 0});
  straight(ring.back(), innerBank.back(), ring);
  ring.insert(ring.end(), innerBank.rbegin(), innerBank.rend());
  straight(innerBank.front(), {0, 5, 0}, ring);
  ring.push_back({0, 5, 0});
  straight(ring.back(), ring.front(), ring);
  std::reverse(ring.begin(), ring.end());
  return {ring, {}};
}

// Linear interpolator over a two-triangle TIN of the box, with the values
// at its corners (lower left, upper left, upper right, lower right).
inline BSHP<InterpBase> meTestPlaneFunction(double a_x0, double a_y0, double a_x1, double a_y1,
                                            const float a_values[4]) {
  auto pts = std::make_shared<std::vector<Pt3d>>(
      std::vector<Pt3d>{{a_x0, a_y0, 0}, {a_x0, a_y1, 0}, {a_x1, a_y1, 0}, {a_x1, a_y0, 0}});
  auto tris = std::make_shared<std::vector<int>>(std::vector<int>{0, 2, 1, 0, 3, 2});
  BSHP<InterpLinear> f = InterpLinear::New();
  f->SetPointsAndTriangles(pts, tris);
  f->SetScalars(a_values, 4);
  return f;
}

}  // namespace uvo::detail
