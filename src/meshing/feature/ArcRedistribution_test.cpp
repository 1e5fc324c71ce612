#include "meshing/feature/ArcRedistribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/ScatterRecords.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "testing/PavingTestSupport.h"

namespace ms = uvo::meshing;
using uvo::farcrec;
using uvo::fpolyrec;
using uvo::Pt3d;

namespace {

std::string Text(const std::vector<Pt3d>& pts) {
  std::string s;
  for (const Pt3d& p : pts)
    s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
  return s;
}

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

using uvo::meshing::test::FakeProgress;
using uvo::meshing::test::FakePrompt;
using uvo::meshing::test::MakeSizeSource;

std::vector<Pt3d> Points(const farcrec* arc) {
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  return pts;
}

class Redistribution : public ::testing::Test {
 protected:
  void SetUp() override {
    getter = std::make_shared<Getter>();
    meshSetParameterGetter(getter);
    ms::meshSetSizeOptionsGetter([this](uvo::coveragerec*, fpolyrec* p) -> ms::MeshSizeOptions* {
      auto it = getter->sizes.find(p);
      return it == getter->sizes.end() ? nullptr : &it->second;
    });
  }
  void TearDown() override {
    meshSetParameterGetter(nullptr);
    ms::meshSetSizeOptionsGetter(nullptr);
    myiPavingState() = PavingState();
  }

  // A polygon of the coverage with the loop of (arc, reversed) cells, taking
  // side `side` of each arc.
  fpolyrec* Polygon(int id, std::initializer_list<std::pair<farcrec*, int>> loop, int side) {
    auto* poly = new fpolyrec;
    poly->id = id;
    poly->coverage = &cov.cov;
    poly->prev = cov.cov.polygons.last;
    (cov.cov.polygons.last ? cov.cov.polygons.last->next : cov.cov.polygons.first) = poly;
    cov.cov.polygons.last = poly;
    ++cov.cov.polygons.count;
    farcsiderec* first = nullptr;
    farcsiderec* prev = nullptr;
    for (const auto& [arc, reversed] : loop) {
      farcsiderec* cell = &arc->sides[side];
      cell->polygon = poly;
      cell->reversed = static_cast<std::uint8_t>(reversed);
      (prev ? prev->next : first) = cell;
      prev = cell;
    }
    if (prev) prev->next = first;
    poly->outer = first;
    return poly;
  }

  // Two squares side by side sharing the arc x = 4; each outer loop is made
  // of its own three-sided arc and the shared one.
  void TwoSquares() {
    uvo::fpointrec* a = cov.Node(4, 0);
    uvo::fpointrec* b = cov.Node(4, 4);
    shared = cov.Arc(a, {}, b);
    leftArc = cov.Arc(b, {{0, 4}, {0, 0}}, a);
    rightArc = cov.Arc(a, {{8, 0}, {8, 4}}, b);
    left = Polygon(1, {{shared, 0}, {leftArc, 0}}, 0);
    right = Polygon(2, {{shared, 1}, {rightArc, 0}}, 1);
  }
  // A constant size over both squares from a source of its own.
  void SizeSource(fpolyrec* p, double size) {
    SizeSource(p, MakeSizeSource(-2, -2, 10, 6, 1.0, [size](double, double) { return size; }));
  }
  void SizeSource(fpolyrec* p, const uvo::meshing::test::SizeSource& source) {
    sources.push_back(source);
    getter->sizes[p].interpolation.SetSource(source.scatter, source.dataset);
  }

