#include "geom/primitives/geoms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "geom/primitives/GmCheck.h"
#include "geom/primitives/Pt2.h"

namespace uvo {

namespace {

constexpr double kGeomsPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Signed distance of (x, y) from the directed line p -> q, positive on the
// left. False when the line is degenerate (length at most tol).
bool SignedLineDistance(const Pt3d& p, const Pt3d& q, double x, double y, double tol,
                        double& dist) {
  const double len = gmDistance2D(p, q);
  if (len <= tol) return false;
  const double nx = -(q.y - p.y) / len;
  const double ny = (q.x - p.x) / len;
  const double c = -(nx * p.x + ny * p.y);
  dist = nx * x + ny * y + c;
  return true;
}

template <typename P>
int PointInPolygonT(const P* v, std::size_t n, double x, double y, double tol) {
  if (!v || n == 0) return -1;
  int right = 0, left = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t next = k + 1 < n ? k + 1 : 0;
    // Integer coordinates convert exactly, and so does their difference.
    if (!gmCountEdgeCrossing(x, y, tol, v[k].x, v[k].y, v[next].x, v[next].y, right, left)) {
      return 0;
    }
  }
  return (right % 2 == 1 && left % 2 == 1) ? 1 : -1;
}

}  // namespace

bool gmCountEdgeCrossing(double x, double y, double tol, double xk, double yk, double xn, double yn,
                         int& right, int& left) {
  const bool nearK = std::fabs(yk - y) <= tol;
  const bool nearN = std::fabs(yn - y) <= tol;
  if (nearK && nearN) {
    if ((xk <= x && x <= xn) || (xn <= x && x <= xk)) return false;
  } else if (nearK) {
    if (std::fabs(xk - x) <= tol) return false;
    if (yk < yn) {
      if (xk - x > 0)
        ++right;
      else
        ++left;
    }
  } else if (nearN) {
    if (std::fabs(xn - x) <= tol) return false;
    if (yn < yk) {
      if (xn - x > 0)
        ++right;
      else
        ++left;
    }
  } else if ((yk < y && y < yn) || (yn < y && y < yk)) {
    const double d = xk + (xn - xk) * (y - yk) / (yn - yk) - x;
    if (std::fabs(d) <= tol) return false;
    if (d > 0)
      ++right;
    else
      ++left;
  }
  return true;
}

double gmTolerance(bool set, double value) {
  // The first call's value is the start value, whatever the flag.
  static double tolerance = value;
  if (set) tolerance = value;
  return tolerance;
}

double gmToleranceForBox(const Pt3d& mn, const Pt3d& mx) {
  const double tol = 1e-9 * gmDistance2D(mn, mx);
  return tol < 1e-9 ? 1e-9 : tol;
}

bool gmEqualWithTolerance(double x1, double y1, double x2, double y2) {
  return gmEqualWithTolerance(x1, y1, x2, y2, gmTolerance());
}

bool gmEqualWithTolerance(double x1, double y1, double x2, double y2, double tol) {
  const double dx = std::fabs(x1 - x2);
  if (dx > tol) return false;
  const double dy = std::fabs(y1 - y2);
  if (dy > tol) return false;
  return std::sqrt(dx * dx + dy * dy) <= tol;
}

bool gmEqualWithTolerance(const Pt3d& p1, const Pt3d& p2, double tol) {
  return gmEqualWithTolerance(p1.x, p1.y, p2.x, p2.y, tol);
}

bool gmEqualWithTolerance3D(const Pt3d& p1, const Pt3d& p2, double tol) {
  return std::fabs(p1.x - p2.x) <= tol && std::fabs(p1.y - p2.y) <= tol &&
         std::fabs(p1.z - p2.z) <= tol;
}

bool gmEqualWithTolerance3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return gmEqualWithTolerance3D(Pt3d(x1, y1, z1), Pt3d(x2, y2, z2), gmTolerance());
}

double gmDistance2D(const Pt3d& p1, const Pt3d& p2) { return gmDistance2D(p1.x, p1.y, p2.x, p2.y); }

