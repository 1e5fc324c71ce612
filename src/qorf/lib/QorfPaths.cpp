#include "qorf/lib/QorfPaths.h"

#include <hdf5.h>

#include <algorithm>
#include <cfloat>
#include <set>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

namespace {

using qorf::detail::Attribute;
using qorf::detail::Dataset;
using qorf::detail::Group;
using qorf::detail::Space;

constexpr char kPathGuid[] = "Guid";
constexpr char kPathCompression[] = "GeompathCompression";
constexpr char kNullValue[] = "GeompathNullvalue";
constexpr char kPathMins[] = "GeompathMins";
constexpr char kPathMaxs[] = "GeompathMaxs";
constexpr char kPathTimes[] = "Times";
constexpr char kLocations[] = "Locations";

// Rank and sizes of a dataset: 1; -4101 when not simple; -1 for another rank; the open's
// status when it is missing.
int DatasetDims(hid_t a_Group, const char* a_Name, int a_Rank, std::vector<hsize_t>& a_Dims) {
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  if (!dset.ok()) return static_cast<int>(dset.get());
  Space space(H5Dget_space(dset));
  if (!space.ok()) return static_cast<int>(space.get());
  if (H5Sis_simple(space) <= 0) return XF_DATASPACE_NOT_SIMPLE;
  if (H5Sget_simple_extent_ndims(space) != a_Rank) return XF_FAILURE;
  a_Dims.assign(static_cast<size_t>(a_Rank), 0);
  H5Sget_simple_extent_dims(space, a_Dims.data(), nullptr);
  return 1;
}

int SetExtent(hid_t a_Group, const char* a_Name, const std::vector<hsize_t>& a_Dims) {
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  if (!dset.ok()) return static_cast<int>(dset.get());
  return H5Dset_extent(dset, a_Dims.data());
}

// Writes a block of doubles into an open dataset.
int WriteBlock(hid_t a_Dset, int a_Rank, const hsize_t* a_Start, const hsize_t* a_Count,
               const double* a_Values) {
  Space fileSpace(H5Dget_space(a_Dset));
  if (!fileSpace.ok()) return static_cast<int>(fileSpace.get());
  herr_t status =
      H5Sselect_hyperslab(fileSpace, H5S_SELECT_SET, a_Start, nullptr, a_Count, nullptr);
  if (status < 0) return status;
  Space memSpace(H5Screate_simple(a_Rank, a_Count, nullptr));
  if (!memSpace.ok()) return static_cast<int>(memSpace.get());
  return H5Dwrite(a_Dset, H5T_NATIVE_DOUBLE, memSpace, fileSpace, H5P_DEFAULT, a_Values);
}

// Appends one value at the physical end of a rank-1 dataset.
int AppendTime(hid_t a_Group, double a_Time) {
  Dataset dset(H5Dopen2(a_Group, kPathTimes, H5P_DEFAULT));
  if (!dset.ok()) return static_cast<int>(dset.get());
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != 1) {
    return XF_DATASET_FAILURE;
  }
  hsize_t size = 0;
  H5Sget_simple_extent_dims(space, &size, nullptr);
  const hsize_t grown = size + 1;
  herr_t status = H5Dset_extent(dset, &grown);
  if (status < 0) return status;
  const hsize_t count = 1;
  return WriteBlock(dset, 1, &size, &count, &a_Time);
}

int CreateTimes(hid_t a_Group, double a_Time, int a_Compression) {
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, true);
  xfpSetDatasetDim(&params, 0, 1, H5S_UNLIMITED, 10);
  xfpSetDatasetCompression(&params, a_Compression < 0 ? -1 : a_Compression);
  const int status = xfpWriteDsetDouble(a_Group, kPathTimes, &params, &a_Time);
  xfpFreeDatasetParams(&params);
  return status;
}

int CreateLocations(hid_t a_Group, hsize_t a_NumPaths, hsize_t a_NumDims, int a_Compression,
                    double a_NullValue, const double* a_Locs) {
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 3, true);
  xfpSetDatasetDim(&params, 0, 1, H5S_UNLIMITED, 1);
  xfpSetDatasetDim(&params, 1, a_NumPaths, H5S_UNLIMITED, 20);
  xfpSetDatasetDim(&params, 2, a_NumDims, a_NumDims, a_NumDims);
  xfpSetDatasetCompression(&params, a_Compression < 0 ? -1 : a_Compression);
  xfpSetDatasetFillValue(&params, H5T_NATIVE_DOUBLE, &a_NullValue);
  const int status = xfpWriteDsetDouble(a_Group, kLocations, &params, a_Locs);
  xfpFreeDatasetParams(&params);
  return status;
}

