#include "qorf/wrap/XmWrapCoordinates.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include "coords/base/LaCoordinateSystem.h"
#include "coords/base/Services.h"
#include "qorf/lib/QorfCoordinates.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

using uvo::LaCoordinateSystem;
using XmWrapCoordinates = uvo::xmtest::ScratchQorf;

int IntAttribute(hid_t file, const char* name) {
  const hid_t group = H5Gopen2(file, "Coordinates", H5P_DEFAULT);
  int value = -99;
  xfpReadAttributeInt(group, name, 1, &value);
  H5Gclose(group);
  return value;
}

TEST_F(XmWrapCoordinates, LocalSystemWithoutVerticalUnitsFollowsHorizontal) {
  LaCoordinateSystem local;
  local.MakeLocal(5);
  local.SetVerticalDatum(1);
  ASSERT_TRUE(xfwWriteCoordinateSystem(local, m_file));
  EXPECT_EQ(IntAttribute(m_file, "Version"), 2);
  EXPECT_EQ(IntAttribute(m_file, "Local"), 1);
  EXPECT_EQ(IntAttribute(m_file, "HorizontalUnits"), 1);  // unit id 5 is file code 1
  EXPECT_EQ(IntAttribute(m_file, "VerticalUnits"), -1);
  LaCoordinateSystem back;
  ASSERT_TRUE(xfwReadCoordinateSystem(back, m_file));
  EXPECT_TRUE(back.IsLocal());
  EXPECT_EQ(back.GetHorizontalUnits(), 5);
  EXPECT_EQ(back.GetVerticalUnits(), 5);
  EXPECT_EQ(back.GetVerticalDatum(), 1);
}

TEST_F(XmWrapCoordinates, ProjectionAndNoneRoundTrip) {
  LaCoordinateSystem projected;
  projected.SetFromWkt("PROJCS[\"Example\",UNIT[\"metre\",1]]");
  projected.SetVerticalUnits(2);
  ASSERT_TRUE(xfwWriteCoordinateSystem(projected, m_file));
  LaCoordinateSystem back;
  ASSERT_TRUE(xfwReadCoordinateSystem(back, m_file));
  EXPECT_TRUE(back.IsProjection());
  EXPECT_EQ(back.GetWkt(), projected.GetWkt());
  EXPECT_EQ(back.GetVerticalUnits(), 2);

  const hid_t group = H5Gcreate2(m_file, "Plain", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  LaCoordinateSystem none;
  none.SetHorizontalUnits(11);
  none.SetVerticalUnits(15);
  ASSERT_TRUE(xfwWriteCoordinateSystem(none, group));
  ASSERT_TRUE(xfwReadCoordinateSystem(back, group));
  EXPECT_EQ(back, none);
  H5Gclose(group);
}

TEST_F(XmWrapCoordinates, MissingGroupGivesDefault) {
  LaCoordinateSystem system;
  system.MakeLocal(2);
  EXPECT_FALSE(xfwReadCoordinateSystem(system, m_file));
  EXPECT_EQ(system, LaCoordinateSystem());
}

TEST_F(XmWrapCoordinates, VersionOneGoesThroughTheInstalledConverter) {
  const hid_t coords = H5Gcreate2(m_file, "Coordinates", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  const int datum = 5, hUnits = 0, vDatum = 0, vUnits = 2, ellipse = 4, north = 1, zone = 17;
  xfpWriteIntAttribute(coords, "HorizontalDatum", 1, &datum);
  xfpWriteIntAttribute(coords, "HorizontalUnits", 1, &hUnits);
  xfpWriteIntAttribute(coords, "VerticalDatum", 1, &vDatum);
  xfpWriteIntAttribute(coords, "VerticalUnits", 1, &vUnits);
  xfpWriteIntAttribute(coords, "Ellipse", 1, &ellipse);
  xfpWriteIntAttribute(coords, "Latitude", 1, &north);
  xfpWriteIntAttribute(coords, "UtmZone", 1, &zone);
  H5Gclose(coords);
  // The coordinate services: a UTM projection from the zone.
  struct UtmConverter final : uvo::coords::OldCoordinateConverter {
    LaCoordinateSystem Convert(const uvo::LaOldCoordinateDescription& old) override {
      seen = old;
      LaCoordinateSystem s;
      s.SetFromWkt("UTM " + std::to_string(old.utmZone));
      return s;
    }
    uvo::LaOldCoordinateDescription seen;
  } converter;
  const uvo::LaOldCoordinateDescription& seen = converter.seen;
  LaCoordinateSystem back;
  {
    kyr::ScopedService<uvo::coords::Services, uvo::coords::OldCoordinateConverter> use(
        &uvo::coords::Services::oldConverter, converter);
    ASSERT_TRUE(xfwReadCoordinateSystem(back, m_file));
  }
  EXPECT_EQ(seen.horizontalDatum, 5);
  EXPECT_EQ(seen.ellipse, 4);
  EXPECT_TRUE(seen.northHemisphere);
  EXPECT_EQ(seen.utmZone, 17);
  EXPECT_EQ(back.GetWkt(), "UTM 17");
}

}  // namespace
