// Window DCs over retained window surfaces (see WindowSurface.h).

#include "platform/gdi/CDC.h"
#include "platform/gdi/WindowSurface.h"
#include "platform/gdi/detail/GdiObjects.h"
#include "platform/win/WinUser.h"

#include <map>

using namespace kyr::gdi::detail;

namespace {

struct SurfaceData {
  QImage image;
  QRegion directDrawn;
  bool inPaint = false;
  QRegion paintRegion;
  bool painted = false;
  int openDcs = 0;
};

// Window surfaces live on the user-interface thread, as the windows do.
std::map<HWND, SurfaceData>& Surfaces() {
  static std::map<HWND, SurfaceData> surfaces;
  return surfaces;
}

QSize ClientSize(HWND hwnd) {
  RECT r{};
  if (!GetClientRect(hwnd, &r)) return QSize();
  return QSize(std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top));
}

void Resize(SurfaceData& s, QSize size) {
  if (size.isEmpty()) size = QSize(1, 1);
  if (s.image.size() == size) return;
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(GetRValue(GetSysColor(COLOR_WINDOW)), GetGValue(GetSysColor(COLOR_WINDOW)),
                    GetBValue(GetSysColor(COLOR_WINDOW))));
  if (!s.image.isNull()) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, s.image);
  }
  s.image = image;
  // What was drawn outside paints is gone where the size changed.
  s.directDrawn = QRegion();
}

