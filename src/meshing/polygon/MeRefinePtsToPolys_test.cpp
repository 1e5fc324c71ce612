#include "meshing/polygon/MeRefinePtsToPolys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "meshing/polygon/MeMeshingInput.h"

namespace uvo {
namespace {

// Clockwise 100 x 100 square with a counter-clockwise hole [60, 80] x [60, 80].
const std::vector<Pt3d> kOuter{{0, 0, 0}, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}};
const std::vector<std::vector<Pt3d>> kHoles{{{60, 60, 0}, {80, 60, 0}, {80, 80, 0}, {60, 80, 0}}};

struct Result {
  std::vector<std::vector<Pt3d>> rings;
  std::vector<Pt3d> meshNodes;
  std::vector<Pt3d> otherPts;
  std::vector<std::string> messages;
};

class MeRefinePtsToPolysTest : public ::testing::Test {
 protected:
  void SetUp() override { UvLog::Instance()->TakeCollected(); }

  Result Run(const std::vector<MeMeshingRefinePt>& a_pts, const std::vector<Pt3d>& a_outer = kOuter,
             const std::vector<std::vector<Pt3d>>& a_holes = kHoles) {
    m_refiner->SetRefinePoints(a_pts, 1e-9);
    Result r;
    m_refiner->RefinePtsInPolygon(a_outer, a_holes, r.rings, r.meshNodes, r.otherPts);
    for (const auto& m : UvLog::Instance()->TakeCollected()) {
      EXPECT_EQ(m.first, uvlog::error);
      r.messages.push_back(m.second);
    }
    return r;
  }

  BSHP<MeRefinePtsToPolys> m_refiner = MeRefinePtsToPolys::Create();
};

void ExpectRing(const std::vector<Pt3d>& a_ring, const std::vector<Pt3d>& a_expected) {
  ASSERT_EQ(a_ring.size(), a_expected.size());
  for (std::size_t i = 0; i < a_ring.size(); ++i) {
    EXPECT_NEAR(a_ring[i].x, a_expected[i].x, 1e-12) << i;
    EXPECT_NEAR(a_ring[i].y, a_expected[i].y, 1e-12) << i;
    EXPECT_EQ(a_ring[i].z, a_expected[i].z) << i;
  }
}

TEST_F(MeRefinePtsToPolysTest, RingsAreHexagonForMeshNodeAndTriangleOtherwise) {
  const double h = 0.8660254037844386 * 4;
  const Result r = Run({{{20, 20, 7}, 4, true}, {{40, 20, 3}, 6, false}});
  ASSERT_EQ(r.rings.size(), 2u);
  ExpectRing(r.rings[0], {{24, 20, 7},
                          {22, 20 + h, 7},
                          {18, 20 + h, 7},
                          {16, 20, 7},
                          {18, 20 - h, 7},
                          {22, 20 - h, 7}});
  ExpectRing(r.rings[1], {{37, 20 - 6 / 3.4641016151377544, 3},
                          {43, 20 - 6 / 3.4641016151377544, 3},
                          {40, 20 + 6 / 1.7320508075688772, 3}});
  EXPECT_EQ(r.meshNodes, (std::vector<Pt3d>{{20, 20, 7}}));
  EXPECT_EQ(r.otherPts, (std::vector<Pt3d>{{40, 20, 3}}));
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(MeRefinePtsToPolysTest, PointsOnBoundaryInHoleOrOutsideAreIgnored) {
  const Result r = Run({{{0, 50, 0}, 1, true},
                        {{70, 70, 0}, 1, true},
                        {{60, 70, 0}, 1, true},
                        {{150, 50, 0}, 1, true}});
  EXPECT_TRUE(r.rings.empty());
  EXPECT_TRUE(r.meshNodes.empty());
  EXPECT_TRUE(r.otherPts.empty());
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(MeRefinePtsToPolysTest, TooCloseToBoundaryNamesTheDistance) {
  const Result r = Run({{{8, 50, 0}, 10, true}});
  EXPECT_TRUE(r.rings.empty());
  EXPECT_TRUE(r.meshNodes.empty());
  EXPECT_EQ(r.otherPts, (std::vector<Pt3d>{{8, 50, 0}}));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0],
            "Refine point at location: (8, 50) is too close to the polygon boundary with "
            "specified size: 10. The point was not inserted by the meshing process. Specify a "
            "size smaller than 8 for the point to be included by the meshing process.");
}

TEST_F(MeRefinePtsToPolysTest, SmallerSizeWinsAndOtherIsToldTheSizeThatFits) {
  // 15 apart; the larger point comes first in the input.
  const Result r = Run({{{30, 30, 0}, 12, true}, {{45, 30, 0}, 5, true}});
  ASSERT_EQ(r.rings.size(), 1u);
  EXPECT_EQ(r.meshNodes, (std::vector<Pt3d>{{45, 30, 0}}));
  EXPECT_EQ(r.otherPts, (std::vector<Pt3d>{{30, 30, 0}}));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0],
            "Refine point at location: (30, 30) with specified size: 12 is too close to another "
            "refine point. The point was not inserted by the meshing process. Specify a size "
            "smaller than 10 for the point to be included by the meshing process.");
}

