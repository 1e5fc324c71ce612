#include "geom/records/FeaturePoints2d.h"

#include <gtest/gtest.h>

#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/FeatureTestData.h"

namespace {

using uvo::Pt2;
using uvo::Pt3d;
using Ring = std::vector<Pt2<double>>;

TEST(FeaturePoints2d, ArcPointsInOrderAndKept) {
  uvo::test::FeatureData data;
  uvo::farcrec* arc =
      data.Arc(data.Point(0, 0, 4), {Pt3d(1, 2, 5), Pt3d(3, 4, 6)}, data.Point(5, 6, 7));
  uvo::FeaturePoints2d conv;
  Ring out{{99, 99}, {98, 98}, {97, 97}, {96, 96}, {95, 95}};
  conv.ArcPoints2d(arc, out);
  EXPECT_EQ(out, (Ring{{0, 0}, {1, 2}, {3, 4}, {5, 6}}));
  ASSERT_EQ(conv.ArcPoints().size(), 4u);
  EXPECT_EQ(conv.ArcPoints()[1], Pt3d(1, 2, 5));

  conv.ArcPoints2d(nullptr, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(conv.ArcPoints().empty());
}

// A square of two arcs (the second run backwards) with a triangular hole of
// one closed arc.
TEST(FeaturePoints2d, PolygonLoopsClosedOuterThenHoles) {
  uvo::test::FeatureData data;
  uvo::fpointrec* n1 = data.Point(0, 0);
  uvo::fpointrec* n2 = data.Point(10, 10);
  uvo::farcrec* a = data.Arc(n1, {Pt3d(10, 0, 0)}, n2);
  uvo::farcrec* b = data.Arc(n1, {Pt3d(0, 10, 0)}, n2);
  uvo::fpointrec* n3 = data.Point(2, 2);
  uvo::farcrec* h = data.Arc(n3, {Pt3d(4, 2, 0), Pt3d(4, 4, 0)}, n3);
  uvo::fpolyrec* poly = data.Polygon(7);
  poly->label[0] = 6.5;
  poly->label[1] = 7.5;
  poly->outer = data.Loop(poly, {{a, 0}, {b, 1}});
  data.AddHole(poly, data.Loop(poly, {{h, 0}}));

  std::vector<std::vector<Pt3d>> scratch;
  std::vector<Ring> loops{Ring{{1, 1}}};
  Pt2<double> label;
  uvo::FeaturePoints2d::PolygonLoops2d(scratch, poly, loops, label);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(loops[0], (Ring{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(loops[1], (Ring{{2, 2}, {4, 2}, {4, 4}, {2, 2}}));
  EXPECT_EQ(label, Pt2<double>(6.5, 7.5));
  // The scratch list holds the open loops.
  ASSERT_EQ(scratch.size(), 2u);
  EXPECT_EQ(scratch[0].size(), 4u);

  std::vector<std::vector<Pt3d>> outerOnly;
  uvo::feGetPolygonLoops(poly, outerOnly, true);
  EXPECT_EQ(outerOnly.size(), 1u);
}

TEST(FeaturePoints2d, PolygonWithoutArcsGivesNothing) {
  uvo::test::FeatureData data;
  uvo::fpolyrec* universal = data.Polygon(0);
  std::vector<std::vector<Pt3d>> scratch;
  std::vector<Ring> loops{Ring{{1, 1}}};
  Pt2<double> label(-3, -4);
  uvo::FeaturePoints2d::PolygonLoops2d(scratch, universal, loops, label);
  EXPECT_TRUE(loops.empty());
  EXPECT_EQ(label, Pt2<double>(-3, -4));
  uvo::FeaturePoints2d::PolygonLoops2d(scratch, nullptr, loops, label);
  EXPECT_TRUE(loops.empty());
}

}  // namespace
