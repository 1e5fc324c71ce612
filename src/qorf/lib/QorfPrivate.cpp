#include "qorf/lib/QorfPrivate.h"

#include <hdf5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qorf/lib/detail/QorfDsetHandles.h"

namespace {

using qorf::detail::Attribute;
using qorf::detail::Dataset;
using qorf::detail::PropList;
using qorf::detail::Space;
using qorf::detail::Type;

// Default file types, looked up once per process.
bool g_typesSet = false;
hid_t g_floatType = -1;
hid_t g_doubleType = -1;

// Allocated on the first message; emptied and released at each open and create.
std::optional<std::vector<std::string>> g_messages;

// A fixed-length C string type of a_Size bytes, null-terminated.
hid_t MakeStringType(size_t a_Size) {
  hid_t type = H5Tcopy(H5T_C_S1);
  if (type < 0) return type;
  if (H5Tset_size(type, a_Size) < 0 || H5Tset_strpad(type, H5T_STR_NULLTERM) < 0) {
    H5Tclose(type);
    return -1;
  }
  return type;
}

// Creates a rank-1 attribute of a_Number elements and writes it.
int CreateAttribute(hid_t a_Object, const char* a_Name, hid_t a_FileType, hid_t a_MemType,
                    int a_Number, const void* a_Values) {
  if (a_Number < 1 || !a_Values) return XF_FAILURE;
  hsize_t dim = static_cast<hsize_t>(a_Number);
  Space space(H5Screate_simple(1, &dim, &dim));
  if (!space.ok()) return static_cast<int>(space.get());
  Attribute attr(H5Acreate2(a_Object, a_Name, a_FileType, space.get(), H5P_DEFAULT, H5P_DEFAULT));
  if (!attr.ok()) return static_cast<int>(attr.get());
  return H5Awrite(attr.get(), a_MemType, a_Values);
}

// Opens an attribute for reading and checks its class and shape.
int OpenAttributeChecked(hid_t a_Object, const char* a_Name, int a_Number, H5T_class_t a_Class,
                         Attribute& a_Attr) {
  a_Attr.reset(H5Aopen(a_Object, a_Name, H5P_DEFAULT));
  if (!a_Attr.ok()) return static_cast<int>(a_Attr.get());
  Type type(H5Aget_type(a_Attr.get()));
  if (!type.ok()) return static_cast<int>(type.get());
  if (!xfpIsReadableType(type.get(), a_Class)) return XF_INVALID_TYPE_CLASS;
  Space space(H5Aget_space(a_Attr.get()));
  if (!space.ok()) return static_cast<int>(space.get());
  if (H5Sis_simple(space.get()) <= 0) return XF_DATASPACE_NOT_SIMPLE;
  if (H5Sget_simple_extent_ndims(space.get()) != 1 ||
      H5Sget_simple_extent_npoints(space.get()) != a_Number) {
    return XF_INVALID_DIMENSION;
  }
  return 1;
}

int ReadAttribute(hid_t a_Object, const char* a_Name, int a_Number, H5T_class_t a_Class,
                  hid_t a_MemType, void* a_Values) {
  if (!a_Values) return XF_FAILURE;
  Attribute attr;
  int status = OpenAttributeChecked(a_Object, a_Name, a_Number, a_Class, attr);
  if (status < 0) return status;
  return H5Aread(attr.get(), a_MemType, a_Values);
}

herr_t ErrorWalkCallback(unsigned a_N, const H5E_error2_t* a_Err, void*) {
  return xfpErrorWalkCallback(a_N, a_Err, nullptr);
}

}  // namespace

// ---- Default file types -------------------------------------------------------

void xfpInitTypes() {
  if (g_typesSet) return;
  g_floatType = H5T_IEEE_F32LE;
  g_doubleType = H5T_IEEE_F64LE;
  g_typesSet = true;
}

bool xfpTypesInitialized() { return g_typesSet; }

hid_t xfpGetDefaultFloatType() {
  xfpInitTypes();
  return g_floatType;
}

hid_t xfpGetDefaultDoubleType() {
  xfpInitTypes();
  return g_doubleType;
}

// ---- Error message list ------------------------------------------------------------

