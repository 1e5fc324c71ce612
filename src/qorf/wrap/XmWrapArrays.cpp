#include "qorf/wrap/XmWrapArrays.h"

#include <hdf5.h>

#include <algorithm>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmHandle.h"

using uvo::xmdetail::Dataset;
using uvo::xmdetail::OpenDatasetQuiet;
using uvo::xmdetail::PropList;
using uvo::xmdetail::Space;
using uvo::xmdetail::Type;

int xfwChunkSize(int n) { return std::min(std::clamp(n / 100, 10, 1000), n); }

int xfwGetDatasetLength(hid_t group, const char* name, int& length) {
  length = 0;
  return xfwCheck(xfGetPropertyNumber(group, name, &length));
}

int xfwReadDoubleArray(hid_t group, const char* name, std::vector<double>& out) {
  int n = 0;
  xfwGetDatasetLength(group, name, n);
  out.assign(static_cast<std::size_t>(n), 0.0);
  if (n > 0) xfwCheck(xfReadDoubleArrayProperty(group, name, n, out.data()));
  return 1;
}

int xfwReadDoubleArray(hid_t group, const std::string& name, std::vector<double>& out) {
  return xfwReadDoubleArray(group, name.c_str(), out);
}

int xfwReadFloatArray(hid_t group, const char* name, std::vector<float>& out) {
  int n = 0;
  xfwGetDatasetLength(group, name, n);
  out.assign(static_cast<std::size_t>(n), 0.0f);
  if (n > 0) xfwCheck(xfReadFloatArrayProperty(group, name, n, out.data()));
  return 1;
}

int xfwReadIntArray(hid_t group, const char* name, std::vector<int>& out) {
  int n = 0;
  xfwGetDatasetLength(group, name, n);
  out.assign(static_cast<std::size_t>(n), 0);
  if (n > 0) xfwCheck(xfReadIntArrayProperty(group, name, n, out.data()));
  return 1;
}

int xfwReadIntArray(hid_t group, const std::string& name, std::vector<int>& out) {
  return xfwReadIntArray(group, name.c_str(), out);
}

int xfwReadDoubles(hid_t group, const char* name, int count, double* buffer) {
  return xfwCheck(xfReadDoubleArrayProperty(group, name, count, buffer));
}

int xfwReadInts(hid_t group, const char* name, int count, int* buffer) {
  return xfwCheck(xfReadIntArrayProperty(group, name, count, buffer));
}

int xfwWriteDoubleArray(hid_t group, const char* name, int n, const double* values,
                        int compression) {
  return xfwCheck(xfWriteDoubleArrayProperty(group, name, n, values, compression));
}

int xfwWriteIntArray(hid_t group, const char* name, int n, const int* values, int compression) {
  return xfwCheck(xfWriteIntArrayProperty(group, name, n, values, compression));
}

int xfwWriteUIntArray(hid_t group, const char* name, int n, const unsigned* values,
                      int compression) {
  return xfwCheck(xfWriteUIntArrayProperty(group, name, n, values, compression));
}

int xfwDoesDatasetExist(hid_t group, const char* name, bool& exists) {
  exists = false;
  return xfwCheck(xfDatasetExists(group, name, &exists));
}

int xfwGetDatasetDimensions(hid_t group, const char* name, std::vector<int>& dims) {
  try {
    Dataset dset(OpenDatasetQuiet(group, name));
    if (!dset.ok()) throw zaz::AZEdovuDozer("Could not open dataset.");
    Space space(H5Dget_space(dset.get()));
    if (!space.ok()) throw zaz::AZEdovuDozer("Could not open data space.");
    if (H5Sis_simple(space.get()) <= 0) throw zaz::AZEdovuDozer("Data space is not simple.");
    const int rank = H5Sget_simple_extent_ndims(space.get());
    std::vector<hsize_t> sizes(static_cast<std::size_t>(std::max(rank, 0)));
    if (rank < 0 || H5Sget_simple_extent_dims(space.get(), sizes.data(), nullptr) < 0)
      throw zaz::AZEdovuDozer("Could not get data space info.");
    dims.clear();
    for (hsize_t s : sizes) dims.push_back(static_cast<int>(s));
    return 1;
  } catch (const zaz::AZEdovuDozer&) {
    return -1;
  }
}

