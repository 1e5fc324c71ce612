#pragma once
// The program-wide busy count: zero when the program is idle, raised by each
// counted busy scope and lowered when it ends. Read and written on the
// user-interface thread only (not locked).

extern int fbBusyCount;
