#include "qorf/lib/QorfDatasetRead.h"

#include <hdf5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

using qorf::detail::Dataset;
using qorf::detail::DatasetExists;
using qorf::detail::QuietErrors;
using qorf::detail::Space;
using qorf::detail::Type;

namespace {

const char kTimes[] = "Times";
const char kValues[] = "Values";
const char kIndices[] = "Indices";
const char kActive[] = "Active";

enum class Kind { Scalar, Vector, Either };

bool IsDataset(hid_t group, Kind kind) {
  switch (kind) {
    case Kind::Scalar:
      return xfpIsGroupOfType(group, XF_GROUP_DATASET_SCALAR);
    case Kind::Vector:
      return xfpIsGroupOfType(group, XF_GROUP_DATASET_VECTOR);
    case Kind::Either:
      break;
  }
  return xfpIsGroupOfType(group, XF_GROUP_DATASET_SCALAR) ||
         xfpIsGroupOfType(group, XF_GROUP_DATASET_VECTOR);
}

// Stored (physical) sizes of a dataset; the rank through the vector's size.
bool StoredDims(hid_t parent, const char* name, std::vector<hsize_t>* dims) {
  {
    QuietErrors quiet;
    if (H5Lexists(parent, name, H5P_DEFAULT) <= 0) return false;
  }
  Dataset dset(H5Dopen2(parent, name, H5P_DEFAULT));
  if (!dset.ok()) return false;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0) return false;
  const int rank = H5Sget_simple_extent_ndims(space);
  if (rank < 0) return false;
  dims->assign(rank, 0);
  return rank == 0 || H5Sget_simple_extent_dims(space, dims->data(), nullptr) >= 0;
}

// A whole NumTimes-aware rank-1 float-class array of exactly `number` elements.
int Read1D(hid_t parent, const char* name, int number, hid_t memType, void* out) {
  xftDataspaceInfo info;
  if (number < 0 || xftGetSimpleDataspaceInfoFromName(parent, name, false, &info) < 0 ||
      info.rank != 1 || info.dims[0] != static_cast<hsize_t>(number)) {
    return XF_DATASET_FAILURE;
  }
  Dataset dset(H5Dopen2(parent, name, H5P_DEFAULT));
  Type type(dset.ok() ? H5Dget_type(dset) : -1);
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  if (number == 0) return 1;
  Space space(H5Dget_space(dset));
  const hsize_t start = 0;
  const hsize_t count = static_cast<hsize_t>(number);
  if (!space.ok() ||
      H5Sselect_hyperslab(space, H5S_SELECT_SET, &start, nullptr, &count, nullptr) < 0) {
    return XF_DATASET_FAILURE;
  }
  if (!xfpAreChunksSound(dset, 1, &start, &count)) return XF_DATASET_FAILURE;
  Space mem(H5Screate_simple(1, &count, nullptr));
  herr_t status = H5Dread(dset, memType, mem, space, H5P_DEFAULT, out);
  return status < 0 ? XF_DATASET_FAILURE : status;
}

// Selects the listed (row, column) elements of a rank-2 dataspace; -4301 when one lies
// outside the extent.
int xftSelectElements(hid_t space, const std::vector<hsize_t>& coords, const hsize_t* dims) {
  const std::size_t points = coords.size() / 2;
  for (std::size_t p = 0; p < points; ++p) {
    if (coords[2 * p] >= dims[0] || coords[2 * p + 1] >= dims[1]) return XF_INVALID_DIMENSION;
  }
  herr_t status = H5Sselect_elements(space, H5S_SELECT_SET, points, coords.data());
  if (status < 0) return status;
  return H5Sselect_valid(space) > 0 ? 1 : XF_INVALID_DIMENSION;
}

