#include "geom/records/ArcPtsItr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/FeatureTestData.h"

namespace {

using uvo::farcrec;
using uvo::fpointrec;
using uvo::Pt3d;

struct Visit {
  const fpointrec* point;
  bool first;
  bool last;
};

std::vector<Visit> walk(const farcrec* arc) {
  std::vector<Visit> out;
  ArcPtsItr it(arc);
  it.SeekTo(nullptr);
  for (int guard = 0; !it.AtEnd() && guard < 100; ++guard) {
    out.push_back({it.Current(), it.AtFirstNode(), it.AtLastNode()});
    it.Next();
  }
  return out;
}

std::vector<const fpointrec*> expectedPoints(const farcrec* arc) {
  std::vector<const fpointrec*> pts{arc->firstNode};
  for (const fvertexrec* v = arc->vertices; v; v = v->next) pts.push_back(v->vertex);
  pts.push_back(arc->lastNode);
  return pts;
}

class ArcPtsItrWalk : public ::testing::TestWithParam<int> {};

// First node, every vertex in order, last node, then the end (which holds).
TEST_P(ArcPtsItrWalk, VisitsNodesAndVerticesOnce) {
  uvo::test::FeatureData data;
  std::vector<Pt3d> verts;
  for (int i = 0; i < GetParam(); ++i) verts.emplace_back(i + 1.0, 1.0, 0.0);
  farcrec* shaped = data.Arc(data.Point(0, 0), verts, data.Point(9, 0));

  const std::vector<Visit> seen = walk(shaped);
  const std::vector<const fpointrec*> want = expectedPoints(shaped);
  ASSERT_EQ(seen.size(), want.size());
  EXPECT_EQ(shaped->PointCount(), static_cast<int>(want.size()));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].point, want[i]);
    EXPECT_EQ(seen[i].first, i == 0);
    EXPECT_EQ(seen[i].last, i + 1 == seen.size());
  }

  ArcPtsItr it(shaped);
  it.SeekTo(nullptr);
  for (std::size_t i = 0; i < want.size() + 3; ++i) it.Next();
  EXPECT_TRUE(it.AtEnd());
  EXPECT_EQ(it.Current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Vertices, ArcPtsItrWalk, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Vertices"; });

TEST(ArcPtsItr, ClosedArcs) {
  uvo::test::FeatureData data;
  fpointrec* n = data.Point(0, 0);
  // A ring with vertices comes back to its node; a bare loop node is
  // visited once.
  farcrec* ring = data.Arc(n, {Pt3d(1, 0, 0), Pt3d(1, 1, 0)}, n);
  const std::vector<Visit> seen = walk(ring);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.front().point, n);
  EXPECT_EQ(seen.back().point, n);
  EXPECT_TRUE(seen.back().last);

  farcrec* bare = data.Arc(n, {}, n);
  const std::vector<Visit> once = walk(bare);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].point, n);
}

TEST(ArcPtsItr, SeekToStopsOnThePointOrAtTheEnd) {
  uvo::test::FeatureData data;
  farcrec* arc =
      data.Arc(data.Point(0, 0), {Pt3d(1, 0, 0), Pt3d(2, 0, 0), Pt3d(3, 0, 0)}, data.Point(4, 0));
  fpointrec* second = arc->vertices->next->vertex;
  ArcPtsItr it(arc);
  it.SeekTo(second);
  EXPECT_EQ(it.Current(), second);
  it.Next();
  EXPECT_EQ(it.Current(), arc->vertices->next->next->vertex);

  it.SeekTo(arc->lastNode);
  EXPECT_TRUE(it.AtLastNode());
  EXPECT_FALSE(it.AtFirstNode());

  fpointrec* stranger = data.Point(2, 0);
  it.SeekTo(stranger);
  EXPECT_TRUE(it.AtEnd());

  ArcPtsItr none(nullptr);
  none.SeekTo(nullptr);
  EXPECT_TRUE(none.AtEnd());
}

TEST(ArcPtsItr, CurrentCheckedThrowsAtTheEnd) {
  uvo::test::FeatureData data;
  farcrec* arc = data.Arc(data.Point(0, 0), {}, data.Point(1, 0));
  ArcPtsItr it(arc);
  try {
    it.CurrentChecked();
    FAIL() << "no exception before SeekTo";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "ArcPtsItr");
  }
  it.SeekTo(nullptr);
  EXPECT_EQ(it.CurrentChecked(), arc->firstNode);
}

// SetArc swaps the arc and leaves the position alone.
TEST(ArcPtsItr, SetArcKeepsThePosition) {
  uvo::test::FeatureData data;
  farcrec* a = data.Arc(data.Point(0, 0), {}, data.Point(1, 0));
  farcrec* b = data.Arc(data.Point(5, 0), {}, data.Point(6, 0));
  ArcPtsItr it(a);
  it.SeekTo(nullptr);
  it.SetArc(b);
  EXPECT_EQ(it.Arc(), b);
  EXPECT_EQ(it.Current(), a->firstNode);
  EXPECT_FALSE(it.AtFirstNode());
}

