#include "core/ui/FileDialogs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/files/ProgramPaths.h"
#include "core/messages/MessageBoxes.h"
#include "core/ui/CFileDialogUDAKTemplate.h"
#include "platform/afx/FileDialog.h"
#include "platform/win/WinUser.h"

namespace {

constexpr const char* kTooLong = "The chosen folder or file name is too long.";
constexpr const char* kTooManyNames = "The chosen file names do not fit. Choose fewer files.";

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Copies `text` with its terminator when it fits `size` bytes.
bool CopyInto(char* buffer, std::size_t size, const std::string& text) {
  if (buffer == nullptr || text.size() >= size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

struct Choice {
  std::string folder;
  std::string names;
};

// The procedure shared by the open and save dialogs.
bool RunFileDialog(const char* title, const std::string& startFolder, const std::string& startName,
                   const char* filter, int* filterIndex, bool open, bool multipleSelection,
                   bool overwritePrompt, int nameBufferLength, Choice& choice) {
  const std::string nulFilter = gnFileDialogFilter(filter);
  std::string folder = startFolder;
  std::vector<std::string> names;
  if (!startName.empty()) names.push_back(startName);
  int index = filterIndex != nullptr ? *filterIndex : 0;
  uvo::CFileDialogUDAKTemplate dialog(title, open, open && multipleSelection, nulFilter.c_str(),
                                      &index, &folder, &names, 0, !open && overwritePrompt,
                                      open ? nameBufferLength : gnFileDialogBufferLength);
  if (dialog.DoModal() != IDOK) return false;
  if (filterIndex != nullptr) *filterIndex = index;
  choice.folder = folder;
  choice.names.clear();
  const bool quoted = open && multipleSelection;
  for (const std::string& n : names) choice.names += quoted ? "\"" + n + "\"" : n;
  return true;
}

}  // namespace

std::string gnFileDialogFilter(const char* filter) {
  std::string converted = Text(filter);
  for (char& c : converted) {
    if (c == '|') c = '\0';
  }
  return converted;
}

bool gnBrowseForFolder(const char* title, std::string& folder, bool setCurrent, HWND owner) {
  (void)owner;  // the browser is modal to the whole program
  std::string chosen = folder;
  if (!kyr::afx::BrowseForFolder(nullptr, Text(title), chosen)) return false;
  if (chosen.empty() || chosen.back() != '/') chosen += '/';
  folder = chosen;
  if (setCurrent) gnSetCurrentFolder(folder);
  return true;
}

bool gnBrowseForFolderPlain(const char* title, char* folder, bool setCurrent, HWND owner) {
  (void)owner;
  if (folder == nullptr) return false;
  std::string chosen;
  if (!kyr::afx::BrowseForFolder(nullptr, Text(title), chosen)) return false;
  if (chosen.empty() || chosen.back() != '/') chosen += '/';
  if (!CopyInto(folder, gnFileDialogPathLength, chosen)) {
    gnShowMessage(2, kTooLong);
    return false;
  }
  if (setCurrent) gnSetCurrentFolder(chosen);
  return true;
}

bool gnOpenFileDialog(const char* title, char* folder, char* name, const char* filter,
                      char* extension, int* filterIndex, DWORD flags, bool multipleSelection,
                      int nameBufferLength) {
  (void)extension;
  (void)flags;
  if (folder == nullptr || name == nullptr) return false;
  int index = filterIndex != nullptr ? *filterIndex : 0;
  Choice choice;
  if (!RunFileDialog(title, folder, name, filter, &index, true, multipleSelection, false,
                     nameBufferLength, choice)) {
    return false;
  }
  const std::size_t nameRoom =
      multipleSelection && nameBufferLength > 0
          ? static_cast<std::size_t>(nameBufferLength)
          : std::min<std::size_t>(gnFileDialogPathLength,
                                  static_cast<std::size_t>(std::max(nameBufferLength, 0)));
  if (choice.folder.size() >= gnFileDialogPathLength || choice.names.size() >= nameRoom) {
    gnShowMessage(2, multipleSelection && choice.folder.size() < gnFileDialogPathLength
                         ? kTooManyNames
                         : kTooLong);
    return false;
  }
  CopyInto(folder, gnFileDialogPathLength, choice.folder);
  CopyInto(name, nameRoom, choice.names);
  if (filterIndex != nullptr) *filterIndex = index;
  return true;
}

bool gnSaveFileDialog(const char* title, char* folder, char* name, const char* filter,
                      char* extension, int* filterIndex, DWORD flags, bool overwritePrompt) {
  (void)extension;
  (void)flags;
  if (folder == nullptr || name == nullptr) return false;
  int index = filterIndex != nullptr ? *filterIndex : 0;
  Choice choice;
  if (!RunFileDialog(title, folder, name, filter, &index, false, false, overwritePrompt,
                     gnFileDialogBufferLength, choice)) {
    return false;
  }
  if (choice.folder.size() >= gnFileDialogPathLength ||
      choice.names.size() >= gnFileDialogPathLength) {
    gnShowMessage(2, kTooLong);
    return false;
  }
  CopyInto(folder, gnFileDialogPathLength, choice.folder);
  CopyInto(name, gnFileDialogPathLength, choice.names);
  if (filterIndex != nullptr) *filterIndex = index;
  return true;
}

bool gnSaveFileDialog(const char* title, std::string& folder, std::string& name, const char* filter,
                      std::string& extension, int* filterIndex, DWORD flags, bool overwritePrompt) {
  (void)extension;
  (void)flags;
  Choice choice;
  if (!RunFileDialog(title, folder, name, filter, filterIndex, false, false, overwritePrompt,
                     gnFileDialogBufferLength, choice)) {
    return false;
  }
  folder = choice.folder;
  name = choice.names;
  return true;
}
