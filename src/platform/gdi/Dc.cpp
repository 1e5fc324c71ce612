// Device contexts: state, coordinates, clipping, lines and shapes, raster
// operations and block transfers, text.

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/gdi/detail/Printer.h"
#include "platform/win/Cp1252.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace kyr::gdi::detail {
namespace {

std::mutex& DcMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& LiveDcs() {
  static std::unordered_set<const void*> live;
  return live;
}

}  // namespace

DcState* FindDc(HDC dc) {
  if (!dc) return nullptr;
  std::lock_guard<std::mutex> lock(DcMutex());
  return LiveDcs().count(dc) ? reinterpret_cast<DcState*>(dc) : nullptr;
}

HDC MakeDc(DcState* state) {
  state->a.pen = StockPen(BLACK_PEN);
  state->a.brush = StockBrush(WHITE_BRUSH);
  state->a.font = StockFont(DEFAULT_GUI_FONT);
  std::lock_guard<std::mutex> lock(DcMutex());
  LiveDcs().insert(state);
  return reinterpret_cast<HDC>(state);
}

void DestroyDc(DcState* state) {
  {
    std::lock_guard<std::mutex> lock(DcMutex());
    LiveDcs().erase(state);
  }
  delete state;
}

DcState::~DcState() {
  ClosePainter();
  if (bitmap && bitmap->selectedInto == this) bitmap->selectedInto = nullptr;
}

QPainter::CompositionMode ModeOfRop2(int rop2) {
  switch (rop2) {
    case R2_BLACK:
      return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN:
      return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN:
      return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN:
      return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT:
      return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT:
      return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
      return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN:
      return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN:
      return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN:
      return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN:
      return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT:
      return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN:
      return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE:
      return QPainter::RasterOp_SetDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

QSize DcState::DeviceSize() const {
  if (target) return target->size();
  if (printer) return printer->PageSizePixels();
  return QSize(1, 1);
}

QTransform DcState::Transform() const {
  double sx = 1.0;
  double sy = 1.0;
  const int dpi = kind == DcKind::Printer && printer ? printer->Dpi() : 96;
  auto fixed = [&](double unitsPerInch) {
    sx = dpi / unitsPerInch;
    sy = -dpi / unitsPerInch;
  };
  switch (a.mapMode) {
    case MM_LOMETRIC:
      fixed(254.0);
      break;
    case MM_HIMETRIC:
      fixed(2540.0);
      break;
    case MM_LOENGLISH:
      fixed(100.0);
      break;
    case MM_HIENGLISH:
      fixed(1000.0);
      break;
    case MM_TWIPS:
      fixed(1440.0);
      break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      if (a.windowExt.cx != 0 && a.windowExt.cy != 0) {
        sx = static_cast<double>(a.viewportExt.cx) / a.windowExt.cx;
        sy = static_cast<double>(a.viewportExt.cy) / a.windowExt.cy;
        if (a.mapMode == MM_ISOTROPIC) {
          const double s = std::min(std::abs(sx), std::abs(sy));
          sx = sx < 0 ? -s : s;
          sy = sy < 0 ? -s : s;
        }
      }
      break;
    default:
      break;
  }
  return QTransform(sx, 0, 0, sy, a.viewportOrg.x - a.windowOrg.x * sx,
                    a.viewportOrg.y - a.windowOrg.y * sy);
}

void DcState::ApplyState() {
  QPainter* p = painter ? painter.get() : printer ? printer->Painter() : nullptr;
  if (!p) return;
  p->resetTransform();
  QRegion clipRegion;
  bool clipped = false;
  if (hasBaseClip) {
    clipRegion = baseClip;
    clipped = true;
  }
  if (a.hasClip) {
    clipRegion = clipped ? clipRegion.intersected(a.clip) : a.clip;
    clipped = true;
  }
  if (clipped) {
    p->setClipRegion(clipRegion);
  } else {
    p->setClipping(false);
  }
  p->setTransform(Transform());
}

namespace {

// The DC whose painter is open on an image: an image takes one painter at a
// time, so a second DC on the same pixels (a window's erase and paint DCs)
// ends the first one's.
std::map<const QImage*, DcState*>& PainterOwners() {
  static std::map<const QImage*, DcState*> owners;
  return owners;
}

}  // namespace

QPainter* DcState::Painter() {
  if (painter) return painter.get();
  if (kind == DcKind::Printer) return printer ? printer->Painter() : nullptr;
  if (!target || target->isNull()) return nullptr;
  auto owner = PainterOwners().find(target);
  if (owner != PainterOwners().end() && owner->second != this) owner->second->ClosePainter();
  if (bitmap) bitmap->PullFromDib();
  PainterOwners()[target] = this;
  painter = std::make_unique<QPainter>(target);
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setRenderHint(QPainter::TextAntialiasing, true);
  ApplyState();
  return painter.get();
}

void DcState::ClosePainter() {
  if (!painter) return;
  painter->end();
  painter.reset();
  auto owner = PainterOwners().find(target);
  if (owner != PainterOwners().end() && owner->second == this) PainterOwners().erase(owner);
  if (bitmap) bitmap->PushToDib();
}

void DcState::Done(const QRect& deviceArea) {
  if (kind == DcKind::Window && !paintDc) {
    drewDirect = true;
    touched += deviceArea.isValid() ? deviceArea : QRect(QPoint(0, 0), DeviceSize());
  }
  // DIB sections show each call's result in their memory at once.
  if (bitmap && bitmap->dib) ClosePainter();
}

namespace {

// Cosmetic dash patterns in pixels.
QVector<qreal> DashesOf(UINT type) {
  switch (type) {
    case PS_DASH:
      return {18, 6};
    case PS_DOT:
      return {3, 3};
    case PS_DASHDOT:
      return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
      return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE:
      return {1, 1};
    default:
      return {};
  }
}

QPen MakePen(const DcState& dc) {
  const PenObject* p = dc.a.pen;
  if (!p || p->Type() == PS_NULL) return QPen(Qt::NoPen);
  QPen pen(ToColor(p->dcColor ? dc.a.dcPenColor : p->color));
  const bool geometric = (p->style & PS_GEOMETRIC) != 0 || p->width > 1;
  if (!geometric) {
    pen.setWidth(0);  // cosmetic: one pixel whatever the mapping
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
  } else {
    pen.setWidth(std::max(1, p->width));
    switch (p->style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_SQUARE:
        pen.setCapStyle(Qt::SquareCap);
        break;
      case PS_ENDCAP_FLAT:
        pen.setCapStyle(Qt::FlatCap);
        break;
      default:
        pen.setCapStyle(Qt::RoundCap);
    }
    switch (p->style & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
      case PS_JOIN_MITER:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
      default:
        pen.setJoinStyle(Qt::RoundJoin);
    }
  }
  QVector<qreal> dashes;
  if (p->Type() == PS_USERSTYLE) {
    for (DWORD d : p->userStyle) dashes.push_back(std::max<qreal>(1, d));
    if (dashes.size() % 2) dashes.push_back(dashes.back());
  } else {
    dashes = DashesOf(p->Type());
  }
  if (!dashes.isEmpty()) {
    if (geometric) {
      for (qreal& d : dashes) d /= std::max(1, p->width);
    }
    pen.setDashPattern(dashes);
  }
  return pen;
}

QBrush MakeBrush(const DcState& dc, const BrushObject* b) {
  if (!b || b->style == BS_NULL) return QBrush(Qt::NoBrush);
  QBrush brush;
  if (b->style == BS_HATCHED) {
    QImage img = HatchImage(b->hatch);
    const QRgb ink = ToColor(b->color).rgb();
    const QRgb back = dc.a.bkMode == OPAQUE ? ToColor(dc.a.bkColor).rgb() : 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) img.setPixel(x, y, qAlpha(img.pixel(x, y)) ? ink : back);
    }
    brush = QBrush(img);
  } else if (b->style == BS_PATTERN) {
    if (b->monoPattern) {
      QImage img = b->pattern.convertToFormat(QImage::Format_RGB32);
      const QRgb fore = ToColor(dc.a.textColor).rgb();
      const QRgb back = ToColor(dc.a.bkColor).rgb();
      for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) row[x] = qGray(row[x]) < 128 ? fore : back;
      }
      brush = QBrush(img);
    } else {
      brush = QBrush(b->pattern);
    }
  } else if (b->dcColor) {
    brush = QBrush(ToColor(dc.a.dcBrushColor));
  } else if (b->sysColorIndex >= 0) {
    brush = QBrush(ToColor(GetSysColor(b->sysColorIndex)));
  } else {
    brush = QBrush(ToColor(b->color));
  }
  return brush;
}

