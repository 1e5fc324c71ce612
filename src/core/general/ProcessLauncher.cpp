#include "core/general/ProcessLauncher.h"

#include <cerrno>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::mutex& LauncherMutex() {
  static std::mutex mutex;
  return mutex;
}

GnLauncher& InstalledLauncher() {
  static GnLauncher launcher;
  return launcher;
}

// Owns the spawn attributes so that every return path releases them.
struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

}  // namespace

long gnSpawnProcess(const GnLaunchRequest& request) {
  if (request.program.empty()) return 0;

  FileActions files;
  if (!request.workingFolder.empty() &&
      posix_spawn_file_actions_addchdir_np(&files.actions, request.workingFolder.c_str()) != 0)
    return 0;

  std::vector<std::string> strings;
  strings.reserve(request.arguments.size() + 1);
  strings.push_back(request.program);
  strings.insert(strings.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  argv.reserve(strings.size() + 1);
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawnp(&pid, request.program.c_str(), &files.actions, nullptr, argv.data(), environ) != 0)
    return 0;

  // Nobody waits for the program, so reap it when it ends rather than leave a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return static_cast<long>(pid);
}

long gnLaunchProcess(const GnLaunchRequest& request) {
  GnLauncher launcher;
  {
    std::lock_guard<std::mutex> lock(LauncherMutex());
    launcher = InstalledLauncher();
  }
  return launcher ? launcher(request) : gnSpawnProcess(request);
}

GnLauncher gnSetLauncher(GnLauncher launcher) {
  std::lock_guard<std::mutex> lock(LauncherMutex());
  GnLauncher previous = std::move(InstalledLauncher());
  InstalledLauncher() = std::move(launcher);
  return previous;
}
