#pragma once
// One smoothing run of MeMeshUtils; members a form does not use are 0.

#include <utility>
#include <vector>

#include "geom/primitives/Bshp.h"

namespace uvo {

class TrTin;

class SmoothData {
 public:
  SmoothData(BSHP<TrTin> a_tin, const std::vector<float>& a_vals, int a_anchorType,
             std::vector<bool>& a_ptsFlag, std::vector<float>& a_smoothVals)
      : m_tin(std::move(a_tin)),
        m_vals(a_vals),
        m_anchorType(a_anchorType),
        m_ptsFlag(a_ptsFlag),
        m_smoothVals(a_smoothVals) {}

  // The largest value a neighbour at xy distance a_length may take when the
  // visited point has a_value. False (logged) when the size formula has no
  // real result.
  bool CalcMaxSize(double a_length, float a_value, double& a_maxSize) const;
  // Runs the sweep over all points, writing m_smoothVals.
  void Smooth();

  BSHP<TrTin> m_tin;
  const std::vector<float>& m_vals;
  int m_anchorType;
  std::vector<bool>& m_ptsFlag;
  std::vector<float>& m_smoothVals;
  bool m_isSize = false;
  double m_sizeRatio = 0.0;
  double m_minSize = 0.0;
  double m_scaleFactor = 0.0;
  double m_percentGrowth = 0.0;
  double m_logPercentGrowth = 0.0;
  double m_maxSlope = 0.0;
};

}  // namespace uvo
