// System colours and metrics, and the 3-D edges and frame controls drawn in
// them.

#include "platform/gdi/CDC.h"
#include "platform/gdi/detail/GdiObjects.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <mutex>

using namespace kyr::gdi::detail;

namespace {

constexpr int kSysColorCount = 31;

COLORREF SysColorTable(int index) {
  // The classic light scheme.
  static const COLORREF kColors[kSysColorCount] = {
      RGB(212, 208, 200),  // COLOR_SCROLLBAR
      RGB(58, 110, 165),   // COLOR_BACKGROUND
      RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(212, 208, 200),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
      RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(10, 36, 106),    // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(212, 208, 200),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
      RGB(64, 64, 64),     // COLOR_3DDKSHADOW
      RGB(212, 208, 200),  // COLOR_3DLIGHT
      RGB(0, 0, 0),        // COLOR_INFOTEXT
      RGB(255, 255, 225),  // COLOR_INFOBK
      RGB(181, 181, 181),  // 25: unused
      RGB(0, 0, 128),      // COLOR_HOTLIGHT
      RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
      RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
      RGB(10, 36, 106),    // COLOR_MENUHILIGHT
      RGB(212, 208, 200),  // COLOR_MENUBAR
  };
  return index >= 0 && index < kSysColorCount ? kColors[index] : 0;
}

}  // namespace

DWORD GetSysColor(int index) { return SysColorTable(index); }

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  static BrushObject* brushes[kSysColorCount] = {};
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < kSysColorCount; ++i) {
      brushes[i] = Make<BrushObject>();
      brushes[i]->stock = true;
      brushes[i]->color = SysColorTable(i);
    }
  });
  return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brushes[index]));
}

int GetSystemMetrics(int index) {
  QSize screen(1280, 1024);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry().size();
  }
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
      return screen.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYVIRTUALSCREEN:
      return screen.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CYMENU:
      return 20;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_SWAPBUTTON:
      return 0;
    case SM_CMONITORS:
      return 1;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Edges