int OverwriteDoubles(hid_t a_Group, const char* a_Name, const std::vector<double>& a_Values) {
  Attribute attr(H5Aopen(a_Group, a_Name, H5P_DEFAULT));
  if (!attr.ok()) return static_cast<int>(attr.get());
  return H5Awrite(attr, H5T_NATIVE_DOUBLE, a_Values.data());
}

int Fail(const char* a_Message, int a_Status) {
  xfpAddErrorMessage(a_Message);
  return a_Status;
}

// D from the third size of "Locations"; -1 with a message when it cannot be found.
int PathDims(hid_t a_Group, hsize_t* a_NumDims) {
  int dims = 0;
  if (xfGetPathDimensionality(a_Group, &dims) < 0 || dims < 1) {
    return Fail("Error-Unable to get particle dimensionality", XF_FAILURE);
  }
  *a_NumDims = static_cast<hsize_t>(dims);
  return 1;
}

}  // namespace

int xfCreateGeometricPathGroup(hid_t a_Parent, const char* a_Path, const char* a_Guid,
                               int a_Compression, hid_t* a_GroupId, double a_NullValue) {
  if (a_GroupId) *a_GroupId = -1;
  Group group(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_GEOMETRIC_PATHS));
  if (!group.ok()) {
    return Fail("Failure creating Geometric Path Group", static_cast<int>(group.get()));
  }
  int status = a_Guid ? xfpWriteStringDataset(group, kPathGuid, a_Guid) : XF_FAILURE;
  if (status < 0) return Fail("Failure writing GUID for Geometric Path Group", status);
  status = xfpWriteIntAttribute(group, kPathCompression, 1, &a_Compression);
  if (status < 0) {
    return Fail("Failure writing compression type for Geometric Path Group", status);
  }
  status = xfpWriteDoubleAttribute(group, kNullValue, 1, &a_NullValue);
  if (status < 0) return Fail("Failure writing NULLVALUE for Geometric Path Group", status);
  const hid_t id = group.release();
  if (a_GroupId) *a_GroupId = id;
  return status;
}