  uvo::meshing::test::TestCoverage cov;
  std::vector<uvo::meshing::test::SizeSource> sources;
  std::shared_ptr<Getter> getter;
  farcrec *shared = nullptr, *leftArc = nullptr, *rightArc = nullptr;
  fpolyrec *left = nullptr, *right = nullptr;
};

TEST_F(Redistribution, WithoutType3PolygonsNoArcIsTouched) {
  TwoSquares();
  getter->polys[left].meshingType = 2;
  getter->polys[right].meshingType = 1;
  const std::string before = Text(Points(shared)) + Text(Points(leftArc)) + Text(Points(rightArc));
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(Text(Points(shared)) + Text(Points(leftArc)) + Text(Points(rightArc)), before);
  EXPECT_EQ(myiArcFlags(shared), 0);
}

TEST_F(Redistribution, MissingSizeSourceFailsBeforeRespacing) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 3;
  SizeSource(left, 1.0);
  FakePrompt prompt;
  kyr::ScopedService<ms::Services, ms::PromptLine> guard(&ms::Services::prompt, prompt);
  const std::string before = Text(Points(shared)) + Text(Points(leftArc));
  EXPECT_FALSE(myiRedistributePolygonArcs(nullptr));  // right has no options
  EXPECT_EQ(Text(Points(shared)) + Text(Points(leftArc)), before);
  ASSERT_FALSE(prompt.texts.empty());
  EXPECT_EQ(prompt.texts.back(), "");  // prompt cleared
}

TEST_F(Redistribution, SharedArcWithType2NeighbourRespacedOnceWithoutAveraging) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 2;
  SizeSource(left, 1.0);
  FakeProgress progress;
  kyr::ScopedService<ms::Services, ms::ProgressService> guard(&ms::Services::progress, progress);
  const std::string rightBefore = Text(Points(rightArc));
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(myiArcFlags(shared), redistDone);
  EXPECT_EQ(myiArcFlags(leftArc), redistDone);
  EXPECT_EQ(myiArcFlags(rightArc), 0);
  EXPECT_EQ(Text(Points(rightArc)), rightBefore);
  EXPECT_EQ(progress.begun, std::vector<std::string>{"Redistributing polygon 1 of 1."});
  EXPECT_EQ(progress.ended, 1);
  // The shared arc, 4 long at size 1 (not averaged with the type 2 side),
  // gets three interior points; the left arc, 12 long, eleven.
  const std::vector<Pt3d> pts = Points(shared);
  ASSERT_EQ(pts.size(), 5u) << Text(pts);
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) EXPECT_NEAR(pts[i].z, 1.0, 1e-9);
  EXPECT_EQ(Points(leftArc).size(), 13u);
}

// A closed arc without vertices cannot get two points: the respacing fails
// and the arc is left waiting.
TEST_F(Redistribution, FailedRespacingStopsWithFalse) {
  uvo::fpointrec* n = cov.Node(0, 0);
  farcrec* loop = cov.Arc(n, {}, n);
  fpolyrec* poly = Polygon(1, {{loop, 0}}, 0);
  getter->polys[poly].meshingType = 3;
  SizeSource(poly, 1.0);
  EXPECT_FALSE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(myiArcFlags(loop), redistWaiting);
}

// An interior feature that ends on the polygon's boundary lies inside it:
// it is respaced with the polygon's sizes like any other interior feature.
TEST_F(Redistribution, InteriorFeatureEndingOnBoundaryIsRespaced) {
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 2;
  SizeSource(left, 1.0);
  farcrec* feature = cov.Arc(cov.Node(0, 2), {{1, 2}}, cov.Node(3, 2));
  farcrec* outside = cov.Arc(cov.Node(-3, 2), {{-2, 2}}, cov.Node(-1, 2));
  EXPECT_TRUE(myiRedistributePolygonArcs(nullptr));
  EXPECT_EQ(myiArcFlags(feature), redistDone);
  EXPECT_EQ(Points(feature).size(), 4u) << Text(Points(feature));  // 3 long at size 1
  EXPECT_EQ(myiArcFlags(outside), 0);
  EXPECT_EQ(Points(outside).size(), 3u);
}

struct NeighbourCase {
  const char* name;
  int neighbourType;
  bool neighbourOptions;
  bool sameScatter;
  bool sameDataset;
  bool averaged;
};

