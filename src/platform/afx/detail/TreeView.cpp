// The tree view ("SysTreeView32") on a toolkit tree. The toolkit lays the
// items out and scrolls; the control draws each row itself (state image,
// image, label) so that hit testing knows exactly where the parts are, and
// keeps the item states of its own: TVIS_SELECTED on any number of items
// (the caret is one item of them), the state image index, bold, drop
// highlight, expanded once. User input follows the native control: a press
// on a label selects it (TVN_SELCHANGING may refuse, TVN_SELCHANGED tells),
// on a button expands (TVN_ITEMEXPANDING/ED), a second click on the caret's
// label edits it (TVS_EDITLABELS), a drag begins TVN_BEGINDRAG; NM_CLICK,
// NM_DBLCLK and NM_RCLICK follow the buttons.

#include "platform/afx/detail/CommonControls.h"

#include "platform/gdi/CImageList.h"
#include "platform/gdi/GdiQt.h"
#include "platform/win/WindowBackend.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace kyr::afx::detail {
namespace {

constexpr int kTreeParamRole = Qt::UserRole;
constexpr int kTreeStateRole = Qt::UserRole + 1;
constexpr int kTreeImageRole = Qt::UserRole + 2;
constexpr int kTreeSelImageRole = Qt::UserRole + 3;
constexpr int kTreeChildrenRole = Qt::UserRole + 4;
constexpr int kTreeLabelGap = 2;
constexpr int kTreeCheckSize = 16;

DWORD TreeStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

HTREEITEM TreeHandleOf(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

class TreeViewWidget;

class TreeRowDelegate : public QStyledItemDelegate {
 public:
  explicit TreeRowDelegate(TreeViewWidget* tree);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TreeViewWidget* tree_;
};

// Where the parts of a row are, in viewport coordinates.
struct TreeRowParts {
  QRect row;    // the whole row from the item's left edge
  QRect state;  // empty without a state image
  QRect image;  // empty without an image list
  QRect label;
};

class TreeViewWidget : public QTreeWidget {
 public:
  TreeViewWidget(HWND hwnd, QWidget* parent) : QTreeWidget(parent), hwnd(hwnd) {
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TreeRowDelegate(this));
    setIndentation(19);
    setUniformRowHeights(false);
    setExpandsOnDoubleClick(false);
    setItemsExpandable(true);
    setAutoScroll(false);
    setDragEnabled(false);
    editTimer_.setSingleShot(true);
    QObject::connect(&editTimer_, &QTimer::timeout, this, [this] {
      if (editPending_ && caret && IsWindow(this->hwnd)) {
        editPending_ = false;
        SendMessage(this->hwnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(TreeHandleOf(caret)));
      }
    });
  }

  HWND hwnd;
  QSet<QTreeWidgetItem*> live;
  QTreeWidgetItem* caret = nullptr;
  QTreeWidgetItem* dropHilite = nullptr;
  QTreeWidgetItem* insertMark = nullptr;
  bool insertAfter = true;
  QColor insertMarkColor = Qt::black;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  int itemHeight = -1;
  QTreeWidgetItem* editing = nullptr;

  using QTreeWidget::itemFromIndex;

  QTreeWidgetItem* FromHandle(HTREEITEM handle) const {
    auto* item = reinterpret_cast<QTreeWidgetItem*>(handle);
    return item && live.contains(item) ? item : nullptr;
  }

  static UINT State(const QTreeWidgetItem* item) { return item->data(0, kTreeStateRole).toUInt(); }
  void SetStateBits(QTreeWidgetItem* item, UINT bits, UINT mask) {
    const UINT old = State(item);
    const UINT now = (old & ~mask) | (bits & mask);
    if (now == old) return;
    item->setData(0, kTreeStateRole, now);
    if ((old ^ now) & TVIS_BOLD) {
      QFont f = font();
      f.setBold((now & TVIS_BOLD) != 0);
      item->setFont(0, f);
    }
    if ((old ^ now) & TVIS_EXPANDED) item->setExpanded((now & TVIS_EXPANDED) != 0);
    viewport()->update();
  }

  bool HasChildren(const QTreeWidgetItem* item) const {
    const QVariant given = item->data(0, kTreeChildrenRole);
    if (given.isValid()) return given.toInt() != 0;
    return item->childCount() > 0;
  }

  SIZE ListSize(HIMAGELIST list) const {
    if (!list) return SIZE{0, 0};
    CImageList* images = CImageList::FromHandle(list);
    return images ? images->ImageSize() : SIZE{0, 0};
  }

  int StateIndex(const QTreeWidgetItem* item) const {
    return static_cast<int>((State(item) & TVIS_STATEIMAGEMASK) >> 12);
  }

  // The width the state image takes in a row (0: none shown).
  int StateWidth(const QTreeWidgetItem* item) const {
    if (StateIndex(item) == 0) return 0;
    if (stateImages) return ListSize(stateImages).cx;
    return (TreeStyle(hwnd) & TVS_CHECKBOXES) ? kTreeCheckSize : 0;
  }

  TreeRowParts Parts(const QTreeWidgetItem* item) const {
    TreeRowParts parts;
    parts.row = visualItemRect(item);
    const int height = parts.row.height();
    int x = parts.row.left();
    const int stateWidth = StateWidth(item);
    if (stateWidth > 0) {
      parts.state = QRect(x, parts.row.top(), stateWidth, height);
      x += stateWidth;
    }
    if (images) {
      const int imageWidth = ListSize(images).cx;
      parts.image = QRect(x, parts.row.top(), imageWidth, height);
      x += imageWidth;
    }
    x += kTreeLabelGap;
    const int textWidth = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)) + 6;
    parts.label = QRect(x, parts.row.top(), textWidth, height);
    return parts;
  }

  // Hit test of a point in the control's client coordinates.
  QTreeWidgetItem* HitTest(QPoint client, UINT* flags) const {
    const QPoint at = viewport()->mapFrom(this, client);
    UINT result = 0;
    if (client.x() < 0) result |= TVHT_TOLEFT;
    if (client.x() >= width()) result |= TVHT_TORIGHT;
    if (client.y() < 0) result |= TVHT_ABOVE;
    if (client.y() >= height()) result |= TVHT_BELOW;
    QTreeWidgetItem* item = nullptr;
    if (result == 0) {
      item = itemAt(QPoint(std::max(at.x(), 0), at.y()));
      if (!item) {
        result = TVHT_NOWHERE;
      } else {
        const TreeRowParts parts = Parts(item);
        if (at.x() < parts.row.left()) {
          const bool button = at.x() >= parts.row.left() - indentation() && HasChildren(item) &&
                              (TreeStyle(hwnd) & TVS_HASBUTTONS);
          result = button ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        } else if (!parts.state.isEmpty() && at.x() < parts.state.right() + 1) {
          result = TVHT_ONITEMSTATEICON;
        } else if (!parts.image.isEmpty() && at.x() < parts.image.right() + 1) {
          result = TVHT_ONITEMICON;
        } else if (at.x() < parts.label.right() + 1) {
          result = TVHT_ONITEMLABEL;
        } else {
          result = TVHT_ONITEMRIGHT;
        }
      }
    }
    if (flags) *flags = result;
    return item;
  }

  void FillItem(QTreeWidgetItem* item, TVITEM* out) const {
    out->hItem = TreeHandleOf(item);
    out->state = item ? State(item) : 0;
    out->stateMask = 0xFFFF;
    out->lParam = item ? static_cast<LPARAM>(item->data(0, kTreeParamRole).toLongLong()) : 0;
    out->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  }

  // Makes `item` the caret (null: none) with the notifications; false when
  // the parent refused.
  bool SelectCaret(QTreeWidgetItem* item, UINT action) {
    if (item == caret) return true;
    NMTREEVIEW note{};
    note.action = action;
    FillItem(caret, &note.itemOld);
    FillItem(item, &note.itemNew);
    note.hdr.code = TVN_SELCHANGING;
    if (NotifyParent(hwnd, &note.hdr) != 0) return false;
    if (!IsWindow(hwnd)) return false;
    if (caret && live.contains(caret)) SetStateBits(caret, 0, TVIS_SELECTED);
    if (item) {
      // An item inside a collapsed branch is brought out first.
      for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded()) Expand(up, TVE_EXPAND, true, TVC_UNKNOWN);
      }
      SetStateBits(item, TVIS_SELECTED, TVIS_SELECTED);
      scrollToItem(item);
    }
    caret = item;
    setCurrentItem(item);
    FillItem(caret, &note.itemNew);
    note.hdr.code = TVN_SELCHANGED;
    NotifyParent(hwnd, &note.hdr);
    viewport()->update();
    return true;
  }

  // Expands or collapses; `notify` sends TVN_ITEMEXPANDING/ED (the parent
  // may refuse). Answers whether the item changed.
  bool Expand(QTreeWidgetItem* item, UINT code, bool notify, UINT action = TVC_UNKNOWN) {
    (void)action;
    if (!item) return false;
    const bool expanded = item->isExpanded();
    bool expand = expanded;
    switch (code & 0x3) {
      case TVE_EXPAND:
        expand = true;
        break;
      case TVE_COLLAPSE:
        expand = false;
        break;
      case TVE_TOGGLE:
        expand = !expanded;
        break;
      default:
        return false;
    }
    if (expand == expanded && !(code & TVE_COLLAPSERESET)) return false;
    if (expand && !HasChildren(item)) return false;
    NMTREEVIEW note{};
    note.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(item, &note.itemNew);
    if (notify) {
      note.hdr.code = TVN_ITEMEXPANDING;
      if (NotifyParent(hwnd, &note.hdr) != 0) return false;
      if (!IsWindow(hwnd) || !live.contains(item)) return false;
    }
    SetStateBits(item, expand ? (TVIS_EXPANDED | TVIS_EXPANDEDONCE) : 0,
                 expand ? (TVIS_EXPANDED | TVIS_EXPANDEDONCE) : TVIS_EXPANDED);
    if (!expand && (code & TVE_COLLAPSERESET)) {
      SetStateBits(item, 0, TVIS_EXPANDEDONCE);
      DeleteChildren(item);
    }
    if (!expand && caret && caret != item && IsDescendant(caret, item)) SelectCaret(item, action);
    if (notify) {
      FillItem(item, &note.itemNew);
      note.hdr.code = TVN_ITEMEXPANDED;
      NotifyParent(hwnd, &note.hdr);
    }
    return true;
  }

  static bool IsDescendant(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
      if (up == ancestor) return true;
    }
    return false;
  }

  void Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
    NMTREEVIEW note{};
    FillItem(item, &note.itemOld);
    note.hdr.code = TVN_DELETEITEM;
    NotifyParent(hwnd, &note.hdr);
    live.remove(item);
    if (caret == item) caret = nullptr;
    if (dropHilite == item) dropHilite = nullptr;
    if (insertMark == item) insertMark = nullptr;
    if (editing == item) {
      editing = nullptr;
      EndLabelEdit(hwnd, true);
    }
  }

  void DeleteChildren(QTreeWidgetItem* item) {
    while (item->childCount() > 0) Delete(item->child(0));
  }

  void Delete(QTreeWidgetItem* item) {
    const bool hadCaret = caret && (caret == item || IsDescendant(caret, item));
    QTreeWidgetItem* replacement = nullptr;
    if (hadCaret) {
      QTreeWidgetItem* parent = item->parent();
      const int at = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
      const int count = parent ? parent->childCount() : topLevelItemCount();
      auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
      replacement = at + 1 < count ? sibling(at + 1) : at > 0 ? sibling(at - 1) : parent;
    }
    Forget(item);
    delete item;
    if (hadCaret && IsWindow(hwnd)) {
      caret = nullptr;
      if (replacement && live.contains(replacement)) SelectCaret(replacement, TVC_UNKNOWN);
    }
    viewport()->update();
  }

  void DeleteAll() {
    if (caret) SelectCaret(nullptr, TVC_UNKNOWN);
    while (topLevelItemCount() > 0) {
      QTreeWidgetItem* item = topLevelItem(0);
      Forget(item);
      delete item;
    }
    caret = nullptr;
  }

  QTreeWidgetItem* NextVisible(QTreeWidgetItem* item) const { return itemBelow(item); }
  QTreeWidgetItem* PreviousVisible(QTreeWidgetItem* item) const { return itemAbove(item); }

  QTreeWidgetItem* Sibling(QTreeWidgetItem* item, int step) const {
    QTreeWidgetItem* parent = item->parent();
    const int at = (parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item)) + step;
    const int count = parent ? parent->childCount() : topLevelItemCount();
    if (at < 0 || at >= count) return nullptr;
    return parent ? parent->child(at) : topLevelItem(at);
  }

  // Sorts the children of `parent` (null: the roots) with `less`, keeping
  // each item's expansion.
  void SortChildren(QTreeWidgetItem* parent, bool recurse,
                    const std::function<int(QTreeWidgetItem*, QTreeWidgetItem*)>& compare) {
    QList<QTreeWidgetItem*> children;
    if (parent) {
      children = parent->takeChildren();
    } else {
      while (topLevelItemCount() > 0) children.append(takeTopLevelItem(0));
    }
    std::stable_sort(children.begin(), children.end(),
                     [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return compare(a, b) < 0; });
    if (parent) {
      parent->addChildren(children);
    } else {
      addTopLevelItems(children);
    }
    for (QTreeWidgetItem* child : children) {
      RestoreExpansion(child);
      if (recurse) SortChildren(child, true, compare);
    }
    if (caret) setCurrentItem(caret);
  }

  // Items taken out and put back lose the toolkit's expansion; the state
  // bits keep it.
  void RestoreExpansion(QTreeWidgetItem* item) {
    item->setExpanded((State(item) & TVIS_EXPANDED) != 0);
    for (int i = 0; i < item->childCount(); ++i) RestoreExpansion(item->child(i));
  }

  void NotifyClick(UINT code, QPoint client) {
    (void)client;
    NotifyParentHeader(hwnd, code);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint client = viewport()->mapTo(this, event->pos());
    UINT flags = 0;
    QTreeWidgetItem* item = HitTest(client, &flags);
    pressItem_ = nullptr;
    if (event->button() == Qt::RightButton) {
      rightItem_ = item;
      return;
    }
    if (event->button() != Qt::LeftButton) return;
    const bool hadFocus = hasFocus();
    setFocus(Qt::MouseFocusReason);
    clickPending_ = true;
    if (!item) return;
    if (flags & TVHT_ONITEMBUTTON) {
      Expand(item, TVE_TOGGLE, true, TVC_BYMOUSE);
      clickPending_ = true;
      return;
    }
    if (flags & TVHT_ONITEMSTATEICON) {
      if (TreeStyle(hwnd) & TVS_CHECKBOXES) {
        const int index = StateIndex(item);
        const UINT next = index == 2 ? 1 : 2;
        SetStateBits(item, INDEXTOSTATEIMAGEMASK(next), TVIS_STATEIMAGEMASK);
      }
      pressItem_ = nullptr;
      clickPending_ = true;
      return;
    }
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) {
      editPending_ = item == caret && hadFocus && (flags & TVHT_ONITEMLABEL) &&
                     (TreeStyle(hwnd) & TVS_EDITLABELS);
      SelectCaret(item, TVC_BYMOUSE);
      pressItem_ = item;
      pressPos_ = event->pos();
    }
    clickPending_ = true;
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!pressItem_ || !(event->buttons() & Qt::LeftButton)) return;
    if ((event->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
    QTreeWidgetItem* dragged = pressItem_;
    pressItem_ = nullptr;
    editPending_ = false;
    clickPending_ = false;
    if (TreeStyle(hwnd) & TVS_DISABLEDRAGDROP) return;
    NMTREEVIEW note{};
    note.hdr.code = TVN_BEGINDRAG;
    note.action = 0;
    FillItem(dragged, &note.itemNew);
    const QPoint client = viewport()->mapTo(this, pressPos_);
    note.ptDrag = POINT{client.x(), client.y()};
    NotifyParent(hwnd, &note.hdr);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint client = viewport()->mapTo(this, event->pos());
    if (event->button() == Qt::RightButton) {
      NotifyClick(NM_RCLICK, client);
      rightItem_ = nullptr;
      return;
    }
    if (event->button() != Qt::LeftButton) return;
    pressItem_ = nullptr;
    if (clickPending_) {
      clickPending_ = false;
      NotifyClick(NM_CLICK, client);
    }
    if (editPending_) editTimer_.start(QApplication::doubleClickInterval());
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    editPending_ = false;
    editTimer_.stop();
    if (event->button() == Qt::RightButton) {
      NotifyClick(NM_RDBLCLK, viewport()->mapTo(this, event->pos()));
      return;
    }
    if (event->button() != Qt::LeftButton) return;
    const QPoint client = viewport()->mapTo(this, event->pos());
    UINT flags = 0;
    QTreeWidgetItem* item = HitTest(client, &flags);
    if (flags & TVHT_ONITEMSTATEICON) {
      // A second click on a check box is another toggle.
      mousePressEvent(event);
      return;
    }
    if (NotifyParentHeader(hwnd, NM_DBLCLK) != 0 || !IsWindow(hwnd)) return;
    if (item && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL))) {
      Expand(item, TVE_TOGGLE, true, TVC_BYMOUSE);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    // The parent hears the key first, as the virtual key of the message.
    const MSG* current = win::CurrentMessage();
    if (current && current->hwnd == hwnd && current->message == WM_KEYDOWN) {
      NMTVKEYDOWN key{};
      key.hdr.code = TVN_KEYDOWN;
      key.wVKey = static_cast<WORD>(current->wParam);
      NotifyParent(hwnd, &key.hdr);
      if (!IsWindow(hwnd)) return;
    }
    QTreeWidgetItem* target = nullptr;
    switch (event->key()) {
      case Qt::Key_Up:
        target = caret ? PreviousVisible(caret) : topLevelItem(0);
        break;
      case Qt::Key_Down:
        target = caret ? NextVisible(caret) : topLevelItem(0);
        break;
      case Qt::Key_Home:
        target = topLevelItem(0);
        break;
      case Qt::Key_End: {
        QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1);
        while (last && last->isExpanded() && last->childCount() > 0)
          last = last->child(last->childCount() - 1);
        target = last;
        break;
      }
      case Qt::Key_Left:
        if (caret && caret->isExpanded()) {
          Expand(caret, TVE_COLLAPSE, true, TVC_BYKEYBOARD);
        } else if (caret) {
          target = caret->parent();
        }
        break;
      case Qt::Key_Right:
        if (caret && !caret->isExpanded() && HasChildren(caret)) {
          Expand(caret, TVE_EXPAND, true, TVC_BYKEYBOARD);
        } else if (caret && caret->childCount() > 0) {
          target = caret->child(0);
        }
        break;
      case Qt::Key_F2:
        if (caret && (TreeStyle(hwnd) & TVS_EDITLABELS)) {
          SendMessage(hwnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(TreeHandleOf(caret)));
        }
        return;
      case Qt::Key_Space:
        if (caret && (TreeStyle(hwnd) & TVS_CHECKBOXES) && StateIndex(caret) > 0) {
          SetStateBits(caret, INDEXTOSTATEIMAGEMASK(StateIndex(caret) == 2 ? 1 : 2),
                       TVIS_STATEIMAGEMASK);
        }
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        NotifyParentHeader(hwnd, NM_RETURN);
        return;
      default:
        return;
    }
    if (target) SelectCaret(target, TVC_BYKEYBOARD);
  }

  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    if (!insertMark || !live.contains(insertMark)) return;
    const TreeRowParts parts = Parts(insertMark);
    if (parts.row.isEmpty()) return;
    QPainter painter(viewport());
    painter.setPen(QPen(insertMarkColor, 2));
    const int y = insertAfter ? parts.row.bottom() : parts.row.top();
    painter.drawLine(parts.label.left() - kTreeLabelGap, y, viewport()->width() - 2, y);
  }

 private:
  QTreeWidgetItem* pressItem_ = nullptr;
  QTreeWidgetItem* rightItem_ = nullptr;
  QPoint pressPos_;
  bool clickPending_ = false;
  bool editPending_ = false;
  QTimer editTimer_;
};

