#pragma once
// Internal state of the window layer shared by the handle table and the
// message queues. Not for use outside platform/win.

#include "platform/win/WinUser.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QObject;

namespace win::detail {

using Clock = std::chrono::steady_clock;

// ----- handle table --------------------------------------------------------

struct WindowRecord {
  HWND hwnd = nullptr;
  std::string className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  HWND parent = nullptr;       // WS_CHILD windows
  HWND owner = nullptr;        // top-level windows
  std::vector<HWND> children;  // z-order, top first (creation order)
  DWORD threadId = 0;
  LONG_PTR userData = 0;
  std::map<int, LONG_PTR> extra;  // window extra bytes (dialog words)
  std::map<std::string, HANDLE> props;
  std::string text;  // used when no backend keeps it
  RECT rect{0, 0, 0, 0};
  void* native = nullptr;
  bool destroying = false;
};

// The table lock guards every record; never call a window procedure while
// holding it.
std::mutex& TableMutex();
// Record of a live handle, or null (caller holds TableMutex()).
WindowRecord* FindRecordLocked(HWND hwnd);
// Copy of a live record; false when the handle is not valid.
bool CopyRecord(HWND hwnd, WindowRecord* out);

// ----- message queues ------------------------------------------------------

struct SentMessage;

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  std::chrono::milliseconds interval{0};
  Clock::time_point due;
  TIMERPROC proc = nullptr;
};

class ThreadQueue {
 public:
  explicit ThreadQueue(DWORD id) : threadId(id) {}

  const DWORD threadId;
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::vector<Timer> timers;
  std::uint64_t generation = 0;  // raised by every message that arrives
  bool quitPosted = false;
  int quitCode = 0;
  bool alive = true;
  QObject* waker = nullptr;  // wakes the toolkit loop of this thread
  BYTE keyState[256] = {};   // synchronous key state (GetKeyState)
};

struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> task;  // run in place of a window procedure
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadQueue> sender;
};

// Queue of the calling thread, created on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
// Queue of another thread, or null when that thread has none (or ended).
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
// Wakes a thread waiting in GetMessage or in its toolkit loop.
void WakeQueue(ThreadQueue& queue, bool sentMessage);
// Removes every timer of a window (it is being destroyed).
void KillWindowTimers(DWORD threadId, HWND hwnd);

// Runs `task` on the thread that owns `hwnd` (at once when that is this
// thread) and answers its result; the caller waits as for SendMessage.
// False in *ran when the window or its thread is gone.
LRESULT RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& task, bool* ran = nullptr);
// True when the calling thread owns the window (or the window is gone).
bool OnWindowThread(HWND hwnd);

// Calls a window procedure with the thread's current-message bookkeeping.
LRESULT CallProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Focus and capture forget a window that is being destroyed.
void ForgetFocusAndCapture(HWND hwnd);

// Last cursor position reported by the toolkit (screen coordinates).
POINT TrackedCursor();

// Key state tracking of a retrieved input message.
void TrackRetrievedInput(ThreadQueue& queue, const MSG& msg);
void TrackAsyncInput(const MSG& msg);

}  // namespace win::detail
