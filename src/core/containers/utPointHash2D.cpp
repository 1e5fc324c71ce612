#include "core/containers/utPointHash2D.h"

#include "core/containers/utHashTable.h"
#include "core/diag/Exception.h"

#include <cmath>
#include <cstdlib>

namespace {

double PointHashExtent(double extent) { return std::fabs(extent) < 1e-6 ? 1.0 : extent; }

// Cells across the shorter side: four tolerances per cell, 32767 when the
// count does not fit an int (a zero tolerance among them).
int ScaleOfCells(double xExtent, double yExtent, double tolerance) {
  const double scale = std::fmin(xExtent, yExtent) / (4.0 * tolerance);
  if (!(scale > -2147483649.0 && scale < 2147483648.0)) return 32767;
  return static_cast<int>(scale);
}

}  // namespace

utPointHash2D::utPointHash2D(int requestedSize, double xMin, double yMin, double zMin,
                             double xExtent, double yExtent, double zExtent, double tolerance)
    : m_tolerance(tolerance),
      m_xExtent(PointHashExtent(xExtent)),
      m_yExtent(PointHashExtent(yExtent)),
      m_zExtent(PointHashExtent(zExtent)),
      m_xMin(xMin),
      m_yMin(yMin),
      m_zMin(zMin),
      m_scale(ScaleOfCells(m_xExtent, m_yExtent, tolerance)) {
  m_table = utHashTableInit(requestedSize);
  m_table->tolerance = tolerance;
  m_points = static_cast<double*>(
      std::malloc(static_cast<std::size_t>(m_table->capacity) * 3 * sizeof(double)));
  if (!m_points) {
    utHashTableFree(m_table);
    throw uvo::exceptions::Exception("utHashTableInit");
  }
}

utPointHash2D::~utPointHash2D() {
  utHashTableFree(m_table);
  std::free(m_points);
}

int utPointHash2D::Count() const { return m_table->nItems; }

bool utPointHash2D::IsValid() const { return utHashTableIsValid(m_table, m_points); }

int utPointHash2D::FindOrAdd(const double point[3], int* found) {
  const double x = point[0];
  const double y = point[1];
  const double scale = m_scale;
  const int ix = utiCell(x, m_xMin, m_xExtent, scale);
  const int iy = utiCell(y, m_yMin, m_yExtent, scale);
  const int key = utiKey2D(ix, iy);
  const int bucket = utiBucket(key, m_table->nBuckets);

  int predecessor = -1;
  int match = utiFindNode2D(x, y, m_table, bucket, m_points, &predecessor);

  if (match < 0) {
    // Up is looked at first; down only when the box does not reach up.
    auto reach = [&](double v, double minimum, double extent, int cell) {
      if (utiCell(v + m_tolerance, minimum, extent, scale) > cell) return 1;
      if (utiCell(v - m_tolerance, minimum, extent, scale) < cell) return -1;
      return 0;
    };
    const int dx = reach(x, m_xMin, m_xExtent, ix);
    const int dy = reach(y, m_yMin, m_yExtent, iy);

    struct Offset {
      int x, y;
      bool needsY;
    };
    Offset cells[6];
    int n = 0;
    if (dx == 1) {
      cells[n++] = {1, 0, false};
      cells[n++] = {1, dy, true};
    }
    if (dy == 1) cells[n++] = {0, 1, false};
    if (dx == -1) {
      cells[n++] = {-1, 0, false};
      cells[n++] = {-1, dy, true};
    }
    if (dy == -1) cells[n++] = {0, -1, false};

    for (int i = 0; i < n && match < 0; ++i) {
      if (cells[i].needsY && dy == 0) continue;
      const int k = utiKey2D(static_cast<long long>(ix) + cells[i].x,
                             static_cast<long long>(iy) + cells[i].y);
      match = utiFindNode2D(x, y, m_table, utiBucket(k, m_table->nBuckets), m_points, nullptr);
    }
  }

  if (match >= 0) {
    if (found) *found = 1;
    return match;
  }
  const int index = utiStoreNode(m_table, &m_points, point, key);
  if (predecessor < 0) {
    m_table->items[index].next = m_table->heads[bucket];
    m_table->heads[bucket] = index;
  } else {
    m_table->items[index].next = m_table->items[predecessor].next;
    m_table->items[predecessor].next = index;
  }
  if (found) *found = 0;
  return index;
}
