// Per-thread message queues: posted, sent and input messages, timers, the
// quit flag, and the wait of GetMessage. On the thread that runs the toolkit
// application the wait runs the toolkit's event loop, so widgets keep
// working while the program waits for messages; other threads wait on a
// condition variable.

#include "platform/win/WindowBackend.h"
#include "platform/win/detail/WinState.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <optional>

namespace win::detail {
namespace {

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

std::map<DWORD, std::weak_ptr<ThreadQueue>>& Registry() {
  static std::map<DWORD, std::weak_ptr<ThreadQueue>> registry;
  return registry;
}

QEvent::Type SentEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

QEvent::Type WakeEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void ProcessSentMessages(ThreadQueue& queue);

// Receives the wake-ups of a thread whose wait runs the toolkit loop; sent
// messages are answered here too, so a thread sitting in a toolkit loop of
// its own (a toolkit modal dialog) still answers SendMessage from workers.
class Waker : public QObject {
 public:
  explicit Waker(std::weak_ptr<ThreadQueue> queue) : queue_(std::move(queue)) {}

  bool event(QEvent* e) override {
    if (e->type() == SentEventType()) {
      if (auto queue = queue_.lock()) ProcessSentMessages(*queue);
      return true;
    }
    if (e->type() == WakeEventType()) return true;
    return QObject::event(e);
  }

 protected:
  void timerEvent(QTimerEvent*) override {}  // only ends a wait

 private:
  std::weak_ptr<ThreadQueue> queue_;
};

// Ends the queue with its thread: waiting senders get 0.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder() {
    if (!queue) return;
    std::deque<std::shared_ptr<SentMessage>> pending;
    QObject* waker = nullptr;
    {
      std::lock_guard<std::mutex> lock(queue->mutex);
      queue->alive = false;
      pending.swap(queue->sent);
      waker = queue->waker;
      queue->waker = nullptr;
    }
    for (auto& sent : pending) {
      if (!sent->sender) continue;
      std::lock_guard<std::mutex> lock(sent->sender->mutex);
      sent->done = true;
      sent->sender->cv.notify_all();
    }
    {
      std::lock_guard<std::mutex> lock(RegistryMutex());
      Registry().erase(queue->threadId);
    }
    // The toolkit may already be gone at process exit; then the waker is left.
    if (waker && QCoreApplication::instance()) delete waker;
  }
};

thread_local QueueHolder t_holder;

struct CurrentMessageStack {
  std::vector<MSG> stack;
};
thread_local CurrentMessageStack t_current;
thread_local int t_inCrossThreadSend = 0;
thread_local DWORD t_lastMessageTime = 0;
thread_local POINT t_lastMessagePos{0, 0};
thread_local int t_toolkitWaitDepth = 0;

bool UsesToolkitLoop() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void EnsureWaker(const std::shared_ptr<ThreadQueue>& queue) {
  std::lock_guard<std::mutex> lock(queue->mutex);
  if (!queue->waker) queue->waker = new Waker(queue);
}

