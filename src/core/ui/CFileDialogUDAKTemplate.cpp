#include "core/ui/CFileDialogUDAKTemplate.h"

#include <algorithm>

#include "core/files/ProgramPaths.h"
#include "platform/win/WinUser.h"

namespace uvo {

namespace {

CFileDialogUDAKTemplate* g_current = nullptr;

DWORD FlagsFor(bool open, bool multipleSelection, bool overwritePrompt) {
  DWORD flags = OFN_HIDEREADONLY | OFN_SHAREAWARE | OFN_EXPLORER | OFN_ENABLESIZING;
  if (open) {
    flags |= OFN_FILEMUSTEXIST;
  } else if (overwritePrompt) {
    flags |= OFN_OVERWRITEPROMPT;
  }
  if (multipleSelection) flags |= OFN_ALLOWMULTISELECT;
  return flags;
}

const char* InitialName(const std::vector<std::string>* names) {
  return names != nullptr && names->size() == 1 ? names->front().c_str() : nullptr;
}

// The entry a filter list shows: by its description alone, else by the
// description followed by its patterns in parentheses; -1 when none.
int FilterShown(const std::vector<kyr::afx::FileFilter>& filters, const std::string& shown) {
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (shown == filters[i].description) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < filters.size(); ++i) {
    if (shown.rfind(filters[i].description + " (", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

CFileDialogUDAKTemplate::CFileDialogUDAKTemplate(const char* title, bool open,
                                                 bool multipleSelection, const char* filter,
                                                 int* filterIndex, std::string* folder,
                                                 std::vector<std::string>* names, int templateId,
                                                 bool overwritePrompt, int nameBufferLength)
    : kyr::afx::FileDialog(open, nullptr, InitialName(names),
                           FlagsFor(open, multipleSelection, overwritePrompt)),
      m_filterIndexOut(filterIndex),
      m_folderOut(folder),
      m_filesOut(names),
      m_nameBufferLength(nameBufferLength) {
  (void)templateId;  // no extra panel below the toolkit's file dialog
  if (title != nullptr) SetTitle(title);
  SetFilters(kyr::afx::ParseNulFilter(filter));
  SetFilterIndex((filterIndex != nullptr ? *filterIndex : 0) + 1);
  std::string start = folder != nullptr ? *folder : std::string();
  if (start.empty()) gnGetCurrentFolder(start);
  SetInitialFolder(start);
  UpdateCurrentFilter(false);
}

CFileDialogUDAKTemplate::~CFileDialogUDAKTemplate() = default;

CFileDialogUDAKTemplate* CFileDialogUDAKTemplate::Current() { return g_current; }

std::string CFileDialogUDAKTemplate::ExtensionOfPattern(const std::string& pattern) {
  if (pattern == "*.*") return {};
  const std::size_t dot = pattern.find('.');
  if (dot == std::string::npos) return {};
  const std::size_t end = pattern.find(';', dot);
  return pattern.substr(dot + 1, end == std::string::npos ? std::string::npos : end - dot - 1);
}

std::string CFileDialogUDAKTemplate::NameWithExtension(const std::string& typed,
                                                       const std::string& extension,
                                                       const std::string& pattern) {
  std::string name = typed;
  name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\'' || c == '"'; }),
             name.end());
  // The extension counts only after a "."; "mesh2dm" still gets ".2dm".
  if (name.empty() || extension.empty() || pattern == "*.*" || EndsWith(name, "." + extension)) {
    return name;
  }
  return name + "." + extension;
}

void CFileDialogUDAKTemplate::UpdateCurrentFilter(bool dialogUp) {
  const int index = GetFilterIndex();
  if (IsOpenDialog() && m_filterIndexOut != nullptr) *m_filterIndexOut = index - 1;
  const auto& filters = Filters();
  m_filterPattern.clear();
  if (index >= 1 && index <= static_cast<int>(filters.size())) {
    m_filterPattern = filters[static_cast<std::size_t>(index - 1)].patterns;
  }
  m_defaultExt = ExtensionOfPattern(m_filterPattern);
  if (IsOpenDialog()) return;
  if (m_defaultExt.find('*') != std::string::npos) m_defaultExt.clear();
  if (dialogUp) {
    SetDefExt(m_defaultExt.empty() ? nullptr : m_defaultExt.c_str());
    if (m_filterIndexOut != nullptr) *m_filterIndexOut = index - 1;
  }
}

void CFileDialogUDAKTemplate::AppendExtensionToTypedName() {
  if (IsOpenDialog()) return;
  // The toolkit swaps the extension of a typed name when the filter
  // changes; the name the user typed is the one that counts.
  std::string name = m_typedName;
  if (!m_defaultExt.empty()) name = NameWithExtension(m_typedName, m_defaultExt, m_filterPattern);
  m_listSeen = GetControlText(kyr::afx::kFileTypeListId);
  if (name != GetControlText(kyr::afx::kFileNameBoxId)) {
    SetControlText(kyr::afx::kFileNameBoxId, name);
  }
  m_typedName = name;
}

void CFileDialogUDAKTemplate::OnInitDone() {
  m_typedName = GetControlText(kyr::afx::kFileNameBoxId);
  m_listSeen = GetControlText(kyr::afx::kFileTypeListId);
  UpdateCurrentFilter(true);
  AppendExtensionToTypedName();
}

void CFileDialogUDAKTemplate::OnTypeChange() {
  // The list shows the chosen entry by its description; the index the
  // toolkit reports can lag behind it.
  const int shown = FilterShown(Filters(), GetControlText(kyr::afx::kFileTypeListId));
  if (shown >= 0) SetFilterIndex(shown + 1);
  UpdateCurrentFilter(true);
  AppendExtensionToTypedName();
}

void CFileDialogUDAKTemplate::OnFileNameChange() {
  // A change made while the filter list changes is the toolkit's, not the
  // user's.
  if (GetControlText(kyr::afx::kFileTypeListId) != m_listSeen) return;
  m_typedName = GetControlText(kyr::afx::kFileNameBoxId);
  if (CFileDialogUDAKTemplate* current = Current()) current->OnFileNameEdit();
}

int CFileDialogUDAKTemplate::DoModal() {
  // Nested dialogs each become the current one while they run.
  m_previous = g_current;
  g_current = this;
  int result = IDCANCEL;
  try {
    result = kyr::afx::FileDialog::DoModal();
  } catch (...) {
    g_current = m_previous;
    throw;
  }
  g_current = m_previous;
  if (result != IDOK) return result;

  const std::string folder = GetFolderPath();
  const std::vector<std::string>& names = GetFileNames();
  // The room the common dialog's buffer needs: the folder and each name
  // ended by a NUL, the list by another.
  std::size_t needed = 1;
  if (names.size() > 1) {
    needed += folder.size() + 1;
    for (const std::string& n : names) needed += n.size() + 1;
  } else {
    needed += GetPathName().size();
  }
  if (m_nameBufferLength > 0 && needed > static_cast<std::size_t>(m_nameBufferLength)) {
    return IDCANCEL;
  }
  if (m_filesOut != nullptr) *m_filesOut = names;
  if (m_folderOut != nullptr) *m_folderOut = folder;
  if (m_filterIndexOut != nullptr) *m_filterIndexOut = GetFilterIndex() - 1;
  gnSetCurrentFolder(folder);
  return result;
}

}  // namespace uvo
