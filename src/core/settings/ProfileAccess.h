#pragma once
// The application's profile (its registry values, one key per section) as
// the settings store reads and writes it. The native application object may
// install its own profile functions; the default goes through the registry
// functions of the native layer under the application's registry key.

#include <functional>
#include <string>

namespace settings {

struct ProfileAccess {
  // (section, key, default) -> the stored text, or the default when absent.
  std::function<std::string(const std::string&, const std::string&, const std::string&)> getString;
  // (section, key, value) -> true when the value was stored.
  std::function<bool(const std::string&, const std::string&, const std::string&)> writeString;
};

// The application's key below HKEY_CURRENT_USER:
// "Software\UDAK\KYR\KYR <major>.<minor> (64-bit)".
std::string ProfileRegistryKey();

// The installed access, or the registry-backed default.
const ProfileAccess& Profile();

// Installs profile functions (a missing function keeps the default for that
// direction) and returns the ones installed before.
ProfileAccess InstallProfileAccess(ProfileAccess access);

}  // namespace settings
