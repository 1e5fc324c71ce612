#include "core/files/TempFileName.h"

#include "core/files/TempFolder.h"
#include "core/ids/UvUuid.h"

std::string gnTempFileName(const std::string& extension, const std::string& folder) {
  std::string dir = folder.empty() ? gnGetTempFolder() : folder;
  for (char& c : dir) {
    if (c == '\\') c = '/';
  }
  if (!dir.empty() && dir.back() != '/') dir += '/';
  uvo::UvUuid guid;
  guid.Generate();
  return dir + guid.ToString() + "." + extension;
}
