#pragma once
// Plane helpers of the cell mapping: the region code of a point against a
// box and the clipping of a ring to a rectangle.

#include <cstddef>

#include "geom/primitives/Pt3.h"

// Sum of 1 (x below xlow), 2 (x above xhigh), 8 (y below ylow), 4 (y above
// yhigh).
int geoOutCode(double x, double y, double xlow, double xhigh, double ylow, double yhigh);

// Clips the ring (closed implicitly) to the rectangle into a new array made
// with malloc, which the caller frees with free; an array already in `out`
// is freed first. A ring wholly outside gives a null array and count 0; the
// clipped ring's signed area is the area of the ring inside the rectangle.
void geoClipPolygonToRect(const uvo::Pt3d* ring, std::size_t count, uvo::Pt3d** out,
                          std::size_t* outCount, double xhigh, double xlow, double yhigh,
                          double ylow);
