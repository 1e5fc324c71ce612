#pragma once
// Start-up wiring of the shell utilities and the temporary folder search to
// the user interface.

// Installs the native message box behind wgApplicationError and the error
// box and folder browser of the temporary folder search. Called once at
// start-up, after the toolkit application exists.
void wgInstallShellUi();
