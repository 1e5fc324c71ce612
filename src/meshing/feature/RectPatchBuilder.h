#pragma once
// Builds the elements and nodes of a rectangular patch from its four sides.

#include "geom/primitives/Pt3.h"  // side points are passed as Pt3d arrays

struct NodeList;
struct ElementList;

// Sides run: side 0 A to B, side 1 B to C, side 2 D to C, side 3 A to D,
// with A, B, C, D counter-clockwise; side 0 may be a single point (A = B),
// which collapses its row of cells into triangles. Opposite sides must have
// the same number of points (side 0 may instead have one). Nodes are found
// or made in `nodes` within the node tolerance, so patches that share a side
// share its nodes; cells become four-node quadrilaterals (three-node
// triangles where two corners coincide), counter-clockwise.
// Option bits are accepted for the callers' sake; none changes the result.
// Result: 0 success; 1 out of memory; 2 overlapping elements; 3 ill-formed
// elements; 4 side counts that do not form a patch. On any failure the
// elements and nodes made by the call are removed again.
int paBuildRectPatchElements(int count0, int count1, int count2, int count3, const uvo::Pt3d* side0,
                             const uvo::Pt3d* side1, const uvo::Pt3d* side2, const uvo::Pt3d* side3,
                             NodeList* nodes, ElementList* elements, int options);