bool Matches(const MSG& m, HWND filter, UINT filterMin, UINT filterMax) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter) {
    return false;
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

bool RangeIncludes(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// Takes the next message that matches; answers false with the queue's
// generation when there is none.
bool Retrieve(ThreadQueue& q, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove,
              std::uint64_t* generation, std::optional<Clock::time_point>* nextTimer) {
  std::lock_guard<std::mutex> lock(q.mutex);
  *generation = q.generation;
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (Matches(*it, filter, filterMin, filterMax)) {
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
  }
  if (q.quitPosted) {
    // WM_QUIT passes any filter.
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(q.quitCode);
    out->time = GetTickCount();
    if (remove) q.quitPosted = false;
    return true;
  }
  for (auto it = q.input.begin(); it != q.input.end(); ++it) {
    if (Matches(*it, filter, filterMin, filterMax)) {
      *out = *it;
      if (remove) {
        q.input.erase(it);
        TrackRetrievedInput(q, *out);
      }
      return true;
    }
  }
  nextTimer->reset();
  if (RangeIncludes(WM_TIMER, filterMin, filterMax)) {
    const Clock::time_point now = Clock::now();
    Timer* dueTimer = nullptr;
    for (Timer& t : q.timers) {
      if (filter == reinterpret_cast<HWND>(-1) && t.hwnd) continue;
      if (filter && filter != reinterpret_cast<HWND>(-1) && t.hwnd != filter) continue;
      if (t.due <= now && (!dueTimer || t.due < dueTimer->due)) dueTimer = &t;
      if (!nextTimer->has_value() || t.due < **nextTimer) *nextTimer = t.due;
    }
    if (dueTimer) {
      *out = MSG{};
      out->hwnd = dueTimer->hwnd;
      out->message = WM_TIMER;
      out->wParam = dueTimer->id;
      out->lParam = reinterpret_cast<LPARAM>(dueTimer->proc);
      out->time = GetTickCount();
      out->pt = TrackedCursor();
      if (remove) dueTimer->due = now + dueTimer->interval;
      return true;
    }
  }
  return false;
}

void WaitForMessages(const std::shared_ptr<ThreadQueue>& q, std::uint64_t seen,
                     const std::optional<Clock::time_point>& due) {
  if (UsesToolkitLoop()) {
    EnsureWaker(q);
    QObject* waker = nullptr;
    {
      std::lock_guard<std::mutex> lock(q->mutex);
      if (q->generation != seen || !q->sent.empty()) return;
      waker = q->waker;
    }
    int timerId = 0;
    if (due) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - Clock::now());
      if (left.count() <= 0) return;
      timerId = waker->startTimer(static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30)),
                                  Qt::PreciseTimer);
    }
    ++t_toolkitWaitDepth;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --t_toolkitWaitDepth;
    if (timerId) waker->killTimer(timerId);
    return;
  }
  std::unique_lock<std::mutex> lock(q->mutex);
  auto ready = [&] { return q->generation != seen || !q->sent.empty(); };
  if (due) {
    q->cv.wait_until(lock, *due, ready);
  } else {
    q->cv.wait(lock, ready);
  }
}

void ProcessSentMessages(ThreadQueue& queue) {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard<std::mutex> lock(queue.mutex);
      if (queue.sent.empty()) return;
      sent = queue.sent.front();
      queue.sent.pop_front();
    }
    LRESULT result = 0;
    WindowRecord rec;
    if (sent->task) {
      result = sent->task();
    } else if (CopyRecord(sent->hwnd, &rec)) {
      ++t_inCrossThreadSend;
      result = CallProcedure(rec.proc, sent->hwnd, sent->message, sent->wParam, sent->lParam);
      --t_inCrossThreadSend;
    }
    if (sent->sender) {
      std::lock_guard<std::mutex> lock(sent->sender->mutex);
      sent->result = result;
      sent->done = true;
      sent->sender->cv.notify_all();
    }
  }
}

// ----- tracked input state -------------------------------------------------

std::atomic<BYTE> g_asyncKeys[256];
std::mutex g_cursorMutex;
POINT g_cursorPos{0, 0};

}  // namespace

POINT TrackedCursor() {
  std::lock_guard<std::mutex> lock(g_cursorMutex);
  return g_cursorPos;
}

std::shared_ptr<ThreadQueue> CurrentQueue() {
  if (!t_holder.queue) {
    if (t_threadId == 0) t_threadId = g_nextThreadId++;
    t_holder.queue = std::make_shared<ThreadQueue>(t_threadId);
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry()[t_threadId] = t_holder.queue;
  }
  // The toolkit thread answers other threads from any toolkit loop, also
  // before it has ever waited in GetMessage.
  if (!t_holder.queue->waker && UsesToolkitLoop()) EnsureWaker(t_holder.queue);
  return t_holder.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId) {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  auto it = Registry().find(threadId);
  if (it == Registry().end()) return nullptr;
  return it->second.lock();
}

void WakeQueue(ThreadQueue& queue, bool sentMessage) {
  QObject* waker = nullptr;
  {
    std::lock_guard<std::mutex> lock(queue.mutex);
    waker = queue.waker;
    queue.cv.notify_all();
  }
  if (waker) {
    QCoreApplication::postEvent(waker, new QEvent(sentMessage ? SentEventType() : WakeEventType()));
  }
}

