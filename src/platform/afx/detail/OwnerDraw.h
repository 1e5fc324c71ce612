#pragma once
// Owner-drawn buttons (BS_OWNERDRAW) and list boxes (LBS_OWNERDRAWFIXED,
// LBS_OWNERDRAWVARIABLE): their widgets paint by asking the parent window,
// WM_DRAWITEM with a DC over the widget, and size their items with
// WM_MEASUREITEM. Internal to platform/afx.

#include "platform/afx/detail/Backend.h"

#include <QListWidget>

class QAbstractItemDelegate;
#include <QPushButton>

namespace kyr::afx::detail {

class OwnerDrawButtonWidget : public QPushButton {
 public:
  OwnerDrawButtonWidget(HWND hwnd, QWidget* parent) : QPushButton(parent), hwnd_(hwnd) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

class OwnerDrawListWidget : public QListWidget {
 public:
  OwnerDrawListWidget(HWND hwnd, QWidget* parent) : QListWidget(parent), hwnd_(hwnd) {}
  int fixedHeight = 0;  // LBS_OWNERDRAWFIXED: the height WM_MEASUREITEM gave

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

bool IsOwnerDrawList(HWND hwnd);
// WM_PAINT of an owner-drawn button or list box: WM_DRAWITEM to the parent.
void PaintOwnerDrawButton(HWND hwnd);
void PaintOwnerDrawList(HWND hwnd);
// Owner-drawn combo boxes: the selection field (WM_PAINT) and the items of
// the drop-down list (a delegate that draws through a memory DC).
void PaintOwnerDrawCombo(HWND hwnd);
QAbstractItemDelegate* MakeOwnerDrawComboDelegate(HWND hwnd, QObject* parent);
// The height of the combo box's items, asked of the parent once.
int OwnerDrawComboItemHeight(HWND hwnd);

// Asks the parent for the height of item `index` (the first one for fixed
// heights) and gives it to the item(s).
void MeasureOwnerDrawItem(HWND hwnd, int index);

}  // namespace kyr::afx::detail
