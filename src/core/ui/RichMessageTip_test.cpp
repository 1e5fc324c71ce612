#include "core/ui/RichMessageTip.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/afx/ModalDriverTestApp.h"
#include "platform/tooltip/CPPToolTip.h"

namespace {

using uvo::CPPToolTip;

class RichMessageTipTest : public ::testing::Test {
 protected:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};

TEST(RichMessageText, TitleInBoldLargeTypeOnlyWhenGiven) {
  EXPECT_EQ(gnRichMessageText("Invalid Data", "The value must be positive."),
            "<b><big>Invalid Data</big></b><br><br><body>The value must be positive.</body>");
  EXPECT_EQ(gnRichMessageText("", "a < b"), "<body>a < b</body>");
}

TEST_F(RichMessageTipTest, FirstCallMakesAndConfiguresTheTipLaterCallsReuseIt) {
  uvo::RichMessageTip holder(nullptr);
  EXPECT_EQ(holder.Tip(), nullptr);
  EXPECT_EQ(gnShowRichMessage(holder, POINT{100, 120}, "Missing Data", "Enter a name.", 0), 0);
  CPPToolTip* tip = holder.Tip();
  ASSERT_NE(tip, nullptr);
  const CPPToolTip::Settings& s = tip->GetSettings();
  EXPECT_EQ(s.effect, 8);
  EXPECT_EQ(s.granularity, 5);
  EXPECT_EQ(s.colourBegin, RGB(230, 245, 255));
  EXPECT_EQ(s.colourMid, RGB(210, 235, 255));
  EXPECT_EQ(s.colourEnd, RGB(160, 180, 253));
  EXPECT_EQ(s.borderColour, RGB(0, 0, 0));
  EXPECT_EQ(s.borderWidth, 1);
  EXPECT_EQ(s.borderHeight, 1);
  EXPECT_EQ(s.transparency, 10);
  EXPECT_TRUE(tip->IsVisible());
  EXPECT_EQ(tip->Window()->pos(), QPoint(100, 120));
  EXPECT_EQ(tip->GetText(), "<b><big>Missing Data</big></b><br><br><body>Enter a name.</body>");

  gnShowRichMessage(holder, POINT{10, 20}, "", "Second.", 3);
  EXPECT_EQ(holder.Tip(), tip);
  EXPECT_EQ(tip->Window()->pos(), QPoint(10, 20));
  EXPECT_EQ(tip->GetText(), "<body>Second.</body>");
  EXPECT_EQ(tip->GetSettings().transparency, 10);
}

struct IconCase {
  const char* name;
  int type;
  CPPToolTip::Icon icon;
};

void PrintTo(const IconCase& row, std::ostream* os) { *os << row.name; }

class RichMessageIcons : public RichMessageTipTest,
                         public ::testing::WithParamInterface<IconCase> {};

TEST_P(RichMessageIcons, FollowTheType) {
  uvo::RichMessageTip holder(nullptr);
  gnShowRichMessage(holder, POINT{0, 0}, "t", "m", GetParam().type);
  EXPECT_EQ(holder.Tip()->GetIcon(), GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(Types, RichMessageIcons,
                         ::testing::Values(IconCase{"Error", 0, CPPToolTip::Icon::Hand},
                                           IconCase{"Question", 1, CPPToolTip::Icon::Question},
                                           IconCase{"Warning", 2, CPPToolTip::Icon::Exclamation},
                                           IconCase{"Information", 3, CPPToolTip::Icon::Asterisk},
                                           IconCase{"Other", 7, CPPToolTip::Icon::Application}),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                           return info.param.name;
                         });

}  // namespace
