#pragma once
// Starting an outside program from a command line, waiting for it or not,
// at the run priority of the preferences. The command line is split into
// the program and its arguments (CommandLine.h) and never given to a shell.

#include <memory>
#include <string>
#include <vector>

namespace uvo {
class ChildProcess;
}

// The handle of a started process; letting it go does not end the process.
using GnProcessHandle = std::shared_ptr<uvo::ChildProcess>;

// Starts the command line in the working folder ("" keeps the current
// folder) with the priority class of gnProcessPriorityClass. `minimise`
// minimises the main frame first. With `noWait` it returns at once and keeps
// the handle in `slot` (the program's own slot when null), letting go of the
// handle the slot held; otherwise it waits for the process to end and
// stores its exit code in *exitCode when given. The child has no window of
// its own, so `showMode` changes nothing. Returns the process id, 0 when the
// program could not be started (then *exitCode is left alone).
int gnLaunchProcess(const std::string& commandLine, const std::string& workingFolder, bool minimise,
                    bool noWait, int* exitCode = nullptr, int showMode = -1,
                    GnProcessHandle* slot = nullptr);

// The same with the program and its arguments already apart (arguments[0]
// is the program); the texts reach the program unchanged.
int gnLaunchArguments(std::vector<std::string> arguments, const std::string& workingFolder,
                      bool minimise, bool noWait, int* exitCode = nullptr,
                      GnProcessHandle* slot = nullptr);

// The handle of the program's own slot (null when empty).
GnProcessHandle gnLastLaunchedProcess();