void KillWindowTimers(DWORD threadId, HWND hwnd) {
  auto queue = QueueOfThread(threadId);
  if (!queue) return;
  std::lock_guard<std::mutex> lock(queue->mutex);
  auto& timers = queue->timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

LRESULT CallProcedure(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  MSG current{};
  current.hwnd = hwnd;
  current.message = message;
  current.wParam = wParam;
  current.lParam = lParam;
  current.time = t_lastMessageTime;
  current.pt = t_lastMessagePos;
  // A procedure chained to another (subclassing, default processing) keeps
  // the input token of the message it was given.
  if (!t_current.stack.empty()) {
    const MSG& top = t_current.stack.back();
    if (top.hwnd == hwnd && top.message == message && top.wParam == wParam &&
        top.lParam == lParam) {
      current.lPrivate = top.lPrivate;
    }
  }
  t_current.stack.push_back(current);
  struct Pop {
    ~Pop() { t_current.stack.pop_back(); }
  } pop;
  return proc(hwnd, message, wParam, lParam);
}

void TrackRetrievedInput(ThreadQueue& q, const MSG& m) {
  auto setKey = [&q](int vk, bool down) {
    if (vk < 0 || vk > 255) return;
    BYTE& state = q.keyState[vk];
    if (down) {
      if (!(state & 0x80)) state ^= 0x01;  // toggles on each press
      state |= 0x80;
    } else {
      state &= static_cast<BYTE>(~0x80);
    }
  };
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      setKey(static_cast<int>(m.wParam & 0xFF), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      setKey(static_cast<int>(m.wParam & 0xFF), false);
      break;
    default:
      break;
  }
  if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST && m.message != WM_MOUSEWHEEL) {
    const UINT mk = static_cast<UINT>(m.wParam & 0xFFFF);
    setKey(VK_LBUTTON, (mk & MK_LBUTTON) != 0);
    setKey(VK_RBUTTON, (mk & MK_RBUTTON) != 0);
    setKey(VK_MBUTTON, (mk & MK_MBUTTON) != 0);
    setKey(VK_SHIFT, (mk & MK_SHIFT) != 0);
    setKey(VK_CONTROL, (mk & MK_CONTROL) != 0);
    if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK) setKey(VK_LBUTTON, true);
    if (m.message == WM_RBUTTONDOWN || m.message == WM_RBUTTONDBLCLK) setKey(VK_RBUTTON, true);
    if (m.message == WM_MBUTTONDOWN || m.message == WM_MBUTTONDBLCLK) setKey(VK_MBUTTON, true);
    if (m.message == WM_LBUTTONUP) setKey(VK_LBUTTON, false);
    if (m.message == WM_RBUTTONUP) setKey(VK_RBUTTON, false);
    if (m.message == WM_MBUTTONUP) setKey(VK_MBUTTON, false);
  }
}

void TrackAsyncInput(const MSG& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      win::SetAsyncKeyState(static_cast<int>(m.wParam & 0xFF), true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      win::SetAsyncKeyState(static_cast<int>(m.wParam & 0xFF), false);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      win::SetAsyncKeyState(VK_LBUTTON, true);
      break;
    case WM_LBUTTONUP:
      win::SetAsyncKeyState(VK_LBUTTON, false);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      win::SetAsyncKeyState(VK_RBUTTON, true);
      break;
    case WM_RBUTTONUP:
      win::SetAsyncKeyState(VK_RBUTTON, false);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      win::SetAsyncKeyState(VK_MBUTTON, true);
      break;
    case WM_MBUTTONUP:
      win::SetAsyncKeyState(VK_MBUTTON, false);
      break;
    default:
      break;
  }
}

}  // namespace win::detail

using namespace win::detail;

namespace win {

namespace {

constexpr std::size_t kTokenRing = 4096;

struct TokenSlot {
  DWORD number = 0;
  InputToken token;
};

struct TokenRing {
  std::vector<TokenSlot> entries{kTokenRing};
  DWORD next = 1;
  ~TokenRing() {
    for (TokenSlot& slot : entries) {
      if (slot.token.event && slot.token.deleter) slot.token.deleter(slot.token.event);
    }
  }
};

thread_local TokenRing t_tokens;

}  // namespace

DWORD RegisterInputToken(const InputToken& token) {
  TokenRing& ring = t_tokens;
  DWORD number = ring.next++;
  if (ring.next == 0) ring.next = 1;
  TokenSlot& slot = ring.entries[number % kTokenRing];
  if (slot.token.event && slot.token.deleter) slot.token.deleter(slot.token.event);
  slot.number = number;
  slot.token = token;
  return number;
}

const InputToken* FindInputToken(DWORD number) {
  if (number == 0) return nullptr;
  TokenSlot& slot = t_tokens.entries[number % kTokenRing];
  return slot.number == number ? &slot.token : nullptr;
}

BOOL PostInputMessage(const MSG& msg) {
  WindowRecord rec;
  if (!CopyRecord(msg.hwnd, &rec)) return FALSE;
  auto queue = QueueOfThread(rec.threadId);
  if (!queue) return FALSE;
  MSG m = msg;
  if (m.time == 0) m.time = GetTickCount();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    // Only the latest of a run of mouse moves over one window matters.
    if (m.message == WM_MOUSEMOVE && !queue->input.empty() &&
        queue->input.back().message == WM_MOUSEMOVE && queue->input.back().hwnd == m.hwnd) {
      queue->input.back() = m;
    } else {
      queue->input.push_back(m);
    }
    ++queue->generation;
  }
  TrackAsyncInput(m);
  WakeQueue(*queue, false);
  return TRUE;
}

