#pragma once
// The program-wide busy count: zero when the program is idle, raised by each
// counted busy scope and lowered when it ends. Read and written on the
// user-interface thread only (not locked).

#include "platform/win/WinDef.h"  // UINT

struct MSG;

extern int fbBusyCount;

// The input filter of windows that must ignore the user while the program is
// busy (the project explorer, the time-step window): true (swallow the
// message) for keyboard messages (WM_KEYFIRST to WM_KEYLAST) and mouse
// messages (WM_MOUSEFIRST to WM_MOUSELAST) while the count is above 0.
// Called first in their PreTranslateMessage.
bool fbSwallowInputWhileBusy(UINT message);
// The same for the message a PreTranslateMessage is given (null: false).
bool fbSwallowInputWhileBusy(const MSG* message);
