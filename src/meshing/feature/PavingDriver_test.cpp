#include "meshing/feature/PavingDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/MeshRecords.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"

using uvo::farcrec;
using uvo::fpointrec;
using uvo::Pt3d;

namespace {

// A working coverage of nodes and arcs linked as the feature geometry links
// them, installed as the paving's coverage for the test's lifetime.
class PavingCoverage {
 public:
  PavingCoverage() {
    myiPavingHooks().coverageArcs = [this] { return arcs; };
    myiPavingHooks().coveragePoints = [this] { return points; };
    myiPavingDriverHooks() = PavingDriverHooks();
    myiPavingDriverHooks().escapePressed = [] { return false; };
    // As in the feature geometry, a node left without arcs goes with the arc.
    myiPavingDriverHooks().deleteArc = [this](farcrec* a) {
      arcs.erase(std::remove(arcs.begin(), arcs.end(), a), arcs.end());
      for (fpointrec* n : {a->firstNode, a->lastNode}) {
        const bool used = std::any_of(arcs.begin(), arcs.end(), [n](const farcrec* o) {
          return o->firstNode == n || o->lastNode == n;
        });
        if (!used) points.erase(std::remove(points.begin(), points.end(), n), points.end());
      }
    };
  }
  ~PavingCoverage() {
    myiPavingHooks() = PavingHooks();
    myiPavingDriverHooks() = PavingDriverHooks();
    myiClearArcFlags();
    myiClearTouchedNodes();
    myiFreeDensityPolys(true);
  }

  fpointrec* Node(double x, double y) {
    fpointrec* p = data.Point(x, y);
    p->node = &nodeParts.emplace_back();
    points.push_back(p);
    return p;
  }
  farcrec* Arc(fpointrec* a, const std::vector<Pt3d>& vertices, fpointrec* b, int flags) {
    farcrec* arc = data.Arc(a, vertices, b);
    uvo::feAttachArcToNode(a, arc, 0);
    uvo::feAttachArcToNode(b, arc, 1);
    myiSetArcFlags(arc, flags);
    arcs.push_back(arc);
    return arc;
  }
  // A closed one-arc ring through the points, its node at the first.
  farcrec* Ring(const std::vector<Pt3d>& ring, int flags) {
    fpointrec* n = Node(ring[0].x, ring[0].y);
    return Arc(n, std::vector<Pt3d>(ring.begin() + 1, ring.end()), n, flags);
  }
  std::vector<farcrec*> Live() { return arcs; }

