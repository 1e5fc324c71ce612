#include "core/graphics/DrawnExtents.h"

#include "core/Services.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using uvo::graphics::DisplayListExtent;
using uvo::graphics::RendererExtent;

namespace {

constexpr double kBig = std::numeric_limits<double>::max();

DisplayListExtent List(const std::string& name, GrCorner low, GrCorner high, bool first = true,
                       bool second = true) {
  DisplayListExtent list;
  list.name = name;
  list.firstOption = first;
  list.secondOption = second;
  list.minimum = low;
  list.maximum = high;
  return list;
}

class DrawnExtentsTest : public ::testing::Test {
 protected:
  kyr::ScopedServices<uvo::core::Services> services_;

  void UseDevice(std::vector<DisplayListExtent> lists) {
    grSetDisplayListSource([lists](std::vector<DisplayListExtent>* out) {
      *out = lists;
      return true;
    });
  }
  void UseRenderers(std::vector<RendererExtent> answers) {
    grSetRendererSource(
        [this, answers](const std::string& filter, std::vector<RendererExtent>* out) {
          rendererFilters.push_back(filter);
          *out = answers;
          return true;
        });
  }
  void UsePlane(GrCorner first, GrCorner second) {
    grSetPlaneWidgetSource([first, second](GrCorner* a, GrCorner* b) {
      *a = first;
      *b = second;
      return true;
    });
  }

  std::vector<std::string> rendererFilters;
  GrCorner low{};
  GrCorner high{};
};

TEST_F(DrawnExtentsTest, WithoutADeviceEverythingIsEmpty) {
  UseRenderers({{true, {0, 0, 0}, {1, 1, 1}}});
  EXPECT_FALSE(grDisplayListExtents(low, high, ""));
  EXPECT_EQ(low, (GrCorner{kBig, kBig, kBig}));
  EXPECT_EQ(high, (GrCorner{-kBig, -kBig, -kBig}));
  EXPECT_TRUE(rendererFilters.empty()) << "no device: the renderers are not asked";
  EXPECT_FALSE(grDrawnExtents(low, high));
}

TEST_F(DrawnExtentsTest, ASwitchedOnPlaneAloneGivesABox) {
  UsePlane({5, -1, 2}, {1, 3, -2});
  ASSERT_TRUE(grDrawnExtents(low, high));
  EXPECT_EQ(low, (GrCorner{1, -1, -2}));
  EXPECT_EQ(high, (GrCorner{5, 3, 2}));
}

TEST_F(DrawnExtentsTest, ListsCountOnlyWithBothOptionsSet) {
  UseDevice({List("a", {0, 0, 0}, {1, 1, 1}, true, false),
             List("b", {-5, -5, -5}, {9, 9, 9}, false, true), List("c", {2, 3, 4}, {6, 7, 8})});
  ASSERT_TRUE(grDisplayListExtents(low, high, ""));
  EXPECT_EQ(low, (GrCorner{2, 3, 4}));
  EXPECT_EQ(high, (GrCorner{6, 7, 8}));
}

TEST_F(DrawnExtentsTest, RenderersWidenTheListsAndGetTheFilter) {
  UseDevice({List("2D Mesh nodes", {0, 0, 0}, {1, 1, 1})});
  UseRenderers({{false, {-100, -100, -100}, {100, 100, 100}},
                {true, {-1, 0.5, 0}, {0.5, 0.5, 3}},
                {true, {0, -2, 0}, {0, 0, 0}}});
  ASSERT_TRUE(grDisplayListExtents(low, high, "Mesh"));
  EXPECT_EQ(low, (GrCorner{-1, -2, 0}));
  EXPECT_EQ(high, (GrCorner{1, 1, 3}));
  EXPECT_EQ(rendererFilters, (std::vector<std::string>{"Mesh"}));
}

TEST_F(DrawnExtentsTest, RenderersThatDoNotAnswerLeaveTheCornersAlone) {
  UseRenderers({{false, {}, {}}, {false, {}, {}}});
  low = {7, 7, 7};
  high = {8, 8, 8};
  EXPECT_FALSE(grRendererExtents(low, high, ""));
  EXPECT_EQ(low, (GrCorner{7, 7, 7}));
  EXPECT_EQ(high, (GrCorner{8, 8, 8}));
  grSetRendererSource(nullptr);
  EXPECT_FALSE(grRendererExtents(low, high, "")) << "no renderer collection";
}

struct FilterCase {
  const char* label;
  const char* filter;
  bool counts;
};

void PrintTo(const FilterCase& row, std::ostream* os) { *os << row.label; }

class ListNameFilterTest : public DrawnExtentsTest,
                           public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ListNameFilterTest, MatchesByCaseSensitiveContainment) {
  UseDevice({List("2D Mesh nodes", {1, 1, 1}, {2, 2, 2}), List("mesh", {-9, -9, -9}, {9, 9, 9})});
  ASSERT_TRUE(grDisplayListExtents(low, high, GetParam().filter));
  const bool wide = low[0] == -9;
  EXPECT_EQ(wide, GetParam().counts) << "list \"mesh\" for filter \"" << GetParam().filter << "\"";
}

INSTANTIATE_TEST_SUITE_P(Filters, ListNameFilterTest,
                         ::testing::Values(FilterCase{"Capitalised", "Mesh", false},
                                           FilterCase{"LowerCase", "mesh", true},
                                           FilterCase{"Empty", "", true}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(DrawnExtentsTest, DrawnExtentsTakeEveryListAndThePlane) {
  UseDevice({List("x", {0, 0, 0}, {1, 1, 1})});
  UsePlane({0, 0, -4}, {0, 0, 0});
  ASSERT_TRUE(grDrawnExtents(low, high));
  EXPECT_EQ(low, (GrCorner{0, 0, -4}));
  EXPECT_EQ(high, (GrCorner{1, 1, 1}));
}

}  // namespace
