#include "core/settings/SettingsStore.h"

#include "core/diag/UVexception.h"
#include "core/diag/UvLog.h"
#include "core/files/PathHelpers.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/QorfGroupFiles.h"
#include "core/text/dioReadLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::size_t kReservedSections = 150;
constexpr std::size_t kReservedEntries = 21;

// Default of every profile read; a result equal to it means "absent", so no
// stored value may be this text.
constexpr const char* kAbsent = "#KYR#NOVALUE#";

struct TextTarget {
  std::FILE* file = nullptr;
  std::string path;      // the file that the save replaces
  std::string tempPath;  // written first, renamed into place on close
};

struct GroupTarget {
  bool active = false;
  int fileId = -1;
  bool ownsFile = false;
  bool groupOpen = false;
  int groupId = -1;
};

struct Store {
  std::vector<SettingsSection> sections;
  int current = -1;
  TextTarget text;
  GroupTarget group;
  std::string iniPath;
  std::string iniFolder;
};

Store& S() {
  static Store store;
  return store;
}

void LogError(int line, const std::string& message) {
  uvo::UvLog::Instance()->Log(__FILE__, line, uvlog::error, message);
}

void LogReadError(int line) { LogError(line, "Error reading settings."); }

bool TargetOpen() { return S().text.file != nullptr || S().group.active; }

void TrimCapacity() {
  auto& sections = S().sections;
  sections.shrink_to_fit();
  for (auto& section : sections) section.entries.shrink_to_fit();
}

// Binary search over names or keys as the store has always done it: the
// position found, or where the text belongs (`found` false).
template <typename Vector, typename NameOf>
std::size_t Search(const Vector& items, const std::string& wanted, NameOf nameOf, bool& found) {
  found = false;
  if (items.empty()) return 0;
  std::size_t lo = 0;
  std::size_t hi = items.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const int order = wanted.compare(nameOf(items.at(mid)));
    if (order == 0) {
      found = true;
      return mid;
    }
    if (order < 0) {
      hi = mid;
    } else if (lo == mid) {
      lo = hi;
    } else {
      lo = mid;
    }
  }
  const int order = wanted.compare(nameOf(items.at(lo)));
  if (order == 0) {
    found = true;
    return lo;
  }
  return order > 0 ? lo + 1 : lo;
}

// Every leading '[' and every trailing ']' removed; nothing else trimmed.
std::string HeaderName(const std::string& line) {
  const auto first = line.find_first_not_of('[');
  if (first == std::string::npos) return std::string();
  const auto last = line.find_last_not_of(']');
  if (last == std::string::npos || last < first) return std::string();
  return line.substr(first, last - first + 1);
}

void SetEntry(int sectionIndex, const std::string& line) {
  const auto equals = line.find('=');
  const std::string key = equals == std::string::npos ? line : line.substr(0, equals);
  SettingsEntry* entry = stgFindEntry(sectionIndex, key, true);
  if (entry) entry->value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Drops a target without writing it (a new target replaces it, or its save
// failed).
void AbandonTargets() {
  Store& s = S();
  if (s.text.file) {
    std::fclose(s.text.file);
    std::remove(s.text.tempPath.c_str());
    s.text = TextTarget{};
  }
  if (s.group.active) {
    const GroupTarget group = s.group;
    s.group = GroupTarget{};
    auto files = settings::QorfGroupFilesInstance();
    try {
      if (group.groupOpen) files->CloseGroup(group.groupId);
    } catch (const uvo::UVFileError&) {
    }
    try {
      if (group.ownsFile) files->CloseFile(group.fileId);
    } catch (const uvo::UVFileError&) {
    }
  }
}

// A new file beside the target, created with the usual permissions.
std::FILE* CreateTempBeside(const std::string& path, std::string& tempPath) {
  const std::string folder = gnGetFolder(path, 0);
  const std::string name = gnGetFileName(path);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 20; ++attempt) {
    tempPath = folder + "." + name + "." + std::to_string(random() % 1000000) + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      ::close(fd);
      std::remove(tempPath.c_str());
    }
    return file;
  }
  return nullptr;
}

void CloseTextTarget() {
  Store& s = S();
  TextTarget target = s.text;
  s.text = TextTarget{};
  stgWriteTextFile(target.file);
  bool ok = std::fflush(target.file) == 0 && std::ferror(target.file) == 0;
  ok = ::fsync(::fileno(target.file)) == 0 && ok;
  ok = std::fclose(target.file) == 0 && ok;
  if (ok) ok = std::rename(target.tempPath.c_str(), target.path.c_str()) == 0;
  if (!ok) {
    std::remove(target.tempPath.c_str());
    LogError(__LINE__, "Failed to save the settings file " + target.path + ".");
  }
}

