#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geom/Services.h"
#include "geom/records/FeatureRecords.h"
#include "testing/ProgressTestWindows.h"

namespace uvo {
namespace {

std::vector<farcrec*> arcsOf(const coveragerec& cov) {
  std::vector<farcrec*> out;
  for (farcrec* a = cov.arcs.first; a; a = a->next) out.push_back(a);
  return out;
}

int linkCount(const fpointrec* node) {
  int n = 0;
  for (const farclinkrec* l = node->node->arcs; l; l = l->next) ++n;
  return n;
}

std::vector<Pt3d> pointsOf(const farcrec* arc) {
  std::vector<Pt3d> pts;
  feGetArcPoints(arc, pts);
  return pts;
}

void expectPoints(const std::vector<Pt3d>& pts, const std::vector<std::pair<double, double>>& xy) {
  ASSERT_EQ(pts.size(), xy.size());
  for (std::size_t i = 0; i < xy.size(); ++i) {
    EXPECT_DOUBLE_EQ(pts[i].x, xy[i].first) << i;
    EXPECT_DOUBLE_EQ(pts[i].y, xy[i].second) << i;
  }
}

// The project tree: renames answer the name with a counter appended while
// `counter` is set; activations are recorded.
class FakeCoverageTree final : public geom::CoverageTree {
 public:
  std::string Renamed(coveragerec*, const std::string& name) override {
    return counter ? name + " (2)" : std::string();
  }
  void Activated(coveragerec* coverage) override { activated = coverage; }
  bool counter = true;
  coveragerec* activated = nullptr;
};

class CoverageTest : public ::testing::Test {
 protected:
  void TearDown() override { feSetActiveCoverage(nullptr); }
  fpointrec* node(double x, double y, double z = 0.0) {
    fpointrec* p = nullptr;
    feNewFeaturePointRef(&cov, p, 'n', Pt3d(x, y, z));
    return p;
  }
  // An arc through the given points; the ends become new nodes unless given.
  farcrec* arc(const std::vector<Pt3d>& pts, fpointrec* first = nullptr,
               fpointrec* last = nullptr) {
    if (!first) first = node(pts.front().x, pts.front().y);
    if (!last) last = node(pts.back().x, pts.back().y);
    farcrec* a = feNewFeatureArc(&cov, first, last);
    fvertexrec* v = nullptr;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) feInsertVertex(&cov, a, v, pts[i]);
    return a;
  }
  // A polygon bounded by the two arcs, run forward through both.
  fpolyrec* polygon(farcrec* a, farcrec* b) {
    auto* p = new fpolyrec;
    p->id = 1;
    p->coverage = &cov;
    cov.polygons.first = cov.polygons.last = p;
    cov.polygons.count = 1;
    a->sides[1].polygon = b->sides[1].polygon = p;
    a->sides[1].reversed = b->sides[1].reversed = 0;
    a->sides[1].next = &b->sides[1];
    b->sides[1].next = &a->sides[1];
    p->outer = &a->sides[1];
    return p;
  }

  coveragerec cov{"Area"};
};

TEST_F(CoverageTest, NewPointsAndArcsAreLinked) {
  fpointrec* n1 = node(0, 0);
  fpointrec* iso = nullptr;
  ASSERT_TRUE(feNewFeaturePointRef(&cov, iso, 'p', Pt3d(5, 5, 1)));
  fpointrec* bad = reinterpret_cast<fpointrec*>(&cov);
  EXPECT_EQ(feNewFeaturePointRef(&cov, bad, 'v'), nullptr);
  EXPECT_EQ(bad, nullptr);
  EXPECT_EQ(feNewFeaturePointRef(nullptr, bad, 'n'), nullptr);
  EXPECT_EQ(cov.nodes.count, 1);
  EXPECT_EQ(cov.points.count, 1);
  EXPECT_EQ(n1->node->id, 1);
  EXPECT_EQ(iso->node->id, 2);
  EXPECT_EQ(iso->coverage, &cov);
  EXPECT_DOUBLE_EQ(iso->z, 1.0);

  fpointrec* n2 = node(10, 0);
  farcrec* a = feNewFeatureArc(&cov, n1, n2);
  farcrec* b = feNewFeatureArc(&cov, n2, n1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(b->id, 2);
  EXPECT_EQ(cov.arcs.count, 2);
  EXPECT_EQ(cov.arcs.last, b);
  EXPECT_TRUE(a->attributes);
  EXPECT_EQ(linkCount(n1), 2);
  EXPECT_EQ(feNextArcAtNode(a, n2, nullptr), nullptr);
  EXPECT_EQ(feNewFeatureArc(nullptr), nullptr);
}

TEST_F(CoverageTest, InsertVertexKeepsOrderAndSnaps) {
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(10, 0, 0)});
  fvertexrec* v = nullptr;
  feInsertVertex(&cov, a, v, Pt3d(5, 1, 0));
  fvertexrec* first = v;
  feInsertVertex(&cov, a, v, Pt3d(8, 2, 0));
  fvertexrec* none = nullptr;
  feInsertVertex(&cov, a, none, Pt3d(2, 1, 0));
  expectPoints(pointsOf(a), {{0, 0}, {2, 1}, {5, 1}, {8, 2}, {10, 0}});
  EXPECT_EQ(first->next, v);
  EXPECT_EQ(v->prev, first);
  EXPECT_EQ(v->vertex->kind, 'v');
  EXPECT_EQ(cov.nodes.count, 5);

