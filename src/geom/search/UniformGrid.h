#pragma once
// A uniform bucket grid over the plane: square cells of one size, each
// holding the items (of type T) that were put into it by a point or a box.
// Three layouts share one interface:
//  - bounded: nx * ny cells from an origin; coordinates beyond the box fall
//    into the edge cells, so every item and query has a cell;
//  - packed: a bounded grid built in one go from all items, stored cell by
//    cell in one array (fastest to read; no later insertion);
//  - unbounded: any number of cells from an origin, only occupied ones kept
//    (for cells tied to a tolerance, far smaller than the data's extent).
// Within a cell, items keep the order they were inserted in. Cell visits run
// in a fixed order (see each function), which callers' tie-breaking relies on.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "geom/search/LargePages.h"

namespace uvo {

template <class T>
class UniformGrid {
 public:
  // The items of one cell, in insertion order.
  struct Range {
    const T* first = nullptr;
    const T* last = nullptr;
    const T* begin() const { return first; }
    const T* end() const { return last; }
    bool empty() const { return first == last; }
    std::size_t size() const { return static_cast<std::size_t>(last - first); }
  };

  // The number of cells of one side that a bounded grid of `a_size` cells
  // over `a_extent` needs: floor(extent / size) + 1, so that the far edge of
  // the box lies in the last cell; 0 when the extent or the size is unusable.
  static double SideCount(double a_extent, double a_size) {
    const double n = std::floor(a_extent / a_size) + 1.0;
    return (n >= 1.0 && std::isfinite(n)) ? n : 0.0;
  }

  // A bounded grid of a_nx by a_ny cells of size a_size from (a_x0, a_y0),
  // empty. Insert or PackPoints / PackBoxes fills it. With a_byInverse the
  // cell of a coordinate is found by multiplying with 1 / size rather than
  // dividing: quicker, but a coordinate within rounding of a cell edge may
  // fall on the other side of it than division would put it; the order of
  // cells is kept, so items put in by box are still found from every point
  // inside their box.
  void Reset(double a_x0, double a_y0, double a_size, std::int64_t a_nx, std::int64_t a_ny,
             bool a_byInverse = false) {
    Clear();
    m_x0 = a_x0;
    m_y0 = a_y0;
    m_size = a_size;
    m_inv = a_byInverse ? 1.0 / a_size : 0.0;
    m_nx = a_nx < 1 ? 1 : a_nx;
    m_ny = a_ny < 1 ? 1 : a_ny;
    m_layout = Layout::kBounded;
  }

  // An unbounded grid of cells of size a_size from (a_x0, a_y0), empty.
  void ResetUnbounded(double a_x0, double a_y0, double a_size) {
    Clear();
    m_x0 = a_x0;
    m_y0 = a_y0;
    m_size = a_size;
    m_inv = 0.0;
    m_layout = Layout::kUnbounded;
  }

  // Room for a_cells occupied cells of an unbounded grid.
  void ReserveCells(std::size_t a_cells) { m_hashed.reserve(a_cells); }

  // No cells at all; Ready() is false until the next Reset.
  void Clear() {
    m_layout = Layout::kNone;
    m_nx = m_ny = 0;
    m_cells.clear();
    m_start.clear();
    m_items.clear();
    m_hashed.clear();
  }

  bool Ready() const { return m_layout != Layout::kNone; }
  bool Bounded() const { return m_layout == Layout::kBounded || m_layout == Layout::kPacked; }
  double X0() const { return m_x0; }
  double Y0() const { return m_y0; }
  double CellSize() const { return m_size; }
  std::int64_t Columns() const { return m_nx; }  // 0 when unbounded
  std::int64_t Rows() const { return m_ny; }

  // The column and row of a coordinate: floor((v - origin) / size), clamped
  // to the grid when bounded (NaN gives 0) and to +-1e15 when unbounded
  // (NaN gives -1e15). Monotonic, so an item put in by its box is found from
  // any point inside that box.
  std::int64_t Col(double a_x) const { return Index(std::floor(Scaled(a_x - m_x0)), m_nx); }
  std::int64_t Row(double a_y) const { return Index(std::floor(Scaled(a_y - m_y0)), m_ny); }

  // Adds an item to the cell of a point (bounded or unbounded layouts).
  void Insert(double a_x, double a_y, const T& a_item) {
    Slot(Col(a_x), Row(a_y)).push_back(a_item);
  }

