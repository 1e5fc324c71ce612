// Drawing objects: pens, brushes, fonts, bitmaps, DIB sections, regions, the
// stock objects and the registry of live handles.

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/detail/Dib.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/res/Resources.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainterPath>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>

namespace kyr::gdi::detail {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& Live() {
  static std::unordered_set<const void*> live;
  return live;
}

}  // namespace

void Register(GdiObject* object) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  Live().insert(object);
}

GdiObject* Find(const void* handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  if (!Live().count(handle)) return nullptr;
  return static_cast<GdiObject*>(const_cast<void*>(handle));
}

void Destroy(GdiObject* object) {
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Live().erase(object);
  }
  delete object;
}

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

BitmapObject::~BitmapObject() { delete[] dibBits; }

void BitmapObject::Flush() {
  if (selectedInto && selectedInto->painter) selectedInto->ClosePainter();
}

void BitmapObject::PullFromDib() {
  if (!dib || !dibBits) return;
  DibToImage(dibBits, image.width(), image.height(), dibBitCount, dibTopDown, dibStride, dibColors,
             &image);
}

void BitmapObject::PushToDib() {
  if (!dib || !dibBits) return;
  ImageToDib(image, dibBitCount, dibTopDown, dibStride, dibColors, dibBits);
}

PenObject* StockPen(int index) {
  static PenObject* pens[3] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    const COLORREF colors[3] = {RGB(255, 255, 255), 0, 0};
    for (int i = 0; i < 3; ++i) {
      pens[i] = Make<PenObject>();
      pens[i]->stock = true;
      pens[i]->color = colors[i];
      pens[i]->style = i == 2 ? PS_NULL : PS_SOLID;
    }
  });
  if (index == WHITE_PEN) return pens[0];
  if (index == BLACK_PEN) return pens[1];
  if (index == NULL_PEN) return pens[2];
  return nullptr;
}

BrushObject* StockBrush(int index) {
  static BrushObject* brushes[6] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    const COLORREF colors[6] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                RGB(64, 64, 64),    RGB(0, 0, 0),       0};
    for (int i = 0; i < 6; ++i) {
      brushes[i] = Make<BrushObject>();
      brushes[i]->stock = true;
      brushes[i]->color = colors[i];
      brushes[i]->style = i == NULL_BRUSH ? BS_NULL : BS_SOLID;
    }
  });
  return index >= 0 && index <= NULL_BRUSH ? brushes[index] : nullptr;
}

FontObject* StockFont(int index) {
  static std::map<int, FontObject*> fonts;
  static std::mutex m;
  std::lock_guard<std::mutex> lock(m);
  auto it = fonts.find(index);
  if (it != fonts.end()) return it->second;
  LOGFONT lf{};
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = ANSI_CHARSET;
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      lf.lfHeight = -13;
      lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      std::strcpy(lf.lfFaceName, "Courier New");
      break;
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      lf.lfHeight = -13;
      lf.lfWeight = FW_BOLD;
      std::strcpy(lf.lfFaceName, "System");
      break;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT:
      lf.lfHeight = -11;
      std::strcpy(lf.lfFaceName, "MS Shell Dlg");
      break;
    default:
      return nullptr;
  }
  auto* f = Make<FontObject>();
  f->stock = true;
  f->log = lf;
  f->font = MakeFont(lf);
  fonts[index] = f;
  return f;
}

BitmapObject* DefaultBitmap() {
  static BitmapObject* bitmap = [] {
    auto* b = Make<BitmapObject>();
    b->stock = true;
    b->bitsPixel = 1;
    b->image = QImage(1, 1, QImage::Format_RGB32);
    b->image.fill(Qt::black);
    return b;
  }();
  return bitmap;
}

