// Icons and cursors: the standard ones, those of the resources (.ico and
// .cur bytes, by number or name) and those made from bitmaps.

#include "platform/gdi/GdiQt.h"
#include "platform/gdi/detail/Dib.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/res/Resources.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

using namespace kyr::gdi::detail;

namespace {

bool IsStandardIcon(unsigned id) { return id >= 32512 && id <= 32517; }
bool IsStandardCursor(unsigned id) {
  return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651);
}

unsigned NumberOf(LPCSTR name) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
}

template <class T>
T Read(const unsigned char* p) {
  T v{};
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One image of an icon or cursor file: a PNG, or a DIB of twice the height
// (colour rows, then the 1-bit AND mask; set mask bits are transparent).
QImage DecodeIconImage(const unsigned char* data, size_t size) {
  if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0) {
    QImage png;
    png.loadFromData(data, static_cast<int>(size), "PNG");
    return png.convertToFormat(QImage::Format_ARGB32);
  }
  if (size < sizeof(BITMAPINFOHEADER)) return QImage();
  BITMAPINFOHEADER h = Read<BITMAPINFOHEADER>(data);
  const int width = h.biWidth;
  const int height = h.biHeight / 2;
  if (width <= 0 || height <= 0 || h.biSize < sizeof(BITMAPINFOHEADER)) return QImage();
  const int bitCount = h.biBitCount;
  size_t offset = h.biSize;
  std::vector<RGBQUAD> palette;
  if (bitCount <= 8) {
    const size_t count = h.biClrUsed ? h.biClrUsed : (size_t{1} << bitCount);
    if (size < offset + count * 4) return QImage();
    palette.resize(count);
    std::memcpy(palette.data(), data + offset, count * 4);
    offset += count * 4;
  }
  const int stride = DibStride(width, bitCount);
  const int maskStride = DibStride(width, 1);
  const size_t colourBytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  if (size < offset + colourBytes) return QImage();
  QImage colour;
  DibToImage(data + offset, width, height, bitCount, false, stride, palette, &colour);
  QImage out = colour.convertToFormat(QImage::Format_ARGB32);
  bool hasAlpha = false;
  if (bitCount == 32) {
    for (int y = 0; y < height && !hasAlpha; ++y) {
      const unsigned char* row = data + offset + static_cast<size_t>(height - 1 - y) * stride;
      for (int x = 0; x < width; ++x) {
        if (row[x * 4 + 3]) {
          hasAlpha = true;
          break;
        }
      }
    }
    if (hasAlpha) {
      for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + offset + static_cast<size_t>(height - 1 - y) * stride;
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) o[x] = (o[x] & 0xFFFFFF) | (QRgb(row[x * 4 + 3]) << 24);
      }
    }
  }
  const size_t maskOffset = offset + colourBytes;
  if (!hasAlpha && size >= maskOffset + static_cast<size_t>(maskStride) * height) {
    for (int y = 0; y < height; ++y) {
      const unsigned char* row =
          data + maskOffset + static_cast<size_t>(height - 1 - y) * maskStride;
      auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < width; ++x) {
        if ((row[x / 8] >> (7 - (x & 7))) & 1) o[x] = 0;
      }
    }
  }
  return out;
}

struct DecodedIcon {
  QImage image;
  QPoint hotSpot;
};

// The entry of an .ico/.cur file closest to `want` pixels (0: the largest).
DecodedIcon DecodeIconFile(std::span<const unsigned char> bytes, int want) {
  DecodedIcon result;
  if (bytes.size() < 6) return result;
  const auto type = Read<WORD>(bytes.data() + 2);
  const auto count = Read<WORD>(bytes.data() + 4);
  if (Read<WORD>(bytes.data()) != 0 || (type != 1 && type != 2)) return result;
  int best = -1;
  int bestScore = 1 << 30;
  for (int i = 0; i < count; ++i) {
    const size_t at = 6 + static_cast<size_t>(i) * 16;
    if (bytes.size() < at + 16) break;
    const int w = bytes[at] ? bytes[at] : 256;
    const int score = want > 0 ? std::abs(w - want) : -w;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best < 0) return result;
  const size_t at = 6 + static_cast<size_t>(best) * 16;
  const auto size = Read<DWORD>(bytes.data() + at + 8);
  const auto offset = Read<DWORD>(bytes.data() + at + 12);
  if (offset >= bytes.size() || bytes.size() - offset < size) return result;
  result.image = DecodeIconImage(bytes.data() + offset, size);
  if (type == 2) {
    result.hotSpot = QPoint(Read<WORD>(bytes.data() + at + 4), Read<WORD>(bytes.data() + at + 6));
  }
  return result;
}

