#include "geom/tin/TrTriangulatorPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/progress/Observer.h"
#include "geom/primitives/detail/GmTestLog.h"
#include "geom/tin/detail/TinTestSupport.h"

#ifdef KYR_HAVE_QHULL
extern "C" {
#include <libqhull_r/qhull_ra.h>
}
#endif

namespace uvo {
namespace {

using tintest::CheckDelaunay;
using tintest::TakeLogMessages;

std::vector<int> Triangulate(const std::vector<Pt3d>& a_pts, bool* a_ok = nullptr) {
  std::vector<int> tris;
  TrTriangulatorPoints tri(a_pts, tris);
  const bool ok = tri.Triangulate();
  if (a_ok) *a_ok = ok;
  return tris;
}

// Records what the core asks and delivers.
class RecordingTriangulator : public TrTriangulator {
 public:
  explicit RecordingTriangulator(std::vector<Pt3d> a_pts) : pts(std::move(a_pts)) {}
  int CurrentPointId() override { return 100 + idx; }
  Pt3d CurrentPointLocation() override { return pts[idx]; }
  int PointCount() override { return static_cast<int>(pts.size()); }
  void NextPoint() override { ++idx; }
  void BeginTriangles() override { ++begins; }
  void EndTriangulation() override { ++ends; }
  void AddTriangle(int a, int b, int c) override {
    if (throwOnAdd) throw std::bad_alloc();
    tris.push_back({a, b, c});
  }

  std::vector<Pt3d> pts;
  int idx = 0;
  int begins = 0;
  int ends = 0;
  bool throwOnAdd = false;
  std::vector<std::array<int, 3>> tris;
};

// ---- Delaunay property over stressing point sets ---------------------------

struct PointSetCase {
  const char* name;
  std::function<std::vector<Pt3d>()> make;
};

void PrintTo(const PointSetCase& row, std::ostream* os) { *os << row.name; }

std::vector<Pt3d> Shuffled(std::vector<Pt3d> a_pts, unsigned a_seed) {
  std::shuffle(a_pts.begin(), a_pts.end(), std::mt19937(a_seed));
  return a_pts;
}

const PointSetCase kPointSets[] = {
    {"Uniform10000", [] { return tintest::UniformPoints(10000, 1); }},
    {"Grid100x100", [] { return tintest::GridPoints(100, 100); }},
    {"ShuffledGrid100x100", [] { return Shuffled(tintest::GridPoints(100, 100), 2); }},
    {"Clustered10000", [] { return tintest::ClusteredPoints(10000, 3); }},
    {"IntegerLatticeWithDuplicates",
     [] {
       std::mt19937 rng(4);
       std::uniform_int_distribution<int> u(0, 49);
       std::vector<Pt3d> pts(10000);
       for (Pt3d& p : pts) p = Pt3d(u(rng), u(rng), 0);
       return pts;
     }},
    {"EveryPointThreeTimes",
     [] {
       std::vector<Pt3d> base = tintest::UniformPoints(2000, 5), pts;
       for (int k = 0; k < 3; ++k) pts.insert(pts.end(), base.begin(), base.end());
       return Shuffled(pts, 6);
     }},
    {"FarFromOriginGrid",
     [] {
       std::vector<Pt3d> pts = tintest::GridPoints(60, 60, 0.1);
       for (Pt3d& p : pts) {
         p.x += 4.5e6;
         p.y += 6.1e6;
       }
       return Shuffled(pts, 7);
     }},
    {"RowsOfCollinearPoints",
     [] {
       std::vector<Pt3d> pts;
       for (int row = 0; row < 5; ++row) {
         for (int i = 0; i < 500; ++i) pts.emplace_back(i * 0.37 + row * 0.11, row * row, 0);
       }
       return Shuffled(pts, 8);
     }},
    {"ThinStrip",
     [] {
       std::vector<Pt3d> pts = tintest::UniformPoints(5000, 9);
       for (Pt3d& p : pts) p.x *= 1e-9;
       return pts;
     }},
    {"CocircularOctagonsAndCentres",
     [] {
       // Every 3x3 block of the integer lattice gives eight points on a circle
       // of radius sqrt(5) around its centre, and many more coincidences.
       std::vector<Pt3d> pts;
       for (int cx = 0; cx < 40; cx += 4) {
         for (int cy = 0; cy < 40; cy += 4) {
           const int d[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
           for (auto& o : d) pts.emplace_back(cx + o[0], cy + o[1], 0);
           pts.emplace_back(cx, cy, 0);
         }
       }
       return Shuffled(pts, 10);
     }},
    {"PointsOnADiagonal",
     [] {
       std::vector<Pt3d> pts;
       for (int i = 0; i < 1000; ++i) pts.emplace_back(i * 0.5, i * 0.25, 0);
       return Shuffled(pts, 11);
     }},
};

class TrDelaunayPointSets : public ::testing::TestWithParam<PointSetCase> {};

TEST_P(TrDelaunayPointSets, IsDelaunay) {
  const std::vector<Pt3d> pts = GetParam().make();
  bool ok = false;
  const std::vector<int> tris = Triangulate(pts, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(CheckDelaunay(pts, tris), "");
}

INSTANTIATE_TEST_SUITE_P(Sets, TrDelaunayPointSets, ::testing::ValuesIn(kPointSets),
                         [](const ::testing::TestParamInfo<PointSetCase>& a_info) {
                           return std::string(a_info.param.name);
                         });

TEST(TrDelaunay, HundredThousandPoints) {
  const std::vector<std::vector<Pt3d>> sets = {tintest::UniformPoints(100000, 21),
                                               Shuffled(tintest::GridPoints(316, 317), 22),
                                               tintest::ClusteredPoints(100000, 23)};
  for (const std::vector<Pt3d>& pts : sets) {
    bool ok = false;
    const std::vector<int> tris = Triangulate(pts, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CheckDelaunay(pts, tris), "") << pts.size() << " points";
  }
}

// The local test above is exact; this one looks at every circumcircle and
// every point directly, on a set small enough for the quadratic check.
TEST(TrDelaunay, EveryCircumcircleIsEmpty) {
  std::vector<Pt3d> pts = tintest::UniformPoints(150, 31);
  const std::vector<Pt3d> grid = tintest::GridPoints(8, 8, 125.0);
  pts.insert(pts.end(), grid.begin(), grid.end());
  const std::vector<int> tris = Triangulate(pts);
  ASSERT_FALSE(tris.empty());
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      ASSERT_LE(incircle(pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]], pts[i]), 0.0)
          << "point " << i << " inside triangle " << t / 3;
    }
  }
}

