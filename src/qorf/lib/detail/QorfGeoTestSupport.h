#pragma once
// Test support for the geometry groups of QORF files: an in-memory file per test, a look
// at how a dataset is stored, and the library's error messages.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"

namespace qorf::testing {

// Nothing reaches the disk; the file is closed when the test ends.
class MemFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    const std::string name = "qorf_geo_mem_" + std::to_string(++serial) + ".h5";
    ASSERT_GT(xfCreateInMemoryFile(name.c_str(), &file_), 0);
  }
  void TearDown() override {
    if (file_ >= 0) xfCloseFile(file_);
  }
  hid_t file_ = -1;
};

// How a dataset is stored.
struct StorageInfo {
  bool exists = false;
  bool chunked = false;
  std::vector<hsize_t> chunk;
  int deflate = -1;  // -1: no deflate filter
  std::vector<hsize_t> dims;
  std::vector<hsize_t> maxDims;
  H5T_class_t typeClass = H5T_NO_CLASS;
  size_t typeSize = 0;
  H5T_order_t order = H5T_ORDER_NONE;
};

inline StorageInfo Storage(hid_t a_Parent, const char* a_Path) {
  StorageInfo info;
  hid_t dset = H5Dopen2(a_Parent, a_Path, H5P_DEFAULT);
  if (dset < 0) return info;
  info.exists = true;
  hid_t plist = H5Dget_create_plist(dset);
  info.chunked = H5Pget_layout(plist) == H5D_CHUNKED;
  if (info.chunked) {
    info.chunk.resize(static_cast<size_t>(H5Pget_chunk(plist, 0, nullptr)));
    H5Pget_chunk(plist, static_cast<int>(info.chunk.size()), info.chunk.data());
  }
  for (int i = 0; i < H5Pget_nfilters(plist); ++i) {
    unsigned flags = 0, config = 0;
    unsigned values[4] = {0, 0, 0, 0};
    size_t numValues = 4;
    if (H5Pget_filter2(plist, static_cast<unsigned>(i), &flags, &numValues, values, 0, nullptr,
                       &config) == H5Z_FILTER_DEFLATE) {
      info.deflate = static_cast<int>(values[0]);
    }
  }
  H5Pclose(plist);
  hid_t space = H5Dget_space(dset);
  const int rank = H5Sget_simple_extent_ndims(space);
  info.dims.resize(static_cast<size_t>(rank));
  info.maxDims.resize(static_cast<size_t>(rank));
  H5Sget_simple_extent_dims(space, info.dims.data(), info.maxDims.data());
  H5Sclose(space);
  hid_t type = H5Dget_type(dset);
  info.typeClass = H5Tget_class(type);
  info.typeSize = H5Tget_size(type);
  info.order = H5Tget_order(type);
  H5Tclose(type);
  H5Dclose(dset);
  return info;
}

// True when the library's error message list holds a_Text.
inline bool HasMessage(const std::string& a_Text) {
  int num = 0;
  xfGetNumErrorMessages(&num);
  std::vector<std::vector<char>> buffers(static_cast<size_t>(num), std::vector<char>(256, '\0'));
  std::vector<char*> pointers;
  for (auto& b : buffers) pointers.push_back(b.data());
  if (num == 0 || xfGetErrorMessages(num, pointers.data()) < 0) return false;
  for (auto& b : buffers) {
    if (a_Text == b.data()) return true;
  }
  return false;
}

inline std::string GroupTypeOf(hid_t a_Parent, const char* a_Path) {
  hid_t group = H5Gopen2(a_Parent, a_Path, H5P_DEFAULT);
  if (group < 0) return "<missing>";
  char* type = xfpReadGroupType(group);
  std::string text = type ? type : "<none>";
  std::free(type);
  H5Gclose(group);
  return text;
}

}  // namespace qorf::testing