void xfpAddErrorMessage(const char* a_Message) {
  if (!g_messages) g_messages.emplace();
  if (static_cast<int>(g_messages->size()) >= XF_MAX_ERROR_MESSAGES) return;
  std::string text = a_Message ? a_Message : "";
  if (text.size() > XF_ERROR_MESSAGE_SIZE - 1) text.resize(XF_ERROR_MESSAGE_SIZE - 1);
  g_messages->push_back(std::move(text));
}

void xfpClearErrorMessages() { g_messages.reset(); }

int xfpGetNumErrorMessages() { return g_messages ? static_cast<int>(g_messages->size()) : 0; }

int xfGetNumErrorMessages(int* a_Num) {
  int num = xfpGetNumErrorMessages();
  if (a_Num) *a_Num = num;
  return num;
}

int xfGetErrorMessages(int a_Num, char** a_Errors) {
  if (!g_messages || !a_Errors || a_Num != static_cast<int>(g_messages->size())) return XF_FAILURE;
  for (int i = 0; i < a_Num; ++i) {
    if (!a_Errors[i]) continue;
    const std::string& text = (*g_messages)[static_cast<size_t>(i)];
    std::memcpy(a_Errors[i], text.c_str(), text.size() + 1);
  }
  return 1;
}

herr_t xfpErrorWalkCallback(unsigned a_N, const H5E_error2_t* a_Err, void*) {
  if (!a_Err) return 0;
  char line[1024];
  std::snprintf(line, sizeof(line), "%*s#%03d: %s line %u in %s(): %s\n", 2, "",
                static_cast<int>(a_N), a_Err->file_name ? a_Err->file_name : "", a_Err->line,
                a_Err->func_name ? a_Err->func_name : "", a_Err->desc ? a_Err->desc : "");
  xfpAddErrorMessage(line);
  char text[256];
  // Identifiers are 64-bit: the low word is the message's index within its class.
  text[0] = '\0';
  H5Eget_msg(a_Err->maj_num, nullptr, text, sizeof(text));
  std::snprintf(line, sizeof(line), "%*smajor(%02d): %s\n", 4, "",
                static_cast<int>(a_Err->maj_num & 0xFFFFFFFF), text);
  xfpAddErrorMessage(line);
  text[0] = '\0';
  H5Eget_msg(a_Err->min_num, nullptr, text, sizeof(text));
  std::snprintf(line, sizeof(line), "%*sminor(%02d): %s\n", 4, "",
                static_cast<int>(a_Err->min_num & 0xFFFFFFFF), text);
  xfpAddErrorMessage(line);
  return 0;
}

herr_t xfpHandleHdf5Error(hid_t a_ErrorStack, void*) {
  hid_t stack = a_ErrorStack >= 0 ? a_ErrorStack : H5E_DEFAULT;
  return H5Ewalk2(stack, H5E_WALK_UPWARD, ErrorWalkCallback, nullptr);
}

XfpErrorsOff::XfpErrorsOff() {
  H5Eget_auto2(H5E_DEFAULT, &func_, &data_);
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
}

XfpErrorsOff::~XfpErrorsOff() {
  H5Eclear2(H5E_DEFAULT);
  H5Eset_auto2(H5E_DEFAULT, func_, data_);
}

// ---- Dataset creation parameters ------------------------------------------------

void xfpInitDatasetParams(XfpDatasetParams* a_Params, int a_Rank, bool a_Chunked) {
  if (!a_Params) return;
  *a_Params = XfpDatasetParams();
  xfpReinitDatasetParams(a_Params, a_Rank, a_Chunked);
}

void xfpReinitDatasetParams(XfpDatasetParams* a_Params, int a_Rank, bool a_Chunked) {
  if (!a_Params) return;
  const size_t rank = a_Rank > 0 ? static_cast<size_t>(a_Rank) : 0;
  a_Params->rank = a_Rank > 0 ? a_Rank : 0;
  a_Params->chunked = a_Chunked;
  a_Params->dims.assign(rank, XFP_SIZE_UNSET);
  a_Params->maxDims.assign(rank, XFP_SIZE_UNSET);
  if (a_Chunked) {
    a_Params->chunks.assign(rank, XFP_SIZE_UNSET);
  } else {
    a_Params->chunks.clear();
  }
}

int xfpSetDatasetDim(XfpDatasetParams* a_Params, int a_Dim, hsize_t a_Size, hsize_t a_MaxSize,
                     hsize_t a_Chunk) {
  if (!a_Params) return XF_FAILURE;
  if (a_Dim < 0 || a_Dim >= a_Params->rank) return XF_INVALID_DIMENSION;
  const size_t d = static_cast<size_t>(a_Dim);
  a_Params->dims[d] = a_Size;
  a_Params->maxDims[d] = a_MaxSize;
  if (a_Params->chunked) a_Params->chunks[d] = a_Chunk;
  return 1;
}