double gmDistance2D(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

double gmDistanceSquared2D(const Pt3d& p1, const Pt3d& p2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  return dx * dx + dy * dy;
}

void gmGrowBox3D(const Pt3d& p, Pt3d& mn, Pt3d& mx) {
  mn.x = std::min(mn.x, p.x);
  mn.y = std::min(mn.y, p.y);
  mn.z = std::min(mn.z, p.z);
  mx.x = std::max(mx.x, p.x);
  mx.y = std::max(mx.y, p.y);
  mx.z = std::max(mx.z, p.z);
}

void gmGrowBox2D(const Pt3d& p, Pt3d& mn, Pt3d& mx) {
  mn.x = std::min(mn.x, p.x);
  mn.y = std::min(mn.y, p.y);
  mx.x = std::max(mx.x, p.x);
  mx.y = std::max(mx.y, p.y);
}

void gmBoundingBox3D(const std::vector<Pt3d>& pts, Pt3d& mn, Pt3d& mx) {
  mn = Pt3d();
  mx = Pt3d();
  GM_CHECK_VOID(!pts.empty());
  mn = mx = pts[0];
  for (const Pt3d& p : pts) gmGrowBox3D(p, mn, mx);
}

Pt3d gmMeanPoint(const std::vector<Pt3d>& pts) {
  if (pts.empty()) return Pt3d();
  Pt3d sum;
  for (const Pt3d& p : pts) sum += p;
  return sum / static_cast<double>(pts.size());
}

double gmMidRangeZ(const std::vector<Pt3d>& pts) {
  if (pts.empty()) return 0.0;
  double lo = DBL_MAX, hi = -DBL_MAX;
  for (const Pt3d& p : pts) {
    lo = std::min(lo, p.z);
    hi = std::max(hi, p.z);
  }
  return (lo + hi) / 2.0;
}

double gmPolygonArea(const Pt3d* pts, std::size_t count) {
  if (!pts || count == 0) return 0.0;
  // Sum relative to the first point: far from the origin (projected
  // coordinates in the millions) the raw cross products cancel and a small
  // loop's area is lost to rounding.
  const double x0 = pts[0].x, y0 = pts[0].y;
  double sum = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const Pt3d& a = pts[i];
    const Pt3d& b = pts[i + 1 < count ? i + 1 : 0];
    sum += (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
  }
  return sum / 2.0;
}

Pt3d gmAreaCentroid(const std::vector<Pt3d>& pts) {
  if (pts.empty()) return Pt3d();
  double xmin = pts[0].x, xmax = pts[0].x, ymin = pts[0].y, ymax = pts[0].y;
  for (const Pt3d& p : pts) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  // Relative to the box centre, for accuracy far from the origin.
  const double cx = (xmin + xmax) / 2.0, cy = (ymin + ymax) / 2.0;
  const std::size_t n = pts.size();
  double a = 0.0, sx = 0.0, sy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = i + 1 < n ? i + 1 : 0;
    const double xi = pts[i].x - cx, yi = pts[i].y - cy;
    const double xj = pts[j].x - cx, yj = pts[j].y - cy;
    const double ai = xi * yj - xj * yi;
    a += ai;
    sx += (xi + xj) * ai;
    sy += (yi + yj) * ai;
  }
  const double m = 6.0 * (a / 2.0);
  if (m == 0.0) {
    // No enclosed area: the centroid is undefined; the mean point is the
    // nearest meaningful answer.
    const Pt3d mean = gmMeanPoint(pts);
    return Pt3d(mean.x, mean.y, 0.0);
  }
  return Pt3d(sx / m + cx, sy / m + cy, 0.0);
}

double gmDeterminant2x2(double a, double b, double c, double d) { return a * d - b * c; }

bool gmIsLeftOf(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3) {
  return ((p2.x - p1.x) * (p3.y - p1.y) - (p2.y - p1.y) * (p3.x - p1.x)) / 2.0 > 0.0;
}

double gmCcwAngle2D(double dx1, double dy1, double dx2, double dy2) {
  const double len1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
  const double len2 = std::sqrt(dx2 * dx2 + dy2 * dy2);
  if (len1 == 0.0 || len2 == 0.0) return 0.0;
  const double cosine = std::clamp((dx1 * dx2 + dy1 * dy2) / (len1 * len2), -1.0, 1.0);
  const double angle = std::acos(cosine);
  if (angle != 0.0 && dx1 * dy2 - dy1 * dx2 < 0.0) return kTwoPi - angle;
  return angle;
}

double gmCcwAngleAtVertex(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3) {
  return gmCcwAngle2D(p1.x - p2.x, p1.y - p2.y, p3.x - p2.x, p3.y - p2.y);
}

