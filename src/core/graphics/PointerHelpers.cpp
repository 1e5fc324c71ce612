#include "core/graphics/PointerHelpers.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "core/graphics/GraphicsWindowBase.h"
#include "core/graphics/Redraw.h"
#include "core/shell/MainFrameHandle.h"

#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

class FunctionWindowQuery final : public uvo::core::ActiveGraphicsWindowQuery {
 public:
  explicit FunctionWindowQuery(GuActiveWindowQuery query) : value(std::move(query)) {}
  HWND ActiveGraphicsWindow() override { return value(); }
  GuActiveWindowQuery value;
};

class FunctionSwapQuery final : public uvo::core::SwapButtonsQuery {
 public:
  explicit FunctionSwapQuery(GnSwapButtonsQuery query) : value(std::move(query)) {}
  bool ButtonsSwapped() override { return value(); }
  GnSwapButtonsQuery value;
};

// Until the graphics core says otherwise, the tools work in the main
// graphics window.
class MainWindowQuery final : public uvo::core::ActiveGraphicsWindowQuery,
                              public kyr::NeutralService {
 public:
  HWND ActiveGraphicsWindow() override {
    uvo::GraphicsWindowBase* window = guMainGraphicsWindow();
    return window ? window->GetWindowHandle() : nullptr;
  }
};

// The system metric of the native layer; a real answer, not a stand-in.
class SystemSwapQuery final : public uvo::core::SwapButtonsQuery {
 public:
  bool ButtonsSwapped() override { return win::MouseButtonsSwapped(); }
};

class NoRubberBandService final : public uvo::graphics::RubberBandService,
                                  public kyr::NeutralService {
 public:
  bool Box(POINT, bool, POINT*, POINT*) override { return false; }
  bool Arrow(POINT, bool, POINT*, POINT*) override { return false; }
  bool PolyLine(int, std::vector<POINT>*) override { return false; }
};

uvo::graphics::RubberBandService& RubberBands() { return *uvo::core::CoreServices().rubberBands; }

constexpr int kMiddleButton = 2;
constexpr int kRightButton = 3;
constexpr int kDragThreshold = 4;  // pixels in x or in y

int KeyOfButton(int button) {
  if (button == kMiddleButton) return VK_MBUTTON;
  const bool swapped = uvo::core::CoreServices().swapButtons->ButtonsSwapped();
  const bool right = button == kRightButton;
  return right != swapped ? VK_RBUTTON : VK_LBUTTON;
}

bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// Lets the toolkit deliver waiting input (key state, pointer position)
// without taking anything from our queue: the filter asks for a message
// number nobody posts.
void LetInputArrive() {
  MSG probe;
  PeekMessage(&probe, reinterpret_cast<HWND>(-1), WM_CREATE, WM_CREATE, PM_NOREMOVE);
  std::this_thread::yield();
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

}  // namespace

namespace uvo::graphics {

RubberBandService::~RubberBandService() = default;

}  // namespace uvo::graphics

namespace uvo::core {

graphics::RubberBandService* NoRubberBands() {
  static NoRubberBandService service;
  return &service;
}

ActiveGraphicsWindowQuery* MainGraphicsWindowQuery() {
  static MainWindowQuery service;
  return &service;
}

SwapButtonsQuery* SystemSwapButtonsQuery() {
  static SystemSwapQuery service;
  return &service;
}

}  // namespace uvo::core

std::shared_ptr<uvo::graphics::RubberBandService> guSetRubberBands(
    std::shared_ptr<uvo::graphics::RubberBandService> service) {
  auto previous = uvo::core::detail::SharedMember(&uvo::core::Services::rubberBands);
  uvo::core::detail::InstallOwned(&uvo::core::Services::rubberBands, std::move(service));
  return previous;
}

GuActiveWindowQuery guSetActiveGraphicsWindowQuery(GuActiveWindowQuery query) {
  const bool empty = !query;
  return uvo::core::detail::ExchangeValue<FunctionWindowQuery>(
      &uvo::core::Services::activeGraphicsWindow, std::move(query), empty);
}

HWND guActiveGraphicsWindow() {
  return uvo::core::CoreServices().activeGraphicsWindow->ActiveGraphicsWindow();
}

