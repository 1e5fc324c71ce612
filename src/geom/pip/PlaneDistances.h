#pragma once
// Planar distances from a point to a segment or a line, used by the boundary
// classifiers and the boundary triangle peeling.

#include "core/objects/Pt3Fwd.h"

// Distance from (x, y) to the nearest point of the segment p1-p2 (the
// projection clamped to the segment); a segment not longer than `tol`
// counts as its first end.
double gnDistanceToSegment(const uvo::Pt3d& p1, const uvo::Pt3d& p2, double x, double y,
                           double tol);

// The same with the global tolerance gmTolerance().
double geoDistanceToSegment(const uvo::Pt3d& p1, const uvo::Pt3d& p2, double x, double y);

// Signed perpendicular distance from (x, y) to the line through a and b,
// positive left of a -> b; the distance to a when a and b are not farther
// apart than `tol`.
double geoSignedDistanceToLine(const uvo::Pt3d& a, const uvo::Pt3d& b, double x, double y,
                               double tol);
