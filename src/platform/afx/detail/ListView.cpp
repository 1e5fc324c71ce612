// The list view ("SysListView32") in report view on a flat toolkit tree: a
// header of columns, one row per item, the item's text in column 0 and its
// subitems' in the others. The control keeps the item states itself
// (LVIS_SELECTED, LVIS_FOCUSED, the state image index that shows the check
// box of LVS_EX_CHECKBOXES: 1 unchecked, 2 checked) and announces every
// change of them with LVN_ITEMCHANGING (which may refuse it) and
// LVN_ITEMCHANGED, whoever made it. A click on a column caption is
// LVN_COLUMNCLICK; LVN_BEGINLABELEDIT/LVN_ENDLABELEDIT frame label editing.

#include "platform/afx/detail/CommonControls.h"

#include "platform/gdi/CImageList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace kyr::afx::detail {
namespace {

constexpr int kListParamRole = Qt::UserRole;
constexpr int kListStateRole = Qt::UserRole + 1;
constexpr int kListImageRole = Qt::UserRole + 2;
constexpr int kListFormatRole = Qt::UserRole + 3;
constexpr int kListCheckSize = 16;

DWORD ListStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

class ListViewWidget;

class ListCellDelegate : public QStyledItemDelegate {
 public:
  explicit ListCellDelegate(ListViewWidget* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ListViewWidget* list_;
};

class ListViewWidget : public QTreeWidget {
 public:
  ListViewWidget(HWND hwnd, QWidget* parent) : QTreeWidget(parent), hwnd(hwnd) {
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemDelegate(new ListCellDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
      NMLISTVIEW note{};
      note.hdr.code = LVN_COLUMNCLICK;
      note.iItem = -1;
      note.iSubItem = column;
      NotifyParent(this->hwnd, &note.hdr);
    });
    editTimer_.setSingleShot(true);
    QObject::connect(&editTimer_, &QTimer::timeout, this, [this] {
      if (editPending_ >= 0 && IsWindow(this->hwnd)) {
        const int item = editPending_;
        editPending_ = -1;
        SendMessage(this->hwnd, LVM_EDITLABEL, static_cast<WPARAM>(item), 0);
      }
    });
  }

  HWND hwnd;
  DWORD exStyle = 0;
  HIMAGELIST smallImages = nullptr;
  HIMAGELIST normalImages = nullptr;
  HIMAGELIST stateImages = nullptr;
  int selectionMark = -1;
  int editing = -1;

  using QTreeWidget::indexFromItem;
  using QTreeWidget::itemFromIndex;

  int Count() const { return topLevelItemCount(); }
  QTreeWidgetItem* Row(int index) const {
    return index >= 0 && index < Count() ? topLevelItem(index) : nullptr;
  }
  static UINT State(const QTreeWidgetItem* item) { return item->data(0, kListStateRole).toUInt(); }
  int StateIndex(const QTreeWidgetItem* item) const {
    return static_cast<int>((State(item) & LVIS_STATEIMAGEMASK) >> 12);
  }

  // The width of the check box or state image in column 0 (0: none).
  int StateWidth(const QTreeWidgetItem* item) const {
    if (StateIndex(item) == 0) return 0;
    if (stateImages) {
      CImageList* list = CImageList::FromHandle(stateImages);
      return list ? list->ImageSize().cx : 0;
    }
    return (exStyle & LVS_EX_CHECKBOXES) ? kListCheckSize : 0;
  }
  int ImageWidth() const {
    CImageList* list = smallImages ? CImageList::FromHandle(smallImages) : nullptr;
    return list ? list->ImageSize().cx : 0;
  }

  // Changes the state bits of one item with the notifications; false when
  // the parent refused.
  bool ChangeState(int index, UINT state, UINT mask) {
    QTreeWidgetItem* item = Row(index);
    if (!item) return false;
    const UINT old = State(item);
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    NMLISTVIEW note{};
    note.iItem = index;
    note.iSubItem = 0;
    note.uOldState = old;
    note.uNewState = now;
    note.uChanged = LVIF_STATE;
    note.lParam = static_cast<LPARAM>(item->data(0, kListParamRole).toLongLong());
    note.hdr.code = LVN_ITEMCHANGING;
    if (NotifyParent(hwnd, &note.hdr) != 0) return false;
    if (!IsWindow(hwnd) || Row(index) != item) return false;
    // One item has the focus.
    if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
      for (int i = 0; i < Count(); ++i) {
        if (i != index && (State(Row(i)) & LVIS_FOCUSED)) ChangeState(i, 0, LVIS_FOCUSED);
      }
    }
    item->setData(0, kListStateRole, now);
    if (now & LVIS_FOCUSED) setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    viewport()->update();
    note.hdr.code = LVN_ITEMCHANGED;
    NotifyParent(hwnd, &note.hdr);
    return true;
  }

