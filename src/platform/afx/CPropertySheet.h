#pragma once
// Property sheets: a dialog of pages (CPropertyPage) under a row of tabs,
// with OK, Cancel and Apply; in wizard mode (SetWizardMode, PSH_WIZARD) the
// tabs are hidden and Back, Next, Finish and Cancel walk the pages.
//
// A page's window is made when it is first shown. Data moves between a
// page's controls and its members as CPropertyPage.h tells: saved when the
// page is left and on OK (or Finish), never on Cancel. DoModal answers IDOK,
// IDCANCEL or ID_WIZFINISH. The sheet's buttons carry the ids IDOK,
// IDCANCEL, ID_APPLY_NOW, IDHELP, ID_WIZBACK, ID_WIZNEXT and ID_WIZFINISH,
// so the modal test driver presses them like any button; its context of a
// sheet also switches pages (ModalContext::ShowPage) and finds the controls
// of the active page.

#include "platform/afx/CPropertyPage.h"
#include "platform/afx/CTabCtrl.h"

#include <memory>
#include <vector>

class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)

 public:
  CPropertySheet();
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  void Construct(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  void Construct(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // The sheet record: PSH_WIZARD, PSH_NOAPPLYNOW, PSH_HASHELP,
  // PSH_WIZARDHASFINISH, PSH_PROPTITLE and nStartPage are honoured.
  PROPSHEETHEADER m_psh{};
  CWnd* m_pParentWnd = nullptr;

  void AddPage(CPropertyPage* page);
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Shows the page as a change of tab would: FALSE when the page being left
  // refused or the new page did not take the activation.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);

  void SetTitle(LPCTSTR title, UINT style = 0);
  CString GetTitle() const { return caption_; }
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  // PSWIZB_BACK, PSWIZB_NEXT, PSWIZB_FINISH, PSWIZB_DISABLEDFINISH.
  void SetWizardButtons(DWORD flags);
  DWORD GetWizardButtons() const { return wizardButtons_; }
  void SetFinishText(LPCTSTR text);
  CTabCtrl* GetTabControl() const;
  // PSBTN_BACK ... PSBTN_HELP, as if the user pressed the button.
  BOOL PressButton(int button);
  void EndDialog(int result);

  using CWnd::Create;
  virtual INT_PTR DoModal();
  // A modeless sheet; OK and Cancel destroy its window.
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1),
                      DWORD exStyle = 0);
  // Called once the sheet, its buttons and its first page exist.
  virtual BOOL OnInitDialog();

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT HandleSetWizButtons(WPARAM wParam, LPARAM lParam);
  LRESULT HandleGetTabControl(WPARAM wParam, LPARAM lParam);
  LRESULT HandleChanged(WPARAM wParam, LPARAM lParam);
  LRESULT HandleUnchanged(WPARAM wParam, LPARAM lParam);
  LRESULT HandleSetCurSel(WPARAM wParam, LPARAM lParam);
  LRESULT HandlePressButton(WPARAM wParam, LPARAM lParam);
  LRESULT HandleQuerySiblings(WPARAM wParam, LPARAM lParam);
  LRESULT HandleCurrentPage(WPARAM wParam, LPARAM lParam);
  LRESULT HandleCancelToClose(WPARAM wParam, LPARAM lParam);
  LRESULT HandleApply(WPARAM wParam, LPARAM lParam);
  void OnModalLoopIdle() override;

 private:
  BOOL BuildWindow(HWND owner, DWORD style, DWORD exStyle);
  BOOL ShowPage(int index);
  BOOL LeaveActivePage();
  // The page area: the display area of the tab control where it is now.
  void UpdatePageArea();
  void Next(bool forward);
  void Finish();
  bool ApplyAll();
  void OkPressed();
  void CancelPressed();
  void UpdateButtons();
  void Close(int result);

  std::vector<CPropertyPage*> pages_;
  std::unique_ptr<CTabCtrl> tab_;
  CString caption_;
  int active_ = -1;
  DWORD wizardButtons_ = PSWIZB_BACK | PSWIZB_NEXT;
  bool cancelIsClose_ = false;
  bool modeless_ = false;
  CString finishText_;
  RECT pageArea_{};
};
