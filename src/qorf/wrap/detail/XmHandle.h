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

// The wrappers' own reads check what the file library's readers check before an H5Dread into
// a caller's buffer: a stored type that converts element by element and a chunk index whose
// entries can be right. A damaged file then gives a failed status instead of garbage or a read
// past the buffer.

// Integer or float arrays (a_Class H5T_NO_CLASS: either) and fixed strings.
inline bool IsReadableDataset(hid_t dset, H5T_class_t a_Class) {
  return xfpIsReadableDataset(dset, a_Class);
}

// Variable-length strings.
inline bool IsReadableVlenStrings(hid_t dset) {
  Type type(H5Dget_type(dset));
  return type.ok() && H5Tget_class(type.get()) == H5T_STRING &&
         H5Tis_variable_str(type.get()) > 0 && xfpAreChunksSound(dset, 0, nullptr, nullptr, 64);
}

// Variable-length sequences of a compound whose members are all numbers.
inline bool IsReadableVlenOfNumbers(hid_t dset) {
  Type type(H5Dget_type(dset));
  if (!type.ok() || H5Tget_class(type.get()) != H5T_VLEN) return false;
  Type base(H5Tget_super(type.get()));
  if (!base.ok() || H5Tget_class(base.get()) != H5T_COMPOUND) return false;
  const int members = H5Tget_nmembers(base.get());
  const size_t size = H5Tget_size(base.get());
  if (members < 1) return false;
  for (int i = 0; i < members; ++i) {
    Type member(H5Tget_member_type(base.get(), static_cast<unsigned>(i)));
    if (!xfpIsReadableType(member.get(), H5T_NO_CLASS)) return false;
    const size_t offset = H5Tget_member_offset(base.get(), static_cast<unsigned>(i));
    if (offset + H5Tget_size(member.get()) > size) return false;
  }
  return xfpAreChunksSound(dset, 0, nullptr, nullptr, 64);
}

// Opaque bytes of the given element size.
inline bool IsReadableOpaque(hid_t dset, size_t elementSize) {
  Type type(H5Dget_type(dset));
  return type.ok() && H5Tget_class(type.get()) == H5T_OPAQUE &&
         H5Tget_size(type.get()) == elementSize && xfpAreChunksSound(dset, 0, nullptr, nullptr, 64);
}

}  // namespace uvo::xmdetail