  // Adds an item to every cell its box meets (bounded or unbounded layouts).
  void InsertBox(double a_xMin, double a_yMin, double a_xMax, double a_yMax, const T& a_item) {
    const std::int64_t i0 = Col(a_xMin), i1 = Col(a_xMax);
    const std::int64_t j0 = Row(a_yMin), j1 = Row(a_yMax);
    for (std::int64_t j = j0; j <= j1; ++j) {
      for (std::int64_t i = i0; i <= i1; ++i) Slot(i, j).push_back(a_item);
    }
  }

  // Fills a bounded grid in one go with a_n items: a_at(k, x, y) sets the
  // point of item k, a_item(k) gives the item. Afterwards the grid is packed.
  // False (and the grid cleared) when the entries would not fit the index.
  template <class At, class Item>
  bool PackPoints(std::size_t a_n, At a_at, Item a_item) {
    if (!Bounded() || a_n >= kMaxEntries || CellCount() >= kMaxEntries) return Fail();
    const std::size_t nCells = CellCount();
    Zeroed(m_start, nCells + 1);
    std::vector<std::uint32_t> cellOf;
    gmReserveLarge(cellOf, a_n);
    cellOf.resize(a_n);
    for (std::size_t k = 0; k < a_n; ++k) {
      double x = 0.0, y = 0.0;
      a_at(k, x, y);
      cellOf[k] = static_cast<std::uint32_t>(Row(y) * m_nx + Col(x));
      ++m_start[cellOf[k] + 1];
    }
    for (std::size_t c = 0; c < nCells; ++c) m_start[c + 1] += m_start[c];
    gmReserveLarge(m_items, a_n);
    m_items.resize(a_n);
    std::vector<std::uint32_t> fill;
    gmReserveLarge(fill, nCells);
    fill.assign(m_start.begin(), m_start.end() - 1);
    for (std::size_t k = 0; k < a_n; ++k) m_items[fill[cellOf[k]]++] = a_item(k);
    m_cells.clear();
    m_layout = Layout::kPacked;
    return true;
  }

  // As PackPoints for items put in by their boxes: a_box(k, xMin, yMin, xMax,
  // yMax). False (and the grid cleared) when the entries, one per item and
  // cell met, would pass a_maxEntries.
  template <class Box, class Item>
  bool PackBoxes(std::size_t a_n, Box a_box, Item a_item, double a_maxEntries) {
    if (!Bounded() || CellCount() >= kMaxEntries) return Fail();
    if (!(a_maxEntries < static_cast<double>(kMaxEntries))) a_maxEntries = kMaxEntries - 1.0;
    const std::size_t nCells = CellCount();
    Zeroed(m_start, nCells + 1);
    double entries = 0.0;
    for (std::size_t k = 0; k < a_n; ++k) {
      std::int64_t i0, j0, i1, j1;
      BoxCells(a_box, k, i0, j0, i1, j1);
      entries += static_cast<double>(i1 - i0 + 1) * static_cast<double>(j1 - j0 + 1);
      if (entries > a_maxEntries) return Fail();
      for (std::int64_t j = j0; j <= j1; ++j) {
        for (std::int64_t i = i0; i <= i1; ++i)
          ++m_start[static_cast<std::size_t>(j * m_nx + i) + 1];
      }
    }
    for (std::size_t c = 0; c < nCells; ++c) m_start[c + 1] += m_start[c];
    gmReserveLarge(m_items, m_start[nCells]);
    m_items.resize(m_start[nCells]);
    std::vector<std::uint32_t> fill;
    gmReserveLarge(fill, nCells);
    fill.assign(m_start.begin(), m_start.end() - 1);
    for (std::size_t k = 0; k < a_n; ++k) {
      std::int64_t i0, j0, i1, j1;
      BoxCells(a_box, k, i0, j0, i1, j1);
      const T item = a_item(k);
      for (std::int64_t j = j0; j <= j1; ++j) {
        for (std::int64_t i = i0; i <= i1; ++i) {
          m_items[fill[static_cast<std::size_t>(j * m_nx + i)]++] = item;
        }
      }
    }
    m_cells.clear();
    m_layout = Layout::kPacked;
    return true;
  }

