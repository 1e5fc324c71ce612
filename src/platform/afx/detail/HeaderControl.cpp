// The header control ("SysHeader32"): a row of column captions with widths.
// A click on a caption reaches the parent as HDN_ITEMCLICK; a width changed
// by dragging as HDN_ITEMCHANGED and HDN_ENDTRACK.

#include "platform/afx/detail/CommonControls.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace kyr::afx::detail {
namespace {

class HeaderControlWidget : public QHeaderView {
 public:
  HeaderControlWidget(HWND hwnd, QWidget* parent)
      : QHeaderView(Qt::Horizontal, parent), hwnd_(hwnd) {
    model_ = new QStandardItemModel(0, 0, this);
    setModel(model_);
    setSectionsClickable(true);
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    QObject::connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
      NMHEADER note{};
      note.hdr.code = HDN_ITEMCLICK;
      note.iItem = section;
      NotifyParent(hwnd_, &note.hdr);
    });
    QObject::connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
      if (quiet_ > 0) return;
      HDITEM item{};
      item.mask = HDI_WIDTH;
      item.cxy = size;
      NMHEADER note{};
      note.iItem = section;
      note.pitem = &item;
      note.hdr.code = HDN_ITEMCHANGED;
      NotifyParent(hwnd_, &note.hdr);
      note.hdr.code = HDN_ENDTRACK;
      NotifyParent(hwnd_, &note.hdr);
    });
  }

  int Count() const { return model_->columnCount(); }

  int Insert(int at, const HDITEM* item) {
    ++quiet_;
    at = std::clamp(at, 0, Count());
    model_->insertColumn(at);
    Write(at, item);
    --quiet_;
    return at;
  }

  bool Remove(int at) {
    if (at < 0 || at >= Count()) return false;
    model_->removeColumn(at);
    return true;
  }

  void Write(int at, const HDITEM* item) {
    if (!item) return;
    ++quiet_;
    if ((item->mask & HDI_TEXT) && item->pszText) {
      model_->setHeaderData(at, Qt::Horizontal, ToQt(item->pszText));
    }
    if (item->mask & HDI_WIDTH) resizeSection(at, std::max(item->cxy, 0));
    if (item->mask & HDI_FORMAT) {
      const int align = item->fmt & 3;
      model_->setHeaderData(at, Qt::Horizontal,
                            static_cast<int>((align == HDF_RIGHT    ? Qt::AlignRight
                                              : align == HDF_CENTER ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft) |
                                             Qt::AlignVCenter),
                            Qt::TextAlignmentRole);
      model_->setHeaderData(at, Qt::Horizontal, item->fmt, Qt::UserRole + 1);
    }
    if (item->mask & HDI_LPARAM) {
      model_->setHeaderData(at, Qt::Horizontal, QVariant::fromValue<qlonglong>(item->lParam),
                            Qt::UserRole);
    }
    --quiet_;
  }

  void Read(int at, HDITEM* item) const {
    if (!item) return;
    if (item->mask & HDI_TEXT) {
      CopyTextOut(FromQt(model_->headerData(at, Qt::Horizontal).toString()), item->pszText,
                  item->cchTextMax);
    }
    if (item->mask & HDI_WIDTH) item->cxy = sectionSize(at);
    if (item->mask & HDI_FORMAT) {
      item->fmt = model_->headerData(at, Qt::Horizontal, Qt::UserRole + 1).toInt();
    }
    if (item->mask & HDI_LPARAM) {
      item->lParam =
          static_cast<LPARAM>(model_->headerData(at, Qt::Horizontal, Qt::UserRole).toLongLong());
    }
    if (item->mask & HDI_ORDER) item->iOrder = visualIndex(at);
  }

 private:
  HWND hwnd_;
  QStandardItemModel* model_;
  int quiet_ = 0;
};

}  // namespace

QWidget* CreateHeaderWidget(NativeWindow& n, const CREATESTRUCT&, QWidget* parent) {
  n.kind = WidgetKind::Window;
  return new HeaderControlWidget(n.hwnd, parent);
}

LRESULT HeaderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* header = dynamic_cast<HeaderControlWidget*>(WidgetOf(hwnd));
  if (!header) return DefWindowProc(hwnd, message, wParam, lParam);
  const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
  const bool valid = index >= 0 && index < header->Count();
  switch (message) {
    case HDM_GETITEMCOUNT:
      return header->Count();
    case HDM_INSERTITEM:
      return header->Insert(index, reinterpret_cast<const HDITEM*>(lParam));
    case HDM_DELETEITEM:
      return header->Remove(index) ? TRUE : FALSE;
    case HDM_GETITEM:
      if (!valid) return FALSE;
      header->Read(index, reinterpret_cast<HDITEM*>(lParam));
      return TRUE;
    case HDM_SETITEM:
      if (!valid) return FALSE;
      header->Write(index, reinterpret_cast<const HDITEM*>(lParam));
      return TRUE;
    case HDM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!valid || !rect) return FALSE;
      const int left = header->sectionViewportPosition(index);
      *rect = RECT{left, 0, left + header->sectionSize(index), header->height()};
      return TRUE;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
