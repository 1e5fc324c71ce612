#include "platform/afx/CCmdUI.h"

#include "platform/afx/CButton.h"
#include "platform/afx/CMenu.h"
#include "platform/afx/CWnd.h"

#include <algorithm>

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) {
    // An entry that opens a submenu is not changed through its first item.
    if (m_pSubMenu) return;
    m_pMenu->EnableMenuItem(m_nIndex,
                            MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    if (!on && CWnd::GetFocus() == m_pOther) {
      // The focus leaves a control that becomes disabled.
      if (CWnd* parent = m_pOther->GetParent()) parent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(on);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) {
      m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
  }
}

void CCmdUI::SetRadio(BOOL on) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    GetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    info.fType |= MFT_RADIOCHECK;
    info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    SetMenuItemInfo(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
  } else {
    SetCheck(on ? 1 : 0);
  }
}

void CCmdUI::SetText(LPCTSTR text) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    // The item keeps its command and its state, only the text changes.
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) &
                       ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  // Separators and entries without a command have nothing to update.
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF || !target) return TRUE;
  m_bEnableChanged = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (disableIfNoHandler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}

void AfxUpdateMenuCommandUI(CCmdTarget* target, HMENU menu, BOOL disableIfNoHandler) {
  if (!target || !IsMenu(menu)) return;
  CCmdUI state;
  state.m_pMenu = CMenu::FromHandle(menu);
  state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    const int position = static_cast<int>(state.m_nIndex);
    HMENU sub = GetSubMenu(menu, position);
    state.m_pSubMenu = nullptr;
    if (sub) {
      // The entry stands for the submenu's first item.
      const UINT first = GetMenuItemCount(sub) > 0 ? GetMenuItemID(sub, 0) : 0;
      state.m_nID = first;
      state.m_pSubMenu = CMenu::FromHandle(sub);
      if (first != 0 && first != static_cast<UINT>(-1)) state.DoUpdate(target, FALSE);
      state.m_pSubMenu = nullptr;
      if (IsMenu(sub)) AfxUpdateMenuCommandUI(target, sub, disableIfNoHandler);
    } else {
      state.m_nID = GetMenuItemID(menu, position);
      if (state.m_nID == 0) continue;  // separator
      state.DoUpdate(target, disableIfNoHandler);
    }
    // A handler may have removed or added items: stay on the item that now
    // follows the one just updated.
    const auto count = static_cast<UINT>(std::max(GetMenuItemCount(menu), 0));
    if (count < state.m_nIndexMax) {
      // Unsigned wrap-around is meant: the loop's ++ brings 0 - 1 back to 0.
      state.m_nIndex -= state.m_nIndexMax - count;
      while (state.m_nIndex + 1 < count &&
             GetMenuItemID(menu, static_cast<int>(state.m_nIndex + 1)) == state.m_nID) {
        ++state.m_nIndex;
      }
    }
    state.m_nIndexMax = count;
  }
}
