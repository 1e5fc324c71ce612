#include "platform/tooltip/CPPToolTip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "platform/afx/ModalDriverTestApp.h"

namespace uvo {
namespace {

class CPPToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};

TEST_F(CPPToolTipTest, NothingIsShownBeforeCreate) {
  CPPToolTip tip;
  EXPECT_FALSE(tip.IsCreated());
  tip.ShowHelpTooltip(POINT{10, 10}, "text", CPPToolTip::Icon::Hand);
  EXPECT_FALSE(tip.IsVisible());
  EXPECT_EQ(tip.Window(), nullptr);
}

TEST_F(CPPToolTipTest, ShowsTheHtmlAtThePointAndReplacesTheTipShownBefore) {
  CPPToolTip tip;
  ASSERT_TRUE(tip.Create(nullptr));
  tip.ShowHelpTooltip(POINT{40, 60},
                      "<b><big>Invalid Data</big></b><br><br><body>5\xB0 is too small</body>",
                      CPPToolTip::Icon::Hand);
  ASSERT_TRUE(tip.IsVisible());
  QWidget* window = tip.Window();
  EXPECT_EQ(window->pos(), QPoint(40, 60));
  const auto labels = window->findChildren<QLabel*>();
  bool found = false;
  for (const QLabel* label : labels) {
    if (label->textFormat() != Qt::RichText) continue;
    found = true;
    EXPECT_EQ(label->text(),
              QString::fromUtf8(
                  "<b><big>Invalid Data</big></b><br><br><body>5\u00B0 is too small</body>"));
  }
  EXPECT_TRUE(found);

  tip.ShowHelpTooltip(POINT{50, 70}, "<body>second</body>", CPPToolTip::Icon::Asterisk);
  EXPECT_EQ(tip.Window(), window);  // one window per tip object
  EXPECT_EQ(window->pos(), QPoint(50, 70));
  EXPECT_EQ(tip.GetText(), "<body>second</body>");
  EXPECT_EQ(tip.GetIcon(), CPPToolTip::Icon::Asterisk);
}

TEST_F(CPPToolTipTest, TheUsersNextKeyOrClickHidesTheTip) {
  CPPToolTip tip;
  ASSERT_TRUE(tip.Create(nullptr));
  QWidget other;
  tip.ShowHelpTooltip(POINT{0, 0}, "<body>a</body>", CPPToolTip::Icon::Question);
  ASSERT_TRUE(tip.IsVisible());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(&other, &key);
  EXPECT_FALSE(tip.IsVisible());

  tip.ShowHelpTooltip(POINT{0, 0}, "<body>a</body>", CPPToolTip::Icon::Question);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&other, &press);
  EXPECT_FALSE(tip.IsVisible());
}

// The shaded background runs from the begin colour at the top through the
// middle colour to the end colour at the bottom, inside the border.
TEST_F(CPPToolTipTest, PaintsTheShadeTheBorderAndTheTransparency) {
  CPPToolTip tip;
  ASSERT_TRUE(tip.Create(nullptr));
  tip.SetEffectBk(CPPToolTip::kEffectShadeVertical, 5);
  tip.SetColorBk(RGB(230, 245, 255), RGB(210, 235, 255), RGB(160, 180, 253));
  tip.SetBorder(RGB(0, 0, 0), 1, 1);
  tip.SetTransparency(10);
  tip.ShowHelpTooltip(POINT{0, 0}, "<body>line one<br>line two<br>line three<br>line four</body>",
                      CPPToolTip::Icon::None);
  QWidget* window = tip.Window();
  EXPECT_NEAR(window->windowOpacity(), 0.9, 0.005);  // kept in 8 bits
  const QImage image = window->grab().toImage();
  const int w = image.width();
  const int h = image.height();
  ASSERT_GT(h, 20);
  EXPECT_EQ(image.pixelColor(0, h / 2), QColor(0, 0, 0));      // border, left
  EXPECT_EQ(image.pixelColor(w / 2, 0), QColor(0, 0, 0));      // border, top
  EXPECT_EQ(image.pixelColor(w - 1, h - 1), QColor(0, 0, 0));  // border, bottom right
  EXPECT_EQ(image.pixelColor(1, 1), QColor(230, 245, 255));    // the first band is the begin colour
  // Bands of five rows share one colour.
  EXPECT_EQ(image.pixelColor(1, 1), image.pixelColor(1, 4));
  const QColor bottom = image.pixelColor(1, h - 2);
  EXPECT_NEAR(bottom.red(), 160, 8);
  EXPECT_NEAR(bottom.green(), 180, 8);
  const QColor middle = image.pixelColor(1, h / 2);
  EXPECT_NEAR(middle.red(), 210, 8);
  EXPECT_NEAR(middle.green(), 235, 8);
}

TEST_F(CPPToolTipTest, SettingsDefaultToAPlainTipAndTransparencyIsCapped) {
  CPPToolTip tip;
  EXPECT_EQ(tip.GetSettings().effect, CPPToolTip::kEffectSolid);
  EXPECT_EQ(tip.GetSettings().transparency, 0);
  tip.SetTransparency(150);
  EXPECT_EQ(tip.GetSettings().transparency, 100);
}

}  // namespace
}  // namespace uvo
