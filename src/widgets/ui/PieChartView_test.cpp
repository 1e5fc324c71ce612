#include "widgets/ui/PieChartView.h"

#include <QApplication>
#include <QImage>
#include <QRubberBand>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/afx/ModalDriverTestApp.h"

namespace pie_chart_view_test {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Opens the protected parts of the view to the tests.
class PieView : public qt::QtPieChartView {
 public:
  using qt::QtPieChartView::moveCursor;
  using qt::QtPieChartView::setSelection;
  using qt::QtPieChartView::visualRegionForSelection;
  int FontHeight() const { return QFontMetrics(viewOptions().font).height(); }

  enum Action { Up = MoveUp, Down = MoveDown, Left = MoveLeft, Right = MoveRight, Home = MoveHome };
  QModelIndex Move(Action action) {
    return moveCursor(static_cast<CursorAction>(action), Qt::NoModifier);
  }
  bool Editing() const { return state() == EditingState; }
};

// The viewport point at a distance and angle (degrees, counter-clockwise
// from three o'clock) from the pie's centre (150, 150) when not scrolled.
QPoint Polar(double distance, double degrees) {
  const double radians = degrees * M_PI / 180.0;
  return QPoint(150 + static_cast<int>(std::lround(distance * std::cos(radians))),
                150 - static_cast<int>(std::lround(distance * std::sin(radians))));
}

struct Row {
  const char* label;
  const char* value;
  const char* color;
};

// A view 700 x 400 (no scrolling) over a model of label (colour in its
// decoration role) and value columns, rows added after the model is set.
class PieChartViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_view = std::make_unique<PieView>();
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->resize(700, 400);
    m_model.setColumnCount(2);
    m_view->setModel(&m_model);
  }
  void TearDown() override {
    m_view->close();
    m_view.reset();
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
  }

  void AddRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      auto* label = new QStandardItem(QString::fromLatin1(row.label));
      label->setData(QString::fromLatin1(row.color), Qt::DecorationRole);
      m_model.appendRow({label, new QStandardItem(QString::fromLatin1(row.value))});
    }
  }

  QStandardItemModel m_model;
  std::unique_ptr<PieView> m_view;
};

