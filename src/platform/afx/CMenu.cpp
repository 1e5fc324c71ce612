#include "platform/afx/CMenu.h"

#include "platform/afx/CString.h"
#include "platform/afx/CWnd.h"
#include "platform/res/Resources.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

std::mutex& MenuPermanentMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::unordered_map<HMENU, CMenu*>& MenuPermanentMap() {
  static auto* map = new std::unordered_map<HMENU, CMenu*>;
  return *map;
}

thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu>> t_tempMenus;

void AddItems(HMENU menu, std::span<const kyr::res::MenuItemTemplate> items) {
  for (const kyr::res::MenuItemTemplate& item : items) {
    UINT flags = item.flags &
                 (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP);
    if (item.IsSeparator()) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item.IsPopup()) {
      HMENU sub = CreatePopupMenu();
      AddItems(sub, item.Children());
      AppendMenu(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item.text);
    } else {
      AppendMenu(menu, flags | MF_STRING, static_cast<UINT_PTR>(item.id), item.text);
    }
  }
}

}  // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  if (!name) return nullptr;
  const kyr::res::MenuTemplate* tpl =
      IS_INTRESOURCE(name)
          ? kyr::res::FindMenu(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)))
          : kyr::res::FindMenu(kyr::res::ResourceKey(name));
  if (!tpl) return nullptr;
  HMENU menu = CreateMenu();
  AddItems(menu, tpl->Items());
  return menu;
}

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() {
  // A menu object owns its menu, as a window object owns its window.
  if (m_hMenu && FromHandlePermanent(m_hMenu) == this) DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  if (!menu) return nullptr;
  std::lock_guard<std::mutex> lock(MenuPermanentMutex());
  auto it = MenuPermanentMap().find(menu);
  return it == MenuPermanentMap().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu || !IsMenu(menu)) return nullptr;
  if (CMenu* permanent = FromHandlePermanent(menu)) return permanent;
  auto& temp = t_tempMenus[menu];
  if (!temp) {
    temp = std::make_unique<CMenu>();
    temp->m_hMenu = menu;
  }
  return temp.get();
}

void CMenu::DeleteTempMap() {
  for (auto& [menu, object] : t_tempMenus) object->m_hMenu = nullptr;
  t_tempMenus.clear();
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu || FromHandlePermanent(menu)) return FALSE;
  m_hMenu = menu;
  std::lock_guard<std::mutex> lock(MenuPermanentMutex());
  MenuPermanentMap()[menu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  if (menu) {
    std::lock_guard<std::mutex> lock(MenuPermanentMutex());
    auto it = MenuPermanentMap().find(menu);
    if (it != MenuPermanentMap().end() && it->second == this) MenuPermanentMap().erase(it);
  }
  m_hMenu = nullptr;
  return menu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT resourceId) {
  return Attach(::LoadMenu(nullptr, MAKEINTRESOURCE(resourceId)));
}
BOOL CMenu::LoadMenu(LPCTSTR resourceName) { return Attach(::LoadMenu(nullptr, resourceName)); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text) {
  return ::AppendMenu(m_hMenu, flags, idOrSubmenu, text);
}
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text) {
  return ::InsertMenu(m_hMenu, position, flags, idOrSubmenu, text);
}
BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCTSTR text) {
  return ::ModifyMenu(m_hMenu, position, flags, idOrSubmenu, text);
}
BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
  return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
UINT CMenu::GetMenuState(UINT item, UINT flags) const {
  return ::GetMenuState(m_hMenu, item, flags);
}
int CMenu::GetMenuString(UINT item, LPTSTR buffer, int maxCount, UINT flags) const {
  return ::GetMenuString(m_hMenu, item, buffer, maxCount, flags);
}
int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
  ::GetMenuString(m_hMenu, item, text.GetBufferSetLength(length + 1), length + 1, flags);
  text.ReleaseBuffer();
  return text.GetLength();
}
CMenu* CMenu::GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
BOOL CMenu::SetMenuItemBitmaps(UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  return ::SetMenuItemBitmaps(m_hMenu, position, flags, unchecked, checked);
}
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

namespace {

// Whether the item is directly in the menu (not in one of its submenus).
bool MenuHoldsDirectly(HMENU menu, UINT itemId) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (!::GetSubMenu(menu, i) && ::GetMenuItemID(menu, i) == itemId) return true;
  }
  return false;
}

}  // namespace

CMenu* CMenu::FindPermanentHolding(UINT itemId) {
  std::vector<std::pair<HMENU, CMenu*>> menus;
  {
    std::lock_guard<std::mutex> lock(MenuPermanentMutex());
    menus.assign(MenuPermanentMap().begin(), MenuPermanentMap().end());
  }
  CMenu* containing = nullptr;
  for (const auto& [menu, object] : menus) {
    if (MenuHoldsDirectly(menu, itemId)) return object;
    if (!containing && ::GetMenuState(menu, itemId, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      containing = object;
    }
  }
  return containing;
}
