#pragma once
// The program's file dialog for opening and saving: the chosen folder comes
// back apart from the chosen names, and becomes the current folder.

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
  // is set. A template id above 0 (an extra panel) is not supported and
  // ignored. `nameBufferLength` is the room the caller has for the names.
  CFileDialogUDAKTemplate(const char* title, bool open, bool multipleSelection, const char* filter,
                          int* filterIndex, std::string* folder, std::vector<std::string>* names,
                          int templateId, bool overwritePrompt, int nameBufferLength);

  // IDOK when the user chose; then the folder, names and filter index are
  // written back and the folder is made the current folder.
  int DoModal() override;

  int NameBufferLength() const { return nameBufferLength_; }

 private:
  int* filterIndex_;
  std::string* folder_;
  std::vector<std::string>* names_;
  int nameBufferLength_;
};

}  // namespace uvo
