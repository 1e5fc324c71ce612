#include "meshing/polygon/MeMultiPolyMesher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/diag/UvLog.h"
#include "core/progress/Observer.h"
#include "geom/mesh/MeshChecks.h"
#include "geom/primitives/geoms.h"
#include "meshing/polygon/MeMeshingInput.h"
#include "meshing/polygon/detail/MeTestPolygons.h"
#include "testing/LogScratchTest.h"

namespace uvo {
namespace {

using Poly = std::vector<Pt3d>;
using Polys = std::vector<Poly>;

// 4 x 2 clockwise rectangle from (x0, 0) with corners at 2, 6 and 8.
Poly PatchRectangle(double a_x0, double a_z) {
  Poly p{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0},
         {4, 2, 0}, {4, 1, 0}, {4, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}};
  for (Pt3d& q : p) q = Pt3d(q.x + a_x0, q.y, a_z);
  return p;
}

MeMeshingPolygon Patch(const Poly& a_outer, std::vector<int> a_corners = {2, 6, 8}) {
  return MeMeshingPolygon(a_outer, {}, 1.0, nullptr, a_corners, nullptr);
}

MeMeshingPolygon Paved(const Poly& a_outer, const Polys& a_inner = {}) {
  return MeMeshingPolygon(a_outer, a_inner, 1.0, nullptr, {}, nullptr);
}

Poly Square(double a_x0, double a_y0, double a_size) {
  return {{a_x0, a_y0, 0},
          {a_x0, a_y0 + a_size, 0},
          {a_x0 + a_size, a_y0 + a_size, 0},
          {a_x0 + a_size, a_y0, 0}};
}

class MeMultiPolyMesherTest : public testing::LogScratchTest {
 protected:
  bool Run(const MeMeshingInput& a_input) {
    return MeMultiPolyMesher::Create()->MeshPolygons(a_input, pts, cells);
  }
  // The collected warnings joined.
  std::string Warnings() {
    std::string s;
    for (const auto& m : UvLog::Instance()->TakeCollected()) {
      if (m.first == uvlog::warning) s += m.second;
    }
    return s;
  }
  std::vector<Pt3d> pts;
  std::vector<int> cells;
};

struct RefusedCase {
  const char* name;
  MeMeshingInput (*input)();
  const char* text;
};

void PrintTo(const RefusedCase& row, std::ostream* os) { *os << row.name; }

class MeMultiPolyMesherRefused : public MeMultiPolyMesherTest,
                                 public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MeMultiPolyMesherRefused, LogsOneEntryAndLeavesOutputs) {
  pts = {{1, 2, 3}};
  cells = {5};
  EXPECT_FALSE(Run(GetParam().input()));
  EXPECT_EQ(pts.size(), 1u);
  EXPECT_EQ(cells.size(), 1u);
  const auto msgs = UvLog::Instance()->TakeCollected();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].first, uvlog::warning);
  EXPECT_EQ(msgs[0].second, GetParam().text);
}

MeMeshingInput NoPolygons() {
  MeMeshingInput in;
  in.m_checkIntersections = true;
  return in;
}

MeMeshingInput RepeatedAndEmpty() {
  MeMeshingInput in;
  Poly repeated = Square(0, 0, 1);
  repeated.push_back(repeated.front());
  in.m_polygons.push_back(Paved(repeated, {{}, Square(0.2, 0.2, 0.1)}));
  Poly hole = Square(10.2, 0.2, 0.1);
  hole.push_back(hole.front());
  in.m_polygons.push_back(Paved({}, {hole}));
  in.m_polygons.push_back(Patch(Square(20, 0, 1), {1, 2}));
  in.m_polygons.push_back(Patch(Square(30, 0, 1), {1}));
  return in;
}

MeMeshingInput CrossingSquares() {
  MeMeshingInput in;
  in.m_checkIntersections = true;
  in.m_polygons.push_back(
      Paved(Square(0, 0, 2), {Poly{{0.5, 0.5, 0}, {1.5, 0.5, 0}, {1.5, 3, 0}}}));
  in.m_polygons.push_back(Paved(Square(1, 1, 2)));
  return in;
}

