#include "geom/search/UniformGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace uvo {
namespace {

using Cells = std::vector<std::pair<std::int64_t, std::int64_t>>;

std::vector<int> Items(UniformGrid<int>::Range a_r) {
  return std::vector<int>(a_r.begin(), a_r.end());
}

TEST(UniformGrid, CellsOfCoordinatesClampToABoundedGrid) {
  UniformGrid<int> g;
  g.Reset(10.0, 20.0, 2.0, 4, 3);
  EXPECT_EQ(g.Col(10.0), 0);
  EXPECT_EQ(g.Col(11.999), 0);
  EXPECT_EQ(g.Col(12.0), 1);
  EXPECT_EQ(g.Col(17.9), 3);
  EXPECT_EQ(g.Col(100.0), 3);   // beyond: the last column
  EXPECT_EQ(g.Col(-100.0), 0);  // before: the first
  EXPECT_EQ(g.Row(25.0), 2);
  EXPECT_EQ(g.Col(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(g.Col(std::numeric_limits<double>::infinity()), 3);
}

TEST(UniformGrid, UnboundedCellsReachFarAndStayFinite) {
  UniformGrid<int> g;
  g.ResetUnbounded(0.0, 0.0, 0.5);
  EXPECT_EQ(g.Col(-0.25), -1);
  EXPECT_EQ(g.Col(1e6), 2000000);
  EXPECT_EQ(g.Col(1e300), static_cast<std::int64_t>(1e15));
  EXPECT_EQ(g.Col(std::numeric_limits<double>::quiet_NaN()), static_cast<std::int64_t>(-1e15));
  g.Insert(1e6, -1e6, 7);
  g.Insert(1e6 + 0.1, -1e6, 8);
  EXPECT_EQ(Items(g.AtPoint(1e6 + 0.2, -1e6)), (std::vector<int>{7, 8}));
  EXPECT_TRUE(g.At(0, 0).empty());
}

TEST(UniformGrid, ItemsKeepTheirInsertionOrderInACell) {
  for (bool unbounded : {false, true}) {
    UniformGrid<int> g;
    if (unbounded) {
      g.ResetUnbounded(0.0, 0.0, 1.0);
    } else {
      g.Reset(0.0, 0.0, 1.0, 3, 3);
    }
    g.Insert(0.5, 0.5, 3);
    g.Insert(1.5, 0.5, 9);
    g.Insert(0.1, 0.9, 1);
    g.Insert(0.9, 0.1, 2);
    EXPECT_EQ(Items(g.At(0, 0)), (std::vector<int>{3, 1, 2})) << unbounded;
    EXPECT_EQ(Items(g.At(1, 0)), (std::vector<int>{9})) << unbounded;
    EXPECT_TRUE(g.At(5, 5).empty());
  }
}

TEST(UniformGrid, BoxesAreListedInEveryCellTheyMeet) {
  UniformGrid<int> g;
  g.Reset(0.0, 0.0, 1.0, 4, 4);
  g.InsertBox(0.5, 1.5, 2.5, 2.0, 1);  // columns 0..2, rows 1..2
  for (std::int64_t i = 0; i < 4; ++i) {
    for (std::int64_t j = 0; j < 4; ++j) {
      const bool in = i <= 2 && j >= 1 && j <= 2;
      EXPECT_EQ(g.At(i, j).size(), in ? 1u : 0u) << i << ',' << j;
    }
  }
}

TEST(UniformGrid, BlockVisitRunsColumnByColumnAndClips) {
  UniformGrid<int> g;
  g.Reset(0.0, 0.0, 1.0, 3, 3);
  Cells seen;
  g.VisitBlock(-1, 1, 1, 5, [&](std::int64_t i, std::int64_t j, UniformGrid<int>::Range) {
    seen.emplace_back(i, j);
  });
  EXPECT_EQ(seen, (Cells{{0, 1}, {0, 2}, {1, 1}, {1, 2}}));
  // An answer of false stops the visit.
  seen.clear();
  const bool completed = g.VisitBox(0.0, 0.0, 2.5, 2.5, [&](std::int64_t i, std::int64_t j, auto) {
    seen.emplace_back(i, j);
    return seen.size() < 2;
  });
  EXPECT_FALSE(completed);
  EXPECT_EQ(seen.size(), 2u);
}

TEST(UniformGrid, UnboundedBlockVisitsEveryCellOfTheBlock) {
  UniformGrid<int> g;
  g.ResetUnbounded(0.0, 0.0, 1.0);
  Cells seen;
  g.VisitBlock(-2, -1, -1, 0,
               [&](std::int64_t i, std::int64_t j, auto) { seen.emplace_back(i, j); });
  EXPECT_EQ(seen, (Cells{{-2, -1}, {-2, 0}, {-1, -1}, {-1, 0}}));
}

// The rings 0 .. r around a cell cover the block of half-width r exactly
// once, and each ring runs row by row upwards.
TEST(UniformGrid, RingsCoverTheBlockOnceInRowOrder) {
  UniformGrid<int> g;
  g.Reset(0.0, 0.0, 1.0, 5, 4);
  for (std::int64_t ci : {0, 2, 4}) {
    for (std::int64_t cj : {0, 3}) {
      std::multiset<std::pair<std::int64_t, std::int64_t>> all;
      for (std::int64_t r = 0; !g.RingBeyondGrid(ci, cj, r); ++r) {
        Cells ring;
        g.VisitRing(ci, cj, r, [&](std::int64_t i, std::int64_t j, auto) {
          ring.emplace_back(i, j);
          all.emplace(i, j);
          EXPECT_EQ(std::max(std::llabs(i - ci), std::llabs(j - cj)), r);
        });
        for (std::size_t k = 1; k < ring.size(); ++k) {
          EXPECT_TRUE(ring[k - 1].second < ring[k].second ||
                      (ring[k - 1].second == ring[k].second && ring[k - 1].first < ring[k].first));
        }
      }
      EXPECT_EQ(all.size(), 20u) << ci << ',' << cj;
      const std::set<std::pair<std::int64_t, std::int64_t>> distinct(all.begin(), all.end());
      EXPECT_EQ(distinct.size(), 20u);
    }
  }
}

TEST(UniformGrid, PackedGridHoldsWhatInsertionWould) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-3.0, 13.0);  // partly beyond the grid
  std::vector<std::pair<double, double>> pts(500);
  for (auto& p : pts) p = {u(rng), u(rng)};
  UniformGrid<int> inserted, packed, boxes;
  for (UniformGrid<int>* g : {&inserted, &packed, &boxes}) g->Reset(0.0, 0.0, 1.5, 7, 7);
  for (std::size_t k = 0; k < pts.size(); ++k) {
    inserted.Insert(pts[k].first, pts[k].second, static_cast<int>(k));
  }
  ASSERT_TRUE(packed.PackPoints(
      pts.size(), [&](std::size_t k, double& x, double& y) { x = pts[k].first, y = pts[k].second; },
      [](std::size_t k) { return static_cast<int>(k); }));
  ASSERT_TRUE(boxes.PackBoxes(
      pts.size(),
      [&](std::size_t k, double& x0, double& y0, double& x1, double& y1) {
        x0 = x1 = pts[k].first;
        y0 = y1 = pts[k].second;
      },
      [](std::size_t k) { return static_cast<int>(k); }, 1e9));
  for (std::int64_t i = 0; i < 7; ++i) {
    for (std::int64_t j = 0; j < 7; ++j) {
      EXPECT_EQ(Items(packed.At(i, j)), Items(inserted.At(i, j))) << i << ',' << j;
      EXPECT_EQ(Items(boxes.At(i, j)), Items(inserted.At(i, j))) << i << ',' << j;
    }
  }
}

TEST(UniformGrid, PackingBoxesStopsAtTheEntryLimit) {
  UniformGrid<int> g;
  g.Reset(0.0, 0.0, 1.0, 10, 10);
  auto whole = [](std::size_t, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 0.0;
    x1 = y1 = 9.5;
  };
  auto item = [](std::size_t k) { return static_cast<int>(k); };
  EXPECT_TRUE(g.PackBoxes(2, whole, item, 200.0));
  EXPECT_EQ(g.At(9, 9).size(), 2u);
  g.Reset(0.0, 0.0, 1.0, 10, 10);
  EXPECT_FALSE(g.PackBoxes(3, whole, item, 200.0));
  EXPECT_FALSE(g.Ready());
}

// Every item inserted by its box is found from any point inside that box,
// also where rounding puts the point on a cell edge.
TEST(UniformGrid, BoxItemsAreFoundFromEveryPointInside) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  UniformGrid<int> g;
  g.Reset(0.1, 0.3, 0.1, 10, 10);
  std::vector<std::array<double, 4>> boxes(200);
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const double x = u(rng), y = u(rng);
    boxes[k] = {x, y, x + 0.2 * u(rng), y + 0.2 * u(rng)};
    g.InsertBox(boxes[k][0], boxes[k][1], boxes[k][2], boxes[k][3], static_cast<int>(k));
  }
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    const auto& b = boxes[k];
    for (double fx : {0.0, 0.3, 1.0}) {
      for (double fy : {0.0, 0.7, 1.0}) {
        const double x = b[0] + fx * (b[2] - b[0]), y = b[1] + fy * (b[3] - b[1]);
        const std::vector<int> here = Items(g.AtPoint(x, y));
        EXPECT_NE(std::find(here.begin(), here.end(), static_cast<int>(k)), here.end()) << k;
      }
    }
  }
}

}  // namespace
}  // namespace uvo
