#include "meshing/feature/ArcRedistribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/ScatterRecords.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"

namespace ms = uvo::meshing;
using uvo::farcrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

// Meshing parameters and size options kept per object.
class Getter : public ms::MeshParameterGetter {
 public:
  ms::MeshNodeParameters* NodeParameters(uvo::coveragerec*, uvo::fpointrec*) override {
    return nullptr;
  }
  ms::MeshArcParameters* ArcParameters(uvo::coveragerec*, farcrec* a) override { return &arcs[a]; }
  ms::MeshPolyParameters* PolyParameters(uvo::coveragerec*, fpolyrec* p) override {
    auto it = polys.find(p);
    return it == polys.end() ? nullptr : &it->second;
  }
  std::map<farcrec*, ms::MeshArcParameters> arcs;
  std::map<fpolyrec*, ms::MeshPolyParameters> polys;
  std::map<fpolyrec*, ms::MeshSizeOptions> sizes;
};

class Redistribution : public testing::Test {
 protected:
  void SetUp() override {
    getter = std::make_shared<Getter>();
    meshSetParameterGetter(getter);
    ms::meshSetSizeOptionsGetter([this](uvo::coveragerec*, fpolyrec* p) -> ms::MeshSizeOptions* {
      auto it = getter->sizes.find(p);
      return it == getter->sizes.end() ? nullptr : &it->second;
    });
    myiArcRedistributionHooks() = ArcRedistributionHooks();
    myiArcRedistributionHooks().coveragePolygons = [this] { return polygons; };
    myiPavingHooks().coverageArcs = [this] { return arcs; };
    myiPavingFrontHooks() = PavingFrontHooks();
    myiPavingFrontHooks().sampleSizes = [this](farcrec* arc, fpolyrec*) {
      ++samples[arc];
      std::vector<Pt3d> pts;
      uvo::feGetArcPoints(arc, pts);
      for (Pt3d& p : pts) p.z = 1.0;
      return pts;
    };
    myiPavingFrontHooks().setArcVertices = [this](farcrec* arc, const std::vector<Pt3d>& pts) {
      respaced[arc] = pts.size();
      return true;
    };
    myiPavingFrontHooks().averagePolylines = [this](std::vector<Pt3d>& a,
                                                    const std::vector<Pt3d>& b) {
      ++averaged;
      return myiAveragePavingWeightArrays(a, b, 1e-6);
    };
    myiPavingFrontHooks().meshingType = [this](fpolyrec* p) {
      return getter->polys.count(p) ? getter->polys[p].meshingType : 0;
    };
  }
  void TearDown() override {
    meshSetParameterGetter(nullptr);
    ms::meshSetSizeOptionsGetter(nullptr);
    myiArcRedistributionHooks() = ArcRedistributionHooks();
    myiPavingHooks() = PavingHooks();
    myiPavingFrontHooks() = PavingFrontHooks();
    myiPavingDriverHooks() = PavingDriverHooks();
    myiClearArcFlags();
  }

  // Two unit squares side by side sharing the arc x = 4; each outer loop is
  // made of its own three-sided arc and the shared one.
  void TwoSquares() {
    uvo::fpointrec* a = data.Point(4, 0);
    uvo::fpointrec* b = data.Point(4, 4);
    shared = data.Arc(a, {}, b);
    leftArc = data.Arc(b, {{0, 4}, {0, 0}}, a);
    rightArc = data.Arc(a, {{8, 0}, {8, 4}}, b);
    left = data.Polygon(1);
    right = data.Polygon(2);
    left->outer = data.Loop(left, {{shared, 0}, {leftArc, 0}}, 0);
    right->outer = data.Loop(right, {{shared, 1}, {rightArc, 0}}, 1);
    polygons = {left, right};
    arcs = {shared, leftArc, rightArc};
  }
  // The options hold their sources weakly; the fixture keeps them alive.
  void SizeSource(fpolyrec* p, std::shared_ptr<scatterrec> scatter,
                  std::shared_ptr<EInterpDataset> dataset) {
    scatters.push_back(scatter);
    datasets.push_back(dataset);
    getter->sizes[p].interpolation.SetSource(scatter, dataset);
  }

  std::vector<std::shared_ptr<scatterrec>> scatters;
  std::vector<std::shared_ptr<EInterpDataset>> datasets;

  std::shared_ptr<Getter> getter;
  uvo::test::FeatureData data;
  std::vector<fpolyrec*> polygons;
  std::vector<farcrec*> arcs;
  farcrec *shared = nullptr, *leftArc = nullptr, *rightArc = nullptr;
  fpolyrec *left = nullptr, *right = nullptr;
  std::map<farcrec*, int> samples;
  std::map<farcrec*, std::size_t> respaced;
  int averaged = 0;
};

