#pragma once
// Geometry primitives: the process-wide xy tolerance and the small
// computations everything else builds on. Every 2D operation reads x and y
// only and ignores z. The exact comparisons (< against <=), return codes and
// tolerances are relied on by callers throughout the program.
//
// All tolerances are absolute lengths unless a function says otherwise.

#include <cstddef>
#include <vector>

#include "geom/primitives/Pt3.h"  // points are passed and returned by value

namespace uvo {

template <typename T>
class Pt2;

// ---- tolerance ----------------------------------------------------------

// The process-wide xy tolerance. The first call in the process stores
// `value` whatever `set` is; when `set` is true the stored value becomes
// `value`. Returns the stored value. Not synchronised: callers that change
// it for one operation restore the old value themselves.
double gmTolerance(bool set = false, double value = 1e-9);

// 1e-9 times the xy diagonal of the box, at least 1e-9.
double gmToleranceForBox(const Pt3d& mn, const Pt3d& mx);

// ---- equality and distance ----------------------------------------------

// With dx, dy the absolute differences: false when either exceeds the
// tolerance, otherwise whether sqrt(dx^2 + dy^2) <= tolerance.
bool gmEqualWithTolerance(double x1, double y1, double x2, double y2);
bool gmEqualWithTolerance(double x1, double y1, double x2, double y2, double tol);
bool gmEqualWithTolerance(const Pt3d& p1, const Pt3d& p2, double tol);

// Box test: each of |dx|, |dy|, |dz| at most the tolerance.
bool gmEqualWithTolerance3D(const Pt3d& p1, const Pt3d& p2, double tol);
bool gmEqualWithTolerance3D(double x1, double y1, double z1, double x2, double y2, double z2);

double gmDistance2D(const Pt3d& p1, const Pt3d& p2);
double gmDistance2D(double x1, double y1, double x2, double y2);
double gmDistanceSquared2D(const Pt3d& p1, const Pt3d& p2);

// ---- boxes and summaries --------------------------------------------------

void gmGrowBox3D(const Pt3d& p, Pt3d& mn, Pt3d& mx);
void gmGrowBox2D(const Pt3d& p, Pt3d& mn, Pt3d& mx);
// Both corners (0, 0, 0) for an empty vector (a failed check is logged).
void gmBoundingBox3D(const std::vector<Pt3d>& pts, Pt3d& mn, Pt3d& mx);
// (0, 0, 0) for an empty vector.
Pt3d gmMeanPoint(const std::vector<Pt3d>& pts);
// (smallest z + largest z) / 2; 0 for an empty vector.
double gmMidRangeZ(const std::vector<Pt3d>& pts);

// ---- polygons (closed implicitly: the last vertex joins the first) -------

// Signed area; positive for a counterclockwise polygon.
double gmPolygonArea(const Pt3d* pts, std::size_t count);
// Area centroid (z = 0); (0, 0, 0) for an empty vector, and the mean point
// when the points enclose no area.
Pt3d gmAreaCentroid(const std::vector<Pt3d>& pts);

// 1 inside, 0 on the boundary (within tol), -1 outside; -1 for a null
// vertex pointer or a count of 0.
int gmPointInPolygon(const Pt3d* v, std::size_t n, double x, double y, double tol);
int gmPointInPolygon(const Pt2<int>* v, std::size_t n, double x, double y, double tol);
// One edge (xk, yk)-(xn, yn) of that test's crossing count: false when (x, y)
// lies on the edge (within tol); otherwise the edge's crossing, if any, is
// added to `right` or `left`. The point is inside when both counts end odd.
bool gmCountEdgeCrossing(double x, double y, double tol, double xk, double yk, double xn, double yn,
                         int& right, int& left);
// The same with the global tolerance.
int gmPointInPolygonDefaultTol(const Pt3d* v, std::size_t n, double x, double y);
int gmPointInPolygonDefaultTol(const std::vector<Pt3d>& v, const Pt3d& p);
int gmPointInPolygonDefaultTol(const Pt2<int>* v, std::size_t n, int x, int y);

// Indices of all points ordered counterclockwise around their mean, from
// `start` (or from the smallest angle when `start` is not an index).
void gmSortAroundCenter(const std::vector<Pt3d>& pts, std::vector<int>& idx, int start);

// ---- angles and turns -----------------------------------------------------

double gmDeterminant2x2(double a, double b, double c, double d);
// p3 strictly left of the directed line p1 -> p2; no tolerance.
bool gmIsLeftOf(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3);
// Counterclockwise angle from vector 1 to vector 2 in [0, 2pi); 0 when
// either vector has zero length.
double gmCcwAngle2D(double dx1, double dy1, double dx2, double dy2);
// Counterclockwise angle at p2 from the ray towards p1 to the ray towards p3.
double gmCcwAngleAtVertex(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3);
// Angle in [0, pi] between the directions p1->p2 and p2->p3; pi when a
// direction has zero length.
double gmDeflectionAngle(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3);

// Results of gmClassifyTurn.
enum GmTurn : int { GM_TURN_LEFT = 0, GM_TURN_RIGHT = 1, GM_TURN_STRAIGHT = 2, GM_TURN_BACK = 3 };
// Turn at p2 going p1 -> p2 -> p3; `tol` bounds the sine of the turn angle.
int gmClassifyTurn(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double tol);

// ---- points against lines, segments, triangles ---------------------------

bool gmPointOnLine(const Pt3d& p1, const Pt3d& p2, double x, double y, double tol);
bool gmPointOnSegment(const Pt3d& p1, const Pt3d& p2, double x, double y, double tol);
// True when (x, y) is on the line p1-p2 or on the side of p3. `dist` (may be
// null) receives the distance from the line, negative on the side of p3.
// A degenerate line or p3 on the line leave `dist` untouched.
bool gmSameSideOfLine(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double x, double y,
                      double tol, double* dist = nullptr);
bool gmThreePointsCollinear(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double tol);
// Inside, or within tol of the boundary; either orientation.
bool gmTriangleContains(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double x, double y,
                        double tol);

// ---- segments -------------------------------------------------------------

// True when segments a and b meet. Parallel (and overlapping collinear)
// segments never do. Every output may be null.
bool gmSegmentIntersection(const Pt3d& a1, const Pt3d& a2, const Pt3d& b1, const Pt3d& b2,
                           double* x, double* y, double* zOnA, double* zOnB, double tol);
// True when the segments cross or touch, with a fixed slack of 1e-6.
bool gmSegmentsMeet(const Pt3d& a1, const Pt3d& a2, const Pt3d& b1, const Pt3d& b2);

// ---- circles --------------------------------------------------------------

// Circle through three points. False when |twice the signed area| < tol (the
// outputs are then computed with that divisor replaced by tol). All three
// outputs are always written.
bool gmCircleThroughPoints(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double& xc, double& yc,
                           double& r2, double tol);

// Results of gmCircumcircleTest.
enum GmCircumcircle : int {
  GM_CIRCLE_DEGENERATE = -1,
  GM_CIRCLE_INSIDE = 0,
  GM_CIRCLE_OUTSIDE = 1,
  GM_CIRCLE_ON = 2
};
// `pt` against the circumcircle of tri[0], tri[1], tri[2] (global tolerance).
int gmCircumcircleTest(const Pt3d& pt, const Pt3d* tri);

// ---- planes and barycentric weights ---------------------------------------

// Unit normal (a, b, c) = (p2 - p1) x (p3 - p1) / |...| and
// d = -(a*p1.x + b*p1.y + c*p1.z). Zeros for collinear points.
void gmPlaneFromPoints(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double& a, double& b,
                       double& c, double& d);

// Coefficients of barycentric weights on the plane that drops the axis of
// the normal's largest component (0 x, 1 y, 2 z; ties drop the later axis).
// The origin becomes the componentwise minimum of the points when
// `computeOrigin` is true. Returns 0. A triangle whose projection has no
// area gives zero coefficients.
int gmLinearWeightsSetup(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, const Pt3d& normal,
                         Pt3d& origin, double coef[6], int& axis, bool computeOrigin);
// Weights of p1, p2, p3 in w.x, w.y, w.z (unclamped). Nothing is written for
// an axis outside 0 to 2. Returns 0.
int gmLinearWeights(const Pt3d& pt, const Pt3d& origin, const double coef[6], int axis, Pt3d& w);

}  // namespace uvo
