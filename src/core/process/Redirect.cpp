#include "core/process/Redirect.h"

#include "core/base/PlatformPaths.h"
#include "core/process/ChildProcess.h"
#include "core/process/CommandLine.h"
#include "core/process/ProcessPriority.h"
#include "platform/win/WinUser.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace uvo {

namespace {

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    text += argument;
  }
  return text;
}

bool MakePipe(int* readEnd, int* writeEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  *readEnd = fds[0];
  *writeEnd = fds[1];
  return true;
}

// Answers messages that other threads send to this thread's windows, so a
// reader waiting in SendMessage for this thread can finish while it waits.
void AnswerSentMessages() {
  MSG msg{};
  PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

}  // namespace

struct CRedirect::Run {
  std::shared_ptr<ChildProcess> process;
  // The child's ends, closed once the child has them.
  int childIn = -1;
  int childOut = -1;
  int childErr = -1;
  // The program's ends.
  int in = -1;
  int out = -1;
  int err = -1;
  // The stop event: readable once Stop has begun.
  int stopRead = -1;
  int stopWrite = -1;

  std::atomic<bool> running{false};
  std::atomic<unsigned long> pieces{0};

  std::thread outReader;
  std::thread errReader;
  std::thread watcher;

  std::mutex inputMutex;  // guards `in` between WriteInput and Stop
  std::mutex mutex;
  std::condition_variable changed;
  bool outDone = false;
  bool errDone = false;
  bool watcherDone = false;

  ~Run() {
    // A thread that outlived Stop still holds the run, so the descriptors it
    // polls stay open until it lets go.
    for (int fd : {childIn, childOut, childErr, in, out, err, stopRead, stopWrite})
      if (fd >= 0) ::close(fd);
  }

  void CloseChildEnds() {
    for (int* fd : {&childIn, &childOut, &childErr}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  void MarkDone(bool Run::*flag) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      this->*flag = true;
    }
    changed.notify_all();
  }

  // Waits up to `ms` for the thread to mark itself done; a thread that does
  // not is let go (it holds the run and finds the stop event when it comes
  // back from the operation it is in).
  void Join(std::thread& thread, bool Run::*done, int ms) {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool finished = false;
    for (;;) {
      AnswerSentMessages();
      {
        std::unique_lock<std::mutex> lock(mutex);
        finished =
            changed.wait_for(lock, std::chrono::milliseconds(1), [&] { return this->*done; });
      }
      if (finished || std::chrono::steady_clock::now() >= deadline) break;
    }
    if (finished) {
      thread.join();
    } else {
      thread.detach();
    }
  }
};

CRedirect::CRedirect() = default;

CRedirect::~CRedirect() { Stop(true); }

void CRedirect::OnStarted(const char*) {}
void CRedirect::OnOutput(const char*) {}
void CRedirect::OnErrorOutput(const char*) {}
void CRedirect::OnEnded() {}

bool CRedirect::Start(const std::string& commandLine, const std::string& workingFolder,
                      bool /*show: the child has no window of its own*/) {
  return Launch(gnSplitCommandLine(commandLine), workingFolder, commandLine);
}

bool CRedirect::Start(const std::vector<std::string>& arguments, const std::string& workingFolder,
                      bool /*show*/) {
  return Launch(arguments, workingFolder, Joined(arguments));
}

bool CRedirect::Launch(std::vector<std::string> arguments, const std::string& workingFolder,
                       const std::string& commandLine) {
  Stop(false);
  if (!arguments.empty()) arguments[0] = uvo::paths::MapWindowsPath(arguments[0]);

  auto run = std::make_shared<Run>();
  bool piped = MakePipe(&run->childIn, &run->in) && MakePipe(&run->out, &run->childOut) &&
               MakePipe(&run->err, &run->childErr) && MakePipe(&run->stopRead, &run->stopWrite);
  if (piped) {
    // A stop signal must never block the thread that gives it.
    ::fcntl(run->stopWrite, F_SETFL, O_NONBLOCK);
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_run = run;
    m_processId = -1;
    m_lastExitCode = -1;
  }

  std::shared_ptr<ChildProcess> process;
  if (piped && !arguments.empty()) {
    const std::string folder =
        workingFolder.size() >= 2 ? uvo::paths::MapWindowsPath(workingFolder) : std::string();
    process = ChildProcess::Start(arguments, folder,
                                  ChildStreams{run->childIn, run->childOut, run->childErr},
                                  gnProcessPriorityClass());
  }
  // The program keeps only its own ends, so the readers see the end of the
  // output when the child closes its ends.
  run->CloseChildEnds();
  if (!process) {
    OnOutput(("Unable to start " + commandLine + "\n").c_str());
    return false;
  }

  {
    std::lock_guard<std::mutex> lock(m_mutex);
    run->process = process;
    m_processId = process->Id();
  }
  run->running = true;
  OnStarted(commandLine.c_str());
  try {
    run->outReader = std::thread([this, run] { ReadLoop(run, run->out, false); });
    run->errReader = std::thread([this, run] { ReadLoop(run, run->err, true); });
    run->watcher = std::thread([this, run] { WatchLoop(run); });
  } catch (const std::system_error&) {
    Stop(false);
    return false;
  }
  return true;
}