void PrintTo(const NeighbourCase& r, std::ostream* os) { *os << r.name; }

class AveragingNeighbour : public Redistribution,
                           public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(AveragingNeighbour, OnlyType3WithDifferentSources) {
  const NeighbourCase& c = GetParam();
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = c.neighbourType;
  const uvo::meshing::test::SizeSource mine =
      MakeSizeSource(0, 0, 8, 4, 4.0, [](double, double) { return 1.0; });
  SizeSource(left, mine);
  if (c.neighbourOptions) {
    uvo::meshing::test::SizeSource theirs =
        MakeSizeSource(0, 0, 8, 4, 4.0, [](double, double) { return 1.0; });
    if (c.sameScatter) theirs.scatter = mine.scatter;
    if (c.sameDataset) theirs.dataset = mine.dataset;
    SizeSource(right, theirs);
  }
  EXPECT_EQ(myiAveragingNeighbour(left, shared), c.averaged ? right : nullptr);
  EXPECT_EQ(myiAveragingNeighbour(left, leftArc), nullptr);  // no other polygon
  right->id = 0;  // the universal polygon is never averaged in
  EXPECT_EQ(myiAveragingNeighbour(left, shared), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AveragingNeighbour,
    ::testing::Values(NeighbourCase{"DifferentSources", 3, true, false, false, true},
                      NeighbourCase{"Type2", 2, true, false, false, false},
                      NeighbourCase{"NoOptions", 3, false, false, false, false},
                      NeighbourCase{"SameScatter", 3, true, true, false, false},
                      NeighbourCase{"SameDataset", 3, true, false, true, false}),
    [](const ::testing::TestParamInfo<NeighbourCase>& info) {
      return std::string(info.param.name);
    });

// The arc between two polygons paved with different size datasets gets the
// average of the two polygons' own sizes, each clamped to its own polygon's
// limits; the other arcs keep their polygon's size. The point counts follow
// from the respacing: the shared arc is 4 long, the other two 12; a leftover
// of half an element or more becomes an element of its own, a smaller one is
// spread over the elements before it.
struct AveragingCase {
  const char* name;
  double leftMin, leftMax;     // limits of the left polygon; 0, 0 for none
  double rightMin, rightMax;   // limits of the right polygon
  double shared;               // size expected along the shared arc
  double leftSize, rightSize;  // sizes expected along the other arcs
  // Points (nodes and vertices) of the shared, left and right arcs after.
  std::size_t sharedPoints, leftPoints, rightPoints;
};

void PrintTo(const AveragingCase& c, std::ostream* os) { *os << c.name; }

class AveragedSizes : public Redistribution, public ::testing::WithParamInterface<AveragingCase> {};

TEST_P(AveragedSizes, SharedArcAveragesBothPolygonsOwnSizes) {
  const AveragingCase& c = GetParam();
  TwoSquares();
  getter->polys[left].meshingType = 3;
  getter->polys[right].meshingType = 3;
  SizeSource(left, 1.0);
  SizeSource(right, 2.0);
  for (auto [poly, mn, mx] :
       {std::tuple{left, c.leftMin, c.leftMax}, std::tuple{right, c.rightMin, c.rightMax}}) {
    ms::MeshSizeOptions& options = getter->sizes[poly];
    options.limitSizes = mx > 0.0;
    options.minSize = mn;
    options.maxSize = mx;
  }
  ASSERT_TRUE(myiRedistributePolygonArcs(nullptr));
  auto interiorSizes = [](const farcrec* arc) {
    std::vector<double> z;
    const std::vector<Pt3d> pts = Points(arc);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) z.push_back(pts[i].z);
    return z;
  };
  ASSERT_EQ(Points(shared).size(), c.sharedPoints) << Text(Points(shared));
  ASSERT_EQ(Points(leftArc).size(), c.leftPoints) << Text(Points(leftArc));
  ASSERT_EQ(Points(rightArc).size(), c.rightPoints) << Text(Points(rightArc));
  for (double z : interiorSizes(shared)) EXPECT_NEAR(z, c.shared, 1e-9) << Text(Points(shared));
  for (double z : interiorSizes(leftArc)) EXPECT_NEAR(z, c.leftSize, 1e-9);
  for (double z : interiorSizes(rightArc)) EXPECT_NEAR(z, c.rightSize, 1e-9);
  // The straight shared arc is cut into equal elements.
  const std::vector<Pt3d> pts = Points(shared);
  const double element = 4.0 / static_cast<double>(pts.size() - 1);
  for (std::size_t i = 1; i < pts.size(); ++i)
    EXPECT_NEAR(uvo::gmDistance2D(pts[i - 1], pts[i]), element, 1e-9) << Text(pts);
  EXPECT_EQ(myiArcFlags(shared), redistDone);
}

