#pragma once
// Base of the program's native dialogs: binds the standard OK, Cancel and
// Help buttons, answers the Help command through the program-wide help
// handler and keeps the dialog's position in the profile section "DlgPos",
// relative to the centre of its parent window.

#include <string>

#include "core/help/HelpHandler.h"
#include "platform/afx/CButton.h"
#include "platform/afx/CDialog.h"

namespace uvo {

// Command of the standard Help button.
inline constexpr int kDialogHelpCommand = 56565;

class CDialogUDAK : public CDialog, public HelpDialog {
 public:
  CDialogUDAK();
  explicit CDialogUDAK(UINT templateId, CWnd* parent = nullptr);
  explicit CDialogUDAK(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialogUDAK() override;

  // IDOK (1) when the user accepted.
  INT_PTR DoModal() override;

  // The numeric template id; for a named template 9,999 plus the absolute
  // value of the name's hash taken as a signed 32-bit number.
  int GetHelpId() override;
  std::string GetTitleText() override;

  // 0 keeps nothing, 1 the position, 2 the position and size (default).
  void SetPositionMode(int mode) { m_positionMode = mode; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  void OnHelp();

  DECLARE_MESSAGE_MAP()

 private:
  void RestorePosition();
  void SavePosition();

  UINT m_templateId = 0;
  std::string m_templateName;
  int m_positionMode = 2;
  CButton m_okButton;
  CButton m_cancelButton;
  CButton m_helpButton;
};

}  // namespace uvo
