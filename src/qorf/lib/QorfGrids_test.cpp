#include "qorf/lib/QorfGrids.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfGeoTestSupport.h"

namespace {

using qorf::testing::MemFileTest;
using qorf::testing::Storage;

class QorfGridTest : public MemFileTest {
 protected:
  void SetUp() override {
    MemFileTest::SetUp();
    ASSERT_GT(xfCreateGridGroup(file_, "Grids/Grid", &grid_), 0);
  }
  void TearDown() override {
    if (grid_ >= 0) H5Gclose(grid_);
    MemFileTest::TearDown();
  }
  bool Has(const char* a_Attr) {
    bool exists = false;
    xfpDoesAttributeExist(grid_, a_Attr, &exists);
    return exists;
  }
  hid_t grid_ = -1;
};

TEST_F(QorfGridTest, ThreeDimensionalGridReadsBack) {
  const std::vector<double> ci{0.0, 10.0, 25.0}, cj{0.0, 5.0}, ck{-1.0, -2.0, -4.0, -8.0};
  ASSERT_GE(xfSetGridType(grid_, 2), 0);
  ASSERT_GE(xfSetNumberOfDimensions(grid_, 3), 0);
  ASSERT_GE(xfSetOrigin(grid_, 1000.5, 2000.25, -3.0), 0);
  ASSERT_GE(xfSetOrientation(grid_, 1), 0);
  ASSERT_GE(xfSetBearing(grid_, 33.5), 0);
  ASSERT_GE(xfSetComputationalOrigin(grid_, 2), 0);
  ASSERT_GE(xfSetUDirection(grid_, -1), 0);
  ASSERT_GE(xfSetNumberCellsInI(grid_, 3), 0);
  ASSERT_GE(xfSetNumberCellsInJ(grid_, 2), 0);
  ASSERT_GE(xfSetNumberCellsInK(grid_, 4), 0);
  ASSERT_GE(xfSetGridCoordsI(grid_, 3, ci.data()), 0);
  ASSERT_GE(xfSetGridCoordsJ(grid_, 2, cj.data()), 0);
  ASSERT_GE(xfSetGridCoordsK(grid_, 4, ck.data()), 0);

  int type = 0, dims = 0, orient = 0, comp = 0, dir = 0, ni = 0, nj = 0;
  EXPECT_GE(xfGetGridType(grid_, &type), 0);
  EXPECT_GE(xfGetNumberOfDimensions(grid_, &dims), 0);
  EXPECT_GE(xfGetOrientation(grid_, &orient), 0);
  EXPECT_GE(xfGetComputationalOrigin(grid_, &comp), 0);
  EXPECT_GE(xfGetUDirection(grid_, &dir), 0);
  EXPECT_GE(xfGetNumberCellsInI(grid_, &ni), 0);
  EXPECT_GE(xfGetNumberCellsInJ(grid_, &nj), 0);
  EXPECT_EQ(std::vector<int>({type, dims, orient, comp, dir, ni, nj}),
            std::vector<int>({2, 3, 1, 2, -1, 3, 2}));
  double x = 0, y = 0, z = 0, bearing = 0;
  EXPECT_GE(xfGetOrigin(grid_, &x, &y, &z), 0);
  EXPECT_GE(xfGetBearing(grid_, &bearing), 0);
  EXPECT_EQ(std::vector<double>({x, y, z, bearing}),
            std::vector<double>({1000.5, 2000.25, -3.0, 33.5}));
  std::vector<double> ri(3), rj(2);
  EXPECT_GE(xfGetGridCoordsI(grid_, 3, ri.data()), 0);
  EXPECT_GE(xfGetGridCoordsJ(grid_, 2, rj.data()), 0);
  EXPECT_EQ(ri, ci);
  EXPECT_EQ(rj, cj);

  for (const char* name : {"CoordsI", "CoordsJ", "CoordsK"}) {
    SCOPED_TRACE(name);
    const auto s = Storage(grid_, name);
    EXPECT_TRUE(s.exists);
    EXPECT_FALSE(s.chunked);
    EXPECT_EQ(s.typeClass, H5T_FLOAT);
    EXPECT_EQ(s.typeSize, 8u);
    EXPECT_EQ(s.order, H5T_ORDER_LE);
  }
  int nk = 0;
  EXPECT_GE(xfpReadAttributeInt(grid_, "NumK", 1, &nk), 0);
  EXPECT_EQ(nk, 4);
}

TEST_F(QorfGridTest, OptionalAttributesReportWhetherDefined) {
  using Query = int (*)(hid_t, bool*);
  const Query queries[] = {&xfOriginDefined, &xfBearingDefined, &xfDipDefined,
                           &xfComputationalOriginDefined, &xfUDirectionDefined};
  for (Query q : queries) {
    bool defined = true;
    EXPECT_EQ(q(grid_, &defined), 1);
    EXPECT_FALSE(defined);
  }
  ASSERT_GE(xfSetOrigin(grid_, 0, 0, 0), 0);
  ASSERT_GE(xfSetBearing(grid_, 1.0), 0);
  ASSERT_GE(xfSetComputationalOrigin(grid_, 1), 0);
  ASSERT_GE(xfSetUDirection(grid_, 1), 0);
  const double dip = 12.5;  // written by other programs only
  ASSERT_GE(xfpWriteDoubleAttribute(grid_, "Dip", 1, &dip), 0);
  for (Query q : queries) {
    bool defined = false;
    EXPECT_EQ(q(grid_, &defined), 1);
    EXPECT_TRUE(defined);
  }
  double read = 0;
  EXPECT_GE(xfGetDip(grid_, &read), 0);
  EXPECT_EQ(read, 12.5);
}

// Each case makes one refused call; a refused setter writes nothing.
struct GridErrorCase {
  const char* name;
  int expected;
  const char* untouched;  // attribute or dataset that must not exist afterwards
  int (*call)(hid_t grid);
};

void PrintTo(const GridErrorCase& r, std::ostream* os) { *os << r.name; }

class QorfGridErrorTest : public QorfGridTest,
                          public ::testing::WithParamInterface<GridErrorCase> {};

TEST_P(QorfGridErrorTest, RefusesAndWritesNothing) {
  const GridErrorCase& c = GetParam();
  const int status = c.call(grid_);
  if (c.expected == 0) {
    EXPECT_LT(status, 0);
  } else {
    EXPECT_EQ(status, c.expected);
  }
  if (c.untouched) {
    EXPECT_FALSE(Has(c.untouched));
    bool dataset = true;
    xfDatasetExists(grid_, c.untouched, &dataset);
    EXPECT_FALSE(dataset);
  }
}

const double kCoords[4] = {0, 1, 2, 3};

INSTANTIATE_TEST_SUITE_P(
    Codes, QorfGridErrorTest,
    ::testing::Values(GridErrorCase{"GridTypeFour", XF_INVALID_GRID_TYPE, "Gridtype",
                                    [](hid_t g) { return xfSetGridType(g, 4); }},
                      GridErrorCase{"GridTypeNegative", XF_INVALID_GRID_TYPE, "Gridtype",
                                    [](hid_t g) { return xfSetGridType(g, -1); }},
                      GridErrorCase{"OrientationTwo", XF_INVALID_GRID_TYPE, "Orientation",
                                    [](hid_t g) { return xfSetOrientation(g, 2); }},
                      GridErrorCase{"OneDimension", XF_INVALID_GRID_DIMENSIONS, "Numdimensions",
                                    [](hid_t g) { return xfSetNumberOfDimensions(g, 1); }},
                      GridErrorCase{"CoordsKOnTwoDimensions", XF_INVALID_GRID_DIMENSIONS, "CoordsK",
                                    [](hid_t g) {
                                      xfSetNumberOfDimensions(g, 2);
                                      return xfSetGridCoordsK(g, 4, kCoords);
                                    }},
                      // Without "Numdimensions" the read failure itself is returned.
                      GridErrorCase{"CoordsKWithoutDimensions", 0, "CoordsK",
                                    [](hid_t g) { return xfSetGridCoordsK(g, 4, kCoords); }},
                      GridErrorCase{"CoordsIOtherCount", XF_DATASET_FAILURE, nullptr,
                                    [](hid_t g) {
                                      xfSetGridCoordsI(g, 4, kCoords);
                                      double out[3];
                                      return xfGetGridCoordsI(g, 3, out);
                                    }},
                      GridErrorCase{"MissingType", 0, nullptr,
                                    [](hid_t g) {
                                      int type = 0;
                                      return xfGetGridType(g, &type);
                                    }}),
    [](const ::testing::TestParamInfo<GridErrorCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
