#pragma once
// Makes uvo::Pt3d a two-dimensional Boost.Geometry point: x and y take part
// in the geometry, z is carried along. Every file of the kernel that hands
// Pt3d to Boost.Geometry includes this one header, so the registration is
// the same everywhere.

#include <boost/geometry/core/cs.hpp>
#include <boost/geometry/geometries/register/point.hpp>

#include "geom/primitives/Pt3.h"

BOOST_GEOMETRY_REGISTER_POINT_2D(uvo::Pt3d, double, boost::geometry::cs::cartesian, x, y)
