#pragma once
// Cell positions and rectangular blocks of cells of the grid control.

#include <algorithm>

namespace uvo {

// A cell position; -1 in either part means "no cell".
class CCellID {
 public:
  int row = -1;
  int col = -1;

  CCellID() = default;
  CCellID(int nRow, int nCol) : row(nRow), col(nCol) {}

  bool IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
  bool operator!=(const CCellID& other) const { return !(*this == other); }
};

// An inclusive block of cells, top-left to bottom-right; -1 everywhere for
// "no range".
class CCellRange {
 public:
  CCellRange() = default;
  CCellRange(int minRow, int minCol, int maxRow, int maxCol) {
    Set(minRow, minCol, maxRow, maxCol);
  }

  void Set(int minRow = -1, int minCol = -1, int maxRow = -1, int maxCol = -1) {
    m_nMinRow = minRow;
    m_nMinCol = minCol;
    m_nMaxRow = maxRow;
    m_nMaxCol = maxCol;
  }

  bool IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 &&
           m_nMinRow <= m_nMaxRow && m_nMinCol <= m_nMaxCol;
  }
  bool InRange(int row, int col) const {
    return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
  }
  bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  int Count() const {
    return IsValid() ? (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1) : 0;
  }

  CCellID GetTopLeft() const { return {m_nMinRow, m_nMinCol}; }
  // The part shared with another range (not valid when they do not meet).
  CCellRange Intersect(const CCellRange& other) const {
    return {std::max(m_nMinRow, other.m_nMinRow), std::max(m_nMinCol, other.m_nMinCol),
            std::min(m_nMaxRow, other.m_nMaxRow), std::min(m_nMaxCol, other.m_nMaxCol)};
  }

  int GetMinRow() const { return m_nMinRow; }
  void SetMinRow(int row) { m_nMinRow = row; }
  int GetMinCol() const { return m_nMinCol; }
  void SetMinCol(int col) { m_nMinCol = col; }
  int GetMaxRow() const { return m_nMaxRow; }
  void SetMaxRow(int row) { m_nMaxRow = row; }
  int GetMaxCol() const { return m_nMaxCol; }
  void SetMaxCol(int col) { m_nMaxCol = col; }
  int GetRowSpan() const { return m_nMaxRow - m_nMinRow + 1; }
  int GetColSpan() const { return m_nMaxCol - m_nMinCol + 1; }

  bool operator==(const CCellRange& other) const {
    return m_nMinRow == other.m_nMinRow && m_nMinCol == other.m_nMinCol &&
           m_nMaxRow == other.m_nMaxRow && m_nMaxCol == other.m_nMaxCol;
  }
  bool operator!=(const CCellRange& other) const { return !(*this == other); }

 private:
  int m_nMinRow = -1;
  int m_nMinCol = -1;
  int m_nMaxRow = -1;
  int m_nMaxCol = -1;
};

}  // namespace uvo
