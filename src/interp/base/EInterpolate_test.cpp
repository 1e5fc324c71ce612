#include "interp/base/EInterpolate.h"

#include <gtest/gtest.h>

#include "geom/records/ScatterRecords.h"

namespace {

// Unit square split into two triangles; vertex ids 1..4 at (0,0) (1,0)
// (1,1) (0,1).
std::shared_ptr<scatterrec> MakeSquare() {
  auto set = std::make_shared<scatterrec>();
  vertexrec* v[4];
  const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    set->vertices.NewVertex(v[i]);
    v[i]->x = xy[i][0];
    v[i]->y = xy[i][1];
  }
  const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& c : corners) {
    trianglerec* t = nullptr;
    uvo::trisNewTriangle(&set->triangles, t);
    for (int k = 0; k < 3; ++k) t->vertex[k] = v[c[k]];
    uvo::trisLinkToVertices(t, false);
  }
  return set;
}

// Two time steps of the plane 1 + 2x + 3y and its double.
std::shared_ptr<EInterpDataset> MakePlane(const scatterrec& set) {
  auto ds = std::make_shared<EInterpDataset>();
  ds->times = {0.0, 1.0};
  ds->values.assign(2, std::vector<double>(static_cast<std::size_t>(set.vertices.count)));
  for (const vertexrec* v = set.vertices.head; v; v = v->next) {
    double f = 1.0 + 2.0 * v->x + 3.0 * v->y;
    ds->values[0][static_cast<std::size_t>(v->id - 1)] = f;
    ds->values[1][static_cast<std::size_t>(v->id - 1)] = 2.0 * f;
  }
  return ds;
}

TEST(EInterpolate, LinearInsideAndExtrapolationOutside) {
  auto set = MakeSquare();
  auto ds = MakePlane(*set);
  EInterpolate in(3);
  in.SetSource(set, ds);
  in.SetExtrapolationValue(-7.0);
  EXPECT_NEAR(in.InterpolateAtPoint(uvo::Pt3d(0.25, 0.5, 99.0)), 1.0 + 0.5 + 1.5, 1e-9);
  EXPECT_NEAR(in.InterpolateAtPoint(uvo::Pt3d(1.0, 1.0)), 6.0, 1e-9);
  EXPECT_DOUBLE_EQ(in.InterpolateAtPoint(uvo::Pt3d(2.0, 0.5)), -7.0);

  EInterpTimeStep step{1, 1.0};
  in.SetTimeStep(step);
  EXPECT_NEAR(in.InterpolateAtPoint(uvo::Pt3d(0.25, 0.5)), 6.0, 1e-9);
  in.SetTimeStep(EInterpTimeStep{5, 0.0});  // no such step
  EXPECT_DOUBLE_EQ(in.InterpolateAtPoint(uvo::Pt3d(0.25, 0.5)), -7.0);
}

TEST(EInterpolate, CopyKeepsOptionsAndDeletedSourceReadsAsNone) {
  auto set = MakeSquare();
  auto ds = MakePlane(*set);
  EInterpolate in(3);
  in.SetSource(set, ds);
  in.SetTimeStep(EInterpTimeStep{1, 1.0});
  in.SetExtrapolationValue(4.0);

  EInterpolate copy(0);
  copy = in;
  EXPECT_EQ(copy.GetKind(), 3);
  EXPECT_EQ(copy.GetSourceScatter(), set);
  EXPECT_EQ(copy.GetSourceDataset(), ds);
  EInterpTimeStep step;
  copy.GetTimeStep(step);
  EXPECT_EQ(step.index, 1);
  EXPECT_DOUBLE_EQ(step.time, 1.0);
  EXPECT_NEAR(copy.InterpolateAtPoint(uvo::Pt3d(0.5, 0.25)), 2.0 * (1.0 + 1.0 + 0.75), 1e-9);

  set.reset();
  EXPECT_EQ(copy.GetSourceScatter(), nullptr);
  EXPECT_EQ(in.GetSourceScatter(), nullptr);
  EXPECT_DOUBLE_EQ(copy.InterpolateAtPoint(uvo::Pt3d(0.5, 0.25)), 4.0);
}

TEST(EInterpolate, DatasetValueRange) {
  EInterpDataset ds;
  double lo = -1.0, hi = -1.0;
  EXPECT_FALSE(ds.ValueRange(lo, hi));
  EXPECT_EQ(lo, -1.0);
  ds.values = {{3.0, -2.0}, {}, {8.5}};
  ASSERT_TRUE(ds.ValueRange(lo, hi));
  EXPECT_EQ(lo, -2.0);
  EXPECT_EQ(hi, 8.5);
}

}  // namespace
