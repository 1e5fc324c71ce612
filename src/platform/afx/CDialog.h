#pragma once
// Dialogs built from dialog templates (platform/res): modal with DoModal,
// which runs its own loop and disables the owner meanwhile, or modeless with
// Create. Keyboard handling is the dialog manager's (IsDialogMessage): Tab
// and the arrow keys move the focus, Enter presses the default button,
// Escape cancels. Under the modal test driver (ModalDriver.h) the first idle
// moment of the loop belongs to the driver's script.

#include "platform/afx/CWnd.h"

#include <string>

namespace kyr::res {
struct DialogTemplate;
}

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog could
  // not be made.
  virtual INT_PTR DoModal();
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
  // A template given as data rather than by resource key.
  BOOL CreateIndirect(const kyr::res::DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  BOOL InitModalIndirect(const kyr::res::DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  // Dialog units to pixels (1.5 across, 1.625 down).
  void MapDialogRect(LPRECT rect) const;
  BOOL IsDialogMessage(LPMSG msg);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCTSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  const AFX_MSGMAP* GetMessageMap() const override;
  LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  void OnModalLoopIdle() override;

  // Builds the window and its controls and sends WM_INITDIALOG.
  BOOL CreateDlgIndirect(const kyr::res::DialogTemplate* dialogTemplate, HWND owner);
  // Builds the dialog as a child window of `parent` with its top left corner
  // at `origin` (property pages).
  BOOL CreateChildIndirect(const kyr::res::DialogTemplate* dialogTemplate, HWND parent,
                           POINT origin);
  // Creates the template's controls in the window and sends WM_INITDIALOG.
  BOOL CreateControlsAndInit(const kyr::res::DialogTemplate* dialogTemplate);
  const kyr::res::DialogTemplate* FindTemplate() const;
  // Sets m_lpszTemplateName, keeping a copy of a template name.
  void SetTemplateName(LPCTSTR templateName);

 private:
  const kyr::res::DialogTemplate* template_ = nullptr;
  std::string templateName_;
};

// The dialog manager's keyboard handling for a message of a dialog's window
// or its controls: navigation keys are acted on, every other message is
// translated and dispatched; false when the message is not the dialog's.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
