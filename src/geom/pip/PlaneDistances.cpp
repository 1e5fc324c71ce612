#include "geom/pip/PlaneDistances.h"

#include <cmath>

#include "geom/primitives/Pt3.h"
#include "geom/primitives/geoms.h"

double gnDistanceToSegment(const uvo::Pt3d& p1, const uvo::Pt3d& p2, double x, double y,
                           double tol) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double len2 = dx * dx + dy * dy;
  if (std::sqrt(len2) <= tol) return std::hypot(x - p1.x, y - p1.y);
  double t = ((x - p1.x) * dx + (y - p1.y) * dy) / len2;
  if (t < 0.0)
    t = 0.0;
  else if (t > 1.0)
    t = 1.0;
  return std::hypot(x - (p1.x + t * dx), y - (p1.y + t * dy));
}

double geoDistanceToSegment(const uvo::Pt3d& p1, const uvo::Pt3d& p2, double x, double y) {
  return gnDistanceToSegment(p1, p2, x, y, uvo::gmTolerance());
}

double geoSignedDistanceToLine(const uvo::Pt3d& a, const uvo::Pt3d& b, double x, double y,
                               double tol) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len <= tol) return std::hypot(x - a.x, y - a.y);
  return (dx * (y - a.y) - dy * (x - a.x)) / len;
}