TreeRowDelegate::TreeRowDelegate(TreeViewWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}

QSize TreeRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QTreeWidgetItem* item = tree_->itemFromIndex(index);
  const QFontMetrics metrics(item ? item->font(0) : option.font);
  int height = metrics.height() + 2;
  height = std::max<int>(height, tree_->ListSize(tree_->images).cy);
  height = std::max<int>(height, tree_->ListSize(tree_->stateImages).cy);
  if (tree_->itemHeight > 0) height = tree_->itemHeight;
  int width = metrics.horizontalAdvance(index.data().toString()) + 6 + kTreeLabelGap;
  if (item) width += tree_->StateWidth(item) + tree_->ListSize(tree_->images).cx;
  return QSize(width, height);
}

void TreeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QTreeWidgetItem* item = tree_->itemFromIndex(index);
  if (!item) return;
  const TreeRowParts parts = tree_->Parts(item);
  const UINT state = TreeViewWidget::State(item);
  painter->save();
  if (!parts.state.isEmpty()) {
    const int stateIndex = tree_->StateIndex(item);
    if (tree_->stateImages) {
      if (CImageList* list = CImageList::FromHandle(tree_->stateImages)) {
        const QPixmap pixmap = list->Pixmap(stateIndex);
        painter->drawPixmap(parts.state.left(),
                            parts.state.top() + (parts.state.height() - pixmap.height()) / 2,
                            pixmap);
      }
    } else {
      // The built-in boxes of TVS_CHECKBOXES: 1 unchecked, 2 checked.
      QStyleOptionButton box;
      box.rect = QRect(parts.state.left() + 1, parts.state.top() + (parts.state.height() - 13) / 2,
                       13, 13);
      box.state = QStyle::State_Enabled | (stateIndex >= 2 ? QStyle::State_On : QStyle::State_Off);
      tree_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, tree_);
    }
  }
  const bool selected = (state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0 &&
                        (tree_->hasFocus() || (TreeStyle(tree_->hwnd) & TVS_SHOWSELALWAYS) ||
                         (state & TVIS_DROPHILITED) || item != tree_->caret);
  if (!parts.image.isEmpty()) {
    if (CImageList* list = CImageList::FromHandle(tree_->images)) {
      const int image = (selected && item == tree_->caret)
                            ? item->data(0, kTreeSelImageRole).toInt()
                            : item->data(0, kTreeImageRole).toInt();
      if (image >= 0) {
        const QPixmap pixmap = list->Pixmap(image);
        painter->drawPixmap(parts.image.left(),
                            parts.image.top() + (parts.image.height() - pixmap.height()) / 2,
                            pixmap);
      }
    }
  }
  const QPalette& palette = option.palette;
  if (selected) {
    painter->fillRect(parts.label, palette.brush(QPalette::Highlight));
    painter->setPen(palette.color(QPalette::HighlightedText));
  } else {
    painter->setPen(palette.color(QPalette::Text));
  }
  painter->setFont(item->font(0));
  painter->drawText(parts.label.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    item->text(0));
  if (item == tree_->caret && tree_->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.rect = parts.label;
    focus.state = QStyle::State_None;
    tree_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, tree_);
  }
  painter->restore();
}

