#include "geom/tin/TrTriangulator.h"

#include "geom/tin/detail/triangulate.h"

namespace uvo {

TrTriangulator::~TrTriangulator() = default;

void TrTriangulator::AddPoints(const std::vector<Pt3d>& /*a_pts*/) {}

bool TrTriangulator::Triangulate() { return trTriangulate(*this); }

}  // namespace uvo