double gmDeflectionAngle(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3) {
  const double ux = p2.x - p1.x, uy = p2.y - p1.y;
  const double wx = p3.x - p2.x, wy = p3.y - p2.y;
  const double f = std::sqrt(ux * ux + uy * uy) * std::sqrt(wx * wx + wy * wy);
  if (!(f > 0.0)) return kGeomsPi;
  double q = (ux * wx + uy * wy) / f;
  if (q >= 1.0) q = 1.0;
  if (!(q >= -1.0)) q = -1.0;
  return std::acos(q);
}

int gmClassifyTurn(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double tol) {
  const double ax = p1.x - p2.x, ay = p1.y - p2.y;
  const double bx = p3.x - p2.x, by = p3.y - p2.y;
  const double f = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
  // A coinciding point has no direction: it turns back.
  if (f == 0.0) return GM_TURN_BACK;
  const double s = (ay * bx - ax * by) / f;
  if (s > tol) return GM_TURN_LEFT;
  if (s < -tol) return GM_TURN_RIGHT;
  const double c = (ax * bx + ay * by) / f;
  return c < 0.0 ? GM_TURN_STRAIGHT : GM_TURN_BACK;
}

bool gmPointOnLine(const Pt3d& p1, const Pt3d& p2, double x, double y, double tol) {
  double d;
  if (!SignedLineDistance(p1, p2, x, y, tol, d)) {
    return gmEqualWithTolerance(p1.x, p1.y, x, y, gmTolerance());
  }
  return std::fabs(d) <= tol;
}

bool gmPointOnSegment(const Pt3d& p1, const Pt3d& p2, double x, double y, double tol) {
  if (x < std::min(p1.x, p2.x) - tol || x > std::max(p1.x, p2.x) + tol) return false;
  if (y < std::min(p1.y, p2.y) - tol || y > std::max(p1.y, p2.y) + tol) return false;
  return gmPointOnLine(p1, p2, x, y, tol);
}

bool gmSameSideOfLine(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double x, double y,
                      double tol, double* dist) {
  double dq;
  if (!SignedLineDistance(p1, p2, x, y, tol, dq)) {
    return gmEqualWithTolerance(p1.x, p1.y, x, y, gmTolerance());
  }
  double d3 = 0.0;
  SignedLineDistance(p1, p2, p3.x, p3.y, tol, d3);
  if (std::fabs(d3) <= tol) return false;
  if (std::fabs(dq) <= tol) {
    if (dist) *dist = dq * d3 >= 0.0 ? -std::fabs(dq) : std::fabs(dq);
    return true;
  }
  if ((dq < 0.0 && d3 < 0.0) || (dq > 0.0 && d3 > 0.0)) {
    if (dist) *dist = -std::fabs(dq);
    return true;
  }
  if (dist) *dist = std::fabs(dq);
  return false;
}

bool gmThreePointsCollinear(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double tol) {
  return gmPointOnLine(p1, p2, p3.x, p3.y, tol) || gmPointOnLine(p2, p3, p1.x, p1.y, tol) ||
         gmPointOnLine(p3, p1, p2.x, p2.y, tol);
}

bool gmTriangleContains(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double x, double y,
                        double tol) {
  return gmSameSideOfLine(p1, p2, p3, x, y, tol) && gmSameSideOfLine(p2, p3, p1, x, y, tol) &&
         gmSameSideOfLine(p3, p1, p2, x, y, tol);
}