TreeViewWidget* TreeOf(HWND hwnd) { return dynamic_cast<TreeViewWidget*>(WidgetOf(hwnd)); }

void ReadTreeItem(TreeViewWidget* tree, QTreeWidgetItem* item, TVITEM* out) {
  const UINT mask = out->mask;
  if (mask & TVIF_TEXT) CopyTextOut(FromQt(item->text(0)), out->pszText, out->cchTextMax);
  if (mask & TVIF_IMAGE) out->iImage = item->data(0, kTreeImageRole).toInt();
  if (mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->data(0, kTreeSelImageRole).toInt();
  if (mask & TVIF_PARAM)
    out->lParam = static_cast<LPARAM>(item->data(0, kTreeParamRole).toLongLong());
  if (mask & TVIF_STATE) {
    const UINT wanted = out->stateMask ? out->stateMask : 0xFFFF;
    out->state = TreeViewWidget::State(item) & wanted;
  }
  if (mask & TVIF_CHILDREN) out->cChildren = tree->HasChildren(item) ? 1 : 0;
}

void WriteTreeItem(TreeViewWidget* tree, QTreeWidgetItem* item, const TVITEM& in) {
  const UINT mask = in.mask;
  if ((mask & TVIF_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACK) {
    item->setText(0, ToQt(in.pszText));
  }
  if (mask & TVIF_IMAGE) item->setData(0, kTreeImageRole, in.iImage);
  if (mask & TVIF_SELECTEDIMAGE) item->setData(0, kTreeSelImageRole, in.iSelectedImage);
  if (mask & TVIF_PARAM)
    item->setData(0, kTreeParamRole, QVariant::fromValue<qlonglong>(in.lParam));
  if (mask & TVIF_CHILDREN) item->setData(0, kTreeChildrenRole, in.cChildren);
  if (mask & TVIF_STATE) {
    UINT stateMask = in.stateMask;
    tree->SetStateBits(item, in.state, stateMask);
  }
  tree->viewport()->update();
}

// A tree item's text, compared as the control sorts: without regard to case.
int CompareTreeText(QTreeWidgetItem* a, QTreeWidgetItem* b) {
  return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive);
}

void FinishTreeLabelEdit(HWND hwnd, const char* text) {
  TreeViewWidget* tree = TreeOf(hwnd);
  if (!tree) return;
  QTreeWidgetItem* item = tree->editing;
  tree->editing = nullptr;
  if (!item || !tree->live.contains(item)) return;
  std::string buffer = text ? text : "";
  NMTVDISPINFO note{};
  note.hdr.code = TVN_ENDLABELEDIT;
  tree->FillItem(item, &note.item);
  note.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  note.item.pszText = text ? buffer.data() : nullptr;
  note.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
  const LRESULT keep = NotifyParent(hwnd, &note.hdr);
  // A nonzero answer takes the new text.
  if (keep && text && tree->live.contains(item)) item->setText(0, ToQt(buffer));
}

}  // namespace

