#pragma once
// The node and element records of a two-dimensional mesh: plain structures
// from the C allocator, chained by raw pointers. The mesh subsystem owns
// them (its lists and editing operations); they are defined here, in their
// final layout, because the meshing and triangulation code of the geometry
// kernel works on them.

#include <cstdint>

struct elementrec;
struct bcholderrec;  // a node's boundary-condition holder, owned by the node

// One cell of a node's chain of elements; every element embeds one per node
// slot, so the chain of a node holds the elements that use it, the most
// recently linked first.
struct elementptrrec {
  elementrec* element = nullptr;
  elementptrrec* next = nullptr;
};

// One mesh node; a new node is all zero.
struct noderec {
  std::int32_t id = 0;      // 1-based; negated while a renumbering marks it
  std::uint8_t flags = 0;   // working marks of one pass
  // 0 corner, 1 midside at its edge's midpoint, -1 midside moved off it,
  // 2 centre of a nine-node quadrilateral.
  std::int16_t kind = 0;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;           // elevation
  double spare = 0.0;       // carried with the node
  elementptrrec* elements = nullptr;  // null when no element uses the node
  bcholderrec* bc = nullptr;
  double value = 0.0;       // active scalar dataset; z while the elevation is active
  float vx = 0.0f;
  float vy = 0.0f;
  std::int32_t nodestring_refs = 0;  // nodestring entries that hold the node
  noderec* prev = nullptr;
  noderec* next = nullptr;
};

// One mesh element. Linear area elements have their corners in slots
// 0 .. n-1 counter-clockwise; quadratic ones have corners in the even slots,
// the midside node of the edge from slot k in slot k + 1, and a nine-node
// quadrilateral its centre in slot 8. A new element is all zero; its
// creator sets the type, the nodes and the material.
struct elementrec {
  std::int32_t id = 0;        // 1-based, given by the list
  std::uint8_t mark = 0;      // scratch mark of searches and flood fills
  std::uint8_t flags = 0;     // bit value 4: selected
  // 1 Tri3, 2 Tri6, 3 Quad4, 4 Quad8, 9 Quad9, 10 transition, 11 junction,
  // 12 and 13 control, 14 Line2, 15 Line3; 0 until the creator sets it.
  std::int32_t type = 0;
  double centroid[3] = {0.0, 0.0, 0.0};
  float value = 0.0f;         // active scalar dataset at the centroid
  std::int32_t node_count = 0;
  noderec* nodes[9] = {};
  elementptrrec links[9];     // links[i] chains this element at nodes[i]
  elementrec* prev = nullptr;
  elementrec* next = nullptr;
  std::int32_t material = 0;  // 901 junction, 904 control structure
};