TEST(FeatureArcRecord, NewArcStartingState) {
  auto attr = std::make_shared<uvo::farcattrec>();
  auto* cov = reinterpret_cast<uvo::coveragerec*>(0x10);  // only stored, never read
  const farcrec arc(cov, attr);
  EXPECT_EQ(arc.coverage, cov);
  EXPECT_EQ(arc.attributes, attr);
  EXPECT_EQ(arc.id, 0);
  EXPECT_EQ(arc.firstNode, nullptr);
  EXPECT_EQ(arc.vertices, nullptr);
  EXPECT_EQ(arc.next, nullptr);
  for (const farcsiderec& side : arc.sides) {
    EXPECT_EQ(side.polygon, nullptr);
    EXPECT_EQ(side.arc, &arc);
    EXPECT_EQ(side.reversed, 255);
  }
  EXPECT_EQ(arc.GetShowFlag(), 1);
  EXPECT_EQ(arc.traceFlags, 1);
  EXPECT_EQ(arc.selected, 0);
  EXPECT_EQ(arc.elevation, 0.0);
}

TEST(FeatureArcRecord, Extents) {
  uvo::test::FeatureData data;
  farcrec* straight = data.Arc(data.Point(0, 0, 5), {}, data.Point(10, -2, 1));
  Pt3d mn, mx;
  straight->GetExtents(mn, mx);
  EXPECT_EQ(mn, Pt3d(0, -2, 1));
  EXPECT_EQ(mx, Pt3d(10, 0, 5));

  // A vertex may lie outside the box of the end nodes.
  farcrec* bent = data.Arc(data.Point(0, 0, 0), {Pt3d(3, 7, -4)}, data.Point(1, 1, 1));
  bent->GetExtents(mn, mx);
  EXPECT_EQ(mn, Pt3d(0, 0, -4));
  EXPECT_EQ(mx, Pt3d(3, 7, 1));
}

// Side polygon choice: orientation of the reference side's outer ring
// against that side's direction flag.
struct SideCase {
  const char* name;
  bool clockwise;    // the reference polygon's ring order
  bool emptyRing;    // reference polygon has no arcs: zero area
  int flag;          // direction flag of the reference side
  bool firstGivesA;  // SidePolygon(false) is the reference polygon
};

void PrintTo(const SideCase& row, std::ostream* os) { *os << row.name; }

class FeatureArcSidePolygon : public ::testing::TestWithParam<SideCase> {};

TEST_P(FeatureArcSidePolygon, ChoosesByRingOrientationAndFlag) {
  const SideCase& c = GetParam();
  uvo::test::FeatureData data;
  fpointrec* n1 = data.Point(0, 0);
  fpointrec* n2 = data.Point(10, 10);
  farcrec* a = data.Arc(n1, {Pt3d(10, 0, 0)}, n2);
  farcrec* b = data.Arc(n1, {Pt3d(0, 10, 0)}, n2);
  uvo::fpolyrec* pa = data.Polygon(1);
  uvo::fpolyrec* pb = data.Polygon(2);
  if (!c.emptyRing) {
    pa->outer =
        c.clockwise ? data.Loop(pa, {{b, 0}, {a, 1}}, 1) : data.Loop(pa, {{a, 0}, {b, 1}}, 1);
  }
  // Side 1 of the tested arc refers to pa: the reference side.
  a->sides[0].polygon = pa;
  a->sides[0].reversed = static_cast<std::uint8_t>(c.flag);
  a->sides[1].polygon = pb;

  EXPECT_EQ(a->SidePolygon1(), c.firstGivesA ? pa : pb);
  EXPECT_EQ(a->SidePolygon2(), c.firstGivesA ? pb : pa);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeatureArcSidePolygon,
                         ::testing::Values(SideCase{"ClockwiseFlag0", true, false, 0, true},
                                           SideCase{"ClockwiseFlag1", true, false, 1, false},
                                           SideCase{"CounterClockwiseFlag0", false, false, 0,
                                                    false},
                                           SideCase{"CounterClockwiseFlag1", false, false, 1, true},
                                           SideCase{"NoAreaFlag0", false, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FeatureArcRecord, SidePolygonReferenceSide) {
  uvo::test::FeatureData data;
  farcrec* arc = data.Arc(data.Point(0, 0), {}, data.Point(1, 0));
  EXPECT_EQ(arc->SidePolygon1(), nullptr);
  EXPECT_EQ(arc->SidePolygon2(), nullptr);

  // The universal polygon (id 0) on side 1 hands the reference to side 2,
  // whose empty ring and flag 0 give the other side for the first form.
  uvo::fpolyrec* universal = data.Polygon(0);
  uvo::fpolyrec* other = data.Polygon(3);
  arc->sides[0].polygon = universal;
  arc->sides[1].polygon = other;
  arc->sides[1].reversed = 0;
  EXPECT_EQ(arc->SidePolygon1(), universal);
  EXPECT_EQ(arc->SidePolygon2(), other);
}

}  // namespace
