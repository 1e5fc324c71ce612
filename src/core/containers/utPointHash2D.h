#pragma once
// Point table matching in x and y only, owning its points (x, y, z each).
// A cell is about four tolerances wide on the shorter side of the data box.

struct utHashTable;

class utPointHash2D {
 public:
  // The box (minimum corner and extents) holds all the points that will be
  // added; extents below 1e-6 in magnitude count as 1. Throws
  // uvo::exceptions::Exception("utHashTableInit") when memory runs out.
  utPointHash2D(int requestedSize, double xMin, double yMin, double zMin, double xExtent,
                double yExtent, double zExtent, double tolerance);
  ~utPointHash2D();
  utPointHash2D(const utPointHash2D&) = delete;
  utPointHash2D& operator=(const utPointHash2D&) = delete;

  // Index of the stored point within the tolerance of (x, y) (*found = 1), or
  // of the point just added (*found = 0). found may be null.
  int FindOrAdd(const double point[3], int* found);

  const utHashTable* Table() const { return m_table; }
  // Stored points, three doubles each, in index order.
  const double* Points() const { return m_points; }
  int Count() const;
  double Tolerance() const { return m_tolerance; }
  int CellScale() const { return m_scale; }
  // utHashTableIsValid on the table and its points.
  bool IsValid() const;

 private:
  utHashTable* m_table = nullptr;
  double* m_points = nullptr;
  double m_tolerance;
  double m_xExtent, m_yExtent, m_zExtent;
  double m_xMin, m_yMin, m_zMin;
  int m_scale;
};