namespace {

// A 1-D portion read with the class test of the wrapper; memType gives the
// element type in memory.
int ReadPortion1D(hid_t group, const char* name, int start, int count, H5T_class_t wantClass,
                  std::size_t wantSize, hid_t memType, void* buffer) {
  Dataset dset(OpenDatasetQuiet(group, name));
  if (!dset.ok()) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset.get()));
  if (!space.ok() || H5Sis_simple(space.get()) <= 0 || H5Sget_simple_extent_ndims(space.get()) != 1)
    return XF_DATASET_FAILURE;
  Type type(H5Dget_type(dset.get()));
  if (!type.ok()) return static_cast<int>(type.get());
  if (!xfpIsReadableType(type.get(), wantClass)) return XF_DATASET_FAILURE;
  if (wantSize != 0 && H5Tget_size(type.get()) != wantSize) return XF_DATASET_FAILURE;
  if (start < 0 || count < 1) return XF_INVALID_DIMENSION;
  const hsize_t offset = static_cast<hsize_t>(start);
  const hsize_t n = static_cast<hsize_t>(count);
  herr_t sel = -1;
  H5E_BEGIN_TRY {
    sel = H5Sselect_hyperslab(space.get(), H5S_SELECT_SET, &offset, nullptr, &n, nullptr);
  }
  H5E_END_TRY;
  if (sel < 0 || H5Sselect_valid(space.get()) <= 0) return XF_INVALID_DIMENSION;
  if (!xfpAreChunksSound(dset.get(), 1, &offset, &n)) return XF_DATASET_FAILURE;
  Space mem(H5Screate_simple(1, &n, nullptr));
  return H5Dread(dset.get(), memType, mem.get(), space.get(), H5P_DEFAULT, buffer);
}

int Negative(int status) { return status < 0 ? -1 : status; }

hsize_t U(int v) { return static_cast<hsize_t>(std::max(v, 0)); }

}  // namespace

int xfwReadBytePortion(hid_t group, const char* name, int start, int count, unsigned char* buffer) {
  return ReadPortion1D(group, name, start, count, H5T_INTEGER, 1, H5T_NATIVE_UCHAR, buffer);
}
int xfwReadIntPortion(hid_t group, const char* name, int start, int count, int* buffer) {
  return ReadPortion1D(group, name, start, count, H5T_INTEGER, 0, H5T_NATIVE_INT, buffer);
}
int xfwReadFloatPortion(hid_t group, const char* name, int start, int count, float* buffer) {
  return ReadPortion1D(group, name, start, count, H5T_FLOAT, 0, H5T_NATIVE_FLOAT, buffer);
}
int xfwReadDoublePortion(hid_t group, const char* name, int start, int count, double* buffer) {
  return ReadPortion1D(group, name, start, count, H5T_FLOAT, 0, H5T_NATIVE_DOUBLE, buffer);
}

int xfwReadIntPortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                        int count1, int* buffer) {
  return Negative(
      xfpReadDset2DIntPortion(group, name, U(start0), U(count0), U(start1), U(count1), buffer));
}
int xfwReadFloatPortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                          int count1, float* buffer) {
  return Negative(
      xfpReadDset2DFloatPortion(group, name, U(start0), U(count0), U(start1), U(count1), buffer));
}
int xfwReadDoublePortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                           int count1, double* buffer) {
  return Negative(
      xfpReadDset2DDoublePortion(group, name, U(start0), U(count0), U(start1), U(count1), buffer));
}
int xfwReadFloatPortion3D(hid_t group, const char* name, int start0, int count0, int start1,
                          int count1, int start2, int count2, float* buffer) {
  return Negative(xfpReadDset3DFloatPortion(group, name, U(start0), U(count0), U(start1), U(count1),
                                            U(start2), U(count2), buffer));
}
int xfwReadDoublePortion3D(hid_t group, const char* name, int start0, int count0, int start1,
                           int count1, int start2, int count2, double* buffer) {
  return Negative(xfpReadDset3DDoublePortion(group, name, U(start0), U(count0), U(start1),
                                             U(count1), U(start2), U(count2), buffer));
}

hid_t xfwCreateExtendableDataset(hid_t group, const char* name, hid_t type, int* chunkSizes,
                                 int numDims, const int* maxSizes, int deflate, bool zeroFill) {
  if (numDims < 1 || !chunkSizes) return XF_FAILURE;
  PropList props(H5Pcreate(H5P_DATASET_CREATE));
  if (!props.ok()) return props.get();
  const std::size_t rank = static_cast<std::size_t>(numDims);
  std::vector<hsize_t> current(rank, 1), maximum(rank), chunk(rank);
  for (std::size_t i = 0; i < rank; ++i) {
    maximum[i] = maxSizes ? static_cast<hsize_t>(maxSizes[i]) : H5S_UNLIMITED;
    if (maxSizes && chunkSizes[i] > maxSizes[i]) chunkSizes[i] = maxSizes[i];
    chunk[i] = U(std::max(chunkSizes[i], 1));
  }
  H5Pset_chunk(props.get(), numDims, chunk.data());
  if (deflate >= 0) H5Pset_deflate(props.get(), static_cast<unsigned>(deflate));
  if (zeroFill) {
    const hid_t zeroTypes[] = {H5T_NATIVE_SCHAR, H5T_NATIVE_UCHAR, H5T_NATIVE_INT, H5T_NATIVE_FLOAT,
                               H5T_NATIVE_DOUBLE};
    for (hid_t t : zeroTypes) {
      if (H5Tequal(type, t) > 0) {
        const double zero[2] = {0.0, 0.0};  // large enough for any of them
        H5Pset_fill_value(props.get(), t, zero);
        break;
      }
    }
  }
  Space space(H5Screate_simple(numDims, current.data(), maximum.data()));
  if (!space.ok()) {
    xfwReportErrors(-1);
    return space.get();
  }
  hid_t id = -1;
  H5E_BEGIN_TRY {
    id = H5Dcreate2(group, name, type, space.get(), H5P_DEFAULT, props.get(), H5P_DEFAULT);
  }
  H5E_END_TRY;
  if (id >= 0) H5Dclose(id);
  return id;
}