TEST_F(Redistribution, WithoutType3PolygonsNoArcIsTouched) {
  TwoSquares();
  getter->polys[left].meshingType = 2;
  getter->polys[right].meshingType = 1;
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_TRUE(samples.empty());
  EXPECT_TRUE(respaced.empty());
  EXPECT_EQ(myiArcFlags(shared), 0);
}

TEST_F(Redistribution, MissingSizeSourceFailsBeforeRespacing) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 3;
  auto scatter = std::make_shared<scatterrec>();
  SizeSource(left, scatter, std::make_shared<EInterpDataset>());
  std::vector<const char*> prompts;
  myiArcRedistributionHooks().prompt = [&](const char* t) { prompts.push_back(t); };
  EXPECT_FALSE(myiRedistributePolygonArcs(nullptr));  // right has no options
  EXPECT_TRUE(respaced.empty());
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts.back(), nullptr);  // prompt cleared
}

TEST_F(Redistribution, SharedArcWithType2NeighbourRespacedOnceWithoutAveraging) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 2;
  auto scatter = std::make_shared<scatterrec>();
  SizeSource(left, scatter, std::make_shared<EInterpDataset>());
  std::vector<std::string> progress;
  myiArcRedistributionHooks().progressOpen = [&](const std::string& t) { progress.push_back(t); };
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(samples[shared], 1);
  EXPECT_EQ(samples[leftArc], 1);
  EXPECT_EQ(samples.count(rightArc), 0u);
  EXPECT_EQ(averaged, 0);
  EXPECT_EQ(myiArcFlags(shared), redistDone);
  EXPECT_EQ(myiArcFlags(rightArc), 0);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0], "Redistributing polygon 1 of 1.");
  // The shared arc, 4 long at size 1, gets three interior points.
  EXPECT_EQ(respaced[shared], 3u);
}

TEST_F(Redistribution, FailedRespacingStopsWithFalse) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  SizeSource(left, std::make_shared<scatterrec>(), std::make_shared<EInterpDataset>());
  myiPavingFrontHooks().setArcVertices = nullptr;  // every respacing fails
  EXPECT_FALSE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(myiArcFlags(shared), redistWaiting);
}

struct NeighbourCase {
  const char* name;
  int neighbourType;
  bool neighbourOptions;
  bool sameScatter;
  bool sameDataset;
  bool averaged;
};

class AveragingNeighbour : public Redistribution,
                           public testing::WithParamInterface<NeighbourCase> {};

TEST_P(AveragingNeighbour, OnlyType3WithDifferentSources) {
  const NeighbourCase& c = GetParam();
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = c.neighbourType;
  auto scatter = std::make_shared<scatterrec>();
  auto dataset = std::make_shared<EInterpDataset>();
  SizeSource(left, scatter, dataset);
  if (c.neighbourOptions)
    SizeSource(right, c.sameScatter ? scatter : std::make_shared<scatterrec>(),
               c.sameDataset ? dataset : std::make_shared<EInterpDataset>());
  EXPECT_EQ(myiAveragingNeighbour(left, shared), c.averaged ? right : nullptr);
  EXPECT_EQ(myiAveragingNeighbour(left, leftArc), nullptr);  // no other polygon
  right->id = 0;  // the universal polygon is never averaged in
  EXPECT_EQ(myiAveragingNeighbour(left, shared), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AveragingNeighbour,
    testing::Values(NeighbourCase{"DifferentSources", 3, true, false, false, true},
                    NeighbourCase{"Type2", 2, true, false, false, false},
                    NeighbourCase{"NoOptions", 3, false, false, false, false},
                    NeighbourCase{"SameScatter", 3, true, true, false, false},
                    NeighbourCase{"SameDataset", 3, true, false, true, false}),
    [](const testing::TestParamInfo<NeighbourCase>& info) { return std::string(info.param.name); });

TEST_F(Redistribution, AveragedArcSamplesBothPolygons) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 3;
  SizeSource(left, std::make_shared<scatterrec>(), std::make_shared<EInterpDataset>());
  SizeSource(right, std::make_shared<scatterrec>(), std::make_shared<EInterpDataset>());
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(samples[shared], 2);  // once for each side, then averaged
  EXPECT_EQ(averaged, 1);
  EXPECT_EQ(samples[leftArc], 1);
  EXPECT_EQ(samples[rightArc], 1);
}

struct CheckCase {
  const char* name;
  std::vector<int> vertexCounts;  // per arc of the polygon
  bool ok;
};

