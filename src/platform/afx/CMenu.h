#pragma once
// Menus by handle, loaded from menu resources or built in code.

#include "platform/afx/CObject.h"
#include "platform/win/WinUser.h"

class CWnd;

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)

 public:
  CMenu() = default;
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  // A menu object for a handle; a temporary one (freed at idle) when the
  // handle has no permanent object.
  static CMenu* FromHandle(HMENU menu);
  static CMenu* FromHandlePermanent(HMENU menu);
  BOOL Attach(HMENU menu);
  HMENU Detach();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return GetSafeHmenu(); }  // NOLINT

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // Menu resource by number or name (platform/res).
  BOOL LoadMenu(UINT resourceId);
  BOOL LoadMenu(LPCTSTR resourceName);
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr);
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr);
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr);
  BOOL RemoveMenu(UINT position, UINT flags);
  BOOL DeleteMenu(UINT position, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  UINT CheckMenuItem(UINT item, UINT flags);
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, LPTSTR buffer, int maxCount, UINT flags) const;
  int GetMenuString(UINT item, class CString& text, UINT flags) const;
  CMenu* GetSubMenu(int position) const;
  BOOL SetMenuItemBitmaps(UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

  // Owner-drawn items (MF_OWNERDRAW): the owner window's WM_MEASUREITEM and
  // WM_DRAWITEM come here for items of this menu. Both do nothing here.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  // The permanent menu object whose menu (or a submenu of it without an
  // object of its own) holds the command; the innermost such menu wins.
  static CMenu* FindPermanentHolding(UINT itemId);

  // Frees the temporary objects of this thread (the idle pass calls it).
  static void DeleteTempMap();
};

// Builds a menu from a menu resource (number via MAKEINTRESOURCE, or name).
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
