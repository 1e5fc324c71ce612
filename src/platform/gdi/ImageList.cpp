// Image lists and the drag image.

#include "platform/gdi/CImageList.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/win/WinUser.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

using namespace kyr::gdi::detail;

namespace {

struct ImageListData {
  int cx = 16;
  int cy = 16;
  UINT flags = 0;
  int grow = 4;
  std::vector<QImage> images;  // ARGB32, cx x cy
  COLORREF bk = CLR_NONE;
  std::map<int, int> overlays;  // overlay number (1-15) -> image index
};

std::mutex& ListMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& LiveLists() {
  static std::unordered_set<const void*> live;
  return live;
}
std::map<HIMAGELIST, std::unique_ptr<CImageList>>& ListWrappers() {
  static std::map<HIMAGELIST, std::unique_ptr<CImageList>> wrappers;
  return wrappers;
}

ImageListData* Data(HIMAGELIST list) {
  if (!list) return nullptr;
  std::lock_guard<std::mutex> lock(ListMutex());
  return LiveLists().count(list) ? reinterpret_cast<ImageListData*>(list) : nullptr;
}

HIMAGELIST NewList(ImageListData* data) {
  std::lock_guard<std::mutex> lock(ListMutex());
  LiveLists().insert(data);
  return reinterpret_cast<HIMAGELIST>(data);
}

void DeleteList(HIMAGELIST list) {
  ImageListData* d = Data(list);
  if (!d) return;
  {
    std::lock_guard<std::mutex> lock(ListMutex());
    LiveLists().erase(d);
    auto it = ListWrappers().find(list);
    if (it != ListWrappers().end()) {
      it->second->m_hImageList = nullptr;
      ListWrappers().erase(it);
    }
  }
  delete d;
}

// Cuts a strip into images of the list's size; `transparent` pixels of the
// colour become clear (CLR_NONE: none).
std::vector<QImage> Cut(const ImageListData& d, const QImage& strip, const QImage* mask,
                        COLORREF transparent) {
  std::vector<QImage> out;
  if (strip.isNull()) return out;
  const int count = std::max(1, strip.width() / std::max(1, d.cx));
  const QRgb key = kyr::gdi::ToQColor(transparent).rgb() & 0xFFFFFF;
  for (int i = 0; i < count; ++i) {
    QImage image(d.cx, d.cy, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < d.cy && y < strip.height(); ++y) {
      for (int x = 0; x < d.cx && i * d.cx + x < strip.width(); ++x) {
        const int sx = i * d.cx + x;
        QRgb c = strip.pixel(sx, y) | 0xFF000000u;
        const bool masked =
            (d.flags & ILC_MASK) && ((mask && sx < mask->width() && y < mask->height() &&
                                      qGray(mask->pixel(sx, y)) > 127) ||
                                     (!mask && transparent != CLR_NONE && (c & 0xFFFFFF) == key));
        image.setPixel(x, y, masked ? 0u : c);
      }
    }
    out.push_back(image);
  }
  return out;
}

QImage Blend(const QImage& image, int percent) {
  QImage out = image.copy();
  const QColor hl = kyr::gdi::ToQColor(GetSysColor(COLOR_HIGHLIGHT));
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = row[x];
      if (!qAlpha(c)) continue;
      auto mix = [percent](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
      row[x] = qRgba(mix(qRed(c), hl.red()), mix(qGreen(c), hl.green()), mix(qBlue(c), hl.blue()),
                     qAlpha(c));
    }
  }
  return out;
}

// The drag in progress (user-interface thread).
struct DragState {
  bool active = false;
  bool visible = false;
  HWND lock = nullptr;
  QPoint hotSpot;
  QPoint position;
  int index = -1;
  HIMAGELIST list = nullptr;
  QPointer<QLabel> window;
};

DragState& Drag() {
  static DragState drag;
  return drag;
}

void UpdateDragWindow() {
  DragState& d = Drag();
  if (!d.active || !d.visible) {
    if (d.window) d.window->hide();
    return;
  }
  ImageListData* data = Data(d.list);
  if (!data || d.index < 0 || d.index >= static_cast<int>(data->images.size())) return;
  if (!d.window) {
    auto* label =
        new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setPixmap(QPixmap::fromImage(Blend(data->images[static_cast<size_t>(d.index)], 0)));
    label->resize(data->cx, data->cy);
    d.window = label;
  }
  POINT screen{d.position.x() - d.hotSpot.x(), d.position.y() - d.hotSpot.y()};
  if (d.lock) ClientToScreen(d.lock, &screen);
  d.window->move(screen.x, screen.y);
  d.window->show();
}

}  // namespace

CImageList::CImageList() = default;

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (cx <= 0 || cy <= 0) return FALSE;
  DeleteImageList();
  auto* d = new ImageListData();
  d->cx = cx;
  d->cy = cy;
  d->flags = flags;
  d->grow = grow;
  d->images.reserve(static_cast<size_t>(std::max(0, initial)));
  m_hImageList = NewList(d);
  owned_ = true;
  return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
  return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask) {
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(bitmapName)) return FALSE;
  const QImage& image = bitmap.Image();
  if (!Create(cx, image.height(), ILC_COLORDDB | (mask != CLR_NONE ? ILC_MASK : 0), 0, grow)) {
    return FALSE;
  }
  return Add(&bitmap, mask) >= 0 ? TRUE : FALSE;
}

