#pragma once
// The program's file dialog for opening and saving. It keeps the default
// extension in step with the chosen filter, in save dialogs appends that
// extension to the typed name as soon as the filter changes, returns the
// chosen folder apart from the chosen names, and makes the chosen folder the
// process's current folder.

#include <string>
#include <vector>

#include "platform/afx/FileDialog.h"  // base class

namespace uvo {

class CFileDialogUDAKTemplate : public kyr::afx::FileDialog {
 public:
  // `filter`: "Text\0*.txt\0All\0*.*\0\0", may be null. `filterIndex` (may
  // be null) counts the entries from 0; the dialog shows that entry and
  // gets the chosen one back. `folder` (may be null): the start folder, the
  // current folder when empty; gets the chosen folder with a trailing "/".
  // `names` (may be null): one name pre-fills the name box; gets the chosen
  // names without folder. Opening requires that the chosen files exist;
  // saving asks before an existing file is replaced when `overwritePrompt`
  // is set. A template id above 0 (an extra panel below the standard
  // controls) is not supported and ignored. `nameBufferLength` is the room
  // the caller has for the chosen folder and names (each ended by a NUL,
  // the list by a second); a choice that does not fit fails like a cancel.
  CFileDialogUDAKTemplate(const char* title, bool open, bool multipleSelection, const char* filter,
                          int* filterIndex, std::string* folder, std::vector<std::string>* names,
                          int templateId, bool overwritePrompt, int nameBufferLength);
  ~CFileDialogUDAKTemplate() override;

  // IDOK when the user chose; then the folder, names and filter index are
  // written back and the folder is made the current folder. On cancel
  // nothing of the caller's changes.
  int DoModal() override;

  int NameBufferLength() const { return m_nameBufferLength; }
  // The extension of the current filter without "." ("" for none or *.*),
  // and the filter's pattern ("*.2dm;*.3dm").
  const std::string& DefaultExtension() const { return m_defaultExt; }
  const std::string& FilterPattern() const { return m_filterPattern; }

  // The file dialog running now (the innermost one), null when none.
  static CFileDialogUDAKTemplate* Current();

  // The pure rules, for the hooks and for tests:
  // the extension of a filter pattern: after its first "." up to the first
  // ";"; "" for "*.*".
  static std::string ExtensionOfPattern(const std::string& pattern);
  // The typed name (quotes removed) with "." + `extension` appended unless
  // it is empty, the pattern is "*.*" or it already ends so (case matters).
  static std::string NameWithExtension(const std::string& typed, const std::string& extension,
                                       const std::string& pattern);

 protected:
  void OnInitDone() override;
  void OnTypeChange() override;
  void OnFileNameChange() override;
  // Called when the text of the file-name box changes; does nothing here.
  virtual void OnFileNameEdit() {}

 private:
  // Takes the extension and pattern from the filter shown now.
  void UpdateCurrentFilter(bool dialogUp);
  void AppendExtensionToTypedName();

  int* m_filterIndexOut;
  std::string* m_folderOut;
  std::vector<std::string>* m_filesOut;
  std::string m_defaultExt;
  std::string m_filterPattern;
  int m_nameBufferLength;
  CFileDialogUDAKTemplate* m_previous = nullptr;
  // The name as the user last typed it, and the filter list's text then.
  std::string m_typedName;
  std::string m_listSeen;
};

}  // namespace uvo
