#include "widgets/ui/StyleButtons.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "widgets/ui/ColorButton.h"
#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using qt::delegates::ArcStyleButton;
using qt::delegates::FontButton;
using qt::delegates::PointSymbolButton;
using uvo::widgets::testing::ModalAnswer;

class StyleButtonsTest : public uvo::widgets::testing::WidgetsTest {};

// Widget fonts carry resolution flags of their own; what is drawn is the same.
::testing::AssertionResult SameFont(const QFont& a, const QFont& b) {
  if (a.family() == b.family() && a.pointSize() == b.pointSize() && a.bold() == b.bold())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << a.toString().toStdString() << " vs " << b.toString().toStdString();
}

QImage Picture(const QAbstractButton& button, QSize size) {
  return button.icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(StyleButtonsTest, LineButtonDrawsItsStyleAcrossTheMiddle) {
  // Solid covers the middle row; dotted and dashed leave gaps in it.
  const struct {
    int style;
    bool gaps;
  } cases[] = {{0, false}, {1, true}, {2, true}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ArcStyleButton button(QColor(200, 0, 0), 1, c.style);
    EXPECT_EQ(button.iconSize(), QSize(32, 32));
    const QImage image = Picture(button, QSize(50, 5));
    ASSERT_EQ(image.size(), QSize(50, 5));
    int drawn = 0;
    for (int x = 0; x < 50; ++x) drawn += image.pixelColor(x, 2).alpha() > 0 ? 1 : 0;
    EXPECT_EQ(drawn < 50, c.gaps) << drawn;
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(image.pixelColor(1, 0).alpha(), 0) << "clear away from the line";
  }
}

TEST_F(StyleButtonsTest, DottedAndDashedDiffer) {
  ArcStyleButton dashed(Qt::black, 1, 1);
  ArcStyleButton dotted(Qt::black, 1, 2);
  EXPECT_NE(Picture(dashed, QSize(50, 5)), Picture(dotted, QSize(50, 5)));
}

TEST_F(StyleButtonsTest, LineButtonTakesAnAcceptedDialogOnly) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    ArcStyleButton button(QColor(0, 0, 200), 2, 1);
    QSignalSpy changed(&button, &ArcStyleButton::Changed);
    QWidget* parent = nullptr;
    ModalAnswer<QDlgLineAtts> answer([&](QDlgLineAtts& dialog) {
      parent = dialog.parentWidget();
      EXPECT_EQ(dialog.GetWidth(), 2);
      EXPECT_EQ(dialog.GetStyle(), 1);
      dialog.m_edtWidth->setText("6");
      dialog.m_rbtSolid->setChecked(true);
      QTest::mouseClick(
          dialog.buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
          Qt::LeftButton);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(parent, &button);
    EXPECT_EQ(changed.count(), ok ? 1 : 0);
    EXPECT_EQ(button.GetWidth(), ok ? 6 : 2);
    EXPECT_EQ(button.GetStyle(), ok ? 0 : 1);
    EXPECT_EQ(button.GetColor(), QColor(0, 0, 200));
  }
}

TEST_F(StyleButtonsTest, FontButtonShowsSampleTextInFontAndColour) {
  QFont font(QStringLiteral("Sans"), 15);
  font.setBold(true);
  FontButton button(font, QColor(10, 120, 30));
  EXPECT_EQ(button.text(), "AaBb");
  EXPECT_TRUE(SameFont(button.font(), font));
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    EXPECT_EQ(button.palette().color(group, QPalette::ButtonText), QColor(10, 120, 30)) << group;
}

TEST_F(StyleButtonsTest, FontButtonTakesTheFontOfAnAcceptedDialog) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    const QFont start(QStringLiteral("Sans"), 9);
    FontButton button(start, Qt::black);
    QSignalSpy changed(&button, &FontButton::Changed);
    QFont chosen(QStringLiteral("Serif"), 21);
    ModalAnswer<QFontDialog> answer([&](QFontDialog& dialog) {
      EXPECT_EQ(dialog.currentFont().pointSize(), 9);
      dialog.setCurrentFont(chosen);
      chosen = dialog.currentFont();  // as the dialog resolves it
      ok ? dialog.accept() : dialog.reject();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(changed.count(), ok ? 1 : 0);
    EXPECT_TRUE(SameFont(button.GetFont(), ok ? chosen : start));
    EXPECT_TRUE(SameFont(button.font(), button.GetFont()));
  }
}

TEST_F(StyleButtonsTest, SymbolButtonDrawsOnlyWhenAsked) {
  PointSymbolButton button(QColor(0, 150, 0), 6, 0);
  EXPECT_TRUE(button.icon().isNull());
  button.UpdateIcon();
  EXPECT_EQ(button.iconSize(), QSize(32, 32));
  EXPECT_EQ(Picture(button, QSize(8, 8)).pixelColor(0, 0), QColor(0, 150, 0));
}

TEST_F(StyleButtonsTest, SymbolButtonTakesAnAcceptedDialogAndZeroForNoSymbol) {
  const struct {
    const char* name;
    int startSymbol;
    int pick;  // -1: pick nothing
    bool ok;
    int symbol, size, changes;
  } cases[] = {{"picked", 2, 7, true, 7, 9, 1},
               {"none selected", 10, -1, true, 0, 9, 1},
               {"cancelled", 2, 7, false, 2, 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointSymbolButton button(QColor(0, 150, 0), 5, c.startSymbol);
    QSignalSpy changed(&button, &PointSymbolButton::Changed);
    ModalAnswer<qt::delegates::QDlgSymbolAtts> answer([&](qt::delegates::QDlgSymbolAtts& dialog) {
      dialog.m_spinSize->setValue(9);
      if (c.pick >= 0) QTest::mouseClick(dialog.m_symbols->Group()->button(c.pick), Qt::LeftButton);
      QTest::mouseClick(
          dialog.m_btnOk->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
          Qt::LeftButton);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(changed.count(), c.changes);
    EXPECT_EQ(button.GetSymbol(), c.symbol);
    EXPECT_EQ(button.GetSize(), c.size);
    EXPECT_EQ(button.icon().isNull(), !c.ok) << "redrawn after an accepted dialog";
  }
}

TEST_F(StyleButtonsTest, TextureButtonStartsBlankAndDrawsWhenSet) {
  TextureColorButton button;
  EXPECT_FALSE(button.GetColor().isValid());
  EXPECT_EQ(button.GetTexture(), 0);
  EXPECT_TRUE(button.icon().isNull());
  button.SetColor(QColor(0, 0, 250));
  EXPECT_EQ(Picture(button, QSize(32, 32)).pixelColor(4, 4), QColor(0, 0, 250)) << "solid";
  button.SetTexture(2);
  EXPECT_EQ(Picture(button, QSize(32, 32)).pixelColor(4, 4).alpha(), 0) << "grid cell inside";
}

TEST_F(StyleButtonsTest, TextureButtonOpensTheChooserWithItsValues) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    TextureColorButton button;
    button.SetColor(QColor(100, 0, 0));
    button.SetTexture(3);
    QSignalSpy changed(&button, &TextureColorButton::Changed);
    ModalAnswer<QDlgTextureChooser> answer([&](QDlgTextureChooser& dialog) {
      EXPECT_EQ(dialog.GetColor(), QColor(100, 0, 0));
      EXPECT_EQ(dialog.GetTexture(), 3);
      dialog.m_colorButton->SetColor(QColor(0, 100, 0));
      QTest::mouseClick(dialog.m_texture->Group()->button(11), Qt::LeftButton);
      QTest::mouseClick(ok ? dialog.okButton : dialog.cancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(changed.count(), ok ? 1 : 0);
    EXPECT_EQ(button.GetTexture(), ok ? 11 : 3);
    EXPECT_EQ(button.GetColor(), ok ? QColor(0, 100, 0) : QColor(100, 0, 0));
  }
}

TEST_F(StyleButtonsTest, TextureButtonKeepsATextureThePanelDoesNotOffer) {
  TextureColorButton button;
  button.SetTexture(23);
  ModalAnswer<QDlgTextureChooser> answer([](QDlgTextureChooser& dialog) { dialog.accept(); });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(answer.Answered(), 1);
  EXPECT_EQ(button.GetTexture(), 23);
}

}  // namespace
