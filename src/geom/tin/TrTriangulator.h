#pragma once
// Source and sink of a Delaunay triangulation run. The core reads the points
// one by one (PointCount, then CurrentPointLocation and CurrentPointId for
// each point followed by NextPoint) and hands back counter-clockwise
// triangles as one-based point numbers in reading order. Exactly coincident
// points are triangulated once; the others get no triangle.

#include <vector>

#include "geom/primitives/Pt3.h"  // points are returned by value

namespace uvo {

class TrTriangulator {
 public:
  virtual ~TrTriangulator();

  // Adds points to the target; the core never calls it.
  virtual void AddPoints(const std::vector<Pt3d>& a_pts);
  virtual int CurrentPointId() = 0;
  virtual Pt3d CurrentPointLocation() = 0;
  virtual int PointCount() = 0;
  virtual void NextPoint() = 0;
  // Called once before the first triangle.
  virtual void BeginTriangles() = 0;
  // Called once at the end of a run that got past loading the points.
  virtual void EndTriangulation() = 0;
  virtual void AddTriangle(int a_id1, int a_id2, int a_id3) = 0;

  // Runs the triangulation core on this object. True when the run
  // completed (also with no triangles: fewer than three distinct points, or
  // all collinear); false when it failed ("Error: Unable to triangulate."
  // in the program log), for example on a coordinate that is not a finite
  // number.
  bool Triangulate();
};

}  // namespace uvo
