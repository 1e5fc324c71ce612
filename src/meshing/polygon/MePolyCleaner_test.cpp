#include "meshing/polygon/MePolyCleaner.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"
#include "meshing/polygon/MePolyPts.h"

namespace uvo {
namespace {

using Loop = MePolyPts::Loop;

double LoopArea(const MePolyOffsetterOutput& a_out, std::size_t a_loop) {
  std::vector<Pt3d> p;
  for (std::uint32_t i : a_out.m_loops[a_loop]) p.push_back(a_out.m_pts[i]);
  return gmPolygonArea(p.data(), p.size());
}

MePolyPts MakePts(const std::vector<Pt3d>& a_pts, double a_tol = 1e-9) {
  MePolyPts pp;
  pp.SetXyTol(a_tol);
  pp.Pts() = a_pts;
  return pp;
}

TEST(MePolyPtsTest, CoincidingPointsMapToTheLastEarlierFinder) {
  // All three lie within the tolerance of each other.
  MePolyPts pp = MakePts({{0.0, 0.0, 0.0}, {0.4, 0.0, 0.0}, {0.8, 0.0, 0.0}, {5.0, 0.0, 0.0}}, 1.0);
  EXPECT_EQ(pp.UniquePtIndexMap(), (std::vector<std::uint32_t>{0, 0, 1, 3}));
  // Neighbours that map alike merge; the last and the first are not compared
  // (the last point maps to 1, the last earlier point that found it).
  MePolyPts seq = MakePts({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}});
  EXPECT_EQ(seq.SegmentSequence(), (Loop{0, 2, 3, 1}));
}

struct SplitCase {
  std::string name;
  Loop input;
  std::vector<Loop> loops;
};

void PrintTo(const SplitCase& row, std::ostream* os) { *os << row.name; }

class MePolyPtsSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(MePolyPtsSplitTest, SplitsAtRepeatsAfterRemovingSpikes) {
  MePolyPts pp;
  EXPECT_EQ(pp.SplitIntoLoops(GetParam().input), GetParam().loops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyPtsSplitTest,
    ::testing::Values(
        SplitCase{"Empty", {}, {}}, SplitCase{"Simple", {0, 1, 2, 3}, {{0, 1, 2, 3}}},
        SplitCase{"Spike", {0, 1, 5, 1, 2, 3}, {{0, 1, 2, 3}}},
        // Removing one spike uncovers another.
        SplitCase{"NestedSpike", {0, 1, 5, 6, 5, 1, 2}, {{0, 1, 2}}},
        // Spikes go first, even one that removes a repeat.
        SplitCase{"SpikeBeforeRepeat", {1, 2, 3, 1, 3, 2}, {{1, 2}}},
        SplitCase{"FigureEight", {0, 1, 4, 2, 3, 4}, {{4, 2, 3}, {0, 1, 4}}},
        SplitCase{"TwoPinches", {0, 7, 1, 2, 7, 3, 4, 5, 3}, {{7, 1, 2}, {3, 4, 5}, {0, 7, 3}}}),
    [](const ::testing::TestParamInfo<SplitCase>& a_info) { return a_info.param.name; });

// The splitting rule applied round by round, as plainly as it reads.
std::vector<Loop> SplitRoundByRound(Loop q) {
  std::vector<Loop> loops;
  for (;;) {
    for (bool removed = true; removed;) {
      removed = false;
      for (std::size_t k = 0; k + 2 < q.size(); ++k) {
        if (q[k] == q[k + 2]) {
          q.erase(q.begin() + static_cast<std::ptrdiff_t>(k + 1),
                  q.begin() + static_cast<std::ptrdiff_t>(k + 3));
          removed = true;
          break;
        }
      }
    }
    std::map<std::uint32_t, std::size_t> first;
    bool split = false;
    for (std::size_t p = 0; p < q.size() && !split; ++p) {
      const auto [it, inserted] = first.emplace(q[p], p);
      if (inserted) continue;
      const auto b = q.begin() + static_cast<std::ptrdiff_t>(it->second);
      const auto e = q.begin() + static_cast<std::ptrdiff_t>(p);
      loops.emplace_back(b, e);
      q.erase(b, e);
      split = true;
    }
    if (!split) {
      if (!q.empty()) loops.push_back(q);
      return loops;
    }
  }
}

TEST(MePolyPtsTest, SplitMatchesRoundByRoundRuleOnRandomChains) {
  // Small alphabets make spikes, cascades across cuts and repeats common.
  std::mt19937 rng(20261217);
  MePolyPts pp;
  for (int trial = 0; trial < 5000; ++trial) {
    const std::uint32_t alphabet = 2 + static_cast<std::uint32_t>(rng() % 6);
    Loop q(rng() % 40);
    for (std::uint32_t& e : q) e = static_cast<std::uint32_t>(rng() % alphabet);
    const std::vector<Loop> expected = SplitRoundByRound(q);
    if (pp.SplitIntoLoops(q) != expected) {
      std::ostringstream os;
      for (std::uint32_t e : q) os << e << ' ';
      FAIL() << "chain: " << os.str();
    }
  }
}

TEST(MePolyPtsTest, OverlappingCollinearSegmentsRecordEndPointsOnly) {
  // Segment 0 (0,0)-(4,0) and segment 3 (6,0)-(2,0) overlap along y = 0.
  MePolyPts pp = MakePts({{0, 0, 0}, {4, 0, 0}, {5, 3, 0}, {6, 0, 0}, {2, 0, 0}, {1, -3, 0}});
  const Loop loop{0, 1, 2, 3, 4, 5};
  pp.IntersectSegments(loop);
  EXPECT_EQ(pp.Pts().size(), 6u);  // no crossing point is computed
  EXPECT_EQ(pp.SequenceWithHits(loop), (Loop{0, 4, 1, 2, 3, 1, 4, 5}));
}

TEST(MePolyPtsTest, IndexOfPtFindsWithinToleranceOrAppends) {
  MePolyPts pp = MakePts({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0.01);
  EXPECT_EQ(pp.IndexOfPt(Pt3d(1.005, 0.0, 0.0)), 1u);
  EXPECT_EQ(pp.IndexOfPt(Pt3d(3.0, 0.0, 7.0)), 3u);
  ASSERT_EQ(pp.Pts().size(), 4u);
  EXPECT_EQ(pp.Pts()[3].z, 7.0);
  EXPECT_EQ(pp.IndexOfPt(Pt3d(3.0, 0.0, 0.0)), 3u);
}

TEST(MePolyPtsTest, RemoveLoopsByOrientationKeepsFittingAndFlatLoops) {
  MePolyPts pp = MakePts({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
  const Loop cw{0, 1, 2, 3}, ccw{3, 2, 1, 0}, flat{0, 3, 4};
  std::vector<Loop> loops{cw, ccw, flat};
  pp.RemoveLoopsByOrientation(loops, OUTER_LOOP);
  EXPECT_EQ(loops, (std::vector<Loop>{cw, flat}));
  loops = {cw, ccw, flat};
  pp.RemoveLoopsByOrientation(loops, HOLE_LOOP);
  EXPECT_EQ(loops, (std::vector<Loop>{ccw, flat}));
  loops = {cw, ccw};
  pp.RemoveLoopsByOrientation(loops, ISLAND_LOOP);
  EXPECT_EQ(loops.size(), 2u);
}

struct CleanCase {
  std::string name;
  std::vector<Pt3d> chain;
  int loopType;
  std::vector<std::int32_t> types;  // of the loops that come out, in order
  std::vector<double> areas;        // signed, of the same loops
};

void PrintTo(const CleanCase& row, std::ostream* os) { *os << row.name; }

class MePolyCleanerTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(MePolyCleanerTest, CleansChainIntoTypedLoops) {
  const CleanCase& c = GetParam();
  MePolyOffsetterOutput out;
  out.m_loops = {{9, 9, 9}};  // overwritten
  MePolyCleaner::Create()->CleanOffset(c.chain, c.loopType, 1e-9, out);
  ASSERT_GE(out.m_pts.size(), c.chain.size());
  for (std::size_t i = 0; i < c.chain.size(); ++i) EXPECT_EQ(out.m_pts[i], c.chain[i]);
  ASSERT_EQ(out.m_loopTypes, c.types);
  ASSERT_EQ(out.m_loops.size(), c.areas.size());
  for (std::size_t l = 0; l < out.m_loops.size(); ++l) {
    for (std::uint32_t i : out.m_loops[l]) ASSERT_LT(i, out.m_pts.size());
    EXPECT_NEAR(LoopArea(out, l), c.areas[l], 1e-9) << "loop " << l;
  }
}

const std::vector<Pt3d> kCwSquare{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
const std::vector<Pt3d> kCcwSquare{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
// Diagonals cross at (2, 1): left triangle clockwise, right one counter-clockwise.
const std::vector<Pt3d> kBowtie{{0, 0, 0}, {0, 2, 0}, {4, 0, 0}, {4, 2, 0}};
// A counter-clockwise square with a clockwise (or counter-clockwise) pocket
// on a stalk, as a grown hole that folds over.
std::vector<Pt3d> Lollipop(bool a_cwPocket) {
  std::vector<Pt3d> p{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}, {3, 5, 0}};
  if (a_cwPocket) {
    p.insert(p.end(), {{3, 7, 0}, {5, 7, 0}, {5, 5, 0}});
  } else {
    p.insert(p.end(), {{5, 5, 0}, {5, 7, 0}, {3, 7, 0}});
  }
  p.insert(p.end(), {{3, 5, 0}, {0, 5, 0}});
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyCleanerTest,
    ::testing::Values(CleanCase{"EmptyChain", {}, OUTER_LOOP, {}, {}},
                      CleanCase{"OuterClockwiseStays", kCwSquare, OUTER_LOOP, {OUTER_LOOP}, {-4.0}},
                      CleanCase{"OuterCounterClockwiseGoes", kCcwSquare, OUTER_LOOP, {}, {}},
                      CleanCase{
                          "HoleCounterClockwiseStays", kCcwSquare, HOLE_LOOP, {HOLE_LOOP}, {4.0}},
                      CleanCase{"OuterFigureEight", kBowtie, OUTER_LOOP, {OUTER_LOOP}, {-2.0}},
                      CleanCase{"HoleFigureEight", kBowtie, HOLE_LOOP, {HOLE_LOOP}, {2.0}},
                      CleanCase{"HoleEnclosingClockwisePocket",
                                Lollipop(true),
                                HOLE_LOOP,
                                {ISLAND_LOOP, HOLE_LOOP},
                                {-4.0, 100.0}},
                      CleanCase{"HoleEnclosingCounterClockwisePocket",
                                Lollipop(false),
                                HOLE_LOOP,
                                {HOLE_LOOP},
                                {100.0}}),
    [](const ::testing::TestParamInfo<CleanCase>& a_info) { return a_info.param.name; });

TEST(MePolyCleanerTest, FigureEightCrossingPointIsAppended) {
  MePolyOffsetterOutput out;
  MePolyCleaner::Create()->CleanOffset(kBowtie, OUTER_LOOP, 1e-9, out);
  ASSERT_EQ(out.m_pts.size(), 5u);
  EXPECT_NEAR(out.m_pts[4].x, 2.0, 1e-12);
  EXPECT_NEAR(out.m_pts[4].y, 1.0, 1e-12);
  EXPECT_EQ(out.m_loops, (std::vector<std::vector<std::uint32_t>>{{0, 1, 4}}));
}

}  // namespace
}  // namespace uvo
