#include "platform/afx/detail/OwnerDraw.h"

#include "platform/afx/CommCtrl.h"
#include "platform/afx/detail/ControlWidgets.h"
#include "platform/afx/detail/PaintRouting.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/WinGdi.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kyr::afx::detail {
namespace {

DWORD OwnerDrawStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

ULONG_PTR ComboItemData(QComboBox* combo, int index) {
  if (index < 0 || index >= combo->count()) return 0;
  return static_cast<ULONG_PTR>(combo->itemData(index, Qt::UserRole).toULongLong());
}

// Draws the items of the drop-down list: each item through WM_DRAWITEM on a
// memory DC whose origin puts the item where it is in the list.
class OwnerDrawComboDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawComboDelegate(HWND hwnd, QObject* parent) : QStyledItemDelegate(parent), hwnd_(hwnd) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    auto* combo = dynamic_cast<ComboBoxWidget*>(WidgetOf(hwnd_));
    HWND parent = GetParent(hwnd_);
    const QRect r = option.rect;
    if (!combo || !parent || r.isEmpty()) return;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, r.width(), r.height());
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetViewportOrgEx(dc, -r.left(), -r.top(), nullptr);
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    draw.itemID = static_cast<UINT>(index.row());
    draw.itemAction = ODA_DRAWENTIRE;
    if (option.state & QStyle::State_Selected) draw.itemState |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) draw.itemState |= ODS_FOCUS;
    draw.hwndItem = hwnd_;
    draw.hDC = dc;
    draw.rcItem = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    draw.itemData = ComboItemData(combo, index.row());
    SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    SelectObject(dc, old);
    painter->drawImage(r.topLeft(), kyr::gdi::ImageOf(bitmap));
    DeleteObject(bitmap);
    DeleteDC(dc);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(OwnerDrawComboItemHeight(hwnd_));
    return size;
  }

 private:
  HWND hwnd_;
};

}  // namespace

QAbstractItemDelegate* MakeOwnerDrawComboDelegate(HWND hwnd, QObject* parent) {
  return new OwnerDrawComboDelegate(hwnd, parent);
}

int OwnerDrawComboItemHeight(HWND hwnd) {
  auto* combo = dynamic_cast<ComboBoxWidget*>(WidgetOf(hwnd));
  if (!combo) return 16;
  if (combo->itemHeight > 0) return combo->itemHeight;
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  measure.itemID = 0;
  measure.itemWidth = static_cast<UINT>(combo->width());
  measure.itemHeight = static_cast<UINT>(combo->fontMetrics().height() + 2);
  measure.itemData = ComboItemData(combo, 0);
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  }
  combo->itemHeight = std::max(static_cast<int>(measure.itemHeight), 1);
  return combo->itemHeight;
}

void PaintOwnerDrawCombo(HWND hwnd) {
  auto* combo = dynamic_cast<ComboBoxWidget*>(WidgetOf(hwnd));
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  if (combo && dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const int arrow = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right / 2);
    RECT button{client.right - arrow - 2, client.top + 2, client.right - 2, client.bottom - 2};
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE));
    // The chosen item in the selection field.
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    draw.itemID = static_cast<UINT>(combo->currentIndex());
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = ODS_COMBOBOXEDIT;
    if (combo->hasFocus()) draw.itemState |= ODS_SELECTED | ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) draw.itemState |= ODS_DISABLED;
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    draw.rcItem = RECT{client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
    draw.itemData = ComboItemData(combo, combo->currentIndex());
    if (HWND parent = GetParent(hwnd)) {
      SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }
  }
  EndPaint(hwnd, &paint);
}

void OwnerDrawButtonWidget::paintEvent(QPaintEvent* event) {
  if (!RoutePaintEvent(hwnd_, this, event)) QPushButton::paintEvent(event);
}

void OwnerDrawListWidget::paintEvent(QPaintEvent* event) {
  if (!RoutePaintEvent(hwnd_, viewport(), event)) QListWidget::paintEvent(event);
}

bool IsOwnerDrawList(HWND hwnd) {
  return (OwnerDrawStyle(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0 &&
         dynamic_cast<OwnerDrawListWidget*>(WidgetOf(hwnd)) != nullptr;
}

void PaintOwnerDrawButton(HWND hwnd) {
  auto* button = dynamic_cast<OwnerDrawButtonWidget*>(WidgetOf(hwnd));
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  if (button && dc) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    draw.itemAction = ODA_DRAWENTIRE;
    if (button->isDown()) draw.itemState |= ODS_SELECTED;
    if (button->hasFocus()) draw.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) draw.itemState |= ODS_DISABLED;
    if (button->isDefault()) draw.itemState |= ODS_DEFAULT;
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    GetClientRect(hwnd, &draw.rcItem);
    if (HWND parent = GetParent(hwnd)) {
      SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }
  }
  EndPaint(hwnd, &paint);
}

void PaintOwnerDrawList(HWND hwnd) {
  auto* list = dynamic_cast<OwnerDrawListWidget*>(WidgetOf(hwnd));
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  if (list && dc) {
    const QRect area = list->viewport()->rect();
    const RECT all{0, 0, area.width(), area.height()};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    HWND parent = GetParent(hwnd);
    const UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    for (int i = 0; i < list->count() && parent; ++i) {
      QListWidgetItem* item = list->item(i);
      const QRect r = list->visualItemRect(item);
      if (!r.intersects(area)) continue;
      DRAWITEMSTRUCT draw{};
      draw.CtlType = ODT_LISTBOX;
      draw.CtlID = id;
      draw.itemID = static_cast<UINT>(i);
      draw.itemAction = ODA_DRAWENTIRE;
      if (item->isSelected()) draw.itemState |= ODS_SELECTED;
      if (list->currentRow() == i && list->hasFocus()) draw.itemState |= ODS_FOCUS;
      if (!IsWindowEnabled(hwnd)) draw.itemState |= ODS_DISABLED;
      draw.hwndItem = hwnd;
      draw.hDC = dc;
      draw.rcItem = RECT{r.left(), r.top(), r.left() + area.width(), r.bottom() + 1};
      draw.itemData = static_cast<ULONG_PTR>(item->data(Qt::UserRole).toULongLong());
      SendMessage(parent, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&draw));
    }
  }
  EndPaint(hwnd, &paint);
}

void MeasureOwnerDrawItem(HWND hwnd, int index) {
  auto* list = dynamic_cast<OwnerDrawListWidget*>(WidgetOf(hwnd));
  if (!list) return;
  const bool variable = (OwnerDrawStyle(hwnd) & LBS_OWNERDRAWVARIABLE) != 0;
  QListWidgetItem* item = index >= 0 && index < list->count() ? list->item(index) : nullptr;
  if (!variable && list->fixedHeight > 0) {
    if (item) item->setSizeHint(QSize(list->viewport()->width(), list->fixedHeight));
    return;
  }
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_LISTBOX;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  measure.itemID = static_cast<UINT>(std::max(index, 0));
  measure.itemWidth = static_cast<UINT>(list->viewport()->width());
  measure.itemHeight = static_cast<UINT>(list->fontMetrics().height() + 2);
  if (item) measure.itemData = static_cast<ULONG_PTR>(item->data(Qt::UserRole).toULongLong());
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  }
  const int height = std::max(static_cast<int>(measure.itemHeight), 1);
  if (!variable) {
    list->fixedHeight = height;
    list->setUniformItemSizes(true);
  }
  if (item) item->setSizeHint(QSize(list->viewport()->width(), height));
}

}  // namespace kyr::afx::detail