class CheckPolygons : public Redistribution, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckPolygons, DegeneratePolygonsFail) {
  const CheckCase& c = GetParam();
  fpolyrec* poly = data.Polygon(1);
  std::vector<farcrec*> loopArcs;
  const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  uvo::fpointrec* first = data.Point(0, 0);
  uvo::fpointrec* prev = first;
  for (std::size_t i = 0; i < c.vertexCounts.size(); ++i) {
    const bool last = i + 1 == c.vertexCounts.size();
    uvo::fpointrec* next = last ? first : data.Point(corners[i + 1][0], corners[i + 1][1]);
    std::vector<Pt3d> vertices;
    for (int k = 0; k < c.vertexCounts[i]; ++k) vertices.push_back(Pt3d(1.0 + k, 5.0 + i));
    loopArcs.push_back(data.Arc(prev, vertices, next));
    prev = next;
  }
  farcsiderec* firstCell = nullptr;
  farcsiderec* prevCell = nullptr;
  for (farcrec* a : loopArcs) {
    farcsiderec* cell = &a->sides[0];
    cell->polygon = poly;
    if (prevCell) prevCell->next = cell; else firstCell = cell;
    prevCell = cell;
  }
  prevCell->next = firstCell;
  poly->outer = firstCell;
  polygons = {poly};
  EXPECT_EQ(myiCheckRedistributedPolygons(), c.ok);
  // Each arc's point count is 2 plus the running total of vertices.
  int running = 0;
  for (std::size_t i = 0; i < loopArcs.size(); ++i) {
    running += c.vertexCounts[i];
    EXPECT_EQ(getter->arcs[loopArcs[i]].pointCount, running + 2) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPolygons,
    testing::Values(CheckCase{"OneArcOneVertex", {1}, false},
                    CheckCase{"OneArcThreeVertices", {3}, true},
                    CheckCase{"TwoArcsNoVertex", {0, 0}, false},
                    CheckCase{"TwoArcsOneVertex", {0, 1}, true},
                    CheckCase{"ThreeStraightArcs", {0, 0, 0}, true}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// ---- paving out ---------------------------------------------------------------

TEST_F(Redistribution, PaveOutOffsetsOuterCounterClockwiseAndHolesClockwise) {
  fpolyrec* poly = data.RingPolygon(
      1, {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}});
  polygons = {poly};
  arcs = {poly->outer->arc, poly->holes->loop->arc};
  std::vector<std::pair<double, int>> offsets;  // signed area and side of each loop
  myiPavingDriverHooks().offsetLoop = [&](const std::vector<Pt3d>& loop, int side) {
    offsets.emplace_back(uvo::gmPolygonArea(loop.data(), loop.size()), side);
    // The new front: a square one unit outside.
    uvo::fpointrec* n = data.Point(-1, -1);
    farcrec* front = data.Arc(n, {{11, -1}, {11, 11}, {-1, 11}}, n);
    myiSetArcFlags(front, frontOuter);
    arcs.push_back(front);
    return true;
  };
  myiPavingDriverHooks().deleteArc = [&](farcrec* a) {
    arcs.erase(std::remove(arcs.begin(), arcs.end(), a), arcs.end());
  };
  std::vector<int> respacedSegments;
  myiArcRedistributionHooks().redistributeVertices = [&](farcrec*, int segments) {
    respacedSegments.push_back(segments);
  };
  std::string copiedAs;
  uvo::coveragerec* copy = reinterpret_cast<uvo::coveragerec*>(&copiedAs);
  myiArcRedistributionHooks().copyCoverage = [&](uvo::coveragerec*, const std::string& name) {
    copiedAs = name;
    return copy;
  };

  EXPECT_EQ(myiPaveOut(nullptr, true, true, true, "Paved"), copy);
  EXPECT_EQ(copiedAs, "Paved");
  ASSERT_EQ(offsets.size(), 2u);
  EXPECT_GT(offsets[0].first, 0.0);
  EXPECT_EQ(offsets[0].second, frontInner);
  EXPECT_LT(offsets[1].first, 0.0);
  EXPECT_EQ(offsets[1].second, frontOuter);
  // Only the new fronts remain, each respaced with its own segment count.
  ASSERT_EQ(arcs.size(), 2u);
  for (farcrec* a : arcs) EXPECT_EQ(myiArcFlags(a), frontOuter);
  EXPECT_EQ(respacedSegments, std::vector<int>({4, 4}));
}

TEST_F(Redistribution, PaveOutKeepsOriginalsUnlessAsked) {
  fpolyrec* poly = data.RingPolygon(1, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
  polygons = {poly};
  arcs = {poly->outer->arc};
  myiPavingDriverHooks().offsetLoop = [&](const std::vector<Pt3d>&, int) {
    uvo::fpointrec* n = data.Point(-1, -1);
    farcrec* front = data.Arc(n, {{11, -1}, {11, 11}, {-1, 11}}, n);
    myiSetArcFlags(front, frontOuter);
    arcs.push_back(front);
    return true;
  };
  EXPECT_EQ(myiPaveOut(nullptr, false, false, false, ""), nullptr);
  EXPECT_EQ(arcs.size(), 2u);
  EXPECT_EQ(myiArcFlags(poly->outer->arc), frontPolygonArc);
}

}  // namespace
