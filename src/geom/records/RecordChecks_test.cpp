#include "geom/records/RecordChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/records/FeatureRecords.h"
#include "geom/records/MeshRecords.h"

namespace uvo {
namespace {

// ---- mesh records -------------------------------------------------------------

// Two unit squares side by side, each split into two counter-clockwise
// triangles, with a nodestring along the bottom.
//   3 --- 4 --- 5
//   |  \  |  \  |
//   0 --- 1 --- 2
struct MeshFixture {
  // Records that a broken case links into the mesh; declared first so that
  // they outlive the mesh, which unlinks them as it goes.
  noderec foreignNode;
  elementrec strayElement;
  meshrec mesh;
  std::vector<noderec*> n;
  std::vector<elementrec*> e;

  MeshFixture() {
    const double xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (const auto& p : xy) {
      noderec* node = nullptr;
      NewMeshNode(&mesh.nodes, node);
      node->x = p[0];
      node->y = p[1];
      n.push_back(node);
    }
    const int tri[4][3] = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}};
    for (const auto& t : tri) {
      elementrec* el = nullptr;
      mesh.elements.NewElement(el);
      elSetLinearTriangle(el, n[t[0]], n[t[1]], n[t[2]]);
      e.push_back(el);
    }
    auto* ns = new nodestringrec();
    nodecellrec** tail = &ns->nodes;
    for (int k : {0, 1, 2}) {
      *tail = new nodecellrec();
      (*tail)->node = n[k];
      tail = &(*tail)->next;
      ++n[k]->nodestring_refs;
      ++ns->count;
    }
    mesh.nodestrings.first = ns;
    mesh.nodestrings.count = 1;
  }
};

struct MeshCase {
  const char* name;
  void (*corrupt)(MeshFixture&);
  const char* problem;           // part of the expected problem; empty when valid
  void (*repair)(MeshFixture&);  // undoes what would trouble the mesh's clean-up
};

void PrintTo(const MeshCase& row, std::ostream* os) { *os << row.name; }

class MeshRecordCheck : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshRecordCheck, FindsTheFault) {
  const MeshCase& c = GetParam();
  MeshFixture f;
  if (c.corrupt) c.corrupt(f);
  std::string why;
  if (*c.problem) {
    EXPECT_FALSE(meshIsValid(f.mesh, &why));
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  } else {
    EXPECT_TRUE(meshIsValid(f.mesh, &why)) << why;
    EXPECT_TRUE(meshIsValid(f.mesh));  // no text asked for
  }
  if (c.repair) c.repair(f);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshRecordCheck,
    ::testing::Values(
        MeshCase{"Valid", nullptr, "", nullptr},
        MeshCase{"ValidAfterAnEdgeSwap",
                 [](MeshFixture& f) {
                   ASSERT_TRUE(elSwapEdge(f.e[0], f.e[1], false, &f.mesh.elements));
                 },
                 "", nullptr},
        MeshCase{"InvertedElement",
                 [](MeshFixture& f) {
                   // Moving node 4 below the bottom turns triangle 0-1-4 clockwise.
                   f.n[4]->y = -0.5;
                 },
                 "inverted", nullptr},
        MeshCase{"OverlappingElements",
                 [](MeshFixture& f) {
                   elementrec* copy = nullptr;
                   f.mesh.elements.NewElement(copy);
                   elSetLinearTriangle(copy, f.n[0], f.n[1], f.n[4]);
                 },
                 "overlap", nullptr},
        MeshCase{"DanglingNodeLink",
                 [](MeshFixture& f) {
                   // The node lists an element the mesh does not hold.
                   f.strayElement.type = 1;
                   f.strayElement.node_count = 1;
                   f.strayElement.nodes[0] = f.n[2];
                   f.strayElement.links[0].element = &f.strayElement;
                   f.strayElement.links[0].next = f.n[2]->elements;
                   f.n[2]->elements = &f.strayElement.links[0];
                 },
                 "dangling link",
                 [](MeshFixture& f) { meshUnlinkElementFromNode(f.n[2], &f.strayElement); }},
        MeshCase{"ElementNotListedAtItsNode",
                 [](MeshFixture& f) { meshUnlinkElementFromNode(f.n[3], f.e[1]); }, "not listed",
                 nullptr},
        MeshCase{"ElementUsesAForeignNode",
                 [](MeshFixture& f) {
                   meshUnlinkElement(f.e[2]);
                   f.e[2]->nodes[1] = &f.foreignNode;
                   meshLinkElementAdjacency(f.e[2]);
                 },
                 "not in the mesh", nullptr},
        MeshCase{"ElementUsesANodeTwice",
                 [](MeshFixture& f) {
                   meshUnlinkElement(f.e[2]);
                   f.e[2]->nodes[2] = f.e[2]->nodes[0];
                   meshLinkElementAdjacency(f.e[2]);
                 },
                 "twice",
                 [](MeshFixture& f) {
                   meshUnlinkElement(f.e[2]);
                   f.e[2]->nodes[2] = f.n[5];
                   meshLinkElementAdjacency(f.e[2]);
                 }},
        MeshCase{"UnknownElementType", [](MeshFixture& f) { f.e[3]->type = 5; }, "unknown type",
                 nullptr},
        MeshCase{"WrongNodeCount", [](MeshFixture& f) { f.e[3]->type = 3; }, "has 3 nodes",
                 [](MeshFixture& f) { f.e[3]->type = 1; }},
        MeshCase{"ElementCountWrong", [](MeshFixture& f) { ++f.mesh.elements.count; },
                 "holds 4 but counts 5", [](MeshFixture& f) { --f.mesh.elements.count; }},
        MeshCase{"NodeBackLinkBroken", [](MeshFixture& f) { f.n[3]->prev = f.n[0]; }, "back link",
                 nullptr},
        MeshCase{"NodestringCountWrong", [](MeshFixture& f) { f.n[5]->nodestring_refs = 1; },
                 "nodestring entries", nullptr},
        MeshCase{"NodestringShorterThanCounted",
                 [](MeshFixture& f) { ++f.mesh.nodestrings.first->count; }, "fewer nodes",
                 nullptr}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

// ---- coverage records -----------------------------------------------------------

// A polygon bounded by two arcs between nodes n1 (0, 0) and n2 (10, 0), one
// below with a vertex at (5, -2), one above with a vertex at (5, 4), and an
// isolated point.
struct CoverageFixture {
  farcrec strayArc;  // outlives the coverage; see MeshFixture
  coveragerec cov{"Area"};
  fpointrec* n1 = nullptr;
  fpointrec* n2 = nullptr;
  fpointrec* iso = nullptr;
  farcrec* below = nullptr;
  farcrec* above = nullptr;
  fpolyrec* poly = nullptr;
  fpointrec* saved = nullptr;  // what a broken case replaced

  CoverageFixture() {
    feNewFeaturePointRef(&cov, n1, 'n', Pt3d(0, 0, 0));
    feNewFeaturePointRef(&cov, n2, 'n', Pt3d(10, 0, 0));
    feNewFeaturePointRef(&cov, iso, 'p', Pt3d(5, 1, 0));
    below = feNewFeatureArc(&cov, n1, n2);
    fvertexrec* v = nullptr;
    feInsertVertex(&cov, below, v, Pt3d(5, -2, 0));
    above = feNewFeatureArc(&cov, n2, n1);
    v = nullptr;
    feInsertVertex(&cov, above, v, Pt3d(5, 4, 0));
    poly = new fpolyrec;
    poly->id = 1;
    poly->coverage = &cov;
    cov.polygons.first = cov.polygons.last = poly;
    cov.polygons.count = 1;
    for (farcrec* a : {below, above}) {
      a->sides[1].polygon = poly;
      a->sides[1].reversed = 0;
    }
    below->sides[1].next = &above->sides[1];
    above->sides[1].next = &below->sides[1];
    poly->outer = &below->sides[1];
  }

  // Removes the arc's end link from the node's arc list.
  static void Unlist(fpointrec* a_node, farclinkrec* a_link) {
    for (farclinkrec** at = &a_node->node->arcs; *at; at = &(*at)->next) {
      if (*at == a_link) {
        *at = a_link->next;
        a_link->next = nullptr;
        return;
      }
    }
  }
};

struct CoverageCase {
  const char* name;
  void (*corrupt)(CoverageFixture&);
  const char* problem;
  void (*repair)(CoverageFixture&);
};

void PrintTo(const CoverageCase& row, std::ostream* os) { *os << row.name; }

class CoverageRecordCheck : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageRecordCheck, FindsTheFault) {
  const CoverageCase& c = GetParam();
  CoverageFixture f;
  if (c.corrupt) c.corrupt(f);
  std::string why;
  if (*c.problem) {
    EXPECT_FALSE(coverageIsValid(f.cov, &why));
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  } else {
    EXPECT_TRUE(coverageIsValid(f.cov, &why)) << why;
  }
  if (c.repair) c.repair(f);
}

INSTANTIATE_TEST_SUITE_P(
    Coverages, CoverageRecordCheck,
    ::testing::Values(
        CoverageCase{"Valid", nullptr, "", nullptr},
        CoverageCase{"ValidAfterSplittingAnArc",
                     [](CoverageFixture& f) {
                       ASSERT_NE(feSplitArcAtVertex(&f.cov, f.below, f.below->vertices), nullptr);
                     },
                     "", nullptr},
        CoverageCase{"ValidAfterDeletingAnArc",
                     [](CoverageFixture& f) {
                       // The loop goes with the arc's sides; the polygon is left
                       // without one, which the records allow.
                       f.poly->outer = nullptr;
                       f.above->sides[1] = farcsiderec();
                       f.above->sides[1].arc = f.above;
                       f.below->sides[1] = farcsiderec();
                       f.below->sides[1].arc = f.below;
                       feDeleteArc(&f.cov, f.above, false);
                     },
                     "", nullptr},
        CoverageCase{"ArcNodeDoesNotListIt",
                     [](CoverageFixture& f) { CoverageFixture::Unlist(f.n2, &f.below->links[1]); },
                     "does not list it",
                     [](CoverageFixture& f) { feAttachArcToNode(f.n2, f.below, 1); }},
        CoverageCase{
            "DanglingNodeLink",
            [](CoverageFixture& f) {
              f.strayArc.firstNode = f.n1;
              feAttachArcToNode(f.n1, &f.strayArc, 0);
            },
            "dangling link",
            [](CoverageFixture& f) { CoverageFixture::Unlist(f.n1, &f.strayArc.links[0]); }},
        CoverageCase{"ArcEndsAtANodeThatDoesNotListIt",
                     [](CoverageFixture& f) { f.below->lastNode = f.n1; }, "does not list it",
                     [](CoverageFixture& f) { f.below->lastNode = f.n2; }},
        CoverageCase{"PolygonLoopNotClosed",
                     [](CoverageFixture& f) { f.above->sides[1].reversed = 1; }, "loop not closed",
                     nullptr},
        CoverageCase{"PolygonLoopEnds",
                     [](CoverageFixture& f) { f.above->sides[1].next = nullptr; },
                     "loop not closed (it ends)", nullptr},
        CoverageCase{"LoopCellOfAnotherPolygon",
                     [](CoverageFixture& f) { f.above->sides[1].polygon = nullptr; },
                     "names another polygon", nullptr},
        CoverageCase{"SideNotInAnyLoop",
                     [](CoverageFixture& f) {
                       f.below->sides[0].polygon = f.poly;
                       f.below->sides[0].reversed = 1;
                     },
                     "none of its loops holds", nullptr},
        CoverageCase{"ArcWithoutEndNode", [](CoverageFixture& f) { f.above->firstNode = nullptr; },
                     "has no first node", [](CoverageFixture& f) { f.above->firstNode = f.n2; }},
        CoverageCase{"ArcEndsAtAVertex",
                     [](CoverageFixture& f) { f.above->firstNode = f.below->vertices->vertex; },
                     "not a node of the coverage",
                     [](CoverageFixture& f) { f.above->firstNode = f.n2; }},
        CoverageCase{"VertexSharedByTwoArcs",
                     [](CoverageFixture& f) {
                       f.saved = f.above->vertices->vertex;
                       f.above->vertices->vertex = f.below->vertices->vertex;
                     },
                     "shares a vertex",
                     [](CoverageFixture& f) { f.above->vertices->vertex = f.saved; }},
        CoverageCase{"IsolatedPointOfKindNode", [](CoverageFixture& f) { f.iso->kind = 'n'; },
                     "in the point list", [](CoverageFixture& f) { f.iso->kind = 'p'; }},
        CoverageCase{"ArcCountWrong", [](CoverageFixture& f) { ++f.cov.arcs.count; },
                     "holds 2 but counts 3", [](CoverageFixture& f) { --f.cov.arcs.count; }},
        CoverageCase{"WrongTail",
                     [](CoverageFixture& f) {
                       f.saved = f.cov.nodes.last;
                       f.cov.nodes.last = f.n1;
                     },
                     "wrong tail", [](CoverageFixture& f) { f.cov.nodes.last = f.saved; }}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
