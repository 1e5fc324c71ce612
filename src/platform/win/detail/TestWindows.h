#pragma once
// Windows for tests: a window class whose procedure hands each message to a
// function kept per window.

#include "platform/win/WinUser.h"

#include <functional>
#include <map>
#include <mutex>

namespace wintest {

using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

inline std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> handlers;
  return handlers;
}

inline std::mutex& HandlersMutex() {
  static std::mutex m;
  return m;
}

inline LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(HandlersMutex());
    auto it = Handlers().find(hwnd);
    if (it != Handlers().end()) handler = it->second;
  }
  LRESULT result = 0;
  if (handler && handler(hwnd, message, wParam, lParam, &result)) return result;
  if (message == WM_NCDESTROY) {
    std::lock_guard<std::mutex> lock(HandlersMutex());
    Handlers().erase(hwnd);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

inline const char* ClassName() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &TestProc;
    wc.lpszClassName = "KyrTestWindow";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return "KyrTestWindow";
}

inline void SetHandler(HWND hwnd, Handler handler) {
  std::lock_guard<std::mutex> lock(HandlersMutex());
  Handlers()[hwnd] = std::move(handler);
}

inline HWND MakeTopWindow(const char* text = "top") {
  return CreateWindowEx(0, ClassName(), text, WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                        nullptr, nullptr);
}

inline HWND MakeChild(HWND parent, int id, DWORD style = WS_VISIBLE | WS_TABSTOP) {
  return CreateWindowEx(0, ClassName(), "", WS_CHILD | style, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
}

// Dispatches everything waiting in the calling thread's queue.
inline int Pump() {
  int count = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++count;
  }
  return count;
}

}  // namespace wintest
