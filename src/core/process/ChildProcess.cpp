#include "core/process/ChildProcess.h"

#include "core/process/ProcessPriority.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace uvo {

struct ChildProcess::State {
  pid_t pid = -1;
  int endFd = -1;
  mutable std::mutex mutex;
  mutable std::condition_variable ended;
  bool exited = false;  // the child has ended (perhaps not yet reaped)
  int exitCode = kStillActive;
  bool terminated = false;
  int terminatedCode = 0;

  ~State() {
    if (endFd >= 0) ::close(endFd);
  }
};

namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<pid_t, std::weak_ptr<ChildProcess::State>>& Registry() {
  static std::map<pid_t, std::weak_ptr<ChildProcess::State>> registry;
  return registry;
}

// Owners of the spawn records, so that every return path releases them.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// Waits for the child to end without reaping it, marks it ended, then reaps
// it under the lock: while `exited` is false the process id cannot have
// been given to another process, so signals sent under the lock are safe.
void Reap(const std::shared_ptr<ChildProcess::State>& state) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) < 0 &&
         errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    int status = 0;
    pid_t got = 0;
    do {
      got = ::waitpid(state->pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    state->exited = true;
    state->exitCode =
        state->terminated ? state->terminatedCode : (got == state->pid ? DecodeStatus(status) : 1);
  }
  state->ended.notify_all();
}

// Signals the child's process group (it leads one), else the child alone.
void SignalChild(pid_t pid, int signal) {
  if (::kill(-pid, signal) != 0) ::kill(pid, signal);
}

}  // namespace

ChildProcess::ChildProcess(std::shared_ptr<State> state) : d(std::move(state)) {}

ChildProcess::~ChildProcess() = default;

std::shared_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                  const std::string& workingFolder,
                                                  const ChildStreams& streams,
                                                  unsigned long priorityClass, int* error) {
  auto fail = [error](int code) -> std::shared_ptr<ChildProcess> {
    if (error) *error = code;
    return nullptr;
  };
  if (arguments.empty() || arguments[0].empty()) return fail(ENOENT);

  SpawnActions files;
  int rc = 0;
  if (streams.input >= 0) {
    rc = posix_spawn_file_actions_adddup2(&files.actions, streams.input, STDIN_FILENO);
  } else {
    rc = posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (rc == 0 && streams.output >= 0)
    rc = posix_spawn_file_actions_adddup2(&files.actions, streams.output, STDOUT_FILENO);
  if (rc == 0 && streams.error >= 0)
    rc = posix_spawn_file_actions_adddup2(&files.actions, streams.error, STDERR_FILENO);
  // Descriptors the program opened without close-on-exec stay with it.
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&files.actions, 3);
  if (rc == 0 && !workingFolder.empty())
    rc = posix_spawn_file_actions_addchdir_np(&files.actions, workingFolder.c_str());
  if (rc != 0) return fail(rc);

  // A fresh signal state and a process group of its own, so that the
  // child neither inherits blocked or ignored signals nor gets the
  // terminal's interrupt meant for the workbench.
  SpawnAttributes attributes;
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attributes.attributes, &none);
  posix_spawnattr_setsigdefault(&attributes.attributes, &all);
  posix_spawnattr_setpgroup(&attributes.attributes, 0);
  posix_spawnattr_setflags(&attributes.attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> strings(arguments);
  std::vector<char*> argv;
  argv.reserve(strings.size() + 1);
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const bool searchPath = arguments[0].find('/') == std::string::npos;
  rc = searchPath ? posix_spawnp(&pid, argv[0], &files.actions, &attributes.attributes, argv.data(),
                                 environ)
                  : posix_spawn(&pid, argv[0], &files.actions, &attributes.attributes, argv.data(),
                                environ);
  if (rc != 0) return fail(rc);

  int niceness = 0;
  if (gnNicenessOfPriorityClass(priorityClass, &niceness)) {
    // Raising the priority needs a right the user may not have; then the
    // child keeps the program's priority.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), niceness);
  }

  auto state = std::make_shared<State>();
  state->pid = pid;
#ifdef SYS_pidfd_open
  // Nobody reaps the child before the reaper below starts, so this is it.
  state->endFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (state->endFd >= 0) ::fcntl(state->endFd, F_SETFD, FD_CLOEXEC);
#endif
  {
    // Entries stay while a handle holds them; released ones go here.
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();) {
      it = it->second.expired() ? registry.erase(it) : std::next(it);
    }
    registry[pid] = state;
  }
  try {
    std::thread([state] { Reap(state); }).detach();
  } catch (const std::system_error&) {
    // Without a reaper nobody could ever tell that the child ended.
    SignalChild(pid, SIGKILL);
    Reap(state);
    return fail(EAGAIN);
  }
  return std::shared_ptr<ChildProcess>(new ChildProcess(state));
}

std::shared_ptr<ChildProcess> ChildProcess::Find(long processId) {
  std::shared_ptr<State> state;
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto it = Registry().find(static_cast<pid_t>(processId));
    if (it == Registry().end()) return nullptr;
    state = it->second.lock();
  }
  if (!state) return nullptr;
  return std::shared_ptr<ChildProcess>(new ChildProcess(state));
}

long ChildProcess::Id() const { return static_cast<long>(d->pid); }

int ChildProcess::ExitCode() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return d->exitCode;
}

bool ChildProcess::IsRunning() const {
  std::lock_guard<std::mutex> lock(d->mutex);
  return !d->exited;
}

bool ChildProcess::Wait(int timeoutMs) const {
  std::unique_lock<std::mutex> lock(d->mutex);
  if (timeoutMs < 0) {
    d->ended.wait(lock, [this] { return d->exited; });
    return true;
  }
  return d->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return d->exited; });
}

int ChildProcess::EndDescriptor() const { return d->endFd; }

bool ChildProcess::Terminate(int exitCode, int graceMs) {
  {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->exited) return false;
    d->terminated = true;
    d->terminatedCode = exitCode;
    SignalChild(d->pid, SIGTERM);
  }
  if (!Wait(graceMs < 0 ? 0 : graceMs)) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->exited) SignalChild(d->pid, SIGKILL);
  }
  Wait(1000);
  return true;
}

}  // namespace uvo
