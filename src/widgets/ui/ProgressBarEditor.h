#pragma once
// Draws a cell as a progress bar (percent in the user role, text in the
// display role) and never offers an editor.

#include <QItemDelegate>

namespace qt::controls {

class ProgressBarEditor : public QItemDelegate {
  Q_OBJECT

 public:
  explicit ProgressBarEditor(QObject* parent = nullptr);
  ~ProgressBarEditor() override;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
};

}  // namespace qt::controls
