#include "platform/win/IniStore.h"

#include "core/base/PlatformPaths.h"
#include "platform/win/Cp1252.h"
#include "platform/win/WinReg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace win {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool SameName(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

struct Entry {
  std::string name;  // "" is the default value
  RegistryValue value;
};

struct Section {
  std::string key;
  std::vector<Entry> entries;
};

// ----- text form of values ---------------------------------------------

std::string Quote(std::string_view cp1252) {
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text starting at text[pos] == '"'; pos ends after the
// closing quote. Answers false for an unterminated text.
bool Unquote(const std::string& text, std::size_t* pos, std::string* cp1252) {
  std::string utf8;
  std::size_t i = *pos + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      *pos = i + 1;
      *cp1252 = Utf8ToCp1252(utf8);
      return true;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[i + 1];
      i += 2;
      switch (e) {
        case 'n':
          utf8 += '\n';
          break;
        case 'r':
          utf8 += '\r';
          break;
        case 't':
          utf8 += '\t';
          break;
        case 'x':
          if (i + 1 < text.size() && HexDigit(text[i]) >= 0 && HexDigit(text[i + 1]) >= 0) {
            utf8 += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
            i += 2;
          }
          break;
        default:
          utf8 += e;
      }
      continue;
    }
    utf8 += c;
    ++i;
  }
  return false;
}

std::string HexBytes(std::string_view data) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(data[i]));
    if (i) out += ',';
    out += buf;
  }
  return out;
}

bool ParseHexBytes(std::string_view text, std::string* out) {
  out->clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    if (i >= text.size()) break;
    if (i + 1 >= text.size() || HexDigit(text[i]) < 0 || HexDigit(text[i + 1]) < 0) return false;
    *out += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
    i += 2;
  }
  return true;
}

std::string TextData(std::string_view data) {
  // Up to the first NUL.
  const std::size_t end = data.find('\0');
  return std::string(end == std::string_view::npos ? data : data.substr(0, end));
}

std::string FormatValue(const RegistryValue& v) {
  char buf[32];
  switch (v.type) {
    case REG_SZ:
      return Quote(TextData(v.data));
    case REG_DWORD:
      if (v.data.size() == 4) {
        DWORD value = 0;
        for (int i = 3; i >= 0; --i)
          value = (value << 8) | static_cast<unsigned char>(v.data[static_cast<std::size_t>(i)]);
        std::snprintf(buf, sizeof buf, "dword:%08x", value);
        return buf;
      }
      break;
    case REG_QWORD:
      if (v.data.size() == 8) {
        unsigned long long value = 0;
        for (int i = 7; i >= 0; --i)
          value = (value << 8) | static_cast<unsigned char>(v.data[static_cast<std::size_t>(i)]);
        std::snprintf(buf, sizeof buf, "qword:%016llx", value);
        return buf;
      }
      break;
    case REG_BINARY:
      return "hex:" + HexBytes(v.data);
    default:
      break;
  }
  std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
  return buf + HexBytes(v.data);
}

bool ParseValue(const std::string& text, RegistryValue* out) {
  if (!text.empty() && text[0] == '"') {
    std::size_t pos = 0;
    std::string value;
    if (!Unquote(text, &pos, &value)) return false;
    out->type = REG_SZ;
    out->data = value + '\0';
    return true;
  }
  auto starts = [&text](const char* prefix) { return text.rfind(prefix, 0) == 0; };
  if (starts("dword:")) {
    const std::string digits = text.substr(6);
    if (digits.empty() || digits.size() > 8) return false;
    DWORD value = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) return false;
      value = (value << 4) | static_cast<DWORD>(HexDigit(c));
    }
    out->type = REG_DWORD;
    out->data.assign(4, '\0');
    for (int i = 0; i < 4; ++i)
      out->data[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return true;
  }
  if (starts("qword:")) {
    const std::string digits = text.substr(6);
    if (digits.empty() || digits.size() > 16) return false;
    unsigned long long value = 0;
    for (char c : digits) {
      if (HexDigit(c) < 0) return false;
      value = (value << 4) | static_cast<unsigned long long>(HexDigit(c));
    }
    out->type = REG_QWORD;
    out->data.assign(8, '\0');
    for (int i = 0; i < 8; ++i)
      out->data[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return true;
  }
  if (starts("hex:")) {
    out->type = REG_BINARY;
    return ParseHexBytes(std::string_view(text).substr(4), &out->data);
  }
  if (starts("hex(")) {
    const std::size_t close = text.find("):");
    if (close == std::string::npos) return false;
    DWORD type = 0;
    for (std::size_t i = 4; i < close; ++i) {
      if (HexDigit(text[i]) < 0) return false;
      type = (type << 4) | static_cast<DWORD>(HexDigit(text[i]));
    }
    out->type = type;
    return ParseHexBytes(std::string_view(text).substr(close + 2), &out->data);
  }
  return false;
}