GnSwapButtonsQuery gnSetSwapButtonsQuery(GnSwapButtonsQuery query) {
  const bool empty = !query;
  return uvo::core::detail::ExchangeValue<FunctionSwapQuery>(&uvo::core::Services::swapButtons,
                                                             std::move(query), empty);
}

bool gnMouseButtonDown(int button, bool pump) {
  if (pump) guPumpMessages();
  return KeyDown(KeyOfButton(button));
}

bool gnPointerDragged(POINT start, int button, bool pump) {
  const int key = KeyOfButton(button);
  const HWND window = guActiveGraphicsWindow();
  for (;;) {
    if (pump) {
      guPumpMessages();
    } else {
      LetInputArrive();
    }
    if (!KeyDown(key)) return false;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    if (std::abs(p.x - start.x) > kDragThreshold || std::abs(p.y - start.y) > kDragThreshold)
      return true;
  }
}

void gnCursorPosition(int* frameX, int* frameY, int& x, int& y) {
  POINT screen{};
  GetCursorPos(&screen);
  if (frameX || frameY) {
    POINT inFrame = screen;
    ScreenToClient(wgMainFrameHandle(), &inFrame);
    if (frameX) *frameX = inFrame.x;
    if (frameY) *frameY = inFrame.y;
  }
  POINT inWindow = screen;
  ScreenToClient(guActiveGraphicsWindow(), &inWindow);
  x = inWindow.x;
  y = inWindow.y;
}

bool gnWaitForClick(POINT* point) {
  const HWND window = guActiveGraphicsWindow();
  SetFocus(window);
  bool cancelled = false;
  MSG msg;
  for (;;) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program is quitting: the quit belongs to the main loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (got < 0) return false;
    if (IsMouseMessage(msg.message)) {
      if (msg.hwnd != window || msg.message != WM_LBUTTONDOWN) continue;
      if (point) {
        point->x = static_cast<SHORT>(msg.lParam & 0xFFFF);
        point->y = static_cast<SHORT>((msg.lParam >> 16) & 0xFFFF);
      }
      return !cancelled;
    }
    if (IsKeyboardMessage(msg.message)) {
      if (msg.message != WM_KEYDOWN || msg.wParam != static_cast<WPARAM>(VK_ESCAPE)) continue;
      cancelled = true;
      while (KeyDown(VK_ESCAPE)) LetInputArrive();
      MSG key;
      while (PeekMessage(&key, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
      }
      return false;
    }
    if (msg.message == WM_KILLFOCUS && msg.hwnd == window) return false;
    if (msg.message == WM_COMMAND) {
      MessageBeep(MB_OK);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void gnNormalizedRect(RECT* rect, int x1, int y1, int x2, int y2) {
  if (!rect) return;
  rect->left = std::min(x1, x2);
  rect->top = std::min(y1, y2);
  rect->right = std::max(x1, x2);
  rect->bottom = std::max(y1, y2);
}

bool gnTinyRect(const RECT& rect) {
  return std::abs(rect.right - rect.left) <= 2 && std::abs(rect.bottom - rect.top) <= 2;
}

void gnRubberBandRect(POINT start, RECT* rect) {
  POINT smaller{};
  POINT larger{};
  if (!RubberBands().Box(start, false, &smaller, &larger)) return;
  gnNormalizedRect(rect, smaller.x, smaller.y, larger.x, larger.y);
}

bool gnRubberBandBox(POINT* first, POINT* second, bool allowEscape) {
  if (!first) return false;
  POINT smaller{};
  POINT larger{};
  if (!RubberBands().Box(*first, allowEscape, &smaller, &larger)) return false;
  *first = smaller;
  if (second) *second = larger;
  return true;
}

bool gnRubberBandArrow(POINT* start, POINT* end, bool allowEscape) {
  if (!start) return false;
  POINT from{};
  POINT to{};
  if (!RubberBands().Arrow(*start, allowEscape, &from, &to)) return false;
  *start = from;
  if (end) *end = to;
  return true;
}

bool gnRubberBandPolyline(std::vector<POINT>* points, int option) {
  if (!points) return false;
  std::vector<POINT> band = *points;
  if (!RubberBands().PolyLine(option, &band)) return false;
  *points = std::move(band);
  return true;
}