// Brushes passed as COLOR_xxx + 1 (class backgrounds, FillRect).
QBrush BrushArgument(const DcState& dc, HBRUSH handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value > 0 && value <= 31) return QBrush(ToColor(GetSysColor(static_cast<int>(value) - 1)));
  return MakeBrush(dc, FindBrush(handle));
}

// Sets up the painter for a shape: pen, brush, mix mode, brush origin.
QPainter* ShapePainter(DcState* dc, bool withBrush) {
  QPainter* p = dc->Painter();
  if (!p) return nullptr;
  p->setPen(MakePen(*dc));
  p->setBrush(withBrush ? MakeBrush(*dc, dc->a.brush) : QBrush(Qt::NoBrush));
  p->setBrushOrigin(dc->a.brushOrg.x, dc->a.brushOrg.y);
  if (dc->kind != DcKind::Printer) p->setCompositionMode(ModeOfRop2(dc->a.rop2));
  const PenObject* pen = dc->a.pen;
  if (pen && pen->Type() != PS_SOLID && pen->Type() != PS_NULL && dc->a.bkMode == OPAQUE &&
      dc->a.rop2 == R2_COPYPEN) {
    // Gaps of styled lines show the background colour in opaque mode.
    p->setBackground(ToColor(dc->a.bkColor));
    p->setBackgroundMode(Qt::OpaqueMode);
  } else {
    p->setBackgroundMode(Qt::TransparentMode);
  }
  return p;
}

QRect DeviceRect(const DcState& dc, const QRect& logical) {
  return dc.Transform().mapRect(logical);
}

QRect Normalized(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return QRect(l, t, r - l, b - t);
}

}  // namespace

QString FromCp1252(LPCSTR text, int length) {
  if (!text) return QString();
  const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  const std::u16string s = win::Cp1252ToUtf16(std::string_view(text, n));
  return QString::fromUtf16(s.data(), static_cast<int>(s.size()));
}

}  // namespace kyr::gdi::detail

using namespace kyr::gdi::detail;

// ---------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------
HDC CreateCompatibleDC(HDC) {
  auto* dc = new DcState();
  dc->kind = DcKind::Memory;
  dc->bitmap = DefaultBitmap();
  dc->target = &dc->bitmap->image;
  return MakeDc(dc);
}

BOOL DeleteDC(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (dc->kind == DcKind::Window) return FALSE;  // ReleaseDC's
  dc->ClosePainter();
  DestroyDc(dc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DcState* dc = FindDc(hdc);
  GdiObject* o = Find(object);
  if (!dc || !o) return nullptr;
  auto handle = [](GdiObject* g) { return static_cast<HGDIOBJ>(g); };
  switch (o->kind) {
    case ObjectKind::Pen: {
      GdiObject* old = dc->a.pen;
      dc->a.pen = static_cast<PenObject*>(o);
      return handle(old);
    }
    case ObjectKind::Brush: {
      GdiObject* old = dc->a.brush;
      dc->a.brush = static_cast<BrushObject*>(o);
      return handle(old);
    }
    case ObjectKind::Font: {
      GdiObject* old = dc->a.font;
      dc->a.font = static_cast<FontObject*>(o);
      return handle(old);
    }
    case ObjectKind::Bitmap: {
      if (dc->kind != DcKind::Memory) return nullptr;
      auto* bm = static_cast<BitmapObject*>(o);
      if (bm->selectedInto && bm->selectedInto != dc) return nullptr;
      dc->ClosePainter();
      BitmapObject* old = dc->bitmap;
      if (old) old->selectedInto = nullptr;
      dc->bitmap = bm;
      if (!bm->stock) bm->selectedInto = dc;
      dc->target = &bm->image;
      return handle(old);
    }
    case ObjectKind::Region: {
      SelectClipRgn(hdc, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(SIMPLEREGION));
    }
    case ObjectKind::Icon:
      return nullptr;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DcState* dc = FindDc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN:
      return static_cast<GdiObject*>(dc->a.pen);
    case OBJ_BRUSH:
      return static_cast<GdiObject*>(dc->a.brush);
    case OBJ_FONT:
      return static_cast<GdiObject*>(dc->a.font);
    case OBJ_BITMAP:
      return dc->bitmap ? static_cast<GdiObject*>(dc->bitmap) : nullptr;
    default:
      return nullptr;
  }
}

int SelectClipRgn(HDC hdc, HRGN region) {
  DcState* dc = FindDc(hdc);
  if (!dc) return RGN_ERROR;
  RegionObject* r = FindRegion(region);
  if (!r) {
    dc->a.hasClip = false;
    dc->a.clip = QRegion();
  } else {
    // Region coordinates are device coordinates.
    dc->a.hasClip = true;
    dc->a.clip = r->region;
  }
  dc->ApplyState();
  return dc->a.hasClip ? (dc->a.clip.isEmpty()          ? NULLREGION
                          : dc->a.clip.rectCount() == 1 ? SIMPLEREGION
                                                        : COMPLEXREGION)
                       : SIMPLEREGION;
}

namespace {

QRegion CurrentClip(const DcState& dc) {
  QRegion r(QRect(QPoint(0, 0), dc.DeviceSize()));
  if (dc.hasBaseClip) r &= dc.baseClip;
  if (dc.a.hasClip) r &= dc.a.clip;
  return r;
}

int RegionKind(const QRegion& r) {
  return r.isEmpty() ? NULLREGION : r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DcState* dc = FindDc(hdc);
  if (!dc) return RGN_ERROR;
  const QRegion area(DeviceRect(*dc, Normalized(left, top, right, bottom)));
  dc->a.clip = dc->a.hasClip ? dc->a.clip.intersected(area) : area;
  dc->a.hasClip = true;
  dc->ApplyState();
  return RegionKind(CurrentClip(*dc));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DcState* dc = FindDc(hdc);
  if (!dc) return RGN_ERROR;
  const QRegion area(DeviceRect(*dc, Normalized(left, top, right, bottom)));
  const QRegion base = dc->a.hasClip ? dc->a.clip : QRegion(QRect(QPoint(0, 0), dc->DeviceSize()));
  dc->a.clip = base.subtracted(area);
  dc->a.hasClip = true;
  dc->ApplyState();
  return RegionKind(CurrentClip(*dc));
}

int GetClipBox(HDC hdc, LPRECT rect) {
  DcState* dc = FindDc(hdc);
  if (!dc || !rect) return RGN_ERROR;
  const QRegion clip = CurrentClip(*dc);
  const QRect box = dc->Transform().inverted().mapRect(clip.boundingRect());
  *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  return RegionKind(clip);
}

int SaveDC(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->a);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DcState* dc = FindDc(hdc);
  if (!dc || dc->saved.empty()) return FALSE;
  int index = saved < 0 ? static_cast<int>(dc->saved.size()) + saved : saved - 1;
  if (index < 0 || index >= static_cast<int>(dc->saved.size())) return FALSE;
  const PenObject* pen = dc->a.pen;
  (void)pen;
  dc->a = dc->saved[static_cast<size_t>(index)];
  dc->saved.resize(static_cast<size_t>(index));
  // Objects deleted since the save fall back to the defaults.
  if (!Find(static_cast<GdiObject*>(dc->a.pen))) dc->a.pen = StockPen(BLACK_PEN);
  if (!Find(static_cast<GdiObject*>(dc->a.brush))) dc->a.brush = StockBrush(WHITE_BRUSH);
  if (!Find(static_cast<GdiObject*>(dc->a.font))) dc->a.font = StockFont(DEFAULT_GUI_FONT);
  dc->ApplyState();
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  DcState* dc = FindDc(hdc);
  const bool printer = dc && dc->kind == DcKind::Printer && dc->printer;
  const int dpi = printer ? dc->printer->Dpi() : 96;
  const QSize size = printer ? dc->printer->PageSizePixels()
                     : dc && dc->kind != DcKind::Screen
                         ? dc->DeviceSize()
                         : QSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return dpi;
    case HORZRES:
      return size.width();
    case VERTRES:
      return size.height();
    case HORZSIZE:
      return static_cast<int>(std::lround(size.width() * 25.4 / dpi));
    case VERTSIZE:
      return static_cast<int>(std::lround(size.height() * 25.4 / dpi));
    case BITSPIXEL:
      return dc && dc->bitmap && dc->bitmap->bitsPixel == 1 ? 1 : 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return -1;
    case RASTERCAPS:
      return 0;
    case SIZEPALETTE:
      return 0;
    case PHYSICALWIDTH:
      return printer ? dc->printer->PaperSizePixels().width() : 0;
    case PHYSICALHEIGHT:
      return printer ? dc->printer->PaperSizePixels().height() : 0;
    case PHYSICALOFFSETX:
      return printer ? dc->printer->PrintableOffset().x() : 0;
    case PHYSICALOFFSETY:
      return printer ? dc->printer->PrintableOffset().y() : 0;
    default:
      return 0;
  }
}

