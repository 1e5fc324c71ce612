#include "meshing/polygon/MeRelaxer.h"

#include <gtest/gtest.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkUnstructuredGrid.h>

#include <cmath>
#include <random>

#include "core/progress/Observer.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "geom/ugrid/UgUtils.h"
#include "testing/LogScratchTest.h"

namespace uvo {
namespace {

BSHP<TrTin> TinOf(std::vector<Pt3d> a_pts, std::vector<int> a_tris) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(std::move(a_pts)));
  tin->SetTriangles(std::make_shared<std::vector<int>>(std::move(a_tris)));
  tin->BuildTrisAdjToPts();
  return tin;
}

BSHP<TrTin> DelaunayTin(std::vector<Pt3d> a_pts) {
  BSHP<TrTin> tin = TrTin::New();
  tin->SetPoints(std::make_shared<std::vector<Pt3d>>(std::move(a_pts)));
  TrTriangulatorPoints tri(tin->Points(), tin->Triangles(), &tin->TrisAdjToPts());
  EXPECT_TRUE(tri.Triangulate());
  tin->BuildTrisAdjToPts();
  return tin;
}

// Staggered rows of unit spacing: every inner point is the centre of a
// hexagon of equilateral triangles.
std::vector<Pt3d> Lattice(int a_n, std::vector<int>& a_perimeter) {
  std::vector<Pt3d> pts;
  const double h = std::sqrt(3.0) / 2.0;
  for (int j = 0; j < a_n; ++j) {
    for (int i = 0; i < a_n; ++i) {
      if (i == 0 || j == 0 || i == a_n - 1 || j == a_n - 1)
        a_perimeter.push_back(static_cast<int>(pts.size()));
      pts.emplace_back(i + 0.5 * (j % 2), j * h, 10.0 + i - j);
    }
  }
  return pts;
}

double MeanMinAngle(const TrTin& a_tin) {
  return uvo::meMeshQuality(a_tin.Points(), uvo::meTrianglesToCells(a_tin.Triangles()))
      .meanMinAngle;
}

void ExpectAllTrianglesPositive(const TrTin& a_tin) {
  for (int t = 0; t < a_tin.NumTriangles(); ++t)
    EXPECT_GT(a_tin.TriangleArea(t), 0.0) << "triangle " << t;
}

double MinAngle(const TrTin& a_tin) {
  return uvo::meMeshQuality(a_tin.Points(), uvo::meTrianglesToCells(a_tin.Triangles())).minAngle;
}

class MeRelaxerTest : public testing::LogScratchTest {};

TEST_F(MeRelaxerTest, FreePointMovesToCentreFixedAndUnusedPointsStay) {
  // The point must stay at the centre in the passes after the first, which
  // holds only when triangle centroids follow the moved point.
  // Hexagon ring (fixed by the list) around an off-centre free point, and a
  // point no triangle uses.
  std::vector<Pt3d> pts;
  for (int k = 0; k < 6; ++k)
    pts.emplace_back(std::cos(k * M_PI / 3), std::sin(k * M_PI / 3), 1.0 * k);
  pts.emplace_back(0.3, -0.2, 7.5);
  pts.emplace_back(5.0, 5.0, 2.0);
  std::vector<int> tris;
  for (int k = 0; k < 6; ++k) tris.insert(tris.end(), {6, k, (k + 1) % 6});
  BSHP<TrTin> tin = TinOf(pts, tris);

  MeRelaxer::Create()->RelaxMesh({0, 1, 2, 3, 4, 5}, tin);

  const auto& out = tin->Points();
  for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], pts[k]);
  EXPECT_EQ(out[7], pts[7]);
  EXPECT_NEAR(out[6].x, 0.0, 1e-12);
  EXPECT_NEAR(out[6].y, 0.0, 1e-12);
  EXPECT_EQ(out[6].z, 7.5);
  ExpectAllTrianglesPositive(*tin);
}

