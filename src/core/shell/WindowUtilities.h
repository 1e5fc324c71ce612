#pragma once
// Free functions through which the rest of the program reaches the main
// frame and the main graphics window without holding them: recent files,
// main menu, tool bar and title messages, the application error box, the
// shut-down flag and the Escape key.

#include "platform/win/WinDef.h"  // HWND, UINT, LRESULT

#include <functional>
#include <string>

// Main frame messages; all are sent, so they complete before the call returns.
inline constexpr UINT wgAddRecentFileMessage = 0x0400 + 60;       // 1084, wParam: path text
inline constexpr UINT wgRebuildRecentFilesMessage = 0x0400 + 61;  // 1085
inline constexpr UINT wgSetMainMenuMessage = 0x0400 + 106;        // 1130, wParam: menu number
inline constexpr UINT wgSetDynamicToolbarMessage = 0x0400 + 107;  // 1131, wParam: tool bar

// A warning box (OK button, warning icon) with the text. With a main frame it
// is owned by the frame and its caption is the frame's title up to its first
// "-" (of the title's first 254 characters); without one it has no owner and
// the caption "Application Error". Returns the box's answer. In quiet mode
// nothing is shown: the text goes to the program log and the answer is OK.
int wgApplicationError(const std::string& message);

// The box wgApplicationError shows: (owner, text, caption, style) -> the
// button id. The user-interface layer installs the native message box;
// until then the text is written to the program log as a warning and the
// answer is OK (1). An empty function restores that default; the one
// installed before is returned.
using WgMessageBox =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT style)>;
WgMessageBox wgSetMessageBox(WgMessageBox box);

// Sends 1085 (rebuild the recent-file entries) and then 1084 with the path;
// returns the answer to the second.
LRESULT wgAddRecentFile(const std::string& path);

// Copies the main frame's title into the buffer when one is given (at most
// size - 1 characters), then sets the new title when one is given.
void wgMainFrameTitle(const char* newTitle, char* buffer, int size);

// Makes the menu resource "MAINMENU" + number the main menu. Without `force`
// a number equal to the current one returns 0 at once. A nonzero answer of
// the main frame returns 1 and keeps the current number; 0 makes the number
// current and returns 0.
int wgSetMainMenu(int number, bool force);

// Sends 1131 with the tool bar number and returns the answer.
LRESULT wgSetDynamicToolbar(int number);

// Sets the main graphics window's title when the window exists; returns 0.
int guSetGraphicsWindowTitle(const std::string& title);

// Sets the shut-down flag and hides the main frame.
void wgHideMainFrameForExit();
// Sets the shut-down flag, releases the graphics palette and frees the font
// descriptions saved by the colour text buttons (through the hooks of
// GraphicsServices.h).
void wgMainFrameClosing();
// The shut-down flag: false until one of the two above runs, then true.
bool guIsShuttingDown();

// True while the Escape key is held down at the moment of the call.
bool guEscapePressed();
