#include "widgets/SelectionBounds.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>

#include <array>

#include <gtest/gtest.h>

namespace {

// An empty table of a given size (the bounds only read rows and columns).
class Table : public QAbstractTableModel {
 public:
  Table(int rows, int columns) : m_rows(rows), m_columns(columns) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : m_rows;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : m_columns;
  }
  QVariant data(const QModelIndex&, int) const override { return QVariant(); }

 private:
  int m_rows;
  int m_columns;
};

using Bounds = std::array<int, 4>;  // min row, max row, min column, max column

TEST(SelectionBoundsTest, WidensOverEveryIndexAndLeavesBoundsAloneWhenEmpty) {
  Table model(10, 6);
  Bounds b{-7, -7, -7, -7};
  EXPECT_FALSE(GetSelectionBounds({}, b[0], b[1], b[2], b[3]));
  EXPECT_EQ(b, (Bounds{-7, -7, -7, -7}));

  ASSERT_TRUE(GetSelectionBounds({model.index(4, 3)}, b[0], b[1], b[2], b[3]));
  EXPECT_EQ(b, (Bounds{4, 4, 3, 3}));

  // The first index is neither the smallest nor the largest in any bound.
  ASSERT_TRUE(GetSelectionBounds({model.index(5, 2), model.index(8, 1), model.index(2, 4),
                                  model.index(6, 5), model.index(3, 0)},
                                 b[0], b[1], b[2], b[3]));
  EXPECT_EQ(b, (Bounds{2, 8, 0, 5}));
}

TEST(SelectionBoundsTest, SelectedRangeReadsTheSelectionModel) {
  Table model(10, 6);
  QItemSelectionModel selection(&model);
  Bounds b{-7, -7, -7, -7};
  EXPECT_FALSE(GetSelectedRange(nullptr, b[0], b[1], b[2], b[3]));
  EXPECT_FALSE(GetSelectedRange(&selection, b[0], b[1], b[2], b[3]));
  EXPECT_EQ(b, (Bounds{-7, -7, -7, -7}));

  selection.select(QItemSelection(model.index(1, 1), model.index(2, 3)),
                   QItemSelectionModel::Select);
  selection.select(model.index(7, 0), QItemSelectionModel::Select);
  ASSERT_TRUE(GetSelectedRange(&selection, b[0], b[1], b[2], b[3]));
  EXPECT_EQ(b, (Bounds{1, 7, 0, 3}));
}

}  // namespace