void CloseGroupTarget() {
  Store& s = S();
  const GroupTarget target = s.group;
  s.group = GroupTarget{};
  auto files = settings::QorfGroupFilesInstance();
  std::vector<std::string> names;
  std::vector<std::string> values;
  stgToLists(names, values, true);
  try {
    if (target.groupOpen) {
      const bool wrote = files->WriteStringDataset(target.groupId, "Names", names) != 0 &&
                         files->WriteStringDataset(target.groupId, "Values", values) != 0;
      if (!wrote && !names.empty())
        LogError(__LINE__, "Failed to save the settings in the project file.");
      files->CloseGroup(target.groupId);
    }
  } catch (...) {
    if (target.ownsFile) {
      try {
        files->CloseFile(target.fileId);
      } catch (const uvo::UVFileError&) {
      }
    }
    throw;
  }
  if (target.ownsFile) files->CloseFile(target.fileId);
}

}  // namespace

void stgClear(bool reserve) {
  Store& s = S();
  s.sections.clear();
  s.current = -1;
  if (reserve) s.sections.reserve(kReservedSections);
}

bool stgReadTextFile(const std::string& path) {
  if (path.empty()) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  stgClear(true);
  try {
    std::string line;
    bool have = dioReadLine(line, file.get());
    while (have) {
      while (have && (line.empty() || line[0] != '[')) have = dioReadLine(line, file.get());
      if (!have) break;
      const int section = stgFindSection(HeaderName(line), true);
      have = dioReadLine(line, file.get());
      while (have && !line.empty() && line[0] != '[') {
        SetEntry(section, line);
        have = dioReadLine(line, file.get());
      }
      // A header goes round with the same line; an empty line ends the
      // section and whatever follows it up to the next header is skipped.
      if (have && line.empty()) have = dioReadLine(line, file.get());
    }
    TrimCapacity();
  } catch (const std::out_of_range&) {
    LogReadError(__LINE__);
  }
  return true;
}

void stgWriteTextFile(std::FILE* file) {
  if (!file) return;
  for (const auto& section : S().sections) {
    std::fprintf(file, "[%s]\n", section.name.c_str());
    for (const auto& entry : section.entries) {
      std::fprintf(file, "%s=%s\n", entry.key.c_str(), entry.value.c_str());
    }
    std::fputs("\n", file);
  }
}

std::FILE* stgOpenTextFileForWrite(const std::string& path) {
  AbandonTargets();
  if (path.empty()) return nullptr;
  std::string target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    // Replace the file the link points to, not the link.
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) target = resolved.string();
  }
  if (std::filesystem::is_directory(target, ec)) return nullptr;
  if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) return nullptr;
  std::string tempPath;
  std::FILE* file = CreateTempBeside(target, tempPath);
  if (!file) return nullptr;
  S().text = TextTarget{file, target, tempPath};
  return file;
}

bool stgOpenGroupForWrite(const std::string& path, int fileId) {
  AbandonTargets();
  auto files = settings::QorfGroupFilesInstance();
  GroupTarget target;
  target.active = true;
  target.fileId = fileId;
  if (fileId == 0) {
    int id = -1;
    if (files->OpenFileByName(path, id, false) < 0) {
      id = -1;
      // Never overwrite: a file that is not a QORF file stays as it is.
      if (files->CreateFileByName(path, id, false) < 0) return false;
    }
    target.fileId = id;
    target.ownsFile = true;
  }
  S().group = target;
  int groupId = -1;
  files->CreateGenericGroup(target.fileId, "Ini", groupId);
  S().group.groupId = groupId;
  S().group.groupOpen = true;
  files->DeleteLink(groupId, "Names");
  files->DeleteLink(groupId, "Values");
  return true;
}

void stgClose() {
  if (S().text.file) {
    CloseTextTarget();
  } else if (S().group.active) {
    CloseGroupTarget();
  }
}

bool stgReadGroup(int fileId) {
  auto files = settings::QorfGroupFilesInstance();
  int id = fileId;
  const bool owns = fileId < 0;
  if (owns && files->OpenFileByName(S().iniPath, id, true) < 0) return false;
  stgReadGroupData(id, "Ini");
  if (owns) {
    try {
      files->CloseFile(id);
    } catch (const uvo::UVFileError& e) {
      LogError(__LINE__, e.what());
    }
  }
  return true;
}

bool stgReadGroupData(int fileId, const std::string& groupName) {
  if (groupName.empty()) return false;
  auto files = settings::QorfGroupFilesInstance();
  int groupId = -1;
  if (files->OpenGroup(fileId, groupName, groupId) < 0) return false;
  std::vector<std::string> names;
  std::vector<std::string> values;
  try {
    files->ReadStringDataset(groupId, "Names", names);
    files->ReadStringDataset(groupId, "Values", values);
    if (names.size() != values.size())
      throw uvo::UVFileError("Settings names and values differ in length.");
  } catch (const uvo::UVFileError&) {
    try {
      files->CloseGroup(groupId);
    } catch (const uvo::UVFileError&) {
    }
    return false;
  }
  files->CloseGroup(groupId);
  try {
    stgFromLists(names, values);
  } catch (const std::out_of_range&) {
    LogReadError(__LINE__);
  }
  return true;
}

