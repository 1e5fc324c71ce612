#include "meshing/feature/PavingSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geom/primitives/geoms.h"

// A named namespace: the test programs are built in unity batches.
namespace paving_search_test {

using uvo::Pt3d;

constexpr double kPi = 3.14159265358979323846;

// A drawing's scale and offset: (x, y) is drawn at (x * scale + dx, y * scale + dy).
struct Placement {
  const char* name;
  double scale;
  double dx;
  double dy;
  Pt3d Place(double x, double y) const { return Pt3d(x * scale + dx, y * scale + dy, 0.0); }
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// A wavy outer loop of 400 points round (0, 0), a square hole and a round
// hole of 60 points, placed.
std::vector<std::vector<Pt3d>> Loops(const Placement& at) {
  std::vector<std::vector<Pt3d>> loops(3);
  for (int i = 0; i < 400; ++i) {
    const double t = 2.0 * kPi * i / 400.0;
    const double r = 100.0 * (1.0 + 0.2 * std::sin(7.0 * t));
    loops[0].push_back(at.Place(r * std::cos(t), -r * std::sin(t)));  // clockwise
  }
  loops[1] = {at.Place(-20, -20), at.Place(20, -20), at.Place(20, 20), at.Place(-20, 20)};
  for (int i = 0; i < 60; ++i) {
    const double t = 2.0 * kPi * i / 60.0;
    loops[2].push_back(at.Place(50.0 + 10.0 * std::cos(t), 10.0 * std::sin(t)));
  }
  return loops;
}

class PavingLoopLocatorTest : public ::testing::TestWithParam<Placement> {};

// The banded test answers exactly what the full test answers for every
// loop: random points, points on the loops' vertices and edges, and points
// at the vertices' heights (where the crossing rules for ends apply).
TEST_P(PavingLoopLocatorTest, AgreesWithTheFullTest) {
  const Placement& at = GetParam();
  const std::vector<std::vector<Pt3d>> loops = Loops(at);
  const double tol = 1e-9 * at.scale;
  const PavingLoopLocator locator(loops, tol);
  ASSERT_EQ(locator.LoopCount(), loops.size());

  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-130.0, 130.0);
  std::vector<Pt3d> queries;
  for (int i = 0; i < 3000; ++i) queries.push_back(at.Place(coord(rng), coord(rng)));
  for (const auto& loop : loops) {
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const Pt3d& a = loop[k];
      const Pt3d& b = loop[(k + 1) % loop.size()];
      queries.push_back(a);
      queries.emplace_back(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.0);
      queries.emplace_back(a.x + 3.0 * at.scale, a.y, 0.0);  // same height as a vertex
      queries.emplace_back(a.x - 3.0 * at.scale, a.y, 0.0);
    }
  }
  int inside = 0, on = 0;
  for (const Pt3d& q : queries) {
    bool expectInside = true;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const int full = uvo::gmPointInPolygon(loops[i].data(), loops[i].size(), q.x, q.y, tol);
      ASSERT_EQ(locator.Classify(i, q.x, q.y), full)
          << "loop " << i << " at (" << q.x << ", " << q.y << ")";
      expectInside = expectInside && (i == 0 ? full == 1 : full == -1);
      on += full == 0;
    }
    EXPECT_EQ(locator.InsidePolygon(q.x, q.y), expectInside);
    inside += expectInside;
  }
  // The table reached every kind of answer.
  EXPECT_GT(inside, 500);
  EXPECT_GT(on, 400);
  EXPECT_EQ(locator.Classify(3, 0.0, 0.0), -1);  // no such loop
}

