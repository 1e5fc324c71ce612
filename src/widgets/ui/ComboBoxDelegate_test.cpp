#include "widgets/ui/ComboBoxDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

#include <memory>
#include <vector>

#include "widgets/ui/WidgetsTestSupport.h"

namespace {

using qt::delegates::ComboBoxDelegate;

// Records what the delegate hands the application style.
class ComboRecordingStyle : public QProxyStyle {
 public:
  ComboRecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    if (control == CC_ComboBox) {
      if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
        complex.push_back(*combo);
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ComboBoxLabel) {
      if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option))
        labels.push_back(*combo);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable std::vector<QStyleOptionComboBox> complex;
  mutable std::vector<QStyleOptionComboBox> labels;
};

class ComboBoxDelegateTest : public uvo::widgets::testing::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    savedStyle_ = QApplication::style()->objectName();
    model_.setItem(0, 0, new QStandardItem);
    delegate_.SetItems({"Generic", "Sand or gravel sediment", "Clay or silt sediment"}, {0, 1, 2});
  }
  void TearDown() override {
    if (style_) QApplication::setStyle(QStyleFactory::create(savedStyle_));
    WidgetsTest::TearDown();
  }
  ComboRecordingStyle& InstallComboRecordingStyle() {
    style_ = new ComboRecordingStyle;
    QApplication::setStyle(style_);  // the application owns it
    return *style_;
  }
  std::unique_ptr<QComboBox> Editor() {
    return std::unique_ptr<QComboBox>(
        qobject_cast<QComboBox*>(delegate_.createEditor(&parent_, QStyleOptionViewItem(), Cell())));
  }
  QModelIndex Cell() { return model_.index(0, 0); }
  void Paint(QStyle::State state = QStyle::State_None) {
    QImage image(120, 24, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 24);
    option.state = state;
    delegate_.paint(&painter, option, Cell());
  }

  QString savedStyle_;
  ComboRecordingStyle* style_ = nullptr;
  QStandardItemModel model_;
  ComboBoxDelegate delegate_;
  QWidget parent_;
};

TEST_F(ComboBoxDelegateTest, EditorListsEveryTextWithItsValue) {
  delegate_.SetItems({"low", "mid", "high"}, {10, 20, 30});
  const auto editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->parentWidget(), &parent_);
  ASSERT_EQ(editor->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(editor->itemText(i), delegate_.Texts().at(i));
    EXPECT_EQ(editor->itemData(i, Qt::UserRole).toInt(), (i + 1) * 10);
  }
}

TEST_F(ComboBoxDelegateTest, MismatchedOrEmptyListsGiveAnEmptyEditor) {
  const struct {
    const char* name;
    QStringList texts;
    QList<int> values;
  } cases[] = {
      {"more texts", {"a", "b", "c"}, {0, 1}}, {"more values", {"a"}, {0, 1}}, {"empty", {}, {}}};
  for (const auto& c : cases) {
    delegate_.SetItems(c.texts, c.values);
    const auto editor = Editor();
    ASSERT_NE(editor, nullptr) << c.name;
    EXPECT_EQ(editor->count(), 0) << c.name;
  }
}

TEST_F(ComboBoxDelegateTest, EditorStartsOnTheEntryOfTheValue) {
  delegate_.SetItems({"low", "mid", "high"}, {10, 20, 30});
  const struct {
    int value;
    int current;
  } cases[] = {{20, 1}, {30, 2}, {10, 0}, {15, -1}, {1, -1}};
  for (const auto& c : cases) {
    model_.setData(Cell(), c.value, Qt::EditRole);
    const auto editor = Editor();
    delegate_.setEditorData(editor.get(), Cell());
    EXPECT_EQ(editor->currentIndex(), c.current) << c.value;
  }
}

TEST_F(ComboBoxDelegateTest, CommitWritesTheValueOfTheCurrentEntry) {
  delegate_.SetItems({"low", "mid", "high"}, {10, 20, 30});
  const auto editor = Editor();
  editor->setCurrentIndex(2);
  delegate_.setModelData(editor.get(), &model_, Cell());
  EXPECT_EQ(model_.data(Cell(), Qt::EditRole).toInt(), 30);
  editor->setCurrentIndex(-1);
  delegate_.setModelData(editor.get(), &model_, Cell());
  EXPECT_EQ(model_.data(Cell(), Qt::EditRole).toInt(), 0) << "no choice writes 0";
}

TEST_F(ComboBoxDelegateTest, OtherEditorsWriteNothing) {
  model_.setData(Cell(), 2, Qt::EditRole);
  QLineEdit line(QStringLiteral("7"));
  delegate_.setModelData(&line, &model_, Cell());
  EXPECT_EQ(model_.data(Cell(), Qt::EditRole).toInt(), 2);
}

TEST_F(ComboBoxDelegateTest, EditorTakesTheCell) {
  QWidget editor;
  QStyleOptionViewItem option;
  option.rect = QRect(3, 4, 90, 22);
  delegate_.updateEditorGeometry(&editor, option, Cell());
  EXPECT_EQ(editor.geometry(), option.rect);
}

TEST_F(ComboBoxDelegateTest, CellShowsTheTextAtTheValuesPosition) {
  ComboRecordingStyle& style = InstallComboRecordingStyle();
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "Generic"}, {2, "Clay or silt sediment"}, {3, ""}, {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    style.complex.clear();
    style.labels.clear();
    model_.setData(Cell(), c.value, Qt::EditRole);
    Paint();
    ASSERT_EQ(style.complex.size(), 1u);
    ASSERT_EQ(style.labels.size(), 1u);
    EXPECT_EQ(style.labels[0].currentText, QString::fromLatin1(c.text));
    EXPECT_FALSE(style.complex[0].editable);
    EXPECT_TRUE(style.complex[0].state & QStyle::State_Enabled) << "always drawn enabled";
    EXPECT_EQ(style.complex[0].rect, QRect(0, 0, 120, 24));
  }
}

TEST_F(ComboBoxDelegateTest, MismatchedListsStillPaintByPosition) {
  ComboRecordingStyle& style = InstallComboRecordingStyle();
  delegate_.SetItems({"a", "b", "c"}, {0, 1});
  EXPECT_EQ(Editor()->count(), 0);
  model_.setData(Cell(), 2, Qt::EditRole);
  Paint(QStyle::State_Selected);
  ASSERT_EQ(style.labels.size(), 1u);
  EXPECT_EQ(style.labels[0].currentText, "c");
  EXPECT_TRUE(style.labels[0].state & QStyle::State_Selected);
}

}  // namespace
