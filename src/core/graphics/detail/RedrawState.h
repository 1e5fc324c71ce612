#pragma once
// Shared between the redraw pieces of this folder.

#include "platform/win/WinDef.h"  // HWND

namespace uvo::graphics::detail {

// A redraw request reached the paused main graphics window: remembered in the
// live pause state (or, without one, for the end of the holding pump), so the
// end of the hold restores one redraw.
void NoteHeldRedraw();
// Answers and clears the mark of a request held while no pause state lived.
bool TakeHeldRedraw();

// Removes every queued WM_GRAPHICS_REDRAW of the window; answers how many.
int RemoveQueuedRedraws(HWND hwnd);

}  // namespace uvo::graphics::detail
