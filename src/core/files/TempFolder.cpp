#include "core/files/TempFolder.h"

#include "core/base/PlatformPaths.h"
#include "core/diag/CustomMessageException.h"
#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/files/MakeFolder.h"
#include "core/files/PathHelpers.h"
#include "core/files/ProgramPaths.h"
#include "core/files/TempFolderState.h"
#include "core/ids/UvUuid.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kSettingLimit = 199;
constexpr const char* kNoBaseFolder = "__NONE__";

struct State {
  std::mutex mutex;
  std::string userSetting = gnTempFolderNotDefined;
  std::string rememberedBase = kNoBaseFolder;
  GnTempFolderPrompts prompts;
};

State& TheState() {
  static State state;
  return state;
}

std::string Clip(const std::string& text) { return text.substr(0, kSettingLimit); }

bool EndsWithSeparator(const std::string& folder) {
  return !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
}

std::string WithSeparator(std::string folder) {
  if (!EndsWithSeparator(folder)) folder += '/';
  return folder;
}

bool SettingDefined(const std::string& setting) {
  return !setting.empty() && setting != gnTempFolderNotDefined;
}

// Creates the file exclusively and deletes it again.
bool CanCreate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

// Set while the program log asks for its file name: the log cannot take a
// message then, and a prompt would write to it.
thread_local bool t_namingLogFile = false;

GnTempFolderPrompts CurrentPrompts() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.prompts;
}

void ShowError(const std::string& text) {
  if (t_namingLogFile) return;
  const GnTempFolderPrompts prompts = CurrentPrompts();
  if (prompts.showError && !uvo::IsQuiet()) {
    prompts.showError(text, "Error");
    return;
  }
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::warning, text);
}

bool BrowseForFolder(const std::string& title, std::string& folder) {
  if (t_namingLogFile || uvo::IsQuiet()) return false;
  const GnTempFolderPrompts prompts = CurrentPrompts();
  return prompts.browseForFolder && prompts.browseForFolder(title, folder);
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A process that can still be signalled, or that belongs to someone else,
// counts as running.
bool ProcessRuns(long pid) {
  if (pid <= 0) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

namespace uvo::detail {

void ResetTempFolderState() {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.userSetting = gnTempFolderNotDefined;
  s.rememberedBase = kNoBaseFolder;
}

}  // namespace uvo::detail

std::string gnUserTempFolder(const char* newValue) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (newValue) s.userSetting = Clip(newValue);
  return s.userSetting;
}

void gnSetUserTempFolder(const std::string& folder) { gnUserTempFolder(folder.c_str()); }

std::string gnEnvironmentTempFolder() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return WithSeparator(uvo::paths::MapWindowsPath(value));
  }
  return "/tmp/";
}

bool gnGetBaseTempFolder(std::string& folder) {
  State& s = TheState();
  bool fromSetting = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    folder = s.rememberedBase;
    if (SettingDefined(s.userSetting)) {
      if (!EndsWithSeparator(s.userSetting)) s.userSetting = Clip(s.userSetting + "/");
      folder = WithSeparator(uvo::paths::MapWindowsPath(s.userSetting));
      s.rememberedBase = folder;
      fromSetting = true;
    }
  }

  uvo::UvUuid id;
  id.Generate();
  const std::string probe = "UvoFile_" + id.ToString() + ".txt";

  if (folder != kNoBaseFolder) {
    if (CanCreate(folder + probe)) return true;
    if (fromSetting) {
      ShowError("No write permissions in specified directory " + folder + " for temp files.");
      std::lock_guard<std::mutex> lock(s.mutex);
      s.userSetting = gnTempFolderNotDefined;
    } else {
      ShowError("Permission to write to " + folder + " for temp files was lost.");
    }
  }

  folder = gnEnvironmentTempFolder();
  for (;;) {
    folder = WithSeparator(uvo::paths::MapWindowsPath(folder));
    if (CanCreate(folder + probe + ".kyr")) break;
    ShowError("You do not have write permissions in " + folder +
              ".  Please select the path of a directory on your computer that has read/write "
              "permissions.");
    std::string chosen = folder;
    if (!BrowseForFolder("Select a temp directory", chosen)) break;
    folder = chosen;
  }

  std::lock_guard<std::mutex> lock(s.mutex);
  s.rememberedBase = Clip(folder);
  return true;
}

bool gnGetTempFolder(std::string& folder) {
  std::string base;
  if (!gnGetBaseTempFolder(base)) base.clear();
  folder = base + gnGetProgramShortName() + "_" + std::to_string(::getpid()) + "/";
  if (gnCanWriteToFolder(folder)) return true;
  const int made = gnMakeFolder(folder.c_str());
  return made == gnFolderMade || made == gnFolderExists;
}

std::string gnGetTempFolder() {
  std::string folder;
  if (!gnGetTempFolder(folder))
    throw uvo::CustomMessageException("Unable to create the temporary folder " + folder + ".");
  return folder;
}

bool gnGetTempFolder(char* buffer, std::size_t size) {
  const std::string folder = gnGetTempFolder();
  if (buffer && size > 0) {
    const std::size_t n = std::min(folder.size(), size - 1);
    std::memcpy(buffer, folder.data(), n);
    buffer[n] = '\0';
  }
  return true;
}

bool gnIsInTempFolder(const std::string& path) {
  const std::string folder = gnGetFolder(path, 0);
  const std::string temp = gnGetTempFolder();
  return folder.size() >= temp.size() && folder.compare(0, temp.size(), temp) == 0;
}

void gnSetLogFileLocation() {
  uvo::UvLog::SetFileNameProvider([] {
    struct Naming {
      Naming() { t_namingLogFile = true; }
      ~Naming() { t_namingLogFile = false; }
    } naming;
    return gnGetTempFolder() + "debug.log";
  });
}

void gnRemoveStaleTempFolders() {
  std::string base;
  if (!gnGetBaseTempFolder(base)) return;
  const std::string prefix = gnGetProgramShortName() + "_";
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string number = name.substr(name.rfind('_') + 1);
    if (!AllDigits(number) || number.size() > 9) continue;
    if (ProcessRuns(std::strtol(number.c_str(), nullptr, 10))) continue;
    stale.push_back(base + name);
  }
  ::closedir(dir);
  for (const std::string& path : stale) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
}

GnTempFolderPrompts gnSetTempFolderPrompts(GnTempFolderPrompts prompts) {
  State& s = TheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  GnTempFolderPrompts previous = std::move(s.prompts);
  s.prompts = std::move(prompts);
  return previous;
}
