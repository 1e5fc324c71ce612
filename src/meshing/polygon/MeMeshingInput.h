#pragma once
// The records of a meshing job: polygons with their options, refine points,
// and the cell stream form of the result (cell type, point count, then that
// many 0-based point indices per cell).

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // polygons are vectors of points

namespace uvo {

class InterpBase;

// Cell type numbers of the cell stream (the VTK numbers).
enum MeCellType : int { ME_CELL_TRIANGLE = 5, ME_CELL_QUAD = 9 };

class MeMeshingPolygon {
 public:
  MeMeshingPolygon() = default;
  MeMeshingPolygon(const std::vector<Pt3d>& a_outerPoly,
                   const std::vector<std::vector<Pt3d>>& a_innerPolys, double a_bias,
                   BSHP<InterpBase> a_sizeFunc, const std::vector<int>& a_patchCorners,
                   BSHP<InterpBase> a_elevFunc);

  std::vector<Pt3d> m_outerPoly;                // clockwise; first point not repeated
  std::vector<std::vector<Pt3d>> m_innerPolys;  // holes; first point not repeated
  double m_bias = 1.0;
  BSHP<InterpBase> m_sizeFunc;       // null: sizes from the polygon boundary
  double m_constantSize = -1.0;      // -1.0: not used
  double m_constantSizeBias = -1.0;  // -1.0: not used
  std::vector<int> m_patchCorners;   // empty, or three indices into m_outerPoly
  BSHP<InterpBase> m_elevFunc;       // null: z stays as meshed
};

class MeMeshingRefinePt {
 public:
  MeMeshingRefinePt() = default;
  MeMeshingRefinePt(const Pt3d& a_point, double a_size, bool a_createMeshPoint)
      : m_point(a_point), m_size(a_size), m_createMeshPoint(a_createMeshPoint) {}

  Pt3d m_point;
  double m_size = 0.0;  // not above the polygon's tolerance: no size
  bool m_createMeshPoint = false;
};

class MeMeshingInput {
 public:
  std::vector<MeMeshingPolygon> m_polygons;
  std::vector<MeMeshingRefinePt> m_refinePts;
  bool m_checkIntersections = false;
};

// Appends one cell to a cell stream.
void meAppendCell(std::vector<int>& a_cells, MeCellType a_type, const std::vector<int>& a_ptIdxs);

}  // namespace uvo