namespace {

// Faces of the platform the program was written for, served by metric
// compatible or close faces.
QString FaceFor(const char* face) {
  const QString name = QString::fromLatin1(face).trimmed();
  static const std::pair<const char*, const char*> kFaces[] = {
      {"MS Shell Dlg", "Liberation Sans"},
      {"MS Shell Dlg 2", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Tahoma", "Liberation Sans"},
      {"Segoe UI", "Liberation Sans"},
      {"Verdana", "DejaVu Sans"},
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"System", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Lucida Console", "Liberation Mono"},
      {"Consolas", "Liberation Mono"}};
  for (const auto& [from, to] : kFaces) {
    if (name.compare(QLatin1String(from), Qt::CaseInsensitive) == 0) return QString::fromLatin1(to);
  }
  return name;
}

}  // namespace

QFont MakeFont(const LOGFONT& log) {
  QFont font;
  const QString face = FaceFor(log.lfFaceName);
  if (!face.isEmpty()) {
    font.setFamily(face);
  } else {
    const BYTE family = log.lfPitchAndFamily & 0xF0;
    const bool fixed = (log.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN;
    font.setFamily(fixed                ? "Liberation Mono"
                   : family == FF_ROMAN ? "Liberation Serif"
                                        : "Liberation Sans");
  }
  font.setStyleStrategy(log.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias
                                                                : QFont::PreferDefault);
  font.setWeight(log.lfWeight <= 0
                     ? QFont::Normal
                     : std::clamp(static_cast<int>(log.lfWeight) / 10 - 30, 0, 99) + 0);
  // QFont weights: 400 -> 50 (Normal), 700 -> 75 (Bold).
  if (log.lfWeight > 0) {
    const int w = static_cast<int>(log.lfWeight);
    font.setWeight(w <= 100   ? QFont::Thin
                   : w <= 200 ? QFont::ExtraLight
                   : w <= 300 ? QFont::Light
                   : w <= 400 ? QFont::Normal
                   : w <= 500 ? QFont::Medium
                   : w <= 600 ? QFont::DemiBold
                   : w <= 700 ? QFont::Bold
                   : w <= 800 ? QFont::ExtraBold
                              : QFont::Black);
  }
  font.setItalic(log.lfItalic != 0);
  font.setUnderline(log.lfUnderline != 0);
  font.setStrikeOut(log.lfStrikeOut != 0);
  font.setKerning(false);
  int height = log.lfHeight;
  if (height == 0) height = -11;  // the default GUI size (8 points at 96 dpi)
  if (height < 0) {
    font.setPixelSize(-height);
  } else {
    // A cell height: the em size whose ascent + descent is `height`.
    QFont probe = font;
    probe.setPixelSize(100);
    const QFontMetricsF m(probe);
    const double cell = m.ascent() + m.descent();
    int em = cell > 0 ? static_cast<int>(height * 100.0 / cell + 0.5) : height;
    font.setPixelSize(std::max(1, em));
    // Rounding of the metrics: step down while the cell is too tall.
    while (em > 1 && QFontMetrics(font).height() > height) {
      font.setPixelSize(--em);
    }
  }
  if (log.lfWidth > 0) {
    // Average character width asked for: stretch relative to the natural one.
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (natural > 0) {
      font.setStretch(std::clamp(static_cast<int>(100.0 * log.lfWidth / natural + 0.5), 1, 4000));
    }
  }
  return font;
}

QImage HatchImage(int hatch) {
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  const QRgb ink = qRgb(0, 0, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool on = false;
      switch (hatch) {
        case HS_HORIZONTAL:
          on = y == 7;
          break;
        case HS_VERTICAL:
          on = x == 7;
          break;
        case HS_FDIAGONAL:  // top-left to bottom-right
          on = x == y;
          break;
        case HS_BDIAGONAL:
          on = x + y == 7;
          break;
        case HS_CROSS:
          on = x == 7 || y == 7;
          break;
        case HS_DIAGCROSS:
          on = x == y || x + y == 7;
          break;
        default:
          break;
      }
      if (on) img.setPixel(x, y, ink);
    }
  }
  return img;
}

}  // namespace kyr::gdi::detail

using namespace kyr::gdi::detail;

