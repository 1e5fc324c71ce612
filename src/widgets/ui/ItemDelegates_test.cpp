#include "widgets/ui/ItemDelegates.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

#include "widgets/ui/AttributeDialogs.h"
#include "widgets/ui/ColorButton.h"
#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using namespace qt::delegates;
using uvo::widgets::testing::ModalAnswer;

class ItemDelegatesTest : public uvo::widgets::testing::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    model_ = std::make_unique<QStandardItemModel>(2, 3);
  }

  QStandardItem* Item(int row = 0, int column = 0) {
    QStandardItem* item = model_->item(row, column);
    if (!item) {
      item = new QStandardItem;
      model_->setItem(row, column, item);
    }
    return item;
  }
  QModelIndex Index(int row = 0, int column = 0) {
    Item(row, column);
    return model_->index(row, column);
  }
  void Disable(int row = 0, int column = 0) { Item(row, column)->setEnabled(false); }

  static QMouseEvent Mouse(QEvent::Type type) {
    return QMouseEvent(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  }
  static QStyleOptionViewItem Option(const QRect& rect = QRect(0, 0, 60, 24)) {
    QStyleOptionViewItem option;
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    return option;
  }
  // The cell as the delegate paints it over a magenta background.
  static QImage PaintCell(QAbstractItemDelegate& delegate, const QModelIndex& index,
                          const QStyleOptionViewItem& option = Option()) {
    QImage image(option.rect.right() + 1, option.rect.bottom() + 1, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    painter.end();
    return image;
  }
  bool Release(QAbstractItemDelegate& delegate, const QModelIndex& index) {
    QMouseEvent event = Mouse(QEvent::MouseButtonRelease);
    return delegate.editorEvent(&event, model_.get(), Option(), index);
  }

  std::unique_ptr<QStandardItemModel> model_;
};

// ---------------------------------------------------------------------------
// Check box

TEST_F(ItemDelegatesTest, CheckCellTogglesOnPressAndDoubleClick) {
  const struct {
    const char* name;
    int start;
    std::vector<QEvent::Type> events;
    int expected;
  } cases[] = {
      {"press checks", 0, {QEvent::MouseButtonPress}, 1},
      {"press clears", 1, {QEvent::MouseButtonPress}, 0},
      {"any non-zero counts as checked", 5, {QEvent::MouseButtonPress}, 0},
      {"double click toggles", 0, {QEvent::MouseButtonDblClick}, 1},
      {"press and double click toggle twice",
       1,
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
        QEvent::MouseButtonRelease},
       1},
      {"release alone does nothing", 0, {QEvent::MouseButtonRelease}, 0},
  };
  CheckBoxNoTextDelegate delegate;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Item()->setData(c.start, Qt::EditRole);
    for (const QEvent::Type type : c.events) {
      QMouseEvent event = Mouse(type);
      EXPECT_FALSE(delegate.editorEvent(&event, model_.get(), Option(), Index()));
    }
    EXPECT_EQ(Index().data(Qt::DisplayRole).toInt(), c.expected);
  }
}

TEST_F(ItemDelegatesTest, DisabledCheckCellStaysAndHasNoEditor) {
  CheckBoxNoTextDelegate delegate;
  Item()->setData(1, Qt::EditRole);
  Disable();
  QMouseEvent press = Mouse(QEvent::MouseButtonPress);
  EXPECT_FALSE(delegate.editorEvent(&press, model_.get(), Option(), Index()));
  EXPECT_EQ(Index().data().toInt(), 1);
  QWidget parent;
  EXPECT_EQ(delegate.createEditor(&parent, Option(), Index()), nullptr);
}

TEST_F(ItemDelegatesTest, CheckCellDrawsTheRightPictureCentred) {
  CheckBoxNoTextDelegate delegate;
  EXPECT_EQ(delegate.Picture(true, true).size(), QSize(14, 14));
  EXPECT_NE(delegate.Picture(true, true).toImage(), delegate.Picture(false, true).toImage());
  EXPECT_NE(delegate.Picture(true, true).toImage(), delegate.Picture(true, false).toImage());
  // In a 41 x 21 cell the centre is (20, 10), so the picture starts at (13, 3).
  const QRect cell(0, 0, 41, 21);
  for (const bool checked : {true, false}) {
    SCOPED_TRACE(checked);
    Item()->setData(checked ? 1 : 0, Qt::EditRole);
    const QImage image = PaintCell(delegate, Index(), Option(cell));
    QImage expected(cell.size(), QImage::Format_ARGB32);
    expected.fill(Option(cell).palette.window().color());
    QPainter painter(&expected);
    painter.drawPixmap(13, 3, delegate.Picture(checked, true));
    painter.end();
    EXPECT_EQ(image, expected);
  }
}

