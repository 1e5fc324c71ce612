#include "widgets/ui/ZoomableGraphicsView.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QIcon>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include "widgets/ui/AttributeDialogs.h"

SymbolMarkerItem::SymbolMarkerItem(const QPixmap& first, const QPixmap& second,
                                   QGraphicsItem* parent, int size)
    : QGraphicsPixmapItem(first, parent), m_first(first), m_second(second), m_size(size) {}

SymbolMarkerItem::~SymbolMarkerItem() = default;

QRectF SymbolMarkerItem::boundingRect() const { return QRectF(0, 0, m_size + 2, m_size + 2); }

void SymbolMarkerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                             QWidget* /*widget*/) {
  const QRectF box = boundingRect();
  if (!isSelected()) {
    painter->drawPixmap(box, m_first, QRectF(m_first.rect()));
    return;
  }
  painter->drawPixmap(box, m_second, QRectF(m_second.rect()));
  painter->setPen(Qt::black);
  painter->setBrush(Qt::NoBrush);
  const double far = m_size + 2;
  painter->drawPolygon(
      QPolygonF({QPointF(-1, -1), QPointF(far, -1), QPointF(far, far), QPointF(-1, far)}));
}

QGraphicsViewWithZoom::QGraphicsViewWithZoom(QWidget* parent) : QGraphicsView(parent) {}

QGraphicsViewWithZoom::~QGraphicsViewWithZoom() = default;

void QGraphicsViewWithZoom::SetMarkerMode(bool on, QGraphicsItem* pinnedItem) {
  m_markerMode = on;
  m_pinnedItem = pinnedItem;
}

void QGraphicsViewWithZoom::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  if (m_markerMode) {
    // A delta of 0 zooms out, as any step that is not forward.
    const double factor = delta > 0 ? kZoomInFactor : kZoomOutFactor;
    scale(factor, factor);
    if (m_pinnedItem) m_pinnedItem->setPos(kSymbolGridPinned, kSymbolGridPinned);
    event->accept();
    return;
  }
  const double factor = delta >= 0 ? kZoomInFactor : kZoomOutFactor;
  // The size of a scene unit on screen after the step.
  const double unit =
      QTransform(transform()).scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
  if (unit <= kZoomLimit && unit >= 1.0 / kZoomLimit) scale(factor, factor);
  event->accept();
}

void FillSymbolGridScene(QGraphicsViewWithZoom* view) {
  if (!view) return;
  view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  auto* scene = new QGraphicsScene(view);
  view->setScene(scene);

  const QColor blue(Qt::blue);
  const QColor inverse(255 - blue.red(), 255 - blue.green(), 255 - blue.blue());
  const QSize size(kSymbolGridMarkerSize, kSymbolGridMarkerSize);
  const QPixmap bluePixmap = MakeSymbolIcon(1, blue).pixmap(size);
  const QPixmap inversePixmap = MakeSymbolIcon(1, inverse).pixmap(size);

  QGraphicsItem* pinned = nullptr;
  for (int x = 0; x < kSymbolGridExtent; x += kSymbolGridStep) {
    for (int y = 0; y < kSymbolGridExtent; y += kSymbolGridStep) {
      if (x % kSymbolGridMarkerSpacing != 0 || y % kSymbolGridMarkerSpacing != 0) {
        scene->addRect(x, y, 1, 1);
        continue;
      }
      const bool isPinned = x == kSymbolGridPinned && y == kSymbolGridPinned;
      auto* marker = new SymbolMarkerItem(isPinned ? inversePixmap : bluePixmap,
                                          isPinned ? bluePixmap : inversePixmap, nullptr,
                                          kSymbolGridMarkerSize);
      if (isPinned) pinned = marker;
      marker->setPos(x, y);
      marker->setFlag(QGraphicsItem::ItemIsSelectable, true);
      marker->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
      scene->addItem(marker);
    }
  }
  view->SetMarkerMode(true, pinned);
  view->setSceneRect(0, 0, kSymbolGridExtent, kSymbolGridExtent);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