void xfpSetDatasetCompression(XfpDatasetParams* a_Params, int a_Compression) {
  if (a_Params) a_Params->compression = a_Compression;
}

void xfpSetDatasetFillValue(XfpDatasetParams* a_Params, hid_t a_MemType, const void* a_Value) {
  if (!a_Params) return;
  a_Params->hasFill = a_Value != nullptr;
  a_Params->fillType = a_MemType;
  a_Params->fillValue = a_Value;
}

void xfpFreeDatasetParams(XfpDatasetParams* a_Params) {
  if (a_Params) *a_Params = XfpDatasetParams();
}

hid_t xfpCreateDataspace(const XfpDatasetParams* a_Params) {
  if (!a_Params || a_Params->rank < 1) return XF_FAILURE;
  for (int i = 0; i < a_Params->rank; ++i) {
    const size_t d = static_cast<size_t>(i);
    if (a_Params->dims[d] == XFP_SIZE_UNSET || a_Params->maxDims[d] == XFP_SIZE_UNSET) {
      return XF_FAILURE;
    }
  }
  return H5Screate_simple(a_Params->rank, a_Params->dims.data(), a_Params->maxDims.data());
}

hid_t xfpCreateDatasetPropertyList(const XfpDatasetParams* a_Params) {
  if (!a_Params) return XF_FAILURE;
  PropList plist(H5Pcreate(H5P_DATASET_CREATE));
  if (!plist.ok()) return plist.get();
  if (a_Params->chunked) {
    if (static_cast<int>(a_Params->chunks.size()) != a_Params->rank ||
        std::find(a_Params->chunks.begin(), a_Params->chunks.end(), XFP_SIZE_UNSET) !=
            a_Params->chunks.end()) {
      return XF_FAILURE;
    }
    herr_t status = H5Pset_chunk(plist.get(), a_Params->rank, a_Params->chunks.data());
    if (status < 0) return status;
  }
  if (a_Params->compression != -1) {
    herr_t status = H5Pset_deflate(plist.get(), static_cast<unsigned>(a_Params->compression));
    if (status < 0) return status;
  }
  if (a_Params->hasFill) {
    herr_t status = H5Pset_fill_value(plist.get(), a_Params->fillType, a_Params->fillValue);
    if (status < 0) return status;
  }
  return plist.release();
}

hid_t xfpCreateDataset(hid_t a_Parent, const char* a_Name, hid_t a_FileType,
                       const XfpDatasetParams* a_Params) {
  if (!a_Name) return XF_FAILURE;
  Space space(xfpCreateDataspace(a_Params));
  if (!space.ok()) return space.get();
  PropList plist(xfpCreateDatasetPropertyList(a_Params));
  if (!plist.ok()) return plist.get();
  return H5Dcreate2(a_Parent, a_Name, a_FileType, space.get(), H5P_DEFAULT, plist.get(),
                    H5P_DEFAULT);
}

int xfpWriteDataset(hid_t a_Parent, const char* a_Name, hid_t a_FileType, hid_t a_MemType,
                    const XfpDatasetParams* a_Params, const void* a_Data) {
  if (!a_Data) return XF_FAILURE;
  Dataset dset(xfpCreateDataset(a_Parent, a_Name, a_FileType, a_Params));
  if (!dset.ok()) return static_cast<int>(dset.get());
  return H5Dwrite(dset.get(), a_MemType, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_Data);
}

int xfpWriteDsetInt(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                    const int* a_Data) {
  return xfpWriteDataset(a_Parent, a_Name, H5T_NATIVE_INT, H5T_NATIVE_INT, a_Params, a_Data);
}

int xfpWriteDsetUInt(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                     const unsigned int* a_Data) {
  return xfpWriteDataset(a_Parent, a_Name, H5T_NATIVE_UINT, H5T_NATIVE_UINT, a_Params, a_Data);
}

int xfpWriteDsetFloat(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                      const float* a_Data) {
  return xfpWriteDataset(a_Parent, a_Name, H5T_NATIVE_FLOAT, H5T_NATIVE_FLOAT, a_Params, a_Data);
}

