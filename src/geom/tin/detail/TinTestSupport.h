#pragma once
// Test support for the triangulation code: point sets that stress a
// Delaunay triangulator, and an independent check that a triangle list is
// the Delaunay triangulation of its points.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/diag/UvLog.h"
#include "geom/primitives/Predicates.h"
#include "geom/primitives/Pt3.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorPoints.h"

namespace uvo::tintest {

// Uniform in [0, 1000) x [0, 1000).
inline std::vector<Pt3d> UniformPoints(std::size_t a_n, unsigned a_seed) {
  std::mt19937_64 rng(a_seed);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<Pt3d> pts(a_n);
  for (Pt3d& p : pts) {
    p.x = u(rng);
    p.y = u(rng);
    p.z = u(rng) / 100.0;
  }
  return pts;
}

// A regular grid: every square's four corners are cocircular.
inline std::vector<Pt3d> GridPoints(int a_nx, int a_ny, double a_spacing = 1.0) {
  std::vector<Pt3d> pts;
  pts.reserve(static_cast<std::size_t>(a_nx) * a_ny);
  for (int j = 0; j < a_ny; ++j) {
    for (int i = 0; i < a_nx; ++i) pts.emplace_back(i * a_spacing, j * a_spacing, i + j);
  }
  return pts;
}

// Gaussian clusters on an empty background; cluster sizes spread evenly in
// log scale over [10^a_minLog10, 10^a_maxLog10].
inline std::vector<Pt3d> ClusteredPoints(std::size_t a_n, unsigned a_seed, double a_minLog10 = -4.0,
                                         double a_maxLog10 = 1.0) {
  std::mt19937_64 rng(a_seed);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::uniform_real_distribution<double> scale(a_minLog10, a_maxLog10);
  std::normal_distribution<double> g(0.0, 1.0);
  std::vector<Pt3d> pts;
  pts.reserve(a_n);
  const std::size_t clusters = std::max<std::size_t>(1, a_n / 500);
  while (pts.size() < a_n) {
    const double cx = u(rng), cy = u(rng), s = std::pow(10.0, scale(rng));
    for (std::size_t k = 0; k < a_n / clusters && pts.size() < a_n; ++k) {
      pts.emplace_back(cx + s * g(rng), cy + s * g(rng), 0.0);
    }
  }
  return pts;
}

inline std::uint64_t EdgeKey(int a, int b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
         static_cast<std::uint32_t>(b);
}

// Empty when a_tris (three indices per triangle) is the Delaunay
// triangulation of the distinct points of a_pts; otherwise what is wrong.
// Checks: every triangle counter-clockwise; every directed edge once; the
// boundary one convex loop; the triangle count that Euler's formula gives
// for it; every distinct location used by exactly one point; and every
// interior edge locally Delaunay (exact in-circle test), which for a
// triangulation means every circumcircle is empty.
inline std::string CheckDelaunay(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris) {
  std::ostringstream err;
  if (a_tris.size() % 3 != 0) return "triangle vector length not a multiple of 3";
  const std::size_t nTris = a_tris.size() / 3;
  const int nPts = static_cast<int>(a_pts.size());
  std::unordered_map<std::uint64_t, int> edges;
  edges.reserve(a_tris.size() * 2);
  std::vector<char> used(a_pts.size(), 0);
  for (std::size_t t = 0; t < nTris; ++t) {
    const int* v = &a_tris[3 * t];
    for (int k = 0; k < 3; ++k) {
      if (v[k] < 0 || v[k] >= nPts) {
        err << "triangle " << t << " has index " << v[k];
        return err.str();
      }
      used[v[k]] = 1;
    }
    if (!(orient2d(a_pts[v[0]], a_pts[v[1]], a_pts[v[2]]) > 0.0)) {
      err << "triangle " << t << " (" << v[0] << ", " << v[1] << ", " << v[2]
          << ") is not counter-clockwise";
      return err.str();
    }
    for (int k = 0; k < 3; ++k) {
      if (!edges.emplace(EdgeKey(v[k], v[(k + 1) % 3]), static_cast<int>(t)).second) {
        err << "directed edge " << v[k] << " -> " << v[(k + 1) % 3] << " is in two triangles";
        return err.str();
      }
    }
  }

  std::unordered_map<int, int> boundaryNext;
  for (std::size_t t = 0; t < nTris; ++t) {
    const int* v = &a_tris[3 * t];
    for (int k = 0; k < 3; ++k) {
      const int a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
      auto twin = edges.find(EdgeKey(b, a));
      if (twin == edges.end()) {
        if (!boundaryNext.emplace(a, b).second) {
          err << "point " << a << " starts two boundary edges";
          return err.str();
        }
        continue;
      }
      const int* w = &a_tris[3 * static_cast<std::size_t>(twin->second)];
      const int far = w[0] != a && w[0] != b ? w[0] : (w[1] != a && w[1] != b ? w[1] : w[2]);
      if (incircle(a_pts[a], a_pts[b], a_pts[c], a_pts[far]) > 0.0) {
        err << "point " << far << " lies inside the circumcircle of triangle " << t;
        return err.str();
      }
    }
  }

  // Distinct locations and the points that stand for them.
  std::map<std::pair<double, double>, int> users;
  std::size_t distinct = 0;
  {
    std::map<std::pair<double, double>, int> seen;
    for (int i = 0; i < nPts; ++i) {
      const auto key = std::make_pair(a_pts[i].x + 0.0, a_pts[i].y + 0.0);
      ++seen[key];
      if (used[i] && ++users[key] > 1) {
        err << "two points at (" << a_pts[i].x << ", " << a_pts[i].y << ") are both used";
        return err.str();
      }
    }
    distinct = seen.size();
  }
  if (distinct >= 3 && nTris == 0) {
    // Only collinear sets have no triangles.
    const Pt3d& p0 = a_pts[0];
    int q = 1;
    while (q < nPts && a_pts[q].x == p0.x && a_pts[q].y == p0.y) ++q;
    for (int i = 0; i < nPts; ++i) {
      if (orient2d(p0, a_pts[q], a_pts[i]) != 0.0) return "no triangles for a non-collinear set";
    }
    return "";
  }
  if (nTris == 0) return "";
  if (users.size() != distinct) {
    err << users.size() << " of " << distinct << " distinct locations are used";
    return err.str();
  }

  // One convex boundary loop.
  const int start = boundaryNext.begin()->first;
  int prev = -1;
  int cur = start;
  std::size_t steps = 0;
  std::vector<int> loop;
  do {
    loop.push_back(cur);
    auto it = boundaryNext.find(cur);
    if (it == boundaryNext.end()) return "boundary is not closed";
    prev = cur;
    cur = it->second;
    if (++steps > boundaryNext.size()) return "boundary does not return to its start";
  } while (cur != start);
  (void)prev;
  if (loop.size() != boundaryNext.size()) return "boundary has more than one loop";
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Pt3d& a = a_pts[loop[i]];
    const Pt3d& b = a_pts[loop[(i + 1) % loop.size()]];
    const Pt3d& c = a_pts[loop[(i + 2) % loop.size()]];
    const double turn = orient2d(a, b, c);
    if (turn < 0.0 ||
        (turn == 0.0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) <= 0.0)) {
      err << "boundary turns right or back at point " << loop[(i + 1) % loop.size()];
      return err.str();
    }
  }
  const std::size_t v = users.size();
  if (nTris != 2 * v - 2 - loop.size()) {
    err << nTris << " triangles where " << (2 * v - 2 - loop.size()) << " were expected";
    return err.str();
  }
  return "";
}

