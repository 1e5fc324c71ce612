#include "platform/afx/CRecentFileList.h"

#include "platform/afx/CCmdUI.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWinApp.h"

#include <algorithm>
#include <string>

namespace {

bool RecentIsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::string RecentEntryName(const CString& format, int number) {
  CString entry;
  entry.Format(format, number);
  return std::string(static_cast<const char*>(entry));
}

// "&" in a path would become a mnemonic in the menu.
std::string RecentEscapeAmpersands(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace

CString AfxAbbreviateName(const CString& path, int maxLength, BOOL atLeastName) {
  const std::string full(static_cast<const char*>(path));
  if (static_cast<int>(full.size()) <= maxLength) return path;
  std::size_t nameStart = full.size();
  while (nameStart > 0 && !RecentIsPathSeparator(full[nameStart - 1])) --nameStart;
  const std::string name = full.substr(nameStart);
  if (static_cast<int>(name.size()) + 4 > maxLength && atLeastName) return CString(name.c_str());
  // The root: a drive with its separator, "\\server\share\", or "/".
  std::size_t rootEnd = 0;
  if (full.size() >= 2 && full[1] == ':') {
    rootEnd = full.size() > 2 && RecentIsPathSeparator(full[2]) ? 3 : 2;
  } else if (full.size() >= 2 && RecentIsPathSeparator(full[0]) && RecentIsPathSeparator(full[1])) {
    int seen = 0;
    rootEnd = 2;
    while (rootEnd < full.size() && seen < 2) {
      if (RecentIsPathSeparator(full[rootEnd])) ++seen;
      ++rootEnd;
    }
  } else if (!full.empty() && RecentIsPathSeparator(full[0])) {
    rootEnd = 1;
  }
  const std::string root = full.substr(0, rootEnd);
  const char separator = nameStart > 0 ? full[nameStart - 1] : '\\';
  // Trailing components, from the file name backwards, while they fit.
  std::string tail = name;
  std::size_t cut = nameStart > 0 ? nameStart - 1 : 0;
  while (cut > rootEnd) {
    std::size_t start = cut;
    while (start > rootEnd && !RecentIsPathSeparator(full[start - 1])) --start;
    const std::string next = full.substr(start, cut - start) + separator + tail;
    if (static_cast<int>(root.size() + 3 + 1 + next.size()) > maxLength) break;
    tail = next;
    cut = start > 0 ? start - 1 : 0;
  }
  const std::string out = root + "..." + separator + tail;
  if (static_cast<int>(out.size()) > maxLength && atLeastName) return CString(name.c_str());
  return CString(out.c_str());
}

CRecentFileList::CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size,
                                 int maxDisplayLength)
    : m_nStart(start),
      m_strSectionName(section ? section : ""),
      m_strEntryFormat(entryFormat ? entryFormat : "File%d"),
      m_nSize(std::max(size, 0)),
      m_nMaxDisplayLength(maxDisplayLength),
      m_arrNames(static_cast<std::size_t>(std::max(size, 0))) {}

void CRecentFileList::Add(LPCTSTR pathName) {
  if (!pathName || !*pathName || m_nSize == 0) return;
  const CString path(pathName);
  // The place it leaves (or the last one) closes up as everything above moves down.
  int from = m_nSize - 1;
  for (int i = 0; i < m_nSize; ++i) {
    if (m_arrNames[static_cast<std::size_t>(i)].CompareNoCase(path) == 0) {
      from = i;
      break;
    }
  }
  for (int i = from; i > 0; --i) {
    m_arrNames[static_cast<std::size_t>(i)] = m_arrNames[static_cast<std::size_t>(i - 1)];
  }
  m_arrNames[0] = path;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= m_nSize) return;
  for (int i = index; i + 1 < m_nSize; ++i) {
    m_arrNames[static_cast<std::size_t>(i)] = m_arrNames[static_cast<std::size_t>(i + 1)];
  }
  m_arrNames[static_cast<std::size_t>(m_nSize - 1)].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCTSTR currentDir,
                                     int currentDirLength, BOOL atLeastName) const {
  name.Empty();
  if (index < 0 || index >= m_nSize) return FALSE;
  const CString& entry = m_arrNames[static_cast<std::size_t>(index)];
  if (entry.IsEmpty()) return FALSE;
  std::string path(static_cast<const char*>(entry));
  if (currentDir && currentDirLength > 0 && static_cast<int>(path.size()) > currentDirLength &&
      CString(path.substr(0, static_cast<std::size_t>(currentDirLength)).c_str())
              .CompareNoCase(CString(
                  std::string(currentDir, static_cast<std::size_t>(currentDirLength)).c_str())) ==
          0 &&
      RecentIsPathSeparator(path[static_cast<std::size_t>(currentDirLength)])) {
    path = path.substr(static_cast<std::size_t>(currentDirLength) + 1);
  }
  name = AfxAbbreviateName(CString(path.c_str()), m_nMaxDisplayLength, atLeastName);
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  const UINT first = ID_FILE_MRU_FILE1 + m_nStart;
  CMenu* menu = cmdUI->m_pMenu;
  if (m_strOriginal.IsEmpty() && menu)
    menu->GetMenuString(cmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
  if (m_arrNames.empty() || m_arrNames[0].IsEmpty()) {
    // Nothing to list: the placeholder shows its own text, disabled, and
    // the items of entries that went go too.
    if (menu) {
      for (int i = 1; i < m_nSize; ++i)
        menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
      cmdUI->m_nIndexMax = menu->GetMenuItemCount();
    }
    if (!m_strOriginal.IsEmpty()) cmdUI->SetText(m_strOriginal);
    cmdUI->Enable(FALSE);
    return;
  }
  if (!menu) return;
  // Out with every recent-file item, then in with the current entries.
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
  int added = 0;
  for (int i = 0; i < m_nSize; ++i) {
    CString display;
    if (!GetDisplayName(display, i, nullptr, 0, TRUE)) break;
    const int number = (i + 1) % 10;
    const std::string text = (i < 10 ? "&" : "") + std::to_string(number) + " " +
                             RecentEscapeAmpersands(std::string(static_cast<const char*>(display)));
    menu->InsertMenu(cmdUI->m_nIndex + static_cast<UINT>(added), MF_STRING | MF_BYPOSITION,
                     first + static_cast<UINT>(i), text.c_str());
    ++added;
  }
  // The pass goes on after the last item put in.
  cmdUI->m_nIndex += static_cast<UINT>(added) - 1;
  cmdUI->m_nIndexMax = menu->GetMenuItemCount();
  cmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    m_arrNames[static_cast<std::size_t>(i)] = app->GetProfileString(
        m_strSectionName, RecentEntryName(m_strEntryFormat, i + 1).c_str(), "");
  }
}

void CRecentFileList::WriteList() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int i = 0; i < m_nSize; ++i) {
    const std::string entry = RecentEntryName(m_strEntryFormat, i + 1);
    const CString& name = m_arrNames[static_cast<std::size_t>(i)];
    // Empty entries leave no trace in the profile.
    app->WriteProfileString(m_strSectionName, entry.c_str(),
                            name.IsEmpty() ? nullptr : static_cast<LPCTSTR>(name));
  }
}