INSTANTIATE_TEST_SUITE_P(Placements, PavingLoopLocatorTest,
                         ::testing::Values(Placement{"Unit", 1.0, 0.0, 0.0},
                                           Placement{"Micro", 1e-6, 0.0, 0.0},
                                           Placement{"MegaFarOff", 1e6, 1e7, -1e7},
                                           Placement{"Projected", 1.0, 5e5, 5e6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PavingLoopLocator, DegenerateLoops) {
  // No loop, an empty loop and a flat loop are never inside.
  EXPECT_FALSE(PavingLoopLocator({}, 1e-9).InsidePolygon(0.0, 0.0));
  const PavingLoopLocator empty({{}}, 1e-9);
  EXPECT_EQ(empty.Classify(0, 0.0, 0.0), -1);
  const PavingLoopLocator flat({{Pt3d(0, 0, 0), Pt3d(1, 0, 0), Pt3d(2, 0, 0)}}, 1e-9);
  EXPECT_EQ(flat.Classify(0, 0.5, 1.0), -1);
  EXPECT_EQ(flat.Classify(0, 0.5, 0.0), 0);
}

// ---- size tree ---------------------------------------------------------------

// The exact inverse-distance-squared mean.
double DirectSize(const std::vector<PavingSizeSource>& sources, double coincident, double x,
                  double y) {
  double weights = 0.0, weighted = 0.0;
  for (const PavingSizeSource& s : sources) {
    const double d2 = (s.x - x) * (s.x - x) + (s.y - y) * (s.y - y);
    const double w = s.share * (d2 < coincident * coincident ? 1e11 : 1.0 / d2);
    weights += w;
    weighted += w * s.size;
  }
  return weighted / weights;
}

struct TreeCase {
  const char* name;
  Placement at;
  double sizeSpread;  // sizes run from 1 to 1 + spread (times the scale)
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class PavingSizeTreeTest : public ::testing::TestWithParam<TreeCase> {};

// Loop vertices of a coast-like loop and a hole with sizes that vary along
// them: the tree's size is the direct mean's to a small share of the range
// of sizes, at points inside, outside, near and on the vertices.
TEST_P(PavingSizeTreeTest, FollowsTheDirectMean) {
  const TreeCase& c = GetParam();
  std::vector<PavingSizeSource> sources;
  const std::vector<std::vector<Pt3d>> loops = Loops(c.at);
  for (const auto& loop : loops) {
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const double size = c.at.scale * (1.0 + c.sizeSpread * (0.5 + 0.5 * std::sin(0.05 * k)));
      sources.push_back({loop[k].x, loop[k].y, size, size});
    }
  }
  const double coincident = 1e-7 * 100.0 * c.at.scale;
  const PavingSizeTree tree(sources, coincident);
  EXPECT_EQ(tree.SourceCount(), sources.size());
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(-150.0, 150.0);
  std::vector<Pt3d> queries;
  for (int i = 0; i < 2000; ++i) queries.push_back(c.at.Place(coord(rng), coord(rng)));
  for (std::size_t k = 0; k < sources.size(); k += 7) {
    queries.emplace_back(sources[k].x, sources[k].y, 0.0);
    queries.emplace_back(sources[k].x + 0.3 * c.at.scale, sources[k].y, 0.0);
  }
  double worst = 0.0;
  const double range = c.at.scale * std::max(c.sizeSpread, 1e-12);
  for (const Pt3d& q : queries) {
    double size = 0.0;
    ASSERT_TRUE(tree.SizeAt(q.x, q.y, size));
    const double direct = DirectSize(sources, coincident, q.x, q.y);
    worst = std::max(worst, std::fabs(size - direct) / range);
  }
  // A thousandth of the range of sizes at worst.
  EXPECT_LT(worst, 1e-3) << "worst error " << worst << " of the size range";
}

INSTANTIATE_TEST_SUITE_P(Cases, PavingSizeTreeTest,
                         ::testing::Values(TreeCase{"Unit", {"", 1.0, 0.0, 0.0}, 4.0},
                                           TreeCase{"NearlyEqualSizes", {"", 1.0, 0.0, 0.0}, 0.02},
                                           TreeCase{"Milli", {"", 1e-3, 0.0, 0.0}, 4.0},
                                           TreeCase{"MegaFarOff", {"", 1e6, 1e7, 1e7}, 4.0},
                                           TreeCase{"KiloProjected", {"", 1e3, 5e5, 5e6}, 9.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PavingSizeTree, EmptyAndZeroShares) {
  double size = -1.0;
  EXPECT_FALSE(PavingSizeTree({}, 1e-9).SizeAt(0.0, 0.0, size));
  EXPECT_EQ(size, -1.0);
  std::vector<PavingSizeSource> zero;
  for (int i = 0; i < 40; ++i) zero.push_back({double(i), 0.0, 2.0, 0.0});
  EXPECT_FALSE(PavingSizeTree(zero, 1e-9).SizeAt(5.0, 5.0, size));
}

TEST(PavingSizeTree, SourceAtThePointWins) {
  // Many sources at one place (a cluster of no extent) and one elsewhere: at
  // the cluster's place its size, not a blend.
  std::vector<PavingSizeSource> sources(30, PavingSizeSource{3.0, 4.0, 2.0, 1.0});
  for (int i = 0; i < 30; ++i) sources.push_back({100.0 + i, 0.0, 9.0, 1.0});
  const PavingSizeTree tree(sources, 1e-6);
  double size = 0.0;
  ASSERT_TRUE(tree.SizeAt(3.0, 4.0, size));
  EXPECT_NEAR(size, 2.0, 1e-9);
  ASSERT_TRUE(tree.SizeAt(3.0 + 1e-8, 4.0, size));
  EXPECT_NEAR(size, 2.0, 1e-9);
}

}  // namespace paving_search_test
