#pragma once
// Generated boundaries, query points and a plain crossing-number reference
// for the classifier's tests and benchmark. Header only: never part of the
// library.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geom/pip/PlaneDistances.h"
#include "geom/primitives/Pt3.h"

namespace pipshapes {

using Loop = std::vector<uvo::Pt3d>;
using Loops = std::vector<Loop>;

enum Shape : int {
  STAR_WITH_HOLES = 0,  // star outer loop, two star holes
  COMB = 1,             // integer comb: many horizontal edges and shared heights
  GRID_WITH_HOLES = 2,  // square with a checkerboard of square holes
  SPIRAL = 3,           // thin spiral band
  WAVY_WITH_HOLES = 4,  // smooth wavy outer loop, two wavy holes
};

// A closed wavy loop: radius r0 + a sin(7t) + a / 5 sin(53t) around (cx, cy).
inline Loop Wavy(double cx, double cy, double r0, double a, int n) {
  Loop loop;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * M_PI * i / n;
    const double r = r0 + a * std::sin(7.0 * t) + 0.2 * a * std::sin(53.0 * t);
    loop.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), 0.0);
  }
  return loop;
}

inline Loop Star(double cx, double cy, double rmin, double rmax, int n, std::mt19937& rng) {
  std::uniform_real_distribution<double> r(rmin, rmax);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  Loop loop;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * M_PI * (i + jitter(rng)) / n;
    const double rr = r(rng);
    loop.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a), 0.0);
  }
  return loop;
}

// `size`: vertices of the outer star, teeth of the comb, cells across the
// grid, points along each arm of the spiral.
inline Loops MakeShape(Shape shape, int size, std::mt19937& rng) {
  Loops loops;
  switch (shape) {
    case STAR_WITH_HOLES: {
      const int holeN = std::max(3, size / 4);
      loops.push_back(Star(0, 0, 6, 10, size, rng));
      Loop h1 = Star(-3, 0, 0.8, 1.5, holeN, rng);
      std::reverse(h1.begin(), h1.end());
      loops.push_back(h1);
      loops.push_back(Star(3, 0, 0.8, 1.5, holeN, rng));
      break;
    }
    case COMB: {
      const int n = std::max(1, size);
      Loop loop{{0, 0, 0}, {2.0 * n - 1, 0, 0}};
      for (int k = n - 1; k >= 0; --k) {
        const double top = 2 + k % 3;
        loop.emplace_back(2.0 * k + 1, top, 0.0);
        loop.emplace_back(2.0 * k, top, 0.0);
        if (k > 0) {
          loop.emplace_back(2.0 * k, 1, 0.0);
          loop.emplace_back(2.0 * k - 1, 1, 0.0);
        }
      }
      loops.push_back(loop);
      break;
    }
    case GRID_WITH_HOLES: {
      const double m = size;
      loops.push_back({{0, 0, 0}, {m, 0, 0}, {m, m, 0}, {0, m, 0}});
      for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
          if ((i + j) % 2 == 0)
            loops.push_back({{i + 0.25, j + 0.25, 0},
                             {i + 0.75, j + 0.25, 0},
                             {i + 0.75, j + 0.75, 0},
                             {i + 0.25, j + 0.75, 0}});
      break;
    }
    case WAVY_WITH_HOLES: {
      const int holeN = std::max(3, size / 4);
      loops.push_back(Wavy(0, 0, 8, 1.2, std::max(3, size)));
      loops.push_back(Wavy(-3, 0, 1.2, 0.2, holeN));
      loops.push_back(Wavy(3, 0, 1.2, 0.2, holeN));
      break;
    }
    case SPIRAL: {
      const int n = std::max(4, size);
      const double turns = 3.0;
      Loop outer, inner;
      for (int i = 0; i < n; ++i) {
        const double t = 2.0 * M_PI * turns * i / (n - 1);
        const double r = 1.0 + 0.5 * t;
        outer.emplace_back(r * std::cos(t), r * std::sin(t), 0.0);
        inner.emplace_back((r - 1.0) * std::cos(t), (r - 1.0) * std::sin(t), 0.0);
      }
      Loop loop = outer;
      loop.insert(loop.end(), inner.rbegin(), inner.rend());
      loops.push_back(loop);
      break;
    }
  }
  (void)rng;
  return loops;
}

// Random points over the box (widened by a tenth), points on random edges,
// the vertices themselves and points at the height of a vertex.
inline std::vector<uvo::Pt3d> MakeQueries(const Loops& loops, int count, std::mt19937& rng) {
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  std::vector<std::pair<uvo::Pt3d, uvo::Pt3d>> edges;
  std::vector<uvo::Pt3d> verts;
  for (const Loop& l : loops) {
    for (std::size_t i = 0; i < l.size(); ++i) {
      xmin = std::min(xmin, l[i].x);
      xmax = std::max(xmax, l[i].x);
      ymin = std::min(ymin, l[i].y);
      ymax = std::max(ymax, l[i].y);
      edges.emplace_back(l[i], l[(i + 1) % l.size()]);
      verts.push_back(l[i]);
    }
  }
  const double wx = (xmax - xmin) * 0.1, wy = (ymax - ymin) * 0.1;
  std::uniform_real_distribution<double> ux(xmin - wx, xmax + wx);
  std::uniform_real_distribution<double> uy(ymin - wy, ymax + wy);
  std::uniform_real_distribution<double> ut(0.0, 1.0);
  std::uniform_int_distribution<std::size_t> ue(0, edges.size() - 1);
  std::uniform_int_distribution<std::size_t> uv(0, verts.size() - 1);
  std::uniform_int_distribution<int> kind(0, 19);
  std::vector<uvo::Pt3d> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int k = kind(rng);
    if (k < 12) {
      out.emplace_back(ux(rng), uy(rng), 0.0);
    } else if (k < 16) {
      const auto& e = edges[ue(rng)];
      const double t = ut(rng);
      out.emplace_back(e.first.x + t * (e.second.x - e.first.x),
                       e.first.y + t * (e.second.y - e.first.y), 0.0);
    } else if (k < 17) {
      out.push_back(verts[uv(rng)]);
    } else {
      out.emplace_back(ux(rng), verts[uv(rng)].y, 0.0);
    }
  }
  return out;
}

// Plain even-odd crossing number over every loop: 2 within `onTol` of an
// edge, -1 (undecided) closer than `clearTol`, else 1 inside, 0 outside.
inline int PlainClassify(const Loops& loops, double x, double y, double onTol, double clearTol) {
  double dmin = 1e300;
  bool inside = false;
  for (const Loop& l : loops) {
    const std::size_t n = l.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      dmin = std::min(dmin, gnDistanceToSegment(l[j], l[i], x, y, 0.0));
      if ((l[i].y > y) != (l[j].y > y) &&
          x < (l[j].x - l[i].x) * (y - l[i].y) / (l[j].y - l[i].y) + l[i].x)
        inside = !inside;
    }
  }
  if (dmin <= onTol) return 2;
  if (dmin < clearTol) return -1;
  return inside ? 1 : 0;
}

// The crossing number alone, as a caller without the classifier would test.
inline bool PlainInside(const Loops& loops, double x, double y) {
  bool inside = false;
  for (const Loop& l : loops) {
    const std::size_t n = l.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      if ((l[i].y > y) != (l[j].y > y) &&
          x < (l[j].x - l[i].x) * (y - l[i].y) / (l[j].y - l[i].y) + l[i].x)
        inside = !inside;
    }
  }
  return inside;
}

}  // namespace pipshapes
