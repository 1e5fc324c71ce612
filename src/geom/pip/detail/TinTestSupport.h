#pragma once
// Test support: a scatter set triangulated as a regular grid of squares,
// each split into two counter-clockwise triangles.

#include <vector>

#include "geom/records/ScatterRecords.h"

namespace piptest {

struct GridTin {
  scatterrec set;
  std::vector<vertexrec*> vertices;  // row by row from (0, 0)
  int nx = 0;

  // nx by ny vertices at unit spacing, z = x + 10 y.
  GridTin(int a_nx, int ny) : nx(a_nx) {
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        vertexrec* v = nullptr;
        set.vertices.NewVertex(v);
        v->x = i;
        v->y = j;
        v->z = i + 10.0 * j;
        v->value = static_cast<float>(v->z);
        vertices.push_back(v);
      }
    }
    for (int j = 0; j + 1 < ny; ++j) {
      for (int i = 0; i + 1 < nx; ++i) {
        Triangle(At(i, j), At(i + 1, j), At(i + 1, j + 1));
        Triangle(At(i, j), At(i + 1, j + 1), At(i, j + 1));
      }
    }
  }

  vertexrec* At(int i, int j) const { return vertices[static_cast<std::size_t>(j * nx + i)]; }

  trianglerec* Triangle(vertexrec* a, vertexrec* b, vertexrec* c) {
    trianglerec* t = nullptr;
    uvo::trisNewTriangle(&set.triangles, t);
    t->vertex[0] = a;
    t->vertex[1] = b;
    t->vertex[2] = c;
    uvo::trisLinkToVertices(t, false);
    return t;
  }
};

}  // namespace piptest
