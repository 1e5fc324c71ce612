#pragma once
// Triangulated irregular network: points with elevations, triangles as
// counter-clockwise point-index triples (triangle t at 3t, 3t+1, 3t+2) and,
// for each point, the triangles that use it. Local edge i of a triangle runs
// from local vertex i to vertex (i + 1) % 3 with the triangle on its left.
// There is no neighbour array: adjacency is found through the per-point
// lists, which the topological queries need built (BuildTrisAdjToPts).

#include <iosfwd>
#include <set>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // points are returned by value

namespace uvo {

class TrTin {
 public:
  // A TIN with three new empty vectors.
  static BSHP<TrTin> New();

  // The setters share the caller's vectors (no copy); the adjacency lists
  // are not rebuilt by SetPoints or SetTriangles. An empty pointer stands
  // for a new empty vector.
  virtual void SetPoints(BSHP<std::vector<Pt3d>> a_pts) = 0;
  virtual void SetTriangles(BSHP<std::vector<int>> a_tris) = 0;
  virtual void SetTrisAdjToPts(BSHP<std::vector<std::vector<int>>> a_trisAdjToPts) = 0;
  virtual void SetArrays(BSHP<std::vector<Pt3d>> a_pts, BSHP<std::vector<int>> a_tris,
                         BSHP<std::vector<std::vector<int>>> a_trisAdjToPts) = 0;

  virtual std::vector<Pt3d>& Points() = 0;
  virtual const std::vector<Pt3d>& Points() const = 0;
  virtual std::vector<int>& Triangles() = 0;
  virtual const std::vector<int>& Triangles() const = 0;
  virtual std::vector<std::vector<int>>& TrisAdjToPts() = 0;
  virtual const std::vector<std::vector<int>>& TrisAdjToPts() const = 0;
  virtual BSHP<std::vector<Pt3d>> PointsPtr() = 0;
  virtual int NumPoints() const = 0;
  virtual int NumTriangles() const = 0;

  // The first triangle of a_pt1 (in list order) holding the directed edge
  // a_pt1 -> a_pt2, with the local indices of both points; false and
  // a_tri = -1 when there is none.
  virtual bool TriangleLeftOfEdge(int a_pt1, int a_pt2, int& a_tri, int& a_localPt1,
                                  int& a_localPt2) const = 0;
  // The triangle holding the directed edge a_pt2 -> a_pt1, or -1.
  virtual int TriangleRightOfEdge(int a_pt1, int a_pt2) const = 0;
  // 0, 1, 2 or -1.
  virtual int LocalIndex(int a_tri, int a_pt) const = 0;
  // The point at 3 a_triIdx + a_localPt, or -1 (logged) past the end.
  virtual int GlobalIndex(int a_triIdx, int a_localPt) const = 0;
  virtual bool PointsShareTriangle(int a_pt1, int a_pt2) const = 0;
  // The local edge of a_triA that a_triB lies across, or -1.
  virtual int SharedEdgeIndex(int a_triA, int a_triB) const = 0;
  // The triangle across local edge a_edge, or -1 on the hull.
  virtual int AdjacentTriangle(int a_tri, int a_edge) const = 0;
  virtual Pt3d TriangleCenter(int a_tri) const = 0;
  // Signed area in x, y; positive for a counter-clockwise triangle.
  virtual double TriangleArea(int a_tri) const = 0;
  // The neighbour of a boundary point along the boundary (clockwise around
  // the outer boundary, or counter-clockwise); -1 for an interior point, a
  // point without triangles or an index out of range.
  virtual int ClockwiseBoundaryPoint(int a_point) const = 0;
  virtual int CounterClockwiseBoundaryPoint(int a_point) const = 0;
  // All points on hull edges, ascending; builds the adjacency when empty.
  virtual void GetBoundaryPoints(std::vector<int>& a_boundaryPts) = 0;
  // Closed loops (first index repeated at the end), each starting at its
  // smallest point and running clockwise around the outer boundary.
  virtual void GetBoundaryLoops(std::vector<std::vector<int>>& a_loops) = 0;
  // False (outputs untouched) when there are no points.
  virtual bool GetBounds(Pt3d& a_min, Pt3d& a_max) const = 0;
  // The "TIN" text dump (LF line ends).
  virtual void WriteTinText(std::ostream& a_os) const = 0;

  // Swaps the common edge of two adjacent triangles in place; false (nothing
  // changed) when they are not adjacent, the quadrilateral is not strictly
  // convex, or with a_checkAngle an angle of the new pair would fall outside
  // 0.01 to 179.99 degrees.
  virtual bool SwapEdge(int a_triA, int a_triB, bool a_checkAngle) = 0;
  // Removes the triangles (renumbering the rest) and keeps the adjacency.
  virtual void DeleteTriangles(const std::set<int>& a_trisToDelete) = 0;
  // Removes the points; with built adjacency also their triangles, and the
  // higher point indices of the remaining triangles move down.
  virtual void DeletePoints(const std::set<int>& a_points) = 0;
  // Swaps edges until no triangle has a neighbour's far corner inside its
  // circumcircle.
  virtual void FlipEdgesToDelaunay() = 0;
  virtual void BuildTrisAdjToPts() = 0;
  virtual void Clear() = 0;

  virtual ~TrTin();
};

// Signed area of p1, p2, p3 in x, y: positive when counter-clockwise.
double trArea(const Pt3d& a_pt1, const Pt3d& a_pt2, const Pt3d& a_pt3);

}  // namespace uvo
