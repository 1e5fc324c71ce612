#pragma once
// The recent-file list of a File menu: most recent first, at most `size`
// paths, kept in the profile as "<section>\<entry 1..size>" and shown in the
// menu in place of the item with command ID_FILE_MRU_FILE1 + start as
// "&1 path" ... (long paths shortened to the display length).

#include "platform/afx/CString.h"
#include "platform/win/WinUser.h"

#include <vector>

class CCmdUI;

// Display length of a recent-file entry in the menu.
constexpr int AFX_ABBREV_FILENAME_LEN = 30;

class CRecentFileList {
 public:
  CRecentFileList(UINT start, LPCTSTR section, LPCTSTR entryFormat, int size,
                  int maxDisplayLength = AFX_ABBREV_FILENAME_LEN);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  // The entry at an index ("" when empty).
  CString& operator[](int index) { return m_arrNames[static_cast<std::size_t>(index)]; }
  const CString& operator[](int index) const { return m_arrNames[static_cast<std::size_t>(index)]; }

  // Puts a path first; the same path (letter case aside) further down goes,
  // and the last entry falls off a full list.
  virtual void Add(LPCTSTR pathName);
  // Removes an entry; the ones below move up.
  virtual void Remove(int index);
  // The menu text of an entry: without the current directory when it is in
  // it, shortened to the display length; false for an empty entry.
  BOOL GetDisplayName(CString& name, int index, LPCTSTR currentDir, int currentDirLength,
                      BOOL atLeastName = TRUE) const;
  // Called with the update request of ID_FILE_MRU_FILE1 + start in an open
  // menu: replaces the recent-file items there with the current entries (or
  // shows the original text, disabled, when the list is empty).
  virtual void UpdateMenu(CCmdUI* cmdUI);
  virtual void ReadList();
  virtual void WriteList();

  UINT m_nStart;
  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nSize;
  int m_nMaxDisplayLength;
  CString m_strOriginal;  // the menu text of the placeholder item
  std::vector<CString> m_arrNames;
};

// Shortens a path to at most `maxLength` characters: root, "...", and as many
// trailing folders and the file name as fit; the file name alone when even
// that is too long and `atLeastName` is set.
CString AfxAbbreviateName(const CString& path, int maxLength, BOOL atLeastName);
