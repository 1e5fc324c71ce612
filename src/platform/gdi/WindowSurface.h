#pragma once
// Window DCs. Every window that paints through this layer has a retained
// surface: an image of its client area. During a paint (a PaintScope),
// BeginPaint and GetDC answer DCs on the surface clipped to the update
// region, and the caller copies the surface to the screen afterwards.
// Outside a paint, GetDC draws on the surface at once (XOR rubber bands,
// immediate feedback) and ReleaseDC asks for a repaint of the touched area,
// which only needs the surface copied to the screen (no WM_PAINT).

#include "platform/gdi/WinGdi.h"

#include <QImage>
#include <QRegion>
#include <QSize>

namespace kyr::gdi {

class PaintScope {
 public:
  // `clientSize` is the size of the window's client area now; the surface
  // follows it (kept content where the sizes overlap).
  PaintScope(HWND hwnd, QSize clientSize, const QRegion& updateRegion);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  // A DC for WM_ERASEBKGND, clipped to the update region.
  HDC EraseDC();
  // True once the window called BeginPaint (or drew through GetDC) in the
  // scope.
  bool Painted() const;
  // The surface after the paint.
  const QImage& Surface() const;

 private:
  HWND hwnd_;
  HDC eraseDc_ = nullptr;
};

// The surface of a window, or null when it has none yet.
const QImage* WindowSurface(HWND hwnd);
// Area drawn outside paints since the last call, in client coordinates; a
// paint event within it needs only a copy of the surface to the screen.
QRegion TakeDirectDrawnRegion(HWND hwnd);
// True when the whole of `region` was drawn outside paints (and nothing
// asked for a full repaint since); the region is then taken.
bool TakeIfDirectDrawn(HWND hwnd, const QRegion& region);
// Forgets the surface of a window (destroyed windows are also forgotten
// lazily).
void DropWindowSurface(HWND hwnd);

}  // namespace kyr::gdi
