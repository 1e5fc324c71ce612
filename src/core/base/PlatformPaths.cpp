#include "core/base/PlatformPaths.h"

#include <pwd.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace uvo::paths {

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string ToForwardSlashes(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string WithTrailingSeparator(const std::string& folder) {
  std::string out = ToForwardSlashes(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string DiagnosticsFolder() {
  std::string dir = EnvOrEmpty("KYR_DIAG_DIR");
  if (dir.empty()) dir = EnvOrEmpty("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  return WithTrailingSeparator(dir);
}

std::string ConfigFolder() {
  std::string dir = EnvOrEmpty("KYR_CONFIG_DIR");
  if (!dir.empty()) return WithTrailingSeparator(dir);
  std::string xdg = EnvOrEmpty("XDG_CONFIG_HOME");
  if (!xdg.empty()) return WithTrailingSeparator(xdg) + "kyr/";
  std::string home = HomeFolder();
  if (home.empty()) home = "/tmp";
  return WithTrailingSeparator(home) + ".config/kyr/";
}

std::string IniStorePath() { return ConfigFolder() + "kyr.ini"; }

std::string PreferencesFolder() { return ConfigFolder() + "preferences/"; }

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return std::string();
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string ExecutableFolder() {
  std::string exe = ExecutablePath();
  std::size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return exe.substr(0, slash + 1);
}

std::string MapWindowsPath(const std::string& path) {
  std::string p = ToForwardSlashes(path);
  static const std::string kTemp = "c:/temp";
  if (p.size() >= kTemp.size()) {
    bool match = true;
    for (std::size_t i = 0; i < kTemp.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(p[i])) != kTemp[i]) {
        match = false;
        break;
      }
    }
    if (match && (p.size() == kTemp.size() || p[kTemp.size()] == '/')) {
      std::string rest = p.substr(kTemp.size());
      while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
      return DiagnosticsFolder() + rest;
    }
  }
  return p;
}

}  // namespace uvo::paths