// ---------------------------------------------------------------------------
// Line edit and push button

TEST_F(ItemDelegatesTest, DoubleEditorTakesAnyRealNumber) {
  LineEditDoubleDelegate delegate;
  QWidget parent;
  auto* editor = qobject_cast<QLineEdit*>(delegate.createEditor(&parent, Option(), Index()));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->parentWidget(), &parent);
  const auto* validator = qobject_cast<const QDoubleValidator*>(editor->validator());
  ASSERT_NE(validator, nullptr);
  const struct {
    const char* text;
    bool acceptable;
  } cases[] = {{"-1.5e3", true}, {"12345678.25", true}, {"0", true}, {"abc", false}};
  for (const auto& c : cases) {
    QString text = QString::fromLatin1(c.text);
    int pos = 0;
    EXPECT_EQ(validator->validate(text, pos) == QValidator::Acceptable, c.acceptable) << c.text;
  }
  EXPECT_FALSE(Release(delegate, Index()));
}

TEST_F(ItemDelegatesTest, PushButtonCellsLaunchOnlyInTheirColumn) {
  PushButtonDelegate delegate(1, QStringLiteral("Edit..."));
  QSignalSpy launched(&delegate, &PushButtonDelegate::LaunchDialog);
  EXPECT_TRUE(Release(delegate, Index(0, 1)));
  ASSERT_EQ(launched.count(), 1);
  EXPECT_EQ(launched.at(0).at(0).value<QModelIndex>(), Index(0, 1));
  EXPECT_FALSE(Release(delegate, Index(0, 2))) << "other column";
  Disable(1, 1);
  EXPECT_FALSE(Release(delegate, Index(1, 1))) << "disabled";
  QMouseEvent press = Mouse(QEvent::MouseButtonPress);
  delegate.editorEvent(&press, model_.get(), Option(), Index(0, 1));
  EXPECT_EQ(launched.count(), 1);
}

TEST_F(ItemDelegatesTest, PushButtonCellOutsideItsColumnIsBlank) {
  PushButtonDelegate delegate(1, QStringLiteral("Edit..."));
  QImage blank(60, 24, QImage::Format_ARGB32);
  blank.fill(Qt::magenta);
  EXPECT_EQ(PaintCell(delegate, Index(0, 0)), blank);
  const QImage button = PaintCell(delegate, Index(0, 1));
  EXPECT_NE(button, blank);
  for (int y = 0; y < 24; ++y) {
    EXPECT_EQ(button.pixelColor(2, y), QColor(Qt::magenta)) << "5-pixel margin, row " << y;
    EXPECT_EQ(button.pixelColor(57, y), QColor(Qt::magenta)) << "5-pixel margin, row " << y;
  }
}

// ---------------------------------------------------------------------------
// Style delegates: clicks

TEST_F(ItemDelegatesTest, DisabledStyleCellsIgnoreClicks) {
  QWidget dialogParent;
  ArcStyleDelegate arc;
  PointSymbolDelegate symbol(&dialogParent);
  ColorTextureDelegate texture;
  FontDelegate font(&dialogParent);
  ColorSelectorBoxDelegate color(&dialogParent);
  Disable();
  Item()->setData(QColor(Qt::red), Qt::DecorationRole);
  // A dialog opened by mistake is cancelled and counted.
  ModalAnswer<QDialog> stray([](QDialog& dialog) { dialog.reject(); });
  for (QAbstractItemDelegate* delegate :
       std::initializer_list<QAbstractItemDelegate*>{&arc, &symbol, &texture, &font, &color}) {
    EXPECT_FALSE(Release(*delegate, Index())) << delegate->metaObject()->className();
  }
  EXPECT_EQ(stray.Answered(), 0);
  EXPECT_EQ(Index().data(Qt::DecorationRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(ItemDelegatesTest, LineCellWritesAnAcceptedDialogAndConsumesACancelledOne) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    ArcStyleDelegate delegate;
    Item()->setData(QColor(0, 0, 128), Qt::DecorationRole);
    Item()->setData(3, Qt::EditRole);
    Item()->setData(1, Qt::ToolTipRole);
    ModalAnswer<QDlgLineAtts> answer([&](QDlgLineAtts& dialog) {
      EXPECT_EQ(dialog.GetColor(), QColor(0, 0, 128));
      EXPECT_EQ(dialog.GetWidth(), 3);
      EXPECT_EQ(dialog.GetStyle(), 1);
      dialog.m_edtWidth->setText("8");
      dialog.m_rbtSolid->setChecked(true);
      ok ? dialog.accept() : dialog.reject();
    });
    EXPECT_TRUE(Release(delegate, Index()));
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(Index().data(Qt::EditRole).toInt(), ok ? 8 : 3);
    EXPECT_EQ(Index().data(Qt::ToolTipRole).toInt(), ok ? 0 : 1);
    EXPECT_EQ(Index().data(Qt::DecorationRole).value<QColor>(), QColor(0, 0, 128));
  }
}

TEST_F(ItemDelegatesTest, OnlyAReleaseOpensTheStyleDialog) {
  ArcStyleDelegate delegate;
  ModalAnswer<QDialog> stray([](QDialog& dialog) { dialog.reject(); });
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    QMouseEvent event = Mouse(type);
    EXPECT_FALSE(delegate.editorEvent(&event, model_.get(), Option(), Index()));
  }
  EXPECT_EQ(stray.Answered(), 0);
}

