#pragma once
// Interface of the boundary classifiers: inside / outside / on tests and the
// first crossing of a segment with a closed boundary made of straight edges.
// Results of the classifying operations: 0 outside, 1 inside, 2 on the
// boundary.

#include <vector>

#include "core/objects/Pt3Fwd.h"

struct SurfaceTri;
struct VertexList;
struct TriangleList;
struct meshrec;
struct scatterrec;

class PointInPolyBase {
 public:
  virtual ~PointInPolyBase();

  // The base cannot be built from a TIN: both answer false.
  virtual bool SetupFromTin(scatterrec* set);
  virtual bool SetupFromTriangles(VertexList* header, TriangleList* triangles);

  // With `tri` given (TIN and mesh boundaries) a non-zero result also means
  // the triangle or element holding the point was found and written there.
  virtual int ClassifyPoint(const uvo::Pt3d& point, SurfaceTri* tri) const = 0;
  int ClassifyPoint(const uvo::Pt3d& point) const { return ClassifyPoint(point, nullptr); }

  // Classifies with a fresh record; a non-zero result is appended with it.
  virtual void ClassifyPointAndCollect(const uvo::Pt3d& point, std::vector<SurfaceTri>& tris,
                                       std::vector<int>& results) const;

  // As ClassifyPoint without a record; `distance` (to the nearest examined
  // edge) and `length` (that edge's 2D length) are -9999 when no edge was
  // examined.
  virtual int ClassifyPointWithDistance(const uvo::Pt3d& point, double& distance,
                                        double& length) const = 0;

  // The second argument is not read.
  virtual void SetupFromMesh(meshrec* mesh, void* unused) = 0;

  // First crossing of the segment start -> end with the boundary (never at
  // `start` itself). `tri` and `edgeIndex` may be null.
  virtual bool FirstCrossing(const uvo::Pt3d& start, const uvo::Pt3d& end, uvo::Pt3d& crossing,
                             SurfaceTri* tri, int* edgeIndex) const = 0;
};
