#pragma once
// The drawing layer's objects as the toolkit sees them, for the window layer
// (widgets, menus, cursors) and for tests.

#include "platform/gdi/WinGdi.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPen>

namespace kyr::gdi {

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) {
  return RGB(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
             static_cast<unsigned>(c.blue()));
}

// The font of a LOGFONT (height conventions of WinGdi.h), at 96 pixels per
// inch.
QFont FontFromLogFont(const LOGFONT& font);
QFont FontOf(HFONT font);
// A solid brush's colour, a hatched or pattern brush as a texture (patterns
// from monochrome bitmaps in black and white).
QBrush BrushOf(HBRUSH brush);
QPen PenOf(HPEN pen);
// The pixels of a bitmap (a copy; empty for no bitmap).
QImage ImageOf(HBITMAP bitmap);
// A bitmap that owns a copy of the image (32 bits per pixel).
HBITMAP BitmapFromImage(const QImage& image);

// Icons and cursors: the standard ids and those loaded from resources.
QIcon IconOf(HICON icon);
QImage IconImage(HICON icon);
QCursor CursorOf(HCURSOR cursor);
HICON IconFromImage(const QImage& image, POINT hotSpot = {0, 0}, bool cursor = false);
// A cursor from the resources by number or name (LoadCursor with an
// instance): null when there is none. The standard IDC_ ids answer the ids
// themselves, as LoadCursor with no instance does.
HCURSOR LoadResourceCursor(LPCSTR name);

// The image a DC draws on (memory bitmap, window surface), a copy; empty for
// printers and unknown DCs.
QImage DcImage(HDC dc);

}  // namespace kyr::gdi
