#include "qorf/lib/QorfDatasets.h"

#include <hdf5.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDirectChunk.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

using qorf::detail::Attribute;
using qorf::detail::Dataset;
using qorf::detail::DatasetExists;
using qorf::detail::Group;
using qorf::detail::QuietErrors;
using qorf::detail::Space;

namespace {

const char kDsTimes[] = "Times";
const char kDsValues[] = "Values";
const char kDsMins[] = "Mins";
const char kDsMaxs[] = "Maxs";
const char kDsActive[] = "Active";
const char kDsNumTimes[] = "NumTimes";
const char kDataType[] = "Data Type";
const char kDsCompression[] = "DatasetCompression";
const char kFill[] = "DatasetExtendFillValue";
const char kDsGuid[] = "Guid";
const char kReftime[] = "Reftime";

bool AttributeExists(hid_t object, const char* name) {
  QuietErrors quiet;
  return H5Aexists(object, name) > 0;
}

// The one-float null value of the group's "PROPERTIES/nullvalue", when there is one.
bool ReadNullValue(hid_t group, float* value) {
  QuietErrors quiet;
  if (H5Lexists(group, XF_PROPERTY_GROUP_NAME, H5P_DEFAULT) <= 0) return false;
  Group props(H5Gopen2(group, XF_PROPERTY_GROUP_NAME, H5P_DEFAULT));
  if (!props.ok() || H5Lexists(props, "nullvalue", H5P_DEFAULT) <= 0) return false;
  Dataset dset(H5Dopen2(props, "nullvalue", H5P_DEFAULT));
  if (!dset.ok()) return false;
  qorf::detail::Type type(H5Dget_type(dset));
  if (!xfpIsReadableType(type, H5T_NO_CLASS)) return false;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sget_simple_extent_npoints(space) != 1) return false;
  return H5Dread(dset, H5T_NATIVE_FLOAT, H5S_ALL, H5S_ALL, H5P_DEFAULT, value) >= 0;
}

// Creates a rank-1 chunked float-class array {1}, maximum unlimited, chunk 10, holding one value.
int Create1D(hid_t group, const char* name, hid_t fileType, hid_t memType, int compression,
             const void* value) {
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, true);
  xfpSetDatasetDim(&params, 0, 1, H5S_UNLIMITED, 10);
  xfpSetDatasetCompression(&params, compression);
  int status = xfpWriteDataset(group, name, fileType, memType, &params, value);
  xfpFreeDatasetParams(&params);
  return status;
}

// Remembers the per-step arrays and "NumTimes" of a group and puts them back unless the
// step is committed, so a failed step leaves the group as it was.
class StepTransaction {
 public:
  StepTransaction(hid_t group, std::initializer_list<const char*> names) : group_(group) {
    for (const char* name : names) {
      Entry entry{name, DatasetExists(group, name), {}};
      if (entry.existed) {
        Dataset dset(H5Dopen2(group, name, H5P_DEFAULT));
        Space space(dset.ok() ? H5Dget_space(dset) : -1);
        const int rank = space.ok() ? H5Sget_simple_extent_ndims(space) : -1;
        if (rank > 0) {
          entry.dims.resize(rank);
          H5Sget_simple_extent_dims(space, entry.dims.data(), nullptr);
        }
      }
      entries_.push_back(std::move(entry));
    }
    hadNumTimes_ = xftGetNumTimes(group, &numTimes_) > 0;
    hadDataType_ = AttributeExists(group, kDataType);
  }
  ~StepTransaction() {
    if (!committed_) Rollback();
  }
  StepTransaction(const StepTransaction&) = delete;
  StepTransaction& operator=(const StepTransaction&) = delete;

  void Commit() { committed_ = true; }

 private:
  struct Entry {
    const char* name;
    bool existed;
    std::vector<hsize_t> dims;
  };

  void Rollback() {
    QuietErrors quiet;
    for (const Entry& entry : entries_) {
      const bool exists = DatasetExists(group_, entry.name);
      if (!entry.existed) {
        if (exists) H5Ldelete(group_, entry.name, H5P_DEFAULT);
        continue;
      }
      if (!exists || entry.dims.empty()) continue;
      Dataset dset(H5Dopen2(group_, entry.name, H5P_DEFAULT));
      if (dset.ok()) H5Dset_extent(dset, entry.dims.data());
    }
    if (hadNumTimes_) {
      Attribute attr(H5Aopen(group_, kDsNumTimes, H5P_DEFAULT));
      if (attr.ok()) H5Awrite(attr, H5T_NATIVE_INT, &numTimes_);
    }
    if (!hadDataType_ && H5Aexists(group_, kDataType) > 0) H5Adelete(group_, kDataType);
    // The group as it was is what the file on disk must hold from here on.
    H5Fflush(group_, H5F_SCOPE_LOCAL);
  }

  hid_t group_;
  std::vector<Entry> entries_;
  bool hadNumTimes_ = false;
  int numTimes_ = -1;
  bool hadDataType_ = false;
  bool committed_ = false;
};