INSTANTIATE_TEST_SUITE_P(Cases, AveragedSizes,
                         // Shared arc: 4 / 1.5 leaves 2/3 (three elements), 4 / 1.35 leaves
                         // 26/27 (three), 4 / 1.7 leaves 6/17 (two). Other arcs: 12 / 1 and 12 / 2
                         // are whole; 12 / 1.7 leaves 1/17 (seven elements), 12 / 1.4 leaves 4/7
                         // (nine).
                         ::testing::Values(AveragingCase{"NoLimits", 0, 0, 0, 0, 1.5, 1.0, 2.0, 4,
                                                         13, 7},
                                           AveragingCase{"NeighbourClampedToItsMaximum", 0, 0, 0.5,
                                                         1.7, 1.35, 1.0, 1.7, 4, 13, 8},
                                           AveragingCase{"PolygonClampedToItsMinimum", 1.4, 3.0, 0,
                                                         0, 1.7, 1.4, 2.0, 3, 10, 7}),
                         [](const ::testing::TestParamInfo<AveragingCase>& info) {
                           return std::string(info.param.name);
                         });

struct CheckCase {
  const char* name;
  std::vector<int> vertexCounts;  // per arc of the polygon
  bool ok;
};

void PrintTo(const CheckCase& r, std::ostream* os) { *os << r.name; }

class CheckPolygons : public Redistribution, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckPolygons, DegeneratePolygonsFail) {
  const CheckCase& c = GetParam();
  std::vector<farcrec*> loopArcs;
  const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  uvo::fpointrec* first = cov.Node(0, 0);
  uvo::fpointrec* prev = first;
  for (std::size_t i = 0; i < c.vertexCounts.size(); ++i) {
    const bool last = i + 1 == c.vertexCounts.size();
    uvo::fpointrec* next = last ? first : cov.Node(corners[i + 1][0], corners[i + 1][1]);
    std::vector<Pt3d> vertices;
    for (int k = 0; k < c.vertexCounts[i]; ++k) vertices.push_back(Pt3d(1.0 + k, 5.0 + i));
    loopArcs.push_back(cov.Arc(prev, vertices, next));
    prev = next;
  }
  fpolyrec* poly = Polygon(1, {}, 0);
  farcsiderec* firstCell = nullptr;
  farcsiderec* prevCell = nullptr;
  for (farcrec* a : loopArcs) {
    farcsiderec* cell = &a->sides[0];
    cell->polygon = poly;
    if (prevCell)
      prevCell->next = cell;
    else
      firstCell = cell;
    prevCell = cell;
  }
  prevCell->next = firstCell;
  poly->outer = firstCell;
  EXPECT_EQ(myiCheckRedistributedPolygons(), c.ok);
  // Each arc's point count is 2 plus the running total of vertices.
  int running = 0;
  for (std::size_t i = 0; i < loopArcs.size(); ++i) {
    running += c.vertexCounts[i];
    EXPECT_EQ(getter->arcs[loopArcs[i]].pointCount, running + 2) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckPolygons,
                         ::testing::Values(CheckCase{"OneArcOneVertex", {1}, false},
                                           CheckCase{"OneArcThreeVertices", {3}, true},
                                           CheckCase{"TwoArcsNoVertex", {0, 0}, false},
                                           CheckCase{"TwoArcsOneVertex", {0, 1}, true},
                                           CheckCase{"ThreeStraightArcs", {0, 0, 0}, true}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- paving out ---------------------------------------------------------------

// Points `step` apart round the corners of a closed ring.
std::vector<Pt3d> Walk(const std::vector<Pt3d>& corners, double step) {
  std::vector<Pt3d> pts;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Pt3d& a = corners[k];
    const Pt3d& b = corners[(k + 1) % corners.size()];
    const int n = std::max(1, static_cast<int>(std::lround(uvo::gmDistance2D(a, b) / step)));
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      pts.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0);
    }
  }
  return pts;
}

