#include "widgets/ui/ZoomableGraphicsView.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QIcon>
#include <QImage>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "platform/afx/ModalDriverTestApp.h"
#include "widgets/ui/AttributeDialogs.h"

namespace zoomable_view_test {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { kyr::afx::testing::EnsureApplication(); }
};
const ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

void Wheel(QGraphicsViewWithZoom& view, int delta) {
  const QPointF at(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
  QWheelEvent event(at, view.viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &event);
}

QImage SymbolImage(const QColor& color) {
  return MakeSymbolIcon(1, color).pixmap(QSize(8, 8)).toImage();
}

SymbolMarkerItem* MarkerAt(QGraphicsScene* scene, double x, double y) {
  for (QGraphicsItem* item : scene->items()) {
    auto* marker = dynamic_cast<SymbolMarkerItem*>(item);
    if (marker && marker->pos() == QPointF(x, y)) return marker;
  }
  return nullptr;
}

TEST(ZoomableGraphicsViewTest, SymbolGridHasMarksMarkersAndOnePinnedMarker) {
  QGraphicsViewWithZoom view;
  EXPECT_FALSE(view.IsMarkerMode());
  EXPECT_EQ(view.PinnedItem(), nullptr);

  FillSymbolGridScene(&view);
  ASSERT_NE(view.scene(), nullptr);
  EXPECT_EQ(view.scene()->parent(), &view);
  EXPECT_TRUE(view.IsMarkerMode());
  EXPECT_EQ(view.sceneRect(), QRectF(0, 0, 1000, 1000));
  EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(view.renderHints().testFlag(QPainter::Antialiasing));
  EXPECT_TRUE(view.renderHints().testFlag(QPainter::SmoothPixmapTransform));

  int markers = 0;
  int marks = 0;
  for (QGraphicsItem* item : view.scene()->items()) {
    if (auto* marker = dynamic_cast<SymbolMarkerItem*>(item)) {
      ++markers;
      EXPECT_EQ(static_cast<int>(marker->pos().x()) % 100, 0);
      EXPECT_EQ(static_cast<int>(marker->pos().y()) % 100, 0);
      EXPECT_TRUE(marker->flags().testFlag(QGraphicsItem::ItemIsSelectable));
      EXPECT_TRUE(marker->flags().testFlag(QGraphicsItem::ItemIgnoresTransformations));
    } else if (auto* mark = dynamic_cast<QGraphicsRectItem*>(item)) {
      ++marks;
      EXPECT_EQ(mark->rect().size(), QSizeF(1, 1));
      const QPointF at = mark->rect().topLeft();
      EXPECT_TRUE(static_cast<int>(at.x()) % 100 != 0 || static_cast<int>(at.y()) % 100 != 0);
    }
  }
  EXPECT_EQ(markers, 100);
  EXPECT_EQ(marks, 1500);

  const QImage blue = SymbolImage(Qt::blue);
  const QImage yellow = SymbolImage(QColor(255, 255, 0));
  ASSERT_NE(blue, yellow);
  for (const QPointF& at : {QPointF(0, 0), QPointF(100, 900), QPointF(900, 900)}) {
    SymbolMarkerItem* marker = MarkerAt(view.scene(), at.x(), at.y());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->FirstPixmap().toImage(), blue);
    EXPECT_EQ(marker->SecondPixmap().toImage(), yellow);
  }
  SymbolMarkerItem* pinned = MarkerAt(view.scene(), 500, 500);
  ASSERT_NE(pinned, nullptr);
  EXPECT_EQ(view.PinnedItem(), pinned);
  EXPECT_EQ(pinned->FirstPixmap().toImage(), yellow);
  EXPECT_EQ(pinned->SecondPixmap().toImage(), blue);
}

TEST(ZoomableGraphicsViewTest, MarkerModeZoomsWithoutLimitAndKeepsThePinnedMarker) {
  QGraphicsViewWithZoom view;
  view.resize(400, 300);
  FillSymbolGridScene(&view);
  QGraphicsItem* pinned = view.PinnedItem();
  ASSERT_NE(pinned, nullptr);

  Wheel(view, 120);
  EXPECT_DOUBLE_EQ(view.transform().m11(), 1.15);
  EXPECT_DOUBLE_EQ(view.transform().m22(), 1.15);
  EXPECT_EQ(view.transformationAnchor(), QGraphicsView::AnchorUnderMouse);
  // A delta of 0 zooms out.
  Wheel(view, 0);
  EXPECT_NEAR(view.transform().m11(), 1.0, 1e-12);
  Wheel(view, -120);
  EXPECT_NEAR(view.transform().m11(), 1.0 / 1.15, 1e-12);

  pinned->setPos(10, 10);
  for (int i = 0; i < 20; ++i) Wheel(view, 120);
  EXPECT_GT(view.transform().m11(), 3.99);  // no limit in marker mode
  EXPECT_EQ(pinned->pos(), QPointF(500, 500));
  // Markers keep their size on screen however far the view zooms.
  SymbolMarkerItem* marker = MarkerAt(view.scene(), 300, 300);
  ASSERT_NE(marker, nullptr);
  const QTransform onScreen = marker->deviceTransform(view.viewportTransform());
  EXPECT_DOUBLE_EQ(onScreen.m11(), 1.0);
  EXPECT_DOUBLE_EQ(onScreen.m22(), 1.0);
}

TEST(ZoomableGraphicsViewTest, PlainModeStaysWithinTheScaleLimit) {
  QGraphicsViewWithZoom view;
  QGraphicsScene scene;
  scene.addRect(0, 0, 100, 100);
  view.setScene(&scene);
  for (int i = 0; i < 30; ++i) Wheel(view, 120);
  EXPECT_LE(view.transform().m11(), 3.99);
  EXPECT_GT(view.transform().m11() * 1.15, 3.99);
  for (int i = 0; i < 60; ++i) Wheel(view, -120);
  EXPECT_GE(view.transform().m11(), 1.0 / 3.99);
  EXPECT_LT(view.transform().m11() / 1.15, 1.0 / 3.99);
  // Outside marker mode a delta of 0 zooms in.
  const double before = view.transform().m11();
  Wheel(view, 0);
  EXPECT_DOUBLE_EQ(view.transform().m11(), before * 1.15);
}

TEST(ZoomableGraphicsViewTest, SelectedMarkerShowsItsSecondPictureFramed) {
  const QPixmap first = MakeSymbolIcon(1, Qt::blue).pixmap(QSize(8, 8));
  const QPixmap second = MakeSymbolIcon(1, QColor(255, 255, 0)).pixmap(QSize(8, 8));
  QGraphicsScene scene;
  auto* marker = new SymbolMarkerItem(first, second, nullptr, 8);
  marker->setFlag(QGraphicsItem::ItemIsSelectable, true);
  scene.addItem(marker);
  EXPECT_EQ(marker->boundingRect(), QRectF(0, 0, 10, 10));

  auto render = [&scene] {
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 30, 30), QRectF(-10, -10, 30, 30));
    return image;
  };
  const QImage plain = render();
  // The frame runs through (-1, -1), which is (9, 9) in the image.
  EXPECT_NE(plain.pixelColor(9, 9), QColor(Qt::black));
  marker->setSelected(true);
  const QImage selected = render();
  EXPECT_EQ(selected.pixelColor(9, 9), QColor(Qt::black));
  EXPECT_NE(plain, selected);
}

}  // namespace zoomable_view_test