CImageList* ImageListFromHandle(LRESULT handle) {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(handle));
}

LPARAM ImageListHandle(CImageList* list) {
  return reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr);
}

CImageList* AdoptImageList(LRESULT handle) {
  if (!handle) return nullptr;
  auto* list = new CImageList();
  list->Attach(reinterpret_cast<HIMAGELIST>(handle));
  return list;
}

QWidget* CreateTreeViewWidget(NativeWindow& n, const CREATESTRUCT& cs, QWidget* parent) {
  auto* tree = new TreeViewWidget(n.hwnd, parent);
  const auto style = static_cast<DWORD>(cs.style);
  tree->setRootIsDecorated((style & TVS_LINESATROOT) && (style & TVS_HASBUTTONS));
  if (!((style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE))) {
    tree->setFrameStyle(QFrame::NoFrame);
  }
  tree->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  n.kind = WidgetKind::Window;
  return tree;
}

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TreeViewWidget* tree = TreeOf(hwnd);
  if (!tree) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case TVM_INSERTITEM: {
      const auto* insert = reinterpret_cast<const TVINSERTSTRUCT*>(lParam);
      if (!insert) return 0;
      QTreeWidgetItem* parent = nullptr;
      if (insert->hParent && insert->hParent != TVI_ROOT) {
        parent = tree->FromHandle(insert->hParent);
        if (!parent) return 0;
      }
      auto* item = new QTreeWidgetItem();
      item->setData(0, kTreeStateRole, 0u);
      item->setData(0, kTreeImageRole, 0);
      item->setData(0, kTreeSelImageRole, 0);
      item->setData(0, kTreeParamRole, QVariant::fromValue<qlonglong>(0));
      item->setFont(0, tree->font());
      tree->live.insert(item);
      // With TVS_CHECKBOXES every new item shows an unchecked box.
      if (TreeStyle(hwnd) & TVS_CHECKBOXES) {
        item->setData(0, kTreeStateRole, INDEXTOSTATEIMAGEMASK(1));
      }
      WriteTreeItem(tree, item, insert->item);
      const int count = parent ? parent->childCount() : tree->topLevelItemCount();
      auto childAt = [&](int i) { return parent ? parent->child(i) : tree->topLevelItem(i); };
      int at = count;
      if (insert->hInsertAfter == TVI_FIRST) {
        at = 0;
      } else if (insert->hInsertAfter == TVI_SORT) {
        at = 0;
        while (at < count && CompareTreeText(childAt(at), item) <= 0) ++at;
      } else if (insert->hInsertAfter != TVI_LAST && insert->hInsertAfter) {
        QTreeWidgetItem* after = tree->FromHandle(insert->hInsertAfter);
        if (after && after->parent() == parent) {
          at = (parent ? parent->indexOfChild(after) : tree->indexOfTopLevelItem(after)) + 1;
        }
      }
      if (parent) {
        parent->insertChild(at, item);
      } else {
        tree->insertTopLevelItem(at, item);
      }
      item->setExpanded((TreeViewWidget::State(item) & TVIS_EXPANDED) != 0);
      if (TreeViewWidget::State(item) & TVIS_SELECTED) tree->viewport()->update();
      return reinterpret_cast<LRESULT>(TreeHandleOf(item));
    }
    case TVM_DELETEITEM: {
      const auto handle = reinterpret_cast<HTREEITEM>(lParam);
      if (!handle || handle == TVI_ROOT) {
        tree->DeleteAll();
        return TRUE;
      }
      QTreeWidgetItem* item = tree->FromHandle(handle);
      if (!item) return FALSE;
      tree->Delete(item);
      return TRUE;
    }
    case TVM_EXPAND: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return FALSE;
      // Notifications only until the item has been expanded once.
      const bool once = (TreeViewWidget::State(item) & TVIS_EXPANDEDONCE) != 0;
      const bool changed = tree->Expand(item, static_cast<UINT>(wParam), !once);
      return changed || ((static_cast<UINT>(wParam) & 0x3) == TVE_EXPAND) == item->isExpanded()
                 ? TRUE
                 : FALSE;
    }
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return FALSE;
      QTreeWidgetItem* item = tree->FromHandle(*reinterpret_cast<HTREEITEM*>(lParam));
      if (!item) return FALSE;
      for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded()) return FALSE;
      }
      const TreeRowParts parts = tree->Parts(item);
      const QRect r =
          wParam ? parts.label
                 : QRect(0, parts.row.top(), tree->viewport()->width(), parts.row.height());
      const QPoint offset = tree->viewport()->mapTo(tree, QPoint(0, 0));
      *rect = RECT{r.left() + offset.x(), r.top() + offset.y(), r.right() + 1 + offset.x(),
                   r.bottom() + 1 + offset.y()};
      return TRUE;
    }
    case TVM_GETCOUNT:
      return tree->live.size();
    case TVM_GETINDENT:
      return tree->indentation();
    case TVM_SETINDENT:
      tree->setIndentation(std::max(static_cast<int>(wParam), 0));
      return 0;
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? tree->stateImages : tree->images);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? tree->stateImages : tree->images;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      tree->doItemsLayout();
      tree->viewport()->update();
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      QTreeWidgetItem* next = nullptr;
      switch (static_cast<UINT>(wParam)) {
        case TVGN_ROOT:
          next = tree->topLevelItem(0);
          break;
        case TVGN_NEXT:
          next = item ? tree->Sibling(item, 1) : nullptr;
          break;
        case TVGN_PREVIOUS:
          next = item ? tree->Sibling(item, -1) : nullptr;
          break;
        case TVGN_PARENT:
          next = item ? item->parent() : nullptr;
          break;
        case TVGN_CHILD:
          if (!lParam || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT) {
            next = tree->topLevelItem(0);
          } else {
            next = item && item->childCount() > 0 ? item->child(0) : nullptr;
          }
          break;
        case TVGN_FIRSTVISIBLE:
          next = tree->itemAt(QPoint(1, 1));
          if (!next) next = tree->topLevelItem(0);
          break;
        case TVGN_NEXTVISIBLE:
          next = item ? tree->NextVisible(item) : nullptr;
          break;
        case TVGN_PREVIOUSVISIBLE:
          next = item ? tree->PreviousVisible(item) : nullptr;
          break;
        case TVGN_DROPHILITE:
          next = tree->dropHilite;
          break;
        case TVGN_CARET:
          next = tree->caret;
          break;
        case TVGN_LASTVISIBLE: {
          next = tree->topLevelItem(tree->topLevelItemCount() - 1);
          while (next && next->isExpanded() && next->childCount() > 0)
            next = next->child(next->childCount() - 1);
          break;
        }
        default:
          break;
      }
      return reinterpret_cast<LRESULT>(TreeHandleOf(next));
    }
    case TVM_SELECTITEM: {
      const auto handle = reinterpret_cast<HTREEITEM>(lParam);
      QTreeWidgetItem* item = tree->FromHandle(handle);
      if (handle && !item) return FALSE;
      switch (static_cast<UINT>(wParam) & 0xFF) {
        case TVGN_CARET:
          return tree->SelectCaret(item, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
          if (tree->dropHilite && tree->live.contains(tree->dropHilite)) {
            tree->SetStateBits(tree->dropHilite, 0, TVIS_DROPHILITED);
          }
          tree->dropHilite = item;
          if (item) tree->SetStateBits(item, TVIS_DROPHILITED, TVIS_DROPHILITED);
          tree->viewport()->update();
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (item) tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
          return TRUE;
        default:
          return FALSE;
      }
    }
    case TVM_GETITEM: {
      auto* item = reinterpret_cast<TVITEM*>(lParam);
      if (!item) return FALSE;
      QTreeWidgetItem* found = tree->FromHandle(item->hItem);
      if (!found) return FALSE;
      ReadTreeItem(tree, found, item);
      return TRUE;
    }
    case TVM_SETITEM: {
      const auto* item = reinterpret_cast<const TVITEM*>(lParam);
      if (!item) return FALSE;
      QTreeWidgetItem* found = tree->FromHandle(item->hItem);
      if (!found) return FALSE;
      WriteTreeItem(tree, found, *item);
      return TRUE;
    }
    case TVM_GETITEMSTATE: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(wParam));
      if (!item) return 0;
      return TreeViewWidget::State(item) & static_cast<UINT>(lParam);
    }
    case TVM_EDITLABEL: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return 0;
      EndLabelEdit(hwnd, false);
      if (item != tree->caret) tree->SelectCaret(item, TVC_UNKNOWN);
      NMTVDISPINFO note{};
      note.hdr.code = TVN_BEGINLABELEDIT;
      tree->FillItem(item, &note.item);
      std::string text = FromQt(item->text(0));
      note.item.mask |= TVIF_TEXT;
      note.item.pszText = text.data();
      note.item.cchTextMax = static_cast<int>(text.size()) + 1;
      if (NotifyParent(hwnd, &note.hdr) != 0 || !tree->live.contains(item)) return 0;
      tree->scrollToItem(item);
      const TreeRowParts parts = tree->Parts(item);
      const QPoint offset = tree->viewport()->mapTo(tree, QPoint(0, 0));
      const int width = std::max(parts.label.width() + 40, 80);
      RECT rect{parts.label.left() + offset.x(), parts.label.top() + offset.y(),
                parts.label.left() + offset.x() + width, parts.label.bottom() + 1 + offset.y()};
      tree->editing = item;
      return reinterpret_cast<LRESULT>(BeginLabelEdit(hwnd, rect, text, &FinishTreeLabelEdit));
    }
    case TVM_ENDEDITLABELNOW:
      if (!LabelEditOf(hwnd)) return FALSE;
      EndLabelEdit(hwnd, wParam != 0);
      return TRUE;
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(LabelEditOf(hwnd));
    case TVM_GETVISIBLECOUNT: {
      const int row = std::max(tree->fontMetrics().height() + 2, 1);
      return tree->viewport()->height() / row;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      if (!info) return 0;
      info->hItem = TreeHandleOf(tree->HitTest(QPoint(info->pt.x, info->pt.y), &info->flags));
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_CREATEDRAGIMAGE: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return 0;
      const TreeRowParts parts = tree->Parts(item);
      const int left = parts.image.isEmpty() ? parts.label.left() : parts.image.left();
      const QRect area(left, parts.row.top(), parts.label.right() + 1 - left, parts.row.height());
      QImage image(area.size(), QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        if (!parts.image.isEmpty()) {
          if (CImageList* list = CImageList::FromHandle(tree->images)) {
            const QPixmap pixmap = list->Pixmap(item->data(0, kTreeImageRole).toInt());
            painter.drawPixmap(parts.image.left(), parts.image.top(), pixmap);
          }
        }
        painter.setPen(tree->palette().color(QPalette::Text));
        painter.setFont(item->font(0));
        painter.drawText(parts.label.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         item->text(0));
      }
      auto* list = new CImageList();
      CBitmap bitmap;
      bitmap.Attach(kyr::gdi::BitmapFromImage(image));
      if (!list->Create(area.width(), area.height(), ILC_COLOR32 | ILC_MASK, 1, 0) ||
          list->Add(&bitmap, static_cast<CBitmap*>(nullptr)) < 0) {
        delete list;
        return 0;
      }
      // The caller owns the list (and deletes it with the object).
      return reinterpret_cast<LRESULT>(list->Detach());
    }
    case TVM_SORTCHILDREN: {
      const auto handle = reinterpret_cast<HTREEITEM>(lParam);
      QTreeWidgetItem* parent = tree->FromHandle(handle);
      if (handle && handle != TVI_ROOT && !parent) return FALSE;
      tree->SortChildren(parent, wParam != 0, &CompareTreeText);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
      if (!sort || !sort->lpfnCompare) return FALSE;
      QTreeWidgetItem* parent = tree->FromHandle(sort->hParent);
      if (sort->hParent && sort->hParent != TVI_ROOT && !parent) return FALSE;
      tree->SortChildren(parent, false, [sort](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return sort->lpfnCompare(static_cast<LPARAM>(a->data(0, kTreeParamRole).toLongLong()),
                                 static_cast<LPARAM>(b->data(0, kTreeParamRole).toLongLong()),
                                 sort->lParam);
      });
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      if (!item) return FALSE;
      for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded()) tree->Expand(up, TVE_EXPAND, true);
      }
      tree->scrollToItem(item);
      return TRUE;
    }
    case TVM_SETINSERTMARK: {
      QTreeWidgetItem* item = tree->FromHandle(reinterpret_cast<HTREEITEM>(lParam));
      tree->insertMark = item;
      tree->insertAfter = wParam != 0;
      tree->viewport()->update();
      return TRUE;
    }
    case TVM_SETINSERTMARKCOLOR: {
      const COLORREF old = kyr::gdi::FromQColor(tree->insertMarkColor);
      tree->insertMarkColor = kyr::gdi::ToQColor(static_cast<COLORREF>(lParam));
      return static_cast<LRESULT>(old);
    }
    case TVM_GETITEMHEIGHT:
      if (tree->itemHeight > 0) return tree->itemHeight;
      return tree->topLevelItemCount() > 0 ? tree->visualItemRect(tree->topLevelItem(0)).height()
                                           : tree->fontMetrics().height() + 2;
    case TVM_SETITEMHEIGHT: {
      const LRESULT old = tree->itemHeight;
      tree->itemHeight = static_cast<int>(static_cast<LONG_PTR>(wParam));
      tree->doItemsLayout();
      return old;
    }
    default:
      return ItemViewDefWindowProc(hwnd, tree, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