int xfpWriteDsetDouble(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                       const double* a_Data) {
  return xfpWriteDataset(a_Parent, a_Name, xfpGetDefaultDoubleType(), H5T_NATIVE_DOUBLE, a_Params,
                         a_Data);
}

// ---- Strings --------------------------------------------------------------------

int xfpWriteStringDataset(hid_t a_Parent, const char* a_Name, const char* a_String) {
  if (!a_Name || !a_String) return XF_FAILURE;
  Type type(MakeStringType(std::strlen(a_String) + 1));
  if (!type.ok()) return static_cast<int>(type.get());
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, false);
  xfpSetDatasetDim(&params, 0, 1, 1, 0);
  return xfpWriteDataset(a_Parent, a_Name, type.get(), type.get(), &params, a_String);
}

int xfpWriteStringArrayDataset(hid_t a_Parent, const char* a_Name, int a_Number, int a_StringLength,
                               const char* a_Strings) {
  if (!a_Name || !a_Strings || a_Number < 1 || a_StringLength < 0) return XF_FAILURE;
  Type type(MakeStringType(static_cast<size_t>(a_StringLength) + 1));
  if (!type.ok()) return static_cast<int>(type.get());
  const hsize_t n = static_cast<hsize_t>(a_Number);
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, true);
  xfpSetDatasetDim(&params, 0, n, n, n);
  xfpSetDatasetCompression(&params, 9);
  return xfpWriteDataset(a_Parent, a_Name, type.get(), type.get(), &params, a_Strings);
}

int xfpReadDsetString(hid_t a_Parent, const char* a_Name, char** a_String) {
  if (!a_String || !a_Name) return XF_FAILURE;
  *a_String = nullptr;
  Dataset dset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  if (!dset.ok()) return static_cast<int>(dset.get());
  Type fileType(H5Dget_type(dset.get()));
  if (!fileType.ok()) return static_cast<int>(fileType.get());
  if (!xfpIsReadableType(fileType.get(), H5T_STRING)) {
    return XF_INVALID_TYPE_CLASS;
  }
  Space space(H5Dget_space(dset.get()));
  if (!space.ok()) return static_cast<int>(space.get());
  if (H5Sget_simple_extent_ndims(space.get()) != 1) return XF_DATASPACE_NOT_SIMPLE;
  if (H5Sget_simple_extent_npoints(space.get()) != 1) return XF_INVALID_DIMENSION;
  const size_t size = H5Tget_size(fileType.get());
  // One byte more than stored, so that a string written without its
  // terminator by another program still comes back terminated.
  Type memType(MakeStringType(size + 1));
  if (!memType.ok()) return static_cast<int>(memType.get());
  char* buffer = static_cast<char*>(std::calloc(size + 1, 1));
  if (!buffer) return XF_FAILURE;
  herr_t status = H5Dread(dset.get(), memType.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, buffer);
  if (status < 0) {
    std::free(buffer);
    return status;
  }
  *a_String = buffer;
  return status;
}

// ---- Attributes -------------------------------------------------------------------

int xfpDoesAttributeExist(hid_t a_Object, const char* a_Name, bool* a_Exists) {
  if (!a_Exists || !a_Name) return XF_FAILURE;
  XfpErrorsOff quiet;
  Attribute attr(H5Aopen(a_Object, a_Name, H5P_DEFAULT));
  *a_Exists = attr.get() > 0;
  return 1;
}

int xfpWriteStringAttribute(hid_t a_Object, const char* a_Name, const char* a_String) {
  if (!a_Name || !a_String) return XF_FAILURE;
  Type type(MakeStringType(std::strlen(a_String) + 1));
  if (!type.ok()) return static_cast<int>(type.get());
  return CreateAttribute(a_Object, a_Name, type.get(), type.get(), 1, a_String);
}

int xfpWriteIntAttribute(hid_t a_Object, const char* a_Name, int a_Number, const int* a_Values) {
  if (!a_Name || !a_Values || a_Number < 1) return XF_FAILURE;
  bool exists = false;
  xfpDoesAttributeExist(a_Object, a_Name, &exists);
  if (exists) {
    Attribute attr;
    {
      XfpErrorsOff quiet;
      if (OpenAttributeChecked(a_Object, a_Name, a_Number, H5T_INTEGER, attr) > 0) {
        return H5Awrite(attr.get(), H5T_NATIVE_INT, a_Values);
      }
    }
    // Another shape or class: replace it rather than fail.
    attr.reset();
    herr_t status = H5Adelete(a_Object, a_Name);
    if (status < 0) return status;
  }
  return CreateAttribute(a_Object, a_Name, H5T_NATIVE_INT, H5T_NATIVE_INT, a_Number, a_Values);
}

