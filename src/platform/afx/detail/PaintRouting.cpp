// Paint events of windows that draw themselves, routed as WM_ERASEBKGND and
// WM_PAINT onto the window's retained surface.

#include "platform/afx/detail/PaintRouting.h"

#include "platform/gdi/GdiQt.h"
#include "platform/gdi/WinGdi.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/win/WinUser.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace kyr::afx::detail {

namespace {

void CopySurfaceToWidget(QWidget* widget, const QImage& surface, const QRegion& region) {
  QPainter painter(widget);
  painter.setClipRegion(region);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, surface);
}

// The class background, as default erasing paints it.
void EraseWithClassBrush(HWND hwnd, HDC dc, const QRegion& region) {
  char name[256] = {};
  if (GetClassName(hwnd, name, sizeof name) <= 0) return;
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, name, &wc) || !wc.hbrBackground) return;
  const QRect box = region.boundingRect();
  const RECT r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  FillRect(dc, &r, wc.hbrBackground);
}

}  // namespace

bool RoutePaintEvent(HWND hwnd, QWidget* widget, QPaintEvent* event) {
  if (!hwnd || !widget || !event || !IsWindow(hwnd)) return false;
  const QRegion region = event->region();
  const QImage* surface = kyr::gdi::WindowSurface(hwnd);
  if (surface && surface->size() == widget->size() && kyr::gdi::TakeIfDirectDrawn(hwnd, region)) {
    // Only what GetDC drew outside a paint: no WM_PAINT, the surface as it is.
    CopySurfaceToWidget(widget, *surface, region);
    return true;
  }
  kyr::gdi::PaintScope scope(hwnd, widget->size(), region);
  HDC eraseDc = scope.EraseDC();
  if (!SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(eraseDc), 0)) {
    EraseWithClassBrush(hwnd, eraseDc, region);
  }
  SendMessage(hwnd, WM_PAINT, 0, 0);
  if (!scope.Painted()) return false;
  CopySurfaceToWidget(widget, scope.Surface(), region);
  return true;
}

}  // namespace kyr::afx::detail
