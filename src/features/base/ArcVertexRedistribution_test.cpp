#include "features/base/ArcVertexRedistribution.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/diag/UvLog.h"
#include "features/base/Services.h"
#include "geom/primitives/Pt3.h"
#include "geom/records/FeatureRecords.h"

namespace {

using uvo::coveragerec;
using uvo::farcrec;
using uvo::fpointrec;
using uvo::Pt3d;

constexpr double kTol = 1e-9;

std::string describe(const std::vector<Pt3d>& pts) {
  std::string s;
  for (const Pt3d& p : pts) {
    s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ") ";
  }
  return s;
}

std::vector<Pt3d> arcPoints(const farcrec* arc) {
  std::vector<Pt3d> pts;
  uvo::feGetArcPoints(arc, pts);
  return pts;
}

// The point at arc length `d` along a polyline (x, y measure; z interpolated).
Pt3d pointAt(const std::vector<Pt3d>& line, double d) {
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double s = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    if (d <= s || i + 1 == line.size()) return line[i - 1] + (line[i] - line[i - 1]) * (d / s);
    d -= s;
  }
  return line.back();
}

class ArcVertexRedistributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterised test names hold "/", which must not nest folders.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    scratch_ = std::filesystem::temp_directory_path() /
               ("kyr_redist_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::create_directories(scratch_);
    uvo::UvLog::SetFileNameProvider([this] { return (scratch_ / "debug.log").string(); });
    uvo::UvLog::Instance()->TakeCollected();
  }
  void TearDown() override {
    uvo::UvLog::SetFileNameProvider(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }

  // An arc through the points; the first and last become nodes (one node
  // when they are equal and `closed` is set).
  farcrec* makeArc(const std::vector<Pt3d>& pts, bool closed = false) {
    fpointrec* first = nullptr;
    fpointrec* last = nullptr;
    uvo::feNewFeaturePointRef(&cov_, first, 'n', pts.front());
    if (closed) {
      last = first;
    } else {
      uvo::feNewFeaturePointRef(&cov_, last, 'n', pts.back());
    }
    farcrec* arc = uvo::feNewFeatureArc(&cov_, first, last);
    fvertexrec* after = nullptr;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) uvo::feInsertVertex(&cov_, arc, after, pts[i]);
    return arc;
  }

  // Links of every vertex list are consistent and the coverage holds
  // exactly the vertex points the arcs use.
  void expectValid() const {
    std::size_t cells = 0;
    for (const farcrec* a = cov_.arcs.first; a; a = a->next) {
      const fvertexrec* prev = nullptr;
      for (const fvertexrec* v = a->vertices; v; v = v->next) {
        ASSERT_EQ(v->prev, prev);
        ASSERT_NE(v->vertex, nullptr);
        EXPECT_EQ(v->vertex->kind, 'v');
        bool listed = false;
        for (const fpointrec* p = cov_.nodes.first; p && !listed; p = p->next)
          listed = p == v->vertex;
        EXPECT_TRUE(listed);
        prev = v;
        ++cells;
      }
    }
    std::size_t vertexPoints = 0;
    int listed = 0;
    for (const fpointrec* p = cov_.nodes.first; p; p = p->next, ++listed) {
      if (p->kind == 'v') ++vertexPoints;
    }
    EXPECT_EQ(vertexPoints, cells);
    EXPECT_EQ(listed, cov_.nodes.count);
  }

  std::filesystem::path scratch_;
  coveragerec cov_;
};

// ---- by count along an uneven, bent arc --------------------------------------

// An L-shaped arc of length 10 with unevenly placed vertices; z equals the
// arc length so the interpolated z is checkable.
const std::vector<Pt3d> kBent = {{0, 0, 0}, {1, 0, 1},     {5.5, 0, 5.5}, {6, 0, 6},
                                 {6, 1, 7}, {6, 3.5, 9.5}, {6, 4, 10}};

struct CountCase {
  const char* name;
  int segments;
  std::size_t vertices;
};

void PrintTo(const CountCase& row, std::ostream* os) { *os << row.name; }

class RedistributeByCount : public ArcVertexRedistributionTest,
                            public ::testing::WithParamInterface<CountCase> {};

