#include "controls/ui/DialogUDAK.h"

#include <algorithm>

#include "controls/ui/DialogItems.h"
#include "controls/ui/DlgItemPrompts.h"
#include "controls/ui/Services.h"
#include "core/feedback/BusyScope.h"
#include "core/help/HelpInstall.h"
#include "core/text/UniqueNames.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/WinGdi.h"

CanvasMouseState CanvasMouseState::FromFlags(UINT flags) {
  CanvasMouseState state;
  state.xButton1 = (flags & MK_XBUTTON1) ? 1 : 0;
  state.shift = (flags & MK_SHIFT) ? 1 : 0;
  state.control = (flags & MK_CONTROL) ? 1 : 0;
  if (flags & MK_LBUTTON) {
    state.button = 1;
  } else if (flags & MK_MBUTTON) {
    state.button = 2;
  } else if (flags & MK_RBUTTON) {
    state.button = 3;
  }
  return state;
}

namespace uvo {

BEGIN_MESSAGE_MAP(CScrollBarDrag, CScrollBar)
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CScrollBarDrag::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_SIZENWSE));
  return TRUE;
}

void CScrollBarDrag::OnLButtonDblClk(UINT, CPoint) {}

BEGIN_MESSAGE_MAP(CDialogUDAK, CDialog)
  ON_WM_DESTROY()
  ON_WM_GETMINMAXINFO()
  ON_WM_MOUSEMOVE()
  ON_WM_SIZE()
  ON_WM_ENTERSIZEMOVE()
  ON_WM_EXITSIZEMOVE()
  ON_MESSAGE(WM_UDAK_REGISTERTAB, OnRegisterTab)
END_MESSAGE_MAP()

CDialogUDAK::CDialogUDAK() : m_position(std::make_shared<MfcDialog>()) {
  m_position->window = this;
}

CDialogUDAK::CDialogUDAK(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_position(std::make_shared<MfcDialog>()) {
  m_position->window = this;
  m_position->index = static_cast<int>(templateId);
}

CDialogUDAK::CDialogUDAK(LPCTSTR templateName, CWnd* parent)
    : CDialog(templateName, parent), m_position(std::make_shared<MfcDialog>()) {
  m_position->window = this;
  if (templateName != nullptr && *templateName != '\0') {
    m_position->name = templateName;
    m_position->index = gnIdFromName(-1, m_position->name);
  }
}

CDialogUDAK::~CDialogUDAK() = default;

INT_PTR CDialogUDAK::DoModal() {
  guSendStatusMessage("");
  const INT_PTR result = CDialog::DoModal();
  guSendStatusMessage("");
  return result;
}

int CDialogUDAK::GetDialogId() { return m_position->index; }

std::string CDialogUDAK::GetTitle() {
  CString text;
  GetWindowText(text);
  return text.GetString();
}

void CDialogUDAK::OnHelp() {
  huHelpFirstTime();
  if (huDialogHelpHandler) huDialogHelpHandler->ShowHelpForDialog(*this);
}

void CDialogUDAK::OnSizeChanged(int, int) {}

bool CDialogUDAK::OnLabelText(int, std::string&) { return false; }

void CDialogUDAK::ShowControlPrompt(int controlId) {
  if (controlId == m_lastPromptId) return;
  m_lastPromptId = controlId;
  std::string prompt = gnGetDlgItemPrompt(GetDialogId(), controlId);
  if (prompt.empty()) {
    switch (controlId) {
      case kDialogHelpCommand:
        prompt = "Click to get help.";
        break;
      case IDOK:
        prompt = "Click to accept all changes.";
        break;
      case IDCANCEL:
        prompt = "Click to cancel changes.";
        break;
      default:
        break;
    }
  }
  guSendStatusMessage(prompt);
}

void CDialogUDAK::OffsetControl(CWnd* control, int dx, int dy, int dw, int dh) {
  if (control == nullptr) return;
  gnOffsetWindow(this, control, dx, dy, dw, dh);
}

void CDialogUDAK::SetPositionMode(int mode) { m_position->mode = mode; }

int CDialogUDAK::GetPositionMode() const { return m_position->mode; }

int CDialogUDAK::GetGripId() const { return m_grip.GetSafeHwnd() ? m_grip.GetDlgCtrlID() : -1; }

BOOL CDialogUDAK::OnInitDialog() {
  // The hourglass shows while the dialog builds its controls.
  feedback::BusyScope busy(false, false, fbGetBusySignal());
  const BOOL result = CDialog::OnInitDialog();
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ModifyStyleEx(0, WS_EX_TRANSPARENT);
  ApplyLabelHook();
  CRect client;
  GetClientRect(&client);
  m_clientWidth = client.Width();
  m_clientHeight = client.Height();
  if (m_minTrackWidth == -1 && m_minTrackHeight == -1) {
    // A dialog cannot be made smaller than it opened.
    CRect window;
    GetWindowRect(&window);
    m_minTrackWidth = window.Width();
    m_minTrackHeight = window.Height();
  }
  if (GetStyle() & WS_THICKFRAME) m_flags |= kResizable;
  if (m_flags & kResizable) {
    CreateGrip();
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(1))) {
      SetIcon(icon, TRUE);
      SetIcon(icon, FALSE);
    }
  } else if (m_position->mode == DlgPosKeeper::kKeepPositionAndSize) {
    m_position->mode = DlgPosKeeper::kKeepPosition;
  }
  if (!result) return FALSE;
  return m_position->RestorePosition() ? TRUE : FALSE;
}

