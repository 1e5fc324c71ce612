#pragma once
// Robust geometric predicates with adaptive exact arithmetic.
//
// Each predicate first evaluates its determinant in plain floating point and
// returns it when a forward error bound proves its sign right; only
// near-degenerate input falls through to the exact stages (Predicates.cpp).
// The sign of the result is always exact for finite input without overflow
// or underflow; its magnitude is an approximation of the determinant.
//
// Sign conventions:
//   orient2d(a, b, c) > 0  when a, b, c are in counterclockwise order
//                          (c strictly left of the directed line a -> b);
//                    < 0  clockwise (c strictly right); == 0 collinear.
//                    The value approximates twice the signed area of abc.
//   incircle(a, b, c, d) > 0  when d lies strictly inside the circle through
//                          a, b, c and a, b, c are counterclockwise;
//                    < 0  strictly outside; == 0 on the circle (or a, b, c
//                    collinear). For clockwise a, b, c the sign flips.
// Only x and y are read. A NaN coordinate gives a NaN or meaningless result:
// refuse such input before calling.

#include "geom/primitives/Pt3.h"  // point overloads

namespace uvo {

namespace predicates_detail {

// 2^-53: half an ulp of 1, the relative rounding error of one operation.
inline constexpr double kEpsilon = 1.1102230246251565404236316680908203125e-16;
inline constexpr double kCcwErrBoundA = (3.0 + 16.0 * kEpsilon) * kEpsilon;
inline constexpr double kIccErrBoundA = (10.0 + 96.0 * kEpsilon) * kEpsilon;

double orient2dAdapt(double ax, double ay, double bx, double by, double cx, double cy,
                     double detsum);
double incircleAdapt(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                     double dy, double permanent);

}  // namespace predicates_detail

inline double orient2d(double ax, double ay, double bx, double by, double cx, double cy) {
  const double detleft = (ax - cx) * (by - cy);
  const double detright = (ay - cy) * (bx - cx);
  const double det = detleft - detright;
  double detsum;
  if (detleft > 0.0) {
    if (detright <= 0.0) return det;
    detsum = detleft + detright;
  } else if (detleft < 0.0) {
    if (detright >= 0.0) return det;
    detsum = -detleft - detright;
  } else {
    return det;
  }
  const double errbound = predicates_detail::kCcwErrBoundA * detsum;
  if (det >= errbound || -det >= errbound) return det;
  return predicates_detail::orient2dAdapt(ax, ay, bx, by, cx, cy, detsum);
}

inline double incircle(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                       double dy) {
  const double adx = ax - dx, bdx = bx - dx, cdx = cx - dx;
  const double ady = ay - dy, bdy = by - dy, cdy = cy - dy;

  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double alift = adx * adx + ady * ady;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double blift = bdx * bdx + bdy * bdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double clift = cdx * cdx + cdy * cdy;

  const double det =
      alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double abs1 = bdxcdy < 0 ? -bdxcdy : bdxcdy;
  const double abs2 = cdxbdy < 0 ? -cdxbdy : cdxbdy;
  const double abs3 = cdxady < 0 ? -cdxady : cdxady;
  const double abs4 = adxcdy < 0 ? -adxcdy : adxcdy;
  const double abs5 = adxbdy < 0 ? -adxbdy : adxbdy;
  const double abs6 = bdxady < 0 ? -bdxady : bdxady;
  const double permanent = (abs1 + abs2) * alift + (abs3 + abs4) * blift + (abs5 + abs6) * clift;
  const double errbound = predicates_detail::kIccErrBoundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return predicates_detail::incircleAdapt(ax, ay, bx, by, cx, cy, dx, dy, permanent);
}

inline double orient2d(const Pt3d& a, const Pt3d& b, const Pt3d& c) {
  return orient2d(a.x, a.y, b.x, b.y, c.x, c.y);
}

inline double incircle(const Pt3d& a, const Pt3d& b, const Pt3d& c, const Pt3d& d) {
  return incircle(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// Exact sign of the determinants above: 1, -1 or 0.
inline int orient2dSign(const Pt3d& a, const Pt3d& b, const Pt3d& c) {
  const double d = orient2d(a, b, c);
  return (d > 0.0) - (d < 0.0);
}

inline int incircleSign(const Pt3d& a, const Pt3d& b, const Pt3d& c, const Pt3d& d) {
  const double v = incircle(a, b, c, d);
  return (v > 0.0) - (v < 0.0);
}

}  // namespace uvo
