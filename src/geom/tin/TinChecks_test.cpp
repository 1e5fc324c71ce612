#include "geom/tin/TinChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "geom/tin/TrTin.h"

namespace uvo {
namespace {

// A unit square of two counter-clockwise triangles (0 1 2, 0 2 3) and a
// fifth point off to the right making a third (1 4 2), adjacency built.
BSHP<TrTin> SquareTin() {
  BSHP<TrTin> tin = TrTin::New();
  tin->Points() = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0.5, 0}};
  tin->Triangles() = {0, 1, 2, 0, 2, 3, 1, 4, 2};
  tin->BuildTrisAdjToPts();
  return tin;
}

struct TinCase {
  const char* name;
  void (*corrupt)(TrTin&);
  const char* problem;  // part of the expected problem; empty when valid
};

void PrintTo(const TinCase& row, std::ostream* os) { *os << row.name; }

class TinCheck : public ::testing::TestWithParam<TinCase> {};

TEST_P(TinCheck, FindsTheFault) {
  const TinCase& c = GetParam();
  BSHP<TrTin> tin = SquareTin();
  if (c.corrupt) c.corrupt(*tin);
  std::string why;
  if (*c.problem) {
    EXPECT_FALSE(tinIsValid(*tin, &why));
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  } else {
    EXPECT_TRUE(tinIsValid(*tin, &why)) << why;
  }
}

void RemoveFromList(std::vector<int>& a_list, int a_t) {
  a_list.erase(std::remove(a_list.begin(), a_list.end(), a_t), a_list.end());
}

INSTANTIATE_TEST_SUITE_P(
    Tins, TinCheck,
    ::testing::Values(
        TinCase{"Valid", nullptr, ""},
        TinCase{"ValidWithoutAdjacency", [](TrTin& t) { t.TrisAdjToPts().clear(); }, ""},
        TinCase{"ValidAfterASwap", [](TrTin& t) { ASSERT_TRUE(t.SwapEdge(0, 1, false)); }, ""},
        TinCase{"ValidAfterDeletingATriangle", [](TrTin& t) { t.DeleteTriangles({0}); }, ""},
        TinCase{"InvertedTriangle", [](TrTin& t) { std::swap(t.Triangles()[1], t.Triangles()[2]); },
                "inverted"},
        TinCase{"FlatTriangle", [](TrTin& t) { t.Points()[4] = Pt3d(1, 0.5, 0); }, "flat"},
        TinCase{"PartialTriangle", [](TrTin& t) { t.Triangles().push_back(0); }, "whole triangles"},
        TinCase{"IndexOutOfRange", [](TrTin& t) { t.Triangles()[7] = 5; }, "out of range"},
        TinCase{"RepeatedCorner", [](TrTin& t) { t.Triangles()[5] = 0; }, "repeats a point"},
        TinCase{"OverlappingTriangles",
                [](TrTin& t) {
                  // A second triangle on the edge 0 -> 1: two left neighbours.
                  t.Points().push_back(Pt3d(0.5, 0.5, 0));
                  t.Triangles().insert(t.Triangles().end(), {0, 1, 5});
                  t.BuildTrisAdjToPts();
                },
                "inconsistent neighbours"},
        TinCase{"AdjacencyMissesATriangle",
                [](TrTin& t) { RemoveFromList(t.TrisAdjToPts()[2], 2); },
                "missing from the adjacency of point 2"},
        TinCase{"AdjacencyListsAForeignTriangle",
                [](TrTin& t) { t.TrisAdjToPts()[3].push_back(2); }, "which does not use it"},
        TinCase{"AdjacencyListsATriangleTwice", [](TrTin& t) { t.TrisAdjToPts()[0].push_back(0); },
                "twice"},
        TinCase{"AdjacencyOfTheWrongSize", [](TrTin& t) { t.TrisAdjToPts().pop_back(); },
                "lists for 5 points"},
        TinCase{"AdjacencyNamesAMissingTriangle",
                [](TrTin& t) { t.TrisAdjToPts()[1].push_back(7); }, "out of range"}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
