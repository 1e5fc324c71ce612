#pragma once
// Common interface of the interpolators that carry scalar values from
// scattered source points (usually TIN vertices) to arbitrary targets.
// Points, triangles (three point positions each) and scalars (one float per
// point) are shared with the caller and the search structures.

#include <string>
#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"
#include "geom/search/DynBitset.h"

namespace uvo {

class InterpBase {
 public:
  virtual void SetPointsAndTriangles(BSHP<std::vector<Pt3d>> a_pts,
                                     BSHP<std::vector<int>> a_tris) = 0;
  virtual void SetScalars(BSHP<std::vector<float>> a_scalar) = 0;
  virtual void SetScalars(const float* a_scalar, size_t a_n) = 0;
  virtual float InterpolateToPoint(const Pt3d& a_pt) = 0;
  virtual void InterpolateToPoints(const std::vector<Pt3d>& a_pts,
                                   std::vector<float>& a_result) = 0;
  virtual void SetPointActivity(const DynBitset& a_activity) = 0;
  virtual void SetTriangleActivity(const DynBitset& a_activity) = 0;
  // Maximum first, minimum second.
  virtual void SetTruncation(double a_sMax, double a_sMin) = 0;
  virtual BSHP<std::vector<Pt3d>> GetPoints() const = 0;
  virtual BSHP<std::vector<int>> GetTriangles() const = 0;
  virtual std::string AsText() const = 0;
  virtual void SetLabel(const std::string& a_label) = 0;
  virtual std::string GetLabel() const = 0;
  virtual ~InterpBase() = default;
};

}  // namespace uvo