int xftReadWriteDsetFloatAtIndices(hid_t parent, const char* name,
                                   const std::vector<hsize_t>& coords, float* values, bool write) {
  xftDataspaceInfo info;
  if (xftGetSimpleDataspaceInfoFromName(parent, name, false, &info) < 0 || info.rank != 2) {
    return XF_DATASET_FAILURE;
  }
  Dataset dset(H5Dopen2(parent, name, H5P_DEFAULT));
  Type type(dset.ok() ? H5Dget_type(dset) : -1);
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok()) return XF_DATASET_FAILURE;
  int status = xftSelectElements(space, coords, info.dims.data());
  if (status < 0) return status;
  // The chunks under the elements, as a block from the first to the last row and column.
  if (!write && !coords.empty()) {
    hsize_t lo[2] = {coords[0], coords[1]};
    hsize_t hi[2] = {coords[0], coords[1]};
    for (std::size_t p = 0; p + 1 < coords.size(); p += 2) {
      for (int d = 0; d < 2; ++d) {
        lo[d] = std::min(lo[d], coords[p + d]);
        hi[d] = std::max(hi[d], coords[p + d]);
      }
    }
    const hsize_t count[2] = {hi[0] - lo[0] + 1, hi[1] - lo[1] + 1};
    if (!xfpAreChunksSound(dset, 2, lo, count)) return XF_DATASET_FAILURE;
  }
  const hsize_t points = coords.size() / 2;
  Space mem(H5Screate_simple(1, &points, nullptr));
  if (!mem.ok()) return static_cast<int>(mem.get());
  return write ? H5Dwrite(dset, H5T_NATIVE_FLOAT, mem, space, H5P_DEFAULT, values)
               : H5Dread(dset, H5T_NATIVE_FLOAT, mem, space, H5P_DEFAULT, values);
}

// Sparse read of one step: stored entries whose index lies in [first, first + count) land at
// (index - first) * width + k of the output, k < width.
int ReadSparseRun(hid_t group, int step, int first, int count, int rank, double* doubles,
                  float* floats) {
  std::vector<hsize_t> dims;
  if (!StoredDims(group, kValues, &dims) || static_cast<int>(dims.size()) != rank) {
    return XF_DATASET_FAILURE;
  }
  const hsize_t stored = dims[1];
  const hsize_t width = rank == 3 ? dims[2] : 1;
  const hsize_t row = static_cast<hsize_t>(step - 1);
  const hsize_t blockSize = xfpGetReadBlockSize();
  std::vector<int> indices;
  std::vector<double> blockDoubles;
  std::vector<float> blockFloats;
  int status = 1;
  for (hsize_t begin = 0; begin < stored; begin += blockSize) {
    const hsize_t length = std::min(blockSize, stored - begin);
    indices.resize(length);
    status = xftReadDset2DIntPortion(group, kIndices, row, 1, begin, length, indices.data());
    if (status < 0) return status;
    if (doubles) {
      blockDoubles.resize(length * width);
      status = rank == 3 ? xftReadDset3DDoublePortion(group, kValues, row, 1, begin, length, 0,
                                                      width, blockDoubles.data())
                         : xftReadDset2DDoublePortion(group, kValues, row, 1, begin, length,
                                                      blockDoubles.data());
    } else {
      blockFloats.resize(length * width);
      status = rank == 3 ? xftReadDset3DFloatPortion(group, kValues, row, 1, begin, length, 0,
                                                     width, blockFloats.data())
                         : xftReadDset2DFloatPortion(group, kValues, row, 1, begin, length,
                                                     blockFloats.data());
    }
    if (status < 0) return status;
    for (hsize_t e = 0; e < length; ++e) {
      const int index = indices[e];
      if (index == -1 || index < first || index > first + count - 1) continue;
      const hsize_t at = static_cast<hsize_t>(index - first) * width;
      for (hsize_t k = 0; k < width; ++k) {
        if (doubles) {
          doubles[at + k] = blockDoubles[e * width + k];
        } else {
          floats[at + k] = blockFloats[e * width + k];
        }
      }
    }
  }
  return rank == 3 ? 1 : status;
}

}  // namespace

hsize_t xfpGetReadBlockSize() { return 2000000; }

int xftReadDset1DDouble(hid_t a_Parent, const char* a_Name, int a_Number, double* a_Values) {
  return Read1D(a_Parent, a_Name, a_Number, H5T_NATIVE_DOUBLE, a_Values);
}