// ---------------------------------------------------------------------------
// Creation and deletion
// ---------------------------------------------------------------------------
HPEN CreatePen(int style, int width, COLORREF color) {
  auto* p = Make<PenObject>();
  p->style = static_cast<UINT>(style);
  p->width = std::max(0, width);
  p->color = color;
  return reinterpret_cast<HPEN>(static_cast<GdiObject*>(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
  auto* p = Make<PenObject>();
  p->style = style;
  p->width = static_cast<int>(width);
  p->color = brush ? brush->lbColor : 0;
  if ((style & PS_STYLE_MASK) == PS_USERSTYLE && styles) {
    p->userStyle.assign(styles, styles + styleCount);
  }
  return reinterpret_cast<HPEN>(static_cast<GdiObject*>(p));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = Make<BrushObject>();
  b->color = color;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* b = Make<BrushObject>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  BitmapObject* bm = FindBitmap(bitmap);
  if (!bm) return nullptr;
  bm->Flush();
  bm->PullFromDib();
  auto* b = Make<BrushObject>();
  b->style = BS_PATTERN;
  b->pattern = bm->image.copy();
  b->monoPattern = bm->bitsPixel == 1;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    case BS_NULL: {
      auto* b = Make<BrushObject>();
      b->style = BS_NULL;
      return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(b));
    }
    default:
      return nullptr;
  }
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  auto* f = Make<FontObject>();
  f->log = *font;
  f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  f->font = MakeFont(f->log);
  return reinterpret_cast<HFONT>(static_cast<GdiObject*>(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HGDIOBJ GetStockObject(int index) {
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) {
    return static_cast<GdiObject*>(StockBrush(index));
  }
  if (index >= WHITE_PEN && index <= NULL_PEN) return static_cast<GdiObject*>(StockPen(index));
  if (index == DC_BRUSH || index == DC_PEN) {
    static GdiObject* const dcObjects[2] = {[] {
                                              auto* b = Make<BrushObject>();
                                              b->stock = true;
                                              b->dcColor = true;
                                              return static_cast<GdiObject*>(b);
                                            }(),
                                            [] {
                                              auto* p = Make<PenObject>();
                                              p->stock = true;
                                              p->dcColor = true;
                                              return static_cast<GdiObject*>(p);
                                            }()};
    return dcObjects[index == DC_BRUSH ? 0 : 1];
  }
  if (FontObject* f = StockFont(index)) return static_cast<GdiObject*>(f);
  return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = Find(object);
  if (!o || o->stock) return FALSE;
  if (o->kind == ObjectKind::Bitmap && static_cast<BitmapObject*>(o)->selectedInto) return FALSE;
  CGdiObject::ForgetWrapper(object);
  Destroy(o);
  return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  GdiObject* o = Find(object);
  if (!o) return 0;
  switch (o->kind) {
    case ObjectKind::Pen: {
      auto* p = static_cast<PenObject*>(o);
      if (!buffer) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      LOGPEN lp{p->style, {p->width, 0}, p->color};
      std::memcpy(buffer, &lp, sizeof lp);
      return sizeof lp;
    }
    case ObjectKind::Brush: {
      auto* b = static_cast<BrushObject*>(o);
      if (!buffer) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      std::memcpy(buffer, &lb, sizeof lb);
      return sizeof lb;
    }
    case ObjectKind::Font: {
      auto* f = static_cast<FontObject*>(o);
      if (!buffer) return sizeof(LOGFONT);
      const int n = std::min(size, static_cast<int>(sizeof(LOGFONT)));
      std::memcpy(buffer, &f->log, static_cast<size_t>(n));
      return n;
    }
    case ObjectKind::Bitmap: {
      auto* b = static_cast<BitmapObject*>(o);
      BITMAP bm{};
      bm.bmWidth = b->image.width();
      bm.bmHeight = b->image.height();
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->dib ? b->dibBitCount : b->bitsPixel);
      bm.bmWidthBytes = b->dib ? b->dibStride : ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
      bm.bmBits = b->dib ? b->dibBits : nullptr;
      if (!buffer) return b->dib ? sizeof(DIBSECTION) : sizeof(BITMAP);
      if (b->dib && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        ds.dsBmih.biWidth = bm.bmWidth;
        ds.dsBmih.biHeight = b->dibTopDown ? -bm.bmHeight : bm.bmHeight;
        ds.dsBmih.biPlanes = 1;
        ds.dsBmih.biBitCount = bm.bmBitsPixel;
        ds.dsBmih.biSizeImage = static_cast<DWORD>(b->dibStride * bm.bmHeight);
        std::memcpy(buffer, &ds, sizeof ds);
        return sizeof ds;
      }
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      std::memcpy(buffer, &bm, sizeof bm);
      return sizeof bm;
    }
    case ObjectKind::Region:
    case ObjectKind::Icon:
      return 0;
  }
  return 0;
}

DWORD GetObjectType(HGDIOBJ object) {
  if (FindDc(static_cast<HDC>(object))) {
    return FindDc(static_cast<HDC>(object))->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
  }
  GdiObject* o = Find(object);
  if (!o) return 0;
  switch (o->kind) {
    case ObjectKind::Pen:
      return OBJ_PEN;
    case ObjectKind::Brush:
      return OBJ_BRUSH;
    case ObjectKind::Font:
      return OBJ_FONT;
    case ObjectKind::Bitmap:
      return OBJ_BITMAP;
    case ObjectKind::Region:
      return OBJ_REGION;
    case ObjectKind::Icon:
      return 0;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Bitmaps
// ---------------------------------------------------------------------------
namespace {

BitmapObject* NewBitmap(int width, int height, int bitsPixel) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  auto* b = Make<BitmapObject>();
  b->bitsPixel = bitsPixel == 1 ? 1 : 32;
  b->image = QImage(width, height, QImage::Format_RGB32);
  b->image.fill(bitsPixel == 1 ? Qt::black : Qt::black);
  return b;
}

HBITMAP Handle(BitmapObject* b) {
  return b ? reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(b)) : nullptr;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1) return nullptr;
  BitmapObject* b = NewBitmap(width, height, static_cast<int>(bitsPerPixel));
  if (!b) return nullptr;
  if (bits) {
    // Device-dependent rows: top-down, padded to 2 bytes.
    const int bpp = bitsPerPixel == 1 ? 1 : static_cast<int>(bitsPerPixel);
    const int stride = ((width * bpp + 15) / 16) * 2;
    if (bpp == 1 || bpp == 24 || bpp == 32 || bpp == 8 || bpp == 16) {
      std::vector<RGBQUAD> grey;
      if (bpp == 8) {
        for (int i = 0; i < 256; ++i) {
          grey.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0});
        }
      }
      if (bpp == 1) grey = {{0, 0, 0, 0}, {255, 255, 255, 0}};
      DibToImage(static_cast<const unsigned char*>(bits), width, height, bpp, true, stride, grey,
                 &b->image);
    }
  }
  return Handle(b);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  // Always a colour bitmap: a compatible bitmap of a fresh memory DC would be
  // monochrome on the original platform, which is never what drawing code
  // wants.
  (void)dc;
  return Handle(NewBitmap(width, height, 32));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  if (bits) *bits = nullptr;
  if (!info) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int width = h.biWidth;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const int bitCount = h.biBitCount;
  if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return nullptr;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
      bitCount != 32) {
    return nullptr;
  }
  BitmapObject* b = NewBitmap(width, height, 32);
  if (!b) return nullptr;
  b->dib = true;
  b->dibBitCount = bitCount;
  b->dibTopDown = h.biHeight < 0;
  b->dibStride = DibStride(width, bitCount);
  if (bitCount <= 8) {
    const int count = h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << bitCount;
    if (usage == DIB_RGB_COLORS) {
      b->dibColors.assign(info->bmiColors, info->bmiColors + count);
    } else {
      for (int i = 0; i < count; ++i) {
        const BYTE v = static_cast<BYTE>(i * 255 / std::max(1, count - 1));
        b->dibColors.push_back({v, v, v, 0});
      }
    }
  }
  const size_t size = static_cast<size_t>(b->dibStride) * static_cast<size_t>(height);
  b->dibBits = new unsigned char[size]();
  b->PullFromDib();
  if (bits) *bits = b->dibBits;
  return Handle(b);
}

int GetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, LPVOID bits, BITMAPINFO* info,
              UINT) {
  BitmapObject* b = FindBitmap(bitmap);
  if (!b || !info) return 0;
  b->Flush();
  b->PullFromDib();
  BITMAPINFOHEADER& h = info->bmiHeader;
  const int width = b->image.width();
  const int height = b->image.height();
  if (h.biBitCount == 0 || !bits) {
    if (h.biBitCount == 0) {
      h.biWidth = width;
      h.biHeight = height;
      h.biPlanes = 1;
      h.biBitCount = static_cast<WORD>(b->dib ? b->dibBitCount : b->bitsPixel == 1 ? 1 : 32);
      h.biCompression = BI_RGB;
    }
    h.biSizeImage = static_cast<DWORD>(DibStride(h.biWidth, h.biBitCount) *
                                       (h.biHeight < 0 ? -h.biHeight : h.biHeight));
    if (h.biBitCount <= 8 && h.biClrUsed == 0) {
      std::vector<RGBQUAD> palette = DefaultPalette(h.biBitCount);
      std::copy(palette.begin(), palette.end(), info->bmiColors);
    }
    return bits ? 0 : static_cast<int>(height);
  }
  if (h.biWidth != width) return 0;
  const bool topDown = h.biHeight < 0;
  const int bitCount = h.biBitCount;
  if (bitCount != 1 && bitCount != 8 && bitCount != 24 && bitCount != 32 && bitCount != 16 &&
      bitCount != 4) {
    return 0;
  }
  std::vector<RGBQUAD> palette = DefaultPalette(bitCount);
  const int stride = DibStride(width, bitCount);
  std::vector<unsigned char> all(static_cast<size_t>(stride) * static_cast<size_t>(height));
  ImageToDib(b->image, bitCount, topDown, stride, palette, all.data());
  if (bitCount <= 8) std::copy(palette.begin(), palette.end(), info->bmiColors);
  h.biSizeImage = static_cast<DWORD>(stride * height);
  // Scan lines count from the bottom for bottom-up DIBs, from the top else;
  // in memory both are simply rows startScan.. of the DIB layout.
  const UINT first = std::min<UINT>(startScan, static_cast<UINT>(height));
  const UINT count = std::min<UINT>(scanLines, static_cast<UINT>(height) - first);
  std::memcpy(bits, all.data() + static_cast<size_t>(first) * static_cast<size_t>(stride),
              static_cast<size_t>(count) * static_cast<size_t>(stride));
  return static_cast<int>(count);
}

int SetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT) {
  BitmapObject* b = FindBitmap(bitmap);
  if (!b || !info || !bits) return 0;
  b->Flush();
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int width = h.biWidth;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  if (width != b->image.width() || height != b->image.height()) return 0;
  const int stride = DibStride(width, h.biBitCount);
  std::vector<unsigned char> all(static_cast<size_t>(stride) * static_cast<size_t>(height));
  b->PullFromDib();
  std::vector<RGBQUAD> palette;
  if (h.biBitCount <= 8) {
    const int count = h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << h.biBitCount;
    palette.assign(info->bmiColors, info->bmiColors + count);
  }
  ImageToDib(b->image, h.biBitCount, h.biHeight < 0, stride, palette, all.data());
  const UINT first = std::min<UINT>(startScan, static_cast<UINT>(height));
  const UINT count = std::min<UINT>(scanLines, static_cast<UINT>(height) - first);
  std::memcpy(all.data() + static_cast<size_t>(first) * static_cast<size_t>(stride), bits,
              static_cast<size_t>(count) * static_cast<size_t>(stride));
  DibToImage(all.data(), width, height, h.biBitCount, h.biHeight < 0, stride, palette, &b->image);
  b->PushToDib();
  return static_cast<int>(count);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
  BitmapObject* b = FindBitmap(bitmap);
  if (!b || !bits) return 0;
  b->Flush();
  b->PullFromDib();
  const int bpp = b->bitsPixel == 1 ? 1 : 32;
  const int stride = ((b->image.width() * bpp + 15) / 16) * 2;
  std::vector<unsigned char> all(static_cast<size_t>(stride) *
                                 static_cast<size_t>(b->image.height()));
  std::vector<RGBQUAD> palette = DefaultPalette(bpp);
  ImageToDib(b->image, bpp, true, stride, palette, all.data());
  const LONG n = std::min<LONG>(size, static_cast<LONG>(all.size()));
  std::memcpy(bits, all.data(), static_cast<size_t>(n));
  return n;
}

