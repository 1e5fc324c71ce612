#pragma once
// Asking the user for a folder or for files to open or save. Filters are
// pairs of description and patterns separated by "|" and ended by "||"
// ("Mesh Files (*.2dm)|*.2dm|All Files (*.*)|*.*||"); filter indices count
// the entries from 0. Folders come back with a trailing "/".
//
// The character-buffer forms write at most what fits the caller's buffers:
// folder buffers, and name buffers of dialogs that return one name, are
// taken to hold gnFileDialogPathLength bytes; a choice that does not fit is
// refused with a message, the buffers staying as they were.

#include <cstddef>
#include <string>

#include "platform/win/WinDef.h"  // DWORD, HWND

// The room for the names of a multiple-selection open dialog unless the
// caller gives another.
inline constexpr int gnFileDialogBufferLength = 10000;
// The room assumed for a folder or a single file name, terminator included.
inline constexpr std::size_t gnFileDialogPathLength = 256;

// The folder browser, starting at `folder` when it is not empty. On a choice
// `folder` becomes the chosen folder with a trailing "/", which is made the
// current folder when `setCurrent` is set, and the answer is true; on cancel
// the answer is false and `folder` stays.
bool gnBrowseForFolder(const char* title, std::string& folder, bool setCurrent,
                       HWND owner = nullptr);

// The folder browser without a start folder, writing the chosen folder with
// a trailing "/" into `folder`.
bool gnBrowseForFolderPlain(const char* title, char* folder, bool setCurrent, HWND owner = nullptr);

// Open dialog starting in `folder` (the current folder when empty) with the
// name in `name` pre-filled. On OK `folder` gets the chosen folder and `name`
// the chosen name; with multiple selection every chosen name in double
// quotes, one after the other ("\"a.txt\"\"b.txt\""), also for one name.
// `extension` and `flags` are not used. Answers true when the user chose.
bool gnOpenFileDialog(const char* title, char* folder, char* name, const char* filter,
                      char* extension = nullptr, int* filterIndex = nullptr, DWORD flags = 0,
                      bool multipleSelection = false,
                      int nameBufferLength = gnFileDialogBufferLength);

// Save dialog as the open dialog, one name; asks before an existing file is
// replaced when `overwritePrompt` is set.
bool gnSaveFileDialog(const char* title, char* folder, char* name, const char* filter,
                      char* extension = nullptr, int* filterIndex = nullptr, DWORD flags = 0,
                      bool overwritePrompt = true);
bool gnSaveFileDialog(const char* title, std::string& folder, std::string& name, const char* filter,
                      std::string& extension, int* filterIndex, DWORD flags = 0,
                      bool overwritePrompt = true);

// The filter in the form the dialog takes: every "|" a NUL, same length.
std::string gnFileDialogFilter(const char* filter);