std::string Trim(const std::string& text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  return text.substr(b, e - b);
}

}  // namespace

struct IniStore::Private {
  std::mutex mutex;
  std::vector<Section> sections;
  std::string loadedPath;
  bool loaded = false;
  fs::file_time_type stamp{};
  std::uintmax_t size = 0;
  bool existed = false;

  void ReadStamp(const std::string& path, bool* exists, fs::file_time_type* time,
                 std::uintmax_t* bytes) {
    std::error_code ec;
    *exists = fs::exists(path, ec) && !ec;
    *time = {};
    *bytes = 0;
    if (*exists) {
      *time = fs::last_write_time(path, ec);
      *bytes = fs::file_size(path, ec);
    }
  }

  // Reloads when the file or its path changed since it was last read or written.
  void Refresh() {
    const std::string path = uvo::paths::IniStorePath();
    bool exists = false;
    fs::file_time_type time{};
    std::uintmax_t bytes = 0;
    ReadStamp(path, &exists, &time, &bytes);
    if (loaded && path == loadedPath && exists == existed && time == stamp && bytes == size) return;
    sections.clear();
    loadedPath = path;
    loaded = true;
    existed = exists;
    stamp = time;
    size = bytes;
    if (!exists) return;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
      line = Trim(line);
      if (line.empty() || line[0] == ';' || line[0] == '#') continue;
      if (line[0] == '[') {
        const std::size_t close = line.rfind(']');
        if (close == std::string::npos || close < 1) {
          current = nullptr;
          continue;
        }
        const std::string key = NormalizeKey(Utf8ToCp1252(line.substr(1, close - 1)));
        current = FindSection(key);
        if (!current) {
          sections.push_back(Section{key, {}});
          current = &sections.back();
        }
        continue;
      }
      if (!current) continue;
      std::string name;
      std::size_t pos = 0;
      if (line[0] == '@') {
        pos = 1;
      } else if (line[0] == '"') {
        if (!Unquote(line, &pos, &name)) continue;
      } else {
        continue;
      }
      while (pos < line.size() && line[pos] == ' ') ++pos;
      if (pos >= line.size() || line[pos] != '=') continue;
      ++pos;
      while (pos < line.size() && line[pos] == ' ') ++pos;
      RegistryValue value;
      if (!ParseValue(line.substr(pos), &value)) continue;
      SetEntry(*current, name, value);
    }
  }

  Section* FindSection(std::string_view key) {
    const std::string lower = Lower(key);
    for (Section& s : sections) {
      if (Lower(s.key) == lower) return &s;
    }
    return nullptr;
  }

  static void SetEntry(Section& section, std::string_view name, const RegistryValue& value) {
    for (Entry& e : section.entries) {
      if (SameName(e.name, name)) {
        e.value = value;
        return;
      }
    }
    section.entries.push_back(Entry{std::string(name), value});
  }

  bool Save() {
    std::ostringstream text;
    text << "; KYR settings\n";
    for (const Section& s : sections) {
      text << "\n[" << Cp1252ToUtf8(s.key) << "]\n";
      for (const Entry& e : s.entries) {
        text << (e.name.empty() ? std::string("@") : Quote(e.name)) << '=' << FormatValue(e.value)
             << '\n';
      }
    }
    const fs::path path(loadedPath);
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    const fs::path temp = path.string() + ".tmp~";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      out << text.str();
      out.flush();
      if (!out) {
        out.close();
        fs::remove(temp, ec);
        return false;
      }
    }
    fs::rename(temp, path, ec);
    if (ec) {
      fs::remove(temp, ec);
      return false;
    }
    ReadStamp(loadedPath, &existed, &stamp, &size);
    return true;
  }

  bool KeyExistsLocked(const std::string& key) {
    const std::string lower = Lower(key);
    for (const Section& s : sections) {
      const std::string k = Lower(s.key);
      if (k == lower || (k.size() > lower.size() && k.compare(0, lower.size(), lower) == 0 &&
                         k[lower.size()] == '\\')) {
        return true;
      }
    }
    return false;
  }
};

IniStore::IniStore() : d(std::make_unique<Private>()) {}
IniStore::~IniStore() = default;

IniStore& IniStore::Instance() {
  static IniStore store;
  return store;
}

std::string IniStore::FilePath() const { return uvo::paths::IniStorePath(); }