#ifdef KYR_HAVE_QHULL
// The Delaunay triangles of a reference implementation.
std::vector<int> QhullDelaunay(const std::vector<Pt3d>& a_pts) {
  std::vector<coordT> coords;
  for (const Pt3d& p : a_pts) {
    coords.push_back(p.x);
    coords.push_back(p.y);
  }
  qhT qhStorage;
  qhT* qh = &qhStorage;
  qh_zero(qh, stderr);
  char flags[] = "qhull d Qt Qbb Qc Qz";
  std::vector<int> tris;
  if (qh_new_qhull(qh, 2, static_cast<int>(a_pts.size()), coords.data(), False, flags, nullptr,
                   stderr) == 0) {
    facetT* facet;
    vertexT *vertex, **vertexp;
    FORALLfacets {
      if (facet->upperdelaunay) continue;
      FOREACHvertex_(facet->vertices) tris.push_back(qh_pointid(qh, vertex->point));
    }
  }
  qh_freeqhull(qh, !qh_ALL);
  int curlong, totlong;
  qh_memfreeshort(qh, &curlong, &totlong);
  return tris;
}

// The reference works in plain floating point and merges points that lie
// too close for it, so its clusters are kept moderate.
TEST(TrDelaunay, SameTrianglesAsQhullInGeneralPosition) {
  for (const auto& pts :
       {tintest::UniformPoints(10000, 41), tintest::ClusteredPoints(10000, 42, 0.0, 1.5)}) {
    const auto ours = tintest::SortedTriples(Triangulate(pts));
    const auto reference = tintest::SortedTriples(QhullDelaunay(pts));
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(ours.size(), reference.size());
    EXPECT_TRUE(ours == reference);
  }
}
#endif

// ---- small and degenerate inputs --------------------------------------------

TEST(TrTriangulatorPoints, FewerThanThreePoints) {
  for (std::size_t n = 0; n < 3; ++n) {
    RecordingTriangulator rec(tintest::UniformPoints(n, 51));
    EXPECT_TRUE(rec.Triangulate());
    EXPECT_TRUE(rec.tris.empty());
    EXPECT_EQ(rec.begins, 0) << n;
    EXPECT_EQ(rec.ends, 1) << n;
    EXPECT_EQ(rec.idx, static_cast<int>(n));
  }
}

