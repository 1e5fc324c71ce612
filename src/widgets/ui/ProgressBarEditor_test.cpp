#include "widgets/ui/ProgressBarEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>

#include <vector>

#include "widgets/ui/WidgetsTestSupport.h"

namespace {

// Records each progress bar drawn and the painter's pen at that moment.
class ProgressRecordingStyle : public QProxyStyle {
 public:
  ProgressRecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ProgressBar) {
      if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
        bars.push_back(*bar);
        pens.push_back(painter->pen().color());
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
  mutable std::vector<QStyleOptionProgressBar> bars;
  mutable std::vector<QColor> pens;
};

class ProgressBarEditorTest : public uvo::widgets::testing::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    savedStyle_ = QApplication::style()->objectName();
    style_ = new ProgressRecordingStyle;
    QApplication::setStyle(style_);
    model_.setItem(0, 0, new QStandardItem);
  }
  void TearDown() override {
    QApplication::setStyle(QStyleFactory::create(savedStyle_));
    WidgetsTest::TearDown();
  }
  // Paints the cell with a black pen set beforehand; answers the pen after.
  QColor Paint(QStyle::State state, const QPalette& palette = QPalette()) {
    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 20);
    option.state = state;
    option.palette = palette;
    editor_.paint(&painter, option, model_.index(0, 0));
    return painter.pen().color();
  }

  QString savedStyle_;
  ProgressRecordingStyle* style_ = nullptr;
  QStandardItemModel model_;
  qt::controls::ProgressBarEditor editor_;
};

TEST_F(ProgressBarEditorTest, ProgressAndTextGoToTheStyleUnchanged) {
  for (const int progress : {40, 150, -5, 0, 100}) {
    SCOPED_TRACE(progress);
    style_->bars.clear();
    model_.setData(model_.index(0, 0), progress, Qt::UserRole);
    model_.setData(model_.index(0, 0), QStringLiteral("Running"), Qt::DisplayRole);
    Paint(QStyle::State_Enabled);
    ASSERT_EQ(style_->bars.size(), 1u);
    const QStyleOptionProgressBar& bar = style_->bars[0];
    EXPECT_EQ(bar.progress, progress);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.text, "Running");
    EXPECT_TRUE(bar.textVisible);
    EXPECT_EQ(bar.textAlignment, Qt::AlignCenter);
    EXPECT_EQ(bar.rect, QRect(0, 0, 100, 20));
  }
}

TEST_F(ProgressBarEditorTest, SelectedCellsUseBlueHighlightedTextAndPen) {
  QPalette palette;
  palette.setColor(QPalette::HighlightedText, QColor(1, 1, 1));
  const struct {
    const char* name;
    QStyle::State state;
    QColor text;
    QColor pen;
  } cases[] = {
      {"selected", QStyle::State_Selected, QColor(100, 100, 255), QColor(0, 0, 255)},
      {"unselected", QStyle::State_Enabled, QColor(1, 1, 1), QColor(0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    style_->bars.clear();
    style_->pens.clear();
    const QColor penAfter = Paint(c.state, palette);
    ASSERT_EQ(style_->bars.size(), 1u);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      EXPECT_EQ(style_->bars[0].palette.color(group, QPalette::HighlightedText), c.text) << group;
    EXPECT_EQ(style_->pens[0], c.pen);
    EXPECT_EQ(penAfter, QColor(0, 0, 0)) << "the painter is restored";
  }
}

TEST_F(ProgressBarEditorTest, NeverMakesAnEditor) {
  QWidget parent;
  EXPECT_EQ(editor_.createEditor(&parent, QStyleOptionViewItem(), model_.index(0, 0)), nullptr);
  EXPECT_TRUE(parent.children().isEmpty());
}

}  // namespace
