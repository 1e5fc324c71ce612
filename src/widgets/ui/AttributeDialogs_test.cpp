#include "widgets/ui/AttributeDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImage>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QValidator>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/help/HelpHandler.h"
#include "widgets/ui/ColorButton.h"
#include "widgets/ui/Services.h"
#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using uvo::widgets::testing::ModalAnswer;

class AttributeDialogsTest : public uvo::widgets::testing::WidgetsTest {};

QImage IconImage(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
  return icon.pixmap(size, size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int CountPixels(const QImage& image, const QColor& color) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == color ? 1 : 0;
  return count;
}

int CountTransparent(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).alpha() == 0 ? 1 : 0;
  return count;
}

// ---------------------------------------------------------------------------
// Textures and symbols

TEST_F(AttributeDialogsTest, TextureListHoldsNoneThenDistinctPatternsThenAnEmptyOne) {
  const TextureList list = MakeTextureList();
  ASSERT_EQ(list.size(), static_cast<std::size_t>(kTextureCount));
  EXPECT_EQ(list[0], nullptr);
  std::set<std::string> seen;
  for (std::size_t i = 1; i < list.size(); ++i) {
    ASSERT_NE(list[i], nullptr) << i;
    const std::string bits(reinterpret_cast<const char*>(list[i]), kTextureBytes);
    const bool empty = bits.find_first_not_of('\0') == std::string::npos;
    EXPECT_EQ(empty, i == 23) << "pattern " << i;
    EXPECT_TRUE(seen.insert(bits).second) << "pattern " << i << " repeats another";
  }
  EXPECT_EQ(MakeTextureList()[5], list[5]) << "the patterns are fixed data";
}

