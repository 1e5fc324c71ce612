#pragma once
// The program's one composition root: every implementation that a higher
// subsystem gives the libraries below it is installed here, in the order
// docs/services.md lists, followed by the start-up installers. Nothing else
// in the program installs a service.

// What runs before the toolkit application exists or needs none: logging,
// temporary folders, process launching, settings and the services of the
// libraries' own subsystems. Throws when a start-up step cannot go on (no
// temporary folder can be made); the caller reports it and ends.
void kyrInstallCoreServices();

// What needs the toolkit application: message boxes, shell windows, help,
// dialogs, and the start-up installers of the native windows and graphics.
void kyrInstallUserInterfaceServices();
