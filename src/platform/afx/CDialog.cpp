#include "platform/afx/CDialog.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/Backend.h"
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

// The test driver's view of a dialog: it acts through the dialog's messages,
// as a user's typing and clicking would arrive.
class DialogModalContext final : public kyr::afx::ModalContext {
 public:
  explicit DialogModalContext(CDialog* dialog) : dialog_(dialog), hwnd_(dialog->m_hWnd) {}

  std::string Kind() const override { return "dialog"; }
  std::string Caption() const override { return Text(hwnd_); }
  bool HasControl(int id) const override { return Item(id) != nullptr; }
  QWidget* Control(int id) const override { return kyr::afx::detail::WidgetOf(Item(id)); }
  bool IsEnabled(int id) const override {
    HWND item = Item(id);
    return item && IsWindowEnabled(item);
  }
  std::string GetText(int id) const override { return Text(Item(id)); }

  bool SetText(int id, const std::string& text) override {
    HWND item = Item(id);
    if (!item || !IsWindowEnabled(item)) return false;
    if (GetWindowLong(item, GWL_STYLE) & ES_READONLY) {
      char name[32] = {};
      GetClassName(item, name, sizeof name);
      if (std::strcmp(name, "Edit") == 0) return false;
    }
    if (DialogCode(item, nullptr) & DLGC_HASSETSEL) {
      // Typed key by key: what the edit or its subclass refuses stays out.
      FocusControl(item);
      SendMessage(item, EM_SETSEL, 0, -1);
      SendMessage(item, WM_CHAR, VK_BACK, 1);
      for (char c : text) {
        const unsigned char byte = c == '\n' ? '\r' : static_cast<unsigned char>(c);
        if (c == '\r') continue;
        SendMessage(item, WM_CHAR, byte, 1);
      }
      return GetText(id) == text;
    }
    // An editable combo box: its edit takes the text.
    SetWindowText(item, text.c_str());
    SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), CBN_EDITCHANGE),
                reinterpret_cast<LPARAM>(item));
    return GetText(id) == text;
  }

  int GetCheck(int id) const override {
    HWND item = Item(id);
    const UINT code = DialogCode(item, nullptr);
    if (!(code & DLGC_BUTTON) || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return -1;
    return static_cast<int>(SendMessage(item, BM_GETCHECK, 0, 0));
  }

  bool SetCheck(int id, int state) override {
    HWND item = Item(id);
    if (!item || !IsWindowEnabled(item) || GetCheck(id) < 0) return false;
    for (int i = 0; i < 3 && GetCheck(id) != state; ++i) {
      if ((DialogCode(item, nullptr) & DLGC_RADIOBUTTON) && GetCheck(id) == BST_CHECKED) break;
      SendMessage(item, BM_CLICK, 0, 0);
    }
    return GetCheck(id) == state;
  }

  bool ChooseItem(int id, int index) override {
    HWND item = Item(id);
    if (!item || !IsWindowEnabled(item)) return false;
    const std::string cls = ClassOf(item);
    if (cls == "ComboBox") {
      if (SendMessage(item, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return false;
      Notify(id, item, CBN_SELCHANGE);
      Notify(id, item, CBN_SELENDOK);
      return true;
    }
    if (cls == "ListBox") {
      if (SendMessage(item, LB_SETCURSEL, static_cast<WPARAM>(index), 0) == LB_ERR) return false;
      if (GetWindowLong(item, GWL_STYLE) & LBS_NOTIFY) Notify(id, item, LBN_SELCHANGE);
      return true;
    }
    return false;
  }

  bool ChooseItemText(int id, const std::string& text) override {
    HWND item = Item(id);
    if (!item) return false;
    const std::string cls = ClassOf(item);
    const UINT find = cls == "ComboBox" ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
    const LRESULT index =
        SendMessage(item, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return index >= 0 && ChooseItem(id, static_cast<int>(index));
  }

  int GetChosenItem(int id) const override {
    HWND item = Item(id);
    if (!item) return -1;
    const std::string cls = ClassOf(item);
    const LRESULT index = SendMessage(item, cls == "ComboBox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    return index < 0 ? -1 : static_cast<int>(index);
  }

  bool PressButton(int id) override {
    HWND item = Item(id);
    if (!item || !IsWindowEnabled(item) || !IsWindowVisible(item)) return false;
    SendMessage(item, BM_CLICK, 0, 0);
    return true;
  }

  void PressEscape() override {
    if (!IsWindow(hwnd_)) return;
    MSG msg{};
    msg.hwnd =
        GetFocus() && (GetFocus() == hwnd_ || IsChild(hwnd_, GetFocus())) ? GetFocus() : hwnd_;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    if (!AfxPreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  bool IsOpen() const override {
    return IsWindow(hwnd_) && CWnd::FromHandlePermanent(hwnd_) == dialog_ &&
           dialog_->ContinueModal();
  }

  void Close(int result) override {
    if (IsWindow(hwnd_) && CWnd::FromHandlePermanent(hwnd_) == dialog_) dialog_->EndDialog(result);
  }

  QWidget* Window() const override { return kyr::afx::detail::WidgetOf(hwnd_); }

 private:
  HWND Item(int id) const { return IsWindow(hwnd_) ? GetDlgItem(hwnd_, id) : nullptr; }

  static std::string Text(HWND hwnd) {
    if (!hwnd) return {};
    const int length = GetWindowTextLength(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
  }

  static std::string ClassOf(HWND hwnd) {
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
  }

  void Notify(int id, HWND item, UINT code) {
    SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
                reinterpret_cast<LPARAM>(item));
  }

  CDialog* dialog_;
  HWND hwnd_;
};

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
  DialogModalContext context(this);
  kyr::afx::ModalDriver::ModalLoopStarted(context);
}
