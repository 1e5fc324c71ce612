#include "platform/afx/CCmdTarget.h"

#include "platform/afx/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig::end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                                     UINT id) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig::end; ++e) {
      if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // A command or its update request, or MAKELONG(code, message) for
  // notifications and reflected messages.
  UINT message = WM_COMMAND;
  UINT code = static_cast<UINT>(nCode);
  if (nCode != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(static_cast<UINT>(nCode));
    code = LOWORD(static_cast<UINT>(nCode));
    if (message == 0) message = WM_COMMAND;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, code, nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = entry->pfn;
    return TRUE;
  }
  return DispatchCmdMsg(nID, nCode, entry->pfn, pExtra, entry->nSig);
}

BOOL CCmdTarget::DispatchCmdMsg(UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, AfxSig sig) {
  auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
  switch (sig) {
    case AfxSig::vv:
      (this->*pfn)();
      return TRUE;
    case AfxSig::bv:
      return (this->*AfxMemberCast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSig::vw:
      (this->*AfxMemberCast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
      return TRUE;
    case AfxSig::bw:
      return (this->*AfxMemberCast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSig::cmdui: {
      auto* ui = static_cast<CCmdUI*>(pExtra);
      if (!ui) return FALSE;
      ui->m_bContinueRouting = FALSE;
      (this->*AfxMemberCast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(ui);
      return ui->m_bContinueRouting ? FALSE : TRUE;
    }
    case AfxSig::notify:
      if (!notify) return FALSE;
      (this->*AfxMemberCast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(notify->pNMHDR,
                                                                          notify->pResult);
      return TRUE;
    case AfxSig::notify_range:
      if (!notify) return FALSE;
      (this->*AfxMemberCast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, notify->pNMHDR,
                                                                                notify->pResult);
      return TRUE;
    case AfxSig::notify_ex:
      if (!notify) return FALSE;
      return (this->*AfxMemberCast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(notify->pNMHDR,
                                                                                 notify->pResult);
    case AfxSig::notify_ex_range:
      if (!notify) return FALSE;
      return (this->*AfxMemberCast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
          nID, notify->pNMHDR, notify->pResult);
    default:
      return FALSE;
  }
}