void CRedirect::ReadLoop(const std::shared_ptr<Run>& run, int fd, bool errorStream) {
  char piece[kPieceSize + 1];
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {run->stopRead, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) break;
    if (fds[0].revents == 0) continue;
    const ssize_t got = ::read(fd, piece, kPieceSize);
    if (got > 0) {
      piece[got] = '\0';
      ++run->pieces;
      if (errorStream) {
        OnErrorOutput(piece);
      } else {
        OnOutput(piece);
      }
      continue;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    break;  // the child closed its end, or the pipe failed
  }
  run->MarkDone(errorStream ? &Run::errDone : &Run::outDone);
}

void CRedirect::WatchLoop(const std::shared_ptr<Run>& run) {
  const int endFd = run->process->EndDescriptor();
  while (run->running) {
    pollfd fds[2] = {{run->stopRead, POLLIN, 0}, {endFd, POLLIN, 0}};
    const int count = endFd >= 0 ? 2 : 1;
    // Without an end descriptor the child is looked at every 20 ms.
    if (::poll(fds, count, endFd >= 0 ? -1 : 20) < 0 && errno != EINTR) break;
    if (fds[0].revents != 0) break;
    if (endFd >= 0 && fds[1].revents != 0) run->process->Wait(1000);
    if (run->process->IsRunning()) continue;
    // Let the readers deliver what the child wrote last: wait while output
    // still arrives, but no longer than 250 ms after the last piece.
    for (;;) {
      const unsigned long seen = run->pieces;
      std::unique_lock<std::mutex> lock(run->mutex);
      if (run->changed.wait_for(lock, std::chrono::milliseconds(250),
                                [&] { return (run->outDone && run->errDone) || !run->running; }))
        break;
      if (run->pieces == seen) break;
    }
    run->running = false;
  }
  OnEnded();
  run->MarkDone(&Run::watcherDone);
}

void CRedirect::Stop(bool wait) {
  std::shared_ptr<Run> run;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    run = m_run;
  }
  if (!run) return;

  {
    std::lock_guard<std::mutex> lock(run->mutex);
    run->running = false;
  }
  run->changed.notify_all();
  if (run->stopWrite >= 0) {
    const char signal = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(run->stopWrite, &signal, 1);
  }
  run->Join(run->watcher, &Run::watcherDone, 1000);
  run->CloseChildEnds();
  {
    // Closing its input tells the child that nothing more comes.
    std::lock_guard<std::mutex> lock(run->inputMutex);
    if (run->in >= 0) ::close(run->in);
    run->in = -1;
  }
  run->Join(run->outReader, &Run::outDone, 1000);
  run->Join(run->errReader, &Run::errDone, 1000);

  if (run->process) {
    if (run->process->IsRunning() && wait) run->process->Wait(800);
    if (run->process->IsRunning()) run->process->Terminate(1);
  }

  std::lock_guard<std::mutex> lock(m_mutex);
  if (run->process) m_lastExitCode = run->process->ExitCode();
  if (m_run == run) m_run.reset();
}

bool CRedirect::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_run && m_run->process && m_run->process->ExitCode() == ChildProcess::kStillActive;
}

int CRedirect::WriteInput(const std::string& text) { return WriteInput(text.c_str()); }

int CRedirect::WriteInput(const char* text) {
  std::shared_ptr<Run> run;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    run = m_run;
  }
  if (!run) return 0;
  // A write that waits for the child does not hold up the other queries.
  std::lock_guard<std::mutex> lock(run->inputMutex);
  if (run->in < 0) return 0;
  if (!text || !*text) return 1;

  // A child that has closed its input must give an error, not end the
  // program with a broken-pipe signal.
  sigset_t pipeSignal;
  sigset_t oldMask;
  sigset_t pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);

  int result = 1;
  const char* data = text;
  std::size_t left = std::char_traits<char>::length(text);
  while (left > 0) {
    const ssize_t written = ::write(run->in, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      result = errno;
      break;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (result == EPIPE && !wasPending) {
    const timespec none{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  return result;
}

long CRedirect::GetProcessId() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_processId;
}

int CRedirect::GetExitCode() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_run && m_run->process) return m_run->process->ExitCode();
  return m_lastExitCode;
}

}  // namespace uvo