#define KYR_GDI_ATTRIBUTE(Setter, Getter, Type, field, fail) \
  Type Setter(HDC hdc, Type value) {                         \
    DcState* dc = FindDc(hdc);                               \
    if (!dc) return fail;                                    \
    Type old = dc->a.field;                                  \
    dc->a.field = value;                                     \
    return old;                                              \
  }                                                          \
  Type Getter(HDC hdc) {                                     \
    DcState* dc = FindDc(hdc);                               \
    return dc ? dc->a.field : fail;                          \
  }

KYR_GDI_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
KYR_GDI_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
KYR_GDI_ATTRIBUTE(SetBkMode, GetBkMode, int, bkMode, 0)
KYR_GDI_ATTRIBUTE(SetROP2, GetROP2, int, rop2, 0)
KYR_GDI_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, textAlign, GDI_ERROR)
KYR_GDI_ATTRIBUTE(SetMapMode, GetMapMode, int, mapMode, 0)
#undef KYR_GDI_ATTRIBUTE

int SetStretchBltMode(HDC hdc, int mode) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0;
  std::swap(dc->a.stretchMode, mode);
  return mode;
}

int SetPolyFillMode(HDC hdc, int mode) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0;
  std::swap(dc->a.polyFillMode, mode);
  return mode;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0x80000000;
  std::swap(dc->a.charExtra, extra);
  return extra;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  DcState* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  std::swap(dc->a.dcBrushColor, color);
  return color;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  DcState* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  std::swap(dc->a.dcPenColor, color);
  return color;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->a.brushOrg;
  dc->a.brushOrg = POINT{x, y};
  return TRUE;
}

namespace {

BOOL SetPoint(HDC hdc, POINT DcAttributes::*field, int x, int y, LPPOINT old, bool offset) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->a.*field;
  if (old) *old = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  dc->ApplyState();
  return TRUE;
}

BOOL SetExtent(HDC hdc, SIZE DcAttributes::*field, int x, int y, LPSIZE old) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  SIZE& s = dc->a.*field;
  if (old) *old = s;
  // Extents only count in the two scalable modes.
  if (dc->a.mapMode == MM_ISOTROPIC || dc->a.mapMode == MM_ANISOTROPIC) {
    if (x == 0 || y == 0) return FALSE;
    s = SIZE{x, y};
    dc->ApplyState();
  }
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::windowOrg, x, y, old, false);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::viewportOrg, x, y, old, false);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return SetPoint(hdc, &DcAttributes::viewportOrg, dx, dy, old, true);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
  DcState* dc = FindDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->a.windowOrg;
  return TRUE;
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  DcState* dc = FindDc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->a.viewportOrg;
  return TRUE;
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DcAttributes::windowExt, x, y, old);
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return SetExtent(hdc, &DcAttributes::viewportExt, x, y, old);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  DcState* dc = FindDc(hdc);
  if (!dc || !points) return FALSE;
  const QTransform t = dc->Transform();
  for (int i = 0; i < count; ++i) {
    const QPointF p = t.map(QPointF(points[i].x, points[i].y));
    points[i] = POINT{static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y()))};
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  DcState* dc = FindDc(hdc);
  if (!dc || !points) return FALSE;
  const QTransform t = dc->Transform().inverted();
  for (int i = 0; i < count; ++i) {
    const QPointF p = t.map(QPointF(points[i].x, points[i].y));
    points[i] = POINT{static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y()))};
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// Lines and shapes
// ---------------------------------------------------------------------------
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->a.position;
  dc->a.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT point) {
  DcState* dc = FindDc(hdc);
  if (!dc || !point) return FALSE;
  *point = dc->a.position;
  return TRUE;
}

namespace {

// Cosmetic lines straight into 32-bit pixels: the common case of every
// chart, grid and rubber band, several times faster than the toolkit's
// general stroker. Bresenham steps with the last pixel left out; styled
// pens run their dash pattern along the line (gaps in the background
// colour when opaque); each mix mode is its bitwise definition.
class FastLines {
 public:
  // Null when the DC's state needs the general path.
  static std::optional<FastLines> For(DcState* dc) {
    const PenObject* pen = dc->a.pen;
    if (!pen || !dc->target || dc->kind == DcKind::Printer) {
      return std::nullopt;
    }
    if ((pen->style & PS_GEOMETRIC) || pen->width > 1) return std::nullopt;
    const UINT type = pen->Type();
    if (type == PS_NULL || type == PS_USERSTYLE) return std::nullopt;
    QImage& image = *dc->target;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
      return std::nullopt;
    }
    FastLines f;
    const QRegion clip = ClipOf(*dc);
    if (clip.rectCount() > 1) return std::nullopt;
    f.clip_ = clip.isEmpty() ? QRect() : clip.boundingRect();
    // Cosmetic pens are one device pixel whatever the mapping: only the
    // end points are mapped.
    f.transform_ = dc->Transform();
    f.translateOnly_ = f.transform_.type() <= QTransform::TxTranslate;
    f.dx_ = static_cast<int>(std::lround(f.transform_.dx()));
    f.dy_ = static_cast<int>(std::lround(f.transform_.dy()));
    f.mode_ = dc->a.rop2;
    f.pen_ = ToColor(pen->dcColor ? dc->a.dcPenColor : pen->color).rgb() & 0xFFFFFFu;
    f.back_ = ToColor(dc->a.bkColor).rgb() & 0xFFFFFFu;
    f.opaqueGaps_ = dc->a.bkMode == OPAQUE;
    const QVector<qreal> dashes = DashesOfType(type);
    for (qreal d : dashes) f.pattern_.push_back(static_cast<int>(d));
    for (int d : f.pattern_) f.period_ += d;
    if (f.period_) f.dashLeft_ = f.pattern_[0];
    // The painter may hold pending work on the same pixels.
    if (dc->painter) dc->ClosePainter();
    if (dc->bitmap) dc->bitmap->PullFromDib();
    f.bits_ = image.bits();
    f.stride_ = image.bytesPerLine() / 4;
    return f;
  }

