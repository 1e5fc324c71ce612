#include "geom/tin/TrBreaklineAdder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/progress/Observer.h"
#include "geom/primitives/detail/GmTestLog.h"
#include "geom/tin/TrTin.h"
#include "geom/tin/TrTriangulatorPoints.h"
#include "geom/tin/detail/TinTestSupport.h"

namespace uvo {
namespace {

using tintest::MakeTin;
using tintest::TakeLogMessages;
using tintest::TriangulatedTin;

const char* const kBoundaryMessage =
    "One or more breakline segments intersected a boundary and was ignored.";

int IndexOf(const TrTin& a_tin, double a_x, double a_y) {
  const auto& pts = a_tin.Points();
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].x == a_x && pts[i].y == a_y) return static_cast<int>(i);
  }
  return -1;
}

bool IsEdge(const TrTin& a_tin, int a, int b) {
  return a_tin.TriangleRightOfEdge(a, b) >= 0 || a_tin.TriangleRightOfEdge(b, a) >= 0;
}

// Empty when the TIN is still a valid triangulation: counter-clockwise
// triangles, each directed edge once, lists matching the triangles.
std::string CheckTin(const TrTin& a_tin) {
  const auto& t = a_tin.Triangles();
  std::set<std::pair<int, int>> edges;
  std::vector<std::vector<int>> expected(a_tin.NumPoints());
  for (int tri = 0; tri < a_tin.NumTriangles(); ++tri) {
    if (!(a_tin.TriangleArea(tri) > 0.0)) return "triangle " + std::to_string(tri) + " not ccw";
    for (int k = 0; k < 3; ++k) {
      if (!edges.emplace(t[3 * tri + k], t[3 * tri + (k + 1) % 3]).second) return "edge twice";
      expected[t[3 * tri + k]].push_back(tri);
    }
  }
  for (std::size_t p = 0; p < expected.size(); ++p) {
    std::vector<int> got = a_tin.TrisAdjToPts()[p];
    std::sort(got.begin(), got.end());
    if (got != expected[p]) return "list of point " + std::to_string(p);
  }
  return "";
}

// A 5 x 5 grid (spacing 1) with the triangles of the notch x in (1, 3),
// y in (2, 4) cut out from the top.
BSHP<TrTin> NotchedTin() {
  BSHP<TrTin> tin = TriangulatedTin(tintest::GridPoints(5, 5));
  std::set<int> notch;
  for (int t = 0; t < tin->NumTriangles(); ++t) {
    const Pt3d c = tin->TriangleCenter(t);
    if (c.x > 1 && c.x < 3 && c.y > 2) notch.insert(t);
  }
  tin->DeleteTriangles(notch);
  return tin;
}

TEST(TrBreaklineAdder, ExistingEdgesChangeNothing) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(200, 1));
  const std::vector<int> before = tin->Triangles();
  std::vector<int> line;
  const auto& t = tin->Triangles();
  line.insert(line.end(), {t[0], t[1], t[2], t[0]});
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  adder->InsertBreakline(line);
  EXPECT_EQ(tin->Triangles(), before);
}

TEST(TrBreaklineAdder, MissingDiagonalTakesOneSwap) {
  BSHP<TrTin> tin = MakeTin({Pt3d(0, 0), Pt3d(4, 0), Pt3d(5, 3), Pt3d(0, 2)}, {0, 1, 2, 0, 2, 3});
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, 1e-9);
  TakeLogMessages();
  adder->InsertBreakline({1, 3});
  EXPECT_TRUE(IsEdge(*tin, 1, 3));
  EXPECT_FALSE(IsEdge(*tin, 0, 2));
  EXPECT_EQ(CheckTin(*tin), "");
  // From boundary point to boundary point: the ends on the boundary are TIN
  // points, so the boundary test lets it through.
  EXPECT_TRUE(TakeLogMessages().empty());
}

TEST(TrBreaklineAdder, SwapOnlyPossibleWithoutTheAngleCheck) {
  // The new diagonal from (0, -1) to (0, 1) passes within 1e-6 of point 0.
  BSHP<TrTin> tin =
      MakeTin({Pt3d(-1e-6, 0), Pt3d(0, -1), Pt3d(5, 0), Pt3d(0, 1)}, {2, 0, 1, 0, 2, 3});
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, 1e-12);
  adder->InsertBreakline({1, 3});
  EXPECT_TRUE(IsEdge(*tin, 1, 3));
  EXPECT_EQ(CheckTin(*tin), "");
}

TEST(TrBreaklineAdder, SegmentAcrossANotchIsRefusedAndTheRestInserted) {
  // (0, 4) - (4, 3) leaves the TIN through the left wall of the notch and
  // comes back through the right wall, between points.
  BSHP<TrTin> tin = NotchedTin();
  const int a = IndexOf(*tin, 0, 4), b = IndexOf(*tin, 4, 3), c = IndexOf(*tin, 3, 0),
            d = IndexOf(*tin, 0, 1);
  ASSERT_GE(std::min({a, b, c, d}), 0);
  const std::vector<int> before = tin->Triangles();
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  TakeLogMessages();
  adder->InsertBreakline({a, b, c, d});
  EXPECT_EQ(TakeLogMessages(), std::vector<std::string>{kBoundaryMessage});
  EXPECT_FALSE(IsEdge(*tin, a, b));
  EXPECT_TRUE(IsEdge(*tin, b, c));
  EXPECT_TRUE(IsEdge(*tin, c, d));
  EXPECT_EQ(tin->NumTriangles(), static_cast<int>(before.size() / 3));
  EXPECT_EQ(CheckTin(*tin), "");
}

