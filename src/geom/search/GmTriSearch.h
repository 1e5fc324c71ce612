#pragma once
// Finds the triangle of a triangulation that holds a location in the plane,
// and the barycentric weights of its corners. Points and triangles are the
// caller's shared vectors, read at query time; only x and y take part. A
// triangle is named by 3t, the position of its first corner in the triangle
// vector; -1 means none.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // points are passed by reference
#include "geom/search/DynBitset.h"

namespace uvo {

class GmTriSearch {
 public:
  static BSHP<GmTriSearch> New();

  virtual ~GmTriSearch();

  // Shares the points and the triangles (three point positions each) and
  // builds the index; the weight cache is cleared, the activity stays.
  virtual void SetTriangles(BSHP<const std::vector<Pt3d>> a_pts,
                            BSHP<const std::vector<int>> a_tris) = 0;
  // One bit per point, set = active; a triangle with an inactive corner
  // becomes inactive. A mask of another size is logged and ignored.
  virtual void SetPointActive(const DynBitset& a_active) = 0;
  // One bit per triangle, set = active. A mask of another size is logged
  // and ignored.
  virtual void SetTriangleActive(const DynBitset& a_active) = 0;
  // One bit per point, set for every corner of an active triangle; empty
  // when no activity was set.
  virtual DynBitset PointActive() const = 0;
  // 3t of the active triangle holding `a_pt`, or -1.
  virtual int FindTriangle(const Pt3d& a_pt) = 0;
  // 3t of every triangle whose box holds `a_pt`, active or not.
  virtual void CandidateTriangles(const Pt3d& a_pt, std::vector<int>& a_tris) const = 0;
  // True when a triangle holds `a_pt`: its three corner positions and their
  // weights, in corner order. False leaves both vectors untouched.
  virtual bool Weights(const Pt3d& a_pt, std::vector<int>& a_idx, std::vector<double>& a_wts) = 0;
  // Diagnostic dump: box, points, triangles, activity.
  virtual std::string AsText() const = 0;
};

}  // namespace uvo