SurfaceData& Ensure(HWND hwnd, QSize size) {
  auto& all = Surfaces();
  for (auto it = all.begin(); it != all.end();) {
    if (it->first != hwnd && it->second.openDcs == 0 && !it->second.inPaint &&
        !IsWindow(it->first)) {
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  SurfaceData& s = all[hwnd];
  Resize(s, size);
  return s;
}

HDC SurfaceDc(HWND hwnd, SurfaceData& s, bool paintDc) {
  auto* dc = new DcState();
  dc->kind = DcKind::Window;
  dc->hwnd = hwnd;
  dc->target = &s.image;
  dc->paintDc = paintDc;
  if (s.inPaint) {
    dc->baseClip = s.paintRegion;
    dc->hasBaseClip = true;
  }
  ++s.openDcs;
  return MakeDc(dc);
}

void ReleaseSurfaceDc(DcState* dc) {
  dc->ClosePainter();
  auto it = Surfaces().find(dc->hwnd);
  if (it != Surfaces().end()) {
    SurfaceData& s = it->second;
    --s.openDcs;
    if (dc->drewDirect && !s.inPaint) {
      const QRegion touched = dc->touched.intersected(QRect(QPoint(0, 0), s.image.size()));
      s.directDrawn += touched;
      const QRect box = touched.boundingRect();
      if (!box.isEmpty()) {
        const RECT r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
        InvalidateRect(dc->hwnd, &r, FALSE);
      }
    } else if (s.inPaint && (dc->paintDc || dc->drewDirect)) {
      s.painted = true;
    }
  }
  DestroyDc(dc);
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (!hwnd) {
    auto* dc = new DcState();
    dc->kind = DcKind::Screen;
    dc->own = QImage(1, 1, QImage::Format_RGB32);
    dc->own.fill(Qt::white);
    dc->target = &dc->own;
    return MakeDc(dc);
  }
  if (!IsWindow(hwnd)) return nullptr;
  SurfaceData& s = Ensure(hwnd, ClientSize(hwnd));
  return SurfaceDc(hwnd, s, false);
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc) return 0;
  if (dc->kind == DcKind::Window) {
    ReleaseSurfaceDc(dc);
    return 1;
  }
  if (dc->kind == DcKind::Screen) {
    DestroyDc(dc);
    return 1;
  }
  return 0;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  auto it = Surfaces().find(hwnd);
  const bool inPaint = it != Surfaces().end() && it->second.inPaint;
  SurfaceData& s = inPaint ? it->second : Ensure(hwnd, ClientSize(hwnd));
  HDC hdc = SurfaceDc(hwnd, s, inPaint);
  if (inPaint) s.painted = true;
  if (paint) {
    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    const QRect box = inPaint ? s.paintRegion.boundingRect() : QRect(QPoint(0, 0), s.image.size());
    paint->rcPaint =
        RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    paint->fErase = FALSE;
  }
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  DcState* dc = FindDc(paint->hdc);
  if (!dc || dc->kind != DcKind::Window) return FALSE;
  ReleaseSurfaceDc(dc);
  return TRUE;
}

HWND WindowFromDC(HDC hdc) {
  DcState* dc = FindDc(hdc);
  return dc ? dc->hwnd : nullptr;
}

namespace kyr::gdi {

PaintScope::PaintScope(HWND hwnd, QSize clientSize, const QRegion& updateRegion) : hwnd_(hwnd) {
  SurfaceData& s = Ensure(hwnd, clientSize);
  s.inPaint = true;
  s.painted = false;
  s.paintRegion = updateRegion.intersected(QRect(QPoint(0, 0), s.image.size()));
}

PaintScope::~PaintScope() {
  if (eraseDc_) {
    if (DcState* dc = FindDc(eraseDc_)) {
      dc->ClosePainter();
      --Surfaces()[hwnd_].openDcs;
      DestroyDc(dc);
    }
  }
  auto it = Surfaces().find(hwnd_);
  if (it == Surfaces().end()) return;
  SurfaceData& s = it->second;
  s.inPaint = false;
  s.directDrawn -= s.paintRegion;
}

HDC PaintScope::EraseDC() {
  if (!eraseDc_) {
    SurfaceData& s = Surfaces()[hwnd_];
    eraseDc_ = SurfaceDc(hwnd_, s, false);
    // Erasing is part of the paint, not drawing outside it.
    FindDc(eraseDc_)->paintDc = true;
  }
  return eraseDc_;
}

bool PaintScope::Painted() const {
  auto it = Surfaces().find(hwnd_);
  return it != Surfaces().end() && it->second.painted;
}

const QImage& PaintScope::Surface() const { return Surfaces()[hwnd_].image; }

const QImage* WindowSurface(HWND hwnd) {
  auto it = Surfaces().find(hwnd);
  return it == Surfaces().end() ? nullptr : &it->second.image;
}

QRegion TakeDirectDrawnRegion(HWND hwnd) {
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end()) return QRegion();
  QRegion r = it->second.directDrawn;
  it->second.directDrawn = QRegion();
  return r;
}

bool TakeIfDirectDrawn(HWND hwnd, const QRegion& region) {
  auto it = Surfaces().find(hwnd);
  if (it == Surfaces().end() || region.isEmpty()) return false;
  SurfaceData& s = it->second;
  if (!region.subtracted(s.directDrawn).isEmpty()) return false;
  s.directDrawn -= region;
  return true;
}

void DropWindowSurface(HWND hwnd) {
  auto it = Surfaces().find(hwnd);
  if (it != Surfaces().end() && it->second.openDcs == 0 && !it->second.inPaint) {
    Surfaces().erase(it);
  }
}

}  // namespace kyr::gdi

// ---------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------
CPaintDC::CPaintDC(HWND hwnd) : m_hWnd(hwnd) { Attach(BeginPaint(hwnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  if (m_hDC) EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(HWND hwnd) : m_hWnd(hwnd) { Attach(GetDC(hwnd)); }

CClientDC::~CClientDC() {
  if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
  Detach();
}

CWindowDC::CWindowDC(HWND hwnd) : m_hWnd(hwnd) { Attach(GetWindowDC(hwnd)); }

CWindowDC::~CWindowDC() {
  if (m_hDC) ReleaseDC(m_hWnd, m_hDC);
  Detach();
}