BOOL CImageList::Create(CImageList* source) {
  ImageListData* s = source ? Data(source->m_hImageList) : nullptr;
  if (!s) return FALSE;
  DeleteImageList();
  m_hImageList = NewList(new ImageListData(*s));
  owned_ = true;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  HIMAGELIST list = Detach();
  if (owned_) DeleteList(list);
  return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (!Data(list)) return FALSE;
  DeleteImageList();
  m_hImageList = list;
  owned_ = true;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (!Data(list)) return nullptr;
  std::lock_guard<std::mutex> lock(ListMutex());
  auto& slot = ListWrappers()[list];
  if (!slot) {
    slot = std::make_unique<CImageList>();
    slot->m_hImageList = list;
    slot->owned_ = false;
  }
  return slot.get();
}

int CImageList::GetImageCount() const {
  ImageListData* d = Data(m_hImageList);
  return d ? static_cast<int>(d->images.size()) : 0;
}

BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
  ImageListData* d = Data(m_hImageList);
  if (!d || !info || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  *info = IMAGEINFO{};
  info->rcImage = RECT{index * d->cx, 0, (index + 1) * d->cx, d->cy};
  return TRUE;
}

BOOL CImageList::SetImageCount(UINT count) {
  ImageListData* d = Data(m_hImageList);
  if (!d) return FALSE;
  QImage blank(d->cx, d->cy, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  d->images.resize(count, blank);
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
  ImageListData* d = Data(m_hImageList);
  if (!d || !bitmap) return -1;
  const QImage maskImage = mask ? mask->Image() : QImage();
  std::vector<QImage> images = Cut(*d, bitmap->Image(), mask ? &maskImage : nullptr, CLR_NONE);
  if (images.empty()) return -1;
  const int first = static_cast<int>(d->images.size());
  d->images.insert(d->images.end(), images.begin(), images.end());
  return first;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  ImageListData* d = Data(m_hImageList);
  if (!d || !bitmap) return -1;
  std::vector<QImage> images = Cut(*d, bitmap->Image(), nullptr, mask);
  if (images.empty()) return -1;
  const int first = static_cast<int>(d->images.size());
  d->images.insert(d->images.end(), images.begin(), images.end());
  return first;
}

int CImageList::Add(HICON icon) {
  ImageListData* d = Data(m_hImageList);
  const QImage image = kyr::gdi::IconImage(icon);
  if (!d || image.isNull()) return -1;
  d->images.push_back(
      image.size() == QSize(d->cx, d->cy)
          ? image
          : image.scaled(d->cx, d->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return static_cast<int>(d->images.size()) - 1;
}

BOOL CImageList::Replace(int index, CBitmap* bitmap, CBitmap* mask) {
  ImageListData* d = Data(m_hImageList);
  if (!d || !bitmap || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  const QImage maskImage = mask ? mask->Image() : QImage();
  std::vector<QImage> images = Cut(*d, bitmap->Image(), mask ? &maskImage : nullptr, CLR_NONE);
  if (images.empty()) return FALSE;
  d->images[static_cast<size_t>(index)] = images.front();
  return TRUE;
}

int CImageList::Replace(int index, HICON icon) {
  ImageListData* d = Data(m_hImageList);
  if (!d) return -1;
  if (index == -1) return Add(icon);
  const QImage image = kyr::gdi::IconImage(icon);
  if (image.isNull() || index < 0 || index >= static_cast<int>(d->images.size())) return -1;
  d->images[static_cast<size_t>(index)] = image.scaled(d->cx, d->cy);
  return index;
}

BOOL CImageList::Remove(int index) {
  ImageListData* d = Data(m_hImageList);
  if (!d) return FALSE;
  if (index == -1) {
    d->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  d->images.erase(d->images.begin() + index);
  return TRUE;
}

BOOL CImageList::Copy(int dest, int source, UINT flags) {
  ImageListData* d = Data(m_hImageList);
  const int n = d ? static_cast<int>(d->images.size()) : 0;
  if (!d || dest < 0 || dest >= n || source < 0 || source >= n) return FALSE;
  if (flags & 1) {  // ILCF_SWAP
    std::swap(d->images[static_cast<size_t>(dest)], d->images[static_cast<size_t>(source)]);
  } else {
    d->images[static_cast<size_t>(dest)] = d->images[static_cast<size_t>(source)];
  }
  return TRUE;
}

HICON CImageList::ExtractIcon(int index) {
  const QImage image = Image(index);
  return image.isNull() ? nullptr : kyr::gdi::IconFromImage(image);
}

COLORREF CImageList::SetBkColor(COLORREF color) {
  ImageListData* d = Data(m_hImageList);
  if (!d) return CLR_NONE;
  std::swap(d->bk, color);
  return color;
}

COLORREF CImageList::GetBkColor() const {
  ImageListData* d = Data(m_hImageList);
  return d ? d->bk : CLR_NONE;
}

BOOL CImageList::SetOverlayImage(int image, int overlay) {
  ImageListData* d = Data(m_hImageList);
  if (!d || overlay < 1 || overlay > 15) return FALSE;
  d->overlays[overlay] = image;
  return TRUE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) {
  return DrawEx(dc, index, point, SIZE{0, 0}, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT point, SIZE size, COLORREF bk, COLORREF,
                        UINT style) {
  ImageListData* d = Data(m_hImageList);
  if (!d || !dc || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  DcState* state = FindDc(dc->m_hDC);
  if (!state) return FALSE;
  QPainter* p = state->Painter();
  if (!p) return TRUE;
  QImage image = d->images[static_cast<size_t>(index)];
  const int overlay = static_cast<int>((style & ILD_OVERLAYMASK) >> 8);
  if (overlay) {
    auto it = d->overlays.find(overlay);
    if (it != d->overlays.end() && it->second >= 0 &&
        it->second < static_cast<int>(d->images.size())) {
      QPainter op(&image);
      op.drawImage(0, 0, d->images[static_cast<size_t>(it->second)]);
    }
  }
  if (style & ILD_BLEND50) {
    image = Blend(image, 50);
  } else if (style & ILD_BLEND25) {
    image = Blend(image, 25);
  }
  if (style & ILD_MASK) {
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        mask.setPixel(x, y, qAlpha(image.pixel(x, y)) < 128 ? 0xFFFFFFFFu : 0xFF000000u);
      }
    }
    image = mask;
  }
  const QSize drawn(size.cx > 0 ? size.cx : d->cx, size.cy > 0 ? size.cy : d->cy);
  const QRect target(QPoint(point.x, point.y), drawn);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const COLORREF back = bk == CLR_DEFAULT ? d->bk : bk;
  if (!(style & ILD_TRANSPARENT) && back != CLR_NONE && !(style & ILD_MASK)) {
    p->fillRect(target, kyr::gdi::ToQColor(back));
  }
  p->drawImage(target, image, QRect(QPoint(0, 0), drawn.boundedTo(image.size())));
  state->Done(state->Transform().mapRect(target));
  return TRUE;
}

BOOL CImageList::BeginDrag(int index, CPoint hotSpot) {
  ImageListData* d = Data(m_hImageList);
  if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
  EndDrag();
  DragState& drag = Drag();
  drag.active = true;
  drag.visible = false;
  drag.index = index;
  drag.list = m_hImageList;
  drag.hotSpot = QPoint(hotSpot.x, hotSpot.y);
  return TRUE;
}

void CImageList::EndDrag() {
  DragState& drag = Drag();
  delete drag.window.data();
  drag = DragState{};
}

BOOL CImageList::DragEnter(HWND lock, CPoint point) {
  DragState& drag = Drag();
  if (!drag.active) return FALSE;
  drag.lock = lock;
  drag.position = QPoint(point.x, point.y);
  drag.visible = true;
  UpdateDragWindow();
  return TRUE;
}

BOOL CImageList::DragLeave(HWND) {
  DragState& drag = Drag();
  if (!drag.active) return FALSE;
  drag.visible = false;
  UpdateDragWindow();
  return TRUE;
}

BOOL CImageList::DragMove(CPoint point) {
  DragState& drag = Drag();
  if (!drag.active) return FALSE;
  drag.position = QPoint(point.x, point.y);
  UpdateDragWindow();
  return TRUE;
}

BOOL CImageList::DragShowNolock(BOOL show) {
  DragState& drag = Drag();
  if (!drag.active) return FALSE;
  drag.visible = show != FALSE;
  UpdateDragWindow();
  return TRUE;
}

CImageList* CImageList::GetDragImage(LPPOINT point, LPPOINT hotSpot) {
  DragState& drag = Drag();
  if (!drag.active) return nullptr;
  if (point) *point = POINT{drag.position.x(), drag.position.y()};
  if (hotSpot) *hotSpot = POINT{drag.hotSpot.x(), drag.hotSpot.y()};
  return FromHandle(drag.list);
}

QImage CImageList::Image(int index) const {
  ImageListData* d = Data(m_hImageList);
  if (!d || index < 0 || index >= static_cast<int>(d->images.size())) return QImage();
  return d->images[static_cast<size_t>(index)];
}

QPixmap CImageList::Pixmap(int index) const {
  const QImage image = Image(index);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon CImageList::Icon(int index) const {
  const QPixmap pixmap = Pixmap(index);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

SIZE CImageList::ImageSize() const {
  ImageListData* d = Data(m_hImageList);
  return d ? SIZE{d->cx, d->cy} : SIZE{0, 0};
}

namespace kyr::gdi {

DragImageState CurrentDragImage() {
  const DragState& d = Drag();
  DragImageState s;
  s.active = d.active;
  s.visible = d.visible;
  s.lock = d.lock;
  s.position = POINT{d.position.x() - d.hotSpot.x(), d.position.y() - d.hotSpot.y()};
  s.index = d.index;
  s.list = d.list;
  return s;
}

}  // namespace kyr::gdi
