#include "qorf/lib/QorfCoordinates.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/QorfStatus.h"
#include "qorf/lib/detail/QorfGeoTestSupport.h"

namespace {

using qorf::testing::GroupTypeOf;
using qorf::testing::MemFileTest;

class QorfCoordinatesTest : public MemFileTest {
 protected:
  void SetUp() override {
    MemFileTest::SetUp();
    ASSERT_EQ(xfCreateCoordinateGroup(file_, &coords_), 1);
  }
  void TearDown() override {
    if (coords_ >= 0) H5Gclose(coords_);
    MemFileTest::TearDown();
  }
  void PutInt(const char* a_Name, int a_Value) {
    ASSERT_GE(xfpWriteIntAttribute(coords_, a_Name, 1, &a_Value), 0);
  }
  void PutDouble(const char* a_Name, double a_Value) {
    ASSERT_GE(xfpWriteDoubleAttribute(coords_, a_Name, 1, &a_Value), 0);
  }
  hid_t coords_ = -1;
};

TEST_F(QorfCoordinatesTest, CreatedGroupIsVersionTwoAndReopens) {
  EXPECT_EQ(GroupTypeOf(file_, "Coordinates"), "Coordinates");
  int version = 0;
  EXPECT_GE(xfGetCoordinateVersion(coords_, &version), 0);
  EXPECT_EQ(version, 2);
  hid_t again = -1;
  ASSERT_GT(xfOpenCoordinateGroup(file_, &again), 0);
  ASSERT_GE(xfSetVertUnits(again, 4), 0);
  H5Gclose(again);
  int units = 0;
  EXPECT_GE(xfGetVertUnits(coords_, &units), 0);
  EXPECT_EQ(units, 4);
}

TEST_F(QorfCoordinatesTest, GroupWithoutVersionIsVersionOne) {
  ASSERT_GE(H5Adelete(coords_, "Version"), 0);
  int version = 0;
  EXPECT_EQ(xfGetCoordinateVersion(coords_, &version), 0);
  EXPECT_EQ(version, 1);
}

TEST_F(QorfCoordinatesTest, CreateFailsCleanlyUnderAnotherType) {
  hid_t mesh = -1;
  ASSERT_GT(xfCreateGenericGroup(file_, "Mesh", &mesh), 0);
  hid_t plain = H5Gcreate2(mesh, "Coordinates", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  H5Gclose(plain);
  hid_t id = 5;
  EXPECT_EQ(xfCreateCoordinateGroup(mesh, &id), 0);
  EXPECT_EQ(id, -1);
  H5Gclose(mesh);
}

TEST_F(QorfCoordinatesTest, IntegerCodesReadBackAndSettersOverwrite) {
  const struct {
    const char* attr;
    int (*get)(hid_t, int*);
    int value;
  } cases[] = {{"HorizontalDatum", &xfGetHorizDatum, 1},
               {"HorizontalUnits", &xfGetHorizUnits, 2},
               {"VerticalDatum", &xfGetVertDatum, 3},
               {"VerticalUnits", &xfGetVertUnits, 4},
               {"Latitude", &xfGetLatitude, 1},
               {"UtmZone", &xfGetUTMZone, 33},
               {"SpcZone", &xfGetSPCZone, 3601},
               {"HpgnArea", &xfGetHPGNArea, 7},
               {"Ellipse", &xfGetEllipse, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attr);
    int read = -99;
    EXPECT_LT(c.get(coords_, &read), 0);  // missing: the open's failure
    PutInt(c.attr, c.value);
    EXPECT_GE(c.get(coords_, &read), 0);
    EXPECT_EQ(read, c.value);
  }
  ASSERT_GE(xfSetHorizUnits(coords_, 12), 0);
  ASSERT_GE(xfSetVertDatum(coords_, 13), 0);
  ASSERT_GE(xfSetVertUnits(coords_, 14), 0);
  int h = 0, vd = 0, vu = 0;
  xfGetHorizUnits(coords_, &h);
  xfGetVertDatum(coords_, &vd);
  xfGetVertUnits(coords_, &vu);
  EXPECT_EQ(std::vector<int>({h, vd, vu}), std::vector<int>({12, 13, 14}));
}

TEST_F(QorfCoordinatesTest, EachLatitudeFormHasItsOwnReader) {
  PutDouble("Latitude", 45.25);
  PutDouble("Longitude", -122.5);
  PutDouble("MajorR", 6378137.0);
  PutDouble("MinorR", 6356752.3142);
  int code = 0;
  EXPECT_EQ(xfGetLatitude(coords_, &code), XF_INVALID_TYPE_CLASS);
  double lat = 0, lon = 0, major = 0, minor = 0;
  EXPECT_GE(xfGetCPPLatitude(coords_, &lat), 0);
  EXPECT_GE(xfGetCPPLongitude(coords_, &lon), 0);
  EXPECT_GE(xfGetMajorR(coords_, &major), 0);
  EXPECT_GE(xfGetMinorR(coords_, &minor), 0);
  EXPECT_EQ(std::vector<double>({lat, lon, major, minor}),
            std::vector<double>({45.25, -122.5, 6378137.0, 6356752.3142}));

  ASSERT_GE(H5Adelete(coords_, "Latitude"), 0);
  PutInt("Latitude", 2);
  EXPECT_EQ(xfGetCPPLatitude(coords_, &lat), XF_INVALID_TYPE_CLASS);
  EXPECT_GE(xfGetLatitude(coords_, &code), 0);
  EXPECT_EQ(code, 2);

  const int two[2] = {1, 2};
  ASSERT_GE(xfpWriteIntAttribute(coords_, "UtmZone", 2, two), 0);
  EXPECT_EQ(xfGetUTMZone(coords_, &code), XF_INVALID_DIMENSION);
}

TEST_F(QorfCoordinatesTest, LocalFlag) {
  bool local = true;
  EXPECT_LT(xfGetLocalCoordinates(coords_, &local), 0);
  EXPECT_FALSE(local);
  ASSERT_GE(xfSetLocalCoordinates(coords_, true), 0);
  EXPECT_GE(xfGetLocalCoordinates(coords_, &local), 0);
  EXPECT_TRUE(local);
  ASSERT_GE(xfSetLocalCoordinates(coords_, false), 0);
  int stored = -1;
  ASSERT_GE(xfpReadAttributeInt(coords_, "Local", 1, &stored), 0);
  EXPECT_EQ(stored, 0);
  EXPECT_GE(xfGetLocalCoordinates(coords_, &local), 0);
  EXPECT_FALSE(local);
  PutInt("Local", 2);  // only 1 means local
  EXPECT_GE(xfGetLocalCoordinates(coords_, &local), 0);
  EXPECT_FALSE(local);
}

TEST_F(QorfCoordinatesTest, WellKnownText) {
  int length = -7;
  std::vector<char> buffer(300, 'x');
  EXPECT_LT(xfGetWKTStringSize(coords_, &length), 0);
  EXPECT_EQ(length, -7);
  EXPECT_LT(xfGetWKT(coords_, 300, buffer.data()), 0);
  EXPECT_EQ(buffer[0], 'x');

  std::string wkt = "PROJCS[\"Local\",GEOGCS[\"d\xB0\"]";  // Windows-1252 degree sign
  wkt.resize(250, ']');
  ASSERT_GE(xfSetWKT(coords_, wkt.c_str()), 0);
  EXPECT_GE(xfGetWKTStringSize(coords_, &length), 0);
  EXPECT_EQ(length, 250);
  EXPECT_EQ(xfGetWKT(coords_, 250, buffer.data()), XF_BUFFER_TOO_SMALL);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_GE(xfGetWKT(coords_, 251, buffer.data()), 0);
  EXPECT_EQ(std::string(buffer.data()), wkt);

  EXPECT_LT(xfSetWKT(coords_, "GEOGCS[]"), 0);  // created, never overwritten
  EXPECT_GE(xfGetWKT(coords_, 300, buffer.data()), 0);
  EXPECT_EQ(std::string(buffer.data()), wkt);
}

}  // namespace
