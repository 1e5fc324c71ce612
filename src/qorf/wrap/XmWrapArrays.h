#pragma once
// One-dimensional numeric datasets of QORF files: whole arrays, portions of
// one- to three-dimensional datasets, and extendable datasets that grow as
// data is appended.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

#include <string>
#include <vector>

// Whole arrays; guarded (ziv::IZEzovOzadi on any failure). Return 1.
int xfwReadDoubleArray(hid_t group, const char* name, std::vector<double>& out);
int xfwReadDoubleArray(hid_t group, const std::string& name, std::vector<double>& out);
int xfwReadFloatArray(hid_t group, const char* name, std::vector<float>& out);
int xfwReadIntArray(hid_t group, const char* name, std::vector<int>& out);
int xfwReadIntArray(hid_t group, const std::string& name, std::vector<int>& out);
// The stored length must equal count.
int xfwReadDoubles(hid_t group, const char* name, int count, double* buffer);
int xfwReadInts(hid_t group, const char* name, int count, int* buffer);
// chunk = n / 100 within 10 .. 1000 and n; compressed when level > 0 and n >= 50.
int xfwWriteDoubleArray(hid_t group, const char* name, int n, const double* values,
                        int compression);
int xfwWriteIntArray(hid_t group, const char* name, int n, const int* values, int compression);
int xfwWriteUIntArray(hid_t group, const char* name, int n, const unsigned* values,
                      int compression);
int xfwGetDatasetLength(hid_t group, const char* name, int& length);
int xfwDoesDatasetExist(hid_t group, const char* name, bool& exists);
// Replaces dims; 1, or -1 when the dataset or its simple dataspace cannot be had.
int xfwGetDatasetDimensions(hid_t group, const char* name, std::vector<int>& dims);

// Portions (no exceptions): -4304 for a missing, not simple, not
// one-dimensional or wrongly typed dataset; -4301 for an invalid selection.
int xfwReadBytePortion(hid_t group, const char* name, int start, int count, unsigned char* buffer);
int xfwReadIntPortion(hid_t group, const char* name, int start, int count, int* buffer);
int xfwReadFloatPortion(hid_t group, const char* name, int start, int count, float* buffer);
int xfwReadDoublePortion(hid_t group, const char* name, int start, int count, double* buffer);
// Row-major blocks; any negative library status becomes -1.
int xfwReadIntPortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                        int count1, int* buffer);
int xfwReadFloatPortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                          int count1, float* buffer);
int xfwReadDoublePortion2D(hid_t group, const char* name, int start0, int count0, int start1,
                           int count1, double* buffer);
int xfwReadFloatPortion3D(hid_t group, const char* name, int start0, int count0, int start1,
                          int count1, int start2, int count2, float* buffer);
int xfwReadDoublePortion3D(hid_t group, const char* name, int start0, int count0, int start1,
                           int count1, int start2, int count2, double* buffer);

// Creates a dataset of current size 1 in every dimension and closes it.
// maxSizes null: unlimited. Chunk sizes above the maximum are lowered in
// place. deflate -1: none. Returns the created id (only its sign matters).
hid_t xfwCreateExtendableDataset(hid_t group, const char* name, hid_t type, int* chunkSizes,
                                 int numDims, const int* maxSizes, int deflate, bool zeroFill);
// Elements start .. start + count - 1 of a one-dimensional integer dataset,
// extended first when needed; -4304 after any failure.
int xfwWriteByteHyperslab(hid_t group, const char* name, int start, int count,
                          const unsigned char* bytes);
int xfwWriteIntHyperslab(hid_t group, const char* name, int start, int count, const int* values);
// Extendable unsigned 8-bit dataset of maximum n holding the n bytes; guarded.
int xfwWriteByteArray(hid_t group, const char* name, int n, const unsigned char* bytes,
                      int compression);
// The chunk of a one-dimensional array of n values: n / 100 within 10 .. 1000 and n.
int xfwChunkSize(int n);