TEST(TrTriangulatorPoints, CoincidentOrCollinearGiveNoTriangles) {
  const std::vector<std::vector<Pt3d>> sets = {
      {Pt3d(2, 3), Pt3d(2, 3), Pt3d(2, 3)},
      {Pt3d(2, 3, 1), Pt3d(2, 3, 2), Pt3d(2, 3, 3), Pt3d(2, 3, 4), Pt3d(2, 3, 5)},
      {Pt3d(0, 0), Pt3d(1, 1), Pt3d(2, 2)},
      {Pt3d(0, 5), Pt3d(0, 1), Pt3d(0, 3), Pt3d(0, 2), Pt3d(0, 1)},
  };
  TakeLogMessages();
  for (const auto& pts : sets) {
    bool ok = false;
    EXPECT_TRUE(Triangulate(pts, &ok).empty());
    EXPECT_TRUE(ok);
  }
  EXPECT_TRUE(TakeLogMessages().empty());
}

TEST(TrTriangulatorPoints, ClockwiseInputGivesCounterClockwiseTriangle) {
  RecordingTriangulator rec({Pt3d(0, 0), Pt3d(0, 1), Pt3d(1, 0)});
  ASSERT_TRUE(rec.Triangulate());
  ASSERT_EQ(rec.tris.size(), 1u);
  EXPECT_EQ(rec.begins, 1);
  EXPECT_EQ(rec.ends, 1);
  std::array<int, 3> t = rec.tris[0];
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  EXPECT_EQ(t, (std::array<int, 3>{1, 3, 2}));
}

TEST(TrTriangulatorPoints, UnitSquareSharesTheSameDiagonalInAnyOrder) {
  std::vector<Pt3d> corners = {Pt3d(0, 0), Pt3d(1, 0), Pt3d(1, 1), Pt3d(0, 1)};
  std::vector<int> order = {0, 1, 2, 3};
  do {
    std::vector<Pt3d> pts;
    for (int i : order) pts.push_back(corners[i]);
    const std::vector<int> tris = Triangulate(pts);
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_EQ(CheckDelaunay(pts, tris), "");
    for (int t = 0; t < 2; ++t) {
      std::vector<Pt3d> tri = {pts[tris[3 * t]], pts[tris[3 * t + 1]], pts[tris[3 * t + 2]]};
      const auto has = [&tri](const Pt3d& p) {
        return std::find(tri.begin(), tri.end(), p) != tri.end();
      };
      EXPECT_TRUE(has(Pt3d(1, 0)) && has(Pt3d(0, 1)));
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(TrTriangulatorPoints, DuplicateGetsNoTriangleAndNumbersKeepPositions) {
  const std::vector<Pt3d> pts = {Pt3d(0, 0), Pt3d(4, 0), Pt3d(0, 0, 9), Pt3d(0, 4), Pt3d(4, 4)};
  const std::vector<int> tris = Triangulate(pts);
  ASSERT_EQ(tris.size(), 6u);
  EXPECT_EQ(CheckDelaunay(pts, tris), "");
  const auto count = [&tris](int i) { return std::count(tris.begin(), tris.end(), i); };
  EXPECT_TRUE((count(0) > 0) != (count(2) > 0));
  EXPECT_GT(count(1), 0);
  EXPECT_GT(count(3), 0);
  EXPECT_GT(count(4), 0);

  // The next representable coordinate is another point.
  const std::vector<Pt3d> near = {Pt3d(0, 0), Pt3d(1, 0), Pt3d(0, 1),
                                  Pt3d(0, std::nextafter(1.0, 2.0))};
  const std::vector<int> nearTris = Triangulate(near);
  EXPECT_EQ(CheckDelaunay(near, nearTris), "");
  for (int i = 0; i < 4; ++i) EXPECT_NE(std::count(nearTris.begin(), nearTris.end(), i), 0) << i;
}

TEST(TrTriangulatorPoints, CollinearPointsAndOneOffTheLine) {
  std::vector<Pt3d> pts;
  const int n = 40;
  for (int i = 0; i < n; ++i) pts.emplace_back(i * 0.1, 0.0, 0);
  pts.emplace_back(1.3, 1e-9, 0);
  pts = Shuffled(pts, 61);
  const int off =
      static_cast<int>(std::find(pts.begin(), pts.end(), Pt3d(1.3, 1e-9, 0)) - pts.begin());
  const std::vector<int> tris = Triangulate(pts);
  ASSERT_EQ(tris.size(), 3u * (n - 1));
  EXPECT_EQ(CheckDelaunay(pts, tris), "");
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    EXPECT_TRUE(tris[t] == off || tris[t + 1] == off || tris[t + 2] == off);
  }
}

TEST(TrTriangulatorPoints, NonFiniteCoordinateIsRefused) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double v : bad) {
    RecordingTriangulator rec({Pt3d(0, 0), Pt3d(1, 0), Pt3d(0, 1), Pt3d(v, 0.5), Pt3d(1, 1)});
    TakeLogMessages();
    EXPECT_FALSE(rec.Triangulate());
    EXPECT_TRUE(rec.tris.empty());
    EXPECT_EQ(rec.begins, 0);
    EXPECT_EQ(rec.ends, 0);
    const std::vector<std::string> messages = TakeLogMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Point 4 has a coordinate that is not a finite number"),
              std::string::npos);
    EXPECT_EQ(messages[1], "Error: Unable to triangulate.");
  }
}

