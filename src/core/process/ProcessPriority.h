#pragma once
// The run priority of the outside programs the workbench starts: a
// process-wide setting (the general preference "Model_Priority") and the
// priority class it gives a new process.

// Priority classes of a new process; a class above normal needs the right
// to raise priorities and is otherwise left at normal.
inline constexpr unsigned long gnNormalPriorityClass = 0x00000020;
inline constexpr unsigned long gnIdlePriorityClass = 0x00000040;
inline constexpr unsigned long gnHighPriorityClass = 0x00000080;
inline constexpr unsigned long gnRealtimePriorityClass = 0x00000100;
inline constexpr unsigned long gnBelowNormalPriorityClass = 0x00004000;
inline constexpr unsigned long gnAboveNormalPriorityClass = 0x00008000;

// The setting: 0 real-time, 1 high, 2 above normal, 3 normal, 4 below
// normal, 5 idle; any other value (6 at start) means none.
void gnSetProcessPriority(int priority);
int gnGetProcessPriority();

// The priority class of the setting, 0 when it names none.
unsigned long gnProcessPriorityClass();

// The scheduling niceness that stands for a priority class (real-time -20,
// high -10, above normal -5, normal 0, below normal 5, idle 19); false for
// 0 or an unknown class, which leaves the niceness inherited.
bool gnNicenessOfPriorityClass(unsigned long priorityClass, int* niceness);
