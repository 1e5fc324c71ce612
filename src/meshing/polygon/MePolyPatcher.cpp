#include "meshing/polygon/MePolyPatcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/diag/UvLog.h"
#include "geom/primitives/GmCheck.h"
#include "geom/primitives/geoms.h"
#include "geom/search/GmPtSearch.h"

namespace uvo {

namespace {

constexpr double kMergeTol = 1e-6;  // points of a patch closer than this are one node

using Pts = std::vector<Pt3d>;

int RoundHalfUp(double a_v) { return static_cast<int>(a_v + 0.5); }

void LogError(const char* a_file, int a_line, const std::string& a_text) {
  UvLog::Instance()->Log(a_file, a_line, uvlog::error, a_text);
}

// Normalised xy arc length at every point; evenly spread when the line is
// shorter than 1e-5.
std::vector<double> ArcParameters(const Pts& a_pts) {
  const std::size_t m = a_pts.size();
  std::vector<double> t(m, 0.0);
  if (m < 2) return t;
  double total = 0.0;
  for (std::size_t i = 1; i < m; ++i) {
    total += gmDistance2D(a_pts[i - 1], a_pts[i]);
    t[i] = total;
  }
  for (std::size_t i = 1; i + 1 < m; ++i) {
    t[i] = total < 1e-5 ? static_cast<double>(i) / static_cast<double>(m - 1) : t[i] / total;
  }
  t[m - 1] = 1.0;
  return t;
}

// Resamples a side to `a_m` points keeping its grading: the new index
// fractions are mapped through the old parameters.
Pts Resample(const Pts& a_side, const std::vector<double>& a_t, int a_m) {
  const std::size_t n = a_side.size();
  if (a_m <= 0) return {};
  if (n == 1) return Pts(static_cast<std::size_t>(a_m), a_side[0]);
  if (n == 0) return {};
  std::vector<double> s(static_cast<std::size_t>(a_m), 0.0);
  s.back() = 1.0;
  std::size_t i = 0;
  const double dn = static_cast<double>(n - 1);
  for (int k = 1; k < a_m - 1; ++k) {
    const double f = static_cast<double>(k) / static_cast<double>(a_m - 1);
    while (i + 2 < n && static_cast<double>(i + 1) / dn < f) ++i;
    const double f0 = static_cast<double>(i) / dn;
    s[k] = a_t[i] + (f - f0) * dn * (a_t[i + 1] - a_t[i]);
  }
  Pts out(static_cast<std::size_t>(a_m));
  std::size_t j = 0;
  for (int k = 0; k < a_m; ++k) {
    while (j + 1 < n && a_t[j + 1] < s[k]) ++j;
    if (j + 1 >= n) {
      out[k] = a_side.back();
      continue;
    }
    const double dt = a_t[j + 1] - a_t[j];
    const double w = dt > 0.0 ? (s[k] - a_t[j]) / dt : 0.0;
    out[k] = a_side[j] * (1.0 - w) + a_side[j + 1] * w;
  }
  return out;
}

class MePolyPatcherImpl : public MePolyPatcher {
 public:
  MePolyPatcherImpl();
  bool MeshPatch(const Pts& a_outerPoly, const std::vector<int>& a_corners, double a_tol,
                 Pts& a_points, std::vector<int>& a_cells) override;
  void SetObserver(BSHP<Observer> a_observer) override { m_observer = std::move(a_observer); }

 private:
  bool CornersConvex(const Pts& a_poly, const std::vector<int>& a_corners) const;
  void SplitSides(const Pts& a_poly, const std::vector<int>& a_corners);
  void OrderSides();
  bool CountNodes();
  void ResampleSides();
  void PlaceNodes();
  int AddPoint(const Pt3d& a_pt);
  void BuildCells();
  bool CellsValid() const;