  // A user's click on an item: the item alone becomes selected and focused
  // (Ctrl toggles it, Shift selects the range from the mark).
  void ClickSelect(int index, Qt::KeyboardModifiers modifiers) {
    const bool single = (ListStyle(hwnd) & LVS_SINGLESEL) != 0;
    if (!single && (modifiers & Qt::ControlModifier)) {
      const bool selected = (State(Row(index)) & LVIS_SELECTED) != 0;
      ChangeState(index, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED,
                  LVIS_SELECTED | LVIS_FOCUSED);
      selectionMark = index;
      return;
    }
    if (!single && (modifiers & Qt::ShiftModifier) && selectionMark >= 0) {
      const int from = std::min(selectionMark, index);
      const int to = std::max(selectionMark, index);
      for (int i = 0; i < Count(); ++i) {
        if (i < from || i > to) ChangeState(i, 0, LVIS_SELECTED);
      }
      for (int i = from; i <= to; ++i) ChangeState(i, LVIS_SELECTED, LVIS_SELECTED);
      ChangeState(index, LVIS_FOCUSED, LVIS_FOCUSED);
      return;
    }
    for (int i = 0; i < Count(); ++i) {
      if (i != index) ChangeState(i, 0, LVIS_SELECTED);
    }
    ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    selectionMark = index;
  }

  // Hit test of a point in client coordinates; column in `subItem`.
  int HitTest(QPoint client, UINT* flags, int* subItem) const {
    const QPoint at = viewport()->mapFrom(this, client);
    QTreeWidgetItem* item = itemAt(at);
    if (subItem) *subItem = -1;
    if (!item || at.y() < 0) {
      if (flags) *flags = LVHT_NOWHERE;
      return -1;
    }
    const int column = columnAt(at.x());
    if (subItem) *subItem = column;
    const QRect cell = visualItemRect(item);
    const int left = columnViewportPosition(0);
    UINT result = LVHT_ONITEMLABEL;
    if (column == 0 || column < 0) {
      const int stateWidth = StateWidth(item);
      if (at.x() < left + stateWidth) {
        result = LVHT_ONITEMSTATEICON;
      } else if (at.x() < left + stateWidth + ImageWidth()) {
        result = LVHT_ONITEMICON;
      } else if (column < 0) {
        result = LVHT_NOWHERE;
      }
    }
    (void)cell;
    if (flags) *flags = result;
    return result == LVHT_NOWHERE ? -1 : indexOfTopLevelItem(item);
  }

