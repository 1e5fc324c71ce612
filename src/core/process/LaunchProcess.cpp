#include "core/process/LaunchProcess.h"

#include "core/Services.h"
#include "core/base/PlatformPaths.h"
#include "core/diag/UvLog.h"
#include "core/process/ChildProcess.h"
#include "core/process/CommandLine.h"
#include "core/process/ProcessLauncher.h"  // the request form started here
#include "core/process/ProcessPriority.h"
#include "core/shell/MainFrameHandle.h"
#include "platform/win/WinUser.h"

#include <mutex>
#include <vector>

namespace {

std::mutex& SlotMutex() {
  static std::mutex mutex;
  return mutex;
}

GnProcessHandle& ProgramSlot() {
  static GnProcessHandle slot;
  return slot;
}

void Keep(GnProcessHandle* slot, GnProcessHandle process) {
  if (slot) {
    *slot = std::move(process);
    return;
  }
  GnProcessHandle previous;
  std::lock_guard<std::mutex> lock(SlotMutex());
  previous = std::move(ProgramSlot());
  ProgramSlot() = std::move(process);
}

std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
  return text;
}

int Launch(std::vector<std::string> arguments, const std::string& workingFolder, bool minimise,
           bool noWait, int* exitCode, GnProcessHandle* slot, const std::string& commandLine) {
  if (minimise) {
    if (HWND frame = wgMainFrameHandle()) ShowWindow(frame, SW_MINIMIZE);
  }
  if (!arguments.empty()) arguments[0] = uvo::paths::MapWindowsPath(arguments[0]);
  const std::string folder =
      workingFolder.empty() ? std::string() : uvo::paths::MapWindowsPath(workingFolder);
  GnProcessHandle process =
      uvo::ChildProcess::Start(arguments, folder, uvo::ChildStreams{}, gnProcessPriorityClass());
  if (!process) {
    // The callers report nothing; the log keeps the trace.
    uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug, "Unable to start " + commandLine);
    return 0;
  }
  const int id = static_cast<int>(process->Id());
  if (noWait) {
    Keep(slot, std::move(process));
    return id;
  }
  process->Wait(-1);
  if (exitCode) *exitCode = process->ExitCode();
  return id;
}

}  // namespace

int gnLaunchProcess(const std::string& commandLine, const std::string& workingFolder, bool minimise,
                    bool noWait, int* exitCode, int /*showMode*/, GnProcessHandle* slot) {
  return Launch(gnSplitCommandLine(commandLine), workingFolder, minimise, noWait, exitCode, slot,
                commandLine);
}

GnProcessHandle gnLastLaunchedProcess() {
  std::lock_guard<std::mutex> lock(SlotMutex());
  return ProgramSlot();
}

int gnLaunchArguments(std::vector<std::string> arguments, const std::string& workingFolder,
                      bool minimise, bool noWait, int* exitCode, GnProcessHandle* slot) {
  const std::string commandLine = Joined(arguments);
  return Launch(std::move(arguments), workingFolder, minimise, noWait, exitCode, slot, commandLine);
}

namespace {

// The program's own way of starting requests; a real launcher, not a stand-in.
class OwnProcessStarter final : public uvo::core::ProcessStarter {
 public:
  long Start(const GnLaunchRequest& request) override {
    std::vector<std::string> arguments;
    arguments.reserve(request.arguments.size() + 1);
    arguments.push_back(request.program);
    arguments.insert(arguments.end(), request.arguments.begin(), request.arguments.end());
    return gnLaunchArguments(std::move(arguments), request.workingFolder, false, true);
  }
};

}  // namespace

namespace uvo::core {
ProcessStarter* CoreProcessStarter() {
  static OwnProcessStarter service;
  return &service;
}
}  // namespace uvo::core
