#pragma once
// Small hand-made coverages and scatter sets for the tests of the meshing
// coverage: polygons of one closed arc each, added to a coverage as the
// feature geometry would link them, and the scatter sources of the test
// support library.

#include <cmath>
#include <memory>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/ScatterRecords.h"
#include "interp/base/EInterpolate.h"
#include "testing/ScatterSource.h"

namespace uvo::feature::meshcov::test {

// The clockwise ring of the rectangle [x0, x0 + w] x [y0, y0 + h] with
// points about `spacing` apart (at least one a side), first point not
// repeated.
inline std::vector<Pt3d> Rectangle(double x0, double y0, double w, double h, double spacing) {
  const Pt3d corners[4] = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
  std::vector<Pt3d> ring;
  for (int k = 0; k < 4; ++k) {
    const Pt3d& a = corners[k];
    const Pt3d& b = corners[(k + 1) % 4];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, static_cast<int>(std::lround(len / spacing)));
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      ring.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0);
    }
  }
  return ring;
}

// A polygon bounded by one closed arc through the ring, its node at the
// ring's first point, appended to the coverage's polygon list.
inline fpolyrec* AddRingPolygon(coveragerec& cov, int id, const std::vector<Pt3d>& ring) {
  fpointrec* node = nullptr;
  feNewFeaturePointRef(&cov, node, 'n', ring.front());
  farcrec* arc = feNewFeatureArc(&cov, node, node);
  fvertexrec* last = nullptr;
  for (std::size_t i = 1; i < ring.size(); ++i) feInsertVertex(&cov, arc, last, ring[i]);
  auto* poly = new fpolyrec;
  poly->id = id;
  poly->coverage = &cov;
  poly->prev = cov.polygons.last;
  (cov.polygons.last ? cov.polygons.last->next : cov.polygons.first) = poly;
  cov.polygons.last = poly;
  ++cov.polygons.count;
  farcsiderec* cell = &arc->sides[0];
  cell->polygon = poly;
  cell->reversed = 0;
  cell->next = cell;
  poly->outer = cell;
  return poly;
}

using uvo::testing::MakeScatterSource;
using uvo::testing::ScatterSource;

}  // namespace uvo::feature::meshcov::test