QImage StandardIconImage(unsigned id) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QStyle::StandardPixmap sp = QStyle::SP_DesktopIcon;
    switch (id) {
      case 32513:
        sp = QStyle::SP_MessageBoxCritical;
        break;
      case 32514:
        sp = QStyle::SP_MessageBoxQuestion;
        break;
      case 32515:
        sp = QStyle::SP_MessageBoxWarning;
        break;
      case 32516:
        sp = QStyle::SP_MessageBoxInformation;
        break;
      default:
        break;
    }
    QImage image = app->style()->standardIcon(sp).pixmap(32, 32).toImage();
    if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32);
  }
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

HICON Handle(IconObject* o) { return reinterpret_cast<HICON>(static_cast<GdiObject*>(o)); }

// Icons and cursors loaded from resources are shared: the same resource
// answers the same handle, which DestroyIcon leaves alone.
std::mutex& SharedMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, IconObject*>& Shared() {
  static std::map<std::string, IconObject*> shared;
  return shared;
}

IconObject* LoadShared(bool cursor, LPCSTR name, int want) {
  const kyr::res::ResourceKey key(name);
  const std::string cacheKey =
      std::string(cursor ? "c:" : "i:") + key.ToString() + ":" + std::to_string(want);
  std::lock_guard<std::mutex> lock(SharedMutex());
  auto it = Shared().find(cacheKey);
  if (it != Shared().end()) return it->second;
  const kyr::res::BinaryResource* r = cursor ? kyr::res::FindCursor(key) : kyr::res::FindIcon(key);
  if (!r) return nullptr;
  DecodedIcon decoded = DecodeIconFile(r->Bytes(), want);
  if (decoded.image.isNull()) return nullptr;
  auto* o = Make<IconObject>();
  o->stock = true;
  o->image = decoded.image;
  o->hotSpot = decoded.hotSpot;
  o->cursor = cursor;
  Shared()[cacheKey] = o;
  return o;
}

IconObject* StandardIcon(unsigned id) {
  std::lock_guard<std::mutex> lock(SharedMutex());
  const std::string cacheKey = "std:" + std::to_string(id);
  auto it = Shared().find(cacheKey);
  if (it != Shared().end()) return it->second;
  auto* o = Make<IconObject>();
  o->stock = true;
  o->standardId = static_cast<int>(id);
  o->image = StandardIconImage(id);
  Shared()[cacheKey] = o;
  return o;
}

