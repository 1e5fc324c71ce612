#pragma once
// The status-bar sink: texts for the main frame's status bar are sent to one
// program-wide status window (the main frame, stored at start-up). Before a
// window is stored, and after it is cleared, texts go nowhere.

#include <string>

#include "platform/win/WinDef.h"  // HWND

// Private messages of the status window: first pane (1324) and second pane
// (1336). wParam 0 clears the pane, 1 shows lParam's text in the highlight
// colour, 2 in the normal colour.
inline constexpr UINT gnStatusTextMessage = 0x0400 + 300;
inline constexpr UINT gnStatusTextSecondPaneMessage = 0x0400 + 312;

// Stores the window that receives status texts (null: none).
void gnSetStatusWindow(HWND window);
HWND gnGetStatusWindow();

// Sends `text` to the status window: message 1324 for pane 0, 1336 for pane 1,
// wParam the colour flag, lParam the text (valid for the duration of the
// send; from a worker thread the send waits for the user-interface thread).
void gnSetStatusText(const std::string& text, int colour, int pane = 0);

// Sends message 1324 with wParam 0 and lParam 0.
void gnClearStatusText();
