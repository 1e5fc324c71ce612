#include "core/ui/ShellUi.h"

#include "core/diag/UvLog.h"
#include "core/files/TempFolder.h"
#include "core/shell/WindowUtilities.h"
#include "core/ui/FileDialogs.h"
#include "platform/afx/MessageBox.h"

#include <exception>
#include <string>

namespace {

// The text and the answer of each box go to the program log; a log that
// fails must not keep the box from the user.
void LogDebug(int line, const std::string& text) {
  try {
    uvo::UvLog::Instance()->Log(__FILE__, line, uvlog::debug, text);
  } catch (const std::exception&) {
  }
}

int ShowBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  LogDebug(__LINE__, caption + ": " + text);
  const int answer = MessageBox(owner, text.c_str(), caption.c_str(), style);
  LogDebug(__LINE__, "Answer: " + std::to_string(answer));
  return answer;
}

}  // namespace

void wgInstallShellUi() {
  wgSetMessageBox(ShowBox);
  GnTempFolderPrompts prompts;
  prompts.showError = [](const std::string& text, const std::string& title) {
    ShowBox(nullptr, text, title, MB_OK | MB_ICONERROR);
  };
  prompts.browseForFolder = [](const std::string& title, std::string& folder) {
    return gnBrowseForFolder(title.c_str(), folder, true);
  };
  gnSetTempFolderPrompts(std::move(prompts));
}