// The box of the arc's points: x0, y0, x1, y1.
std::array<double, 4> Box(const farcrec* arc) {
  std::array<double, 4> box = {1e300, 1e300, -1e300, -1e300};
  for (const Pt3d& p : Points(arc)) {
    box[0] = std::min(box[0], p.x);
    box[1] = std::min(box[1], p.y);
    box[2] = std::max(box[2], p.x);
    box[3] = std::max(box[3], p.y);
  }
  return box;
}

// Paving out a square with a hole into a named copy: the outer boundary
// moves out and the hole shrinks; with the originals deleted only the new
// fronts remain, in the copy, which is the working coverage now.
TEST_F(Redistribution, PaveOutOffsetsOuterCounterClockwiseAndHolesClockwise) {
  cov.RingPolygon(1, {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1.0),
                      Walk({{3, 3}, {7, 3}, {7, 7}, {3, 7}}, 1.0)});
  FakeProgress progress;
  kyr::ScopedService<ms::Services, ms::ProgressService> guard(&ms::Services::progress, progress);
  uvo::coveragerec* copy = myiPaveOut(&cov.cov, true, true, true, "Paved");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &cov.cov);
  EXPECT_EQ(copy->GetName(), "Paved");
  EXPECT_EQ(uvo::feActiveCoverage(), copy);
  EXPECT_EQ(cov.Arcs().size(), 2u);  // the original is untouched
  int outside = 0, inside = 0;
  for (farcrec* a = copy->arcs.first; a; a = a->next) {
    const std::array<double, 4> box = Box(a);
    const int f = myiArcFlags(a);
    EXPECT_TRUE(f & (frontOuter | frontInner)) << f;
    EXPECT_FALSE(f & frontPolygonArc) << f;
    if (box[0] < 0 && box[1] < 0 && box[2] > 10 && box[3] > 10) ++outside;
    if (box[0] > 3 && box[1] > 3 && box[2] < 7 && box[3] < 7) ++inside;
  }
  EXPECT_GE(outside, 1);
  EXPECT_GE(inside, 1);
  EXPECT_EQ(progress.begun, std::vector<std::string>{"Offsetting selected feature polygon arcs."});
  EXPECT_EQ(progress.ended, 1);
  uvo::feSetActiveCoverage(&cov.cov);
}

// Where the point lies along the polyline (its arc length from the start);
// -1 when it is on no segment.
double PositionAlong(const std::vector<Pt3d>& line, const Pt3d& p) {
  double walked = 0.0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double len = uvo::gmDistance2D(line[i - 1], line[i]);
    const double from = uvo::gmDistance2D(line[i - 1], p);
    if (std::fabs(from + uvo::gmDistance2D(p, line[i]) - len) < 1e-9) return walked + from;
    walked += len;
  }
  return -1.0;
}