int xfpWriteFloatAttribute(hid_t a_Object, const char* a_Name, int a_Number,
                           const float* a_Values) {
  if (!a_Name) return XF_FAILURE;
  return CreateAttribute(a_Object, a_Name, xfpGetDefaultFloatType(), H5T_NATIVE_FLOAT, a_Number,
                         a_Values);
}

int xfpWriteDoubleAttribute(hid_t a_Object, const char* a_Name, int a_Number,
                            const double* a_Values) {
  if (!a_Name) return XF_FAILURE;
  return CreateAttribute(a_Object, a_Name, xfpGetDefaultDoubleType(), H5T_NATIVE_DOUBLE, a_Number,
                         a_Values);
}

int xfpReadAttributeInt(hid_t a_Object, const char* a_Name, int a_Number, int* a_Values) {
  if (!a_Name) return XF_FAILURE;
  return ReadAttribute(a_Object, a_Name, a_Number, H5T_INTEGER, H5T_NATIVE_INT, a_Values);
}

int xfpReadAttributeFloat(hid_t a_Object, const char* a_Name, int a_Number, float* a_Values) {
  bool exists = false;
  if (!a_Name || xfpDoesAttributeExist(a_Object, a_Name, &exists) < 0 || !exists) {
    return XF_FAILURE;
  }
  return ReadAttribute(a_Object, a_Name, a_Number, H5T_FLOAT, H5T_NATIVE_FLOAT, a_Values);
}

int xfpReadAttributeDouble(hid_t a_Object, const char* a_Name, int a_Number, double* a_Values) {
  if (!a_Name) return XF_FAILURE;
  return ReadAttribute(a_Object, a_Name, a_Number, H5T_FLOAT, H5T_NATIVE_DOUBLE, a_Values);
}

int xfpReadAttributeString(hid_t a_Object, const char* a_Name, int a_Number, char** a_Strings) {
  if (!a_Strings || !a_Name || a_Number < 1) return XF_FAILURE;
  *a_Strings = nullptr;
  Attribute attr;
  {
    XfpErrorsOff quiet;
    attr.reset(H5Aopen(a_Object, a_Name, H5P_DEFAULT));
  }
  if (!attr.ok()) return static_cast<int>(attr.get());
  Type fileType(H5Aget_type(attr.get()));
  if (!fileType.ok()) return static_cast<int>(fileType.get());
  if (!xfpIsReadableType(fileType.get(), H5T_STRING)) {
    return XF_INVALID_TYPE_CLASS;
  }
  Space space(H5Aget_space(attr.get()));
  if (!space.ok()) return static_cast<int>(space.get());
  const int rank = H5Sget_simple_extent_ndims(space.get());
  const hssize_t count = H5Sget_simple_extent_npoints(space.get());
  // A scalar attribute counts as one string.
  if ((rank != 0 && rank != 1) || count != a_Number) return XF_INVALID_DIMENSION;
  const size_t slot = H5Tget_size(fileType.get()) + 1;
  Type memType(MakeStringType(slot));
  if (!memType.ok()) return static_cast<int>(memType.get());
  char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(a_Number) * slot, 1));
  if (!buffer) return XF_FAILURE;
  herr_t status = H5Aread(attr.get(), memType.get(), buffer);
  if (status < 0) {
    std::free(buffer);
    return status;
  }
  *a_Strings = buffer;
  return status;
}

// ---- Dataspaces and whole datasets -------------------------------------------------

