#pragma once
// Scratch files and small readers shared by the dataset tests of this folder.

#include <gtest/gtest.h>
#include <hdf5.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"

namespace qorf::testing {

// A fresh folder removed with the fixture, and a QORF file created in it.
class DsetFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kyr_qdset_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    folder_ = buffer.data();
    path_ = folder_ + "/test.h5";
    ASSERT_GE(xfCreateFile(path_.c_str(), &file_, true), 0);
  }
  void TearDown() override {
    if (file_ >= 0) xfCloseFile(file_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void Reopen(bool readOnly = false) {
    xfCloseFile(file_);
    ASSERT_GE(xfOpenFile(path_.c_str(), &file_, readOnly), 0);
  }

  std::string folder_;
  std::string path_;
  hid_t file_ = -1;
};

// Runs a command and returns what it wrote to standard output; false when it fails.
inline bool Capture(const std::string& command, std::string* output) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return false;
  std::array<char, 4096> buffer;
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
    output->append(buffer.data(), got);
  }
  return ::pclose(pipe.release()) == 0;
}

// Stored sizes of a dataset below a group; empty when it does not open.
inline std::vector<hsize_t> Dims(hid_t parent, const char* name) {
  hid_t dset = H5Dopen2(parent, name, H5P_DEFAULT);
  if (dset < 0) return {};
  hid_t space = H5Dget_space(dset);
  std::vector<hsize_t> dims(H5Sget_simple_extent_ndims(space));
  H5Sget_simple_extent_dims(space, dims.data(), nullptr);
  H5Sclose(space);
  H5Dclose(dset);
  return dims;
}

// Writes a whole dataset of the given type and shape (chunked with unlimited rows).
inline void WriteArray(hid_t parent, const char* name, hid_t type, std::vector<hsize_t> dims,
                       const void* data) {
  std::vector<hsize_t> maxDims = dims;
  maxDims[0] = H5S_UNLIMITED;
  std::vector<hsize_t> chunks = dims;
  chunks[0] = 1;
  hid_t space = H5Screate_simple(static_cast<int>(dims.size()), dims.data(), maxDims.data());
  hid_t plist = H5Pcreate(H5P_DATASET_CREATE);
  H5Pset_chunk(plist, static_cast<int>(dims.size()), chunks.data());
  hid_t dset = H5Dcreate2(parent, name, type, space, H5P_DEFAULT, plist, H5P_DEFAULT);
  ASSERT_GE(dset, 0) << name;
  ASSERT_GE(H5Dwrite(dset, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, data), 0);
  H5Dclose(dset);
  H5Pclose(plist);
  H5Sclose(space);
}

inline void SetNumTimes(hid_t group, int value) {
  hid_t space = H5Screate_simple(1, std::vector<hsize_t>{1}.data(), nullptr);
  hid_t attr = H5Aexists(group, "NumTimes") > 0
                   ? H5Aopen(group, "NumTimes", H5P_DEFAULT)
                   : H5Acreate2(group, "NumTimes", H5T_NATIVE_INT, space, H5P_DEFAULT, H5P_DEFAULT);
  H5Awrite(attr, H5T_NATIVE_INT, &value);
  H5Aclose(attr);
  H5Sclose(space);
}

inline int ReadIntAttribute(hid_t object, const char* name) {
  int value = -12345;
  hid_t attr = H5Aopen(object, name, H5P_DEFAULT);
  if (attr < 0) return value;
  H5Aread(attr, H5T_NATIVE_INT, &value);
  H5Aclose(attr);
  return value;
}

}  // namespace qorf::testing
