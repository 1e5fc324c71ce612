#pragma once
// Base of the program's tabbed dialogs: lays out OK and Cancel under the
// tabs in the program's own way, can add a Help button that asks the active
// page for help, shows status-bar prompts over its buttons, clears the status
// line around its modal run, reopens on the page that was active when it was
// last accepted and keeps its place and size in the profile.

#include <memory>
#include <string>

#include "controls/ui/BasicControls.h"
#include "controls/ui/DlgPosKeeper.h"
#include "platform/afx/CPropertySheet.h"

namespace uvo {

class CPropertySheetUDAK : public CPropertySheet {
 public:
  // Options: bit 0 keeps the Apply button, bit 1 adds a Help button.
  static constexpr UINT kWithApply = 0x1;
  static constexpr UINT kWithHelp = 0x2;
  // Command of the added Help button.
  static constexpr int kHelpCommand = 56565;

  CPropertySheetUDAK(LPCTSTR caption, UINT options, CWnd* parent = nullptr, UINT firstPage = 0);
  ~CPropertySheetUDAK() override;

  // Clears the status line before and after the modal run.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The prompt shown while the mouse is over a control of the sheet.
  static std::string ButtonPrompt(int controlId);

  bool HasHelp() const { return m_withHelp; }
  DlgPosKeeper& PositionKeeper() { return *m_position; }

  // The page that was active when the sheet was last accepted; -1 before.
  // The program's pages set it (CPropertyPageUDAK::OnOK).
  int m_lastPage = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CButtonUDAK m_okButton;
  CButtonUDAK m_cancelButton;
  CButtonUDAK m_helpButton;
  bool m_withHelp = false;
  std::shared_ptr<DlgPosKeeper> m_position;

 private:
  void LayOut();
};

}  // namespace uvo
