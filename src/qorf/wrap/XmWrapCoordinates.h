#pragma once
// The "Coordinates" group that records an object's coordinate system.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

namespace uvo {
class LaCoordinateSystem;
}

// Reads "Coordinates" below the group (version 2, or the old version 1
// description). False, with a default system in the output, on failure.
bool xfwReadCoordinateSystem(uvo::LaCoordinateSystem& system, hid_t group);
// Writes it as version 2; false on failure.
bool xfwWriteCoordinateSystem(const uvo::LaCoordinateSystem& system, hid_t group);
