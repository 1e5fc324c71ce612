#include "core/diag/FileExists.h"

#include "core/base/PlatformPaths.h"

#include <filesystem>
#include <system_error>

bool gnFileExists(const std::string& path) {
  try {
    std::error_code ec;
    return std::filesystem::exists(uvo::paths::MapWindowsPath(path), ec) && !ec;
  } catch (...) {
    return false;
  }
}
