#pragma once
// A main graphics window for tests: a window of the native layer whose
// procedure routes the two private messages as the real window does and
// records what it was asked to do.

#include "core/graphics/GraphicsWindowBase.h"

#include "platform/win/WinUser.h"

#include <functional>
#include <string>
#include <vector>

namespace uvo::graphics::test {

class TestGraphicsWindow : public GraphicsWindowBase {
 public:
  TestGraphicsWindow() {
    m_hwnd = CreateWindowEx(0, ClassName(), "graphics", WS_OVERLAPPED, 0, 0, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    guSetMainGraphicsWindow(this);
  }
  ~TestGraphicsWindow() override {
    guReleaseMainGraphicsWindow(this);
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
  }
  TestGraphicsWindow(const TestGraphicsWindow&) = delete;
  TestGraphicsWindow& operator=(const TestGraphicsWindow&) = delete;

  HWND GetWindowHandle() const override { return m_hwnd; }
  void SetRefreshPaused(bool paused) override {
    m_paused = paused;
    pauseCalls.push_back(paused);
  }
  bool IsRefreshPaused() const override { return m_paused; }
  void RedrawNow() override {
    ++redraws;
    events.push_back("redraw");
  }

  int redraws = 0;
  std::vector<bool> pauseCalls;                 // every SetRefreshPaused, in order
  std::vector<std::string> events;              // "redraw", "deferred", "click", "timer"
  std::function<void(UINT, WPARAM)> onMessage;  // any other message

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestGraphicsWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self) {
      if (message == WM_GRAPHICS_REDRAW) return self->OnRedrawRequest();
      if (message == WM_GRAPHICS_RUNDEFERRED) {
        self->events.push_back("deferred");
        return self->OnRunDeferredCalls();
      }
      if (message == WM_LBUTTONDOWN) self->events.push_back("click");
      if (message == WM_TIMER) self->events.push_back("timer");
      if (self->onMessage) self->onMessage(message, wParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

  static const char* ClassName() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &TestGraphicsWindow::Proc;
      wc.lpszClassName = "KyrTestGraphicsWindow";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "KyrTestGraphicsWindow";
  }

  HWND m_hwnd = nullptr;
  bool m_paused = false;
};

// Removes every queued message of the window with that number; answers how many.
inline int TakeQueued(HWND hwnd, UINT message) {
  int count = 0;
  MSG msg;
  while (PeekMessage(&msg, hwnd, message, message, PM_REMOVE | PM_NOYIELD)) ++count;
  return count;
}

// Dispatches everything waiting in the calling thread's queue.
inline void PumpAll() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace uvo::graphics::test