TEST_F(MeRelaxerTest, MoveThatWouldFoldATriangleIsNotMade) {
  // A V-shaped ring: the area-weighted centre of the ring lies above the
  // notch at (0, 0.8), outside the ring, so moving there would fold
  // triangles. The point may take a shorter move that folds nothing.
  const Pt3d free(0.0, 0.3, 4.0);
  std::vector<Pt3d> pts{{0, 0, 0},      {2, 2, 0},  {1.6, 2.2, 0}, {0, 0.8, 0},
                        {-1.6, 2.2, 0}, {-2, 2, 0}, free};
  std::vector<int> tris;
  for (int k = 0; k < 6; ++k) tris.insert(tris.end(), {6, k, (k + 1) % 6});
  BSHP<TrTin> tin = TinOf(pts, tris);
  std::vector<Pt3d> ring(pts.begin(), pts.begin() + 6);
  const Pt3d centre = gmAreaCentroid(ring);
  ASSERT_LT(trArea(centre, pts[2], pts[3]), 0.0)
      << "the fixture must make the move fold a triangle";
  const double before = MinAngle(*tin);

  MeRelaxer::Create()->RelaxMesh({0, 1, 2, 3, 4, 5}, tin);

  const Pt3d& after = tin->Points()[6];
  EXPECT_GT(trArea(after, pts[2], pts[3]), 0.0);
  EXPECT_GT(trArea(after, pts[3], pts[4]), 0.0);
  EXPECT_EQ(after.z, free.z);
  ExpectAllTrianglesPositive(*tin);
  EXPECT_GE(MinAngle(*tin), before);
}

TEST_F(MeRelaxerTest, MoveThatWouldSquashFineTrianglesIsNotMade) {
  // Finely spaced fixed points below a free point, coarse ones above: the
  // centre of the fan lies far up among the large triangles, where the
  // small ones under it would become needles. No triangle may end up worse
  // than the worst one was.
  const Pt3d free(0.0, 0.2, 4.0);
  std::vector<Pt3d> pts{{-0.4, 0, 0}, {-0.2, 0, 0}, {0, 0, 0},    {0.2, 0, 0}, {0.4, 0, 0},
                        {2, 1.5, 0},  {0, 3, 0},    {-2, 1.5, 0}, free};
  std::vector<int> tris;
  for (int k = 0; k < 8; ++k) tris.insert(tris.end(), {8, k, (k + 1) % 8});
  BSHP<TrTin> tin = TinOf(pts, tris);
  const double before = MinAngle(*tin);
  std::vector<Pt3d> ring(pts.begin(), pts.begin() + 8);
  const Pt3d centre = gmAreaCentroid(ring);
  ASSERT_GT(centre.y, 0.8) << "the fixture must put the centre far above the fine points";

  MeRelaxer::Create()->RelaxMesh({0, 1, 2, 3, 4, 5, 6, 7}, tin);

  ExpectAllTrianglesPositive(*tin);
  EXPECT_GE(MinAngle(*tin), before);
  EXPECT_LT(tin->Points()[8].y, 0.5 * centre.y);
  EXPECT_EQ(tin->Points()[8].z, 4.0);
}

TEST_F(MeRelaxerTest, EquilateralLatticeDoesNotMove) {
  std::vector<int> perimeter;
  const std::vector<Pt3d> pts = Lattice(7, perimeter);
  BSHP<TrTin> tin = DelaunayTin(pts);
  MeRelaxer::Create()->RelaxMesh(perimeter, tin);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR(tin->Points()[i].x, pts[i].x, 1e-12) << i;
    EXPECT_NEAR(tin->Points()[i].y, pts[i].y, 1e-12) << i;
  }
}

