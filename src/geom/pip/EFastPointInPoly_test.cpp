#include "geom/pip/EFastPointInPoly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geom/pip/PlaneDistances.h"
#include "geom/pip/detail/PipTestShapes.h"
#include "geom/primitives/Pt3.h"
#include "geom/records/FeatureTestData.h"

using uvo::Pt3d;
using Loops = std::vector<std::vector<Pt3d>>;

namespace {

// ---- agreement with a plain crossing-number test ------------------------------

struct AgreementCase {
  const char* name;
  int shape;  // pipshapes::Shape
  int vertices;
  unsigned seed;
};

void PrintTo(const AgreementCase& row, std::ostream* os) { *os << row.name; }

class PipAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(PipAgreement, MatchesPlainCrossingNumber) {
  const AgreementCase& c = GetParam();
  std::mt19937 rng(c.seed);
  const Loops loops = pipshapes::MakeShape(static_cast<pipshapes::Shape>(c.shape), c.vertices, rng);
  EFastPointInPoly pip;
  ASSERT_TRUE(pip.SetupFromLoops(loops));

  double xmin, xmax, ymin, ymax;
  pip.GetBoundaryExtents(xmin, xmax, ymin, ymax);
  const double scale = std::max(xmax - xmin, ymax - ymin);
  const std::vector<Pt3d> queries = pipshapes::MakeQueries(loops, 4000, rng);

  int checked = 0, on = 0, in = 0;
  for (const Pt3d& q : queries) {
    const int expected = pipshapes::PlainClassify(loops, q.x, q.y, 1e-9 * scale, 1e-6 * scale);
    if (expected < 0) continue;  // too near the boundary to call either way
    ++checked;
    on += expected == 2;
    in += expected == 1;
    ASSERT_EQ(pip.ClassifyPoint(q), expected) << "point (" << q.x << ", " << q.y << ")";
    double d = 0.0, len = 0.0;
    ASSERT_EQ(pip.ClassifyPointWithDistance(q, d, len), expected)
        << "point (" << q.x << ", " << q.y << ")";
  }
  // The generated set must exercise all three answers.
  EXPECT_GT(on, 0);
  EXPECT_GT(in, 0);
  EXPECT_GT(checked - on - in, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Generated, PipAgreement,
    ::testing::Values(AgreementCase{"StarWithHoles40", pipshapes::STAR_WITH_HOLES, 40, 1u},
                      AgreementCase{"StarWithHoles400", pipshapes::STAR_WITH_HOLES, 400, 2u},
                      AgreementCase{"StarWithHoles3000", pipshapes::STAR_WITH_HOLES, 3000, 3u},
                      AgreementCase{"Comb12", pipshapes::COMB, 12, 4u},
                      AgreementCase{"Comb200", pipshapes::COMB, 200, 5u},
                      AgreementCase{"GridWithHoles", pipshapes::GRID_WITH_HOLES, 6, 6u},
                      AgreementCase{"GridWithHolesLarge", pipshapes::GRID_WITH_HOLES, 30, 7u},
                      AgreementCase{"Spiral", pipshapes::SPIRAL, 300, 8u},
                      AgreementCase{"WavyWithHoles", pipshapes::WAVY_WITH_HOLES, 2000, 10u},
                      AgreementCase{"StarWithHolesSeed9", pipshapes::STAR_WITH_HOLES, 97, 9u}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) {
      return std::string(info.param.name);
    });

// ---- structure and fixed cases ----------------------------------------------------

std::vector<Pt3d> Square(double x0, double y0, double size) {
  return {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
}

TEST(EFastPointInPoly, NewClassifierIsEmptyAndAnswersOutside) {
  EFastPointInPoly pip;
  double xmin, xmax, ymin, ymax;
  pip.GetBoundaryExtents(xmin, xmax, ymin, ymax);
  EXPECT_EQ(xmin, 3.4028234663852886e38);
  EXPECT_EQ(ymin, 3.4028234663852886e38);
  EXPECT_EQ(xmax, -3.4028234663852886e38);
  EXPECT_EQ(ymax, -3.4028234663852886e38);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(0, 0, 0)), 0);
  Pt3d x;
  EXPECT_FALSE(pip.FirstCrossing(Pt3d(-1, -1, 0), Pt3d(1, 1, 0), x, nullptr, nullptr));
  EXPECT_EQ(pip.NearestBoundaryPoint(Pt3d(0, 0, 0)), 0);
}

TEST(EFastPointInPoly, SquareStripsCarryInsideFlags) {
  EFastPointInPoly pip;
  pip.SetupFromPoints(Square(0, 0, 10));
  ASSERT_EQ(pip.GetStrips().size(), 3u);  // fewer than 48 edges
  EXPECT_DOUBLE_EQ(pip.GetStripHeight(), 10.0 / 3.0);
  EXPECT_DOUBLE_EQ(fastPipTolerance, 10.0 / 1e10);
  // The bottom and top edges span the square: one cluster in those strips.
  EXPECT_EQ(pip.GetStrips()[0].clusters.size(), 1u);
  EXPECT_EQ(pip.GetStrips()[2].clusters.size(), 1u);
  const PipStrip& mid = pip.GetStrips()[1];
  ASSERT_EQ(mid.clusters.size(), 2u);
  EXPECT_FALSE(mid.clusters[0].inside);  // left of the square
  EXPECT_TRUE(mid.clusters[1].inside);   // the gap left of the right side
  EXPECT_LT(mid.clusters[0].xmax, mid.clusters[1].xmin);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(5, 5, 0)), 1);   // in the gap between clusters
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(11, 5, 0)), 0);  // right of the last cluster
}

