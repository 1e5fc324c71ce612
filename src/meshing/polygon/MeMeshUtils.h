#pragma once
// Smoothing of a value given at the points of a TIN so that it changes
// gently between neighbouring points: element sizes limited by a size ratio
// (with a floor at a minimum size) and elevations limited by a slope. Values
// are one float per TIN point, in TIN point order.
//
// Anchor 0 keeps the smallest values and limits their neighbours from above
// (sweeping upwards); anchor 1 keeps the largest and limits from below;
// any other anchor limits nothing (sizes still get the minimum size).
// Only flagged points pass limits on; an empty flag list flags all points.
//
// Neither call returns a status: a rejected call leaves the output empty, a
// sweep that meets an impossible limit stops and leaves the values reached
// so far. Both log the failed condition.

#include <vector>

#include "geom/primitives/Bshp.h"

namespace uvo {

class TrTin;

namespace MeMeshUtils {

// a_sizeRatio in (0, 1) lets sizes grow away from small ones; 1 allows no
// growth (connected points take the anchored size).
void SmoothSizeFunction(BSHP<TrTin> a_tin, const std::vector<float>& a_sizes, double a_sizeRatio,
                        double a_minSize, int a_anchorType, std::vector<bool> a_ptsFlag,
                        std::vector<float>& a_smoothSize);

// a_maxSlope: largest rise per unit of horizontal (xy) length.
void SmoothElevBySlope(BSHP<TrTin> a_tin, const std::vector<float>& a_elevs, double a_maxSlope,
                       int a_anchorType, std::vector<bool> a_ptsFlag,
                       std::vector<float>& a_smoothElevs);

}  // namespace MeMeshUtils
}  // namespace uvo
