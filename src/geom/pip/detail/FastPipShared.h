#pragma once
// Helpers shared by the classifier's build, query and crossing code.

namespace fastpip {

// The largest single-precision float kept in a double: the "no value yet"
// of boxes and distances.
inline constexpr double kBig = 3.4028234663852886e38;

// Truncation toward zero that stays defined for huge values; NaN gives 0.
int TruncIndex(double v);

// Whether an edge with end heights y1, y2 crosses the horizontal line at y:
// an end within tol of the line counts only when the other end lies below
// it, so a vertex on the line counts once where the boundary passes and 0
// or 2 times where it only touches; a horizontal edge on the line never.
bool CrossesRay(double y1, double y2, double y, double tol);

// The end-point part of that rule, for an edge already known to meet the
// line: true unless an end within tol of the line disqualifies it.
bool EndRuleCrosses(double y1, double y2, double y, double tol);

}  // namespace fastpip
