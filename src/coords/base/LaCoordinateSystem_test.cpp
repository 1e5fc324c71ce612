#include "coords/base/LaCoordinateSystem.h"

#include <gtest/gtest.h>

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
