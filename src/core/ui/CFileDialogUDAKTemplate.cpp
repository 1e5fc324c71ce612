#include "core/ui/CFileDialogUDAKTemplate.h"

#include "core/files/ProgramPaths.h"
#include "platform/win/WinUser.h"

namespace uvo {

namespace {

DWORD FlagsFor(bool open, bool multipleSelection, bool overwritePrompt) {
  DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (open) {
    flags |= OFN_FILEMUSTEXIST;
    if (multipleSelection) flags |= OFN_ALLOWMULTISELECT;
  } else if (overwritePrompt) {
    flags |= OFN_OVERWRITEPROMPT;
  }
  return flags;
}

}  // namespace

CFileDialogUDAKTemplate::CFileDialogUDAKTemplate(const char* title, bool open,
                                                 bool multipleSelection, const char* filter,
                                                 int* filterIndex, std::string* folder,
                                                 std::vector<std::string>* names, int templateId,
                                                 bool overwritePrompt, int nameBufferLength)
    : kyr::afx::FileDialog(
          open, nullptr, names != nullptr && names->size() == 1 ? names->front().c_str() : nullptr,
          FlagsFor(open, multipleSelection, overwritePrompt)),
      filterIndex_(filterIndex),
      folder_(folder),
      names_(names),
      nameBufferLength_(nameBufferLength) {
  (void)templateId;
  if (title != nullptr) SetTitle(title);
  SetFilters(kyr::afx::ParseNulFilter(filter));
  SetFilterIndex((filterIndex != nullptr ? *filterIndex : 0) + 1);
  if (folder != nullptr) SetInitialFolder(*folder);
}

int CFileDialogUDAKTemplate::DoModal() {
  const int result = kyr::afx::FileDialog::DoModal();
  if (result != IDOK) return result;
  if (names_ != nullptr) *names_ = GetFileNames();
  if (folder_ != nullptr) *folder_ = GetFolderPath();
  if (filterIndex_ != nullptr) *filterIndex_ = GetFilterIndex() - 1;
  gnSetCurrentFolder(GetFolderPath());
  return result;
}

}  // namespace uvo
