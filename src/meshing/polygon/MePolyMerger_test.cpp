#include "meshing/polygon/MePolyMerger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyCleaner.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"

namespace uvo {
namespace {

struct TypedLoop {
  std::int32_t type;
  std::vector<Pt3d> pts;
};

// Holes run counter-clockwise, outer and island loops clockwise.
TypedLoop Rect(std::int32_t a_type, double x0, double y0, double x1, double y1) {
  std::vector<Pt3d> ccw{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  if (a_type != HOLE_LOOP) std::reverse(ccw.begin(), ccw.end());
  return {a_type, ccw};
}

MePolyOffsetterOutput Record(const std::vector<TypedLoop>& a_loops) {
  MePolyOffsetterOutput rec;
  for (const TypedLoop& l : a_loops) {
    std::vector<std::uint32_t> idx;
    for (const Pt3d& p : l.pts) {
      idx.push_back(static_cast<std::uint32_t>(rec.m_pts.size()));
      rec.m_pts.push_back(p);
    }
    rec.m_loops.push_back(idx);
    rec.m_loopTypes.push_back(l.type);
  }
  return rec;
}

// (type, signed area) of every loop, sorted, after checking the record.
std::vector<std::pair<std::int32_t, double>> Summary(const MePolyOffsetterOutput& a_out) {
  EXPECT_EQ(a_out.m_loops.size(), a_out.m_loopTypes.size());
  std::vector<std::pair<std::int32_t, double>> s;
  for (std::size_t l = 0; l < a_out.m_loops.size(); ++l) {
    std::vector<Pt3d> p;
    for (std::uint32_t i : a_out.m_loops[l]) {
      EXPECT_LT(i, a_out.m_pts.size());
      if (i < a_out.m_pts.size()) p.push_back(a_out.m_pts[i]);
    }
    // Rounded so that results of the polygon library compare exactly.
    s.emplace_back(a_out.m_loopTypes[l], std::round(gmPolygonArea(p.data(), p.size()) * 1e6) / 1e6);
  }
  std::sort(s.begin(), s.end());
  return s;
}

struct MergeCase {
  std::string name;
  bool cut;  // CutHolesFromOuters, else MergeHoleLoops
  std::vector<std::vector<TypedLoop>> records;
  std::vector<std::pair<std::int32_t, double>> expected;  // sorted
};

void PrintTo(const MergeCase& row, std::ostream* os) { *os << row.name; }

class MePolyMergerTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MePolyMergerTest, SettlesLoopsOfOneLayer) {
  const MergeCase& c = GetParam();
  std::vector<MePolyOffsetterOutput> input;
  for (const auto& r : c.records) input.push_back(Record(r));
  MePolyOffsetterOutput out;
  out.m_loops = {{0}};  // overwritten
  BSHP<MePolyCleaner> cleaner = MePolyCleaner::Create();
  if (c.cut) {
    cleaner->CutHolesFromOuters(input.front(), out, 1e-9);
  } else {
    cleaner->MergeHoleLoops(input, out, 1e-9);
  }
  EXPECT_EQ(Summary(out), c.expected);
}

// A U-shaped hole whose arms a bar closes: the pocket between them.
const TypedLoop kUHole{
    HOLE_LOOP,
    {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {4, 6, 0}, {4, 2, 0}, {2, 2, 0}, {2, 6, 0}, {0, 6, 0}}};
// Two triangles whose boxes overlap but which touch at (2, 2) only.
const TypedLoop kTriA{HOLE_LOOP, {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};
const TypedLoop kTriB{HOLE_LOOP, {{2, 2, 0}, {5, 2, 0}, {5, 5, 0}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyMergerTest,
    ::testing::Values(MergeCase{"EmptyRecord", false, {{}}, {}},
                      MergeCase{"IsolatedHolesUnchanged",
                                false,
                                {{Rect(HOLE_LOOP, 0, 0, 1, 1)}, {Rect(HOLE_LOOP, 3, 0, 5, 1)}},
                                {{HOLE_LOOP, 1.0}, {HOLE_LOOP, 2.0}}},
                      MergeCase{"OuterLoopsPassThrough",
                                false,
                                {{Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 2, 2, 3, 3)}},
                                {{OUTER_LOOP, -100.0}, {HOLE_LOOP, 1.0}}},
                      MergeCase{"NestedHoleDropped",
                                false,
                                {{Rect(HOLE_LOOP, 0, 0, 10, 10)}, {Rect(HOLE_LOOP, 2, 2, 4, 4)}},
                                {{HOLE_LOOP, 100.0}}},
                      MergeCase{"NestedHoleInIslandStays",
                                false,
                                {{Rect(HOLE_LOOP, 0, 0, 10, 10), Rect(ISLAND_LOOP, 1, 1, 5, 5)},
                                 {Rect(HOLE_LOOP, 2, 2, 4, 4)}},
                                {{HOLE_LOOP, 4.0}, {HOLE_LOOP, 100.0}, {ISLAND_LOOP, -16.0}}},
                      MergeCase{"OverlappingHolesUnite",
                                false,
                                {{Rect(HOLE_LOOP, 0, 0, 4, 4)}, {Rect(HOLE_LOOP, 2, 2, 6, 6)}},
                                {{HOLE_LOOP, 28.0}}},
                      MergeCase{"PocketBecomesIsland",
                                false,
                                {{kUHole}, {Rect(HOLE_LOOP, -1, 5, 7, 7)}},
                                {{HOLE_LOOP, 46.0}, {ISLAND_LOOP, -6.0}}},
                      MergeCase{"HolesTouchingAtPointStay",
                                false,
                                {{kTriA, kTriB}},
                                {{HOLE_LOOP, 4.5}, {HOLE_LOOP, 8.0}}},
                      MergeCase{"HoleCrossingOuterIsCut",
                                true,
                                {{Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 8, 4, 12, 6)}},
                                {{OUTER_LOOP, -96.0}}},
                      MergeCase{"HoleCuttingOuterInTwo",
                                true,
                                {{Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 4, -1, 6, 11)}},
                                {{OUTER_LOOP, -40.0}, {OUTER_LOOP, -40.0}}},
                      MergeCase{"HoleInsideOuterStays",
                                true,
                                {{Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 4, 4, 6, 6)}},
                                {{OUTER_LOOP, -100.0}, {HOLE_LOOP, 4.0}}},
                      MergeCase{"HoleCoveringOuterRemovesIt",
                                true,
                                {{Rect(OUTER_LOOP, 2, 2, 4, 4), Rect(HOLE_LOOP, 0, 0, 10, 10)}},
                                {}},
                      MergeCase{"HoleReachingNoOuterStays",
                                true,
                                {{Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 20, 0, 21, 1),
                                  Rect(ISLAND_LOOP, 30, 0, 31, 1)}},
                                {{OUTER_LOOP, -100.0}, {HOLE_LOOP, 1.0}, {ISLAND_LOOP, -1.0}}}),
    [](const ::testing::TestParamInfo<MergeCase>& a_info) { return a_info.param.name; });