TEST_F(PieChartViewTest, PieHitsFollowTheSlicesAndEndAtTheRadius) {
  // Slices 0-90, 90-180 and 180-360 degrees; the 0 and negative rows drop out.
  AddRows({{"a", "1", "red"},
           {"zero", "0", "black"},
           {"b", "1", "blue"},
           {"negative", "-4", "black"},
           {"c", "2", "green"}});
  ASSERT_EQ(m_view->PositiveRowCount(), 3);
  ASSERT_EQ(m_view->PositiveTotal(), 4.0);

  struct {
    const char* name;
    QPoint point;
    int row;  // -1: no hit
  } const cases[] = {
      {"Centre", QPoint(150, 150), -1},
      {"AngleZero", Polar(100, 0), 0},
      {"InsideFirst", Polar(100, 45), 0},
      // The angle of a point straight above comes out a hair below 90 degrees
      // (the degree factor is 180 / 3.1415927).
      {"StraightUp", QPoint(150, 50), 0},
      {"PastNinety", Polar(100, 91), 2},
      {"JustBelowHalfTurn", Polar(100, 179), 2},
      {"PastHalfTurn", Polar(100, 181), 4},
      {"Below", Polar(100, 270), 4},
      {"AtTheRadius", QPoint(150 + 142, 150), 0},
      {"JustBeyondTheRadius", QPoint(150 + 143, 150), -1},
      {"InsidePieSideButOutsideTheCircle", QPoint(290, 290), -1},
      {"CornerOfPieSide", QPoint(2, 2), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QModelIndex hit = m_view->indexAt(c.point);
    if (c.row < 0) {
      EXPECT_FALSE(hit.isValid());
    } else {
      ASSERT_TRUE(hit.isValid());
      EXPECT_EQ(hit.row(), c.row);
      EXPECT_EQ(hit.column(), 1);
    }
  }
}

TEST_F(PieChartViewTest, LegendHitsCountOnlyPositiveRowsWhateverTheX) {
  AddRows({{"a", "1", "red"}, {"zero", "0", "black"}, {"c", "3", "green"}});
  const int h = m_view->FontHeight();
  struct {
    const char* name;
    QPoint point;
    int row;
  } const cases[] = {
      {"FirstEntry", QPoint(320, 8), 0},
      {"FirstEntryBottom", QPoint(320, 8 + h - 1), 0},
      {"SecondEntryIsThirdRow", QPoint(320, 8 + h), 2},
      {"BelowTheLastEntry", QPoint(320, 8 + 2 * h), -1},
      {"AboveTheFirstEntry", QPoint(320, 3), -1},
      {"FarRight", QPoint(5000, 8 + h + 1), 2},
      {"LegendSideStart", QPoint(300, 8), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QModelIndex hit = m_view->indexAt(c.point);
    if (c.row < 0) {
      EXPECT_FALSE(hit.isValid());
    } else {
      ASSERT_TRUE(hit.isValid());
      EXPECT_EQ(hit.row(), c.row);
      EXPECT_EQ(hit.column(), 0);
    }
  }
}

TEST_F(PieChartViewTest, NoPositiveRowsHitNothingAndPaintOnlyTheBackground) {
  AddRows({{"zero", "0", "red"}, {"negative", "-1", "red"}, {"text", "abc", "red"}});
  EXPECT_EQ(m_view->PositiveRowCount(), 0);
  for (const QPoint& point : {QPoint(150, 150), Polar(50, 10), QPoint(320, 8), QPoint(320, 30)}) {
    EXPECT_FALSE(m_view->indexAt(point).isValid());
  }
  const QImage image = m_view->viewport()->grab().toImage();
  const QColor base = m_view->palette().color(QPalette::Base);
  for (const QPoint& point : {QPoint(150, 150), QPoint(8, 150), QPoint(320, 10)}) {
    EXPECT_EQ(image.pixelColor(point), base);
  }
}

TEST_F(PieChartViewTest, PaintsEachSliceInItsColour) {
  AddRows({{"a", "1", "red"}, {"b", "1", "blue"}, {"c", "2", "#00ff00"}});
  const QImage image = m_view->viewport()->grab().toImage();
  // The pie is drawn at (8, 8), its centre at (150, 150).
  EXPECT_EQ(image.pixelColor(Polar(70, 30)), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(Polar(70, 120)), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(Polar(70, 250)), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(QPoint(150 + 146, 20)), m_view->palette().color(QPalette::Base));
}

TEST_F(PieChartViewTest, ContentRectsPlaceTheLegendEntries) {
  AddRows({{"a", "1", "red"}, {"zero", "0", "black"}, {"c", "3", "green"}});
  const int h = m_view->FontHeight();
  // Label and colour columns are the same: the label rectangle wins.
  EXPECT_EQ(m_view->ItemContentRect(m_model.index(0, 0)), QRect(300 + h, 8, 292, h));
  EXPECT_EQ(m_view->ItemContentRect(m_model.index(2, 0)), QRect(300 + h, 8 + h, 292, h));
  EXPECT_EQ(m_view->ItemContentRect(m_model.index(2, 1)),
            QRect(QPoint(0, 0), m_view->viewport()->size()));
  EXPECT_TRUE(m_view->ItemContentRect(m_model.index(1, 0)).isNull());
  EXPECT_TRUE(m_view->ItemContentRect(QModelIndex()).isNull());
  EXPECT_TRUE(m_view->ItemContentRegion(m_model.index(1, 1)).isEmpty());
  EXPECT_TRUE(m_view->ItemContentRegion(m_model.index(0, 1)).contains(Polar(60, 45)));
  EXPECT_FALSE(m_view->ItemContentRegion(m_model.index(0, 1)).contains(Polar(60, 135)));
}

// Records what the legend asks the delegate to paint.
class RecordingDelegate : public QStyledItemDelegate {
 public:
  struct Call {
    QModelIndex index;
    QRect rect;
    bool selected;
    bool focus;
  };
  void paint(QPainter*, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    calls.push_back({index, option.rect, option.state.testFlag(QStyle::State_Selected),
                     option.state.testFlag(QStyle::State_HasFocus)});
  }
  mutable std::vector<Call> calls;
};

TEST_F(PieChartViewTest, LegendPaintsTwoIndexesPerEntryAndMarksTheCurrentRow) {
  AddRows({{"a", "1", "red"}, {"zero", "0", "black"}, {"c", "3", "green"}});
  RecordingDelegate delegate;
  m_view->setItemDelegate(&delegate);
  m_view->setCurrentIndex(m_model.index(2, 1));
  m_view->viewport()->grab();
  const int h = m_view->FontHeight();
  // Label and colour columns are the same: the label twice, in the label place.
  ASSERT_EQ(delegate.calls.size(), 4u);
  const int rows[] = {0, 0, 2, 2};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int row = rows[i];
    EXPECT_EQ(delegate.calls[i].index, m_model.index(row, 0));
    EXPECT_EQ(delegate.calls[i].rect, QRect(300 + h, 8 + (row == 0 ? 0 : h), 292, h));
    EXPECT_EQ(delegate.calls[i].selected, row == 2);
    EXPECT_EQ(delegate.calls[i].focus, row == 2);
  }
  m_view->setItemDelegate(nullptr);
}

TEST(PieChartViewColumnsTest, SeparateColourColumnGivesTheKeySquare) {
  kyr::afx::testing::EnsureApplication();
  QStandardItemModel model(0, 3);
  PieView view;
  view.resize(700, 400);
  view.m_colorColumn = 0;
  view.m_labelColumn = 1;
  view.m_valueColumn = 2;
  view.setModel(&model);
  model.appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("sand")),
                   new QStandardItem(QStringLiteral("2.5"))});
  const int h = view.FontHeight();
  EXPECT_EQ(view.ItemContentRect(model.index(0, 0)), QRect(300, 8, h, h));
  EXPECT_EQ(view.ItemContentRect(model.index(0, 1)), QRect(300 + h, 8, 292, h));
  EXPECT_EQ(view.indexAt(QPoint(400, 9)), model.index(0, 1));
  EXPECT_EQ(view.indexAt(Polar(50, 200)), model.index(0, 2));
}

