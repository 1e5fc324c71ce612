#include "controls/Processes.h"

#include <memory>

#include "core/process/ChildProcess.h"
#include "core/process/ProcessPriority.h"

namespace {

// The program's own slot belongs to the launcher, which offers no way to
// empty it; a handle reported ended (or killed) here counts as gone, so the
// slot reads empty until the next launch replaces the handle.
std::weak_ptr<uvo::ChildProcess>& SpentInProgramSlot() {
  static std::weak_ptr<uvo::ChildProcess> spent;
  return spent;
}

GnProcessHandle SlotProcess(GnProcessHandle* slot) {
  if (slot) return *slot;
  GnProcessHandle process = gnLastLaunchedProcess();
  if (process && process == SpentInProgramSlot().lock()) return nullptr;
  return process;
}

void EmptySlot(GnProcessHandle* slot, const GnProcessHandle& process) {
  if (slot) {
    slot->reset();
  } else {
    SpentInProgramSlot() = process;
  }
}

}  // namespace

int gnStartProcess(const std::string& commandLine, bool minimiseMainWindow) {
  GnProcessHandle notKept;
  return gnLaunchProcess(commandLine, std::string(), minimiseMainWindow, true, nullptr, -1,
                         &notKept);
}

int gnPollProcess(int* exitCode, GnProcessHandle* slot) {
  const GnProcessHandle process = SlotProcess(slot);
  if (!process) {
    if (slot) slot->reset();
    return -1;
  }
  if (process->IsRunning()) {
    if (exitCode) *exitCode = uvo::ChildProcess::kStillActive;
    return 0;
  }
  if (exitCode) *exitCode = process->ExitCode();
  EmptySlot(slot, process);
  return 1;
}

bool gnKillProcess(unsigned exitCode, GnProcessHandle* slot) {
  const GnProcessHandle process = SlotProcess(slot);
  if (!process) return false;
  const bool ended = process->Terminate(static_cast<int>(exitCode));
  EmptySlot(slot, process);
  return ended;
}

unsigned long gnRunPriorityClass() { return gnProcessPriorityClass(); }
