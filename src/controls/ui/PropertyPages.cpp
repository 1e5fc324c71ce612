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

void CPropertyPageUDAK::CanvasSize(int, int, int) {}
void CPropertyPageUDAK::CanvasButtonDown(int, int, int, const CanvasMouseState*) {}
void CPropertyPageUDAK::CanvasButtonUp(int, int, int, const CanvasMouseState*) {}
void CPropertyPageUDAK::CanvasMouseDrag(int, int, int, const CanvasMouseState*) {}
void CPropertyPageUDAK::CanvasMouseMove(int, int, int, const CanvasMouseState*) {}
void CPropertyPageUDAK::CanvasKeyDown(int, UINT, UINT, UINT) {}
void CPropertyPageUDAK::CanvasKeyUp(int, UINT, UINT, UINT) {}
void CPropertyPageUDAK::CanvasChar(int, UINT, UINT, UINT) {}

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
  switch (message) {
    case WM_CANVAS_LBUTTONDBLCLK:
    case WM_CANVAS_LBUTTONDOWN:
    case WM_CANVAS_LBUTTONUP:
    case WM_CANVAS_MBUTTONDBLCLK:
    case WM_CANVAS_MBUTTONDOWN:
    case WM_CANVAS_MBUTTONUP:
    case WM_CANVAS_RBUTTONDBLCLK:
    case WM_CANVAS_RBUTTONDOWN:
    case WM_CANVAS_RBUTTONUP:
    case WM_CANVAS_MOUSEMOVE: {
      const int id = LOWORD(wParam);
      CanvasMouseState state = CanvasMouseState::FromFlags(HIWORD(wParam));
      const auto* point = reinterpret_cast<const POINT*>(lParam);
      const int x = point ? point->x : 0;
      const int y = point ? point->y : 0;
      if (message == WM_CANVAS_MOUSEMOVE) {
        if (state.button != 0) {
          CanvasMouseDrag(id, x, y, &state);
        } else {
          CanvasMouseMove(id, x, y, &state);
        }
        return 0;
      }
      // Three messages per button: double click, press, release.
      const UINT step = message - WM_CANVAS_LBUTTONDBLCLK;
      state.button = static_cast<int>(step / 3) + 1;
      state.doubleClick = step % 3 == 0 ? 1 : 0;
      if (step % 3 == 2) {
        CanvasButtonUp(id, x, y, &state);
      } else {
        CanvasButtonDown(id, x, y, &state);
      }
      return 0;
    }
    case WM_CANVAS_KEYDOWN:
    case WM_CANVAS_KEYUP:
    case WM_CANVAS_CHAR: {
      const auto* key = reinterpret_cast<const CanvasKeyRecord*>(wParam);
      if (key == nullptr) return 0;
      if (message == WM_CANVAS_KEYDOWN) {
        CanvasKeyDown(key->controlId, key->key, key->repeat, key->flags);
      } else if (message == WM_CANVAS_KEYUP) {
        CanvasKeyUp(key->controlId, key->key, key->repeat, key->flags);
      } else {
        CanvasChar(key->controlId, key->key, key->repeat, key->flags);
      }
      return 0;
    }
    case WM_CANVAS_SIZE: {
      if (const auto* size = reinterpret_cast<const CanvasSizeRecord*>(wParam)) {
        CanvasSize(size->controlId, size->width, size->height);
      }
      return 0;
    }
    default:
      return CPropertyPage::WindowProc(message, wParam, lParam);
  }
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
