#pragma once
// Start-up wiring of the message services to the user interface.

// Puts gnNativeMessageBox into the message-box slot and installs the toolkit
// forms of gnShowMessage and gnShowCollectedMessages. Called once at
// start-up, after the toolkit application exists.
void gnInstallMessageBoxUi();