TEST_F(PieChartViewTest, CountsFollowInsertionRemovalAndDataChanges) {
  AddRows({{"a", "2", "red"}});
  EXPECT_EQ(m_view->PositiveRowCount(), 1);
  EXPECT_EQ(m_view->PositiveTotal(), 2.0);
  // A row added with 0 counts only once its value changes.
  AddRows({{"b", "0", "blue"}});
  EXPECT_EQ(m_view->PositiveRowCount(), 1);
  m_model.setData(m_model.index(1, 1), QStringLiteral("3"));
  EXPECT_EQ(m_view->PositiveRowCount(), 2);
  EXPECT_EQ(m_view->PositiveTotal(), 5.0);
  m_model.removeRow(0);
  EXPECT_EQ(m_view->PositiveRowCount(), 1);
  EXPECT_EQ(m_view->PositiveTotal(), 3.0);

  // A model that already holds rows is counted at its next data change.
  QStandardItemModel filled(0, 2);
  filled.appendRow(
      {new QStandardItem(QStringLiteral("x")), new QStandardItem(QStringLiteral("4"))});
  PieView view;
  view.setModel(&filled);
  EXPECT_EQ(view.PositiveRowCount(), 0);
  EXPECT_FALSE(view.indexAt(Polar(50, 10)).isValid());
  filled.setData(filled.index(0, 0), QStringLiteral("y"));
  EXPECT_EQ(view.PositiveRowCount(), 1);
  EXPECT_EQ(view.indexAt(Polar(50, 10)), filled.index(0, 1));
}

TEST_F(PieChartViewTest, ScrollRangesFollowTheViewportSize) {
  struct {
    int width;
    int height;
    int horizontalMax;
    int verticalMax;
  } const cases[] = {{700, 400, 0, 0}, {600, 300, 0, 0}, {400, 200, 200, 100}, {250, 350, 350, 0}};
  m_view->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    m_view->resize(c.width, c.height);
    QApplication::processEvents();
    const QSize viewport = m_view->viewport()->size();
    EXPECT_EQ(m_view->horizontalScrollBar()->maximum(), std::max(0, 600 - viewport.width()));
    EXPECT_EQ(m_view->verticalScrollBar()->maximum(), std::max(0, 300 - viewport.height()));
    EXPECT_EQ(m_view->horizontalScrollBar()->pageStep(), viewport.width());
    if (viewport == QSize(c.width, c.height)) {
      EXPECT_EQ(m_view->horizontalScrollBar()->maximum(), c.horizontalMax);
      EXPECT_EQ(m_view->verticalScrollBar()->maximum(), c.verticalMax);
    }
  }
}

