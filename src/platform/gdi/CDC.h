#pragma once
// Device context classes over the HDC functions of WinGdi.h. CPaintDC,
// CClientDC and CWindowDC take a window handle or any window object with
// GetSafeHwnd() (the class library's windows), so that this library stays
// below the class library.

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/WinGdi.h"

#include <cstddef>
#include <string>

class QPainter;

class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT
  BOOL Attach(HDC dc);
  HDC Detach();
  // A wrapper that does not own the DC; lives as long as the DC.
  static CDC* FromHandle(HDC dc);
  BOOL CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
  }
  BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* devMode) {
    return Attach(::CreateDC(driver, device, output, devMode));
  }
  BOOL DeleteDC();
  // The painter the DC draws with (opened on first use); null for no DC.
  QPainter* GetPainter() const;
  BOOL IsPrinting() const;
  HWND GetWindowHandle() const { return ::WindowFromDC(m_hDC); }

  // Objects
  CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
  CBrush* SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush)));
  }
  CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
  CBitmap* SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap)));
  }
  int SelectObject(CRgn* region) {
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
  }
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CGdiObject* SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
  }
  CFont* GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
  }
  CPen* GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
  }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }
  int SelectClipRgn(CRgn* region) { return SelectObject(region); }
  int IntersectClipRect(int l, int t, int r, int b) {
    return ::IntersectClipRect(m_hDC, l, t, r, b);
  }
  int IntersectClipRect(const RECT* rect) {
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
  }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(const RECT* rect) {
    return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
  }
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Attributes
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  CPoint SetBrushOrg(int x, int y) {
    POINT old{};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }

  // Coordinates
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetWindowOrg(int x, int y) {
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const {
    POINT p{};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
  }
  CPoint SetViewportOrg(int x, int y) {
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const {
    POINT p{};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
  }
  CPoint OffsetViewportOrg(int dx, int dy) {
    POINT old{};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
  }
  CSize SetWindowExt(int x, int y) {
    SIZE old{};
    ::SetWindowExtEx(m_hDC, x, y, &old);
    return old;
  }
  CSize SetViewportExt(int x, int y) {
    SIZE old{};
    ::SetViewportExtEx(m_hDC, x, y, &old);
    return old;
  }
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

  // Lines and shapes
  CPoint MoveTo(int x, int y) {
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
  }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const {
    POINT p{};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
  }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylines) {
    return ::PolyPolyline(m_hDC, points, counts, static_cast<DWORD>(polylines));
  }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT* rect) {
    return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
  }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) {
    return ::RoundRect(m_hDC, l, t, r, b, w, h);
  }
  BOOL RoundRect(const RECT* rect, POINT corner) {
    return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(const RECT* rect) {
    return Ellipse(rect->left, rect->top, rect->right, rect->bottom);
  }
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Arc(const RECT* rect, POINT start, POINT end) {
    return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Pie(const RECT* rect, POINT start, POINT end) {
    return Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
  BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  void FillRect(const RECT* rect, CBrush* brush) {
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
  }
  void FrameRect(const RECT* rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
  }
  void InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) {
    return ::DrawFrameControl(m_hDC, rect, type, state);
  }
  void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
  BOOL FillRgn(CRgn* region, CBrush* brush) {
    return ::FillRgn(m_hDC, static_cast<HRGN>(region->m_hObject),
                     static_cast<HBRUSH>(brush->m_hObject));
  }
  BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
    return ::FrameRgn(m_hDC, static_cast<HRGN>(region->m_hObject),
                      static_cast<HBRUSH>(brush->m_hObject), w, h);
  }
  BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, static_cast<HRGN>(region->m_hObject)); }
  BOOL InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, static_cast<HRGN>(region->m_hObject)); }
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT p, HICON icon) { return DrawIcon(p.x, p.y, icon); }

  // Bitmaps
  BOOL BitBlt(int x, int y, int w, int h, CDC* source, int xs, int ys, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, xs, ys, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* source, int xs, int ys, int ws, int hs,
                  DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, xs, ys, ws, hs, rop);
  }
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* source, int xs, int ys, int ws, int hs,
                      UINT transparent) {
    return ::TransparentBlt(m_hDC, x, y, w, h, source ? source->m_hDC : nullptr, xs, ys, ws, hs,
                            transparent);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }

  // Text
  BOOL TextOut(int x, int y, LPCSTR text, int length) {
    return ::TextOut(m_hDC, x, y, text, length);
  }
  BOOL TextOut(int x, int y, const std::string& text) {
    return TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
  }
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                  const INT* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, length, dx);
  }
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text,
                  const INT* dx) {
    return ExtTextOut(x, y, options, rect, text.c_str(), static_cast<UINT>(text.size()), dx);
  }
  int DrawText(LPCSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, length, rect, format);
  }
  int DrawText(const std::string& text, LPRECT rect, UINT format) {
    return DrawText(text.c_str(), static_cast<int>(text.size()), rect, format);
  }
  CSize GetTextExtent(LPCSTR text, int length) const {
    SIZE s{};
    ::GetTextExtentPoint32(m_hDC, text, length, &s);
    return s;
  }
  CSize GetTextExtent(const std::string& text) const {
    return GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  }
  CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  BOOL GetOutputTextMetrics(LPTEXTMETRIC metrics) const { return GetTextMetrics(metrics); }
  int GetTextFace(int count, LPSTR face) const { return ::GetTextFace(m_hDC, count, face); }

  // Printing
  int StartDoc(const DOCINFO* info) { return ::StartDoc(m_hDC, info); }
  int StartDoc(LPCSTR name) {
    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), name, nullptr, nullptr, 0};
    return StartDoc(&info);
  }
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }

 protected:
  bool owned_ = true;

 private:
  HGDIOBJ Select(CGdiObject* object) {
    return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr);
  }
};

// The DC of a paint: BeginPaint in the constructor, EndPaint in the
// destructor.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(HWND hwnd);
  template <class Window>
  explicit CPaintDC(Window* window) : CPaintDC(window ? window->GetSafeHwnd() : HWND{}) {}
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

 protected:
  HWND m_hWnd = nullptr;
};

// The client area's DC (GetDC / ReleaseDC); a null window gives the screen.
class CClientDC : public CDC {
 public:
  explicit CClientDC(HWND hwnd);
  explicit CClientDC(std::nullptr_t) : CClientDC(HWND{}) {}
  template <class Window>
  explicit CClientDC(Window* window) : CClientDC(window ? window->GetSafeHwnd() : HWND{}) {}
  ~CClientDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// The whole window's DC (GetWindowDC / ReleaseDC).
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(HWND hwnd);
  explicit CWindowDC(std::nullptr_t) : CWindowDC(HWND{}) {}
  template <class Window>
  explicit CWindowDC(Window* window) : CWindowDC(window ? window->GetSafeHwnd() : HWND{}) {}
  ~CWindowDC() override;

 protected:
  HWND m_hWnd = nullptr;
};

// Double buffering: a memory DC over a bitmap the size of `rect` of the
// target DC; the destructor copies it to the target.
class CMemDC : public CDC {
 public:
  explicit CMemDC(CDC* target, const RECT* rect = nullptr);
  ~CMemDC() override;

 private:
  CDC* target_ = nullptr;
  CRect rect_;
  CBitmap bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
};
