#include "meshing/polygon/MeMeshingInput.h"

#include "geom/interp/InterpBase.h"

namespace uvo {

MeMeshingPolygon::MeMeshingPolygon(const std::vector<Pt3d>& a_outerPoly,
                                   const std::vector<std::vector<Pt3d>>& a_innerPolys,
                                   double a_bias, BSHP<InterpBase> a_sizeFunc,
                                   const std::vector<int>& a_patchCorners,
                                   BSHP<InterpBase> a_elevFunc)
    : m_outerPoly(a_outerPoly),
      m_innerPolys(a_innerPolys),
      m_bias(a_bias),
      m_sizeFunc(std::move(a_sizeFunc)),
      m_patchCorners(a_patchCorners),
      m_elevFunc(std::move(a_elevFunc)) {}

void meAppendCell(std::vector<int>& a_cells, MeCellType a_type, const std::vector<int>& a_ptIdxs) {
  a_cells.push_back(static_cast<int>(a_type));
  a_cells.push_back(static_cast<int>(a_ptIdxs.size()));
  a_cells.insert(a_cells.end(), a_ptIdxs.begin(), a_ptIdxs.end());
}

}  // namespace uvo