TEST_F(MeRelaxerTest, PerturbedLatticeImprovesAndStaysValidThroughSwaps) {
  std::vector<int> perimeter;
  std::vector<Pt3d> pts = Lattice(20, perimeter);
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  std::vector<char> fixed(pts.size(), 0);
  for (int p : perimeter) fixed[p] = 1;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (!fixed[i]) pts[i].x += jitter(gen), pts[i].y += jitter(gen);
  }
  BSHP<TrTin> tin = DelaunayTin(pts);
  const double before = MeanMinAngle(*tin);
  const int nTris = tin->NumTriangles();

  MeRelaxer::Create()->RelaxMesh(perimeter, tin);

  EXPECT_EQ(tin->NumTriangles(), nTris);
  ExpectAllTrianglesPositive(*tin);
  EXPECT_GT(MeanMinAngle(*tin), before + 5.0);
  EXPECT_GT(MeanMinAngle(*tin), 50.0);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    EXPECT_EQ(tin->Points()[i].z, pts[i].z) << i;
    if (fixed[i]) {
      EXPECT_EQ(tin->Points()[i], pts[i]) << i;
    }
  }
}

class RelaxerRecordingObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    fractions.push_back(a_fraction);
    return true;
  }
  std::vector<double> fractions;
};

TEST_F(MeRelaxerTest, ProgressRisesThroughThreePassesBelowOne) {
  std::vector<int> perimeter;
  BSHP<TrTin> tin = DelaunayTin(Lattice(30, perimeter));
  auto observer = std::make_shared<RelaxerRecordingObserver>();
  BSHP<MeRelaxer> relaxer = MeRelaxer::Create();
  relaxer->SetObserver(observer);
  relaxer->RelaxMesh(perimeter, tin);
  ASSERT_FALSE(observer->fractions.empty());
  for (std::size_t i = 1; i < observer->fractions.size(); ++i) {
    EXPECT_GT(observer->fractions[i], observer->fractions[i - 1] + 0.02);
  }
  EXPECT_LT(observer->fractions.back(), 1.0);
  EXPECT_GT(observer->fractions.back(), 0.95);
}

TEST_F(MeRelaxerTest, NullTinChangesNothing) {
  MeRelaxer::Create()->RelaxMesh({}, nullptr);
  MeRelaxer::Create()->RelaxGrid(nullptr);
  EXPECT_NE(testing::ReadFile(LogFile()).find("failed"), std::string::npos);
}

TEST_F(MeRelaxerTest, GridRelaxesOnlyTrianglesBeforeTheFirstOtherCell) {
  // Two hexagon fans; a quadrilateral sits between them in the cell stream,
  // so the second fan's centre is used by no triangle and stays.
  std::vector<Pt3d> pts;
  for (int f = 0; f < 2; ++f) {
    for (int k = 0; k < 6; ++k)
      pts.emplace_back(10 * f + std::cos(k * M_PI / 3), std::sin(k * M_PI / 3), 0.0);
    pts.emplace_back(10 * f + 0.3, 0.2, 3.0 + f);
  }
  std::vector<int> stream;
  for (int k = 0; k < 6; ++k) stream.insert(stream.end(), {5, 3, 6, k, (k + 1) % 6});
  stream.insert(stream.end(), {9, 4, 0, 1, 2, 3});
  for (int k = 0; k < 6; ++k) stream.insert(stream.end(), {5, 3, 13, 7 + k, 7 + (k + 1) % 6});
  vtkNew<vtkUnstructuredGrid> grid;
  ASSERT_TRUE(ugBuildGrid(grid, pts, stream, nullptr));

  MeRelaxer::Create()->RelaxGrid(grid);

  std::vector<Pt3d> out;
  ugGetPoints(grid, out);
  ASSERT_EQ(out.size(), pts.size());
  EXPECT_NEAR(out[6].x, 0.0, 1e-12);
  EXPECT_NEAR(out[6].y, 0.0, 1e-12);
  EXPECT_EQ(out[6].z, 3.0);
  EXPECT_EQ(out[13], pts[13]);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(out[k], pts[k]);
}

}  // namespace
}  // namespace uvo