// Steps 3 to 7 of a time step: the sized "Values" (created from a_create when missing, else
// grown by a_extend), the time and the range. The step number comes back through a_step.
//
// "Values" is sized and its row written (writeValues, when given) before the small per-step
// arrays are touched: the long write of a step then happens while nothing that the file on
// disk points at has been changed yet.
template <typename CreateValues, typename ExtendValues, typename WriteValues>
int PrepareStep(hid_t group, double time, float minimum, float maximum, hsize_t* step,
                CreateValues createValues, ExtendValues extendValues, WriteValues writeValues) {
  const bool hasValues = DatasetExists(group, kDsValues);
  const bool hasTimes = DatasetExists(group, kDsTimes);
  const bool hasMins = DatasetExists(group, kDsMins);
  const bool hasMaxs = DatasetExists(group, kDsMaxs);
  int compression = -1;
  int status = xfpReadAttributeInt(group, kDsCompression, 1, &compression);
  if (status < 0) return status;

  // A step that a killed writer left torn is written over.
  status = xftDropTornStep(group);
  if (status < 0) return status;
  status = xftIncrementNumTimes(group);
  if (status < 0) return status;
  int numTimes = -1;
  status = xftGetNumTimes(group, &numTimes);
  if (status < 0) return status;
  long long stepNumber = status > 0 ? numTimes : -1;
  if (stepNumber == -1) {
    if (!hasTimes) {
      stepNumber = 1;
    } else {
      // Without "NumTimes" the step is the one after the stored times.
      xftDataspaceInfo info;
      status = xftGetSimpleDataspaceInfoFromName(group, kDsTimes, true, &info);
      if (status < 0) return status;
      if (info.rank != 1) return XF_FAILURE;
      stepNumber = static_cast<long long>(info.dims[0]) + 1;
    }
  }
  if (stepNumber < 1) return XF_FAILURE;

  if (!hasValues) {
    float fill = 0.0f;
    const bool extendable = xfpReadAttributeFloat(group, kFill, 1, &fill) >= 0;
    status = createValues(compression, extendable, fill);
    if (status < 0) return status;
    const int dataType = 0;
    status = xfpWriteIntAttribute(group, kDataType, 1, &dataType);
    if (status < 0) return status;
  } else {
    status = extendValues();
    if (status < 0) return status;
  }
  status = writeValues(static_cast<hsize_t>(stepNumber));
  if (status < 0) return status;

  if (!hasTimes) {
    status =
        Create1D(group, kDsTimes, xfpGetDefaultDoubleType(), H5T_NATIVE_DOUBLE, compression, &time);
    if (status < 0) return status;
  } else {
    status = xftAppendDset1DDouble(group, kDsTimes, time);
    if (status < 0) return status;
  }

  if (!hasMins && !hasMaxs) {
    status = Create1D(group, kDsMins, H5T_NATIVE_FLOAT, H5T_NATIVE_FLOAT, compression, &minimum);
    if (status < 0) return status;
    status = Create1D(group, kDsMaxs, H5T_NATIVE_FLOAT, H5T_NATIVE_FLOAT, compression, &maximum);
    if (status < 0) return status;
  } else if (hasMins != hasMaxs) {
    return XF_BUFFER_TOO_SMALL;
  } else {
    status = xftAppendDset1DFloat(group, kDsMins, minimum);
    if (status < 0) return status;
    status = xftAppendDset1DFloat(group, kDsMaxs, maximum);
    if (status < 0) return status;
  }
  *step = static_cast<hsize_t>(stepNumber);
  return 1;
}

// Makes a written step last: whatever happens to the process afterwards, the file on disk
// holds it and every step before it.
int FlushStep(hid_t group) { return H5Fflush(group, H5F_SCOPE_LOCAL) < 0 ? XF_DATASET_FAILURE : 1; }

int CreateValues(hid_t group, int rank, const hsize_t* dims, int compression, bool extendable,
                 float fill) {
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, rank, true);
  xfpSetDatasetDim(&params, 0, 1, H5S_UNLIMITED, 1);
  for (int i = 1; i < rank; ++i) {
    if (extendable) {
      xfpSetDatasetDim(&params, i, dims[i - 1], H5S_UNLIMITED, std::min<hsize_t>(dims[i - 1], 50));
    } else {
      xfpSetDatasetDim(&params, i, dims[i - 1], dims[i - 1], dims[i - 1]);
    }
  }
  xfpSetDatasetCompression(&params, compression);
  if (extendable) xfpSetDatasetFillValue(&params, H5T_NATIVE_FLOAT, &fill);
  Dataset dset(xfpCreateDataset(group, kDsValues, H5T_NATIVE_FLOAT, &params));
  xfpFreeDatasetParams(&params);
  return dset.ok() ? 1 : static_cast<int>(dset.get());
}

