#include "core/files/PathHelpers.h"

#include "core/base/PlatformPaths.h"

std::string gnGetFolder(const std::string& path, int mode) {
  if (mode < 0 || mode > 2) return std::string();
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string::npos) return std::string();
  return uvo::paths::ToForwardSlashes(path.substr(0, last + 1));
}

std::string gnGetFileName(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

std::string gnGetExtension(const std::string& path) {
  const std::string name = gnGetFileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string gnGetFileNameNoExtension(const std::string& path) {
  const std::string name = gnGetFileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string gnRemoveExtension(const std::string& path) {
  return gnGetFolder(path, 0) + gnGetFileNameNoExtension(path);
}

bool gnSameFolder(const std::string& first, const std::string& second) {
  return gnGetFolder(first, 0) == gnGetFolder(second, 0);
}
