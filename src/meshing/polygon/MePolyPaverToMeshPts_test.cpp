#include "meshing/polygon/MePolyPaverToMeshPts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/progress/Observer.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MePolyRedistributePts.h"

namespace uvo {
namespace {

// The corners joined in order, each edge split into pieces of `a_spacing`;
// first point not repeated.
std::vector<Pt3d> Ring(const std::vector<Pt3d>& a_corners, double a_spacing) {
  std::vector<Pt3d> ring;
  for (std::size_t i = 0; i < a_corners.size(); ++i) {
    const Pt3d& a = a_corners[i];
    const Pt3d& b = a_corners[(i + 1) % a_corners.size()];
    const int n = std::max(1, static_cast<int>(std::lround(gmDistance2D(a, b) / a_spacing)));
    for (int k = 0; k < n; ++k) ring.push_back(a + (b - a) * (static_cast<double>(k) / n));
  }
  return ring;
}

// Clockwise box.
std::vector<Pt3d> Box(double a_x0, double a_y0, double a_x1, double a_y1, double a_spacing) {
  return Ring({{a_x0, a_y0, 0}, {a_x0, a_y1, 0}, {a_x1, a_y1, 0}, {a_x1, a_y0, 0}}, a_spacing);
}

// Counter-clockwise box, a hole.
std::vector<Pt3d> HoleBox(double a_x0, double a_y0, double a_x1, double a_y1, double a_spacing) {
  return Ring({{a_x0, a_y0, 0}, {a_x1, a_y0, 0}, {a_x1, a_y1, 0}, {a_x0, a_y1, 0}}, a_spacing);
}

struct PavedPts {
  bool ok = false;
  std::vector<Pt3d> pts;
};

PavedPts Pave(const std::vector<Pt3d>& a_outer, const std::vector<std::vector<Pt3d>>& a_holes,
              BSHP<MePolyPaverToMeshPts> a_paver = MePolyPaverToMeshPts::Create()) {
  PavedPts p;
  p.ok = a_paver->PaveToMeshPts(a_outer, a_holes, 1.0, 1e-9, p.pts);
  return p;
}

// Every (x, y) once, nothing outside the outer ring or strictly inside a hole.
void ExpectValidPoints(const std::vector<Pt3d>& a_pts, const std::vector<Pt3d>& a_outer,
                       const std::vector<std::vector<Pt3d>>& a_holes) {
  std::set<std::pair<double, double>> seen;
  for (const Pt3d& p : a_pts) {
    EXPECT_TRUE(seen.insert({p.x, p.y}).second) << "repeated " << p.x << " " << p.y;
    EXPECT_GE(gmPointInPolygonDefaultTol(a_outer, p), 0) << "outside " << p.x << " " << p.y;
    for (const auto& hole : a_holes) {
      EXPECT_LE(gmPointInPolygonDefaultTol(hole, p), 0) << "in hole " << p.x << " " << p.y;
    }
  }
}

// Smallest distance between two output points.
double ClosestPair(const std::vector<Pt3d>& a_pts) {
  double best = 1e300;
  for (std::size_t i = 0; i < a_pts.size(); ++i) {
    for (std::size_t j = i + 1; j < a_pts.size(); ++j)
      best = std::min(best, gmDistance2D(a_pts[i], a_pts[j]));
  }
  return best;
}

double NearestDistance(const std::vector<Pt3d>& a_pts, const Pt3d& a_to) {
  double best = 1e300;
  for (const Pt3d& p : a_pts) best = std::min(best, gmDistance2D(p, a_to));
  return best;
}

TEST(MePolyPaverToMeshPts, EmptyOuterOrHoleIsRefusedAndOutputKept) {
  const std::vector<Pt3d> square = Box(0, 0, 10, 10, 1);
  const std::vector<Pt3d> before{{1, 2, 3}};
  auto paver = MePolyPaverToMeshPts::Create();
  std::vector<Pt3d> out = before;
  EXPECT_FALSE(paver->PaveToMeshPts({}, {}, 1.0, 1e-9, out));
  EXPECT_EQ(out, before);
  EXPECT_FALSE(paver->PaveToMeshPts(square, {HoleBox(4, 4, 6, 6, 1), {}}, 1.0, 1e-9, out));
  EXPECT_EQ(out, before);
}

TEST(MePolyPaverToMeshPts, SquareIsFilledLayerByLayerAfterItsBoundary) {
  std::vector<Pt3d> square = Box(0, 0, 10, 10, 1);
  for (Pt3d& p : square) p.z = 2.5;
  const PavedPts p = Pave(square, {});
  ASSERT_TRUE(p.ok);
  ASSERT_GT(p.pts.size(), square.size());
  // The input boundary comes first, unchanged, z included.
  for (std::size_t i = 0; i < square.size(); ++i) EXPECT_EQ(p.pts[i], square[i]) << i;
  ExpectValidPoints(p.pts, square, {});
  // Rows of roughly unit spacing reach the middle; about 10 x 10 / (sqrt(3)/2) points.
  EXPECT_LT(NearestDistance(p.pts, {5, 5, 0}), 1.0);
  EXPECT_GT(p.pts.size(), 90u);
  EXPECT_LT(p.pts.size(), 160u);
  // No interior point crowds the boundary.
  for (std::size_t i = square.size(); i < p.pts.size(); ++i) {
    const Pt3d& q = p.pts[i];
    EXPECT_GT(std::min({q.x, q.y, 10 - q.x, 10 - q.y}), 0.4) << q.x << " " << q.y;
  }
}

TEST(MePolyPaverToMeshPts, RepeatedRunsGiveTheSameResult) {
  auto paver = MePolyPaverToMeshPts::Create();
  const PavedPts a = Pave(Box(0, 0, 10, 6, 1), {}, paver);
  const PavedPts b = Pave(Box(0, 0, 10, 6, 1), {}, paver);
  EXPECT_EQ(a.pts, b.pts);
}

struct PaverShapeCase {
  const char* name;
  std::vector<Pt3d> outer;
  std::vector<std::vector<Pt3d>> holes;
  std::vector<Pt3d> mustReach;  // each has a paved point within one spacing
};

void PrintTo(const PaverShapeCase& row, std::ostream* os) { *os << row.name; }

class MePolyPaverShapes : public ::testing::TestWithParam<PaverShapeCase> {};

TEST_P(MePolyPaverShapes, PointsStayInRegionAndReachEveryPart) {
  const PaverShapeCase& c = GetParam();
  const PavedPts p = Pave(c.outer, c.holes);
  ASSERT_TRUE(p.ok);
  ExpectValidPoints(p.pts, c.outer, c.holes);
  for (const Pt3d& target : c.mustReach) {
    EXPECT_LT(NearestDistance(p.pts, target), 1.0) << target.x << " " << target.y;
  }
  // No near-duplicates (wanted spacing 1). Where rows meet in a gap narrower
  // than one row, the last row may come close to the one before; relaxing
  // the mesh spreads them later.
  EXPECT_GT(ClosestPair(p.pts), 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MePolyPaverShapes,
    ::testing::Values(PaverShapeCase{"OneHole",
                                     Box(0, 0, 20, 20, 1),
                                     {HoleBox(8, 8, 12, 12, 1)},
                                     {{3, 3, 0}, {10, 5, 0}, {16, 16, 0}}},
                      // The hole's rows cross the outer rows: it is cut out as a notch.
                      PaverShapeCase{"HoleNearBoundary",
                                     Box(0, 0, 20, 12, 1),
                                     {HoleBox(2, 1.5, 6, 5, 1)},
                                     {{14, 6, 0}, {4, 8, 0}}},
                      // The holes' rows overlap between them and merge.
                      PaverShapeCase{"TwoCloseHoles",
                                     Box(0, 0, 24, 16, 1),
                                     {HoleBox(6, 6, 10, 10, 1), HoleBox(12, 6, 16, 10, 1)},
                                     {{3, 3, 0}, {11, 3, 0}, {20, 13, 0}}},
                      // A narrow neck splits the rows into two polygons paved in turn.
                      PaverShapeCase{"Dumbbell",
                                     Ring({{0, 0, 0},
                                           {0, 10, 0},
                                           {10, 10, 0},
                                           {10, 6, 0},
                                           {14, 6, 0},
                                           {14, 10, 0},
                                           {24, 10, 0},
                                           {24, 0, 0},
                                           {14, 0, 0},
                                           {14, 4, 0},
                                           {10, 4, 0},
                                           {10, 0, 0}},
                                          1),
                                     {},
                                     {{5, 5, 0}, {19, 5, 0}}}),
    [](const ::testing::TestParamInfo<PaverShapeCase>& a_info) {
      return std::string(a_info.param.name);
    });

TEST(MePolyPaverToMeshPts, GivenRedistributorSetsTheSpacing) {
  const std::vector<Pt3d> square = Box(0, 0, 12, 12, 2);
  const PavedPts coarse = Pave(square, {});
  auto fine = MePolyRedistributePts::Create();
  fine->UseConstantSize(1.0);
  auto paver = MePolyPaverToMeshPts::Create();
  paver->SetRedistributor(fine);
  const PavedPts dense = Pave(square, {}, paver);
  ASSERT_TRUE(coarse.ok && dense.ok);
  ExpectValidPoints(dense.pts, square, {});
  // Spacing 1 inside instead of 2: more than twice the points, none crowded.
  EXPECT_GT(dense.pts.size(), 2 * coarse.pts.size());
  EXPECT_GT(ClosestPair(dense.pts), 0.3);
}

class PaverRecordingObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    m_fractions.push_back(a_fraction);
    return true;
  }
  void OnBeginOperation(const std::string& a_text) override { m_begun.push_back(a_text); }
  void OnEndOperation() override { ++m_ended; }

