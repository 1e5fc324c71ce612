#include "platform/res/Resources.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kyr::res {

const char* ClassNameOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::CheckBox:
    case ControlKind::TriState:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      return "Button";
    case ControlKind::LeftText:
    case ControlKind::CenterText:
    case ControlKind::RightText:
      return "Static";
    case ControlKind::Edit:
      return "Edit";
    case ControlKind::ComboBox:
      return "ComboBox";
    case ControlKind::ListBox:
      return "ListBox";
    case ControlKind::ScrollBar:
      return "ScrollBar";
    case ControlKind::Progress:
      return "msctls_progress32";
    case ControlKind::Spin:
      return "msctls_updown32";
    case ControlKind::Slider:
      return "msctls_trackbar32";
    case ControlKind::DateTime:
      return "SysDateTimePick32";
    case ControlKind::RichEdit:
      return "RichEdit20A";
    case ControlKind::TreeView:
      return "SysTreeView32";
    case ControlKind::ListView:
      return "SysListView32";
    case ControlKind::Tab:
      return "SysTabControl32";
    case ControlKind::Custom:
      return "";
  }
  return "";
}

const ControlTemplate* DialogTemplate::FindControl(int controlId) const {
  for (const ControlTemplate& c : Controls()) {
    if (c.id == controlId) return &c;
  }
  return nullptr;
}

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

ResourceKey::ResourceKey(const char* name) {
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value < 0x10000) {  // MAKEINTRESOURCE
    id_ = static_cast<int>(value);
    return;
  }
  if (name[0] == '#' && name[1] != '\0') {
    int id = 0;
    bool digits = true;
    for (const char* p = name + 1; *p != '\0'; ++p) {
      if (*p < '0' || *p > '9' || id > 65535) {
        digits = false;
        break;
      }
      id = id * 10 + (*p - '0');
    }
    if (digits && id <= 65535) {
      id_ = id;
      return;
    }
  }
  isName_ = true;
  name_ = name;
}

std::string ResourceKey::ToString() const {
  return isName_ ? std::string(name_) : std::to_string(id_);
}

namespace {

// Resources of one kind, indexed by number and by upper-case name.
template <class T>
struct Index {
  std::unordered_map<int, const T*> byId;
  std::map<std::string, const T*, std::less<>> byName;
  std::map<std::string, std::vector<std::string>> owners;  // key text -> modules

  void Add(const T& item, const char* module, const char* kindName) {
    // The first module (by name) keeps a key that several define.
    std::string keyText;
    if (item.name != nullptr) {
      keyText = Upper(item.name);
      byName.emplace(keyText, &item);
    } else {
      keyText = std::to_string(item.id);
      byId.emplace(item.id, &item);
    }
    owners[std::string(kindName) + " " + keyText].push_back(module);
  }

  const T* Find(const ResourceKey& key) const {
    if (key.IsNumber()) {
      const auto it = byId.find(key.Id());
      return it == byId.end() ? nullptr : it->second;
    }
    const auto it = byName.find(Upper(key.Name()));
    return it == byName.end() ? nullptr : it->second;
  }
};

struct Registry {
  std::mutex mutex;
  std::vector<const ResourceModule*> modules;  // sorted by name
  bool indexed = false;
  Index<DialogTemplate> dialogs;
  Index<MenuTemplate> menus;
  Index<AcceleratorTable> accelerators;
  Index<ToolBarTemplate> toolBars;
  Index<BinaryResource> bitmaps;
  Index<BinaryResource> cursors;
  Index<BinaryResource> icons;
  std::unordered_map<int, const char*> strings;
  std::map<std::string, std::vector<std::string>> stringOwners;

