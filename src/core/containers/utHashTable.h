#pragma once
// Hash tables that merge repeated locations: points matched within a
// tolerance in x, y and z, and segments matched in either direction.
//
// A table holds only the chains; the coordinates live in a parallel array
// indexed like the items (3 doubles per point, 6 per segment) that belongs to
// the caller. The caller allocates that array with std::malloc for the
// table's capacity, because the table enlarges it with std::realloc as it
// grows, and frees it with std::free. Allocation failures throw
// uvo::exceptions::Exception naming the routine ("utHashTableInit",
// "utiStoreNode", "utiStoreSegment"). A null coordinate array is allocated
// for the capacity on the first store; a null table or array address throws
// std::invalid_argument.

#include <string>

struct utHashItem {
  int next;  // next item of the same chain, -1 at the end
  int key;   // hash key of the entry (see utiBucket for the one negative key)
};

struct utHashTable {
  int nBuckets;       // prime, fixed at creation
  int nItems;         // stored entries
  int capacity;       // length of items and of the caller's coordinate array
  double tolerance;   // matching distance per coordinate; 1e-4 at creation
  int* heads;         // first item of each bucket's chain, -1 when empty
  utHashItem* items;  // nItems used, capacity allocated
};

// A table whose bucket count (and capacity) is the largest prime not above
// requestedSize, 1 for sizes of 1 or less.
utHashTable* utHashTableInit(int requestedSize);
// Frees the table, not the caller's coordinate array. 1 for null, else 0.
int utHashTableFree(utHashTable* table);

// Packed cell keys: 1024 cells per axis in three dimensions (x highest), 15
// bits apart in two. The key is the absolute value of the packed cell
// numbers; the packing of a cell far outside the data box can be INT_MIN,
// whose absolute value does not fit an int and is returned as INT_MIN.
int utiKey3D(long long ix, long long iy, long long iz);
int utiKey2D(long long ix, long long iy);
// The bucket of a key, always within [0, nBuckets): keys are magnitudes, so
// INT_MIN stands for 2^31 rather than a negative number.
int utiBucket(int key, int nBuckets);
// Cell number of a coordinate, (value - minimum) / extent * scale truncated
// toward zero; INT_MIN when that is not a number or falls outside the int range.
int utiCell(double value, double minimum, double extent, double scale);

// Append one entry at index nItems with next = -1 and the given key,
// enlarging the items and *coords to floor(1.2 * capacity) + 1 entries first
// when full. They return the new index and do not link the entry.
int utiStoreNode(utHashTable* table, double** points, const double point[3], int key);
int utiStoreSegment(utHashTable* table, double** segments, const double first[3],
                    const double second[3], int key);

// Search one bucket of a point table, whose chains lie in ascending x. Returns
// the index of the first item within the tolerance (strictly, in x, y and z;
// in x and y for the 2-D form) or -1. *predecessor (may be null) receives the
// last visited item whose x is not above the query's, -1 when there is none.
int utiFindNode(const double point[3], const utHashTable* table, int bucket, const double* points,
                int* predecessor);
int utiFindNode2D(double x, double y, const utHashTable* table, int bucket, const double* points,
                  int* predecessor);

// Index of the stored point matching the given one (*found = 1), or of the
// point just added (*found = 0). The extents and minimum corner describe the
// box of all the data and are the same on every call for one table; extents
// below 1e-6 in magnitude count as 1. The first call replaces a tolerance
// still at its creation value by 1e-4 * (largest extent) / 1023.
int utFindOrAddNode(utHashTable* table, double** points, const double point[3], double xExtent,
                    double yExtent, double zExtent, double xMin, double yMin, double zMin,
                    int* found);
// The same for segments, matched as (first, second) or (second, first).
int utFindOrAddSegment(utHashTable* table, double** segments, const double first[3],
                       const double second[3], double xExtent, double yExtent, double zExtent,
                       double xMin, double yMin, double zMin, int* found);

// Consistency of a table: counts within the capacity, heads and links in
// range, every item on exactly one chain with no cycle, each item in the
// bucket of its key and, when points is given (a point table), every chain in
// ascending x. On failure returns false and describes the first fault in
// *problem (may be null).
bool utHashTableIsValid(const utHashTable* table, const double* points,
                        std::string* problem = nullptr);
