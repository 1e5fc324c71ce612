#include "features/base/FeatureCleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "geom/records/FeatureRecords.h"

namespace uvo {
namespace {

using XY = std::pair<double, double>;

int linkCount(const fpointrec* node) {
  int n = 0;
  for (const farclinkrec* l = node->node->arcs; l; l = l->next) ++n;
  return n;
}

std::vector<XY> xyOf(const farcrec* arc) {
  std::vector<Pt3d> pts;
  feGetArcPoints(arc, pts);
  std::vector<XY> out;
  for (const Pt3d& p : pts) out.emplace_back(p.x, p.y);
  return out;
}

// Every arc ends at nodes of the coverage that list it, and every vertex is a
// 'v' point of the node list.
void expectValid(const coveragerec& cov) {
  std::vector<const fpointrec*> listed;
  for (const fpointrec* p = cov.nodes.first; p; p = p->next) listed.push_back(p);
  auto inList = [&listed](const fpointrec* p) {
    return std::find(listed.begin(), listed.end(), p) != listed.end();
  };
  for (const farcrec* a = cov.arcs.first; a; a = a->next) {
    ASSERT_TRUE(a->firstNode && a->lastNode) << "arc " << a->id;
    for (const fpointrec* n : {a->firstNode, a->lastNode}) {
      ASSERT_EQ(n->kind, 'n');
      ASSERT_TRUE(inList(n));
      bool found = false;
      for (const farclinkrec* l = n->node->arcs; l; l = l->next) found |= l->arc == a;
      EXPECT_TRUE(found) << "arc " << a->id << " missing at node " << n->node->id;
    }
    for (const fvertexrec* v = a->vertices; v; v = v->next) {
      ASSERT_EQ(v->vertex->kind, 'v');
      ASSERT_TRUE(inList(v->vertex));
    }
  }
}

class CleaningTest : public ::testing::Test {
 protected:
  fpointrec* node(double x, double y) {
    fpointrec* p = nullptr;
    return feNewFeaturePointRef(&cov, p, 'n', Pt3d(x, y, 0));
  }
  // An arc through the points; its end nodes are made unless given.
  farcrec* arc(const std::vector<XY>& pts, fpointrec* first = nullptr, fpointrec* last = nullptr) {
    if (!first) first = node(pts.front().first, pts.front().second);
    if (!last) last = node(pts.back().first, pts.back().second);
    farcrec* a = feNewFeatureArc(&cov, first, last);
    fvertexrec* cell = nullptr;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i)
      feInsertVertex(&cov, a, cell, Pt3d(pts[i].first, pts[i].second, 0));
    return a;
  }
  int nodeCount() const {
    int n = 0;
    for (const fpointrec* p = cov.nodes.first; p; p = p->next) n += p->kind == 'n';
    return n;
  }
  std::vector<std::vector<XY>> arcShapes() const {
    std::vector<std::vector<XY>> out;
    for (const farcrec* a = cov.arcs.first; a; a = a->next) out.push_back(xyOf(a));
    return out;
  }

  coveragerec cov{"Area"};
};

TEST_F(CleaningTest, TwoCrossingStraightArcsSplitAtOneNewNode) {
  arc({{0, 0}, {10, 0}});
  arc({{4, -5}, {4, 5}});
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 1);
  expectValid(cov);
  EXPECT_EQ(cov.arcs.count, 4);
  EXPECT_EQ(nodeCount(), 5);
  int shared = 0;
  for (fpointrec* p = cov.nodes.first; p; p = p->next) {
    if (linkCount(p) != 4) continue;
    ++shared;
    EXPECT_DOUBLE_EQ(p->x, 4.0);
    EXPECT_DOUBLE_EQ(p->y, 0.0);
  }
  EXPECT_EQ(shared, 1);
  // A clean coverage stays as it is.
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 0);
  EXPECT_EQ(cov.arcs.count, 4);
}

