#pragma once
// Storage primitives shared by the QORF library's modules.
//
// Status conventions as in QorfFiles.h. Buffers documented as allocated for
// the caller are malloc'ed and released with free() (or the named release call).

#include <H5Epublic.h>  // H5E_auto2_t kept by XfpErrorsOff
#include <H5Ipublic.h>  // hid_t, herr_t, hsize_t
#include <H5Tpublic.h>  // H5T_class_t selects the stored class a reader requires

#include <vector>

#include "qorf/lib/QorfFiles.h"  // the private layer also sees the public calls (group helpers xfp... there too)
#include "qorf/lib/QorfStatus.h"

// ---- Default file types -------------------------------------------------------

// Looks up the IEEE little-endian float and double file types once per process.
void xfpInitTypes();
bool xfpTypesInitialized();
hid_t xfpGetDefaultFloatType();
hid_t xfpGetDefaultDoubleType();

// ---- Error message list and HDF5 error handler --------------------------------

void xfpAddErrorMessage(const char* a_Message);
void xfpClearErrorMessages();
int xfpGetNumErrorMessages();
// Installed as HDF5's automatic error handler at file open and create: copies
// the error stack into the message list, prints nothing.
herr_t xfpHandleHdf5Error(hid_t a_ErrorStack, void* a_ClientData);
// Formats one error stack entry into three messages.
herr_t xfpErrorWalkCallback(unsigned a_N, const H5E_error2_t* a_Err, void* a_ClientData);
// Switches HDF5's automatic error handler off for a probe that may fail and
// restores the previous handler on destruction.
class XfpErrorsOff {
 public:
  XfpErrorsOff();
  ~XfpErrorsOff();
  XfpErrorsOff(const XfpErrorsOff&) = delete;
  XfpErrorsOff& operator=(const XfpErrorsOff&) = delete;

 private:
  H5E_auto2_t func_ = nullptr;
  void* data_ = nullptr;
};

// ---- Dataset creation parameters ------------------------------------------------

// Marks a size of the record that has not been set.
constexpr hsize_t XFP_SIZE_UNSET = static_cast<hsize_t>(-2);

struct XfpDatasetParams {
  int rank = 0;
  std::vector<hsize_t> dims;     // current sizes
  std::vector<hsize_t> maxDims;  // maximum sizes; H5S_UNLIMITED allowed
  std::vector<hsize_t> chunks;   // chunk sizes; empty unless chunked
  bool chunked = false;
  int compression = -1;  // deflate level; -1: none
  bool hasFill = false;
  hid_t fillType = -1;  // memory type of *fillValue
  const void* fillValue = nullptr;
};

void xfpInitDatasetParams(XfpDatasetParams* a_Params, int a_Rank, bool a_Chunked);
void xfpReinitDatasetParams(XfpDatasetParams* a_Params, int a_Rank, bool a_Chunked);
// Sets current, maximum and chunk size of dimension a_Dim; -4301 when a_Dim
// is not below the rank. The chunk size is ignored unless chunked.
int xfpSetDatasetDim(XfpDatasetParams* a_Params, int a_Dim, hsize_t a_Size, hsize_t a_MaxSize,
                     hsize_t a_Chunk);
void xfpSetDatasetCompression(XfpDatasetParams* a_Params, int a_Compression);
// The value must outlive the creation calls that use the record.
void xfpSetDatasetFillValue(XfpDatasetParams* a_Params, hid_t a_MemType, const void* a_Value);
void xfpFreeDatasetParams(XfpDatasetParams* a_Params);

// Identifiers returned are the caller's to close; negative on failure.
hid_t xfpCreateDataspace(const XfpDatasetParams* a_Params);
hid_t xfpCreateDatasetPropertyList(const XfpDatasetParams* a_Params);
hid_t xfpCreateDataset(hid_t a_Parent, const char* a_Name, hid_t a_FileType,
                       const XfpDatasetParams* a_Params);
// Creates the dataset and writes all of it from a_Data.
int xfpWriteDataset(hid_t a_Parent, const char* a_Name, hid_t a_FileType, hid_t a_MemType,
                    const XfpDatasetParams* a_Params, const void* a_Data);
int xfpWriteDsetInt(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                    const int* a_Data);
int xfpWriteDsetUInt(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                     const unsigned int* a_Data);
// File type: native float.
int xfpWriteDsetFloat(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                      const float* a_Data);
// File type: the default double type.
int xfpWriteDsetDouble(hid_t a_Parent, const char* a_Name, const XfpDatasetParams* a_Params,
                       const double* a_Data);

