#pragma once
// The rows and columns that a table selection spans.

#include <QModelIndexList>

class QItemSelectionModel;

// The smallest and largest row and column of the indexes; false (bounds
// untouched) for an empty list.
bool GetSelectionBounds(const QModelIndexList& indexes, int& minRow, int& maxRow, int& minColumn,
                        int& maxColumn);

// GetSelectionBounds of the selected indexes; false without a selection
// model or without a selection.
bool GetSelectedRange(const QItemSelectionModel* selection, int& minRow, int& maxRow,
                      int& minColumn, int& maxColumn);