TEST(EFastPointInPoly, StripCountGrowsWithEdges) {
  struct Row {
    int edges;
    std::size_t strips;
  };
  for (const Row r : {Row{3, 3}, Row{47, 3}, Row{48, 3}, Row{64, 4}, Row{160, 10}}) {
    std::vector<Pt3d> loop;
    for (int i = 0; i < r.edges; ++i) {
      const double a = 2.0 * M_PI * i / r.edges;
      loop.emplace_back(std::cos(a), std::sin(a), 0.0);
    }
    EFastPointInPoly pip;
    pip.SetupFromPoints(loop);
    EXPECT_EQ(pip.GetStrips().size(), r.strips) << r.edges << " edges";
    EXPECT_EQ(pip.GetEdges().size(), static_cast<std::size_t>(r.edges));
  }
}

struct FixedCase {
  const char* name;
  double x, y;
  int expected;
};

void PrintTo(const FixedCase& row, std::ostream* os) { *os << row.name; }

class PipFixedSquareWithHole : public ::testing::TestWithParam<FixedCase> {};

// Outer 0..10, hole 4..6, given as a polygon with one hole.
TEST_P(PipFixedSquareWithHole, Classifies) {
  const FixedCase& c = GetParam();
  EFastPointInPoly pip;
  pip.SetupFromLoops({Square(0, 0, 10), Square(4, 4, 2)});
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(c.x, c.y, 0)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipFixedSquareWithHole,
    ::testing::Values(FixedCase{"InsideHole", 5, 5, 0}, FixedCase{"BetweenOuterAndHole", 2, 5, 1},
                      FixedCase{"OnBottomHorizontalEdge", 5, 0, 2},
                      FixedCase{"OnTopEdgeAtYmax", 3, 10, 2}, FixedCase{"OnVertex", 10, 10, 2},
                      FixedCase{"OnHoleVertex", 4, 6, 2}, FixedCase{"OnVerticalEdge", 0, 7, 2},
                      FixedCase{"WithinToleranceOfEdge", 10.0 - 1e-10, 3, 2},
                      FixedCase{"JustBelowYmin", 5, -1.0, 0}, FixedCase{"FarAboveYmax", 5, 11, 0},
                      FixedCase{"LeftOfBox", -3, 5, 0}, FixedCase{"RightOfBox", 13, 5, 0},
                      FixedCase{"OnStripBoundaryInside", 1, 10.0 / 3.0, 1},
                      FixedCase{"OnHoleStripLevel", 5, 4, 2}),
    [](const ::testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

TEST(EFastPointInPoly, FeaturePolygonWithHole) {
  uvo::test::FeatureData data;
  uvo::fpolyrec* poly = data.RingPolygon(1, {Square(0, 0, 10), Square(4, 4, 2)});
  EFastPointInPoly pip;
  ASSERT_TRUE(pip.SetupFromPolygon(poly));
  EXPECT_EQ(pip.GetKind(), EFastPointInPoly::POLYGON_LOOPS);
  EXPECT_EQ(pip.GetPoints().size(), 8u);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(5, 5, 0)), 0);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(2, 2, 0)), 1);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(6, 5, 0)), 2);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(12, 5, 0)), 0);
}

TEST(EFastPointInPoly, DistanceOutputs) {
  EFastPointInPoly pip;
  pip.SetupFromPoints(Square(0, 0, 10));
  double d = 0.0, len = 0.0;
  // Outside the box: no edge examined.
  EXPECT_EQ(pip.ClassifyPointWithDistance(Pt3d(-5, 5, 0), d, len), 0);
  EXPECT_EQ(d, -9999.0);
  EXPECT_EQ(len, -9999.0);
  // In the right-hand cluster: the edge crossed by the horizontal line.
  EXPECT_EQ(pip.ClassifyPointWithDistance(Pt3d(9.99999999995, 5, 0), d, len), 2);
  EXPECT_EQ(pip.ClassifyPointWithDistance(Pt3d(1, 5, 0), d, len), 1);
  EXPECT_EQ(pip.ClassifyPointWithDistance(Pt3d(5, 5, 0), d, len), 1);
  EXPECT_NEAR(d, 5.0, 1e-12);  // the right side: the gap's cluster
  EXPECT_NEAR(len, 10.0, 1e-12);
}