  // Snapped between (5, 1) and (8, 2): the foot of the perpendicular from (7, -1).
  fvertexrec* at = first;
  fpointrec* p = feInsertVertex(&cov, a, at, Pt3d(7, -1, 3), true);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 6.2, 1e-12);
  EXPECT_NEAR(p->y, 1.4, 1e-12);
  EXPECT_EQ(a->PointCount(), 6);
  fvertexrec* dummy = nullptr;
  EXPECT_EQ(feInsertVertex(&cov, nullptr, dummy, Pt3d()), nullptr);
}

TEST_F(CoverageTest, DeleteArcDetachesFromNodesAndLoops) {
  fpointrec* n1 = node(0, 0);
  fpointrec* n2 = node(10, 0);
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(5, -5, 0), Pt3d(10, 0, 0)}, n1, n2);
  farcrec* b = arc({Pt3d(10, 0, 0), Pt3d(5, 5, 0), Pt3d(0, 0, 0)}, n2, n1);
  fpolyrec* poly = polygon(a, b);
  std::vector<std::vector<Pt3d>> loops;
  feGetPolygonLoops(poly, loops);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].size(), 4u);

  feDeleteArc(&cov, a);
  EXPECT_EQ(cov.arcs.count, 1);
  EXPECT_EQ(linkCount(n1), 1);
  EXPECT_EQ(linkCount(n2), 1);
  EXPECT_EQ(n1->node->arcs->arc, b);
  EXPECT_EQ(cov.nodes.count, 3);  // two nodes and b's vertex
  // The polygon keeps what is left of its boundary, with no link to the arc.
  EXPECT_EQ(poly->outer, &b->sides[1]);
  EXPECT_EQ(b->sides[1].next, &b->sides[1]);

  feDeleteArc(&cov, b, true);
  EXPECT_EQ(cov.arcs.count, 0);
  EXPECT_EQ(cov.nodes.count, 0);
  EXPECT_EQ(poly->outer, nullptr);
}

TEST_F(CoverageTest, RemovePointRefusesNodesInUse) {
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(3, 1, 0), Pt3d(6, 1, 0), Pt3d(9, 0, 0)});
  EXPECT_FALSE(feRemovePoint(&cov, a->firstNode));
  feRemovePoint(&cov, a->vertices->vertex, a, a->vertices);
  expectPoints(pointsOf(a), {{0, 0}, {6, 1}, {9, 0}});
  // A vertex given alone is still taken out of its arc.
  EXPECT_TRUE(feRemovePoint(&cov, a->vertices->vertex));
  EXPECT_EQ(a->vertices, nullptr);
  EXPECT_EQ(cov.nodes.count, 2);
  fpointrec* lone = node(4, 4);
  EXPECT_TRUE(feRemovePoint(&cov, lone));
  EXPECT_EQ(cov.nodes.count, 2);
}

TEST_F(CoverageTest, RelinkJoinsTwoArcsAndRemovesTheNode) {
  fpointrec* mid = node(10, 0);
  // The kept arc starts at the node, the other ends there: no reversal of
  // the kept one, the joined arc runs from the other's far end.
  farcrec* a = arc({Pt3d(10, 0, 0), Pt3d(15, 2, 0), Pt3d(20, 0, 0)}, mid);
  farcrec* b = arc({Pt3d(0, 0, 0), Pt3d(5, 2, 0), Pt3d(10, 0, 0)}, nullptr, mid);
  fpointrec* far = b->firstNode;
  fpolyrec* poly = polygon(a, b);
  mid->selected = 1;
  feSetActiveCoverage(&cov);
  EXPECT_EQ(feRelinkSelectedNodes(), 1);
  ASSERT_EQ(cov.arcs.count, 1);
  EXPECT_EQ(cov.arcs.first, a);
  expectPoints(pointsOf(a), {{0, 0}, {5, 2}, {10, 0}, {15, 2}, {20, 0}});
  EXPECT_EQ(mid->kind, 'v');
  EXPECT_EQ(mid->node, nullptr);
  EXPECT_EQ(mid->selected, 0);
  EXPECT_EQ(a->firstNode, far);
  EXPECT_EQ(linkCount(far), 1);
  EXPECT_EQ(poly->outer, &a->sides[1]);
  EXPECT_EQ(a->sides[1].next, &a->sides[1]);

  // A node with three arcs stays; one left without arcs goes.
  fpointrec* hub = node(0, 10);
  for (double x : {-5.0, 0.0, 5.0}) arc({Pt3d(0, 10, 0), Pt3d(x, 20, 0)}, hub);
  EXPECT_FALSE(feRelinkNodeArcs(hub));
  fpointrec* lone = node(50, 50);
  const int before = cov.nodes.count;
  EXPECT_TRUE(feRelinkNodeArcs(lone));
  EXPECT_EQ(cov.nodes.count, before - 1);
}

TEST_F(CoverageTest, RelinkLeavesAClosedArcAlone) {
  fpointrec* n = node(0, 0);
  arc({Pt3d(0, 0, 0), Pt3d(5, 0, 0), Pt3d(5, 5, 0), Pt3d(0, 0, 0)}, n, n);
  EXPECT_FALSE(feRelinkNodeArcs(n));
  EXPECT_EQ(n->kind, 'n');
}

TEST_F(CoverageTest, SplitAtVertexKeepsPolygonGroupsAndAttributes) {
  fpointrec* n1 = node(0, 0);
  fpointrec* n2 = node(10, 0);
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(5, 0, 0), Pt3d(10, 0, 0)}, n1, n2);
  farcrec* b = arc({Pt3d(10, 0, 0), Pt3d(10, 10, 0), Pt3d(0, 10, 0), Pt3d(0, 0, 0)}, n2, n1);
  fpolyrec* poly = polygon(a, b);
  a->elevation = 2.5;
  auto* group = new farcgrouprec;
  group->members = new farcgroupmember{a, nullptr};
  cov.arcGroups.first = group;
  cov.arcGroups.count = 1;
  std::vector<std::vector<Pt3d>> before;
  feGetPolygonLoops(poly, before);
  fpointrec* v = a->vertices->vertex;

  farcrec* tail = feSplitArcAtVertex(&cov, a, a->vertices);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(v->kind, 'n');
  EXPECT_EQ(a->lastNode, v);
  EXPECT_EQ(tail->firstNode, v);
  EXPECT_EQ(tail->lastNode, n2);
  EXPECT_EQ(linkCount(v), 2);
  EXPECT_DOUBLE_EQ(tail->elevation, 2.5);
  ASSERT_NE(group->members->next, nullptr);
  EXPECT_EQ(group->members->next->arc, tail);
  std::vector<std::vector<Pt3d>> after;
  feGetPolygonLoops(poly, after);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].size(), before[0].size());
  // A cell of another arc is refused.
  EXPECT_EQ(feSplitArcAtVertex(&cov, a, b->vertices), nullptr);
}

TEST_F(CoverageTest, DuplicateArcsAreRemovedInEitherDirection) {
  fpointrec* n1 = node(0, 0);
  fpointrec* n2 = node(10, 0);
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(5, 2, 0), Pt3d(10, 0, 0)}, n1, n2);
  arc({Pt3d(10, 0, 0), Pt3d(5, 2, 0), Pt3d(0, 0, 0)}, n2, n1);
  farcrec* other = arc({Pt3d(0, 0, 0), Pt3d(5, 3, 0), Pt3d(10, 0, 0)}, n1, n2);
  arc({Pt3d(0, 0, 0), Pt3d(5, 2, 0), Pt3d(10, 0, 0)}, n1, n2);
  testing::ProgressWindows progress;
  EXPECT_EQ(feRemoveDuplicateArcs(&cov, true), 2);
  EXPECT_EQ(arcsOf(cov), (std::vector<farcrec*>{a, other}));
  EXPECT_EQ(linkCount(n1), 2);
  EXPECT_EQ(cov.nodes.count, 4);
  // The text shows from the start; the display is cleared at the end.
  const std::vector<std::string> events = progress.Take();
  ASSERT_GE(events.size(), 2u);
  EXPECT_NE(std::find(events.begin(), events.end(), "status1: Removing duplicate arcs... (0%)"),
            events.end());
  EXPECT_EQ(events.back(), "clear");
  EXPECT_EQ(uvo::detail::ProgressDisplayDepth(), 0);
}

TEST_F(CoverageTest, DuplicateArcsKeptByTheFilterStay) {
  fpointrec* n1 = node(0, 0);
  fpointrec* n2 = node(10, 0);
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(10, 0, 0)}, n1, n2);
  farcrec* b = arc({Pt3d(10, 0, 0), Pt3d(0, 0, 0)}, n2, n1);
  farcrec* c = arc({Pt3d(0, 0, 0), Pt3d(10, 0, 0)}, n1, n2);
  testing::ProgressWindows progress;
  EXPECT_EQ(feRemoveDuplicateArcs(&cov, false, [b](const farcrec* x) { return x == b; }), 1);
  EXPECT_EQ(arcsOf(cov), (std::vector<farcrec*>{a, b}));
  EXPECT_TRUE(progress.Take().empty());  // no progress asked for
  (void)c;
}

TEST_F(CoverageTest, CopyIsDeepAndIndependent) {
  fpointrec* n1 = node(0, 0, 1);
  fpointrec* n2 = node(10, 0, 2);
  farcrec* a = arc({Pt3d(0, 0, 0), Pt3d(5, -5, 0), Pt3d(10, 0, 0)}, n1, n2);
  farcrec* b = arc({Pt3d(10, 0, 0), Pt3d(5, 5, 0), Pt3d(0, 0, 0)}, n2, n1);
  fpolyrec* poly = polygon(a, b);
  poly->attributes = std::make_shared<fpolyattrec>();
  poly->attributes->material = 7;
  a->elevation = 3.5;

  std::unique_ptr<coveragerec> copy = feCopyCoverage(&cov);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetName(), "Area");
  EXPECT_EQ(copy->nodes.count, cov.nodes.count);
  ASSERT_EQ(copy->arcs.count, 2);
  farcrec* ca = copy->arcs.first;
  EXPECT_NE(ca, a);
  EXPECT_EQ(ca->id, a->id);
  EXPECT_EQ(ca->coverage, copy.get());
  EXPECT_DOUBLE_EQ(ca->elevation, 3.5);
  EXPECT_EQ(pointsOf(ca).size(), 3u);
  EXPECT_NE(ca->firstNode, n1);
  EXPECT_EQ(ca->firstNode->node->id, n1->node->id);
  EXPECT_EQ(linkCount(ca->firstNode), 2);
  fpolyrec* cp = copy->polygons.first;
  ASSERT_TRUE(cp);
  EXPECT_NE(cp->attributes, poly->attributes);
  EXPECT_EQ(cp->attributes->material, 7);
  EXPECT_EQ(cp->outer, &ca->sides[1]);
  EXPECT_EQ(ca->sides[1].polygon, cp);
  std::vector<std::vector<Pt3d>> l1, l2;
  feGetPolygonLoops(poly, l1);
  feGetPolygonLoops(cp, l2);
  ASSERT_EQ(l1.size(), l2.size());
  ASSERT_EQ(l1[0].size(), l2[0].size());

  // Edits of the copy leave the original untouched.
  ca->firstNode->x = 99.0;
  feDeleteArc(copy.get(), copy->arcs.last, true);
  EXPECT_DOUBLE_EQ(n1->x, 0.0);
  EXPECT_EQ(cov.arcs.count, 2);
  EXPECT_EQ(linkCount(n1), 2);
  copy.reset();
  feGetPolygonLoops(poly, l2);
  EXPECT_EQ(l1[0].size(), l2[0].size());
  EXPECT_EQ(feCopyCoverage(nullptr), nullptr);
}

TEST_F(CoverageTest, NameAndActiveCoverage) {
  FakeCoverageTree tree;
  kyr::ScopedService<geom::Services, geom::CoverageTree> useTree(&geom::Services::coverageTree,
                                                                 tree);
  cov.SetName("Paved");
  EXPECT_EQ(cov.GetName(), "Paved (2)");
  tree.counter = false;
  cov.SetName("Paved");
  EXPECT_EQ(cov.GetName(), "Paved");
  tree.counter = true;

  coveragerec*& refreshed = tree.activated;
  {
    coveragerec temp("Temp");
    feSetActiveCoverage(&temp, false);
    EXPECT_EQ(feActiveCoverage(), &temp);
    EXPECT_EQ(refreshed, nullptr);
    feSetActiveCoverage(&cov, true);
    EXPECT_EQ(refreshed, &cov);
    feSetActiveCoverage(&temp);
  }
  // A destroyed coverage is no longer the working one.
  EXPECT_EQ(feActiveCoverage(), nullptr);
  EXPECT_EQ(feRelinkSelectedNodes(), 0);
}

}  // namespace
}  // namespace uvo
