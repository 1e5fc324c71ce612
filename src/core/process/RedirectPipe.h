#pragma once
// A redirected child process that reports to a window: its output and error
// output are cut into whole lines, the lines are queued for the window's
// thread, and the window is told by one message number (1544 unless set):
//
//   wParam 1  the process has started          (sent)
//   wParam 2  the process has ended            (posted)
//   wParam 3  an output line was queued        (sent)
//   wParam 4  an error output line was queued  (sent)
//
// lParam is 0. Nothing is queued or sent while no window is set.

#include "core/process/Redirect.h"
#include "platform/win/WinDef.h"  // HWND, UINT

#include <deque>
#include <mutex>
#include <string>

namespace uvo {

class CRedirectPipe : public CRedirect {
 public:
  static constexpr UINT kDefaultMessage = 1544;

  CRedirectPipe();
  ~CRedirectPipe() override;

  void SetWindow(HWND window);
  void SetMessage(UINT message);

  // The window's side: takes the oldest queued line; false when none waits.
  bool TakeLine(std::string& line);
  std::size_t QueuedLineCount() const;

  // Ends the process with that id (a child of this program is ended with
  // exit code 0); false when no such process runs or it cannot be ended.
  static bool KillProcess(long processId);

 protected:
  void OnStarted(const char* commandLine) override;
  void OnOutput(const char* text) override;
  void OnErrorOutput(const char* text) override;
  // Delivers a last line that has no line feed of its own, then posts the
  // end and empties both remainders.
  void OnEnded() override;

 private:
  void Split(const char* text, std::string& remainder, WPARAM notification);
  void Queue(std::string line, WPARAM notification);
  bool Target(HWND* window, UINT* message) const;

  mutable std::mutex m_lock;   // the line list
  std::mutex m_remainderLock;  // both remainders
  std::deque<std::string> m_lines;
  std::string m_outRemainder;
  std::string m_errRemainder;
  HWND m_window = nullptr;
  UINT m_message = kDefaultMessage;
};

}  // namespace uvo
