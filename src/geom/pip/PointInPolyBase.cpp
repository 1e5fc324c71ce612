#include "geom/pip/PointInPolyBase.h"

PointInPolyBase::~PointInPolyBase() = default;

bool PointInPolyBase::SetupFromTin(scatterrec* /*set*/) { return false; }

bool PointInPolyBase::SetupFromTriangles(VertexList* /*header*/, TriangleList* /*triangles*/) {
  return false;
}

void PointInPolyBase::ClassifyPointAndCollect(const uvo::Pt3d& /*point*/,
                                              std::vector<SurfaceTri>& /*tris*/,
                                              std::vector<int>& /*results*/) const {}