void SetAsyncKeyState(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  std::atomic<BYTE>& state = g_asyncKeys[virtualKey];
  if (down) {
    state.store(static_cast<BYTE>(0x80 | 0x01));  // 0x01: pressed since the last query
  } else {
    state.fetch_and(static_cast<BYTE>(0x01));
  }
}

void SetTrackedCursorPos(POINT screen) {
  std::lock_guard<std::mutex> lock(g_cursorMutex);
  g_cursorPos = screen;
}

bool InMessageWait() { return t_toolkitWaitDepth > 0; }

const MSG* CurrentMessage() { return t_current.stack.empty() ? nullptr : &t_current.stack.back(); }

}  // namespace win

// ---------------------------------------------------------------------------
// Queue functions
// ---------------------------------------------------------------------------

DWORD GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = g_nextThreadId++;
  return t_threadId;
}

DWORD GetTickCount() {
  static const Clock::time_point start = Clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  return static_cast<DWORD>(ms.count());
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  auto queue = CurrentQueue();
  for (;;) {
    ProcessSentMessages(*queue);
    std::uint64_t generation = 0;
    std::optional<Clock::time_point> nextTimer;
    if (Retrieve(*queue, msg, hwnd, filterMin, filterMax, true, &generation, &nextTimer)) {
      t_lastMessageTime = msg->time;
      t_lastMessagePos = msg->pt;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForMessages(queue, generation, nextTimer);
  }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  auto queue = CurrentQueue();
  const bool remove = (removeMsg & PM_REMOVE) != 0;
  for (int pass = 0; pass < 2; ++pass) {
    ProcessSentMessages(*queue);
    std::uint64_t generation = 0;
    std::optional<Clock::time_point> nextTimer;
    if (Retrieve(*queue, msg, hwnd, filterMin, filterMax, remove, &generation, &nextTimer)) {
      t_lastMessageTime = msg->time;
      t_lastMessagePos = msg->pt;
      return TRUE;
    }
    // Let the toolkit deliver waiting input once, unless the caller asked for
    // the queue as it stands (PM_NOYIELD).
    if (pass == 0 && !(removeMsg & PM_NOYIELD) && UsesToolkitLoop() && t_toolkitWaitDepth == 0) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      continue;
    }
    break;
  }
  return FALSE;
}

BOOL WaitMessage() {
  auto queue = CurrentQueue();
  std::uint64_t generation = 0;
  std::optional<Clock::time_point> nextTimer;
  MSG probe{};
  if (Retrieve(*queue, &probe, nullptr, 0, 0, false, &generation, &nextTimer)) return TRUE;
  WaitForMessages(queue, generation, nextTimer);
  return TRUE;
}

