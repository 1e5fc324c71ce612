#include "meshing/feature/PavingFronts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/FeatureTestData.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParamsHook.h"
#include "meshing/feature/PavingDriver.h"
#include "meshing/feature/PavingLoops.h"
#include "meshing/feature/PavingRun.h"
#include "testing/PavingTestSupport.h"

using uvo::Pt3d;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct AngleCase {
  const char* name;
  double degrees;
  int expected;
};

void PrintTo(const AngleCase& r, std::ostream* os) { *os << r.name; }

class PavingAngleClass : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PavingAngleClass, Class) {
  EXPECT_EQ(GetParam().expected, myiAngleClass(GetParam().degrees * kPi / 180.0));
}

INSTANTIATE_TEST_SUITE_P(Angles, PavingAngleClass,
                         ::testing::Values(AngleCase{"Acute", 60, -2}, AngleCase{"Right", 100, -1},
                                           AngleCase{"Straight", 180, 0},
                                           AngleCase{"Reflex", 240, 1},
                                           AngleCase{"ThreeQuarter", 270, 2},
                                           AngleCase{"NearlyFull", 359.9, 3},
                                           AngleCase{"TinyCountsAsFull", 1e-7, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OffsetCase {
  const char* name;
  std::vector<Pt3d> loop;
  std::size_t expected;
};

void PrintTo(const OffsetCase& r, std::ostream* os) { *os << r.name; }

class PavingOffsetRow : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(PavingOffsetRow, PointCount) {
  EXPECT_EQ(GetParam().expected, myiOffsetLoopPoints(GetParam().loop).size());
}

INSTANTIATE_TEST_SUITE_P(
    Loops, PavingOffsetRow,
    ::testing::Values(
        // Exterior angles of 300 degrees: a segment point and two vertex points each.
        OffsetCase{"Triangle", {{0, 0, 0}, {1, 0, 0}, {0.5, 0.8660254, 0}}, 9},
        // Closing copy dropped; 270 degrees: a segment point and two vertex points each.
        OffsetCase{"ClosedSquare", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, 12},
        // Mid-side vertices at 180 degrees add only their segment points.
        OffsetCase{"SquareWithMidpoints",
                   {{0, 0, 0},
                    {1, 0, 0},
                    {2, 0, 0},
                    {2, 1, 0},
                    {2, 2, 0},
                    {1, 2, 0},
                    {0, 2, 0},
                    {0, 1, 0}},
                   16},
        // Interior angles of 60 degrees add nothing.
        OffsetCase{"ClockwiseTriangle", {{0, 0, 0}, {0.5, 0.8660254, 0}, {1, 0, 0}}, 0},
        // Seven segment points; two vertex points at each of the four
        // corners at 270 degrees, none at the spike's foot (about 90
        // degrees) and three at its tip (about 359.4 degrees).
        OffsetCase{
            "Spike",
            {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {2.01, 1, 0}, {2, 3, 0}, {1.99, 1, 0}, {0, 1, 0}},
            18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PavingFronts, OffsetPointsGeometry) {
  const std::vector<Pt3d> tri = {{0, 0, 2}, {1, 0, 4}, {0.5, 0.8660254037844386, 6}};
  const std::vector<Pt3d> row = myiOffsetLoopPoints(tri);
  ASSERT_EQ(9u, row.size());
  // First: the segment point of the closing side (O = vertex 1, F = vertex 2).
  EXPECT_NEAR(0.75 + 0.866025403784 * 0.8660254037844386, row[0].x, 1e-9);
  EXPECT_NEAR(0.4330127018922193 + 0.866025403784 * 0.5, row[0].y, 1e-9);
  EXPECT_DOUBLE_EQ(5.0, row[0].z);
  // Every point of the row lies a row's height outside the triangle.
  for (const Pt3d& p : row) {
    const double r = std::hypot(p.x - 0.5, p.y - 0.2886751345948129);
    EXPECT_GT(r, 0.9) << p.x << " " << p.y;
  }
}

TEST(PavingFronts, DeadFrontOfAThreePointLoop) {
  const std::vector<Pt3d> loop = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 0}};
  EXPECT_TRUE(myiOffsetFrontIsDead(loop, {{1, 1, 0}, {9, 9, 0}, {-1, 5, 0}}));
  EXPECT_FALSE(myiOffsetFrontIsDead(loop, {{1, 1, 0}, {2, 1, 0}, {-1, 5, 0}}));
  EXPECT_FALSE(myiOffsetFrontIsDead(loop, {{9, 9, 0}, {9, 8, 0}}));  // not three points
}

struct RespaceCase {
  const char* name;
  double length;  // in element sizes of 1
  std::size_t points;
  double spacing;
};

void PrintTo(const RespaceCase& r, std::ostream* os) { *os << r.name; }

class PavingRespace : public ::testing::TestWithParam<RespaceCase> {};

TEST_P(PavingRespace, ConstantSize) {
  const RespaceCase& c = GetParam();
  const double s = 2.5;
  const std::vector<Pt3d> line = {{0, 0, s}, {c.length * s * 0.3, 0, s}, {c.length * s, 0, s}};
  std::vector<Pt3d> out;
  ASSERT_TRUE(myiRespacePolyline(line, false, out));
  ASSERT_EQ(c.points, out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_NEAR((i + 1) * c.spacing * s, out[i].x, 1e-9) << i;
    EXPECT_DOUBLE_EQ(0.0, out[i].y);
    EXPECT_NEAR(s, out[i].z, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, PavingRespace,
                         ::testing::Values(RespaceCase{"Exact", 10.0, 9, 1.0},
                                           RespaceCase{"ShortTailAbsorbed", 10.4, 9, 1.04},
                                           RespaceCase{"LongTailIsAnElement", 10.6, 10, 10.6 / 11},
                                           RespaceCase{"ShorterThanOneSize", 0.4, 0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PavingFronts, RespacingFollowsGradedSizes) {
  const std::vector<Pt3d> line = {{0, 0, 1.0}, {20, 0, 3.0}};
  std::vector<Pt3d> out;
  ASSERT_TRUE(myiRespacePolyline(line, false, out));
  ASSERT_GT(out.size(), 3u);
  double prev = 0.0, prevGap = 0.0;
  for (const Pt3d& p : out) {
    const double gap = p.x - prev;
    EXPECT_GT(gap, prevGap);
    EXPECT_NEAR(1.0 + 2.0 * p.x / 20.0, p.z, 0.01);  // the last elements are scaled to fit
    prevGap = gap;
    prev = p.x;
  }
}

TEST(PavingFronts, ShortClosedArcTakesThirds) {
  const std::vector<Pt3d> ring = {{0, 0, 10}, {1, 0, 10},   {1, 1, 10},
                                  {0, 1, 10}, {0, 0.5, 10}, {0, 0, 10}};
  std::vector<Pt3d> out;
  ASSERT_TRUE(myiRespacePolyline(ring, true, out));
  ASSERT_EQ(2u, out.size());
  EXPECT_EQ(ring[2].x, out[0].x);
  EXPECT_EQ(ring[2].y, out[0].y);
  EXPECT_EQ(ring[4].x, out[1].x);
  EXPECT_EQ(ring[4].y, out[1].y);
  EXPECT_FALSE(myiRespacePolyline({ring[0], ring[1]}, true, out));
}

TEST(PavingFronts, NextArcAtNodeRules) {
  uvo::test::FeatureData data;
  fpointnoderec centreNode;
  uvo::fpointrec* centre = data.Point(0, 0);
  centre->node = &centreNode;
  uvo::farcrec* current = data.Arc(data.Point(-3, 0), {{-1, 0, 0}}, nullptr);
  uvo::farcrec* east = data.Arc(centre, {}, data.Point(1, 0.1));
  uvo::farcrec* north = data.Arc(data.Point(0, 1), {}, nullptr);
  uvo::farcrec* south = data.Arc(centre, {{0, -1, 0}}, data.Point(0, -2));
  uvo::farcrec* old = data.Arc(centre, {}, data.Point(-1, -0.1));
  uvo::feAttachArcToNode(centre, current, 1);
  uvo::feAttachArcToNode(centre, east, 0);
  uvo::feAttachArcToNode(centre, north, 1);
  uvo::feAttachArcToNode(centre, south, 0);
  uvo::feAttachArcToNode(centre, old, 0);
  for (uvo::farcrec* a : {current, east, north, south}) myiSetArcFlags(a, frontNew | frontOuter);
  myiSetArcFlags(old, frontOuter);

  struct Case {
    int rule;
    uvo::farcrec* arc;
    int end;
  };
  for (const Case& c : {Case{0, east, 1}, Case{1, south, 1}, Case{2, north, 0}}) {
    uvo::farcrec* next = nullptr;
    int end = -2;
    myiNextArcAtNode(current, 1, next, end, c.rule);
    EXPECT_EQ(c.arc, next) << "rule " << c.rule;
    EXPECT_EQ(c.end, end) << "rule " << c.rule;
  }
  // Without the new bit no arc continues the front.
  for (uvo::farcrec* a : {current, east, north, south}) myiSetArcFlags(a, frontOuter);
  uvo::farcrec* next = east;
  int end = 0;
  myiNextArcAtNode(current, 1, next, end, 0);
  EXPECT_EQ(nullptr, next);
  EXPECT_EQ(-1, end);
}

// Dead arcs and the user's own arcs never continue a front, whatever bits
// they carry: only the north arc is left to take.
TEST(PavingFronts, NextArcAtNodeSkipsDeadAndUserArcs) {
  uvo::test::FeatureData data;
  fpointnoderec centreNode;
  uvo::fpointrec* centre = data.Point(0, 0);
  centre->node = &centreNode;
  uvo::farcrec* current = data.Arc(data.Point(-3, 0), {{-1, 0, 0}}, nullptr);
  uvo::farcrec* east = data.Arc(centre, {}, data.Point(1, 0.1));
  uvo::farcrec* north = data.Arc(data.Point(0, 1), {}, nullptr);
  uvo::farcrec* south = data.Arc(centre, {{0, -1, 0}}, data.Point(0, -2));
  int id = 0;
  for (uvo::farcrec* a : {current, east, north, south}) a->id = ++id;  // user arcs go by id
  uvo::feAttachArcToNode(centre, current, 1);
  uvo::feAttachArcToNode(centre, east, 0);
  uvo::feAttachArcToNode(centre, north, 1);
  uvo::feAttachArcToNode(centre, south, 0);
  for (uvo::farcrec* a : {current, north, south}) myiSetArcFlags(a, frontNew | frontOuter);
  myiSetArcFlags(east, frontNew | frontOuter | frontDead);
  myiRememberUserArcs(myiPavingRun(), {south});
  for (int rule : {0, 1, 2}) {
    uvo::farcrec* next = nullptr;
    int end = -2;
    myiNextArcAtNode(current, 1, next, end, rule);
    EXPECT_EQ(north, next) << "rule " << rule;
  }
  myiForgetUserArcs(myiPavingRun());
}

// Size options with limits: the neighbour's own, one record for every
// other polygon.
class LimitedSizes : public uvo::meshing::SizeOptionsSource {
 public:
  uvo::meshing::MeshSizeOptions options;
  uvo::meshing::MeshSizeOptions neighbourOptions;
  const uvo::fpolyrec* neighbour = nullptr;
  uvo::meshing::MeshSizeOptions* Options(uvo::coveragerec*, uvo::fpolyrec* polygon) override {
    return polygon && polygon == neighbour ? &neighbourOptions : &options;
  }
};

TEST(PavingFronts, RedistributeArcWritesRespacedVertices) {
  uvo::meshing::test::TestCoverage cov;
  uvo::farcrec* arc = cov.Arc(cov.Node(0, 0, 1), {{5, 0, 1}}, cov.Node(10, 0, 1));
  uvo::fpolyrec polygon;
  PavingState saved = myiPavingState();
  PavingState& st = myiPavingState();
  st = PavingState();
  st.meshingType = 3;
  st.minSize = 0.5;
  st.maxSize = 10.0;
  st.sizeInterpolator = [](double, double, double& v) {
    v = 1.0;
    return true;
  };
  LimitedSizes sizes;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::SizeOptionsSource> guard(
      &uvo::meshing::Services::sizeOptions, sizes);
  // Sizes of 1 from the size field; the polygon's limits clamp them to 2.
  sizes.options.limitSizes = true;
  sizes.options.minSize = 2.0;
  sizes.options.maxSize = 4.0;
  ASSERT_TRUE(myiRedistributeArc(arc, &polygon, nullptr, nullptr));
  std::vector<Pt3d> written;
  uvo::feGetArcPoints(arc, written);
  ASSERT_EQ(6u, written.size());  // the two nodes and four vertices
  EXPECT_NEAR(2.0, written[1].x, 1e-9);
  EXPECT_NEAR(2.0, written[1].z, 1e-9);
  // Without limits the size field's 1 holds.
  sizes.options.limitSizes = false;
  ASSERT_TRUE(myiRedistributeArc(arc, &polygon, nullptr, nullptr));
  uvo::feGetArcPoints(arc, written);
  EXPECT_EQ(11u, written.size());

  // With a neighbour, each side's sizes are clamped to its own limits (2 on
  // this side, 3 on the neighbour's) and averaged: 2.5, four elements.
  uvo::fpolyrec neighbour;
  sizes.neighbour = &neighbour;
  sizes.options.limitSizes = true;
  sizes.neighbourOptions.limitSizes = true;
  sizes.neighbourOptions.minSize = 3.0;
  sizes.neighbourOptions.maxSize = 5.0;
  ASSERT_TRUE(myiRedistributeArc(arc, &polygon, &neighbour, nullptr));
  uvo::feGetArcPoints(arc, written);
  ASSERT_EQ(5u, written.size());
  for (std::size_t i = 1; i + 1 < written.size(); ++i) {
    EXPECT_NEAR(2.5 * static_cast<double>(i), written[i].x, 1e-9) << i;
    EXPECT_NEAR(2.5, written[i].z, 1e-9) << i;
  }
  st = saved;
}

// The respacing that cannot be done answers false and leaves the arc as it
// was: no arc, and a closed arc whose only points are its node (fewer than
// three sizing points, so not even the points at one and two thirds).
TEST(PavingFronts, RedistributeArcThatCannotBeRespaced) {
  uvo::meshing::test::TestCoverage cov;
  uvo::fpointrec* node = cov.Node(0, 0, 1);
  uvo::farcrec* loop = cov.Arc(node, {}, node);
  uvo::fpolyrec polygon;
  PavingState saved = myiPavingState();
  PavingState& st = myiPavingState();
  st = PavingState();
  st.meshingType = 3;
  st.minSize = 0.5;
  st.maxSize = 10.0;
  st.sizeInterpolator = [](double, double, double& v) {
    v = 1.0;
    return true;
  };
  EXPECT_FALSE(myiRedistributeArc(nullptr, &polygon, nullptr, nullptr));
  EXPECT_FALSE(myiRedistributeArc(loop, &polygon, nullptr, nullptr));
  EXPECT_EQ(loop->vertices, nullptr);
  EXPECT_EQ(loop->firstNode, node);
  EXPECT_EQ(loop->lastNode, node);
  st = saved;
}

// ---- front steps over a real working coverage -----------------------------

// Square ring, first point not repeated, `perSide` points a side.
std::vector<Pt3d> Ring(double x0, double y0, double side, int perSide, bool clockwise) {
  std::vector<Pt3d> ring;
  const double c[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < perSide; ++i) {
      const double t = static_cast<double>(i) / perSide;
      ring.emplace_back(x0 + side * (c[k][0] + t * (c[(k + 1) % 4][0] - c[k][0])),
                        y0 + side * (c[k][1] + t * (c[(k + 1) % 4][1] - c[k][1])), 0.0);
    }
  }
  if (!clockwise) std::reverse(ring.begin() + 1, ring.end());
  return ring;
}

class PavingFrontCoverage : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    uvo::feSetActiveCoverage(&m_cov);
  }
  void TearDown() override {
    Reset();
    uvo::feSetActiveCoverage(nullptr);
  }
  static void Reset() { uvo::meshing::test::ResetPavingState(); }
  // A closed arc through the ring's points with the given flags.
  uvo::farcrec* RingArc(const std::vector<Pt3d>& ring, int flags) {
    uvo::fpointrec* node = nullptr;
    uvo::feNewFeaturePointRef(&m_cov, node, 'n', ring.front());
    uvo::farcrec* arc = uvo::feNewFeatureArc(&m_cov, node, node);
    fvertexrec* last = nullptr;
    for (std::size_t i = 1; i < ring.size(); ++i) uvo::feInsertVertex(&m_cov, arc, last, ring[i]);
    myiSetArcFlags(arc, flags);
    return arc;
  }
  std::vector<uvo::farcrec*> Arcs() {
    std::vector<uvo::farcrec*> arcs;
    for (uvo::farcrec* a = m_cov.arcs.first; a; a = a->next) arcs.push_back(a);
    return arcs;
  }
  uvo::coveragerec m_cov;
};

// The arcs of the outer front chained into one polyline.
std::vector<Pt3d> OuterChain(const std::vector<uvo::farcrec*>& arcs) {
  std::vector<Pt3d> pts;
  std::vector<uvo::farcrec*> left;
  for (uvo::farcrec* a : arcs)
    if (myiArcFlags(a) & frontOuter) left.push_back(a);
  while (!left.empty()) {
    auto next = left.begin();
    if (!pts.empty()) {
      next = std::find_if(left.begin(), left.end(), [&pts](uvo::farcrec* a) {
        std::vector<Pt3d> ap;
        uvo::feGetArcPoints(a, ap);
        return uvo::gmDistance2D(ap.front(), pts.back()) < 1e-9 ||
               uvo::gmDistance2D(ap.back(), pts.back()) < 1e-9;
      });
      if (next == left.end()) break;
    }
    myiGetArcPts(*next, pts);
    left.erase(next);
  }
  return left.empty() ? pts : std::vector<Pt3d>();
}

TEST_F(PavingFrontCoverage, OffsetSquareMakesOneOuterFrontInside) {
  const std::vector<Pt3d> loop = Ring(0, 0, 8, 4, true);
  RingArc(loop, frontDead | frontPolygonArc);
  ASSERT_TRUE(myiOffsetLoop(loop, frontOuter));
  // One segment point per side of the sixteen, at the height of an
  // equilateral triangle inside. At each corner the points of the two sides
  // pass each other; the row is cut where they cross and the small loop
  // beyond is dropped: the front is a clockwise square of eight segment
  // points and the four crossings.
  const std::vector<Pt3d> pts = OuterChain(Arcs());
  ASSERT_EQ(13u, pts.size());
  EXPECT_LT(uvo::gmDistance2D(pts.front(), pts.back()), 1e-9);
  EXPECT_LT(uvo::gmPolygonArea(pts.data(), pts.size() - 1), 0.0);
  for (const Pt3d& p : pts) {
    const double inset = std::min({p.x, p.y, 8.0 - p.x, 8.0 - p.y});
    EXPECT_NEAR(std::sqrt(3.0), inset, 1e-9) << p.x << ' ' << p.y;
  }
}

TEST_F(PavingFrontCoverage, LoopWithTooFewRowPointsLeavesNothing) {
  // Right-angled corners only: the row has no points.
  EXPECT_FALSE(myiOffsetLoop(Ring(0, 0, 4, 1, true), frontOuter));
  EXPECT_TRUE(Arcs().empty());
  // One mid-side point: two segment points, a front too short to keep; it
  // goes with its node and vertex.
  EXPECT_FALSE(myiOffsetLoop({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {2, 0, 0}}, frontOuter));
  EXPECT_TRUE(Arcs().empty());
  EXPECT_EQ(0, m_cov.nodes.count);
}

TEST_F(PavingFrontCoverage, CrossingFrontsAreSplitAtSharedNodes) {
  // The new outer front crosses an older inner front twice: the cleaning
  // cuts both there, the pieces keep their sides, and the new front's two
  // pieces still close a clockwise loop, so both are kept.
  RingArc(Ring(3, 1, 2, 2, false), frontInner);
  const std::vector<Pt3d> loop = Ring(0, 0, 8, 4, true);
  ASSERT_TRUE(myiOffsetLoop(loop, frontOuter));
  std::vector<uvo::farcrec*> inner, outer;
  for (uvo::farcrec* a : Arcs()) {
    if (myiArcFlags(a) & frontInner) inner.push_back(a);
    if (myiArcFlags(a) & frontOuter) outer.push_back(a);
  }
  // The older front keeps its own node as well. The new front is also cut
  // at its four corner crossings (see above), which are left between two of
  // its pieces; where it crosses the older front four arcs meet.
  ASSERT_EQ(3u, inner.size());
  ASSERT_EQ(6u, outer.size());
  int shared = 0;
  for (uvo::farcrec* a : outer) {
    for (uvo::fpointrec* node : {a->firstNode, a->lastNode}) {
      int arcs = 0;
      for (const farclinkrec* l = node->node->arcs; l; l = l->next) ++arcs;
      EXPECT_TRUE(arcs == 2 || arcs == 4) << node->x << ' ' << node->y;
      EXPECT_NEAR(std::sqrt(3.0), std::min(node->y, 8.0 - node->y), 1e-9);
      if (arcs == 4) ++shared;
    }
  }
  EXPECT_EQ(4, shared);  // two crossings, each an end of two outer pieces
  EXPECT_EQ(13u, OuterChain(Arcs()).size());
}

// While a polygon is paved, a row point that would lie outside it is left
// out: here the row around a hole 3 apart is 2.6 high and reaches past the
// polygon's near sides, while the far sides have room for it.
TEST_F(PavingFrontCoverage, RowPointsOutsideThePavedPolygonAreLeftOut) {
  const std::vector<Pt3d> hole = Ring(1, 1, 6, 2, false);
  const std::vector<Pt3d> outer = Ring(0, 0, 12, 4, true);
  auto inside = [&](const Pt3d& p) {
    return uvo::gmPointInPolygon(outer.data(), outer.size(), p.x, p.y, 1e-9) == 1 &&
           uvo::gmPointInPolygon(hole.data(), hole.size(), p.x, p.y, 1e-9) == -1;
  };
  const std::vector<Pt3d> row = myiOffsetLoopPoints(hole);
  const auto kept = std::count_if(row.begin(), row.end(), inside);
  ASSERT_GT(kept, 3);
  ASSERT_LT(kept, static_cast<long>(row.size()));

  PavingRun& run = myiPavingRun();
  run.polygonLoops = {outer, hole};
  const bool made = myiOffsetLoop(run, hole, frontInner);
  run.polygonLoops.clear();
  EXPECT_TRUE(made);
  std::size_t points = 0;
  for (uvo::farcrec* a : Arcs()) {
    std::vector<Pt3d> pts;
    uvo::feGetArcPoints(a, pts);
    for (const Pt3d& p : pts) EXPECT_TRUE(inside(p)) << p.x << ' ' << p.y;
    points += pts.size();
  }
  EXPECT_GT(points, 0u);
}

TEST_F(PavingFrontCoverage, ClassifyDropsCounterClockwiseOuterLoop) {
  uvo::farcrec* kept = RingArc(Ring(0, 0, 2, 2, true), frontOuter);
  uvo::farcrec* dropped = RingArc(Ring(10, 0, 2, 2, false), frontOuter);
  (void)dropped;
  EXPECT_TRUE(myiClassifyFrontLoops());
  const std::vector<uvo::farcrec*> arcs = Arcs();
  ASSERT_EQ(1u, arcs.size());
  EXPECT_EQ(kept, arcs[0]);
  EXPECT_TRUE(myiArcFlags(kept) & frontKeep);
}

TEST_F(PavingFrontCoverage, RespacedVerticesReplaceTheArcs) {
  uvo::fpointrec* a = nullptr;
  uvo::fpointrec* b = nullptr;
  uvo::feNewFeaturePointRef(&m_cov, a, 'n', Pt3d(0, 0, 0));
  uvo::feNewFeaturePointRef(&m_cov, b, 'n', Pt3d(10, 0, 0));
  uvo::farcrec* arc = uvo::feNewFeatureArc(&m_cov, a, b);
  fvertexrec* last = nullptr;
  uvo::feInsertVertex(&m_cov, arc, last, Pt3d(5, 0, 0));
  // Sizes of 1 everywhere from the paving's size field.
  PavingState saved = myiPavingState();
  myiPavingState().meshingType = 3;
  myiPavingState().minSize = 0.5;
  myiPavingState().maxSize = 2.0;
  myiPavingState().sizeInterpolator = [](double, double, double& v) {
    v = 1.0;
    return true;
  };
  ASSERT_TRUE(myiRedistributeArc(arc, nullptr, nullptr, nullptr));
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  ASSERT_EQ(11u, pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(static_cast<double>(i), pts[i].x, 1e-9);
  myiPavingState() = saved;
}

}  // namespace