  void Rebuild() {
    dialogs = {};
    menus = {};
    accelerators = {};
    toolBars = {};
    bitmaps = {};
    cursors = {};
    icons = {};
    strings.clear();
    stringOwners.clear();
    for (const ResourceModule* m : modules) {
      for (std::size_t i = 0; i < m->dialogCount; ++i)
        dialogs.Add(m->dialogs[i], m->name, "dialog");
      for (std::size_t i = 0; i < m->menuCount; ++i) menus.Add(m->menus[i], m->name, "menu");
      for (std::size_t i = 0; i < m->acceleratorCount; ++i) {
        accelerators.Add(m->accelerators[i], m->name, "accelerators");
      }
      for (std::size_t i = 0; i < m->toolBarCount; ++i)
        toolBars.Add(m->toolBars[i], m->name, "toolbar");
      for (std::size_t i = 0; i < m->binaryCount; ++i) {
        const BinaryResource& b = m->binaries[i];
        switch (b.kind) {
          case BinaryKind::Bitmap:
            bitmaps.Add(b, m->name, "bitmap");
            break;
          case BinaryKind::Cursor:
            cursors.Add(b, m->name, "cursor");
            break;
          case BinaryKind::Icon:
            icons.Add(b, m->name, "icon");
            break;
        }
      }
      for (std::size_t i = 0; i < m->stringCount; ++i) {
        strings.emplace(m->strings[i].id, m->strings[i].text);
        stringOwners["string " + std::to_string(m->strings[i].id)].push_back(m->name);
      }
    }
    indexed = true;
  }

  void EnsureIndexed() {
    if (!indexed) Rebuild();
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

template <class T>
void AppendDuplicates(const Index<T>& index, std::string& report) {
  for (const auto& [key, owners] : index.owners) {
    if (owners.size() < 2) continue;
    if (!report.empty()) report += "\n";
    report += key + " (";
    for (std::size_t i = 0; i < owners.size(); ++i) {
      if (i > 0) report += ", ";
      report += owners[i];
    }
    report += ")";
  }
}

}  // namespace

void RegisterModule(const ResourceModule& module) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto pos = std::upper_bound(r.modules.begin(), r.modules.end(), &module,
                                    [](const ResourceModule* a, const ResourceModule* b) {
                                      return std::string_view(a->name) < std::string_view(b->name);
                                    });
  r.modules.insert(pos, &module);
  r.indexed = false;
}

std::string DuplicateKeysReport() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.EnsureIndexed();
  std::string report;
  AppendDuplicates(r.dialogs, report);
  AppendDuplicates(r.menus, report);
  AppendDuplicates(r.accelerators, report);
  AppendDuplicates(r.toolBars, report);
  AppendDuplicates(r.bitmaps, report);
  AppendDuplicates(r.cursors, report);
  AppendDuplicates(r.icons, report);
  for (const auto& [key, owners] : r.stringOwners) {
    if (owners.size() < 2) continue;
    if (!report.empty()) report += "\n";
    report += key + " (";
    for (std::size_t i = 0; i < owners.size(); ++i) {
      if (i > 0) report += ", ";
      report += owners[i];
    }
    report += ")";
  }
  return report;
}

namespace {

template <class T>
const T* FindIn(Index<T> Registry::*member, const ResourceKey& key) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.EnsureIndexed();
  return (r.*member).Find(key);
}

}  // namespace

const DialogTemplate* FindDialogTemplate(const ResourceKey& key) {
  return FindIn(&Registry::dialogs, key);
}
const MenuTemplate* FindMenu(const ResourceKey& key) { return FindIn(&Registry::menus, key); }
const AcceleratorTable* FindAccelerators(const ResourceKey& key) {
  return FindIn(&Registry::accelerators, key);
}
const ToolBarTemplate* FindToolBar(const ResourceKey& key) {
  return FindIn(&Registry::toolBars, key);
}
const BinaryResource* FindBitmap(const ResourceKey& key) { return FindIn(&Registry::bitmaps, key); }
const BinaryResource* FindCursor(const ResourceKey& key) { return FindIn(&Registry::cursors, key); }
const BinaryResource* FindIcon(const ResourceKey& key) { return FindIn(&Registry::icons, key); }

const char* FindString(int id) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.EnsureIndexed();
  const auto it = r.strings.find(id);
  return it == r.strings.end() ? nullptr : it->second;
}

bool LoadString(int id, std::string& text) {
  const char* found = FindString(id);
  if (found == nullptr) return false;
  text = found;
  return true;
}

}  // namespace kyr::res