// Paving out the same square with a hole twice, without and with the
// respacing of the new arcs. The outer loop (40 points, run
// counter-clockwise) moves out by a row: a segment point for each of its 40
// segments and two vertex points at each 270-degree corner, one closed arc
// of 48 points. The hole (16 points, run clockwise) shrinks by a row whose
// two segment points next to each corner cross: cut there, it leaves four
// straight pieces from crossing to crossing, each through two segment
// points. Respacing keeps each arc's own segment count and puts its points
// at equal steps along the arc as it was.
TEST_F(Redistribution, PaveOutRespacesEachNewArcWithItsOwnSegmentCount) {
  cov.RingPolygon(1, {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1.0),
                      Walk({{3, 3}, {7, 3}, {7, 7}, {3, 7}}, 1.0)});
  auto arcsOf = [](const uvo::coveragerec* c) {
    std::vector<farcrec*> arcs;
    for (farcrec* a = c->arcs.first; a; a = a->next) arcs.push_back(a);
    return arcs;
  };
  const std::vector<farcrec*> plain = arcsOf(myiPaveOut(&cov.cov, true, true, false, "Plain"));
  const std::vector<farcrec*> respaced = arcsOf(myiPaveOut(&cov.cov, true, true, true, "Respaced"));
  uvo::feSetActiveCoverage(&cov.cov);
  ASSERT_EQ(plain.size(), 5u);
  ASSERT_EQ(respaced.size(), 5u);
  const double h = std::sqrt(3.0) / 2.0;
  int outer = 0, pieces = 0;
  for (std::size_t k = 0; k < plain.size(); ++k) {
    const std::vector<Pt3d> before = Points(plain[k]);
    const std::vector<Pt3d> after = Points(respaced[k]);
    EXPECT_EQ(myiArcFlags(respaced[k]), myiArcFlags(plain[k]));
    ASSERT_EQ(after.size(), before.size()) << Text(after);
    if (myiArcFlags(plain[k]) == frontInner) {
      ++outer;
      EXPECT_EQ(before.size(), 49u) << Text(before);  // the node closes the arc
      EXPECT_EQ(plain[k]->firstNode, plain[k]->lastNode);
    } else {
      ++pieces;
      EXPECT_EQ(myiArcFlags(plain[k]), frontOuter);
      ASSERT_EQ(before.size(), 4u) << Text(before);
      // Crossing, two segment points one apart, crossing: 4 - 2 h long.
      EXPECT_NEAR(uvo::gmDistance2D(before[0], before[1]), 1.5 - h, 1e-9) << Text(before);
      EXPECT_NEAR(uvo::gmDistance2D(before[1], before[2]), 1.0, 1e-9) << Text(before);
    }
    double length = 0.0;
    for (std::size_t i = 1; i < before.size(); ++i)
      length += uvo::gmDistance2D(before[i - 1], before[i]);
    // The ends stay; a closed arc's last point is its first.
    const double step = length / static_cast<double>(before.size() - 1);
    for (std::size_t i = 0; i + 1 < after.size(); ++i)
      EXPECT_NEAR(PositionAlong(before, after[i]), step * static_cast<double>(i), 1e-9)
          << i << Text(after);
    EXPECT_EQ(Text({after.back()}), Text({before.back()}));
  }
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(pieces, 4);
}

TEST_F(Redistribution, PaveOutKeepsOriginalsUnlessAsked) {
  fpolyrec* poly = cov.RingPolygon(1, {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1.0)});
  farcrec* original = poly->outer->arc;
  EXPECT_EQ(myiPaveOut(&cov.cov, false, false, false, ""), &cov.cov);
  const std::vector<farcrec*> arcs = cov.Arcs();
  EXPECT_GE(arcs.size(), 2u);
  EXPECT_EQ(std::count(arcs.begin(), arcs.end(), original), 1);
  EXPECT_EQ(myiArcFlags(original), frontPolygonArc);
}

}  // namespace
