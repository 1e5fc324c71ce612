#include "geom/ugrid/UgUtils.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <vtkCellData.h>
#include <vtkCellType.h>
#include <vtkIdTypeArray.h>
#include <vtkPointData.h>
#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include "geom/primitives/detail/GmTestLog.h"
#include "geom/tin/TrTin.h"
#include "geom/ugrid/UgInfo.h"

namespace uvo {
namespace {

using testing::LogLineCounter;

const std::vector<Pt3d> kUgSquare = {Pt3d(0, 0, 1), Pt3d(1, 0, 2), Pt3d(0, 1, 3), Pt3d(1, 1, 4)};

Vptr<vtkUnstructuredGrid> Grid(const std::vector<Pt3d>& points, const std::vector<int>& stream) {
  Vptr<vtkUnstructuredGrid> grid = VptrNew<vtkUnstructuredGrid>();
  EXPECT_TRUE(ugBuildGrid(grid.get(), points, stream, nullptr));
  return grid;
}

std::vector<int> Stream(vtkUnstructuredGrid* grid) {
  std::vector<int> stream;
  ugGetCellStream(grid, stream);
  return stream;
}

TEST(UgUtils, GridWithoutCells) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {});
  EXPECT_FALSE(ugAllCellsAreTriangles(grid.get()));
  std::vector<int> counts;
  ugCountCellsByDimension(grid.get(), counts);
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(Stream(grid.get()).empty());
  std::shared_ptr<TrTin> tin = ugTinFromGrid(grid.get());
  ASSERT_TRUE(tin);
  EXPECT_EQ(tin->NumPoints(), 4);
  EXPECT_EQ(tin->NumTriangles(), 0);
}

TEST(UgUtils, GridOfOneQuadIsNoTin) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {VTK_QUAD, 4, 0, 1, 3, 2});
  EXPECT_EQ(Stream(grid.get()), (std::vector<int>{9, 4, 0, 1, 3, 2}));
  std::vector<int> tris;
  EXPECT_FALSE(ugCellStreamToTriangles(Stream(grid.get()), tris));
  LogLineCounter failed(" failed");
  EXPECT_FALSE(ugTinFromGrid(grid.get()));
  EXPECT_EQ(failed.Added(), 1u);
  std::vector<Pt3d> pts;
  ugGetCellPoints(grid.get(), 0, pts);
  EXPECT_EQ(pts, (std::vector<Pt3d>{kUgSquare[0], kUgSquare[1], kUgSquare[3], kUgSquare[2]}));
}

TEST(UgUtils, BuildRefusesMissingPointsAndBadStreams) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {VTK_TRIANGLE, 3, 0, 1, 2});
  LogLineCounter failed(" failed");
  EXPECT_FALSE(ugBuildGrid(grid.get(), {}, {VTK_TRIANGLE, 3, 0, 1, 2}, nullptr));
  EXPECT_EQ(failed.Added(), 1u);
  EXPECT_FALSE(ugBuildGrid(nullptr, kUgSquare, {}, nullptr));
  EXPECT_EQ(failed.Added(), 1u);
  // Truncated records and indices of missing points would read past the
  // input.
  for (const std::vector<int>& bad : std::vector<std::vector<int>>{
           {VTK_TRIANGLE, 3, 0, 1}, {VTK_TRIANGLE}, {VTK_TRIANGLE, 3, 0, 1, 7}, {42, 1, 3, 0}}) {
    EXPECT_FALSE(ugBuildGrid(grid.get(), kUgSquare, bad, nullptr));
  }
  EXPECT_EQ(grid->GetNumberOfCells(), 1);  // untouched
}

