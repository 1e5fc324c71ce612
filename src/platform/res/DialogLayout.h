#pragma once
// Dialog units and the flow layout of controls that have no rectangle.
//
// Dialog units: 1 unit is 1.5 pixels across and 1.625 pixels down, whatever
// the dialog's font, so the pixel figures of dialog templates hold. In Win32
// terms the dialog base units are 6 by 13 pixels (a unit is base/4 across and
// base/8 down). A rectangle maps edge by edge, as MapDialogRect does, each
// edge rounded half away from zero: width in pixels is
// x(left + cx) - x(left), so controls that touch in units touch in pixels.
//
// Flow layout, for controls whose template gives no rectangle (all figures in
// dialog units; n is the number of characters of the text, "&" not counted):
// - Margin M = 7 on every side, gap G = 4; the usable width W = cx - 2M.
// - Controls are visited in template order. The floor is the lowest bottom
//   edge of every control visited before (with or without a rectangle; a
//   combo box counts with at most 14 units of height, its closed height);
//   before the first control the floor is M - G.
// - Consecutive push buttons (pushbutton, defpushbutton) without rectangle
//   form one row at floor + G, right-aligned to cx - M, in template order and
//   G apart; each is max(50, 4n + 10) wide (at most W) and 14 high. Buttons
//   that do not fit in W start a further row below.
// - Every other control without rectangle takes a row of its own at
//   x = M, y = floor + G, with this width and height:
//     check box, 3-state, radio button  min(W, 4n + 14) x 10
//     ltext, ctext, rtext                min(W, max(4, 4n)) x 8 per line
//     edit                               W x 14 (ES_MULTILINE: W x 40)
//     combo box                          W x 100 (dropped height)
//     list box                           W x 48
//     group box                          W x 12
//     spin                               11 x 14
//     slider                             W x 15
//     progress, scroll bar               W x 10
//     rich edit                          W x 40
//     tree view, list view, tab          W x 64
//     date-time, custom                  W x 14
// - When the lowest flowed bottom edge (a combo box closed) + M lies below
//   the dialog's height, the dialog grows to it; it never shrinks.

#include <span>
#include <string_view>

#include "platform/res/Resources.h"  // ControlKind and DuRect are part of the interface

namespace kyr::res {

// Dialog base units in pixels (across per 4 units, down per 8 units).
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;

int DuToPixelsX(int du);
int DuToPixelsY(int du);

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect DuToPixels(const DuRect& rect);

// One control as the layout sees it.
struct LayoutItem {
  ControlKind kind = ControlKind::Custom;
  std::string_view text;
  unsigned style = 0;
  bool hasRect = false;  // in: the template gave `rect`
  DuRect rect;           // in when hasRect, out otherwise
};

// Places every item without a rectangle by the rule above; `dialogHeight`
// grows when the flowed controls need more room. `dialogWidth` is the
// dialog's client width in dialog units.
void FlowLayout(int dialogWidth, int& dialogHeight, std::span<LayoutItem> items);

}  // namespace kyr::res
