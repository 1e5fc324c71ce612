#include "core/settings/TempFolderPreference.h"

#include "core/files/TempFolder.h"
#include "core/settings/ProfileAccess.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cstdlib>
#include <optional>

namespace {

// A stored integer as "%d" reads it: leading blanks, a sign and digits; text
// that does not start with a number counts as missing.
std::optional<int> ReadInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return std::nullopt;
  return static_cast<int>(value);
}

// Sentinel for "the profile holds no such value": a text no stored value can be.
constexpr const char* kMissing = "\x01missing\x01";

std::optional<std::string> ReadText(const char* key) {
  const std::string value = settings::Profile().getString(prGeneralSection, key, kMissing);
  if (value == kMissing) return std::nullopt;
  return value;
}

std::string WithoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

}  // namespace

std::string prLoadTempFolderPreference() {
  const std::string environment = gnEnvironmentTempFolder();
  std::optional<int> flag;
  if (const auto text = ReadText(prTempSpecifiedKey)) flag = ReadInt(*text);
  bool specified = flag && *flag != 0;

  std::optional<std::string> folder;
  if (specified) folder = ReadText(prTempFolderKey);
  if (!specified || !folder) {
    folder = environment;
    specified = false;
  }

  const settings::ProfileAccess& profile = settings::Profile();
  profile.writeString(prGeneralSection, prTempSpecifiedKey, specified ? "1" : "0");

  if (!boost::algorithm::iequals(WithoutTrailingSeparators(*folder),
                                 WithoutTrailingSeparators(environment)))
    gnRemoveStaleTempFolders();

  profile.writeString(prGeneralSection, prTempFolderKey, *folder);
  gnSetUserTempFolder(*folder);
  return *folder;
}
