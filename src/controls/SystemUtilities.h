#pragma once
// Small system services of the native user-interface layer: the beep,
// string values of the settings registry, the operating system's version
// code, the name of a system-information file, moving a file over another,
// and short texts in the main frame's status bar (the status window itself
// is stored with gnSetStatusWindow of core/messages/StatusText.h).

#include <string>

#include "platform/win/WinReg.h"  // HKEY

// The system's default beep.
void gnBeep();

// read: copies the string value of the key into `text` (at most 256 bytes,
// the terminating NUL included) and answers true; false, `text` untouched,
// when the key or value is missing or the value is not a string.
// write: creates or opens the key and stores `text` as a string value;
// true when stored.
bool gnRegistryString(HKEY root, const char* key, const char* valueName, char* text, bool read);

// The version code of a Windows platform id (0 Win32s, 1 9x, 2 NT) with its
// major and minor version: 0 Win32s; 1 NT 3.x or earlier; 2 Windows 95 (and
// any other platform, and 9x majors below 4); 3 NT 4; 4 Windows 98; 5
// Windows Me; 6 Windows 2000; 7 Windows XP; 8 any later NT version.
int gnOsVersionCodeOf(int platformId, int major, int minor);
// The running system's code: a current system counts as a later NT (8).
int gnOsVersionCode();

// The program's temporary folder + "sysinfo_" + process id + "_" + n + ".txt".
std::string gnSysInfoFileName(int n);

// Moves `from` to `to`. When `to` exists: with keepExisting nothing is moved
// and the answer is false, otherwise `to` is deleted first (a failure to
// delete is left to the move). True when the file was moved.
bool gnMoveFile(const char* from, const char* to, bool keepExisting);
// The same under the name the model writers use (failIfExists = keepExisting).
bool gnMoveFileReplacing(const std::string& from, const std::string& to, bool failIfExists);

// Pane 0 sends the status window message 1324, pane 1 message 1336, with
// the style (0 clear, 1 red, 2 black) and the text; other panes, or no
// status window, do nothing.
void gnSetStatusBarText(const char* text, int style, int pane);
// Message 1324 with style 0 and no text.
void gnClearStatusBarText();