void CDialogUDAK::ApplyLabelHook() {
  char buffer[255];
  for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
       child = child->GetNextWindow(GW_HWNDNEXT)) {
    if (child->GetClassName() != "Static") continue;
    buffer[0] = '\0';
    child->GetWindowText(buffer, static_cast<int>(sizeof buffer));
    std::string text = buffer;
    if (OnLabelText(child->GetDlgCtrlID(), text)) child->SetWindowText(text.c_str());
  }
}

void CDialogUDAK::CreateGrip() {
  if (m_grip.GetSafeHwnd()) return;
  int id = kGripId;
  while (GetDlgItem(id) != nullptr) ++id;
  CRect client;
  GetClientRect(&client);
  const int cx = std::max(::GetSystemMetrics(SM_CXVSCROLL), 1);
  const int cy = std::max(::GetSystemMetrics(SM_CYHSCROLL), 1);
  const CRect corner(client.right - cx, client.bottom - cy, client.right, client.bottom);
  m_grip.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN | SBS_SIZEGRIP,
                corner, this, static_cast<UINT>(id));
}

void CDialogUDAK::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) return;
  const struct {
    int id;
    CButtonUDAK* button;
  } standard[] = {
      {IDOK, &m_okButton}, {IDCANCEL, &m_cancelButton}, {kDialogHelpCommand, &m_helpButton}};
  for (const auto& entry : standard) {
    // A derived dialog may have bound the button to a member of its own.
    if (entry.button->GetSafeHwnd() || GetDlgItem(entry.id) == nullptr) continue;
    if (CWnd::FromHandlePermanent(GetDlgItem(entry.id)->GetSafeHwnd()) != nullptr) continue;
    DDX_Control(pDX, entry.id, *entry.button);
  }
}

void CDialogUDAK::OnOK() {
  for (CWnd* tab : m_tabControls) {
    if (tab->SendMessage(WM_UDAK_VALIDATETAB) == 0) return;
  }
  for (CWnd* tab : m_tabControls) tab->SendMessage(WM_UDAK_APPLYTAB);
  m_position->SavePosition();
  CDialog::OnOK();
}

void CDialogUDAK::OnCancel() {
  for (CWnd* tab : m_tabControls) tab->SendMessage(WM_UDAK_CANCELTAB);
  m_position->SavePosition();
  CDialog::OnCancel();
}

BOOL CDialogUDAK::PreTranslateMessage(MSG* pMsg) {
  if (!m_tabControls.empty() && pMsg != nullptr && pMsg->message == WM_KEYDOWN &&
      pMsg->wParam == static_cast<WPARAM>(VK_TAB)) {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    CWnd* focus = GetFocus();
    for (CWnd* tab : m_tabControls) {
      auto* page = dynamic_cast<TabPageFocus*>(tab);
      if (page == nullptr || focus == nullptr || !tab->GetSafeHwnd()) continue;
      // Tab leaves the stop before the control, Shift+Tab the one after it.
      CWnd* neighbour = GetNextDlgTabItem(tab, shift ? FALSE : TRUE);
      if (neighbour == nullptr || neighbour->GetSafeHwnd() != focus->GetSafeHwnd()) continue;
      if (page->FocusCurrentPage(shift)) return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDialogUDAK::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == UDAKN_MOUSEOVER) {
    ShowControlPrompt(GetDialogId() < 0 ? -1 : static_cast<int>(LOWORD(wParam)));
    return TRUE;
  }
  if (wParam == static_cast<WPARAM>(kDialogHelpCommand)) {
    OnHelp();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool gnRouteCanvasMessage(CanvasHooks& hooks, UINT message, WPARAM wParam, LPARAM lParam) {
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
          hooks.CanvasMouseDrag(id, x, y, &state);
        } else {
          hooks.CanvasMouseMove(id, x, y, &state);
        }
        return true;
      }
      // Three messages per button: double click, press, release.
      const UINT step = message - WM_CANVAS_LBUTTONDBLCLK;
      state.button = static_cast<int>(step / 3) + 1;
      state.doubleClick = step % 3 == 0 ? 1 : 0;
      if (step % 3 == 2) {
        hooks.CanvasButtonUp(id, x, y, &state);
      } else {
        hooks.CanvasButtonDown(id, x, y, &state);
      }
      return true;
    }
    case WM_CANVAS_KEYDOWN:
    case WM_CANVAS_KEYUP:
    case WM_CANVAS_CHAR: {
      const auto* key = reinterpret_cast<const CanvasKeyRecord*>(wParam);
      if (key == nullptr) return true;
      if (message == WM_CANVAS_KEYDOWN) {
        hooks.CanvasKeyDown(key->controlId, key->key, key->repeat, key->flags);
      } else if (message == WM_CANVAS_KEYUP) {
        hooks.CanvasKeyUp(key->controlId, key->key, key->repeat, key->flags);
      } else {
        hooks.CanvasChar(key->controlId, key->key, key->repeat, key->flags);
      }
      return true;
    }
    case WM_CANVAS_SIZE: {
      if (const auto* size = reinterpret_cast<const CanvasSizeRecord*>(wParam)) {
        hooks.CanvasSize(size->controlId, size->width, size->height);
      }
      return true;
    }
    default:
      return false;
  }
}