namespace {

unsigned CharOfVirtualKey(int vk, bool shift, bool capsLock) {
  if (vk >= 'A' && vk <= 'Z') {
    const bool upper = shift != capsLock;
    return upper ? static_cast<unsigned>(vk) : static_cast<unsigned>(vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9' && !shift) return static_cast<unsigned>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<unsigned>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_BACK:
      return 8;
    case VK_TAB:
      return 9;
    case VK_ESCAPE:
      return 27;
    case VK_ADD:
      return '+';
    case VK_SUBTRACT:
      return '-';
    case VK_MULTIPLY:
      return '*';
    case VK_DIVIDE:
      return '/';
    case VK_DECIMAL:
      return '.';
    case VK_OEM_PERIOD:
      return shift ? '>' : '.';
    case VK_OEM_COMMA:
      return shift ? '<' : ',';
    case VK_OEM_MINUS:
      return shift ? '_' : '-';
    case VK_OEM_PLUS:
      return shift ? '+' : '=';
    default:
      return 0;
  }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  unsigned ch = 0;
  if (const win::InputToken* token = win::FindInputToken(msg->lPrivate)) {
    ch = token->charCode;
  } else {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
    ch = CharOfVirtualKey(static_cast<int>(msg->wParam & 0xFF), shift, caps);
  }
  if (ch == 0) return FALSE;
  MSG charMsg = *msg;
  charMsg.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  charMsg.wParam = ch & 0xFF;
  auto queue = CurrentQueue();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    // The character is the very next message of the thread.
    queue->posted.push_front(charMsg);
    ++queue->generation;
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WindowRecord rec;
  if (!CopyRecord(msg->hwnd, &rec)) return 0;
  if (rec.threadId != GetCurrentThreadId()) return 0;
  t_current.stack.push_back(*msg);
  struct Pop {
    ~Pop() { t_current.stack.pop_back(); }
  } pop;
  return rec.proc ? rec.proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueOfThread(threadId);
  if (!queue) return FALSE;
  MSG m{};
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = TrackedCursor();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    if (!queue->alive) return FALSE;
    queue->posted.push_back(m);
    ++queue->generation;
  }
  WakeQueue(*queue, false);
  return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return FALSE;
  auto queue = QueueOfThread(rec.threadId);
  if (!queue) return FALSE;
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  m.pt = TrackedCursor();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    if (!queue->alive) return FALSE;
    queue->posted.push_back(m);
    ++queue->generation;
  }
  WakeQueue(*queue, false);
  return TRUE;
}

namespace {

// Hands a sent message (or task) to another thread's queue and waits for its
// answer, answering messages sent to this thread meanwhile.
LRESULT SendAcross(const std::shared_ptr<ThreadQueue>& target, std::shared_ptr<SentMessage> sent,
                   bool* ran) {
  auto self = CurrentQueue();
  sent->sender = self;
  {
    std::lock_guard<std::mutex> lock(target->mutex);
    if (!target->alive) {
      if (ran) *ran = false;
      return 0;
    }
    target->sent.push_back(sent);
    ++target->generation;
  }
  WakeQueue(*target, true);
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(self->mutex);
      self->cv.wait(lock, [&] { return sent->done || !self->sent.empty(); });
      if (sent->done) {
        if (ran) *ran = true;
        return sent->result;
      }
    }
    ProcessSentMessages(*self);
  }
}

}  // namespace

LRESULT win::detail::RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& task, bool* ran) {
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) {
    if (ran) *ran = false;
    return 0;
  }
  if (rec.threadId == GetCurrentThreadId()) {
    if (ran) *ran = true;
    return task();
  }
  auto target = QueueOfThread(rec.threadId);
  if (!target) {
    if (ran) *ran = false;
    return 0;
  }
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->task = task;
  return SendAcross(target, sent, ran);
}

bool win::detail::OnWindowThread(HWND hwnd) {
  WindowRecord rec;
  return !CopyRecord(hwnd, &rec) || rec.threadId == GetCurrentThreadId();
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord rec;
  if (!CopyRecord(hwnd, &rec)) return 0;
  if (rec.threadId == GetCurrentThreadId()) {
    return CallProcedure(rec.proc, hwnd, message, wParam, lParam);
  }
  // Another thread's window: the handler runs on that thread and this one
  // waits for its answer.
  auto target = QueueOfThread(rec.threadId);
  if (!target) return 0;
  auto sent = std::make_shared<SentMessage>();
  sent->hwnd = hwnd;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  return SendAcross(target, sent, nullptr);
}

void PostQuitMessage(int exitCode) {
  auto queue = CurrentQueue();
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    queue->quitPosted = true;
    queue->quitCode = exitCode;
    ++queue->generation;
  }
  WakeQueue(*queue, false);
}

BOOL InSendMessage() { return t_inCrossThreadSend > 0 ? TRUE : FALSE; }

DWORD GetMessageTime() { return t_lastMessageTime; }

DWORD GetMessagePos() {
  return static_cast<DWORD>(MAKELONG(static_cast<unsigned>(t_lastMessagePos.x) & 0xFFFF,
                                     static_cast<unsigned>(t_lastMessagePos.y) & 0xFFFF));
}

