#include "meshing/feature/PavingLoops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/diag/UvLog.h"
#include "geom/records/FeatureTestData.h"
#include "geom/records/MeshRecords.h"
#include "geom/records/ScatterRecords.h"
#include "interp/base/EInterpolate.h"
#include "meshing/Services.h"
#include "meshing/feature/MeshParamsHook.h"
#include "testing/PavingTestSupport.h"

using uvo::Pt3d;

namespace {

class PavingLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scratch = std::filesystem::temp_directory_path() / "kyr_paving_loops_test";
    std::filesystem::create_directories(m_scratch);
    setenv("KYR_DIAG_DIR", m_scratch.c_str(), 1);
    uvo::UvLog::Instance()->TakeCollected();
    myiFreePavingPolys();
    PavingState& st = myiPavingState();
    st.meshingType = 2;
    st.bias = 1.0;
    st.nodeTolerance = 0.1;
    st.mesh = nullptr;
  }
  void TearDown() override {
    myiFreePavingPolys();
    myiPavingState().mesh = nullptr;
  }

  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& [type, text] : uvo::UvLog::Instance()->TakeCollected()) out.push_back(text);
    return out;
  }

  static int Count(const PavingPoly* p) {
    int n = 0;
    for (; p; p = p->next) ++n;
    return n;
  }

  std::filesystem::path m_scratch;
  uvo::test::FeatureData m_data;
};

TEST_F(PavingLoopsTest, TriangleGivesOneReversedClosedLoop) {
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}});
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  const PavingState& st = myiPavingState();
  ASSERT_EQ(1, Count(st.boundaryLoops));
  EXPECT_EQ(nullptr, st.interiorFeatures);
  const PavingPoly* loop = st.boundaryLoops;
  ASSERT_EQ(4, loop->count);
  // The loop as the polygon gives it, closed, then reversed.
  std::vector<Pt3d> loops0;
  std::vector<std::vector<Pt3d>> loops;
  uvo::feGetPolygonLoops(poly, loops);
  loops0 = loops[0];
  loops0.push_back(loops0.front());
  std::reverse(loops0.begin(), loops0.end());
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(loops0[i].x, loop->pts[i].x) << i;
    EXPECT_DOUBLE_EQ(loops0[i].y, loop->pts[i].y) << i;
  }
  EXPECT_FALSE(loop->interiorFeature);
  EXPECT_FALSE(loop->refine);
}

TEST_F(PavingLoopsTest, HoleGivesSecondLoop) {
  uvo::fpolyrec* poly = m_data.RingPolygon(
      1, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{4, 4, 0}, {4, 6, 0}, {6, 6, 0}}});
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  EXPECT_EQ(2, Count(myiPavingState().boundaryLoops));
  EXPECT_EQ(4, myiPavingState().boundaryLoops->next->count);
}

TEST_F(PavingLoopsTest, InteriorBreaklines) {
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}});
  // Two points: logged, not paved. Three points with a free node in its
  // sliver: logged, not paved. Three points well clear: paved. The
  // polygon's own arc is no interior feature.
  cov.Arc(cov.Node(1, 1), {}, cov.Node(2, 1));
  cov.Arc(cov.Node(1, 3), {{3, 3.01, 0}}, cov.Node(5, 3));
  cov.Node(4, 3.005);  // the intruder
  cov.Arc(cov.Node(1, 7), {{3, 7.5, 0}}, cov.Node(5, 7));
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  const PavingState& st = myiPavingState();
  EXPECT_EQ(3, Count(st.interiorFeatures)) << "every feature stays for the breakline pass";
  ASSERT_EQ(2, Count(st.boundaryLoops));
  const PavingPoly* sliver = st.boundaryLoops->next;
  EXPECT_TRUE(sliver->interiorFeature);
  EXPECT_EQ(3, sliver->featureCount);
  EXPECT_EQ(2 * 3 - 2 + 1, sliver->count);  // sliver plus the closing copy
  EXPECT_NEAR(0.04, std::hypot(sliver->pts[1].x - 3, sliver->pts[1].y - 7.5), 1e-12);
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(2u, w.size());
  EXPECT_EQ("Single segment breakline detected. It will not be paved.", w[0]);
  EXPECT_EQ(
      "Breakline too close to the boundary or another internal feature. The breakline will "
      "not be paved.",
      w[1]);
}