TEST_F(AttributeDialogsTest, TextureIconIsSolidOutsideTheListOrForNone) {
  const TextureList list = MakeTextureList();
  const QColor color(200, 40, 10);
  for (const int index : {0, -1, 24, 1000}) {
    SCOPED_TRACE(index);
    const QImage image = IconImage(MakeTextureIcon(list, index, color), 32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(CountPixels(image, color), 32 * 32);
  }
}

TEST_F(AttributeDialogsTest, TextureIconDrawsSetBitsInTheColourOnClear) {
  const TextureList list = MakeTextureList();
  const QColor color(0, 90, 200);
  // Pattern 2 is a grid of 8-pixel cells; 23 has no bit set.
  const QImage grid = IconImage(MakeTextureIcon(list, 2, color), 32);
  EXPECT_EQ(grid.pixelColor(0, 0), color);
  EXPECT_EQ(grid.pixelColor(8, 3), color);
  EXPECT_EQ(grid.pixelColor(3, 3).alpha(), 0);
  EXPECT_EQ(CountPixels(grid, color) + CountTransparent(grid), 32 * 32);
  const QImage empty = IconImage(MakeTextureIcon(list, 23, color), 32);
  EXPECT_EQ(CountTransparent(empty), 32 * 32);
  const QImage disabled = IconImage(MakeTextureIcon(list, 2, color), 32, QIcon::Disabled);
  EXPECT_EQ(disabled.pixelColor(0, 0), color) << "every mode shows the texture";
}

TEST_F(AttributeDialogsTest, DefaultSymbolPatternsPairFilledAndHollowShapes) {
  auto& patterns = uvo::widgets::DefaultPointSymbolPatterns();
  for (int symbol = 0; symbol <= 10; ++symbol) {
    SCOPED_TRACE(symbol);
    const std::vector<unsigned char> cells = patterns.Pattern(symbol);
    const std::size_t n = symbol == 10 ? 16 : 8;
    ASSERT_EQ(cells.size(), n * n);
    EXPECT_NE(std::count(cells.begin(), cells.end(), 1), 0) << "every symbol has an outline";
    for (const unsigned char cell : cells) EXPECT_LE(cell, 2);
  }
  for (const int filled : {0, 2, 4, 6}) {
    EXPECT_EQ(patterns.Pattern(filled), patterns.Pattern(filled + 1)) << filled;
    const auto cells = patterns.Pattern(filled);
    EXPECT_NE(std::count(cells.begin(), cells.end(), 2), 0)
        << "shape " << filled << " has an inside";
  }
  EXPECT_NE(patterns.Pattern(0), patterns.Pattern(2));
  EXPECT_NE(patterns.Pattern(8), patterns.Pattern(9));
}

// A pattern source with an outline ring and an interior, to see how each
// symbol number colours them.
class RingPatterns : public uvo::widgets::PointSymbolPatterns {
 public:
  std::vector<unsigned char> Pattern(int symbol) override {
    const int n = symbol == 10 ? 16 : 8;
    std::vector<unsigned char> cells(static_cast<std::size_t>(n * n), 2);
    for (int i = 0; i < n; ++i) {
      cells[static_cast<std::size_t>(i)] = 1;
      cells[static_cast<std::size_t>((n - 1) * n + i)] = 1;
      cells[static_cast<std::size_t>(i * n)] = 1;
      cells[static_cast<std::size_t>(i * n + n - 1)] = 1;
    }
    cells[0] = 0;  // one background cell
    return cells;
  }
};

TEST_F(AttributeDialogsTest, SymbolIconColoursOutlineAndFilledInteriors) {
  RingPatterns ring;
  kyr::ScopedService<uvo::widgets::Services, uvo::widgets::PointSymbolPatterns> guard(
      &uvo::widgets::Services::symbolPatterns, ring);
  QColor color(30, 160, 60);
  if (color == SymbolIconBackground()) color = QColor(31, 160, 60);
  struct Case {
    int symbol;
    int size;
    bool interiorDrawn;
  };
  const Case cases[] = {{0, 8, true},  {1, 8, false}, {2, 8, true}, {3, 8, false}, {5, 8, false},
                        {7, 8, false}, {8, 8, true},  {9, 8, true}, {10, 16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    const QIcon icon = MakeSymbolIcon(c.symbol, color);
    const QImage image =
        icon.pixmap(c.size, c.size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(c.size, c.size));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "background is clear";
    EXPECT_EQ(image.pixelColor(c.size - 1, 0), color) << "outline";
    const QColor inside = image.pixelColor(c.size / 2, c.size / 2);
    if (c.interiorDrawn) {
      EXPECT_EQ(inside, color);
    } else {
      EXPECT_EQ(inside.alpha(), 0);
    }
  }
}

TEST_F(AttributeDialogsTest, SymbolInTheBackgroundColourIsFullyTransparent) {
  const QColor background = SymbolIconBackground();
  for (const int symbol : {0, 6, 10}) {
    const int n = symbol == 10 ? 16 : 8;
    const QImage image = MakeSymbolIcon(symbol, background).pixmap(n, n).toImage();
    EXPECT_EQ(CountTransparent(image.convertToFormat(QImage::Format_ARGB32)), n * n) << symbol;
  }
}

// ---------------------------------------------------------------------------
// Button panels

TEST_F(AttributeDialogsTest, ButtonEnumIsOneIntegerValue) {
  uvo::QWidgetTextureStyles panel;
  EXPECT_STREQ(panel.metaObject()->userProperty().name(), "value");
  EXPECT_EQ(panel.value(), -1) << "nothing checked at first";
  panel.setValue(4);
  EXPECT_EQ(panel.value(), 4);
  panel.setValue(23);
  EXPECT_EQ(panel.value(), 4) << "an id without a button changes nothing";
  panel.setProperty("value", 7);
  EXPECT_EQ(panel.value(), 7);
  QSignalSpy changed(&panel, &uvo::ButtonEnum::SelectionChanged);
  QTest::mouseClick(panel.Group()->button(12), Qt::LeftButton);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(panel.value(), 12);
}

TEST_F(AttributeDialogsTest, TexturePanelOffersTwentyThreeTexturesFiveARow) {
  uvo::QWidgetTextureStyles panel;
  const QList<QAbstractButton*> buttons = panel.Group()->buttons();
  ASSERT_EQ(buttons.size(), 23);
  EXPECT_TRUE(panel.Group()->exclusive());
  auto* grid = qobject_cast<QGridLayout*>(panel.layout());
  ASSERT_NE(grid, nullptr);
  for (const int id : {0, 4, 5, 22}) {
    QAbstractButton* button = panel.Group()->button(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->isCheckable());
    EXPECT_EQ(button->iconSize(), QSize(32, 32));
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(button), &row, &column, &rows, &columns);
    EXPECT_EQ(row, id / 5) << id;
    EXPECT_EQ(column, id % 5) << id;
  }
}

TEST_F(AttributeDialogsTest, SymbolPanelRefillsTenUncheckedSymbols) {
  uvo::PointSymbolIconFiller panel;
  EXPECT_TRUE(panel.Group()->buttons().isEmpty());
  panel.FillIcons(Qt::red);
  panel.setValue(3);
  QPointer<QAbstractButton> old = panel.Group()->button(3);
  panel.FillIcons(Qt::blue);
  EXPECT_TRUE(old.isNull()) << "the old buttons are discarded";
  ASSERT_EQ(panel.Group()->buttons().size(), 10);
  EXPECT_EQ(panel.value(), -1) << "no symbol checked after a refill";
  EXPECT_EQ(panel.Group()->button(10), nullptr) << "symbol 10 is not offered";
  const QImage square = panel.Group()->button(0)->icon().pixmap(8, 8).toImage();
  EXPECT_EQ(square.pixelColor(0, 0), QColor(Qt::blue));
}

// ---------------------------------------------------------------------------
// Line attributes

class CountingSnapPreview : public uvo::widgets::SnapPreviewInvalidator {
 public:
  void MarkSnapPreviewOutOfDate() override { ++marks; }
  int marks = 0;
};

TEST_F(AttributeDialogsTest, LineDialogChecksDashedForEveryNonZeroStyle) {
  const struct {
    int style;
    bool dashed;
    int result;
  } cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {-3, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    QDlgLineAtts dialog(Qt::red, 3, c.style);
    EXPECT_EQ(dialog.m_rbtDashed->isChecked(), c.dashed);
    EXPECT_EQ(dialog.m_rbtSolid->isChecked(), !c.dashed);
    EXPECT_EQ(dialog.GetStyle(), c.result);
  }
}

TEST_F(AttributeDialogsTest, LineDialogFormAndColourIcon) {
  QDlgLineAtts dialog(QColor(0, 0, 255), 4, 0);
  EXPECT_EQ(dialog.objectName(), "QDlgLineAtts");
  EXPECT_EQ(dialog.windowTitle(), "Line Attributes");
  EXPECT_EQ(dialog.m_labWidth->text(), "Width:");
  EXPECT_EQ(dialog.m_labLineColor->text(), "Line color:");
  EXPECT_EQ(dialog.m_edtWidth->text(), "4");
  EXPECT_EQ(dialog.GetWidth(), 4);
  EXPECT_EQ(dialog.GetColor(), QColor(0, 0, 255));
  const QIcon icon = dialog.m_btnColor->icon();
  EXPECT_EQ(icon.pixmap(16, 16).toImage().pixelColor(5, 5), QColor(0, 0, 255));
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage().pixelColor(5, 5).alpha(), 0);
}

