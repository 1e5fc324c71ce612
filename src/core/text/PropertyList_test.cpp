#include "core/text/PropertyList.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyList, AddsOnlyNamesNotYetPresent) {
  PropertyList list;
  EXPECT_FALSE(list.Contains("UVO Selection Type"));
  EXPECT_EQ(list.GetInt("UVO Selection Type"), nullptr);

  EXPECT_TRUE(list.AddInt("UVO Selection Type", 6));
  EXPECT_FALSE(list.AddInt("UVO Selection Type", 8));
  ASSERT_TRUE(list.Contains("UVO Selection Type"));
  ASSERT_NE(list.GetInt("UVO Selection Type"), nullptr);
  EXPECT_EQ(*list.GetInt("UVO Selection Type"), 6);
}

TEST(PropertyList, NamesAreExactBytes) {
  PropertyList list;
  EXPECT_TRUE(list.AddInt("Angle", 1));
  EXPECT_TRUE(list.AddInt("angle", 2));
  EXPECT_FALSE(list.Contains("ANGLE"));
  EXPECT_FALSE(list.Contains("Angle "));
  EXPECT_EQ(*list.GetInt("Angle"), 1);
  EXPECT_EQ(*list.GetInt("angle"), 2);

  EXPECT_FALSE(list.Contains(""));
  EXPECT_TRUE(list.AddInt("", 3));
  EXPECT_TRUE(list.Contains(""));
  EXPECT_FALSE(list.AddInt("", 4));
  EXPECT_EQ(*list.GetInt(""), 3);
}

}  // namespace
