#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/CommonControls.h"
#include "platform/afx/detail/DialogContext.h"
#include "platform/res/DialogLayout.h"
#include "platform/res/Resources.h"
#include "platform/win/WindowBackend.h"

#include <QFont>
#include <QWidget>

#include <cstring>

namespace {

HWND FirstTabStop(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const auto style = static_cast<DWORD>(GetWindowLong(child, GWL_STYLE));
    if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return child;
  }
  return nullptr;
}

UINT DialogCode(HWND control, const MSG* msg) {
  return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                                                 reinterpret_cast<LPARAM>(msg)))
                 : 0;
}

// Moves the focus as the dialog manager does: an edit gets its text selected.
void FocusControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  if (DialogCode(control, nullptr) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

// The command of a button, as a click would send it; a disabled button beeps.
void PressCommand(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const UINT code = DialogCode(msg->hwnd, msg);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          FocusControl(GetNextDlgTabItem(dialog, GetFocus(), shift ? TRUE : FALSE));
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          const BOOL previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
          HWND next = GetNextDlgGroupItem(dialog, GetFocus(), previous);
          if (next && next != GetFocus()) {
            FocusControl(next);
            // Moving onto an automatic radio button checks it.
            if ((GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                (DialogCode(next, nullptr) & DLGC_RADIOBUTTON)) {
              SendMessage(next, BM_CLICK, 0, 0);
            }
          }
          return TRUE;
        }
        case VK_RETURN: {
          HWND focus = GetFocus();
          const UINT focusCode = DialogCode(focus, nullptr);
          int id = 0;
          if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            id = GetDlgCtrlID(focus);
          } else {
            const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
            id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
          }
          PressCommand(dialog, id);
          return TRUE;
        }
        case VK_ESCAPE:
          PressCommand(dialog, IDCANCEL);
          return TRUE;
        default:
          break;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  // Owner-drawn controls draw themselves (reflection to the control object).
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)),
      m_nIDHelp(templateId),
      m_pParentWnd(parent) {}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent) {
  if (templateName && !IS_INTRESOURCE(templateName)) {
    templateName_ = templateName;
    m_lpszTemplateName = templateName_.c_str();
  } else {
    m_lpszTemplateName = templateName;
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
  }
}

CDialog::~CDialog() = default;

void CDialog::SetTemplateName(LPCTSTR templateName) {
  if (templateName && !IS_INTRESOURCE(templateName)) {
    templateName_ = templateName;
    m_lpszTemplateName = templateName_.c_str();
  } else {
    m_lpszTemplateName = templateName;
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
  }
}

const kyr::res::DialogTemplate* CDialog::FindTemplate() const {
  if (template_) return template_;
  if (!m_lpszTemplateName) return nullptr;
  return kyr::res::FindDialogTemplate(kyr::res::ResourceKey(m_lpszTemplateName));
}

BOOL CDialog::InitModalIndirect(const kyr::res::DialogTemplate* dialogTemplate, CWnd* parent) {
  template_ = dialogTemplate;
  if (parent) m_pParentWnd = parent;
  return dialogTemplate ? TRUE : FALSE;
}

BOOL CDialog::CreateDlgIndirect(const kyr::res::DialogTemplate* tpl, HWND owner) {
  kyr::afx::detail::EnsureBackend();
  kyr::afx::detail::RegisterCommonControlClasses();
  const kyr::res::PixelRect size = kyr::res::DuToPixels(kyr::res::DuRect{0, 0, tpl->cx, tpl->cy});
  // Centred on the owner (or the screen) until the dialog places itself.
  RECT around{};
  if (owner && ::IsWindowVisible(owner)) {
    ::GetWindowRect(owner, &around);
  } else {
    around = win::WorkAreaNear(POINT{0, 0});
  }
  const int x = (around.left + around.right) / 2 - size.width / 2;
  const int y = (around.top + around.bottom) / 2 - size.height / 2;
  const DWORD style = tpl->style & ~(WS_VISIBLE | WS_CHILD);
  if (!CreateEx(tpl->exStyle, "#32770", tpl->caption, style, x, y, size.width, size.height, owner,
                nullptr)) {
    return FALSE;
  }
  return CreateControlsAndInit(tpl);
}

