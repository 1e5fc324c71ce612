#include "widgets/ui/PieChartView.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace qt {

QtPieChartView::QtPieChartView(QWidget* parent) : QAbstractItemView(parent) {
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
}

QtPieChartView::~QtPieChartView() = default;

int QtPieChartView::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

double QtPieChartView::RowValue(int row) const {
  if (!model()) return 0.0;
  // toDouble reads a text that is not a number as 0, which drops the row.
  return model()->data(model()->index(row, m_valueColumn, rootIndex())).toDouble();
}

int QtPieChartView::FontHeight() const { return QFontMetrics(viewOptions().font).height(); }

void QtPieChartView::Recount() {
  m_positiveRowCount = 0;
  m_positiveTotal = 0.0;
  for (int row = 0, rows = RowCount(); row < rows; ++row) {
    const double value = RowValue(row);
    if (value > 0.0) {
      ++m_positiveRowCount;
      m_positiveTotal += value;
    }
  }
}

void QtPieChartView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QVector<int>& /*roles*/) {
  QAbstractItemView::dataChanged(topLeft, bottomRight);
  Recount();
  viewport()->update();
}

void QtPieChartView::rowsInserted(const QModelIndex& parent, int start, int end) {
  // Only rows under the root index are slices.
  if (parent == rootIndex()) {
    for (int row = start; row <= end; ++row) {
      const double value = RowValue(row);
      if (value > 0.0) {
        ++m_positiveRowCount;
        m_positiveTotal += value;
      }
    }
  }
  QAbstractItemView::rowsInserted(parent, start, end);
}

void QtPieChartView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  if (parent == rootIndex()) {
    for (int row = start; row <= end; ++row) {
      const double value = RowValue(row);
      if (value > 0.0) {
        --m_positiveRowCount;
        m_positiveTotal -= value;
      }
    }
  }
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

QRect QtPieChartView::ItemContentRect(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < 0 || index.column() < 0 || !model()) return QRect();
  const int row = index.row();
  if (RowValue(row) <= 0.0) return QRect();
  int above = 0;
  for (int r = 0; r < row; ++r) {
    if (RowValue(r) > 0.0) ++above;
  }
  const int h = FontHeight();
  const int top = static_cast<int>(above * static_cast<double>(h) + m_margin);
  const int column = index.column();
  if (column == m_labelColumn) return QRect(m_chartExtent + h, top, m_chartExtent - m_margin, h);
  if (column == m_valueColumn) return QRect(0, 0, viewport()->width(), viewport()->height());
  if (column == m_colorColumn) return QRect(m_chartExtent, top, h, h);
  return QRect();
}

QRegion QtPieChartView::ItemContentRegion(const QModelIndex& index) const {
  if (!index.isValid() || !model()) return QRegion();
  if (index.column() != m_valueColumn) return QRegion(ItemContentRect(index));
  if (RowValue(index.row()) <= 0.0) return QRegion();
  double start = 0.0;
  for (int row = 0, rows = RowCount(); row < rows; ++row) {
    const double value = RowValue(row);
    if (value <= 0.0) continue;
    const double angle = value * 360.0 / m_positiveTotal;
    if (model()->index(row, m_valueColumn, rootIndex()) == index) {
      const int centre = m_chartExtent / 2;
      QPainterPath slice;
      slice.moveTo(centre, centre);
      slice.arcTo(QRectF(m_margin, m_margin, m_margin + m_pieDiameter, m_margin + m_pieDiameter),
                  start, angle);
      slice.closeSubpath();
      return QRegion(slice.toFillPolygon().toPolygon());
    }
    start += angle;
  }
  return QRegion();
}

QRect QtPieChartView::visualRect(const QModelIndex& index) const {
  const QRect rect = ItemContentRect(index);
  if (!rect.isValid()) return rect;
  return rect.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void QtPieChartView::scrollTo(const QModelIndex& /*index*/, ScrollHint /*hint*/) {}

QModelIndex QtPieChartView::indexAt(const QPoint& point) const {
  if (m_positiveRowCount <= 0 || !model()) return QModelIndex();
  const int wx = point.x() + horizontalScrollBar()->value();
  const int wy = point.y() + verticalScrollBar()->value();
  if (wx < m_chartExtent) {
    const double cx = wx - m_chartExtent / 2;
    const double cy = m_chartExtent / 2 - wy;
    const double d = std::pow(cx * cx + cy * cy, 0.5);
    if (d == 0.0 || d > m_pieDiameter / 2) return QModelIndex();
    double angle = std::acos(cx / d) * 57.29577866666166;
    if (cy < 0) angle = 360.0 - angle;
    double start = 0.0;
    for (int row = 0, rows = RowCount(); row < rows; ++row) {
      const double value = RowValue(row);
      if (value <= 0.0) continue;
      const double end = value * 360.0 / m_positiveTotal + start;
      if (start <= angle && angle < end) return model()->index(row, m_valueColumn, rootIndex());
      start = end;
    }
    return QModelIndex();
  }
  // Above the first entry is no entry (cutting the quotient to an integer
  // would give entry 0 there).
  if (wy < m_margin) return QModelIndex();
  const double h = FontHeight();
  const int entry = static_cast<int>((wy - m_margin) / h);
  int position = 0;
  for (int row = 0, rows = RowCount(); row < rows; ++row) {
    if (RowValue(row) <= 0.0) continue;
    if (position == entry) return model()->index(row, m_labelColumn, rootIndex());
    ++position;
  }
  return QModelIndex();
}

bool QtPieChartView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.column() == m_labelColumn) return QAbstractItemView::edit(index, trigger, event);
  return false;
}

int QtPieChartView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int QtPieChartView::verticalOffset() const { return verticalScrollBar()->value(); }

