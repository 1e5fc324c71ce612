#pragma once
// Scoped HDF5 ids for the wrappers' own HDF5 calls: the library's handles.

#include <hdf5.h>

#include "qorf/lib/detail/QorfDsetHandles.h"

namespace uvo::xmdetail {

using qorf::detail::Dataset;
using qorf::detail::PropList;
using qorf::detail::Space;
using qorf::detail::Type;

// Opens a dataset without HDF5's error printing; negative when missing.
inline hid_t OpenDatasetQuiet(hid_t group, const char* name) {
  qorf::detail::QuietErrors quiet;
  return H5Dopen2(group, name, H5P_DEFAULT);
}

}  // namespace uvo::xmdetail
