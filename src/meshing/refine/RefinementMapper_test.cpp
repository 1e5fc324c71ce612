#include "meshing/refine/RefinementMapper.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "geom/grid/GridDefinition.h"
#include "geom/grid/GridGeometry.h"
#include "geom/grid/QuadGrid.h"
#include "geom/records/FeatureTestData.h"

namespace {

using uvo::Pt3d;
using RefineRing = std::vector<Pt3d>;

RefineRing box(double x0, double y0, double x1, double y1) {
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

struct Refinement {
  double size;
  int first = -1;
  int last = -1;
};

class TestSource : public uvo::RefinementMapper::Source {
 public:
  std::vector<Pt3d> points;
  std::vector<uvo::RefinementMapper::PointRecord> records;
  std::map<uvo::farcrec*, Refinement> arcs;
  std::map<uvo::fpolyrec*, Refinement> polygons;

  void PointFeatures(std::vector<Pt3d>& p,
                     std::vector<uvo::RefinementMapper::PointRecord>& r) override {
    p = points;
    r = records;
  }
  void ArcFeatures(std::vector<uvo::farcrec*>& out) override {
    out.clear();
    for (const auto& a : arcs) out.push_back(a.first);
  }
  void PolygonFeatures(std::vector<uvo::fpolyrec*>& out) override {
    out.clear();
    for (const auto& p : polygons) out.push_back(p.first);
  }
  bool PointLayerRange(const Pt3d&, int& first, int& last) override {
    first = last = -1;
    return false;
  }
  bool PolygonRefinement(const uvo::fpolyrec* poly, double& size, int& first, int& last) override {
    return lookup(polygons, const_cast<uvo::fpolyrec*>(poly), size, first, last);
  }
  bool ArcRefinement(const uvo::farcrec* arc, double& size, int& first, int& last) override {
    return lookup(arcs, const_cast<uvo::farcrec*>(arc), size, first, last);
  }

 private:
  template <typename K>
  static bool lookup(const std::map<K*, Refinement>& m, K* key, double& size, int& first,
                     int& last) {
    const auto it = m.find(key);
    if (it == m.end() || it->second.size <= 0) {
      size = 1.0;
      first = last = -1;
      return false;
    }
    size = it->second.size;
    first = it->second.first;
    last = it->second.last;
    return true;
  }
};

// 4 x 4 base cells of 10 units at the origin; i along x, j along y.
uvo::GridDefinition baseDefinition(int layers = 0) {
  uvo::GridDefinition def;
  def.is3d = layers > 0 ? 1 : 0;
  def.length[0] = def.length[1] = 40.0;
  def.cellCount[0] = def.cellCount[1] = 4;
  def.length[2] = layers > 0 ? layers : 1.0;
  def.cellCount[2] = layers > 0 ? layers : 1;
  def.axisDirection[0] = 1;
  def.axisDirection[1] = 2;
  def.axisDirection[2] = 3;
  return def;
}

// Level of the leaf at the local position (x, y) in layer k.
int levelAt(const uvo::QuadGrid& q, double x, double y, int k = 0) {
  const double unit = 10.0 / q.CellSize(0);
  return q.LevelAt(static_cast<int>(x / unit), static_cast<int>(y / unit), k);
}

struct PolygonCase {
  const char* name;
  double size;
  int level;  // expected maximum level and level along the polygon
};

void PrintTo(const PolygonCase& row, std::ostream* os) { *os << row.name; }

class RefinementMapperPolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(RefinementMapperPolygon, RefinesCellsAlongThePolygonToTheSize) {
  const PolygonCase& c = GetParam();
  uvo::test::FeatureData data;
  TestSource src;
  uvo::fpolyrec* poly = data.RingPolygon(1, {box(12, 12, 18, 18)});
  src.polygons[poly] = {c.size};
  // A polygon that does not refine changes nothing wherever it lies.
  src.polygons[data.RingPolygon(2, {box(31, 31, 39, 39)})] = {0.0};

  uvo::QuadGrid index;
  uvo::RefinementMapper mapper(&src, &index, false);
  uvo::GridDefinition def = baseDefinition();
  EXPECT_TRUE(mapper.MapGridDefinition(def));
  EXPECT_EQ(index.GetNumI(), 4);
  EXPECT_EQ(index.GetNumJ(), 4);
  EXPECT_EQ(index.GetNumK(), 1);
  EXPECT_EQ(index.GetMaxLevel(), c.level);
  for (double x : {12.2, 15.0, 17.9}) {
    for (double y : {12.2, 15.0, 17.9}) EXPECT_EQ(levelAt(index, x, y), c.level) << x << "," << y;
  }
  EXPECT_EQ(levelAt(index, 35, 35), 0);
  EXPECT_EQ(levelAt(index, 5, 5), 0);
  if (c.level == 0) {
    EXPECT_EQ(index.GetTree().size(), 16u);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RefinementMapperPolygon,
                         ::testing::Values(PolygonCase{"LargerThanCells", 15.0, 0},
                                           PolygonCase{"EqualToCells", 10.0, 0},
                                           PolygonCase{"Half", 5.0, 1},
                                           PolygonCase{"Quarter", 2.5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RefinementMapper, LaterCoarserFeatureDoesNotCoarsen) {
  uvo::test::FeatureData data;
  TestSource fine;
  fine.polygons[data.RingPolygon(1, {box(12, 12, 18, 18)})] = {2.5};
  TestSource coarse;
  coarse.polygons[data.RingPolygon(2, {box(11, 11, 29, 19)})] = {5.0};

  uvo::QuadGrid index;
  uvo::GridDefinition def = baseDefinition();
  uvo::RefinementMapper first(&fine, &index);
  first.MapGridDefinition(def);
  uvo::GridGeometry mapped;
  first.GetMappedGeometry(mapped);

  uvo::RefinementMapper second(&coarse, &index);
  EXPECT_TRUE(second.MapGeometry(mapped));
  EXPECT_EQ(index.GetMaxLevel(), 2);
  EXPECT_EQ(levelAt(index, 15, 15), 2);
  // Where only the coarse polygon reaches, level 1.
  EXPECT_EQ(levelAt(index, 25, 15), 1);
}

TEST(RefinementMapper, LayerGradingInThreeDimensions) {
  uvo::test::FeatureData data;
  TestSource src;
  src.polygons[data.RingPolygon(1, {box(12, 12, 14, 14)})] = {1.25, 3, 3};
  uvo::QuadGrid index;
  uvo::GridDefinition def = baseDefinition(5);
  def.featureLayerOption = 1;
  uvo::RefinementMapper(&src, &index).MapGridDefinition(def);
  ASSERT_EQ(index.GetNumK(), 5);
  EXPECT_EQ(index.GetMaxLevel(), 3);
  std::vector<int> levels;
  for (int k = 0; k < 5; ++k) levels.push_back(levelAt(index, 13, 13, k));
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 2, 1}));

  // With option 0 every layer takes the level.
  uvo::QuadGrid all;
  def = baseDefinition(5);
  uvo::RefinementMapper(&src, &all).MapGridDefinition(def);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(levelAt(all, 13, 13, k), 3) << k;
}

TEST(RefinementMapper, Points) {
  TestSource src;
  src.points = {Pt3d(-5, 5, 0), Pt3d(16, 26, 0), Pt3d(35, 5, 0)};
  // Outside the grid; quarter size; size 0 does not refine.
  src.records = {{0, 1.0}, {0, 2.5}, {0, 0.0}};
  uvo::QuadGrid index;
  uvo::GridDefinition def = baseDefinition();
  uvo::RefinementMapper(&src, &index).MapGridDefinition(def);
  EXPECT_EQ(index.GetMaxLevel(), 2);
  EXPECT_EQ(levelAt(index, 16, 26), 2);
  // The rest of the point's base cell is split only on the way down.
  EXPECT_EQ(levelAt(index, 11, 21), 1);
  EXPECT_EQ(levelAt(index, 35, 5), 0);
  EXPECT_EQ(levelAt(index, 5, 5), 0);

  src.records.pop_back();
  uvo::QuadGrid other;
  def = baseDefinition();
  try {
    uvo::RefinementMapper(&src, &other).MapGridDefinition(def);
    FAIL() << "a point without a record was accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
  }
}

TEST(RefinementMapper, ArcsRefineTheCellsTheyCross) {
  uvo::test::FeatureData data;
  TestSource src;
  src.arcs[data.Arc(data.Point(1, 16), {Pt3d(20, 16, 0)}, data.Point(39, 16))] = {5.0};
  // Outside the grid: dropped when collected.
  src.arcs[data.Arc(data.Point(50, 50), {}, data.Point(60, 60))] = {1.0};
  uvo::QuadGrid index;
  uvo::GridDefinition def = baseDefinition();
  uvo::RefinementMapper(&src, &index).MapGridDefinition(def);
  EXPECT_EQ(index.GetMaxLevel(), 1);
  for (double x = 2.5; x < 40; x += 5) EXPECT_EQ(levelAt(index, x, 17), 1) << x;
  EXPECT_EQ(levelAt(index, 15, 5), 0);
  EXPECT_EQ(levelAt(index, 15, 35), 0);
}

// Sizes are fitted to whole cell counts before the grid is built.
TEST(RefinementMapper, FitsCellSizesOfTheDefinition) {
  TestSource src;
  uvo::QuadGrid index;
  uvo::GridDefinition def = baseDefinition();
  def.sizeGiven[0] = 1;
  def.firstSize[0] = 9.0;  // 40 / 9 rounds to 4 cells of 10
  def.cellCount[1] = 8;    // j by count: 8 cells of 5
  uvo::RefinementMapper mapper(&src, &index);
  EXPECT_TRUE(mapper.MapGridDefinition(def));
  uvo::GridGeometry g;
  mapper.GetMappedGeometry(g);
  ASSERT_EQ(g.GetCoordinates(1).size(), 5u);
  EXPECT_NEAR(g.GetCoordinates(1)[1], 10.0, 1e-12);
  EXPECT_EQ(g.GetCoordinates(2).size(), 9u);
  EXPECT_EQ(index.GetNumI(), 4);
  EXPECT_EQ(index.GetNumJ(), 8);
  EXPECT_DOUBLE_EQ(def.firstSize[1], 5.0);
}

}  // namespace