BOOL GdiFlush() { return TRUE; }

namespace kyr::gdi::detail {

QImage DecodeBitmapBytes(std::span<const unsigned char> bytes) {
  QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return image;
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                       : QImage::Format_RGB32);
}

}  // namespace kyr::gdi::detail

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  const kyr::res::BinaryResource* r = kyr::res::FindBitmap(kyr::res::ResourceKey(name));
  if (!r) return nullptr;
  QImage image = DecodeBitmapBytes(r->Bytes());
  if (image.isNull()) return nullptr;
  auto* b = Make<BitmapObject>();
  b->image = image;
  b->bitsPixel = image.depth() == 1 ? 1 : 32;
  if (b->image.format() == QImage::Format_Mono || b->image.format() == QImage::Format_MonoLSB ||
      b->image.format() == QImage::Format_Indexed8) {
    b->image = b->image.convertToFormat(QImage::Format_RGB32);
  }
  return Handle(b);
}

// ---------------------------------------------------------------------------
// Regions
// ---------------------------------------------------------------------------
namespace {

HRGN RegionHandle(const QRegion& r) {
  auto* o = Make<RegionObject>();
  o->region = r;
  return reinterpret_cast<HRGN>(static_cast<GdiObject*>(o));
}

int Complexity(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRect RectOf(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return QRect(l, t, r - l, b - t);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return RegionHandle(QRegion(RectOf(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return RegionHandle(QRegion(RectOf(left, top, right, bottom), QRegion::Ellipse));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  QPainterPath path;
  path.addRoundedRect(QRectF(RectOf(left, top, right, bottom)), w / 2.0, h / 2.0);
  return RegionHandle(QRegion(path.toFillPolygon().toPolygon()));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 3) return RegionHandle(QRegion());
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
  return RegionHandle(QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  RegionObject* d = FindRegion(dest);
  RegionObject* ra = FindRegion(a);
  if (!d || !ra) return RGN_ERROR;
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return Complexity(d->region);
  }
  RegionObject* rb = FindRegion(b);
  if (!rb) return RGN_ERROR;
  switch (mode) {
    case RGN_AND:
      d->region = ra->region.intersected(rb->region);
      break;
    case RGN_OR:
      d->region = ra->region.united(rb->region);
      break;
    case RGN_XOR:
      d->region = ra->region.xored(rb->region);
      break;
    case RGN_DIFF:
      d->region = ra->region.subtracted(rb->region);
      break;
    default:
      return RGN_ERROR;
  }
  return Complexity(d->region);
}

BOOL PtInRegion(HRGN region, int x, int y) {
  RegionObject* r = FindRegion(region);
  return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  RegionObject* r = FindRegion(region);
  if (!r || !rect) return FALSE;
  return r->region.intersects(RectOf(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                        : FALSE;
}

int GetRgnBox(HRGN region, LPRECT rect) {
  RegionObject* r = FindRegion(region);
  if (!r || !rect) return RGN_ERROR;
  const QRect box = r->region.boundingRect();
  *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  if (r->region.isEmpty()) *rect = RECT{0, 0, 0, 0};
  return Complexity(r->region);
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* r = FindRegion(region);
  if (!r) return RGN_ERROR;
  r->region.translate(dx, dy);
  return Complexity(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  RegionObject* ra = FindRegion(a);
  RegionObject* rb = FindRegion(b);
  return ra && rb && ra->region == rb->region ? TRUE : FALSE;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  RegionObject* r = FindRegion(region);
  if (!r) return FALSE;
  r->region = QRegion(RectOf(left, top, right, bottom));
  return TRUE;
}

// ---------------------------------------------------------------------------
// Toolkit views
// ---------------------------------------------------------------------------
namespace kyr::gdi {

QFont FontFromLogFont(const LOGFONT& font) { return MakeFont(font); }

QFont FontOf(HFONT font) {
  FontObject* f = FindFont(font);
  return f ? f->font : StockFont(DEFAULT_GUI_FONT)->font;
}

QBrush BrushOf(HBRUSH brush) {
  BrushObject* b = FindBrush(brush);
  if (!b && reinterpret_cast<std::uintptr_t>(brush) > 0 &&
      reinterpret_cast<std::uintptr_t>(brush) <= 31) {
    // A class background given as COLOR_xxx + 1.
    return QBrush(
        ToColor(GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(brush)) - 1)));
  }
  if (!b || b->style == BS_NULL) return QBrush(Qt::NoBrush);
  if (b->style == BS_HATCHED) {
    QImage img = HatchImage(b->hatch);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (qAlpha(img.pixel(x, y))) img.setPixel(x, y, ToColor(b->color).rgb());
      }
    }
    return QBrush(img);
  }
  if (b->style == BS_PATTERN) return QBrush(b->pattern);
  return QBrush(ToColor(b->color));
}

QPen PenOf(HPEN pen) {
  PenObject* p = FindPen(pen);
  if (!p || p->Type() == PS_NULL) return QPen(Qt::NoPen);
  QPen q(ToColor(p->color));
  q.setWidth(p->width);
  return q;
}

QImage ImageOf(HBITMAP bitmap) {
  BitmapObject* b = FindBitmap(bitmap);
  if (!b) return QImage();
  b->Flush();
  b->PullFromDib();
  return b->image.copy();
}

HBITMAP BitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto* b = Make<BitmapObject>();
  b->image =
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  return Handle(b);
}

}  // namespace kyr::gdi

// ---------------------------------------------------------------------------
// Object classes
// ---------------------------------------------------------------------------
namespace {

std::mutex& WrapperMutex() {
  static std::mutex m;
  return m;
}
std::map<const void*, std::unique_ptr<CGdiObject>>& Wrappers() {
  static std::map<const void*, std::unique_ptr<CGdiObject>> wrappers;
  return wrappers;
}

}  // namespace

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object) return FALSE;
  DeleteObject();
  m_hObject = object;
  owned_ = true;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  HGDIOBJ h = Detach();
  return owned_ ? ::DeleteObject(h) : TRUE;
}

