#pragma once
// A window of the native layer for tests: it records the messages it gets
// (number, wParam, and lParam read as a text when asked) and answers them
// with a function the test gives.

#include "platform/win/WinUser.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace uvo::testing {

class RecordingWindow {
 public:
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;  // wParam read as a text, for the messages named by readTextOf
  };

  explicit RecordingWindow(const char* title = "window") {
    m_hwnd = CreateWindowEx(0, ClassName(), title, WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                            nullptr, nullptr);
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingWindow() {
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
  }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  HWND Handle() const { return m_hwnd; }

  // Messages at or above this number are recorded (the window's own
  // creation and text messages are not).
  UINT firstRecorded = WM_USER;
  // wParam of this message is a text pointer to copy.
  UINT readTextOf = 0;
  // The answer to a recorded message (0 when not set).
  std::function<LRESULT(UINT, WPARAM)> answer;
  // Called for every recorded message, after it was recorded.
  std::function<void(const Received&)> onReceived;

  std::vector<Received> Messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
  }
  std::vector<WPARAM> WParams() const {
    std::vector<WPARAM> values;
    for (const Received& r : Messages()) values.push_back(r.wParam);
    return values;
  }

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && message >= self->firstRecorded) {
      Received r{message, wParam, lParam, std::string()};
      if (self->readTextOf != 0 && message == self->readTextOf && wParam != 0)
        r.text = reinterpret_cast<const char*>(wParam);
      {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_received.push_back(r);
      }
      if (self->onReceived) self->onReceived(r);
      return self->answer ? self->answer(message, wParam) : 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

  static const char* ClassName() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &RecordingWindow::Proc;
      wc.lpszClassName = "KyrRecordingWindow";
      return RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "KyrRecordingWindow";
  }

  HWND m_hwnd = nullptr;
  mutable std::mutex m_mutex;
  std::vector<Received> m_received;
};

// Dispatches what waits in the calling thread's queue, answering messages
// sent by other threads, until `done` holds or `ms` milliseconds passed.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 10000) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(ms)) return false;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
      DispatchMessage(&msg);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

}  // namespace uvo::testing