bool QtPieChartView::isIndexHidden(const QModelIndex& /*index*/) const { return false; }

void QtPieChartView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

void QtPieChartView::resizeEvent(QResizeEvent* /*event*/) { updateGeometries(); }

void QtPieChartView::updateGeometries() {
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, 2 * m_chartExtent - viewport()->width()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setRange(0, std::max(0, m_chartExtent - viewport()->height()));
}

QModelIndex QtPieChartView::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
  QModelIndex current = currentIndex();
  if (model()) {
    switch (action) {
      case MoveLeft:
      case MoveUp:
        current = model()->index(current.row() > 0 ? current.row() - 1 : 0, current.column(),
                                 rootIndex());
        break;
      case MoveRight:
      case MoveDown: {
        const int rows = model()->rowCount(current.parent());
        current = model()->index(current.row() < rows - 1 ? current.row() + 1 : rows - 1,
                                 current.column(), rootIndex());
        break;
      }
      default:
        break;
    }
  }
  viewport()->update();
  return current;
}

void QtPieChartView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!model() || !selectionModel()) return;
  const QRect content =
      rect.translated(horizontalScrollBar()->value(), verticalScrollBar()->value()).normalized();
  int minRow = -1;
  int maxRow = -1;
  int minColumn = -1;
  int maxColumn = -1;
  const int rows = RowCount();
  const int columns = model()->columnCount(rootIndex());
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QModelIndex index = model()->index(row, column, rootIndex());
      if (!ItemContentRegion(index).intersects(content)) continue;
      if (minRow < 0) {
        minRow = maxRow = row;
        minColumn = maxColumn = column;
      }
      minRow = std::min(minRow, row);
      maxRow = std::max(maxRow, row);
      minColumn = std::min(minColumn, column);
      maxColumn = std::max(maxColumn, column);
    }
  }
  QItemSelection selection;
  if (minRow >= 0) {
    selection.select(model()->index(minRow, minColumn, rootIndex()),
                     model()->index(maxRow, maxColumn, rootIndex()));
  }
  selectionModel()->select(selection, command);
  viewport()->update();
}

QRegion QtPieChartView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  if (!model()) return region;
  for (const QItemSelectionRange& range : selection) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      region += visualRect(model()->index(row, m_valueColumn, rootIndex()));
    }
  }
  return region;
}

void QtPieChartView::mousePressEvent(QMouseEvent* event) {
  QAbstractItemView::mousePressEvent(event);
  m_pressPoint = event->pos();
  if (!m_selectionBand) m_selectionBand = new QRubberBand(QRubberBand::Rectangle, viewport());
  m_selectionBand->setGeometry(QRect(m_pressPoint, QSize()));
  m_selectionBand->show();
}

void QtPieChartView::mouseMoveEvent(QMouseEvent* event) {
  if (m_selectionBand) m_selectionBand->setGeometry(QRect(m_pressPoint, event->pos()).normalized());
  QAbstractItemView::mouseMoveEvent(event);
}

void QtPieChartView::mouseReleaseEvent(QMouseEvent* event) {
  QAbstractItemView::mouseReleaseEvent(event);
  if (m_selectionBand) m_selectionBand->hide();
  viewport()->update();
}

void QtPieChartView::paintEvent(QPaintEvent* event) {
  const QStyleOptionViewItem options = viewOptions();
  const QBrush background = options.palette.base();
  const QPen foreground(options.palette.color(QPalette::WindowText));

  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(event->rect(), background);
  painter.setPen(foreground);
  if (m_positiveRowCount <= 0 || !model()) return;

  painter.save();
  painter.translate(m_margin - horizontalScrollBar()->value(),
                    m_margin - verticalScrollBar()->value());
  const QRect pie(0, 0, m_pieDiameter, m_pieDiameter);
  painter.drawEllipse(pie);
  const int rows = RowCount();
  double start = 0.0;
  for (int row = 0; row < rows; ++row) {
    const double value = RowValue(row);
    if (value <= 0.0) continue;
    const double angle = value * 360.0 / m_positiveTotal;
    const QColor color(
        model()
            ->data(model()->index(row, m_colorColumn, rootIndex()), Qt::DecorationRole)
            .toString());
    Qt::BrushStyle style = Qt::SolidPattern;
    if (currentIndex().row() == row) {
      style = Qt::Dense4Pattern;
    } else if (selectionModel() &&
               selectionModel()->isSelected(model()->index(row, m_valueColumn, rootIndex()))) {
      style = Qt::Dense3Pattern;
    }
    painter.setBrush(QBrush(color, style));
    painter.drawPie(pie, static_cast<int>(start * 16), static_cast<int>(angle * 16));
    start += angle;
  }
  painter.restore();

  for (int row = 0; row < rows; ++row) {
    if (RowValue(row) <= 0.0) continue;
    const QModelIndex colorIndex = model()->index(row, m_colorColumn, rootIndex());
    const QModelIndex labelIndex = model()->index(row, m_labelColumn, rootIndex());
    QStyleOptionViewItem colorOptions = options;
    QStyleOptionViewItem labelOptions = options;
    colorOptions.rect = visualRect(colorIndex);
    labelOptions.rect = visualRect(labelIndex);
    const bool current = currentIndex().row() == row;
    for (QStyleOptionViewItem* option : {&colorOptions, &labelOptions}) {
      option->state.setFlag(QStyle::State_Selected, current);
      option->state.setFlag(QStyle::State_HasFocus, current);
    }
    itemDelegate()->paint(&painter, colorOptions, colorIndex);
    itemDelegate()->paint(&painter, labelOptions, labelIndex);
  }
}

}  // namespace qt
