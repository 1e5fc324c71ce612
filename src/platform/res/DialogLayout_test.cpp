#include "platform/res/DialogLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr::res {
namespace {

struct UnitCase {
  const char* name;
  int du;
  int pixelsX;
  int pixelsY;
};

void PrintTo(const UnitCase& row, std::ostream* os) { *os << row.name; }

class DialogUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnits, MapToPixelsRoundedHalfAwayFromZero) {
  const UnitCase& c = GetParam();
  EXPECT_EQ(DuToPixelsX(c.du), c.pixelsX);
  EXPECT_EQ(DuToPixelsY(c.du), c.pixelsY);
}

INSTANTIATE_TEST_SUITE_P(
    Units, DialogUnits,
    ::testing::Values(UnitCase{"Zero", 0, 0, 0}, UnitCase{"One", 1, 2, 2},  // 1.5 -> 2, 1.625 -> 2
                      UnitCase{"Seven", 7, 11, 11},  // 10.5 -> 11, 11.375 -> 11
                      UnitCase{"Eight", 8, 12, 13}, UnitCase{"Fifty", 50, 75, 81},  // 81.25 -> 81
                      UnitCase{"MinusOne", -1, -2, -2}, UnitCase{"MinusThree", -3, -5, -5}),
    [](const ::testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST(DialogUnits, RectanglesMapEdgeByEdge) {
  // Two controls that touch in dialog units touch in pixels.
  const PixelRect left = DuToPixels({7, 7, 1, 1});
  const PixelRect right = DuToPixels({8, 8, 1, 1});
  EXPECT_EQ(left.x + left.width, right.x);
  EXPECT_EQ(left.y + left.height, right.y);
  EXPECT_EQ(DuToPixels({81, 140, 50, 14}), (PixelRect{122, 228, 75, 22}));
}

LayoutItem Flowed(ControlKind kind, std::string_view text = {}, unsigned style = 0) {
  LayoutItem item;
  item.kind = kind;
  item.text = text;
  item.style = style;
  return item;
}

LayoutItem Placed(ControlKind kind, DuRect rect) {
  LayoutItem item;
  item.kind = kind;
  item.hasRect = true;
  item.rect = rect;
  return item;
}

TEST(FlowLayout, StacksRowsAndRightAlignsTheButtonRow) {
  std::vector<LayoutItem> items = {
      Flowed(ControlKind::LeftText, "&Name:"),  Flowed(ControlKind::Edit),
      Flowed(ControlKind::CheckBox, "Keep"),    Flowed(ControlKind::Edit, {}, 0x4),  // ES_MULTILINE
      Flowed(ControlKind::DefPushButton, "OK"), Flowed(ControlKind::PushButton, "Cancel"),
  };
  int height = 20;
  FlowLayout(200, height, items);
  EXPECT_EQ(items[0].rect, (DuRect{7, 7, 20, 8}));  // "&" not counted
  EXPECT_EQ(items[1].rect, (DuRect{7, 19, 186, 14}));
  EXPECT_EQ(items[2].rect, (DuRect{7, 37, 30, 10}));
  EXPECT_EQ(items[3].rect, (DuRect{7, 51, 186, 40}));
  EXPECT_EQ(items[4].rect, (DuRect{89, 95, 50, 14}));
  EXPECT_EQ(items[5].rect, (DuRect{143, 95, 50, 14}));
  EXPECT_EQ(height, 116);  // grown: 95 + 14 + 7
}

TEST(FlowLayout, ExplicitRectanglesRaiseTheFloorAndStay) {
  std::vector<LayoutItem> items = {
      Placed(ControlKind::GroupBox, {7, 4, 100, 40}),
      Placed(ControlKind::ComboBox, {10, 50, 80, 98}),  // counts 14 high, its closed height
      Flowed(ControlKind::RadioButton, "One"),
  };
  int height = 200;
  FlowLayout(120, height, items);
  EXPECT_EQ(items[0].rect, (DuRect{7, 4, 100, 40}));
  EXPECT_EQ(items[1].rect, (DuRect{10, 50, 80, 98}));
  EXPECT_EQ(items[2].rect, (DuRect{7, 68, 26, 10}));
  EXPECT_EQ(height, 200);  // never shrinks
}

TEST(FlowLayout, ButtonsThatDoNotFitWrapToAFurtherRow) {
  std::vector<LayoutItem> items = {
      Flowed(ControlKind::PushButton, "One"), Flowed(ControlKind::PushButton, "Two"),
      Flowed(ControlKind::PushButton, "A much longer caption"),  // 4 * 21 + 10 = 94 wide
  };
  int height = 10;
  FlowLayout(130, height, items);                     // usable width 116
  EXPECT_EQ(items[0].rect, (DuRect{19, 7, 50, 14}));  // row ends at 130 - 7
  EXPECT_EQ(items[1].rect, (DuRect{73, 7, 50, 14}));
  EXPECT_EQ(items[2].rect, (DuRect{29, 25, 94, 14}));
  EXPECT_EQ(height, 46);
}

TEST(FlowLayout, SameInputGivesTheSameLayout) {
  auto make = [] {
    return std::vector<LayoutItem>{
        Flowed(ControlKind::CenterText, "two\nlines"), Flowed(ControlKind::ListBox),
        Placed(ControlKind::Edit, {3, 3, 20, 200}), Flowed(ControlKind::Spin),
        Flowed(ControlKind::PushButton, "Go")};
  };
  std::vector<LayoutItem> a = make();
  std::vector<LayoutItem> b = make();
  int ha = 50;
  int hb = 50;
  FlowLayout(150, ha, a);
  FlowLayout(150, hb, b);
  ASSERT_EQ(ha, hb);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].rect, b[i].rect) << i;
  EXPECT_EQ(a[0].rect, (DuRect{7, 7, 20, 16}));
  EXPECT_EQ(a[3].rect, (DuRect{7, 207, 11, 14}));  // below the tall explicit edit
}

}  // namespace
}  // namespace kyr::res
