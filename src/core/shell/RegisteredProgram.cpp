#include "core/shell/RegisteredProgram.h"

#include "core/base/PlatformPaths.h"
#include "platform/win/Cp1252.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kPathLimit = wgPathBufferSize - 1;

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= text.size()) {
    const auto end = text.find(':', start);
    const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// The desktop's data folders, the user's first.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders{
      EnvOr("XDG_DATA_HOME", uvo::paths::HomeFolder() + "/.local/share")};
  for (const std::string& dir : SplitList(EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
    folders.push_back(dir);
  return folders;
}

std::vector<std::string> ConfigFolders() {
  std::vector<std::string> folders{EnvOr("XDG_CONFIG_HOME", uvo::paths::HomeFolder() + "/.config")};
  for (const std::string& dir : SplitList(EnvOr("XDG_CONFIG_DIRS", "/etc/xdg")))
    folders.push_back(dir);
  return folders;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string TrimCopy(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  const auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// The (key, value) pairs of one group of a desktop-style key file.
std::vector<std::pair<std::string, std::string>> ReadGroup(const std::string& path,
                                                           const std::string& group) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::ifstream in(path);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    line = TrimCopy(line);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[') {
      inGroup = line == "[" + group + "]";
      continue;
    }
    if (!inGroup) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    entries.emplace_back(TrimCopy(line.substr(0, equals)), TrimCopy(line.substr(equals + 1)));
  }
  return entries;
}

std::optional<std::string> Lookup(const std::vector<std::pair<std::string, std::string>>& entries,
                                  const std::string& key) {
  for (const auto& [k, v] : entries)
    if (k == key) return v;
  return std::nullopt;
}

// The escapes of a desktop entry's string values.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 >= value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += value[i];
        break;
    }
  }
  return out;
}

struct DesktopEntry {
  std::string exec;
  std::string name;  // UTF-8
};

std::optional<DesktopEntry> ReadDesktopEntry(const std::string& path) {
  const auto entries = ReadGroup(path, "Desktop Entry");
  const auto exec = Lookup(entries, "Exec");
  if (!exec) return std::nullopt;
  DesktopEntry entry;
  entry.exec = Unescape(*exec);
  entry.name = Unescape(Lookup(entries, "Name").value_or(std::string()));
  return entry;
}

// The file of a desktop file id: applications/<id>, or with one of its
// dashes standing for a subfolder.
std::string DesktopFileOf(const std::string& id) {
  if (id.empty() || id.find('/') != std::string::npos) return std::string();
  for (const std::string& data : DataFolders()) {
    const std::string folder = data + "/applications/";
    if (IsFile(folder + id)) return folder + id;
    for (auto dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
      std::string nested = id;
      nested[dash] = '/';
      if (IsFile(folder + nested)) return folder + nested;
    }
  }
  return std::string();
}

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const auto end = text.find(';', start);
    const std::string id =
        TrimCopy(text.substr(start, end == std::string::npos ? end : end - start));
    if (!id.empty()) ids.push_back(id);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return ids;
}

// The MIME type of a file extension: the heaviest matching pattern of the
// shared MIME database, else the system's mime.types.
std::string MimeTypeOfExtension(const std::string& extension) {
  const std::string pattern = "*." + extension;
  std::string best;
  int bestWeight = -1;
  for (const std::string& data : DataFolders()) {
    std::ifstream in(data + "/mime/globs2");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto first = line.find(':');
      const auto second = line.find(':', first == std::string::npos ? first : first + 1);
      if (first == std::string::npos || second == std::string::npos) continue;
      const std::string type = line.substr(first + 1, second - first - 1);
      std::string glob = line.substr(second + 1);
      std::string flags;
      if (const auto third = glob.find(':'); third != std::string::npos) {
        flags = glob.substr(third + 1);
        glob.erase(third);
      }
      const bool caseSensitive = flags.find("cs") != std::string::npos;
      const bool matches =
          caseSensitive ? glob == pattern : boost::algorithm::iequals(glob, pattern);
      if (!matches) continue;
      const int weight = std::atoi(line.substr(0, first).c_str());
      if (weight > bestWeight) {
        bestWeight = weight;
        best = type;
      }
    }
  }
  if (!best.empty()) return best;

  std::ifstream types("/etc/mime.types");
  std::string line;
  const std::string lower = boost::algorithm::to_lower_copy(extension);
  while (std::getline(types, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while ((start = line.find_first_not_of(" \t", start)) != std::string::npos) {
      const auto end = line.find_first_of(" \t", start);
      words.push_back(line.substr(start, end == std::string::npos ? end : end - start));
      start = end;
    }
    for (std::size_t i = 1; i < words.size(); ++i)
      if (words[i] == lower) return words[0];
  }
  return std::string();
}

std::string MimeTypeOfKey(std::string key) {
  key = TrimCopy(key);
  if (key.find('/') != std::string::npos) return key;
  while (!key.empty() && key.front() == '.') key.erase(0, 1);
  if (key.empty()) return std::string();
  return MimeTypeOfExtension(key);
}

std::optional<DesktopEntry> EntryOfIds(const std::string& ids) {
  for (const std::string& id : SplitIds(ids)) {
    const std::string file = DesktopFileOf(id);
    if (file.empty()) continue;
    if (auto entry = ReadDesktopEntry(file)) return entry;
  }
  return std::nullopt;
}

