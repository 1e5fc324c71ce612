#include "core/containers/utHashTable.h"

#include "core/diag/Exception.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

// Creation value of the tolerance; a 3-D table still holding exactly this on
// its first find-or-add gets a tolerance relative to the data box instead.
constexpr double kCreationTolerance = 1e-4;
constexpr double kTinyExtent = 1e-6;
constexpr double kCellsPerAxis3D = 1023.0;

bool IsPrime(int n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  for (long long d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

int LargestPrimeNotAbove(int n) {
  if (n <= 1) return 1;
  while (n > 2 && !IsPrime(n)) --n;
  return n;
}

double UsableExtent(double extent) { return std::fabs(extent) < kTinyExtent ? 1.0 : extent; }

// Grows the items and the caller's coordinate array together. A failed
// request leaves both as they were, so the caller's data survives the throw.
void Grow(utHashTable* table, double** coords, int doublesPerItem, const char* routine) {
  const long long newCapacity = static_cast<long long>(table->capacity) * 6 / 5 + 1;
  if (newCapacity > INT_MAX) throw uvo::exceptions::Exception(routine);
  const std::size_t n = static_cast<std::size_t>(newCapacity);

  void* newCoords = std::realloc(*coords, n * doublesPerItem * sizeof(double));
  if (!newCoords) throw uvo::exceptions::Exception(routine);
  *coords = static_cast<double*>(newCoords);

  void* newItems = std::realloc(table->items, n * sizeof(utHashItem));
  if (!newItems) throw uvo::exceptions::Exception(routine);
  table->items = static_cast<utHashItem*>(newItems);
  table->capacity = static_cast<int>(newCapacity);
}

int AppendItem(utHashTable* table, int key) {
  const int index = table->nItems++;
  table->items[index].next = -1;
  table->items[index].key = key;
  return index;
}

// A null coordinate array is taken as empty and allocated for the capacity,
// so that a caller who has not made one yet cannot have it written through.
void CheckTable(utHashTable* table, double** coords, int doublesPerItem, const char* routine) {
  if (!table || !coords)
    throw std::invalid_argument(std::string(routine) + ": no table or coordinate array");
  if (!*coords) {
    if (table->nItems > 0)
      throw std::invalid_argument(std::string(routine) + ": entries without coordinates");
    *coords = static_cast<double*>(
        std::malloc(static_cast<std::size_t>(table->capacity) * doublesPerItem * sizeof(double)));
    if (!*coords) throw uvo::exceptions::Exception(routine);
  }
}

bool Near(const double* a, const double* b, double tolerance) {
  return std::fabs(a[0] - b[0]) < tolerance && std::fabs(a[1] - b[1]) < tolerance &&
         std::fabs(a[2] - b[2]) < tolerance;
}

void FixTolerance3D(utHashTable* table, double xExtent, double yExtent, double zExtent) {
  if (table->tolerance != kCreationTolerance) return;
  double largest = std::fmax(xExtent, std::fmax(yExtent, zExtent));
  if (!(largest > kTinyExtent)) largest = 1.0;
  table->tolerance = largest * kCreationTolerance / kCellsPerAxis3D;
}

// Which way the tolerance box around a coordinate reaches into a neighbouring
// cell: +1 up, -1 down (looked at only when it does not reach up), 0 neither.
int ReachOffset(double value, double minimum, double extent, double scale, double tolerance,
                int cell) {
  if (utiCell(value + tolerance, minimum, extent, scale) > cell) return 1;
  if (utiCell(value - tolerance, minimum, extent, scale) < cell) return -1;
  return 0;
}

void LinkAfter(utHashTable* table, int bucket, int predecessor, int index) {
  if (predecessor < 0) {
    table->items[index].next = table->heads[bucket];
    table->heads[bucket] = index;
  } else {
    table->items[index].next = table->items[predecessor].next;
    table->items[predecessor].next = index;
  }
}

}  // namespace

utHashTable* utHashTableInit(int requestedSize) {
  const int n = LargestPrimeNotAbove(requestedSize);
  auto* table = static_cast<utHashTable*>(std::malloc(sizeof(utHashTable)));
  if (!table) throw uvo::exceptions::Exception("utHashTableInit");
  table->nBuckets = n;
  table->nItems = 0;
  table->capacity = n;
  table->tolerance = kCreationTolerance;
  table->heads = static_cast<int*>(std::malloc(sizeof(int) * static_cast<std::size_t>(n)));
  table->items =
      static_cast<utHashItem*>(std::malloc(sizeof(utHashItem) * static_cast<std::size_t>(n)));
  if (!table->heads || !table->items) {
    utHashTableFree(table);
    throw uvo::exceptions::Exception("utHashTableInit");
  }
  for (int i = 0; i < n; ++i) table->heads[i] = -1;
  return table;
}

int utHashTableFree(utHashTable* table) {
  if (!table) return 1;
  std::free(table->heads);
  std::free(table->items);
  std::free(table);
  return 0;
}

int utiKey3D(long long ix, long long iy, long long iz) {
  // Packed in 32-bit unsigned arithmetic: wraps like the int packing of old
  // without overflow, and the magnitude is taken without abs(INT_MIN).
  const std::uint32_t packed =
      ((static_cast<std::uint32_t>(ix) << 10 | static_cast<std::uint32_t>(iy)) << 10) |
      static_cast<std::uint32_t>(iz);
  const std::uint32_t magnitude = static_cast<std::int32_t>(packed) < 0 ? 0u - packed : packed;
  return static_cast<int>(magnitude);
}

int utiKey2D(long long ix, long long iy) {
  const std::uint32_t packed =
      static_cast<std::uint32_t>(ix) << 15 | static_cast<std::uint32_t>(iy);
  const std::uint32_t magnitude = static_cast<std::int32_t>(packed) < 0 ? 0u - packed : packed;
  return static_cast<int>(magnitude);
}

int utiBucket(int key, int nBuckets) {
  if (nBuckets <= 1) return 0;
  return static_cast<int>(static_cast<std::uint32_t>(key) % static_cast<std::uint32_t>(nBuckets));
}

int utiCell(double value, double minimum, double extent, double scale) {
  const double t = (value - minimum) / extent * scale;
  // Outside the int range (or NaN) the old conversion gave the smallest int.
  if (!(t > -2147483649.0 && t < 2147483648.0)) return INT_MIN;
  return static_cast<int>(t);
}

int utiStoreNode(utHashTable* table, double** points, const double point[3], int key) {
  CheckTable(table, points, 3, "utiStoreNode");
  if (table->nItems >= table->capacity) Grow(table, points, 3, "utiStoreNode");
  double* p = *points + static_cast<std::size_t>(table->nItems) * 3;
  p[0] = point[0];
  p[1] = point[1];
  p[2] = point[2];
  return AppendItem(table, key);
}

int utiStoreSegment(utHashTable* table, double** segments, const double first[3],
                    const double second[3], int key) {
  CheckTable(table, segments, 6, "utiStoreSegment");
  if (table->nItems >= table->capacity) Grow(table, segments, 6, "utiStoreSegment");
  double* s = *segments + static_cast<std::size_t>(table->nItems) * 6;
  for (int i = 0; i < 3; ++i) {
    s[i] = first[i];
    s[3 + i] = second[i];
  }
  return AppendItem(table, key);
}

int utiFindNode(const double point[3], const utHashTable* table, int bucket, const double* points,
                int* predecessor) {
  int last = -1;
  int found = -1;
  if (table && points && bucket >= 0 && bucket < table->nBuckets) {
    const double tol = table->tolerance;
    for (int i = table->heads[bucket]; i >= 0; i = table->items[i].next) {
      const double* p = points + static_cast<std::size_t>(i) * 3;
      if (p[0] >= point[0] + tol) break;  // the chain is sorted by x: nothing further can match
      if (Near(p, point, tol)) {
        found = i;
        break;
      }
      if (p[0] <= point[0]) last = i;
    }
  }
  if (predecessor) *predecessor = last;
  return found;
}

int utiFindNode2D(double x, double y, const utHashTable* table, int bucket, const double* points,
                  int* predecessor) {
  int last = -1;
  int found = -1;
  if (table && points && bucket >= 0 && bucket < table->nBuckets) {
    const double tol = table->tolerance;
    for (int i = table->heads[bucket]; i >= 0; i = table->items[i].next) {
      const double* p = points + static_cast<std::size_t>(i) * 3;
      if (p[0] >= x + tol) break;
      if (std::fabs(p[0] - x) < tol && std::fabs(p[1] - y) < tol) {
        found = i;
        break;
      }
      if (p[0] <= x) last = i;
    }
  }
  if (predecessor) *predecessor = last;
  return found;
}

int utFindOrAddNode(utHashTable* table, double** points, const double point[3], double xExtent,
                    double yExtent, double zExtent, double xMin, double yMin, double zMin,
                    int* found) {
  CheckTable(table, points, 3, "utiStoreNode");
  xExtent = UsableExtent(xExtent);
  yExtent = UsableExtent(yExtent);
  zExtent = UsableExtent(zExtent);
  FixTolerance3D(table, xExtent, yExtent, zExtent);
  const double tol = table->tolerance;

  const int ix = utiCell(point[0], xMin, xExtent, kCellsPerAxis3D);
  const int iy = utiCell(point[1], yMin, yExtent, kCellsPerAxis3D);
  const int iz = utiCell(point[2], zMin, zExtent, kCellsPerAxis3D);
  const int key = utiKey3D(ix, iy, iz);
  const int bucket = utiBucket(key, table->nBuckets);

  int predecessor = -1;
  int match = utiFindNode(point, table, bucket, *points, &predecessor);

  if (match < 0) {
    const int dx = ReachOffset(point[0], xMin, xExtent, kCellsPerAxis3D, tol, ix);
    const int dy = ReachOffset(point[1], yMin, yExtent, kCellsPerAxis3D, tol, iy);
    const int dz = ReachOffset(point[2], zMin, zExtent, kCellsPerAxis3D, tol, iz);

    struct Offset {
      int x, y, z;
      bool needsY, needsZ;
    };
    std::vector<Offset> cells;
    cells.reserve(13);
    auto sideX = [&](int sx) {
      cells.push_back({sx, 0, 0, false, false});
      cells.push_back({sx, dy, 0, true, false});
      cells.push_back({sx, dy, dz, true, true});
      cells.push_back({sx, 0, dz, false, true});
    };
    auto sideY = [&](int sy) {
      cells.push_back({0, sy, 0, false, false});
      cells.push_back({0, sy, dz, false, true});
    };
    if (dx == 1) sideX(1);
    if (dy == 1) sideY(1);
    if (dz == 1) cells.push_back({0, 0, 1, false, false});
    if (dx == -1) sideX(-1);
    if (dy == -1) sideY(-1);
    if (dz == -1) cells.push_back({0, 0, -1, false, false});

    for (const Offset& c : cells) {
      if ((c.needsY && dy == 0) || (c.needsZ && dz == 0)) continue;
      const int k = utiKey3D(static_cast<long long>(ix) + c.x, static_cast<long long>(iy) + c.y,
                             static_cast<long long>(iz) + c.z);
      match = utiFindNode(point, table, utiBucket(k, table->nBuckets), *points, nullptr);
      if (match >= 0) break;
    }
  }

  if (match >= 0) {
    if (found) *found = 1;
    return match;
  }
  const int index = utiStoreNode(table, points, point, key);
  LinkAfter(table, bucket, predecessor, index);
  if (found) *found = 0;
  return index;
}

int utFindOrAddSegment(utHashTable* table, double** segments, const double first[3],
                       const double second[3], double xExtent, double yExtent, double zExtent,
                       double xMin, double yMin, double zMin, int* found) {
  CheckTable(table, segments, 6, "utiStoreSegment");
  xExtent = UsableExtent(xExtent);
  yExtent = UsableExtent(yExtent);
  zExtent = UsableExtent(zExtent);
  FixTolerance3D(table, xExtent, yExtent, zExtent);
  const double tol = table->tolerance;

  auto pointKey = [&](const double* p) {
    return utiKey3D(utiCell(p[0], xMin, xExtent, kCellsPerAxis3D),
                    utiCell(p[1], yMin, yExtent, kCellsPerAxis3D),
                    utiCell(p[2], zMin, zExtent, kCellsPerAxis3D));
  };
  // Or-ing the two keys makes the key the same in either direction.
  const int key = pointKey(first) | pointKey(second);
  const int bucket = utiBucket(key, table->nBuckets);

  int last = -1;
  for (int i = table->heads[bucket]; i >= 0; i = table->items[i].next) {
    const double* a = *segments + static_cast<std::size_t>(i) * 6;
    const double* b = a + 3;
    if ((Near(first, a, tol) && Near(second, b, tol)) ||
        (Near(first, b, tol) && Near(second, a, tol))) {
      if (found) *found = 1;
      return i;
    }
    last = i;
  }

  const int index = utiStoreSegment(table, segments, first, second, key);
  LinkAfter(table, bucket, last, index);
  if (found) *found = 0;
  return index;
}

bool utHashTableIsValid(const utHashTable* table, const double* points, std::string* problem) {
  auto fail = [problem](const std::string& text) {
    if (problem) *problem = text;
    return false;
  };
  if (!table) return fail("no table");
  if (table->nBuckets < 1 || !table->heads || !table->items) return fail("no buckets");
  if (table->nItems < 0 || table->nItems > table->capacity)
    return fail("item count " + std::to_string(table->nItems) + " outside capacity " +
                std::to_string(table->capacity));

  std::vector<char> seen(static_cast<std::size_t>(table->nItems), 0);
  int reached = 0;
  for (int b = 0; b < table->nBuckets; ++b) {
    int previous = -1;
    for (int i = table->heads[b]; i != -1; i = table->items[i].next) {
      if (i < 0 || i >= table->nItems)
        return fail("bucket " + std::to_string(b) + " links to item " + std::to_string(i));
      if (seen[static_cast<std::size_t>(i)])
        return fail("item " + std::to_string(i) + " reached twice");
      seen[static_cast<std::size_t>(i)] = 1;
      ++reached;
      if (utiBucket(table->items[i].key, table->nBuckets) != b)
        return fail("item " + std::to_string(i) + " lies in bucket " + std::to_string(b) +
                    " but its key belongs to another");
      if (points && previous >= 0 &&
          points[static_cast<std::size_t>(i) * 3] < points[static_cast<std::size_t>(previous) * 3])
        return fail("bucket " + std::to_string(b) + " not sorted by x at item " +
                    std::to_string(i));
      previous = i;
    }
  }
  if (reached != table->nItems)
    return fail(std::to_string(table->nItems - reached) + " items on no chain");
  return true;
}