void stgToLists(std::vector<std::string>& names, std::vector<std::string>& values,
                bool clearFirst) {
  if (clearFirst) {
    names.clear();
    values.clear();
  }
  for (const auto& section : S().sections) {
    names.push_back(section.name);
    values.emplace_back();
    for (const auto& entry : section.entries) {
      names.push_back(entry.key);
      values.push_back(entry.value.empty() ? std::string(stgEmptyValuePlaceholder) : entry.value);
    }
  }
}

void stgFromLists(const std::vector<std::string>& names, const std::vector<std::string>& values) {
  stgClear(true);
  int running = 0;
  const std::size_t rows = std::min(names.size(), values.size());
  for (std::size_t i = 0; i < rows; ++i) {
    if (values[i].empty()) {
      running = stgFindSection(names[i], true);
    } else if (SettingsEntry* entry = stgFindEntry(running, names[i], true)) {
      entry->value = values[i] == stgEmptyValuePlaceholder ? std::string() : values[i];
    }
  }
  TrimCapacity();
}

void stgSetIniPath(const std::string& path) {
  S().iniPath = path;
  S().iniFolder = gnGetFolder(path, 0);
}

std::string stgGetIniPath() { return S().iniPath; }

std::string stgGetIniFolder() { return S().iniFolder; }

bool stgSelectSection(const std::string& name) {
  Store& s = S();
  if (TargetOpen()) {
    const int index = stgFindSection(name, true);
    if (index >= 0) s.current = index;
    return true;
  }
  if (s.sections.empty()) return true;
  const int index = stgFindSection(name, false);
  if (index < 0) return false;
  s.current = index;
  return true;
}

int stgFindSection(const std::string& name, bool create) {
  auto& sections = S().sections;
  try {
    bool found = false;
    const std::size_t at = Search(
        sections, name,
        [](const SettingsSection& section) -> const std::string& { return section.name; }, found);
    if (found) return static_cast<int>(at);
    if (!create) return -1;
    SettingsSection section;
    section.name = name;
    section.entries.reserve(kReservedEntries);
    const int current = S().current;
    sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(at), std::move(section));
    // The cache names a section by index; keep it on the same section.
    if (current >= static_cast<int>(at)) S().current = current + 1;
    return static_cast<int>(at);
  } catch (const std::out_of_range&) {
    LogReadError(__LINE__);
    return -1;
  }
}

SettingsEntry* stgFindEntry(int sectionIndex, const std::string& key, bool create) {
  auto& sections = S().sections;
  if (sectionIndex < 0 || sectionIndex >= static_cast<int>(sections.size())) return nullptr;
  S().current = sectionIndex;
  auto& entries = sections[static_cast<std::size_t>(sectionIndex)].entries;
  try {
    bool found = false;
    const std::size_t at = Search(
        entries, key, [](const SettingsEntry& entry) -> const std::string& { return entry.key; },
        found);
    if (found) return &entries.at(at);
    if (!create) return nullptr;
    auto it = entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at),
                             SettingsEntry{key, std::string()});
    return &*it;
  } catch (const std::out_of_range&) {
    LogReadError(__LINE__);
    return nullptr;
  }
}

SettingsEntry* stgLookup(const std::string& section, const std::string& key, bool create) {
  Store& s = S();
  if (s.sections.empty()) return nullptr;
  int index = s.current;
  try {
    if (index < 0 || index >= static_cast<int>(s.sections.size()) ||
        s.sections.at(static_cast<std::size_t>(index)).name != section) {
      index = stgFindSection(section, create);
      if (index < 0) return nullptr;
      s.current = index;
    }
  } catch (const std::out_of_range&) {
    LogReadError(__LINE__);
    return nullptr;
  }
  return stgFindEntry(index, key, create);
}

bool stgReadText(const std::string& section, const std::string& key, std::string& value,
                 bool useRegistry) {
  if (!useRegistry && !S().sections.empty()) {
    const SettingsEntry* entry = stgLookup(section, key, false);
    if (!entry) return false;
    value = entry->value;
    return true;
  }
  std::string stored = settings::Profile().getString(section, key, kAbsent);
  if (stored == kAbsent) return false;
  value = std::move(stored);
  return true;
}

bool stgWriteText(const std::string& section, const std::string& key, const std::string& value,
                  bool useRegistry) {
  if (useRegistry) return settings::Profile().writeString(section, key, value);
  Store& s = S();
  int index = s.current;
  if (index < 0 || index >= static_cast<int>(s.sections.size()) ||
      s.sections[static_cast<std::size_t>(index)].name != section) {
    index = stgFindSection(section, true);
  }
  SettingsEntry* entry = stgFindEntry(index, key, true);
  if (!entry) return false;
  entry->value = value;
  return true;
}