  // From (x0, y0) to (x1, y1), logical coordinates, last pixel left out.
  void Line(int x0, int y0, int x1, int y1) {
    if (translateOnly_) {
      x0 += dx_;
      x1 += dx_;
      y0 += dy_;
      y1 += dy_;
    } else {
      const QPoint a = transform_.map(QPoint(x0, y0));
      const QPoint b = transform_.map(QPoint(x1, y1));
      x0 = a.x();
      y0 = a.y();
      x1 = b.x();
      y1 = b.y();
    }
    const int adx = std::abs(x1 - x0);
    const int ady = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    const int steps = std::max(adx, ady);
    if (steps == 0) return;
    // Whole line outside the clip: only the pattern moves on.
    const QRect box = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                            QPoint(std::max(x0, x1), std::max(y0, y1)));
    if (clip_.isNull() || !clip_.intersects(box)) {
      Skip(steps);
      return;
    }
    const bool inside = clip_.contains(box);
    if (inside && !period_ && bits_) {
      // Solid and wholly inside: the tight loop.
      switch (mode_) {
        case R2_COPYPEN: {
          const quint32 c = pen_ | 0xFF000000u;
          Run(x0, y0, adx, ady, sx, sy, steps, [c](quint32& d) { d = c; });
          return;
        }
        case R2_XORPEN: {
          const quint32 c = pen_;
          Run(x0, y0, adx, ady, sx, sy, steps, [c](quint32& d) { d = (d ^ c) | 0xFF000000u; });
          return;
        }
        case R2_NOT:
          Run(x0, y0, adx, ady, sx, sy, steps, [](quint32& d) { d = ~d | 0xFF000000u; });
          return;
        default:
          break;
      }
    }
    if (inside && period_ && bits_ && (mode_ == R2_COPYPEN || mode_ == R2_XORPEN)) {
      // Styled and wholly inside: the tight loop with the pattern's state.
      const quint32 ink = pen_;
      const quint32 gap = back_;
      const bool xorMode = mode_ == R2_XORPEN;
      const bool opaque = opaqueGaps_;
      Run(x0, y0, adx, ady, sx, sy, steps, [&](quint32& d) {
        const bool on = (dashIndex_ & 1) == 0;
        if (--dashLeft_ == 0) {
          dashIndex_ = dashIndex_ + 1 == pattern_.size() ? 0 : dashIndex_ + 1;
          dashLeft_ = pattern_[dashIndex_];
        }
        if (!on && !opaque) return;
        const quint32 c = on ? ink : gap;
        d = (xorMode ? (d ^ c) : c) | 0xFF000000u;
      });
      return;
    }
    int x = x0;
    int y = y0;
    if (adx >= ady) {
      int err = 2 * ady - adx;
      for (int i = 0; i < steps; ++i) {
        Plot(x, y, inside);
        if (err > 0) {
          y += sy;
          err -= 2 * adx;
        }
        err += 2 * ady;
        x += sx;
      }
    } else {
      int err = 2 * adx - ady;
      for (int i = 0; i < steps; ++i) {
        Plot(x, y, inside);
        if (err > 0) {
          x += sx;
          err -= 2 * ady;
        }
        err += 2 * adx;
        y += sy;
      }
    }
  }

 private:
  // Moves the dash pattern on by `n` pixels.
  void Skip(int n) {
    if (!period_) return;
    n %= period_;
    while (n > 0) {
      const int step = std::min(n, dashLeft_);
      n -= step;
      dashLeft_ -= step;
      if (dashLeft_ == 0) {
        dashIndex_ = dashIndex_ + 1 == pattern_.size() ? 0 : dashIndex_ + 1;
        dashLeft_ = pattern_[dashIndex_];
      }
    }
  }

  template <class Op>
  void Run(int x, int y, int adx, int ady, int sx, int sy, int steps, Op op) {
    auto* p = reinterpret_cast<quint32*>(bits_) + static_cast<ptrdiff_t>(y) * stride_ + x;
    const ptrdiff_t rowStep = sy * static_cast<ptrdiff_t>(stride_);
    if (adx >= ady) {
      int err = 2 * ady - adx;
      for (int i = 0; i < steps; ++i) {
        op(*p);
        if (err > 0) {
          p += rowStep;
          err -= 2 * adx;
        }
        err += 2 * ady;
        p += sx;
      }
    } else {
      int err = 2 * adx - ady;
      for (int i = 0; i < steps; ++i) {
        op(*p);
        if (err > 0) {
          p += sx;
          err -= 2 * ady;
        }
        err += 2 * adx;
        p += rowStep;
      }
    }
  }

  static QRegion ClipOf(const DcState& dc) {
    QRegion r(QRect(QPoint(0, 0), dc.DeviceSize()));
    if (dc.hasBaseClip) r &= dc.baseClip;
    if (dc.a.hasClip) r &= dc.a.clip;
    return r;
  }

  static QVector<qreal> DashesOfType(UINT type) { return DashesOf(type); }

  inline void Plot(int x, int y, bool inside) {
    quint32 color = pen_;
    if (period_) {
      const bool on = (dashIndex_ & 1) == 0;
      if (--dashLeft_ == 0) {
        dashIndex_ = dashIndex_ + 1 == pattern_.size() ? 0 : dashIndex_ + 1;
        dashLeft_ = pattern_[dashIndex_];
      }
      if (!on) {
        if (!opaqueGaps_) return;
        color = back_;
      }
    }
    if (!inside && !clip_.contains(x, y)) return;
    quint32& d = bits_ ? reinterpret_cast<quint32*>(bits_)[y * stride_ + x] : dummy_;
    d = Mix(mode_, color, d);
  }

  static inline quint32 Mix(int mode, quint32 p, quint32 d) {
    switch (mode) {
      case R2_COPYPEN:
        return p | 0xFF000000u;
      case R2_XORPEN:
        return (p ^ d) | 0xFF000000u;
      case R2_NOT:
        return ~d | 0xFF000000u;
      case R2_NOP:
        return d;
      default: {
        const unsigned code = static_cast<unsigned>(mode - 1);
        quint32 r = 0;
        for (unsigned i = 0; i < 4; ++i) {
          if ((code >> i) & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
        }
        return r | 0xFF000000u;
      }
    }
  }

  uchar* bits_ = nullptr;
  int stride_ = 0;
  QRect clip_;
  QTransform transform_;
  bool translateOnly_ = true;
  int dx_ = 0;
  int dy_ = 0;
  int mode_ = R2_COPYPEN;
  quint32 pen_ = 0;
  quint32 back_ = 0;
  bool opaqueGaps_ = false;
  std::vector<int> pattern_;
  int period_ = 0;
  size_t dashIndex_ = 0;
  int dashLeft_ = 0;
  quint32 dummy_ = 0;
};

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const POINT from = dc->a.position;
  dc->a.position = POINT{x, y};
  if (dc->a.rop2 == R2_NOP) return TRUE;
  if (std::optional<FastLines> fast = FastLines::For(dc)) {
    fast->Line(from.x, from.y, x, y);
    dc->Done(DeviceRect(*dc, QRect(QPoint(std::min<int>(from.x, x), std::min<int>(from.y, y)),
                                   QPoint(std::max<int>(from.x, x), std::max<int>(from.y, y))))
                 .adjusted(-1, -1, 1, 1));
    return TRUE;
  }
  QPainter* p = ShapePainter(dc, false);
  if (!p) return TRUE;
  // Flat caps on cosmetic lines leave the last pixel out, as LineTo does.
  p->drawLine(QPoint(from.x, from.y), QPoint(x, y));
  dc->Done(DeviceRect(*dc, QRect(QPoint(std::min<int>(from.x, x), std::min<int>(from.y, y)),
                                 QPoint(std::max<int>(from.x, x), std::max<int>(from.y, y))))
               .adjusted(-64, -64, 64, 64));
  return TRUE;
}