  // The items of cell (a_i, a_j); empty for a cell off a bounded grid.
  Range At(std::int64_t a_i, std::int64_t a_j) const {
    if (m_layout == Layout::kPacked) {
      if (!InGrid(a_i, a_j)) return {};
      const std::size_t c = static_cast<std::size_t>(a_j * m_nx + a_i);
      return {m_items.data() + m_start[c], m_items.data() + m_start[c + 1]};
    }
    if (m_layout == Layout::kUnbounded) return Hashed(a_i, a_j);
    if (m_layout == Layout::kNone || !InGrid(a_i, a_j)) return {};
    return Dense(a_i, a_j);
  }

  // The items of the cell of a point.
  Range AtPoint(double a_x, double a_y) const { return At(Col(a_x), Row(a_y)); }

  // Calls a_f(i, j, range) for each cell of the block of columns a_i0 .. a_i1
  // and rows a_j0 .. a_j1 (clipped to a bounded grid), column by column and
  // in each column row by row. a_f may answer bool: false stops the visit,
  // and so does VisitBlock's own answer.
  template <class F>
  bool VisitBlock(std::int64_t a_i0, std::int64_t a_j0, std::int64_t a_i1, std::int64_t a_j1,
                  F&& a_f) const {
    if (m_layout == Layout::kUnbounded) {
      for (std::int64_t i = a_i0; i <= a_i1; ++i) {
        for (std::int64_t j = a_j0; j <= a_j1; ++j) {
          if (!Call(a_f, i, j, Hashed(i, j))) return false;
        }
      }
      return true;
    }
    if (m_layout == Layout::kNone) return true;
    a_i0 = a_i0 < 0 ? 0 : a_i0;
    a_j0 = a_j0 < 0 ? 0 : a_j0;
    a_i1 = a_i1 >= m_nx ? m_nx - 1 : a_i1;
    a_j1 = a_j1 >= m_ny ? m_ny - 1 : a_j1;
    for (std::int64_t i = a_i0; i <= a_i1; ++i) {
      for (std::int64_t j = a_j0; j <= a_j1; ++j) {
        if (!Call(a_f, i, j, Dense(i, j))) return false;
      }
    }
    return true;
  }

  // VisitBlock over the cells a box meets.
  template <class F>
  bool VisitBox(double a_xMin, double a_yMin, double a_xMax, double a_yMax, F&& a_f) const {
    return VisitBlock(Col(a_xMin), Row(a_yMin), Col(a_xMax), Row(a_yMax), a_f);
  }

  // Calls a_f(i, j, range) for each cell of a bounded grid at Chebyshev
  // distance a_r from cell (a_i, a_j): row by row upwards, the first and
  // last rows whole from left to right, the rows between at their left and
  // right cells. False when a_f stopped the visit.
  template <class F>
  bool VisitRing(std::int64_t a_i, std::int64_t a_j, std::int64_t a_r, F&& a_f) const {
    if (!Bounded()) return true;
    const std::int64_t jLo = a_j - a_r < 0 ? 0 : a_j - a_r;
    const std::int64_t jHi = a_j + a_r >= m_ny ? m_ny - 1 : a_j + a_r;
    const std::int64_t iLo = a_i - a_r < 0 ? 0 : a_i - a_r;
    const std::int64_t iHi = a_i + a_r >= m_nx ? m_nx - 1 : a_i + a_r;
    for (std::int64_t j = jLo; j <= jHi; ++j) {
      if (j == a_j - a_r || j == a_j + a_r) {
        for (std::int64_t i = iLo; i <= iHi; ++i) {
          if (!Call(a_f, i, j, Dense(i, j))) return false;
        }
      } else {
        if (a_i - a_r >= 0 && !Call(a_f, a_i - a_r, j, Dense(a_i - a_r, j))) return false;
        if (a_r > 0 && a_i + a_r < m_nx && !Call(a_f, a_i + a_r, j, Dense(a_i + a_r, j))) {
          return false;
        }
      }
    }
    return true;
  }

  // True when the ring a_r around cell (a_i, a_j) and all rings beyond it
  // lie wholly off a bounded grid.
  bool RingBeyondGrid(std::int64_t a_i, std::int64_t a_j, std::int64_t a_r) const {
    return a_i - a_r < 0 && a_i + a_r >= m_nx && a_j - a_r < 0 && a_j + a_r >= m_ny;
  }