int WriteScalarStep(hid_t group, double time, int count, const float* values, const float* minimum,
                    const float* maximum) {
  if (count < 1) return XF_TOO_FEW_VALUES;
  if (!values) return XF_FAILURE;
  float lo = 0.0f;
  float hi = 0.0f;
  if (minimum && maximum) {
    lo = *minimum;
    hi = *maximum;
  } else {
    int status = xfpComputeMinMax(group, count, values, &lo, &hi);
    if (status < 0) return status;
  }
  StepTransaction transaction(group, {kDsTimes, kDsValues, kDsMins, kDsMaxs});
  const hsize_t n = static_cast<hsize_t>(count);
  hsize_t step = 0;
  int status = PrepareStep(
      group, time, lo, hi, &step,
      [&](int compression, bool extendable, float fill) {
        return CreateValues(group, 2, &n, compression, extendable, fill);
      },
      [&]() { return xftExtendDset2D(group, kDsValues, n); },
      [&](hsize_t row) {
        // A step that is one chunk is stored whole (deflated on worker threads when compressed).
        int written = xfpWriteRowAsWholeChunk(group, kDsValues, row - 1, 2, &n, values);
        if (written == 0) {
          written =
              xfpWriteDset2DPortion(group, kDsValues, H5T_NATIVE_FLOAT, row - 1, 1, 0, n, values);
        }
        return written;
      });
  if (status < 0) return status;
  status = FlushStep(group);
  if (status < 0) return status;
  transaction.Commit();
  return 0;  // success reads the same on both paths
}

// Smallest and largest value of a_Count floats, values equal to the null value (when
// a_HasNull) skipped and NaN ignored; false when nothing counted. The values are scanned in
// independent lanes that the compiler turns into vector instructions. Two zeros compare
// equal, so the lanes may end on another zero than a plain scan in order: the zero found
// first in order is taken, and the result is the same to the bit as that of a plain scan.
bool FloatRange(const float* values, std::size_t count, bool hasNull, float nullValue,
                float* minimum, float* maximum) {
  constexpr std::size_t kLanes = 16;
  float lo[kLanes];
  float hi[kLanes];
  std::fill(lo, lo + kLanes, std::numeric_limits<float>::infinity());
  std::fill(hi, hi + kLanes, -std::numeric_limits<float>::infinity());
  const std::size_t whole = count - count % kLanes;
  if (!hasNull) {
    for (std::size_t i = 0; i < whole; i += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        const float x = values[i + k];
        lo[k] = x < lo[k] ? x : lo[k];
        hi[k] = x > hi[k] ? x : hi[k];
      }
    }
  } else {
    for (std::size_t i = 0; i < whole; i += kLanes) {
      for (std::size_t k = 0; k < kLanes; ++k) {
        const float x = values[i + k];
        const bool counted = x != nullValue;
        lo[k] = counted && x < lo[k] ? x : lo[k];
        hi[k] = counted && x > hi[k] ? x : hi[k];
      }
    }
  }
  for (std::size_t i = whole; i < count; ++i) {
    const float x = values[i];
    if (hasNull && x == nullValue) continue;
    lo[0] = x < lo[0] ? x : lo[0];
    hi[0] = x > hi[0] ? x : hi[0];
  }
  float l = lo[0];
  float h = hi[0];
  for (std::size_t k = 1; k < kLanes; ++k) {
    l = lo[k] < l ? lo[k] : l;
    h = hi[k] > h ? hi[k] : h;
  }
  if (l > h) return false;
  if (l == 0.0f || h == 0.0f) {
    for (std::size_t i = 0; i < count; ++i) {
      if (values[i] != 0.0f || (hasNull && values[i] == nullValue)) continue;
      if (l == 0.0f) l = values[i];
      if (h == 0.0f) h = values[i];
      break;
    }
  }
  *minimum = l;
  *maximum = h;
  return true;
}

// Smallest and largest sum of squares of a_Count vectors of a_N components (a_N of 2 or 3),
// without null values, in lanes as above. The sums are added in the order of the
// components, as the general loop adds them, so they are the same to the bit.
template <int a_N>
void SquaredLengthRange(const float* values, std::size_t count, double* minimum, double* maximum) {
  constexpr std::size_t kLanes = 8;
  double lo[kLanes];
  double hi[kLanes];
  std::fill(lo, lo + kLanes, DBL_MAX);
  std::fill(hi, hi + kLanes, -DBL_MAX);
  auto squared = [values](std::size_t v) {
    const float* p = values + v * a_N;
    double sum = static_cast<double>(p[0]) * p[0];
    sum += static_cast<double>(p[1]) * p[1];
    if constexpr (a_N == 3) sum += static_cast<double>(p[2]) * p[2];
    return sum;
  };
  const std::size_t whole = count - count % kLanes;
  for (std::size_t v = 0; v < whole; v += kLanes) {
    for (std::size_t k = 0; k < kLanes; ++k) {
      const double sum = squared(v + k);
      lo[k] = sum < lo[k] ? sum : lo[k];
      hi[k] = sum > hi[k] ? sum : hi[k];
    }
  }
  for (std::size_t v = whole; v < count; ++v) {
    const double sum = squared(v);
    lo[0] = sum < lo[0] ? sum : lo[0];
    hi[0] = sum > hi[0] ? sum : hi[0];
  }
  double l = lo[0];
  double h = hi[0];
  for (std::size_t k = 1; k < kLanes; ++k) {
    l = lo[k] < l ? lo[k] : l;
    h = hi[k] > h ? hi[k] : h;
  }
  *minimum = l;
  *maximum = h;
}

// Range of the vector magnitudes, components equal to the null value skipped.
void VectorMinMax(hid_t group, int count, int components, const float* values, float* minimum,
                  float* maximum) {
  float nullValue = 0.0f;
  const bool hasNull = ReadNullValue(group, &nullValue);
  double lo = DBL_MAX;
  double hi = -DBL_MAX;
  const std::size_t n = static_cast<std::size_t>(count);
  if (!hasNull && components == 2) {
    SquaredLengthRange<2>(values, n, &lo, &hi);
  } else if (!hasNull && components == 3) {
    SquaredLengthRange<3>(values, n, &lo, &hi);
  } else {
    for (std::size_t v = 0; v < n; ++v) {
      double sum = 0.0;
      for (int c = 0; c < components; ++c) {
        const float value = values[v * components + c];
        if (hasNull && value == nullValue) continue;
        sum += static_cast<double>(value) * value;
      }
      lo = std::min(lo, sum);
      hi = std::max(hi, sum);
    }
  }
  *minimum = static_cast<float>(std::sqrt(lo));
  *maximum = static_cast<float>(std::sqrt(hi));
}

}  // namespace

int xfCreateMultiDatasetsGroup(hid_t a_Parent, const char* a_Path, const char* a_Guid,
                               hid_t* a_GroupId) {
  if (!a_Path || !a_Guid || !a_GroupId) return XF_FAILURE;
  hid_t group = xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_MULTI_DATASETS);
  *a_GroupId = group;
  if (group < 0) return static_cast<int>(group);
  return xfpWriteStringDataset(group, kDsGuid, a_Guid);
}

int xfSetupToWriteDatasets(const char* a_File, const char* a_FolderPath, const char* a_SubPath,
                           const char* a_Guid, int a_Option, hid_t* a_FileId, hid_t* a_GroupId) {
  return xfSetupToWriteDatasetsEx(a_File, a_FolderPath, a_SubPath, a_Guid, a_Option, a_FileId,
                                  a_GroupId, false);
}

int xfSetupToWriteDatasetsEx(const char* a_File, const char* a_FolderPath, const char* a_SubPath,
                             const char* a_Guid, int a_Option, hid_t* a_FileId, hid_t* a_GroupId,
                             bool a_InMemory) {
  if (!a_File || !a_FolderPath || !a_Guid || !a_FileId || !a_GroupId) return XF_FAILURE;
  *a_FileId = -1;
  *a_GroupId = -1;
  const char* subPath = a_SubPath ? a_SubPath : "";
  hid_t file = -1;
  hid_t folder = -1;
  bool newFolder = false;

  bool create = a_Option == XF_DSET_OPTION_NEW_FILE;
  if (!create) {
    const hid_t opened = xfOpenFile(a_File, &file, false);
    if (opened < 0) {
      // Only a missing file is created here: an existing file that does not open as QORF
      // (another format, damaged, locked) is left alone instead of being replaced.
      std::error_code error;
      if (!a_InMemory && std::filesystem::exists(a_File, error)) return static_cast<int>(opened);
      create = true;
    }
  }
  if (create) {
    const hid_t created = xfpCreateFile(a_File, &file, true, a_InMemory);
    if (created < 0) return static_cast<int>(created);
    if (xfCreateMultiDatasetsGroup(file, a_FolderPath, a_Guid, &folder) < 0) {
      if (folder >= 0) H5Gclose(folder);
      xfCloseFile(file);
      return XF_FAILURE;
    }
    newFolder = true;
  } else {
    {
      QuietErrors quiet;
      folder = H5Gopen2(file, a_FolderPath, H5P_DEFAULT);
    }
    if (folder >= 0) {
      char* guid = nullptr;
      bool same = xfpIsGroupOfType(folder, XF_GROUP_MULTI_DATASETS) &&
                  xfpReadDsetString(folder, kDsGuid, &guid) >= 0 && guid &&
                  std::strcmp(guid, a_Guid) == 0;
      std::free(guid);
      if (!same) {
        H5Gclose(folder);
        xfCloseFile(file);
        return XF_FAILURE;
      }
    } else {
      if (xfCreateMultiDatasetsGroup(file, a_FolderPath, a_Guid, &folder) < 0) {
        if (folder >= 0) H5Gclose(folder);
        xfCloseFile(file);
        return XF_FAILURE;
      }
      newFolder = true;
    }
  }

  hid_t result = folder;
  if (subPath[0] != '\0') {
    hid_t sub = -1;
    if (!newFolder) {
      QuietErrors quiet;
      sub = H5Gopen2(folder, subPath, H5P_DEFAULT);
    }
    if (sub < 0) {
      sub = xfCreateGenericGroup(folder, subPath, &sub);
      if (sub < 0) {
        H5Gclose(folder);
        xfCloseFile(file);
        return XF_FAILURE;
      }
    } else if (a_Option == XF_DSET_OPTION_REPLACE && xfpClearGroup(sub) < 0) {
      H5Gclose(sub);
      H5Gclose(folder);
      xfCloseFile(file);
      return XF_FAILURE;
    }
    H5Gclose(folder);
    result = sub;
  } else if (a_Option == XF_DSET_OPTION_REPLACE && !newFolder) {
    if (xfpClearGroup(folder) < 0 || xfpWriteStringDataset(folder, kDsGuid, a_Guid) < 0) {
      H5Gclose(folder);
      xfCloseFile(file);
      return XF_FAILURE;
    }
  }
  *a_FileId = file;
  *a_GroupId = result;
  return 1;
}

hid_t xfGetDatasetsGroup(hid_t a_Geometry, hid_t* a_GroupId) {
  if (!a_GroupId) return XF_FAILURE;
  *a_GroupId = -1;
  if (!xfpIsGroupOfType(a_Geometry, XF_GROUP_MESH) &&
      !xfpIsGroupOfType(a_Geometry, XF_GROUP_GRID)) {
    return XF_FAILURE;
  }
  {
    QuietErrors quiet;
    if (H5Lexists(a_Geometry, "Datasets", H5P_DEFAULT) > 0) {
      const hid_t existing = H5Gopen2(a_Geometry, "Datasets", H5P_DEFAULT);
      if (existing > 0) {
        *a_GroupId = existing;
        return existing;
      }
    }
  }
  char* guid = nullptr;
  bool haveGuid = false;
  {
    QuietErrors quiet;
    Group props(H5Lexists(a_Geometry, XF_PROPERTY_GROUP_NAME, H5P_DEFAULT) > 0
                    ? H5Gopen2(a_Geometry, XF_PROPERTY_GROUP_NAME, H5P_DEFAULT)
                    : -1);
    haveGuid = props.ok() && xfpReadDsetString(props, kDsGuid, &guid) >= 0 && guid &&
               std::strlen(guid) < 37;
  }
  const hid_t folder = xfpCreateTypedGroup(a_Geometry, "Datasets", XF_GROUP_MULTI_DATASETS);
  if (folder >= 0 && haveGuid) xfpWriteStringDataset(folder, kDsGuid, guid);
  std::free(guid);
  *a_GroupId = folder;
  return folder;
}

namespace {

hid_t CreateDatasetGroup(hid_t parent, const char* path, const char* type, const char* units,
                         const char* timeUnits, int compression, hid_t* id) {
  if (!path || !units || !timeUnits || !id) return XF_FAILURE;
  *id = -1;
  {
    QuietErrors quiet;
    Group existing(H5Gopen2(parent, path, H5P_DEFAULT));
    if (existing.ok()) {
      existing.reset();
      H5Ldelete(parent, path, H5P_DEFAULT);
    }
  }
  const hid_t group = xfpCreateTypedGroup(parent, path, type);
  *id = group;
  if (group < 0) return group;
  int status = xfpWriteStringAttribute(group, "TimeUnits", timeUnits);
  if (status >= 0) status = xfpWriteStringAttribute(group, "DatasetUnits", units);
  if (status >= 0) status = xfpWriteIntAttribute(group, kDsCompression, 1, &compression);
  if (status < 0) {
    H5Gclose(group);
    *id = -1;
    return status;
  }
  return group;
}

}  // namespace

hid_t xfCreateScalarDataset(hid_t a_Parent, const char* a_Path, const char* a_Units,
                            const char* a_TimeUnits, int a_Compression, hid_t* a_DatasetId) {
  return CreateDatasetGroup(a_Parent, a_Path, XF_GROUP_DATASET_SCALAR, a_Units, a_TimeUnits,
                            a_Compression, a_DatasetId);
}

int xfCreateScalarDatasetExtendable(hid_t a_Parent, const char* a_Path, const char* a_Units,
                                    const char* a_TimeUnits, float a_Fill, int a_Compression,
                                    hid_t* a_DatasetId) {
  const hid_t group = CreateDatasetGroup(a_Parent, a_Path, XF_GROUP_DATASET_SCALAR, a_Units,
                                         a_TimeUnits, a_Compression, a_DatasetId);
  if (group < 0) return XF_FAILURE;
  if (xfpWriteFloatAttribute(group, kFill, 1, &a_Fill) < 0) {
    xfpAddErrorMessage("Error: couldn't add the fill value to this stupid data set");
    return XF_FAILURE;
  }
  return 1;
}

hid_t xfCreateVectorDataset(hid_t a_Parent, const char* a_Path, const char* a_Units,
                            const char* a_TimeUnits, int a_Compression, hid_t* a_DatasetId) {
  return CreateDatasetGroup(a_Parent, a_Path, XF_GROUP_DATASET_VECTOR, a_Units, a_TimeUnits,
                            a_Compression, a_DatasetId);
}

int xfExtendScalarDataset(hid_t a_Dataset, int a_NumValues) {
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_Dataset, kDsValues, H5P_DEFAULT));
  }
  if (!dset.ok()) {
    xfpAddErrorMessage("Error: couldn't extend this stupid data set");
    return XF_FAILURE;
  }
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0) {
    xfpAddErrorMessage("Error-Dataset Values are not simple");
    return XF_FAILURE;
  }
  hsize_t dims[2] = {0, 0};
  if (H5Sget_simple_extent_ndims(space) != 2 ||
      H5Sget_simple_extent_dims(space, dims, nullptr) < 0) {
    xfpAddErrorMessage("Error-Can't get dataset info or rank is wrong");
    return XF_FAILURE;
  }
  // Narrowing would cut stored values off every step.
  if (a_NumValues < 0 || static_cast<hsize_t>(a_NumValues) < dims[1]) {
    xfpAddErrorMessage("Error-Can't extend the space of the Data Set");
    return XF_FAILURE;
  }
  dims[1] = static_cast<hsize_t>(a_NumValues);
  herr_t status = H5Dset_extent(dset, dims);
  if (status < 0) xfpAddErrorMessage("Error-Can't extend the space of the Data Set");
  return status;
}

int xfpComputeMinMax(hid_t a_Dataset, int a_NumValues, const float* a_Values, float* a_Min,
                     float* a_Max) {
  if (a_NumValues < 1) return XF_TOO_FEW_VALUES;
  if (!a_Values || !a_Min || !a_Max) return XF_FAILURE;
  float nullValue = 0.0f;
  const bool hasNull = ReadNullValue(a_Dataset, &nullValue);
  if (!FloatRange(a_Values, static_cast<std::size_t>(a_NumValues), hasNull, nullValue, a_Min,
                  a_Max)) {
    // Nothing counted: the range is the null value itself.
    *a_Min = nullValue;
    *a_Max = nullValue;
  }
  return 1;
}

int xfpPrepareScalarTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, float a_Min,
                             float a_Max, hsize_t* a_Step) {
  if (a_NumValues < 1) return XF_TOO_FEW_VALUES;
  const hsize_t n = static_cast<hsize_t>(a_NumValues);
  return PrepareStep(
      a_Dataset, a_Time, a_Min, a_Max, a_Step,
      [&](int compression, bool extendable, float fill) {
        return CreateValues(a_Dataset, 2, &n, compression, extendable, fill);
      },
      [&]() { return xftExtendDset2D(a_Dataset, kDsValues, n); }, [](hsize_t) { return 1; });
}

int xfpPrepareVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                             float a_Min, float a_Max, hsize_t* a_Step) {
  if (a_NumValues < 1 || a_NumComponents < 1) return XF_TOO_FEW_VALUES;
  const hsize_t dims[2] = {static_cast<hsize_t>(a_NumValues),
                           static_cast<hsize_t>(a_NumComponents)};
  return PrepareStep(
      a_Dataset, a_Time, a_Min, a_Max, a_Step,
      [&](int compression, bool, float) {
        // Vector values are never extendable.
        return CreateValues(a_Dataset, 3, dims, compression, false, 0.0f);
      },
      [&]() { return xftExtendDset3D(a_Dataset, kDsValues, dims[0], dims[1]); },
      [](hsize_t) { return 1; });
}

int xfpWriteVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                           const float* a_Values, float a_Min, float a_Max) {
  if (a_NumValues < 1 || a_NumComponents < 1) return XF_TOO_FEW_VALUES;
  if (!a_Values) return XF_FAILURE;
  StepTransaction transaction(a_Dataset, {kDsTimes, kDsValues, kDsMins, kDsMaxs});
  const hsize_t shape[2] = {static_cast<hsize_t>(a_NumValues),
                            static_cast<hsize_t>(a_NumComponents)};
  hsize_t step = 0;
  int status = PrepareStep(
      a_Dataset, a_Time, a_Min, a_Max, &step,
      [&](int compression, bool, float) {
        // Vector values are never extendable.
        return CreateValues(a_Dataset, 3, shape, compression, false, 0.0f);
      },
      [&]() { return xftExtendDset3D(a_Dataset, kDsValues, shape[0], shape[1]); },
      [&](hsize_t row) {
        int written = xfpWriteRowAsWholeChunk(a_Dataset, kDsValues, row - 1, 3, shape, a_Values);
        if (written == 0) {
          written = xfpWriteDset3DPortion(a_Dataset, kDsValues, H5T_NATIVE_FLOAT, row - 1, 1, 0,
                                          shape[0], 0, shape[1], a_Values);
        }
        return written;
      });
  if (status < 0) return status;
  status = FlushStep(a_Dataset);
  if (status < 0) return status;
  transaction.Commit();
  return 0;  // success reads the same on both paths
}

int xfWriteScalarTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, const float* a_Values) {
  return WriteScalarStep(a_Dataset, a_Time, a_NumValues, a_Values, nullptr, nullptr);
}

int xfWriteScalarTimestepMinMax(hid_t a_Dataset, double a_Time, int a_NumValues,
                                const float* a_Values, float a_Min, float a_Max) {
  return WriteScalarStep(a_Dataset, a_Time, a_NumValues, a_Values, &a_Min, &a_Max);
}

int xfWriteVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                          const float* a_Values) {
  if (a_NumValues < 1 || a_NumComponents < 1) return XF_TOO_FEW_VALUES;
  if (!a_Values) return XF_FAILURE;
  float lo = 0.0f;
  float hi = 0.0f;
  VectorMinMax(a_Dataset, a_NumValues, a_NumComponents, a_Values, &lo, &hi);
  return xfpWriteVectorTimestep(a_Dataset, a_Time, a_NumValues, a_NumComponents, a_Values, lo, hi);
}

int xfWriteVectorTimestepMinMax(hid_t a_Dataset, double a_Time, int a_NumValues,
                                int a_NumComponents, const float* a_Values, float a_Min,
                                float a_Max) {
  if (a_NumValues < 1 || a_NumComponents < 1) return XF_TOO_FEW_VALUES;
  if (!a_Values) return XF_FAILURE;
  return xfpWriteVectorTimestep(a_Dataset, a_Time, a_NumValues, a_NumComponents, a_Values, a_Min,
                                a_Max);
}

int xfpPrepareActivityTimestep(hid_t a_Dataset, int a_NumActive, hsize_t* a_Step) {
  if (a_NumActive < 1) return XF_TOO_FEW_VALUES;
  const hsize_t count = static_cast<hsize_t>(a_NumActive);
  if (!DatasetExists(a_Dataset, kDsActive)) {
    int compression = -1;
    int status = xfpReadAttributeInt(a_Dataset, kDsCompression, 1, &compression);
    if (status < 0) return status;
    XfpDatasetParams params;
    xfpInitDatasetParams(&params, 2, true);
    xfpSetDatasetDim(&params, 0, 1, H5S_UNLIMITED, 1);
    xfpSetDatasetDim(&params, 1, count, count, count);
    xfpSetDatasetCompression(&params, compression);
    Dataset dset(xfpCreateDataset(a_Dataset, kDsActive, H5T_NATIVE_UCHAR, &params));
    xfpFreeDatasetParams(&params);
    if (!dset.ok()) return static_cast<int>(dset.get());
    *a_Step = 1;
    return 1;
  }
  xftDataspaceInfo info;
  int status = xftGetSimpleDataspaceInfoFromName(a_Dataset, kDsActive, true, &info);
  if (status < 0) return status;
  if (info.rank != 2) return XF_FAILURE;
  if (info.dims[1] != count) return XF_DATASET_FAILURE;
  const hsize_t row = info.dims[0];
  if (info.maxDims[0] != H5S_UNLIMITED && row + 1 > info.maxDims[0]) return XF_DATASET_FAILURE;
  *a_Step = row + 1;
  return 1;
}

int xfWriteActivityTimestep(hid_t a_Dataset, int a_NumActive, const unsigned char* a_Active) {
  if (a_NumActive < 1) return XF_TOO_FEW_VALUES;
  if (!a_Active) return XF_FAILURE;
  StepTransaction transaction(a_Dataset, {kDsActive});
  hsize_t step = 0;
  int status = xfpPrepareActivityTimestep(a_Dataset, a_NumActive, &step);
  if (status < 0) return status;
  // The flags are stored as unsigned 8-bit integers: the memory type is the integer class.
  status = xfpWriteDset2DPortion(a_Dataset, kDsActive, H5T_NATIVE_UCHAR, step - 1, 1, 0,
                                 static_cast<hsize_t>(a_NumActive), a_Active);
  if (status < 0) return status;
  const int flushed = FlushStep(a_Dataset);
  if (flushed < 0) return flushed;
  transaction.Commit();
  return status;
}

int xfChangeScalarValuesTimestepFloat(hid_t a_Dataset, int a_Step, int a_Count,
                                      const int* a_Indices, const float* a_Values) {
  if (a_Count < 1) return XF_TOO_FEW_VALUES;
  if (!a_Indices || !a_Values) return XF_FAILURE;
  std::vector<float> values(a_Values, a_Values + a_Count);
  int status = xfpReadWriteScalarValuesAtIndices(a_Dataset, a_Count, a_Indices, a_Step, 1,
                                                 values.data(), true);
  if (status < 0) return status;
  xftDataspaceInfo info;
  status = xftGetSimpleDataspaceInfoFromName(a_Dataset, kDsValues, false, &info);
  if (status < 0 || info.rank != 2) return XF_DATASET_FAILURE;
  std::vector<float> row(info.dims[1]);
  status = xftReadDset2DFloatPortion(a_Dataset, kDsValues, static_cast<hsize_t>(a_Step - 1), 1, 0,
                                     info.dims[1], row.data());
  if (status < 0) return status;
  float lo = 0.0f;
  float hi = 0.0f;
  status = xfpComputeMinMax(a_Dataset, static_cast<int>(row.size()), row.data(), &lo, &hi);
  if (status < 0) return status;
  if (!DatasetExists(a_Dataset, kDsMins) || !DatasetExists(a_Dataset, kDsMaxs)) {
    return FlushStep(a_Dataset) < 0 ? XF_DATASET_FAILURE : status;
  }
  for (const auto& [name, value] : {std::pair<const char*, float>{kDsMins, lo}, {kDsMaxs, hi}}) {
    Dataset dset(H5Dopen2(a_Dataset, name, H5P_DEFAULT));
    Space space(dset.ok() ? H5Dget_space(dset) : -1);
    if (!space.ok() || H5Sget_simple_extent_ndims(space) != 1) return XF_DATASET_FAILURE;
    hsize_t length = 0;
    H5Sget_simple_extent_dims(space, &length, nullptr);
    const hsize_t start = static_cast<hsize_t>(a_Step - 1);
    const hsize_t one = 1;
    if (start >= length) return XF_INVALID_DIMENSION;
    H5Sselect_hyperslab(space, H5S_SELECT_SET, &start, nullptr, &one, nullptr);
    Space mem(H5Screate_simple(1, &one, nullptr));
    status = H5Dwrite(dset, H5T_NATIVE_FLOAT, mem, space, H5P_DEFAULT, &value);
    if (status < 0) return status;
  }
  return FlushStep(a_Dataset) < 0 ? XF_DATASET_FAILURE : status;
}

int xfDatasetReftime(hid_t a_Dataset, double a_Reftime) {
  return xfpWriteDoubleAttribute(a_Dataset, kReftime, 1, &a_Reftime);
}

int xfUseDatasetReftime(hid_t a_Dataset, bool* a_Use) {
  if (!a_Use) return XF_FAILURE;
  return xfpDoesAttributeExist(a_Dataset, kReftime, a_Use);
}

int xfReadDatasetReftime(hid_t a_Dataset, double* a_Reftime) {
  if (!a_Reftime) return XF_FAILURE;
  return xfpReadAttributeDouble(a_Dataset, kReftime, 1, a_Reftime);
}

int xfScalarDataLocation(hid_t a_Dataset, int a_Location) {
  return xfpWriteIntAttribute(a_Dataset, "DatasetLocation", 1, &a_Location);
}

int xfVector2DDataLocations(hid_t a_Dataset, int a_LocationI, int a_LocationJ) {
  int status = xfpWriteIntAttribute(a_Dataset, "DatasetLocationI", 1, &a_LocationI);
  if (status < 0) return status;
  return xfpWriteIntAttribute(a_Dataset, "DatasetLocationJ", 1, &a_LocationJ);
}

int xfVectorsInLocalCoords(hid_t a_Dataset) {
  const int one = 1;
  return xfpWriteIntAttribute(a_Dataset, "LocalCoords", 1, &one);
}

int xfCalendarToJulian(int a_Era, int a_Year, int a_Month, int a_Day, int a_Hour, int a_Minute,
                       int a_Second, double* a_Julian) {
  if (!a_Julian || a_Year == 0) return XF_FAILURE;
  // Days dropped by the Gregorian reform.
  if (a_Era == 1 && a_Year == 1582 && a_Month == 10 && a_Day > 4 && a_Day < 15) return XF_FAILURE;
  const int y = a_Era == 1 ? a_Year : 1 - a_Year;
  int jy = 0;
  int jm = 0;
  if (a_Month > 2) {
    jy = y;
    jm = a_Month + 1;
  } else {
    jy = y - 1;
    jm = a_Month + 13;
  }
  double j = std::floor(std::floor(365.25 * jy) + std::floor(30.6001 * jm) + a_Day + 1720995.0);
  if (a_Day + 31 * (a_Month + 12 * y) >= 588829) {
    const double a = std::floor(0.01 * jy);
    j = j + 2 - a + std::floor(0.25 * a);
  }
  *a_Julian = j - 0.5 + a_Hour / 24.0 + (a_Minute + a_Second / 60.0) / 1440.0;
  return 1;
}

namespace {

void JulianDate(double jd, int* year, int* month, int* day) {
  // The calendar test is made on the civil day number (the day that starts at midnight), so
  // the morning of 15 October 1582 is not taken for a day of the old calendar.
  const double z = std::floor(jd + 0.5);
  double b = z;
  if (z >= 2299161) {
    const double g = std::floor((z - 1867216 - 0.25) / 36524.25);
    b = z + 1 + g - std::floor(0.25 * g);
  }
  const double c = b + 1524;
  const double d = std::floor((c - 2439870 - 122.1) / 365.25 + 6680);
  const double e = std::floor(365.25 * d);
  const double m = std::floor((c - e) / 30.6001);
  *day = static_cast<int>(std::floor(c - e - std::floor(30.6001 * m)));
  *month = static_cast<int>(m) - 1;
  if (*month > 12) *month -= 12;
  *year = static_cast<int>(d) - 4715;
  if (*month > 2) *year -= 1;
  if (*year <= 0) *year -= 1;
}

}  // namespace

int xfJulianToCalendar(double a_Julian, int* a_Era, int* a_Year, int* a_Month, int* a_Day,
                       int* a_Hour, int* a_Minute, int* a_Second) {
  if (!a_Era || !a_Year || !a_Month || !a_Day || !a_Hour || !a_Minute || !a_Second) {
    return XF_FAILURE;
  }
  if (!std::isfinite(a_Julian)) return XF_FAILURE;
  int year = 0;
  int month = 0;
  int day = 0;
  JulianDate(a_Julian, &year, &month, &day);
  const double a = std::floor(a_Julian);
  double f = a_Julian - a + 0.5;
  if (f >= 1) f -= 1;
  const double hours = 24 * f;
  int hour = static_cast<int>(std::floor(hours));
  int minute = static_cast<int>(std::floor((hours - hour) * 60));
  const double s = ((hours - hour) * 60 - minute) * 60;
  int second = static_cast<int>(std::floor(s));
  if (s - second > 0.5) ++second;
  if (second >= 60) {
    second = 0;
    ++minute;
  }
  if (minute >= 60) {
    minute = 0;
    ++hour;
  }
  if (hour >= 24) {
    // Rounded up to midnight: the date is that of the next day, month and year included.
    hour = 0;
    JulianDate(a_Julian + 1.0 / 86400.0, &year, &month, &day);
  }
  *a_Era = year < 0 ? 0 : 1;
  *a_Year = std::abs(year);
  *a_Month = month;
  *a_Day = day;
  *a_Hour = hour;
  *a_Minute = minute;
  *a_Second = second;
  return 1;
}