int xfpGetSimpleDataspaceInfo(hid_t a_Space, int* a_Rank, hsize_t** a_Dims, hsize_t** a_MaxDims) {
  if (!a_Rank || !a_Dims || !a_MaxDims) return XF_FAILURE;
  *a_Rank = 0;
  *a_Dims = nullptr;
  *a_MaxDims = nullptr;
  if (H5Sis_simple(a_Space) <= 0) return XF_DATASPACE_NOT_SIMPLE;
  const int rank = H5Sget_simple_extent_ndims(a_Space);
  if (rank < 0) return rank;
  *a_Rank = rank;
  if (rank == 0) return 1;
  auto* dims = static_cast<hsize_t*>(std::malloc(sizeof(hsize_t) * static_cast<size_t>(rank)));
  auto* maxDims = static_cast<hsize_t*>(std::malloc(sizeof(hsize_t) * static_cast<size_t>(rank)));
  if (!dims || !maxDims || H5Sget_simple_extent_dims(a_Space, dims, maxDims) < 0) {
    std::free(dims);
    std::free(maxDims);
    *a_Rank = 0;
    return XF_DATASPACE_NOT_SIMPLE;
  }
  *a_Dims = dims;
  *a_MaxDims = maxDims;
  return 1;
}

int xfpGetSimpleDataspaceInfoFromName(hid_t a_Parent, const char* a_Name, int* a_Rank,
                                      hsize_t** a_Dims, hsize_t** a_MaxDims) {
  if (!a_Name) return XF_FAILURE;
  Dataset dset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  if (!dset.ok()) return XF_FAILURE;
  Space space(H5Dget_space(dset.get()));
  if (!space.ok()) return XF_FAILURE;
  return xfpGetSimpleDataspaceInfo(space.get(), a_Rank, a_Dims, a_MaxDims);
}

void xfpFreeDataspaceInfo(hsize_t* a_Dims, hsize_t* a_MaxDims) {
  std::free(a_Dims);
  std::free(a_MaxDims);
}

bool xfpAreChunksSound(hid_t a_Dataset, int a_Rank, const hsize_t* a_Start, const hsize_t* a_Count,
                       hsize_t a_MaxChunks) {
  qorf::detail::PropList dcpl(H5Dget_create_plist(a_Dataset));
  if (!dcpl.ok()) return false;
  if (H5Pget_layout(dcpl) != H5D_CHUNKED) return true;
  constexpr int kMaxRank = 32;
  hsize_t chunk[kMaxRank];
  const int rank = H5Pget_chunk(dcpl, kMaxRank, chunk);
  if (rank < 1 || (a_Start && rank != a_Rank)) return false;
  qorf::detail::Type type(H5Dget_type(a_Dataset));
  if (!type.ok()) return false;
  hsize_t bytes = H5Tget_size(type);
  for (int i = 0; i < rank; ++i) {
    if (chunk[i] == 0) return false;
    bytes *= chunk[i];
  }
  const int filters = H5Pget_nfilters(dcpl);
  if (filters < 0) return false;
  const unsigned allSkipped = filters >= 32 ? ~0u : (1u << filters) - 1u;

  // Chunk coordinates of the block (the whole extent without a block).
  std::vector<hsize_t> first(rank), last(rank), at(rank);
  std::vector<hsize_t> dims(rank);
  if (!a_Start) {
    qorf::detail::Space space(H5Dget_space(a_Dataset));
    if (!space.ok() || H5Sget_simple_extent_ndims(space) != rank ||
        H5Sget_simple_extent_dims(space, dims.data(), nullptr) < 0) {
      return false;
    }
  }
  hsize_t chunks = 1;
  for (int i = 0; i < rank; ++i) {
    const hsize_t start = a_Start ? a_Start[i] : 0;
    const hsize_t count = a_Start ? a_Count[i] : dims[i];
    if (count == 0) return true;
    first[i] = start / chunk[i];
    last[i] = (start + count - 1) / chunk[i];
    chunks *= last[i] - first[i] + 1;
  }
  if (chunks > a_MaxChunks) return true;
  at = first;
  XfpErrorsOff quiet;
  for (;;) {
    std::vector<hsize_t> offset(rank);
    for (int i = 0; i < rank; ++i) offset[i] = at[i] * chunk[i];
    unsigned mask = 0;
    haddr_t address = HADDR_UNDEF;
    hsize_t size = 0;
    if (H5Dget_chunk_info_by_coord(a_Dataset, offset.data(), &mask, &address, &size) >= 0 &&
        address != HADDR_UNDEF) {
      // A chunk stored as it is (no filter, or every filter skipped) holds exactly the chunk's
      // bytes; a damaged index that says otherwise would have HDF5 copy past its own buffer.
      const bool raw = filters == 0 || (mask & allSkipped) == allSkipped;
      if (raw && size != bytes) return false;
      if (!raw && size == 0) return false;
    }
    int i = rank - 1;
    while (i >= 0 && at[i] == last[i]) {
      at[i] = first[i];
      --i;
    }
    if (i < 0) break;
    ++at[i];
  }
  return true;
}

