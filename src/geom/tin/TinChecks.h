#pragma once
// Structural check of a triangulated irregular network, for debug runs and
// tests (run it after each change to a TIN).

#include <string>

namespace uvo {

class TrTin;

// A TIN is valid when its triangle vector holds whole triangles of three
// distinct point indices in range, each counter-clockwise with area; no two
// triangles hold the same directed edge (so each edge has at most one
// neighbour on each side, and the neighbours agree); and, when the
// point-triangle adjacency is built, it has one list per point, listing
// exactly the triangles that use the point, each once. On failure `why`
// (may be null) receives the first problem found.
bool tinIsValid(const TrTin& a_tin, std::string* a_why = nullptr);

}  // namespace uvo