// ---- Strings --------------------------------------------------------------------

// One-string dataset: {1}, contiguous, fixed length strlen + 1, null-terminated.
int xfpWriteStringDataset(hid_t a_Parent, const char* a_Name, const char* a_String);
// a_Number fixed-width strings of a_StringLength + 1 bytes; one chunk, deflate 9.
int xfpWriteStringArrayDataset(hid_t a_Parent, const char* a_Name, int a_Number, int a_StringLength,
                               const char* a_Strings);
// Reads a one-string dataset into a malloc'ed buffer of the stored size.
int xfpReadDsetString(hid_t a_Parent, const char* a_Name, char** a_String);

// ---- Attributes -------------------------------------------------------------------

int xfpDoesAttributeExist(hid_t a_Object, const char* a_Name, bool* a_Exists);
// String, float and double attributes are created only (an existing one fails);
// the integer writer overwrites an existing attribute.
int xfpWriteStringAttribute(hid_t a_Object, const char* a_Name, const char* a_String);
int xfpWriteIntAttribute(hid_t a_Object, const char* a_Name, int a_Number, const int* a_Values);
int xfpWriteFloatAttribute(hid_t a_Object, const char* a_Name, int a_Number, const float* a_Values);
int xfpWriteDoubleAttribute(hid_t a_Object, const char* a_Name, int a_Number,
                            const double* a_Values);
int xfpReadAttributeInt(hid_t a_Object, const char* a_Name, int a_Number, int* a_Values);
// -1 at once when the attribute does not exist.
int xfpReadAttributeFloat(hid_t a_Object, const char* a_Name, int a_Number, float* a_Values);
int xfpReadAttributeDouble(hid_t a_Object, const char* a_Name, int a_Number, double* a_Values);
// a_Number strings into a malloc'ed buffer of a_Number x (stored size + 1)
// bytes, each null-terminated.
int xfpReadAttributeString(hid_t a_Object, const char* a_Name, int a_Number, char** a_Strings);

// ---- Dataspaces and whole datasets -------------------------------------------------

// Rank and sizes of a simple dataspace; the arrays are allocated for the caller
// (nothing is allocated when the rank is 0 or less).
int xfpGetSimpleDataspaceInfo(hid_t a_Space, int* a_Rank, hsize_t** a_Dims, hsize_t** a_MaxDims);
int xfpGetSimpleDataspaceInfoFromName(hid_t a_Parent, const char* a_Name, int* a_Rank,
                                      hsize_t** a_Dims, hsize_t** a_MaxDims);
void xfpFreeDataspaceInfo(hsize_t* a_Dims, hsize_t* a_MaxDims);

// True when a stored type is of class a_Class (H5T_NO_CLASS: integer or float) and of a
// size, byte order and bit layout that HDF5 converts element by element into a native
// number or a fixed string: a damaged type (a float thousands of bytes wide, a VAX order, bit
// fields outside the element) would make a read run past the caller's buffer or give garbage.
bool xfpIsReadableType(hid_t a_Type, H5T_class_t a_Class);

// False when a stored chunk that the block (a_Rank starts and counts; the whole dataset when
// a_Start is null) touches cannot be what its index says: a chunk stored without its filters
// at another size than the chunk's, or a filtered chunk of no bytes. HDF5 would copy such a
// chunk past the end of its own buffer. Blocks of more than a_MaxChunks chunks are not looked
// at (true): looking a chunk up costs about what reading it does.
bool xfpAreChunksSound(hid_t a_Dataset, int a_Rank, const hsize_t* a_Start, const hsize_t* a_Count,
                       hsize_t a_MaxChunks = 100000);

// xfpIsReadableType for a dataset's type and xfpAreChunksSound for all of it.
bool xfpIsReadableDataset(hid_t a_Dataset, H5T_class_t a_Class);

// Reads a whole rank-1 dataset of a_Number elements whose stored class is
// a_Class (H5T_INTEGER or H5T_FLOAT) into a_Data of memory type a_MemType.
int xfpReadDset1D(hid_t a_Parent, const char* a_Name, int a_Number, H5T_class_t a_Class,
                  hid_t a_MemType, void* a_Data);
int xfpReadDset1DDouble(hid_t a_Parent, const char* a_Name, int a_Number, double* a_Data);