// Refine attributes for three points of the coverage: a hexagon (node at
// the point) and two triangles.
class RefineAttributes : public uvo::meshing::PointAttributesSource {
 public:
  uvo::fpointrec* hex = nullptr;
  std::vector<uvo::fpointrec*> refined;
  uvo::meshing::MeshPointAttributes* Attributes(uvo::coveragerec*, uvo::fpointrec* p) override {
    if (std::find(refined.begin(), refined.end(), p) == refined.end()) return nullptr;
    m_attributes = {};
    m_attributes.refine = true;
    m_attributes.refineSize = 1.0;
    m_attributes.createNode = p == hex;
    return &m_attributes;
  }

 private:
  uvo::meshing::MeshPointAttributes m_attributes;
};

TEST_F(PavingLoopsTest, RefinePointsTooCloseAreIgnored) {
  uvo::meshing::test::TestCoverage cov;
  uvo::fpolyrec* poly = cov.RingPolygon(1, {{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}});
  uvo::fpointrec* hex = cov.Node(10, 10, 3.0);
  uvo::fpointrec* near = cov.Node(11, 10);
  uvo::fpointrec* tri = cov.Node(5, 5);
  near->node->id = 8;
  RefineAttributes attributes;
  attributes.hex = hex;
  attributes.refined = {hex, near, tri};
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::PointAttributesSource> guard(
      &uvo::meshing::Services::pointAttributes, attributes);
  ASSERT_TRUE(myiBuildPavingPolys(poly));
  const PavingState& st = myiPavingState();
  ASSERT_EQ(3, Count(st.boundaryLoops));
  const PavingPoly* h = st.boundaryLoops->next;
  ASSERT_TRUE(h->refine);
  ASSERT_EQ(7, h->count);
  EXPECT_DOUBLE_EQ(11.0, h->pts[0].x);
  EXPECT_DOUBLE_EQ(10.0 - 0.866, h->pts[1].y);  // clockwise from east
  EXPECT_DOUBLE_EQ(1.0, h->pts[0].z);
  EXPECT_DOUBLE_EQ(3.0, h->refineZ);
  const PavingPoly* t = h->next;
  ASSERT_EQ(4, t->count);
  EXPECT_DOUBLE_EQ(5.0 + 0.57735, t->pts[0].y);
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(1u, w.size());
  EXPECT_EQ(
      "Refine point #8 is too close to the boundary or another refine point. The point was "
      "ignored.",
      w[0]);
}

TEST_F(PavingLoopsTest, EqualSpacingGivesThatSizeEverywhere) {
  const Pt3d square[] = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
  ASSERT_NE(nullptr, myiNewPoly(4, square, false));
  myiSizesFromSpacing();
  const PavingState& st = myiPavingState();
  EXPECT_DOUBLE_EQ(4.0, st.minSize);
  EXPECT_DOUBLE_EQ(4.0, st.maxSize);
  for (const Pt3d& p : {Pt3d(1, 1, 0), Pt3d(2, 3.5, 0), Pt3d(40, -7, 0)}) {
    EXPECT_NEAR(4.0, myiSizeAtPoint(p.x, p.y), 1e-12);
  }
  myiSizeAtPoint(0, 4);
  EXPECT_DOUBLE_EQ(4.0 * 1e11, st.boundaryLoops->pts[1].weight);
}

TEST_F(PavingLoopsTest, SizesFollowSpacingAndBias) {
  // An open feature of segments 1 and 3: sizes 1, 2, 3.
  const Pt3d line[] = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
  ASSERT_NE(nullptr, myiNewPoly(3, line, true));
  myiSizesFromSpacing();
  const PavingState& st = myiPavingState();
  const PavingPoly* f = st.interiorFeatures;
  EXPECT_DOUBLE_EQ(1.0, f->pts[0].size);
  EXPECT_DOUBLE_EQ(2.0, f->pts[1].size);
  EXPECT_DOUBLE_EQ(3.0, f->pts[2].size);
  EXPECT_DOUBLE_EQ(1.0, st.minSize);
  EXPECT_DOUBLE_EQ(3.0, st.maxSize);
  // The last vertex of a loop takes no part; at vertex 0 its size wins.
  EXPECT_NEAR(1.0, myiSizeAtPoint(0, 0), 1e-9);
  const double mid = myiSizeAtPoint(0.5, 0);
  EXPECT_GT(mid, 1.0);
  EXPECT_LT(mid, 2.0);
}

// Answers one size-options record for every polygon.
class FixedSizeOptions : public uvo::meshing::SizeOptionsSource {
 public:
  uvo::meshing::MeshSizeOptions options;
  uvo::meshing::MeshSizeOptions* Options(uvo::coveragerec*, uvo::fpolyrec*) override {
    return &options;
  }
};

TEST_F(PavingLoopsTest, SizeDatasetRange) {
  uvo::fpolyrec* poly = m_data.RingPolygon(1, {{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}});
  PavingState& st = myiPavingState();
  st.meshingType = 3;
  // No size options: no range.
  EXPECT_FALSE(myiSizeFunctionRange(poly));
  FixedSizeOptions source;
  kyr::ScopedService<uvo::meshing::Services, uvo::meshing::SizeOptionsSource> guard(
      &uvo::meshing::Services::sizeOptions, source);
  auto scatter = std::make_shared<scatterrec>();
  auto dataset = std::make_shared<EInterpDataset>();
  source.options.interpolation.SetSource(scatter, dataset);
  // A size dataset without a value set.
  EXPECT_FALSE(myiSizeFunctionRange(poly));
  dataset->values = {{0.0, 0.0}};
  ASSERT_TRUE(myiSizeFunctionRange(poly));
  EXPECT_DOUBLE_EQ(1e-6, st.minSize);
  EXPECT_DOUBLE_EQ(3.0, st.maxSize);
  // A size dataset of two value sets (time steps) is refused.
  dataset->values = {{1.0, 2.0}, {1.0, 2.0}};
  EXPECT_FALSE(myiSizeFunctionRange(poly));
  dataset->values = {{0.5, 8.0}};
  source.options.limitSizes = true;
  source.options.minSize = 0.7;
  source.options.maxSize = 5.0;
  ASSERT_TRUE(myiSizeFunctionRange(poly));
  EXPECT_DOUBLE_EQ(0.7, st.minSize);
  EXPECT_DOUBLE_EQ(5.0, st.maxSize);
  st.meshingType = 2;
  EXPECT_FALSE(myiSizeFunctionRange(poly));
}

TEST_F(PavingLoopsTest, SizeFromDatasetIsClampedAndMissingInterpolatorLogged) {
  PavingState& st = myiPavingState();
  st.meshingType = 3;
  st.minSize = 1.0;
  st.maxSize = 5.0;
  st.sizeInterpolator = [](double x, double, double& v) {
    v = x;
    return true;
  };
  EXPECT_DOUBLE_EQ(3.0, myiSizeAtPoint(3.0, 0));
  EXPECT_DOUBLE_EQ(5.0, myiSizeAtPoint(9.0, 0));
  st.sizeInterpolator = nullptr;
  EXPECT_DOUBLE_EQ(1.0, myiSizeAtPoint(3.0, 0));
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(1u, w.size());
  EXPECT_EQ("Interpolation error.", w[0]);
}

// A 3 x 3 grid of nodes split into 8 triangles, plus one triangle away
// from it; the boundary nodestring runs counter-clockwise round the grid.
class PavingMeshTest : public PavingLoopsTest {
 protected:
  void SetUp() override {
    PavingLoopsTest::SetUp();
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) grid[j][i] = Node(i, j);
    }
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        Tri(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
        Tri(grid[j][i], grid[j + 1][i + 1], grid[j + 1][i]);
      }
    }
    Tri(Node(10, 10), Node(11, 10), Node(10, 11));
    myiPavingState().mesh = &mesh;
  }
  noderec* Node(double x, double y) {
    noderec* n = nullptr;
    uvo::NewMeshNode(&mesh.nodes, n);
    n->x = x;
    n->y = y;
    return n;
  }
  elementrec* Tri(noderec* a, noderec* b, noderec* c) {
    elementrec* e = nullptr;
    mesh.elements.NewElement(e);
    e->type = 1;
    e->node_count = 3;
    e->nodes[0] = a;
    e->nodes[1] = b;
    e->nodes[2] = c;
    uvo::meshLinkElementAdjacency(e);
    return e;
  }
  void AddNodestring(NodeStringList& list, std::vector<noderec*> nodes) {
    auto* s = new nodestringrec;
    nodecellrec** tail = &s->nodes;
    for (noderec* n : nodes) {
      *tail = new nodecellrec{n, nullptr};
      tail = &(*tail)->next;
      ++s->count;
    }
    s->next = list.first;
    list.first = s;
    ++list.count;
  }
  static bool Valid(const meshrec& m) {
    for (const elementrec* e = m.elements.first; e; e = e->next) {
      if (uvo::elIsIllFormed(e)) return false;
    }
    return true;
  }
  meshrec mesh;
  noderec* grid[3][3] = {};
};

TEST_F(PavingMeshTest, ElementsCutOffFromTheBoundaryAreDeleted) {
  AddNodestring(mesh.nodestrings, {grid[0][0], grid[0][1], grid[0][2], grid[1][2], grid[2][2],
                                   grid[2][1], grid[2][0], grid[1][0], grid[0][0]});
  ASSERT_EQ(9, mesh.elements.count);
  ASSERT_TRUE(myiDeleteOutsideElements(&mesh.nodestrings));
  EXPECT_EQ(8, mesh.elements.count);
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    EXPECT_LT(e->centroid[0] + e->nodes[0]->x, 5.0);
    EXPECT_TRUE(e->mark & 4);
  }
}

TEST_F(PavingMeshTest, BoundaryRunningClockwiseDeletesTheInside) {
  // The nodestring around the lower-left cell, clockwise: that cell's two
  // triangles are on the right-hand side and go; the rest is left of the
  // cell's outer edges' neighbours and stays.
  AddNodestring(mesh.nodestrings, {grid[0][0], grid[1][0], grid[1][1], grid[0][1], grid[0][0]});
  ASSERT_TRUE(myiDeleteOutsideElements(&mesh.nodestrings));
  for (const elementrec* e = mesh.elements.first; e; e = e->next) {
    const bool inLowerLeft = std::max({e->nodes[0]->x, e->nodes[1]->x, e->nodes[2]->x}) <= 1.0 &&
                             std::max({e->nodes[0]->y, e->nodes[1]->y, e->nodes[2]->y}) <= 1.0;
    EXPECT_FALSE(inLowerLeft);
  }
  EXPECT_EQ(6, mesh.elements.count);
}

TEST_F(PavingMeshTest, RelaxationMovesOnlyFreeNodes) {
  AddNodestring(mesh.nodestrings, {grid[0][0], grid[0][1], grid[0][2]});
  noderec* centre = grid[1][1];
  centre->x = 1.3;
  centre->y = 0.8;
  const double bx = grid[0][1]->x, by = grid[0][1]->y;
  ASSERT_TRUE(myiRelaxMesh(nullptr, &mesh.nodestrings, 0));
  EXPECT_NEAR(1.0, centre->x, 0.05);
  EXPECT_NEAR(1.0, centre->y, 0.05);
  EXPECT_EQ(bx, grid[0][1]->x);
  EXPECT_EQ(by, grid[0][1]->y);
  EXPECT_TRUE(Valid(mesh));
}

TEST_F(PavingMeshTest, RelaxationPassesFollowTheMeshingType) {
  std::vector<std::pair<int, int>> passes;  // (pass number, iterations)
  std::vector<int> options;
  const PavingRelaxPass relax = [&](meshrec&, const std::vector<noderec*>& movable, int its, bool,
                                    int pass, int option) {
    EXPECT_EQ(1u, movable.size());
    passes.emplace_back(pass, its);
    options.push_back(option);
    return false;
  };
  ASSERT_TRUE(myiRelaxMesh(nullptr, nullptr, 7, relax));
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}), passes);
  EXPECT_EQ((std::vector<int>{0, 0, 7}), options);

  passes.clear();
  options.clear();
  PavingState& st = myiPavingState();
  st.meshingType = 3;
  st.minSize = 0.5;
  st.maxSize = 2.0;
  st.sizeInterpolator = [](double, double, double& v) {
    v = 1.5;
    return true;
  };
  ASSERT_TRUE(myiRelaxMesh(nullptr, nullptr, 7, relax));
  EXPECT_EQ(5u, passes.size());
  EXPECT_EQ(5, passes.back().first);
  EXPECT_EQ(5, passes.back().second);
  EXPECT_EQ((std::vector<int>{0, 7, 0, 0, 7}), options);
  EXPECT_FLOAT_EQ(1.5f, static_cast<float>(grid[1][1]->value));
}

}  // namespace
