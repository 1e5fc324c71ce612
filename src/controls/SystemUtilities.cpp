#include "controls/SystemUtilities.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/files/TempFolder.h"
#include "core/messages/StatusText.h"
#include "platform/win/WinUser.h"

void gnBeep() { MessageBeep(MB_OK); }

bool gnRegistryString(HKEY root, const char* key, const char* valueName, char* text, bool read) {
  if (!key || !text) return false;
  HKEY opened = nullptr;
  if (read) {
    if (RegOpenKeyEx(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD size = 0;
    LONG status = RegQueryValueEx(opened, valueName, nullptr, &type, nullptr, &size);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (status == ERROR_SUCCESS && type == REG_SZ) {
      status = RegQueryValueEx(opened, valueName, nullptr, &type,
                               reinterpret_cast<LPBYTE>(buffer.data()), &size);
    }
    RegCloseKey(opened);
    if (status != ERROR_SUCCESS || type != REG_SZ) return false;
    // At most 256 bytes, the terminating NUL included.
    const std::size_t length = std::min<std::size_t>(std::strlen(buffer.data()), 255);
    std::memcpy(text, buffer.data(), length);
    text[length] = '\0';
    return true;
  }
  if (RegCreateKeyEx(root, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  const LONG status = RegSetValueEx(opened, valueName, 0, REG_SZ, reinterpret_cast<BYTE*>(text),
                                    static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(opened);
  return status == ERROR_SUCCESS;
}

int gnOsVersionCodeOf(int platformId, int major, int minor) {
  constexpr int kWin32s = 0;
  constexpr int kWindows9x = 1;
  constexpr int kWindowsNt = 2;
  switch (platformId) {
    case kWin32s:
      return 0;
    case kWindowsNt:
      if (major <= 3) return 1;
      if (major == 4) return 3;
      if (major == 5 && minor == 0) return 6;
      if (major == 5 && minor == 1) return 7;
      return 8;
    case kWindows9x:
      if (major < 4) return 2;
      if (major == 4 && minor < 10) return 2;
      if (major == 4 && minor < 90) return 4;
      return 5;
    default:
      return 2;
  }
}

int gnOsVersionCode() { return 8; }

std::string gnSysInfoFileName(int n) {
  return gnGetTempFolder() + "sysinfo_" + std::to_string(static_cast<long>(getpid())) + "_" +
         std::to_string(n) + ".txt";
}

bool gnMoveFile(const char* from, const char* to, bool keepExisting) {
  if (!from || !to) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path source(from);
  const fs::path target(to);
  if (fs::exists(fs::symlink_status(target, error))) {
    if (keepExisting) return false;
    fs::remove(target, error);
  }
  fs::rename(source, target, error);
  if (!error) return true;
  // Another file system: copy, then remove the original.
  if (error != std::errc::cross_device_link) return false;
  error.clear();
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
  if (error) return false;
  fs::remove(source, error);
  return true;
}

bool gnMoveFileReplacing(const std::string& from, const std::string& to, bool failIfExists) {
  return gnMoveFile(from.c_str(), to.c_str(), failIfExists);
}

void gnSetStatusBarText(const char* text, int style, int pane) {
  if (pane != 0 && pane != 1) return;
  if (!gnGetStatusWindow()) return;
  if (text) {
    gnSetStatusText(text, style, pane);
    return;
  }
  SendMessage(gnGetStatusWindow(), pane == 0 ? gnStatusTextMessage : gnStatusTextSecondPaneMessage,
              static_cast<WPARAM>(style), 0);
}

void gnClearStatusBarText() { gnClearStatusText(); }