MeMeshingInput VertexOnLaterPolygonsEdge() {
  MeMeshingInput in;
  in.m_checkIntersections = true;
  in.m_polygons.push_back(Paved(Square(0, 0, 2)));
  in.m_polygons.push_back(Paved({{2, 1, 0}, {3, 2, 0}, {3, 0, 0}}));
  return in;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MeMultiPolyMesherRefused,
    ::testing::Values(
        RefusedCase{"NoPolygons", NoPolygons,
                    "Error: Per polygon input is empty. No polygons to mesh.\n"},
        RefusedCase{
            "RepeatedEmptyAndCorners", RepeatedAndEmpty,
            "Error: Outer polygon 0 has the first point the same as the last. The first "
            "point should not be repeated.\n"
            "Error: Inner polygon 0 of outer polygon 0 is empty.\n"
            "Error: Outer polygon 1 is empty.\n"
            "Error: Inner polygon 0 of outer polygon 1 has the first point the same as the "
            "last. The first point should not be repeated.\n"
            "Error: Polygon patch corners for polygon 2 is size 2. It must be size 0 or 3.\n"
            "Error: Polygon patch corners for polygon 3 is size 1. It must be size 0 or 3.\n"},
        RefusedCase{"CrossingSegments", CrossingSquares,
                    "Error: Input polygon segments intersect. The segment defined by points 1 and "
                    "2 of outer polygon 0 intersects with the segment defined by points 1 and 2 of "
                    "inner polygon 0 of outer polygon 0.\n"
                    "Error: Input polygon segments intersect. The segment defined by points 1 and "
                    "2 of outer polygon 0 intersects with the segment defined by points 2 and 0 of "
                    "inner polygon 0 of outer polygon 0.\n"
                    "Error: Input polygon segments intersect. The segment defined by points 1 and "
                    "2 of outer polygon 0 intersects with the segment defined by points 0 and 1 of "
                    "outer polygon 1.\n"
                    "Error: Input polygon segments intersect. The segment defined by points 2 and "
                    "3 of outer polygon 0 intersects with the segment defined by points 3 and 0 of "
                    "outer polygon 1.\n"
                    "Error: Input polygon segments intersect. The segment defined by points 1 and "
                    "2 of inner polygon 0 of outer polygon 0 intersects with the segment defined "
                    "by points 3 and 0 of outer polygon 1.\n"
                    "Error: Input polygon segments intersect. The segment defined by points 2 and "
                    "0 of inner polygon 0 of outer polygon 0 intersects with the segment defined "
                    "by points 0 and 1 of outer polygon 1.\n"},
        RefusedCase{
            "VertexOnEarlierSegment", VertexOnLaterPolygonsEdge,
            "Error: Input polygon segments intersect. The segment defined by points 2 and 3 "
            "of outer polygon 0 intersects with the segment defined by points 0 and 1 of "
            "outer polygon 1.\n"
            "Error: Input polygon segments intersect. The segment defined by points 2 and 3 "
            "of outer polygon 0 intersects with the segment defined by points 2 and 0 of "
            "outer polygon 1.\n"}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

class RecordingObserver : public Observer {
 public:
  bool OnProgress(double a_fraction) override {
    fractions.push_back(a_fraction);
    return true;
  }
  void OnBeginOperation(const std::string& a_text) override { begun.push_back(a_text); }
  void OnEndOperation() override { ++ended; }
  void OnMessage(const std::string& a_text) override { messages.push_back(a_text); }
  std::vector<double> fractions;
  std::vector<std::string> begun, messages;
  int ended = 0;
};

TEST_F(MeMultiPolyMesherTest, AdjacentPatchesShareEdgeNodesWithFirstElevations) {
  MeMeshingInput in;
  in.m_checkIntersections = true;
  in.m_polygons.push_back(Patch(PatchRectangle(0, 1.0)));
  in.m_polygons.push_back(Patch(PatchRectangle(4, 2.0)));
  auto observer = std::make_shared<RecordingObserver>();
  BSHP<MeMultiPolyMesher> mesher = MeMultiPolyMesher::Create();
  mesher->SetObserver(observer);
  ASSERT_TRUE(mesher->MeshPolygons(in, pts, cells)) << UvLog::Instance()->CollectedText();

  EXPECT_EQ(pts.size(), 15u + 15u - 3u);
  EXPECT_EQ(cells.size(), 16u * 6u);
  for (const Pt3d& p : pts) EXPECT_EQ(p.z, p.x <= 4.0 ? 1.0 : 2.0) << p.x << " " << p.y;
  const uvo::MeValidity v =
      uvo::meCheckMesh(pts, cells, {{PatchRectangle(0, 0), {}}, {PatchRectangle(4, 0), {}}});
  EXPECT_TRUE(v.valid) << v.problem;

  EXPECT_EQ(observer->begun, std::vector<std::string>{"Meshing multiple polygons"});
  EXPECT_EQ(observer->messages,
            (std::vector<std::string>{"Meshing polygon 0 of 2", "Meshing polygon 1 of 2"}));
  EXPECT_EQ(observer->fractions, std::vector<double>{0.5});
  EXPECT_EQ(observer->ended, 1);
  EXPECT_EQ(Warnings(), "");
}

TEST_F(MeMultiPolyMesherTest, FailedPolygonEndsTheRunWithOutputsUntouched) {
  MeMeshingInput in;
  in.m_polygons.push_back(Patch(PatchRectangle(0, 0)));
  Poly ccw = PatchRectangle(4, 0);
  std::reverse(ccw.begin() + 1, ccw.end());
  in.m_polygons.push_back(Patch(ccw, {4, 6, 10}));
  auto observer = std::make_shared<RecordingObserver>();
  BSHP<MeMultiPolyMesher> mesher = MeMultiPolyMesher::Create();
  mesher->SetObserver(observer);
  EXPECT_FALSE(mesher->MeshPolygons(in, pts, cells));
  EXPECT_TRUE(pts.empty());
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(observer->ended, 0);
  EXPECT_NE(UvLog::Instance()->CollectedText().find("Polygon point not in mesh points."),
            std::string::npos);
}

TEST_F(MeMultiPolyMesherTest, RunAfterAFailedRunStartsClean) {
  MeMeshingInput bad;
  bad.m_polygons.push_back(Patch(PatchRectangle(0, 0)));
  Poly ccw = PatchRectangle(4, 0);
  std::reverse(ccw.begin() + 1, ccw.end());
  bad.m_polygons.push_back(Patch(ccw, {4, 6, 10}));
  MeMeshingInput good;
  good.m_polygons.push_back(Patch(PatchRectangle(10, 0)));
  BSHP<MeMultiPolyMesher> mesher = MeMultiPolyMesher::Create();
  ASSERT_FALSE(mesher->MeshPolygons(bad, pts, cells));
  ASSERT_TRUE(mesher->MeshPolygons(good, pts, cells));
  EXPECT_EQ(pts.size(), 15u);
  const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {{PatchRectangle(10, 0), {}}});
  EXPECT_TRUE(v.valid) << v.problem;
}

TEST_F(MeMultiPolyMesherTest, SameXyWithOtherZIsNotARepeatedPoint) {
  MeMeshingInput in;
  Poly outer = detail::meTestSquare().outer;
  outer.push_back(Pt3d(0, 0, 5.0));  // the first point is (0, 0, 0)
  in.m_polygons.push_back(Paved(outer));
  Run(in);
  EXPECT_EQ(Warnings().find("has the first point the same"), std::string::npos);
}

TEST_F(MeMultiPolyMesherTest, VertexOfEarlierPolygonOnLaterSegmentIsNotReported) {
  MeMeshingInput in;
  in.m_checkIntersections = true;
  in.m_polygons.push_back(Paved({{2, 1, 0}, {3, 2, 0}, {3, 0, 0}}));
  in.m_polygons.push_back(Paved(Square(0, 0, 2)));
  Run(in);
  EXPECT_EQ(Warnings().find("intersect"), std::string::npos);
}

TEST_F(MeMultiPolyMesherTest, RefinePointOutsideAllPolygonsIsReportedAndMeshReturned) {
  MeMeshingInput in;
  in.m_polygons.push_back(Paved(detail::meTestSquare().outer));
  in.m_refinePts.emplace_back(Pt3d(5.0, 5.0, 0.0), 0.0, true);
  in.m_refinePts.emplace_back(Pt3d(25.5, -3.25, 0.0), 0.0, true);
  ASSERT_TRUE(Run(in));
  EXPECT_FALSE(pts.empty());
  EXPECT_EQ(Warnings(),
            "The following refine points were not included by the meshing process because the "
            "points are located outside of all polygons.\n(25.5, -3.25)");
  const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, {detail::meTestSquare()});
  EXPECT_TRUE(v.valid) << v.problem;
}

