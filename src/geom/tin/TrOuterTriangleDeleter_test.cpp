#include "geom/tin/TrOuterTriangleDeleter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/progress/Observer.h"
#include "geom/primitives/detail/GmTestLog.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrBreaklineAdder.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "geom/tin/detail/TinTestSupport.h"

namespace uvo {
namespace {

using testing::LogLineCounter;
using tintest::MakeTin;
using tintest::TriangulatedTin;

std::vector<int> Reversed(std::vector<int> a_loop) {
  std::reverse(a_loop.begin(), a_loop.end());
  return a_loop;
}

// Grid point index of (i, j) in a grid a_nx wide.
int G(int i, int j, int a_nx = 5) { return j * a_nx + i; }

TEST(TrOuterTriangleDeleter, HullClockwiseKeepsAllCounterClockwiseDeletesAll) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(300, 1));
  std::vector<std::vector<int>> loops;
  tin->GetBoundaryLoops(loops);
  ASSERT_EQ(loops.size(), 1u);
  const int nTris = tin->NumTriangles();
  BSHP<TrOuterTriangleDeleter> deleter = TrOuterTriangleDeleter::New();
  deleter->RemoveTrianglesOutside(loops, tin);
  EXPECT_EQ(tin->NumTriangles(), nTris);
  // Given open, the loop is closed by the deleter with the same result.
  std::vector<int> open = loops[0];
  open.pop_back();
  deleter->RemoveTrianglesOutside({open}, tin);
  EXPECT_EQ(tin->NumTriangles(), nTris);
  deleter->RemoveTrianglesOutside({Reversed(loops[0])}, tin);
  EXPECT_EQ(tin->NumTriangles(), 0);
}

TEST(TrOuterTriangleDeleter, HoleIsCutOut) {
  // 5 x 5 grid; the hole is the square (1, 1) - (3, 3), counter-clockwise.
  BSHP<TrTin> tin = TriangulatedTin(tintest::GridPoints(5, 5));
  std::vector<std::vector<int>> loops;
  tin->GetBoundaryLoops(loops);
  const std::vector<int> hole = {G(1, 1), G(2, 1), G(3, 1), G(3, 2),
                                 G(3, 3), G(2, 3), G(1, 3), G(1, 2)};
  loops.push_back(hole);
  TrOuterTriangleDeleter::New()->RemoveTrianglesOutside(loops, tin);
  EXPECT_EQ(tin->NumTriangles(), 32 - 8);
  for (int t = 0; t < tin->NumTriangles(); ++t) {
    const Pt3d c = tin->TriangleCenter(t);
    EXPECT_FALSE(c.x > 1 && c.x < 3 && c.y > 1 && c.y < 3) << "triangle " << t << " in the hole";
  }
}

TEST(TrOuterTriangleDeleter, InsideWinsOverOutsideInEitherOrder) {
  // Quadrilateral split along 0 - 2; each polygon runs clockwise around one
  // triangle, so each triangle is inside one polygon and left of the other.
  const std::vector<std::vector<int>> p1p2 = {{0, 2, 1}, {0, 3, 2}};
  const std::vector<std::vector<int>> p2p1 = {{0, 3, 2}, {0, 2, 1}};
  for (const auto& polys : {p1p2, p2p1}) {
    BSHP<TrTin> tin = MakeTin({Pt3d(0, 0), Pt3d(4, 0), Pt3d(5, 3), Pt3d(0, 2)}, {0, 1, 2, 0, 2, 3});
    TrOuterTriangleDeleter::New()->RemoveTrianglesOutside(polys, tin);
    EXPECT_EQ(tin->NumTriangles(), 2);
  }
}

TEST(TrOuterTriangleDeleter, TrianglesReachedFromNoPolygonEdgeAreDeleted) {
  // Two separate patches; only the first has a polygon.
  const std::vector<Pt3d> pts = {Pt3d(0, 0), Pt3d(1, 0), Pt3d(1, 1), Pt3d(0, 1),
                                 Pt3d(5, 5), Pt3d(6, 5), Pt3d(6, 6), Pt3d(5, 6)};
  BSHP<TrTin> tin = MakeTin(pts, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  TrOuterTriangleDeleter::New()->RemoveTrianglesOutside({{0, 3, 2, 1}}, tin);
  EXPECT_EQ(tin->Triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(tin->TrisAdjToPts()[2], (std::vector<int>{0, 1}));
}

TEST(TrOuterTriangleDeleter, EmptyTinLogsAndDoesNothing) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(tintest::GridPoints(2, 2)));
  tin->BuildTrisAdjToPts();
  LogLineCounter failed(" failed");
  TrOuterTriangleDeleter::New()->RemoveTrianglesOutside({{0, 1, 3, 2}}, tin);
  EXPECT_EQ(failed.Added(), 1u);
  EXPECT_EQ(tin->NumPoints(), 4);
}

class DeleterObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    fractions.push_back(a_fraction);
    return true;
  }
  void OnBeginOperation(const std::string&) override { ++operations; }
  void OnEndOperation() override { ++operations; }
  std::vector<double> fractions;
  int operations = 0;
};

TEST(TrOuterTriangleDeleter, ReportsProgressWithinTheCallersOperation) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::GridPoints(4, 4));
  std::vector<std::vector<int>> loops;
  tin->GetBoundaryLoops(loops);
  BSHP<TrOuterTriangleDeleter> deleter = TrOuterTriangleDeleter::New();
  auto observer = std::make_shared<DeleterObserver>();
  deleter->SetObserver(observer);
  deleter->RemoveTrianglesOutside(loops, tin);
  EXPECT_EQ(observer->fractions, (std::vector<double>{0.4, 0.8, 1.0}));
  EXPECT_EQ(observer->operations, 0);
}

// The polygon mesher's road: triangulate the points of a polygon with a
// hole, force its boundaries in, and delete what lies outside.
TEST(TrOuterTriangleDeleter, PolygonWithHoleFromTriangulatedPoints) {
  std::vector<Pt3d> pts;
  std::vector<int> outer, hole;
  // Outer boundary: an L-shape, listed clockwise; hole: a diamond,
  // counter-clockwise.
  const std::vector<Pt3d> outerCorners = {Pt3d(0, 0),   Pt3d(0, 100),  Pt3d(40, 100),
                                          Pt3d(40, 40), Pt3d(100, 40), Pt3d(100, 0)};
  for (std::size_t k = 0; k < outerCorners.size(); ++k) {
    const Pt3d& a = outerCorners[k];
    const Pt3d& b = outerCorners[(k + 1) % outerCorners.size()];
    for (int s = 0; s < 10; ++s) {
      outer.push_back(static_cast<int>(pts.size()));
      pts.push_back(a + (b - a) * (s / 10.0));
    }
  }
  const Pt3d centre(20, 20);
  for (int s = 0; s < 16; ++s) {
    const double angle = 2 * 3.141592653589793 * s / 16;
    hole.push_back(static_cast<int>(pts.size()));
    pts.push_back(centre + Pt3d(8 * std::cos(angle), 8 * std::sin(angle), 0));
  }
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0, 100);
  for (int k = 0; k < 400; ++k) {
    const Pt3d p(u(rng), u(rng), 0);
    const bool inL = (p.x < 40 || p.y < 40) && p.x > 1 && p.y > 1 && p.x < 99 && p.y < 99 &&
                     !(p.x > 39 && p.y > 39);
    if (inL && gmDistance2D(p, centre) > 10) pts.push_back(p);
  }
  BSHP<TrTin> tin = TriangulatedTin(pts);
  std::vector<int> outerLoop = outer, holeLoop = hole;
  outerLoop.push_back(outer.front());
  holeLoop.push_back(hole.front());
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  adder->InsertBreakline(outerLoop);
  adder->InsertBreaklines({holeLoop});
  TrOuterTriangleDeleter::New()->RemoveTrianglesOutside({outerLoop, holeLoop}, tin);

  double area = 0.0;
  for (int t = 0; t < tin->NumTriangles(); ++t) {
    area += tin->TriangleArea(t);
    const Pt3d c = tin->TriangleCenter(t);
    EXPECT_FALSE(c.x > 40 && c.y > 40) << "triangle " << t << " outside the L";
    EXPECT_GT(gmDistance2D(c, centre), 7.0) << "triangle " << t << " in the hole";
  }
  // The L less the 16-gon inscribed in the circle of radius 8.
  const double holeArea = 0.5 * 16 * 64 * std::sin(2 * 3.141592653589793 / 16);
  EXPECT_NEAR(area, 100 * 100 - 60 * 60 - holeArea, 1e-6);
}

}  // namespace
}  // namespace uvo
