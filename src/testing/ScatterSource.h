#pragma once
// A triangulated scatter set with a one-step dataset made from a function of
// x and y: the size or elevation source of the meshing tests. Interpolation
// options hold their source weakly, so the test keeps this alive.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geom/records/ScatterRecords.h"
#include "geom/tin/TrTriangulatorTin.h"
#include "interp/base/EInterpolate.h"

namespace uvo::testing {

struct ScatterSource {
  std::shared_ptr<scatterrec> scatter;
  std::shared_ptr<EInterpDataset> dataset;
};

// Vertices on a grid of the given spacing covering [x0, x1] x [y0, y1].
template <class F>
ScatterSource MakeScatterSource(double x0, double y0, double x1, double y1, double spacing,
                                const std::string& name, F f) {
  ScatterSource s;
  s.scatter = std::make_shared<scatterrec>();
  for (double x = x0; x <= x1 + 1e-9; x += spacing) {
    for (double y = y0; y <= y1 + 1e-9; y += spacing) {
      vertexrec* v = nullptr;
      s.scatter->vertices.NewVertex(v);
      v->x = x;
      v->y = y;
    }
  }
  TrTriangulatorTin tin(&s.scatter->vertices, &s.scatter->triangles);
  tin.Triangulate();
  s.dataset = std::make_shared<EInterpDataset>();
  s.dataset->name = name;
  s.dataset->times = {0.0};
  s.dataset->values.assign(
      1, std::vector<double>(static_cast<std::size_t>(s.scatter->vertices.count)));
  for (const vertexrec* v = s.scatter->vertices.head; v; v = v->next) {
    s.dataset->values[0][static_cast<std::size_t>(v->id - 1)] = f(v->x, v->y);
  }
  return s;
}

}  // namespace uvo::testing
