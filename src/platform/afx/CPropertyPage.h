#pragma once
// Pages of a property sheet (CPropertySheet.h): a dialog template shown as a
// child of the sheet, one page at a time. The sheet calls the page's
// virtuals as the user works:
//   OnSetActive    the page is about to show; FALSE keeps the page that was
//                  there. After the first time the controls are reloaded
//                  from the members (UpdateData(FALSE)); the first time
//                  OnInitDialog has just done so (m_bFirstSetActive).
//   OnKillActive   the page is being left (another tab, Next, Back, Finish,
//                  OK, Apply); saves and validates the controls into the
//                  members (UpdateData(TRUE)); FALSE keeps the sheet on it.
//   OnApply        OK or Apply, for every page that has a window; calls
//                  OnOK; FALSE keeps the sheet open on that page.
//   OnReset        Cancel, for every page that has a window; calls OnCancel.
//   OnQueryCancel  Cancel on the active page; FALSE keeps the sheet open.
//   OnWizardBack/OnWizardNext  0 goes to the previous/next page, -1 stays,
//                  another value is the template id of the page to show.
//   OnWizardFinish FALSE keeps the wizard open.

#include "platform/afx/CDialog.h"
#include "platform/afx/CommCtrl.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  CPropertyPage();
  explicit CPropertyPage(UINT templateId, UINT captionId = 0, UINT size = sizeof(PROPSHEETPAGE));
  explicit CPropertyPage(LPCTSTR templateName, UINT captionId = 0,
                         UINT size = sizeof(PROPSHEETPAGE));
  ~CPropertyPage() override;

  void Construct(UINT templateId, UINT captionId = 0);
  void Construct(LPCTSTR templateName, UINT captionId = 0);

  // The page record: PSP_USETITLE with pszTitle gives the tab's text.
  PROPSHEETPAGE m_psp{};
  // True until the page has been shown once.
  BOOL m_bFirstSetActive = TRUE;

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();
  void OnOK() override;
  void OnCancel() override;

  // Marks the page changed (the sheet's Apply button follows).
  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return modified_; }
  // Sends PSM_QUERYSIBLINGS through the sheet to the other pages; the first
  // nonzero answer.
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
  void CancelToClose();

  // The text of the page's tab.
  CString GetTitle() const;
  // The sheet the page belongs to (null before AddPage).
  CPropertySheet* GetSheet() const { return sheet_; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;

 private:
  friend class CPropertySheet;
  // Makes the page's window inside the sheet.
  BOOL CreatePage(HWND sheet, POINT origin);

  CPropertySheet* sheet_ = nullptr;
  BOOL modified_ = FALSE;
  CString m_strCaption;
};
