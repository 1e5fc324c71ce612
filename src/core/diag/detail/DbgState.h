#pragma once
// Test access to the process-wide state of the trace.

namespace uvo::dbg::detail {

// Forgets the reference time of DbgElapsed (the next call is a first call).
void ResetElapsed();

// Forgets the writer's cached channel and context switches, the widest
// context and the first-write flag, as at the start of a process.
void ResetWriter();

// Lets DbgOpenConsole act again, testing its marker anew.
void ResetConsole();

}  // namespace uvo::dbg::detail
