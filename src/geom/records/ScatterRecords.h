#pragma once
// The records of a scatter set's TIN: its vertices and triangles, plain
// structures chained by raw pointers. The scatter subsystem owns them (its
// pools, lists and operations); they are defined here, in their final
// layout, because the triangulation and point-in-polygon code of the
// geometry kernel works on them.
//
// Adjacency between triangles is not stored: two triangles are neighbours
// across an edge when one holds the directed edge a -> b and the other
// b -> a. Each vertex chains the corner links of the triangles that use it.

#include <cstdint>

struct trianglerec;

// One corner of a triangle in the chain of triangles around a vertex.
struct trianglelinkrec {
  trianglerec* owner = nullptr;  // always the triangle the link lives in
  trianglelinkrec* next = nullptr;
};

// One scatter vertex. A record taken from the vertex pool is reset to these
// values.
struct vertexrec {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;  // elevation: the active scalar dataset's value
  std::uint8_t display = 16;  // copied with the vertex, read only by the display
  std::uint8_t flags = 0;     // scratch bits of one running operation
  vertexrec* next = nullptr;  // older vertex
  vertexrec* prev = nullptr;  // newer vertex
  char* name = nullptr;       // owned; null when unnamed
  int id = 0;                 // 1-based; index + 1 into every dataset of the set
  float value = 0.0f;         // single-precision copy of z
  float vx = 0.0f;            // active vector dataset
  float vy = 0.0f;
  trianglelinkrec* triangles = nullptr;  // head of the corner links of its triangles
  std::int32_t savedId = 0;              // work field of one operation at a time
};

// One triangle; corners counter-clockwise, edge k from vertex[k] to
// vertex[(k + 1) % 3] with the triangle on its left. These are the values
// of a fresh record from the triangle pool.
struct trianglerec {
  trianglerec* next = nullptr;
  trianglerec* prev = nullptr;
  vertexrec* vertex[3] = {nullptr, nullptr, nullptr};
  trianglelinkrec link[3];      // link[k] is chained at vertex[k]
  std::int32_t id = -1;         // shown in messages; indexes the triangle activity
  std::int32_t mark = 0;        // work field of the retriangulation passes
  std::int32_t attribute = -1;  // copied with the set
  std::uint8_t flag = 1;        // copied with the set
};

// The triangles of one TIN, doubly linked from first.
struct TriangleList {
  std::int32_t count = 0;
  trianglerec* first = nullptr;
};

// The names the geometry kernel's own texts use for the same records.
using vertrec = vertexrec;
using trirec = trianglerec;
