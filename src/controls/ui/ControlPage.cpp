#include "controls/ui/ControlPage.h"

namespace uvo {

CControlPageUDAK::CControlPageUDAK() { SetPositionMode(DlgPosKeeper::kKeepNothing); }

CControlPageUDAK::CControlPageUDAK(UINT templateId, CWnd* parent)
    : CDialogUDAK(templateId, parent) {
  SetPositionMode(DlgPosKeeper::kKeepNothing);
}

CControlPageUDAK::CControlPageUDAK(LPCTSTR templateName, CWnd* parent)
    : CDialogUDAK(templateName, parent) {
  SetPositionMode(DlgPosKeeper::kKeepNothing);
}

CControlPageUDAK::~CControlPageUDAK() = default;

BOOL CControlPageUDAK::OnInitDialog() { return CDialogUDAK::OnInitDialog(); }

BOOL CControlPageUDAK::PreTranslateMessage(MSG* pMsg) {
  if (m_enterToPage && pMsg != nullptr && pMsg->message == WM_KEYDOWN &&
      pMsg->wParam == static_cast<WPARAM>(VK_RETURN)) {
    SendMessage(WM_KEYDOWN, static_cast<WPARAM>(VK_RETURN), pMsg->lParam);
    return TRUE;
  }
  return CDialogUDAK::PreTranslateMessage(pMsg);
}

}  // namespace uvo