int xfWriteParticleTimestep(hid_t a_Group, int a_NumDims, double a_Time, int a_NumPaths,
                            const double* a_Locs) {
  if (a_NumPaths < 1) {
    return Fail("Error-Trying to save a timestep with 0 Geometric Paths", XF_FAILURE);
  }
  if (a_NumDims < 1 || !a_Locs) return XF_FAILURE;
  const hsize_t numPaths = static_cast<hsize_t>(a_NumPaths);
  const hsize_t numDims = static_cast<hsize_t>(a_NumDims);

  const bool hasLocs = qorf::detail::DatasetExists(a_Group, kLocations);
  const bool hasTimes = qorf::detail::DatasetExists(a_Group, kPathTimes);
  int compression = -1;
  int status = xfpReadAttributeInt(a_Group, kPathCompression, 1, &compression);
  if (status < 0) return status;

  // Everything that can refuse the step is checked before anything is written, so that a
  // refused step leaves "Times" and "Locations" as they were.
  std::vector<hsize_t> oldLocDims;
  double nullValue = 0.0;
  if (hasLocs) {
    status = DatasetDims(a_Group, kLocations, 3, oldLocDims);
    if (status == XF_DATASPACE_NOT_SIMPLE) {
      return Fail("Error-Geometric Paths data is not simple", XF_FAILURE);
    }
    if (status < 0 || oldLocDims[2] != numDims) {
      return Fail("Error-Can't get Geometric Paths data info", XF_FAILURE);
    }
    if (numPaths < oldLocDims[1]) {
      return Fail("Error-Can't reduce the number of Geometric Paths", XF_FAILURE);
    }
  } else {
    status = xfpReadAttributeDouble(a_Group, kNullValue, 1, &nullValue);
    if (status < 0) return Fail("Error-Unable to read Geometric Path NullValue", status);
  }
  std::vector<hsize_t> oldTimeDims;
  if (hasTimes && DatasetDims(a_Group, kPathTimes, 1, oldTimeDims) < 0) {
    return Fail("Error-Unable to write Geometric Path times", XF_DATASET_FAILURE);
  }
  bool hasMins = false, hasMaxs = false;
  xfpDoesAttributeExist(a_Group, kPathMins, &hasMins);
  xfpDoesAttributeExist(a_Group, kPathMaxs, &hasMaxs);
  if (hasMins != hasMaxs) {
    return Fail("Error-Inconsistend mins and maxes of Geometric Paths", XF_FAILURE);
  }
  std::vector<double> mins(numDims, DBL_MAX), maxs(numDims, -DBL_MAX);
  if (hasMins) {
    status = xfpReadAttributeDouble(a_Group, kPathMins, a_NumDims, mins.data());
    if (status >= 0) status = xfpReadAttributeDouble(a_Group, kPathMaxs, a_NumDims, maxs.data());
    if (status < 0) {
      return Fail("Error-Can't setup mins and maxes of Geometric Paths", XF_FAILURE);
    }
  }

  // Undoes what this step wrote so far.
  auto rollback = [&](bool a_TimesDone, bool a_LocsDone) {
    XfpErrorsOff quiet;
    if (a_TimesDone) {
      if (hasTimes) {
        SetExtent(a_Group, kPathTimes, oldTimeDims);
      } else {
        H5Ldelete(a_Group, kPathTimes, H5P_DEFAULT);
      }
    }
    if (a_LocsDone) {
      if (hasLocs) {
        SetExtent(a_Group, kLocations, oldLocDims);
      } else {
        H5Ldelete(a_Group, kLocations, H5P_DEFAULT);
      }
    }
  };

  status = hasTimes ? AppendTime(a_Group, a_Time) : CreateTimes(a_Group, a_Time, compression);
  if (status < 0) {
    rollback(true, false);
    return Fail("Error-Unable to write Geometric Path times", status);
  }

  int locStatus = 0;
  if (!hasLocs) {
    locStatus = CreateLocations(a_Group, numPaths, numDims, compression, nullValue, a_Locs);
    if (locStatus < 0) {
      rollback(true, true);
      return locStatus;
    }
  } else {
    if (numPaths > oldLocDims[1]) {
      // Earlier steps of the new particles read as the fill (null) value.
      if (SetExtent(a_Group, kLocations, {oldLocDims[0], numPaths, numDims}) < 0) {
        rollback(true, true);
        return Fail("Error-Can't extend the space of the Geometric Paths", XF_FAILURE);
      }
    }
    locStatus = xfpAppendDset3DDouble(a_Group, kLocations, numPaths, numDims, a_Locs);
    if (locStatus < 0) {
      rollback(true, true);
      return locStatus;
    }
  }

  // The range includes null coordinates, as stored.
  for (hsize_t p = 0; p < numPaths; ++p) {
    for (hsize_t k = 0; k < numDims; ++k) {
      const double v = a_Locs[p * numDims + k];
      mins[k] = std::min(mins[k], v);
      maxs[k] = std::max(maxs[k], v);
    }
  }
  if (hasMins) {
    status = OverwriteDoubles(a_Group, kPathMins, mins);
    if (status >= 0) status = OverwriteDoubles(a_Group, kPathMaxs, maxs);
  } else {
    status = xfpWriteDoubleAttribute(a_Group, kPathMins, a_NumDims, mins.data());
    if (status >= 0) status = xfpWriteDoubleAttribute(a_Group, kPathMaxs, a_NumDims, maxs.data());
  }
  if (status < 0) {
    rollback(true, true);
    return Fail("Error-Can't setup mins and maxes of Geometric Paths", XF_FAILURE);
  }
  return locStatus;
}

int xfpAppendDset3DDouble(hid_t a_Parent, const char* a_Name, hsize_t a_Dim2, hsize_t a_Dim3,
                          const double* a_Values) {
  if (!a_Values) return XF_FAILURE;
  Dataset dset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  if (!dset.ok()) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != 3) {
    return XF_DATASET_FAILURE;
  }
  hsize_t dims[3] = {0, 0, 0};
  H5Sget_simple_extent_dims(space, dims, nullptr);
  if (dims[1] != a_Dim2 || dims[2] != a_Dim3) return XF_DATASET_FAILURE;
  const hsize_t grown[3] = {dims[0] + 1, a_Dim2, a_Dim3};
  herr_t status = H5Dset_extent(dset, grown);
  if (status < 0) return status;
  const hsize_t start[3] = {dims[0], 0, 0};
  const hsize_t count[3] = {1, a_Dim2, a_Dim3};
  return WriteBlock(dset, 3, start, count, a_Values);
}

int xfGetPathNullVal(hid_t a_Group, double* a_NullValue) {
  if (!a_NullValue) return XF_FAILURE;
  return xfpReadAttributeDouble(a_Group, kNullValue, 1, a_NullValue);
}

