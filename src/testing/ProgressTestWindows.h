#pragma once
// For tests: a progress control and a status window made through the native
// layer, registered as the program's, recording what reaches them as text:
//   "range 0-100", "pos 41", "show", "hide"  (progress control)
//   "status1: Interpolating... (0%)", "clear" (status window, message 1324)
//   "msg <number>"                            (anything else sent or posted
//                                              to the control from WM_USER on)

#include "core/messages/StatusText.h"
#include "core/progress/ProgressBarStack.h"
#include "core/progress/ProgressDisplay.h"
#include "core/progress/ProgressDisplayState.h"
#include "platform/win/WinUser.h"

#include <string>
#include <vector>

namespace uvo::testing {

class ProgressWindows {
 public:
  ProgressWindows() {
    Current() = this;
    m_control = Make();
    m_status = Make();
    uvo::detail::ResetProgressDisplay();
    gnSetProgressWindow(m_control);
    gnSetStatusWindow(m_status);
  }
  ~ProgressWindows() {
    // Leave no stage or begin behind for the next test.
    auto& stack = *uvo::ProgressBarStack::Instance();
    while (stack.Size() > 0) stack.Pop(stack.Size() - 1);
    gnSetProgressWindow(nullptr);
    gnSetStatusWindow(nullptr);
    uvo::detail::ResetProgressDisplay();
    ::DestroyWindow(m_control);
    ::DestroyWindow(m_status);
    Current() = nullptr;
  }
  ProgressWindows(const ProgressWindows&) = delete;
  ProgressWindows& operator=(const ProgressWindows&) = delete;

  HWND Control() const { return m_control; }
  HWND Status() const { return m_status; }

  // The events recorded since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
  }
  int Position() const { return m_position; }
  const std::string& StatusText() const { return m_statusText; }

 private:
  static ProgressWindows*& Current() {
    static ProgressWindows* current = nullptr;
    return current;
  }

  static const char* ClassName() {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Procedure;
      wc.lpszClassName = "KyrProgressTestWindow";
      return ::RegisterClass(&wc) != 0;
    }();
    (void)registered;
    return "KyrProgressTestWindow";
  }

  static HWND Make() {
    return ::CreateWindowEx(0, ClassName(), "", WS_OVERLAPPED, 0, 0, 200, 20, nullptr, nullptr,
                            nullptr, nullptr);
  }

  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ProgressWindows* self = Current();
    if (self && self->Record(hwnd, message, wParam, lParam)) return 0;
    return ::DefWindowProc(hwnd, message, wParam, lParam);
  }

  bool Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == m_control) {
      if (message == WM_USER + 1) {
        m_events.push_back("range " + std::to_string(LOWORD(lParam)) + "-" +
                           std::to_string(HIWORD(lParam)));
      } else if (message == WM_USER + 2) {
        m_position = static_cast<int>(wParam);
        m_events.push_back("pos " + std::to_string(wParam));
      } else if (message == WM_SHOWWINDOW) {
        m_events.push_back(wParam ? "show" : "hide");
        return false;
      } else if (message >= WM_USER) {
        m_events.push_back("msg " + std::to_string(message));
      } else {
        return false;
      }
      return true;
    }
    if (hwnd == m_status && message == gnStatusTextMessage) {
      if (wParam == 0) {
        m_statusText.clear();
        m_events.push_back("clear");
      } else {
        m_statusText = reinterpret_cast<const char*>(lParam);
        m_events.push_back("status" + std::to_string(wParam) + ": " + m_statusText);
      }
      return true;
    }
    return false;
  }

  HWND m_control = nullptr;
  HWND m_status = nullptr;
  std::vector<std::string> m_events;
  int m_position = -1;
  std::string m_statusText;
};

}  // namespace uvo::testing
