#pragma once
// Showing a file or folder in the desktop's file browser, and the start-folder
// callback of the folder selection dialog.

#include <cstdint>
#include <functional>
#include <string>

// Opens the system's file browser ("xdg-open") on the folder of the path: for
// a path with a file name, the folder that holds the file; for a path ending
// in a separator, that folder; for a path without a folder, the current
// folder. Returns the started process's id, 0 when it could not be started.
long gnShowInFileBrowser(const std::string& path);

// The folder browser's initialisation event (BFFM_INITIALIZED) and its
// select-folder message (BFFM_SETSELECTIONA).
inline constexpr unsigned int gnBrowseEventInitialized = 1;
inline constexpr unsigned int gnBrowseMessageSetSelection = 1126;

// Sends a message to a window. The native window layer's SendMessage unless
// another sender is installed.
using GnWindowMessageSender = std::function<std::intptr_t(
    void* window, unsigned int message, std::uintptr_t wParam, std::intptr_t lParam)>;

// Installs the sender used by gnBrowseForFolderCallback (an empty one puts
// the native layer's back) and returns the one installed before.
GnWindowMessageSender gnSetWindowMessageSender(GnWindowMessageSender sender);

// The folder browser's callback: on the initialisation event with caller
// data (the address of a folder path text) sends the browser the
// select-folder message with
// wParam 1 and lParam the caller data, so that it opens on that folder.
// Returns 0 for every event.
int gnBrowseForFolderCallback(void* window, unsigned int event, std::intptr_t parameter,
                              std::intptr_t callerData);
