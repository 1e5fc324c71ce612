#pragma once
// A toolkit item model over the live project tree, for tree views in toolkit
// dialogs: each index carries its ETreeItem*, and every question is answered
// by asking the explorer through the items' navigation operations. Nothing
// of the tree is stored except the check states set through the model. The
// model emits no row signals: the owner of a view over a tree that changes
// resets the model.

#include "tree/ETreeItem.h"  // the meta type needs the complete class

#include <QAbstractItemModel>
#include <QImage>
#include <QString>

#include <map>

Q_DECLARE_METATYPE(uvo::ETreeItem*)

namespace etree {

class ProjectTreeModel : public QAbstractItemModel {
 public:
  // checkable: items offer a check box; title: the header of column 0.
  ProjectTreeModel(bool checkable, const QString& title, int columnCount,
                   QObject* parent = nullptr);
  ~ProjectTreeModel() override;

  // The strip of the tree images (cells of 16 pixels across, 32 above 96
  // dots per inch) from which the item icons are cut; at first the bitmap
  // 852 of the program's resources. Without one the items have no icons.
  void setImageStrip(const QImage& strip);
  // The size of one cell of the strip on this screen: 16 by 18 up to 96
  // dots per inch, 32 by 36 above.
  static QSize imageCellSize();

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The item of an index; null for an invalid index.
  static uvo::ETreeItem* itemOf(const QModelIndex& index);

 private:
  QVariant icon(uvo::ETreeItem* item) const;

  bool m_checkable;
  QString m_title;
  std::map<uvo::ETreeItem*, int> m_checkStates;  // absent: 0
  int m_columnCount;
  QImage m_strip;
};

}  // namespace etree