  uvo::test::FeatureData data;
  std::deque<fpointnoderec> nodeParts;
  std::vector<farcrec*> arcs;
  std::vector<fpointrec*> points;
};

std::vector<Pt3d> Square(double lo, double hi, bool ccw) {
  std::vector<Pt3d> s = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
  if (!ccw) std::reverse(s.begin(), s.end());
  return s;
}

std::string Text(const std::vector<Pt3d>& pts) {
  std::string s;
  for (const Pt3d& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// ---- chains of arc points ----------------------------------------------------

struct ChainCase {
  const char* name;
  std::vector<Pt3d> arc;
};

class JoinChain : public testing::TestWithParam<ChainCase> {};

// The chain holds (1,0)-(2,0); every case must extend it to the same
// continuous polyline with the shared point once.
TEST_P(JoinChain, SharedPointStoredOnce) {
  std::vector<Pt3d> chain = {{1, 0}, {2, 0}};
  myiJoinChainPts(GetParam().arc, chain);
  ASSERT_EQ(chain.size(), 4u) << Text(chain);
  const bool prepended = chain.front().x == 0.0 || chain.back().x == 2.0;
  std::vector<Pt3d> expected = prepended ? std::vector<Pt3d>{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}
                                         : std::vector<Pt3d>{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(chain[i].x, expected[i].x) << Text(chain);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, JoinChain,
    testing::Values(ChainCase{"AppendForward", {{2, 0}, {3, 0}, {4, 0}}},
                    ChainCase{"PrependForward", {{-1, 0}, {0, 0}, {1, 0}}},
                    ChainCase{"AppendBackward", {{4, 0}, {3, 0}, {2, 0}}},
                    ChainCase{"PrependBackward", {{1, 0}, {0, 0}, {-1, 0}}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(PavingDriver, GetArcPtsOnArcsMetInReverse) {
  uvo::test::FeatureData data;
  fpointrec* a = data.Point(0, 0);
  fpointrec* b = data.Point(1, 0);
  fpointrec* c = data.Point(2, 0);
  farcrec* first = data.Arc(b, {{1.5, 0.5}}, c);
  farcrec* second = data.Arc(b, {{0.5, 0.5}}, a);  // runs away from the chain's start
  std::vector<Pt3d> pts;
  myiGetArcPts(first, pts);
  myiGetArcPts(second, pts);
  ASSERT_EQ(pts.size(), 5u) << Text(pts);
  const double xs[] = {0, 0.5, 1, 1.5, 2};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(pts[i].x, xs[i]) << Text(pts);
}

// ---- sizing polylines -------------------------------------------------------

TEST(PavingDriver, AverageSameVerticesAveragesSizes) {
  std::vector<Pt3d> a = {{0, 0, 1}, {1, 0, 2}, {3, 0, 4}};
  const std::vector<Pt3d> b = {{0, 0, 3}, {1.00001, 0, 4}, {3, 0, 8}};
  ASSERT_TRUE(myiAveragePavingWeightArrays(a, b, 0.001));
  ASSERT_EQ(a.size(), 3u) << Text(a);
  const double x[] = {0, 1, 3}, z[] = {2, 3, 6};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(a[i].x, x[i]);
    EXPECT_DOUBLE_EQ(a[i].z, z[i]);
  }
}

TEST(PavingDriver, AverageInterleavesVerticesWithInterpolatedSizes) {
  std::vector<Pt3d> a = {{0, 0, 2}, {4, 0, 2}};
  const std::vector<Pt3d> b = {{0, 0, 0}, {1, 0, 4}, {4, 0, 10}};
  ASSERT_TRUE(myiAveragePavingWeightArrays(a, b, 1e-6));
  ASSERT_EQ(a.size(), 3u) << Text(a);
  EXPECT_DOUBLE_EQ(a[0].z, 1.0);
  EXPECT_DOUBLE_EQ(a[1].x, 1.0);
  EXPECT_DOUBLE_EQ(a[1].z, 3.0);  // (4 + 2) / 2
  EXPECT_DOUBLE_EQ(a[2].x, 4.0);
  EXPECT_DOUBLE_EQ(a[2].z, 6.0);

  std::vector<Pt3d> one = {{0, 0, 1}};
  EXPECT_FALSE(myiAveragePavingWeightArrays(one, b, 1e-6));
  EXPECT_EQ(one.size(), 1u);
}

TEST(PavingDriver, ArcSizingPolylineClampsToSizeRange) {
  PavingState saved = myiPavingState();
  myiPavingState() = PavingState();
  myiPavingState().meshingType = 2;
  myiPavingState().minSize = 1.5;
  myiPavingState().maxSize = 1.5;
  uvo::test::FeatureData data;
  farcrec* arc = data.Arc(data.Point(0, 0), {{1, 0}}, data.Point(2, 0));
  const std::vector<Pt3d> pts = myiArcSizingPolyline(arc);
  ASSERT_EQ(pts.size(), 3u);
  for (const Pt3d& p : pts) EXPECT_DOUBLE_EQ(p.z, 1.5);
  EXPECT_DOUBLE_EQ(pts[2].x, 2.0);
  myiPavingState() = saved;
}

// ---- sliver --------------------------------------------------------------------

TEST(PavingDriver, SliverAroundTwoPointFeature) {
  const std::vector<Pt3d> loop = myiSliverAroundPolyline({{0, 0}, {2, 0}}, 0.1);
  ASSERT_EQ(loop.size(), 3u);
  EXPECT_NEAR(loop[0].x, 0.0, 1e-12);
  EXPECT_NEAR(loop[0].y, 0.1, 1e-12);
  EXPECT_EQ(loop[1].x, 2.0);
  EXPECT_NEAR(loop[2].y, -0.1, 1e-12);
  EXPECT_TRUE(myiSliverAroundPolyline({{1, 1}}, 0.1).empty());
}

TEST(PavingDriver, SliverAroundLongFeatureEnclosesIt) {
  const std::vector<Pt3d> feature = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
  const std::vector<Pt3d> loop = myiSliverAroundPolyline(feature, 0.05);
  ASSERT_EQ(loop.size(), 2 * feature.size() - 2);
  EXPECT_EQ(loop[0].x, 0.0);
  EXPECT_EQ(loop[3].x, 3.0);
  for (std::size_t i : {1u, 2u, 4u, 5u}) {
    const Pt3d& f = feature[i < 3 ? i : 6 - i];
    EXPECT_NEAR(uvo::gmDistance2D(loop[i], f), 0.05, 1e-12) << i;
  }
  // Offsets go left of the feature first, so the loop runs clockwise.
  EXPECT_LT(uvo::gmPolygonArea(loop.data(), loop.size()), 0.0);
}

// ---- density polygons ------------------------------------------------------

TEST(PavingDriver, DensityPolyFromPavingLoopsIsReversedAndOpen) {
  PavingCoverage cov;
  myiFreePavingPolys();
  const std::vector<Pt3d> outer = Square(0, 10, false), hole = Square(4, 6, true);
  ASSERT_NE(myiNewPoly(4, outer.data(), false), nullptr);
  ASSERT_NE(myiNewPoly(4, hole.data(), false), nullptr);
  ASSERT_TRUE(myiBuildDensityPolys(cov.data.Polygon(1)));
  ASSERT_EQ(myiDensityPolys().size(), 1u);
  const DensityPoly& dp = myiDensityPolys()[0];
  ASSERT_EQ(dp.outer.size(), 4u);
  ASSERT_EQ(dp.inner.size(), 1u);
  EXPECT_GT(uvo::gmPolygonArea(dp.outer.data(), 4), 0.0);
  EXPECT_LT(uvo::gmPolygonArea(dp.inner[0].data(), 4), 0.0);
  EXPECT_TRUE(myiFreeDensityPolys(true));
  EXPECT_TRUE(myiDensityPolys().empty());
  myiFreePavingPolys();
}

TEST(PavingDriver, DensityPolysFromFrontsDropStrayInnerChains) {
  PavingCoverage cov;
  farcrec* outerA = cov.Ring(Square(0, 10, false), frontOuter);
  farcrec* inner = cov.Ring(Square(4, 6, true), frontInner);
  cov.Ring(Square(20, 22, true), frontInner);  // in no outer front
  ASSERT_TRUE(myiBuildDensityPolys(nullptr));
  ASSERT_EQ(myiDensityPolys().size(), 1u);
  EXPECT_EQ(myiDensityPolys()[0].outer.size(), 4u);
  ASSERT_EQ(myiDensityPolys()[0].inner.size(), 1u);
  EXPECT_EQ(myiDensityPolys()[0].inner[0][0].x, 4.0);
  // Every live arc is frozen afterwards.
  EXPECT_EQ(myiArcFlags(outerA), frontPolygonArc);
  EXPECT_EQ(myiArcFlags(inner), frontPolygonArc);
}

TEST(PavingDriver, InnerChainGoesToInnermostOuterLoop) {
  PavingCoverage cov;
  cov.Ring(Square(0, 100, false), frontOuter);
  cov.Ring(Square(10, 50, false), frontOuter);
  cov.Ring(Square(20, 30, true), frontInner);
  ASSERT_TRUE(myiBuildDensityPolys(nullptr));
  ASSERT_EQ(myiDensityPolys().size(), 2u);
  EXPECT_TRUE(myiDensityPolys()[0].inner.empty());
  EXPECT_EQ(myiDensityPolys()[1].inner.size(), 1u);
}

// ---- bookkeeping -----------------------------------------------------------

TEST(PavingDriver, OuterBookkeepingKeepsClockwiseLoopsOnly) {
  PavingCoverage cov;
  farcrec* cw = cov.Ring(Square(0, 4, false), frontOuter | frontNew);
  farcrec* ccw = cov.Ring(Square(10, 14, true), frontOuter | frontNew);
  // An open piece made of two arcs closing a clockwise loop.
  fpointrec* a = cov.Node(20, 0);
  fpointrec* b = cov.Node(24, 4);
  farcrec* p1 = cov.Arc(a, {{20, 4}}, b, frontOuter | frontNew);
  farcrec* p2 = cov.Arc(b, {{24, 0}}, a, frontOuter | frontNew);
  EXPECT_EQ(myiFrontBookkeeping(frontOuter), 3);
  const std::vector<farcrec*> live = cov.Live();
  EXPECT_EQ(std::count(live.begin(), live.end(), ccw), 0);
  EXPECT_EQ(myiArcFlags(cw), frontOuter);
  EXPECT_EQ(myiArcFlags(p1), frontOuter);
  EXPECT_EQ(myiArcFlags(p2), frontOuter);
  EXPECT_EQ(myiFrontBookkeeping(frontOuter), 0);  // nothing new left
}

TEST(PavingDriver, InnerBookkeepingDropsSmallerPositiveLoopsOfAGroup) {
  PavingCoverage cov;
  // Two counter-clockwise loops sharing node n, and a clockwise one apart.
  fpointrec* n = cov.Node(0, 0);
  farcrec* big = cov.Arc(n, {{10, 0}, {10, 10}, {0, 10}}, n, frontInner | frontNew);
  farcrec* small = cov.Arc(n, {{-2, 0}, {-2, -2}, {0, -2}}, n, frontInner | frontNew);
  // -2,0 -> -2,-2 -> 0,-2 around (0,0) is counter-clockwise as well.
  farcrec* cw = cov.Ring(Square(20, 22, false), frontInner | frontNew);
  myiFrontBookkeeping(frontInner);
  const std::vector<farcrec*> live = cov.Live();
  EXPECT_EQ(std::count(live.begin(), live.end(), small), 0);
  EXPECT_EQ(myiArcFlags(big), frontInner);
  EXPECT_EQ(myiArcFlags(cw), 0x208);
}

TEST(PavingDriver, NestingDropsOuterFrontInsideHoleFront) {
  PavingCoverage cov;
  farcrec* outer = cov.Ring(Square(0, 10, false), frontOuter);
  farcrec* strayOuter = cov.Ring(Square(4.5, 5.5, false), frontOuter);
  farcrec* hole = cov.Ring(Square(4, 6, true), frontInner);
  farcrec* strayInner = cov.Ring(Square(20, 22, true), frontInner);
  myiClassifyFrontNesting();
  const std::vector<farcrec*> live = cov.Live();
  EXPECT_EQ(std::count(live.begin(), live.end(), strayOuter), 0);
  EXPECT_EQ(std::count(live.begin(), live.end(), strayInner), 0);
  EXPECT_EQ(myiArcFlags(outer), frontOuter);
  EXPECT_EQ(myiArcFlags(hole), frontInner);
}

TEST(PavingDriver, JoinAtTouchedNodesSharesOuterFlag) {
  PavingCoverage cov;
  std::vector<fpointrec*> relinked;
  myiPavingDriverHooks().relinkNodeArcs = [&](fpointrec* n) { relinked.push_back(n); };
  fpointrec* a = cov.Node(0, 0);
  fpointrec* b = cov.Node(1, 0);
  fpointrec* c = cov.Node(2, 0);
  farcrec* left = cov.Arc(a, {}, b, frontOuter | frontInnerAsOuter);
  farcrec* right = cov.Arc(b, {}, c, frontInner | frontNew);
  myiSetNodeTouched(b, true);
  myiJoinArcsAtTouchedNodes(nullptr, true);
  EXPECT_EQ(myiArcFlags(left), frontOuter | frontInnerAsOuter);
  EXPECT_EQ(myiArcFlags(right), frontOuter | frontInnerAsOuter);
  ASSERT_EQ(relinked.size(), 1u);
  EXPECT_EQ(relinked[0], b);
  EXPECT_FALSE(myiNodeTouched(b));
  // Untouched nodes are passed over with touched-only set.
  myiJoinArcsAtTouchedNodes(nullptr, true);
  EXPECT_EQ(relinked.size(), 1u);
}

TEST(PavingDriver, LeftmostFrontArcAndDirection) {
  PavingCoverage cov;
  cov.Ring(Square(5, 6, true), frontOuter);
  // Leftmost point is the vertex (0, 1) of this arc; from there the walk
  // heads to the neighbour seen first counter-clockwise from west.
  fpointrec* a = cov.Node(2, 0);
  fpointrec* b = cov.Node(2, 2);
  farcrec* arc = cov.Arc(a, {{0, 1}}, b, frontOuter);
  cov.Arc(b, {{-5, 5}}, a, frontPolygonArc | frontOuter);  // frozen: ignored
  bool forward = false;
  EXPECT_EQ(myiLeftmostFrontArc(frontOuter, forward), arc);
  // From (0,1), counter-clockwise from west: towards (2,0) about 153
  // degrees, towards (2,2) about 207; the walk leaves towards the first node.
  EXPECT_FALSE(forward);
  EXPECT_EQ(myiLeftmostFrontArc(frontInner, forward), nullptr);
}

TEST(PavingDriver, ResetFrontFlags) {
  PavingCoverage cov;
  farcrec* a = cov.Ring(Square(0, 1, false), frontOuter);
  farcrec* frozen = cov.Ring(Square(2, 3, false), frontPolygonArc);
  a->selected = 1;
  myiSetNodeTouched(a->firstNode, true);
  myiResetFrontFlags(false);
  EXPECT_EQ(myiArcFlags(a), frontOuter | frontNew);
  EXPECT_EQ(myiArcFlags(frozen), frontPolygonArc);
  myiResetFrontFlags(true);
  EXPECT_EQ(myiArcFlags(a), frontPolygonArc);
  EXPECT_EQ(a->selected, 0);
  EXPECT_FALSE(myiNodeTouched(a->firstNode));
}

// ---- the driver ------------------------------------------------------------

class PaveInterior : public testing::Test {
 protected:
  void SetUp() override {
    myiFreePavingPolys();
    polygon = cov.data.RingPolygon(1, {Square(0, 8, true)});
    boundary = polygon->outer->arc;
    cov.points.push_back(boundary->firstNode);
    cov.arcs.push_back(boundary);
    const std::vector<Pt3d> loop = Square(0, 8, true);
    myiNewPoly(4, loop.data(), false);
    myiPavingDriverHooks().newMeshNode = [this](const Pt3d& p) { meshNodes.push_back(p); };
  }
  void TearDown() override { myiFreePavingPolys(); }

  PavingCoverage cov;
  uvo::fpolyrec* polygon = nullptr;
  farcrec* boundary = nullptr;
  std::vector<Pt3d> meshNodes;
};

TEST_F(PaveInterior, NothingToOffsetAddsNoNode) {
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  EXPECT_TRUE(meshNodes.empty());
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);  // restored as a boundary arc
  EXPECT_TRUE(myiDensityPolys().empty());
}

// Rows shrink a square front by one unit a side until nothing is left: the
// points of every row's front become work mesh nodes once.
TEST_F(PaveInterior, RowsTurnFrontsIntoNodes) {
  int rows = 0;
  myiPavingDriverHooks().offsetLoop = [&](const std::vector<Pt3d>& loop, int side) {
    EXPECT_EQ(side, frontOuter);
    double lo = 1e9, hi = -1e9;
    for (const Pt3d& p : loop) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    if (hi - lo <= 2.0) return false;
    ++rows;
    cov.Ring(Square(lo + 1, hi - 1, false), frontOuter);
    return true;
  };
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  EXPECT_EQ(rows, 3);  // squares 1..7, 2..6, 3..5
  EXPECT_EQ(meshNodes.size(), 12u);
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
  EXPECT_EQ(cov.Live().size(), 1u);
}

TEST_F(PaveInterior, EscapeStopsAfterFirstRow) {
  myiPavingDriverHooks().escapePressed = [] { return true; };
  myiPavingDriverHooks().offsetLoop = [&](const std::vector<Pt3d>&, int) {
    cov.Ring(Square(1, 7, false), frontOuter);
    return true;
  };
  EXPECT_FALSE(myiPaveInterior(polygon, nullptr));
  EXPECT_TRUE(meshNodes.empty());  // the first row's front is still a front
}

// Outer fronts shrink and the hole's fronts grow until they meet; the loop
// that then lies inside the other is dropped and paving ends.
TEST(PaveInteriorHole, FrontsMeetAroundHole) {
  PavingCoverage cov;
  myiFreePavingPolys();
  uvo::fpolyrec* polygon = cov.data.RingPolygon(1, {Square(0, 12, true), Square(5, 7, false)});
  farcrec* boundary = polygon->outer->arc;
  farcrec* holeArc = polygon->holes->loop->arc;
  cov.arcs = {boundary, holeArc};
  const std::vector<Pt3d> outer = Square(0, 12, true), hole = Square(5, 7, false);
  myiNewPoly(4, outer.data(), false);
  myiNewPoly(4, hole.data(), false);
  std::vector<Pt3d> meshNodes;
  myiPavingDriverHooks().newMeshNode = [&](const Pt3d& p) { meshNodes.push_back(p); };
  std::vector<int> sides;
  myiPavingDriverHooks().offsetLoop = [&](const std::vector<Pt3d>& loop, int side) {
    double lo = 1e9, hi = -1e9;
    for (const Pt3d& p : loop) {
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
    }
    sides.push_back(side);
    if (side == frontOuter)
      cov.Ring(Square(lo + 1, hi - 1, false), frontOuter);
    else
      cov.Ring(Square(lo - 1, hi + 1, true), frontInner);
    return true;
  };
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  // Three rows offset both loops; the third row's fronts cross and vanish.
  EXPECT_EQ(sides, std::vector<int>({frontOuter, frontInner, frontOuter, frontInner, frontOuter,
                                     frontInner}));
  EXPECT_EQ(meshNodes.size(), 16u);
  for (const Pt3d& p : meshNodes) {
    EXPECT_EQ(uvo::gmPointInPolygon(outer.data(), 4, p.x, p.y, 1e-9), 1);
    EXPECT_EQ(uvo::gmPointInPolygon(hole.data(), 4, p.x, p.y, 1e-9), -1);
  }
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
  EXPECT_EQ(myiArcFlags(holeArc), frontInner);
  EXPECT_EQ(cov.arcs.size(), 2u);
  myiFreePavingPolys();
}

}  // namespace