// A TIN of the given points and triangles, with its adjacency built.
inline BSHP<TrTin> MakeTin(const std::vector<Pt3d>& a_pts, const std::vector<int>& a_tris) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(a_pts));
  tin->SetTriangles(std::make_shared<std::vector<int>>(a_tris));
  tin->BuildTrisAdjToPts();
  return tin;
}

// A Delaunay TIN of the points, with its adjacency filled by the run.
inline BSHP<TrTin> TriangulatedTin(const std::vector<Pt3d>& a_pts) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(a_pts));
  TrTriangulatorPoints tri(tin->Points(), tin->Triangles(), &tin->TrisAdjToPts());
  EXPECT_TRUE(tri.Triangulate());
  return tin;
}

// Triangles as sorted index triples, for comparing two triangulations.
inline std::vector<std::array<int, 3>> SortedTriples(const std::vector<int>& a_tris) {
  std::vector<std::array<int, 3>> out;
  for (std::size_t t = 0; t + 2 < a_tris.size(); t += 3) {
    std::array<int, 3> tri{a_tris[t], a_tris[t + 1], a_tris[t + 2]};
    std::sort(tri.begin(), tri.end());
    out.push_back(tri);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The texts of severity 0 to 2 that the program log collected since the
// last call.
inline std::vector<std::string> TakeLogMessages() {
  std::vector<std::string> texts;
  for (auto& m : UvLog::Instance()->TakeCollected()) texts.push_back(m.second);
  return texts;
}

}  // namespace uvo::tintest
