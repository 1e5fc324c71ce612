#include "platform/afx/detail/DialogContext.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/detail/Backend.h"

#include <cstring>

namespace kyr::afx::detail {
namespace {

UINT ContextDialogCode(HWND control) {
  return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0;
}

void ContextFocusControl(HWND control) {
  if (!control) return;
  SetFocus(control);
  if (ContextDialogCode(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
}

}  // namespace

std::string DialogModalContext::WindowTextOf(HWND hwnd) {
  if (!hwnd) return {};
  const int length = GetWindowTextLength(hwnd);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(hwnd, text.data(), length + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string DialogModalContext::ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

HWND DialogModalContext::Item(int id) const {
  return IsWindow(hwnd_) ? GetDlgItem(hwnd_, id) : nullptr;
}

void DialogModalContext::Notify(int id, HWND item, UINT code) {
  SendMessage(GetParent(item), WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), code),
              reinterpret_cast<LPARAM>(item));
}

QWidget* DialogModalContext::Control(int id) const { return WidgetOf(Item(id)); }

bool DialogModalContext::IsEnabled(int id) const {
  HWND item = Item(id);
  return item && IsWindowEnabled(item);
}

bool DialogModalContext::SetText(int id, const std::string& text) {
  HWND item = Item(id);
  if (!item || !IsWindowEnabled(item)) return false;
  if (GetWindowLong(item, GWL_STYLE) & ES_READONLY) {
    if (ClassOf(item) == "Edit") return false;
  }
  if (ContextDialogCode(item) & DLGC_HASSETSEL) {
    // Typed key by key: what the edit or its subclass refuses stays out.
    ContextFocusControl(item);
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
  Notify(id, item, CBN_EDITCHANGE);
  return GetText(id) == text;
}

int DialogModalContext::GetCheck(int id) const {
  HWND item = Item(id);
  const UINT code = ContextDialogCode(item);
  if (!(code & DLGC_BUTTON) || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return -1;
  return static_cast<int>(SendMessage(item, BM_GETCHECK, 0, 0));
}

bool DialogModalContext::SetCheck(int id, int state) {
  HWND item = Item(id);
  if (!item || !IsWindowEnabled(item) || GetCheck(id) < 0) return false;
  for (int i = 0; i < 3 && GetCheck(id) != state; ++i) {
    if ((ContextDialogCode(item) & DLGC_RADIOBUTTON) && GetCheck(id) == BST_CHECKED) break;
    SendMessage(item, BM_CLICK, 0, 0);
  }
  return GetCheck(id) == state;
}

bool DialogModalContext::ChooseItem(int id, int index) {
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

bool DialogModalContext::ChooseItemText(int id, const std::string& text) {
  HWND item = Item(id);
  if (!item) return false;
  const std::string cls = ClassOf(item);
  const UINT find = cls == "ComboBox" ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
  const LRESULT index =
      SendMessage(item, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  return index >= 0 && ChooseItem(id, static_cast<int>(index));
}

int DialogModalContext::GetChosenItem(int id) const {
  HWND item = Item(id);
  if (!item) return -1;
  const std::string cls = ClassOf(item);
  const LRESULT index = SendMessage(item, cls == "ComboBox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int>(index);
}

bool DialogModalContext::PressButton(int id) {
  HWND item = Item(id);
  if (!item || !IsWindowEnabled(item) || !IsWindowVisible(item)) return false;
  SendMessage(item, BM_CLICK, 0, 0);
  return true;
}

void DialogModalContext::PressEscape() {
  if (!IsWindow(hwnd_)) return;
  MSG msg{};
  msg.hwnd = GetFocus() && (GetFocus() == hwnd_ || IsChild(hwnd_, GetFocus())) ? GetFocus() : hwnd_;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  if (!AfxPreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool DialogModalContext::IsOpen() const {
  return IsWindow(hwnd_) && CWnd::FromHandlePermanent(hwnd_) == owner_ && owner_->ContinueModal();
}

void DialogModalContext::Close(int result) {
  if (IsWindow(hwnd_) && CWnd::FromHandlePermanent(hwnd_) == owner_) owner_->EndModalLoop(result);
}

QWidget* DialogModalContext::Window() const { return WidgetOf(hwnd_); }

}  // namespace kyr::afx::detail