  QRect LabelRect(QTreeWidgetItem* item) const {
    const QRect row = visualItemRect(item);
    const int left = columnViewportPosition(0) + StateWidth(item) + ImageWidth();
    return QRect(left, row.top(), std::max(columnWidth(0) - (left - columnViewportPosition(0)), 20),
                 row.height());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint client = viewport()->mapTo(this, event->pos());
    UINT flags = 0;
    const int index = HitTest(client, &flags, nullptr);
    const bool hadFocus = hasFocus();
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) {
      if (index >= 0 && !(State(Row(index)) & LVIS_SELECTED)) ClickSelect(index, Qt::NoModifier);
      return;
    }
    if (event->button() != Qt::LeftButton) return;
    editPending_ = -1;
    if (index < 0) {
      // A click on no item clears the selection.
      if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
        for (int i = 0; i < Count(); ++i) ChangeState(i, 0, LVIS_SELECTED);
      }
      return;
    }
    if (flags & LVHT_ONITEMSTATEICON) {
      if (exStyle & LVS_EX_CHECKBOXES) {
        const UINT next = StateIndex(Row(index)) == 2 ? 1 : 2;
        ChangeState(index, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
      }
      return;
    }
    const bool wasOnlyFocus =
        (State(Row(index)) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
    if (hadFocus && wasOnlyFocus && (ListStyle(hwnd) & LVS_EDITLABELS) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
      editPending_ = index;
    }
    ClickSelect(index, event->modifiers());
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint client = viewport()->mapTo(this, event->pos());
    NMITEMACTIVATE note{};
    int subItem = -1;
    note.iItem = HitTest(client, nullptr, &subItem);
    note.iSubItem = subItem;
    note.ptAction = POINT{client.x(), client.y()};
    if (event->button() == Qt::LeftButton) {
      note.hdr.code = NM_CLICK;
      NotifyParent(hwnd, &note.hdr);
      if (editPending_ >= 0) editTimer_.start(QApplication::doubleClickInterval());
    } else if (event->button() == Qt::RightButton) {
      note.hdr.code = NM_RCLICK;
      NotifyParent(hwnd, &note.hdr);
    }
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    editPending_ = -1;
    editTimer_.stop();
    const QPoint client = viewport()->mapTo(this, event->pos());
    UINT flags = 0;
    int subItem = -1;
    NMITEMACTIVATE note{};
    note.iItem = HitTest(client, &flags, &subItem);
    note.iSubItem = subItem;
    note.ptAction = POINT{client.x(), client.y()};
    if (event->button() == Qt::LeftButton && (flags & LVHT_ONITEMSTATEICON)) {
      mousePressEvent(event);
      return;
    }
    note.hdr.code = event->button() == Qt::RightButton ? NM_RDBLCLK : NM_DBLCLK;
    NotifyParent(hwnd, &note.hdr);
  }

  void mouseMoveEvent(QMouseEvent*) override {}

  void keyPressEvent(QKeyEvent* event) override {
    NMLVKEYDOWN key{};
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = static_cast<WORD>(event->nativeVirtualKey());
    NotifyParent(hwnd, &key.hdr);
    int focus = -1;
    for (int i = 0; i < Count(); ++i) {
      if (State(Row(i)) & LVIS_FOCUSED) focus = i;
    }
    int target = -1;
    switch (event->key()) {
      case Qt::Key_Up:
        target = std::max(focus - 1, 0);
        break;
      case Qt::Key_Down:
        target = std::min(focus + 1, Count() - 1);
        break;
      case Qt::Key_Home:
        target = 0;
        break;
      case Qt::Key_End:
        target = Count() - 1;
        break;
      case Qt::Key_Space:
        if (focus >= 0 && (exStyle & LVS_EX_CHECKBOXES)) {
          ChangeState(focus, INDEXTOSTATEIMAGEMASK(StateIndex(Row(focus)) == 2 ? 1 : 2),
                      LVIS_STATEIMAGEMASK);
        }
        return;
      case Qt::Key_F2:
        if (focus >= 0 && (ListStyle(hwnd) & LVS_EDITLABELS)) {
          SendMessage(hwnd, LVM_EDITLABEL, static_cast<WPARAM>(focus), 0);
        }
        return;
      default:
        return;
    }
    if (target >= 0 && target < Count()) {
      ClickSelect(target, event->modifiers() & Qt::ShiftModifier);
      scrollToItem(Row(target));
    }
  }

 private:
  int editPending_ = -1;
  QTimer editTimer_;
};

ListCellDelegate::ListCellDelegate(ListViewWidget* list) : QStyledItemDelegate(list), list_(list) {}

