#pragma once
// Polling, stopping and simply starting the outside programs that the
// workbench runs without waiting (the numerical models). A process slot is
// a handle variable; a null slot pointer means the program's own slot, the
// one gnLaunchProcess fills when it is given none.

#include <string>

#include "core/process/LaunchProcess.h"  // GnProcessHandle, the launcher itself

// Starts the command line without waiting, in the current folder; the handle
// is not kept. Returns the process id, 0 when the program cannot be started.
int gnStartProcess(const std::string& commandLine, bool minimiseMainWindow);

// -1: no process in the slot; 0: still running (*exitCode, when given, is
// 259, "still active"); 1: ended, the slot is emptied and *exitCode, when
// given, holds the exit code. After the 1 the slot answers -1.
int gnPollProcess(int* exitCode, GnProcessHandle* slot = nullptr);

// Ends the slot's process with the exit code and empties the slot; true
// when it was running and is ended now, false for an empty slot or a
// process that had already ended (the slot is emptied all the same).
bool gnKillProcess(unsigned exitCode, GnProcessHandle* slot = nullptr);

// The priority class of the run-priority setting (0: none, the default
// priority).
unsigned long gnRunPriorityClass();