TEST(TrBreaklineAdder, SegmentFromAReflexCornerIsNotRefused) {
  BSHP<TrTin> tin = NotchedTin();
  const int corner = IndexOf(*tin, 1, 2), far = IndexOf(*tin, 4, 1);
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  TakeLogMessages();
  adder->InsertBreakline({corner, far});
  EXPECT_TRUE(TakeLogMessages().empty());
  EXPECT_TRUE(IsEdge(*tin, corner, far));
  EXPECT_EQ(CheckTin(*tin), "");
}

TEST(TrBreaklineAdder, ChainsThroughADenseTinBecomeEdges) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(3000, 11));
  // Two x-monotone chains through random points, one above the other, so
  // that no two segments cross.
  std::vector<int> lower, upper;
  const auto& pts = tin->Points();
  for (int i = 0; i < tin->NumPoints(); ++i) {
    const double y = pts[i].y;
    if (std::fabs(y - (300 + 0.2 * pts[i].x)) < 6) lower.push_back(i);
    if (std::fabs(y - 700) < 6) upper.push_back(i);
  }
  const auto byX = [&pts](int p, int q) { return pts[p].x < pts[q].x; };
  std::sort(lower.begin(), lower.end(), byX);
  std::sort(upper.begin(), upper.end(), byX);
  ASSERT_GT(lower.size(), 20u);
  ASSERT_GT(upper.size(), 20u);
  // Take every third point so that segments cross several triangles.
  std::vector<int> lowerLine, upperLine;
  for (std::size_t i = 0; i < lower.size(); i += 3) lowerLine.push_back(lower[i]);
  for (std::size_t i = 0; i < upper.size(); i += 3) upperLine.push_back(upper[i]);

  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  const int nTris = tin->NumTriangles();
  adder->InsertBreaklines({lowerLine, upperLine});
  for (const auto* line : {&lowerLine, &upperLine}) {
    for (std::size_t i = 1; i < line->size(); ++i) {
      EXPECT_TRUE(IsEdge(*tin, (*line)[i - 1], (*line)[i])) << "segment " << i;
    }
  }
  EXPECT_EQ(tin->NumTriangles(), nTris);
  EXPECT_EQ(CheckTin(*tin), "");
}

class RecordingObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    events.push_back("progress " + std::to_string(a_fraction).substr(0, 4));
    return true;
  }
  void OnBeginOperation(const std::string& a_text) override { events.push_back("begin " + a_text); }
  void OnEndOperation() override { events.push_back("end"); }
  std::vector<std::string> events;
};

TEST(TrBreaklineAdder, ShortBreaklinesDoNothing) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(50, 21));
  const std::vector<int> before = tin->Triangles();
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  auto observer = std::make_shared<RecordingObserver>();
  adder->SetObserver(observer);
  adder->UseTin(tin, -1.0);
  adder->InsertBreakline({});
  adder->InsertBreakline({7});
  EXPECT_EQ(tin->Triangles(), before);
  EXPECT_EQ(observer->events, (std::vector<std::string>{"begin Adding Breaklines", "end",
                                                        "begin Adding Breaklines", "end"}));
}

TEST(TrBreaklineAdder, OneOperationSpansAllLines) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::GridPoints(6, 6));
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  auto observer = std::make_shared<RecordingObserver>();
  adder->SetObserver(observer);
  adder->UseTin(tin, -1.0);
  // Four segments in all; progress passes 0.25, 0.5 and 0.75 on.
  adder->InsertBreaklines({{0, 7, 14}, {5, 10, 15}});
  EXPECT_EQ(observer->events, (std::vector<std::string>{"begin Adding Breaklines", "progress 0.25",
                                                        "progress 0.50", "progress 0.75", "end"}));
  EXPECT_TRUE(IsEdge(*tin, 5, 10));
}

TEST(TrBreaklineAdder, Errors) {
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  EXPECT_EQ(adder->MessageForError(0), kBoundaryMessage);
  EXPECT_EQ(adder->MessageForError(1), "");
  try {
    adder->InsertBreakline({0, 1});
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No tin set in TrBreaklineAdder.");
  }
  EXPECT_THROW(adder->InsertBreaklines({{0, 1}}), std::runtime_error);
  try {
    adder->UseTin(nullptr, 1.0);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Tin is null.");
  }
}

TEST(TrBreaklineAdder, IndicesOutsideTheTinAreSkipped) {
  BSHP<TrTin> tin = TriangulatedTin(tintest::UniformPoints(30, 31));
  const std::vector<int> before = tin->Triangles();
  BSHP<TrBreaklineAdder> adder = TrBreaklineAdder::New();
  adder->UseTin(tin, -1.0);
  adder->InsertBreakline({-1, 3, 30, 3, 3});
  EXPECT_EQ(tin->Triangles(), before);
}

}  // namespace
}  // namespace uvo
