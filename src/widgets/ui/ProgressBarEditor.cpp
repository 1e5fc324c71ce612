#include "widgets/ui/ProgressBarEditor.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace qt::controls {

ProgressBarEditor::ProgressBarEditor(QObject* parent) : QItemDelegate(parent) {}

ProgressBarEditor::~ProgressBarEditor() = default;

QWidget* ProgressBarEditor::createEditor(QWidget*, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
  return nullptr;
}

void ProgressBarEditor::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionProgressBar bar;
  bar.palette = option.palette;
  bar.rect = option.rect;
  bar.minimum = 0;
  bar.maximum = 100;
  // Out-of-range progress goes to the style as it is.
  bar.progress = index.data(Qt::UserRole).toInt();
  bar.text = index.data(Qt::DisplayRole).toString();
  bar.textVisible = true;
  bar.textAlignment = Qt::AlignCenter;
  painter->save();
  if (option.state & QStyle::State_Selected) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      bar.palette.setBrush(group, QPalette::HighlightedText, QBrush(QColor(100, 100, 255)));
    painter->setPen(QColor(0, 0, 255));
  }
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
  painter->restore();
}

}  // namespace qt::controls