TEST(EFastPointInPoly, LoopShapes) {
  {
    // A repeated first point adds one zero-length edge and classifies the same.
    std::vector<Pt3d> closed = Square(0, 0, 10);
    closed.push_back(closed.front());
    EFastPointInPoly open, shut;
    open.SetupFromPoints(Square(0, 0, 10));
    shut.SetupFromPoints(closed);
    EXPECT_EQ(shut.GetEdges().size(), 5u);
    for (const Pt3d& p : {Pt3d(5, 5, 0), Pt3d(0, 0, 0), Pt3d(0, 5, 0), Pt3d(-1, 5, 0),
                          Pt3d(10, 0.5, 0), Pt3d(3, 10, 0)})
      EXPECT_EQ(shut.ClassifyPoint(p), open.ClassifyPoint(p)) << p.x << " " << p.y;
  }
  {
    EFastPointInPoly pip;
    pip.AddLoop(0, nullptr);
    EXPECT_TRUE(pip.GetPoints().empty());
    EXPECT_TRUE(pip.GetEdges().empty());
    const Pt3d one(2, 3, 0);
    pip.AddLoop(1, &one);
    ASSERT_EQ(pip.GetPoints().size(), 1u);
    ASSERT_EQ(pip.GetEdges().size(), 1u);
    EXPECT_EQ(pip.GetEdges()[0].p1, pip.GetEdges()[0].p2);
  }
}

TEST(EFastPointInPoly, EdgesOrderedBySmallerXAndLoopIndices) {
  EFastPointInPoly pip;
  pip.SetupFromLoops({Square(0, 0, 10), Square(4, 4, 2)});
  const auto& pts = pip.GetPoints();
  ASSERT_EQ(pts.size(), 8u);
  EXPECT_EQ(pts[4].index, 0);  // indices restart for every loop
  EXPECT_EQ(pts[7].index, 3);
  double lastX = -1e300;
  for (const PipEdge& e : pip.GetEdges()) {
    EXPECT_LE(pts[e.p1].x, pts[e.p2].x);
    EXPECT_GE(pts[e.p1].x, lastX);  // sorted by the smaller x
    lastX = pts[e.p1].x;
  }
  // The owner of each edge is its index in its loop; the closing edge has
  // the last point's index.
  std::vector<int> seen;
  for (int e = 0; e < static_cast<int>(pip.GetEdges().size()); ++e) {
    int idx = -1;
    ASSERT_TRUE(pip.FindEdgeOwner(e, nullptr, &idx));
    const int ia = pts[pip.GetEdges()[e].p1].index;
    const int ib = pts[pip.GetEdges()[e].p2].index;
    if (std::abs(ia - ib) == 1)
      EXPECT_EQ(idx, std::min(ia, ib));
    else
      EXPECT_EQ(idx, 3);
    seen.push_back(idx);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}

TEST(EFastPointInPoly, NearestBoundaryPoint) {
  EFastPointInPoly pip;
  const Pt3d one(5, 5, 0);
  pip.AddLoop(1, &one);
  EXPECT_EQ(pip.NearestBoundaryPoint(Pt3d(100, 100, 0)), 0);  // one record
  pip.ClearBoundary();
  pip.SetupFromPoints(Square(0, 0, 10));
  EXPECT_EQ(pip.NearestBoundaryPoint(Pt3d(9, 1, 0)), 1);
  EXPECT_EQ(pip.NearestBoundaryPoint(Pt3d(-1, 11, 0)), 3);
  EXPECT_EQ(pip.NearestBoundaryPoint(Pt3d(5, -1, 0)), 0);  // equal distances: the first
}

TEST(EFastPointInPoly, ClearBoundaryKeepsKindAndEmpties) {
  EFastPointInPoly pip;
  pip.SetupFromPoints(Square(0, 0, 10));
  pip.ClearBoundary();
  EXPECT_EQ(pip.GetKind(), EFastPointInPoly::POLYGON_LOOPS);
  EXPECT_TRUE(pip.GetPoints().empty());
  EXPECT_TRUE(pip.GetStrips().empty());
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(5, 5, 0)), 0);
  pip.SetupFromPoints(Square(20, 20, 1));
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(20.5, 20.5, 0)), 1);
  EXPECT_EQ(pip.ClassifyPoint(Pt3d(5, 5, 0)), 0);
}

TEST(EFastPointInPoly, CopyOfEmptyClassifierBuildsIndependently) {
  EFastPointInPoly a;
  EFastPointInPoly b(a);
  b.SetupFromPoints(Square(0, 0, 1));
  EXPECT_EQ(b.ClassifyPoint(Pt3d(0.5, 0.5, 0)), 1);
  EXPECT_EQ(a.ClassifyPoint(Pt3d(0.5, 0.5, 0)), 0);
}

}  // namespace