int xftReadDset1DFloat(hid_t a_Parent, const char* a_Name, int a_Number, float* a_Values) {
  return Read1D(a_Parent, a_Name, a_Number, H5T_NATIVE_FLOAT, a_Values);
}

int xfGetDatasetNumTimes(hid_t a_Dataset, int* a_NumTimes) {
  if (!a_NumTimes || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  int numTimes = -1;
  int status = xftGetNumTimes(a_Dataset, &numTimes);
  if (status < 0) return status;
  if (status > 0) {
    // A step that a killed writer left torn is not one of them.
    *a_NumTimes = xftCompleteSteps(a_Dataset, numTimes);
    return 1;
  }
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kTimes, &dims) || dims.size() != 1) return XF_DATASET_FAILURE;
  *a_NumTimes = xftCompleteSteps(a_Dataset, static_cast<int>(dims[0]));
  return 1;
}

int xfGetDatasetNumVals(hid_t a_Dataset, int* a_NumVals) {
  if (!a_NumVals) return XF_DATASET_FAILURE;
  const bool scalar = IsDataset(a_Dataset, Kind::Scalar);
  if (!scalar && !IsDataset(a_Dataset, Kind::Vector)) return XF_DATASET_FAILURE;
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kValues, &dims) || dims.size() != (scalar ? 2u : 3u)) {
    return XF_DATASET_FAILURE;
  }
  if (!scalar || !DatasetExists(a_Dataset, kIndices)) {
    *a_NumVals = static_cast<int>(dims[1]);
    return 1;
  }
  std::vector<hsize_t> indexDims;
  if (!StoredDims(a_Dataset, kIndices, &indexDims) || indexDims.size() != 2 || indexDims[0] < 1) {
    return XF_DATASET_FAILURE;
  }
  std::vector<int> row(indexDims[1]);
  int status = xfpReadDset2DIntPortion(a_Dataset, kIndices, 0, 1, 0, indexDims[1], row.data());
  if (status < 0) return status;
  *a_NumVals =
      static_cast<int>(std::count_if(row.begin(), row.end(), [](int i) { return i != -1; }));
  return 1;
}

int xfGetDatasetNumActive(hid_t a_Dataset, int* a_NumActive) {
  if (!a_NumActive || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  if (!DatasetExists(a_Dataset, kActive)) {
    *a_NumActive = 0;
    return 1;
  }
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kActive, &dims) || dims.size() != 2) return XF_DATASET_FAILURE;
  *a_NumActive = static_cast<int>(dims[1]);
  return 1;
}

int xfGetDatasetVecNumComponents(hid_t a_Dataset, int* a_NumComponents) {
  if (!a_NumComponents || !IsDataset(a_Dataset, Kind::Vector)) return XF_DATASET_FAILURE;
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kValues, &dims) || dims.size() != 3) return XF_DATASET_FAILURE;
  *a_NumComponents = static_cast<int>(dims[2]);
  return 1;
}

