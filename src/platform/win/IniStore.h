#pragma once
// The one INI store that stands in for the registry and the application
// profile (uvo::paths::IniStorePath()). A section is a key path such as
// "HKEY_CURRENT_USER\Software\UDAK\KYR\KYR 0.1 (64-bit)\DlgPos"; key and
// value names are compared without regard to letter case, as the registry
// does. Values keep their registry type:
//
//   [HKEY_CURRENT_USER\Software\UDAK\KYR\KYR 0.1 (64-bit)\MainFrame]
//   "startdir"="/home/user/projects/"
//   "Left"=dword:00000064
//   "State"=hex:01,02,ff
//   @="the key's default value"
//
// The file is UTF-8; texts inside the program are Windows-1252. Every change
// is written at once, to a temporary file beside the store that then replaces
// it, so a failed write never loses the settings. A change of the file by
// another process, or of $KYR_CONFIG_DIR, is picked up at the next access.

#include "platform/win/WinDef.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

struct RegistryValue {
  DWORD type = 0;    // REG_SZ, REG_DWORD, REG_BINARY, ...
  std::string data;  // raw bytes; texts end with one NUL
};

class IniStore {
 public:
  static IniStore& Instance();

  // The file the store reads and writes now.
  std::string FilePath() const;

  bool KeyExists(std::string_view key);
  // Creates the key (and its parents, which exist implicitly); false when the
  // store cannot be written.
  bool CreateKey(std::string_view key);
  // Deletes a key; without subtree a key that has subkeys is refused.
  bool DeleteKey(std::string_view key, bool subtree);
  bool GetValue(std::string_view key, std::string_view name, RegistryValue* out);
  bool SetValue(std::string_view key, std::string_view name, const RegistryValue& value);
  bool DeleteValue(std::string_view key, std::string_view name);
  // Names of the direct subkeys, in the order the store holds them.
  std::vector<std::string> SubKeyNames(std::string_view key);
  std::vector<std::pair<std::string, RegistryValue>> Values(std::string_view key);

  // Normal form of a key path: "\" separated, no empty parts.
  static std::string NormalizeKey(std::string_view key);

  ~IniStore();
  IniStore(const IniStore&) = delete;
  IniStore& operator=(const IniStore&) = delete;

 private:
  IniStore();
  struct Private;
  std::unique_ptr<Private> d;
};

}  // namespace win