int xfGetNumberOfPaths(hid_t a_Group, int* a_NumPaths) {
  if (!a_NumPaths) return XF_FAILURE;
  std::vector<hsize_t> dims;
  const int status = DatasetDims(a_Group, kLocations, 3, dims);
  if (status < 0) return status;
  *a_NumPaths = static_cast<int>(dims[1]);
  return 1;
}

int xfGetPathDimensionality(hid_t a_Group, int* a_NumDims) {
  if (!a_NumDims) return XF_FAILURE;
  std::vector<hsize_t> dims;
  const int status = DatasetDims(a_Group, kLocations, 3, dims);
  if (status < 0) return status;
  *a_NumDims = static_cast<int>(dims[2]);
  return 1;
}

int xfGetNumberOfPathTimes(hid_t a_Group, int* a_NumTimes) {
  if (!a_NumTimes) return XF_FAILURE;
  std::vector<hsize_t> dims;
  const int status = DatasetDims(a_Group, kPathTimes, 1, dims);
  if (status < 0) return status;
  *a_NumTimes = static_cast<int>(dims[0]);
  return 1;
}

int xfGetPathTimesArray(hid_t a_Group, int a_NumTimes, double* a_Times) {
  if (!a_Times) return XF_FAILURE;
  return xfpReadDset1D(a_Group, kPathTimes, a_NumTimes, H5T_FLOAT, H5T_NATIVE_DOUBLE, a_Times);
}

int xfReadPathLocationsAtTime(hid_t a_Group, int a_TimeIndex, int a_FirstPath, int a_NumPaths,
                              double* a_Locs) {
  if (!a_Locs) return XF_FAILURE;
  hsize_t dims = 0;
  if (PathDims(a_Group, &dims) < 0) return XF_FAILURE;
  if (a_TimeIndex < 1 || a_FirstPath < 1 || a_NumPaths < 1) return XF_INVALID_DIMENSION;
  return xfpReadDset3DDoublePortion(a_Group, kLocations, static_cast<hsize_t>(a_TimeIndex - 1), 1,
                                    static_cast<hsize_t>(a_FirstPath - 1),
                                    static_cast<hsize_t>(a_NumPaths), 0, dims, a_Locs);
}

int xfReadPathLocationsForParticle(hid_t a_Group, int a_PathIndex, int a_FirstTime, int a_NumTimes,
                                   double* a_Locs) {
  if (!a_Locs) return XF_FAILURE;
  hsize_t dims = 0;
  if (PathDims(a_Group, &dims) < 0) return XF_FAILURE;
  if (a_PathIndex < 1 || a_FirstTime < 1 || a_NumTimes < 1) return XF_INVALID_DIMENSION;
  return xfpReadDset3DDoublePortion(a_Group, kLocations, static_cast<hsize_t>(a_FirstTime - 1),
                                    static_cast<hsize_t>(a_NumTimes),
                                    static_cast<hsize_t>(a_PathIndex - 1), 1, 0, dims, a_Locs);
}

int xfReadPathLocationsForParticles(hid_t a_Group, int a_NumPaths, const int* a_PathIndices,
                                    int a_FirstTime, int a_NumTimes, double* a_Locs) {
  if (!a_Locs || !a_PathIndices || a_NumPaths < 1) return XF_FAILURE;
  hsize_t dims = 0;
  if (PathDims(a_Group, &dims) < 0) return XF_FAILURE;
  if (a_FirstTime < 1 || a_NumTimes < 1) return XF_INVALID_DIMENSION;
  // A repeated particle would shrink the union and leave the tail of the output unfilled.
  const std::set<int> distinct(a_PathIndices, a_PathIndices + a_NumPaths);
  if (static_cast<int>(distinct.size()) != a_NumPaths || *distinct.begin() < 1) {
    return XF_INVALID_DIMENSION;
  }
  const size_t n = static_cast<size_t>(a_NumPaths);
  std::vector<hsize_t> start1(n, static_cast<hsize_t>(a_FirstTime - 1));
  std::vector<hsize_t> num1(n, static_cast<hsize_t>(a_NumTimes));
  std::vector<hsize_t> start2(n), num2(n, 1), start3(n, 0), num3(n, dims);
  for (size_t i = 0; i < n; ++i) start2[i] = static_cast<hsize_t>(a_PathIndices[i] - 1);
  return xfpReadDset3DDoublePortions(a_Group, kLocations, a_NumPaths, start1.data(), num1.data(),
                                     start2.data(), num2.data(), start3.data(), num3.data(),
                                     a_Locs);
}
