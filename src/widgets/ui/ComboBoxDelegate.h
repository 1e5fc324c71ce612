#pragma once
// Edits an integer model value (edit role) by choosing one of a fixed list of
// texts, each with its value, and draws the cell as a combo box.

#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

namespace qt::delegates {

class ComboBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ComboBoxDelegate(QObject* parent = nullptr);
  ~ComboBoxDelegate() override;

  // The choices in display order and the model value of each.
  void SetItems(const QStringList& texts, const QList<int>& values);
  const QStringList& Texts() const;
  const QList<int>& Values() const;

  // The text drawn for a model value: the text at that position; empty for a
  // value outside the list.
  QString TextForValue(int value) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 private:
  struct Private;
  Private* d;
};

}  // namespace qt::delegates
