#include "controls/ui/StyleChoiceDialogs.h"

#include <string>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"

namespace {

using kyr::afx::ModalContext;
using kyr::controls::testing::WindowTest;
using uvo::CDlgChooseLineStyle;
using uvo::CDlgChoosePointRadius;

class StyleDialogs : public WindowTest {};

TEST_F(StyleDialogs, LineStyleOpensWithTheValues) {
  const struct {
    float width;
    int style;
    bool dashed;
    const char* widthText;
  } cases[] = {{2.5f, 0, false, "2.5"}, {7.0f, 1, true, "7.0"}, {3.0f, 5, false, "3.0"}};
  for (const auto& c : cases) {
    CDlgChooseLineStyle dialog(c.width, c.style, RGB(1, 2, 3));
    driver.Push([&](ModalContext& box) {
      EXPECT_EQ(box.Caption(), "Line Attributes");
      EXPECT_EQ(box.GetCheck(CDlgChooseLineStyle::kDashedId), c.dashed ? 1 : 0);
      EXPECT_EQ(box.GetCheck(CDlgChooseLineStyle::kSolidId), c.dashed ? 0 : 1);
      EXPECT_EQ(box.IsEnabled(CDlgChooseLineStyle::kWidthId), !c.dashed);
      EXPECT_EQ(box.IsEnabled(CDlgChooseLineStyle::kWidthLabelId), !c.dashed);
      EXPECT_EQ(box.GetText(CDlgChooseLineStyle::kWidthId), c.widthText);
      box.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.width, c.width) << "cancel changes nothing";
    EXPECT_EQ(dialog.style, c.style);
  }
}

TEST_F(StyleDialogs, LineStyleResults) {
  struct Case {
    const char* name;
    float width;
    int style;
    int pressStyle;     // the radio the user picks (0: none)
    const char* typed;  // typed width (null: none)
    float resultWidth;
    int resultStyle;
  };
  const Case cases[] = {
      {"dashed is always width 1", 6.0f, 0, CDlgChooseLineStyle::kDashedId, nullptr, 1.0f, 1},
      {"dashed kept", 9.0f, 1, 0, nullptr, 1.0f, 1},
      {"solid takes the edit", 1.0f, 1, CDlgChooseLineStyle::kSolidId, "12.5", 12.5f, 0},
      {"width limited to 50", 2.0f, 0, 0, "80", 50.0f, 0},
      {"width at least 1", 2.0f, 0, 0, "0.2", 1.0f, 0},
  };
  for (const Case& c : cases) {
    CDlgChooseLineStyle dialog(c.width, c.style, RGB(9, 9, 9));
    driver.Push([&](ModalContext& box) {
      if (c.pressStyle) box.SetCheck(c.pressStyle, 1);
      if (c.typed) {
        EXPECT_TRUE(box.SetText(CDlgChooseLineStyle::kWidthId, c.typed)) << c.name;
      }
      box.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
    EXPECT_FLOAT_EQ(dialog.width, c.resultWidth) << c.name;
    EXPECT_EQ(dialog.style, c.resultStyle) << c.name;
    EXPECT_EQ(dialog.colour, RGB(9, 9, 9)) << c.name;
  }
}

TEST_F(StyleDialogs, DashedDisablesTheWidthAndSolidEnablesIt) {
  CDlgChooseLineStyle dialog(3.0f, 0, RGB(0, 0, 0));
  driver.Push([](ModalContext& box) {
    EXPECT_TRUE(box.IsEnabled(CDlgChooseLineStyle::kWidthId));
    box.SetCheck(CDlgChooseLineStyle::kDashedId, 1);
    EXPECT_FALSE(box.IsEnabled(CDlgChooseLineStyle::kWidthId));
    EXPECT_FALSE(box.IsEnabled(CDlgChooseLineStyle::kWidthLabelId));
    box.SetCheck(CDlgChooseLineStyle::kSolidId, 1);
    EXPECT_TRUE(box.IsEnabled(CDlgChooseLineStyle::kWidthId));
    EXPECT_TRUE(box.IsEnabled(CDlgChooseLineStyle::kWidthLabelId));
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.style, 0);
  EXPECT_FLOAT_EQ(dialog.width, 3.0f);
}

TEST_F(StyleDialogs, PointDiameterWithinTheSupportedSizes) {
  int low = 0, high = 0;
  uvo::guPointSizeRange(&low, &high);
  const struct {
    int size;
    const char* typed;
    int result;
  } cases[] = {
      {4, nullptr, 4}, {4, "11", 11}, {4, "100000", high}, {4, "-5", low}, {0, nullptr, low}};
  for (const auto& c : cases) {
    CDlgChoosePointRadius dialog(c.size, RGB(5, 6, 7));
    std::string caption;
    driver.Push([&](ModalContext& box) {
      caption = box.Caption();
      if (c.typed) box.SetText(CDlgChoosePointRadius::kSizeId, c.typed);
      box.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Point Attributes");
    EXPECT_EQ(dialog.pointSize, c.result) << c.size << " " << (c.typed ? c.typed : "");
    EXPECT_EQ(dialog.colour, RGB(5, 6, 7));
  }
  CDlgChoosePointRadius cancelled(6, RGB(1, 1, 1));
  driver.Push([](ModalContext& box) {
    box.SetText(CDlgChoosePointRadius::kSizeId, "20");
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.pointSize, 6);
}

}  // namespace
