#pragma once
// Respaces the points of a polyline, or of the closed loops of an offset
// record, so that their spacing follows a wanted element size taken from a
// size function, the spacing of the polygon being meshed, a constant size,
// or a constant size towards which the polygon spacing is pulled harder with
// every paving layer. Only x and y are measured; z is interpolated along the
// input so that elevations are kept.

#include <vector>

#include "geom/primitives/Bshp.h"
#include "geom/primitives/Pt3.h"  // polylines are vectors of points

namespace uvo {

class InterpBase;
class MePolyOffsetterOutput;

class MePolyRedistributePts {
 public:
  static BSHP<MePolyRedistributePts> Create();

  // Sizes come from the interpolator (its points and triangles are used to
  // insert a point wherever a segment crosses a triangle edge). Cannot be undone.
  virtual void UseSizeFunction(BSHP<InterpBase> a_interp) = 0;
  // Sizes come from the spacing of these boundaries; `a_bias` weights the
  // local spacing against the shortest edge. Nearly uniform boundaries (edges
  // within 5 %) set a constant size.
  virtual void UsePolygonSizes(const std::vector<Pt3d>& a_outerPoly,
                               const std::vector<std::vector<Pt3d>>& a_innerPolys,
                               double a_bias) = 0;
  // -1.0 switches the constant size off.
  virtual void UseConstantSize(double a_size) = 0;
  // Pulls the polygon sizes towards the constant size by (1 - bias)^layer.
  virtual void UseConstantBias(double a_bias) = 0;
  // The respaced polyline; its ends stay where they were. Empty when the
  // polyline is too short for three points.
  virtual std::vector<Pt3d> Redistribute(const std::vector<Pt3d>& a_polyLine) = 0;
  // Respaces every closed loop of `a_input` into `a_output` (overwritten);
  // loops too short for three points vanish. Loops never share points.
  virtual void RedistributeLoops(const MePolyOffsetterOutput& a_input,
                                 MePolyOffsetterOutput& a_output, int a_layer) = 0;
  virtual ~MePolyRedistributePts();

 protected:
  MePolyRedistributePts() = default;
};

}  // namespace uvo
