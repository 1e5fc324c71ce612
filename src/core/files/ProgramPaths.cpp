#include "core/files/ProgramPaths.h"

#include "core/base/PlatformPaths.h"
#include "core/files/PathHelpers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

// The documents entry of the desktop's user-dirs file, with $HOME expanded;
// "" when the file or the entry is missing.
std::string XdgDocumentsEntry(const std::string& home) {
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    config = xdg;
  } else if (!home.empty()) {
    config = home + "/.config";
  } else {
    return std::string();
  }
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string key = "XDG_DOCUMENTS_DIR=";
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // Only absolute folders count; anything else is not a usable entry.
    if (!value.empty() && value.front() == '/') return value;
    return std::string();
  }
  return std::string();
}

bool MakeFolders(const std::string& folder) {
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    partial = folder.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string gnGetProgramPath() {
  std::string path = uvo::paths::ExecutablePath();
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  return path;
}

std::string gnGetProgramFolder() { return gnGetFolder(gnGetProgramPath(), 0); }

std::string gnExecutableFolder() { return gnGetProgramFolder(); }

std::string gnGetProgramShortName() {
  static const std::string shortName = [] {
    std::string name = gnGetFileName(gnGetProgramPath()).substr(0, 3);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }();
  return shortName;
}

int gnGetCurrentFolder(std::string& folder) {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return 1;
    buffer.resize(buffer.size() * 2);
  }
  folder = WithSlash(buffer.data());
  return 0;
}

int gnGetCurrentFolder(char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 1;
  std::string folder;
  if (gnGetCurrentFolder(folder) != 0) return 1;
  const std::size_t n = std::min(folder.size(), size - 1);
  std::memcpy(buffer, folder.data(), n);
  buffer[n] = '\0';
  return 0;
}

int gnSetCurrentFolder(const std::string& path) {
  if (path.empty()) return 1;
  return ::chdir(uvo::paths::MapWindowsPath(path).c_str()) == 0 ? 0 : 1;
}

int gnGetMyDocumentsFolder(std::string& folder) {
  const std::string home = uvo::paths::HomeFolder();
  std::string documents = XdgDocumentsEntry(home);
  if (documents.empty() && !home.empty()) documents = home + "/Documents";
  while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
  if (documents.empty() || !MakeFolders(documents)) {
    folder.clear();
    return 1;
  }
  folder = documents + "/";
  return 0;
}

bool gnCanWriteToFolder(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string base = uvo::paths::MapWindowsPath(WithSlash(folder));
  // A name already taken is tried again with another number rather than
  // opened, so the test never truncates a file that happens to exist.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string probe = base + std::to_string(std::rand());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}