TEST_F(ItemDelegatesTest, SymbolCellWritesColourSizeAndSymbolWithZeroForNone) {
  const struct {
    const char* name;
    int startSymbol;
    int pick;
    int expectedSymbol;
  } cases[] = {{"picked", 1, 9, 9}, {"none selected", 10, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget dialogParent;
    PointSymbolDelegate delegate(&dialogParent);
    Item()->setData(QColor(200, 0, 0), Qt::DecorationRole);
    Item()->setData(4, Qt::EditRole);
    Item()->setData(c.startSymbol, Qt::ToolTipRole);
    ModalAnswer<QDlgSymbolAtts> answer([&](QDlgSymbolAtts& dialog) {
      EXPECT_EQ(dialog.parentWidget(), &dialogParent);
      dialog.m_spinSize->setValue(11);
      dialog.m_colorButton->SetColor(QColor(0, 0, 99));
      if (c.pick >= 0) dialog.m_symbols->setValue(c.pick);
      dialog.accept();
    });
    EXPECT_TRUE(Release(delegate, Index()));
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(Index().data(Qt::DecorationRole).value<QColor>(), QColor(0, 0, 99));
    EXPECT_EQ(Index().data(Qt::EditRole).toInt(), 11);
    EXPECT_EQ(Index().data(Qt::ToolTipRole).toInt(), c.expectedSymbol);
  }
}

TEST_F(ItemDelegatesTest, TextureCellOpensTheChooserWithTheCellsValues) {
  ColorTextureDelegate delegate;
  Item()->setData(QColor(10, 20, 30), Qt::DecorationRole);
  Item()->setData(6, Qt::UserRole);
  ModalAnswer<QDlgTextureChooser> answer([&](QDlgTextureChooser& dialog) {
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_EQ(dialog.GetColor(), QColor(10, 20, 30));
    EXPECT_EQ(dialog.GetTexture(), 6);
    dialog.SetTexture(14);
    dialog.accept();
  });
  EXPECT_TRUE(Release(delegate, Index()));
  EXPECT_EQ(answer.Answered(), 1);
  EXPECT_EQ(Index().data(Qt::UserRole).toInt(), 14);
  EXPECT_EQ(Index().data(Qt::DecorationRole).value<QColor>(), QColor(10, 20, 30));
}

TEST_F(ItemDelegatesTest, TextureCellKeepsATextureThePanelDoesNotOffer) {
  ColorTextureDelegate delegate;
  Item()->setData(QColor(10, 20, 30), Qt::DecorationRole);
  Item()->setData(23, Qt::UserRole);
  ModalAnswer<QDlgTextureChooser> answer([&](QDlgTextureChooser& dialog) {
    EXPECT_EQ(dialog.GetTexture(), -1);
    dialog.SetColor(QColor(7, 7, 7));
    dialog.accept();
  });
  EXPECT_TRUE(Release(delegate, Index()));
  EXPECT_EQ(answer.Answered(), 1);
  EXPECT_EQ(Index().data(Qt::UserRole).toInt(), 23);
  EXPECT_EQ(Index().data(Qt::DecorationRole).value<QColor>(), QColor(7, 7, 7));
}

TEST_F(ItemDelegatesTest, FontCellWritesTheChosenFont) {
  QWidget dialogParent;
  FontDelegate delegate(&dialogParent);
  Item()->setData(QFont(QStringLiteral("Sans"), 8), Qt::EditRole);
  int chosenSize = 0;
  ModalAnswer<QFontDialog> answer([&](QFontDialog& dialog) {
    EXPECT_EQ(dialog.currentFont().pointSize(), 8);
    EXPECT_EQ(dialog.parentWidget(), &dialogParent);
    dialog.setCurrentFont(QFont(QStringLiteral("Sans"), 17));
    chosenSize = dialog.currentFont().pointSize();
    dialog.accept();
  });
  EXPECT_TRUE(Release(delegate, Index()));
  EXPECT_EQ(answer.Answered(), 1);
  EXPECT_EQ(Index().data(Qt::EditRole).value<QFont>().pointSize(), chosenSize);
}

TEST_F(ItemDelegatesTest, ColourBoxReadsANameAndWritesOnlyAValidColour) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    QWidget dialogParent;
    ColorSelectorBoxDelegate delegate(&dialogParent);
    Item()->setData(QStringLiteral("#ff8000"), Qt::DecorationRole);
    ModalAnswer<QColorDialog> answer([&](QColorDialog& dialog) {
      EXPECT_EQ(dialog.currentColor(), QColor(255, 128, 0));
      dialog.setCurrentColor(QColor(1, 2, 3));
      ok ? dialog.accept() : dialog.reject();
    });
    EXPECT_TRUE(Release(delegate, Index()));
    EXPECT_EQ(answer.Answered(), 1);
    const QVariant stored = Index().data(Qt::DecorationRole);
    if (ok) {
      EXPECT_EQ(stored.userType(), QMetaType::QColor);
      EXPECT_EQ(stored.value<QColor>(), QColor(1, 2, 3));
    } else {
      EXPECT_EQ(stored.toString(), "#ff8000");
    }
  }
}