struct ShapeCase {
  const char* name;
  std::vector<uvo::MeRegion> (*regions)();
};

void PrintTo(const ShapeCase& row, std::ostream* os) { *os << row.name; }

class MeMultiPolyMesherShapes : public MeMultiPolyMesherTest,
                                public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MeMultiPolyMesherShapes, MergedMeshIsValid) {
  const auto regions = GetParam().regions();
  MeMeshingInput in;
  in.m_checkIntersections = true;
  for (const auto& r : regions) in.m_polygons.push_back(Paved(r.outer, r.holes));
  if (std::string(GetParam().name) == "Channel") {
    const float sizes[4] = {0.5f, 0.5f, 1.5f, 1.5f};
    in.m_polygons[0].m_sizeFunc = detail::meTestPlaneFunction(-1, -1, 41, 3, sizes);
  }
  ASSERT_TRUE(Run(in)) << UvLog::Instance()->CollectedText();
  const uvo::MeValidity v = uvo::meCheckMesh(pts, cells, regions);
  EXPECT_TRUE(v.valid) << v.problem;
  EXPECT_GT(uvo::meMeshQuality(pts, cells).meanMinAngle, 40.0);
}

std::vector<uvo::MeRegion> SquareAndLShape() {
  // The L's left edge carries the same points as the square's right edge.
  uvo::MeRegion l = detail::meTestLShape();
  uvo::MeRegion sq = detail::meTestSquare();
  for (Pt3d& p : l.outer) p.x += 10.0;
  return {sq, l};
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, MeMultiPolyMesherShapes,
    ::testing::Values(
        ShapeCase{"Square", [] { return std::vector<uvo::MeRegion>{detail::meTestSquare()}; }},
        ShapeCase{"LShape", [] { return std::vector<uvo::MeRegion>{detail::meTestLShape()}; }},
        ShapeCase{"TwoHoles", [] { return std::vector<uvo::MeRegion>{detail::meTestTwoHoles()}; }},
        ShapeCase{"Channel", [] { return std::vector<uvo::MeRegion>{detail::meTestChannel()}; }},
        ShapeCase{"SquareBesideL", SquareAndLShape}),
    [](const auto& a_info) { return std::string(a_info.param.name); });

}  // namespace
}  // namespace uvo
