#pragma once
// Start-up routines that install the application's callback objects of the
// drawing layer and of the native windows. The graphics core and the native
// dialog base own those objects and hand their installers over at start-up;
// until they do, the routines do nothing.

#include <functional>

struct GnStartupInstallers {
  std::function<void()> graphicsCallbacks;  // gnInstallGraphicsCallbacks of the drawing layer
  std::function<void()> windowCallbacks;    // installs the native-window callbacks
};

// Installs the installers as services of the core (core/Services.h; a
// missing one does nothing) and returns the ones installed this way before.
GnStartupInstallers gnSetStartupInstallers(GnStartupInstallers installers);

// Run from the application's start-up routine.
void gnStartGraphicsCallbacks();
void gnStartWindowCallbacks();
