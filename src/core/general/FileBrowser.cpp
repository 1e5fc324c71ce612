#include "core/general/FileBrowser.h"

#include "core/base/PlatformPaths.h"
#include "core/general/PathHelpers.h"
#include "core/general/ProcessLauncher.h"

#include <mutex>

namespace {

std::mutex& SenderMutex() {
  static std::mutex mutex;
  return mutex;
}

GnWindowMessageSender& InstalledSender() {
  static GnWindowMessageSender sender;
  return sender;
}

}  // namespace

long gnShowInFileBrowser(const std::string& path) {
  const std::string mapped = uvo::paths::MapWindowsPath(path);
  // The desktop's opener shows a folder, it cannot select a file in it, so a
  // file is shown by opening the folder that holds it.
  std::string folder = gnGetFolder(mapped, 0);
  if (folder.empty()) folder = "./";
  // A folder named like an option must not be taken for one.
  if (folder[0] == '-') folder.insert(0, "./");
  GnLaunchRequest request;
  request.program = "xdg-open";
  request.arguments.push_back(folder);
  return gnLaunchProcess(request);
}

GnWindowMessageSender gnSetWindowMessageSender(GnWindowMessageSender sender) {
  std::lock_guard<std::mutex> lock(SenderMutex());
  GnWindowMessageSender previous = std::move(InstalledSender());
  InstalledSender() = std::move(sender);
  return previous;
}

int gnBrowseForFolderCallback(void* window, unsigned int event, std::intptr_t parameter,
                              std::intptr_t callerData) {
  if (event != gnBrowseEventInitialized || callerData == 0) return 0;
  GnWindowMessageSender sender;
  {
    std::lock_guard<std::mutex> lock(SenderMutex());
    sender = InstalledSender();
  }
  if (sender) sender(window, gnBrowseMessageSetSelection, 1, callerData);
  return 0;
}