bool gmSegmentIntersection(const Pt3d& a1, const Pt3d& a2, const Pt3d& b1, const Pt3d& b2,
                           double* x, double* y, double* zOnA, double* zOnB, double tol) {
  if (std::min(a1.x, a2.x) - std::max(b1.x, b2.x) > tol) return false;
  if (std::min(b1.x, b2.x) - std::max(a1.x, a2.x) > tol) return false;
  if (std::min(a1.y, a2.y) - std::max(b1.y, b2.y) > tol) return false;
  if (std::min(b1.y, b2.y) - std::max(a1.y, a2.y) > tol) return false;

  const Pt3d da = a2 - a1, db = b2 - b1;
  const double den = db.y * da.x - db.x * da.y;
  if (std::fabs(den) <= tol) return false;

  bool clamped = false;
  double ta = ((a1.y - b1.y) * db.x + (b1.x - a1.x) * db.y) / den;
  if (ta < 0.0) {
    ta = 0.0;
    clamped = true;
  } else if (ta > 1.0) {
    ta = 1.0;
    clamped = true;
  }
  double tb = std::fabs(db.x) > std::fabs(db.y) ? (ta * da.x + a1.x - b1.x) / db.x
                                                : (ta * da.y + a1.y - b1.y) / db.y;
  if (tb < 0.0) {
    tb = 0.0;
    clamped = true;
  } else if (tb > 1.0) {
    tb = 1.0;
    clamped = true;
  }

  const Pt3d pa = a1 + da * ta;
  const Pt3d pb = b1 + db * tb;
  if (clamped && !gmEqualWithTolerance(pa, pb, tol)) return false;

  const double half = tol / 2.0;
  const bool onBoth =
      gmThreePointsCollinear(a1, a2, pa, half) && gmThreePointsCollinear(b1, b2, pa, half);
  if (x) *x = onBoth ? pa.x : pb.x;
  if (y) *y = onBoth ? pa.y : pb.y;
  if (zOnA) *zOnA = pa.z;
  if (zOnB) *zOnB = pb.z;
  return true;
}

bool gmSegmentsMeet(const Pt3d& a1, const Pt3d& a2, const Pt3d& b1, const Pt3d& b2) {
  constexpr double e = 1e-6;
  if (std::min(a1.x, a2.x) - std::max(b1.x, b2.x) > e) return false;
  if (std::min(b1.x, b2.x) - std::max(a1.x, a2.x) > e) return false;
  if (std::min(a1.y, a2.y) - std::max(b1.y, b2.y) > e) return false;
  if (std::min(b1.y, b2.y) - std::max(a1.y, a2.y) > e) return false;
  const double vax = a2.x - a1.x, vay = a2.y - a1.y;
  const double vbx = b2.x - b1.x, vby = b2.y - b1.y;
  const double c = vay * vbx - vax * vby;
  if (c == 0.0) return false;
  const double s = ((b1.y - a1.y) * vax + (a1.x - b1.x) * vay) / c;
  if (-s > e || s - 1.0 > e) return false;
  const double t = ((b1.x - a1.x) * vby + (a1.y - b1.y) * vbx) / c;
  if (-1.0 - t > e || t > e) return false;
  return true;
}

bool gmCircleThroughPoints(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double& xc, double& yc,
                           double& r2, double tol) {
  const double e = ((p1.x + p2.x) * (p1.x - p2.x) + (p1.y + p2.y) * (p1.y - p2.y)) / 2.0;
  const double f = ((p3.x + p2.x) * (p3.x - p2.x) + (p3.y + p2.y) * (p3.y - p2.y)) / 2.0;
  double den = (p3.y - p2.y) * (p1.x - p2.x) - (p3.x - p2.x) * (p1.y - p2.y);
  bool ok = true;
  if (std::fabs(den) < tol) {
    ok = false;
    den = tol;
  }
  xc = ((p3.y - p2.y) * e - f * (p1.y - p2.y)) / den;
  yc = (f * (p1.x - p2.x) - (p3.x - p2.x) * e) / den;
  r2 = (p1.x - xc) * (p1.x - xc) + (p1.y - yc) * (p1.y - yc);
  return ok;
}

int gmCircumcircleTest(const Pt3d& pt, const Pt3d* tri) {
  const double g = gmTolerance();
  double xc, yc, r2;
  if (!gmCircleThroughPoints(tri[0], tri[1], tri[2], xc, yc, r2, g)) {
    return GM_CIRCLE_DEGENERATE;
  }
  const double r = gmDistance2D(tri[0].x, tri[0].y, xc, yc);
  const double d = gmDistance2D(pt.x, pt.y, xc, yc);
  if (std::fabs(r - d) <= g) return GM_CIRCLE_ON;
  if (r - d > g) return GM_CIRCLE_INSIDE;
  return GM_CIRCLE_OUTSIDE;
}

void gmPlaneFromPoints(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, double& a, double& b,
                       double& c, double& d) {
  const Pt3d u = p2 - p1, v = p3 - p1;
  const double nx = u.y * v.z - u.z * v.y;
  const double ny = u.z * v.x - u.x * v.z;
  const double nz = u.x * v.y - u.y * v.x;
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (len == 0.0) {
    // Collinear points span no plane.
    a = b = c = d = 0.0;
    return;
  }
  a = nx / len;
  b = ny / len;
  c = nz / len;
  d = -(a * p1.x + b * p1.y + c * p1.z);
}