BOOL CGdiObject::CreateStockObject(int index) {
  HGDIOBJ h = ::GetStockObject(index);
  if (!h) return FALSE;
  DeleteObject();
  m_hObject = h;
  owned_ = false;
  return TRUE;
}

CGdiObject* CGdiObject::Wrap(HGDIOBJ object, CGdiObject* (*make)()) {
  if (!object) return nullptr;
  std::lock_guard<std::mutex> lock(WrapperMutex());
  auto& slot = Wrappers()[object];
  if (!slot) {
    slot.reset(make());
    slot->m_hObject = object;
    slot->owned_ = false;
  }
  return slot.get();
}

void CGdiObject::ForgetWrapper(HGDIOBJ object) {
  std::unique_ptr<CGdiObject> gone;
  {
    std::lock_guard<std::mutex> lock(WrapperMutex());
    auto it = Wrappers().find(object);
    if (it == Wrappers().end()) return;
    gone = std::move(it->second);
    Wrappers().erase(it);
  }
  gone->m_hObject = nullptr;
}

CBrush::CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}

BOOL CBrush::CreateSysColorBrush(int index) {
  HBRUSH b = ::GetSysColorBrush(index);
  if (!b) return FALSE;
  DeleteObject();
  m_hObject = b;
  owned_ = false;
  return TRUE;
}

const QImage& CBitmap::Image() const {
  static const QImage empty;
  BitmapObject* b = FindBitmap(m_hObject);
  if (!b) return empty;
  b->Flush();
  b->PullFromDib();
  return b->image;
}

CSize CBitmap::GetBitmapDimension() const { return CSize(0, 0); }
