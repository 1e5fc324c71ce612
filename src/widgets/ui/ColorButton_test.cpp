#include "widgets/ui/ColorButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using uvo::ColorButton;
using uvo::ColorPopout;
using uvo::widgets::testing::ModalAnswer;

class ColorButtonTest : public uvo::widgets::testing::WidgetsTest {
 protected:
  // The pop-out that is open now, if any.
  static ColorPopout* OpenPopout() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* popout = qobject_cast<ColorPopout*>(widget);
      if (popout && popout->isVisible()) return popout;
    }
    return nullptr;
  }
};

struct GridColorCase {
  int id, red, green, blue;
};

TEST_F(ColorButtonTest, PopoutOffersTheFixedColoursRowByRow) {
  const GridColorCase cases[] = {
      {0, 0, 0, 0},     {1, 170, 0, 0},     {2, 0, 85, 0},       {7, 170, 255, 0},
      {8, 0, 0, 127},   {17, 170, 0, 255},  {24, 85, 0, 0},      {25, 255, 0, 0},
      {40, 85, 0, 255}, {46, 85, 255, 255}, {47, 255, 255, 255},
  };
  ColorPopout popout(0, 0);
  for (const GridColorCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(popout.ColorAt(c.id), QColor(c.red, c.green, c.blue));
    EXPECT_EQ(ColorPopout::GridColors()[static_cast<std::size_t>(c.id)], popout.ColorAt(c.id));
    ASSERT_NE(popout.CellAt(c.id), nullptr);
    EXPECT_EQ(popout.CellAt(c.id)->size(), QSize(15, 15));
  }
  EXPECT_FALSE(popout.ColorAt(48).isValid());
  EXPECT_EQ(popout.CellAt(-1), nullptr);
  EXPECT_EQ(popout.MoreColorsButton()->text(), "More Colors...");
  EXPECT_TRUE(popout.windowFlags() & Qt::Popup);
}

TEST_F(ColorButtonTest, CellClickEmitsItsColour) {
  ColorPopout popout(0, 0);
  QSignalSpy changed(&popout, &ColorPopout::ColorChanged);
  QTest::mouseClick(popout.CellAt(13), Qt::LeftButton);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).value<QColor>(), QColor(170, 170, 127));
}

TEST_F(ColorButtonTest, SetColorAlwaysReportsAndDrawsTheSwatch) {
  ColorButton button;
  EXPECT_FALSE(button.GetColor().isValid()) << "a colour never set is invalid";
  EXPECT_TRUE(button.SwatchButton()->icon().isNull()) << "and shows no swatch";
  QSignalSpy changed(&button, &ColorButton::ColorChanged);
  button.SetColor(QColor(10, 20, 30));
  button.SetColor(QColor(10, 20, 30));
  EXPECT_EQ(changed.count(), 2) << "the same colour is reported too";
  EXPECT_EQ(button.GetColor(), QColor(10, 20, 30));
  const QIcon icon = button.SwatchButton()->icon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(10, 20, 30));
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage().pixelColor(8, 8).alpha(), 0);
}

TEST_F(ColorButtonTest, SwatchIsOpaqueWhateverTheColoursAlpha) {
  const QIcon icon = uvo::MakeColorSwatchIcon(QColor(200, 0, 0, 40));
  const QColor pixel = icon.pixmap(16, 16, QIcon::Active).toImage().pixelColor(0, 15);
  EXPECT_EQ(pixel, QColor(200, 0, 0));
}

