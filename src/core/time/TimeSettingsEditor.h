#pragma once
// Entry point of the time settings editor. The window that edits the
// program-wide time settings lives in a higher library, which installs it
// here at start-up; until then editing does nothing.

#include <functional>

// Runs the installed editor; true when the user accepted the settings.
// Without an editor: does nothing and returns false.
bool gtEditTimeSettings();

// Installs the editor (an empty function removes it); returns the one
// installed before.
using GtTimeSettingsEditor = std::function<bool()>;
GtTimeSettingsEditor gtSetTimeSettingsEditor(GtTimeSettingsEditor editor);

// Asks the time-step window to rebuild its list of times (after the time
// settings changed). The window installs the handler; without one nothing
// happens.
void etRefreshTimeSteps();
using EtRefreshTimeStepsHandler = std::function<void()>;
EtRefreshTimeStepsHandler etSetRefreshTimeStepsHandler(EtRefreshTimeStepsHandler handler);
