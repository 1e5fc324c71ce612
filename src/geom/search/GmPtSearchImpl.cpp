#include "geom/search/GmPtSearchImpl.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <locale>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <boost/dynamic_bitset.hpp>
#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/distance.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "core/diag/UvLog.h"
#include "geom/primitives/GmCheck.h"
#include "geom/search/LargePages.h"
#include "geom/search/UniformGrid.h"

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace uvo {

namespace {

// The largest single-precision value, the start of an empty box.
constexpr double kBoxStart = 3.4028234663852886e38;

// The tree over point positions. A plane search indexes x and y only: with
// every z at 0 the boxes of a three-dimensional tree have no volume, and
// single insertion (AddPointIfNew) then degrades into a linear list. Queries
// are the same, as every z-range of a plane search holds 0.
template <std::size_t D>
struct PtIndex {
  using Point = bg::model::point<double, D, bg::cs::cartesian>;
  using Box = bg::model::box<Point>;

  static Point Make(double a_x, double a_y, double a_z) {
    if constexpr (D == 2) {
      return Point(a_x, a_y);
    } else {
      return Point(a_x, a_y, a_z);
    }
  }

  // Reads the indexed position's coordinates from the shared vector at
  // query time.
  struct Getter {
    using result_type = Point;
    const std::vector<Pt3d>* pts = nullptr;
    Point operator()(std::uint32_t a_i) const {
      const Pt3d& p = (*pts)[a_i];
      return Make(p.x, p.y, p.z);
    }
  };

  using Tree = bgi::rtree<std::uint32_t, bgi::quadratic<8, 2>, Getter>;

  PtIndex(const std::vector<std::uint32_t>& a_positions, const std::vector<Pt3d>* a_pts)
      : tree(a_positions, bgi::quadratic<8, 2>(), Getter{a_pts}) {}

  static Box MakeBox(const Pt3d& a_lo, const Pt3d& a_hi) {
    return Box(Make(a_lo.x, a_lo.y, a_lo.z), Make(a_hi.x, a_hi.y, a_hi.z));
  }

  template <typename Keep, typename Out>
  void Nearest(const Pt3d& a_pt, unsigned a_n, Keep a_keep, Out a_out) const {
    tree.query(bgi::nearest(Make(a_pt.x, a_pt.y, a_pt.z), a_n) && bgi::satisfies(a_keep), a_out);
  }

  template <typename Keep, typename Out>
  void NearestInBox(const Pt3d& a_pt, unsigned a_n, const Pt3d& a_lo, const Pt3d& a_hi, Keep a_keep,
                    Out a_out) const {
    tree.query(bgi::nearest(Make(a_pt.x, a_pt.y, a_pt.z), a_n) &&
                   bgi::covered_by(MakeBox(a_lo, a_hi)) && bgi::satisfies(a_keep),
               a_out);
  }

  template <typename Keep, typename Out>
  void InBox(const Pt3d& a_lo, const Pt3d& a_hi, Keep a_keep, Out a_out) const {
    tree.query(bgi::covered_by(MakeBox(a_lo, a_hi)) && bgi::satisfies(a_keep), a_out);
  }

  Tree tree;
};

// A bucket grid over the indexed plane positions. It answers plain k-nearest
// queries far faster than the tree; where the k-th and the next distance are
// (nearly) equal it declines, so that the tree settles the tie exactly as it
// always has.
struct PtGrid {
  // x and y beside each position: the shared points lie in the caller's
  // order, and reading them at random costs more than the search.
  struct Item {
    double x, y;
    std::uint32_t id;
  };
  UniformGrid<Item> cells;
  std::size_t items = 0;  // positions in the cells

  bool Ready() const { return cells.Ready(); }
  void Clear() {
    cells.Clear();
    items = 0;
  }

  void Build(const std::vector<std::uint32_t>& a_positions, const std::vector<Pt3d>& a_pts) {
    Clear();
    if (a_positions.empty()) return;
    items = a_positions.size();
    double xMin = kBoxStart, yMin = kBoxStart, xMax = -kBoxStart, yMax = -kBoxStart;
    for (std::uint32_t i : a_positions) {
      const Pt3d& p = a_pts[i];
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
    const double width = xMax - xMin, height = yMax - yMin;
    // About four points per cell.
    const double count = std::max(1.0, static_cast<double>(a_positions.size()) / 4.0);
    double cw = std::sqrt(width * height / count);
    if (!(cw > 0.0) || !std::isfinite(cw)) cw = std::max(width, height) / count;
    if (!(cw > 0.0) || !std::isfinite(cw)) cw = 1.0;
    const double fx = std::floor(width / cw) + 1.0, fy = std::floor(height / cw) + 1.0;
    // Bounded so that a very uneven spread cannot ask for a huge grid.
    if (!(fx * fy <= 4.0 * count + 16.0) || fx > 1e8 || fy > 1e8) return;
    cells.Reset(xMin, yMin, cw, static_cast<std::int64_t>(fx), static_cast<std::int64_t>(fy), true);
    cells.PackPoints(
        a_positions.size(),
        [&](std::size_t a_k, double& a_x, double& a_y) {
          const Pt3d& p = a_pts[a_positions[a_k]];
          a_x = p.x;
          a_y = p.y;
        },
        [&](std::size_t a_k) {
          const Pt3d& p = a_pts[a_positions[a_k]];
          return Item{p.x, p.y, a_positions[a_k]};
        });
  }

  // A found position and its squared distance from the query.
  using Entry = std::pair<double, std::uint32_t>;

  // The a_k nearest positions not skipped, nearest first, in a_best; false
  // when a tie at the k-th distance leaves the choice open.
  template <typename Skip>
  bool Nearest(const Pt3d& a_pt, unsigned a_k, Skip a_skip, std::vector<Entry>& a_best) const {
    // The best m so far, nearest first, in the first `count` entries; once
    // all m are there, `worst` is the last one's distance.
    // A count beyond the points held asks for all of them.
    const std::size_t m = std::min(static_cast<std::size_t>(a_k), items) + 1;
    if (a_best.size() < m) a_best.resize(m);
    Entry* best = a_best.data();
    std::size_t count = 0;
    double worst = 0.0;
    const double x0 = cells.X0(), y0 = cells.Y0(), w = cells.CellSize();
    const std::int64_t cx = cells.Col(a_pt.x), cy = cells.Row(a_pt.y);
    // Rounding of the cell bounds is covered by a small margin.
    const double margin = w * 1e-6;
    auto visit = [&](std::int64_t a_ix, std::int64_t a_iy, UniformGrid<Item>::Range a_cell) {
      if (count == m) {
        // A cell wholly farther than the current k+1-th point holds nothing new.
        const double cx0 = x0 + a_ix * w - margin, cx1 = x0 + (a_ix + 1) * w + margin;
        const double cy0 = y0 + a_iy * w - margin, cy1 = y0 + (a_iy + 1) * w + margin;
        const double ddx = std::max({0.0, cx0 - a_pt.x, a_pt.x - cx1});
        const double ddy = std::max({0.0, cy0 - a_pt.y, a_pt.y - cy1});
        if (ddx * ddx + ddy * ddy > worst) return;
      }
      for (const Item& item : a_cell) {
        const double dx = item.x - a_pt.x, dy = item.y - a_pt.y;
        const double d2 = dx * dx + dy * dy;
        if (count == m && !(d2 < worst)) continue;
        const std::uint32_t i = item.id;
        if (a_skip(i)) continue;
        // After the entries of equal distance; a full list drops its last.
        std::size_t j = count == m ? m - 1 : count++;
        for (; j > 0 && best[j - 1].first > d2; --j) best[j] = best[j - 1];
        best[j] = Entry(d2, i);
        if (count == m) worst = best[m - 1].first;
      }
    };
    for (std::int64_t r = 0;; ++r) {
      if (r > 0 && count == m) {
        // Cells not yet visited lie outside the block within r - 1 of the
        // query's cell.
        const double left = x0 + (cx - r + 1) * w, right = x0 + (cx + r) * w;
        const double bottom = y0 + (cy - r + 1) * w, top = y0 + (cy + r) * w;
        const double gap =
            std::min({a_pt.x - left, right - a_pt.x, a_pt.y - bottom, top - a_pt.y}) - margin;
        if (gap > 0.0 && gap * gap > worst) break;
      }
      if (cells.RingBeyondGrid(cx, cy, r)) break;
      cells.VisitRing(cx, cy, r, visit);
    }
    if (count == m) {
      const double dk = best[m - 2].first, dNext = best[m - 1].first;
      if (dNext - dk <= 1e-12 * dNext) {
        a_best.resize(count);
        return false;
      }
      --count;
    }
    a_best.resize(count);
    return true;
  }
};

// NaN or infinite coordinates break the ordering the tree is built on.
bool Indexable(const Pt3d& a_p, bool a_twoD) {
  return std::isfinite(a_p.x) && std::isfinite(a_p.y) && (a_twoD || std::isfinite(a_p.z));
}

// Comparisons with NaN are false, so a NaN coordinate leaves the box alone.
void Widen(const Pt3d& a_p, Pt3d& a_mn, Pt3d& a_mx) {
  if (a_p.x < a_mn.x) a_mn.x = a_p.x;
  if (a_p.y < a_mn.y) a_mn.y = a_p.y;
  if (a_p.z < a_mn.z) a_mn.z = a_p.z;
  if (a_p.x > a_mx.x) a_mx.x = a_p.x;
  if (a_p.y > a_mx.y) a_mx.y = a_p.y;
  if (a_p.z > a_mx.z) a_mx.z = a_p.z;
}

void WritePoint(std::ostream& a_os, const Pt3d& a_p) {
  a_os << a_p.x << ',' << a_p.y << ',' << a_p.z;
}

}  // namespace

struct GmPtSearchImpl::Private {
  bool twoD = true;
  Pt3d mn{kBoxStart, kBoxStart, kBoxStart};
  Pt3d mx{-kBoxStart, -kBoxStart, -kBoxStart};
  // Bit i set: point i inactive. Empty: activity never set.
  DynBitset inactive;
  // One of the two, or neither before any points were set. The plane tree
  // is built on first need, as the grid answers the common queries alone.
  mutable std::unique_ptr<PtIndex<2>> plane;
  std::unique_ptr<PtIndex<3>> space;
  bool indexed = false;
  std::vector<std::uint32_t> planePositions;  // until the plane tree is built
  mutable std::atomic<bool> planeBuilt{false};
  mutable std::mutex planeMutex;
  // Plane searches only; cleared once a point is appended.
  PtGrid grid;
  BSHP<const std::vector<Pt3d>> pts;
  // The same vector when it came through SetGrowingPoints; null otherwise.
  BSHP<std::vector<Pt3d>> growing;
  // Positions 0 .. count-1 are covered by the index.
  std::size_t count = 0;

  bool Inactive(std::uint32_t a_i) const { return a_i < inactive.size() && inactive[a_i]; }

  bool HasIndex() const { return indexed; }

  void EnsurePlane() const {
    if (!indexed || !twoD || planeBuilt.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(planeMutex);
    if (!plane) plane = std::make_unique<PtIndex<2>>(planePositions, pts.get());
    planeBuilt.store(true, std::memory_order_release);
  }

  // Calls a_f with the index in use; nothing without one.
  template <typename F>
  void WithIndex(F a_f) const {
    EnsurePlane();
    if (plane) a_f(*plane);
    if (space) a_f(*space);
  }

  void Build(BSHP<const std::vector<Pt3d>> a_pts, bool a_widenBox) {
    plane.reset();
    space.reset();
    indexed = false;
    planePositions.clear();
    planeBuilt.store(false);
    grid.Clear();
    pts = std::move(a_pts);
    count = 0;
    if (!pts) return;
    GM_CHECK_VOID(pts->size() <= static_cast<std::size_t>(INT_MAX));
    count = pts->size();

    std::vector<std::uint32_t> positions;
    gmReserveLarge(positions, count);
    bool allIndexable = true;
    for (std::size_t i = 0; i < count; ++i) {
      if (Indexable((*pts)[i], twoD)) {
        positions.push_back(static_cast<std::uint32_t>(i));
      } else {
        allIndexable = false;
      }
    }
    // Points with NaN or infinite coordinates are left out of the index, so
    // no query returns them; their positions stay valid.
    if (!allIndexable) gmLogFailedCheck(__FILE__, __LINE__, "all points finite");

    indexed = true;
    if (twoD) {
      grid.Build(positions, *pts);
      planePositions = std::move(positions);
    } else {
      space = std::make_unique<PtIndex<3>>(positions, pts.get());
    }

    if (a_widenBox) {
      for (const Pt3d& p : *pts) Widen(p, mn, mx);
      mn -= Pt3d(1.0, 1.0, 1.0);
      mx += Pt3d(1.0, 1.0, 1.0);
    }
  }

  // Ascending by position. Short lists are the rule here; insertion sort is
  // quicker on them.
  static void SortByPosition(std::vector<PtGrid::Entry>& a_v) {
    if (a_v.size() > 32) {
      std::sort(a_v.begin(), a_v.end(),
                [](const PtGrid::Entry& a, const PtGrid::Entry& b) { return a.second < b.second; });
      return;
    }
    for (std::size_t j = 1; j < a_v.size(); ++j) {
      const PtGrid::Entry v = a_v[j];
      std::size_t k = j;
      for (; k > 0 && a_v[k - 1].second > v.second; --k) a_v[k] = a_v[k - 1];
      a_v[k] = v;
    }
  }

  // Squared distance of point a_i from a_pt, as the search measures it.
  double Distance2(const Pt3d& a_pt, int a_i) const {
    const Pt3d& q = (*pts)[static_cast<std::size_t>(a_i)];
    const double dx = a_pt.x - q.x, dy = a_pt.y - q.y;
    double s = dx * dx + dy * dy;
    if (!twoD) {
      const double dz = a_pt.z - q.z;
      s += dz * dz;
    }
    return s;
  }

  // Empties the output and answers whether a nearest query can run.
  bool NearestReady(const Pt3d& a_pt, int a_n, std::vector<int>& a_found) const {
    a_found.clear();
    if (!pts || pts->empty()) {
      UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error,
                             "Unable to find nearest points; no points exist.");
      return false;
    }
    GM_CHECK_RETURN(a_n >= 1, false);
    GM_CHECK_RETURN(Indexable(a_pt, twoD), false);
    return HasIndex();
  }

  // Up to n nearest positions per box (or overall), skipping those for which
  // skip() holds; a per-sector search takes each position once.
  template <typename Skip>
  void Nearest(const Pt3d& a_pt, int a_n, bool a_perSector, std::vector<int>& a_found,
               Skip a_skip) const {
    const unsigned n = static_cast<unsigned>(a_n);
    auto append = boost::make_function_output_iterator(
        [&a_found](std::uint32_t a_i) { a_found.push_back(static_cast<int>(a_i)); });

    thread_local std::vector<PtGrid::Entry> best;
    if (!a_perSector && grid.Ready() && grid.Nearest(a_pt, n, a_skip, best)) {
      SortByPosition(best);
      for (const PtGrid::Entry& e : best) a_found.push_back(static_cast<int>(e.second));
      return;
    }
    if (!a_perSector) {
      auto keep = [&](std::uint32_t a_i) { return !a_skip(a_i); };
      WithIndex([&](const auto& a_index) { a_index.Nearest(a_pt, n, keep, append); });
    } else {
      auto taken = [&a_found](std::uint32_t a_i) {
        return std::find(a_found.begin(), a_found.end(), static_cast<int>(a_i)) != a_found.end();
      };
      auto keep = [&](std::uint32_t a_i) { return !a_skip(a_i) && !taken(a_i); };

      // North-west, north-east, south-west, south-east.
      const double xs[4][2] = {{mn.x, a_pt.x}, {a_pt.x, mx.x}, {mn.x, a_pt.x}, {a_pt.x, mx.x}};
      const double ys[4][2] = {{a_pt.y, mx.y}, {a_pt.y, mx.y}, {mn.y, a_pt.y}, {mn.y, a_pt.y}};
      double zs[2][2] = {{-1.0, 1.0}, {-1.0, 1.0}};
      int layers = 1;
      if (!twoD) {
        zs[0][0] = a_pt.z;
        zs[0][1] = mx.z;
        zs[1][0] = mn.z;
        zs[1][1] = a_pt.z;
        layers = 2;
      }
      for (int layer = 0; layer < layers; ++layer) {
        for (int s = 0; s < 4; ++s) {
          const Pt3d lo(xs[s][0], ys[s][0], zs[layer][0]);
          const Pt3d hi(xs[s][1], ys[s][1], zs[layer][1]);
          // Collected first, so that points found in this box do not hide
          // each other while the query runs.
          std::vector<std::uint32_t> inBox;
          WithIndex([&](const auto& a_index) {
            a_index.NearestInBox(a_pt, n, lo, hi, keep, std::back_inserter(inBox));
          });
          for (std::uint32_t i : inBox) a_found.push_back(static_cast<int>(i));
        }
      }
    }
    std::sort(a_found.begin(), a_found.end());
  }
};

BSHP<GmPtSearch> GmPtSearch::New(bool a_2dSearch) {
  return std::make_shared<GmPtSearchImpl>(a_2dSearch);
}

GmPtSearch::~GmPtSearch() = default;

GmPtSearchImpl::GmPtSearchImpl(bool a_2dSearch) : d(std::make_unique<Private>()) {
  d->twoD = a_2dSearch;
}

GmPtSearchImpl::~GmPtSearchImpl() = default;

void GmPtSearchImpl::SetPoints(BSHP<const std::vector<Pt3d>> a_pts) {
  d->growing.reset();
  d->Build(std::move(a_pts), true);
}

void GmPtSearchImpl::SetGrowingPoints(BSHP<std::vector<Pt3d>> a_pts) {
  d->growing = a_pts;
  const bool widen = a_pts && !a_pts->empty();
  d->Build(std::move(a_pts), widen);
}

bool GmPtSearchImpl::AddPointIfNew(const Pt3d& a_pt, double a_tol, int& a_idx) {
  a_idx = -1;
  GM_CHECK_RETURN(Indexable(a_pt, d->twoD), false);

  std::vector<int> near;
  FindWithinBox(-1, a_pt, a_tol, near);
  if (!near.empty()) {
    a_idx = *std::min_element(near.begin(), near.end());
    return false;
  }

  GM_CHECK_RETURN(d->growing && d->growing.get() == d->pts.get() && d->HasIndex(), false);
  GM_CHECK_RETURN(d->growing->size() < static_cast<std::size_t>(INT_MAX), false);
  a_idx = static_cast<int>(d->growing->size());
  d->growing->push_back(a_pt);
  const auto position = static_cast<std::uint32_t>(a_idx);
  d->grid.Clear();
  d->EnsurePlane();
  if (d->plane) d->plane->tree.insert(position);
  if (d->space) d->space->tree.insert(position);
  d->count = d->growing->size();
  Widen(a_pt, d->mn, d->mx);
  return true;
}

void GmPtSearchImpl::FindNearest(const Pt3d& a_pt, int a_n, bool a_perSector,
                                 std::vector<int>& a_found) const {
  if (d->inactive.empty()) {
    FindNearestMasked(a_pt, a_n, a_perSector, a_found, nullptr);
    return;
  }
  if (!d->NearestReady(a_pt, a_n, a_found)) return;
  // The stored mask is only read, so queries may run side by side.
  d->Nearest(a_pt, a_n, a_perSector, a_found,
             [this](std::uint32_t a_i) { return d->Inactive(a_i); });
}

void GmPtSearchImpl::FindNearestWithDistances(const Pt3d& a_pt, int a_n, std::vector<int>& a_found,
                                              std::vector<double>& a_d2) const {
  a_d2.clear();
  if (!d->NearestReady(a_pt, a_n, a_found)) return;
  auto skip = [this](std::uint32_t a_i) { return d->Inactive(a_i); };
  thread_local std::vector<PtGrid::Entry> best;
  if (d->grid.Ready() && d->grid.Nearest(a_pt, static_cast<unsigned>(a_n), skip, best)) {
    // The grid measured them already, the same way.
    Private::SortByPosition(best);
    for (const PtGrid::Entry& e : best) {
      a_found.push_back(static_cast<int>(e.second));
      a_d2.push_back(e.first);
    }
    return;
  }
  d->Nearest(a_pt, a_n, false, a_found, skip);
  for (int i : a_found) a_d2.push_back(d->Distance2(a_pt, i));
}

void GmPtSearchImpl::FindNearestExcept(int a_exclude, const Pt3d& a_pt, int a_n, bool a_perSector,
                                       std::vector<int>& a_found) const {
  if (!d->NearestReady(a_pt, a_n, a_found)) return;
  const std::int64_t exclude = a_exclude;
  d->Nearest(a_pt, a_n, a_perSector, a_found, [this, exclude](std::uint32_t a_i) {
    return static_cast<std::int64_t>(a_i) == exclude || d->Inactive(a_i);
  });
}

void GmPtSearchImpl::FindNearestMasked(const Pt3d& a_pt, int a_n, bool a_perSector,
                                       std::vector<int>& a_found, DynBitset* a_mask) const {
  if (!d->NearestReady(a_pt, a_n, a_found)) return;
  const DynBitset* mask = a_mask;
  d->Nearest(a_pt, a_n, a_perSector, a_found,
             [mask](std::uint32_t a_i) { return mask && a_i < mask->size() && (*mask)[a_i]; });
  if (a_perSector && a_mask) {
    for (int i : a_found) {
      if (static_cast<std::size_t>(i) < a_mask->size()) a_mask->set(static_cast<std::size_t>(i));
    }
  }
}

bool GmPtSearchImpl::HasPointNear(const Pt3d& a_pt, double a_tol) const {
  std::vector<int> found;
  FindWithinBox(-1, a_pt, a_tol, found);
  return !found.empty();
}

void GmPtSearchImpl::FindWithinBox(int a_exclude, const Pt3d& a_pt, double a_d,
                                   std::vector<int>& a_found) const {
  a_found.clear();
  if (!d->HasIndex()) return;
  const double zLo = d->twoD ? -1.0 : a_pt.z - a_d;
  const double zHi = d->twoD ? 1.0 : a_pt.z + a_d;
  const Pt3d lo(a_pt.x - a_d, a_pt.y - a_d, zLo);
  const Pt3d hi(a_pt.x + a_d, a_pt.y + a_d, zHi);
  const std::int64_t exclude = a_exclude;
  auto keep = [this, exclude](std::uint32_t a_i) {
    return static_cast<std::int64_t>(a_i) != exclude && !d->Inactive(a_i);
  };
  auto append = boost::make_function_output_iterator(
      [&a_found](std::uint32_t a_i) { a_found.push_back(static_cast<int>(a_i)); });
  d->WithIndex([&](const auto& a_index) { a_index.InBox(lo, hi, keep, append); });
}

void GmPtSearchImpl::SetActive(const DynBitset& a_active) {
  if (a_active.size() != d->count) return;
  d->inactive = ~a_active;
}

DynBitset GmPtSearchImpl::Active() const {
  if (d->inactive.empty()) return DynBitset();
  return ~d->inactive;
}

bool GmPtSearchImpl::IsTwoD() const { return d->twoD; }

std::string GmPtSearchImpl::AsText() const {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << (d->twoD ? 1 : 0) << "=2dSearch ";
  WritePoint(os, d->mn);
  os << "=min ";
  WritePoint(os, d->mx);
  os << "=max \n";
  for (std::size_t i = 0; i < d->inactive.size(); ++i) {
    if (i) os << ' ';
    os << (d->inactive[i] ? 1 : 0);
  }
  os << "=activity \n";
  if (d->pts) {
    for (std::size_t i = 0; i < d->pts->size(); ++i) {
      if (i) os << ' ';
      WritePoint(os, (*d->pts)[i]);
    }
    os << "=bshpPt3d \n";
  }
  return os.str();
}

}  // namespace uvo
