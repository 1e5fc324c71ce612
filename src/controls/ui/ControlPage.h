#pragma once
// Base of the child dialogs embedded as pages inside other dialogs (the
// pages of tree-of-pages dialogs). A control page never saves or restores a
// position of its own, and a derived page can take the Enter key for itself
// instead of letting it close the surrounding dialog.

#include "controls/ui/DialogUDAK.h"

namespace uvo {

class CControlPageUDAK : public CDialogUDAK {
 public:
  CControlPageUDAK();
  CControlPageUDAK(UINT templateId, CWnd* parent);
  CControlPageUDAK(LPCTSTR templateName, CWnd* parent);
  ~CControlPageUDAK() override;

  // Enter goes to the page's own window (as WM_KEYDOWN) when set.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  bool EnterToPage() const { return m_enterToPage; }

 protected:
  BOOL OnInitDialog() override;

  bool m_first = false;        // for derived pages
  bool m_enterToPage = false;  // set by pages that want the Enter key
};

}  // namespace uvo