namespace {

QPolygon ToPolygon(const POINT* points, int count) {
  QPolygon poly(count);
  for (int i = 0; i < count; ++i) poly[i] = QPoint(points[i].x, points[i].y);
  return poly;
}

QRect Touched(const DcState& dc, const QRect& logical) {
  return DeviceRect(dc, logical).adjusted(-64, -64, 64, 64);
}

}  // namespace

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DcState* dc = FindDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  if (dc->a.rop2 == R2_NOP) return TRUE;
  if (std::optional<FastLines> fast = FastLines::For(dc)) {
    for (int i = 1; i < count; ++i) {
      fast->Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    dc->Done(Touched(*dc, ToPolygon(points, count).boundingRect()));
    return TRUE;
  }
  QPainter* p = ShapePainter(dc, false);
  if (!p) return TRUE;
  const QPolygon poly = ToPolygon(points, count);
  p->drawPolyline(poly);
  dc->Done(Touched(*dc, poly.boundingRect()));
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
  if (!points || !counts) return FALSE;
  const POINT* at = points;
  for (DWORD i = 0; i < polylines; ++i) {
    if (!Polyline(hdc, at, static_cast<int>(counts[i]))) return FALSE;
    at += counts[i];
  }
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  DcState* dc = FindDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  if (dc->a.rop2 == R2_NOP) return TRUE;
  QPainter* p = ShapePainter(dc, true);
  if (!p) return TRUE;
  const QPolygon poly = ToPolygon(points, count);
  p->drawPolygon(poly, dc->a.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  dc->Done(Touched(*dc, poly.boundingRect()));
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (dc->a.rop2 == R2_NOP) return TRUE;
  const QRect r = Normalized(left, top, right, bottom);
  if (r.width() < 1 || r.height() < 1) return TRUE;
  QPainter* p = ShapePainter(dc, true);
  if (!p) return TRUE;
  const QPen pen = p->pen();
  const QBrush brush = p->brush();
  const bool cosmetic = pen.style() != Qt::NoPen && pen.width() == 0;
  if (pen.style() == Qt::NoPen) {
    // Without a pen the filled area is one pixel smaller on the right and
    // bottom.
    p->fillRect(r.adjusted(0, 0, -1, -1), brush);
  } else if (cosmetic) {
    if (brush.style() != Qt::NoBrush && r.width() > 2 && r.height() > 2) {
      p->fillRect(r.adjusted(1, 1, -1, -1), brush);
    }
    // Each frame pixel exactly once (XOR frames draw and erase cleanly).
    const int l = r.left();
    const int t = r.top();
    const int rr = r.left() + r.width() - 1;
    const int bb = r.top() + r.height() - 1;
    if (rr == l || bb == t) {
      p->setPen(Qt::NoPen);
      p->setBrush(pen.color());
      p->drawRect(QRect(l, t, rr - l + 1, bb - t + 1));
    } else {
      const QPoint frame[5] = {QPoint(l, t), QPoint(rr, t), QPoint(rr, bb), QPoint(l, bb),
                               QPoint(l, t)};
      p->drawPolyline(frame, 5);
    }
  } else {
    const int w = std::max(1, pen.width());
    const QRect inner = (dc->a.pen->style & PS_STYLE_MASK) == PS_INSIDEFRAME
                            ? r.adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2)
                            : r.adjusted(0, 0, -1, -1);
    p->drawRect(inner);
  }
  dc->Done(Touched(*dc, r));
  return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int w, int h) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  QPainter* p = ShapePainter(dc, true);
  if (!p) return TRUE;
  const QRect r = Normalized(left, top, right, bottom).adjusted(0, 0, -1, -1);
  p->drawRoundedRect(r, w / 2.0, h / 2.0);
  dc->Done(Touched(*dc, r));
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  QPainter* p = ShapePainter(dc, true);
  if (!p) return TRUE;
  const QRect r = Normalized(left, top, right, bottom).adjusted(0, 0, -1, -1);
  p->drawEllipse(r);
  dc->Done(Touched(*dc, r));
  return TRUE;
}

namespace {

enum class ArcKind { Arc, Pie, Chord };

// Angles of the radials through the start and end points, counter-clockwise
// from the start (the default arc direction).
BOOL DrawArc(HDC hdc, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys,
             int xe, int ye) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  QPainter* p = ShapePainter(dc, kind != ArcKind::Arc);
  if (!p) return TRUE;
  const QRectF r = QRectF(Normalized(left, top, right, bottom)).adjusted(0, 0, -1, -1);
  const QPointF c = r.center();
  auto angle = [&](int x, int y) {
    return std::atan2(-(y - c.y()) * r.width() / std::max(1.0, r.height()), x - c.x()) * 180.0 /
           M_PI;
  };
  const double a0 = angle(xs, ys);
  double span = angle(xe, ye) - a0;
  if (span <= 0) span += 360.0;
  const int start = static_cast<int>(std::lround(a0 * 16));
  const int length = static_cast<int>(std::lround(span * 16));
  switch (kind) {
    case ArcKind::Arc:
      p->drawArc(r, start, length);
      break;
    case ArcKind::Pie:
      p->drawPie(r, start, length);
      break;
    case ArcKind::Chord:
      p->drawChord(r, start, length);
      break;
  }
  dc->Done(Touched(*dc, r.toAlignedRect()));
  return TRUE;
}

}  // namespace

