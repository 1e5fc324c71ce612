#include "platform/afx/CPropertyPage.h"

#include "platform/afx/CPropertySheet.h"
#include "platform/res/Resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { m_psp.dwSize = sizeof(PROPSHEETPAGE); }

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId, UINT size) {
  m_psp.dwSize = size;
  Construct(templateId, captionId);
}

CPropertyPage::CPropertyPage(LPCTSTR templateName, UINT captionId, UINT size) {
  m_psp.dwSize = size;
  Construct(templateName, captionId);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT templateId, UINT captionId) {
  SetTemplateName(MAKEINTRESOURCE(templateId));
  m_psp.pszTemplate = m_lpszTemplateName;
  if (captionId != 0) {
    CString caption;
    if (caption.LoadString(captionId)) {
      m_strCaption = caption;
      m_psp.dwFlags |= PSP_USETITLE;
    }
  }
}

void CPropertyPage::Construct(LPCTSTR templateName, UINT captionId) {
  SetTemplateName(templateName);
  m_psp.pszTemplate = m_lpszTemplateName;
  if (captionId != 0) {
    CString caption;
    if (caption.LoadString(captionId)) {
      m_strCaption = caption;
      m_psp.dwFlags |= PSP_USETITLE;
    }
  }
}

CString CPropertyPage::GetTitle() const {
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
  if ((m_psp.dwFlags & PSP_USETITLE) && !m_strCaption.IsEmpty()) return m_strCaption;
  if (const kyr::res::DialogTemplate* tpl = FindTemplate()) {
    if (tpl->caption) return CString(tpl->caption);
  }
  return CString();
}

BOOL CPropertyPage::CreatePage(HWND sheet, POINT origin) {
  const kyr::res::DialogTemplate* tpl = FindTemplate();
  if (!tpl) return FALSE;
  m_bFirstSetActive = TRUE;
  modified_ = FALSE;
  return CreateChildIndirect(tpl, sheet, origin);
}

BOOL CPropertyPage::OnInitDialog() { return CDialog::OnInitDialog(); }

BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive) {
    m_bFirstSetActive = FALSE;
  } else {
    UpdateData(FALSE);
  }
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

// A page's OK and Cancel are the sheet's business: the page's data was
// saved when it was left, and nothing closes here.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::SetModified(BOOL changed) {
  modified_ = changed;
  if (sheet_ && sheet_->m_hWnd) {
    sheet_->SendMessage(changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
  }
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam) {
  if (!sheet_ || !sheet_->m_hWnd) return 0;
  return sheet_->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam);
}

void CPropertyPage::CancelToClose() {
  if (sheet_ && sheet_->m_hWnd) sheet_->SendMessage(PSM_CANCELTOCLOSE);
}

// Keys belong to the sheet's dialog manager, which sees the page's controls
// as its own.
BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }
