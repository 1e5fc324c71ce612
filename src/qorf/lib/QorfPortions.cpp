#include "qorf/lib/QorfPortions.h"

#include <hdf5.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include <zlib.h>

#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

using qorf::detail::Attribute;
using qorf::detail::Dataset;
using qorf::detail::PropList;
using qorf::detail::QuietErrors;
using qorf::detail::Space;
using qorf::detail::Type;

namespace {

const char kPortionNumTimes[] = "NumTimes";

// Source file name without its folders, for the printed error lines.
const char* ModuleName() {
  const char* file = __FILE__;
  const char* slash = std::strrchr(file, '/');
  return slash ? slash + 1 : file;
}

// Which error lines a block read prints to standard output.
enum class Print { None, P2DDouble, T2DDouble };

struct BlockRead {
  hid_t parent;
  const char* name;
  int rank;
  H5T_class_t storedClass;
  hid_t memType;
  bool numTimesAware;
  const hsize_t* start;
  const hsize_t* count;
  void* out;
  Print print = Print::None;
};

int ReadBlock(const BlockRead& r) {
  const bool p = r.print == Print::P2DDouble;
  const bool t = r.print == Print::T2DDouble;
  const char* fn = "xftReadDset2DDoublePortion";
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(r.parent, r.name, H5P_DEFAULT));
  }
  if (!dset.ok()) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d %d %s\n", ModuleName(), __LINE__,
                  static_cast<int>(dset.get()), static_cast<int>(r.parent), r.name);
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Dopen = %d\n", ModuleName(), __LINE__, fn,
                  static_cast<int>(dset.get()));
    return XF_DATASET_FAILURE;
  }
  Type type(H5Dget_type(dset));
  if (!type.ok()) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d\n", ModuleName(), __LINE__,
                  static_cast<int>(type.get()));
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Dget_type = %d\n", ModuleName(), __LINE__, fn,
                  static_cast<int>(type.get()));
    return XF_DATASET_FAILURE;
  }
  const H5T_class_t cls = H5Tget_class(type);
  if (cls != r.storedClass) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: Classtype %d != H5T_FLOAT\n",
                  ModuleName(), __LINE__, static_cast<int>(cls));
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Tget_class H5T_FLOAT != %d\n", ModuleName(), __LINE__, fn,
                  static_cast<int>(cls));
    return XF_DATASET_FAILURE;
  }
  // A type of the right class that HDF5 cannot convert element by element would be read
  // past the end of the caller's buffer.
  if (!xfpIsReadableDataset(dset, r.storedClass)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok()) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d\n", ModuleName(), __LINE__,
                  static_cast<int>(space.get()));
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Dget_space %d < 0\n", ModuleName(), __LINE__, fn,
                  static_cast<int>(space.get()));
    return XF_DATASET_FAILURE;
  }
  if (H5Sis_simple(space) <= 0) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: NOT H5Sis_simple!\n", ModuleName(),
                  __LINE__);
    if (t) std::printf("%s:%d: ERROR in %s: H5Sis_simple <= 0\n", ModuleName(), __LINE__, fn);
    return XF_DATASET_FAILURE;
  }
  xftDataspaceInfo info;
  int status = 1;
  if (r.numTimesAware) {
    status = xftGetSimpleDataspaceInfoFromName(r.parent, r.name, false, &info);
  } else {
    info.rank = H5Sget_simple_extent_ndims(space);
    if (info.rank > 0) {
      info.dims.resize(info.rank);
      info.maxDims.resize(info.rank);
      status = H5Sget_simple_extent_dims(space, info.dims.data(), info.maxDims.data());
    }
  }
  if (status < 0 || info.rank != r.rank) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d %d\n", ModuleName(), __LINE__,
                  status, info.rank);
    if (t)
      std::printf("%s:%d: ERROR in %s: xftGetSimpleDataspaceInfoFromName %d < 0 || Rank %d != 2\n",
                  ModuleName(), __LINE__, fn, status, info.rank);
    return XF_DATASET_FAILURE;
  }
  hsize_t points = 1;
  for (int i = 0; i < r.rank; ++i) points *= r.count[i];
  if (points == 0) return 1;  // an empty block reads nothing and is no error
  herr_t sel = H5Sselect_hyperslab(space, H5S_SELECT_SET, r.start, nullptr, r.count, nullptr);
  if (sel < 0) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d\n", ModuleName(), __LINE__, sel);
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Sselect_hyperslab %d < 0\n", ModuleName(), __LINE__, fn,
                  sel);
    return sel;
  }
  // The NumTimes-aware first size may be shorter than the stored one.
  bool inside = H5Sselect_valid(space) > 0;
  for (int i = 0; inside && i < r.rank; ++i) {
    if (r.start[i] + r.count[i] > info.dims[i]) inside = false;
  }
  if (!inside) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d\n", ModuleName(), __LINE__,
                  XF_INVALID_DIMENSION);
    if (t) std::printf("%s:%d: ERROR in %s: H5Sselect_valid < 0\n", ModuleName(), __LINE__, fn);
    return XF_INVALID_DIMENSION;
  }
  if (!xfpAreChunksSound(dset, r.rank, r.start, r.count)) return XF_DATASET_FAILURE;
  // The memory space has the block's own shape: HDF5 copies same-shaped selections
  // directly, whereas a flat one sends every element through its general scatter path.
  Space mem(H5Screate_simple(r.rank, r.count, nullptr));
  if (!mem.ok()) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d %d\n", ModuleName(), __LINE__,
                  static_cast<int>(mem.get()), static_cast<int>(points));
    if (t)
      std::printf("%s:%d: ERROR in %s: H5Screate_simple %d < 0\n", ModuleName(), __LINE__, fn,
                  static_cast<int>(mem.get()));
    return static_cast<int>(mem.get());
  }
  herr_t read = H5Dread(dset, r.memType, mem, space, H5P_DEFAULT, r.out);
  if (read < 0) {
    if (p)
      std::printf("%s:%d: ERROR in xfpReadDset2DDoublePortion: %d\n", ModuleName(), __LINE__, read);
    if (t) std::printf("%s:%d: ERROR in %s: H5Dread %d < 0\n", ModuleName(), __LINE__, fn, read);
  }
  return read;
}

// Writes a block, growing the dataset up to its maximum sizes; every failure is -4304.
int WriteBlock(hid_t parent, const char* name, int rank, hid_t memType, const hsize_t* start,
               const hsize_t* count, const void* buffer) {
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(parent, name, H5P_DEFAULT));
  }
  if (!dset.ok()) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != rank) {
    return XF_DATASET_FAILURE;
  }
  hsize_t dims[3] = {0, 0, 0};
  hsize_t maxDims[3] = {0, 0, 0};
  if (H5Sget_simple_extent_dims(space, dims, maxDims) < 0) return XF_DATASET_FAILURE;
  bool grow = false;
  hsize_t needed[3] = {0, 0, 0};
  for (int i = 0; i < rank; ++i) {
    needed[i] = dims[i];
    if (start[i] + count[i] > dims[i]) {
      needed[i] = start[i] + count[i];
      if (maxDims[i] != H5S_UNLIMITED && needed[i] > maxDims[i]) return XF_DATASET_FAILURE;
      grow = true;
    }
  }
  if (grow) {
    if (H5Dset_extent(dset, needed) < 0) return XF_DATASET_FAILURE;
    space.reset(H5Dget_space(dset));
    if (!space.ok()) return XF_DATASET_FAILURE;
  }
  Type type(H5Dget_type(dset));
  if (!type.ok() || H5Tget_class(type) != H5Tget_class(memType)) return XF_DATASET_FAILURE;
  if (H5Sselect_hyperslab(space, H5S_SELECT_SET, start, nullptr, count, nullptr) < 0) {
    return XF_DATASET_FAILURE;
  }
  Space mem(H5Screate_simple(rank, count, nullptr));
  if (!mem.ok()) return XF_DATASET_FAILURE;
  herr_t status = H5Dwrite(dset, memType, mem, space, H5P_DEFAULT, buffer);
  return status < 0 ? XF_DATASET_FAILURE : status;
}

// A zlib stream of one stored (uncompressed) deflate block: its length depends on the size
// of the data only, never on the values.
std::vector<unsigned char> StoredDeflateStream(const unsigned char* bytes, std::size_t size) {
  std::vector<unsigned char> stream;
  stream.reserve(size + 11);
  stream.push_back(0x78);  // deflate, 32 KiB window
  stream.push_back(0x01);  // fastest level; the check bits make 0x7801 a multiple of 31
  stream.push_back(0x01);  // final block, stored
  const unsigned len = static_cast<unsigned>(size);
  const unsigned nlen = ~len & 0xFFFFu;
  stream.push_back(static_cast<unsigned char>(len & 0xFF));
  stream.push_back(static_cast<unsigned char>(len >> 8));
  stream.push_back(static_cast<unsigned char>(nlen & 0xFF));
  stream.push_back(static_cast<unsigned char>(nlen >> 8));
  stream.insert(stream.end(), bytes, bytes + size);
  const uLong adler = adler32(adler32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size));
  for (int shift = 24; shift >= 0; shift -= 8) {
    stream.push_back(static_cast<unsigned char>((adler >> shift) & 0xFF));
  }
  return stream;
}

// Writes element `row` of a rank-1 array whose only filter is deflate by rewriting its whole
// chunk as a stored deflate stream: 1 when written, 0 when the layout does not allow it.
//
// Why: a deflated chunk that changes length on every append is moved by HDF5, and the space it
// leaves is handed to the next allocation while the index on disk still points at it. A kill
// before the next flush then leaves earlier times or ranges reading garbage. A chunk whose
// length never changes is rewritten where it is, so what the file on disk points at stays
// valid until the new index is flushed. These arrays hold a few dozen bytes per chunk:
// storing them uncompressed costs nothing that matters.
int WriteElementInFixedChunk(hid_t dset, hid_t type, hid_t memType, hsize_t row, hsize_t physical,
                             const void* value) {
  PropList dcpl(H5Dget_create_plist(dset));
  if (!dcpl.ok() || H5Pget_layout(dcpl) != H5D_CHUNKED) return 0;
  hsize_t chunk = 0;
  if (H5Pget_chunk(dcpl, 1, &chunk) != 1 || chunk == 0) return 0;
  if (H5Pget_nfilters(dcpl) != 1) return 0;
  unsigned flags = 0;
  unsigned level = 0;
  std::size_t numValues = 1;
  if (H5Pget_filter2(dcpl, 0, &flags, &numValues, &level, 0, nullptr, nullptr) !=
      H5Z_FILTER_DEFLATE) {
    return 0;
  }
  // The chunk is built in memory in the stored type's own layout.
  if (H5Tequal(type, memType) <= 0) return 0;
  const std::size_t element = H5Tget_size(type);
  if (element == 0 || chunk * element > 0xFFFF) return 0;

  const hsize_t first = row / chunk * chunk;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(chunk * element), 0);
  // Elements of the chunk already stored (rows past NumTimes included) are kept as they are.
  if (first < physical) {
    const hsize_t count = std::min(chunk, physical - first);
    Space space(H5Dget_space(dset));
    if (!space.ok() ||
        H5Sselect_hyperslab(space, H5S_SELECT_SET, &first, nullptr, &count, nullptr) < 0) {
      return XF_DATASET_FAILURE;
    }
    Space mem(H5Screate_simple(1, &count, nullptr));
    if (!mem.ok() || H5Dread(dset, memType, mem, space, H5P_DEFAULT, bytes.data()) < 0) {
      return XF_DATASET_FAILURE;
    }
  }
  std::memcpy(bytes.data() + (row - first) * element, value, element);

  if (row >= physical) {
    const hsize_t grown = row + 1;
    if (H5Dset_extent(dset, &grown) < 0) return XF_DATASET_FAILURE;
  }
  hsize_t before = 0;
  {
    QuietErrors quiet;
    if (H5Dget_chunk_storage_size(dset, &first, &before) < 0) before = 0;
  }
  const std::vector<unsigned char> stream = StoredDeflateStream(bytes.data(), bytes.size());
  if (H5Dwrite_chunk(dset, H5P_DEFAULT, 0, &first, stream.size(), stream.data()) < 0) {
    return XF_DATASET_FAILURE;
  }
  // A chunk written elsewhere at another length has just moved: flush now, so that no later
  // allocation of this step can reuse its old place while the file on disk still points there.
  if (before != 0 && before != stream.size() && H5Fflush(dset, H5F_SCOPE_LOCAL) < 0) {
    return XF_DATASET_FAILURE;
  }
  return 1;
}

// Appends one element at row L of a rank-1 float-class dataset.
int Append1D(hid_t parent, const char* name, hid_t memType, const void* value) {
  xftDataspaceInfo info;
  if (xftGetSimpleDataspaceInfoFromName(parent, name, true, &info) < 0 || info.rank != 1) {
    return XF_DATASET_FAILURE;
  }
  Dataset dset(H5Dopen2(parent, name, H5P_DEFAULT));
  if (!dset.ok()) return XF_DATASET_FAILURE;
  Type type(H5Dget_type(dset));
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  const hsize_t row = info.dims[0];
  if (info.maxDims[0] != H5S_UNLIMITED && row + 1 > info.maxDims[0]) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  hsize_t physical = 0;
  if (!space.ok() || H5Sget_simple_extent_dims(space, &physical, nullptr) < 0) {
    return XF_DATASET_FAILURE;
  }
  const int fixed = WriteElementInFixedChunk(dset, type, memType, row, physical, value);
  if (fixed != 0) return fixed;
  const hsize_t count = 1;
  return WriteBlock(parent, name, 1, memType, &row, &count, value);
}

// Grows a rank-2 or rank-3 float dataset to L + 1 rows after checking its other sizes.
int ExtendRows(hid_t parent, const char* name, int rank, const hsize_t* otherDims) {
  xftDataspaceInfo info;
  if (xftGetSimpleDataspaceInfoFromName(parent, name, true, &info) < 0 || info.rank != rank) {
    return XF_DATASET_FAILURE;
  }
  for (int i = 1; i < rank; ++i) {
    if (info.dims[i] != otherDims[i - 1]) return XF_DATASET_FAILURE;
  }
  Dataset dset(H5Dopen2(parent, name, H5P_DEFAULT));
  if (!dset.ok()) return XF_DATASET_FAILURE;
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  const hsize_t rows = info.dims[0] + 1;
  if (info.maxDims[0] != H5S_UNLIMITED && rows > info.maxDims[0]) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  hsize_t physical[3] = {0, 0, 0};
  if (!space.ok() || H5Sget_simple_extent_dims(space, physical, nullptr) < 0) {
    return XF_DATASET_FAILURE;
  }
  if (physical[0] >= rows) return 1;
  physical[0] = rows;
  return H5Dset_extent(dset, physical) < 0 ? XF_DATASET_FAILURE : 1;
}

// Whether the chunk holding the first values of row a_Row of a chunked array is stored;
// true for other layouts, whose rows always have their place.
bool RowStored(hid_t dset, hsize_t row) {
  PropList dcpl(H5Dget_create_plist(dset));
  if (!dcpl.ok() || H5Pget_layout(dcpl) != H5D_CHUNKED) return true;
  hsize_t chunk[H5S_MAX_RANK] = {};
  const int rank = H5Pget_chunk(dcpl, H5S_MAX_RANK, chunk);
  if (rank < 1 || chunk[0] == 0) return true;
  hsize_t offset[H5S_MAX_RANK] = {};
  offset[0] = row / chunk[0] * chunk[0];
  hsize_t size = 0;
  return H5Dget_chunk_storage_size(dset, offset, &size) >= 0 && size > 0;
}

}  // namespace

int xftGetNumTimes(hid_t a_group, int* a_numTimes) {
  *a_numTimes = -1;
  {
    QuietErrors quiet;
    if (H5Aexists(a_group, kPortionNumTimes) <= 0) return 0;
  }
  Attribute attr(H5Aopen(a_group, kPortionNumTimes, H5P_DEFAULT));
  if (!attr.ok()) return static_cast<int>(attr.get());
  int value = -1;
  herr_t status = H5Aread(attr, H5T_NATIVE_INT, &value);
  if (status < 0) return status;
  *a_numTimes = value;
  return 1;
}

int xftIncrementNumTimes(hid_t a_group) {
  int numTimes = -1;
  int status = xftGetNumTimes(a_group, &numTimes);
  if (status <= 0) return status < 0 ? status : 1;
  if (numTimes < 0) return 1;
  ++numTimes;
  Attribute attr(H5Aopen(a_group, kPortionNumTimes, H5P_DEFAULT));
  if (!attr.ok()) return static_cast<int>(attr.get());
  herr_t written = H5Awrite(attr, H5T_NATIVE_INT, &numTimes);
  return written < 0 ? written : 1;
}

int xftCompleteSteps(hid_t a_group, int a_numTimes) {
  int complete = a_numTimes;
  std::vector<Dataset> arrays;
  for (const char* name : {"Values", "Times", "Mins", "Maxs"}) {
    QuietErrors quiet;
    if (H5Lexists(a_group, name, H5P_DEFAULT) <= 0) continue;
    Dataset dset(H5Dopen2(a_group, name, H5P_DEFAULT));
    Space space(dset.ok() ? H5Dget_space(dset) : -1);
    if (!space.ok() || H5Sget_simple_extent_ndims(space) < 1) continue;
    hsize_t dims[H5S_MAX_RANK] = {};
    if (H5Sget_simple_extent_dims(space, dims, nullptr) < 1) continue;
    if (dims[0] < static_cast<hsize_t>(std::max(complete, 0))) complete = static_cast<int>(dims[0]);
    arrays.push_back(std::move(dset));
  }
  // An array's size and its chunk index reach the disk in separate writes: a writer killed
  // between them leaves a last step that every size counts but whose row was never stored
  // (it would read as fill values). Such a step is torn too.
  if (complete > 0) {
    QuietErrors quiet;
    for (const Dataset& dset : arrays) {
      if (!RowStored(dset, static_cast<hsize_t>(complete - 1))) {
        --complete;
        break;
      }
    }
  }
  return complete;
}

int xftDropTornStep(hid_t a_group) {
  int numTimes = -1;
  const int status = xftGetNumTimes(a_group, &numTimes);
  if (status < 0) return status;
  if (status > 0) {
    // "NumTimes" says where the next step goes; rows past it are written over anyway.
    if (numTimes <= 0) return 1;
    const int complete = xftCompleteSteps(a_group, numTimes);
    if (complete >= numTimes) return 1;
    Attribute attr(H5Aopen(a_group, kPortionNumTimes, H5P_DEFAULT));
    if (!attr.ok()) return static_cast<int>(attr.get());
    return H5Awrite(attr, H5T_NATIVE_INT, &complete) < 0 ? XF_DATASET_FAILURE : 1;
  }
  // Without "NumTimes" each array's length says where its next row goes: the arrays that hold
  // the torn step are cut back to the complete steps.
  const int complete = xftCompleteSteps(a_group, std::numeric_limits<int>::max());
  for (const char* name : {"Values", "Times", "Mins", "Maxs"}) {
    QuietErrors quiet;
    if (H5Lexists(a_group, name, H5P_DEFAULT) <= 0) continue;
    Dataset dset(H5Dopen2(a_group, name, H5P_DEFAULT));
    Space space(dset.ok() ? H5Dget_space(dset) : -1);
    hsize_t dims[H5S_MAX_RANK] = {};
    if (!space.ok() || H5Sget_simple_extent_dims(space, dims, nullptr) < 1) continue;
    if (dims[0] <= static_cast<hsize_t>(complete)) continue;
    dims[0] = static_cast<hsize_t>(complete);
    if (H5Dset_extent(dset, dims) < 0) return XF_DATASET_FAILURE;
  }
  return 1;
}

int xftGetSimpleDataspaceInfoFromName(hid_t a_parent, const char* a_name, bool a_forWriting,
                                      xftDataspaceInfo* a_info) {
  *a_info = xftDataspaceInfo();
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_parent, a_name, H5P_DEFAULT));
  }
  if (!dset.ok()) return XF_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok()) return XF_FAILURE;
  if (H5Sis_simple(space) <= 0) return XF_DATASPACE_NOT_SIMPLE;
  const int rank = H5Sget_simple_extent_ndims(space);
  if (rank < 0) return rank;
  a_info->rank = rank;
  if (rank == 0) return 1;
  a_info->dims.resize(rank);
  a_info->maxDims.resize(rank);
  if (H5Sget_simple_extent_dims(space, a_info->dims.data(), a_info->maxDims.data()) < 0) {
    return XF_DATASPACE_NOT_SIMPLE;
  }
  int numTimes = -1;
  if (xftGetNumTimes(a_parent, &numTimes) > 0) {
    // Writers have already counted the step they write, readers see NumTimes as it is.
    const long long counted = a_forWriting ? numTimes - 1LL : numTimes;
    if (counted >= 0 && a_info->dims[0] >= static_cast<hsize_t>(counted)) {
      a_info->dims[0] = static_cast<hsize_t>(counted);
    }
  }
  return 1;
}

int xftAppendDset1DDouble(hid_t a_parent, const char* a_name, double a_value) {
  return Append1D(a_parent, a_name, H5T_NATIVE_DOUBLE, &a_value);
}

int xftAppendDset1DFloat(hid_t a_parent, const char* a_name, float a_value) {
  return Append1D(a_parent, a_name, H5T_NATIVE_FLOAT, &a_value);
}

int xftExtendDset2D(hid_t a_parent, const char* a_name, hsize_t a_dim2) {
  return ExtendRows(a_parent, a_name, 2, &a_dim2);
}

int xftExtendDset3D(hid_t a_parent, const char* a_name, hsize_t a_dim2, hsize_t a_dim3) {
  const hsize_t other[2] = {a_dim2, a_dim3};
  return ExtendRows(a_parent, a_name, 3, other);
}

int xfpWriteDset2DPortion(hid_t a_parent, const char* a_name, hid_t a_memType, hsize_t a_start1,
                          hsize_t a_num1, hsize_t a_start2, hsize_t a_num2, const void* a_buffer) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return WriteBlock(a_parent, a_name, 2, a_memType, start, count, a_buffer);
}

int xfpWriteDset3DPortion(hid_t a_parent, const char* a_name, hid_t a_memType, hsize_t a_start1,
                          hsize_t a_num1, hsize_t a_start2, hsize_t a_num2, hsize_t a_start3,
                          hsize_t a_num3, const void* a_buffer) {
  const hsize_t start[3] = {a_start1, a_start2, a_start3};
  const hsize_t count[3] = {a_num1, a_num2, a_num3};
  return WriteBlock(a_parent, a_name, 3, a_memType, start, count, a_buffer);
}

int xfpReadDset1DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start, hsize_t a_num,
                            int* a_out) {
  return ReadBlock(
      {a_parent, a_name, 1, H5T_INTEGER, H5T_NATIVE_INT, false, &a_start, &a_num, a_out});
}

int xfpReadDset1DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start, hsize_t a_num,
                               double* a_out) {
  {
    // This reader names a wrong class on standard output before failing.
    QuietErrors quiet;
    Dataset dset(H5Dopen2(a_parent, a_name, H5P_DEFAULT));
    if (dset.ok()) {
      Type type(H5Dget_type(dset));
      if (type.ok() && H5Tget_class(type) != H5T_FLOAT) {
        std::printf("%s:%d: ERROR: dataset must be H5T_FLOAT\n", ModuleName(), __LINE__);
        return XF_DATASET_FAILURE;
      }
    }
  }
  return ReadBlock(
      {a_parent, a_name, 1, H5T_FLOAT, H5T_NATIVE_DOUBLE, false, &a_start, &a_num, a_out});
}

int xfpReadDset2DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                            hsize_t a_start2, hsize_t a_num2, int* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_INTEGER, H5T_NATIVE_INT, false, start, count, a_out});
}

int xfpReadDset2DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, float* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_FLOAT, H5T_NATIVE_FLOAT, false, start, count, a_out});
}

int xfpReadDset2DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, double* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_FLOAT, H5T_NATIVE_DOUBLE, false, start, count, a_out,
                    Print::P2DDouble});
}

int xftReadDset2DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                            hsize_t a_start2, hsize_t a_num2, int* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_INTEGER, H5T_NATIVE_INT, true, start, count, a_out});
}

int xftReadDset2DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, float* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_FLOAT, H5T_NATIVE_FLOAT, true, start, count, a_out});
}

int xftReadDset2DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, double* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_FLOAT, H5T_NATIVE_DOUBLE, true, start, count, a_out,
                    Print::T2DDouble});
}

int xftReadDset2DUCharPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, unsigned char* a_out) {
  const hsize_t start[2] = {a_start1, a_start2};
  const hsize_t count[2] = {a_num1, a_num2};
  return ReadBlock({a_parent, a_name, 2, H5T_INTEGER, H5T_NATIVE_UCHAR, true, start, count, a_out});
}

int xfpReadDset3DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                               double* a_out) {
  const hsize_t start[3] = {a_start1, a_start2, a_start3};
  const hsize_t count[3] = {a_num1, a_num2, a_num3};
  return ReadBlock({a_parent, a_name, 3, H5T_FLOAT, H5T_NATIVE_DOUBLE, false, start, count, a_out});
}

int xfpReadDset3DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                              float* a_out) {
  const hsize_t start[3] = {a_start1, a_start2, a_start3};
  const hsize_t count[3] = {a_num1, a_num2, a_num3};
  return ReadBlock({a_parent, a_name, 3, H5T_FLOAT, H5T_NATIVE_FLOAT, false, start, count, a_out});
}

int xftReadDset3DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                               double* a_out) {
  const hsize_t start[3] = {a_start1, a_start2, a_start3};
  const hsize_t count[3] = {a_num1, a_num2, a_num3};
  return ReadBlock({a_parent, a_name, 3, H5T_FLOAT, H5T_NATIVE_DOUBLE, true, start, count, a_out});
}

int xftReadDset3DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                              float* a_out) {
  const hsize_t start[3] = {a_start1, a_start2, a_start3};
  const hsize_t count[3] = {a_num1, a_num2, a_num3};
  return ReadBlock({a_parent, a_name, 3, H5T_FLOAT, H5T_NATIVE_FLOAT, true, start, count, a_out});
}

int xfpReadDset3DDoublePortions(hid_t a_parent, const char* a_name, int a_numBlocks,
                                const hsize_t* a_start1, const hsize_t* a_num1,
                                const hsize_t* a_start2, const hsize_t* a_num2,
                                const hsize_t* a_start3, const hsize_t* a_num3, double* a_out) {
  if (a_numBlocks < 1) return XF_FAILURE;
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_parent, a_name, H5P_DEFAULT));
  }
  if (!dset.ok()) return XF_DATASET_FAILURE;
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != 3) {
    return XF_DATASET_FAILURE;
  }
  hsize_t dims[3];
  if (H5Sget_simple_extent_dims(space, dims, nullptr) < 0) return XF_DATASET_FAILURE;
  for (int b = 0; b < a_numBlocks; ++b) {
    const hsize_t start[3] = {a_start1[b], a_start2[b], a_start3[b]};
    const hsize_t count[3] = {a_num1[b], a_num2[b], a_num3[b]};
    for (int i = 0; i < 3; ++i) {
      if (start[i] + count[i] > dims[i]) return XF_INVALID_DIMENSION;
    }
    herr_t status = H5Sselect_hyperslab(space, b == 0 ? H5S_SELECT_SET : H5S_SELECT_OR, start,
                                        nullptr, count, nullptr);
    if (status < 0) return status;
  }
  if (H5Sselect_valid(space) <= 0) return XF_INVALID_DIMENSION;
  const hssize_t points = H5Sget_select_npoints(space);
  if (points < 0) return static_cast<int>(points);
  if (points == 0) return 1;
  const hsize_t memPoints = static_cast<hsize_t>(points);
  Space mem(H5Screate_simple(1, &memPoints, nullptr));
  if (!mem.ok()) return static_cast<int>(mem.get());
  return H5Dread(dset, H5T_NATIVE_DOUBLE, mem, space, H5P_DEFAULT, a_out);
}

int xfpReadDsetInt(hid_t a_parent, const char* a_name, int a_rank, const hsize_t* a_dims,
                   int* a_out) {
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_parent, a_name, H5P_DEFAULT));
  }
  if (!dset.ok()) return XF_DATASET_FAILURE;
  if (!xfpIsReadableDataset(dset, H5T_INTEGER)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != a_rank ||
      a_rank < 1 || a_rank > 32) {
    return XF_DATASET_FAILURE;
  }
  hsize_t dims[32];
  if (H5Sget_simple_extent_dims(space, dims, nullptr) < 0) return XF_DATASET_FAILURE;
  for (int i = 0; i < a_rank; ++i) {
    if (dims[i] != a_dims[i]) return XF_DATASET_FAILURE;
  }
  return H5Dread(dset, H5T_NATIVE_INT, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_out);
}

int xfpReadDsetDoubleWithIndices(hid_t a_parent, const char* a_name, int a_rank,
                                 const hsize_t* a_dims, double* a_out) {
  Dataset dset;
  {
    QuietErrors quiet;
    dset.reset(H5Dopen2(a_parent, a_name, H5P_DEFAULT));
  }
  if (!dset.ok()) return XF_DATASET_FAILURE;
  if (!xfpIsReadableDataset(dset, H5T_FLOAT)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset));
  if (!space.ok() || H5Sis_simple(space) <= 0 || H5Sget_simple_extent_ndims(space) != a_rank ||
      a_rank < 1 || a_rank > 32) {
    return XF_DATASET_FAILURE;
  }
  hsize_t dims[32];
  if (H5Sget_simple_extent_dims(space, dims, nullptr) < 0) return XF_DATASET_FAILURE;
  hsize_t total = 1;
  for (int i = 0; i < a_rank; ++i) {
    if (dims[i] != a_dims[i]) return XF_DATASET_FAILURE;
    total *= dims[i];
  }
  if (!qorf::detail::DatasetExists(a_parent, "Indices")) {
    return H5Dread(dset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_out);
  }
  // "Indices" holds one entry per row (per value for rank 1): each whole row moves to the
  // row its entry names.
  const hsize_t rows = dims[0];
  const hsize_t rowSize = rows == 0 ? 0 : total / rows;
  Dataset indices(H5Dopen2(a_parent, "Indices", H5P_DEFAULT));
  Space indexSpace(indices.ok() ? H5Dget_space(indices) : -1);
  hsize_t indexDims[1] = {0};
  Type indexType(indices.ok() ? H5Dget_type(indices) : -1);
  if (!xfpIsReadableType(indexType, H5T_NO_CLASS)) return XF_DATASET_FAILURE;
  if (!indexSpace.ok() || H5Sget_simple_extent_ndims(indexSpace) != 1 ||
      H5Sget_simple_extent_dims(indexSpace, indexDims, nullptr) < 0 || indexDims[0] != rows) {
    return XF_DATASET_FAILURE;
  }
  std::vector<double> where(rows);
  std::vector<double> values(total);
  herr_t status = H5Dread(indices, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, where.data());
  if (status < 0) return status;
  status = H5Dread(dset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data());
  if (status < 0) return status;
  for (hsize_t k = 0; k < rows; ++k) {
    if (where[k] == -1.0) continue;
    // Positions outside the output are skipped: a damaged file must not write past it.
    if (!(where[k] >= 0.0) || where[k] >= static_cast<double>(rows)) continue;
    const hsize_t to = static_cast<hsize_t>(where[k]);
    std::copy(values.begin() + static_cast<std::ptrdiff_t>(k * rowSize),
              values.begin() + static_cast<std::ptrdiff_t>((k + 1) * rowSize),
              a_out + to * rowSize);
  }
  return status;
}