int xfGetDatasetTimeUnits(hid_t a_Dataset, char* a_Units) {
  if (!a_Units || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  char* units = nullptr;
  int status = xfpReadAttributeString(a_Dataset, "TimeUnits", 1, &units);
  if (status < 0 || !units || std::strlen(units) > 25) {
    std::free(units);
    return XF_DATASET_FAILURE;
  }
  std::strcpy(a_Units, units);
  std::free(units);
  return 1;
}

int xfGetDatasetTimes(hid_t a_Dataset, int a_Number, double* a_Times) {
  if (!a_Times || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  return xftReadDset1DDouble(a_Dataset, kTimes, a_Number, a_Times);
}

int xfGetDatasetMins(hid_t a_Dataset, int a_Number, float* a_Mins) {
  if (!a_Mins || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  return xftReadDset1DFloat(a_Dataset, "Mins", a_Number, a_Mins);
}

int xfGetDatasetMaxs(hid_t a_Dataset, int a_Number, float* a_Maxs) {
  if (!a_Maxs || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  return xftReadDset1DFloat(a_Dataset, "Maxs", a_Number, a_Maxs);
}

int xfReadActivityTimestep(hid_t a_Dataset, int a_Step, int a_NumActive, unsigned char* a_Active) {
  if (!a_Active || !IsDataset(a_Dataset, Kind::Either)) return XF_DATASET_FAILURE;
  if (a_Step < 1 || a_NumActive < 0) return XF_INVALID_DIMENSION;
  return xftReadDset2DUCharPortion(a_Dataset, kActive, static_cast<hsize_t>(a_Step - 1), 1, 0,
                                   static_cast<hsize_t>(a_NumActive), a_Active);
}

int xfpReadScalarTimestepPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex, int a_Count,
                                 double* a_Doubles, float* a_Floats) {
  if (!a_Doubles && !a_Floats) return XF_FAILURE;
  if (a_Step < 1 || a_FirstIndex < 1 || a_Count < 0) return XF_INVALID_DIMENSION;
  if (DatasetExists(a_Dataset, kIndices)) {
    return ReadSparseRun(a_Dataset, a_Step, a_FirstIndex, a_Count, 2, a_Doubles, a_Floats);
  }
  const hsize_t row = static_cast<hsize_t>(a_Step - 1);
  const hsize_t column = static_cast<hsize_t>(a_FirstIndex - 1);
  const hsize_t count = static_cast<hsize_t>(a_Count);
  if (a_Doubles)
    return xftReadDset2DDoublePortion(a_Dataset, kValues, row, 1, column, count, a_Doubles);
  return xftReadDset2DFloatPortion(a_Dataset, kValues, row, 1, column, count, a_Floats);
}

int xfpReadVectorTimestepPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex, int a_Count,
                                 double* a_Doubles, float* a_Floats) {
  if (!a_Doubles && !a_Floats) return XF_FAILURE;
  if (a_Step < 1 || a_FirstIndex < 1 || a_Count < 0) return XF_INVALID_DIMENSION;
  if (DatasetExists(a_Dataset, kIndices)) {
    return ReadSparseRun(a_Dataset, a_Step, a_FirstIndex, a_Count, 3, a_Doubles, a_Floats);
  }
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kValues, &dims) || dims.size() != 3) return XF_DATASET_FAILURE;
  const hsize_t row = static_cast<hsize_t>(a_Step - 1);
  const hsize_t column = static_cast<hsize_t>(a_FirstIndex - 1);
  const hsize_t count = static_cast<hsize_t>(a_Count);
  if (a_Doubles) {
    return xftReadDset3DDoublePortion(a_Dataset, kValues, row, 1, column, count, 0, dims[2],
                                      a_Doubles);
  }
  return xftReadDset3DFloatPortion(a_Dataset, kValues, row, 1, column, count, 0, dims[2], a_Floats);
}

int xfReadScalarValuesTimestep(hid_t a_Dataset, int a_Step, int a_NumValues, float* a_Values) {
  if (!a_Values || !IsDataset(a_Dataset, Kind::Scalar)) return XF_DATASET_FAILURE;
  return xfpReadScalarTimestepPortion(a_Dataset, a_Step, 1, a_NumValues, nullptr, a_Values);
}

int xfReadScalarValuesTimestepFloatPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex,
                                           int a_Count, float* a_Values) {
  if (!a_Values || !IsDataset(a_Dataset, Kind::Scalar)) return XF_DATASET_FAILURE;
  return xfpReadScalarTimestepPortion(a_Dataset, a_Step, a_FirstIndex, a_Count, nullptr, a_Values);
}

int xfReadVectorValuesTimestep(hid_t a_Dataset, int a_Step, int a_NumValues, int a_NumComponents,
                               float* a_Values) {
  if (!a_Values || !IsDataset(a_Dataset, Kind::Vector)) return XF_DATASET_FAILURE;
  int components = 0;
  int status = xfGetDatasetVecNumComponents(a_Dataset, &components);
  if (status < 0) return status;
  // The output holds a_NumComponents per vector: a different stored width would overrun it.
  if (components != a_NumComponents) return XF_INVALID_DIMENSION;
  return xfpReadVectorTimestepPortion(a_Dataset, a_Step, 1, a_NumValues, nullptr, a_Values);
}

