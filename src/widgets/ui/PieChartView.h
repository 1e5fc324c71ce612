#pragma once
// An item view that shows one column of a table model as a pie chart with a
// legend beside it. Rows whose value is greater than 0 become a slice and a
// legend entry; the others are left out. The view shares its model and
// selection with a table view, so selection and current row show in both.

#include <QAbstractItemView>
#include <QPoint>
#include <QRect>
#include <QRegion>

class QRubberBand;

namespace qt {

class QtPieChartView : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit QtPieChartView(QWidget* parent = nullptr);
  ~QtPieChartView() override;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  using QAbstractItemView::edit;  // the public slot, beside the override below

  // Where an index is drawn, in content coordinates (viewport plus scroll).
  QRect ItemContentRect(const QModelIndex& index) const;
  // The slice of a value-column index, or the rectangle of any other index.
  QRegion ItemContentRegion(const QModelIndex& index) const;

  int PositiveRowCount() const { return m_positiveRowCount; }
  double PositiveTotal() const { return m_positiveTotal; }

  // Set before the model is attached.
  int m_labelColumn = 0;
  int m_valueColumn = 1;
  int m_colorColumn = 0;  // its decoration role holds a colour name

 protected slots:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QVector<int>& roles = QVector<int>()) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void updateGeometries() override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;

 private:
  // The value of a row under the root index (0 when it is not a number).
  double RowValue(int row) const;
  int RowCount() const;
  int FontHeight() const;
  void Recount();

  int m_margin = 8;
  int m_chartExtent = 300;
  int m_pieDiameter = 284;
  int m_positiveRowCount = 0;
  double m_positiveTotal = 0.0;
  QPoint m_pressPoint;
  QRubberBand* m_selectionBand = nullptr;  // child of the viewport
};

}  // namespace qt