LRESULT CDialogUDAK::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (gnRouteCanvasMessage(*this, message, wParam, lParam)) return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CDialogUDAK::OnRegisterTab(WPARAM wParam, LPARAM) {
  auto* tab = reinterpret_cast<CWnd*>(wParam);
  if (tab != nullptr &&
      std::find(m_tabControls.begin(), m_tabControls.end(), tab) == m_tabControls.end()) {
    m_tabControls.push_back(tab);
  }
  return 0;
}

void CDialogUDAK::OnDestroy() {
  const int dialogId = GetDialogId();
  for (CWnd* child = GetWindow(GW_CHILD); child != nullptr;
       child = child->GetNextWindow(GW_HWNDNEXT)) {
    gnSetDlgItemPrompt(dialogId, child->GetDlgCtrlID(), std::string());
  }
  m_position->SavePosition();
  // A window made again from this object measures its minimum size anew.
  m_minTrackWidth = m_minTrackHeight = -1;
  m_clientWidth = m_clientHeight = -1;
  m_lastPromptId = -1;
  CDialog::OnDestroy();
}

void CDialogUDAK::OnGetMinMaxInfo(MINMAXINFO* info) {
  CDialog::OnGetMinMaxInfo(info);
  if (info != nullptr && m_minTrackWidth != -1 && m_minTrackHeight != -1) {
    info->ptMinTrackSize.x = m_minTrackWidth;
    info->ptMinTrackSize.y = m_minTrackHeight;
  }
}

void CDialogUDAK::OnMouseMove(UINT flags, CPoint point) {
  ShowControlPrompt(-1);
  CDialog::OnMouseMove(flags, point);
}

void CDialogUDAK::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if ((m_flags & kResizable) && m_minTrackWidth != -1 && m_minTrackHeight != -1) {
    // The toolkit does not ask for the minimum size before it resizes, so a
    // frame made smaller than the minimum goes back to it here.
    CRect window;
    GetWindowRect(&window);
    if (window.Width() < m_minTrackWidth || window.Height() < m_minTrackHeight) {
      SetWindowPos(nullptr, 0, 0, std::max<int>(window.Width(), m_minTrackWidth),
                   std::max<int>(window.Height(), m_minTrackHeight),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
  }
  if (m_flags & kResizable) {
    m_flags |= kSizedInLoop;
    if (m_minTrackWidth != -1 && m_clientWidth != -1 &&
        (cx != m_clientWidth || cy != m_clientHeight)) {
      const int dx = cx - m_clientWidth;
      const int dy = cy - m_clientHeight;
      m_clientWidth = cx;
      m_clientHeight = cy;
      if (m_grip.GetSafeHwnd()) OffsetControl(&m_grip, dx, dy, 0, 0);
      OnSizeChanged(dx, dy);
      m_totalDx += dx;
      m_totalDy += dy;
    }
  }
  m_clientWidth = cx;
  m_clientHeight = cy;
}

void CDialogUDAK::OnEnterSizeMove() {
  m_flags &= ~kSizedInLoop;
  CDialog::OnEnterSizeMove();
}

void CDialogUDAK::OnExitSizeMove() {
  if (m_flags & kSizedInLoop) Invalidate(TRUE);
  CDialog::OnExitSizeMove();
}

}  // namespace uvo