BOOL Arc(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return DrawArc(hdc, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return DrawArc(hdc, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return DrawArc(hdc, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DcState* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  QPainter* p = dc->Painter();
  if (!p) return CLR_INVALID;
  p->setCompositionMode(QPainter::CompositionMode_Source);
  p->setPen(Qt::NoPen);
  const QRect device = DeviceRect(*dc, QRect(x, y, 1, 1));
  p->save();
  p->resetTransform();
  p->fillRect(QRect(device.topLeft(), QSize(1, 1)), ToColor(color));
  p->restore();
  dc->Done(device);
  return color;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->target) return CLR_INVALID;
  const QPoint d = dc->Transform().map(QPoint(x, y));
  if (!CurrentClip(*dc).contains(d)) return CLR_INVALID;
  if (dc->bitmap && !dc->painter) dc->bitmap->PullFromDib();
  const QRgb c = dc->target->pixel(d);
  return RGB(static_cast<unsigned>(qRed(c)), static_cast<unsigned>(qGreen(c)),
             static_cast<unsigned>(qBlue(c)));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DcState* dc = FindDc(hdc);
  if (!dc || !rect) return 0;
  QPainter* p = dc->Painter();
  if (!p) return 1;
  const QRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setBrushOrigin(dc->a.brushOrg.x, dc->a.brushOrg.y);
  p->fillRect(r, BrushArgument(*dc, brush));
  dc->Done(DeviceRect(*dc, r));
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  const RECT& r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                         {r.left, r.bottom - 1, r.right, r.bottom},
                         {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                         {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  for (const RECT& s : sides) {
    if (s.right > s.left && s.bottom > s.top) FillRect(hdc, &s, brush);
  }
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DcState* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  QPainter* p = dc->Painter();
  if (!p) return TRUE;
  const QRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
  if (dc->kind != DcKind::Printer) p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->fillRect(r, Qt::black);
  dc->Done(DeviceRect(*dc, r));
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DcState* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  QPainter* p = dc->Painter();
  if (!p) return TRUE;
  const QRect r = Normalized(rect->left, rect->top, rect->right, rect->bottom);
  if (r.width() < 1 || r.height() < 1) return TRUE;
  // Every other pixel of the frame inverted, each once: a second call
  // removes the rectangle again.
  QVector<QPoint> points;
  const int l = r.left();
  const int t = r.top();
  const int rr = l + r.width() - 1;
  const int bb = t + r.height() - 1;
  auto add = [&](int x, int y) {
    if (((x + y) & 1) == 0) points.push_back(QPoint(x, y));
  };
  for (int x = l; x <= rr; ++x) {
    add(x, t);
    if (bb != t) add(x, bb);
  }
  for (int y = t + 1; y < bb; ++y) {
    add(l, y);
    if (rr != l) add(rr, y);
  }
  if (dc->kind != DcKind::Printer) p->setCompositionMode(QPainter::RasterOp_NotDestination);
  p->setPen(QPen(Qt::black, 0));
  p->drawPoints(points.data(), points.size());
  dc->Done(DeviceRect(*dc, r));
  return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  DcState* dc = FindDc(hdc);
  RegionObject* r = FindRegion(region);
  if (!dc || !r) return FALSE;
  QPainter* p = dc->Painter();
  if (!p) return TRUE;
  p->save();
  p->resetTransform();
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QBrush b = BrushArgument(*dc, brush);
  for (const QRect& rect : r->region) p->fillRect(rect, b);
  p->restore();
  dc->Done(r->region.boundingRect());
  return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  RegionObject* r = FindRegion(region);
  if (!r) return FALSE;
  const QRegion inner = r->region.translated(width, 0)
                            .intersected(r->region.translated(-width, 0))
                            .intersected(r->region.translated(0, height))
                            .intersected(r->region.translated(0, -height));
  auto* frame = Make<RegionObject>();
  frame->region = r->region.subtracted(inner);
  const BOOL ok = FillRgn(hdc, reinterpret_cast<HRGN>(static_cast<GdiObject*>(frame)), brush);
  Destroy(frame);
  return ok;
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  return FillRgn(hdc, region, reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(dc->a.brush)));
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  DcState* dc = FindDc(hdc);
  RegionObject* r = FindRegion(region);
  if (!dc || !r) return FALSE;
  QPainter* p = dc->Painter();
  if (!p) return TRUE;
  p->save();
  p->resetTransform();
  if (dc->kind != DcKind::Printer) p->setCompositionMode(QPainter::RasterOp_NotDestination);
  for (const QRect& rect : r->region) p->fillRect(rect, Qt::black);
  p->restore();
  dc->Done(r->region.boundingRect());
  return TRUE;
}

// ---------------------------------------------------------------------------
// Block transfers. Image targets compute every raster operation exactly,
// bit by bit on the pixels: result bit = bit (P·4 + S·2 + D) of the
// operation's code.
// ---------------------------------------------------------------------------
namespace {

bool NeedsSource(DWORD rop) {
  const unsigned code = (rop >> 16) & 0xFF;
  return ((code >> 2) & 0x33) != (code & 0x33);
}

bool NeedsPattern(DWORD rop) {
  const unsigned code = (rop >> 16) & 0xFF;
  return ((code >> 4) & 0x0F) != (code & 0x0F);
}

inline QRgb Rop3(unsigned code, QRgb p, QRgb s, QRgb d) {
  quint32 result = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    const quint32 pp = (i & 4) ? p : ~p;
    const quint32 ss = (i & 2) ? s : ~s;
    const quint32 dd = (i & 1) ? d : ~d;
    result |= pp & ss & dd;
  }
  return result | 0xFF000000u;
}

// The pixels of the source area as the destination sees them (monochrome
// sources in the destination's text and background colours).
QImage SourcePixels(DcState* src, const DcState& dest, const QRect& srcDevice) {
  QImage image;
  if (src->target) {
    if (src->painter) src->ClosePainter();
    if (src->bitmap) src->bitmap->PullFromDib();
    image = src->target->copy(srcDevice).convertToFormat(QImage::Format_RGB32);
  } else {
    image = QImage(srcDevice.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
  }
  const bool srcMono = src->bitmap && src->bitmap->bitsPixel == 1;
  const bool destMono = dest.bitmap && dest.bitmap->bitsPixel == 1;
  if (srcMono && !destMono) {
    const QRgb fore = ToColor(dest.a.textColor).rgb();
    const QRgb back = ToColor(dest.a.bkColor).rgb();
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        row[x] = (row[x] & 0xFFFFFF) == 0 ? fore : back;
      }
    }
  } else if (!srcMono && destMono) {
    const QRgb key = ToColor(src->a.bkColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        row[x] = (row[x] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0xFF000000u;
      }
    }
  }
  return image;
}

BOOL Transfer(HDC hdest, int x, int y, int width, int height, HDC hsource, int xs, int ys, int ws,
              int hs, DWORD rop, bool stretch) {
  DcState* dc = FindDc(hdest);
  if (!dc) return FALSE;
  const bool useSource = NeedsSource(rop);
  DcState* src = useSource ? FindDc(hsource) : nullptr;
  if (useSource && !src) return FALSE;
  if (width == 0 || height == 0) return TRUE;
  // A negative extent runs from the given edge's pixel backwards.
  auto span = [](int at, int extent, int* from, int* to) {
    *from = extent < 0 ? at + extent + 1 : at;
    *to = extent < 0 ? at + 1 : at + extent;
  };
  int dl = 0;
  int dr = 0;
  int dt = 0;
  int db = 0;
  span(x, width, &dl, &dr);
  span(y, height, &dt, &db);
  const QRect destDevice = DeviceRect(*dc, QRect(dl, dt, dr - dl, db - dt));
  QImage source;
  if (src) {
    int sl = 0;
    int sr = 0;
    int st = 0;
    int sb = 0;
    span(xs, ws, &sl, &sr);
    span(ys, hs, &st, &sb);
    const QRect srcDevice = DeviceRect(*src, QRect(sl, st, sr - sl, sb - st));
    source = SourcePixels(src, *dc, srcDevice);
    const bool mirrorX = (width < 0) != (ws < 0);
    const bool mirrorY = (height < 0) != (hs < 0);
    if (mirrorX || mirrorY) source = source.mirrored(mirrorX, mirrorY);
    if (source.size() != destDevice.size()) {
      source = source.scaled(destDevice.size(), Qt::IgnoreAspectRatio,
                             stretch && dc->a.stretchMode == HALFTONE ? Qt::SmoothTransformation
                                                                      : Qt::FastTransformation);
    }
  }
  const unsigned code = (rop >> 16) & 0xFF;
  if (!dc->target) {
    // Printers: copies only.
    QPainter* p = dc->Painter();
    if (!p) return FALSE;
    p->save();
    p->resetTransform();
    if (src) {
      p->drawImage(destDevice.topLeft(), source);
    } else if (rop == BLACKNESS || rop == WHITENESS) {
      p->fillRect(destDevice, rop == BLACKNESS ? Qt::black : Qt::white);
    } else if (NeedsPattern(rop)) {
      p->fillRect(destDevice, MakeBrush(*dc, dc->a.brush));
    }
    p->restore();
    return TRUE;
  }
  QImage pattern;
  if (NeedsPattern(rop)) {
    pattern = QImage(destDevice.size(), QImage::Format_RGB32);
    pattern.fill(Qt::white);
    QPainter pp(&pattern);
    pp.setBrushOrigin(dc->a.brushOrg.x - destDevice.left(), dc->a.brushOrg.y - destDevice.top());
    pp.fillRect(pattern.rect(), MakeBrush(*dc, dc->a.brush));
  }
  dc->ClosePainter();
  if (dc->bitmap) dc->bitmap->PullFromDib();
  QImage& target = *dc->target;
  if (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32) {
    target = target.convertToFormat(QImage::Format_RGB32);
  }
  const QRegion area = CurrentClip(*dc).intersected(destDevice);
  for (const QRect& r : area) {
    for (int yy = r.top(); yy <= r.bottom(); ++yy) {
      auto* out = reinterpret_cast<QRgb*>(target.scanLine(yy));
      const int sy = yy - destDevice.top();
      const QRgb* srow =
          source.isNull() ? nullptr : reinterpret_cast<const QRgb*>(source.constScanLine(sy));
      const QRgb* prow =
          pattern.isNull() ? nullptr : reinterpret_cast<const QRgb*>(pattern.constScanLine(sy));
      for (int xx = r.left(); xx <= r.right(); ++xx) {
        const int sx = xx - destDevice.left();
        const QRgb s = srow ? srow[sx] : 0;
        const QRgb p = prow ? prow[sx] : 0;
        if (code == 0xCC) {
          out[xx] = s | 0xFF000000u;
        } else {
          out[xx] = Rop3(code, p, s, out[xx]);
        }
      }
    }
  }
  if (dc->bitmap) dc->bitmap->PushToDib();
  dc->Done(destDevice);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xs, int ys, DWORD rop) {
  return Transfer(dest, x, y, width, height, source, xs, ys, width, height, rop, false);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xs, int ys, int ws,
                int hs, DWORD rop) {
  return Transfer(dest, x, y, width, height, source, xs, ys, ws, hs, rop, true);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (NeedsSource(rop)) return FALSE;
  return Transfer(dc, x, y, width, height, nullptr, 0, 0, width, height, rop, false);
}

BOOL TransparentBlt(HDC hdest, int x, int y, int width, int height, HDC hsource, int xs, int ys,
                    int ws, int hs, UINT transparent) {
  DcState* dc = FindDc(hdest);
  DcState* src = FindDc(hsource);
  if (!dc || !src || width <= 0 || height <= 0 || ws <= 0 || hs <= 0) return FALSE;
  const QRect srcDevice = DeviceRect(*src, QRect(xs, ys, ws, hs));
  QImage image = SourcePixels(src, *dc, srcDevice).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = ToColor(transparent).rgb() & 0xFFFFFF;
  for (int yy = 0; yy < image.height(); ++yy) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(yy));
    for (int xx = 0; xx < image.width(); ++xx) {
      if ((row[xx] & 0xFFFFFF) == key) row[xx] = 0;
    }
  }
  QPainter* p = dc->Painter();
  if (!p) return FALSE;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->drawImage(QRect(x, y, width, height), image);
  dc->Done(DeviceRect(*dc, QRect(x, y, width, height)));
  return TRUE;
}

int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop) {
  if (!info || !bits) return 0;
  void* mem = nullptr;
  HBITMAP bm = CreateDIBSection(dc, info, usage, &mem, nullptr, 0);
  if (!bm) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::memcpy(
      mem, bits,
      static_cast<size_t>(((h.biWidth * h.biBitCount + 31) / 32) * 4) * static_cast<size_t>(rows));
  HDC mdc = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mdc, bm);
  // DIB source coordinates count from the bottom for bottom-up DIBs.
  const int sy = h.biHeight > 0 ? rows - ySrc - srcHeight : ySrc;
  const BOOL ok =
      StretchBlt(dc, xDest, yDest, destWidth, destHeight, mdc, xSrc, sy, srcWidth, srcHeight, rop);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(bm);
  return ok ? srcHeight : 0;
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------
namespace {

QFont FontOfDc(const DcState& dc) {
  QFont f = dc.a.font ? dc.a.font->font : StockFont(DEFAULT_GUI_FONT)->font;
  if (dc.a.charExtra) f.setLetterSpacing(QFont::AbsoluteSpacing, dc.a.charExtra);
  return f;
}

QPainter* TextPainter(DcState* dc) {
  QPainter* p = dc->Painter();
  if (!p) return nullptr;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->setFont(FontOfDc(*dc));
  p->setPen(ToColor(dc->a.textColor));
  p->setBackgroundMode(Qt::TransparentMode);
  return p;
}

}  // namespace

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const INT* dx) {
  DcState* dc = FindDc(hdc);
  if (!dc) return FALSE;
  QPainter* p = TextPainter(dc);
  if (!p) return TRUE;
  const QString s = FromCp1252(text, text ? static_cast<int>(length) : 0);
  const QFontMetrics m(p->font());
  const UINT align = dc->a.textAlign;
  if (align & TA_UPDATECP) {
    x = dc->a.position.x;
    y = dc->a.position.y;
  }
  int width = 0;
  if (dx) {
    for (UINT i = 0; i < length; ++i) width += dx[i];
  } else {
    width = m.horizontalAdvance(s);
  }
  int left = x;
  if ((align & TA_CENTER) == TA_CENTER) {
    left = x - width / 2;
  } else if (align & TA_RIGHT) {
    left = x - width;
  }
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE) {
    top = y - m.ascent();
  } else if (align & TA_BOTTOM) {
    top = y - m.height();
  }
  p->save();
  if (rect && (options & ETO_CLIPPED)) {
    p->setClipRect(Normalized(rect->left, rect->top, rect->right, rect->bottom), Qt::IntersectClip);
  }
  if (rect && (options & ETO_OPAQUE)) {
    p->fillRect(Normalized(rect->left, rect->top, rect->right, rect->bottom),
                ToColor(dc->a.bkColor));
  }
  if (dc->a.bkMode == OPAQUE && !s.isEmpty()) {
    p->fillRect(QRect(left, top, width, m.height()), ToColor(dc->a.bkColor));
  }
  if (dx) {
    int at = left;
    for (int i = 0; i < s.size() && i < static_cast<int>(length); ++i) {
      p->drawText(QPoint(at, top + m.ascent()), QString(s[i]));
      at += dx[i];
    }
  } else if (!s.isEmpty()) {
    p->drawText(QPoint(left, top + m.ascent()), s);
  }
  p->restore();
  if (align & TA_UPDATECP) {
    dc->a.position.x = (align & TA_RIGHT) ? x - width : x + width;
  }
  QRect touched(left, top, width, m.height());
  if (rect) touched |= Normalized(rect->left, rect->top, rect->right, rect->bottom);
  dc->Done(Touched(*dc, touched));
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
  return ExtTextOut(hdc, x, y, 0, nullptr, text, static_cast<UINT>(std::max(0, length)), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int length, LPSIZE size) {
  DcState* dc = FindDc(hdc);
  if (!dc || !size) return FALSE;
  const QFontMetrics m(FontOfDc(*dc));
  const QString s = FromCp1252(text, text ? std::max(0, length) : 0);
  size->cx = m.horizontalAdvance(s);
  size->cy = m.height();
  return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
  DcState* dc = FindDc(hdc);
  if (!dc || !tm) return FALSE;
  const QFont font = FontOfDc(*dc);
  const QFontMetrics m(font);
  *tm = TEXTMETRIC{};
  tm->tmHeight = m.height();
  tm->tmAscent = m.ascent();
  tm->tmDescent = m.descent();
  tm->tmInternalLeading = std::max(0, m.height() - font.pixelSize());
  tm->tmExternalLeading = std::max(0, m.leading());
  tm->tmAveCharWidth = m.averageCharWidth();
  tm->tmMaxCharWidth = m.maxWidth();
  tm->tmWeight =
      dc->a.font ? (dc->a.font->log.lfWeight ? dc->a.font->log.lfWeight : FW_NORMAL) : FW_NORMAL;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = ' ';
  tm->tmLastChar = static_cast<char>(0xFF);
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  tm->tmItalic = font.italic() ? 1 : 0;
  tm->tmUnderlined = font.underline() ? 1 : 0;
  tm->tmStruckOut = font.strikeOut() ? 1 : 0;
  // Low bit set means variable pitch, as the original platform has it.
  tm->tmPitchAndFamily = QFontInfo(font).fixedPitch() ? FF_MODERN : (FF_SWISS | 0x01);
  tm->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR face) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0;
  const char* name = dc->a.font ? dc->a.font->log.lfFaceName : "";
  const int n = static_cast<int>(std::strlen(name));
  if (!face) return n + 1;
  if (count <= 0) return 0;
  const int copy = std::min(n, count - 1);
  std::memcpy(face, name, static_cast<size_t>(copy));
  face[copy] = '\0';
  return copy + 1;
}

namespace kyr::gdi::detail {

// Cuts `text` with "..." so that it fits `width` (end or path ellipsis).
QString Elide(const QFontMetrics& m, const QString& text, int width, bool path) {
  if (m.horizontalAdvance(text) <= width) return text;
  const QString dots = QStringLiteral("...");
  if (path) {
    // Keep the last path component and as much of the start as fits.
    int cut = std::max(text.lastIndexOf('\\'), text.lastIndexOf('/'));
    if (cut > 0) {
      const QString tail = text.mid(cut);
      for (int n = cut; n >= 0; --n) {
        const QString candidate = text.left(n) + dots + tail;
        if (m.horizontalAdvance(candidate) <= width) return candidate;
      }
      return dots + tail;
    }
  }
  for (int n = text.size() - 1; n >= 0; --n) {
    const QString candidate = text.left(n) + dots;
    if (m.horizontalAdvance(candidate) <= width) return candidate;
  }
  return dots;
}

}  // namespace kyr::gdi::detail

namespace {

// The text shown for a DrawText text: prefixes resolved (the underlined
// character's index in `underline`, -1 none).
QString ResolvePrefixes(const QString& text, UINT format, int* underline) {
  *underline = -1;
  if (format & DT_NOPREFIX) return text;
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
        continue;
      }
      if (i + 1 < text.size()) {
        if (*underline < 0) *underline = out.size();
        continue;
      }
      continue;
    }
    out += text[i];
  }
  if (format & DT_HIDEPREFIX) *underline = -1;
  return out;
}

// Lines of a DrawText text: hard breaks, then word breaks within `width`.
QStringList LayoutLines(const QFontMetrics& m, const QString& text, UINT format, int width) {
  if (format & DT_SINGLELINE) {
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace('\n', ' ');
    s.replace('\r', ' ');
    return {s};
  }
  QString normal = text;
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normal.replace('\r', '\n');
  const QStringList hard = normal.split('\n');
  if (!(format & DT_WORDBREAK)) return hard;
  QStringList lines;
  for (const QString& para : hard) {
    if (para.isEmpty()) {
      lines << QString();
      continue;
    }
    QString line;
    int i = 0;
    while (i < para.size()) {
      // Next word with its trailing spaces.
      int j = i;
      while (j < para.size() && para[j] != ' ') ++j;
      while (j < para.size() && para[j] == ' ') ++j;
      const QString word = para.mid(i, j - i);
      const QString candidate = line + word;
      if (!line.isEmpty() && m.horizontalAdvance(candidate.trimmed()) > width) {
        lines << line.trimmed();
        line = word;
      } else {
        line = candidate;
      }
      i = j;
    }
    lines << QString(line).remove(QRegularExpression(QStringLiteral("\\s+$")));
  }
  return lines;
}

}  // namespace