namespace {

// The two kept local coordinates of p for a dropped axis, from the origin.
inline void KeptCoordinates(const Pt3d& p, const Pt3d& o, int axis, double& s, double& t) {
  switch (axis) {
    case 0:
      s = p.y - o.y;
      t = p.z - o.z;
      break;
    case 1:
      s = p.z - o.z;
      t = p.x - o.x;
      break;
    default:
      s = p.x - o.x;
      t = p.y - o.y;
      break;
  }
}

}  // namespace

int gmLinearWeightsSetup(const Pt3d& p1, const Pt3d& p2, const Pt3d& p3, const Pt3d& normal,
                         Pt3d& origin, double coef[6], int& axis, bool computeOrigin) {
  const double ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  if (ax > ay && ax > az)
    axis = 0;
  else if (ay > az)
    axis = 1;
  else
    axis = 2;
  if (computeOrigin) {
    origin = Pt3d(std::min({p1.x, p2.x, p3.x}), std::min({p1.y, p2.y, p3.y}),
                  std::min({p1.z, p2.z, p3.z}));
  }
  double s1, t1, s2, t2, s3, t3;
  KeptCoordinates(p1, origin, axis, s1, t1);
  KeptCoordinates(p2, origin, axis, s2, t2);
  KeptCoordinates(p3, origin, axis, s3, t3);
  const double den = (t1 - t3) * (s2 - s3) - (t2 - t3) * (s1 - s3);
  if (den == 0.0) {
    // A triangle without area in its plane has no barycentric weights.
    for (int i = 0; i < 6; ++i) coef[i] = 0.0;
    return 0;
  }
  coef[0] = (t3 - t2) / den;
  coef[1] = (s2 - s3) / den;
  coef[2] = (s3 * t2 - t3 * s2) / den;
  coef[3] = (t1 - t3) / den;
  coef[4] = (s3 - s1) / den;
  coef[5] = (t3 * s1 - s3 * t1) / den;
  return 0;
}

int gmLinearWeights(const Pt3d& pt, const Pt3d& origin, const double coef[6], int axis, Pt3d& w) {
  if (axis < 0 || axis > 2) return 0;
  double s, t;
  KeptCoordinates(pt, origin, axis, s, t);
  w.x = coef[0] * s + coef[1] * t + coef[2];
  w.y = coef[3] * s + coef[4] * t + coef[5];
  w.z = 1.0 - w.x - w.y;
  return 0;
}

int gmPointInPolygon(const Pt3d* v, std::size_t n, double x, double y, double tol) {
  return PointInPolygonT(v, n, x, y, tol);
}

int gmPointInPolygon(const Pt2<int>* v, std::size_t n, double x, double y, double tol) {
  return PointInPolygonT(v, n, x, y, tol);
}

int gmPointInPolygonDefaultTol(const Pt3d* v, std::size_t n, double x, double y) {
  return gmPointInPolygon(v, n, x, y, gmTolerance());
}

int gmPointInPolygonDefaultTol(const std::vector<Pt3d>& v, const Pt3d& p) {
  return gmPointInPolygon(v.empty() ? nullptr : v.data(), v.size(), p.x, p.y, gmTolerance());
}

int gmPointInPolygonDefaultTol(const Pt2<int>* v, std::size_t n, int x, int y) {
  return gmPointInPolygon(v, n, x, y, gmTolerance());
}

void gmSortAroundCenter(const std::vector<Pt3d>& pts, std::vector<int>& idx, int start) {
  idx.clear();
  if (pts.empty()) return;
  double mx = 0.0, my = 0.0;
  for (const Pt3d& p : pts) {
    mx += p.x;
    my += p.y;
  }
  mx /= static_cast<double>(pts.size());
  my /= static_cast<double>(pts.size());
  std::vector<std::pair<float, int>> angles;
  angles.reserve(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    angles.emplace_back(static_cast<float>(std::atan2(pts[i].y - my, pts[i].x - mx)),
                        static_cast<int>(i));
  }
  std::sort(angles.begin(), angles.end());
  std::size_t first = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (angles[i].second == start) {
      first = i;
      break;
    }
  }
  idx.resize(angles.size());
  for (std::size_t i = 0; i < angles.size(); ++i) {
    idx[i] = angles[(first + i) % angles.size()].second;
  }
}

}  // namespace uvo
