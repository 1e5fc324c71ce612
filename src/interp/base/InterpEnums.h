#pragma once
// Enumerations of the interpolation option records and their readers. The
// values are what the option text stores, so they never change.

#include <iosfwd>

#include "geom/interp/InterpIdw.h"  // InterpIdw::NodalFuncEnum has a reader here too

namespace uvo {

enum InterpMethodEnum : int {
  INTERP_METHOD_LINEAR = 0,
  INTERP_METHOD_IDW = 1,
  INTERP_METHOD_NATURAL = 2
};

enum InTruncateEnum : int {
  IN_TRUNCATE_DATASET_MINMAX = 0,  // to the min and max of the source dataset
  IN_TRUNCATE_SPECIFIED_RANGE = 1  // to the record's Min and Max
};

// Points used to compute the nodal function coefficients.
enum InCoeffPointsEnum : int { IN_COEFF_NEAREST = 0, IN_COEFF_ALL = 1 };

// Points used for the interpolation weights.
enum InWeightPointsEnum : int { IN_WEIGHT_NEAREST = 0, IN_WEIGHT_ALL = 1 };

enum InNnNodalFuncEnum : int { IN_NN_CONSTANT = 0, IN_NN_GRADIENT_PLANE = 1, IN_NN_QUADRATIC = 2 };

// Points the natural neighbour nodal functions are computed from.
enum InNnNodalPointsEnum : int {
  IN_NN_NATURAL_NEIGHBOURS = 0,
  IN_NN_CLOSEST = 1,  // the record's fromClosestCount closest points
  IN_NN_ALL = 2
};

// Read one integer (C locale) into the enumeration. When the read fails the
// stream stays failed and the value unchanged; a number outside the
// enumeration (negative ones included) throws std::out_of_range
// "Invalid value for type <name>" and leaves the value unchanged.
// Option-record members of these types read through these (found by ADL).
std::istream& inReadEnum(std::istream& is, InterpMethodEnum& value);
std::istream& inReadEnum(std::istream& is, InTruncateEnum& value);
std::istream& inReadEnum(std::istream& is, InterpIdw::NodalFuncEnum& value);
std::istream& inReadEnum(std::istream& is, InCoeffPointsEnum& value);
std::istream& inReadEnum(std::istream& is, InWeightPointsEnum& value);
std::istream& inReadEnum(std::istream& is, InNnNodalFuncEnum& value);
std::istream& inReadEnum(std::istream& is, InNnNodalPointsEnum& value);

}  // namespace uvo