std::string IniStore::NormalizeKey(std::string_view key) {
  std::string out;
  std::string part;
  auto flush = [&] {
    if (part.empty()) return;
    if (!out.empty()) out += '\\';
    out += part;
    part.clear();
  };
  for (char c : key) {
    if (c == '\\') {
      flush();
    } else {
      part += c;
    }
  }
  flush();
  return out;
}

bool IniStore::KeyExists(std::string_view key) {
  const std::string k = NormalizeKey(key);
  if (k.empty()) return false;
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  return d->KeyExistsLocked(k);
}

bool IniStore::CreateKey(std::string_view key) {
  const std::string k = NormalizeKey(key);
  if (k.empty()) return false;
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  if (d->KeyExistsLocked(k)) return true;
  d->sections.push_back(Section{k, {}});
  if (!d->Save()) {
    d->sections.pop_back();
    return false;
  }
  return true;
}

bool IniStore::DeleteKey(std::string_view key, bool subtree) {
  const std::string k = NormalizeKey(key);
  if (k.empty()) return false;
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  if (!d->KeyExistsLocked(k)) return false;
  const std::string lower = Lower(k);
  auto below = [&lower](const Section& s) {
    const std::string sk = Lower(s.key);
    return sk.size() > lower.size() && sk.compare(0, lower.size(), lower) == 0 &&
           sk[lower.size()] == '\\';
  };
  const bool hasChildren = std::any_of(d->sections.begin(), d->sections.end(), below);
  if (hasChildren && !subtree) return false;
  const std::vector<Section> before = d->sections;
  d->sections.erase(
      std::remove_if(d->sections.begin(), d->sections.end(),
                     [&](const Section& s) { return Lower(s.key) == lower || below(s); }),
      d->sections.end());
  if (!d->Save()) {
    d->sections = before;
    return false;
  }
  return true;
}

bool IniStore::GetValue(std::string_view key, std::string_view name, RegistryValue* out) {
  const std::string k = NormalizeKey(key);
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  Section* section = d->FindSection(k);
  if (!section) return false;
  for (const Entry& e : section->entries) {
    if (SameName(e.name, name)) {
      if (out) *out = e.value;
      return true;
    }
  }
  return false;
}

bool IniStore::SetValue(std::string_view key, std::string_view name, const RegistryValue& value) {
  const std::string k = NormalizeKey(key);
  if (k.empty()) return false;
  RegistryValue stored = value;
  if (stored.type == REG_SZ || stored.type == REG_EXPAND_SZ)
    stored.data = TextData(stored.data) + '\0';
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  const std::vector<Section> before = d->sections;
  Section* section = d->FindSection(k);
  if (!section) {
    d->sections.push_back(Section{k, {}});
    section = &d->sections.back();
  }
  Private::SetEntry(*section, name, stored);
  if (!d->Save()) {
    d->sections = before;
    return false;
  }
  return true;
}

bool IniStore::DeleteValue(std::string_view key, std::string_view name) {
  const std::string k = NormalizeKey(key);
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  Section* section = d->FindSection(k);
  if (!section) return false;
  auto& entries = section->entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const Entry& e) { return SameName(e.name, name); });
  if (it == entries.end()) return false;
  const std::vector<Section> before = d->sections;
  entries.erase(it);
  if (!d->Save()) {
    d->sections = before;
    return false;
  }
  return true;
}

std::vector<std::string> IniStore::SubKeyNames(std::string_view key) {
  const std::string k = NormalizeKey(key);
  const std::string lower = Lower(k);
  std::vector<std::string> names;
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  for (const Section& s : d->sections) {
    const std::string sk = Lower(s.key);
    std::size_t start = 0;
    if (!lower.empty()) {
      if (!(sk.size() > lower.size() && sk.compare(0, lower.size(), lower) == 0 &&
            sk[lower.size()] == '\\')) {
        continue;
      }
      start = lower.size() + 1;
    }
    const std::size_t end = s.key.find('\\', start);
    const std::string child =
        s.key.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (child.empty()) continue;
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&](const std::string& n) { return SameName(n, child); });
    if (!known) names.push_back(child);
  }
  return names;
}

std::vector<std::pair<std::string, RegistryValue>> IniStore::Values(std::string_view key) {
  std::vector<std::pair<std::string, RegistryValue>> out;
  const std::string k = NormalizeKey(key);
  std::lock_guard<std::mutex> lock(d->mutex);
  d->Refresh();
  if (Section* section = d->FindSection(k)) {
    for (const Entry& e : section->entries) out.emplace_back(e.name, e.value);
  }
  return out;
}

}  // namespace win
