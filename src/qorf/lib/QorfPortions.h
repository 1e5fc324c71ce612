#pragma once
// Time-step helpers and block (hyperslab) readers and writers of QORF datasets.
// C-style: HDF5 identifiers and caller buffers in, a status out (negative is failure).

#include <H5Ipublic.h>  // hid_t, hsize_t: the interface is HDF5 identifiers and sizes

#include <cstddef>
#include <vector>

// Rank and sizes of a simple dataspace, with the first size seen through "NumTimes".
struct xftDataspaceInfo {
  int rank = 0;
  std::vector<hsize_t> dims;
  std::vector<hsize_t> maxDims;
};

// "NumTimes" of a dataset group: 1 with the value when the attribute exists, 0 when it does
// not (value set to -1), negative on a read failure.
int xftGetNumTimes(hid_t a_group, int* a_numTimes);
// Adds 1 to "NumTimes" when it exists and is not negative; 1, or a negative status.
int xftIncrementNumTimes(hid_t a_group);
// The steps that every per-step array of a dataset group ("Values", "Times", "Mins", "Maxs",
// those that exist) holds: a_numTimes, or fewer when a writer killed inside the flush that
// ends a step left "NumTimes" counting a step that some arrays do not hold, in their sizes
// or in their stored chunks.
int xftCompleteSteps(hid_t a_group, int a_numTimes);
// Puts a torn step out of the way of the next step, which is then written over it: "NumTimes"
// set back to the complete steps, or without "NumTimes" the arrays that hold the torn step cut
// back to them; 1, or a negative status.
int xftDropTornStep(hid_t a_group);
// Rank and sizes of the named dataset, its first size being the length L of the NumTimes
// rule (writers see NumTimes - 1, readers NumTimes). -1 when the dataset cannot be opened.
int xftGetSimpleDataspaceInfoFromName(hid_t a_parent, const char* a_name, bool a_forWriting,
                                      xftDataspaceInfo* a_info);

// Appends one value after the NumTimes-aware end (row L), growing the dataset to L + 1.
int xftAppendDset1DDouble(hid_t a_parent, const char* a_name, double a_value);
int xftAppendDset1DFloat(hid_t a_parent, const char* a_name, float a_value);
// Grows a float dataset to L + 1 rows; its other sizes must equal the given ones (-4304).
int xftExtendDset2D(hid_t a_parent, const char* a_name, hsize_t a_dim2);
int xftExtendDset3D(hid_t a_parent, const char* a_name, hsize_t a_dim2, hsize_t a_dim3);

// Block writers: the dataset is grown where start + count passes its size; -4304 on failure.
int xfpWriteDset2DPortion(hid_t a_parent, const char* a_name, hid_t a_memType, hsize_t a_start1,
                          hsize_t a_num1, hsize_t a_start2, hsize_t a_num2, const void* a_buffer);
int xfpWriteDset3DPortion(hid_t a_parent, const char* a_name, hid_t a_memType, hsize_t a_start1,
                          hsize_t a_num1, hsize_t a_start2, hsize_t a_num2, hsize_t a_start3,
                          hsize_t a_num3, const void* a_buffer);

// Block readers: values arrive packed in row-major order. -4304 for a missing dataset,
// wrong class, non-simple dataspace or wrong rank; -4301 when the block leaves the extent.
int xfpReadDset1DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start, hsize_t a_num,
                            int* a_out);
int xfpReadDset1DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start, hsize_t a_num,
                               double* a_out);
int xfpReadDset2DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                            hsize_t a_start2, hsize_t a_num2, int* a_out);
int xfpReadDset2DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, float* a_out);
int xfpReadDset2DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, double* a_out);
int xftReadDset2DIntPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                            hsize_t a_start2, hsize_t a_num2, int* a_out);
int xftReadDset2DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, float* a_out);
int xftReadDset2DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, double* a_out);
int xftReadDset2DUCharPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, unsigned char* a_out);
int xfpReadDset3DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                               double* a_out);
int xfpReadDset3DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                              float* a_out);
int xftReadDset3DDoublePortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                               hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                               double* a_out);
int xftReadDset3DFloatPortion(hid_t a_parent, const char* a_name, hsize_t a_start1, hsize_t a_num1,
                              hsize_t a_start2, hsize_t a_num2, hsize_t a_start3, hsize_t a_num3,
                              float* a_out);
// Union of m blocks; the values arrive in the dataset's own order (first dimension slowest).
int xfpReadDset3DDoublePortions(hid_t a_parent, const char* a_name, int a_numBlocks,
                                const hsize_t* a_start1, const hsize_t* a_num1,
                                const hsize_t* a_start2, const hsize_t* a_num2,
                                const hsize_t* a_start3, const hsize_t* a_num3, double* a_out);
// Whole integer dataset; its rank and every size must equal the given ones.
int xfpReadDsetInt(hid_t a_parent, const char* a_name, int a_rank, const hsize_t* a_dims,
                   int* a_out);
// Whole float-class dataset of the given rank and sizes; scattered through a sibling
// rank-1 "Indices" (0-based positions, -1 skipped) when the parent holds one.
// "Indices" has one entry per row of the first dimension; each entry moves a whole row.
int xfpReadDsetDoubleWithIndices(hid_t a_parent, const char* a_name, int a_rank,
                                 const hsize_t* a_dims, double* a_out);
