#include "core/shell/WindowUtilities.h"

#include "core/Services.h"
#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/graphics/GraphicsWindowBase.h"
#include "core/shell/GraphicsServices.h"
#include "core/shell/MainFrameHandle.h"
#include "core/shell/detail/ShellState.h"
#include "platform/win/WinUser.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool>& ShuttingDown() {
  static std::atomic<bool> flag{false};
  return flag;
}

std::atomic<int>& CurrentMainMenu() {
  static std::atomic<int> number{-1};
  return number;
}

std::mutex& BoxMutex() {
  static std::mutex mutex;
  return mutex;
}

WgMessageBox& InstalledBox() {
  static WgMessageBox box;
  return box;
}

constexpr int kIdOk = 1;

void LogBoxText(const std::string& text) {
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, text);
}

}  // namespace

namespace uvo::detail {
void ResetGraphicsServices();

void ResetShellState() {
  ResetArguments();
  ShuttingDown() = false;
  CurrentMainMenu() = -1;
  ResetGraphicsServices();
}
}  // namespace uvo::detail

WgMessageBox wgSetMessageBox(WgMessageBox box) {
  std::lock_guard<std::mutex> lock(BoxMutex());
  WgMessageBox previous = std::move(InstalledBox());
  InstalledBox() = std::move(box);
  return previous;
}

int wgApplicationError(const std::string& message) {
  HWND owner = wgMainFrameHandle();
  std::string caption = "Application Error";
  if (owner) {
    char title[255] = {};
    GetWindowText(owner, title, sizeof title);
    caption = title;
    caption = caption.substr(0, caption.find('-'));
  }
  WgMessageBox box;
  {
    std::lock_guard<std::mutex> lock(BoxMutex());
    box = InstalledBox();
  }
  if (!box || uvo::IsQuiet()) {
    LogBoxText(message);
    return kIdOk;
  }
  return box(owner, message, caption, MB_OK | MB_ICONEXCLAMATION);
}

LRESULT wgAddRecentFile(const std::string& path) {
  HWND frame = wgMainFrameHandle();
  SendMessage(frame, wgRebuildRecentFilesMessage, 0, 0);
  return SendMessage(frame, wgAddRecentFileMessage, reinterpret_cast<WPARAM>(path.c_str()), 0);
}

void wgMainFrameTitle(const char* newTitle, char* buffer, int size) {
  HWND frame = wgMainFrameHandle();
  if (buffer && size > 0) {
    buffer[0] = '\0';
    GetWindowText(frame, buffer, size);
  }
  if (newTitle) SetWindowText(frame, newTitle);
}

int wgSetMainMenu(int number, bool force) {
  if (!force && number == CurrentMainMenu()) return 0;
  if (SendMessage(wgMainFrameHandle(), wgSetMainMenuMessage, static_cast<WPARAM>(number), 0) != 0)
    return 1;
  CurrentMainMenu() = number;
  return 0;
}

LRESULT wgSetDynamicToolbar(int number) {
  return SendMessage(wgMainFrameHandle(), wgSetDynamicToolbarMessage, static_cast<WPARAM>(number),
                     0);
}

int guSetGraphicsWindowTitle(const std::string& title) {
  if (uvo::GraphicsWindowBase* window = guMainGraphicsWindow()) {
    if (HWND handle = window->GetWindowHandle()) SetWindowText(handle, title.c_str());
  }
  return 0;
}

void wgHideMainFrameForExit() {
  ShuttingDown() = true;
  if (HWND frame = wgMainFrameHandle()) ShowWindow(frame, SW_HIDE);
}

void wgMainFrameClosing() {
  ShuttingDown() = true;
  uvo::core::ShellGraphicsSteps& steps = *uvo::core::CoreServices().shellSteps;
  steps.ReleasePalette();
  steps.FreeSavedFonts();
}

bool guIsShuttingDown() { return ShuttingDown(); }

bool guEscapePressed() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }
