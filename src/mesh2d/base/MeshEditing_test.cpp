#include "mesh2d/base/MeshEditing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/messages/MessageBoxes.h"
#include "core/settings/DefaultsServices.h"
#include "core/settings/SettingsStore.h"
#include "geom/mesh/ElementHelpers.h"
#include "geom/records/MeshRecords.h"
#include "testing/MeshTestSupport.h"

namespace {

using uvo::meshtest::TestMesh;

bool HasCorners(const elementrec* e, std::initializer_list<const noderec*> corners) {
  int found = 0;
  for (const noderec* c : corners)
    for (int i = 0; i < 3; ++i)
      if (e->nodes[e->type == 2 ? 2 * i : i] == c) ++found;
  return found == 3;
}

double SignedArea(const elementrec* e) {
  const int s = e->type == 2 ? 2 : 1;
  const noderec* a = e->nodes[0];
  const noderec* b = e->nodes[s];
  const noderec* c = e->nodes[2 * s];
  return 0.5 * ((b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x));
}

// The corner of `b` opposite its edge shared with `a` lies strictly inside
// a's circumcircle: the in-circle test, its tolerance and degenerate input,
// alike at every coordinate scale and offset.
TEST(MeshEditing, OppositeInCircumcircle) {
  struct Case {
    double scale;
    double offset;
  };
  for (const Case c : {Case{1e-6, 0}, Case{1, 0}, Case{1e6, 0}, Case{1, 1e7}, Case{1e-3, 5e5}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " offset " << c.offset);
    TestMesh m;
    auto node = [&](double x, double y) { m.Node(c.offset + c.scale * x, c.offset + c.scale * y); };
    node(0, 0);     // 0
    node(2, 0);     // 1
    node(1, 1);     // 2: with 0 and 1 on the circle of centre (1, 0), radius 1
    node(1, -1);    // 3: exactly on that circle
    node(1, -0.9);  // 4: inside
    node(1, -1.1);  // 5: outside
    node(4, 0);     // 6: collinear with 0 and 1
    elementrec* a = m.Element(1, {0, 1, 2});
    elementrec* onCircle = m.Element(1, {1, 0, 3});
    elementrec* inside = m.Element(1, {1, 0, 4});
    elementrec* outside = m.Element(1, {1, 0, 5});
    elementrec* flat = m.Element(1, {0, 1, 6});
    EXPECT_FALSE(uvo::elOppositeInCircumcircle(a, onCircle, 2));
    EXPECT_TRUE(uvo::elOppositeInCircumcircle(a, inside, 2));
    EXPECT_FALSE(uvo::elOppositeInCircumcircle(a, outside, 2));
    EXPECT_FALSE(uvo::elOppositeInCircumcircle(flat, inside, 2));
    EXPECT_FALSE(uvo::elOppositeInCircumcircle(nullptr, inside, 2));
  }
}

// A thin pair is swapped onto the other diagonal, both stay counter-clockwise
// and linked; a pair that is already Delaunay is left alone.
TEST(MeshEditing, DelaunaySwapOfALinearPair) {
  TestMesh m;
  m.Node(0, 0);     // 0 A
  m.Node(4, 0);     // 1 B
  m.Node(2, 0.5);   // 2 D above
  m.Node(2, -0.5);  // 3 C below
  elementrec* f = m.Element(1, {0, 1, 2});
  elementrec* e = m.Element(1, {1, 0, 3});
  bool swapped = false;
  uvo::elSwapEdgeDelaunay(e, f, swapped, false, &m.mesh.nodes);
  ASSERT_TRUE(swapped);
  EXPECT_TRUE(HasCorners(e, {m.nodes[2], m.nodes[0], m.nodes[3]}));
  EXPECT_TRUE(HasCorners(f, {m.nodes[3], m.nodes[1], m.nodes[2]}));
  EXPECT_GT(SignedArea(e), 0.0);
  EXPECT_GT(SignedArea(f), 0.0);
  EXPECT_EQ(m.Check(), "");
  EXPECT_NEAR(e->centroid[0], 4.0 / 3.0, 1e-12);
  // Now the pair is Delaunay: a second call changes nothing.
  uvo::elSwapEdgeDelaunay(e, f, swapped, false, &m.mesh.nodes);
  EXPECT_FALSE(swapped);
}

// Six-node triangles: the outer mid-side nodes follow their edges and the
// old diagonal's node moves to the middle of the new diagonal.
TEST(MeshEditing, DelaunaySwapOfAQuadraticPair) {
  TestMesh m;
  m.Node(0, 0);      // 0 A
  m.Node(4, 0);      // 1 B
  m.Node(2, 0.5);    // 2 D
  m.Node(2, -0.5);   // 3 C
  m.Node(2, 0, 7);   // 4 mid A-B (the diagonal)
  m.Node(3, 0.25);   // 5 mid B-D
  m.Node(1, 0.25);   // 6 mid D-A
  m.Node(1, -0.25);  // 7 mid A-C
  m.Node(3, -0.25);  // 8 mid C-B
  m.nodes[2]->z = 2.0;
  m.nodes[3]->z = 4.0;
  elementrec* f = m.Element(2, {0, 4, 1, 5, 2, 6});
  elementrec* e = m.Element(2, {1, 4, 0, 7, 3, 8});
  bool swapped = false;
  uvo::elSwapEdgeDelaunay(e, f, swapped, false, &m.mesh.nodes);
  ASSERT_TRUE(swapped);
  EXPECT_EQ(m.Check(), "");
  for (const elementrec* el : {e, f}) {
    EXPECT_GT(SignedArea(el), 0.0);
    for (int k = 0; k < 6; k += 2) {
      // Every mid-side node sits at the middle of its edge.
      const noderec* p = el->nodes[k];
      const noderec* q = el->nodes[(k + 2) % 6];
      const noderec* mid = el->nodes[k + 1];
      EXPECT_NEAR(mid->x, 0.5 * (p->x + q->x), 1e-12) << "element " << el->id << " slot " << k;
      EXPECT_NEAR(mid->y, 0.5 * (p->y + q->y), 1e-12) << "element " << el->id << " slot " << k;
    }
  }
  EXPECT_DOUBLE_EQ(m.nodes[4]->x, 2.0);
  EXPECT_DOUBLE_EQ(m.nodes[4]->y, 0.0);
  EXPECT_DOUBLE_EQ(m.nodes[4]->z, 3.0);
}

// In material mode a pair of different materials is never swapped.
TEST(MeshEditing, MaterialModeKeepsMaterialBoundaries) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(4, 0);
  m.Node(2, 0.5);
  m.Node(2, -0.5);
  elementrec* f = m.Element(1, {0, 1, 2});
  elementrec* e = m.Element(1, {1, 0, 3});
  f->material = 2;
  uvo::meshModuleSettings().materialMode = true;
  bool swapped = true;
  uvo::elSwapEdgeDelaunay(e, f, swapped, false, &m.mesh.nodes);
  uvo::meshModuleSettings().materialMode = false;
  EXPECT_FALSE(swapped);
  EXPECT_TRUE(HasCorners(e, {m.nodes[1], m.nodes[0], m.nodes[3]}));
}

// A fan triangulation of random points is turned into a Delaunay one: after
// the pass no neighbour's far corner lies inside any triangle's circle, the
// links hold, and no triangle is inverted.
TEST(MeshEditing, OptimizeTriangulationMakesAFanDelaunay) {
  TestMesh m;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  // A convex polygon (points on an ellipse) with a fan from its first point.
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * M_PI * (i + 0.3 * u(rng)) / n;
    m.Node(3.0 * std::cos(t), std::sin(t));
  }
  for (int i = 1; i + 1 < n; ++i) m.Element(1, {0, i, i + 1});
  bool aborted = true;
  uvo::mesh2d::SwapEdgesPass(&m.mesh.elements, nullptr, aborted, &m.mesh.nodes, &m.mesh);
  EXPECT_FALSE(aborted);
  EXPECT_EQ(m.Check(), "");
  int fanTriangles = 0;
  for (elementrec* e = m.mesh.elements.first; e; e = e->next) {
    EXPECT_GT(SignedArea(e), 0.0);
    if (e->nodes[0] == m.nodes[0] || e->nodes[1] == m.nodes[0] || e->nodes[2] == m.nodes[0])
      ++fanTriangles;
    for (int k = 0; k < 3; ++k) {
      elementrec* nb = uvo::elNeighborAcrossEdge(e, k);
      if (!nb) continue;
      for (int j = 0; j < 3; ++j)
        EXPECT_FALSE(uvo::elOppositeInCircumcircle(e, nb, j)) << "element " << e->id;
    }
  }
  EXPECT_LT(fanTriangles, n - 2);  // the fan is gone
}

// A selection limits the pass to the selected elements.
TEST(MeshEditing, OptimizeTriangulationOnlyTouchesTheSelection) {
  TestMesh m;
  m.Node(0, 0);
  m.Node(4, 0);
  m.Node(2, 0.5);
  m.Node(2, -0.5);
  elementrec* f = m.Element(1, {0, 1, 2});
  elementrec* e = m.Element(1, {1, 0, 3});
  elementptrrec only{e, nullptr};
  bool aborted = false;
  uvo::elOptimizeTriangulation(&m.mesh.elements, &only, aborted, &m.mesh.nodes, nullptr);
  EXPECT_TRUE(HasCorners(f, {m.nodes[0], m.nodes[1], m.nodes[2]}));
  elementptrrec both{f, &only};
  uvo::elOptimizeTriangulation(&m.mesh.elements, &both, aborted, &m.mesh.nodes, nullptr);
  EXPECT_FALSE(HasCorners(f, {m.nodes[0], m.nodes[1], m.nodes[2]}));
}

class MergeTrianglesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND, std::string text, UINT) {
      m_texts.push_back(text);
      return m_answer;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = m_saved;
    uvo::elementOptions() = uvo::ElementOptions();
  }
  // A unit square cut into two triangles along its diagonal.
  void Square(TestMesh& m) {
    m.Node(0, 0);
    m.Node(1, 0);
    m.Node(1, 1);
    m.Node(0, 1);
    m_a = m.Element(1, {0, 1, 2});
    m_b = m.Element(1, {0, 2, 3});
  }
  GnMessageBoxFunction m_saved;
  std::vector<std::string> m_texts;
  int m_answer = 6;  // IDYES
  elementrec* m_a = nullptr;
  elementrec* m_b = nullptr;
};

// Without a selection every triangle may merge; the merge angle of the
// element options decides; the questions and warnings of the command.
TEST_F(MergeTrianglesTest, MergesWhereTheAngleAllows) {
  {
    TestMesh m;
    Square(m);
    EXPECT_EQ(uvo::mesh2d::MergeTriangles(nullptr, false, &m.mesh), 1);
    EXPECT_EQ(m.mesh.elements.count, 1);
    EXPECT_EQ(m.mesh.elements.first->type, 3);
    EXPECT_EQ(m.Check(), "");
    EXPECT_TRUE(m_texts.empty());
  }
  {
    // Square corners are 90 degrees: a merge angle of 90 lets nothing join.
    TestMesh m;
    Square(m);
    uvo::elementOptions().mergeAngle = 90.0;
    EXPECT_EQ(uvo::elMergeTriangles(nullptr, true, false, &m.mesh), 0);
    ASSERT_EQ(m_texts.size(), 2u);
    EXPECT_EQ(m_texts[0], "No elements selected.  Merge all triangles?");
    EXPECT_EQ(m_texts[1],
              "None of the selected elements met the merge angle\nspecified in the \"Element "
              "Options\" dialog.");
    EXPECT_EQ(m.mesh.elements.count, 2);
  }
}

TEST_F(MergeTrianglesTest, SelectionRulesAndRefusal) {
  TestMesh m;
  Square(m);
  elementptrrec one{m_a, nullptr};
  EXPECT_EQ(uvo::elMergeTriangles(&one, true, false, &m.mesh), 0);
  ASSERT_EQ(m_texts.size(), 1u);
  EXPECT_EQ(m_texts[0], "You must select at least two elements.");
  m_texts.clear();
  m_answer = 7;  // IDNO
  EXPECT_EQ(uvo::elMergeTriangles(nullptr, true, false, &m.mesh), 0);
  EXPECT_EQ(m.mesh.elements.count, 2);
  m_a->flags = 4;
  m_b->flags = 4;
  elementptrrec two{m_b, &one};
  EXPECT_EQ(uvo::elMergeTriangles(&two, false, false, &m.mesh), 1);
  EXPECT_EQ(m.mesh.elements.first->flags & 4, 0);  // the selection is cleared
}

// The element options move through the settings store with the table's
// defaults for absent keys and the ratio clamped into [DBL_MIN, 1].
TEST(MeshEditing, ElementOptionsSettings) {
  stgClear(false);
  stgSelectSection("ElemOpts");
  stgWriteText("ElemOpts", "minangle", "50.5", false);
  stgWriteText("ElemOpts", "criticalaspectratio", "1.5", false);
  stgWriteText("ElemOpts", "numrelaxiterations", "7", false);
  uvo::elementOptions().slideAngle = 99.0;
  uvo::mesh2d::ReadElementOptions();
  EXPECT_DOUBLE_EQ(uvo::elementOptions().mergeAngle, 50.5);
  EXPECT_DOUBLE_EQ(uvo::elementOptions().criticalAspectRatio, 1.0);
  EXPECT_EQ(uvo::elementOptions().relaxIterations, 7);
  EXPECT_DOUBLE_EQ(uvo::elementOptions().slideAngle, 5.0);  // absent: the default
  // Through the program's settings cycle.
  uvo::mesh2d::InstallElementOptionsIo();
  uvo::elementOptions().materialRelax = 2;
  settings::RunDefaultsStep(settings::DefaultsStep::ElementOptions, 1);
  uvo::elementOptions() = uvo::ElementOptions();
  settings::RunDefaultsStep(settings::DefaultsStep::ElementOptions, 0);
  settings::InstallDefaultsStep(settings::DefaultsStep::ElementOptions, nullptr);
  EXPECT_EQ(uvo::elementOptions().materialRelax, 2);
  EXPECT_DOUBLE_EQ(uvo::elementOptions().mergeAngle, 50.5);
  uvo::elementOptions() = uvo::ElementOptions();
  stgClear(false);
}

}  // namespace
