#pragma once
// The main frame's window handle, stored program-wide when the main frame is
// created; the shell utilities send it their messages.

#include "platform/win/WinDef.h"  // HWND

// Null before the main frame exists and after it is gone.
HWND wgMainFrameHandle();
void wgSetMainFrameHandle(HWND frame);
