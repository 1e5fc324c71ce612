#pragma once
// Pointer services for the interactive tools of the graphics window. Points
// are in client coordinates of the active graphics window (the window of the
// current OpenGL device) unless stated otherwise. Button codes: 2 middle,
// 3 right, anything else left; left and right are logical buttons.
// User-interface thread only; several helpers run nested message loops.

#include "platform/win/WinDef.h"  // POINT, RECT, HWND

#include <functional>
#include <memory>
#include <vector>

namespace uvo::graphics {

// The rubber bands of the graphics core, installed by it. Each runs its own
// message loop and answers false when cancelled.
class RubberBandService {
 public:
  virtual ~RubberBandService();
  // Box from `start`; the corners come out as the smaller (minimum x and y)
  // and the larger.
  virtual bool Box(POINT start, bool allowEscape, POINT* smaller, POINT* larger) = 0;
  virtual bool Arrow(POINT start, bool allowEscape, POINT* from, POINT* to) = 0;
  // `points` holds the seed (all but the last are placed first) and receives
  // the polyline when it was not cancelled.
  virtual bool PolyLine(int option, std::vector<POINT>* points) = 0;
};

}  // namespace uvo::graphics

// Installs the rubber bands (null removes them: every band then answers
// cancelled); answers the ones installed before.
std::shared_ptr<uvo::graphics::RubberBandService> guSetRubberBands(
    std::shared_ptr<uvo::graphics::RubberBandService> service);

// The active graphics window: the query the graphics core installs, or the
// main graphics window while none is installed. Installing answers the query
// installed before.
using GuActiveWindowQuery = std::function<HWND()>;
GuActiveWindowQuery guSetActiveGraphicsWindowQuery(GuActiveWindowQuery query);
HWND guActiveGraphicsWindow();

// Whether the user swapped the mouse buttons: the native layer's system
// metric unless a query is installed (an empty one puts the metric back).
// Installing answers the query installed before.
using GnSwapButtonsQuery = std::function<bool()>;
GnSwapButtonsQuery gnSetSwapButtonsQuery(GnSwapButtonsQuery query);

// Whether the button is down now; with `pump`, waiting messages are
// dispatched first.
bool gnMouseButtonDown(int button, bool pump);

// Waits while the button is held; true once the pointer is more than 4 pixels
// from `start` in x or in y, false when the button is released first.
bool gnPointerDragged(POINT start, int button, bool pump);

// Reads the pointer once: in client coordinates of the main frame into
// whichever of frameX and frameY is given, and always in client coordinates of
// the active graphics window into x and y.
void gnCursorPosition(int* frameX, int* frameY, int& x, int& y);

// Modal wait for one left click in the active graphics window: true with its
// position; false after Escape or when the window loses the focus.
bool gnWaitForClick(POINT* point);

void gnNormalizedRect(RECT* rect, int x1, int y1, int x2, int y2);
// True when a dragged box is small enough to count as a click (both sides at
// most 2 pixels).
bool gnTinyRect(const RECT& rect);

// Box rubber band from `start` without Escape; the rectangle gets the
// normalised corners, and stays unchanged when the band was cancelled.
void gnRubberBandRect(POINT start, RECT* rect);
// Box rubber band from `*first`; on success the smaller corner goes to
// `*first`, the larger to `*second`.
bool gnRubberBandBox(POINT* first, POINT* second, bool allowEscape);
bool gnRubberBandArrow(POINT* start, POINT* end, bool allowEscape);
// Seeds the polyline with `*points`; on success replaces them with its points.
bool gnRubberBandPolyline(std::vector<POINT>* points, int option);
