#pragma once
// The one progress display of the program: the progress control in the main
// frame's status bar and the progress text in the status bar's first pane.
// Every progress bar and progress stage reports through gnReportProgress.
// Used on the user-interface thread only (no lock).

#include "platform/win/WinDef.h"  // HWND

#include <string>

// Events of gnReportProgress.
enum ProgressEvent : int {
  progressBegin = 0,
  progressPosition = 1,
  progressMessage = 2,
  progressEnd = 3,
};

// Stores the progress control (null before the main graphics window exists,
// and then nothing is shown).
void gnSetProgressWindow(HWND window);
HWND gnProgressWindow();

// Updates the display for one event. `fraction` is the part done, 0 to 1;
// with `appendPercent` the shown text ends in " (<percent>%)". Only a begin
// event with `pump` set works off the waiting messages first (redraws held).
// True when the event was taken (also a position that changes nothing), false
// when it was ignored: no control registered, or no begin open.
bool gnReportProgress(double fraction, const std::string& text, int event, bool pump,
                      bool appendPercent);