// The default application of a MIME type: the user's and the system's
// choices first, then the added associations, then the installed
// applications that declare the type.
std::optional<DesktopEntry> DefaultApplication(const std::string& mime) {
  std::vector<std::string> lists;
  for (const std::string& config : ConfigFolders()) lists.push_back(config + "/mimeapps.list");
  for (const std::string& data : DataFolders())
    lists.push_back(data + "/applications/mimeapps.list");
  for (const std::string& data : DataFolders())
    lists.push_back(data + "/applications/defaults.list");
  for (const char* group : {"Default Applications", "Added Associations"}) {
    for (const std::string& list : lists) {
      if (const auto ids = Lookup(ReadGroup(list, group), mime))
        if (auto entry = EntryOfIds(*ids)) return entry;
    }
  }
  for (const std::string& data : DataFolders()) {
    if (const auto ids =
            Lookup(ReadGroup(data + "/applications/mimeinfo.cache", "MIME Cache"), mime))
      if (auto entry = EntryOfIds(*ids)) return entry;
  }
  return std::nullopt;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the first application entry that starts the program.
std::string DescriptionOfProgram(const std::string& program) {
  if (program.empty()) return std::string();
  const bool named = program.find_first_of("/\\") == std::string::npos;
  for (const std::string& data : DataFolders()) {
    std::error_code ec;
    const std::filesystem::path folder = data + "/applications";
    if (!std::filesystem::is_directory(folder, ec)) continue;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (it.depth() >= 1) it.disable_recursion_pending();
      if (it->path().extension() == ".desktop") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      const auto entry = ReadDesktopEntry(file.string());
      if (!entry) continue;
      const std::string started =
          wgCommandProgram(wgCleanRegisteredCommand(entry->exec, std::string(), std::string()));
      const bool bare = started.find_first_of("/\\") == std::string::npos;
      if (started == program || ((named || bare) && BaseName(started) == BaseName(program)))
        return entry->name;
    }
  }
  return std::string();
}

void ReplaceFirst(std::string& text, const std::string& pattern, const std::string& replacement) {
  if (pattern.empty()) return;
  const auto at = text.find(pattern);
  if (at != std::string::npos) text.replace(at, pattern.size(), replacement);
}

void CopyOut(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

void wgReplaceFirst(char* text, const char* pattern, const char* replacement) {
  if (!text || !pattern || !*pattern) return;
  std::string result = text;
  ReplaceFirst(result, pattern, replacement ? replacement : "");
  CopyOut(result, text, kPathLimit + 1);
}

std::string wgCleanRegisteredCommand(std::string command, const std::string& systemFolder,
                                     const std::string& windowsFolder) {
  if (!systemFolder.empty()) {
    for (const char* spelling : {"%SystemRoot%", "%SYSTEMROOT%", "%systemroot%"})
      ReplaceFirst(command, spelling, systemFolder);
  }
  for (const char* first : {"System32", "system32", "SYSTEM32"})
    for (const char* second : {"System32", "system32", "SYSTEM32"})
      ReplaceFirst(command, std::string(first) + "\\" + second, "System32");
  if (!windowsFolder.empty()) {
    for (const char* spelling : {"%WinDir%", "%WINDIR%", "%windir%"})
      ReplaceFirst(command, spelling, windowsFolder);
  }
  const auto percent = command.find('%');
  if (percent != std::string::npos) {
    const auto blank = command.rfind(' ', percent);
    command.erase(blank == std::string::npos ? percent : blank);
  }
  return command;
}

std::string wgCommandProgram(const std::string& commandLine) {
  std::string program = commandLine;
  if (const auto option = program.find(" /"); option != std::string::npos) {
    program.erase(option);
    while (!program.empty() && program.back() == ' ') program.pop_back();
  }
  if (!program.empty() && program.front() == '"') {
    const auto close = program.find('"', 1);
    program = program.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return program;
}

std::string wgTrimFileDescription(std::string description) {
  for (const char* word : {" application", " Application", " executable", " Executable", " version",
                           " Version", " MFC"}) {
    const auto at = description.find(word);
    if (at != std::string::npos) description.erase(at);
  }
  return description;
}

int wgFindRegisteredProgram(std::string& path, const char* fileTypeKey, std::string* description) {
  if (description) description->clear();
  std::optional<DesktopEntry> entry;
  if (fileTypeKey) {
    path.clear();
    const std::string mime = MimeTypeOfKey(fileTypeKey);
    if (mime.empty()) return 1;
    entry = DefaultApplication(mime);
    if (!entry) return 1;
    path =
        wgCleanRegisteredCommand(entry->exec, std::string(), std::string()).substr(0, kPathLimit);
  }
  if (!description) return 0;
  const std::string name = entry ? entry->name : DescriptionOfProgram(wgCommandProgram(path));
  if (!name.empty()) *description = wgTrimFileDescription(win::Utf8ToCp1252(name));
  return 0;
}

int wgFindRegisteredProgram(char* path, const char* fileTypeKey, char* description,
                            std::size_t descriptionSize) {
  if (!path) return 1;
  std::string command(path, strnlen(path, kPathLimit));
  std::string text;
  const int result = wgFindRegisteredProgram(command, fileTypeKey, description ? &text : nullptr);
  CopyOut(command, path, kPathLimit + 1);
  CopyOut(text, description, descriptionSize);
  return result;
}
