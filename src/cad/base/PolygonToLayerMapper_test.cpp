#include "cad/base/PolygonToLayerMapper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "geom/grid/GridGeometry.h"
#include "geom/grid/MapToLayerGrid3d.h"
#include "geom/records/FeatureTestData.h"

namespace {

using uvo::Pt3d;
using Ring = std::vector<Pt3d>;

Ring box(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

// A 4 x 4 grid of unit cells at `origin`, rotated by `angle`.
uvo::GridGeometry unitGrid(double angle, const Pt3d& origin = Pt3d()) {
  uvo::GridGeometry g(true);
  g.SetAxisDirection(0, 1);
  g.SetAxisDirection(1, 2);
  g.SetCoordinates(1, {0, 1, 2, 3, 4});
  g.SetCoordinates(2, {0, 1, 2, 3, 4});
  g.SetOrigin(origin);
  g.SetAngle(angle);
  return g;
}

// Cell number -> whole flag, for readable expectations.
std::map<int, int> mapRings(const uvo::GridGeometry& g, const std::vector<Ring>& localRings,
                            bool* ok = nullptr) {
  uvo::test::FeatureData data;
  std::vector<Ring> world;
  for (const Ring& r : localRings) {
    Ring w;
    for (const Pt3d& p : r) w.push_back(g.LocalToWorld(p));
    world.push_back(w);
  }
  uvo::fpolyrec* poly = data.RingPolygon(1, world);
  std::vector<int> ids{99};
  std::vector<std::uint8_t> flags{9};
  const bool answer = uvo::mlMapPolygonToCells(poly, g, ids, flags);
  if (ok) *ok = answer;
  EXPECT_EQ(ids.size(), flags.size());
  std::map<int, int> out;
  for (std::size_t n = 0; n < ids.size(); ++n) {
    EXPECT_TRUE(out.emplace(ids[n], flags[n]).second) << "cell listed twice: " << ids[n];
    if (n > 0) {
      EXPECT_LT(ids[n - 1], ids[n]);
    }
  }
  return out;
}

// Expected flags from the local position of each cell's centre.
template <typename Rule>
std::map<int, int> expectedByCentre(const uvo::GridGeometry& g, Rule rule) {
  std::map<int, int> out;
  const uvo::MapToLayerGrid3d layer(&g);
  for (int cell = 1; cell <= layer.NumCells(); ++cell) {
    const Pt3d c = g.CellCenterLocal(cell);
    const int flag = rule(c.x, c.y);
    if (flag >= 0) out[cell] = flag;
  }
  return out;
}

class PolygonToCells : public ::testing::TestWithParam<double> {};

TEST_P(PolygonToCells, EnclosingPolygonCoversEveryCellWhole) {
  const uvo::GridGeometry g = unitGrid(GetParam(), Pt3d(50, -20, 0));
  bool ok = false;
  EXPECT_EQ(mapRings(g, {box(-1, -1, 5, 5)}, &ok),
            expectedByCentre(g, [](double, double) { return 1; }));
  EXPECT_TRUE(ok);
}

TEST_P(PolygonToCells, PolygonOutsideCoversNothing) {
  const uvo::GridGeometry g = unitGrid(GetParam(), Pt3d(50, -20, 0));
  bool ok = false;
  EXPECT_TRUE(mapRings(g, {box(10, 10, 11, 11)}, &ok).empty());
  EXPECT_TRUE(ok);
}

TEST_P(PolygonToCells, SmallPolygonInsideOneCellIsPartial) {
  const uvo::GridGeometry g = unitGrid(GetParam(), Pt3d(50, -20, 0));
  const uvo::MapToLayerGrid3d layer(&g);
  const int cell = layer.CellFromPoint(g.LocalToWorld(Pt3d(1.5, 2.5, 0)));
  EXPECT_EQ(mapRings(g, {box(1.2, 2.2, 1.8, 2.8)}), (std::map<int, int>{{cell, 0}}));
}

// Left column whole, second column cut, the rest outside.
TEST_P(PolygonToCells, HalfCoveringPolygon) {
  const uvo::GridGeometry g = unitGrid(GetParam(), Pt3d(50, -20, 0));
  EXPECT_EQ(mapRings(g, {box(-1, -1, 1.5, 5)}),
            expectedByCentre(g, [](double x, double) { return x < 1 ? 1 : (x < 2 ? 0 : -1); }));
}

// A hole from 0.5 to 2.5: the cell wholly inside the hole is left out, the
// cells its edges cut are partial, the others whole.
TEST_P(PolygonToCells, HoleLeavesItsCellsOut) {
  const uvo::GridGeometry g = unitGrid(GetParam(), Pt3d(50, -20, 0));
  EXPECT_EQ(mapRings(g, {box(-1, -1, 5, 5), box(0.5, 0.5, 2.5, 2.5)}),
            expectedByCentre(g, [](double x, double y) {
              if (x == 1.5 && y == 1.5) return -1;
              return (x < 3 && y < 3) ? 0 : 1;
            }));
}

INSTANTIATE_TEST_SUITE_P(Angles, PolygonToCells, ::testing::Values(0.0, 90.0, 30.0),
                         [](const auto& info) {
                           return "Angle" + std::to_string(static_cast<int>(info.param));
                         });

TEST(PolygonToCells, NoPolygonMapsNothing) {
  const uvo::GridGeometry g = unitGrid(0);
  std::vector<int> ids{1};
  std::vector<std::uint8_t> flags{1};
  EXPECT_FALSE(uvo::mlMapPolygonToCells(nullptr, g, ids, flags));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(flags.empty());

  uvo::test::FeatureData data;
  EXPECT_FALSE(uvo::mlMapPolygonToCells(data.Polygon(0), g, ids, flags));
}

// A layer that names a cell beyond its own count is refused, not indexed.
TEST(PolygonToCells, CellOutsideTheLayerEndsTheRun) {
  class BadLayer : public uvo::MapToLayerGrid3d {
   public:
    using MapToLayerGrid3d::MapToLayerGrid3d;
    void CellsAlongSegment(double, double, double, double, std::vector<int>& cells,
                           std::vector<double>& params) const override {
      cells = {-1, 1, 500};
      params = {0, 0.1, 0.2, 1};
    }
  };
  const uvo::GridGeometry g = unitGrid(0);
  BadLayer layer(&g);
  uvo::test::FeatureData data;
  uvo::PolygonToLayerMapper mapper(data.RingPolygon(1, {box(0.2, 0.2, 0.8, 0.8)}), layer);
  EXPECT_FALSE(mapper.Run());
  EXPECT_TRUE(mapper.CellIds().empty());
}

}  // namespace