Qt::CursorShape ShapeOf(unsigned id) {
  switch (id) {
    case 32513:
      return Qt::IBeamCursor;
    case 32514:
      return Qt::WaitCursor;
    case 32515:
      return Qt::CrossCursor;
    case 32516:
      return Qt::UpArrowCursor;
    case 32642:
      return Qt::SizeFDiagCursor;
    case 32643:
      return Qt::SizeBDiagCursor;
    case 32644:
      return Qt::SizeHorCursor;
    case 32645:
      return Qt::SizeVerCursor;
    case 32646:
      return Qt::SizeAllCursor;
    case 32648:
      return Qt::ForbiddenCursor;
    case 32649:
      return Qt::PointingHandCursor;
    case 32650:
      return Qt::BusyCursor;
    case 32651:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  if (IconObject* o = LoadShared(false, name, 32)) return Handle(o);
  if (IS_INTRESOURCE(name) && IsStandardIcon(NumberOf(name))) {
    return Handle(StandardIcon(NumberOf(name)));
  }
  return nullptr;
}

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name) return nullptr;
  const int want = cx > 0 ? cx : (flags & LR_DEFAULTSIZE) ? 32 : 0;
  if (flags & LR_LOADFROMFILE) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray data = file.readAll();
    const std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(data.data()),
                                               static_cast<size_t>(data.size()));
    if (type == IMAGE_BITMAP) {
      QImage image = DecodeBitmapBytes(bytes);
      if (!image.isNull() && cx > 0 && cy > 0) image = image.scaled(cx, cy);
      return image.isNull() ? nullptr : kyr::gdi::BitmapFromImage(image);
    }
    DecodedIcon d = DecodeIconFile(bytes, want);
    if (d.image.isNull()) return nullptr;
    if (cx > 0 && cy > 0 && d.image.size() != QSize(cx, cy)) d.image = d.image.scaled(cx, cy);
    return kyr::gdi::IconFromImage(d.image, POINT{d.hotSpot.x(), d.hotSpot.y()},
                                   type == IMAGE_CURSOR);
  }
  switch (type) {
    case IMAGE_BITMAP: {
      HBITMAP b = LoadBitmap(instance, name);
      if (b && cx > 0 && cy > 0) {
        QImage scaled = kyr::gdi::ImageOf(b).scaled(cx, cy);
        DeleteObject(b);
        return kyr::gdi::BitmapFromImage(scaled);
      }
      return b;
    }
    case IMAGE_ICON:
    case IMAGE_CURSOR: {
      const bool cursor = type == IMAGE_CURSOR;
      IconObject* o = LoadShared(cursor, name, want);
      if (!o && IS_INTRESOURCE(name)) {
        const unsigned id = NumberOf(name);
        if (!cursor && IsStandardIcon(id)) return Handle(StandardIcon(id));
        if (cursor && IsStandardCursor(id)) return reinterpret_cast<HANDLE>(std::uintptr_t{id});
      }
      if (!o) return nullptr;
      if (cx > 0 && cy > 0 && o->image.size() != QSize(cx, cy)) {
        return kyr::gdi::IconFromImage(
            o->image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            POINT{o->hotSpot.x() * cx / std::max(1, o->image.width()),
                  o->hotSpot.y() * cy / std::max(1, o->image.height())},
            cursor);
      }
      return Handle(o);
    }
    default:
      return nullptr;
  }
}

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  QImage colour = kyr::gdi::ImageOf(info->hbmColor);
  const QImage mask = kyr::gdi::ImageOf(info->hbmMask);
  if (colour.isNull()) {
    // Monochrome: the mask bitmap holds the AND mask over the XOR image.
    if (mask.isNull() || mask.height() % 2) return nullptr;
    const int h = mask.height() / 2;
    QImage out(mask.width(), h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        const bool andBit = qGray(mask.pixel(x, y)) > 127;
        const bool xorBit = qGray(mask.pixel(x, y + h)) > 127;
        out.setPixel(x, y, andBit ? 0 : (xorBit ? 0xFFFFFFFFu : 0xFF000000u));
      }
    }
    colour = out;
  } else {
    colour = colour.convertToFormat(QImage::Format_ARGB32);
    if (!mask.isNull()) {
      for (int y = 0; y < colour.height() && y < mask.height(); ++y) {
        for (int x = 0; x < colour.width() && x < mask.width(); ++x) {
          if (qGray(mask.pixel(x, y)) > 127) colour.setPixel(x, y, 0);
        }
      }
    }
  }
  return kyr::gdi::IconFromImage(
      colour, POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)},
      !info->fIcon);
}

HICON CopyIcon(HICON icon) {
  IconObject* o = FindIcon(icon);
  if (!o) return nullptr;
  return kyr::gdi::IconFromImage(o->image, POINT{o->hotSpot.x(), o->hotSpot.y()}, o->cursor);
}