namespace {

int WriteHyperslab(hid_t group, const char* name, int start, int count, bool bytes,
                   const void* values) {
  try {
    Dataset dset(OpenDatasetQuiet(group, name));
    if (!dset.ok())
      throw zaz::AZEdovuDozer(std::string("Unable to find dataset \"") + name + "\".");
    Space space(H5Dget_space(dset.get()));
    if (!space.ok()) throw zaz::AZEdovuDozer("Unable to open dataspace.");
    if (H5Sis_simple(space.get()) <= 0) throw zaz::AZEdovuDozer("Dataspace is not simple.");
    Type type(H5Dget_type(dset.get()));
    if (!type.ok()) throw zaz::AZEdovuDozer("Unable to get datatype.");
    // A write into part of a chunk reads the rest of it first.
    if (!xfpIsReadableType(type.get(), H5T_INTEGER) || (bytes && H5Tget_size(type.get()) != 1))
      throw zaz::AZEdovuDozer("Invalid datatype.");
    const int rank = H5Sget_simple_extent_ndims(space.get());
    if (rank < 0) throw zaz::AZEdovuDozer("Unable to get dataspace info.");
    if (rank != 1) throw zaz::AZEdovuDozer("Invalid dimensions.");
    if (start < 0 || count < 1) throw zaz::AZEdovuDozer("Unable to select hyperslab.");
    hsize_t dim = 0, maxDim = 0;
    if (H5Sget_simple_extent_dims(space.get(), &dim, &maxDim) < 0)
      throw zaz::AZEdovuDozer("Unable to get dataspace info.");
    const hsize_t end = static_cast<hsize_t>(start) + static_cast<hsize_t>(count);
    if (end > dim) {
      if (maxDim != H5S_UNLIMITED && end > maxDim)
        throw zaz::AZEdovuDozer("Invalid max dimensions.");
      if (H5Dset_extent(dset.get(), &end) < 0) throw zaz::AZEdovuDozer("Invalid max dimensions.");
    }
    Space fileSpace(H5Dget_space(dset.get()));
    if (!fileSpace.ok()) throw zaz::AZEdovuDozer("Unable to get filespace.");
    const hsize_t n = static_cast<hsize_t>(count);
    Space mem(H5Screate_simple(1, &n, nullptr));
    if (!mem.ok()) throw zaz::AZEdovuDozer("Unable to create memspace.");
    const hsize_t offset = static_cast<hsize_t>(start);
    if (H5Sselect_hyperslab(fileSpace.get(), H5S_SELECT_SET, &offset, nullptr, &n, nullptr) < 0)
      throw zaz::AZEdovuDozer("Unable to select hyperslab.");
    if (!xfpAreChunksSound(dset.get(), 1, &offset, &n))
      throw zaz::AZEdovuDozer("Invalid chunk index.");
    const herr_t status = H5Dwrite(dset.get(), bytes ? H5T_NATIVE_UCHAR : H5T_NATIVE_INT, mem.get(),
                                   fileSpace.get(), H5P_DEFAULT, values);
    if (status < 0) throw zaz::AZEdovuDozer("Unable to write hyperslab.");
    return status;
  } catch (const zaz::AZEdovuDozer&) {
    return XF_DATASET_FAILURE;
  }
}

}  // namespace

int xfwWriteByteHyperslab(hid_t group, const char* name, int start, int count,
                          const unsigned char* bytes) {
  return WriteHyperslab(group, name, start, count, true, bytes);
}

int xfwWriteIntHyperslab(hid_t group, const char* name, int start, int count, const int* values) {
  return WriteHyperslab(group, name, start, count, false, values);
}

int xfwWriteByteArray(hid_t group, const char* name, int n, const unsigned char* bytes,
                      int compression) {
  int chunk = xfwChunkSize(n);
  const int maxSize = n;
  xfwCheckId(xfwCreateExtendableDataset(group, name, H5T_NATIVE_UCHAR, &chunk, 1, &maxSize,
                                        compression, false));
  return xfwCheck(xfwWriteByteHyperslab(group, name, 0, n, bytes));
}