TEST_F(MeRefinePtsToPolysTest, EqualSizesKeepTheEarlierAndReportEachConflict) {
  // The middle point overlaps both neighbours, which do not overlap each
  // other; once removed it removes nobody, so the last one is taken in.
  const Result r = Run({{{30, 30, 0}, 5, true}, {{38, 30, 0}, 5, true}, {{46, 30, 0}, 5, true}});
  EXPECT_EQ(r.meshNodes, (std::vector<Pt3d>{{30, 30, 0}, {46, 30, 0}}));
  EXPECT_EQ(r.otherPts, (std::vector<Pt3d>{{38, 30, 0}}));
  EXPECT_EQ(r.messages.size(), 1u);

  // A candidate near two accepted points is reported once for each.
  const Result twice =
      Run({{{30, 30, 0}, 2, true}, {{40, 30, 0}, 2, true}, {{35, 30, 0}, 4, false}});
  EXPECT_EQ(twice.meshNodes, (std::vector<Pt3d>{{30, 30, 0}, {40, 30, 0}}));
  EXPECT_EQ(twice.otherPts, (std::vector<Pt3d>{{35, 30, 0}, {35, 30, 0}}));
  EXPECT_EQ(twice.messages.size(), 2u);
}

TEST_F(MeRefinePtsToPolysTest, NoSizeGivesOnlyTheMeshNodeOrNothing) {
  const Result r = Run({{{20, 20, 1}, 0.0, true}, {{40, 40, 1}, 0.0, false}});
  EXPECT_TRUE(r.rings.empty());
  EXPECT_EQ(r.meshNodes, (std::vector<Pt3d>{{20, 20, 1}}));
  EXPECT_TRUE(r.otherPts.empty());
}

TEST_F(MeRefinePtsToPolysTest, EachCallConcernsOnlyItsPolygonAndAppends) {
  const std::vector<MeMeshingRefinePt> pts{{{20, 20, 0}, 2, true}, {{220, 20, 0}, 2, false}};
  m_refiner->SetRefinePoints(pts, 1e-9);
  Result r;
  r.meshNodes.push_back({-1, -1, -1});
  m_refiner->RefinePtsInPolygon(kOuter, {}, r.rings, r.meshNodes, r.otherPts);
  EXPECT_EQ(r.rings.size(), 1u);
  EXPECT_EQ(r.meshNodes, (std::vector<Pt3d>{{-1, -1, -1}, {20, 20, 0}}));
  EXPECT_TRUE(r.otherPts.empty());

  std::vector<Pt3d> shifted;
  for (const Pt3d& p : kOuter) shifted.emplace_back(p.x + 200, p.y, p.z);
  m_refiner->SetRefinePoints(pts, 1e-9);
  Result second;
  m_refiner->RefinePtsInPolygon(shifted, {}, second.rings, second.meshNodes, second.otherPts);
  EXPECT_EQ(second.rings.size(), 1u);
  EXPECT_TRUE(second.meshNodes.empty());
  EXPECT_EQ(second.otherPts, (std::vector<Pt3d>{{220, 20, 0}}));
}

}  // namespace
}  // namespace uvo
