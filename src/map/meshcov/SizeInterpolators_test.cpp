// Size-function interpolators over a scatter set's dataset and their cache
// by source name, alone and through the meshing coverage's getter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geom/interp/InterpBase.h"
#include "map/meshcov/MeshParameterGetterKyr.h"
#include "map/meshcov/MeshingCoverages.h"
#include "map/meshcov/SizeInterpolators.h"
#include "testing/MeshCoverageTestData.h"

namespace {

using uvo::Pt3d;
using namespace uvo::feature::meshcov;

double Plane(double x, double y) { return 1.0 + 0.5 * x + 0.25 * y; }

EInterpolate Options(const test::ScatterSource& s, double outside = -1.0, int step = 0) {
  EInterpolate options(3);
  options.SetSource(s.scatter, s.dataset);
  options.SetExtrapolationValue(outside);
  EInterpTimeStep t;
  t.index = step;
  options.SetTimeStep(t);
  return options;
}

struct PointCase {
  const char* name;
  double x, y;
  bool inside;  // within the scatter set's triangles
};

void PrintTo(const PointCase& row, std::ostream* os) { *os << row.name; }

class SizeInterpolatorAt : public ::testing::TestWithParam<PointCase> {};

// A linear dataset is reproduced exactly inside the triangles; outside them
// the options' extrapolation value is given.
TEST_P(SizeInterpolatorAt, ReproducesALinearDataset) {
  const PointCase& c = GetParam();
  test::ScatterSource s = test::MakeScatterSource(0, 0, 20, 10, 2.5, "size", Plane);
  BSHP<uvo::InterpBase> interp = MakeSizeInterpolator(Options(s, -7.0));
  ASSERT_TRUE(interp);
  const double expected = c.inside ? Plane(c.x, c.y) : -7.0;
  EXPECT_NEAR(interp->InterpolateToPoint(Pt3d(c.x, c.y, 0.0)), expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Points, SizeInterpolatorAt,
                         ::testing::Values(PointCase{"Interior", 7.3, 4.1, true},
                                           PointCase{"AtVertex", 5.0, 5.0, true},
                                           PointCase{"OnHull", 20.0, 3.3, true},
                                           PointCase{"Corner", 0.0, 0.0, true},
                                           PointCase{"Outside", 25.0, 5.0, false},
                                           PointCase{"Below", 10.0, -0.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SizeInterpolator, ReadsTheOptionsTimeStep) {
  test::ScatterSource s = test::MakeScatterSource(0, 0, 10, 10, 5, "size", Plane);
  s.dataset->times.push_back(1.0);
  std::vector<double> second = s.dataset->values[0];
  for (double& v : second) v *= 2.0;
  s.dataset->values.push_back(second);
  BSHP<uvo::InterpBase> first = MakeSizeInterpolator(Options(s, 0.0, 0));
  BSHP<uvo::InterpBase> later = MakeSizeInterpolator(Options(s, 0.0, 1));
  ASSERT_TRUE(first && later);
  EXPECT_NEAR(first->InterpolateToPoint(Pt3d(3, 4, 0)), Plane(3, 4), 1e-5);
  EXPECT_NEAR(later->InterpolateToPoint(Pt3d(3, 4, 0)), 2.0 * Plane(3, 4), 1e-5);
  EXPECT_EQ(SizeSourceName(Options(s, 0.0, 1)), "size, time step 2, outside 0.0");
  EXPECT_EQ(later->GetLabel(), SizeSourceName(Options(s, 0.0, 1)));
  // A step the dataset does not have.
  EXPECT_FALSE(MakeSizeInterpolator(Options(s, 0.0, 2)));
}

TEST(SizeInterpolator, VerticesWithoutValueTakeTheOutsideValue) {
  test::ScatterSource s = test::MakeScatterSource(0, 0, 10, 10, 10, "size", Plane);
  ASSERT_EQ(s.scatter->vertices.count, 4);
  s.dataset->values[0].resize(3);  // the vertex with id 4 has no value
  const vertexrec* missing = nullptr;
  for (const vertexrec* v = s.scatter->vertices.head; v; v = v->next)
    if (v->id == 4) missing = v;
  ASSERT_NE(missing, nullptr);
  BSHP<uvo::InterpBase> interp = MakeSizeInterpolator(Options(s, 9.0));
  ASSERT_TRUE(interp);
  EXPECT_NEAR(interp->InterpolateToPoint(Pt3d(missing->x, missing->y, 0)), 9.0, 1e-5);
}

TEST(SizeInterpolator, NoneWithoutALiveSourceOrTriangles) {
  EXPECT_FALSE(MakeSizeInterpolator(EInterpolate(3)));
  EXPECT_EQ(SizeSourceName(EInterpolate(3)), "");

  test::ScatterSource s = test::MakeScatterSource(0, 0, 10, 10, 5, "size", Plane);
  EInterpolate options = Options(s);
  s.dataset.reset();  // the dataset was deleted
  EXPECT_FALSE(MakeSizeInterpolator(options));
  EXPECT_EQ(SizeSourceName(options), "");

  // A scatter set of points only.
  auto flat = std::make_shared<scatterrec>();
  vertexrec* v = nullptr;
  flat->vertices.NewVertex(v);
  auto data = std::make_shared<EInterpDataset>();
  data->name = "size";
  data->times = {0.0};
  data->values = {{1.0}};
  EInterpolate pointsOnly(3);
  pointsOnly.SetSource(flat, data);
  EXPECT_FALSE(MakeSizeInterpolator(pointsOnly));
  InterpolatorCache cache;
  EXPECT_FALSE(cache.Get(pointsOnly));
  EXPECT_EQ(cache.Count(), 0u);
}

TEST(InterpolatorCache, SharesBySourceAndKeepsSameNamedSourcesApart) {
  test::ScatterSource a = test::MakeScatterSource(0, 0, 10, 10, 5, "size", Plane);
  test::ScatterSource b =
      test::MakeScatterSource(0, 0, 10, 10, 5, "size", [](double x, double) { return 100.0 + x; });
  InterpolatorCache cache;
  BSHP<uvo::InterpBase> first = cache.Get(Options(a));
  ASSERT_TRUE(first);
  // Separate copies of the same options: one interpolator.
  EXPECT_EQ(cache.Get(Options(a)), first);
  EXPECT_EQ(cache.Count(), 1u);
  // Another scatter set whose dataset has the same name.
  BSHP<uvo::InterpBase> other = cache.Get(Options(b));
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);
  EXPECT_NEAR(other->InterpolateToPoint(Pt3d(4, 4, 0)), 104.0, 1e-4);
  EXPECT_NEAR(first->InterpolateToPoint(Pt3d(4, 4, 0)), Plane(4, 4), 1e-5);
  // Another outside value is another source name.
  EXPECT_NE(cache.Get(Options(a, 3.0)), first);
  EXPECT_EQ(cache.Count(), 3u);
  // A second run's cache builds its own.
  InterpolatorCache second;
  EXPECT_NE(second.Get(Options(a)), first);
}

TEST(InterpolatorCache, PolygonsOfAMeshingCoverageShareTheirSource) {
  uvo::coveragerec cov("Mesh Generator");
  uvo::fpolyrec* p1 = test::AddRingPolygon(cov, 1, test::Rectangle(0, 0, 10, 10, 5));
  uvo::fpolyrec* p2 = test::AddRingPolygon(cov, 2, test::Rectangle(10, 0, 10, 10, 5));
  uvo::fpolyrec* p3 = test::AddRingPolygon(cov, 3, test::Rectangle(20, 0, 10, 10, 5));
  test::ScatterSource s = test::MakeScatterSource(0, 0, 30, 10, 5, "size", Plane);
  MeshingCoverages table;
  CoverProperties& props = table.Add(&cov);
  for (uvo::fpolyrec* p : {p1, p2}) {
    props.Polygon(p->id).parameters.meshingType = 3;
    props.Polygon(p->id).size.interpolation = Options(s);
  }
  MeshParameterGetterKyr getter(table);
  InterpolatorCache cache;
  BSHP<uvo::InterpBase> f1 = getter.SizeFunction(&cov, p1, cache);
  ASSERT_TRUE(f1);
  EXPECT_EQ(getter.SizeFunction(&cov, p2, cache), f1);
  EXPECT_NEAR(f1->InterpolateToPoint(Pt3d(12, 3, 0)), Plane(12, 3), 1e-5);
  // No size source named, and a polygon of a coverage that is not a
  // meshing coverage.
  EXPECT_FALSE(getter.SizeFunction(&cov, p3, cache));
  uvo::coveragerec other("Other");
  uvo::fpolyrec* q = test::AddRingPolygon(other, 1, test::Rectangle(0, 0, 10, 10, 5));
  EXPECT_FALSE(getter.SizeFunction(&other, q, cache));
  EXPECT_EQ(cache.Count(), 1u);
}

}  // namespace
