#include "coords/base/LaCoordinateSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "coords/base/Services.h"

namespace {

TEST(LaDisplayCoordSys, IsOneLocalSystemForTheProcessAndCopiesAreIndependent) {
  uvo::LaCoordinateSystem& display = LaDisplayCoordSys();
  EXPECT_EQ(&display, &LaDisplayCoordSys());
  EXPECT_TRUE(display.IsLocal());
  EXPECT_EQ(display.GetHorizontalUnits(), uvo::LaCoordinateSystem::UNITS_NONE);

  const uvo::LaCoordinateSystem saved = display;
  uvo::LaCoordinateSystem copy = display;
  copy.MakeLocal(2);
  EXPECT_EQ(LaDisplayCoordSys().GetHorizontalUnits(), uvo::LaCoordinateSystem::UNITS_NONE);

  display.SetVerticalUnits(5);
  EXPECT_EQ(LaDisplayCoordSys().GetVerticalUnits(), 5);
  display = saved;
}

}  // namespace

namespace {

uvo::LaOldCoordinateDescription OldDescription() {
  uvo::LaOldCoordinateDescription old;
  old.horizontalUnits = 2;  // file code 2: metres
  old.verticalDatum = 3;
  old.verticalUnits = 0;  // file code 0: US survey feet
  old.utmZone = 33;
  return old;
}

TEST(LaCoordinateSystemFromOld, NeutralConverterKeepsUnitsAndDatumOnly) {
  ASSERT_TRUE(kyr::IsNeutral(uvo::coords::CurrentServices().oldConverter));
  const uvo::LaCoordinateSystem system = uvo::LaCoordinateSystem::FromOld(OldDescription());
  EXPECT_FALSE(system.IsProjection());
  EXPECT_EQ(system.GetHorizontalUnits(), 2);
  EXPECT_EQ(system.GetVerticalDatum(), 3);
  EXPECT_EQ(system.GetVerticalUnits(), 1);
}

TEST(LaCoordinateSystemFromOld, SetterInstallsTheFunctionAndEmptyRestoresTheDefault) {
  kyr::ScopedServices<uvo::coords::Services> restore;
  int calls = 0;
  uvo::LaCoordinateSystem::SetOldConverter([&calls](const uvo::LaOldCoordinateDescription& old) {
    ++calls;
    uvo::LaCoordinateSystem system;
    system.SetFromWkt("UTM " + std::to_string(old.utmZone));
    return system;
  });
  EXPECT_FALSE(kyr::IsNeutral(uvo::coords::CurrentServices().oldConverter));
  EXPECT_EQ(uvo::LaCoordinateSystem::FromOld(OldDescription()).GetWkt(), "UTM 33");
  EXPECT_EQ(calls, 1);

  uvo::LaCoordinateSystem::SetOldConverter({});
  EXPECT_TRUE(kyr::IsNeutral(uvo::coords::CurrentServices().oldConverter));
  EXPECT_FALSE(uvo::LaCoordinateSystem::FromOld(OldDescription()).IsProjection());
  EXPECT_EQ(calls, 1);
}

}  // namespace