  BSHP<Observer> m_observer;
  std::vector<Pts> m_sides = std::vector<Pts>(4);
  std::vector<Pts> m_startRows, m_endRows;
  std::vector<Pts> m_firstCols, m_lastCols;
  int m_N0 = 0, m_N2 = 0, m_D02 = 0, m_rowCount = 0;
  int m_N3 = 0, m_N1 = 0, m_D31 = 0, m_colCount = 0;
  std::vector<int> m_nodesPerRow;
  std::vector<int> m_nodesPerCol;
  std::vector<std::vector<double>> m_sideParams = std::vector<std::vector<double>>(4);
  std::vector<std::vector<double>> m_startRowParams, m_endRowParams;
  std::vector<std::vector<double>> m_firstColParams, m_lastColParams;
  BSHP<GmPtSearch> m_ptSearch;
  BSHP<Pts> m_points;
  std::vector<int> m_cells;
  std::vector<std::vector<int>> m_nodeTable;
  double m_tol = 1e-9;
};

MePolyPatcherImpl::MePolyPatcherImpl()
    : m_ptSearch(GmPtSearch::New(true)), m_points(std::make_shared<Pts>()) {
  m_ptSearch->SetGrowingPoints(m_points);
}

bool MePolyPatcherImpl::MeshPatch(const Pts& a_outerPoly, const std::vector<int>& a_corners,
                                  double a_tol, Pts& a_points, std::vector<int>& a_cells) {
  if (a_corners.size() != 2 && a_corners.size() != 3) {
    LogError(__FILE__, __LINE__,
             "Polygon corners incorrectly specified. Aborting patch mesh generation.");
    return false;
  }
  m_tol = a_tol;
  bool ok = a_outerPoly.size() >= 2;
  if (!ok) gmLogFailedCheck(__FILE__, __LINE__, "a_outerPoly.size() >= 2");
  if (ok) {
    const int n = static_cast<int>(a_outerPoly.size());
    for (int c : a_corners) {
      if (c <= 0 || c >= n) ok = false;
    }
    for (std::size_t k = 1; ok && k < a_corners.size(); ++k) ok = a_corners[k] > a_corners[k - 1];
    if (!ok) gmLogFailedCheck(__FILE__, __LINE__, "corner indices increasing inside the polygon");
  }
  if (ok) ok = CornersConvex(a_outerPoly, a_corners);
  if (ok && a_corners.size() == 2) {
    // Side ordering needs four sides; the engine only asks for four corners.
    gmLogFailedCheck(__FILE__, __LINE__, "a_corners.size() == 3");
    ok = false;
  }
  if (ok) {
    SplitSides(a_outerPoly, a_corners);
    OrderSides();
    if (CountNodes()) {
      ResampleSides();
      PlaceNodes();
      BuildCells();
      if (m_cells.size() > 6 && !CellsValid()) {
        m_points->clear();
        m_cells.clear();
      }
    }
  }
  a_points.swap(*m_points);
  a_cells.swap(m_cells);
  return true;
}

bool MePolyPatcherImpl::CornersConvex(const Pts& a_poly, const std::vector<int>& a_corners) const {
  const int n = static_cast<int>(a_poly.size());
  std::vector<int> c{0};
  c.insert(c.end(), a_corners.begin(), a_corners.end());
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (k > 0 && c[k] == c[k - 1]) continue;
    const Pt3d& prev = a_poly[(c[k] + n - 1) % n];
    const Pt3d& corner = a_poly[c[k]];
    const Pt3d& next = a_poly[(c[k] + 1) % n];
    const double angle =
        gmCcwAngle2D(prev.x - corner.x, prev.y - corner.y, next.x - corner.x, next.y - corner.y);
    if (angle >= M_PI) {
      LogError(__FILE__, __LINE__, "Non-convex corner detected in polygon. Aborting patch.");
      return false;
    }
  }
  return true;
}

void MePolyPatcherImpl::SplitSides(const Pts& a_poly, const std::vector<int>& a_corners) {
  Pts closed(a_poly);
  closed.push_back(a_poly.front());
  std::vector<int> c{0};
  c.insert(c.end(), a_corners.begin(), a_corners.end());
  c.push_back(static_cast<int>(a_poly.size()));
  std::vector<Pts> raw(4);
  for (int k = 0; k < 4; ++k) raw[k].assign(closed.begin() + c[k], closed.begin() + c[k + 1] + 1);

  // Start from the corner nearest the top left of the bounding box.
  Pt3d mn, mx;
  gmBoundingBox3D(a_poly, mn, mx);
  const Pt3d topLeft(mn.x, mx.y, 0.0);
  int r = 0;
  double best = gmDistance2D(closed[c[0]], topLeft);
  for (int k = 1; k < 4; ++k) {
    const double d = gmDistance2D(closed[c[k]], topLeft);
    if (d < best) {
      best = d;
      r = k;
    }
  }
  m_sides[3] = raw[r];
  m_sides[2] = raw[(r + 1) % 4];
  m_sides[1].assign(raw[(r + 2) % 4].rbegin(), raw[(r + 2) % 4].rend());
  m_sides[0].assign(raw[(r + 3) % 4].rbegin(), raw[(r + 3) % 4].rend());
}

void MePolyPatcherImpl::OrderSides() {
  auto p = [this](int k) { return m_sides[k].size(); };
  auto transpose = [this]() {
    std::swap(m_sides[0], m_sides[3]);
    std::swap(m_sides[1], m_sides[2]);
  };
  if (p(2) == p(0) && p(3) != p(1)) transpose();
  if (p(0) > p(2)) {
    std::swap(m_sides[0], m_sides[2]);
    std::reverse(m_sides[1].begin(), m_sides[1].end());
    std::reverse(m_sides[3].begin(), m_sides[3].end());
  }
  if (p(3) > p(1)) {
    std::swap(m_sides[1], m_sides[3]);
    std::reverse(m_sides[0].begin(), m_sides[0].end());
    std::reverse(m_sides[2].begin(), m_sides[2].end());
  }
  if (static_cast<long>(p(1)) - static_cast<long>(p(3)) >
      static_cast<long>(p(2)) - static_cast<long>(p(0))) {
    transpose();
  }
}

bool MePolyPatcherImpl::CountNodes() {
  m_N0 = static_cast<int>(m_sides[0].size());
  m_N2 = static_cast<int>(m_sides[2].size());
  m_N3 = static_cast<int>(m_sides[3].size());
  m_N1 = static_cast<int>(m_sides[1].size());
  m_D02 = m_N2 - m_N0;
  m_D31 = m_N1 - m_N3;
  m_rowCount = std::max(m_N0, m_N2);
  m_colCount = std::max(m_N3, m_N1);
  m_nodesPerCol.clear();
  m_nodesPerRow.clear();
  if (m_N1 < 2 || m_N2 < 2) {
    gmLogFailedCheck(__FILE__, __LINE__, "m_N1 >= 2 && m_N2 >= 2");
    return false;
  }
  for (int i = 0; i < m_N1; ++i) {
    m_nodesPerCol.push_back(m_N0 + RoundHalfUp(static_cast<double>(i) / (m_N1 - 1) * m_D02));
  }
  for (int j = 0; j < m_N2; ++j) {
    m_nodesPerRow.push_back(m_N3 + RoundHalfUp(static_cast<double>(j) / (m_N2 - 1) * m_D31));
  }
  std::vector<int>& col = m_nodesPerCol;
  if (col.back() - col.front() > 1) {
    // Even-to-odd steps give columns that pair off into quadrilaterals.
    for (int i = 1; i + 1 < m_N1; ++i) {
      if (col[i] % 2 == 1 && col[i] > col[i - 1] && col[i - 1] % 2 == 0) --col[i];
    }
    if (col.front() % 2 == 1 && col.back() % 2 == 1) {
      for (int i = 1; i + 1 < m_N1; ++i) {
        if (col[i] % 2 == 0 && col[i] < col.back()) ++col[i];
      }
    }
  }
  for (int i = 1; i + 1 < m_N1; ++i) col[i] = std::max(col[i], 2);
  for (int j = 1; j + 1 < m_N2; ++j) m_nodesPerRow[j] = std::max(m_nodesPerRow[j], 2);
  return true;
}

void MePolyPatcherImpl::ResampleSides() {
  static const int kParamOrder[4] = {3, 1, 0, 2};
  for (int k = 0; k < 4; ++k) m_sideParams[k] = ArcParameters(m_sides[kParamOrder[k]]);
  const auto& t3 = m_sideParams[0];
  const auto& t1 = m_sideParams[1];
  const auto& t0 = m_sideParams[2];
  const auto& t2 = m_sideParams[3];
  m_startRows.clear();
  m_endRows.clear();
  m_startRowParams.clear();
  m_endRowParams.clear();
  for (int j = 0; j < m_N2; ++j) {
    m_startRows.push_back(Resample(m_sides[3], t3, m_nodesPerRow[j]));
    m_endRows.push_back(Resample(m_sides[1], t1, m_nodesPerRow[j]));
    m_startRowParams.push_back(ArcParameters(m_startRows.back()));
    m_endRowParams.push_back(ArcParameters(m_endRows.back()));
  }
  m_firstCols.clear();
  m_lastCols.clear();
  m_firstColParams.clear();
  m_lastColParams.clear();
  for (int i = 0; i < m_N1; ++i) {
    m_firstCols.push_back(Resample(m_sides[0], t0, m_nodesPerCol[i]));
    m_lastCols.push_back(Resample(m_sides[2], t2, m_nodesPerCol[i]));
    m_firstColParams.push_back(ArcParameters(m_firstCols.back()));
    m_lastColParams.push_back(ArcParameters(m_lastCols.back()));
  }
}

int MePolyPatcherImpl::AddPoint(const Pt3d& a_pt) {
  int idx = -1;
  m_ptSearch->AddPointIfNew(a_pt, kMergeTol, idx);
  return idx;
}

void MePolyPatcherImpl::PlaceNodes() {
  const int N1 = m_N1, N2 = m_N2;
  m_nodeTable.assign(static_cast<std::size_t>(N2),
                     std::vector<int>(static_cast<std::size_t>(N1), -1));
  for (int k = 0; k < m_N0 && k < N2; ++k) m_nodeTable[k][0] = AddPoint(m_sides[0][k]);
  for (int k = 0; k < N2; ++k) m_nodeTable[k][N1 - 1] = AddPoint(m_sides[2][k]);

  const Pt3d& P00 = m_sides[0].front();
  const Pt3d& P01 = m_sides[0].back();
  const Pt3d& P10 = m_sides[2].front();
  const Pt3d& P11 = m_sides[2].back();
  const double dN1 = N1 - 1, dN2 = N2 - 1;
  for (int i = 1; i < N1 - 1; ++i) {
    const int b = std::min(m_nodesPerCol[i], N2);
    std::vector<Pt3d> pts(static_cast<std::size_t>(b));
    std::vector<char> own(static_cast<std::size_t>(b), 1);
    pts[0] = m_sides[3][RoundHalfUp(i / dN1 * (m_N3 - 1))];
    pts[b - 1] = m_sides[1][i];
    for (int k = 1; k < b - 1; ++k) {
      const double db = b - 1;
      int r = RoundHalfUp(k / db * dN2);
      while (r > 0 && RoundHalfUp((r - 1) / dN2 * db) == k) --r;
      const int a = m_nodesPerRow[r];
      auto rowPos = [&](int a_col) {
        int c = RoundHalfUp((a - 1) * static_cast<double>(a_col) / dN1);
        if (c == 0)
          c = 1;
        else if (c == a - 1)
          c = a - 2;
        return c;
      };
      const int c0 = RoundHalfUp((a - 1) * static_cast<double>(i) / dN1);
      if (c0 == a - 1 && a - 1 == 1) {
        // No position of its own: the node joins the one before it.
        own[k] = 0;
        pts[k] = pts[k - 1];
        continue;
      }
      const int c = rowPos(i);
      const Pt3d& B = m_startRows[r][c];
      const Pt3d& T = m_endRows[r][c];
      int col = i;
      while (col > 1 && rowPos(col - 1) == c) --col;
      const int bc = m_nodesPerCol[col];
      int kk = RoundHalfUp(k / db * (bc - 1));
      if (bc > 2) kk = std::clamp(kk, 1, bc - 2);
      const int ak = m_nodesPerRow[kk];
      const int cc = std::min(col, ak - 1);
      const double s = static_cast<double>(kk) / (bc - 1);
      const double w = static_cast<double>(cc) / (ak - 1);
      const double u = (1 - s) * m_startRowParams[kk][cc] + s * m_endRowParams[kk][cc];
      const double v = (1 - w) * m_firstColParams[col][kk] + w * m_lastColParams[col][kk];
      const Pt3d& L = m_firstCols[col][kk];
      const Pt3d& R = m_lastCols[col][kk];
      pts[k] = L * (1 - u) + R * u + B * (1 - v) + T * v - (P00 * (1 - v) + P01 * v) * (1 - u) -
               (P10 * (1 - v) + P11 * v) * u;
    }
    for (int k = 0; k < b; ++k) {
      int idx = -1;
      if (k == 0) {
        const int prev = m_nodeTable[0][i - 1];
        if (prev >= 0 && gmDistance2D((*m_points)[prev], pts[0]) < kMergeTol) idx = prev;
      } else if (!own[k] || gmDistance2D(pts[k - 1], pts[k]) < kMergeTol) {
        idx = m_nodeTable[k - 1][i];
      }
      m_nodeTable[k][i] = idx >= 0 ? idx : AddPoint(pts[k]);
    }
  }
}

void MePolyPatcherImpl::BuildCells() {
  m_cells.clear();
  const Pts& P = *m_points;
  for (int i = 1; i < m_N1; ++i) {
    const int a = std::min(m_nodesPerCol[i - 1], m_N2);
    const int b = std::min(m_nodesPerCol[i], m_N2);
    int q = 0;
    for (int k = 1; k < b; ++k) {
      int p = k;
      if (a != b) {
        const double f = static_cast<double>(k) / (b - 1);
        p = static_cast<int>((a - 1) * f + (f < 0.5 ? 0.49 : 0.51));
        p = std::min(p, q + 1);
      }
      p = std::min(p, a - 1);
      const int K00 = m_nodeTable[q][i - 1], K01 = m_nodeTable[p][i - 1];
      const int K10 = m_nodeTable[k - 1][i], K11 = m_nodeTable[k][i];
      q = p;
      if (K00 < 0 || K01 < 0 || K10 < 0 || K11 < 0) continue;
      if ((K00 == K01 && K10 == K11) || (K00 == K10 && K01 == K11)) continue;
      if ((K00 == K01 && K01 == K10) || (K00 == K01 && K01 == K11) || (K01 == K11 && K11 == K10) ||
          (K10 == K00 && K00 == K11)) {
        continue;
      }
      const int ids[4] = {K00, K01, K11, K10};
      Pts corners{P[K00], P[K01], P[K11], P[K10]};
      std::vector<int> order;
      gmSortAroundCenter(corners, order, 0);
      int o[4];
      for (int j = 0; j < 4; ++j) o[j] = ids[order[j]];
      if (o[0] == o[1] || o[2] == o[3] || o[0] == o[3] || o[1] == o[2]) {
        std::vector<int> tri;
        for (int j = 0; j < 4; ++j) {
          if (std::find(tri.begin(), tri.end(), o[j]) == tri.end()) tri.push_back(o[j]);
        }
        m_cells.insert(m_cells.end(), {5, 3, tri[0], tri[1], tri[2]});
      } else {
        m_cells.insert(m_cells.end(), {9, 4, o[0], o[1], o[2], o[3]});
      }
    }
  }
}

bool MePolyPatcherImpl::CellsValid() const {
  const Pts& P = *m_points;
  std::vector<std::vector<int>> cells;
  for (std::size_t p = 0; p + 1 < m_cells.size();
       p += 2 + static_cast<std::size_t>(m_cells[p + 1])) {
    cells.emplace_back(m_cells.begin() + static_cast<std::ptrdiff_t>(p + 2),
                       m_cells.begin() + static_cast<std::ptrdiff_t>(p + 2 + m_cells[p + 1]));
  }
  std::map<std::pair<int, int>, std::vector<int>> edgeCells;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto& cell = cells[c];
    for (std::size_t k = 0; k < cell.size(); ++k) {
      const int a = cell[k], b = cell[(k + 1) % cell.size()];
      edgeCells[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(c));
    }
  }
  auto meanOf = [&P](const std::vector<int>& a_cell) {
    Pt3d m(0, 0, 0);
    for (int i : a_cell) m += P[i];
    return m / static_cast<double>(a_cell.size());
  };
  auto ringOf = [&P](const std::vector<int>& a_cell) {
    Pts r;
    for (int i : a_cell) r.push_back(P[i]);
    return r;
  };
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const auto& A = cells[c];
    bool hasNeighbour = false;
    for (std::size_t k = 0; k < A.size(); ++k) {
      const int a = A[k], b = A[(k + 1) % A.size()];
      for (int o : edgeCells[{std::min(a, b), std::max(a, b)}]) {
        if (o == static_cast<int>(c)) continue;
        hasNeighbour = true;
        if (o < static_cast<int>(c)) continue;  // examined already
        const auto& B = cells[o];
        bool bad = false;
        for (std::size_t i = 0; i < A.size() && !bad; ++i) {
          const int a0 = A[i], a1 = A[(i + 1) % A.size()];
          for (std::size_t j = 0; j < B.size() && !bad; ++j) {
            const int b0 = B[j], b1 = B[(j + 1) % B.size()];
            if (a0 == b0 || a0 == b1 || a1 == b0 || a1 == b1) continue;
            bad = gmSegmentsMeet(P[a0], P[a1], P[b0], P[b1]);
          }
        }
        if (!bad) {
          const Pt3d ma = meanOf(A), mb = meanOf(B);
          const Pts ra = ringOf(A), rb = ringOf(B);
          bad = gmPointInPolygonDefaultTol(rb.data(), rb.size(), ma.x, ma.y) >= 0 ||
                gmPointInPolygonDefaultTol(ra.data(), ra.size(), mb.x, mb.y) >= 0;
        }
        if (bad) {
          LogError(__FILE__, __LINE__, "Invalid patch. Overlapping cells created.");
          return false;
        }
      }
    }
    if (!hasNeighbour) return false;
  }
  return true;
}

}  // namespace

BSHP<MePolyPatcher> MePolyPatcher::Create() { return std::make_shared<MePolyPatcherImpl>(); }

MePolyPatcher::~MePolyPatcher() = default;

}  // namespace uvo