TEST_F(CleaningTest, NearMissWithinToleranceJoinsAtTheExistingEnd) {
  farcrec* h = arc({{0, 0}, {10, 0}});
  farcrec* near = arc({{8, 5}, {8, 0.05}});
  fpointrec* end = near->lastNode;
  EXPECT_EQ(feCleanCoverage(&cov, 0.1), 1);
  expectValid(cov);
  // The end node is used, and moved onto the crossing, which lies beyond it.
  EXPECT_EQ(h->lastNode, end);
  EXPECT_DOUBLE_EQ(end->x, 8.0);
  EXPECT_DOUBLE_EQ(end->y, 0.0);
  EXPECT_EQ(linkCount(end), 3);
  EXPECT_EQ(cov.arcs.count, 3);
}

TEST_F(CleaningTest, ArcCrossingItselfIsSplitAtTheCrossing) {
  // A loop-de-loop: the first and the last segment cross at (5, 0).
  arc({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}});
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 1);
  expectValid(cov);
  EXPECT_EQ(cov.arcs.count, 3);
  fpointrec* crossing = nullptr;
  for (fpointrec* p = cov.nodes.first; p; p = p->next)
    if (p->kind == 'n' && linkCount(p) == 4) crossing = p;
  ASSERT_NE(crossing, nullptr);
  EXPECT_DOUBLE_EQ(crossing->x, 5.0);
  EXPECT_DOUBLE_EQ(crossing->y, 0.0);
  // One of the pieces is the closed loop through the far corners.
  int closed = 0;
  for (farcrec* a = cov.arcs.first; a; a = a->next) {
    if (a->firstNode != a->lastNode) continue;
    ++closed;
    EXPECT_EQ(xyOf(a), (std::vector<XY>{{5, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 0}}));
  }
  EXPECT_EQ(closed, 1);
}

// Two straight arcs leave one node along one line; whichever is queued first,
// the overlap ends up held by one arc.
class CollinearOverlapTest : public CleaningTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CollinearOverlapTest, ShortAndLongArcFromSharedNode) {
  fpointrec* shared = node(0, 0);
  if (GetParam()) {
    arc({{0, 0}, {5, 0}}, shared);
    arc({{0, 0}, {10, 0}}, shared);
  } else {
    arc({{0, 0}, {10, 0}}, shared);
    arc({{0, 0}, {5, 0}}, shared);
  }
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 1);
  expectValid(cov);
  ASSERT_EQ(cov.arcs.count, 2);
  std::vector<std::vector<XY>> shapes = arcShapes();
  std::sort(shapes.begin(), shapes.end());
  EXPECT_EQ(shapes, (std::vector<std::vector<XY>>{{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}));
  EXPECT_EQ(nodeCount(), 3);
  EXPECT_EQ(linkCount(shared), 1);
}

INSTANTIATE_TEST_SUITE_P(QueueOrder, CollinearOverlapTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ShortFirst") : std::string("LongFirst");
                         });

TEST_F(CleaningTest, ArcsWithoutEndNodesAreLeftAlone) {
  farcrec* hiddenArc = arc({{0, 0}, {10, 0}});
  arc({{4, -5}, {4, 5}});
  fpointrec* first = hiddenArc->firstNode;
  fpointrec* last = hiddenArc->lastNode;
  hiddenArc->firstNode = hiddenArc->lastNode = nullptr;
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 0);
  EXPECT_EQ(cov.arcs.count, 2);
  EXPECT_EQ(hiddenArc->vertices, nullptr);
  hiddenArc->firstNode = first;
  hiddenArc->lastNode = last;
}

TEST_F(CleaningTest, HiddenArcsNodeSurvivesAMerge) {
  // The node of a hidden arc lies on another arc: the other arc is split
  // there and the hidden arc's node is the one kept.
  farcrec* hiddenArc = arc({{5, 0}, {5, 10}});
  fpointrec* top = hiddenArc->lastNode;
  fpointrec* foot = hiddenArc->firstNode;
  farcrec* stub = arc({{5, 0}, {5, -3}}, foot);
  arc({{0, 0}, {10, 0}});
  hiddenArc->firstNode = hiddenArc->lastNode = nullptr;
  EXPECT_EQ(feIntersectArcs(&cov, 1e-9), 1);
  hiddenArc->firstNode = foot;
  hiddenArc->lastNode = top;
  expectValid(cov);
  EXPECT_EQ(stub->firstNode, foot);
  EXPECT_EQ(linkCount(foot), 4);
}

TEST_F(CleaningTest, SelectedOnlyIntersectionLeavesOtherArcs) {
  farcrec* h = arc({{0, 0}, {10, 0}});
  farcrec* v = arc({{4, -5}, {4, 5}});
  arc({{6, -5}, {6, 5}});  // crosses h but is not selected
  h->selected = v->selected = 1;
  EXPECT_EQ(feIntersectSelectedArcs(&cov), 1);
  expectValid(cov);
  EXPECT_EQ(cov.arcs.count, 5);
  EXPECT_EQ(xyOf(h), (std::vector<XY>{{0, 0}, {4, 0}}));
  // The pieces stay selected.
  for (farcrec* a = cov.arcs.first; a; a = a->next) {
    if (a->firstNode->x == 4.0 || a->lastNode->x == 4.0) {
      EXPECT_EQ(a->selected, 1);
    }
  }
}

class DuplicatePointTest : public CleaningTest,
                           public ::testing::WithParamInterface<std::pair<double, bool>> {};

// Two nodes, each with an arc, 0.1 apart in x; tolerance 0.1 only when the
// test is strict, which it must be.
TEST_P(DuplicatePointTest, NodesStrictlyWithinTheToleranceMerge) {
  const auto [dx, merged] = GetParam();
  arc({{-5, 0}, {0, 0}});
  arc({{dx, 0}, {5, 3}});
  const int removed = feRemoveDuplicatePoints(0.1, &cov);
  expectValid(cov);
  EXPECT_EQ(removed, merged ? 1 : 0);
  EXPECT_EQ(nodeCount(), merged ? 3 : 4);
  if (merged) {
    for (fpointrec* p = cov.nodes.first; p; p = p->next) {
      if (p->kind == 'n' && linkCount(p) == 2) {
        EXPECT_DOUBLE_EQ(p->x, 0.0);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tolerance, DuplicatePointTest,
                         ::testing::Values(std::make_pair(0.05, true), std::make_pair(0.1, false),
                                           std::make_pair(0.0, true)),
                         [](const ::testing::TestParamInfo<std::pair<double, bool>>& info) {
                           return "Apart" +
                                  std::to_string(static_cast<int>(info.param.first * 100));
                         });

TEST_F(CleaningTest, NodeOnAVertexSplitsTheArcThere) {
  farcrec* a = arc({{0, 0}, {5, 1}, {10, 0}});
  arc({{5.01, 1}, {5, 8}});
  EXPECT_EQ(feRemoveDuplicatePoints(0.1, &cov), 1);
  expectValid(cov);
  EXPECT_EQ(cov.arcs.count, 3);
  EXPECT_EQ(a->vertices, nullptr);
  EXPECT_EQ(linkCount(a->lastNode), 3);
  EXPECT_DOUBLE_EQ(a->lastNode->x, 5.0);
}

TEST_F(CleaningTest, NeighbouringVerticesOfOneArcLoseTheLaterOne) {
  farcrec* a = arc({{0, 0}, {5, 1}, {5.01, 1}, {10, 0}});
  const int nodes = nodeCount();
  EXPECT_EQ(feRemoveDuplicatePoints(0.1, &cov), 1);
  expectValid(cov);
  EXPECT_EQ(nodeCount(), nodes);
  EXPECT_EQ(xyOf(a), (std::vector<XY>{{0, 0}, {5, 1}, {10, 0}}));
}

TEST_F(CleaningTest, IsolatedPointOnANodeIsMergedAway) {
  arc({{0, 0}, {10, 0}});
  fpointrec* p = nullptr;
  feNewFeaturePointRef(&cov, p, 'p', Pt3d(0.01, 0, 0));
  feNewFeaturePointRef(&cov, p, 'p', Pt3d(3, 3, 0));
  EXPECT_EQ(feRemoveDuplicatePoints(0.1, &cov), 1);
  EXPECT_EQ(cov.points.count, 1);
  EXPECT_DOUBLE_EQ(cov.points.first->x, 3.0);
}

class LoopArcTest : public CleaningTest, public ::testing::WithParamInterface<int> {};

// A loop arc with 0, 1 or 2 vertices, beside another arc at the same node.
TEST_P(LoopArcTest, LoopArcsAreRepaired) {
  const int vertices = GetParam();
  fpointrec* n = node(0, 0);
  std::vector<XY> pts{{0, 0}};
  const std::vector<XY> corners{{5, 0}, {5, 5}};
  for (int i = 0; i < vertices; ++i) pts.push_back(corners[i]);
  pts.push_back({0, 0});
  farcrec* loop = arc(pts, n, n);
  loop->elevation = 4.0;
  arc({{0, 0}, {-5, 0}}, n);
  EXPECT_EQ(feFixLoopArcs(&cov), vertices < 2 ? 1 : 0);
  expectValid(cov);
  std::vector<std::vector<XY>> shapes = arcShapes();
  if (vertices == 0) {
    EXPECT_EQ(shapes, (std::vector<std::vector<XY>>{{{0, 0}, {-5, 0}}}));
    EXPECT_EQ(linkCount(n), 1);
  } else if (vertices == 1) {
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[1], (std::vector<XY>{{5, 0}, {0, 0}}));
    EXPECT_DOUBLE_EQ(cov.arcs.last->elevation, 4.0);
    EXPECT_EQ(nodeCount(), 3);
  } else {
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0], pts);
  }
}

INSTANTIATE_TEST_SUITE_P(Vertices, LoopArcTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "With" + std::to_string(info.param);
                         });

TEST_F(CleaningTest, LonelyLoopWithoutVerticesTakesItsNode) {
  fpointrec* n = node(0, 0);
  arc({{0, 0}, {0, 0}}, n, n);
  EXPECT_EQ(feFixLoopArcs(&cov), 1);
  EXPECT_EQ(cov.arcs.count, 0);
  EXPECT_EQ(cov.nodes.count, 0);
}

TEST_F(CleaningTest, DanglingArcsShorterThanTheMinimumGo) {
  fpointrec* hub = node(0, 0);
  arc({{0, 0}, {10, 0}}, hub);
  arc({{0, 0}, {0, 10}}, hub);
  farcrec* exact = arc({{0, 0}, {-3, 0}, {-3, -2}}, hub);  // 5 long
  arc({{0, 0}, {0, -4.9}}, hub);
  // Dangling at both ends, far away.
  arc({{50, 50}, {51, 50}});
  EXPECT_EQ(feRemoveDanglingArcs(5.0, &cov), 2);
  expectValid(cov);
  ASSERT_EQ(cov.arcs.count, 3);
  EXPECT_EQ(cov.arcs.last, exact);
  EXPECT_EQ(linkCount(hub), 3);
  EXPECT_EQ(nodeCount(), 4);
}

TEST_F(CleaningTest, FullCleanRunsTheChosenSteps) {
  arc({{0, 0}, {10, 0}});
  arc({{10.01, 0}, {10, 10}});
  arc({{4, -5}, {4, 5}});
  arc({{20, 20}, {20.5, 20}});
  feSetActiveCoverage(&cov);
  // Nothing chosen: nothing changes.
  feCleanCoverage(false, 0.1, false, false, 1.0, false, false, nullptr, 1e-9);
  EXPECT_EQ(cov.arcs.count, 4);
  feCleanCoverage(true, 0.1, true, true, 1.0, false, false, nullptr, 1e-9);
  feSetActiveCoverage(nullptr);
  expectValid(cov);
  // Snapped corner, crossing split (two more arcs), the short stray removed;
  // the crossing's loose ends are shorter than 1 only after the split: 5 long.
  EXPECT_EQ(cov.arcs.count, 5);
  EXPECT_EQ(nodeCount(), 6);
}

}  // namespace
}  // namespace uvo
