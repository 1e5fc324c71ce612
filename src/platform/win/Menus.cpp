// Menus as data: items with flags, commands, texts and submenus.

#include "platform/win/WindowBackend.h"
#include "platform/win/detail/WinState.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

struct MenuItem {
  UINT flags = 0;  // MF_ bits: grayed, disabled, checked, popup, separator, breaks, ...
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
  ULONG_PTR data = 0;
  HBITMAP checkedBitmap = nullptr;
  HBITMAP uncheckedBitmap = nullptr;
  HBITMAP itemBitmap = nullptr;
};

struct MenuRecord {
  bool popup = false;
  std::vector<MenuItem> items;
};

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_MENUBARBREAK |
                           MF_MENUBREAK | MF_HELP | MFT_RADIOCHECK;

std::mutex g_menuMutex;
std::vector<std::unique_ptr<MenuRecord>> g_menus(1);
std::vector<std::uint32_t> g_generations(1);
std::deque<std::uint32_t> g_free;

HMENU MakeMenuHandle(std::uint32_t index, std::uint32_t generation) {
  const std::uint64_t value = (static_cast<std::uint64_t>(generation) << 32) | index;
  return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(value));
}

MenuRecord* FindLocked(HMENU menu) {
  const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(menu));
  const auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
  const auto generation = static_cast<std::uint32_t>(value >> 32);
  if (index == 0 || index >= g_menus.size() || g_generations[index] != generation) return nullptr;
  return g_menus[index].get();
}

HMENU NewMenu(bool popup) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  std::uint32_t index = 0;
  if (!g_free.empty()) {
    index = g_free.front();
    g_free.pop_front();
  } else {
    index = static_cast<std::uint32_t>(g_menus.size());
    g_menus.emplace_back();
    g_generations.push_back(0);
  }
  std::uint32_t& generation = g_generations[index];
  generation = (generation + 1) & 0x7FFFFFFFu;
  if (generation == 0) generation = 1;
  g_menus[index] = std::make_unique<MenuRecord>();
  g_menus[index]->popup = popup;
  return MakeMenuHandle(index, generation);
}

void DestroyLocked(HMENU menu) {
  MenuRecord* rec = FindLocked(menu);
  if (!rec) return;
  std::vector<HMENU> subs;
  for (const MenuItem& item : rec->items) {
    if (item.submenu) subs.push_back(item.submenu);
  }
  const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(menu));
  const auto index = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
  g_menus[index].reset();
  g_generations[index] = (g_generations[index] + 1) & 0x7FFFFFFFu;
  g_free.push_back(index);
  for (HMENU sub : subs) DestroyLocked(sub);
}

// The menu holding an item and its position there; by command it searches
// submenus depth-first, as the system does.
bool LocateLocked(HMENU menu, UINT item, UINT flags, MenuRecord** holder, std::size_t* position) {
  MenuRecord* rec = FindLocked(menu);
  if (!rec) return false;
  if (flags & MF_BYPOSITION) {
    if (item >= rec->items.size()) return false;
    *holder = rec;
    *position = item;
    return true;
  }
  for (std::size_t i = 0; i < rec->items.size(); ++i) {
    const MenuItem& it = rec->items[i];
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      *holder = rec;
      *position = i;
      return true;
    }
    if (it.submenu && LocateLocked(it.submenu, item, flags, holder, position)) return true;
  }
  return false;
}