TEST_F(ColorButtonTest, FormHasTheSwatchAndArrowButtons) {
  ColorButton button;
  EXPECT_EQ(button.objectName(), "QWidgetColorButton");
  EXPECT_EQ(button.SwatchButton()->objectName(), "m_btnColor");
  EXPECT_EQ(button.ArrowButton()->objectName(), "m_btnArrow");
  EXPECT_EQ(button.ArrowButton()->size(), QSize(15, 23));
  EXPECT_EQ(button.ArrowButton()->arrowType(), Qt::DownArrow);
  EXPECT_EQ(button.SwatchButton()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(button.contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(ColorButtonTest, PickingAGridColourReportsOnceAndClosesThePopout) {
  ColorButton button;
  button.SetColor(Qt::white);
  button.show();
  QSignalSpy changed(&button, &ColorButton::ColorChanged);
  QSignalSpy pushed(&button, &ColorButton::ColorPushed);
  QTest::mouseClick(button.ArrowButton(), Qt::LeftButton);
  EXPECT_EQ(pushed.count(), 1);
  ColorPopout* popout = OpenPopout();
  ASSERT_NE(popout, nullptr);
  const QPoint corner = button.ArrowButton()->pos() + QPoint(0, button.ArrowButton()->height());
  EXPECT_EQ(popout->pos(), button.mapToGlobal(corner)) << "below the arrow button";
  QTest::mouseClick(popout->CellAt(9), Qt::LeftButton);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(button.GetColor(), QColor(170, 0, 127));
  EXPECT_EQ(OpenPopout(), nullptr);
  button.close();
}

TEST_F(ColorButtonTest, RightClickOpensThePopoutAtTheMouse) {
  ColorButton button;
  button.show();
  QSignalSpy pushed(&button, &ColorButton::ColorPushed);
  // On the swatch, which leaves context menus to the colour button.
  const QPoint at(6, 4);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, button.SwatchButton()->mapToGlobal(at));
  QApplication::sendEvent(button.SwatchButton(), &event);
  ColorPopout* popout = OpenPopout();
  ASSERT_NE(popout, nullptr);
  EXPECT_EQ(popout->pos(), button.SwatchButton()->mapToGlobal(at));
  EXPECT_EQ(pushed.count(), 0);
  popout->close();
  button.close();
}

TEST_F(ColorButtonTest, ColourDialogPickOrCancel) {
  struct Case {
    const char* name;
    bool accept;
    QColor expected;
    int changes;
  };
  const Case cases[] = {{"accepted", true, QColor(1, 2, 3), 1},
                        {"cancelled", false, QColor(90, 90, 90), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorButton button;
    button.SetColor(QColor(90, 90, 90));
    QSignalSpy changed(&button, &ColorButton::ColorChanged);
    QSignalSpy pushed(&button, &ColorButton::ColorPushed);
    QColor offered;
    ModalAnswer<QColorDialog> answer([&](QColorDialog& dialog) {
      offered = dialog.currentColor();
      dialog.setCurrentColor(QColor(1, 2, 3));
      c.accept ? dialog.accept() : dialog.reject();
    });
    QTest::mouseClick(button.SwatchButton(), Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(offered, QColor(90, 90, 90));
    EXPECT_EQ(pushed.count(), 1);
    EXPECT_EQ(changed.count(), c.changes);
    EXPECT_EQ(button.GetColor(), c.expected);
  }
}

TEST_F(ColorButtonTest, MoreColorsOpensTheColourDialogFromTheButton) {
  ColorButton button;
  button.SetColor(Qt::black);
  button.show();
  QTest::mouseClick(button.ArrowButton(), Qt::LeftButton);
  ColorPopout* popout = OpenPopout();
  ASSERT_NE(popout, nullptr);
  QSignalSpy pushed(&button, &ColorButton::ColorPushed);
  QWidget* dialogParent = nullptr;
  ModalAnswer<QColorDialog> answer([&](QColorDialog& dialog) {
    dialogParent = dialog.parentWidget();
    dialog.setCurrentColor(QColor(0, 128, 64));
    dialog.accept();
  });
  QTest::mouseClick(popout->MoreColorsButton(), Qt::LeftButton);
  EXPECT_EQ(answer.Answered(), 1);
  EXPECT_EQ(pushed.count(), 1);
  EXPECT_EQ(dialogParent, &button);
  EXPECT_EQ(button.GetColor(), QColor(0, 128, 64));
  if (ColorPopout* still = OpenPopout()) still->close();
  button.close();
}

}  // namespace