// Very small or very large coordinates would underflow or overflow the
// in-circle products; scaled by a power of two (exact), the sets give the
// triangles of the same points at an ordinary scale.
TEST(TrTriangulatorPoints, ExtremeMagnitudesGiveTheSameTriangles) {
  const std::vector<Pt3d> base = tintest::UniformPoints(3000, 75);
  const auto expected = tintest::SortedTriples(Triangulate(base));
  for (int exponent : {-330, -1000, 660, 1000}) {
    std::vector<Pt3d> pts = base;
    for (Pt3d& p : pts) {
      p.x = std::ldexp(p.x, exponent);
      p.y = std::ldexp(p.y, exponent);
    }
    bool ok = false;
    const std::vector<int> tris = Triangulate(pts, &ok);
    EXPECT_TRUE(ok) << exponent;
    EXPECT_EQ(CheckDelaunay(base, tris), "") << exponent;
    EXPECT_TRUE(tintest::SortedTriples(tris) == expected) << exponent;
  }
}

TEST(TrTriangulatorPoints, FailureWhileDeliveringIsReported) {
  RecordingTriangulator rec(tintest::UniformPoints(50, 71));
  rec.throwOnAdd = true;
  TakeLogMessages();
  EXPECT_FALSE(rec.Triangulate());
  EXPECT_EQ(TakeLogMessages(), std::vector<std::string>{"Error: Unable to triangulate."});
  // The same object shape triangulates normally afterwards: nothing leaked
  // into later runs.
  RecordingTriangulator again(tintest::UniformPoints(50, 71));
  EXPECT_TRUE(again.Triangulate());
  EXPECT_FALSE(again.tris.empty());
}

TEST(TrTriangulatorPoints, IdentifiersAreReadButNumbersArePositions) {
  RecordingTriangulator rec(tintest::UniformPoints(30, 81));
  ASSERT_TRUE(rec.Triangulate());
  for (const auto& t : rec.tris) {
    for (int v : t) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 30);
    }
  }
}

class PointsObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    fractions.push_back(a_fraction);
    return true;
  }
  void OnBeginOperation(const std::string& a_text) override { events.push_back("begin " + a_text); }
  void OnEndOperation() override { events.push_back("end"); }
  std::vector<double> fractions;
  std::vector<std::string> events;
};

TEST(TrTriangulatorPoints, ObserverSeesOneOperation) {
  const std::vector<Pt3d> pts = tintest::UniformPoints(2000, 91);
  std::vector<int> tris;
  TrTriangulatorPoints tri(pts, tris);
  auto observer = std::make_shared<PointsObserver>();
  tri.SetObserver(observer);
  ASSERT_TRUE(tri.Triangulate());
  EXPECT_EQ(observer->events, (std::vector<std::string>{"begin Triangulating Points", "end"}));
  ASSERT_FALSE(observer->fractions.empty());
  EXPECT_LE(*std::max_element(observer->fractions.begin(), observer->fractions.end()), 1.0);

  // Fewer than three points: nothing begins, so nothing ends.
  std::vector<int> none;
  TrTriangulatorPoints two({Pt3d(0, 0), Pt3d(1, 1)}, none);
  auto quiet = std::make_shared<PointsObserver>();
  two.SetObserver(quiet);
  EXPECT_TRUE(two.Triangulate());
  EXPECT_TRUE(quiet->events.empty());
}

TEST(TrTriangulatorPoints, AdjacencyListsHoldEachPointsTriangles) {
  const std::vector<Pt3d> pts = tintest::ClusteredPoints(3000, 101);
  std::vector<int> tris;
  std::vector<std::vector<int>> adj;
  TrTriangulatorPoints tri(pts, tris, &adj);
  ASSERT_TRUE(tri.Triangulate());
  ASSERT_EQ(adj.size(), pts.size());
  std::vector<std::vector<int>> expected(pts.size());
  for (std::size_t t = 0; t < tris.size() / 3; ++t) {
    for (int k = 0; k < 3; ++k) expected[tris[3 * t + k]].push_back(static_cast<int>(t));
  }
  EXPECT_EQ(adj, expected);
  for (const auto& list : adj) EXPECT_EQ(list.capacity(), list.size());
  EXPECT_EQ(tris.capacity(), tris.size());
}

}  // namespace
}  // namespace uvo