bool FillItem(UINT flags, UINT_PTR idOrSubmenu, LPCSTR text, MenuItem* item) {
  item->flags = flags & (kStateBits | kTypeBits | MF_POPUP);
  item->flags &= ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    item->submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    if (!FindLocked(item->submenu)) return false;
    item->id = 0;
  } else {
    item->submenu = nullptr;
    item->id = static_cast<UINT>(idOrSubmenu);
  }
  if (flags & MF_SEPARATOR) {
    item->id = 0;
    item->text.clear();
  } else if (flags & (MF_BITMAP | MF_OWNERDRAW)) {
    item->text.clear();
  } else {
    item->text = text ? text : "";
  }
  return true;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  if (!FindLocked(menu)) return FALSE;
  DestroyLocked(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  return FindLocked(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* rec = FindLocked(menu);
  if (!rec) return FALSE;
  MenuItem item;
  if (!FillItem(flags, idOrSubmenu, text, &item)) return FALSE;
  rec->items.push_back(item);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuItem item;
  if (!FillItem(flags, idOrSubmenu, text, &item)) return FALSE;
  if (flags & MF_BYPOSITION) {
    MenuRecord* rec = FindLocked(menu);
    if (!rec) return FALSE;
    // A position past the end (-1 included) appends.
    const std::size_t at = position >= rec->items.size() ? rec->items.size() : position;
    rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return TRUE;
  }
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, position, MF_BYCOMMAND, &holder, &at)) return FALSE;
  holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, position, flags, &holder, &at)) return FALSE;
  MenuItem item;
  if (!FillItem(flags, idOrSubmenu, text, &item)) return FALSE;
  MenuItem& old = holder->items[at];
  // A submenu replaced by something else is destroyed, as the system does.
  if (old.submenu && old.submenu != item.submenu) DestroyLocked(old.submenu);
  item.data = old.data;
  item.checkedBitmap = old.checkedBitmap;
  item.uncheckedBitmap = old.uncheckedBitmap;
  old = item;
  return TRUE;
}

namespace {

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, position, flags, &holder, &at)) return FALSE;
  HMENU sub = holder->items[at].submenu;
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(at));
  if (destroySubmenu && sub) DestroyLocked(sub);
  return TRUE;
}

}  // namespace

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(menu, position, flags, true);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, flags, &holder, &at)) return static_cast<UINT>(-1);
  MenuItem& it = holder->items[at];
  const UINT previous = it.flags & (MF_GRAYED | MF_DISABLED);
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, flags, &holder, &at)) return static_cast<DWORD>(-1);
  MenuItem& it = holder->items[at];
  const DWORD previous = it.flags & MF_CHECKED;
  it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  bool found = false;
  if (flags & MF_BYPOSITION) {
    MenuRecord* rec = FindLocked(menu);
    if (!rec) return FALSE;
    for (UINT p = first; p <= last && p < rec->items.size(); ++p) {
      MenuItem& it = rec->items[p];
      if (p == check) {
        it.flags |= MF_CHECKED | MFT_RADIOCHECK;
        found = true;
      } else {
        it.flags &= ~MF_CHECKED;
      }
    }
    return found ? TRUE : FALSE;
  }
  for (UINT id = first; id <= last; ++id) {
    MenuRecord* holder = nullptr;
    std::size_t at = 0;
    if (!LocateLocked(menu, id, MF_BYCOMMAND, &holder, &at)) continue;
    MenuItem& it = holder->items[at];
    if (id == check) {
      it.flags |= MF_CHECKED | MFT_RADIOCHECK;
      found = true;
    } else {
      it.flags &= ~MF_CHECKED;
    }
  }
  return found ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* rec = FindLocked(menu);
  return rec ? static_cast<int>(rec->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* rec = FindLocked(menu);
  if (!rec || position < 0 || static_cast<std::size_t>(position) >= rec->items.size()) {
    return static_cast<UINT>(-1);
  }
  const MenuItem& it = rec->items[static_cast<std::size_t>(position)];
  if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
  return it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, flags, &holder, &at)) return static_cast<UINT>(-1);
  const MenuItem& it = holder->items[at];
  UINT state = it.flags & ~MF_POPUP;
  if (it.flags & MF_POPUP) {
    MenuRecord* sub = FindLocked(it.submenu);
    const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    state = (state & 0xFF) | MF_POPUP | (count << 8);
  }
  return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int maxCount, UINT flags) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, flags, &holder, &at)) {
    if (buffer && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  const std::string& text = holder->items[at].text;
  if (!buffer || maxCount <= 0) return static_cast<int>(text.size());
  const int n = std::min<int>(static_cast<int>(text.size()), maxCount - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* rec = FindLocked(menu);
  if (!rec || position < 0 || static_cast<std::size_t>(position) >= rec->items.size())
    return nullptr;
  return rec->items[static_cast<std::size_t>(position)].submenu;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &holder, &at)) {
    return FALSE;
  }
  const MenuItem& it = holder->items[at];
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.flags & kTypeBits;
  if (info->fMask & MIIM_STATE) {
    info->fState = it.flags & (MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (it.flags & (MF_GRAYED | MF_DISABLED)) info->fState |= MFS_GRAYED;
  }
  if (info->fMask & MIIM_ID) info->wID = it.id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
  if (info->fMask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checkedBitmap;
    info->hbmpUnchecked = it.uncheckedBitmap;
  }
  if (info->fMask & MIIM_BITMAP) info->hbmpItem = it.itemBitmap;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (info->dwTypeData && info->cch > 0) {
      const UINT n = std::min<UINT>(static_cast<UINT>(it.text.size()), info->cch - 1);
      std::memcpy(info->dwTypeData, it.text.data(), n);
      info->dwTypeData[n] = '\0';
      info->cch = n;
    } else {
      info->cch = static_cast<UINT>(it.text.size());
    }
  }
  return TRUE;
}