TEST_P(RedistributeByCount, EqualArcLengthSpacingWithEndsFixed) {
  const CountCase& c = GetParam();
  farcrec* arc = makeArc(kBent);
  fpointrec* first = arc->firstNode;
  fpointrec* last = arc->lastNode;

  ASSERT_TRUE(uvo::feRedistributeArcVertices(arc, c.segments));
  expectValid();
  const std::vector<Pt3d> got = arcPoints(arc);
  ASSERT_EQ(got.size(), c.vertices + 2) << describe(got);
  EXPECT_EQ(arc->firstNode, first);
  EXPECT_EQ(arc->lastNode, last);
  EXPECT_EQ(got.front(), kBent.front());
  EXPECT_EQ(got.back(), kBent.back());
  const std::size_t n = c.vertices + 1;
  for (std::size_t i = 1; i <= c.vertices; ++i) {
    const Pt3d want = pointAt(kBent, 10.0 * static_cast<double>(i) / static_cast<double>(n));
    EXPECT_NEAR(got[i].x, want.x, kTol) << "vertex " << i << ": " << describe(got);
    EXPECT_NEAR(got[i].y, want.y, kTol) << "vertex " << i << ": " << describe(got);
    EXPECT_NEAR(got[i].z, want.z, kTol) << "vertex " << i << ": " << describe(got);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, RedistributeByCount,
                         ::testing::Values(CountCase{"ZeroSegments", 0, 0},
                                           CountCase{"OneSegment", 1, 0}, CountCase{"Fewer", 3, 2},
                                           CountCase{"Same", 6, 5}, CountCase{"More", 9, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bias --------------------------------------------------------------------

TEST_F(ArcVertexRedistributionTest, BiasSetsRatioOfLastToFirstSegment) {
  struct Row {
    double bias;
    std::vector<double> lengths;  // of a straight arc of length 15
  };
  for (const Row& row :
       {Row{8.0, {1, 2, 4, 8}}, Row{0.125, {8, 4, 2, 1}}, Row{1.0, {3.75, 3.75, 3.75, 3.75}}}) {
    cov_.Clear();
    farcrec* arc = makeArc({{0, 0, 0}, {15, 0, 0}});
    ASSERT_TRUE(uvo::feRedistributeArc(arc, 4, std::nullopt, row.bias));
    const std::vector<Pt3d> got = arcPoints(arc);
    ASSERT_EQ(got.size(), 5u) << describe(got);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i + 1].x - got[i].x, row.lengths[i], 1e-9)
          << "bias " << row.bias << " segment " << i << ": " << describe(got);
    }
  }
}

// ---- by spacing ----------------------------------------------------------------

struct SpacingCase {
  const char* name;
  double spacing;
  std::size_t segments;
};

void PrintTo(const SpacingCase& row, std::ostream* os) { *os << row.name; }

class RedistributeBySpacing : public ArcVertexRedistributionTest,
                              public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(RedistributeBySpacing, CountIsLengthOverSpacingRounded) {
  const SpacingCase& c = GetParam();
  // Straight arc of length 10 with two uneven vertices.
  farcrec* arc = makeArc({{0, 0, 2}, {0.5, 0, 2}, {9, 0, 2}, {10, 0, 2}});
  ASSERT_TRUE(uvo::feRedistributeArc(arc, std::nullopt, c.spacing));
  expectValid();
  const std::vector<Pt3d> got = arcPoints(arc);
  ASSERT_EQ(got.size(), std::max<std::size_t>(c.segments, 1) + 1) << describe(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const double want = c.segments == 0 ? 10.0 * i : 10.0 * i / c.segments;
    EXPECT_NEAR(got[i].x, want, kTol) << describe(got);
    EXPECT_EQ(got[i].z, 2.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Spacings, RedistributeBySpacing,
                         ::testing::Values(SpacingCase{"Three", 3.0, 3},     // 3.83
                                           SpacingCase{"Four", 4.0, 3},      // 3.0
                                           SpacingCase{"RoundsUp", 2.2, 5},  // 5.05
                                           SpacingCase{"Fine", 1.5, 7},      // 7.17
                                           SpacingCase{"LongerThanArc", 25.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- closed arcs ---------------------------------------------------------------

struct ClosedCase {
  const char* name;
  std::optional<int> segments;
  std::optional<double> spacing;
  std::size_t expected;
};

void PrintTo(const ClosedCase& row, std::ostream* os) { *os << row.name; }

class RedistributeClosed : public ArcVertexRedistributionTest,
                           public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(RedistributeClosed, KeepsNodeAndGetsAtLeastThreeSegments) {
  const ClosedCase& c = GetParam();
  // A 4 x 4 square of length 16 starting and ending at one node.
  const std::vector<Pt3d> square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  farcrec* arc = makeArc(square, true);
  fpointrec* node = arc->firstNode;
  ASSERT_TRUE(uvo::feRedistributeArc(arc, c.segments, c.spacing));
  expectValid();
  EXPECT_EQ(arc->firstNode, node);
  EXPECT_EQ(arc->lastNode, node);
  EXPECT_EQ(node->x, 0.0);
  EXPECT_EQ(node->y, 0.0);
  const std::vector<Pt3d> got = arcPoints(arc);
  ASSERT_EQ(got.size(), c.expected + 1) << describe(got);
  for (std::size_t i = 1; i < c.expected; ++i) {
    const Pt3d want = pointAt(square, 16.0 * i / c.expected);
    EXPECT_NEAR(got[i].x, want.x, kTol) << describe(got);
    EXPECT_NEAR(got[i].y, want.y, kTol) << describe(got);
  }
}

INSTANTIATE_TEST_SUITE_P(Closed, RedistributeClosed,
                         ::testing::Values(ClosedCase{"CountTwoRaised", 2, std::nullopt, 3},
                                           ClosedCase{"CountZeroRaised", 0, std::nullopt, 3},
                                           ClosedCase{"CountEight", 8, std::nullopt, 8},
                                           ClosedCase{"SpacingOverFortyPercent", std::nullopt, 7.0,
                                                      3},
                                           ClosedCase{"SpacingFour", std::nullopt, 4.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refusals: the arc stays as it was ------------------------------------------

struct RefusedCase {
  const char* name;
  std::vector<Pt3d> points;
  bool closed;
  std::optional<int> segments;
  std::optional<double> spacing;
  bool logged;  // the too-many-segments message
};

void PrintTo(const RefusedCase& row, std::ostream* os) { *os << row.name; }

class RedistributeRefused : public ArcVertexRedistributionTest,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RedistributeRefused, LeavesArcUnchanged) {
  const RefusedCase& c = GetParam();
  farcrec* arc = makeArc(c.points, c.closed);
  const std::vector<Pt3d> before = arcPoints(arc);
  EXPECT_FALSE(uvo::feRedistributeArc(arc, c.segments, c.spacing));
  expectValid();
  EXPECT_EQ(arcPoints(arc), before);
  const auto logged = uvo::UvLog::Instance()->TakeCollected();
  if (c.logged) {
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, uvlog::error);
    EXPECT_EQ(logged[0].second,
              "The current redistribution parameters can not be used because the maximum number "
              "of segments was exceded.");
  } else {
    EXPECT_TRUE(logged.empty());
  }
}

const std::vector<Pt3d> kStraight = {{0, 0, 0}, {3, 0, 0}, {10, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Refused, RedistributeRefused,
    ::testing::Values(
        RefusedCase{"ZeroLengthArc", {{2, 2, 1}, {2, 2, 1}}, false, 4, std::nullopt, false},
        RefusedCase{"ZeroLengthDifferentZ", {{2, 2, 1}, {2, 2, 5}}, false, 4, std::nullopt, false},
        RefusedCase{"ZeroLengthWithVertex",
                    {{2, 2, 0}, {2, 2, 3}, {2, 2, 0}},
                    false,
                    std::nullopt,
                    1.0,
                    false},
        RefusedCase{
            "NeighboursCoincide", {{0, 0, 0}, {5, 0, 0}, {0, 0, 1}}, false, 4, std::nullopt, false},
        RefusedCase{
            "ClosedWithOneVertex", {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}}, true, 4, std::nullopt, false},
        RefusedCase{"NoCountNoSpacing", kStraight, false, std::nullopt, std::nullopt, false},
        RefusedCase{"ZeroSpacing", kStraight, false, std::nullopt, 0.0, false},
        RefusedCase{"NegativeSpacing", kStraight, false, std::nullopt, -2.0, false},
        RefusedCase{"NegativeCount", kStraight, false, -1, std::nullopt, false},
        RefusedCase{"TooManySegments", kStraight, false, 200000000, std::nullopt, true},
        RefusedCase{"SpacingTooFine", kStraight, false, std::nullopt, 1e-9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- spacings in display units -----------------------------------------------

// The coordinate services with the given unit codes.
class FixedUnits final : public uvo::feature::DisplayUnits {
 public:
  uvo::feature::HorizontalUnitPair HorizontalUnits(const coveragerec*) override { return units; }
  uvo::feature::HorizontalUnitPair units;
};

struct UnitsCase {
  const char* name;
  int display, object;
  std::size_t segments;
};

void PrintTo(const UnitsCase& row, std::ostream* os) { *os << row.name; }

class SpacingUnits : public ArcVertexRedistributionTest,
                     public ::testing::WithParamInterface<UnitsCase> {};

// An arc of 30.48006096012 m and a spacing of 10 display units: unconverted
// (same or unknown units) 3 segments.
TEST_P(SpacingUnits, SpacingConvertedFromDisplayUnits) {
  const UnitsCase& c = GetParam();
  FixedUnits units;
  units.units = {c.display, c.object};
  kyr::ScopedService<uvo::feature::Services, uvo::feature::DisplayUnits> use(
      &uvo::feature::Services::displayUnits, units);
  farcrec* arc = makeArc({{0, 0, 0}, {30.48006096012, 0, 0}});
  ASSERT_TRUE(uvo::feRedistributeArc(arc, std::nullopt, 10.0));
  EXPECT_EQ(arcPoints(arc).size(), c.segments + 1) << c.display << " -> " << c.object;
}

INSTANTIATE_TEST_SUITE_P(Units, SpacingUnits,
                         ::testing::Values(UnitsCase{"UsFeetToMetres", 1, 2, 10},
                                           UnitsCase{"InternationalFeetToMetres", 5, 2, 10},
                                           UnitsCase{"InchesToMetres", 11, 2, 120},
                                           UnitsCase{"CentimetresToMetres", 15, 2, 305},
                                           UnitsCase{"SameUnits", 2, 2, 3},
                                           UnitsCase{"UnknownCode", 2, 7, 3},
                                           UnitsCase{"NoUnits", 0, 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcVertexRedistributionTest, WithoutCoordinateServicesSpacingIsUsedAsGiven) {
  ASSERT_TRUE(kyr::IsNeutral(uvo::feature::CurrentServices().displayUnits));
  farcrec* arc = makeArc({{0, 0, 0}, {30.48006096012, 0, 0}});
  ASSERT_TRUE(uvo::feRedistributeArc(arc, std::nullopt, 10.0));
  EXPECT_EQ(arcPoints(arc).size(), 4u);
}

struct ConversionCase {
  const char* name;
  int from, to;
  double value, expected;
};

void PrintTo(const ConversionCase& row, std::ostream* os) { *os << row.name; }

class HorizontalLength : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(HorizontalLength, ConvertsExactly) {
  const ConversionCase& c = GetParam();
  double value = c.value;
  uvo::feConvertHorizontalLength(c.from, c.to, value);
  EXPECT_NEAR(value, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HorizontalLength,
    ::testing::Values(ConversionCase{"SurveyFeetToMetres", 1, 2, 10.0, 3.048006096012192},
                      ConversionCase{"MetresToSurveyFeet", 2, 1, 1200.0, 3937.0},
                      ConversionCase{"SurveyToInternationalFeet", 1, 5, 10.0, 10.00002000004},
                      ConversionCase{"MetresToFeet", 2, 5, 3.048, 10.0},
                      ConversionCase{"SurveyInchesToCentimetres", 11, 15, 3937.0, 10000.0},
                      ConversionCase{"MetresToCentimetres", 2, 15, 1.5, 150.0},
                      ConversionCase{"InchesToFeet", 11, 1, 24.0, 2.0},
                      ConversionCase{"SameCode", 15, 15, 7.0, 7.0},
                      ConversionCase{"UnknownFrom", 3, 2, 7.0, 7.0},
                      ConversionCase{"UnknownTo", 2, 4, 7.0, 7.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcVertexRedistributionTest, UnitsThreeOrFourRefuseSpacingAsSuccess) {
  FixedUnits units;
  kyr::ScopedService<uvo::feature::Services, uvo::feature::DisplayUnits> use(
      &uvo::feature::Services::displayUnits, units);
  for (const auto& codes : {std::pair<int, int>(3, 2), std::pair<int, int>(2, 4)}) {
    cov_.Clear();
    units.units = {codes.first, codes.second};
    farcrec* arc = makeArc(kStraight);
    EXPECT_TRUE(uvo::feRedistributeArc(arc, std::nullopt, 1.0));
    EXPECT_EQ(arcPoints(arc), kStraight);
    const auto logged = uvo::UvLog::Instance()->TakeCollected();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, uvlog::error);
    EXPECT_EQ(logged[0].second,
              "Unable to redistribute vertices on the arc.\n\nCheck that the horizontal units of "
              "the display projection and object projection match.");
    // A count needs no units.
    EXPECT_TRUE(uvo::feRedistributeArc(arc, 2, std::nullopt));
    EXPECT_EQ(arcPoints(arc).size(), 3u);
  }
}

// Only the arc's own vertices change; a neighbouring arc sharing a node keeps
// its vertices and the shared node stays put.
TEST_F(ArcVertexRedistributionTest, NeighbourArcUntouched) {
  farcrec* arc = makeArc({{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}});
  fpointrec* far = nullptr;
  uvo::feNewFeaturePointRef(&cov_, far, 'n', Pt3d(10, 10, 0));
  farcrec* other = uvo::feNewFeatureArc(&cov_, arc->lastNode, far);
  fvertexrec* after = nullptr;
  uvo::feInsertVertex(&cov_, other, after, Pt3d(10, 5, 0));
  const std::vector<Pt3d> otherBefore = arcPoints(other);

  ASSERT_TRUE(uvo::feRedistributeArcVertices(arc, 5));
  expectValid();
  EXPECT_EQ(arcPoints(other), otherBefore);
  EXPECT_EQ(arcPoints(arc).size(), 6u);
}

}  // namespace