 private:
  enum class Layout { kNone, kBounded, kPacked, kUnbounded };
  static constexpr std::size_t kMaxEntries = std::numeric_limits<std::uint32_t>::max();

  double Scaled(double a_d) const { return m_inv != 0.0 ? a_d * m_inv : a_d / m_size; }

  std::int64_t Index(double a_c, std::int64_t a_n) const {
    if (m_layout != Layout::kUnbounded) {
      return !(a_c >= 0.0)
                 ? 0
                 : (a_c >= static_cast<double>(a_n) ? a_n - 1 : static_cast<std::int64_t>(a_c));
    }
    return !(a_c >= -1e15) ? static_cast<std::int64_t>(-1e15)
                           : static_cast<std::int64_t>(a_c > 1e15 ? 1e15 : a_c);
  }

  bool InGrid(std::int64_t a_i, std::int64_t a_j) const {
    return a_i >= 0 && a_j >= 0 && a_i < m_nx && a_j < m_ny;
  }

  std::size_t CellCount() const { return static_cast<std::size_t>(m_nx * m_ny); }

  static std::uint64_t Key(std::int64_t a_i, std::int64_t a_j) {
    return static_cast<std::uint64_t>(a_i) * 0x9E3779B97F4A7C15ULL ^
           static_cast<std::uint64_t>(a_j);
  }

  std::vector<T>& Slot(std::int64_t a_i, std::int64_t a_j) {
    if (m_layout == Layout::kUnbounded) return m_hashed[Key(a_i, a_j)];
    if (m_cells.empty()) m_cells.resize(CellCount());
    return m_cells[static_cast<std::size_t>(a_j * m_nx + a_i)];
  }

  template <class Box>
  void BoxCells(Box& a_box, std::size_t a_k, std::int64_t& a_i0, std::int64_t& a_j0,
                std::int64_t& a_i1, std::int64_t& a_j1) const {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    a_box(a_k, x0, y0, x1, y1);
    a_i0 = Col(x0);
    a_i1 = Col(x1);
    a_j0 = Row(y0);
    a_j1 = Row(y1);
  }

  // The items of a cell inside a bounded or packed grid.
  Range Dense(std::int64_t a_i, std::int64_t a_j) const {
    const std::size_t c = static_cast<std::size_t>(a_j * m_nx + a_i);
    if (m_layout == Layout::kPacked)
      return {m_items.data() + m_start[c], m_items.data() + m_start[c + 1]};
    if (m_cells.empty()) return {};
    const std::vector<T>& v = m_cells[c];
    return {v.data(), v.data() + v.size()};
  }

  // The items of a cell of an unbounded grid.
  Range Hashed(std::int64_t a_i, std::int64_t a_j) const {
    auto it = m_hashed.find(Key(a_i, a_j));
    if (it == m_hashed.end()) return {};
    return {it->second.data(), it->second.data() + it->second.size()};
  }

  template <class F>
  static bool Call(F& a_f, std::int64_t a_i, std::int64_t a_j, Range a_cell) {
    if constexpr (std::is_same_v<decltype(a_f(a_i, a_j, a_cell)), bool>) {
      return a_f(a_i, a_j, a_cell);
    } else {
      a_f(a_i, a_j, a_cell);
      return true;
    }
  }

  // a_v holds a_n zeros, in room advised for large pages when it is new.
  static void Zeroed(std::vector<std::uint32_t>& a_v, std::size_t a_n) {
    a_v.clear();
    gmReserveLarge(a_v, a_n);
    a_v.assign(a_n, 0);
  }

  bool Fail() {
    Clear();
    return false;
  }

  Layout m_layout = Layout::kNone;
  double m_x0 = 0.0, m_y0 = 0.0, m_size = 1.0;
  double m_inv = 0.0;  // 1 / size when cells are found by multiplying; else 0
  std::int64_t m_nx = 0, m_ny = 0;
  std::vector<std::vector<T>> m_cells;                         // bounded, by insertion
  std::vector<std::uint32_t> m_start;                          // packed: nx * ny + 1 offsets
  std::vector<T> m_items;                                      // packed: items cell by cell
  std::unordered_map<std::uint64_t, std::vector<T>> m_hashed;  // unbounded
};

}  // namespace uvo