  std::vector<double> m_fractions;
  std::vector<std::string> m_begun;
  int m_ended = 0;
};

TEST(MePolyPaverToMeshPts, ReportsGrowingProgressOnce) {
  auto observer = std::make_shared<PaverRecordingObserver>();
  auto paver = MePolyPaverToMeshPts::Create();
  paver->SetObserver(observer);
  ASSERT_TRUE(Pave(Box(0, 0, 20, 20, 1), {}, paver).ok);
  EXPECT_EQ(observer->m_begun, (std::vector<std::string>{"Paving Polygon"}));
  EXPECT_EQ(observer->m_ended, 1);
  ASSERT_GE(observer->m_fractions.size(), 3u);
  for (std::size_t i = 1; i < observer->m_fractions.size(); ++i) {
    EXPECT_GT(observer->m_fractions[i], observer->m_fractions[i - 1]);
  }
  // The observer drops steps of 0.02 or less, so the last may stop short of 1.
  EXPECT_GE(observer->m_fractions.back(), 0.98);
  EXPECT_LE(observer->m_fractions.back(), 1.0);

  // Switched off again: nothing more arrives.
  paver->SetObserver(nullptr);
  const std::size_t reported = observer->m_fractions.size();
  ASSERT_TRUE(Pave(Box(0, 0, 20, 20, 1), {}, paver).ok);
  EXPECT_EQ(observer->m_fractions.size(), reported);
  EXPECT_EQ(observer->m_ended, 1);
}

TEST(MePolyPaverToMeshPts, PointsSharedByLoopsAreWrittenOnceWithFirstZ) {
  // The hole touches the outer boundary at (10, 0): that (x, y) is written
  // with the outer boundary's z.
  std::vector<Pt3d> outer = Box(0, 0, 20, 20, 1);
  for (Pt3d& p : outer) p.z = 1.0;
  std::vector<Pt3d> hole{{10, 0, 9}, {12, 3, 9}, {8, 3, 9}};
  const PavedPts p = Pave(outer, {hole});
  ASSERT_TRUE(p.ok);
  std::size_t count = 0;
  for (const Pt3d& q : p.pts) {
    if (q.x == 10 && q.y == 0) {
      ++count;
      EXPECT_EQ(q.z, 1.0);
    }
  }
  EXPECT_EQ(count, 1u);
}

}  // namespace
}  // namespace uvo