BOOL DestroyIcon(HICON icon) {
  IconObject* o = FindIcon(icon);
  if (!o) return FALSE;
  if (!o->stock) Destroy(o);
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (NumberOf(reinterpret_cast<LPCSTR>(cursor)) < 0x10000) return TRUE;
  return DestroyIcon(cursor);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  IconObject* o = FindIcon(icon);
  if (!o || !info) return FALSE;
  info->fIcon = o->cursor ? FALSE : TRUE;
  info->xHotspot = static_cast<DWORD>(o->hotSpot.x());
  info->yHotspot = static_cast<DWORD>(o->hotSpot.y());
  QImage colour = o->image.convertToFormat(QImage::Format_RGB32);
  QImage mask(o->image.size(), QImage::Format_RGB32);
  for (int y = 0; y < o->image.height(); ++y) {
    for (int x = 0; x < o->image.width(); ++x) {
      const bool clear = qAlpha(o->image.pixel(x, y)) < 128;
      mask.setPixel(x, y, clear ? 0xFFFFFFFFu : 0xFF000000u);
      if (clear) colour.setPixel(x, y, 0xFF000000u);
    }
  }
  info->hbmColor = kyr::gdi::BitmapFromImage(colour);
  info->hbmMask = kyr::gdi::BitmapFromImage(mask);
  if (BitmapObject* b = FindBitmap(info->hbmMask)) b->bitsPixel = 1;
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker,
                UINT flags) {
  DcState* dc = FindDc(hdc);
  IconObject* o = FindIcon(icon);
  if (!dc || !o) return FALSE;
  QPainter* p = dc->Painter();
  if (!p) return TRUE;
  const QSize size(cx > 0 ? cx : o->image.width(), cy > 0 ? cy : o->image.height());
  const QRect target(x, y, size.width(), size.height());
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (flicker) FillRect(hdc, reinterpret_cast<const RECT*>(&target), flicker);
  if ((flags & DI_NORMAL) == DI_MASK) {
    QImage mask(o->image.size(), QImage::Format_RGB32);
    for (int yy = 0; yy < mask.height(); ++yy) {
      for (int xx = 0; xx < mask.width(); ++xx) {
        mask.setPixel(xx, yy, qAlpha(o->image.pixel(xx, yy)) < 128 ? 0xFFFFFFFFu : 0xFF000000u);
      }
    }
    p->drawImage(target, mask);
  } else {
    p->drawImage(target, o->image);
  }
  dc->Done(dc->Transform().mapRect(target));
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

namespace kyr::gdi {

QImage IconImage(HICON icon) {
  IconObject* o = FindIcon(icon);
  return o ? o->image : QImage();
}

QIcon IconOf(HICON icon) {
  IconObject* o = FindIcon(icon);
  return o ? QIcon(QPixmap::fromImage(o->image)) : QIcon();
}

HICON IconFromImage(const QImage& image, POINT hotSpot, bool cursor) {
  if (image.isNull()) return nullptr;
  auto* o = Make<IconObject>();
  o->image = image.convertToFormat(QImage::Format_ARGB32);
  o->hotSpot = QPoint(hotSpot.x, hotSpot.y);
  o->cursor = cursor;
  return Handle(o);
}

QCursor CursorOf(HCURSOR cursor) {
  const unsigned id = NumberOf(reinterpret_cast<LPCSTR>(cursor));
  if (id != 0 && id < 0x10000) return QCursor(ShapeOf(id));
  IconObject* o = FindIcon(cursor);
  if (!o) return QCursor(Qt::ArrowCursor);
  if (o->standardId) return QCursor(ShapeOf(static_cast<unsigned>(o->standardId)));
  return QCursor(QPixmap::fromImage(o->image), o->hotSpot.x(), o->hotSpot.y());
}

HCURSOR LoadResourceCursor(LPCSTR name) {
  if (!name) return nullptr;
  if (IconObject* o = LoadShared(true, name, 32)) return Handle(o);
  if (IS_INTRESOURCE(name) && IsStandardCursor(NumberOf(name))) {
    return reinterpret_cast<HCURSOR>(std::uintptr_t{NumberOf(name)});
  }
  return nullptr;
}

}  // namespace kyr::gdi
