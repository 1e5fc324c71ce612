#pragma once
// The Delaunay core behind TrTriangulator::Triangulate: divide and conquer
// with alternating cuts, ghost triangles along the hulls, block pools and
// adaptive exact predicates.

namespace uvo {

class TrTriangulator;

// One run over the triangulator's points; see TrTriangulator::Triangulate.
bool trTriangulate(TrTriangulator& a_source);

}  // namespace uvo