TEST(MePolyMergerTest, MergedHoleUsesExistingPointsAndGivesNewOnesElevations) {
  // One merged hole: existing points are reused where the union kept them.
  // Elevations 2 and 4: the crossings made by the union lie between them.
  TypedLoop a = Rect(HOLE_LOOP, 0, 0, 4, 4), b = Rect(HOLE_LOOP, 2, 2, 6, 6);
  for (Pt3d& p : a.pts) p.z = 2.0;
  for (Pt3d& p : b.pts) p.z = 4.0;
  std::vector<MePolyOffsetterOutput> input{Record({a}), Record({b})};
  MePolyOffsetterOutput out;
  MePolyCleaner::Create()->MergeHoleLoops(input, out, 1e-9);
  ASSERT_EQ(out.m_loops.size(), 1u);
  ASSERT_EQ(out.m_loops[0].size(), 8u);
  // The 8 input points, then the two crossings (4, 2) and (2, 4).
  EXPECT_EQ(out.m_pts.size(), 10u);
  const std::vector<std::uint32_t>& loop = out.m_loops[0];
  EXPECT_EQ(std::count_if(loop.begin(), loop.end(), [](std::uint32_t i) { return i >= 8; }), 2);
  for (std::size_t i = 8; i < out.m_pts.size(); ++i) EXPECT_NEAR(out.m_pts[i].z, 3.0, 1e-12);
}

TEST(MePolyMergerTest, GroupLoopsGivesIslandsTheirHolesFirst) {
  MePolyOffsetterOutput rec = Record({Rect(OUTER_LOOP, 0, 0, 10, 10),   // 0
                                      Rect(ISLAND_LOOP, 2, 2, 8, 8),    // 1
                                      Rect(HOLE_LOOP, 4, 4, 6, 6),      // 2: in both
                                      Rect(HOLE_LOOP, 0.5, 0.5, 1, 1),  // 3: outer only
                                      Rect(HOLE_LOOP, 20, 20, 21, 21),  // 4: in none
                                      Rect(HOLE_LOOP, 0, 5, 1, 6)});    // 5: starts on the ring
  MePolyMerger merger;
  std::vector<std::vector<std::size_t>> groups{{99}};
  merger.GroupLoops(rec, groups);
  EXPECT_EQ(groups, (std::vector<std::vector<std::size_t>>{{1, 2}, {0, 3}}));
  MePolyMerger emptyMerger;
  emptyMerger.GroupLoops(MePolyOffsetterOutput(), groups);
  EXPECT_TRUE(groups.empty());
}

TEST(MePolyMergerTest, GroupLoopsOfCutOutputPutsHoleIntoItsOuter) {
  MePolyOffsetterOutput out;
  MePolyCleaner::Create()->CutHolesFromOuters(
      Record({Rect(OUTER_LOOP, 0, 0, 10, 10), Rect(HOLE_LOOP, 4, 4, 6, 6)}), out, 1e-9);
  ASSERT_EQ(out.m_loopTypes, (std::vector<std::int32_t>{HOLE_LOOP, OUTER_LOOP}));
  MePolyMerger merger;
  std::vector<std::vector<std::size_t>> groups;
  merger.GroupLoops(out, groups);
  EXPECT_EQ(groups, (std::vector<std::vector<std::size_t>>{{1, 0}}));
}

}  // namespace
}  // namespace uvo