BOOL CDialog::CreateChildIndirect(const kyr::res::DialogTemplate* tpl, HWND parent, POINT origin) {
  kyr::afx::detail::EnsureBackend();
  kyr::afx::detail::RegisterCommonControlClasses();
  if (!tpl || !parent) return FALSE;
  m_continueModal = false;
  const kyr::res::PixelRect size = kyr::res::DuToPixels(kyr::res::DuRect{0, 0, tpl->cx, tpl->cy});
  // A child has no caption, frame or popup style of its own.
  const DWORD style = (tpl->style & ~(WS_VISIBLE | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                      WS_THICKFRAME | WS_BORDER | WS_DLGFRAME)) |
                      WS_CHILD;
  if (!CreateEx(tpl->exStyle | WS_EX_CONTROLPARENT, "#32770", tpl->caption, style, origin.x,
                origin.y, size.width, size.height, parent, nullptr)) {
    return FALSE;
  }
  return CreateControlsAndInit(tpl);
}

BOOL CDialog::CreateControlsAndInit(const kyr::res::DialogTemplate* tpl) {
  if (QWidget* widget = kyr::afx::detail::WidgetOf(m_hWnd)) {
    if (tpl->fontFace && *tpl->fontFace && tpl->fontPoints > 0) {
      QFont font(QString::fromLatin1(tpl->fontFace), tpl->fontPoints);
      widget->setFont(font);
    }
  }
  for (const kyr::res::ControlTemplate& control : tpl->Controls()) {
    const kyr::res::PixelRect r = kyr::res::DuToPixels(control.rect);
    HWND item = CreateWindowEx(control.exStyle, control.className, control.text, control.style, r.x,
                               r.y, r.width, r.height, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(control.id)),
                               nullptr, nullptr);
    if (!item && !(tpl->style & DS_NOFAILCREATE)) {
      DestroyWindow();
      return FALSE;
    }
  }
  HWND first = FirstTabStop(m_hWnd);
  const LRESULT focusDefault =
      ::SendMessage(m_hWnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  if (!IsWindow(m_hWnd)) return FALSE;
  if (focusDefault) FocusControl(FirstTabStop(m_hWnd));
  if ((tpl->style & WS_VISIBLE) && !ContinueModal()) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  kyr::afx::detail::EnsureBackend();
  const kyr::res::DialogTemplate* tpl = FindTemplate();
  if (!tpl) return -1;
  HWND owner = nullptr;
  if (m_pParentWnd && m_pParentWnd->m_hWnd) {
    owner = ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT);
  } else if (CWnd* main = AfxGetMainWnd()) {
    owner = main->m_hWnd;
  }
  const bool enableOwner = owner && ::IsWindowEnabled(owner);
  if (enableOwner) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  BeginModalState();
  if (CreateDlgIndirect(tpl, owner)) {
    if (ContinueModal()) {
      if (QWidget* widget = kyr::afx::detail::WidgetOf(m_hWnd)) {
        widget->setWindowModality(Qt::ApplicationModal);
      }
      ShowWindow(SW_SHOWNORMAL);
      RunModalLoop();
    }
  } else {
    m_continueModal = false;
  }
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  // The owner comes back before this window goes, so it gets the activation.
  if (enableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  DestroyWindow();
  AfxFlushDestroyedWindows();
  return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_lpszTemplateName = MAKEINTRESOURCE(templateId);
  m_nIDHelp = templateId;
  return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
  if (templateName && !IS_INTRESOURCE(templateName)) {
    templateName_ = templateName;
    m_lpszTemplateName = templateName_.c_str();
  } else {
    m_lpszTemplateName = templateName;
  }
  return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::CreateIndirect(const kyr::res::DialogTemplate* dialogTemplate, CWnd* parent) {
  if (!dialogTemplate) return FALSE;
  if (parent) m_pParentWnd = parent;
  m_continueModal = false;
  HWND owner =
      m_pParentWnd && m_pParentWnd->m_hWnd ? ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT) : nullptr;
  return CreateDlgIndirect(dialogTemplate, owner);
}

void CDialog::EndDialog(int result) {
  if (ContinueModal()) {
    EndModalLoop(result);
  } else {
    m_nModalResult = result;
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  // The controls show the members (and DDX_Control binds its objects).
  if (!UpdateData(FALSE)) return FALSE;
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the dialog stays open on the refused value
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control)
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}
void CDialog::SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const {
  return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT rect) const {
  if (!rect) return;
  const kyr::res::PixelRect r = kyr::res::DuToPixels(
      kyr::res::DuRect{rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top});
  *rect = RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

BOOL CDialog::IsDialogMessage(LPMSG msg) { return ::IsDialogMessage(m_hWnd, msg); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}

void CDialog::OnModalLoopIdle() {
  if (!kyr::afx::ModalDriver::Active()) return;
  kyr::afx::detail::DialogModalContext context(this, m_hWnd);
  kyr::afx::ModalDriver::ModalLoopStarted(context);
}