namespace {

void ApplyInfo(MenuItem& it, LPCMENUITEMINFO info) {
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) {
    it.flags = (it.flags & ~kTypeBits) | (info->fType & kTypeBits);
    if (it.flags & MF_SEPARATOR) it.id = 0;
  }
  if (info->fMask & MIIM_STATE) {
    it.flags &= ~(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    it.flags |= info->fState & (MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (info->fState & MFS_GRAYED) it.flags |= MF_GRAYED;
  }
  if (info->fMask & MIIM_ID) it.id = info->wID;
  if (info->fMask & MIIM_SUBMENU) {
    it.submenu = info->hSubMenu;
    if (it.submenu) {
      it.flags |= MF_POPUP;
    } else {
      it.flags &= ~MF_POPUP;
    }
  }
  if (info->fMask & MIIM_DATA) it.data = info->dwItemData;
  if (info->fMask & MIIM_CHECKMARKS) {
    it.checkedBitmap = info->hbmpChecked;
    it.uncheckedBitmap = info->hbmpUnchecked;
  }
  if (info->fMask & MIIM_BITMAP) it.itemBitmap = info->hbmpItem;
  if ((info->fMask & MIIM_STRING) ||
      ((info->fMask & MIIM_TYPE) && !(info->fType & (MF_SEPARATOR | MF_BITMAP)))) {
    it.text = info->dwTypeData ? info->dwTypeData : "";
  }
}

}  // namespace

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, &holder, &at)) {
    return FALSE;
  }
  ApplyInfo(holder->items[at], info);
  return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!info) return FALSE;
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuItem it;
  ApplyInfo(it, info);
  if (it.submenu && !FindLocked(it.submenu)) return FALSE;
  if (byPosition) {
    MenuRecord* rec = FindLocked(menu);
    if (!rec) return FALSE;
    const std::size_t at = item >= rec->items.size() ? rec->items.size() : item;
    rec->items.insert(rec->items.begin() + static_cast<std::ptrdiff_t>(at), it);
    return TRUE;
  }
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, item, MF_BYCOMMAND, &holder, &at)) return FALSE;
  holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(at), it);
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  std::lock_guard<std::mutex> lock(g_menuMutex);
  MenuRecord* holder = nullptr;
  std::size_t at = 0;
  if (!LocateLocked(menu, position, flags, &holder, &at)) return FALSE;
  holder->items[at].uncheckedBitmap = unchecked;
  holder->items[at].checkedBitmap = checked;
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
  SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  UINT chosen = 0;
  if (win::WindowBackend* backend = win::GetWindowBackend()) {
    chosen = backend->TrackPopup(menu, flags, POINT{x, y}, owner);
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen == 0) return FALSE;
  PostMessage(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0) return nullptr;
  win::detail::WindowRecord rec;
  if (!win::detail::CopyRecord(hwnd, &rec)) return nullptr;
  return IsMenu(rec.menu) ? rec.menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (menu && !IsMenu(menu)) return FALSE;
  {
    std::lock_guard<std::mutex> lock(win::detail::TableMutex());
    win::detail::WindowRecord* rec = win::detail::FindRecordLocked(hwnd);
    if (!rec || (rec->style & WS_CHILD)) return FALSE;
    rec->menu = menu;
  }
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->MenuBarChanged(hwnd);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  if (win::WindowBackend* backend = win::GetWindowBackend()) backend->MenuBarChanged(hwnd);
  return TRUE;
}
