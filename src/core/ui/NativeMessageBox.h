#pragma once
// The platform message box behind the message functions.

#include <string>

#include "platform/win/WinDef.h"  // HWND, UINT

// Shows a task-modal box captioned with the application's name, with no
// owner (`owner` is not used), and answers the native id of the chosen
// button, 0 when no box could be shown. The check box and button texts
// registered for the text (core/messages/MessageBoxRegistry.h) are shown
// and the check box's tick is written back. While the box is up the busy
// count is set aside and the main graphics window's redraws are held; one
// redraw follows when any was asked for meanwhile. Runs on the user-interface
// thread; a worker waits for the answer.
int gnNativeMessageBox(HWND owner, std::string text, UINT style);