TEST_F(PieChartViewTest, ScrolledHitsAndRectsUseContentCoordinates) {
  AddRows({{"a", "1", "red"}, {"b", "1", "blue"}});
  m_view->show();
  m_view->resize(200, 200);
  QApplication::processEvents();
  m_view->horizontalScrollBar()->setValue(50);
  m_view->verticalScrollBar()->setValue(20);
  // Content point (250, 150), right of the centre, is viewport (200, 130).
  EXPECT_EQ(m_view->indexAt(QPoint(200, 130)), m_model.index(0, 1));
  const int h = m_view->FontHeight();
  EXPECT_EQ(m_view->visualRect(m_model.index(1, 0)), QRect(300 + h - 50, 8 + h - 20, 292, h));
  EXPECT_TRUE(m_view->visualRect(QModelIndex()).isNull());
}

TEST_F(PieChartViewTest, BandSelectsTheBlockOfEveryTouchedRegion) {
  AddRows({{"a", "1", "red"}, {"b", "1", "blue"}, {"c", "2", "green"}});
  const int h = m_view->FontHeight();
  // From inside the first slice (upper right of the centre) across the
  // first two legend entries: first slice, first and second labels.
  m_view->setSelection(QRect(QPoint(180, 8 + h / 2), QPoint(300 + h + 5, 8 + h + h / 2)),
                       QItemSelectionModel::ClearAndSelect);
  QItemSelectionModel* selection = m_view->selectionModel();
  EXPECT_EQ(selection->selectedIndexes().size(), 4);
  for (int row : {0, 1}) {
    for (int column : {0, 1}) EXPECT_TRUE(selection->isSelected(m_model.index(row, column)));
  }
  EXPECT_FALSE(selection->isSelected(m_model.index(2, 1)));

  // Only a slice: the value column alone.
  m_view->setSelection(QRect(Polar(60, 200), QSize(2, 2)), QItemSelectionModel::ClearAndSelect);
  EXPECT_EQ(selection->selectedIndexes(), QModelIndexList{m_model.index(2, 1)});

  // Nothing under the band clears the selection.
  m_view->setSelection(QRect(500, 350, 3, 3), QItemSelectionModel::ClearAndSelect);
  EXPECT_TRUE(selection->selectedIndexes().isEmpty());

  QItemSelection rows(m_model.index(0, 0), m_model.index(1, 0));
  EXPECT_EQ(m_view->visualRegionForSelection(rows),
            QRegion(QRect(QPoint(0, 0), m_view->viewport()->size())));
  EXPECT_TRUE(m_view->visualRegionForSelection(QItemSelection()).isEmpty());
}

TEST_F(PieChartViewTest, MouseDragShowsAndHidesTheBand) {
  AddRows({{"a", "1", "red"}, {"b", "1", "blue"}});
  m_view->show();
  QWidget* viewport = m_view->viewport();
  EXPECT_EQ(viewport->findChild<QRubberBand*>(), nullptr);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, Polar(60, 45));
  auto* band = viewport->findChild<QRubberBand*>();
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->isVisible());
  QMouseEvent move(QEvent::MouseMove, QPointF(Polar(60, 45) + QPoint(30, 20)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  EXPECT_EQ(band->geometry(), QRect(Polar(60, 45), Polar(60, 45) + QPoint(30, 20)));
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, Polar(60, 45) + QPoint(30, 20));
  EXPECT_FALSE(band->isVisible());
  // The press made the first slice current.
  EXPECT_EQ(m_view->currentIndex(), m_model.index(0, 1));
}

TEST_F(PieChartViewTest, CursorMovesStopAtTheEndsAndOnlyLabelsEdit) {
  AddRows({{"a", "1", "red"}, {"b", "1", "blue"}, {"c", "2", "green"}});
  m_view->setCurrentIndex(m_model.index(1, 1));
  struct {
    PieView::Action action;
    int fromRow;
    int toRow;
  } const cases[] = {{PieView::Up, 1, 0},   {PieView::Up, 0, 0},   {PieView::Left, 2, 1},
                     {PieView::Down, 1, 2}, {PieView::Down, 2, 2}, {PieView::Right, 0, 1},
                     {PieView::Home, 2, 2}};
  for (const auto& c : cases) {
    m_view->setCurrentIndex(m_model.index(c.fromRow, 1));
    EXPECT_EQ(m_view->Move(c.action), m_model.index(c.toRow, 1))
        << c.action << " from " << c.fromRow;
  }

  m_view->show();
  m_view->edit(m_model.index(0, 1));
  EXPECT_FALSE(m_view->Editing());
  m_view->edit(m_model.index(0, 0));
  EXPECT_TRUE(m_view->Editing());
}

}  // namespace pie_chart_view_test
