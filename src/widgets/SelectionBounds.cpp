#include "widgets/SelectionBounds.h"

#include <QItemSelectionModel>

#include <algorithm>

bool GetSelectionBounds(const QModelIndexList& indexes, int& minRow, int& maxRow, int& minColumn,
                        int& maxColumn) {
  if (indexes.isEmpty()) return false;
  minRow = maxRow = indexes.first().row();
  minColumn = maxColumn = indexes.first().column();
  for (const QModelIndex& index : indexes) {
    minRow = std::min(minRow, index.row());
    maxRow = std::max(maxRow, index.row());
    minColumn = std::min(minColumn, index.column());
    maxColumn = std::max(maxColumn, index.column());
  }
  return true;
}

bool GetSelectedRange(const QItemSelectionModel* selection, int& minRow, int& maxRow,
                      int& minColumn, int& maxColumn) {
  if (!selection) return false;
  return GetSelectionBounds(selection->selectedIndexes(), minRow, maxRow, minColumn, maxColumn);
}