int xfpFindIndexInIndices(hid_t a_Dataset, int a_Step, int a_Index, hsize_t* a_Position) {
  std::vector<hsize_t> dims;
  if (!StoredDims(a_Dataset, kIndices, &dims) || dims.size() != 2) return XF_DATASET_FAILURE;
  if (a_Step < 1) return XF_INVALID_DIMENSION;
  const hsize_t blockSize = xfpGetReadBlockSize();
  std::vector<int> block;
  for (hsize_t begin = 0; begin < dims[1]; begin += blockSize) {
    const hsize_t length = std::min(blockSize, dims[1] - begin);
    block.resize(length);
    int status = xftReadDset2DIntPortion(a_Dataset, kIndices, static_cast<hsize_t>(a_Step - 1), 1,
                                         begin, length, block.data());
    if (status < 0) return status;
    const auto found = std::find(block.begin(), block.end(), a_Index);
    if (found != block.end()) {
      *a_Position = begin + static_cast<hsize_t>(found - block.begin());
      return 1;
    }
  }
  return XF_INVALID_DIMENSION;
}

int xfpReadScalarValuesAtIndex(hid_t a_Dataset, int a_Index, int a_FirstStep, int a_NumSteps,
                               float* a_Values) {
  if (a_Index < 1 || a_FirstStep < 1 || a_NumSteps < 0) return XF_INVALID_DIMENSION;
  hsize_t column = static_cast<hsize_t>(a_Index - 1);
  if (DatasetExists(a_Dataset, kIndices)) {
    int status = xfpFindIndexInIndices(a_Dataset, a_FirstStep, a_Index, &column);
    if (status < 0) return status;
  }
  return xftReadDset2DFloatPortion(a_Dataset, kValues, static_cast<hsize_t>(a_FirstStep - 1),
                                   static_cast<hsize_t>(a_NumSteps), column, 1, a_Values);
}

int xfReadScalarValuesAtIndex(hid_t a_Dataset, int a_Index, int a_FirstStep, int a_NumSteps,
                              float* a_Values) {
  if (!a_Values || !IsDataset(a_Dataset, Kind::Scalar)) return XF_DATASET_FAILURE;
  return xfpReadScalarValuesAtIndex(a_Dataset, a_Index, a_FirstStep, a_NumSteps, a_Values);
}

int xfpReadWriteScalarValuesAtIndices(hid_t a_Dataset, int a_Count, const int* a_Indices,
                                      int a_FirstStep, int a_NumSteps, float* a_Values,
                                      bool a_Write) {
  if (!a_Indices || !a_Values) return XF_FAILURE;
  if (a_Count < 1 || a_NumSteps < 1 || a_FirstStep < 1) return XF_INVALID_DIMENSION;
  std::vector<hsize_t> coords;
  coords.reserve(static_cast<std::size_t>(a_Count) * a_NumSteps * 2);
  for (int s = 0; s < a_NumSteps; ++s) {
    for (int i = 0; i < a_Count; ++i) {
      if (a_Indices[i] < 1) return XF_INVALID_DIMENSION;
      coords.push_back(static_cast<hsize_t>(a_FirstStep - 1 + s));
      coords.push_back(static_cast<hsize_t>(a_Indices[i] - 1));
    }
  }
  return xftReadWriteDsetFloatAtIndices(a_Dataset, kValues, coords, a_Values, a_Write);
}

int xfReadScalarValuesAtIndices(hid_t a_Dataset, int a_Count, const int* a_Indices, int a_FirstStep,
                                int a_NumSteps, float* a_Values) {
  if (!IsDataset(a_Dataset, Kind::Scalar)) return XF_DATASET_FAILURE;
  return xfpReadWriteScalarValuesAtIndices(a_Dataset, a_Count, a_Indices, a_FirstStep, a_NumSteps,
                                           a_Values, false);
}
