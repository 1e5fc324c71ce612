#include "meshing/feature/PavingDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "geom/primitives/geoms.h"
#include "geom/records/FeatureRecords.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/MeshRecords.h"
#include "meshing/feature/ArcRedistribution.h"
#include "meshing/feature/FeatureMeshPipeline.h"
#include "meshing/feature/MeshParameterGetter.h"
#include "meshing/feature/MeshingServices.h"
#include "meshing/feature/PavingFronts.h"
#include "meshing/feature/PavingLoops.h"
#include "testing/PavingTestSupport.h"
#include "testing/TestScratch.h"

using uvo::farcrec;
using uvo::fpointrec;
using uvo::Pt3d;

namespace {

using uvo::meshing::test::ClearWorkMesh;
using uvo::meshing::test::FixedGetter;

using uvo::meshing::test::FakeGenerator;
using uvo::meshing::test::FakeProgress;
using uvo::meshing::test::ResetPavingState;

// The working coverage of a test; also frees the density polygons.
class PavingCoverage : public uvo::meshing::test::TestCoverage {
 public:
  ~PavingCoverage() { myiFreeDensityPolys(true); }
  std::vector<farcrec*> Live() { return Arcs(); }
};

using MeshingServices = kyr::ScopedService<uvo::meshing::Services, uvo::meshing::ProgressService>;

std::vector<Pt3d> Square(double lo, double hi, bool ccw) {
  std::vector<Pt3d> s = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
  if (!ccw) std::reverse(s.begin(), s.end());
  return s;
}

std::string ChainText(const std::vector<Pt3d>& pts) {
  std::string s;
  for (const Pt3d& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// ---- chains of arc points ----------------------------------------------------

struct ChainCase {
  const char* name;
  std::vector<Pt3d> arc;
};

void PrintTo(const ChainCase& r, std::ostream* os) { *os << r.name; }

class JoinChain : public ::testing::TestWithParam<ChainCase> {};

// The chain holds (1,0)-(2,0); every case must extend it to the same
// continuous polyline with the shared point once.
TEST_P(JoinChain, SharedPointStoredOnce) {
  std::vector<Pt3d> chain = {{1, 0}, {2, 0}};
  myiJoinChainPts(GetParam().arc, chain);
  ASSERT_EQ(chain.size(), 4u) << ChainText(chain);
  const bool prepended = chain.front().x == 0.0 || chain.back().x == 2.0;
  std::vector<Pt3d> expected = prepended ? std::vector<Pt3d>{{-1, 0}, {0, 0}, {1, 0}, {2, 0}}
                                         : std::vector<Pt3d>{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(chain[i].x, expected[i].x) << ChainText(chain);
}

INSTANTIATE_TEST_SUITE_P(Orders, JoinChain,
                         ::testing::Values(ChainCase{"AppendForward", {{2, 0}, {3, 0}, {4, 0}}},
                                           ChainCase{"PrependForward", {{-1, 0}, {0, 0}, {1, 0}}},
                                           ChainCase{"AppendBackward", {{4, 0}, {3, 0}, {2, 0}}},
                                           ChainCase{"PrependBackward", {{1, 0}, {0, 0}, {-1, 0}}}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                           return std::string(info.param.name);
                         });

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
  ASSERT_EQ(pts.size(), 5u) << ChainText(pts);
  const double xs[] = {0, 0.5, 1, 1.5, 2};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(pts[i].x, xs[i]) << ChainText(pts);
}

// ---- sizing polylines -------------------------------------------------------

TEST(PavingDriver, AverageSameVerticesAveragesSizes) {
  std::vector<Pt3d> a = {{0, 0, 1}, {1, 0, 2}, {3, 0, 4}};
  const std::vector<Pt3d> b = {{0, 0, 3}, {1.00001, 0, 4}, {3, 0, 8}};
  ASSERT_TRUE(myiAveragePavingWeightArrays(a, b, 0.001));
  ASSERT_EQ(a.size(), 3u) << ChainText(a);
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
  ASSERT_EQ(a.size(), 3u) << ChainText(a);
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
  uvo::fpolyrec polygon;
  polygon.id = 1;
  ASSERT_TRUE(myiBuildDensityPolys(&polygon));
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

// A clockwise front that touches itself at node p, with a counter-clockwise
// lobe between its two passes there. The walk (sharpest right turn) runs
// the front, the lobe and the front again and closes with a negative area;
// the lobe still runs the wrong way and must go while the rest stays.
TEST(PavingDriver, OuterBookkeepingJudgesEachLoopOfAPinchedFront) {
  PavingCoverage cov;
  fpointrec* s = cov.Node(0, 0);
  fpointrec* p = cov.Node(10, 10);
  fpointrec* m = cov.Node(10, 4);
  farcrec* in = cov.Arc(s, {{0, 10}}, p, frontOuter | frontNew);
  farcrec* lobeOut = cov.Arc(p, {{8, 8}, {8, 4}}, m, frontOuter | frontNew);
  farcrec* lobeBack = cov.Arc(m, {}, p, frontOuter | frontNew);
  farcrec* out = cov.Arc(p, {{12, 8}, {12, 0}}, s, frontOuter | frontNew);
  EXPECT_EQ(myiFrontBookkeeping(frontOuter), 2);
  const std::vector<farcrec*> live = cov.Live();
  EXPECT_EQ(std::count(live.begin(), live.end(), lobeOut), 0);
  EXPECT_EQ(std::count(live.begin(), live.end(), lobeBack), 0);
  EXPECT_EQ(myiArcFlags(in), frontOuter);
  EXPECT_EQ(myiArcFlags(out), frontOuter);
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

// The cleaning cut the previous row's front (flags 2) where the new outer
// front crossed it, so both share node c; the sharpest turn at c leads onto
// the old piece, which runs into c. The nesting walk must stay on the new
// front: led onto the old piece it would judge the row broken and delete
// every front of it.
TEST(PavingDriver, NestingWalkIgnoresPreviousRowAtSharedNode) {
  PavingCoverage cov;
  fpointrec* s = cov.Node(0, 0);
  fpointrec* c = cov.Node(10, 10);
  fpointrec* o = cov.Node(5, 8);
  farcrec* first = cov.Arc(s, {{0, 10}}, c, frontOuter);
  farcrec* second = cov.Arc(c, {{10, 0}}, s, frontOuter);
  farcrec* old = cov.Arc(o, {}, c, frontPolygonArc);
  farcrec* hole = cov.Ring(Square(4, 6, true), frontInner);
  myiClassifyFrontNesting();
  const std::vector<farcrec*> live = cov.Live();
  for (farcrec* a : {first, second, hole, old})
    EXPECT_EQ(std::count(live.begin(), live.end(), a), 1);
  EXPECT_EQ(myiArcFlags(first), frontOuter);
  EXPECT_EQ(myiArcFlags(second), frontOuter);
  EXPECT_EQ(myiArcFlags(hole), frontInner);
  EXPECT_EQ(myiArcFlags(old), frontPolygonArc);
}

TEST(PavingDriver, JoinAtTouchedNodesSharesOuterFlag) {
  PavingCoverage cov;
  fpointrec* a = cov.Node(0, 0);
  fpointrec* b = cov.Node(1, 0);
  fpointrec* c = cov.Node(2, 0);
  fpointrec* d = cov.Node(3, 0);
  cov.Arc(a, {}, b, frontOuter | frontInnerAsOuter);
  cov.Arc(b, {}, c, frontInner | frontNew);
  farcrec* last = cov.Arc(c, {}, d, frontInner);
  myiSetNodeTouched(b, true);
  myiJoinArcsAtTouchedNodes(nullptr, true);
  // The two arcs at b became one from a to c with the shared outer flag;
  // b is a vertex of it now, and only b was dissolved.
  const std::vector<farcrec*> live = cov.Live();
  ASSERT_EQ(live.size(), 2u);
  farcrec* joined = live[0] == last ? live[1] : live[0];
  EXPECT_EQ(myiArcFlags(joined), frontOuter | frontInnerAsOuter);
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(joined, pts);
  EXPECT_EQ(ChainText(pts), "(0.000000,0.000000)(1.000000,0.000000)(2.000000,0.000000)");
  ASSERT_NE(joined->vertices, nullptr);
  EXPECT_EQ(joined->vertices->vertex, b);
  EXPECT_EQ(b->node, nullptr);
  EXPECT_EQ(cov.Points(), (std::vector<fpointrec*>{a, c, d}));
  EXPECT_EQ(myiArcFlags(last), frontInner);  // not at b: keeps its own
  EXPECT_EQ(last->firstNode, c);
  EXPECT_FALSE(myiNodeTouched(b));
  // Untouched nodes are passed over with touched-only set.
  myiJoinArcsAtTouchedNodes(nullptr, true);
  EXPECT_EQ(cov.Live().size(), 2u);
  EXPECT_NE(c->node, nullptr);
  // Without touched-only every node between exactly two arcs is joined: c.
  myiJoinArcsAtTouchedNodes(nullptr, false);
  ASSERT_EQ(cov.Live().size(), 1u);
  EXPECT_EQ(c->node, nullptr);
  EXPECT_EQ(cov.Points(), (std::vector<fpointrec*>{a, d}));
  EXPECT_EQ(myiArcFlags(cov.Live()[0]), frontOuter | frontInnerAsOuter);
  uvo::feGetArcPoints(cov.Live()[0], pts);
  EXPECT_EQ(pts.size(), 4u) << ChainText(pts);
}

// The flag words two arcs get when they are joined at a touched node.
struct JoinFlagsCase {
  const char* name;
  int first, second;  // flags of the arcs a-b and b-c
  int joined;         // flags of the arc a-c
};

void PrintTo(const JoinFlagsCase& r, std::ostream* os) { *os << r.name; }

class JoinFlags : public ::testing::TestWithParam<JoinFlagsCase> {};

TEST_P(JoinFlags, JoinedArcTakesTheSharedSide) {
  const JoinFlagsCase& c = GetParam();
  PavingCoverage cov;
  fpointrec* a = cov.Node(0, 0);
  fpointrec* b = cov.Node(1, 1);
  fpointrec* d = cov.Node(2, 0);
  cov.Arc(a, {}, b, c.first);
  cov.Arc(b, {}, d, c.second);
  myiSetNodeTouched(b, true);
  myiJoinArcsAtTouchedNodes(nullptr, true);
  const std::vector<farcrec*> live = cov.Live();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(myiArcFlags(live[0]), c.joined);
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(live[0], pts);
  ASSERT_EQ(pts.size(), 3u) << ChainText(pts);
  EXPECT_EQ(pts[1].x, 1.0);
  EXPECT_EQ(pts[1].y, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinFlags,
    ::testing::Values(JoinFlagsCase{"SameFlagsKept", 0x48, 0x48, 0x48},
                      JoinFlagsCase{"OuterOverInner", frontInner | frontNew, frontOuter,
                                    frontOuter},
                      JoinFlagsCase{"InnerAsOuterCarried", frontInner,
                                    frontOuter | frontInnerAsOuter, frontOuter | frontInnerAsOuter},
                      JoinFlagsCase{"InnerOverNew", frontNew, frontInner | frontNew, frontInner},
                      JoinFlagsCase{"BothPolygonArcsStayPolygonArcs", frontPolygonArc | frontInner,
                                    frontPolygonArc | frontOuter, frontPolygonArc | frontOuter},
                      JoinFlagsCase{"OnePolygonArcOnly", frontPolygonArc | frontInner,
                                    frontInner | frontNew, frontInner}),
    [](const ::testing::TestParamInfo<JoinFlagsCase>& info) {
      return std::string(info.param.name);
    });

// A front that ends on a user arc's node is never joined to it, and the
// user arc keeps its flags.
TEST(PavingDriver, JoinNeverTakesUserArc) {
  PavingCoverage cov;
  fpointrec* a = cov.Node(0, 0);
  fpointrec* b = cov.Node(1, 0);
  fpointrec* c = cov.Node(2, 0);
  farcrec* user = cov.Arc(a, {}, b, frontDead | frontPolygonArc);
  farcrec* front = cov.Arc(b, {}, c, frontOuter);
  myiRememberUserArcs(myiPavingRun(), {user});
  myiSetNodeTouched(b, true);
  myiJoinArcsAtTouchedNodes(nullptr, true);
  EXPECT_EQ(cov.Live(), (std::vector<farcrec*>{user, front}));
  EXPECT_NE(b->node, nullptr);  // still the node between the two
  EXPECT_EQ(myiArcFlags(user), frontDead | frontPolygonArc);
  EXPECT_EQ(myiArcFlags(front), frontOuter);
  EXPECT_FALSE(myiNodeTouched(b));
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

// Paving runs over a real working coverage, with sizes from the boundary
// spacing (meshing type 2).
class PaveInterior : public ::testing::Test {
 protected:
  void SetUp() override {
    m_getter->params.meshingType = 2;
    m_getter->params.bias = 1.0;
    m_oldGetter = meshSetParameterGetter(m_getter);
    ClearWorkMesh();
    myiFreePavingPolys();
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    meshSetParameterGetter(m_oldGetter);
  }
  // The polygon's loops and sizes as the pipeline makes them before paving.
  uvo::fpolyrec* Prepare(const std::vector<std::vector<Pt3d>>& rings) {
    uvo::fpolyrec* poly = cov.RingPolygon(1, rings);
    PavingState& state = myiPavingState();
    state.meshingType = 2;
    state.polygon = poly;
    state.mesh = &meshGetWorkMesh();
    state.nodeTolerance = meshNodeTolerance();
    EXPECT_TRUE(myiBuildPavingPolys(poly));
    myiSizesFromSpacing();
    return poly;
  }
  std::vector<Pt3d> MeshNodes() const {
    std::vector<Pt3d> pts;
    for (const noderec* n = meshGetWorkMesh().nodes.first; n; n = n->next)
      pts.emplace_back(n->x, n->y, n->z);
    return pts;
  }

  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  PavingCoverage cov;
  FakeProgress progress;
  MeshingServices progressGuard{&uvo::meshing::Services::progress, progress};
  std::shared_ptr<FixedGetter> m_getter = std::make_shared<FixedGetter>();
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_oldGetter;
};

// Points `step` apart along a closed ring of corners (given clockwise).
std::vector<Pt3d> RingWalk(const std::vector<Pt3d>& corners, double step) {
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

std::vector<Pt3d> ClockwiseSquare(double lo, double hi, double step) {
  return RingWalk({{lo, lo}, {lo, hi}, {hi, hi}, {hi, lo}}, step);
}

// A triangle whose only points are its corners is too coarse for a row.
TEST_F(PaveInterior, NothingToOffsetAddsNoNode) {
  uvo::fpolyrec* polygon = Prepare({{{0, 0}, {4, 6.9282}, {8, 0}}});
  farcrec* boundary = polygon->outer->arc;
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  EXPECT_TRUE(MeshNodes().empty());
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);  // restored as a boundary arc
  EXPECT_EQ(cov.Live(), std::vector<farcrec*>{boundary});
  EXPECT_TRUE(myiDensityPolys().empty());
}

// Rows shrink the square until nothing is left: every row's front points
// become work mesh nodes once, inside the square, and the fronts go. Each
// row lies one triangle height h further in, and is respaced to the unit
// sizes of the boundary: the first row is the square at inset h, 4 (8 - 2 h)
// = 25.07 long, so 25 nodes all at inset h; the later rings are about 18.1,
// 11.2 and 4.1 long and get 19 (two of them off the row, at its upper
// corners), 11 and 4 nodes; a fifth row has no room left.
TEST_F(PaveInterior, RowsTurnFrontsIntoNodes) {
  FakeGenerator generator;
  generator.showsProgress = true;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::MeshGenerator> guard(
      &uvo::meshing::Services::generator, generator);
  uvo::fpolyrec* polygon = Prepare({ClockwiseSquare(0, 8, 1.0)});
  farcrec* boundary = polygon->outer->arc;
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  const std::vector<Pt3d> nodes = MeshNodes();
  EXPECT_EQ(nodes.size(), 59u) << ChainText(nodes);
  const double h = std::sqrt(3.0) / 2.0;
  std::map<int, int> rows;  // nodes by row, from the inset in row heights
  int atFirstInset = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const double inset = std::min({nodes[i].x, nodes[i].y, 8 - nodes[i].x, 8 - nodes[i].y});
    EXPECT_GT(inset, 0.5) << ChainText({nodes[i]});
    ++rows[static_cast<int>(std::lround(inset / h))];
    if (std::fabs(inset - h) < 1e-6) ++atFirstInset;
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GT(uvo::gmDistance2D(nodes[i], nodes[j]), 1e-6)
          << "given twice: " << ChainText({nodes[i]});
  }
  EXPECT_EQ(atFirstInset, 25);
  EXPECT_EQ(rows, (std::map<int, int>{{1, 25}, {2, 19}, {3, 11}, {4, 4}})) << ChainText(nodes);
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
  EXPECT_EQ(cov.Live(), std::vector<farcrec*>{boundary});
  EXPECT_EQ(generator.meshed, std::vector<uvo::fpolyrec*>{polygon});
  EXPECT_EQ(progress.begun, std::vector<std::string>{"Paving interior..."});
  EXPECT_EQ(progress.ended, 1);
  ASSERT_FALSE(progress.positions.empty());
  EXPECT_EQ(progress.positions.back(), 1.0);
}

// After Escape the run's fronts go as well; the user's arc stays.
TEST_F(PaveInterior, EscapeLeavesNoFront) {
  progress.cancel = true;
  uvo::fpolyrec* polygon = Prepare({ClockwiseSquare(0, 8, 1.0)});
  farcrec* boundary = polygon->outer->arc;
  EXPECT_FALSE(myiPaveInterior(polygon, nullptr));
  EXPECT_EQ(cov.Live(), std::vector<farcrec*>{boundary});
  EXPECT_EQ(cov.Points(), std::vector<fpointrec*>{boundary->firstNode});
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
  EXPECT_FALSE(myiIsUserArc(myiPavingRun(), boundary));  // forgotten with the run
}

// The front steps delete, join and cut fronts all through the run; a user
// arc inside the polygon comes out as it went in, with its own flags.
TEST_F(PaveInterior, UserArcSurvivesFrontDeletion) {
  uvo::fpolyrec* polygon = Prepare({ClockwiseSquare(0, 8, 1.0)});
  farcrec* boundary = polygon->outer->arc;
  fpointrec* a = cov.Node(2, 2);
  fpointrec* b = cov.Node(6, 2);
  farcrec* feature = cov.Arc(a, {{4, 3}}, b, 0x40);
  std::vector<Pt3d> before, after;
  uvo::feGetArcPoints(feature, before);
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  EXPECT_EQ(cov.Live(), (std::vector<farcrec*>{boundary, feature}));
  uvo::feGetArcPoints(feature, after);
  EXPECT_EQ(ChainText(after), ChainText(before));
  EXPECT_EQ(myiArcFlags(feature), 0x40);  // its own flags again
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
}

TEST_F(PaveInterior, EscapeStopsAfterFirstRow) {
  progress.cancel = true;
  uvo::fpolyrec* polygon = Prepare({ClockwiseSquare(0, 8, 1.0)});
  EXPECT_FALSE(myiPaveInterior(polygon, nullptr));
  EXPECT_TRUE(MeshNodes().empty());  // the first row's front was still a front
}

// Outer fronts shrink and the hole's fronts grow until they meet; every
// node lies between the two, and both loops keep their flags. The first
// outer row is the square at inset h, 4 (12 - 2 h) = 41.07 long: 41 nodes.
// The hole's first row runs one segment point h out from each of its eight
// segments and two vertex points h from each corner, 4 (1 + 2 x 0.798 +
// 0.732) = 13.31 long: respaced, 13 nodes within 1.3 of the hole.
TEST_F(PaveInterior, FrontsMeetAroundHole) {
  const std::vector<Pt3d> outer = ClockwiseSquare(0, 12, 1.0);
  const std::vector<Pt3d> hole = RingWalk({{5, 5}, {7, 5}, {7, 7}, {5, 7}}, 1.0);  // holes run ccw
  uvo::fpolyrec* polygon = Prepare({outer, hole});
  farcrec* boundary = polygon->outer->arc;
  farcrec* holeArc = polygon->holes->loop->arc;
  EXPECT_TRUE(myiPaveInterior(polygon, nullptr));
  const std::vector<Pt3d> nodes = MeshNodes();
  EXPECT_EQ(nodes.size(), 157u) << ChainText(nodes);
  const double h = std::sqrt(3.0) / 2.0;
  int firstOuterRow = 0, firstHoleRow = 0;
  for (const Pt3d& p : nodes) {
    EXPECT_EQ(uvo::gmPointInPolygon(outer.data(), outer.size(), p.x, p.y, 1e-9), 1);
    EXPECT_EQ(uvo::gmPointInPolygon(hole.data(), hole.size(), p.x, p.y, 1e-9), -1);
    if (std::fabs(std::min({p.x, p.y, 12 - p.x, 12 - p.y}) - h) < 1e-6) ++firstOuterRow;
    const double dx = std::max({5 - p.x, p.x - 7, 0.0}), dy = std::max({5 - p.y, p.y - 7, 0.0});
    if (std::hypot(dx, dy) < 1.3) ++firstHoleRow;
  }
  EXPECT_EQ(firstOuterRow, 41);
  EXPECT_EQ(firstHoleRow, 13);
  EXPECT_EQ(myiArcFlags(boundary), frontOuter);
  EXPECT_EQ(myiArcFlags(holeArc), frontInner);
  EXPECT_EQ(cov.Live().size(), 2u);
}

// ---- user arcs through a whole paving run ------------------------------------

// Points along the corners, `step` apart (the corners included once).
std::vector<Pt3d> Walk(const std::vector<Pt3d>& corners, bool closed, double step = 1.0) {
  std::vector<Pt3d> pts;
  const std::size_t legs = closed ? corners.size() : corners.size() - 1;
  for (std::size_t k = 0; k < legs; ++k) {
    const Pt3d& a = corners[k];
    const Pt3d& b = corners[(k + 1) % corners.size()];
    const int n = std::max(1, static_cast<int>(std::lround(uvo::gmDistance2D(a, b) / step)));
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      pts.emplace_back(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), 0.0);
    }
  }
  if (!closed) pts.push_back(corners.back());
  return pts;
}

struct UserArcCase {
  const char* name;
  std::vector<std::vector<Pt3d>> rings;  // outer (clockwise) first, then holes
  std::vector<std::vector<Pt3d>> lines;  // further arcs: features, arcs of others
};

void PrintTo(const UserArcCase& c, std::ostream* os) { *os << c.name; }

class PaveUserArcs : public ::testing::TestWithParam<UserArcCase> {
 protected:
  void SetUp() override {
    m_getter->params.meshingType = 2;
    m_getter->params.bias = 1.0;
    m_oldGetter = meshSetParameterGetter(m_getter);
    ClearWorkMesh();
    ResetPavingState();
    uvo::feSetActiveCoverage(&m_cov);
  }
  void TearDown() override {
    myiResetPipeline();
    ClearWorkMesh();
    ResetPavingState();
    uvo::feSetActiveCoverage(nullptr);
    meshSetParameterGetter(m_oldGetter);
  }
  farcrec* Line(const std::vector<Pt3d>& pts, bool closed) {
    fpointrec* first = nullptr;
    uvo::feNewFeaturePointRef(&m_cov, first, 'n', pts.front());
    fpointrec* last = first;
    if (!closed) uvo::feNewFeaturePointRef(&m_cov, last, 'n', pts.back());
    farcrec* arc = uvo::feNewFeatureArc(&m_cov, first, last);
    fvertexrec* cell = nullptr;
    for (std::size_t i = 1; i + (closed ? 0 : 1) < pts.size(); ++i)
      uvo::feInsertVertex(&m_cov, arc, cell, pts[i]);
    return arc;
  }
  uvo::fpolyrec* Polygon(const std::vector<std::vector<Pt3d>>& rings) {
    auto* poly = new uvo::fpolyrec;
    poly->id = 1;
    poly->coverage = &m_cov;
    m_cov.polygons.first = m_cov.polygons.last = poly;
    m_cov.polygons.count = 1;
    fpolyholerec** tail = &poly->holes;
    for (std::size_t r = 0; r < rings.size(); ++r) {
      farcrec* arc = Line(rings[r], true);
      farcsiderec* cell = &arc->sides[0];
      cell->polygon = poly;
      cell->reversed = 0;
      cell->next = cell;
      if (r == 0) {
        poly->outer = cell;
      } else {
        *tail = new fpolyholerec{cell, nullptr};
        tail = &(*tail)->next;
      }
      (r == 0 ? m_boundary : m_holes).insert(arc);
    }
    return poly;
  }
  std::set<const fpointrec*> PointRecords() const {
    std::set<const fpointrec*> pts;
    for (const fpointrec* p = m_cov.nodes.first; p; p = p->next) pts.insert(p);
    for (const fpointrec* p = m_cov.points.first; p; p = p->next) pts.insert(p);
    return pts;
  }

  uvo::testing::ScratchFolder m_scratch;
  uvo::testing::EnvGuard m_config{"KYR_CONFIG_DIR", m_scratch.Path().c_str()};
  uvo::testing::EnvGuard m_diag{"KYR_DIAG_DIR", m_scratch.Path().c_str()};
  uvo::coveragerec m_cov;
  std::set<const farcrec*> m_boundary, m_holes;
  std::shared_ptr<FixedGetter> m_getter = std::make_shared<FixedGetter>();
  std::shared_ptr<uvo::meshing::MeshParameterGetter> m_oldGetter;
};

// The run leaves every arc of the coverage as it found it (the same
// records, points and vertex counts; boundary and hole arcs flagged 8 and 4,
// the others with their flags from before), and no arc or point of its own.
TEST_P(PaveUserArcs, UserArcsSurviveAndFrontsGo) {
  const UserArcCase& c = GetParam();
  uvo::fpolyrec* poly = Polygon(c.rings);
  for (const auto& line : c.lines) Line(line, false);
  std::map<const farcrec*, std::vector<Pt3d>> before;
  for (farcrec* a = m_cov.arcs.first; a; a = a->next) {
    uvo::feGetArcPoints(a, before[a]);
    myiSetArcFlags(a, redistDone);  // as the respacing before meshing leaves them
  }
  const std::set<const fpointrec*> pointsBefore = PointRecords();

  PavingState& state = myiPavingState();
  state.meshingType = 2;
  state.polygon = poly;
  state.mesh = &meshGetWorkMesh();
  state.nodeTolerance = meshNodeTolerance();
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  myiSizesFromSpacing();
  ASSERT_TRUE(myiPaveInterior(poly, nullptr));
  EXPECT_GT(meshGetWorkMesh().nodes.count, 0);  // the rows made interior nodes

  std::map<const farcrec*, std::vector<Pt3d>> after;
  for (farcrec* a = m_cov.arcs.first; a; a = a->next) uvo::feGetArcPoints(a, after[a]);
  ASSERT_EQ(after.size(), before.size()) << "fronts left in the coverage";
  for (const auto& [arc, pts] : before) {
    ASSERT_EQ(after.count(arc), 1u) << "a user arc was deleted";
    const std::vector<Pt3d>& now = after[arc];
    ASSERT_EQ(now.size(), pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
      EXPECT_EQ(now[i].x, pts[i].x) << i;
      EXPECT_EQ(now[i].y, pts[i].y) << i;
    }
    const int expected = m_boundary.count(arc) ? frontOuter
                         : m_holes.count(arc)  ? frontInner
                                               : redistDone;
    EXPECT_EQ(myiArcFlags(arc), expected);
    EXPECT_FALSE(myiIsUserArc(myiPavingRun(), arc));
  }
  EXPECT_EQ(PointRecords(), pointsBefore) << "front points left in the coverage";
  myiFreePavingPolys();
}

// Every node the rows make lies inside the polygon: inside its outer loop
// and outside its holes.
TEST_P(PaveUserArcs, NodesStayInsideThePolygon) {
  const UserArcCase& c = GetParam();
  uvo::fpolyrec* poly = Polygon(c.rings);
  for (const auto& line : c.lines) Line(line, false);
  PavingState& state = myiPavingState();
  state.meshingType = 2;
  state.polygon = poly;
  state.mesh = &meshGetWorkMesh();
  state.nodeTolerance = meshNodeTolerance();
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  myiSizesFromSpacing();
  ASSERT_TRUE(myiPaveInterior(poly, nullptr));
  EXPECT_GT(meshGetWorkMesh().nodes.count, 0);
  for (const noderec* n = meshGetWorkMesh().nodes.first; n; n = n->next) {
    const std::vector<Pt3d>& outer = c.rings[0];
    EXPECT_EQ(uvo::gmPointInPolygon(outer.data(), outer.size(), n->x, n->y, 1e-6), 1)
        << n->x << ' ' << n->y;
    for (std::size_t r = 1; r < c.rings.size(); ++r)
      EXPECT_EQ(uvo::gmPointInPolygon(c.rings[r].data(), c.rings[r].size(), n->x, n->y, 1e-6), -1)
          << n->x << ' ' << n->y;
  }
  myiFreePavingPolys();
}

INSTANTIATE_TEST_SUITE_P(
    Coverages, PaveUserArcs,
    ::testing::Values(UserArcCase{"Square", {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true)}, {}},
                      UserArcCase{"Hole",
                                  {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true),
                                   Walk({{4, 4}, {6, 4}, {6, 6}, {4, 6}}, true)},
                                  {}},
                      UserArcCase{"InteriorFeature",
                                  {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true)},
                                  {{{3, 3}, {5, 6}, {7, 3}}}},
                      // Fronts run past the boundary at the notch of an L.
                      UserArcCase{
                          "LShapeAndArcOutside",
                          {Walk({{0, 0}, {0, 10}, {6, 10}, {6, 6}, {10, 6}, {10, 0}}, true)},
                          {Walk({{12, 0}, {12, 8}, {20, 8}}, false)}},
                      // A feature whose two segments are about nine times the
                      // boundary spacing.
                      UserArcCase{"LongFeatureSegments",
                                  {Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true)},
                                  {{{1, 1}, {5, 9}, {9, 1}}}}),
    [](const ::testing::TestParamInfo<UserArcCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A square of side 10 with unit boundary spacing paves into rows parallel
// to the boundary, one equilateral triangle's height apart: the rows hold
// about the length of their ring in nodes, and no node comes closer to the
// boundary than the first row.
TEST_F(PaveUserArcs, SquarePavesIntoRows) {
  uvo::fpolyrec* poly = Polygon({Walk({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true)});
  PavingState& state = myiPavingState();
  state.meshingType = 2;
  state.polygon = poly;
  state.mesh = &meshGetWorkMesh();
  state.nodeTolerance = meshNodeTolerance();
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  myiSizesFromSpacing();
  ASSERT_TRUE(myiPaveInterior(poly, nullptr));
  const double h = std::sqrt(3.0) / 2.0;
  std::map<int, int> rows;  // nodes by row
  std::string dump;
  for (const noderec* n = meshGetWorkMesh().nodes.first; n; n = n->next) {
    const double inset = std::min({n->x, n->y, 10.0 - n->x, 10.0 - n->y});
    dump += " (" + std::to_string(n->x) + " " + std::to_string(n->y) + ")";
    EXPECT_GT(inset, 0.95 * h) << n->x << ' ' << n->y;
    const int row = static_cast<int>(std::lround(inset / h));
    if (std::fabs(inset - row * h) < 0.1) ++rows[row];
  }
  // Ring lengths 4 (10 - 2 k h): 33.1 and 26.1 for the first two rows.
  EXPECT_NEAR(rows[1], 33, 2) << dump;
  EXPECT_NEAR(rows[2], 26, 3) << dump;
  EXPECT_GE(rows[3], 12) << dump;
  EXPECT_LE(meshGetWorkMesh().nodes.count, 110) << dump;
  myiFreePavingPolys();
}

}  // namespace
