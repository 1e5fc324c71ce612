#pragma once
// File open and save dialogs and the folder browser, as the common dialogs
// of the platform behave, on the toolkit's own (non-native) file dialog so
// that the modal driver can answer them.
//
// Paths in and out use "/" (a "\" given in is accepted); folders come back
// with a trailing "/". Texts are Windows-1252. The process's current folder
// is not changed; callers that want it do so themselves.
//
// Under the modal driver: the file-name box is control 1152 (also 1148), the
// file-type list 1136, the folder box of the folder browser 1152 as well,
// OK (Open/Save) IDOK, Cancel IDCANCEL.

#include <memory>
#include <string>
#include <vector>

#include "platform/win/WinDef.h"  // DWORD, UINT

class QWidget;

// Flags of the file dialogs, Win32 OFN_ numbers.
inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_SHAREAWARE = 0x00004000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_ENABLESIZING = 0x00800000;
inline constexpr DWORD OFN_DONTADDTORECENT = 0x02000000;
inline constexpr DWORD OFN_FORCESHOWHIDDEN = 0x10000000;

namespace kyr::afx {

inline constexpr int kFileNameBoxId = 1152;
inline constexpr int kFileNameComboId = 1148;
inline constexpr int kFileTypeListId = 1136;

struct FileFilter {
  std::string description;  // "Mesh Files"
  std::string patterns;     // "*.2dm;*.3dm"
};

// "Text|*.txt|All|*.*||" (the class library's form) as a list.
std::vector<FileFilter> ParseBarFilter(const char* filter);
// "Text\0*.txt\0All\0*.*\0\0" (the common dialog's form) as a list.
std::vector<FileFilter> ParseNulFilter(const char* filter);

// A file open or save dialog.
class FileDialog {
 public:
  // `filter` in the "|" form; `fileName` is the initial name (may hold a
  // folder); `defaultExt` without "." is appended to a typed name that has
  // no extension.
  explicit FileDialog(bool open, const char* defaultExt = nullptr, const char* fileName = nullptr,
                      DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      const char* filter = nullptr, QWidget* owner = nullptr);
  virtual ~FileDialog();
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // Settings, before DoModal.
  void SetTitle(const std::string& title) { title_ = title; }  // empty: "Open" / "Save As"
  void SetInitialFolder(const std::string& folder);            // empty: the current folder
  void SetFilters(std::vector<FileFilter> filters) { filters_ = std::move(filters); }
  const std::vector<FileFilter>& Filters() const { return filters_; }
  void SetFilterIndex(int oneBased) { filterIndex_ = oneBased; }
  // The filter shown (1-based); after OK the one chosen. Kept up to date
  // while the dialog is up.
  int GetFilterIndex() const { return filterIndex_; }
  DWORD Flags() const { return flags_; }
  void SetFlags(DWORD flags) { flags_ = flags; }
  bool IsOpenDialog() const { return open_; }

  // The extension appended to typed names without one; may change while
  // the dialog is up (an empty text: none).
  void SetDefExt(const char* ext);
  const std::string& GetDefExt() const { return defaultExt_; }

  // IDOK when the user chose, IDCANCEL otherwise.
  virtual int DoModal();

  // Results after IDOK.
  std::string GetPathName() const;   // the first chosen file with its folder
  std::string GetFileName() const;   // its name
  std::string GetFileExt() const;    // its extension without "."
  std::string GetFileTitle() const;  // its name without extension
  std::string GetFolderPath() const { return folder_; }
  const std::vector<std::string>& GetFileNames() const { return names_; }

  // While the dialog is up (from the hooks or a driver script): the text of
  // the file-name box (1152, 1148) or the file-type list (1136).
  std::string GetControlText(int id) const;
  bool SetControlText(int id, const std::string& text);
  QWidget* Window() const;

 protected:
  // Hooks called while the dialog is up: once it is shown, after a change of
  // the file type, after a change of the typed name.
  virtual void OnInitDone() {}
  virtual void OnTypeChange() {}
  virtual void OnFileNameChange() {}

 private:
  class Impl;
  friend class Impl;
  int RunOnThisThread();

  bool open_;
  DWORD flags_;
  QWidget* owner_;
  std::string title_;
  std::string initialFolder_;
  std::string initialName_;
  std::string defaultExt_;
  std::vector<FileFilter> filters_;
  int filterIndex_ = 1;
  std::string folder_;
  std::vector<std::string> names_;
  Impl* impl_ = nullptr;  // the dialog while it is up
};

// The folder browser, captioned "Browse For Folder" with `title` above the
// folders: `folder` in is selected when the browser opens (none when empty);
// on OK it becomes the chosen folder with a trailing "/" and the answer is
// true; on cancel it stays unchanged.
bool BrowseForFolder(QWidget* owner, const std::string& title, std::string& folder);

}  // namespace kyr::afx
