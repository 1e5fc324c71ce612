#include "core/settings/ProfileAccess.h"

#include "core/program/ProductVersion.h"
#include "platform/win/WinReg.h"

#include <utility>
#include <vector>

namespace settings {

namespace {

// Closes an opened registry key with the scope.
class KeyHolder {
 public:
  KeyHolder() = default;
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::string SectionKey(const std::string& section) { return ProfileRegistryKey() + "\\" + section; }

std::string RegistryGetString(const std::string& section, const std::string& key,
                              const std::string& fallback) {
  KeyHolder handle;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, handle.Out()) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(handle.Get(), key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return fallback;
  }
  std::vector<BYTE> data(size + 1, 0);
  if (RegQueryValueEx(handle.Get(), key.c_str(), nullptr, &type, data.data(), &size) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  // The stored text ends at its first NUL.
  return std::string(reinterpret_cast<const char*>(data.data()));
}

bool RegistryWriteString(const std::string& section, const std::string& key,
                         const std::string& value) {
  KeyHolder handle;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr,
                     REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, handle.Out(),
                     nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueEx(handle.Get(), key.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

ProfileAccess Defaults() { return ProfileAccess{RegistryGetString, RegistryWriteString}; }

ProfileAccess& Slot() {
  static ProfileAccess slot = Defaults();
  return slot;
}

}  // namespace

std::string ProfileRegistryKey() {
  const uvo::ProductVersion version(uvo::ProductVersion::kProductNumber);
  return "Software\\UDAK\\KYR\\KYR " + version.ToStringMajorMinor(true);
}

const ProfileAccess& Profile() { return Slot(); }

ProfileAccess InstallProfileAccess(ProfileAccess access) {
  const ProfileAccess defaults = Defaults();
  if (!access.getString) access.getString = defaults.getString;
  if (!access.writeString) access.writeString = defaults.writeString;
  return std::exchange(Slot(), std::move(access));
}

}  // namespace settings
