#pragma once
// The objects behind the drawing layer's handles. Handles are pointers to
// these objects; a registry of live objects lets the layer refuse stale or
// foreign handles instead of crashing.

#include "platform/gdi/WinGdi.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <memory>
#include <vector>

#include "platform/gdi/detail/Printer.h"

namespace kyr::gdi::detail {

struct DcState;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Icon };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  ObjectKind kind;
  bool stock = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::Pen) {}
  UINT style = PS_SOLID;  // full style word (type, caps, joins)
  int width = 0;
  COLORREF color = 0;
  std::vector<DWORD> userStyle;
  bool dcColor = false;  // DC_PEN: the DC's pen colour
  UINT Type() const { return style & PS_STYLE_MASK; }
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  QImage pattern;            // BS_PATTERN
  bool monoPattern = false;  // drawn in text and background colours
  int sysColorIndex = -1;    // GetSysColorBrush
  bool dcColor = false;      // DC_BRUSH: the DC's brush colour
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::Font) {}
  LOGFONT log{};
  QFont font;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::Bitmap) {}
  ~BitmapObject() override;
  QImage image;        // Format_RGB32 (ARGB32 when it has transparency)
  int bitsPixel = 32;  // 1 for monochrome (kept as black and white RGB32)
  DcState* selectedInto = nullptr;
  // DIB sections: the caller-visible pixel memory in DIB layout.
  bool dib = false;
  int dibBitCount = 32;
  bool dibTopDown = false;
  int dibStride = 0;
  std::vector<RGBQUAD> dibColors;
  unsigned char* dibBits = nullptr;

  // The image is about to be read or drawn on: memory written by the caller
  // comes in.
  void PullFromDib();
  // The image changed: the caller's memory follows.
  void PushToDib();
  // Ends any painter open on the image.
  void Flush();
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(ObjectKind::Region) {}
  QRegion region;
};

struct IconObject : GdiObject {
  IconObject() : GdiObject(ObjectKind::Icon) {}
  QImage image;  // ARGB32
  QPoint hotSpot;
  bool cursor = false;
  int standardId = 0;  // IDI_/IDC_ number of a standard icon or cursor
};

// Registry of live objects.
void Register(GdiObject* object);
// The object of a handle when it is alive (and of the kind asked for).
GdiObject* Find(const void* handle);
template <class T>
T* FindAs(const void* handle, ObjectKind kind) {
  GdiObject* o = Find(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
inline PenObject* FindPen(const void* h) { return FindAs<PenObject>(h, ObjectKind::Pen); }
inline BrushObject* FindBrush(const void* h) { return FindAs<BrushObject>(h, ObjectKind::Brush); }
inline FontObject* FindFont(const void* h) { return FindAs<FontObject>(h, ObjectKind::Font); }
inline BitmapObject* FindBitmap(const void* h) {
  return FindAs<BitmapObject>(h, ObjectKind::Bitmap);
}
inline RegionObject* FindRegion(const void* h) {
  return FindAs<RegionObject>(h, ObjectKind::Region);
}
inline IconObject* FindIcon(const void* h) { return FindAs<IconObject>(h, ObjectKind::Icon); }
// Removes and deletes an object.
void Destroy(GdiObject* object);

template <class T>
T* Make() {
  auto* o = new T();
  Register(o);
  return o;
}

// Stock objects (never deleted).
PenObject* StockPen(int index);
BrushObject* StockBrush(int index);
FontObject* StockFont(int index);
BitmapObject* DefaultBitmap();  // 1 x 1 monochrome, selected into new memory DCs

QFont MakeFont(const LOGFONT& log);
QImage HatchImage(int hatch);  // 8 x 8, black lines on transparent
QColor ToColor(COLORREF c);

// ---------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------
enum class DcKind { Memory, Window, Screen, Printer };

struct DcAttributes {
  PenObject* pen = nullptr;
  BrushObject* brush = nullptr;
  FontObject* font = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF dcBrushColor = 0xFFFFFF;
  COLORREF dcPenColor = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretchMode = BLACKONWHITE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int charExtra = 0;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
  POINT brushOrg{0, 0};
  POINT position{0, 0};
  bool hasClip = false;
  QRegion clip;  // device coordinates
};

struct DcState {
  DcKind kind = DcKind::Memory;
  HWND hwnd = nullptr;
  BitmapObject* bitmap = nullptr;  // memory DCs
  QImage* target = nullptr;        // what the painter draws on (bitmap or surface)
  QImage own;                      // the screen DC's stand-in surface
  QRegion baseClip;                // device coordinates; window DCs: the paint region
  bool hasBaseClip = false;
  DcAttributes a;
  std::vector<DcAttributes> saved;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<PrinterJob> printer;
  bool paintDc = false;  // from BeginPaint
  bool drewDirect = false;
  QRegion touched;  // window DCs outside paints: device area drawn

  ~DcState();
  // The painter, opened and set up for a drawing call (null: nothing to
  // draw on).
  QPainter* Painter();
  // Called after each drawing call: DIB sections see the result.
  void Done(const QRect& deviceArea = QRect());
  void ClosePainter();
  // Clip and transform changed: the open painter follows.
  void ApplyState();
  QTransform Transform() const;
  QSize DeviceSize() const;
};

DcState* FindDc(HDC dc);
HDC MakeDc(DcState* state);
void DestroyDc(DcState* state);
QPainter::CompositionMode ModeOfRop2(int rop2);

}  // namespace kyr::gdi::detail