TEST(UgUtils, CellStreamRoundTripWithAPolyhedron) {
  // A tetrahedron given as a polyhedron of four faces, and a line.
  const std::vector<Pt3d> pts = {Pt3d(0, 0, 0), Pt3d(1, 0, 0), Pt3d(0, 1, 0), Pt3d(0, 0, 1)};
  const std::vector<int> stream = {42, 4, 3, 0, 2, 1, 3, 0,        1, 3, 3,
                                   1,  2, 3, 3, 0, 3, 2, VTK_LINE, 2, 0, 3};
  Vptr<vtkUnstructuredGrid> grid = Grid(pts, stream);
  EXPECT_EQ(Stream(grid.get()), stream);
  std::vector<std::vector<int>> cells = {{99}};
  ugGetCells(grid.get(), cells);  // appends
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[2], (std::vector<int>{0, 3}));
  std::vector<int> counts;
  ugCountCellsByDimension(grid.get(), counts);
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(ugCellDimension(grid.get(), 0), 3);
  EXPECT_EQ(ugCellDimension(grid.get(), 2), -1);
}

TEST(UgUtils, TinRoundTrip) {
  std::shared_ptr<TrTin> tin = TrTin::New();
  tin->Points() = kUgSquare;
  tin->Triangles() = {0, 1, 2, 2, 1, 3};
  Vptr<vtkUnstructuredGrid> grid = ugGridFromTin(*tin);
  EXPECT_TRUE(ugAllCellsAreTriangles(grid.get()));
  EXPECT_EQ(ugNumCells(grid.get()), 2);
  std::shared_ptr<TrTin> back = ugTinFromGrid(grid.get());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Points(), kUgSquare);
  EXPECT_EQ(back->Triangles(), tin->Triangles());
  EXPECT_EQ(back->TrisAdjToPts().size(), 4u);
}

TEST(UgUtils, NullGridsLogAFailedCheck) {
  LogLineCounter failed(" failed");
  EXPECT_EQ(ugNumCells(nullptr), 0);
  EXPECT_FALSE(ugAllCellsAreTriangles(nullptr));
  EXPECT_EQ(ugCellDimension(nullptr, 0), -1);
  std::vector<int> stream = {1};
  ugGetCellStream(nullptr, stream);
  EXPECT_TRUE(stream.empty());
  std::vector<int> counts;
  ugCountCellsByDimension(nullptr, counts);
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(failed.Added(), 5u);
}

struct SharedEdgeCase {
  std::string name;
  int a[3];
  int b[3];
  int expected;
};

void PrintTo(const SharedEdgeCase& row, std::ostream* os) { *os << row.name; }

class SharedEdge : public ::testing::TestWithParam<SharedEdgeCase> {};

TEST_P(SharedEdge, LocalIndexOfTheEdgeOfA) {
  EXPECT_EQ(ugSharedEdgeLocalIndex(GetParam().a, GetParam().b), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedEdge,
                         ::testing::Values(SharedEdgeCase{"FirstEdge", {0, 1, 2}, {1, 0, 3}, 0},
                                           SharedEdgeCase{"LastEdge", {0, 1, 2}, {2, 0, 3}, 2},
                                           SharedEdgeCase{"MiddleEdge", {0, 1, 2}, {2, 1, 3}, 1},
                                           SharedEdgeCase{"OnePoint", {0, 1, 2}, {2, 4, 3}, -1},
                                           SharedEdgeCase{"Apart", {0, 1, 2}, {5, 4, 3}, -1}),
                         [](const ::testing::TestParamInfo<SharedEdgeCase>& info) {
                           return info.param.name;
                         });

std::vector<int> CellPoints(vtkUnstructuredGrid* grid, int cell) {
  std::vector<std::vector<int>> cells;
  ugGetCells(grid, cells);
  return cells[static_cast<std::size_t>(cell)];
}

TEST(UgUtils, SwapEdgeAndBack) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {5, 3, 0, 1, 2, 5, 3, 2, 1, 3});
  ASSERT_TRUE(ugSwapEdge(0, 1, true, grid));
  EXPECT_EQ(CellPoints(grid.get(), 0), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(CellPoints(grid.get(), 1), (std::vector<int>{1, 3, 0}));
  ASSERT_TRUE(ugSwapEdge(0, 1, true, grid));
  EXPECT_EQ(CellPoints(grid.get(), 0), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(CellPoints(grid.get(), 1), (std::vector<int>{0, 1, 2}));
  // The links follow the cells.
  vtkNew<vtkIdList> around;
  grid->GetPointCells(0, around);
  ASSERT_EQ(around->GetNumberOfIds(), 1);
  EXPECT_EQ(around->GetId(0), 1);
  grid->GetPointCells(3, around);
  ASSERT_EQ(around->GetNumberOfIds(), 1);
  EXPECT_EQ(around->GetId(0), 0);
}

TEST(UgUtils, SwapEdgeRefusesANonConvexQuadrilateral) {
  const std::vector<Pt3d> pts = {Pt3d(0, 0), Pt3d(2, 0), Pt3d(0, 2), Pt3d(0.2, 0.2)};
  Vptr<vtkUnstructuredGrid> grid = Grid(pts, {5, 3, 0, 1, 3, 5, 3, 3, 1, 2});
  LogLineCounter failed(" failed");
  EXPECT_FALSE(ugSwapEdge(0, 1, false, grid));
  EXPECT_EQ(failed.Added(), 1u);
  EXPECT_EQ(CellPoints(grid.get(), 0), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(CellPoints(grid.get(), 1), (std::vector<int>{3, 1, 2}));
  EXPECT_FALSE(ugSwapEdge(0, 1, false, nullptr));
  EXPECT_FALSE(ugSwapEdge(0, 7, false, grid));
}

TEST(UgUtils, IndexArraysAreAddedOrKept) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {5, 3, 0, 1, 2, 5, 3, 2, 1, 3});
  auto* cells = vtkIdTypeArray::SafeDownCast(grid->GetCellData()->GetPedigreeIds());
  auto* points = vtkIdTypeArray::SafeDownCast(grid->GetPointData()->GetPedigreeIds());
  ASSERT_TRUE(cells && points);
  EXPECT_STREQ(cells->GetName(), "UVO:Index");
  EXPECT_EQ(cells->GetValue(1), 1);
  EXPECT_EQ(points->GetNumberOfTuples(), 4);
  EXPECT_EQ(points->GetValue(3), 3);

  cells->SetValue(0, 40);        // right length: kept as it is
  points->SetNumberOfValues(2);  // wrong length: refilled
  ugAddIndexArrays(grid.get());
  EXPECT_EQ(cells->GetValue(0), 40);
  auto* refilled = vtkIdTypeArray::SafeDownCast(grid->GetPointData()->GetArray("UVO:Index"));
  ASSERT_TRUE(refilled);
  EXPECT_EQ(refilled->GetNumberOfTuples(), 4);
  EXPECT_EQ(refilled->GetValue(3), 3);
}

class GridFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "kyr_ug_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
    folder = buffer.data();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string folder;
};

TEST_F(GridFile, WritesAsciiWithAndWithoutData) {
  Vptr<vtkUnstructuredGrid> grid = Grid(kUgSquare, {5, 3, 0, 1, 2, 5, 3, 2, 1, 3});
  const std::string full = folder + "/full.vtu";
  const std::string bare = folder + "/bare.vtu";
  ugWriteGridFile(grid.get(), full, false, true);
  ugWriteGridFile(grid.get(), bare, true, true);
  const std::string fullText = Read(full);
  const std::string bareText = Read(bare);
  EXPECT_NE(fullText.find("NumberOfCells=\"2\""), std::string::npos) << fullText;
  EXPECT_NE(fullText.find("UVO:Index"), std::string::npos);
  EXPECT_NE(fullText.find("format=\"ascii\""), std::string::npos);
  EXPECT_NE(bareText.find("NumberOfPoints=\"4\""), std::string::npos) << bareText;
  EXPECT_EQ(bareText.find("UVO:Index"), std::string::npos);
}

}  // namespace
}  // namespace uvo