// ---------------------------------------------------------------------------
// Style delegates: painting

TEST_F(ItemDelegatesTest, DisabledLineSymbolAndFontCellsShowAnEmptyButton) {
  QWidget dialogParent;
  ArcStyleDelegate arc;
  PointSymbolDelegate symbol(&dialogParent);
  FontDelegate font(&dialogParent);
  Item()->setData(QColor(Qt::red), Qt::DecorationRole);
  Item()->setData(QFont(QStringLiteral("Sans"), 12), Qt::EditRole);
  Item()->setData(2, Qt::ToolTipRole);
  Item()->setEditable(true);
  const QImage enabledArc = PaintCell(arc, Index());
  Disable();
  const QImage plain = PaintCell(arc, Index());
  EXPECT_NE(plain, enabledArc);
  EXPECT_EQ(PaintCell(symbol, Index()), plain);
  EXPECT_EQ(PaintCell(font, Index()), plain);
  EXPECT_NE(plain.pixelColor(30, 12), QColor(Qt::magenta)) << "the button covers the cell";
}

TEST_F(ItemDelegatesTest, TextureCellIsDrawnAlsoWhenDisabled) {
  ColorTextureDelegate delegate;
  Item()->setData(QColor(0, 0, 255), Qt::DecorationRole);
  const QImage enabled = PaintCell(delegate, Index());
  Disable();
  EXPECT_EQ(PaintCell(delegate, Index()), enabled);
}

TEST_F(ItemDelegatesTest, ColourBoxIsASixteenPixelSquareAroundTheCentre) {
  QWidget dialogParent;
  ColorSelectorBoxDelegate delegate(&dialogParent);
  Item()->setData(QColor(0, 200, 0), Qt::DecorationRole);
  Item()->setEditable(true);
  // rect (0,0)-(40,20): centre (20, 10), square (12, 2)-(27, 17).
  const QImage image = PaintCell(delegate, Index(), Option(QRect(0, 0, 41, 21)));
  const QColor green(0, 200, 0);
  EXPECT_EQ(image.pixelColor(12, 2), green);
  EXPECT_EQ(image.pixelColor(27, 17), green);
  EXPECT_NE(image.pixelColor(11, 10), green);
  EXPECT_NE(image.pixelColor(28, 10), green);
  EXPECT_NE(image.pixelColor(20, 1), green);
  EXPECT_NE(image.pixelColor(20, 18), green);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta)) << "editable cells get no background";
  Item()->setEditable(false);
  const QImage fixed = PaintCell(delegate, Index(), Option(QRect(0, 0, 41, 21)));
  EXPECT_EQ(fixed.pixelColor(0, 0), Option().palette.window().color());
  QStyleOptionViewItem selected = Option(QRect(0, 0, 41, 21));
  selected.state |= QStyle::State_Selected;
  EXPECT_EQ(PaintCell(delegate, Index(), selected).pixelColor(0, 0),
            selected.palette.highlight().color());
}

TEST_F(ItemDelegatesTest, StyleEditorTakesTheCell) {
  ArcStyleDelegate delegate;
  QWidget editor;
  delegate.updateEditorGeometry(&editor, Option(QRect(5, 6, 70, 20)), Index());
  EXPECT_EQ(editor.geometry(), QRect(5, 6, 70, 20));
}

}  // namespace