int DrawTextEx(HDC hdc, LPSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params) {
  DcState* dc = FindDc(hdc);
  if (!dc || !rect) return 0;
  const QFont font = FontOfDc(*dc);
  const QFontMetrics m(font);
  QString s = FromCp1252(text, length);
  if (format & DT_EXPANDTABS) {
    const int tab = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    QString expanded;
    for (QChar c : s) {
      if (c == '\t') {
        expanded += QString(tab - expanded.size() % tab, ' ');
      } else {
        expanded += c;
      }
    }
    s = expanded;
  }
  int underline = -1;
  s = ResolvePrefixes(s, format, &underline);
  const int leftMargin = params ? params->iLeftMargin : 0;
  const int rightMargin = params ? params->iRightMargin : 0;
  QRect box =
      Normalized(rect->left + leftMargin, rect->top, rect->right - rightMargin, rect->bottom);
  const int lineHeight =
      m.height() + ((format & DT_EXTERNALLEADING) ? std::max(0, m.leading()) : 0);
  QStringList lines = LayoutLines(m, s, format, box.width());
  const bool ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  if (ellipsis && !(format & DT_CALCRECT)) {
    for (QString& line : lines) line = Elide(m, line, box.width(), format & DT_PATH_ELLIPSIS);
    if ((format & DT_MODIFYSTRING) && text && lines.size() == 1 && length < 0 + 0x7FFFFFFF) {
      const std::string bytes = win::Utf16ToCp1252(lines[0].toStdU16String());
      const size_t room = length < 0 ? std::strlen(text) + 4 : static_cast<size_t>(length) + 4;
      std::memcpy(text, bytes.data(), std::min(bytes.size() + 1, room));
    }
  }
  int textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, m.horizontalAdvance(line));
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    if ((format & DT_SINGLELINE) || !(format & DT_WORDBREAK)) {
      rect->right = rect->left + leftMargin + textWidth + rightMargin;
    } else {
      // Word breaks keep the width unless a word is wider than it.
      rect->right = std::max<LONG>(rect->right, rect->left + leftMargin + textWidth + rightMargin);
    }
    rect->bottom = rect->top + textHeight;
    if (params) params->uiLengthDrawn = static_cast<UINT>(s.size());
    return textHeight;
  }
  int top = box.top();
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) {
      top = box.top() + (box.height() - textHeight) / 2;
    } else if (format & DT_BOTTOM) {
      top = box.bottom() + 1 - textHeight;
    }
  }
  QPainter* p = TextPainter(dc);
  if (p) {
    p->save();
    if (!(format & DT_NOCLIP)) p->setClipRect(box, Qt::IntersectClip);
    int y = top;
    int offset = 0;  // characters before the current line (underline)
    for (const QString& line : lines) {
      const int w = m.horizontalAdvance(line);
      int x = box.left();
      if (format & DT_CENTER) {
        x = box.left() + (box.width() - w) / 2;
      } else if (format & DT_RIGHT) {
        x = box.right() + 1 - w;
      }
      if (dc->a.bkMode == OPAQUE) p->fillRect(QRect(x, y, w, lineHeight), ToColor(dc->a.bkColor));
      p->drawText(QPoint(x, y + m.ascent()), line);
      if (underline >= offset && underline < offset + line.size()) {
        const int ux = x + m.horizontalAdvance(line.left(underline - offset));
        const int uw = m.horizontalAdvance(line[underline - offset]);
        const int uy = y + m.ascent() + std::max(1, m.underlinePos());
        p->fillRect(QRect(ux, uy, uw, std::max(1, m.lineWidth())), ToColor(dc->a.textColor));
      }
      offset += line.size();
      y += lineHeight;
    }
    p->restore();
    dc->Done(Touched(*dc, box));
  }
  if (params) params->uiLengthDrawn = static_cast<UINT>(s.size());
  if (format & (DT_VCENTER | DT_BOTTOM)) return top - box.top() + textHeight;
  return textHeight;
}

int DrawText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
  // Without DT_MODIFYSTRING the text is only read.
  return DrawTextEx(hdc, const_cast<LPSTR>(text), length, rect, format & ~DT_MODIFYSTRING, nullptr);
}

// ---------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------
namespace {

std::mutex& DcWrapperMutex() {
  static std::mutex m;
  return m;
}
std::map<HDC, std::unique_ptr<CDC>>& DcWrappers() {
  static std::map<HDC, std::unique_ptr<CDC>> wrappers;
  return wrappers;
}

}  // namespace

CDC::~CDC() { DeleteDC(); }

BOOL CDC::Attach(HDC dc) {
  if (!dc) return FALSE;
  m_hDC = dc;
  m_hAttribDC = dc;
  owned_ = true;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  m_hAttribDC = nullptr;
  return dc;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  HDC dc = Detach();
  if (!owned_) return TRUE;
  return ::DeleteDC(dc);
}

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  std::lock_guard<std::mutex> lock(DcWrapperMutex());
  auto& wrappers = DcWrappers();
  // Wrappers of DCs that went away are dropped as new ones come.
  for (auto it = wrappers.begin(); it != wrappers.end();) {
    if (it->first != dc && !FindDc(it->first)) {
      it->second->m_hDC = nullptr;
      it = wrappers.erase(it);
    } else {
      ++it;
    }
  }
  auto& slot = wrappers[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = dc;
    slot->m_hAttribDC = dc;
    slot->owned_ = false;
  }
  return slot.get();
}

QPainter* CDC::GetPainter() const {
  DcState* dc = FindDc(m_hDC);
  return dc ? dc->Painter() : nullptr;
}

BOOL CDC::IsPrinting() const {
  DcState* dc = FindDc(m_hDC);
  return dc && dc->kind == DcKind::Printer ? TRUE : FALSE;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
  if (!rect) return;
  FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  // As ExtTextOut with ETO_OPAQUE: the background colour stays set.
  ::SetBkColor(m_hDC, color);
  const RECT r{x, y, x + cx, y + cy};
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
             bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCSTR face, CDC* dc) {
  LOGFONT lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfHeight = tenthsOfPoint;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
  if (!font) return FALSE;
  LOGFONT lf = *font;
  const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
  // lfHeight holds tenths of a point: the character height in pixels.
  lf.lfHeight = -static_cast<LONG>(std::lround(std::abs(font->lfHeight) * dpi / 720.0));
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

CMemDC::CMemDC(CDC* target, const RECT* rect) : target_(target) {
  if (!target) return;
  if (rect) {
    rect_ = *rect;
  } else {
    target->GetClipBox(&rect_);
  }
  if (!CreateCompatibleDC(target)) return;
  bitmap_.CreateCompatibleBitmap(target, std::max(1, rect_.Width()), std::max(1, rect_.Height()));
  oldBitmap_ = ::SelectObject(m_hDC, bitmap_.m_hObject);
  SetWindowOrg(rect_.left, rect_.top);
  // Start from what the target shows, so that unpainted parts stay.
  ::BitBlt(m_hDC, rect_.left, rect_.top, rect_.Width(), rect_.Height(), target->m_hDC, rect_.left,
           rect_.top, SRCCOPY);
}

CMemDC::~CMemDC() {
  if (target_ && m_hDC) {
    ::BitBlt(target_->m_hDC, rect_.left, rect_.top, rect_.Width(), rect_.Height(), m_hDC,
             rect_.left, rect_.top, SRCCOPY);
    ::SelectObject(m_hDC, oldBitmap_);
  }
}

namespace kyr::gdi {

QImage DcImage(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->target) return QImage();
  dc->ClosePainter();
  if (dc->bitmap) dc->bitmap->PullFromDib();
  return dc->target->copy();
}

}  // namespace kyr::gdi
