#pragma once
// A graphics view that zooms with the mouse wheel about the cursor, and the
// symbol grid scene shown in it: small marks with point-symbol markers that
// keep their screen size, one of them pinned at the scene's centre.

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QPixmap>

class QWheelEvent;

// A marker that shows its first pixmap, or its second one framed in black
// while selected.
class SymbolMarkerItem : public QGraphicsPixmapItem {
 public:
  SymbolMarkerItem(const QPixmap& first, const QPixmap& second, QGraphicsItem* parent, int size);
  ~SymbolMarkerItem() override;

  const QPixmap& FirstPixmap() const { return m_first; }
  const QPixmap& SecondPixmap() const { return m_second; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  QPixmap m_first;
  QPixmap m_second;
  int m_size;
};

class QGraphicsViewWithZoom : public QGraphicsView {
  Q_OBJECT

 public:
  explicit QGraphicsViewWithZoom(QWidget* parent = nullptr);
  ~QGraphicsViewWithZoom() override;

  bool IsMarkerMode() const { return m_markerMode; }
  QGraphicsItem* PinnedItem() const { return m_pinnedItem; }
  // Marker mode zooms without limit and puts the pinned item (owned by the
  // scene; may be null) back at the scene's centre after every step.
  void SetMarkerMode(bool on, QGraphicsItem* pinnedItem);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool m_markerMode = false;
  QGraphicsItem* m_pinnedItem = nullptr;  // not owned
};

// Scene side, grid step, marker spacing, marker size and the pinned place.
constexpr int kSymbolGridExtent = 1000;
constexpr int kSymbolGridStep = 25;
constexpr int kSymbolGridMarkerSpacing = 100;
constexpr int kSymbolGridMarkerSize = 8;
constexpr double kSymbolGridPinned = 500.0;
// Scale change of one wheel step.
constexpr double kZoomInFactor = 1.15;
constexpr double kZoomOutFactor = 1.0 / 1.15;
// Without marker mode the view's scale stays within 1 / limit .. limit.
constexpr double kZoomLimit = 3.99;

// Builds a new scene (owned by the view) of 1 x 1 marks every 25 units and,
// where both coordinates are multiples of 100, blue symbol markers with a
// yellow second picture; the marker at (500, 500) has them swapped and is
// the view's pinned item. Turns marker mode on.
void FillSymbolGridScene(QGraphicsViewWithZoom* view);