QSize ListCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QFontMetrics metrics(option.font);
  int height = metrics.height() + 3;
  if (CImageList* images =
          list_->smallImages ? CImageList::FromHandle(list_->smallImages) : nullptr) {
    height = std::max<int>(height, images->ImageSize().cy);
  }
  return QSize(metrics.horizontalAdvance(index.data().toString()) + 12, height);
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QTreeWidgetItem* item = list_->itemFromIndex(index);
  if (!item) return;
  const int column = index.column();
  const UINT state = ListViewWidget::State(item);
  QRect cell = option.rect;
  painter->save();
  if (column == 0) {
    const int stateWidth = list_->StateWidth(item);
    if (stateWidth > 0) {
      const int stateIndex = list_->StateIndex(item);
      if (list_->stateImages) {
        if (CImageList* images = CImageList::FromHandle(list_->stateImages)) {
          painter->drawPixmap(cell.left(), cell.top(), images->Pixmap(stateIndex));
        }
      } else {
        QStyleOptionButton box;
        box.rect = QRect(cell.left() + 1, cell.top() + (cell.height() - 13) / 2, 13, 13);
        box.state =
            QStyle::State_Enabled | (stateIndex >= 2 ? QStyle::State_On : QStyle::State_Off);
        list_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, list_);
      }
      cell.setLeft(cell.left() + stateWidth);
    }
    if (list_->smallImages) {
      if (CImageList* images = CImageList::FromHandle(list_->smallImages)) {
        const int image = item->data(0, kListImageRole).toInt();
        if (image >= 0) painter->drawPixmap(cell.left(), cell.top(), images->Pixmap(image));
        cell.setLeft(cell.left() + images->ImageSize().cx);
      }
    }
  }
  const bool fullRow = (list_->exStyle & LVS_EX_FULLROWSELECT) != 0;
  const bool showSelection = list_->hasFocus() || (ListStyle(list_->hwnd) & LVS_SHOWSELALWAYS) != 0;
  const bool selected =
      (state & (LVIS_SELECTED | LVIS_DROPHILITED)) && showSelection && (fullRow || column == 0);
  if (selected) {
    painter->fillRect(cell, option.palette.brush(QPalette::Highlight));
    painter->setPen(option.palette.color(QPalette::HighlightedText));
  } else {
    painter->setPen(option.palette.color(QPalette::Text));
  }
  const int format = list_->headerItem()->data(column, kListFormatRole).toInt() & 3;
  const Qt::Alignment align = format == LVCFMT_RIGHT    ? Qt::AlignRight
                              : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
  painter->drawText(cell.adjusted(4, 0, -4, 0), static_cast<int>(align | Qt::AlignVCenter),
                    option.fontMetrics.elidedText(item->text(column), Qt::ElideRight,
                                                  std::max(cell.width() - 8, 0)));
  if ((state & LVIS_FOCUSED) && list_->hasFocus() && (column == 0 || fullRow)) {
    QStyleOptionFocusRect focus;
    focus.rect = cell;
    list_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list_);
  }
  painter->restore();
}

ListViewWidget* ListOf(HWND hwnd) { return dynamic_cast<ListViewWidget*>(WidgetOf(hwnd)); }

void ReadListItem(ListViewWidget* list, QTreeWidgetItem* row, LVITEM* out) {
  const UINT mask = out->mask;
  const int column = out->iSubItem;
  if (mask & LVIF_TEXT) {
    const QString text =
        column >= 0 && column < list->columnCount() ? row->text(column) : QString();
    CopyTextOut(FromQt(text), out->pszText, out->cchTextMax);
  }
  if (column != 0) return;
  if (mask & LVIF_IMAGE) out->iImage = row->data(0, kListImageRole).toInt();
  if (mask & LVIF_PARAM)
    out->lParam = static_cast<LPARAM>(row->data(0, kListParamRole).toLongLong());
  if (mask & LVIF_STATE) out->state = ListViewWidget::State(row) & out->stateMask;
  if (mask & LVIF_INDENT) out->iIndent = 0;
}

// Writes what the record carries; the state goes through the notifications.
void WriteListItem(ListViewWidget* list, int index, const LVITEM& in) {
  QTreeWidgetItem* row = list->Row(index);
  if (!row) return;
  const int column = in.iSubItem;
  if ((in.mask & LVIF_TEXT) && in.pszText != LPSTR_TEXTCALLBACK && column >= 0 &&
      column < std::max(list->columnCount(), 1)) {
    row->setText(column, in.pszText ? ToQt(in.pszText) : QString());
  }
  if (column != 0) return;
  if (in.mask & LVIF_IMAGE) row->setData(0, kListImageRole, in.iImage);
  if (in.mask & LVIF_PARAM)
    row->setData(0, kListParamRole, QVariant::fromValue<qlonglong>(in.lParam));
  if (in.mask & LVIF_STATE) list->ChangeState(index, in.state, in.stateMask);
  list->viewport()->update();
}

