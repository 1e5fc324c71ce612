#include "core/process/FileBrowser.h"

#include "core/base/PlatformPaths.h"
#include "core/files/PathHelpers.h"
#include "core/process/ProcessLauncher.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "platform/win/WinUser.h"

#include <utility>

namespace {

class FunctionSender final : public uvo::core::WindowMessageSender {
 public:
  explicit FunctionSender(GnWindowMessageSender sender) : value(std::move(sender)) {}
  std::intptr_t Send(void* window, unsigned int message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
    return value(window, message, wParam, lParam);
  }
  GnWindowMessageSender value;
};

// The native window layer's SendMessage; a window it does not know answers 0.
class NativeSender final : public uvo::core::WindowMessageSender {
 public:
  std::intptr_t Send(void* window, unsigned int message, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
    return static_cast<std::intptr_t>(SendMessage(static_cast<HWND>(window), message,
                                                  static_cast<WPARAM>(wParam),
                                                  static_cast<LPARAM>(lParam)));
  }
};

}  // namespace

namespace uvo::core {
WindowMessageSender* NativeWindowMessageSender() {
  static NativeSender service;
  return &service;
}
}  // namespace uvo::core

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
  return gnLaunchRequest(request);
}

GnWindowMessageSender gnSetWindowMessageSender(GnWindowMessageSender sender) {
  const bool empty = !sender;
  return uvo::core::detail::ExchangeValue<FunctionSender>(&uvo::core::Services::windowMessages,
                                                          std::move(sender), empty);
}

int gnBrowseForFolderCallback(void* window, unsigned int event, std::intptr_t parameter,
                              std::intptr_t callerData) {
  if (event != gnBrowseEventInitialized || callerData == 0) return 0;
  uvo::core::CoreServices().windowMessages->Send(window, gnBrowseMessageSetSelection, 1,
                                                 callerData);
  return 0;
}