DWORD GetQueueStatus(UINT flags) {
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(queue->mutex);
  UINT status = 0;
  if (!queue->posted.empty() || queue->quitPosted) status |= QS_POSTMESSAGE;
  if (!queue->sent.empty()) status |= QS_SENDMESSAGE;
  for (const MSG& m : queue->input) {
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) status |= QS_KEY;
    if (m.message == WM_MOUSEMOVE) status |= QS_MOUSEMOVE;
    if (m.message > WM_MOUSEMOVE && m.message <= WM_MOUSELAST) status |= QS_MOUSEBUTTON;
  }
  const Clock::time_point now = Clock::now();
  for (const Timer& t : queue->timers) {
    if (t.due <= now) status |= QS_TIMER;
  }
  status &= flags;
  return MAKELONG(status, status);
}

BOOL GetInputState() { return (HIWORD(GetQueueStatus(QS_INPUT)) != 0) ? TRUE : FALSE; }

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  static std::mutex mutex;
  static std::map<std::string, UINT> names;
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::lock_guard<std::mutex> lock(mutex);
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  const UINT id = 0xC000 + static_cast<UINT>(names.size());
  if (id > 0xFFFF) return 0;
  names[key] = id;
  return id;
}

// ---------------------------------------------------------------------------
// Timers
// ---------------------------------------------------------------------------

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  std::shared_ptr<ThreadQueue> queue;
  if (hwnd) {
    WindowRecord rec;
    if (!CopyRecord(hwnd, &rec)) return 0;
    queue = QueueOfThread(rec.threadId);
  } else {
    queue = CurrentQueue();
  }
  if (!queue) return 0;
  const auto interval = std::chrono::milliseconds(std::max<UINT>(elapseMs, 10));
  {
    std::lock_guard<std::mutex> lock(queue->mutex);
    Timer* existing = nullptr;
    for (Timer& t : queue->timers) {
      if (t.hwnd == hwnd && t.id == id && (hwnd || id != 0)) existing = &t;
    }
    if (!existing) {
      if (!hwnd && id == 0) {
        // A thread timer gets an id of its own.
        UINT_PTR candidate = 1;
        bool taken = true;
        while (taken) {
          taken = false;
          for (const Timer& t : queue->timers) {
            if (!t.hwnd && t.id == candidate) {
              taken = true;
              ++candidate;
              break;
            }
          }
        }
        id = candidate;
      }
      queue->timers.push_back(Timer{});
      existing = &queue->timers.back();
      existing->hwnd = hwnd;
      existing->id = id;
    }
    existing->interval = interval;
    existing->due = Clock::now() + interval;
    existing->proc = proc;
    ++queue->generation;
  }
  WakeQueue(*queue, false);
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::shared_ptr<ThreadQueue> queue;
  if (hwnd) {
    WindowRecord rec;
    if (!CopyRecord(hwnd, &rec)) return FALSE;
    queue = QueueOfThread(rec.threadId);
  } else {
    queue = CurrentQueue();
  }
  if (!queue) return FALSE;
  std::lock_guard<std::mutex> lock(queue->mutex);
  auto& timers = queue->timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Key state
// ---------------------------------------------------------------------------

SHORT GetAsyncKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const BYTE state = g_asyncKeys[virtualKey].fetch_and(static_cast<BYTE>(0x80));
  SHORT result = 0;
  if (state & 0x80) result = static_cast<SHORT>(result | static_cast<SHORT>(0x8000));
  if (state & 0x01) result = static_cast<SHORT>(result | 0x0001);
  return result;
}

namespace win {
bool MouseButtonsSwapped() { return false; }
}  // namespace win

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(queue->mutex);
  const BYTE state = queue->keyState[virtualKey];
  SHORT result = 0;
  if (state & 0x80) result = static_cast<SHORT>(0xFF80);
  if (state & 0x01) result = static_cast<SHORT>(result | 0x0001);
  return result;
}

BOOL GetKeyboardState(BYTE* keyState) {
  if (!keyState) return FALSE;
  auto queue = CurrentQueue();
  std::lock_guard<std::mutex> lock(queue->mutex);
  std::copy(std::begin(queue->keyState), std::end(queue->keyState), keyState);
  return TRUE;
}