void FinishListLabelEdit(HWND hwnd, const char* text) {
  ListViewWidget* list = ListOf(hwnd);
  if (!list) return;
  const int index = list->editing;
  list->editing = -1;
  QTreeWidgetItem* row = list->Row(index);
  if (!row) return;
  std::string buffer = text ? text : "";
  NMLVDISPINFO note{};
  note.hdr.code = LVN_ENDLABELEDIT;
  note.item.mask = LVIF_TEXT | LVIF_PARAM;
  note.item.iItem = index;
  note.item.lParam = static_cast<LPARAM>(row->data(0, kListParamRole).toLongLong());
  note.item.pszText = text ? buffer.data() : nullptr;
  note.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
  const LRESULT keep = NotifyParent(hwnd, &note.hdr);
  if (keep && text && list->Row(index) == row) row->setText(0, ToQt(buffer));
}

bool ListMatchesNext(ListViewWidget* list, int i, UINT flags) {
  const UINT state = ListViewWidget::State(list->Row(i));
  if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) return false;
  if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) return false;
  return true;
}

}  // namespace

QWidget* CreateListViewWidget(NativeWindow& n, const CREATESTRUCT& cs, QWidget* parent) {
  auto* list = new ListViewWidget(n.hwnd, parent);
  const auto style = static_cast<DWORD>(cs.style);
  if (style & LVS_NOCOLUMNHEADER) list->header()->hide();
  list->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
  if (!((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE))) {
    list->setFrameStyle(QFrame::NoFrame);
  }
  list->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  n.kind = WidgetKind::Window;
  return list;
}

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewWidget* list = ListOf(hwnd);
  if (!list) return DefWindowProc(hwnd, message, wParam, lParam);
  const int count = list->Count();
  const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
  switch (message) {
    case LVM_GETITEMCOUNT:
      return count;
    case LVM_INSERTITEM: {
      const auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in || in->iSubItem != 0) return -1;
      int at = std::clamp(in->iItem, 0, count);
      const QString text =
          (in->mask & LVIF_TEXT) && in->pszText && in->pszText != LPSTR_TEXTCALLBACK
              ? ToQt(in->pszText)
              : QString();
      const DWORD style = ListStyle(hwnd);
      if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        const bool down = (style & LVS_SORTDESCENDING) != 0;
        at = 0;
        while (at < count) {
          const int c = QString::compare(list->Row(at)->text(0), text, Qt::CaseInsensitive);
          if (down ? c < 0 : c > 0) break;
          ++at;
        }
      }
      auto* row = new QTreeWidgetItem();
      row->setData(0, kListParamRole, QVariant::fromValue<qlonglong>(0));
      row->setData(0, kListImageRole, 0);
      // With check boxes a new item shows an unchecked box.
      row->setData(0, kListStateRole,
                   (list->exStyle & LVS_EX_CHECKBOXES) ? INDEXTOSTATEIMAGEMASK(1) : 0u);
      list->insertTopLevelItem(at, row);
      LVITEM record = *in;
      record.iItem = at;
      record.mask &= ~LVIF_STATE;
      WriteListItem(list, at, record);
      if (list->selectionMark >= at) ++list->selectionMark;
      if ((in->mask & LVIF_STATE) && in->stateMask) {
        row->setData(0, kListStateRole,
                     (ListViewWidget::State(row) & ~in->stateMask) | (in->state & in->stateMask));
      }
      NMLISTVIEW note{};
      note.hdr.code = LVN_INSERTITEM;
      note.iItem = at;
      NotifyParent(hwnd, &note.hdr);
      return at;
    }
    case LVM_DELETEITEM: {
      QTreeWidgetItem* row = list->Row(index);
      if (!row) return FALSE;
      if (list->editing == index) EndLabelEdit(hwnd, true);
      NMLISTVIEW note{};
      note.hdr.code = LVN_DELETEITEM;
      note.iItem = index;
      note.lParam = static_cast<LPARAM>(row->data(0, kListParamRole).toLongLong());
      NotifyParent(hwnd, &note.hdr);
      delete list->takeTopLevelItem(index);
      if (list->selectionMark == index) list->selectionMark = -1;
      if (list->selectionMark > index) --list->selectionMark;
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      EndLabelEdit(hwnd, true);
      NMLISTVIEW note{};
      note.hdr.code = LVN_DELETEALLITEMS;
      note.iItem = -1;
      // A nonzero answer asks for no LVN_DELETEITEM per item.
      const bool quiet = NotifyParent(hwnd, &note.hdr) != 0;
      while (list->Count() > 0) {
        if (!quiet) {
          note.hdr.code = LVN_DELETEITEM;
          note.iItem = 0;
          note.lParam = static_cast<LPARAM>(list->Row(0)->data(0, kListParamRole).toLongLong());
          NotifyParent(hwnd, &note.hdr);
        }
        delete list->takeTopLevelItem(0);
      }
      list->selectionMark = -1;
      return TRUE;
    }
    case LVM_GETITEM: {
      auto* out = reinterpret_cast<LVITEM*>(lParam);
      if (!out) return FALSE;
      QTreeWidgetItem* row = list->Row(out->iItem);
      if (!row) return FALSE;
      ReadListItem(list, row, out);
      return TRUE;
    }
    case LVM_SETITEM: {
      const auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in || !list->Row(in->iItem)) return FALSE;
      WriteListItem(list, in->iItem, *in);
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      auto* out = reinterpret_cast<LVITEM*>(lParam);
      QTreeWidgetItem* row = list->Row(index);
      if (!out || !row) return 0;
      const QString text =
          out->iSubItem >= 0 && out->iSubItem < list->columnCount() ? row->text(out->iSubItem) : "";
      const std::string bytes = FromQt(text);
      CopyTextOut(bytes, out->pszText, out->cchTextMax);
      return static_cast<LRESULT>(
          std::min<std::size_t>(bytes.size(), std::max(out->cchTextMax - 1, 0)));
    }
    case LVM_SETITEMTEXT: {
      auto* in = reinterpret_cast<LVITEM*>(lParam);
      if (!in || !list->Row(index)) return FALSE;
      LVITEM record{};
      record.mask = LVIF_TEXT;
      record.iItem = index;
      record.iSubItem = in->iSubItem;
      record.pszText = in->pszText;
      WriteListItem(list, index, record);
      return TRUE;
    }
    case LVM_GETITEMSTATE: {
      QTreeWidgetItem* row = list->Row(index);
      return row ? ListViewWidget::State(row) & static_cast<UINT>(lParam) : 0;
    }
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEM*>(lParam);
      if (!in) return FALSE;
      if (index == -1) {
        for (int i = 0; i < count; ++i) list->ChangeState(i, in->state, in->stateMask);
        return TRUE;
      }
      if (!list->Row(index)) return FALSE;
      list->ChangeState(index, in->state, in->stateMask);
      return TRUE;
    }
    case LVM_GETNEXTITEM: {
      const UINT flags = static_cast<UINT>(lParam);
      if (flags & LVNI_ABOVE) {
        for (int i = index - 1; i >= 0; --i) {
          if (ListMatchesNext(list, i, flags)) return i;
        }
        return -1;
      }
      for (int i = index + 1; i < count; ++i) {
        if (ListMatchesNext(list, i, flags)) return i;
      }
      return -1;
    }
    case LVM_GETSELECTEDCOUNT: {
      int selected = 0;
      for (int i = 0; i < count; ++i) {
        if (ListViewWidget::State(list->Row(i)) & LVIS_SELECTED) ++selected;
      }
      return selected;
    }
    case LVM_GETSELECTIONMARK:
      return list->selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = list->selectionMark;
      list->selectionMark = static_cast<int>(lParam);
      return old;
    }
    case LVM_INSERTCOLUMN: {
      const auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!column) return -1;
      const int columns = list->columnCount();
      const int at = std::clamp(index, 0, columns);
      list->setColumnCount(columns + 1);
      // The columns after `at` move one place to the right, texts and all.
      auto shiftRight = [&](QTreeWidgetItem* row, bool header) {
        for (int c = columns; c > at; --c) {
          row->setText(c, row->text(c - 1));
          if (header) {
            row->setData(c, kListFormatRole, row->data(c - 1, kListFormatRole));
            row->setTextAlignment(c, row->textAlignment(c - 1));
          }
        }
        row->setText(at, QString());
      };
      shiftRight(list->headerItem(), true);
      for (int i = 0; i < list->Count(); ++i) shiftRight(list->Row(i), false);
      for (int c = columns; c > at; --c) list->setColumnWidth(c, list->columnWidth(c - 1));
      QTreeWidgetItem* header = list->headerItem();
      header->setText(
          at, (column->mask & LVCF_TEXT) && column->pszText ? ToQt(column->pszText) : QString());
      const int format = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
      header->setData(at, kListFormatRole, format);
      header->setTextAlignment(at,
                               static_cast<int>(((format & 3) == LVCFMT_RIGHT    ? Qt::AlignRight
                                                 : (format & 3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft) |
                                                Qt::AlignVCenter));
      list->setColumnWidth(at, (column->mask & LVCF_WIDTH) ? column->cx : 60);
      return at;
    }
    case LVM_DELETECOLUMN: {
      const int columns = list->columnCount();
      if (index < 0 || index >= columns) return FALSE;
      auto shiftLeft = [&](QTreeWidgetItem* row, bool header) {
        for (int c = index; c + 1 < columns; ++c) {
          row->setText(c, row->text(c + 1));
          if (header) row->setData(c, kListFormatRole, row->data(c + 1, kListFormatRole));
        }
      };
      shiftLeft(list->headerItem(), true);
      for (int i = 0; i < list->Count(); ++i) shiftLeft(list->Row(i), false);
      for (int c = index; c + 1 < columns; ++c) list->setColumnWidth(c, list->columnWidth(c + 1));
      list->setColumnCount(columns - 1);
      return TRUE;
    }
    case LVM_GETCOLUMN: {
      auto* out = reinterpret_cast<LVCOLUMN*>(lParam);
      if (!out || index < 0 || index >= list->columnCount()) return FALSE;
      QTreeWidgetItem* header = list->headerItem();
      if (out->mask & LVCF_TEXT)
        CopyTextOut(FromQt(header->text(index)), out->pszText, out->cchTextMax);
      if (out->mask & LVCF_WIDTH) out->cx = list->columnWidth(index);
      if (out->mask & LVCF_FMT) out->fmt = header->data(index, kListFormatRole).toInt();
      if (out->mask & LVCF_SUBITEM) out->iSubItem = index;
      return TRUE;
    }
    case LVM_SETCOLUMN: {
      const auto* in = reinterpret_cast<const LVCOLUMN*>(lParam);
      if (!in || index < 0 || index >= list->columnCount()) return FALSE;
      QTreeWidgetItem* header = list->headerItem();
      if ((in->mask & LVCF_TEXT) && in->pszText) header->setText(index, ToQt(in->pszText));
      if (in->mask & LVCF_WIDTH) list->setColumnWidth(index, in->cx);
      if (in->mask & LVCF_FMT) header->setData(index, kListFormatRole, in->fmt);
      list->viewport()->update();
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < list->columnCount() ? list->columnWidth(index) : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (index < 0 || index >= list->columnCount()) return FALSE;
      const int width = static_cast<int>(static_cast<short>(LOWORD(lParam)));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        list->resizeColumnToContents(index);
        if (width == LVSCW_AUTOSIZE_USEHEADER) {
          const int caption = list->header()->sectionSizeHint(index);
          list->setColumnWidth(index, std::max(list->columnWidth(index), caption));
        }
      } else {
        list->setColumnWidth(index, std::max(width, 0));
      }
      return TRUE;
    }
    case LVM_GETHEADER:
      return 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = list->exStyle;
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      list->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      // Turning check boxes on gives every item an unchecked box.
      if ((list->exStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES)) {
        for (int i = 0; i < count; ++i) {
          QTreeWidgetItem* row = list->Row(i);
          if (list->StateIndex(row) == 0) {
            row->setData(0, kListStateRole, ListViewWidget::State(row) | INDEXTOSTATEIMAGEMASK(1));
          }
        }
      }
      list->setRootIsDecorated(false);
      list->viewport()->update();
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return list->exStyle;
    case LVM_SORTITEMS: {
      auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
      if (!compare) return FALSE;
      const auto sortParam = static_cast<LPARAM>(wParam);
      // The items stay in place while the callback runs (it may look them up).
      std::vector<QTreeWidgetItem*> rows;
      for (int i = 0; i < count; ++i) rows.push_back(list->Row(i));
      std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compare(static_cast<LPARAM>(a->data(0, kListParamRole).toLongLong()),
                       static_cast<LPARAM>(b->data(0, kListParamRole).toLongLong()), sortParam) < 0;
      });
      while (list->topLevelItemCount() > 0) list->takeTopLevelItem(0);
      for (QTreeWidgetItem* row : rows) list->addTopLevelItem(row);
      return TRUE;
    }
    case LVM_FINDITEM: {
      const auto* find = reinterpret_cast<const LVFINDINFO*>(lParam);
      if (!find) return -1;
      for (int i = std::max(index + 1, 0); i < count; ++i) {
        QTreeWidgetItem* row = list->Row(i);
        if (find->flags & LVFI_PARAM) {
          if (static_cast<LPARAM>(row->data(0, kListParamRole).toLongLong()) == find->lParam)
            return i;
        } else if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz) {
          const QString wanted = ToQt(find->psz);
          const bool hit = (find->flags & LVFI_PARTIAL)
                               ? row->text(0).startsWith(wanted, Qt::CaseInsensitive)
                               : QString::compare(row->text(0), wanted, Qt::CaseInsensitive) == 0;
          if (hit) return i;
        }
      }
      return -1;
    }
    case LVM_ENSUREVISIBLE:
      if (QTreeWidgetItem* row = list->Row(index)) {
        list->scrollToItem(row);
        return TRUE;
      }
      return FALSE;
    case LVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      QTreeWidgetItem* row = list->Row(index);
      if (!rect || !row) return FALSE;
      QRect r = list->visualItemRect(row);
      if (rect->left == static_cast<LONG>(LVIR_LABEL)) {
        r = list->LabelRect(row);
      } else if (rect->left == static_cast<LONG>(LVIR_ICON)) {
        r = QRect(list->columnViewportPosition(0) + list->StateWidth(row), r.top(),
                  list->ImageWidth(), r.height());
      } else {
        int width = 0;
        for (int c = 0; c < list->columnCount(); ++c) width += list->columnWidth(c);
        r = QRect(list->columnViewportPosition(0), r.top(), width, r.height());
      }
      const QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
      *rect = RECT{r.left() + offset.x(), r.top() + offset.y(), r.right() + 1 + offset.x(),
                   r.bottom() + 1 + offset.y()};
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!info) return -1;
      int subItem = -1;
      info->iItem = list->HitTest(QPoint(info->pt.x, info->pt.y), &info->flags, &subItem);
      if (message == LVM_SUBITEMHITTEST) info->iSubItem = info->iItem >= 0 ? subItem : -1;
      return info->iItem;
    }
    case LVM_EDITLABEL: {
      QTreeWidgetItem* row = list->Row(index);
      EndLabelEdit(hwnd, false);
      if (!row) return 0;
      std::string text = FromQt(row->text(0));
      NMLVDISPINFO note{};
      note.hdr.code = LVN_BEGINLABELEDIT;
      note.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
      note.item.iItem = index;
      note.item.lParam = static_cast<LPARAM>(row->data(0, kListParamRole).toLongLong());
      note.item.state = ListViewWidget::State(row);
      note.item.pszText = text.data();
      note.item.cchTextMax = static_cast<int>(text.size()) + 1;
      if (NotifyParent(hwnd, &note.hdr) != 0 || list->Row(index) != row) return 0;
      list->scrollToItem(row);
      const QRect r = list->LabelRect(row);
      const QPoint offset = list->viewport()->mapTo(list, QPoint(0, 0));
      RECT rect{r.left() + offset.x(), r.top() + offset.y(), r.right() + 1 + offset.x(),
                r.bottom() + 1 + offset.y()};
      list->editing = index;
      return reinterpret_cast<LRESULT>(BeginLabelEdit(hwnd, rect, text, &FinishListLabelEdit));
    }
    case LVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(LabelEditOf(hwnd));
    case LVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == 2   ? list->stateImages
                         : wParam == 1 ? list->smallImages
                                       : list->normalImages;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      list->doItemsLayout();
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == 2   ? list->stateImages
                                       : wParam == 1 ? list->smallImages
                                                     : list->normalImages);
    case LVM_SETBKCOLOR:
      return TRUE;
    default:
      return ItemViewDefWindowProc(hwnd, list, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
