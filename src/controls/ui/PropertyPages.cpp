#include "controls/ui/PropertyPages.h"

#include "controls/ui/BasicControls.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/DlgItemPrompts.h"
#include "controls/ui/PropertySheets.h"
#include "controls/ui/Services.h"
#include "core/help/HelpInstall.h"

namespace uvo {

BEGIN_MESSAGE_MAP(CPropertyPageUDAK, CPropertyPage)
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertyPageUDAK::CPropertyPageUDAK(UINT templateId)
    : CPropertyPage(templateId, 0, kPageRecordSize), m_dialogId(static_cast<int>(templateId)) {}

CPropertyPageUDAK::CPropertyPageUDAK(LPCTSTR templateName, int dialogId)
    : CPropertyPage(templateName, 0, kPageRecordSize), m_dialogId(dialogId) {}

void CPropertyPageUDAK::SetCaption(const std::string& caption) {
  // The tab takes its text when the sheet builds it; later it is fixed.
  if (GetSafeHwnd()) return;
  m_caption = caption.c_str();
  m_psp.dwFlags |= PSP_USETITLE;
  m_psp.pszTitle = m_caption.GetString();
}

void CPropertyPageUDAK::SetControlPrompt(int controlId, const std::string& text) {
  gnSetDlgItemPrompt(m_dialogId, controlId, text);
}

void CPropertyPageUDAK::OffsetDlgItem(int controlId, int dx, int dy, int dw, int dh) {
  gnOffsetDlgItem(this, controlId, dx, dy, dw, dh);
}

int CPropertyPageUDAK::GetDialogId() { return m_dialogId; }

std::string CPropertyPageUDAK::GetTitle() {
  std::string sheetText;
  if (CWnd* parent = GetParent()) {
    CString text;
    parent->GetWindowText(text);
    sheetText = text.GetString();
  }
  CString own;
  if (GetSafeHwnd()) GetWindowText(own);
  const std::string pageText = own.GetString();
  if (pageText == sheetText) return sheetText;
  return sheetText + " " + pageText;
}

void CPropertyPageUDAK::OnHelp() {
  if (huDialogHelpHandler) huDialogHelpHandler->ShowHelpForPage(*this);
}

bool CPropertyPageUDAK::OnLabelText(int, std::string&) { return false; }

void CPropertyPageUDAK::ShowControlPrompt(int controlId) {
  if (controlId == m_lastPromptId) return;
  m_lastPromptId = controlId;
  // Unlike the dialog base there are no default texts: an empty prompt
  // clears the status line.
  guSendStatusMessage(gnGetDlgItemPrompt(m_dialogId, controlId));
}

BOOL CPropertyPageUDAK::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  char buffer[255];
  for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
       child = child->GetNextWindow(GW_HWNDNEXT)) {
    if (child->GetClassName() != "Static") continue;
    buffer[0] = '\0';
    child->GetWindowText(buffer, static_cast<int>(sizeof buffer));
    std::string text = buffer;
    if (OnLabelText(child->GetDlgCtrlID(), text)) child->SetWindowText(text.c_str());
  }
  return result;
}

BOOL CPropertyPageUDAK::OnSetActive() {
  m_lastPromptId = -1;
  // Coming back to a page keeps what the user typed: the controls are not
  // reloaded from the members.
  m_bFirstSetActive = TRUE;
  return CPropertyPage::OnSetActive();
}

BOOL CPropertyPageUDAK::OnKillActive() { return TRUE; }

void CPropertyPageUDAK::OnOK() {
  if (auto* sheet = dynamic_cast<CPropertySheetUDAK*>(GetParent())) {
    sheet->m_lastPage = sheet->GetActiveIndex();
  }
  // A refused value has been shown to the user; the OK goes on.
  UpdateData(TRUE);
  CPropertyPage::OnOK();
}

BOOL CPropertyPageUDAK::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == UDAKN_MOUSEOVER) {
    ShowControlPrompt(m_dialogId < 0 ? -1 : static_cast<int>(LOWORD(wParam)));
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT CPropertyPageUDAK::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (gnRouteCanvasMessage(*this, message, wParam, lParam)) return 0;
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CPropertyPageUDAK::OnMouseMove(UINT flags, CPoint point) {
  ShowControlPrompt(-1);
  CPropertyPage::OnMouseMove(flags, point);
}

void CPropertyPageUDAK::OnDestroy() {
  for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
       child = child->GetNextWindow(GW_HWNDNEXT)) {
    gnSetDlgItemPrompt(m_dialogId, child->GetDlgCtrlID(), std::string());
  }
  m_lastPromptId = -1;
  CPropertyPage::OnDestroy();
}

}  // namespace uvo
