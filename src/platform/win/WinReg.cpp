#include "platform/win/WinReg.h"

#include "platform/win/IniStore.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex g_registryMutex;
std::map<std::uintptr_t, std::string> g_openKeys;
std::uintptr_t g_nextKey = 0x1000;

// Path of a key handle: a predefined root or an opened key.
bool KeyPath(HKEY key, std::string* path) {
  const auto value = reinterpret_cast<std::uintptr_t>(key);
  switch (value) {
    case 0x80000000u:
      *path = "HKEY_CLASSES_ROOT";
      return true;
    case 0x80000001u:
      *path = "HKEY_CURRENT_USER";
      return true;
    case 0x80000002u:
      *path = "HKEY_LOCAL_MACHINE";
      return true;
    case 0x80000003u:
      *path = "HKEY_USERS";
      return true;
    case 0x80000005u:
      *path = "HKEY_CURRENT_CONFIG";
      return true;
    default:
      break;
  }
  std::lock_guard<std::mutex> lock(g_registryMutex);
  auto it = g_openKeys.find(value);
  if (it == g_openKeys.end()) return false;
  *path = it->second;
  return true;
}

bool IsRoot(const std::string& path) { return path.find('\\') == std::string::npos; }

std::string Join(const std::string& base, LPCSTR subKey) {
  if (!subKey || !*subKey) return base;
  return win::IniStore::NormalizeKey(base + "\\" + subKey);
}

HKEY OpenHandle(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  const std::uintptr_t value = g_nextKey++;
  g_openKeys[value] = path;
  return reinterpret_cast<HKEY>(value);
}

LONG CopyOut(const win::RegistryValue& v, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (type) *type = v.type;
  const auto needed = static_cast<DWORD>(v.data.size());
  if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  if (!data) {
    *dataSize = needed;
    return ERROR_SUCCESS;
  }
  if (*dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, v.data.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

}  // namespace

namespace win {
std::string RegistryKeyPath(HKEY key) {
  std::string path;
  return KeyPath(key, &path) ? path : std::string();
}
}  // namespace win

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string base;
  if (!KeyPath(key, &base)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(base, subKey);
  if (!IsRoot(path) && !win::IniStore::Instance().KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  *result = OpenHandle(path);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, HKEY* result,
                    LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string base;
  if (!KeyPath(key, &base)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(base, subKey);
  win::IniStore& store = win::IniStore::Instance();
  const bool existed = IsRoot(path) || store.KeyExists(path);
  if (!existed && !store.CreateKey(path)) return ERROR_CANTWRITE;
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = OpenHandle(path);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  const auto value = reinterpret_cast<std::uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0x80000005u) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(g_registryMutex);
  return g_openKeys.erase(value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  std::string path;
  if (!KeyPath(key, &path)) return ERROR_INVALID_HANDLE;
  win::RegistryValue v;
  if (!win::IniStore::Instance().GetValue(path, name ? name : "", &v)) return ERROR_FILE_NOT_FOUND;
  return CopyOut(v, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  std::string path;
  if (!KeyPath(key, &path)) return ERROR_INVALID_HANDLE;
  if (IsRoot(path)) return ERROR_ACCESS_DENIED;
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  win::RegistryValue v;
  v.type = type;
  if (data) v.data.assign(reinterpret_cast<const char*>(data), dataSize);
  if ((type == REG_DWORD && dataSize != 4) || (type == REG_QWORD && dataSize != 8)) {
    return ERROR_INVALID_PARAMETER;
  }
  return win::IniStore::Instance().SetValue(path, name ? name : "", v) ? ERROR_SUCCESS
                                                                       : ERROR_CANTWRITE;
}

LONG RegDeleteValue(HKEY key, LPCSTR name) {
  std::string path;
  if (!KeyPath(key, &path)) return ERROR_INVALID_HANDLE;
  win::IniStore& store = win::IniStore::Instance();
  if (!store.GetValue(path, name ? name : "", nullptr)) return ERROR_FILE_NOT_FOUND;
  return store.DeleteValue(path, name ? name : "") ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  std::string base;
  if (!KeyPath(key, &base)) return ERROR_INVALID_HANDLE;
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  const std::string path = Join(base, subKey);
  win::IniStore& store = win::IniStore::Instance();
  if (IsRoot(path)) return ERROR_ACCESS_DENIED;
  if (!store.KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  if (!store.SubKeyNames(path).empty()) return ERROR_KEY_HAS_CHILDREN;
  return store.DeleteKey(path, false) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteTree(HKEY key, LPCSTR subKey) {
  std::string base;
  if (!KeyPath(key, &base)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(base, subKey);
  if (IsRoot(path)) return ERROR_ACCESS_DENIED;
  win::IniStore& store = win::IniStore::Instance();
  if (!store.KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  return store.DeleteKey(path, true) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegEnumValue(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize) {
  std::string path;
  if (!KeyPath(key, &path)) return ERROR_INVALID_HANDLE;
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  const auto values = win::IniStore::Instance().Values(path);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const auto& [valueName, value] = values[index];
  if (*nameLength <= valueName.size()) {
    *nameLength = static_cast<DWORD>(valueName.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(name, valueName.c_str(), valueName.size() + 1);
  *nameLength = static_cast<DWORD>(valueName.size());
  return CopyOut(value, type, data, dataSize);
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR keyClass,
                  LPDWORD classLength, void*) {
  std::string path;
  if (!KeyPath(key, &path)) return ERROR_INVALID_HANDLE;
  if (!name || !nameLength) return ERROR_INVALID_PARAMETER;
  const auto names = win::IniStore::Instance().SubKeyNames(path);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& child = names[index];
  if (*nameLength <= child.size()) {
    *nameLength = static_cast<DWORD>(child.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(name, child.c_str(), child.size() + 1);
  *nameLength = static_cast<DWORD>(child.size());
  if (keyClass && classLength && *classLength > 0) keyClass[0] = '\0';
  if (classLength) *classLength = 0;
  return ERROR_SUCCESS;
}
