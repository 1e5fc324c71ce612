// Accelerator tables by handle, and their translation of key messages.

#include "platform/res/Resources.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

std::mutex g_accelMutex;
std::uintptr_t g_nextAccel = 1;

std::unordered_map<HACCEL, std::vector<ACCEL>>& AccelTables() {
  static auto* tables = new std::unordered_map<HACCEL, std::vector<ACCEL>>;
  return *tables;
}

HACCEL StoreTable(std::vector<ACCEL> entries) {
  std::lock_guard<std::mutex> lock(g_accelMutex);
  // Handles are odd numbers above the resource-number range, never reused.
  auto* handle = reinterpret_cast<HACCEL>(0x10001 + 2 * g_nextAccel++);
  AccelTables()[handle] = std::move(entries);
  return handle;
}

bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  return StoreTable(std::vector<ACCEL>(entries, entries + count));
}

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  const kyr::res::AcceleratorTable* table =
      IS_INTRESOURCE(name)
          ? kyr::res::FindAccelerators(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)))
          : kyr::res::FindAccelerators(kyr::res::ResourceKey(name));
  if (!table) return nullptr;
  std::vector<ACCEL> entries;
  for (const kyr::res::AcceleratorEntry& e : table->Entries()) {
    entries.push_back(ACCEL{e.flags, e.key, static_cast<WORD>(e.command)});
  }
  return StoreTable(std::move(entries));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  std::lock_guard<std::mutex> lock(g_accelMutex);
  return AccelTables().erase(table) ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
  std::lock_guard<std::mutex> lock(g_accelMutex);
  auto it = AccelTables().find(table);
  if (it == AccelTables().end()) return 0;
  const int size = static_cast<int>(it->second.size());
  if (!entries) return size;
  const int n = std::min(size, count);
  std::copy_n(it->second.begin(), std::max(n, 0), entries);
  return n;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!hwnd || !msg || !table) return 0;
  const UINT m = msg->message;
  const bool keyDown = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  const bool character = m == WM_CHAR || m == WM_SYSCHAR;
  if (!keyDown && !character) return 0;
  std::vector<ACCEL> entries;
  {
    std::lock_guard<std::mutex> lock(g_accelMutex);
    auto it = AccelTables().find(table);
    if (it == AccelTables().end()) return 0;
    entries = it->second;
  }
  const bool shift = IsDown(VK_SHIFT);
  const bool control = IsDown(VK_CONTROL);
  const bool alt = IsDown(VK_MENU) || m == WM_SYSKEYDOWN || m == WM_SYSCHAR;
  for (const ACCEL& a : entries) {
    if (a.fVirt & FVIRTKEY) {
      if (!keyDown || a.key != static_cast<WORD>(msg->wParam)) continue;
      if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control ||
          ((a.fVirt & FALT) != 0) != alt) {
        continue;
      }
    } else {
      // A character entry: the character typed, Alt as the entry says.
      if (!character || a.key != static_cast<WORD>(msg->wParam & 0xFFFF)) continue;
      if (((a.fVirt & FALT) != 0) != alt) continue;
    }
    // Disabled windows take no commands; the key is still used up.
    if (IsWindowEnabled(hwnd)) SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