// ---------------------------------------------------------------------------
namespace {

void SolidLine(HDC dc, int x, int y, int cx, int cy, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  const RECT r{x, y, x + cx, y + cy};
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// One ring of an edge: top and left in `tl`, bottom and right in `br`.
void Ring(HDC dc, RECT& r, UINT flags, COLORREF tl, COLORREF br) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (flags & BF_TOP) SolidLine(dc, r.left, r.top, w, 1, tl);
  if (flags & BF_LEFT) SolidLine(dc, r.left, r.top, 1, h, tl);
  if (flags & BF_BOTTOM) SolidLine(dc, r.left, r.bottom - 1, w, 1, br);
  if (flags & BF_RIGHT) SolidLine(dc, r.right - 1, r.top, 1, h, br);
  if (flags & BF_LEFT) ++r.left;
  if (flags & BF_TOP) ++r.top;
  if (flags & BF_RIGHT) --r.right;
  if (flags & BF_BOTTOM) --r.bottom;
}

}  // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect || !FindDc(dc)) return FALSE;
  RECT r = *rect;
  const COLORREF light = GetSysColor(COLOR_3DLIGHT);
  const COLORREF hilight = GetSysColor(COLOR_3DHILIGHT);
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  if (flags & BF_MONO) {
    if (edge & (BDR_OUTER | BDR_INNER)) Ring(dc, r, flags, dark, dark);
  } else if (flags & BF_FLAT) {
    if (edge & (BDR_OUTER | BDR_INNER)) Ring(dc, r, flags, shadow, shadow);
    if ((edge & BDR_OUTER) && (edge & BDR_INNER)) {
      const COLORREF face = GetSysColor(COLOR_3DFACE);
      Ring(dc, r, flags, face, face);
    }
  } else {
    const bool soft = (flags & BF_SOFT) != 0;
    // Outer ring.
    if (edge & BDR_RAISEDOUTER) {
      Ring(dc, r, flags, soft ? hilight : light, dark);
    } else if (edge & BDR_SUNKENOUTER) {
      Ring(dc, r, flags, soft ? dark : shadow, hilight);
    }
    // Inner ring.
    if (edge & BDR_RAISEDINNER) {
      Ring(dc, r, flags, soft ? light : hilight, shadow);
    } else if (edge & BDR_SUNKENINNER) {
      Ring(dc, r, flags, soft ? shadow : dark, light);
    }
  }
  if (flags & BF_MIDDLE) {
    HBRUSH face = GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    FillRect(dc, &r, face);
  }
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  DcState* d = FindDc(dc);
  if (!rect || !d) return FALSE;
  RECT r = *rect;
  const bool inactive = (state & DFCS_INACTIVE) != 0;
  const bool pushed = (state & DFCS_PUSHED) != 0;
  const bool flat = (state & DFCS_FLAT) != 0;
  auto face = [&](RECT& area, bool sunken) {
    if (flat) {
      DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
    } else {
      DrawEdge(dc, &area, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST | BF_SOFT);
    }
    FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));
  };
  if (type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH) {
    if (pushed) {
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
      FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    } else {
      face(r, false);
    }
  } else if (type == DFC_BUTTON) {
    // Check boxes and radio buttons: a 13 pixel box, centred.
    const int size = std::min<int>({13, r.right - r.left, r.bottom - r.top});
    RECT box{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    const bool radio = (state & 0x1F) == DFCS_BUTTONRADIO;
    if (radio) {
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(inactive ? COLOR_3DFACE : COLOR_WINDOW));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
    } else {
      DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      FillRect(dc, &box, GetSysColorBrush(inactive || pushed ? COLOR_3DFACE : COLOR_WINDOW));
    }
    if (state & DFCS_CHECKED) {
      const COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
      if (radio) {
        const int cx = (box.left + box.right) / 2;
        const int cy = (box.top + box.bottom) / 2;
        SolidLine(dc, cx - 2, cy - 1, 4, 2, ink);
        SolidLine(dc, cx - 1, cy - 2, 2, 4, ink);
      } else {
        // A tick of three-pixel-thick strokes.
        const int x0 = box.left + 1;
        const int y0 = box.top + (box.bottom - box.top) / 2 - 1;
        for (int i = 0; i < 3; ++i) SolidLine(dc, x0 + i, y0 + i, 1, 3, ink);
        for (int i = 0; i < 4; ++i) SolidLine(dc, x0 + 3 + i, y0 + 1 - i, 1, 3, ink);
      }
    }
  } else if (type == DFC_SCROLL) {
    if (pushed) {
      DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
      FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    } else {
      face(r, false);
    }
    // The arrow: a filled triangle in the middle.
    const UINT which = state & 0x1F;
    const int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
    const int cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
    const int s = std::max(2, std::min<int>(r.right - r.left, r.bottom - r.top) / 4);
    const COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    for (int i = 0; i < s; ++i) {
      switch (which) {
        case DFCS_SCROLLUP:
          SolidLine(dc, cx - i, cy - s / 2 + i, 2 * i + 1, 1, ink);
          break;
        case DFCS_SCROLLLEFT:
          SolidLine(dc, cx - s / 2 + i, cy - i, 1, 2 * i + 1, ink);
          break;
        case DFCS_SCROLLRIGHT:
          SolidLine(dc, cx + s / 2 - i, cy - i, 1, 2 * i + 1, ink);
          break;
        default:  // down, combo box
          SolidLine(dc, cx - i, cy + s / 2 - i, 2 * i + 1, 1, ink);
          break;
      }
    }
  } else {
    face(r, pushed);
  }
  if (state & DFCS_ADJUSTRECT) {
    const int ex = GetSystemMetrics(SM_CXEDGE);
    const int ey = GetSystemMetrics(SM_CYEDGE);
    rect->left += ex;
    rect->top += ey;
    rect->right -= ex;
    rect->bottom -= ey;
  }
  return TRUE;
}
