#pragma once
// Redraw requests for the main graphics window and the message pumps that
// work off the queue of the calling thread. User-interface thread only.

// Posts one WM_GRAPHICS_REDRAW to the main graphics window, unless the window
// does not exist or a display list is recording. Never draws, never waits.
void guRequestRedraw();

// Removes, translates and dispatches every message waiting in the calling
// thread's queue until it is empty.
void guPumpMessages();

// Pumps like guPumpMessages with the main graphics window paused: redraw
// requests met on the way are not dispatched; one is posted afterwards when
// any was met. Clears the window's paused flag on return. Does nothing but
// pump when the window does not exist.
void guPumpMessagesHoldingRedraws();
