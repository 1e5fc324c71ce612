#pragma once
// The object an enable/check handler gets: the command being updated and the
// item that shows it (a menu item by position, or a control).

#include "platform/afx/CCmdTarget.h"

class CMenu;
class CWnd;

class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;            // position in m_pMenu
  CMenu* m_pMenu = nullptr;     // the menu holding the item
  CMenu* m_pSubMenu = nullptr;  // set while the entry that opens a submenu is updated
  CWnd* m_pOther = nullptr;     // a control standing for the command
  UINT m_nIndexMax = 0;
  CMenu* m_pParentMenu = nullptr;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL on = TRUE);
  virtual void SetText(LPCTSTR text);
  // The handler lets the request go on to the next target.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Calls the target's update handler of m_nID. Without one, and with
  // disableIfNoHandler, the item is enabled exactly when the target has a
  // command handler for m_nID. Answers whether an update handler ran.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// The enable/check pass over a popup menu before it is shown: separators are
// skipped; an entry that opens a submenu is updated with the command id of
// the submenu's first item (m_pSubMenu set, so the handler cannot change the
// entry itself) and the submenu is then passed through the same way; every
// other item is updated with its own id. An item whose id has no update
// handler keeps its state, unless disableIfNoHandler asks for the
// command-handler rule of DoUpdate. Handlers may remove their own item.
void AfxUpdateMenuCommandUI(CCmdTarget* target, HMENU menu, BOOL disableIfNoHandler = FALSE);
