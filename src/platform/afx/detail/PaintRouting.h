#pragma once
// Painting of windows of registered classes and of owner-drawn windows: a
// toolkit paint event becomes WM_ERASEBKGND and WM_PAINT to the window, drawn
// on the window's retained surface (platform/gdi/WindowSurface.h) and copied
// to the widget.

#include "platform/win/WinDef.h"

class QWidget;
class QPaintEvent;

namespace kyr::afx::detail {

// Answers true when the window painted (the event is then handled); false
// leaves the event to the widget's own painting. A paint event that only
// covers what was drawn through GetDC outside a paint copies the surface
// without WM_PAINT.
bool RoutePaintEvent(HWND hwnd, QWidget* widget, QPaintEvent* event);

}  // namespace kyr::afx::detail