TEST_F(AttributeDialogsTest, LineWidthFieldTakesOnlyPositiveIntegers) {
  const struct {
    const char* text;
    bool acceptable;
    int width;
  } cases[] = {{"7", true, 7},    {"2147483647", true, 2147483647},
               {"0", false, 0},   {"-5", false, -5},
               {"abc", false, 0}, {"", false, 0},
               {"2.5", false, 0}};
  QDlgLineAtts dialog(Qt::black, 1, 0);
  const QValidator* validator = dialog.m_edtWidth->validator();
  ASSERT_NE(validator, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QString text = QString::fromLatin1(c.text);
    int pos = 0;
    EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.acceptable);
    // Set directly, as a program would; the dialog still reads only integers.
    dialog.m_edtWidth->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(dialog.GetWidth(), c.width);
  }
}

TEST_F(AttributeDialogsTest, LineColourButtonKeepsOrTakesTheColourAndMarksTheSnapPreview) {
  const struct {
    const char* name;
    bool accept;
    QColor expected;
  } cases[] = {{"accepted", true, QColor(9, 99, 199)}, {"cancelled", false, QColor(50, 50, 50)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingSnapPreview preview;
    kyr::ScopedService<uvo::widgets::Services, uvo::widgets::SnapPreviewInvalidator> guard(
        &uvo::widgets::Services::snapPreview, preview);
    QDlgLineAtts dialog(QColor(50, 50, 50), 2, 0);
    ModalAnswer<QColorDialog> answer([&](QColorDialog& colors) {
      colors.setCurrentColor(QColor(9, 99, 199));
      c.accept ? colors.accept() : colors.reject();
    });
    QTest::mouseClick(dialog.m_btnColor, Qt::LeftButton);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(dialog.GetColor(), c.expected);
    EXPECT_EQ(dialog.m_btnColor->icon().pixmap(16, 16).toImage().pixelColor(8, 8), c.expected);
    EXPECT_EQ(preview.marks, 1) << "marked in every case";
  }
}

TEST_F(AttributeDialogsTest, LineDialogRunsAndAnswers) {
  const struct {
    const char* name;
    bool ok;
    int result;
  } cases[] = {{"ok", true, QDialog::Accepted}, {"cancel", false, QDialog::Rejected}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDlgLineAtts dialog(Qt::green, 3, 1);
    ModalAnswer<QDlgLineAtts> answer([&](QDlgLineAtts& shown) {
      shown.m_edtWidth->setText("12");
      QTest::mouseClick(shown.m_rbtSolid, Qt::LeftButton);
      const auto which = c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
      QTest::mouseClick(shown.buttonBox->button(which), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), c.result);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(dialog.GetWidth(), 12);
    EXPECT_EQ(dialog.GetStyle(), 0);
  }
}

class RecordingHelp : public uvo::QDialogUvoCallback {
 public:
  void OnHelp(const std::string& key) override { keys.push_back(key); }
  std::vector<std::string> keys;
};

TEST_F(AttributeDialogsTest, HelpButtonsAskForTheDialogsOwnPage) {
  auto help = std::make_shared<RecordingHelp>();
  uvo::QDialogUVO::SetCallback(help);
  QDlgLineAtts line(Qt::black, 1, 0);
  qt::delegates::QDlgSymbolAtts symbol(Qt::black, 5, 0);
  QDlgTextureChooser texture;
  QTest::mouseClick(line.m_btnHelp, Qt::LeftButton);
  QTest::mouseClick(symbol.m_btnHelp, Qt::LeftButton);
  QTest::mouseClick(texture.m_btnHelp, Qt::LeftButton);
  uvo::QDialogUVO::SetCallback(nullptr);
  EXPECT_EQ(help->keys,
            (std::vector<std::string>{"QDlgLineAtts", "QDlgSymbolAtts", "QDlgTextureChooser"}));
  EXPECT_EQ(line.m_btnHelp->text(), "Help...");
}

// ---------------------------------------------------------------------------
// Symbol attributes

TEST_F(AttributeDialogsTest, SymbolDialogStartsFromItsArguments) {
  qt::delegates::QDlgSymbolAtts dialog(QColor(255, 0, 0), 5, 4);
  EXPECT_EQ(dialog.objectName(), "QDlgSymbolAtts");
  EXPECT_EQ(dialog.windowTitle(), "Symbol Attributes");
  EXPECT_EQ(dialog.GetColor(), QColor(255, 0, 0));
  EXPECT_EQ(dialog.GetSize(), 5);
  EXPECT_EQ(dialog.GetSymbol(), 4);
  EXPECT_EQ(dialog.m_spinSize->minimum(), 3);
  EXPECT_EQ(dialog.m_spinSize->maximum(), 12);
  qt::delegates::QDlgSymbolAtts large(QColor(255, 0, 0), 40, 10);
  EXPECT_EQ(large.GetSize(), 12);
  EXPECT_EQ(large.GetSymbol(), -1) << "symbol 10 is not offered";
}

TEST_F(AttributeDialogsTest, ChangingTheSymbolColourKeepsTheSelectedSymbol) {
  qt::delegates::QDlgSymbolAtts dialog(QColor(255, 0, 0), 5, 4);
  // Pushed, then changed: the colour dialog route.
  emit dialog.m_colorButton->ColorPushed();
  dialog.m_colorButton->SetColor(QColor(0, 0, 255));
  EXPECT_EQ(dialog.GetSymbol(), 4);
  EXPECT_EQ(dialog.m_symbols->Group()->button(0)->icon().pixmap(8, 8).toImage().pixelColor(0, 0),
            QColor(0, 0, 255));
  // Chosen by the user, then a colour from the pop-out without a push.
  QTest::mouseClick(dialog.m_symbols->Group()->button(6), Qt::LeftButton);
  dialog.m_colorButton->SetColor(QColor(0, 200, 0));
  EXPECT_EQ(dialog.GetSymbol(), 6);
  EXPECT_EQ(dialog.GetColor(), QColor(0, 200, 0));
}

TEST_F(AttributeDialogsTest, SymbolDialogRunsAndAnswers) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    qt::delegates::QDlgSymbolAtts dialog(QColor(255, 0, 0), 5, 4);
    ModalAnswer<qt::delegates::QDlgSymbolAtts> answer([&](qt::delegates::QDlgSymbolAtts& shown) {
      shown.m_spinSize->setValue(9);
      QTest::mouseClick(shown.m_symbols->Group()->button(8), Qt::LeftButton);
      const auto which = ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
      QTest::mouseClick(shown.m_btnOk->button(which), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(dialog.GetSize(), 9);
    EXPECT_EQ(dialog.GetSymbol(), 8);
  }
}

// ---------------------------------------------------------------------------
// Texture chooser

TEST_F(AttributeDialogsTest, TextureChooserSetsAndReadsItsValues) {
  QDlgTextureChooser dialog;
  EXPECT_EQ(dialog.objectName(), "QDlgTextureChooser");
  EXPECT_EQ(dialog.windowTitle(), "Choose");
  dialog.SetColor(QColor(1, 2, 3));
  dialog.SetTexture(5);
  EXPECT_EQ(dialog.GetColor(), QColor(1, 2, 3));
  EXPECT_EQ(dialog.GetTexture(), 5);
  EXPECT_EQ(dialog.focusWidget(), dialog.okButton) << "OK takes the focus";
  dialog.SetTexture(23);
  EXPECT_EQ(dialog.GetTexture(), 5) << "texture 23 is not offered";
}

TEST_F(AttributeDialogsTest, TextureChooserRunsAndAnswers) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    QDlgTextureChooser dialog;
    dialog.SetTexture(1);
    ModalAnswer<QDlgTextureChooser> answer([&](QDlgTextureChooser& shown) {
      QTest::mouseClick(shown.m_texture->Group()->button(17), Qt::LeftButton);
      QTest::mouseClick(ok ? shown.okButton : shown.cancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(dialog.GetTexture(), 17);
  }
}

}  // namespace