bool xfpIsReadableDataset(hid_t a_Dataset, H5T_class_t a_Class) {
  qorf::detail::Type type(H5Dget_type(a_Dataset));
  if (!xfpIsReadableType(type, a_Class)) return false;
  // Readers of a few chunks of a long array check those chunks themselves.
  return xfpAreChunksSound(a_Dataset, 0, nullptr, nullptr, 64);
}

bool xfpIsReadableType(hid_t a_Type, H5T_class_t a_Class) {
  if (a_Type < 0) return false;
  const H5T_class_t cls = H5Tget_class(a_Type);
  if (a_Class == H5T_NO_CLASS ? (cls != H5T_INTEGER && cls != H5T_FLOAT) : cls != a_Class) {
    return false;
  }
  const size_t size = H5Tget_size(a_Type);
  if (cls == H5T_STRING) {
    // Fixed-length strings only, of a length that a caller can sensibly be asked to hold.
    return H5Tis_variable_str(a_Type) == 0 && size >= 1 && size <= (size_t{1} << 24);
  }
  if (cls == H5T_INTEGER) {
    if (size != 1 && size != 2 && size != 4 && size != 8) return false;
  } else if (size != 4 && size != 8) {
    return false;
  }
  const H5T_order_t order = H5Tget_order(a_Type);
  if (order != H5T_ORDER_LE && order != H5T_ORDER_BE) return false;
  const size_t bits = size * 8;
  const size_t precision = H5Tget_precision(a_Type);
  const int offset = H5Tget_offset(a_Type);
  if (precision < 1 || offset < 0 || static_cast<size_t>(offset) + precision > bits) return false;
  if (cls == H5T_FLOAT) {
    size_t spos = 0, epos = 0, esize = 0, mpos = 0, msize = 0;
    if (H5Tget_fields(a_Type, &spos, &epos, &esize, &mpos, &msize) < 0) return false;
    if (esize < 1 || msize < 1 || spos >= bits || epos + esize > bits || mpos + msize > bits) {
      return false;
    }
  }
  return true;
}

namespace {

// Opens a rank-1 dataset of exactly a_Number elements; a_Class H5T_NO_CLASS
// skips the class test.
int OpenDset1D(hid_t a_Parent, const char* a_Name, int a_Number, H5T_class_t a_Class,
               Dataset& a_Dset) {
  if (!a_Name) return XF_FAILURE;
  a_Dset.reset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  if (!a_Dset.ok()) return XF_DATASET_FAILURE;
  if (a_Class != H5T_NO_CLASS) {
    Type type(H5Dget_type(a_Dset.get()));
    if (!type.ok()) return XF_DATASET_FAILURE;
    if (!xfpIsReadableType(type.get(), a_Class)) return XF_INVALID_TYPE_CLASS;
  } else {
    Type type(H5Dget_type(a_Dset.get()));
    if (!xfpIsReadableType(type.get(), H5T_NO_CLASS)) return XF_INVALID_TYPE_CLASS;
  }
  if (!xfpIsReadableDataset(a_Dset.get(), a_Class)) {
    return XF_INVALID_TYPE_CLASS;
  }
  Space space(H5Dget_space(a_Dset.get()));
  if (!space.ok() || H5Sis_simple(space.get()) <= 0 ||
      H5Sget_simple_extent_ndims(space.get()) != 1 ||
      H5Sget_simple_extent_npoints(space.get()) != a_Number) {
    return XF_DATASET_FAILURE;
  }
  return 1;
}

}  // namespace

int xfpReadDset1D(hid_t a_Parent, const char* a_Name, int a_Number, H5T_class_t a_Class,
                  hid_t a_MemType, void* a_Data) {
  if (!a_Data) return XF_FAILURE;
  Dataset dset;
  int status = OpenDset1D(a_Parent, a_Name, a_Number, a_Class, dset);
  if (status < 0) return status;
  return H5Dread(dset.get(), a_MemType, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_Data);
}

int xfpReadDset1DDouble(hid_t a_Parent, const char* a_Name, int a_Number, double* a_Data) {
  return xfpReadDset1D(a_Parent, a_Name, a_Number, H5T_NO_CLASS, H5T_NATIVE_DOUBLE, a_Data);
}
